// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/windows/household_window_parts.h"

#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/services.h"

#include <QDialog>
#include <QPalette>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

namespace kz::household {

void paintBackground(QWidget &widget, const QColor &colour)
{
    if (!colour.isValid())
        return;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    // Child widgets do not fill their own background by default, so the palette colour alone would
    // not show.
    widget.setAutoFillBackground(true);
}

// In a 600 x 48 panel with buttons of 120 x 28, m is 300 and y is 10. The buttons start at 105,
// 230 and 355, which leaves gaps of 5 pixels. The first button's height sets y for all three.
void layOutThreeButtons(QWidget &panel, QWidget &first, QWidget &second, QWidget &third)
{
    const int m = panel.width() / 2;
    const int y = (panel.height() - first.height()) / 2;
    first.move(m - int(1.5 * first.width()) - 15, y);
    second.move(m - second.width() / 2 - 10, y);
    third.move(m + third.width() / 2 - 5, y);
}

ButtonBar::ButtonBar(const QString &a, const QString &b, const QString &c, QWidget *parent) : QFrame(parent)
{
    setFixedHeight(48);
    first = new QPushButton(a, this);
    second = new QPushButton(b, this);
    third = new QPushButton(c, this);
    // No layout manages the buttons, so their size is fixed here and resizeEvent only moves them.
    for (QPushButton *button : {first, second, third})
        button->resize(std::max(button->sizeHint().width(), 120), 28);
}

void ButtonBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layOutThreeButtons(*this, *first, *second, *third);
}

int showModal(QDialog &window)
{
    if (kz::MainWindowLink *main = kz::mainWindow())
        return main->showDialog(window, kz::DialogMode::Modal);
    return kz::ui::execModal(window);
}

// Uses the window's present size, so size it first: 800 x 600 in a 1920 x 1040 area at 0, 0 goes
// to 560, 270.
void placeBelowCentre(QWidget &window)
{
    const QRect area = kz::services::screen().workArea();
    window.move(area.left() + (area.width() - window.width()) / 2,
                area.top() + (area.height() - window.height()) / 2 + 50);
}

} // namespace kz::household
