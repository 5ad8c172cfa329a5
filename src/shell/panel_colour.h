// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class QWidget;

// Colours of the colour record (int32 red + 256 · green + 65536 · blue, a
// system colour when the high byte is set) on the panels and fields of a
// window. A system colour keeps what the style gives.
namespace kz::shell {

// A panel or caption panel filled with `colour`.
void colourPanel(QWidget *panel, std::int32_t colour);
// The same with its text in `fontColour`.
void colourPanel(QWidget *panel, std::int32_t colour, std::int32_t fontColour);
// A text field with `colour` behind its text in `fontColour`.
void colourField(QWidget *field, std::int32_t colour, std::int32_t fontColour);

} // namespace kz::shell
