// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/windows/entry_hooks.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace kz::records {

RecordWindowHooks &recordWindowHooks()
{
    static RecordWindowHooks hooks;
    return hooks;
}

void resetRecordWindowHooks()
{
    recordWindowHooks() = RecordWindowHooks{};
}

RecordWindowLook recordWindowLook()
{
    const auto &hook = recordWindowHooks().look;
    return hook ? hook() : RecordWindowLook{};
}

void fillWithColour(QWidget *widget, const QColor &colour)
{
    if (!colour.isValid())
        return;
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void colourList(QWidget *list, const RecordWindowLook &look)
{
    QPalette p = list->palette();
    if (look.listColour.isValid())
        p.setColor(QPalette::Base, look.listColour);
    if (look.listFontColour.isValid())
        p.setColor(QPalette::Text, look.listFontColour);
    list->setPalette(p);
    if (!look.listFontName.isEmpty() && look.listFontSize > 0)
        list->setFont(QFont(look.listFontName, look.listFontSize));
}

} // namespace kz::records
