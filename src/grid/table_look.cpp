// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/table_look.h"

#include "datafiles/colour_record.h"
#include "datafiles/file_helpers.h"
#include "datafiles/options_record.h"
#include "platform/record_bytes.h"

namespace kz::grid {

namespace {

// A stored font size a window can draw, or 0.
int fontSize(std::int32_t stored)
{
    // A size outside 1 to kMaxFontSize becomes 0, which applyTableLook takes as "keep the grid's
    // own size".
    return usableStored(stored, 1, kMaxFontSize, 0);
}

} // namespace

TableLook tableLookOf(const kz::datafiles::TFarbRec &c, const kz::datafiles::OptionsRecord &o, int screenClass)
{
    // The screen class decides only the grid font below; title and data fonts come from the record
    // itself, whatever the screen.
    const kz::datafiles::ScreenFontBlock screen = c.screenFonts(screenClass);
    TableLook look;
    look.dataColor = c.tableDataColor();
    look.titleColor = c.tableTitleColor();
    look.dataFontColor = c.tableDataFontColor();
    look.titleFontColor = c.tableTitleFontColor();
    look.selectedRowColor = c.selectedRowColor();
    look.selectedRowFontColor = c.selectedRowFontColor();
    look.altRowColor = c.tableAltRowColor();
    look.gradientEnd = c.tableGradientEnd();
    // Only a stored 1 switches a flag on; 0, 2 or -1 all read as off. The option flags below
    // follow the same rule.
    look.titleGradient = c.tableTitle3D() == 1;
    look.dataGradient = c.tableData3D() == 1;
    look.titleFontName = c.tableTitleFont();
    look.titleFontSize = fontSize(c.tableTitleSize());
    look.dataFontName = c.tableDataFont();
    look.dataFontSize = fontSize(c.tableDataSize());
    look.gridFontName = screen.tableDataFont;
    look.gridFontSize = fontSize(screen.tableDataSize);
    // Below 10 (or beyond any use) the tables keep 22.
    look.rowHeight = usableStored(o.tableRowHeight(), 10, kMaxRowHeight, 22);
    look.altRows = o.tableAltRowsOn() == 1;
    look.negativesInColour = o.negativeValuesInColour() == 1;
    look.dueDatesInColour = o.appointmentNearnessColours() == 1;
    look.negativeBackColour = c.expiredColor();
    look.negativeSelectedBackColour = c.dataScreenDataColor();
    look.negativeFontColour = c.dataScreenDataFontColor();
    look.consumptionColumnsInColour = o.consumptionColumnInColour() == 1;
    // Borrowed from the data screen's alternate row colour, not from the table's own one in
    // altRowColor.
    look.consumptionColumnColour = c.dataScreenAltRowColor();
    look.currencyText = o.currencyText();
    look.phRecordingMode = o.phRecordingMode();
    look.wasteWater = o.waterWithWasteWater() == 1;
    return look;
}

TableLook tableLook()
{
    const kz::datafiles::FileHelpersState &files = kz::datafiles::fileHelpers();
    // The result is a snapshot: later changes to the record or options show only after another
    // call.
    return tableLookOf(files.FarbRec, files.Options, kz::datafiles::currentScreenClass());
}

void applyTableLook(FilterGridCore &g, const TableLook &look)
{
    // Values go in by position, so their order must match GridLook's fields; neighbouring colours
    // swapped by mistake would still compile.
    GridLook grid{look.rowHeight,    std::nullopt,     look.titleColor, look.titleGradient,
                  look.dataGradient, look.gradientEnd, look.dataColor,  look.selectedRowColor};
    // Without a font name the font stays unset, and then neither gridFontSize nor dataFontColor is
    // handed on.
    if (!look.gridFontName.isEmpty()) {
        // Starting from the grid's current font keeps its style, and its size when gridFontSize is
        // 0.
        ColFont font = g.Font();
        font.Font.setFamily(look.gridFontName);
        if (look.gridFontSize > 0)
            font.Font.setPointSize(look.gridFontSize);
        font.Color = look.dataFontColor;
        grid.font = font;
    }
    applyGridLook(g, grid);
}

} // namespace kz::grid
