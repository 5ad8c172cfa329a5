// SPDX-License-Identifier: GPL-3.0-or-later
// Filter, import, export and the grid's own file.
#include "grid/grid_core.h"
#include "grid_fixture.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/record_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace kz::grid;
using kz::test::column;
using kz::test::fillGrid;
using kz::test::rows;
using kz::test::texts;

namespace {

// Fills a title row and four data rows whose amounts are 12.5, -3, 40 and 7. "Strom" and "strom
// alt" differ in their first letter's case, which the "~" filters depend on.
void costs(FilterGridCore &g)
{
    fillGrid(g,
             texts({"Nr|Name|Betrag", "1|Strom|12,50 €", "2|Gas|-3,00 €", "3|Wasser|40,00 €", "4|strom alt|7,00 €"}));
    // With type 'C' the filters compare amounts such as "12,50 €" with plain numbers like 10.
    g.ColInfo_Create(2)->Typ = u'C';
}

} // namespace

TEST(Filter, OnHidesNonMatchingRowsAndOffBringsEveryRowBack)
{
    struct Case
    {
        const char *filter;
        QStringList shown;
    };
    // The second filter joins two conditions with ";", and row 2 (-3,00 €, Gas) meets both. In the
    // third, row 4 stays because "strom alt" does not contain "Strom" with a capital S.
    const Case cases[] = {
        {" betrag  >= 10", texts({"1", "3"})}, // title in other capitals, blanks around
        {"Betrag<0;Name~Gas", texts({"2"})},   {"not Name~Strom", texts({"2", "3", "4"})}, // "~" keeps case
        {"Betrag=>40", texts({"3"})},                                                      // "=" is found before ">"
        {"Name=Kohle", texts({""})}, // nothing matches: one empty data row stays
    };
    for (const Case &c : cases) {
        FilterGridCore g;
        costs(g);
        // Taken before the filter is set, since hidden rows are no longer among those that rows()
        // reads.
        const QStringList all = rows(g);
        int changes = 0;
        g.OnChange = [&](FilterGridCore *) { ++changes; };
        g.SetFilter(QString::fromUtf8(c.filter));
        g.SetFilterEd(true);
        // column() starts at row 1, so the title is not compared. With no match the one blank data
        // row gives a list of one empty text, not an empty list.
        EXPECT_EQ(column(g, 0), c.shown) << c.filter;
        // At least one call is asked for; how many times a filter run raises OnChange is left
        // open.
        EXPECT_GE(changes, 1) << c.filter;
        g.SetFilterEd(false);
        QStringList back = rows(g);
        // Both lists are sorted because the rows need not come back in their old order. What
        // counts is that none is lost, doubled or altered.
        back.sort();
        QStringList expected = all;
        expected.sort();
        EXPECT_EQ(back, expected) << c.filter;
        EXPECT_EQ(g.HiddenRowCount(), 0);
    }
}

TEST(Filter, UnknownColumnShowsTheMessageAndHidesNothing)
{
    struct Case
    {
        const char *filter;
        char typ; // of column "Nr"; 0 for none
    };
    const Case cases[] = {
        {"Datum>1;Name=Gas", 0},
        // A time or date column with a value that is none cannot be resolved either.
        {"Name=Gas;Nr>halb drei", 'T'},
        {"Nr<=morgen", 'd'},
    };
    for (const Case &c : cases) {
        // Built anew per case, so the message count starts at zero and a message from one filter
        // cannot be taken for that of the next.
        kz::ui::ScriptedDialogs dialogs;
        FilterGridCore g;
        costs(g);
        // With 0 column "Nr" gets no settings at all, and the filter fails on the unknown title
        // "Datum" instead.
        if (c.typ)
            g.ColInfo_Create(0)->Typ = QChar(c.typ);
        g.SetFilterEd(true);
        const QString filter = QString::fromUtf8(c.filter);
        // The filter is already on here, so setting its text applies it at once. The first test
        // goes the other way round, text first and switch second.
        g.SetFilter(filter);
        // An ASSERT, because the next lines read messages[0]. One message is expected even where
        // the other condition, Name=Gas, could be resolved.
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.filter;
        EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::ErrorCancel);
        // The message quotes the whole filter text, not just the condition that failed.
        EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8("Fehler beim Auflösen von Filter: ") + filter);
        // Title plus four data rows: a filter that resolves only in part must not hide rows by the
        // part that does.
        EXPECT_EQ(g.RowCount(), 5) << c.filter;
    }
}

TEST(Filter, TimeAndDateColumnsCompareByValue)
{
    struct Case
    {
        char typ;
        const char *filter;
        QStringList shown;
    };
    // With 'd' a value may carry a time or be a bare date. Against "01.01.2021 12:00" the Strom
    // row of the same day falls out, since 08:00 is earlier. Against "02.01.2021" it is the one
    // row that lies before.
    const Case cases[] = {
        {'T', "Zeit>12:00", texts({"Gas", "Wasser"})},
        {'d', "Zeit>01.01.2021 12:00", texts({"Gas", "Wasser"})},
        {'d', "Zeit<02.01.2021", texts({"Strom"})},
    };
    for (const Case &c : cases) {
        kz::ui::ScriptedDialogs dialogs;
        FilterGridCore g;
        const bool time = c.typ == 'T';
        fillGrid(g, time ? texts({"Name|Zeit", "Strom|08:00", "Gas|14:30", "Wasser|18:15"})
                         : texts({"Name|Zeit", "Strom|01.01.2021 08:00", "Gas|02.01.2021 14:30",
                                  "Wasser|03.01.2021 00:00"}));
        g.ColInfo_Create(1)->Typ = QChar(c.typ);
        g.SetFilterEd(true);
        g.SetFilter(QString::fromUtf8(c.filter));
        EXPECT_TRUE(dialogs.messages.empty()) << c.filter;
        QStringList shown = column(g, 0);
        // The order of the rows left is not part of the check, so the expected names stand in
        // alphabetical order.
        shown.sort();
        EXPECT_EQ(shown, c.shown) << c.filter;
    }
}

// RowFind gives the grid row of a match, with the title as row 0, or -1 for none. An empty filter
// finds nothing rather than the first row.
TEST(Filter, RowFindAndCopyFromGrid)
{
    FilterGridCore g;
    costs(g);
    EXPECT_EQ(g.RowFind(QString(), -1), -1);
    EXPECT_EQ(g.RowFind(QStringLiteral("Name=Wasser"), -1), 3);
    // Row 1 (12,50 €) would match too. The start row 2 keeps it out, and row 2 itself is negative,
    // so the answer is 3.
    EXPECT_EQ(g.RowFind(QStringLiteral("Betrag>0"), 2), 3);
    EXPECT_EQ(g.RowFind(QStringLiteral("Betrag>100"), -1), -1);

    FilterGridCore copy;
    // The result counts the title row: one title and the rows with 12.5, 40 and 7. The bound is
    // inclusive, so 7,00 € stays and -3,00 € goes.
    EXPECT_EQ(copy.CopyFromGrid(&g, QStringLiteral("Betrag>=7"), true, true), 4);
    EXPECT_EQ(rows(copy), texts({"Nr|Name|Betrag", "1|Strom|12,50 €", "3|Wasser|40,00 €", "4|strom alt|7,00 €"}));
    // The column settings travel with the cells, so the copy can itself be filtered by amount.
    ASSERT_NE(copy.GetColInfo(2), nullptr);
    EXPECT_EQ(copy.GetColInfo(2)->Typ, u'C');
}

TEST(ImportExport, ListsAndParameterTexts)
{
    FilterGridCore g;
    fillGrid(g, texts({"A|B", "c  |d"}));
    QStringList lines;
    g.ExportToList(lines, QString(), 0, 0, false);
    // An empty separator argument stands for "¬". The last cell of a line gets its separator too,
    // and the blanks after "c" are dropped.
    EXPECT_EQ(lines, texts({"A¬B¬", "c¬d¬"}));
    // The same lines in one text, parted by "«", with none after the last line.
    EXPECT_EQ(g.ExportToParamStr(0, 0), QString::fromUtf8("A¬B¬«c¬d¬"));
    lines.clear();
    // The start at row 1 leaves out the titles, and the last argument puts the cells in quotes.
    g.ExportToList(lines, QStringLiteral(";"), 1, 0, true);
    EXPECT_EQ(lines, texts({"\"c\";\"d\";"}));

    FilterGridCore h;
    h.SetColCount(2);
    h.SetRowCount(1);
    // The grid of two columns and one row grows to 3 x 3. A last cell without closing separator is
    // still taken, and a "¬" inside quotes belongs to the cell, so "1¬5" stays one text.
    h.ImportFromList(texts({"x¬y¬", "z¬last cell", "\"1¬5\"¬\"2\"¬drei¬"}), 0, 0, QString(), true);
    EXPECT_EQ(rows(h), texts({"x|y|", "z|last cell|", "1¬5|2|drei"}));
    // Row -1 appends below the last row: with three rows there, the two lines go to rows 3 and 4.
    // Column 1 is where their first cell lands, so column 0 stays free.
    h.ImportFromParamStr(QString::fromUtf8("p¬q¬«r¬"), -1, 1);
    EXPECT_EQ(h.RowCount(), 5);
    EXPECT_EQ(h.Cells(1, 3), QStringLiteral("p"));
    EXPECT_EQ(h.Cells(1, 4), QStringLiteral("r"));
}

class GridFile : public ::testing::Test
{
protected:
    // The hook outlives the test that sets it. Clearing it here, which also happens after a failed
    // ASSERT, keeps it from making the saves of later tests fail.
    void TearDown() override { kz::recordfile::setWriteFaultHook(nullptr); }

    kz::test::TempFolder folder;
};

TEST_F(GridFile, SavedBytesLineByLine)
{
    FilterGridCore g;
    fillGrid(g, texts({"Nr|Name", "1|Gas €"}));
    g.SetFileName(folder.file(QStringLiteral("kosten.grd")));
    g.SetFileParam({QStringLiteral("Stand=2,5"), QStringLiteral("Art=1")});
    TColInfo *info = g.ColInfo_Create(1);
    info->Titel = QStringLiteral("Name");
    info->Typ = u'T';
    // This width does not turn up in the expected bytes: once a column has settings, the file
    // holds those in place of the list of widths.
    g.SetColWidths(0, 30);
    g.SelectCells(1, 1);
    // Sets the flag by hand, so that the check after saving shows that a successful save clears
    // it.
    g.ModiDaten_True();
    ASSERT_TRUE(g.SaveToFile(true, 0));
    EXPECT_FALSE(g.ModifiedDaten());
    // In order: version, columns, rows, parameters each closed by 0xAF, an empty line for the sort
    // columns, the cells row by row, the number of settings lines, an empty line for column 0, the
    // line of column 1, and the selection. The euro sign is the single byte 0x80. The literals are
    // split after \xAF and \xAB because a hex escape would swallow a following hex digit, such as
    // the 3 of "36" or the A of "Art".
    const QByteArray expected = QByteArray("1\n2\n2\nStand=2,5\xAF"
                                           "Art=1\xAF\n\n") +
                                "Nr\nName\n1\nGas \x80\n" + "2\n\n" +
                                "Name\xAB"
                                "36\xAB\xAB-16777201\xAB"
                                "64\xABT\xAB"
                                "0\xAB"
                                "36\xAB\xAB-16777211\n" +
                                "1\n1\n1\n1\n";
    EXPECT_EQ(folder.read(QStringLiteral("kosten.grd")), expected);
}

TEST_F(GridFile, SaveAndLoadRestoreCellsParametersSortColumnsSettingsAndSelection)
{
    FilterGridCore g;
    costs(g);
    g.SetFileName(folder.file(QStringLiteral("liste.grd")));
    g.SetFileParam({QStringLiteral("Stand=3")});
    g.SetSortierCols(QStringLiteral("Betrag"));
    // Needs the settings that costs() made for column 2; for a column without them GetColInfo
    // gives null.
    g.GetColInfo(2)->DatAlign = 38;
    g.SelectCells(2, 3);
    ASSERT_TRUE(g.SaveToFile(true, 0));

    // Loading only grows the grid: start from the smallest one.
    FilterGridCore back;
    back.SetColCount(1);
    back.SetRowCount(2);
    back.SetFileName(g.FileName());
    // The first flag asks for the column settings, the second for the selection. The -1 as version
    // accepts a file of version 1.
    EXPECT_TRUE(back.LoadFromFile(true, true, -1, 0));
    EXPECT_EQ(back.FileIstVersion(), 1);
    EXPECT_EQ(rows(back), rows(g));
    EXPECT_EQ(back.FileParam(), g.FileParam());
    EXPECT_EQ(back.SortierCols(), QStringLiteral("Betrag"));
    EXPECT_EQ(back.ColFeatures(), g.ColFeatures());
    // The members are left column, top row, right column, bottom row, so one cell appears twice.
    EXPECT_EQ(back.Selection(), (TGridRect{2, 3, 2, 3}));
    EXPECT_EQ(back.Row(), 3);
    // Filling the cells from the file must not count as a change by the user.
    EXPECT_FALSE(back.ModifiedDaten());
}

TEST_F(GridFile, FilesWithoutSettingsKeepTheSelection)
{
    FilterGridCore g;
    costs(g);
    g.SetFileName(folder.file(QStringLiteral("ohne.grd")));
    ASSERT_TRUE(g.SaveToFile(false, 0));
    // Saved with settings but none set: the widths stand in for them.
    g.ColInfo_Clear();
    g.SetColWidths(1, 77);
    g.SetFileName(folder.file(QStringLiteral("breiten.grd")));
    ASSERT_TRUE(g.SaveToFile(true, 0));

    FilterGridCore back;
    back.SetFileName(folder.file(QStringLiteral("ohne.grd")));
    back.SelectCells(1, 2);
    // Both flags are set, yet the file holds neither settings nor selection. That is no error, and
    // the selection made before stays.
    EXPECT_TRUE(back.LoadFromFile(true, true, -1, 0));
    EXPECT_EQ(back.Selection(), (TGridRect{1, 2, 1, 2}));
    back.SetFileName(folder.file(QStringLiteral("breiten.grd")));
    // This file does hold a selection, but the second flag is off, so cell (1, 2) stays selected
    // while the width 77 is taken over.
    EXPECT_TRUE(back.LoadFromFile(true, false, -1, 0));
    EXPECT_EQ(back.ColWidths(1), 77);
    EXPECT_EQ(back.Selection(), (TGridRect{1, 2, 1, 2}));
}

TEST_F(GridFile, SettingsOnlyBeyondTheLastColumnLeaveTheWidthsInTheFile)
{
    FilterGridCore g;
    fillGrid(g, texts({"Nr|Name|Betrag", "1|Gas|3"}));
    g.ColInfo_Create(4)->Typ = u'C'; // widens the grid to five columns
    g.SetColCount(3);                // the settings of column 4 stay behind
    g.SetColWidths(1, 77);
    g.SetFileName(folder.file(QStringLiteral("rest.grd")));
    ASSERT_TRUE(g.SaveToFile(true, 0));
    // After the cells: no settings (0), then the three widths.
    EXPECT_TRUE(folder.read(QStringLiteral("rest.grd")).endsWith("3\n0\n64\n77\n64\n1\n1\n1\n1\n"));

    FilterGridCore back;
    back.SetFileName(g.FileName());
    EXPECT_TRUE(back.LoadFromFile(true, false, -1, 0));
    EXPECT_EQ(back.ColWidths(1), 77);
    // Widths read from the file do not create settings for their columns.
    EXPECT_EQ(back.GetColInfo(1), nullptr);
}

TEST_F(GridFile, MissingWrongVersionAndDamagedFilesReadNothing)
{
    FilterGridCore g;
    fillGrid(g, texts({"A|B", "1|2"}));
    const QStringList before = rows(g);
    g.SetFileName(folder.file(QStringLiteral("fehlt.grd")));
    EXPECT_FALSE(g.LoadFromFile(true, true, -1, 0));

    folder.write(QStringLiteral("v2.grd"), "2\n2\n2\n\n\nX\nY\nZ\nW\n");
    g.SetFileName(folder.file(QStringLiteral("v2.grd")));
    EXPECT_FALSE(g.LoadFromFile(true, true, -1, 0));
    // The version is known even though the file was refused, so a caller can ask for it and load
    // again with that number, as the next line does.
    EXPECT_EQ(g.FileIstVersion(), 2);
    EXPECT_TRUE(g.LoadFromFile(false, false, 2, 0));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("W"));

    folder.write(QStringLiteral("kaputt.grd"), "1\nzwei\n2\n\n\nX\nY\nZ\nW\n");
    g.SetFileName(folder.file(QStringLiteral("kaputt.grd")));
    g.SetCells(1, 1, QStringLiteral("alt"));
    // The column count "zwei" is no number. The load stops in the header, before a cell is
    // written, so "alt" is still there.
    EXPECT_FALSE(g.LoadFromFile(true, true, -1, 0));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("alt"));
    EXPECT_EQ(g.FileError(),
              QString::fromUtf8("Die Datei \"kaputt.grd\" ist beschädigt: Zeile 2 enthält keinen gültigen Wert."));
}

TEST_F(GridFile, AHeaderAskingMoreThanTheFileHoldsIsRefusedBeforeTheGridGrows)
{
    FilterGridCore g;
    fillGrid(g, texts({"A|B", "1|2"}));
    // The second case calls for 2 x 3 = 6 cells and brings four. The third calls for 0 x 222222 =
    // 0 cells, so the product alone would let it pass, yet it is refused too. In the fourth the
    // column count is the largest int, which is rejected as a value before cells are compared.
    const struct
    {
        const char *bytes;
        const char *error;
    } cases[] = {
        {"1\n1000\n50000\n\n\n",
         "Die Datei \"gross.grd\" ist beschädigt: ihr Kopf nennt 50000 Zeilen mit 1000 Spalten, sie enthält aber "
         "weniger Zellen."},
        {"1\n2\n3\n\n\nX\nY\nZ\nW\n",
         "Die Datei \"gross.grd\" ist beschädigt: ihr Kopf nennt 3 Zeilen mit 2 Spalten, sie enthält aber weniger "
         "Zellen."},
        {"1\n0\n222222\n\n\n",
         "Die Datei \"gross.grd\" ist beschädigt: ihr Kopf nennt 222222 Zeilen mit 0 Spalten, sie enthält aber "
         "weniger Zellen."},
        {"1\n2147483647\n0\n\n\n", "Die Datei \"gross.grd\" ist beschädigt: Zeile 2 enthält keinen gültigen Wert."},
        {"1\n1\n2000000\n\n\n", "Die Datei \"gross.grd\" ist beschädigt: Zeile 2 enthält keinen gültigen Wert."},
    };
    g.SetFileName(folder.file(QStringLiteral("gross.grd")));
    for (const auto &c : cases) {
        folder.write(QStringLiteral("gross.grd"), c.bytes);
        EXPECT_FALSE(g.LoadFromFile(true, true, -1, 0)) << c.bytes;
        EXPECT_EQ(g.FileError(), QString::fromUtf8(c.error));
        EXPECT_EQ(g.RowCount(), 2);
        EXPECT_EQ(g.ColCount(), 2);
        EXPECT_EQ(g.Cells(1, 1), QStringLiteral("2"));
    }
    // A last empty cell whose line went with the final line feed still loads.
    folder.write(QStringLiteral("gross.grd"), "1\n2\n2\n\n\nX\nY\nZ\n");
    // Four cells are called for and three have lines of their own. One short at the end is
    // accepted, whereas the 2 x 3 file above, two short, is not.
    EXPECT_TRUE(g.LoadFromFile(false, false, -1, 0));
    EXPECT_EQ(g.Cells(0, 1), QStringLiteral("Z"));
}

TEST_F(GridFile, FailedWriteIsReportedAndLeavesTheOldFile)
{
    FilterGridCore g;
    fillGrid(g, texts({"A", "1"}));
    g.SetFileName(folder.file(QStringLiteral("alt.grd")));
    folder.write(QStringLiteral("alt.grd"), "alter Inhalt");
    g.ModiDaten_True();
    // Returning true makes the write fail, whatever path it is given.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    EXPECT_FALSE(g.SaveToFile(true, 0));
    EXPECT_FALSE(g.FileError().isEmpty());
    // The flag must outlast a failed save, or the unsaved changes would look saved.
    EXPECT_TRUE(g.ModifiedDaten());
    EXPECT_EQ(folder.read(QStringLiteral("alt.grd")), QByteArray("alter Inhalt"));

    // Texts the file cannot hold are refused, not written half.
    kz::recordfile::setWriteFaultHook(nullptr);
    g.SetCells(0, 1, QStringLiteral("zwei\nZeilen"));
    // The file keeps one cell per line, so a line feed inside a cell would shift the cells after
    // it on loading.
    EXPECT_FALSE(g.SaveToFile(false, 0));
    g.SetCells(0, 1, QString::fromUtf8("Ω"));
    EXPECT_FALSE(g.SaveToFile(false, 0));
    // The file stores one byte per character, and its character set has no "Ω". The message quotes
    // the text so the user can find the cell.
    EXPECT_TRUE(g.FileError().contains(QString::fromUtf8("\"Ω\"")));
    EXPECT_EQ(folder.read(QStringLiteral("alt.grd")), QByteArray("alter Inhalt"));
}

TEST_F(GridFile, ServerFileMergesRowsOtherUsersAddedChangedOrDeleted)
{
    // Column 0 the key, column 2 the time of the row's last change.
    FilterGridCore other;
    fillGrid(other, texts({"Nr|Name|Zeit", "1|Strom neu|20", "3|Wasser|5", "4|Heizung|25"}));
    other.SetFileName(folder.file(QStringLiteral("server.grd")));
    // The other user's state is the file on the server that the merge below reads.
    ASSERT_TRUE(other.SaveToFile(false, 0));

    FilterGridCore mine;
    fillGrid(mine, texts({"Nr|Name|Zeit", "1|Strom|8", "2|Gas|9", "3|Wasser hier|30"}));
    mine.SetFileName(other.FileName());
    // Loaded at time 10: row 1 changed there later, row 2 deleted there, row 3 changed here, row 4 new there.
    ASSERT_TRUE(mine.SaveToServerFile(0, 2, 10, false, 0));
    // Against load time 10: row 1 has 20 there, so that text wins; row 2 has 9 here and is missing
    // there, so it goes; row 3 has 30 here against 5, so ours stays; row 4 has 25 there and is
    // added. The caller's own grid takes on the result as well.
    EXPECT_EQ(rows(mine), texts({"Nr|Name|Zeit", "1|Strom neu|20", "3|Wasser hier|30", "4|Heizung|25"}));

    // Starts at one cell, since loading only grows a grid and a larger one would keep surplus
    // rows.
    FilterGridCore reread;
    reread.SetColCount(1);
    reread.SetRowCount(1);
    reread.SetFileName(other.FileName());
    ASSERT_TRUE(reread.LoadFromFile(false, false, -1, 0));
    EXPECT_EQ(rows(reread), rows(mine));
}
