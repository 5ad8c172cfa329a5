// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/panel_colour.h"

#include "datafiles/colour_record.h"
#include "grid/windows/widget_colour.h"

#include <QPalette>
#include <QWidget>

namespace kz::shell {
namespace {

// Puts stored colours into a widget's palette: a role is read, converted with its present colour
// as the fallback, and set back, so the style's colour can stay. Panels use the Window role,
// fields the Base role.
void setRole(QPalette &palette, QPalette::ColorRole role, std::int32_t stored)
{
    palette.setColor(role, kz::datafiles::toQColor(stored, palette.color(role)));
}

} // namespace

void colourPanel(QWidget *panel, std::int32_t colour)
{
    QPalette palette = panel->palette();
    setRole(palette, QPalette::Window, colour);
    kz::grid::keepTextReadable(palette);
    panel->setPalette(palette);
    // Without this a plain child widget does not paint its Window colour.
    panel->setAutoFillBackground(true);
}

void colourPanel(QWidget *panel, std::int32_t colour, std::int32_t fontColour)
{
    colourPanel(panel, colour);
    QPalette palette = panel->palette();
    // Set last, so the explicit font colour replaces whatever the background call left there.
    setRole(palette, QPalette::WindowText, fontColour);
    panel->setPalette(palette);
}

void colourField(QWidget *field, std::int32_t colour, std::int32_t fontColour)
{
    QPalette palette = field->palette();
    setRole(palette, QPalette::Base, colour);
    setRole(palette, QPalette::Text, fontColour);
    field->setPalette(palette);
}

} // namespace kz::shell
