// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands on the months of the active book: the period
// calculation and its printout, the data screen's double-click, the record
// table and the month numbers the period window starts from.
#include "calculation/book_fixture.h"
#include "calculation/calculation_state.h"
#include "calculation/windows/period_window.h"
#include "calculation/windows/result_window.h"
#include "charts/windows/compare_window.h"
#include "grid/windows/filter_grid.h"
#include "main_window_fixture.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/printing_state.h"
#include "records/windows/entry_hooks.h"
#include "records/windows/record_table.h"
#include "records/windows/supplier_window.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using kz::test::book;
using kz::test::Month;
using kz::test::putInt;

namespace {

// Runs the main window's menu actions and grid double-clicks on a small book written to the test
// folder, then checks the windows they open and the shared state they leave. `bookWith` writes the
// options and the records first and lets the main window read them, so the commands work on data
// that came from disk. Modal windows are answered by `dialogs.onExec`, which plays the user while
// the triggering call is still running. Calculation and printing state is shared between tests, so
// it is reset both before and after each one.
class MonthCommandsTest : public kz::test::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        kz::calculation::resetCalculationState();
        kz::printing::resetPrintingState();
    }
    void TearDown() override
    {
        // The period and compare windows go first, while everything the base fixture set up still
        // exists. The state resets come last, so nothing written during teardown reaches the next
        // test.
        kz::calculation::releasePeriodWindows();
        kz::charts::releaseCompareWindow();
        MainWindowTest::TearDown();
        kz::records::resetRecordWindowHooks();
        kz::records::resetRecordTableHooks();
        kz::records::resetSupplierWindowHooks();
        kz::calculation::resetCalculationState();
        kz::printing::resetPrintingState();
    }

    // Haus.Seg active with the data screen on and chosen, holding `records`.
    kz::shell::TForm1 &bookWith(const QList<kz::datafiles::BookRecord> &records)
    {
        QByteArray options = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s, false);
        // The int at offset 0 turns the data screen on and the one at offset 8 chooses it. Both
        // are patched into the bytes before these are written, because the window sees only the
        // file.
        putInt(options, 0, 1);
        putInt(options, 8, 1);
        writeOptions(options);
        QByteArray bytes;
        // Records are joined without any header, so an empty list gives an existing file of zero
        // bytes: a book that is there but has no months.
        for (const auto &r : records)
            bytes += r.bytes();
        dir.write(u"Haus.Seg"_s, bytes);
        kz::shell::TForm1 &w = makeForm();
        w.Dateieneinlesen();
        return w;
    }

    // Three consecutive months across a year change: two in 2023 and one in 2024, so a filter by
    // year gives a different list for each year. Only the first month carries an initial reading;
    // the later ones continue from the reading before, which gives steps of 100, 150 and 150.
    static QList<kz::datafiles::BookRecord> twoYears()
    {
        return book({Month(u"Strom"_s, 2023, 11).initial(1000).reading(1100).price(0.3).instalment(40),
                     Month(u"Strom"_s, 2023, 12).reading(1250).price(0.3).instalment(40),
                     Month(u"Strom"_s, 2024, 1).reading(1400).price(0.3).instalment(40)});
    }

    // The data screen's row whose first cell reads `text`.
    static int rowOf(const kz::grid::TFilterGrid &grid, const QString &text)
    {
        // The search starts below the heading rows and compares trimmed text, since cells may be
        // padded. Without a match the result is -1, so callers check the row before they pass it
        // to `SetRow`.
        for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
            if (grid.Cells(0, r).trimmed() == text)
                return r;
        return -1;
    }
};

TEST_F(MonthCommandsTest, AnEmptyBookIsToldBeforeAnyWindowOrPrintFlag)
{
    bookWith({});
    // Drops whatever loading the empty book reported, so the two messages counted below belong to
    // the two commands.
    dialogs.messages.clear();
    action("Daten_berechnen")->trigger();
    action("berechendrucken1")->trigger();
    ASSERT_EQ(dialogs.messageTexts().size(), 2);
    for (const QString &text : dialogs.messageTexts())
        EXPECT_TRUE(text.contains(u"Es sind keine Daten vorhanden."_s)) << text.toStdString();
    EXPECT_TRUE(dialogs.shownWindows.empty());
    // Both flags still at 0 show that the print command gives up before it marks anything for
    // printing; a flag left set would carry over to the next calculation.
    EXPECT_EQ(kz::printing::printingState().LayoutRerender, 0);
    EXPECT_EQ(kz::printing::printingState().PrintKind, 0);
}

TEST_F(MonthCommandsTest, ThePeriodCommandsOpenThePeriodWindowForScreenOrPrinter)
{
    bookWith(twoYears());
    QStringList bookTexts;
    // Returning 0 closes the period window as if it had been dismissed, so nothing is calculated
    // and only the presets of the command are seen.
    dialogs.onExec = [&bookTexts](QDialog &shown) {
        if (auto *period = qobject_cast<kz::calculation::TForm5 *>(&shown))
            bookTexts << period->Edit1->text();
        return 0;
    };
    action("Daten_berechnen")->trigger();
    // Checked between the two commands, because the second one sets the print kind and would hide
    // a wrong value left by the first.
    EXPECT_EQ(kz::printing::printingState().PrintKind, 0);
    action("berechendrucken1")->trigger();
    // The same field reads `Haus.Seg` when the result goes to the screen and `Strom` when it goes
    // to the printer. The list also proves one window per command, in this order.
    EXPECT_EQ(bookTexts, QStringList({u"Haus.Seg"_s, u"Strom"_s}));
    EXPECT_EQ(kz::printing::printingState().PrintKind, kz::printing::PrintPeriod);
    EXPECT_EQ(kz::printing::printingState().LayoutRerender, 1);
}

TEST_F(MonthCommandsTest, PrintingAYearFromTheMainWindowDrawsThePreview)
{
    kz::shell::TForm1 &w = bookWith(twoYears());
    dialogs.onExec = [](QDialog &shown) {
        auto *period = qobject_cast<kz::calculation::TForm5 *>(&shown);
        if (!period) {
            ADD_FAILURE() << "unexpected modal window " << shown.metaObject()->className();
            return 0;
        }
        period->CheckBox4->click(); // "Jahr"
        period->Button1->click();   // "Berechnen"
        // Passes on the result the clicks left in the dialog. A fixed 0, as in the test before,
        // would tell the command that the window was dismissed.
        return shown.result();
    };
    action("berechendrucken1")->trigger();
    // Only the period window counts as shown here; the preview is fetched through `Form14`
    // instead.
    EXPECT_EQ(dialogs.shownWindows.size(), 1u);
    kz::printing::TForm14 *preview = kz::printing::Form14();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->parentWidget(), &w);
    ASSERT_GE(preview->pages().pageCount(), 1);
    QStringList texts;
    for (const QString &t : preview->pages().page(0).textList())
        texts << t.trimmed();
    EXPECT_TRUE(std::any_of(texts.cbegin(), texts.cend(), [](const QString &t) {
        return t.contains(u"Kolvanderigbuch berechnen"_s);
    })) << texts.join(u'|').toStdString();
    // The year the book ends in, and only its months.
    EXPECT_TRUE(texts.contains(u"Januar"_s));
    // The book ends in January 2024, so December, which belongs to 2023, must not be on the page.
    EXPECT_FALSE(texts.contains(u"Dezember"_s));
}

TEST_F(MonthCommandsTest, AYearRowOpensItsResultAndSummenOpensNothing)
{
    kz::shell::TForm1 &w = bookWith(twoYears());
    kz::grid::TFilterGrid &grid = *w.FilterGrid1;
    // The `Summen` row is tried first, while the selection mode still has its reset value 0. After
    // the year row it would be 3 and could no longer show that nothing happened.
    const int summen = rowOf(grid, u"Summen"_s);
    ASSERT_GT(summen, 0);
    grid.SetRow(summen);
    w.FilterGrid1DblClick();
    EXPECT_EQ(kz::calculation::calculationState().SelectionMode, 0);

    const int year = rowOf(grid, u"2023"_s);
    ASSERT_GT(year, 0);
    grid.SetRow(year);
    w.FilterGrid1DblClick();
    EXPECT_EQ(kz::calculation::calculationState().SelectionMode, 3);
    EXPECT_EQ(kz::calculation::calculationState().ActiveAccount, u"Strom"_s);
    const kz::grid::TFilterGrid &result = *kz::calculation::resultWindow().FilterGrid1;
    QStringList months;
    for (int r = result.FixedRows(); r < result.RowCount(); ++r)
        months << result.Cells(1, r).trimmed();
    // The double-click on 2023 lists November and December but not January 2024. The empty third
    // entry is one more row below the months, whose second cell is blank.
    EXPECT_EQ(months, QStringList({u"November"_s, u"Dezember"_s, u""_s}));
}

TEST_F(MonthCommandsTest, DataEntryIsOfferedOnlyForAMediumWithAnEntryWindow)
{
    bookWith(twoYears());
    EXPECT_TRUE(action("Datenerweitern1")->isEnabled());
    dir.write(u"Klaer.Aeg"_s, {});
    // The book is switched under the same main window, so reading the files again has to update
    // the action that was enabled a moment ago.
    kz::datafiles::setActiveBook(u"Klaer"_s, u".Aeg"_s);
    form->Dateieneinlesen();
    EXPECT_FALSE(action("Datenerweitern1")->isEnabled());
}

TEST_F(MonthCommandsTest, TheRecordTableShowsTheBookInTheTableColours)
{
    kz::shell::TForm1 &w = bookWith(twoYears());
    kz::datafiles::fileHelpers().FarbRec.setTableDataColor(0x123456);
    w.menuAction(u"Datenbearbeiten1"_s)->trigger();
    auto *table = w.findChild<kz::records::Tbearbeiten *>();
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->FilterGrid1->RowCount() - table->FilterGrid1->FixedRows(), 3);
    EXPECT_EQ(table->FilterGrid1->Color(), 0x123456);
}

TEST_F(MonthCommandsTest, TheComparisonTakesTheScreenClassFontAndTheConsumptionColour)
{
    // Each of the eight blocks gets its own font name and size, so the look reveals which block
    // was picked: block 4 gives `Schrift 4` in size 13.
    for (int k = 0; k < 8; ++k) {
        kz::datafiles::ScreenFontBlock block = kz::datafiles::defaultScreenFonts(k);
        block.tableDataFont = u"Schrift %1"_s.arg(k);
        block.tableDataSize = 9 + k;
        ASSERT_TRUE(kz::datafiles::fileHelpers().FarbRec.setScreenFonts(k, block));
    }
    kz::datafiles::fileHelpers().FarbRec.setDataScreenAltRowColor(0xABCDEF);
    bookWith(twoYears());
    kz::datafiles::fileHelpers().Options.setConsumptionColumnInColour(1);

    struct SizedScreen : kz::services::Screen
    {
        QSize pixels;
        int ppi;
        QRect workArea() const override { return {{0, 0}, pixels}; }
        QSize size() const override { return pixels; }
        int pixelsPerInch() const override { return ppi; }
    };
    const struct
    {
        int width, height, ppi;
        // The first two cases have the same pixels, but 96 ppi selects block 4 and 144 ppi block
        // 5, so the choice can't rest on the pixel size alone.
        int block;
    } cases[] = {{1920, 1080, 96, 4}, {1920, 1080, 144, 5}, {1024, 600, 96, 4}, {1600, 1200, 96, 6}};
    for (const auto &c : cases) {
        SizedScreen sized;
        sized.pixels = {c.width, c.height};
        sized.ppi = c.ppi;
        kz::services::setScreen(&sized);
        const kz::grid::TableLook look = kz::calculation::resultLook();
        EXPECT_EQ(look.gridFontName, u"Schrift %1"_s.arg(c.block)) << c.width << "x" << c.height << "@" << c.ppi;
        EXPECT_EQ(look.gridFontSize, 9 + c.block) << c.width << "x" << c.height << "@" << c.ppi;
        // `sized` dies at the end of each round, so the fixture's screen must be put back first.
        // The checks above are non-fatal, which means this line is reached even when one fails.
        kz::services::setScreen(&screen);
    }
    const kz::grid::TableLook look = kz::calculation::resultLook();
    EXPECT_TRUE(look.consumptionColumnsInColour);
    EXPECT_EQ(look.consumptionColumnColour, 0xABCDEF);

    // The window opened from the menu draws in the font of this screen (1600 × 1000: block 2).
    action("AlleDateienvergleichen1")->trigger();
    const kz::charts::Tallesvergleichen &compare = kz::charts::compareWindow();
    ASSERT_TRUE(compare.isVisible());
    EXPECT_EQ(compare.FilterGrid1->Font().Font.family(), u"Schrift 2"_s);
}

} // namespace
