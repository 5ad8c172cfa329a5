// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/grid_core.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The look the table windows give a column: fonts, colours and alignment of
// its title and data cells, and the type letter its cells sort and read by.
namespace kz::grid {

struct ColumnLook
{
    QString titleFont; // empty: the font the column or grid has
    int titleSize = 0; // points; 0: the size the column or grid has
    TColor titleFontColour = clWindowText;
    TColor titleColour = clBtnFace;
    QString dataFont;
    int dataSize = 0;
    TColor dataFontColour = clWindowText;
    TColor dataColour = clWindow;
    int titleAlign = kDefaultAlign;
};

// The look a table window gives its whole grid, from the colour record.
struct GridLook
{
    int rowHeight = 22;          // 0 or less: 22
    std::optional<ColFont> font; // nothing: the grid keeps its font
    TColor titleColour = clBtnFace;
    bool titleGradient = false; // headings as a gradient to gradientEnd
    bool dataGradient = false;  // data cells as a gradient too
    TColor gradientEnd = clWindow;
    TColor dataColour = clWindow;
    TColor selectedRowColour = clHighlight;
};

// The one routine every table window applies its grid look with.
void applyGridLook(FilterGridCore &grid, const GridLook &look);

// The column's settings (made when missing) take the look; a font the
// column has none of starts from the grid's font.
void applyColumnLook(FilterGridCore &grid, int aCol, const ColumnLook &look);
// The data alignment and type letter of the column's settings.
void setColumnKind(FilterGridCore &grid, int aCol, int dataAlign, QChar type);

// Every cell text of the grid, row by row from the headings on (what the
// table windows export).
QList<QStringList> gridCellTexts(const FilterGridCore &grid);

} // namespace kz::grid
