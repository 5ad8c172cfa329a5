// SPDX-License-Identifier: GPL-3.0-or-later
// Column settings and the texts the windows store them in.
#include "grid/grid_core.h"
#include "grid_fixture.h"

#include <gtest/gtest.h>

using namespace kz::grid;
using kz::test::fillGrid;

namespace {

// Checks how FilterGridCore turns column settings into text and back. ColFeatures writes the
// column count, one part per column and the sort columns, each but the last followed by kTz;
// SetColFeatures reads the same form. The tests build a grid, change it through one entry point
// and compare cells, TColInfo entries or the whole text, which also shows that nothing else moved.
// The remaining tests cover the single-column texts, the list of entries, the row and column
// titles, and colour texts.
const QChar kTz = QChar(0x00AF);  // "¯" between the column parts
const QChar kRTz = QChar(0x00AB); // "«" between the fields of one column

// "«"-joined fields, written as in the windows' definitions with "|".
QString fields(const char *text)
{
    // The replacement hits each "|", so a field's own text cannot contain one here.
    return QString::fromUtf8(text).replace(u'|', kRTz);
}

} // namespace

TEST(ColFeatures, ThreeColumnsWithoutSettingsInTheMiddleGiveAnEmptyPart)
{
    // Column 1 never gets an entry, so its part is empty and two kTz stand side by side between
    // the parts of columns 0 and 2.
    FilterGridCore g;
    g.SetColCount(3);
    TColInfo *first = g.ColInfo_Create(0);
    first->Titel = QStringLiteral("Nr.");
    first->TitAlign = 37;
    first->Width = 0;
    TColInfo *third = g.ColInfo_Create(2);
    third->Titel = QStringLiteral("Betrag");
    third->Typ = u'C';
    third->DatAlign = 38;
    third->Dez = 2;
    third->DatColor = 0x00FFFF;

    // Field order: title, title alignment, title font, title colour, width, type, decimals, data
    // alignment, data font, data colour. Colours are written in decimal, so 0x00FFFF becomes
    // 65535; an empty font field means no font of its own.
    const QString expected = QStringLiteral("3") + kTz + fields("Nr.|37||-16777201|0| |0|36||-16777201") + kTz + kTz +
                             fields("Betrag|36||-16777201|64|C|2|38||65535") + kTz;
    EXPECT_EQ(g.ColFeatures(), expected);

    FilterGridCore copy;
    ASSERT_TRUE(copy.SetColFeatures(expected));
    EXPECT_EQ(copy.ColCount(), 3);
    EXPECT_EQ(copy.ColFeatures(), expected);
    EXPECT_EQ(copy.Cells(0, 0), QStringLiteral("Nr."));
    EXPECT_EQ(copy.Cells(2, 0), QStringLiteral("Betrag"));
    // An empty part must stay "no settings" when read; an entry filled with defaults would be
    // written back as a full part and change the text.
    EXPECT_EQ(copy.GetColInfo(1), nullptr);
}

TEST(ColFeatures, StoredWindowTextReadsAndWritesBackUnchanged)
{
    // As the windows store it: old-style system colours (high byte 80).
    const QString part = fields("|37||-2147483633|0| |0|36||-2147483643");
    // What follows the separator of the last column is the list of sort columns, here "Datum".
    const QString text = QStringLiteral("2") + kTz + part + kTz + part + kTz + QStringLiteral("Datum");
    FilterGridCore g;
    ASSERT_TRUE(g.SetColFeatures(text));
    const TColInfo *info = g.GetColInfo(1);
    ASSERT_NE(info, nullptr);
    // The part begins with a separator, so the title is empty, yet the part itself is not and the
    // column still gets an entry.
    EXPECT_EQ(info->Titel, QString());
    EXPECT_EQ(info->TitAlign, 37);
    EXPECT_FALSE(info->TitFont.has_value());
    // -2147483633 is 0x8000000F. The number is kept as read and not turned into the newer form
    // -16777201 (0xFF00000F), otherwise the text would not come back unchanged.
    EXPECT_EQ(info->TitColor, -2147483633);
    EXPECT_EQ(info->Width, 0);
    EXPECT_EQ(info->Typ, u' ');
    EXPECT_EQ(info->DatAlign, 36);
    EXPECT_EQ(info->DatColor, -2147483643);
    EXPECT_EQ(g.SortierCols(), QStringLiteral("Datum"));
    EXPECT_EQ(g.ColFeatures(), text);
}

TEST(ColFeatures, TextsThatChangeNothing)
{
    struct Case
    {
        const char *name;
        QString text;
    };
    // Without a positive count the text counts as holding no settings: the call succeeds and the
    // parts behind the count are ignored. An unreadable count is thus no error, unlike an
    // unreadable field inside a part.
    const Case cases[] = {
        {"empty", QString()},
        {"count 0", QStringLiteral("0") + kTz},
        {"negative count", QStringLiteral("-2") + kTz + QStringLiteral("X")},
        {"no number", QStringLiteral("abc") + kTz + QStringLiteral("X")},
    };
    for (const Case &c : cases) {
        FilterGridCore g;
        g.SetColCount(4);
        g.ColInfo_Create(1)->Titel = QStringLiteral("Monat");
        const QString before = g.ColFeatures();
        EXPECT_TRUE(g.SetColFeatures(c.text)) << c.name;
        EXPECT_EQ(g.ColFeatures(), before) << c.name;
    }
}

TEST(ColFeatures, FewerPartsThanColumnsKeepTheOtherSettings)
{
    FilterGridCore g;
    g.SetColCount(3);
    g.ColInfo_Create(2)->Titel = QStringLiteral("Verbrauch");
    // The text ends after the part for column 0. Parts that are missing leave their columns alone,
    // so column 2 keeps its title although the count names three columns.
    ASSERT_TRUE(g.SetColFeatures(QStringLiteral("3") + kTz + QStringLiteral("Nr.")));
    EXPECT_EQ(g.GetColInfo(0)->Titel, QStringLiteral("Nr."));
    ASSERT_NE(g.GetColInfo(2), nullptr);
    EXPECT_EQ(g.GetColInfo(2)->Titel, QStringLiteral("Verbrauch"));
}

TEST(ColFeatures, BadNumberOrColourIsReportedAndChangesNothing)
{
    struct Case
    {
        const char *field;
        const char *reason;
    };
    // The bad value sits in the title alignment, the title colour and the width in turn, so in the
    // later cases valid fields have already been read before the error turns up.
    const Case cases[] = {
        {"Nr.|3x", "\"3x\" ist keine gültige Zahl"},
        {"Nr.|36||clPurpur", "\"clPurpur\" ist keine gültige Farbe"},
        {"Nr.|36||0|breit", "\"breit\" ist keine gültige Zahl"},
    };
    for (const Case &c : cases) {
        FilterGridCore g;
        g.SetColCount(2);
        g.ColInfo_Create(0)->Titel = QStringLiteral("Alt");
        const QString before = g.ColFeatures();
        QString error;
        // The title "Nr." in front of the bad field is valid, but must not replace "Alt": a text
        // is taken over as a whole or not at all.
        EXPECT_FALSE(g.SetColFeatures(QStringLiteral("2") + kTz + fields(c.field) + kTz, &error)) << c.field;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        EXPECT_EQ(g.ColFeatures(), before) << c.field;
    }
}

TEST(ColumnParameterText, TitleOnlyGivesTheDefaults)
{
    FilterGridCore g;
    // Set before parsing, because a text without a width field takes the grid's default width at
    // that moment.
    g.SetDefaultColWidth(70);
    const TColInfo *info = g.ParamStrToColInfo(2, QStringLiteral("Nr."));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Titel, QStringLiteral("Nr."));
    EXPECT_EQ(info->TitAlign, 36);
    EXPECT_EQ(info->DatAlign, 36);
    EXPECT_EQ(info->TitColor, g.FixedColor());
    EXPECT_EQ(info->DatColor, g.Color());
    EXPECT_EQ(info->Width, 70);
    // A fixed column's data cells take the fixed colour.
    EXPECT_EQ(g.ParamStrToColInfo(0, QStringLiteral("Jahr"))->DatColor, g.FixedColor());
    // An empty text gives no entry at all, which is how a column without settings is told from one
    // with default settings.
    EXPECT_EQ(g.ParamStrToColInfo(1, QString()), nullptr);
}

TEST(ColumnParameterText, FontsColourNamesAndHexadecimalColours)
{
    FilterGridCore g;
    // A font is itself a list of name, size, colour and style letters. Both ";" and "*" are
    // accepted between its items, and colours may be names, decimal or "$" hexadecimal.
    const TColInfo *info =
        g.ParamStrToColInfo(1, fields("Wert|38|Arial;10;255;B;|clBtnFace|80|F|2|38|Courier New*9*0*IU*|$00FF00"));
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->TitFont.has_value());
    EXPECT_EQ(info->TitFont->Font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(info->TitFont->Font.pointSize(), 10);
    EXPECT_EQ(info->TitFont->Color, 255);
    EXPECT_TRUE(info->TitFont->Font.bold());
    EXPECT_EQ(info->TitColor, clBtnFace);
    EXPECT_EQ(info->DatColor, 0x00FF00);
    // Writing uses one form only: "*" inside fonts and decimal colours, so clBtnFace becomes
    // -16777201 and $00FF00 becomes 65280. The text differs from the one read but means the same.
    EXPECT_EQ(g.ColInfoToParamStr(1), fields("Wert|38|Arial*10*255*B*|-16777201|80|F|2|38|Courier New*9*0*IU*|65280"));
}

TEST(ColumnSettings, SettingsBeyondTheLastColumnAddColumnsAndEmptyEntries)
{
    FilterGridCore g;
    ASSERT_EQ(g.ColCount(), 5);
    // The grid takes ownership of the entry. Index 7 needs eight columns, so three are added to
    // the five a new grid has.
    g.SetColInfo(7, std::make_unique<TColInfo>(g, 7));
    EXPECT_EQ(g.ColCount(), 8);
    EXPECT_EQ(g.ColInfoCount(), 8);
    EXPECT_EQ(g.GetColInfo(5), nullptr);
    EXPECT_EQ(g.GetColInfo(6), nullptr);
    // Eight separators in a row: one after the count and one after each of the seven empty parts
    // for columns 0 to 6.
    EXPECT_EQ(g.ColFeatures(), QStringLiteral("8") + QString(8, kTz) + g.ColInfoToParamStr(7) + kTz);
}

TEST(ColumnSettings, SwapMoveAndDeleteKeepEntriesWithTheirColumns)
{
    FilterGridCore g;
    g.ColInfo_Create(1)->Titel = QStringLiteral("A");
    // Entry 3 does not exist yet; the list grows to four entries so that the swap has a place to
    // put "A".
    g.ColInfo_Swap(1, 3);
    EXPECT_EQ(g.GetColInfo(1), nullptr);
    EXPECT_EQ(g.GetColInfo(3)->Titel, QStringLiteral("A"));
    // Removing entry 0 moves the later ones down by one, so "A" goes from 3 to 2 and three entries
    // remain.
    g.ColInfo_Delete(0);
    EXPECT_EQ(g.GetColInfo(2)->Titel, QStringLiteral("A"));
    // Both positions beyond the list: nothing happens.
    g.ColInfo_Swap(9, 10);
    EXPECT_EQ(g.ColInfoCount(), 3);
}

TEST(ColumnSettings, ParamArrayTakesSemicolonsAsFieldSeparators)
{
    FilterGridCore g;
    g.SetColCount(1);
    // One string per column, and the grid grows from one column to three to hold them. The empty
    // string leaves column 1 without an entry; in the last one "C" is the sixth field, the type.
    ASSERT_TRUE(g.SetParamArrayToColInfo({QStringLiteral("Monat;37"), QString(), QStringLiteral("Kosten;38;;0;0;C")}));
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("Monat"));
    EXPECT_EQ(g.GetColInfo(0)->TitAlign, 37);
    EXPECT_EQ(g.GetColInfo(1), nullptr);
    EXPECT_EQ(g.GetColInfo(2)->Typ, u'C');
}

TEST(FixedColsText, CellsOfColumnZeroEachFollowedBySeparator)
{
    FilterGridCore g;
    // A new grid has five rows, so five empty cells give five separators.
    EXPECT_EQ(g.FixedColsText(), QStringLiteral(";;;;;"));
    g.SetFixedColsText(QStringLiteral(" ; ; ; ; ;"));
    EXPECT_EQ(g.FixedColsText(), QStringLiteral(" ; ; ; ; ;"));
    EXPECT_EQ(g.Cells(0, 4), QStringLiteral(" "));
    // Only two cells are given. Rows 2 to 4 lose the blank set before, so a short text clears the
    // rest of the column instead of keeping it.
    g.SetFixedColsText(QStringLiteral("Anzahl; ;"));
    EXPECT_EQ(g.FixedColsText(), QStringLiteral("Anzahl; ;;;;"));
}

TEST(ColNamen, TitlesOfRowZeroAndTheirWidths)
{
    FilterGridCore g;
    // The metrics must be in place before the titles are set, since setting them also fixes the
    // widths.
    g.SetTextMetrics(kz::test::tenPixelsPerChar());
    g.SetColCount(3);
    g.SetColNamen(QStringLiteral("Jahr;Verbrauch;Kosten;"));
    EXPECT_EQ(g.ColNamen(), QStringLiteral("Jahr;Verbrauch;Kosten;"));
    // Title plus Distance blanks.
    EXPECT_EQ(g.ColWidths(0), 50);
    EXPECT_EQ(g.ColWidths(1), 100);
    EXPECT_EQ(g.ColWidths(2), 70);
    // With two fixed rows the titles are no longer reported, although row 0 was not changed.
    g.SetFixedRows(2);
    EXPECT_EQ(g.ColNamen(), QString());
}

TEST(ColourText, NamesNumbersAndBadTexts)
{
    // Names are matched without regard to case, and blanks around a number are ignored.
    EXPECT_EQ(colorFromText(QStringLiteral("clbtnface")), clBtnFace);
    EXPECT_EQ(colorFromText(QStringLiteral(" -16777211 ")), clWindow);
    // Blue is the high byte, so $FF0000 is blue and not red.
    EXPECT_EQ(colorFromText(QStringLiteral("$FF0000")), clBlue);
    // Does not fit a positive 32-bit number; the bits are kept and the colour becomes negative.
    EXPECT_EQ(colorFromText(QStringLiteral("0x80000005")), TColor(0x80000005u));
    EXPECT_FALSE(colorFromText(QStringLiteral("rot")));
    EXPECT_FALSE(colorFromText(QString()));
}
