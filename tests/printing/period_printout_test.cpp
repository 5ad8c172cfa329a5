// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/period_printout.h"

#include "calculation/book_fixture.h"
#include "calculation/calculation_state.h"
#include "calculation/period_selection_logic.h"
#include "calculation/windows/result_window.h"
#include "captions/captions_state.h"
#include "datafiles/record_test_support.h"
#include "datafiles/supplier_data.h"
#include "platform/clock.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/widgets/spin_edit.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/print_output.h"
#include "printing/windows/printer_settings_window.h"
#include "printing_test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace kz::printing;
using kz::calculation::PeriodSelection;
using kz::test::Month;

namespace {

const QString kStrom = QStringLiteral("Strom");

// The print names of an energy book as the caption editor's "Grundeinstellung" stores them.
QByteArray energyCaptionFile()
{
    const std::map<int, QString> captions = {
        {13, QStringLiteral("Energieart")}, {14, QStringLiteral("Monat")},        {15, QStringLiteral("Jahr")},
        {16, QStringLiteral("Zähler")},     {17, QStringLiteral("Preis")},        {18, QStringLiteral("Abschlag")},
        {19, QStringLiteral("Grundpreis")}, {20, QStringLiteral("Guth./Nachz.")}, {21, QStringLiteral("Anbieter")},
        {22, QStringLiteral("Bemerkung")},
    };
    // The buffer is divided into slots of 31 bytes, 31 * 31 = 961 in all, and a caption starts at
    // 31 * slot: slot 13 at byte 403. Slots without an entry stay zero.
    QByteArray bytes(961, '\0');
    for (const auto &[slot, text] : captions)
        kz::test::putText(bytes, 31 * slot, text);
    return bytes;
}

// The texts drawn on line `y`, trimmed, joined by "|", in drawing order.
QString lineAt(const Page &page, int y)
{
    QStringList parts;
    // Compares the point given to the drawing call, not the cell, so left- and right-aligned texts
    // of a row are found together. An empty text still adds an empty part, which is why fuel rows
    // can contain "||".
    for (const TextOp *t : page.texts())
        if (t->at.y() == y)
            parts << t->text.trimmed();
    return parts.join(u'|');
}

// Takes the first match in drawing order and compares the whole trimmed text, so "100,00" does not
// match "100,00 €". Returns null when nothing matches.
const TextOp *findTrimmed(const Page &page, const QString &text)
{
    for (const TextOp *t : page.texts())
        if (t->text.trimmed() == text)
            return t;
    return nullptr;
}

// Every printed row as lineAt gives it: a line under the band that starts with a year.
QStringList rowsOf(const Page &page, int rowOrigin = 6)
{
    QStringList rows;
    // The year column stands 10 units right of the row origin, x 16 by default. With a left margin
    // the origin moves along, so a margin of 20 needs rowOrigin 26. The limit of 120 leaves out
    // the info block and the headings.
    for (const TextOp *t : page.texts())
        if (t->at.y() > 120 && t->at.x() == rowOrigin + 10)
            rows << lineAt(page, t->at.y());
    return rows;
}

// An empty result means that the page has no totals, and the tests use it that way. Water
// printouts label the line differently and go through lineOf instead.
QString totalsOf(const Page &page)
{
    const TextOp *label = findTrimmed(page, QStringLiteral("Zahlbar Gesamt :"));
    return label ? lineAt(page, label->at.y()) : QString();
}

// The line of the first text `label` (trimmed), or empty.
QString lineOf(const Page &page, const QString &label)
{
    const TextOp *t = findTrimmed(page, label);
    return t ? lineAt(page, t->at.y()) : QString();
}

// Finds the heading line by "Diff.", one of the fixed headings that are printed even when the
// captions are missing. Empty when the page has no such heading.
QString headingsOf(const Page &page)
{
    const TextOp *diff = page.findText(QStringLiteral("Diff."));
    return diff ? lineAt(page, diff->at.y()) : QString();
}

// Objects released with deleteLater go only when their DeferredDelete event is delivered, and no
// event loop runs here to do so. Call it after closing a preview and before checking that the
// window is gone.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class PeriodPrintout : public kz::test::PrintingTest
{
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        kz::calculation::resetCalculationState();
        kz::captions::resetCaptionsState();
        // Fixes the date printed after "Erstellt am" as 09.03.2024, independent of the day the
        // tests run.
        kz::clock::setToday(QDate(2024, 3, 9));
        setBook(QStringLiteral(".Seg"));
    }
    void TearDown() override
    {
        // The window is closed and really deleted before the state it may still use is reset.
        closeCurrentPreview();
        processDeletes();
        registerPeriodPrintout(); // back to the default options
        // Follows the registration above, since registerPeriodPrintout is also what connects the
        // printer target. In the other order a printout would stay connected for later tests.
        kz::calculation::setPeriodOutput(kz::calculation::OutputTarget::Printer, {});
        clearPrintingHooks();
        kz::clock::setToday(QDate());
        kz::captions::resetCaptionsState();
        kz::calculation::resetCalculationState();
        PrintingTest::TearDown();
    }

    // The active book "Haus" with this extension and configured print captions.
    void setBook(const QString &extension)
    {
        // Comes first because the medium follows from the extension, and the caption file is named
        // after the medium: ".Seg" leads to "Strom.Efk".
        kz::datafiles::setActiveBook(QStringLiteral("Haus"), extension);
        const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
        dir.write(medium + QStringLiteral(".Efk"), energyCaptionFile());
    }
    void writeBook(std::initializer_list<Month> months)
    {
        QByteArray bytes;
        // A book file is just its records one after another, in the order given. It is written
        // under the name of the active book, so setBook has to come before.
        for (const Month &m : months)
            bytes += kz::datafiles::BookRecord(m).bytes();
        const auto &files = kz::datafiles::fileHelpers();
        dir.write(files.ActiveBookName + files.ActiveBookExtension, bytes);
    }
    // Block 0 of "Drucker.drk" with these lines per page and left margin.
    void writeSettings(int linesPerPage, int leftMargin = 0)
    {
        // Starts from the defaults, so only the two values given differ. The block is edited on
        // its own and takes effect in the record with setBlock. An ASSERT in a helper leaves only
        // the helper; the calling test goes on.
        kz::datafiles::PrinterSettingsRecord record;
        record.setDefaults();
        auto block = record.block(0);
        block.setLinesPerPage(linesPerPage);
        block.setLeftMargin(leftMargin);
        record.setBlock(0, block);
        ASSERT_TRUE(kz::datafiles::WritePrinterSettings(record).ok);
    }
    void choose(const PeriodSelection &selection)
    {
        // Binds the selection to the active medium and stores it in the shared calculation state,
        // which a later draw reads. Call it after setBook. The choice stays in force until the
        // next one, so a test can draw several times with it.
        kz::calculation::applySelection(selection.forAccount(kz::datafiles::fileHelpers().ActiveMedium),
                                        kz::calculation::calculationState());
    }
    void draw(PageDocument &doc)
    {
        // The variant is looked up by the medium of the active book. A medium without a period
        // printout gives null, and such books must not be drawn through this helper.
        const PeriodVariant *variant = periodVariantForMedium(kz::datafiles::fileHelpers().ActiveMedium);
        ASSERT_NE(variant, nullptr);
        drawPeriodPrintout(doc, *variant);
    }

    // December 2022 outside the period, then three months of 2023.
    void writeQuarter()
    {
        writeBook({Month(kStrom, 2022, 12).reading(1000),
                   Month(kStrom, 2023, 1).reading(1200).price(0.3).baseFee(10).instalment(80),
                   Month(kStrom, 2023, 2).reading(1500).price(0.3).baseFee(10).instalment(80).credit(5),
                   Month(kStrom, 2023, 3).reading(1600).price(0.3).baseFee(10).instalment(80)});
    }

    // `WaterWithWasteWater` and `PHRecordingMode` of the options.
    void setOptions(bool withWasteWater, std::int32_t phRecordingMode = 0)
    {
        // The values are captured by copy, because the options are asked for when a printout is
        // drawn, long after this call returned. They stay registered for later draws in the same
        // test; TearDown restores the defaults.
        registerPeriodPrintout([=] { return PrintoutOptions{{}, phRecordingMode, withWasteWater ? 1 : 0}; });
    }

    // Collects the messages shown during a test, so that the tests can check the wording or that
    // no notice appeared.
    kz::ui::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(PeriodPrintout, ElectricityRowsRunningSumsAndTotals)
{
    // The amounts follow from the readings. January: (1200 - 1000) * 0.30 + 10 = 70, paid 80,
    // difference 10. February: 300 * 0.30 + 10 less the credit of 5 gives 95, difference -15.
    // March: 100 * 0.30 + 10 = 40, difference 40.
    writeQuarter();
    choose(PeriodSelection::year(2023));
    PageDocument doc;
    draw(doc);

    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.Title(), kPeriodPrintoutTitle);
    EXPECT_TRUE(dialogs.messages.empty());
    const Page &page = doc.page(0);

    const TextOp *title = page.findText(kPeriodPrintoutTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->at.y(), 26);
    EXPECT_TRUE(title->font.Bold);
    // Equal space on both sides means that the title is centred on the page; the tolerance allows
    // for rounding of its position.
    EXPECT_NEAR(title->cell.left(), PageWidth - title->cell.right(), 1.5);

    EXPECT_EQ(headingsOf(page), QStringLiteral("Jahr|Monat|Zähler|Verbrauch/kWh|Gesamt/kWh|€/kWh|Grundpreis|"
                                               "Gesamt|Abschlag|Guth./Nachz.|Diff."));
    // Column positions count from the row origin, which is 6 without a left margin.
    EXPECT_EQ(page.findText(QStringLiteral("Verbrauch/kWh"))->at.x(), 6 + 195);

    // December only gives January its previous reading.
    EXPECT_EQ(rowsOf(page), QStringList({
                                "2023|Januar|1.200,00|200,00|200,00|0,3000 €|10,00 €|70,00 €|80,00 €|0,00 €|10,00 €",
                                "2023|Februar|1.500,00|300,00|500,00|0,3000 €|10,00 €|95,00 €|80,00 €|5,00 €|-15,00 €",
                                "2023|März|1.600,00|100,00|600,00|0,3000 €|10,00 €|40,00 €|80,00 €|0,00 €|40,00 €",
                            }));
    const TextOp *reading = findTrimmed(page, QStringLiteral("1.500,00"));
    // A right-aligned number ends at this x, so the decimals of a column line up whatever their
    // length.
    EXPECT_EQ(reading->at.x(), 6 + 165);
    EXPECT_EQ(reading->align, TextAlign::Right);
    EXPECT_EQ(findTrimmed(page, QStringLiteral("Februar"))->align, TextAlign::Left);

    // The sums of the rows: 70 + 95 + 40 = 205 to pay, 3 * 80 = 240 paid, and 240 - 205 = 35 left
    // over.
    EXPECT_EQ(totalsOf(page),
              QStringLiteral("Zahlbar Gesamt :|205,00 €|Bereits gezahlt :|240,00 €|Guthaben :|35,00 €"));
    const TextOp *balance = findTrimmed(page, QStringLiteral("Guthaben :"));
    EXPECT_TRUE(balance->font.Bold);
    EXPECT_EQ(balance->at.x(), 6 + 480);
    EXPECT_EQ(balance->background, bandColor());
}

TEST_F(PeriodPrintout, TotalsLabelBySignOfTheDifference)
{
    struct Case
    {
        const char *what;
        std::initializer_list<Month> book;
        QString totals;
    };
    // The balance is paid minus payable: 40 - 100 = -60 or 130 - 100 = 30. In the third case 0.1 +
    // 0.2 is not exactly 0.3 in a double, so a tiny rest remains; it must be taken as zero, or a
    // label would stand beside "0,00 €".
    const Case cases[] = {
        {"paid too little",
         {Month(kStrom, 2023, 1).initial(0).reading(100).price(1).instalment(40)},
         QStringLiteral("Zahlbar Gesamt :|100,00 €|Bereits gezahlt :|40,00 €|Noch zu zahlen :|-60,00 €")},
        {"paid too much",
         {Month(kStrom, 2023, 1).initial(0).reading(100).price(1).instalment(130)},
         QStringLiteral("Zahlbar Gesamt :|100,00 €|Bereits gezahlt :|130,00 €|Guthaben :|30,00 €")},
        {"a rounding rest is no balance",
         {Month(kStrom, 2023, 1).initial(0).baseFee(0.1), Month(kStrom, 2023, 2).baseFee(0.2).instalment(0.3)},
         QStringLiteral("Zahlbar Gesamt :|0,30 €|Bereits gezahlt :|0,30 €|0,00 €")},
        {"no row in the period",
         {Month(kStrom, 2022, 5).initial(0).reading(100).price(1)},
         QStringLiteral("Zahlbar Gesamt :|0,00 €|Bereits gezahlt :|0,00 €|0,00 €")},
    };
    for (const Case &c : cases) {
        writeBook(c.book);
        choose(PeriodSelection::year(2023));
        PageDocument doc;
        draw(doc);
        ASSERT_EQ(doc.pageCount(), 1) << c.what;
        EXPECT_EQ(totalsOf(doc.page(0)), c.totals) << c.what;
        EXPECT_EQ(doc.page(0).rects().size(), 2u) << c.what; // header band and closing band
    }
}

TEST_F(PeriodPrintout, FullPagePutsTheTotalsUnderAFreshHeader)
{
    struct Case
    {
        const char *what;
        int linesPerPage;
        // Rows expected on each page. {3, 0} is the edge case: a page filled to its last line is
        // followed by one that has the header and the totals but no row.
        std::vector<int> rowsPerPage;
    };
    // Three rows of 2023 after a record of 2022 that prints nothing.
    const Case cases[] = {
        {"room to spare", 4, {3}},
        {"exactly a page", 3, {3, 0}},
        {"a page and a row", 2, {2, 1}},
    };
    writeQuarter();
    choose(PeriodSelection::year(2023));
    for (const Case &c : cases) {
        writeSettings(c.linesPerPage);
        PageDocument doc;
        draw(doc);
        // Stops the test here, because the loop below uses the page number as an index into
        // rowsPerPage.
        ASSERT_EQ(doc.pageCount(), int(c.rowsPerPage.size())) << c.what;
        for (int p = 0; p < doc.pageCount(); ++p) {
            SCOPED_TRACE(std::string(c.what) + ", page " + std::to_string(p + 1));
            const Page &page = doc.page(p);
            EXPECT_EQ(rowsOf(page).size(), c.rowsPerPage[std::size_t(p)]);
            EXPECT_NE(page.findText(kPeriodPrintoutTitle), nullptr);
            // Ten separators mean eleven headings, so the heading line is complete on every page,
            // including one without rows.
            EXPECT_EQ(headingsOf(page).count(u'|'), 10);
            EXPECT_NE(page.findText(QStringLiteral(": %1").arg(p + 1)), nullptr);
            // Totals belong on the last page only; one appearing earlier would be a sum broken off
            // in the middle.
            EXPECT_EQ(!totalsOf(page).isEmpty(), p == doc.pageCount() - 1);
        }
    }
    // The running sum goes on over the page break.
    PageDocument doc;
    // The settings of the last case, two lines per page, are still stored, so March is the first
    // row of the second page. Its running sum has to be 200 + 300 + 100 = 600.
    draw(doc);
    EXPECT_TRUE(rowsOf(doc.page(1)).value(0).startsWith(QStringLiteral("2023|März|1.600,00|100,00|600,00|")));
}

TEST_F(PeriodPrintout, InfoBlockAndRowsPerMode)
{
    // Three years, 100 kWh and an instalment of 31 € a month.
    QByteArray bytes;
    for (int year = 2022; year <= 2024; ++year)
        for (int month = 1; month <= 12; ++month) {
            Month m(kStrom, year, month);
            // The meter rises by 100 a month without a break over the years: 100 in January 2022,
            // 1500 in March 2023. Each row therefore shows 100 kWh unless days are shared out.
            m.reading(100.0 * ((year - 2022) * 12 + month)).price(0.25).instalment(31);
            bytes += kz::datafiles::BookRecord(m).bytes();
        }
    dir.write(QStringLiteral("Haus.Seg"), bytes);
    // Fifty lines keep the longest case, 24 rows, on one page. The margin of 20 sets the left
    // margin and the row origin, 26, clearly apart.
    writeSettings(50, 20);

    struct Case
    {
        PeriodSelection selection;
        QString month;
        QString year;
        QString firstRow;
        QString lastRow;
        int rows;
    };
    // A month range inside one year is repeated in each year: March to May in 2022 and 2023 gives
    // 3 + 3 = 6 rows. A range over the turn of the year is one unbroken stretch: November 2022 to
    // February 2024 gives 2 + 12 + 2 = 16 rows, not three groups of four.
    const Case cases[] = {
        {PeriodSelection::year(2023), "Alle Monate", "2023", "2023|Januar", "2023|Dezember", 12},
        {PeriodSelection::years(2022, 2023), "Alle Monate", "2022 bis 2023", "2022|Januar", "2023|Dezember", 24},
        {PeriodSelection::month(3, 2023), "März", "2023", "2023|März", "2023|März", 1},
        {PeriodSelection::monthInYears(3, 2022, 2024), "März", "2022 bis 2024", "2022|März", "2024|März", 3},
        {PeriodSelection::months(3, 5, 2023), "März bis Mai", "2023", "2023|März", "2023|Mai", 3},
        {PeriodSelection::monthsInYears(3, 5, 2022, 2023), "März bis Mai", "2022 bis 2023", "2022|März", "2023|Mai", 6},
        {PeriodSelection::months(11, 2, 2023), "November bis Februar", "2023 bis 2024", "2023|November", "2024|Februar",
         4},
        {PeriodSelection::monthsInYears(11, 2, 2022, 2024), "November bis Februar", "2022 bis 2024", "2022|November",
         "2024|Februar", 16},
        {PeriodSelection::days(QDate(2023, 3, 15), QDate(2023, 5, 10)), "15.03.2023 bis 10.05.2023", "2023 bis 2023",
         "2023|März", "2023|Mai", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("mode " + std::to_string(int(c.selection.mode)));
        choose(c.selection);
        PageDocument doc;
        draw(doc);
        ASSERT_EQ(doc.pageCount(), 1);
        const Page &page = doc.page(0);
        // The info block counts from the left margin, the rows from RowOrigin.
        EXPECT_EQ(lineAt(page, 40), QStringLiteral("Energieart|: Strom|Monat|: ") + c.month);
        EXPECT_EQ(lineAt(page, 55), QStringLiteral("Kolvanderigbuch|: Haus|Jahr|: ") + c.year);
        EXPECT_EQ(lineAt(page, 70), QStringLiteral("Erstellt am|: 09.03.2024|Seite|: 1"));
        EXPECT_EQ(page.findText(QStringLiteral("Energieart"))->at, QPoint(20 + 8, 40));
        EXPECT_EQ(page.findText(QStringLiteral(": ") + c.month)->at, QPoint(20 + 650, 40));
        const QStringList rows = rowsOf(page, 26);
        // The row count has to be right before first() and last() are used, as neither may be
        // called on an empty list.
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_TRUE(rows.first().startsWith(c.firstRow + u'|'));
        EXPECT_TRUE(rows.last().startsWith(c.lastRow + u'|'));
    }
    // A day-exact period shares the first and last month's energy and instalment by days.
    PageDocument doc;
    // The last case's selection, 15 March to 10 May, is still in force. March counts 17 of 31
    // days: 100 * 17 / 31 = 54.84 kWh, 13.71 € at 0.25, and 17 € of the instalment of 31. May
    // counts 10 of 31 days, 32.26 kWh, and the running sum is 54.84 + 100 + 32.26 = 187.10.
    draw(doc);
    const QStringList rows = rowsOf(doc.page(0), 26);
    EXPECT_TRUE(
        rows.first().startsWith(QStringLiteral("2023|März|1.500,00|54,84|54,84|0,2500 €|0,00 €|13,71 €|17,00 €|")))
        << rows.first().toStdString();
    EXPECT_TRUE(rows.last().startsWith(QStringLiteral("2023|Mai|1.700,00|32,26|187,10|"))) << rows.last().toStdString();
}

TEST_F(PeriodPrintout, GasRowsCarryCubicMetresAndKilowattHours)
{
    setBook(QStringLiteral(".Geg"));
    writeBook(
        {Month(QStringLiteral("Gas"), 2023, 1).initial(900).reading(1000).factor(10.5).price(0.1).instalment(100)});
    choose(PeriodSelection::year(2023));
    PageDocument doc;
    draw(doc);
    const Page &page = doc.page(0);
    EXPECT_EQ(headingsOf(page), QStringLiteral("Jahr|Monat|Zähler|Verbr. m³|Verbr./kWh|Gesamt/kWh|€/kWh|"
                                               "Grundpreis|Gesamt|Abschlag|Guth./Nachz.|Diff."));
    // The initial reading replaces a previous month: 1000 - 900 = 100 m³, times the factor 10.5
    // gives 1050 kWh, times 0.10 gives 105 €. Paid were 100 €, so 5 € are missing.
    EXPECT_EQ(rowsOf(page), QStringList({"2023|Januar|1.000,00|100,00|1.050,00|1.050,00|0,1000 €|0,00 €|105,00 €|"
                                         "100,00 €|0,00 €|-5,00 €"}));
    EXPECT_EQ(findTrimmed(page, QStringLiteral("100,00"))->at.x(), 6 + 225);
    EXPECT_EQ(page.findText(QStringLiteral("Verbr. m³"))->at.x(), 6 + 185);
    EXPECT_EQ(totalsOf(page),
              QStringLiteral("Zahlbar Gesamt :|105,00 €|Bereits gezahlt :|100,00 €|Noch zu zahlen :|-5,00 €"));
    EXPECT_EQ(lineAt(page, 40), QStringLiteral("Energieart|: Gas|Monat|: Alle Monate"));
}

TEST_F(PeriodPrintout, HeatingUnitFromTheSupplierData)
{
    setBook(QStringLiteral(".Feg"));
    writeBook({Month(QStringLiteral("Heizung"), 2023, 1).initial(0).reading(10)});
    choose(PeriodSelection::year(2023));
    struct Case
    {
        std::int32_t unit;
        QString ownText;
        QString consumptionHeading;
    };
    // Units 1 to 3 have fixed words, 4 takes the text stored with the supplier, and 0 falls back
    // to kWh. The own text is cut: a blank and the 14 letters of "Fernwärmeeinhe" make up the 15
    // characters.
    const Case cases[] = {
        {1, {}, "Verbrauch/ Ltr."},
        {2, {}, "Verbrauch/ kWh"},
        {3, {}, "Verbrauch/ m³"},
        {4, "Fernwärmeeinheit", "Verbrauch/ Fernwärmeeinhe"}, // the unit word holds 15 characters
        {0, {}, "Verbrauch/kWh"},
    };
    for (const Case &c : cases) {
        // A fresh zeroed record for each case, so that no unit or text of the case before remains
        // in the file.
        QByteArray supplier(1976, '\0');
        kz::test::putInt(supplier, 88, c.unit);
        kz::test::putText(supplier, 41, c.ownText);
        writeSupplierData(supplier);
        PageDocument doc;
        draw(doc);
        // value() gives an empty string for a missing heading, so a short line fails the
        // comparison instead of reading past the list.
        const QStringList headings = headingsOf(doc.page(0)).split(u'|');
        EXPECT_EQ(headings.value(3), c.consumptionHeading) << c.unit;
        EXPECT_EQ(headings.value(4),
                  QString(c.consumptionHeading).replace(QStringLiteral("Verbrauch/"), QStringLiteral("Gesamt/")))
            << c.unit;
    }
}

TEST_F(PeriodPrintout, AFreshDataFolderPrintsEveryHeadingWithoutTheNotice)
{
    struct Case
    {
        QString extension;
        QString medium;
        QString headings;
        // Words that must be readable in the exported PDF. They are compared after the text was
        // normalized, so only words that the normalization leaves unchanged belong here.
        std::vector<const char *> pdfWords;
    };
    const Case cases[] = {
        {QStringLiteral(".Seg"),
         kStrom,
         QStringLiteral("Jahr|Monat|Zählerstand|Verbrauch/kWh|Gesamt/kWh|€/kWh|Grundpreis|Gesamt|Abschlag|Guth./"
                        "Nachz.|Diff."),
         {"Jahr", "Monat", "Zählerstand", "Verbrauch/kWh", "Grundpreis", "Abschlag", "Guth./Nachz.", "Diff."}},
        {QStringLiteral(".Geg"),
         QStringLiteral("Gas"),
         QStringLiteral("Jahr|Monat|Zähler|Verbr. m³|Verbr./kWh|Gesamt/kWh|€/kWh|Grundpreis|Gesamt|Abschlag|Guth./"
                        "Nachz.|Diff."),
         {"Jahr", "Monat", "Zähler", "Verbr./kWh", "Grundpreis", "Abschlag", "Guth./Nachz.", "Diff."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.medium.toStdString());
        kz::captions::resetCaptionsState();
        // Sets the book directly, because setBook would write a caption file. The one that SetUp
        // wrote for Strom is removed just below, and the captions held in memory are reset above;
        // all three are needed for a folder without captions.
        kz::datafiles::setActiveBook(QStringLiteral("Haus"), c.extension);
        QFile::remove(dir.file(c.medium + QStringLiteral(".Efk")));
        writeBook({Month(c.medium, 2023, 1).initial(900).reading(1000).factor(10).price(0.1).instalment(50),
                   Month(c.medium, 2023, 2).reading(1100).factor(10).price(0.1).instalment(50).credit(5)});
        choose(PeriodSelection::year(2023));
        PageDocument doc;
        draw(doc);

        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(headingsOf(doc.page(0)), c.headings);
        const QString pdf = dir.file(c.medium + QStringLiteral(".pdf"));
        ASSERT_TRUE(writePdf(doc, pdf).ok);
        // NFKC turns ligatures back into single letters, and also "m³" into "m3", so a word with a
        // superscript would no longer be found.
        const QString text = kz::test::pdfText(pdf).normalized(QString::NormalizationForm_KC);
        for (const char *word : c.pdfWords)
            EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    }
}

TEST_F(PeriodPrintout, MissingPrintNamesInAStoredFileShowTheNoticeAndPrintOn)
{
    // A file of an older version: the input captions only, read as it stands.
    QByteArray firstSetOnly(961, '\0');
    kz::test::putText(firstSetOnly, 31 * 1, QStringLiteral("Energiebuch"));
    // Replaces the complete caption file from SetUp. Only slot 1 is filled here, so the print
    // names in slots 13 to 22 are empty although the file exists. That sets this case apart from a
    // folder with no caption file, which prints without a notice.
    dir.write(QStringLiteral("Strom.Efk"), firstSetOnly);
    writeQuarter();
    choose(PeriodSelection::year(2023));
    PageDocument doc;
    draw(doc);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Information);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("        Bei Ihnen fehlen wahrscheinlich einige Eingabefeldbezeichnungen.          \n"
                             "  Wählen Sie im Menüpunkt >Sonstiges< \"Eingabefeldbezeichnung Kolvanderig\"     \n"
                             "  ergänzen Sie fehlende Eingabefelder oder klicken Sie auf Grundeinstellung.    \n"
                             "                           Lesen Sie bei Bedarf die entsprechende Hilfe.        \n"));
    // The caption headings stay empty; the fixed ones, the rows and the totals are there.
    EXPECT_EQ(headingsOf(doc.page(0)), QStringLiteral("Verbrauch/kWh|Gesamt/kWh|€/kWh|Gesamt|Diff."));
    // Missing captions affect only the headings; the rows do not depend on them, so all three
    // months are still printed.
    EXPECT_EQ(rowsOf(doc.page(0)).size(), 3);
    EXPECT_FALSE(totalsOf(doc.page(0)).isEmpty());
    // Printing must leave the stored captions as they are, byte for byte, and not fill the gaps by
    // itself.
    EXPECT_EQ(dir.read(QStringLiteral("Strom.Efk")), firstSetOnly);
}

TEST_F(PeriodPrintout, WithoutBookFileOnlyTheHeader)
{
    // No book has been written, so "Haus.Seg" does not exist. Choosing a period still works, as it
    // only changes the calculation state.
    choose(PeriodSelection::year(2023));
    PageDocument doc;
    draw(doc);
    ASSERT_EQ(doc.pageCount(), 1);
    // Only the header band. A book that exists but has no row in the period gets a closing band
    // and zero totals as well, which makes two.
    EXPECT_EQ(doc.page(0).rects().size(), 1u);
    EXPECT_NE(doc.page(0).findText(kPeriodPrintoutTitle), nullptr);
    EXPECT_TRUE(totalsOf(doc.page(0)).isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());

    // A waste-water book has no period printout: its preview stays empty.
    setBook(QStringLiteral(".Aeg"));
    TForm14 preview;
    // Returns false and draws no page when the medium has no variant. Nothing has to be cleaned up
    // in the preview afterwards.
    EXPECT_FALSE(drawPeriodPrintoutOfActiveBook(preview));
    EXPECT_TRUE(preview.pages().isEmpty());
}

TEST_F(PeriodPrintout, PrinterOutputAndRedrawAfterSpeichern)
{
    // The option's blanks must not reach the heading, which is looked for as "EUR/kWh" further
    // down.
    registerPeriodPrintout([] { return PrintoutOptions{QStringLiteral("  EUR ")}; });
    writeQuarter();
    const PeriodSelection year = PeriodSelection::year(2023).forAccount(kStrom);
    choose(year);
    ASSERT_TRUE(kz::calculation::dispatchPeriod({year, kStrom, kz::calculation::OutputTarget::Printer}));

    // A QPointer becomes null when its window is deleted, so the test can tell that the first
    // preview was really replaced and not just redrawn.
    QPointer<TForm14> first = Form14();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(printingState().PrintKind, PrintPeriod);
    EXPECT_TRUE(first->Button7->isHidden());
    EXPECT_TRUE(first->isVisible());
    ASSERT_EQ(first->pages().pageCount(), 1);
    EXPECT_EQ(first->windowTitle(), kPeriodPrintoutTitle);
    EXPECT_NE(first->pages().page(0).findText(QStringLiteral("EUR/kWh")), nullptr);

    // "Speichern >>" with two lines per page draws the printout anew in a fresh window.
    auto settings = std::make_unique<TForm15>();
    settings->openWindow();
    // Two lines per page turn the three rows into two pages, which shows that the redraw read the
    // settings just stored. The option with "EUR" needs no new registration.
    settings->RxSpinEdit3->setText(QStringLiteral("2"));
    settings->Button1->click();
    // Saving only schedules the old window for deletion. Without this step the pointer checked
    // next would still be set.
    processDeletes();
    EXPECT_TRUE(first.isNull());
    TForm14 *second = Form14();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->Button7->isHidden());
    ASSERT_EQ(second->pages().pageCount(), 2);
    EXPECT_EQ(rowsOf(second->pages().page(0)).size(), 2);
    EXPECT_EQ(rowsOf(second->pages().page(1)).size(), 1);
    EXPECT_FALSE(totalsOf(second->pages().page(1)).isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
    settings.reset();
}

TEST_F(PeriodPrintout, APreviewTakesTheWindowColourAndAMediumWithoutPrintoutIsTold)
{
    registerPeriodPrintout();
    // The colour value has red in its lowest byte, so 0x0000FF becomes QColor(255, 0, 0). The
    // panel colour is set to green, so that taking the wrong one of the two would be noticed.
    kz::datafiles::fileHelpers().FarbRec.setWindowColor(0x0000FF);
    kz::datafiles::fileHelpers().FarbRec.setPanelColor(0x00FF00);
    writeQuarter();
    const PeriodSelection year = PeriodSelection::year(2023).forAccount(kStrom);
    choose(year);
    ASSERT_TRUE(kz::calculation::dispatchPeriod({year, kStrom, kz::calculation::OutputTarget::Printer}));
    ASSERT_NE(Form14(), nullptr);
    EXPECT_EQ(Form14()->Panel1->palette().color(QPalette::Window), QColor(255, 0, 0));
    // The first preview has to be gone before the second dispatch, or the check for no open window
    // would find the old one.
    closeCurrentPreview();
    processDeletes();

    setBook(QStringLiteral(".Aeg"));
    writeBook({Month(QStringLiteral("Abwasser"), 2023, 1).reading(10)});
    // The request counts as handled even though the medium has no printout: the result is true, a
    // message names the medium, and no preview opens.
    ASSERT_TRUE(
        kz::calculation::dispatchPeriod({year, QStringLiteral("Abwasser"), kz::calculation::OutputTarget::Printer}));
    EXPECT_EQ(Form14(), nullptr);
    ASSERT_EQ(dialogs.messageTexts().size(), 1);
    EXPECT_TRUE(dialogs.messageTexts().front().contains(QStringLiteral(">Abwasser<")));
}

TEST_F(PeriodPrintout, PdfOfASmallElectricityBook)
{
    writeQuarter();
    // Two lines per page spread the three rows over two pages, so the PDF page count also proves
    // that page breaks are carried over.
    writeSettings(2);
    choose(PeriodSelection::year(2023));
    PageDocument doc;
    draw(doc);
    const QString pdf = dir.file(QStringLiteral("Haus.pdf"));
    ASSERT_TRUE(writePdf(doc, pdf).ok);

    EXPECT_EQ(kz::test::pdfPageCount(pdf), 2);
    // Ligatures ("ﬀ") read back as their letters.
    const QString text = kz::test::pdfText(pdf).normalized(QString::NormalizationForm_KC);
    for (const char *expected :
         {"Kolvanderigbuch berechnen", "Zähler", "Verbrauch/kWh", "Guth./Nachz.", "Diff.",
          "Zahlbar Gesamt :", "205,00 €", "Bereits gezahlt :", "240,00 €", "Guthaben :", "35,00 €", "Seite"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(PeriodPrintout, WaterWithAndWithoutWasteWater)
{
    setBook(QStringLiteral(".Weg"));
    // The supplier data's waste-water fee 1,50 stands in for the record's 0.
    QByteArray supplier(1976, '\0');
    kz::test::putDouble(supplier, 1080, 1.5);
    writeSupplierData(supplier);
    const QString w = QStringLiteral("Wasser");
    writeBook({Month(w, 2022, 12).reading(100),
               Month(w, 2023, 1).reading(110).price(2).baseFee(3).instalment(30).area(100).areaPrice(0.05)});
    choose(PeriodSelection::year(2023));
    struct Case
    {
        bool waste;
        QString headings;
        QString row;
        QString totals;
    };
    // 110 - 100 = 10 m³ at 2 € plus the base fee of 3 gives 23, and 30 paid leaves 7. With waste
    // water, 10 * 1.50 = 15 and the area of 100 * 0.05 = 5 add 20, so the same payment ends at 7 -
    // 20 = -13. The water columns stay the same; only the difference and the added columns change.
    const Case cases[] = {
        {false, "Jahr|Monat|Zähler|Verbrauch|Gesamt|€/m³|Grundpreis|Gesamt|Abschlag|Guth./Nachz.|Diff.",
         "2023|Januar|110,00|10,00 m³|10,00 m³|2,0000 €|3,00 €|23,00 €|30,00 €|0,00 €|7,00 €",
         "Zahlbar Wasser :|23,00 €|Bereits gezahlt :|30,00 €|Guthaben :|7,00 €"},
        {true,
         "Jahr|Monat|Zähler|Verbrauch|Gesamt|€/m³|Grundpreis|Gesamt|Abschlag|Guth./Nachz.|Diff.|€/Schmutzw.|"
         "€/Fläche|€/Abwasser",
         "2023|Januar|110,00|10,00 m³|10,00 m³|2,0000 €|3,00 €|23,00 €|30,00 €|0,00 €|-13,00 €|15,00 €|5,00 €|20,00 €",
         "Zahlbar Wasser :|23,00 €|Bereits gezahlt :|30,00 €|Noch zu zahlen :|-13,00 €|Abwasser :|20,00 €"},
    };
    for (const Case &c : cases) {
        setOptions(c.waste);
        PageDocument doc;
        draw(doc);
        const Page &page = doc.page(0);
        EXPECT_EQ(headingsOf(page), c.headings) << c.waste;
        EXPECT_EQ(rowsOf(page), QStringList{c.row}) << c.waste;
        EXPECT_EQ(lineOf(page, QStringLiteral("Zahlbar Wasser :")), c.totals) << c.waste;
        // The three extra columns need room, so the base fee moves from 465 to 390 when waste
        // water is printed.
        EXPECT_EQ(findTrimmed(page, QStringLiteral("3,00 €"))->at.x(), 6 + (c.waste ? 390 : 465));
    }

    // No record in the period: header, closing band and totals of zero.
    choose(PeriodSelection::year(2024));
    // The options of the last case are still registered, so the waste-water total is printed here
    // too, as zero.
    PageDocument doc;
    draw(doc);
    EXPECT_TRUE(rowsOf(doc.page(0)).isEmpty());
    EXPECT_EQ(doc.page(0).rects().size(), 2u);
    EXPECT_EQ(lineOf(doc.page(0), QStringLiteral("Zahlbar Wasser :")),
              QStringLiteral("Zahlbar Wasser :|0,00 €|Bereits gezahlt :|0,00 €|0,00 €|Abwasser :|0,00 €"));
}

TEST_F(PeriodPrintout, WithWasteWaterTheInstalmentsPayForBoth)
{
    setBook(QStringLiteral(".Weg"));
    // Two years of 100 m³ at 2,00: 400 of water; a fee of 3,00: 600 of waste water.
    const QString w = QStringLiteral("Wasser");
    struct Case
    {
        bool waste;
        double instalment; // of each year
        QString totals;
        QString resultDiff; // the result window's "Diff" sum
    };
    // Paid is twice the instalment. Without waste water 772 - 400 = 372 remain; with it 772 - 400
    // - 600 = -228. Instalments of 500 meet the 1000 exactly, so no label stands before the zero,
    // and 600 each leaves 1200 - 1000 = 200.
    const Case cases[] = {
        {false, 386, "Zahlbar Wasser :|400,00 €|Bereits gezahlt :|772,00 €|Guthaben :|372,00 €", "372,00 €"},
        {true, 386,
         "Zahlbar Wasser :|400,00 €|Bereits gezahlt :|772,00 €|Noch zu zahlen :|-228,00 €|Abwasser :|600,00 €",
         "-228,00 €"},
        {true, 500, "Zahlbar Wasser :|400,00 €|Bereits gezahlt :|1.000,00 €|0,00 €|Abwasser :|600,00 €", "0,00 €"},
        {true, 600, "Zahlbar Wasser :|400,00 €|Bereits gezahlt :|1.200,00 €|Guthaben :|200,00 €|Abwasser :|600,00 €",
         "200,00 €"},
    };
    for (const Case &c : cases) {
        writeBook({Month(w, 2022, 12).reading(0),
                   Month(w, 2023, 6).reading(100).price(2).wasteWaterFee(3).instalment(c.instalment),
                   Month(w, 2024, 6).reading(200).price(2).wasteWaterFee(3).instalment(c.instalment)});
        choose(PeriodSelection::years(2023, 2024));
        setOptions(c.waste);
        PageDocument doc;
        draw(doc);
        EXPECT_EQ(lineOf(doc.page(0), QStringLiteral("Zahlbar Wasser :")), c.totals) << c.instalment;

        // The result window's table is built from the same book and period but gets the
        // waste-water choice directly, not through the registered options. Both have to arrive at
        // the same difference, so a change to one calculation must be made in the other as well.
        const auto settings = kz::calculation::readPeriodTableSettings(w, {QStringLiteral("  €"), 0, c.waste});
        const auto table = kz::calculation::periodTableOfState(kz::datafiles::PeriodTableKind::Water,
                                                               kz::datafiles::activeBookPath(), settings);
        EXPECT_EQ(table.sums.value(10), c.resultDiff) << c.instalment;
    }
}

TEST_F(PeriodPrintout, FuelRowsByRecordingModeWithAverages)
{
    setBook(QStringLiteral(".Peg"));
    const QString p = QStringLiteral("Pellet");
    writeBook({Month(p, 2023, 1).initial(200).amount(1000).pricePerKg(0.3).purchase(500, 150),
               Month(p, 2023, 2).amount(1300).pricePerKg(0.32).stock(700)});
    choose(PeriodSelection::year(2023));
    struct Case
    {
        std::int32_t mode;
        QStringList rows;
        QString sums;
        QString averages;
    };
    // The costs are quantity times price: 1000 * 0.30 = 300 and 1300 * 0.32 = 416 in mode 0, 800 *
    // 0.30 = 240 and 300 * 0.32 = 96 in mode 1. The monthly averages divide the sums by the two
    // printed rows: 2300 / 2 = 1150 Kg and 716 / 2 = 358 €.
    const Case cases[] = {
        // "Menge" is the month's consumption.
        {0,
         {"2023|Januar|1.000,00 Kg|0,30 €|300,00 €|500,00 Kg|150,00 €||0,00 Kg|",
          "2023|Februar|1.300,00 Kg|0,32 €|416,00 €|0,00 Kg|0,00 €||700,00 Kg|"},
         "Gesamt  :|2.300,00 Kg|Ø 0,31 €|716,00 €|500,00 Kg|150,00 €",
         "Ø  Monatsverbrauch :|1.150,00 Kg|Ø Monatskosten  :|358,00 €"},
        // "Menge" is a meter: 1000 - 200, then 1300 - 1000.
        {1,
         {"2023|Januar|800,00 Kg|0,30 €|240,00 €|500,00 Kg|150,00 €||0,00 Kg|",
          "2023|Februar|300,00 Kg|0,32 €|96,00 €|0,00 Kg|0,00 €||700,00 Kg|"},
         "Gesamt  :|1.100,00 Kg|Ø 0,31 €|336,00 €|500,00 Kg|150,00 €",
         "Ø  Monatsverbrauch :|550,00 Kg|Ø Monatskosten  :|168,00 €"},
    };
    for (const Case &c : cases) {
        setOptions(true, c.mode);
        PageDocument doc;
        draw(doc);
        const Page &page = doc.page(0);
        EXPECT_EQ(rowsOf(page), c.rows) << c.mode;
        EXPECT_EQ(lineOf(page, QStringLiteral("Gesamt  :")), c.sums) << c.mode;
        EXPECT_EQ(lineOf(page, QStringLiteral("Ø  Monatsverbrauch :")), c.averages) << c.mode;
        // Fuel printouts name the book with its extension, unlike those for electricity and water.
        EXPECT_EQ(lineAt(page, 55), QStringLiteral("Kolvanderigbuch|: Haus.Peg|Jahr|: 2023"));
    }

    // No printed row: the averages are 0, never a division by zero.
    choose(PeriodSelection::year(2024));
    PageDocument doc;
    draw(doc);
    EXPECT_EQ(lineOf(doc.page(0), QStringLiteral("Gesamt  :")),
              QStringLiteral("Gesamt  :|0,00 Kg|Ø 0,00 €|0,00 €|0,00 Kg|0,00 €"));
    EXPECT_EQ(lineOf(doc.page(0), QStringLiteral("Ø  Monatsverbrauch :")),
              QStringLiteral("Ø  Monatsverbrauch :|0,00 Kg|Ø Monatskosten  :|0,00 €"));
}

TEST_F(PeriodPrintout, PhotovoltaicsRowsSeparatorsAndDayExactInfo)
{
    setBook(QStringLiteral(".Veg"));
    const QString v = QStringLiteral("Photovoltaik");
    // A start of "-1" means that none is given. The count then goes on from the previous month, or
    // from 0 when there is none: January's grid meter runs from 0 to 300, February's from 300 to
    // 400.
    writeBook({Month(v, 2023, 1).pvStarts("5000", "1000", "-1").pv(5600, 1250, 300).gridPrice(0.3).tariff(0.08),
               Month(v, 2023, 2).pvStarts("-1", "-1", "-1").pv(6000, 1350, 400).gridPrice(0.3).tariff(0.08)});
    choose(PeriodSelection::year(2023));
    for (int leftMargin : {0, 20}) {
        // Written anew for each margin, as the printout takes it from the stored settings. Rows
        // move with the margin and rules do not, so both values are needed to tell the two apart.
        writeSettings(50, leftMargin);
        PageDocument doc;
        draw(doc);
        const Page &page = doc.page(0);
        // Generation 600, feed-in 250, grid 300 (from 0): own use 350 at 0,30, feed-in at 0,08.
        EXPECT_EQ(
            rowsOf(page, leftMargin + 6),
            QStringList({"2023|Januar|600,00|250,00|0,080 €|20,00 €|300,00|0,300 €|-90,00 €|350,00|105,00 €|35,00 €",
                         "2023|Februar|400,00|100,00|0,080 €|8,00 €|100,00|0,300 €|-30,00 €|300,00|90,00 €|68,00 €"}))
            << leftMargin;
        // The last column is feed-in pay less grid cost plus the value of own use: 20 - 90 + 105 =
        // 35 in January, 8 - 30 + 90 = 68 in February, 103 together.
        EXPECT_EQ(lineOf(page, QStringLiteral("Gesamt :")),
                  QStringLiteral(
                      "Gesamt :|1.000,00|350,00|0,080 €|28,00 €|400,00|0,300 €|-120,00 €|650,00|195,00 €|103,00 €"));
        // Divides by the two months. The total consumption is own use plus grid supply: (650 +
        // 400) / 2 = 525 kWh.
        EXPECT_EQ(lineOf(page, QStringLiteral("Ø Monat Ertrag :")),
                  QStringLiteral(
                      "Ø Monat Ertrag :|500,00 kWh|Ø Monat Gesamtverbrauch :|525,00 kWh|Ø Monats Gewinn :|51,50 €"));
        // The rules stand at the same page x whatever the left margin.
        QList<int> ruleXs;
        // Rules are drawn as very narrow rectangles, so the width tells them from the bands. The
        // three positions appear twice in drawing order, because the rules are drawn in two
        // separate sets.
        for (const RectOp *r : page.rects())
            if (r->rect.width() <= 2)
                ruleXs << r->rect.left();
        EXPECT_EQ(ruleXs, QList<int>({201, 401, 576, 201, 401, 576})) << leftMargin;
        EXPECT_EQ(lineAt(page, 55), QStringLiteral("Kolvanderigbuch|: Haus.Veg|Jahr|: 2023"));
    }

    // For a period given in days this printout replaces month and year in the info block by the
    // first and last date. The margin of 20 is still stored, but lineAt compares only y.
    choose(PeriodSelection::days(QDate(2023, 1, 15), QDate(2023, 2, 10)));
    PageDocument doc;
    draw(doc);
    EXPECT_EQ(lineAt(doc.page(0), 40), QStringLiteral("Energieart|: Photovoltaik|Datum von|: 15.01.2023"));
    EXPECT_EQ(lineAt(doc.page(0), 55), QStringLiteral("Kolvanderigbuch|: Haus.Veg|Datum bis|: 10.02.2023"));
}
