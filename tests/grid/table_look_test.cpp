// SPDX-License-Identifier: GPL-3.0-or-later
// The table look from the colour record and the options, and its grid.
#include "datafiles/colour_record.h"
#include "datafiles/options_record.h"
#include "grid/grid_core.h"
#include "grid/table_look.h"

#include <gtest/gtest.h>

using namespace kz::grid;

// Copies values from a colour record and an options record into a table look, then applies a look
// to a grid. Most values are checked with a different number for each field, so that two mixed up
// fields show at once. The screen class passed to tableLookOf picks which screen's table font
// becomes the grid font. Sizes and heights outside their range are replaced while the look is
// built, and applyTableLook then sets colours, font and row height on the grid.
TEST(TableLook, EveryFieldComesFromItsPlaceInTheRecords)
{
    kz::datafiles::TFarbRec c;
    kz::datafiles::OptionsRecord o;
    c.setTableDataColor(0x000003);
    c.setTableTitleColor(0x000004);
    c.setTableDataFontColor(0x000005);
    c.setSelectedRowFontColor(0x000006);
    c.setTableAltRowColor(0x000007);
    c.setTableGradientEnd(0x000008);
    c.setExpiredColor(0x000009);
    c.setDataScreenDataColor(0x00000A);
    c.setDataScreenDataFontColor(0x00000B);
    c.setDataScreenAltRowColor(0x00000C);
    c.setTableTitle3D(1);
    ASSERT_TRUE(c.setTableDataFont(QStringLiteral("DejaVu Sans")));
    c.setTableDataSize(12);
    // 200 is the largest size taken over, as the window look test shows for lists; 201 arrives in
    // the look as 0.
    c.setTableTitleSize(201); // no size a window draws
    kz::datafiles::ScreenFontBlock fonts;
    fonts.tableDataFont = QStringLiteral("DejaVu Serif");
    fonts.tableDataSize = 13;
    // The fonts are stored for screen class 3, the same number that tableLookOf gets below.
    ASSERT_TRUE(c.setScreenFonts(3, fonts));
    o.setTableAltRowsOn(1);
    o.setNegativeValuesInColour(1);
    o.setConsumptionColumnInColour(1);
    o.setWaterWithWasteWater(0);
    ASSERT_TRUE(o.setCurrencyText(QStringLiteral(" EU")));

    const TableLook look = tableLookOf(c, o, 3);
    EXPECT_EQ(look.dataColor, 0x000003);
    EXPECT_EQ(look.titleColor, 0x000004);
    EXPECT_EQ(look.dataFontColor, 0x000005);
    EXPECT_EQ(look.selectedRowFontColor, 0x000006);
    EXPECT_EQ(look.altRowColor, 0x000007);
    EXPECT_EQ(look.gradientEnd, 0x000008);
    // Negative values and consumption columns have no colours of their own in the record. They
    // borrow the expired colour and the data screen colours.
    EXPECT_EQ(look.negativeBackColour, 0x000009);
    EXPECT_EQ(look.negativeSelectedBackColour, 0x00000A);
    EXPECT_EQ(look.negativeFontColour, 0x00000B);
    EXPECT_EQ(look.consumptionColumnColour, 0x00000C);
    EXPECT_TRUE(look.titleGradient);
    // Only the title's 3D switch was set, and it must not turn on the gradient of the data cells.
    EXPECT_FALSE(look.dataGradient);
    EXPECT_EQ(look.dataFontName, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(look.dataFontSize, 12);
    EXPECT_EQ(look.titleFontSize, 0);
    EXPECT_EQ(look.gridFontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(look.gridFontSize, 13);
    EXPECT_TRUE(look.altRows);
    EXPECT_TRUE(look.negativesInColour);
    EXPECT_TRUE(look.consumptionColumnsInColour);
    EXPECT_FALSE(look.wasteWater);
    EXPECT_EQ(look.currencyText, QStringLiteral(" EU"));
    // Another screen class has no table font of its own.
    EXPECT_TRUE(tableLookOf(c, o, 4).gridFontName.isEmpty());
}

TEST(TableLook, RowHeightsBelowTenOrBeyondUseKeep22)
{
    // Both ends of the range count: 10 and 500 are kept, while 9 and 501 fall back to 22.
    const struct
    {
        std::int32_t stored;
        int height;
    } cases[] = {{0, 22}, {9, 22}, {10, 10}, {40, 40}, {500, 500}, {501, 22}, {-5, 22}};
    for (const auto &c : cases) {
        kz::datafiles::OptionsRecord o;
        o.setTableRowHeight(c.stored);
        EXPECT_EQ(tableLookOf({}, o, 0).rowHeight, c.height) << c.stored;
    }
}

TEST(TableLook, TheGridTakesTheScreenFontOnlyWhenOneIsNamed)
{
    FilterGridCore g;
    // The default family depends on the machine, so it is read before the look is applied.
    const QString family = g.Font().Font.family();
    TableLook look;
    // A height of 0 leaves the grid at 22, so a look without a height cannot make the rows vanish.
    look.rowHeight = 0;
    look.titleColor = 0x112233;
    look.dataColor = 0x445566;
    applyTableLook(g, look);
    EXPECT_EQ(g.Font().Font.family(), family);
    EXPECT_EQ(g.DefaultRowHeight(), 22);
    EXPECT_EQ(g.FixedColor(), 0x112233);
    EXPECT_EQ(g.Color(), 0x445566);

    // With a family named, the size and the font colour from the look are applied along with it.
    look.gridFontName = QStringLiteral("DejaVu Serif");
    look.gridFontSize = 13;
    look.dataFontColor = 0x778899;
    applyTableLook(g, look);
    EXPECT_EQ(g.Font().Font.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(g.Font().Font.pointSize(), 13);
    EXPECT_EQ(g.Font().Color, 0x778899);
}
