// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/grid_types.h"

#include <QString>

namespace kz::datafiles {
class TFarbRec;
class OptionsRecord;
} // namespace kz::datafiles

// The one look of every window around its fields and tables: the colour
// record's window, panel and list colours, its list font, and the currency
// text the money fields show behind them.
namespace kz::grid {

struct WindowLook
{
    TColor windowColour = clBtnFace; // the window body and its button bars
    TColor panelColour = clBtnFace;  // panels and group boxes
    TColor dataColour = clWindow;    // the data screen's data colour (the backup's restore page)
    TColor listColour = clWindow;    // lists and edit boxes
    TColor listFontColour = clWindowText;
    QString listFontName = QStringLiteral("Verdana"); // the record's, when it names one
    int listFontSize = 8;                             // the record's, when a window can draw it
    QString currencyText = QStringLiteral("  €");     // shown trimmed behind money fields
};

WindowLook windowLookOf(const kz::datafiles::TFarbRec &colours, const kz::datafiles::OptionsRecord &options);
// The look of the program's colour record and options.
WindowLook windowLook();

} // namespace kz::grid
