// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/windows/all_years_window.h"
#include "calculation/windows/result_window.h"
#include "platform/main_window_link.h"

#include "book_fixture.h"
#include "book_folder_fixture.h"
#include "calculation/calculation_state.h"
#include "calculation/windows/period_window.h"
#include "captions/captions_state.h"
#include "datafiles/file_helpers.h"
#include "grid/windows/filter_grid.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/record_file.h"
#include "platform/widgets/date_edit.h"
#include "support/temp_folder.h"
#include "table_test_support.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kz::calculation;
using namespace Qt::Literals::StringLiterals;
using kz::test::book;
using kz::test::Month;

namespace {

// Checks the result window from the stored book to the visible grid: filling, sorting, CSV export,
// colours and the ways that lead to it. openYearResult() goes straight from a year to the table,
// while openPeriodCalculation() passes through the period window, scripted with onExec. Each test
// starts from an electricity book written to a temporary folder, and some write and activate
// another one. The windows are shared between calls, so a reference from resultWindow() shows the
// new content after the next opening.
const QString kStrom = u"Strom"_s;
const QString kGas = u"Gas"_s;

class ResultWindowTest : public kz::test::BookFolderTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, because the folder and the options used below belong to its
        // setup.
        BookFolderTest::SetUp();
        resetCalculationState();
        useStoredOptions();
        // Two years of electricity: the consumption of 2021 is 50, 30 and 80 kWh.
        writeBook(u"Haus.Seg"_s, book({Month(kStrom, 2020, 12).reading(1000),
                                       Month(kStrom, 2021, 1).reading(1050).price(0.3).instalment(20),
                                       Month(kStrom, 2021, 2).reading(1080).price(0.3).instalment(20),
                                       Month(kStrom, 2021, 3).reading(1160).price(0.3).instalment(20)}));
        activate(u"Haus"_s, u".Seg"_s);
    }
    void TearDown() override
    {
        // The shared windows and the write hook outlive a single test. Without this a table or a
        // forced write error would reach the next one.
        releasePeriodWindows();
        kz::recordfile::setWriteFaultHook({});
    }

    static void activate(const QString &name, const QString &extension)
    {
        kz::datafiles::setActiveBook(name, extension);
    }
};

} // namespace

// Takes the year as the text of a grid cell, so the surrounding spaces must not matter.
TEST_F(ResultWindowTest, YearOfTheDataScreenFillsTheTable)
{
    ASSERT_TRUE(openYearResult(u"  2021 "_s));
    TForm7 &w = resultWindow();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), u"Kolvanderigbuch >Strom< berechnen<"_s);
    EXPECT_EQ(calculationState().SelectionMode, 3);
    EXPECT_EQ(calculationState().ActiveAccount, kStrom);

    const QList<QStringList> rows = w.gridRows();
    // Title row, three months and the sums row. December 2020 only supplies the starting reading
    // of 1000.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0],
              QStringList({u"Jahr"_s, u"Monat"_s, u"Energiebuch"_s, u"Zählerstand"_s, u"Verbrauch"_s, u"Kosten kWh"_s,
                           u"Grundpreis"_s, u"Ges.Summe"_s, u"Abschlag"_s, u"Guth./Nachz."_s, u"Diff"_s}));
    // January: 1050 - 1000 = 50 kWh at 0,30 is 15 € against 20 € paid, which leaves 5 €.
    EXPECT_EQ(rows[1],
              QStringList({u"      2021"_s, u"Januar"_s, u"  Strom"_s, u"1.050,00"_s, u" 50,00 kWh"_s, u"0,3000 €"_s,
                           u"0,00 €"_s, u"-15,00 €"_s, u"20,00 €"_s, u"0,00 €"_s, u"5,00 €"_s}));
    // 160 kWh at 0,30 is 48 €, and 60 - 48 = 12 €.
    EXPECT_EQ(rows[4], QStringList({u"Summen"_s, u""_s, u"  Strom"_s, u"160,00"_s, u"160,00kWh"_s, u"Ø 0,3000 €"_s,
                                    u"0,00 €"_s, u"-48,00 €"_s, u"60,00 €"_s, u"0,00 €"_s, u"12,00 €"_s}));
    EXPECT_TRUE(w.Button1->isEnabled());
    EXPECT_TRUE(w.Button5->isEnabled()); // "Dezimalstellen"
    EXPECT_TRUE(dialogs.messages.empty());

    // Rows that name no year open nothing and leave the table.
    for (const QString &cell : {u"Summen"_s, u" Summen "_s, u""_s, u"20x1"_s, u"-3"_s})
        EXPECT_FALSE(openYearResult(cell)) << cell.toStdString();
    EXPECT_EQ(w.gridRows(), rows);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The sums row is part of the grid but must not take part in sorting.
TEST_F(ResultWindowTest, SumsStayLastWhenSortingBothWays)
{
    ASSERT_TRUE(openYearResult(u"2021"_s));
    TForm7 &w = resultWindow();
    const QString sums = u"160,00kWh"_s;

    kz::test::clickTitle(w, 4); // "Verbrauch", ascending
    EXPECT_EQ(kz::test::gridColumn(w, 4),
              QStringList({u"Verbrauch"_s, u" 30,00 kWh"_s, u" 50,00 kWh"_s, u" 80,00 kWh"_s, sums}));
    EXPECT_EQ(kz::test::gridColumn(w, 0).last(), u"Summen"_s);
    // The telling direction for this column: with 160 the sums are the largest value, so a plain
    // descending sort would move them to the top.
    kz::test::clickTitle(w, 4); // the same column again: descending
    EXPECT_EQ(kz::test::gridColumn(w, 4),
              QStringList({u"Verbrauch"_s, u" 80,00 kWh"_s, u" 50,00 kWh"_s, u" 30,00 kWh"_s, sums}));
    EXPECT_EQ(kz::test::gridColumn(w, 0).last(), u"Summen"_s);
    // As text, Februar comes before Januar and März. The sums row has an empty month cell, which a
    // plain sort would put first.
    kz::test::clickTitle(w, 1); // "Monat" sorts as text
    EXPECT_EQ(kz::test::gridColumn(w, 1), QStringList({u"Monat"_s, u"Februar"_s, u"Januar"_s, u"März"_s, u""_s}));
    EXPECT_EQ(w.gridRows().last(), w.table().sums);

    // A table of only its sums row keeps it.
    ASSERT_TRUE(openYearResult(u"2030"_s));
    // With no month rows there is nothing to sort, and the click must neither remove nor move the
    // sums row.
    kz::test::clickTitle(w, 4);
    ASSERT_EQ(w.gridRows().size(), 2);
    EXPECT_EQ(w.gridRows()[1][0], u"Summen"_s);
}

// Compares the exported file byte for byte, which fixes separator, line end, character set and the
// trimming of cells together.
TEST_F(ResultWindowTest, CsvExportWritesEveryColumn)
{
    // A gas table has twelve columns; the twelfth ("Diff") is exported too.
    writeBook(u"Heizen.Geg"_s,
              book({Month(kGas, 2021, 5).reading(100).price(0.1).baseFee(12).instalment(150).factor(10.5)}));
    activate(u"Heizen"_s, u".Geg"_s);
    ASSERT_TRUE(openYearResult(u"2021"_s));
    TForm7 &w = resultWindow();

    // The name is given without an extension, so the export has to add ".csv" itself.
    dialogs.files.push_back(folder.file(u"Auswertung"_s));
    w.Button3Click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].kind, kz::ui::FileDialogKind::Save);
    EXPECT_EQ(dialogs.fileRequests[0].filter, kz::ui::qtFilter(u"CSV-Dateien (*.csv)|*.CSV"_s));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{u" Die Daten wurden exportiert.  "_s});
    // A successful export closes the window. That is why the table is opened anew before each
    // further export in this test.
    EXPECT_FALSE(w.isVisible());
    // Each cell is followed by #, the last one too, and lines end in CR LF. The bytes are
    // Windows-1252: \x80 is €, \xB3 is ³, \xE4 is ä and \xD8 is Ø. Padding spaces of the grid are
    // gone, while empty cells remain as ## so that the columns stay in place.
    const QByteArray expected("Jahr#Monat#Energiebuch#Z\xE4hlerstand#Verbrauch m\xB3#Verbrauch kWh#\x80/kWh#"
                              "Grundpreis#Ges.Summe#Abschlag#Guth./Nachz.#Diff#\r\n"
                              "2021#Mai#Gas#100,00 m\xB3#100,00 m\xB3#1.050,00 kWh#0,1000 \x80#12,00 \x80#"
                              "-117,00 \x80#150,00 \x80#0,00 \x80#33,00 \x80#\r\n"
                              "Summen##Gas##100,00 m\xB3#1.050,00 kWh#\xD8 0,1000 \x80#12,00 \x80#"
                              "-117,00 \x80#150,00 \x80#0,00 \x80#33,00 \x80#\r\n");
    EXPECT_EQ(folder.read(u"Auswertung.csv"_s), expected);

    // An upper-case extension is kept; a cancelled dialog writes and tells nothing.
    ASSERT_TRUE(openYearResult(u"2021"_s));
    dialogs.files.push_back(folder.file(u"Zweite.CSV"_s));
    w.Button3Click();
    EXPECT_EQ(folder.read(u"Zweite.CSV"_s), expected);
    // The extension is recognised regardless of case, so no second one may be appended.
    EXPECT_FALSE(folder.exists(u"Zweite.CSV.csv"_s));
    ASSERT_TRUE(openYearResult(u"2021"_s));
    // The folder listing is compared before and after, which would reveal a file under any name.
    const QStringList before = folder.entries();
    w.Button3Click(); // no answer queued: cancelled
    EXPECT_EQ(folder.entries(), before);
    // Two messages come from the two finished exports; the cancelled one adds none.
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(ResultWindowTest, FailedCsvWriteIsReported)
{
    ASSERT_TRUE(openYearResult(u"2021"_s));
    TForm7 &w = resultWindow();
    // Makes writing fail for names ending in .csv and leaves other files alone. The hook stays set
    // until TearDown() clears it.
    kz::recordfile::setWriteFaultHook([](const QString &path) { return path.endsWith(u".csv"_s); });
    dialogs.files.push_back(folder.file(u"Auswertung"_s));
    w.Button3Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Error);
    // The wording of the error is left open; it just may not be the success message or empty.
    EXPECT_NE(dialogs.messages[0].text, u" Die Daten wurden exportiert.  "_s);
    EXPECT_FALSE(dialogs.messages[0].text.isEmpty());
    // A failed export must leave no partial file behind.
    EXPECT_FALSE(folder.exists(u"Auswertung.csv"_s));
    // The table stays for another try.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.gridRows().size(), 5);
}

// A waste water book has no period table. The earlier result must disappear, or the figures of the
// electricity book would seem to belong to the new one.
TEST_F(ResultWindowTest, WasteWaterBookClearsTheTableAndTells)
{
    // Fills the table first, since the check for empty cells would mean nothing on an unused
    // window.
    ASSERT_TRUE(openYearResult(u"2021"_s));
    TForm7 &w = resultWindow();
    writeBook(u"Keller.Aeg"_s, book({Month(u"Abwasser"_s, 2021, 1).reading(10)}));
    activate(u"Keller"_s, u".Aeg"_s);

    EXPECT_FALSE(openYearResult(u"2021"_s));
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{u" Für Kolvanderigbücher der Energieart >Abwasser< gibt es keine Zeitraumberechnung.  "_s});
    EXPECT_FALSE(w.isVisible());
    for (const QStringList &row : w.gridRows())
        for (const QString &cell : row)
            EXPECT_TRUE(cell.isEmpty()) << cell.toStdString();

    // The same when the period window hands such a book over.
    w.showPeriod({PeriodSelection::year(2021), u"Abwasser"_s, OutputTarget::Screen});
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_FALSE(w.isVisible());
}

// Goes the way a user does: choose days in the period window, read the table, then ask for a new
// choice.
TEST_F(ResultWindowTest, RoadThroughThePeriodWindow)
{
    // Plays the user. The handler runs in place of the modal loop, and its return value is what
    // the caller sees as the dialog's result.
    dialogs.onExec = [](QDialog &dialog) {
        auto &f = static_cast<TForm5 &>(dialog);
        f.CheckBox1->click();
        f.RzDateTimeEdit1->setText(u"16.01.2021"_s);
        f.RzDateTimeEdit2->setText(u"14.02.2021"_s);
        f.Button1->click();
        return f.result();
    };
    ASSERT_TRUE(openPeriodCalculation());
    ASSERT_EQ(dialogs.shownWindows.size(), 1u);
    EXPECT_EQ(periodWindow().windowTitle(), u"Energieart Strom berechnen"_s);
    TForm7 &w = resultWindow();
    EXPECT_TRUE(w.isVisible());
    // January from the 16th: 16 of 31 days; February to the 14th: 14 of 28.
    const QList<QStringList> rows = w.gridRows();
    // Title row, two months and the sums row; March lies outside the chosen days.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].mid(0, 2), QStringList({u"  Vom  "_s, u"  Bis  "_s}));
    EXPECT_EQ(rows[1].mid(0, 2), QStringList({u"16.01.2021"_s, u"31.01.2021"_s}));
    EXPECT_EQ(rows[2].mid(0, 2), QStringList({u"01.02.2021"_s, u"14.02.2021"_s}));
    // 50 × 16/31 = 25,806 for January and 30 × 14/28 = 15 for February. The sum of 40,806 shows as
    // 40,81.
    EXPECT_EQ(rows[1][4], u" 25,81 kWh"_s);
    EXPECT_EQ(rows[2][4], u" 15,00 kWh"_s);
    EXPECT_EQ(rows[3][4], u" 40,81kWh"_s);
    EXPECT_EQ(rows[3][8], u"20,32 €"_s); // 20 × 16/31 + 20 × 14/28

    // "Neue Auswahl ?" closes the table and opens the period window again.
    dialogs.onExec = [](QDialog &) { return 0; };
    w.Button1Click();
    EXPECT_EQ(dialogs.shownWindows.size(), 2u);
    EXPECT_FALSE(w.isVisible());
}

// A book without records is reported before any window opens, as it could offer no years to choose
// from.
TEST_F(ResultWindowTest, EmptyBookOpensNoPeriodWindow)
{
    writeBook(u"Leer.Seg"_s, {});
    activate(u"Leer"_s, u".Seg"_s);
    EXPECT_FALSE(openPeriodCalculation());
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{
                  u"      Es sind keine Daten vorhanden.        \n                                              \n"_s});
    EXPECT_TRUE(dialogs.shownWindows.empty());
}

// Calls the colouring routine directly on a canvas, so the result can be checked without painting
// the grid.
TEST_F(ResultWindowTest, NegativeDifferenceAndAlternateRowsInColour)
{
    kz::datafiles::OptionsRecord &options = kz::datafiles::fileHelpers().Options;
    options.setNegativeValuesInColour(1);
    options.setTableAltRowsOn(1);
    kz::datafiles::TFarbRec &colours = kz::datafiles::fileHelpers().FarbRec;
    colours.setExpiredColor(0xA6A6FF);
    colours.setDataScreenDataColor(0x00FFFF);
    colours.setDataScreenDataFontColor(0x804000);
    colours.setTableAltRowColor(0x0080FF);
    colours.setSelectedRowFontColor(0x000080);
    // Must follow the settings above, because the look is built from the options and colours in
    // force at the time of the call.
    const kz::grid::TableLook look = resultLook();
    // Gas: a back-payment (credit column) stays plain, a negative difference is marked.
    writeBook(u"Heizen.Geg"_s, book({Month(kGas, 2021, 1).reading(10).factor(10).price(1).credit(-5),
                                     Month(kGas, 2021, 2).reading(20).factor(10).price(1).instalment(200)}));
    activate(u"Heizen"_s, u".Geg"_s);
    ASSERT_TRUE(openYearResult(u"2021"_s));
    TForm7 &w = resultWindow();
    // Makes row 2 the current one. It is also an even row, so the last check meets both rules at
    // once.
    w.FilterGrid1->SetRow(2);

    const auto draw = [&w](int c, int r, kz::grid::TGridDrawState state) {
        kz::grid::TGridCanvas canvas;
        // Preset marks of no real use as colours. If a cell still shows 1 or 2 afterwards, the
        // routine left it untouched.
        canvas.BrushColor = 1;
        canvas.FontColor = 2;
        int align = 0;
        w.FilterGrid1RowColorProc(w.FilterGrid1, align, canvas, c, r, state);
        return canvas;
    };
    // January: 10 m³ × factor 10 = 100 kWh at 1 € is 100 €, and the back-payment of 5 € makes it
    // -105 €. Column 11 is the difference in a gas table.
    const kz::grid::TGridCanvas diff = draw(11, 1, {}); // -105 €
    EXPECT_EQ(diff.BrushColor, look.negativeBackColour);
    EXPECT_EQ(diff.FontColor, look.negativeFontColour);
    EXPECT_TRUE(diff.Font.bold());
    // A selected cell keeps a marking for the negative value but uses its own background and drops
    // the bold type.
    const kz::grid::TGridCanvas selected = draw(11, 1, kz::grid::gdSelected);
    EXPECT_EQ(selected.BrushColor, look.negativeSelectedBackColour);
    EXPECT_FALSE(selected.Font.bold());
    // The value is negative too, but column 10 is not the difference column, and an odd row gets
    // no alternate colour, so the preset background remains.
    const kz::grid::TGridCanvas credit = draw(10, 1, {}); // -5 €, odd row
    EXPECT_EQ(credit.BrushColor, 1);
    EXPECT_FALSE(credit.Font.bold());
    // The background comes from the even row, the font colour from the current row. The latter
    // applies without the selected state being passed.
    const kz::grid::TGridCanvas even = draw(3, 2, {}); // the current row, even
    EXPECT_EQ(even.BrushColor, look.altRowColor);
    EXPECT_EQ(even.FontColor, look.selectedRowFontColor);
}

// The same entry point has to serve media with other table layouts, recognised here by their
// column counts.
TEST_F(ResultWindowTest, OtherMediaFromTheDoubleClick)
{
    // A water book without waste water in the options: eleven columns.
    writeBook(u"Garten.Weg"_s, book({Month(u"Wasser"_s, 2021, 1).reading(12).price(2)}));
    activate(u"Garten"_s, u".Weg"_s);
    // Set before opening, since the number of columns of a water table depends on this option.
    kz::datafiles::fileHelpers().Options.setWaterWithWasteWater(0);
    ASSERT_TRUE(openYearResult(u"2021"_s));
    TForm7 &w = resultWindow();
    EXPECT_EQ(w.windowTitle(), u"Kolvanderigbuch >Wasser< berechnen<"_s);
    EXPECT_EQ(w.FilterGrid1->ColCount(), 11);
    EXPECT_EQ(kz::test::gridColumn(w, 4).value(1).trimmed(), u"12,00 m³"_s);

    // A photovoltaic start text that is no number: counted as "-1", told once.
    writeBook(u"Dach.Veg"_s,
              book({Month(u"Photovoltaik"_s, 2021, 1).pv(100, 40, 30),
                    Month(u"Photovoltaik"_s, 2021, 2).pv(150, 50, 35).pvStarts(u"-1"_s, u"?"_s, u"-1"_s)}));
    activate(u"Dach"_s, u".Veg"_s);
    ASSERT_TRUE(openYearResult(u"2021"_s));
    EXPECT_EQ(w.FilterGrid1->ColCount(), 13);
    // Cuts off the title and the sums. February shows 50 - 40 = 10, so its start is the January
    // reading.
    EXPECT_EQ(kz::test::gridColumn(w, 3).mid(1, 2), QStringList({u" 40,00  kWh"_s, u" 10,00  kWh"_s}));
    // The count covers the water table as well, which must have opened without a message.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(u"Einspeisung (2.8.0)< im Monat Februar 2021"_s));
}

namespace {

// The main window as far as the "Dezimalstellen" buttons reach it.
struct DecimalPlacesLink : kz::MainWindowLink
{
    QStringList ran;
    void Dateieneinlesen() override {}
    void opt_speichern() override {}
    int showDialog(QDialog &, kz::DialogMode) override { return 0; }
    void restoreView() override {}
    QWidget *widget() override { return nullptr; }
    void runCommand(const QString &objectName) override { ran << objectName; }
};

} // namespace

// Both windows run the same command, so the flag is the one thing that tells which of them to open
// again afterwards.
TEST_F(ResultWindowTest, DezimalstellenSetsTheReopenFlagOfItsWindowAndOpensTheDecimalPlaces)
{
    DecimalPlacesLink link;
    kz::setMainWindow(&link);
    TForm7 period;
    period.Button5->click();
    EXPECT_EQ(kz::captions::captionsState().ReopenPeriodCalculation, 1);
    // Checked before the second window is clicked, to show that the first button leaves the other
    // flag alone.
    EXPECT_EQ(kz::captions::captionsState().ReopenAllYearsTotals, 0);
    TForm6 totals;
    totals.Button4->click();
    EXPECT_EQ(kz::captions::captionsState().ReopenAllYearsTotals, 1);
    EXPECT_EQ(link.ran, QStringList(2, u"EinstellungNachkommastellen1"_s));
    // The link is a local object, so the global pointer to it is cleared before the test ends.
    kz::setMainWindow(nullptr);
}
