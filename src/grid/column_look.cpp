// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/column_look.h"

#include "grid/col_info.h"

namespace kz::grid {

namespace {

void setFont(std::optional<ColFont> &font, const ColFont &initial, const QString &name, int size, TColor colour)
{
    // Only a column without a font starts from the initial one, so a later look with an empty name
    // or size 0 keeps the family and size set before. The colour is replaced each time.
    if (!font)
        font = initial;
    if (!name.isEmpty())
        font->Font.setFamily(name);
    if (size > 0)
        font->Font.setPointSize(size);
    font->Color = colour;
}

} // namespace

void applyColumnLook(FilterGridCore &grid, int aCol, const ColumnLook &look)
{
    // aCol must be 0 or more, since GetColInfoC gives null below that; an index past the last
    // column widens the grid.
    TColInfo *info = grid.GetColInfoC(aCol);
    setFont(info->TitFont, grid.Font(), look.titleFont, look.titleSize, look.titleFontColour);
    setFont(info->DatFont, grid.Font(), look.dataFont, look.dataSize, look.dataFontColour);
    info->TitColor = look.titleColour;
    info->DatColor = look.dataColour;
    info->TitAlign = look.titleAlign;
}

void setColumnKind(FilterGridCore &grid, int aCol, int dataAlign, QChar type)
{
    TColInfo *info = grid.GetColInfoC(aCol);
    info->DatAlign = dataAlign;
    info->Typ = type;
}

// Columns hidden by a negative width are included. Rows the filter holds back are not, because
// they are kept outside the grid's rows.
QList<QStringList> gridCellTexts(const FilterGridCore &grid)
{
    QList<QStringList> rows;
    rows.reserve(grid.RowCount());
    for (int r = 0; r < grid.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.ColCount(); ++c)
            cells << grid.Cells(c, r);
        rows << cells;
    }
    return rows;
}

void applyGridLook(FilterGridCore &grid, const GridLook &look)
{
    grid.SetDefaultRowHeight(look.rowHeight > 0 ? look.rowHeight : 22);
    if (look.font)
        grid.SetFont(*look.font);
    grid.SetSelectRowColor(look.selectedRowColour);
    grid.SetFixedColor(look.titleColour);
    if (look.titleGradient) {
        grid.SetDrawingStyle(gdsGradient);
        grid.SetGradientStartColor(look.titleColour);
        grid.SetGradientEndColor(look.gradientEnd);
    } else {
        grid.SetDrawingStyle(gdsClassic);
    }
    grid.SetGradientToAllCells(look.dataGradient);
    grid.SetColor(look.dataColour);
    // Flat titles with shaded data cells skip the branch above that sets the end colour, so it is
    // set here; with both gradients this repeats the same value.
    if (look.dataGradient)
        grid.SetGradientEndColor(look.gradientEnd);
}

} // namespace kz::grid
