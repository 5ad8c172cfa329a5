// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/column_look.h"

#include <QString>
#include <cstdint>

namespace kz::datafiles {
class TFarbRec;
class OptionsRecord;
} // namespace kz::datafiles

// The one look of every table window: colours and fonts of the colour
// record, the row options and the book options the tables are filled with.
namespace kz::grid {

class FilterGridCore;

struct TableLook
{
    TColor dataColor = clWindow;   // table data background
    TColor titleColor = clBtnFace; // heading background (the fixed colour)
    TColor dataFontColor = clWindowText;
    TColor titleFontColor = clWindowText;
    TColor selectedRowColor = clHighlight;
    TColor selectedRowFontColor = clHighlightText;
    TColor altRowColor = clWindow; // every second row
    TColor gradientEnd = clWindow;
    bool titleGradient = false; // headings as a gradient
    bool dataGradient = false;  // data cells as a gradient too
    QString titleFontName;      // empty: the grid's font
    int titleFontSize = 0;      // points; 0: the grid's size
    QString dataFontName;
    int dataFontSize = 0;
    QString gridFontName; // the table font of the screen class; empty: the grid's
    int gridFontSize = 0;
    int rowHeight = 22;
    bool altRows = false; // every second row in altRowColor
    bool negativesInColour = false;
    bool dueDatesInColour = false;        // appointments due, in the negative colours
    TColor negativeBackColour = clWindow; // the expired colour
    TColor negativeSelectedBackColour = clWindow;
    TColor negativeFontColour = clWindowText;
    bool consumptionColumnsInColour = false;
    TColor consumptionColumnColour = clWindow;
    QString currencyText = QStringLiteral("  €");
    std::int32_t phRecordingMode = 0;
    bool wasteWater = true; // water books with waste water
};

// The look of the colour record and the options; the table font is the one
// of `screenClass`.
TableLook tableLookOf(const kz::datafiles::TFarbRec &colours, const kz::datafiles::OptionsRecord &options,
                      int screenClass);
// The look of the program's colour record and options, for the screen it runs on.
TableLook tableLook();

// The grid of a table window in the look: row height, the table font of the
// screen class, fixed and data colours, gradients and the selected row.
void applyTableLook(FilterGridCore &grid, const TableLook &look);

} // namespace kz::grid
