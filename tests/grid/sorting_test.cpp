// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting by program, by SortierCols and by a click on a title.
#include "grid/grid_core.h"
#include "grid/grid_sort.h"
#include "grid_fixture.h"

#include <gtest/gtest.h>

using namespace kz::grid;
using kz::test::column;
using kz::test::fillGrid;
using kz::test::texts;

namespace {

// Title row 0, no fixed column; every column 64 wide, every row 24 high.
void titled(FilterGridCore &g, const QStringList &rows)
{
    fillGrid(g, rows);
    g.SetFixedCols(0);
}

} // namespace

TEST(Sortiere, DecimalColumnAscendingAndDescending)
{
    // The column holds decimals with a comma, so text order would be wrong: "10" would come before
    // "2,5". The empty cell lands next to "0" and swaps places with it when the direction turns,
    // just as two equal keys do.
    struct Case
    {
        bool ascending;
        QStringList expected;
    };
    const Case cases[] = {
        {true, texts({"-3", "", "0", "2,5", "10"})},
        {false, texts({"10", "2,5", "0", "", "-3"})},
    };
    for (const Case &c : cases) {
        // A fresh grid for each direction, because the order of ties depends on the order the rows
        // had before the sort.
        FilterGridCore g;
        titled(g, texts({"Wert", "10", "-3", "", "2,5", "0"}));
        g.ColInfo_Create(0)->Typ = u'F';
        // The column list may end in a semicolon or not; the next test passes "0" and gets the
        // same kind of sort.
        g.Sortiere(QStringLiteral("0;"), false, 0, c.ascending);
        EXPECT_EQ(column(g, 0), c.expected) << (c.ascending ? "ascending" : "descending");
    }
}

// Rows with equal keys keep their order when sorting up and are reversed when sorting down. The
// second sort starts from the 1, 2 left by the first, so a sort that kept ties in place both ways
// would still show 1, 2 instead of 2, 1.
TEST(Sortiere, EqualKeysKeepTheirOrderAscendingAndSwapDescending)
{
    FilterGridCore g;
    titled(g, texts({"Monat|Nr", "Mai|1", "Mai|2"}));
    g.Sortiere(QStringLiteral("0"), false, 0, true);
    EXPECT_EQ(column(g, 1), texts({"1", "2"}));
    g.Sortiere(QStringLiteral("0"), false, 0, false);
    EXPECT_EQ(column(g, 1), texts({"2", "1"}));
}

// The column type decides how a cell becomes its sort key. Points in 'I' and 'C' cells are
// thousands points, so "1.000" sorts behind "20". In a 'D' column an empty cell comes before the
// dates and text that is no date comes after them.
TEST(Sortiere, KeysByColumnType)
{
    struct Case
    {
        char typ;
        QStringList cells;
        QStringList ascending;
    };
    const Case cases[] = {
        {'D', texts({"31.12.2020", "", "01.01.2019", "kein Datum"}),
         texts({"", "01.01.2019", "31.12.2020", "kein Datum"})},
        {'C', texts({"1.234,50 €", "-12,50 €", "99,- €"}), texts({"-12,50 €", "99,- €", "1.234,50 €"})},
        {'I', texts({"1.000", "20", "-5"}), texts({"-5", "20", "1.000"})},
        {'M', texts({"\t", "", "x"}), texts({"\t", "", "x"})},
        {' ', texts({"b", "A", "a"}), texts({"A", "a", "b"})},
    };
    for (const Case &c : cases) {
        FilterGridCore g;
        titled(g, QStringList{QStringLiteral("Spalte")} + c.cells);
        g.ColInfo_Create(0)->Typ = QChar(c.typ);
        g.Sortiere(QStringLiteral("0;"), false, 0, true);
        EXPECT_EQ(column(g, 0), c.ascending) << c.typ;
    }
    // Keys are compared as text, so numbers are padded to a fixed width. A negative number is
    // written as its distance below 1000000000 behind a blank: -3 gives 999999997. The blank sorts
    // before the digit 0, which puts negatives ahead of positives.
    EXPECT_EQ(sortKeyOfCell(u'F', QStringLiteral("10")), QStringLiteral("0000000010,0000"));
    EXPECT_EQ(sortKeyOfCell(u'F', QStringLiteral("-3")), QStringLiteral(" 999999997,0000"));
    // Year, month, day, hour, minute and second follow each other, so text order is time order.
    // The missing seconds become 00, and an empty cell becomes fourteen zeros, ahead of every real
    // date.
    EXPECT_EQ(sortKeyOfCell(u'D', QStringLiteral("05.03.2021 14:07")), QStringLiteral("20210305140700"));
    EXPECT_EQ(sortKeyOfCell(u'D', QString()), QStringLiteral("00000000000000"));
}

// The second column only decides between rows equal in the first: 2020 leads although its month is
// 9, then the two rows of 2021 follow by month, 1 before 2. The cell with a line break must move
// with its row in one piece.
TEST(Sortiere, SeveralColumnsAndMultiLineCells)
{
    FilterGridCore g;
    titled(g, texts({"Jahr|Monat|Notiz", "2021|2|b", "2020|9|a\nzwei Zeilen", "2021|1|c"}));
    g.ColInfo_Create(1)->Typ = u'I';
    g.ColInfo_Create(2)->DatAlign = 52;
    g.Sortiere(QStringLiteral("0;1;"), false, 0, true);
    EXPECT_EQ(column(g, 2), texts({"a\nzwei Zeilen", "c", "b"}));
}

TEST(SortiereIndex, SortsByTitlesInTheChosenDirectionAndRaisesOnChange)
{
    // Titles are matched whatever their case, as "betrag" finds "Betrag". Descending by amount
    // gives 12,00, 5,00, -1,00 and so rows 3, 1, 2. Setting the columns while sorting is off only
    // stores them; switching sorting on runs the sort and raises one change.
    FilterGridCore g;
    titled(g, texts({"Nr|Betrag", "1|5,00 €", "2|-1,00 €", "3|12,00 €"}));
    g.ColInfo_Create(1)->Typ = u'C';
    int changes = 0;
    g.OnChange = [&](FilterGridCore *) { ++changes; };
    g.SetSortDirection(sdAbsteigend);
    g.SetSortierCols(QStringLiteral("betrag"));
    EXPECT_EQ(changes, 0); // sorting is off
    g.SetSortierenEd(true);
    EXPECT_EQ(column(g, 0), texts({"3", "1", "2"}));
    EXPECT_EQ(changes, 1);
    // The same value again sorts nothing.
    g.SetCells(0, 1, QStringLiteral("x"));
    g.SetSortierCols(QStringLiteral("betrag"));
    EXPECT_EQ(changes, 1);
    // A title that does not exist sorts nothing but still reports a change.
    g.SetSortierCols(QStringLiteral("Datum"));
    EXPECT_EQ(column(g, 0), texts({"x", "1", "2"}));
    EXPECT_EQ(changes, 2);
}

TEST(SortiereIndex, EmptiedColumnListCancelsTheSort)
{
    FilterGridCore g;
    titled(g, texts({"Nr", "2", "1"}));
    bool ended = false;
    // OnSort gets the column list by reference and may change it. Clearing it stops the sort
    // before a row moves, and OnSortEnd is then not called. Both handlers must be set before
    // SetSortierenEd, which starts the sort.
    g.OnSort = [](FilterGridCore *, QString &columns) { columns.clear(); };
    g.OnSortEnd = [&](FilterGridCore *, QString &) { ended = true; };
    g.SetSortierCols(QStringLiteral("Nr"));
    g.SetSortierenEd(true);
    EXPECT_EQ(column(g, 0), texts({"2", "1"}));
    EXPECT_FALSE(ended);
}

TEST(SortiereIndex, CurrentRowFollowsItsContent)
{
    FilterGridCore g;
    titled(g, texts({"Nr", "3", "1", "2"}));
    // The current row is a position, but a sort has to keep it on the same content: "3" moves from
    // row 1 to row 3 and the selection goes with it.
    g.SetRow(1); // "3"
    g.SetSortierCols(QStringLiteral("Nr"));
    g.SetSortierenEd(true);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Cells(0, g.Row()), QStringLiteral("3"));
}

TEST(TitleClick, TogglesDirectionAndIgnoresBordersOtherButtonsAndDataRows)
{
    FilterGridCore g;
    titled(g, texts({"Nr|Name", "2|b", "1|c", "3|a"}));
    g.SetSortMouseEd(true);
    // Sorting needs the press and the release, so the helper sends both at the same point.
    const auto click = [&](int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        g.MouseDown(button, {}, x, y);
        g.MouseUp(button, {}, x, y);
    };
    click(30, 10); // column 0
    EXPECT_EQ(column(g, 0), texts({"1", "2", "3"}));
    click(30, 10);
    EXPECT_EQ(column(g, 0), texts({"3", "2", "1"}));
    click(30, 10);
    EXPECT_EQ(column(g, 0), texts({"1", "2", "3"}));
    click(100, 10); // column 1 (x 65..129) starts ascending
    EXPECT_EQ(column(g, 1), texts({"a", "b", "c"}));

    const QStringList before = column(g, 1);
    // These clicks must not sort. Near a border the mouse is meant for the column width, and y 40
    // lies below the 24 pixel title row.
    click(65 + 2, 10); // within 3 pixels of the border at 65
    click(64 - 2, 10); // within 3 pixels of the border at 64
    click(100, 10, Qt::RightButton);
    click(100, 40); // a data row
    g.SetSortMouseEd(false);
    click(100, 10);
    EXPECT_EQ(column(g, 1), before);
    // The clicks sorted by two different columns, yet one field remains: a click on a title
    // replaces the earlier sort column and does not add to it.
    EXPECT_EQ(g.SortFields().size(), 1);
}

TEST(TitleClick, TotalsRowStaysLastWithOnSortAndOnSortEnd)
{
    FilterGridCore g;
    titled(g, texts({"Monat|Kosten", "Mai|5,00 €", "Juni|12,00 €", "Juli|1,00 €", "Summe|18,00 €"}));
    g.ColInfo_Create(1)->Typ = u'C';
    g.SetSortMouseEd(true);
    QString totals;
    // The totals row is taken out before the sort and put back behind the last row after it. The
    // descending click needs this, as 18,00 is the largest amount and would otherwise come first.
    g.OnSort = [&](FilterGridCore *grid, QString &) {
        totals = grid->RowText(grid->RowCount() - 1);
        grid->RowDelete(grid->RowCount() - 1);
    };
    g.OnSortEnd = [&](FilterGridCore *grid, QString &) { grid->RowAdd(grid->RowCount(), totals); };
    for (const bool firstClick : {true, false}) {
        g.MouseDown(Qt::LeftButton, {}, 100, 10);
        g.MouseUp(Qt::LeftButton, {}, 100, 10);
        EXPECT_EQ(column(g, 0),
                  firstClick ? texts({"Juli", "Mai", "Juni", "Summe"}) : texts({"Juni", "Mai", "Juli", "Summe"}));
    }
}

TEST(TitleClick, AClickKeepsTheHorizontalScrollPosition)
{
    FilterGridCore g;
    titled(g, texts({"A|B|C|D|E|F|G|H", "1|2|3|4|5|6|7|8", "1|2|3|4|5|6|7|8"}));
    // Eight columns of 64 pixels do not fit into 200, so the grid can scroll sideways.
    g.SetControlSize(200, 200);
    g.SetSortMouseEd(true);
    g.SetLeftCol(2);
    // Column 3 of row 2, the second visible column.
    g.MouseDown(Qt::LeftButton, {}, 100, 60);
    g.SetLeftCol(5); // the platform's press handling scrolled the grid
    // The release brings back the left column held at the press, 2, and keeps the row that was
    // pressed.
    g.MouseUp(Qt::LeftButton, {}, 100, 60);
    EXPECT_EQ(g.LeftCol(), 2);
    EXPECT_EQ(g.Row(), 2);
}
