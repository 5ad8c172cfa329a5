// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/grid_types.h"
#include "grid/window_look.h"

#include <QList>

class QPalette;
class QWidget;

namespace kz::grid {

// `widget` (a window, panel or group box) filled with a stored colour; a
// system colour is painted in its classic value.
void fillBackground(QWidget &widget, TColor colour);

// Text on the palette's window colour turns black or white where the style's
// text colour would not stand out from it (a light panel under a dark style,
// or the reverse).
void keepTextReadable(QPalette &palette);

// The parts of one window and the colour each takes of the window look.
// Empty entries are skipped.
struct WindowParts
{
    QList<QWidget *> window{}; // the window colour
    QList<QWidget *> panels{}; // the panel colour
    QList<QWidget *> data{};   // the data screen's data colour
    QList<QWidget *> lists{};  // list colours and the list font
    QList<QWidget *> boxes{};  // list colours, the box keeps its font
    // A system colour keeps the style's colour; the supplier data and the
    // result windows paint its classic value instead.
    bool classicSystemColours = false;
    // Text on a filled part turns black or white where the style's would not
    // stand out from the colour (the book windows under a dark style).
    bool readableText = false;
};

// Every window family colours its parts through this one routine.
void applyWindowLook(const WindowLook &look, const WindowParts &parts);

} // namespace kz::grid
