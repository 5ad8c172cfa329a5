// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/column_colours.h"

#include "grid/grid_core.h"

namespace kz::shell {

namespace {

// One set of fields of the record: the title and the data cells.
struct ColumnLook
{
    // The look functions below fill these fields by position, so the order here must match both
    // initialiser lists; two swapped integers would still compile.
    std::int32_t titleSize;
    QString titleFont;
    std::int32_t titleFontColour;
    std::int32_t titleColour;
    std::int32_t dataSize;
    QString dataFont;
    std::int32_t dataFontColour;
    std::int32_t dataColour;
};

ColumnLook dataScreenLook(const kz::datafiles::TFarbRec &r)
{
    return {r.dataScreenTitleSize(), r.dataScreenTitleFont(), r.dataScreenTitleFontColor(), r.dataScreenTitleColor(),
            r.dataScreenDataSize(),  r.dataScreenDataFont(),  r.dataScreenDataFontColor(),  r.dataScreenDataColor()};
}

ColumnLook tableLook(const kz::datafiles::TFarbRec &r)
{
    return {r.tableTitleSize(), r.tableTitleFont(), r.tableTitleFontColor(), r.tableTitleColor(),
            r.tableDataSize(),  r.tableDataFont(),  r.tableDataFontColor(),  r.tableDataColor()};
}

// A size of 0 or an empty name (a record never saved by the colour window)
// keeps what the font had, as the grid's own font would.
void setFont(kz::grid::ColFont &font, std::int32_t size, const QString &name, std::int32_t colour)
{
    // A negative size is skipped like 0, since setPointSize needs a value above zero.
    if (size > 0)
        font.Font.setPointSize(size);
    if (!name.isEmpty())
        font.Font.setFamily(name);
    // Unlike size and name, the colour has no value that means unset: a stored 0 is written too.
    font.Color = colour;
}

void applyLook(kz::grid::FilterGridCore &grid, int column, int titleAlignment, const ColumnLook &look)
{
    // Without column settings nothing is changed, the alignment included.
    kz::grid::TColInfo *info = grid.GetColInfoC(column);
    if (!info)
        return;
    // The font must exist before setFont dereferences it; starting from the grid's font gives a
    // skipped size or name something to keep.
    if (!info->TitFont)
        info->TitFont = grid.Font();
    setFont(*info->TitFont, look.titleSize, look.titleFont, look.titleFontColour);
    info->TitColor = look.titleColour;
    if (!info->DatFont)
        info->DatFont = grid.Font();
    // With FixedCols() at 1, column 0 takes the title look and columns from 1 on take the data
    // look.
    if (column >= grid.FixedCols()) {
        setFont(*info->DatFont, look.dataSize, look.dataFont, look.dataFontColour);
        info->DatColor = look.dataColour;
    } else {
        // Relies on the title font and colour having been set above; the data half of the look
        // goes unused here.
        info->DatFont = info->TitFont;
        info->DatColor = info->TitColor;
    }
    info->TitAlign = titleAlignment;
}

} // namespace

void Spalte_setzen(kz::grid::FilterGridCore &grid, int column, int titleAlignment,
                   const kz::datafiles::TFarbRec &record)
{
    applyLook(grid, column, titleAlignment, dataScreenLook(record));
}

void Spalte_setzen1(kz::grid::FilterGridCore &grid, int column, int titleAlignment,
                    const kz::datafiles::TFarbRec &record)
{
    applyLook(grid, column, titleAlignment, tableLook(record));
}

} // namespace kz::shell
