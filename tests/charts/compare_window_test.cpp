// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/windows/compare_window.h"

#include "calculation/book_fixture.h"
#include "calculation/book_folder_fixture.h"
#include "datafiles/book_operations.h"
#include "grid/windows/filter_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace kz::charts;
using namespace Qt::Literals::StringLiterals;
using kz::test::book;
using kz::test::Month;

namespace {

// Adds to the book folder fixture what the comparison window needs: stored options before a test,
// and a clean shared window and hooks after it.
class CompareWindowTest : public kz::test::BookFolderTest
{
protected:
    void SetUp() override
    {
        BookFolderTest::SetUp();
        useStoredOptions();
    }
    void TearDown() override
    {
        // A test may install a hook that captures its local variables by reference, so the hooks
        // must not outlive that test.
        kz::datafiles::resetBookOperationHooks();
        // compareWindow() returns one shared window. Releasing it makes the next test open a new
        // one instead of inheriting a book, a sort order or a selection.
        releaseCompareWindow();
    }

    // Does what a user's choice in the list does: sets the text, then runs the click handler that
    // loads the book.
    void switchTo(Tallesvergleichen &w, const QString &fileName)
    {
        w.ComboBox1->setCurrentText(fileName);
        w.ComboBox1Click();
    }
};

} // namespace

// Takes one window through books of several media and checks title, table and active book after
// each switch. The two awkward cases come last: an extension that belongs to no medium, and a
// listed file that has vanished.
TEST_F(CompareWindowTest, OpensTheActiveBookAndSwitchesBooks)
{
    writeBook(u"Haus.Seg"_s, book({Month(u"Strom"_s, 2020, 1).reading(100), Month(u"Strom"_s, 2021, 2).reading(150)}));
    writeBook(u"Test.seg"_s, book({Month(u"Strom"_s, 2019, 3).reading(10)}));
    writeBook(u"Fern.Feg"_s, book({Month(u"Heizung"_s, 2022, 1).reading(12)}));
    writeBook(u"Dach.Veg"_s, book({Month(u"Photovoltaik"_s, 2022, 1).pv(100, 40, 10)}));
    writeBook(u"Fremd.xeg"_s, book({Month(u"Strom"_s, 2022, 1).reading(1)}));
    writeBook(u"Alt.Seg"_s, book({Month(u"Strom"_s, 2018, 1).reading(1)}));
    kz::datafiles::setActiveBook(u"Haus"_s, u".Seg"_s);
    ASSERT_TRUE(openYearMonthComparison(false));
    Tallesvergleichen &w = compareWindow();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), u"Alle Jahre vergleichen für Datei Haus"_s);
    // The list holds the six books written above, including the one with the unknown extension,
    // which is only turned down when it is chosen.
    EXPECT_EQ(w.ComboBox1->count(), 6);
    EXPECT_EQ(w.ComboBox1->currentText(), u"Haus.Seg"_s);
    const kz::grid::TFilterGrid &g = *w.FilterGrid1;
    EXPECT_EQ(g.ColCount(), 55);
    // Two title rows and one row each for 2020 and 2021, which puts the first year in row 2.
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.Cells(1, 1), u"Verbrauch"_s);
    // Column 5 opens the second block of four columns, February, and row 3 is 2021. The value is
    // the meter's advance, 150 − 100 = 50.
    EXPECT_EQ(g.Cells(5, 3).trimmed(), u"50,00 kWh"_s);

    // A row click stores the row's year.
    w.FilterGrid1->SelectCells(0, 3);
    w.FilterGrid1Click();
    // Despite its name the field holds the year of the clicked row, not a position in the file.
    EXPECT_EQ(w.CurrentRecordNumber, 2021);

    // Every switch goes to the options as the active book.
    QStringList announced;
    // Installed only after the window is open, so the list records the switches that follow and
    // not the opening.
    kz::datafiles::bookOperationHooks().activeBookChanged = [&announced](const kz::datafiles::ActiveBookChange &c) {
        announced << c.name + u'|' + c.extension + u'|' + c.medium + u'|' + c.supplierExtension;
    };
    const auto &files = kz::datafiles::fileHelpers();
    switchTo(w, u"Test.seg"_s);
    EXPECT_EQ(announced, QStringList{u"Test|.seg|Strom|.Sts"_s});
    EXPECT_EQ(files.ActiveBookName, u"Test"_s);
    // The extension is kept as the file spells it, in lower case, while the medium is still
    // recognised.
    EXPECT_EQ(files.ActiveBookExtension, u".seg"_s);
    EXPECT_EQ(files.ActiveMedium, u"Strom"_s);
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cells(0, 2).trimmed(), u"2019"_s);

    switchTo(w, u"Fern.Feg"_s);
    EXPECT_EQ(files.ActiveMedium, u"Heizung"_s);
    EXPECT_EQ(files.SupplierDataExtension, u".Stz"_s);
    // Compared without trimming: heating has no unit, and only the blanks around the number
    // remain.
    EXPECT_EQ(g.Cells(1, 2), u" 12,00 "_s);

    switchTo(w, u"Dach.Veg"_s);
    // The photovoltaic table has five columns to a month where electricity has four, so the grid
    // has to be rebuilt and not just refilled.
    EXPECT_EQ(g.ColCount(), 69);
    EXPECT_EQ(w.windowTitle(), u"Alle Jahre vergleichen für Datei Dach"_s);
    EXPECT_TRUE(dialogs.messages.empty());

    // An extension of no medium builds nothing: the grid is emptied, the user told.
    switchTo(w, u"Fremd.xeg"_s);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(u"Fremd.xeg"_s));
    EXPECT_EQ(g.Cells(0, 2), QString());
    EXPECT_EQ(g.Cells(1, 0), QString());
    // Clicking a row of the emptied grid must give 0, not the year that stood there for the
    // previous book.
    w.FilterGrid1->SelectCells(0, 2);
    w.FilterGrid1Click();
    EXPECT_EQ(w.CurrentRecordNumber, 0);

    // A listed book deleted since is refused: the active book and its table stay.
    switchTo(w, u"Haus.Seg"_s);
    dialogs.messages.clear();
    announced.clear();
    // Deleted behind the window's back: the list still offers the name, and only the switch finds
    // the file gone.
    QFile::remove(folder.file(u"Alt.Seg"_s));
    switchTo(w, u"Alt.Seg"_s);
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{u" Das Kolvanderigbuch  >  Alt.Seg  <  ist nicht mehr vorhanden.  "_s});
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_EQ(files.ActiveBookName, u"Haus"_s);
    // The list must jump back as well, otherwise it would name a book other than the one in the
    // table.
    EXPECT_EQ(w.ComboBox1->currentText(), u"Haus.Seg"_s);
    EXPECT_EQ(w.windowTitle(), u"Alle Jahre vergleichen für Datei Haus"_s);
}

// Checks that the table begins at its left edge in the stored font, after opening and after a
// switch, and that sorting does not scroll it sideways.
TEST_F(CompareWindowTest, OpensAtTheFirstColumnsInTheFontOfTheScreenClass)
{
    kz::datafiles::ScreenFontBlock fonts;
    fonts.tableDataFont = u"DejaVu Serif"_s;
    fonts.tableDataSize = 13;
    // The fonts are stored for the screen class in use now and before the window opens, because
    // the window takes its font from there.
    ASSERT_TRUE(kz::datafiles::fileHelpers().FarbRec.setScreenFonts(kz::datafiles::currentScreenClass(), fonts));
    writeBook(u"Haus.Seg"_s, book({Month(u"Strom"_s, 2020, 1).reading(100), Month(u"Strom"_s, 2021, 2).reading(150)}));
    writeBook(u"Dach.Veg"_s, book({Month(u"Photovoltaik"_s, 2022, 1).pv(100, 40, 10)}));
    kz::datafiles::setActiveBook(u"Haus"_s, u".Seg"_s);
    ASSERT_TRUE(openYearMonthComparison(false));
    Tallesvergleichen &w = compareWindow();
    const kz::grid::TFilterGrid &g = *w.FilterGrid1;
    for (const QString &book : {u"Haus.Seg"_s, u"Dach.Veg"_s}) {
        // The first book is already shown by the opening, so that pass tests the opening itself
        // and only the second one switches.
        if (book != u"Haus.Seg"_s)
            switchTo(w, book);
        // Layout and scrolling may still be waiting as posted events; the positions below are read
        // only after those have run.
        QApplication::processEvents();
        // If the table fitted the window, a scroll position of 0 would prove nothing, so the width
        // is asserted first.
        ASSERT_GT(g.horizontalScrollBar()->maximum(), 0) << "the table is wider than the window";
        EXPECT_EQ(g.horizontalScrollBar()->value(), 0) << book.toStdString();
        EXPECT_EQ(g.LeftCol(), g.FixedCols()) << book.toStdString();
        EXPECT_EQ(g.Font().Font.family(), u"DejaVu Serif"_s);
        EXPECT_EQ(g.Font().Font.pointSize(), 13);
    }
    // A sort by a title keeps the columns in view; the sorted row follows.
    switchTo(w, u"Haus.Seg"_s);
    QApplication::processEvents();
    // Fixes the starting point: the current row is 2020, and the sort has to take the selection
    // along with it.
    ASSERT_EQ(g.Cells(0, g.Row()).trimmed(), u"2020"_s);
    const QRect title = w.FilterGrid1->CellRect(1, 0);
    // Pressing and releasing at the centre of the January title makes up a click, which sorts by
    // that column.
    w.FilterGrid1->MouseDown(Qt::LeftButton, {}, title.center().x(), title.center().y());
    w.FilterGrid1->MouseUp(Qt::LeftButton, {}, title.center().x(), title.center().y());
    QApplication::processEvents();
    // The book has a January only for 2020. In ascending order the empty cell of 2021 comes first,
    // which moves 2020 down to row 3.
    EXPECT_EQ(g.Cells(0, 2).trimmed(), u"2021"_s) << "no January first";
    EXPECT_EQ(g.Cells(0, g.Row()).trimmed(), u"2020"_s);
    EXPECT_EQ(g.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(g.LeftCol(), g.FixedCols());
}

// Calls the colour routine for single cells and pins down which rule wins where several apply:
// negative values before the consumption column, and that before the stripe.
TEST_F(CompareWindowTest, CellColoursInTheirOrder)
{
    using kz::grid::TColor;
    // The values all differ, so a result shows at once which setting it came from. kInitial means
    // the routine left the brush alone.
    constexpr TColor kInitial = 0x010101, kData = 0x020202, kStripe = 0x030303, kConsumption = 0x040404,
                     kNegative = 0x050505, kNegativeSelected = 0x060606, kLime = 0x00FF00;
    kz::datafiles::OptionsRecord &options = kz::datafiles::fileHelpers().Options;
    kz::datafiles::TFarbRec &colours = kz::datafiles::fileHelpers().FarbRec;
    colours.setTableDataColor(kData);
    options.setTableAltRowsOn(1);
    colours.setTableAltRowColor(kStripe);
    // Some settings serve a purpose here that their names do not tell: this one colours the
    // consumption columns.
    colours.setDataScreenAltRowColor(kConsumption);
    options.setNegativeValuesInColour(1);
    // The expired colour paints negative values, and the data colour of the data screen, set next,
    // paints them when the cell is selected.
    colours.setExpiredColor(kNegative);
    colours.setDataScreenDataColor(kNegativeSelected);
    // January differences: 2020 -10 € (cost 30 over 20 paid), 2021 +10 €.
    writeBook(u"Haus.Seg"_s, book({Month(u"Strom"_s, 2020, 1).initial(0).reading(100).price(0.3).instalment(20),
                                   Month(u"Strom"_s, 2021, 1).reading(200).price(0.1).instalment(20)}));
    writeBook(u"Dach.Veg"_s, book({Month(u"Photovoltaik"_s, 2022, 1).pv(100, 40, 10).tariff(0.1)}));
    writeBook(u"Holz.Peg"_s, book({Month(u"Pellet"_s, 2020, 1).amount(3).pricePerKg(1)}));
    kz::datafiles::setActiveBook(u"Haus"_s, u".Seg"_s);
    ASSERT_TRUE(openYearMonthComparison(false));
    Tallesvergleichen &w = compareWindow();
    kz::grid::TFilterGrid &g = *w.FilterGrid1;
    // Gives the routine a fresh canvas for each call, so no colour is carried over from the cell
    // before.
    const auto brush = [&](int col, int row, kz::grid::TGridDrawState state = {}) {
        kz::grid::TGridCanvas canvas;
        canvas.BrushColor = kInitial;
        int align = 0;
        w.FilterGrid1RowColorProc(&g, align, canvas, col, row, state);
        return canvas.BrushColor;
    };
    // Rows count from 2, the first below the titles; row 2 is striped and row 3 is not. For
    // electricity the consumption columns are 1, 5 and so on up to 49. Column 53 would fit the
    // same step of four but must stay plain, so the rule needs an upper end as well.
    const struct
    {
        const char *book;
        bool consumption;
        int col, row;
        kz::grid::TGridDrawState state;
        TColor expected;
        const char *why;
    } cases[] = {
        {"Haus.Seg", true, 2, 2, {}, kStripe, "a stripe row"},
        {"Haus.Seg", true, 2, 3, {}, kInitial, "no stripe"},
        {"Haus.Seg", true, 1, 2, {}, kConsumption, "the consumption column wins over the stripe"},
        {"Haus.Seg", true, 5, 3, {}, kConsumption, "every fourth column from 1"},
        {"Haus.Seg", true, 49, 3, {}, kConsumption, "December's consumption"},
        {"Haus.Seg", true, 53, 3, {}, kInitial, "the totals are none"},
        {"Haus.Seg", true, 1, 2, kz::grid::gdSelected, kInitial, "only plain data cells"},
        {"Haus.Seg", true, 4, 2, {}, kNegative, "a negative difference wins over the stripe"},
        {"Haus.Seg", true, 4, 2, kz::grid::gdSelected, kNegativeSelected, "negatives also when selected"},
        {"Haus.Seg", true, 4, 3, {}, kInitial, "a positive difference"},
        {"Haus.Seg", false, 1, 3, {}, kInitial, "switched off"},
        {"Haus.Seg", false, 1, 2, {}, kStripe, "switched off: the stripe"},
        {"Dach.Veg", true, 1, 2, {}, kConsumption, "photovoltaics: every fifth from 1"},
        {"Dach.Veg", true, 6, 2, {}, kConsumption, "February's yield"},
        {"Dach.Veg", true, 2, 2, {}, kStripe, "feed-in"},
        {"Dach.Veg", true, 5, 2, {}, kLime, "a result above 0 is lime green"},
        {"Dach.Veg", true, 10, 2, {}, kStripe, "no result: the stripe"},
        {"Holz.Peg", true, 3, 2, {}, kConsumption, "fuel: every second from 1"},
        {"Holz.Peg", true, 2, 2, {}, kNegative, "fuel costs are negated, so drawn as negatives"},
    };
    for (const auto &c : cases) {
        // Set before the switch, so that book and option are both in place when the cell is
        // coloured.
        options.setConsumptionColumnInColour(c.consumption ? 1 : 0);
        switchTo(w, QString::fromLatin1(c.book));
        EXPECT_EQ(brush(c.col, c.row, c.state), c.expected) << c.book << " " << c.why;
    }
}

// Sorts the grid, lets one export fail and a second succeed, then reads the file back to compare
// its titles, order and width.
TEST_F(CompareWindowTest, ExportWritesEveryColumnAndReportsAFailedWrite)
{
    writeBook(u"Holz.Peg"_s, book({Month(u"Pellet"_s, 2020, 1).amount(3).pricePerKg(1),
                                   Month(u"Pellet"_s, 2021, 1).amount(5).pricePerKg(1)}));
    kz::datafiles::setActiveBook(u"Holz"_s, u".Peg"_s);
    ASSERT_TRUE(openYearMonthComparison(false));
    Tallesvergleichen &w = compareWindow();
    EXPECT_EQ(w.FilterGrid1->ColCount(), 29);
    // The file holds the rows as the grid shows them (in the user's order):
    // the grid's rows, not the table built. Two clicks on "Januar": descending.
    const QRect title = w.FilterGrid1->CellRect(1, 0);
    // The Januar amounts are 3 for 2020 and 5 for 2021. The first click sorts upwards, the second
    // downwards, which puts 2021 on top.
    for (int click = 0; click < 2; ++click) {
        w.FilterGrid1->MouseDown(Qt::LeftButton, {}, title.center().x(), title.center().y());
        w.FilterGrid1->MouseUp(Qt::LeftButton, {}, title.center().x(), title.center().y());
    }
    ASSERT_EQ(w.FilterGrid1->Cells(0, 2).trimmed(), u"2021"_s);

    // A write that cannot succeed is told; the window and its table stay.
    dialogs.files.push_back(folder.file(u"fehlt/Daten"_s));
    w.Button2Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Error);
    EXPECT_TRUE(w.isVisible());

    dialogs.messages.clear();
    dialogs.files.push_back(folder.file(u"Daten"_s));
    w.Button2Click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{u" Die Daten wurden exportiert.  "_s});
    // A successful export closes the window, whereas the failed one above left it open for another
    // try.
    EXPECT_FALSE(w.isVisible());
    const QList<QByteArray> lines = folder.read(u"Daten.csv"_s).split('\n');
    // Two title lines and the first year are needed before the lines can be compared one by one.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Jahr#Januar#Januar#"));
    // The separators come to 55 although this grid has only 29 columns, so a line's width does not
    // follow the grid on screen. The data line below must match it.
    EXPECT_EQ(lines[0].count('#'), 55);
    EXPECT_TRUE(lines[1].startsWith("#Verbrauch#Kosten#"));
    // The year sorted to the top comes first, though the book holds 2020 before it.
    EXPECT_TRUE(lines[2].startsWith("2021#"));
    EXPECT_EQ(lines[2].count('#'), 55);
}

// The argument of openYearMonthComparison selects the waste water view. A book of another medium
// gets a message and false; a water book can be shown both ways in turn.
TEST_F(CompareWindowTest, WasteWaterViewOnlyForWaterBooks)
{
    writeBook(u"Haus.Seg"_s, book({Month(u"Strom"_s, 2020, 1).reading(100)}));
    writeBook(u"Brunnen.Weg"_s, book({Month(u"Wasser"_s, 2020, 1).reading(10).wasteWaterFee(2)}));
    kz::datafiles::setActiveBook(u"Haus"_s, u".Seg"_s);
    EXPECT_FALSE(openYearMonthComparison(true));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(u"Abwasser"_s));

    kz::datafiles::setActiveBook(u"Brunnen"_s, u".Weg"_s);
    ASSERT_TRUE(openYearMonthComparison(true));
    Tallesvergleichen &w = compareWindow();
    EXPECT_EQ(w.FilterGrid1->ColCount(), 53);
    // Column 2 of the first year holds the January fee: 10 m³ × 2 = 20.
    EXPECT_EQ(w.FilterGrid1->Cells(2, 2).trimmed(), u"20,00 €"_s);
    // Opening again reuses the shared window, so the reference taken above stays good while its
    // table changes from 53 to 55 columns.
    ASSERT_TRUE(openYearMonthComparison(false));
    EXPECT_EQ(w.FilterGrid1->ColCount(), 55);
}
