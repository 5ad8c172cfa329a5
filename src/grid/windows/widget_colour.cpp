// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/windows/widget_colour.h"

#include "platform/stored_colour.h"

#include <QFont>
#include <QPalette>
#include <QWidget>
#include <cstdlib>
#include <optional>

namespace kz::grid {

namespace {

// Sets widget colours from stored colour values by editing each widget's own palette. A stored
// colour first passes paintColour, which may decide that the style's colour stays; fill and
// colourBoxes then write the remaining ones into the Window, Base or Text role. applyWindowLook
// runs this over the widget groups of a window, while fillBackground does a single widget without
// that decision. No state is kept between calls.
bool isSystemColour(TColor colour)
{
    // A set bit in the top byte marks a system colour: 0x80000005 gives true, the plain colour
    // 0x00FFFFFF gives false.
    return quint32(colour) & 0xFF000000u;
}

// The colour to paint, or nothing where the style's colour stays.
std::optional<QColor> paintColour(TColor colour, bool classicSystemColours)
{
    if (isSystemColour(colour) && !classicSystemColours)
        return std::nullopt;
    return QColor::fromRgb(kz::colours::storedToRgb(colour));
}

// Lightness apart (0..255) below which text on a part is hard to read.
constexpr int kMinimumContrast = 100;

void fill(QWidget &widget, const QColor &colour, bool readableText = false)
{
    // Works on a copy of the widget's current palette, so the roles not set here keep their
    // colours.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    // Has to follow the Window change, because keepTextReadable measures the text against the
    // palette's Window colour.
    if (readableText)
        keepTextReadable(palette);
    widget.setPalette(palette);
    // Qt paints the Window colour behind a child widget only with this flag set; without it the
    // parent's background could still show.
    widget.setAutoFillBackground(true);
}

void fillAll(const QList<QWidget *> &widgets, TColor colour, const WindowParts &parts)
{
    // Decided once for the whole group, since colour and setting are the same for each widget in
    // it.
    const std::optional<QColor> paint = paintColour(colour, parts.classicSystemColours);
    if (!paint)
        return;
    for (QWidget *widget : widgets)
        if (widget)
            fill(*widget, *paint, parts.readableText);
}

void colourBoxes(const QList<QWidget *> &widgets, const WindowLook &look, bool classicSystemColours)
{
    // Base and text are decided separately, so one may be a fixed colour while the other stays
    // with the style.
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

void keepTextReadable(QPalette &palette)
{
    const int background = palette.color(QPalette::Window).lightness();
    // With a background lightness of 240 and text at 200 the gap is 40, so the text turns black;
    // text at 30 has a gap of 210 and stays. A gap of exactly 100 also stays.
    if (std::abs(background - palette.color(QPalette::WindowText).lightness()) < kMinimumContrast)
        palette.setColor(QPalette::WindowText, background > 127 ? Qt::black : Qt::white);
}

void fillBackground(QWidget &widget, TColor colour)
{
    // Skips paintColour, so a system colour is painted too, and leaves the text colour as it is.
    fill(widget, QColor::fromRgb(kz::colours::storedToRgb(colour)));
}

void applyWindowLook(const WindowLook &look, const WindowParts &parts)
{
    const bool classic = parts.classicSystemColours;
    // The three fills write the same palette role, so a widget listed in more than one group ends
    // with the last colour painted.
    fillAll(parts.window, look.windowColour, parts);
    fillAll(parts.panels, look.panelColour, parts);
    fillAll(parts.data, look.dataColour, parts);
    colourBoxes(parts.boxes, look, classic);
    colourBoxes(parts.lists, look, classic);
    // The size is in points, as QFont takes it; one font object serves all the lists.
    const QFont font(look.listFontName, look.listFontSize);
    for (QWidget *list : parts.lists)
        if (list)
            list->setFont(font);
}

} // namespace kz::grid
