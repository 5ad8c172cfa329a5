// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/windows/widget_colour.h"

#include <QFont>
#include <QPalette>
#include <QWidget>
#include <optional>

namespace kz::grid {

namespace {

bool isSystemColour(TColor colour)
{
    return quint32(colour) & 0xFF000000u;
}

// The colour to paint, or nothing where the style's colour stays.
std::optional<QColor> paintColour(TColor colour, bool classicSystemColours)
{
    if (isSystemColour(colour) && !classicSystemColours)
        return std::nullopt;
    return QColor::fromRgb(classicColorToRgb(colour));
}

void fill(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void fillAll(const QList<QWidget *> &widgets, TColor colour, bool classicSystemColours)
{
    const std::optional<QColor> paint = paintColour(colour, classicSystemColours);
    if (!paint)
        return;
    for (QWidget *widget : widgets)
        if (widget)
            fill(*widget, *paint);
}

void colourBoxes(const QList<QWidget *> &widgets, const WindowLook &look, bool classicSystemColours)
{
    const std::optional<QColor> base = paintColour(look.listColour, classicSystemColours);
    const std::optional<QColor> text = paintColour(look.listFontColour, classicSystemColours);
    for (QWidget *widget : widgets) {
        if (!widget)
            continue;
        QPalette palette = widget->palette();
        if (base)
            palette.setColor(QPalette::Base, *base);
        if (text)
            palette.setColor(QPalette::Text, *text);
        widget->setPalette(palette);
    }
}

} // namespace

void fillBackground(QWidget &widget, TColor colour)
{
    fill(widget, QColor::fromRgb(classicColorToRgb(colour)));
}

void applyWindowLook(const WindowLook &look, const WindowParts &parts)
{
    const bool classic = parts.classicSystemColours;
    fillAll(parts.window, look.windowColour, classic);
    fillAll(parts.panels, look.panelColour, classic);
    fillAll(parts.data, look.dataColour, classic);
    colourBoxes(parts.boxes, look, classic);
    colourBoxes(parts.lists, look, classic);
    const QFont font(look.listFontName, look.listFontSize);
    for (QWidget *list : parts.lists)
        if (list)
            list->setFont(font);
}

} // namespace kz::grid
