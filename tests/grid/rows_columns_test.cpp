// SPDX-License-Identifier: GPL-3.0-or-later
// Rows, columns, typed cells and the modified flag.
#include "grid/grid_core.h"
#include "grid/tools.h"
#include "grid_fixture.h"

#include <QDate>
#include <climits>
#include <gtest/gtest.h>

using namespace kz::grid;
using kz::test::fillGrid;
using kz::test::rows;
using kz::test::texts;

TEST(RowsAndColumns, ClampingOfAddAndDelete)
{
    struct Case
    {
        const char *name;
        QStringList before;
        std::function<int(FilterGridCore &)> operation; // gives the row or column written
        // For the adds this is the index where the row or column landed, after clamping. The
        // deletes give 1 for success in these cases, also where the row removed was row 2.
        int written;
        QStringList after;
    };
    // One cell per line. The lambdas hold it by reference, so it has to live as long as the cases.
    const QString totals = QStringLiteral("Summe\n9\n");
    // The rules behind the cases: titles and the fixed column are protected, so a delete aimed at
    // them takes the first row or column after them. An index past the end means the last one. The
    // only data row or scrollable column is emptied, not removed, so one is left. An add at -1 is
    // the one way in front of the titles, and INT_MAX with a text reuses a single blank data row
    // instead of appending below it.
    const Case cases[] = {
        {"RowAdd past the end fills the one blank data row", texts({"T|A", "|"}),
         [&](FilterGridCore &g) { return g.RowAdd(INT_MAX, totals); }, 1, texts({"T|A", "Summe|9"})},
        {"RowAdd past the end appends after data", texts({"T|A", "x|1"}),
         [&](FilterGridCore &g) { return g.RowAdd(INT_MAX, totals); }, 2, texts({"T|A", "x|1", "Summe|9"})},
        {"RowAdd at the row count appends", texts({"T|A", "x|1"}),
         [&](FilterGridCore &g) { return g.RowAdd(g.RowCount(), totals); }, 2, texts({"T|A", "x|1", "Summe|9"})},
        {"RowAdd -1 inserts before the title", texts({"T|A", "x|1"}),
         [&](FilterGridCore &g) { return g.RowAdd(-1, totals); }, 0, texts({"Summe|9", "T|A", "x|1"})},
        {"RowAdd into the titles goes below them", texts({"T|A", "x|1"}),
         [&](FilterGridCore &g) { return g.RowAdd(0, totals); }, 1, texts({"T|A", "Summe|9", "x|1"})},
        {"RowAdd without text adds an empty row", texts({"T|A", "|"}),
         [&](FilterGridCore &g) { return g.RowAdd(INT_MAX, QString()); }, 2, texts({"T|A", "|", "|"})},
        {"RowDelete of the only data row empties it", texts({"T|A", "x|1"}),
         [&](FilterGridCore &g) { return int(g.RowDelete(1)); }, 1, texts({"T|A", "|"})},
        {"RowDelete at the row count removes the last row", texts({"T|A", "x|1", "y|2"}),
         [&](FilterGridCore &g) { return int(g.RowDelete(g.RowCount())); }, 1, texts({"T|A", "x|1"})},
        {"RowDelete far past the end removes the last row", texts({"T|A", "x|1", "y|2"}),
         [&](FilterGridCore &g) { return int(g.RowDelete(99)); }, 1, texts({"T|A", "x|1"})},
        {"RowDelete of a title removes the first data row", texts({"T|A", "x|1", "y|2"}),
         [&](FilterGridCore &g) { return int(g.RowDelete(0)); }, 1, texts({"T|A", "y|2"})},
        {"ColDelete at the column count removes the last column", texts({"T|A|B", "x|1|2"}),
         [&](FilterGridCore &g) { return int(g.ColDelete(3)); }, 1, texts({"T|A", "x|1"})},
        {"ColDelete of the fixed column removes the first scrollable one", texts({"T|A|B", "x|1|2"}),
         [&](FilterGridCore &g) { return int(g.ColDelete(0)); }, 1, texts({"T|B", "x|2"})},
        {"ColDelete of the only scrollable column empties it", texts({"T|A", "x|1"}),
         [&](FilterGridCore &g) { return int(g.ColDelete(1)); }, 1, texts({"T|", "x|"})},
        {"ColAdd past the end appends", texts({"T|A", "x|1"}),
         [&](FilterGridCore &g) { return g.ColAdd(99, QStringLiteral("B\n2\n")); }, 2, texts({"T|A|B", "x|1|2"})},
        {"ColAdd inside moves later columns right", texts({"T|A", "x|1"}),
         [&](FilterGridCore &g) { return g.ColAdd(1, QStringLiteral("N\n0\n")); }, 1, texts({"T|N|A", "x|0|1"})},
        {"ColAdd -1 inserts before the fixed column", texts({"T|A", "x|1"}),
         [&](FilterGridCore &g) { return g.ColAdd(-1, QStringLiteral("N\n0\n")); }, 0, texts({"N|T|A", "0|x|1"})},
    };
    for (const Case &c : cases) {
        FilterGridCore g;
        fillGrid(g, c.before);
        // Runs the operation on the grid, so it must come before the rows are compared.
        EXPECT_EQ(c.operation(g), c.written) << c.name;
        EXPECT_EQ(rows(g), c.after) << c.name;
        // The flag must be set even where the number of rows stays the same, as when the only data
        // row is emptied.
        EXPECT_TRUE(g.ModifiedDaten()) << c.name;
    }
}

TEST(RowsAndColumns, DeletingColumnsFromTheEndOneByOne)
{
    // The windows delete unused columns at rising indices beyond the end.
    FilterGridCore g;
    g.SetColCount(11);
    g.SetCells(10, 0, QStringLiteral("J"));
    // Columns run from 0 to 10, so 11 is one past the end and takes column 10.
    g.ColDelete(11);
    EXPECT_EQ(g.ColCount(), 10);
    // Ten columns are left and 12 lies further out, yet again just the last one goes. Callers that
    // count upwards therefore remove one column per call.
    g.ColDelete(12);
    EXPECT_EQ(g.ColCount(), 9);
}

TEST(RowsAndColumns, ColAddInsideCopiesTheSettingsWithTheNewTitle)
{
    FilterGridCore g;
    fillGrid(g, texts({"Nr|A|Betrag|C|D", "1|a|5,00 €|c|d"}));
    // Settings on column 2 alone, so it is plain afterwards which column they were copied from and
    // where the old ones went.
    TColInfo *money = g.ColInfo_Create(2);
    money->Titel = QStringLiteral("Betrag");
    money->Typ = u'C';
    money->DatAlign = 38;
    // The first line of the text becomes the title, the second the cell of row 1. The column that
    // was number 2 moves to 3.
    g.ColAdd(2, QStringLiteral("Gutschrift\n1,00 €\n"));
    EXPECT_EQ(g.ColCount(), 6);
    // Fetched anew by index, as column 2 is now the inserted one. It has type and alignment of its
    // neighbour but its own title.
    ASSERT_NE(g.GetColInfo(2), nullptr);
    EXPECT_EQ(g.GetColInfo(2)->Titel, QStringLiteral("Gutschrift"));
    EXPECT_EQ(g.GetColInfo(2)->Typ, u'C');
    EXPECT_EQ(g.GetColInfo(2)->DatAlign, 38);
    // The old column took its settings along, so copy and original must not share one title.
    EXPECT_EQ(g.GetColInfo(3)->Titel, QStringLiteral("Betrag"));
    EXPECT_EQ(g.Cells(3, 1), QString::fromUtf8("5,00 €"));
}

TEST(RowsAndColumns, RowDeleteEmptyLooksAtTheScrollableColumns)
{
    FilterGridCore g;
    fillGrid(g, texts({"Jahr|Kosten|Menge", "2020| | ", "2021|5|", "|  |", "2022||"}));
    // Rows 2020 and 2022 go although column 0 has a text, and a cell of blanks counts as empty.
    // The 5 in one scrollable column is enough to keep 2021.
    EXPECT_EQ(g.RowDeleteEmpty(), 3);
    EXPECT_EQ(rows(g), texts({"Jahr|Kosten|Menge", "2021|5|"}));

    FilterGridCore h;
    fillGrid(h, texts({"Jahr|Kosten|Menge", "2020||1", "2021|5|"}));
    // With a set, just the columns in it are looked at. Row 2020 has a 1 under "Menge", but
    // "Kosten" is empty, so the row goes.
    TColSet kosten;
    kosten.set(1);
    EXPECT_EQ(h.RowDeleteEmpty(kosten), 1);
    EXPECT_EQ(rows(h), texts({"Jahr|Kosten|Menge", "2021|5|"}));
}

TEST(RowsAndColumns, RowAndColumnHelpers)
{
    FilterGridCore g;
    fillGrid(g, texts({"T|A", "x|1", "y|1", "z|2"}));
    QStringList list;
    // Column 1 holds 1, 1, 2. The title is left out and the repeated 1 appears once.
    g.ColToLst(list, 1, false, false);
    EXPECT_EQ(list, texts({"1", "2"}));
    // Here the flag includes the title, and each text, the last one too, is closed by "¯".
    EXPECT_EQ(g.ColToParamStr(0, true), QString::fromUtf8("T¯x¯y¯z¯"));
    // Without the title flag the texts start at row 1. There are two for three rows, so row 3 is
    // emptied rather than keeping its old 2.
    g.ColFromParamStr(QString::fromUtf8("a¯b¯"), 1, false);
    EXPECT_EQ(rows(g), texts({"T|A", "x|a", "y|b", "z|"}));
    g.RowSwap(1, 3);
    // Rows 1 and 3 changed places as a whole, so "z" now stands in row 1.
    EXPECT_EQ(g.Cells(0, 1), QStringLiteral("z"));
    g.ColSwap(0, 1);
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("A"));
    g.ColClear(1);
    // Clearing column 1 spares its title "T". Row 1 is blank because "z" had no text beside it
    // before the columns were swapped.
    EXPECT_EQ(rows(g), texts({"A|T", "|", "b|", "a|"}));
    // True although column 0 still holds "b" and "a": the fixed column and the titles do not count
    // as content.
    EXPECT_TRUE(g.EmptyGrid());
    EXPECT_TRUE(g.ColEmpty(1));

    FilterGridCore h;
    fillGrid(h, texts({"T|A|B", "x| |1"}));
    EXPECT_FALSE(h.EmptyGrid());
    // Column 1 goes in spite of its title "A", since its only data cell is a blank.
    EXPECT_EQ(h.ColDeleteEmpty(), 1);
    EXPECT_EQ(rows(h), texts({"T|B", "x|1"}));
}

TEST(RowsAndColumns, RowScrollLastShowsTheLastRowAtTheBottom)
{
    struct Case
    {
        int dataRows;
        int startTop;
        int top;
    };
    // Rows 20 high plus the line: the title row and four data rows fill 105 pixels.
    const Case cases[] = {
        {10, 1, 7}, // rows 7..10 visible
        {10, 3, 7}, // from a scrolled grid as well
        {10, 9, 7}, // from near the end the view is filled again
        {4, 1, 1},  // all rows fit exactly: the top row stays
        {2, 1, 1},  // room to spare
    };
    for (const Case &c : cases) {
        FilterGridCore g;
        // The control has no window here, so its size is given by hand; without it there is no
        // number of visible rows to work with.
        g.SetControlSize(300, 105);
        g.SetColCount(2);
        g.SetRowCount(c.dataRows + 1);
        g.SetDefaultRowHeight(20);
        g.SetTopRow(c.startTop);
        g.RowScrollLast();
        EXPECT_EQ(g.Row(), c.dataRows) << c.dataRows << "/" << c.startTop;
        EXPECT_EQ(g.TopRow(), c.top) << c.dataRows << "/" << c.startTop;
        // The last visible row must be the last data row, so it is not cut off and no blank space
        // is left that rows could fill.
        EXPECT_EQ(g.TopRow() + g.VisibleRowCount() - 1, c.dataRows) << c.dataRows << "/" << c.startTop;
    }
}

TEST(Selection, CellsRowsAndTheCurrentRow)
{
    FilterGridCore g;
    fillGrid(g, texts({"T|A|B", "1|a|b", "2|c|d", "3|e|f"}));
    g.SelectCells(1, 2);
    EXPECT_EQ(g.Selection(), (TGridRect{1, 2, 1, 2}));
    EXPECT_EQ(g.Row(), 2);
    // From here on a selected cell stands for its row: columns 1 to 2, without the fixed column 0.
    g.SetOptions(g.Options() | goRowSelect);
    g.SelectCells(1, 1);
    EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 2, 1}));
    g.SelectRows(1, 2);
    EXPECT_EQ(g.SelectRowsCount(), 2);
    // Deletes the marked rows 1 and 2 together. Title and row "3" are left, the latter now as row
    // 1.
    EXPECT_EQ(g.RowMarkDelete(), 2);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cells(0, 1), QStringLiteral("3"));
    // A rectangle of -1 in all four members stands for no selection.
    g.CleanBlueCell();
    EXPECT_EQ(g.Selection(), (TGridRect{-1, -1, -1, -1}));
}

TEST(TypedCells, ReadingNeverFails)
{
    FilterGridCore g;
    // Puts the text into cell (1, 1) and gives back its column and row. The calls after the first
    // drop that pair, since c and r stay the same.
    const auto cell = [&](const char *text) {
        g.SetCells(1, 1, QString::fromUtf8(text));
        return std::make_pair(1, 1);
    };
    auto [c, r] = cell("-12,50 €");
    EXPECT_DOUBLE_EQ(g.CellAsCurr(c, r), -12.5);
    cell("12,5 kWh");
    EXPECT_DOUBLE_EQ(g.CellAsFloat(c, r), 12.5);
    // The point groups thousands in the German form, so this is 1234 and not 1.234.
    cell("1.234");
    EXPECT_EQ(g.CellAsInteger(c, r), 1234);
    cell("31.12.2023");
    EXPECT_EQ(g.CellAsDate(c, r), Tools::dateToValue(QDate(2023, 12, 31)));
    // A text that cannot be read gives a fixed value instead of an error: kNoDate for date and
    // date with time, 0 for time and amount.
    cell("Dezember");
    EXPECT_EQ(g.CellAsDate(c, r), Tools::kNoDate);
    EXPECT_EQ(g.CellAsDateTime(c, r), Tools::kNoDate);
    EXPECT_EQ(g.CellAsTime(c, r), 0.0);
    EXPECT_EQ(g.CellAsCurr(c, r), 0.0);
    // A time is a fraction of a day, so noon is 0.5.
    cell("12:00");
    EXPECT_DOUBLE_EQ(g.CellAsTime(c, r), 0.5);
    // Days count from 30.12.1899 as 0, which makes 02.01.1900 day 3, and six hours add 0.25.
    cell("02.01.1900 06:00");
    EXPECT_DOUBLE_EQ(g.CellAsDateTime(c, r), 3.25);
    cell(" ja ");
    EXPECT_TRUE(g.CellAsBoolean(c, r));
    cell("nein");
    EXPECT_FALSE(g.CellAsBoolean(c, r));
}

TEST(TypedCells, WritingUsesTheGermanForms)
{
    FilterGridCore g;
    // Column 2 gets a fixed number of three decimals, while column 1 has no settings. The same
    // 12.5 therefore reads "12,500" in one and "12,5" in the other.
    g.ColInfo_Create(2)->Typ = u'F';
    g.GetColInfo(2)->Dez = 3;
    g.SetCellAsCurr(1, 1, 1234.5);
    EXPECT_EQ(g.Cells(1, 1), QString::fromUtf8("1.234,50 €"));
    g.SetCellAsFloat(1, 1, 12.5);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("12,5"));
    g.SetCellAsFloat(2, 1, 12.5);
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral("12,500"));
    g.SetCellAsInteger(1, 1, -7);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("-7"));
    g.SetCellAsBoolean(1, 1, true);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("J"));
    g.SetCellAsDate(1, 1, Tools::dateToValue(QDate(2024, 2, 29)));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("29.02.2024"));
    // The date is the whole part and 0.75 of a day is 18 hours. With a date the time is written
    // with seconds, while a time alone ends at the minutes.
    g.SetCellAsDateTime(1, 1, Tools::dateToValue(QDate(2024, 2, 29)) + 0.75);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("29.02.2024 18:00:00"));
    g.SetCellAsTime(1, 1, 0.75);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("18:00"));
}

TEST(Editing, OnlyAChangedTextSetsTheFlagAndRaisesOnChange)
{
    FilterGridCore g;
    fillGrid(g, texts({"T|A", "x|1"}));
    int changes = 0;
    g.OnChange = [&](FilterGridCore *) { ++changes; };
    // Writing back the text just read, as an editor does when left untouched, must not count as a
    // change.
    g.SetEditText(1, 1, g.GetEditText(1, 1));
    EXPECT_FALSE(g.ModifiedDaten());
    EXPECT_EQ(changes, 0);
    g.GetEditText(1, 1);
    g.SetEditText(1, 1, QStringLiteral("2"));
    EXPECT_TRUE(g.ModifiedDaten());
    // One call per changed text, counted from the start of the test, so the unchanged write above
    // added none.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("2"));
}

TEST(Editing, LeavingARowWhoseTextChangedSetsTheFlag)
{
    FilterGridCore g;
    fillGrid(g, texts({"T|A", "x|1", "y|2"}));
    // A filled grid stands on row 1, so it has to leave that row first for the next SetRow(1) to
    // be a real entry.
    g.SetRow(2);
    g.SetRow(1); // entering row 1 remembers its text
    // Clears what filling and moving may have set, so that the flag can only come from the edit
    // and the row change below.
    g.SetModifiedDaten(false);
    g.SetCells(1, 1, QStringLiteral("9"));
    g.SetRow(2);
    EXPECT_TRUE(g.ModifiedDaten());
}

TEST(Editing, DownArrowOnTheLastRowAppendsARowWhenAllowed)
{
    FilterGridCore g;
    fillGrid(g, texts({"T|A", "x|1"}));
    int added = 0;
    g.OnRowAddAuto = [&](FilterGridCore *) { ++added; };
    // Not allowed yet: on the last row the key neither adds a row nor calls the handler.
    g.KeyDown(Qt::Key_Down, {});
    EXPECT_EQ(g.RowCount(), 2);
    g.SetRowAddAuto(true);
    g.KeyDown(Qt::Key_Down, {});
    EXPECT_EQ(g.RowCount(), 3);
    // Two presses, one call: the handler runs for the row that was really added.
    EXPECT_EQ(added, 1);
}

TEST(ComponentBinding, CellsGoToTheEditorAndBack)
{
    FilterGridCore g;
    fillGrid(g, texts({"T|A", "x|1", "y|2"}));
    // A bare QObject is enough, because the grid reaches the editor through the two callbacks and
    // uses the object to tell which binding is meant.
    QObject editor;
    QString shown;
    QString typed = QStringLiteral("7");
    // The first callback reads the editor's text, the second shows a cell's text in it. Both use
    // the locals by reference, so these must outlive the binding's use.
    g.ColInfo_AddComp(
        1, &editor, [&](FilterGridCore *, QObject *) { return typed; },
        [&](FilterGridCore *, QObject *, const QString &value) { shown = value; });
    // Binding alone already shows the cell of the current row 1, without waiting for a row change.
    EXPECT_EQ(shown, QStringLiteral("1"));
    g.SetRow(2);
    EXPECT_EQ(shown, QStringLiteral("2"));
    // Reads "7" from the editor and writes it to the bound column of the current row 2. True means
    // that the cell changed.
    EXPECT_TRUE(g.CompToCells(&editor));
    EXPECT_EQ(g.Cells(1, 2), QStringLiteral("7"));
    // The cell already holds "7", so the second call has nothing to write.
    EXPECT_FALSE(g.CompToCells(&editor)); // nothing changed any more
}
