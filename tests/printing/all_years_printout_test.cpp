// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/all_years_printout.h"
#include "printing/windows/period_printout.h"

#include "calculation/book_fixture.h"
#include "calculation/windows/result_window.h"
#include "captions/captions_state.h"
#include "datafiles/book_files.h"
#include "datafiles/record_test_support.h"
#include "platform/clock.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/widgets/spin_edit.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/print_output.h"
#include "printing/windows/printer_settings_window.h"
#include "printing_test_support.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using namespace kz::printing;
using kz::test::Month;

namespace {

// Writes small books to disk, draws the all-years printout from them and compares the drawn lines
// as text. The active book's extension selects the medium, the medium and the waste-water option
// select the variant, and the drawing fills a page document whose texts are read back by their
// height on the page. Book, options and clock are global state, so they are set before drawing and
// put back after each test. Further tests go through the print command, the preview and the
// settings window instead of drawing directly.
const QString kStrom = QStringLiteral("Strom");

// Joins the trimmed texts of one exact height in the order they were drawn, with no sorting by x.
// An empty cell stays as an empty part, which is why a missing purchase date shows up as "||" in
// the expected rows.
QString lineAt(const Page &page, int y)
{
    QStringList parts;
    for (const TextOp *t : page.texts())
        if (t->at.y() == y)
            parts << t->text.trimmed();
    return parts.join(u'|');
}

// The year rows: lines under the band whose first text is a year of four digits.
QStringList rowsOf(const Page &page)
{
    // The left alignment keeps a four-digit number in a column aligned otherwise from being taken
    // for a year. The height limit of 120 leaves out the page header and the band.
    QStringList rows;
    for (const TextOp *t : page.texts())
        if (t->at.y() > 120 && t->text.trimmed().size() == 4 && t->text.trimmed().toInt() > 1900 &&
            t->align == TextAlign::Left)
            rows << lineAt(page, t->at.y());
    return rows;
}

// Finds the totals by their label and gives an empty string when there is none. The waste-water
// and photovoltaic variants print totals without the label, so their tests need another way to
// reach that line.
QString sumsOf(const Page &page)
{
    for (const TextOp *t : page.texts())
        if (t->text.trimmed() == QStringLiteral("Summen"))
            return lineAt(page, t->at.y());
    return {};
}

// Every test starts on the electricity book Haus.Seg with the day fixed at 9 March 2024, the date
// expected in the page header. The scripted dialogs are a member and so exist before SetUp and
// until after TearDown.
class AllYearsPrintout : public kz::test::PrintingTest
{
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        kz::captions::resetCaptionsState();
        kz::clock::setToday(QDate(2024, 3, 9));
        setBook(QStringLiteral(".Seg"));
    }
    void TearDown() override
    {
        // The preview goes first, and its deferred deletion is delivered by hand because no event
        // loop runs here. Only then are the hooks cleared. Registering the period printout again
        // without an argument replaces the options a test may have put in, which would otherwise
        // reach the next test.
        closeCurrentPreview();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clearPrintingHooks();
        registerPeriodPrintout();
        kz::clock::setToday(QDate());
        kz::captions::resetCaptionsState();
        PrintingTest::TearDown();
    }
    void setBook(const QString &extension) { kz::datafiles::setActiveBook(QStringLiteral("Haus"), extension); }
    void writeBook(std::initializer_list<Month> months)
    {
        // The records are written back to back under the active book's name and extension, so
        // setBook has to come before this call.
        QByteArray bytes;
        for (const Month &m : months)
            bytes += kz::datafiles::BookRecord(m).bytes();
        const auto &files = kz::datafiles::fileHelpers();
        dir.write(files.ActiveBookName + files.ActiveBookExtension, bytes);
    }
    void writeLinesPerPage(int lines)
    {
        // Block 2 holds the page settings of this printout, the same block the settings window
        // selects when opened from its preview. The remaining blocks keep their defaults.
        kz::datafiles::PrinterSettingsRecord record;
        record.setDefaults();
        auto block = record.block(2);
        block.setLinesPerPage(lines);
        record.setBlock(2, block);
        ASSERT_TRUE(kz::datafiles::WritePrinterSettings(record).ok);
    }
    void setWasteWater(bool on)
    {
        // The third option is the waste-water choice: 1 draws the additional columns, 0 leaves
        // them out. The lambda holds its own copy of the value, as it is called later, during
        // drawing.
        registerPeriodPrintout([on] { return PrintoutOptions{{}, 0, on ? 1 : 0}; });
    }
    void setOptions(const PrintoutOptions &options)
    {
        registerPeriodPrintout([options] { return options; });
    }
    // The line drawn last: the totals.
    static QString lastLine(const Page &page) { return lineAt(page, page.texts().back()->at.y()); }
    void draw(PageDocument &doc)
    {
        // The variant depends on both the active medium and the current options, so book and
        // options must be in place before this call. With no variant the test is marked as failed
        // but goes on with an undrawn document.
        const auto *variant = allYearsVariantForMedium(kz::datafiles::fileHelpers().ActiveMedium,
                                                       printoutOptions().waterWithWasteWater == 1);
        EXPECT_NE(variant, nullptr);
        if (variant)
            drawAllYearsPrintout(doc, *variant);
    }
    // 2023: 1000 → 1250 from the initial reading, then 1400 from the previous; 2024: a legacy reading 1234.
    void writeBaseBook()
    {
        // The 2024 record holds 99 as its reading and 1500 as its legacy value. The expected
        // 100,00 is 1500 - 1400, so the legacy value is the one that counts and the 99 is passed
        // over.
        writeBook({Month(kStrom, 2023, 1).initial(1000).reading(1250).price(0.3).baseFee(10).instalment(100),
                   Month(kStrom, 2023, 2).reading(1400).price(0.3).baseFee(10).instalment(100),
                   Month(kStrom, 2024, 1).reading(99).legacy(1500).price(0.3)});
    }

    kz::ui::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(AllYearsPrintout, BaseRowsSumsAndInfo)
{
    writeBaseBook();
    PageDocument doc;
    draw(doc);
    ASSERT_EQ(doc.pageCount(), 1);
    const Page &page = doc.page(0);
    EXPECT_EQ(doc.Title(), kAllYearsPrintoutTitle);
    // 250 + 150 at 0,30 plus two base fees: 140,00; 200 paid: 60,00 or 30 %. 2024 counts from 1400.
    EXPECT_EQ(rowsOf(page), QStringList({"2023|2|400,00|0,3000 €|20,00 €|140,00 €|200,00 €|0,00 €|60,00 €|30,00 %",
                                         "2024|1|100,00|0,3000 €|0,00 €|30,00 €|0,00 €|0,00 €|-30,00 €|0,00 %"}));
    // The total percentage comes from the summed money: 60,00 - 30,00 leaves 30,00 of 200,00 paid,
    // which is 15 %.
    EXPECT_EQ(sumsOf(page),
              QStringLiteral("Summen|3|500,00|Ø 0,3000 €|20,00 €|170,00 €|200,00 €|0,00 €|30,00 €|Ø   15,00 %"));
    EXPECT_EQ(lineAt(page, 70), QStringLiteral("Seite 1|Erstellt am|: 09.03.2024"));
    EXPECT_NE(page.findText(QStringLiteral("Verbrauch/kWh")), nullptr);
    EXPECT_NE(page.findText(QStringLiteral("Diff./€")), nullptr);
}

// Gas prints two amounts, the metered volume and the energy after the factor. In 2024 the reading
// is still 100, so nothing is used or charged, and the 50,00 paid is cancelled by the credit of
// -50,00.
TEST_F(AllYearsPrintout, GasRawAndEnergyAndZeroPercentages)
{
    setBook(QStringLiteral(".Geg"));
    const QString gas = QStringLiteral("Gas");
    writeBook({Month(gas, 2023, 1).initial(0).reading(100).factor(10).price(0.1),
               Month(gas, 2024, 1).reading(100).price(0.1).instalment(50).credit(-50)});
    PageDocument doc;
    draw(doc);
    const Page &page = doc.page(0);
    // 100 m³ give 1000 kWh at 0,10; no instalment gives 0 %; a difference of 0 too.
    EXPECT_EQ(rowsOf(page),
              QStringList({"2023|1|100,00|1.000,00|0,1000 €|0,00 €|100,00 €|0,00 €|0,00 €|-100,00 €|0,00 %",
                           "2024|1|0,00|0,00|0,1000 €|0,00 €|0,00 €|50,00 €|-50,00 €|0,00 €|0,00 %"}));
    // Over both years the difference is -100,00 and the payments are 50,00, hence -200 %.
    // Averaging the yearly percentages would give 0, so this case tells the two ways of reckoning
    // apart.
    EXPECT_EQ(sumsOf(page).split(u'|').last(), QStringLiteral("Ø -200,00 %"));
}

// The limit counts year rows, not records. Five years at two a page give 2, 2 and 1. Two years
// fill the first page exactly, and the totals then move to a second page that has a header but no
// rows.
TEST_F(AllYearsPrintout, PagesOfLinesPerPageYearRows)
{
    writeLinesPerPage(2);
    struct Case
    {
        int years;
        QList<int> rowsPerPage;
    };
    for (const Case &c : {Case{5, {2, 2, 1}}, Case{2, {2, 0}}}) {
        QByteArray bytes;
        for (int y = 0; y < c.years; ++y)
            bytes += kz::datafiles::BookRecord(Month(kStrom, 2020 + y, 1).reading(10 * y)).bytes();
        dir.write(QStringLiteral("Haus.Seg"), bytes);
        PageDocument doc;
        draw(doc);
        QList<int> rows;
        for (int p = 0; p < doc.pageCount(); ++p)
            rows << int(rowsOf(doc.page(p)).size());
        EXPECT_EQ(rows, c.rowsPerPage) << c.years;
        EXPECT_FALSE(sumsOf(doc.page(doc.pageCount() - 1)).isEmpty()) << c.years;
        // The last page's header must carry the number of pages, so the numbering runs on to the
        // page that may hold only the totals.
        EXPECT_EQ(lineAt(doc.page(doc.pageCount() - 1), 70).split(u'|').first(),
                  QStringLiteral("Seite %1").arg(doc.pageCount()));
    }
}

TEST_F(AllYearsPrintout, WaterWasteWaterCharges)
{
    setBook(QStringLiteral(".Weg"));
    // The supplier data's fee 2,50 stands in for a record's 0.
    QByteArray supplier(1976, '\0');
    // Puts the fee as a double at its byte offset in an otherwise zero supplier record. The 2024
    // water record has no waste-water fee of its own, so its 84 - 80 = 4 m³ are charged at 2,50,
    // giving 10,00.
    kz::test::putDouble(supplier, 1080, 2.5);
    writeSupplierData(supplier);
    const QString w = QStringLiteral("Wasser");
    QByteArray bytes;
    for (int m = 1; m <= 10; ++m)
        bytes += kz::datafiles::BookRecord(
                     Month(w, 2023, m).reading(8 * m).price(1).wasteWaterFee(2).area(100).areaPrice(0.05))
                     .bytes();
    bytes += kz::datafiles::BookRecord(Month(w, 2024, 1).reading(84).price(1)).bytes();
    dir.write(QStringLiteral("Haus.Weg"), bytes);
    setWasteWater(true);
    PageDocument doc;
    draw(doc);
    const Page *page = &doc.page(0);
    // 80 m³ at fee 2,00: 160,00; 100 m² at 0,05 ten times: 50,00; the costs stay 80,00.
    const QStringList rows = rowsOf(*page);
    // The row list must have both years before it is indexed. In 2023 nothing was paid, so the
    // difference is 0 - 80,00 for water - 210,00 for waste water = -290,00, although the cost
    // column stays at 80,00.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0],
              QStringLiteral(
                  "2023|10|80,00 m³|1,0000 €|0,00 €|80,00 €|0,00 €|0,00 €|-290,00 €|0,00 %|160,00 €|50,00 €|210,00 €"));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("2024|1|4,00 m³|"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("|10,00 €|0,00 €|10,00 €"))) << rows[1].toStdString();
    EXPECT_TRUE(sumsOf(*page).isEmpty()); // with waste water the totals line has no label
    // The print names of the water book's own captions head the money columns.
    for (const char *heading : {"Grundpreis", "Abschlag", "Guth./Nachz."})
        EXPECT_NE(page->findText(QString::fromUtf8(heading)), nullptr) << heading;

    setWasteWater(false);
    // Drawing into the same document starts it over: page 0 must now show the narrower row, with a
    // difference of only -80,00. The page pointer is fetched again and the one from the first
    // drawing is not used further.
    draw(doc);
    page = &doc.page(0);
    EXPECT_EQ(rowsOf(*page).value(0),
              QStringLiteral("2023|10|80,00 m³|1,0000 €|0,00 €|80,00 €|0,00 €|0,00 €|-80,00 €|0,00 %"));
    EXPECT_EQ(page->findText(QStringLiteral("€/Abwasser")), nullptr);
}

// The mean to be avoided is (0,35 + 0 + 0,20 + 0,30) / 4 = 0,2125, where the empty year 2021
// counts as 0. The expected one is (0,30 + 0,40 + 0,20 + 0,30) / 4 = 0,30.
TEST_F(AllYearsPrintout, TotalsAveragePriceIsOverEveryRecordPriced)
{
    // 2020: 0,30 and 0,40; 2021 no record; 2022: 0,20; 2023: 0,30: on average 0,30, not
    // the mean of the yearly averages (0,2125).
    struct Case
    {
        QString extension;
        QString average; // as the totals line prints it
    };
    const Case cases[] = {
        {QStringLiteral(".Seg"), QStringLiteral("Ø 0,3000 €")}, {QStringLiteral(".Feg"), QStringLiteral("Ø 0,3000 €")},
        {QStringLiteral(".Geg"), QStringLiteral("Ø 0,3000 €")}, {QStringLiteral(".Weg"), QStringLiteral("Ø 0,3000 €")},
        {QStringLiteral(".Peg"), QStringLiteral("0,30 €")},     {QStringLiteral(".Heg"), QStringLiteral("0,30 €")},
        {QStringLiteral(".Veg"), QStringLiteral("0,3000 €")},
    };
    setWasteWater(false);
    for (const Case &c : cases) {
        setBook(c.extension);
        const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
        // One builder serves all seven media by filling the price and amount fields of each. The
        // variant drawn picks out its own, and the factor of 1 keeps gas energy equal to the
        // volume read.
        const auto priced = [&](int year, int month, double reading, double price) {
            Month m(medium, year, month);
            return m.reading(reading).price(price).factor(1).amount(reading).pricePerKg(price).gridPrice(price).pv(
                reading, 0, reading);
        };
        writeBook(
            {priced(2020, 1, 10, 0.3), priced(2020, 2, 20, 0.4), priced(2022, 1, 30, 0.2), priced(2023, 1, 40, 0.3)});
        PageDocument doc;
        draw(doc);
        // The average has to equal a whole cell of the line, so "0,30 €" is not met by a cell
        // reading "0,3000 €". The last line is used because not every medium labels its totals.
        EXPECT_TRUE(lastLine(doc.page(0)).split(u'|').contains(c.average))
            << medium.toStdString() << ": " << lastLine(doc.page(0)).toStdString();
    }
}

TEST_F(AllYearsPrintout, MissingBookAndCommand)
{
    // A book gone since the scan: header, closing band, zero totals.
    PageDocument doc;
    // No book has been written at this point. Drawing still gives a complete page with two bands
    // and zero totals, whereas the command further down refuses a book without records.
    draw(doc);
    EXPECT_TRUE(rowsOf(doc.page(0)).isEmpty());
    EXPECT_EQ(doc.page(0).rects().size(), 2u);
    EXPECT_EQ(sumsOf(doc.page(0)),
              QStringLiteral("Summen|0|0,00|Ø 0,0000 €|0,00 €|0,00 €|0,00 €|0,00 €|0,00 €|Ø    0,00 %"));

    // The command: an empty book and a waste-water book are told, no flag, no preview.
    dir.write(QStringLiteral("Haus.Seg"), {});
    EXPECT_FALSE(openAllYearsPrintout());
    setBook(QStringLiteral(".Aeg"));
    writeBook({Month(QStringLiteral("Abwasser"), 2023, 1).reading(10)});
    EXPECT_FALSE(openAllYearsPrintout());
    ASSERT_EQ(dialogs.messageTexts().size(), 2);
    EXPECT_TRUE(dialogs.messageTexts()[0].contains(QStringLiteral("keine Daten vorhanden")));
    EXPECT_TRUE(dialogs.messageTexts()[1].contains(QStringLiteral(">Abwasser<")));
    // A refused command must leave the shared printing state untouched, so the kind, the rerender
    // flag and the preview are all checked after both refusals.
    EXPECT_EQ(printingState().PrintKind, 0);
    EXPECT_EQ(printingState().LayoutRerender, 0);
    EXPECT_EQ(Form14(), nullptr);

    // A book with records: flags, a preview, and "Speichern >>" draws it again.
    registerAllYearsPrintout();
    setBook(QStringLiteral(".Seg"));
    writeBaseBook();
    ASSERT_TRUE(openAllYearsPrintout());
    EXPECT_EQ(printingState().PrintKind, PrintAllYears);
    EXPECT_EQ(printingState().LayoutRerender, 1);
    ASSERT_NE(Form14(), nullptr);
    EXPECT_EQ(Form14()->pages().Title(), kAllYearsPrintoutTitle);
    ASSERT_NE(redrawHook(PrintAllYears), nullptr);
    // The hook is given a second preview of the test's own, which shows that it draws into the
    // form passed to it and not just into the open one.
    TForm14 fresh;
    (*redrawHook(PrintAllYears))(&fresh);
    EXPECT_FALSE(sumsOf(fresh.pages().page(0)).isEmpty());

    const QString pdf = dir.file(QStringLiteral("Gesamt.pdf"));
    ASSERT_TRUE(writePdf(Form14()->pages(), pdf).ok);
    // Text taken from a PDF can contain ligatures or special spaces. The KC form folds these into
    // plain characters so that the searches below can match.
    const QString text = kz::test::pdfText(pdf).normalized(QString::NormalizationForm_KC);
    for (const char *expected : {"Kolvanderigbuch Gesamtberechnen", "Summen", "30,00 %"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

// The mode is the second option. Mode 0 takes each amount as the quantity used, mode 1 takes it as
// a meter reading and subtracts the one before.
TEST_F(AllYearsPrintout, FuelYearsByRecordingMode)
{
    setBook(QStringLiteral(".Peg"));
    const QString p = QStringLiteral("Pellet");
    struct Case
    {
        std::int32_t mode;
        std::function<void()> write;
        QStringList rows;
        QString sums;
    };
    const Case cases[] = {
        // Amounts as entered, each at its own price: 300 × 0,30 + 250 × 0,32 = 170,00; 0,62 / 3 = 0,21.
        // 2024 carries no price; its last purchase date is none of 2023's. February's date
        // buys nothing and names no purchase.
        {0,
         [&] {
             // Averages divide by every record, priced or not: 550 / 3 = 183,33 Kg and 170,00 / 3
             // = 56,67 € for 2023. In the totals the price is 0,62 / 5 = 0,124, printed as 0,12.
             writeBook({Month(p, 2023, 1).amount(300).pricePerKg(0.3).purchase(500, 150).purchaseDate("05.01.2023"),
                        Month(p, 2023, 2).amount(250).pricePerKg(0.32).purchaseDate("20.02.2023"),
                        Month(p, 2023, 3).amount(0).pricePerKg(0).stock(650), Month(p, 2024, 1).amount(100),
                        Month(p, 2024, 2).amount(50).stock(550)});
         },
         {"2023|3|550,00 Kg|0,21 €|170,00 €|183,33 Kg|56,67 €|500,00 Kg|05.01.2023|650,00 Kg",
          "2024|2|150,00 Kg|0,00 €|0,00 €|75,00 Kg|0,00 €|0,00 Kg||550,00 Kg"},
         // The monthly averages of all years: 700 / 5 and 170,00 / 5, as the all-years table shows them.
         "Summen|5|700,00 Kg|0,12 €|170,00 €|140,00 Kg|34,00 €|500,00 Kg"},
        // A tank meter: 1000 from its start 200, then 1300 from the full reading before.
        {1,
         [&] {
             // The differences are 1000 - 200 = 800 and 1300 - 1000 = 300. They cost 800 × 0,30 +
             // 300 × 0,32 = 336,00, which over two months is 168,00.
             writeBook({Month(p, 2023, 1).amount(1000).initial(200).pricePerKg(0.3),
                        Month(p, 2023, 2).amount(1300).pricePerKg(0.32)});
         },
         {"2023|2|1.100,00 Kg|0,31 €|336,00 €|550,00 Kg|168,00 €|0,00 Kg||0,00 Kg"},
         "Summen|2|1.100,00 Kg|0,31 €|336,00 €|550,00 Kg|168,00 €|0,00 Kg"},
    };
    for (const Case &c : cases) {
        c.write();
        setOptions({{}, c.mode, 1});
        PageDocument doc;
        draw(doc);
        const Page &page = doc.page(0);
        EXPECT_EQ(rowsOf(page), c.rows) << c.mode;
        EXPECT_EQ(sumsOf(page), c.sums) << c.mode;
        EXPECT_EQ(lineAt(page, 55), QStringLiteral("Kolvanderigbuch|: Haus.Peg")) << c.mode;
        for (const char *heading : {"Ø €/ Kg", "Gesamt €", "Ø Monat  Kg", "Ø Monat €"})
            EXPECT_NE(page.findText(QString::fromUtf8(heading)), nullptr) << heading;
    }

    // The print command opens it like any other medium's.
    ASSERT_TRUE(openAllYearsPrintout());
    ASSERT_NE(Form14(), nullptr);
    // The tank-meter case is still the active book and option, and it has records of 2023 alone,
    // hence one row.
    EXPECT_EQ(rowsOf(Form14()->pages().page(0)).size(), 1);
    EXPECT_TRUE(dialogs.messageTexts().isEmpty());
}

TEST_F(AllYearsPrintout, PhotovoltaicYearsAtEachRecordsOwnPrices)
{
    setBook(QStringLiteral(".Veg"));
    const QString v = QStringLiteral("Photovoltaik");
    setOptions({QStringLiteral("  €"), 0, 1});
    struct Case
    {
        QList<Month> book;
        QStringList rows;
        QString totals;
    };
    // The pv values are meter readings for yield, feed-in and grid. The first grid reading of 300
    // counts in full although its start is "-1", and the next adds 100. For 2023 self-use is 1000
    // - 350 = 650 at 0,30 = 195,00. Less 120,00 for the grid that leaves 75,00, and with 28,00 for
    // the feed-in 103,00.
    const Case cases[] = {
        // "5000" starts the yield: 600, then 400 from the reading before; feed-in 250 at 0,08: 20,00.
        // 2024 changes the grid price inside the year: 100 kWh at 0,30 and 100 at 0,40.
        {{Month(v, 2023, 1).pvStarts("5000", "1000", "-1").pv(5600, 1250, 300).gridPrice(0.3).tariff(0.08),
          Month(v, 2023, 2).pvStarts("-1", "-1", "-1").pv(6000, 1350, 400).gridPrice(0.3).tariff(0.08),
          Month(v, 2024, 1).pvStarts("-1", "-1", "-1").pv(6500, 1450, 500).gridPrice(0.3),
          Month(v, 2024, 2).pvStarts("-1", "-1", "-1").pv(7000, 1550, 600).gridPrice(0.4)},
         {"2023|2|1.000,00|350,00|0,080 €|28,00 €|400,00|0,3000 €|120,00 €|650,00|195,00 €|75,00 €|103,00 €",
          "2024|2|1.000,00|200,00|0,000 €|0,00 €|200,00|0,3500 €|70,00 €|800,00|280,00 €|210,00 €|210,00 €"},
         "2|4|2.000,00|550,00|0,040 €|28,00 €|600,00|0,3250 €|190,00 €|1.450,00|475,00 €|285,00 €|313,00 €"},
        // Self-use 2000 and grid 1500 at 0,30: 600,00 - 450,00 = 150,00; no tariff leaves its average empty.
        {{Month(v, 2023, 1).pvStarts("0", "0", "0").pv(2000, 0, 1500).gridPrice(0.3)},
         {"2023|1|2.000,00|0,00|0,000 €|0,00 €|1.500,00|0,3000 €|450,00 €|2.000,00|600,00 €|150,00 €|150,00 €"},
         "1|1|2.000,00|0,00|0,00 €|1.500,00|0,3000 €|450,00 €|2.000,00|600,00 €|150,00 €|150,00 €"},
    };
    for (const Case &c : cases) {
        // The bytes are put together here because writeBook takes an initializer list and the case
        // holds its months in a QList.
        QByteArray bytes;
        for (const Month &m : c.book)
            bytes += kz::datafiles::BookRecord(m).bytes();
        dir.write(QStringLiteral("Haus.Veg"), bytes);
        PageDocument doc;
        draw(doc);
        const Page &page = doc.page(0);
        EXPECT_EQ(rowsOf(page), c.rows);
        // These totals begin with the number of years and of records instead of a label, so they
        // are found as the line drawn last.
        EXPECT_EQ(lastLine(page), c.totals);
        // A rule after the yield, the feed-in and the grid money of every row, at fixed page places.
        QList<int> ruleXs;
        // A width of at most 2 picks out the vertical rules from the wide bands. Three are
        // expected for each row, and the first three belong to the first row.
        for (const RectOp *r : page.rects())
            if (r->rect.width() <= 2)
                ruleXs << r->rect.left();
        EXPECT_EQ(ruleXs.mid(0, 3), QList<int>({161, 361, 551}));
        EXPECT_EQ(ruleXs.size(), 3 * c.rows.size());
    }
    // Two heading lines; the second takes the currency as stored.
    PageDocument doc;
    draw(doc);
    const TextOp *first = doc.page(0).findText(QStringLiteral("Einspeisung"));
    const TextOp *second = doc.page(0).findText(QStringLiteral("- Netz + Einsp."));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->at.y() - first->at.y(), 15);
    // The first row stands under the band, clear of the second heading line.
    const TextOp *firstRow = doc.page(0).findText(QStringLiteral("2023"));
    ASSERT_NE(firstRow, nullptr);
    EXPECT_GE(firstRow->at.y(), 130);
    // The stored currency has two leading spaces. They are kept after "Ø ", which makes three
    // spaces in the heading.
    EXPECT_NE(doc.page(0).findText(QStringLiteral("Ø   €")), nullptr);
    EXPECT_EQ(lineAt(doc.page(0), 55), QStringLiteral("Kolvanderigbuch|: Haus.Veg"));
}

TEST_F(AllYearsPrintout, WaterWithAnUnknownWasteWaterSettingDrawsNoColumns)
{
    setBook(QStringLiteral(".Weg"));
    writeBook({Month(QStringLiteral("Wasser"), 2023, 1).reading(8).price(1)});
    // The value 2 is neither of the two known choices. The helper compares with 1 and so picks the
    // variant without waste water. The drawing itself then leaves out headings, rows and totals,
    // and the header line is the last text on the page.
    setOptions({{}, 0, 2});
    PageDocument doc;
    draw(doc);
    ASSERT_EQ(doc.pageCount(), 1);
    const Page &page = doc.page(0);
    EXPECT_TRUE(rowsOf(page).isEmpty());
    EXPECT_EQ(page.findText(QStringLiteral("Jahre")), nullptr);
    EXPECT_EQ(lastLine(page), QStringLiteral("Seite 1|Erstellt am|: 09.03.2024"));
    EXPECT_EQ(page.rects().size(), 2u); // the band and the closing band
}

TEST_F(AllYearsPrintout, SettingsOfTheClosedPreviewRedrawIt)
{
    registerAllYearsPrintout();
    writeBaseBook();
    ASSERT_TRUE(openAllYearsPrintout());
    ASSERT_NE(Form14(), nullptr);
    Form14()->Button6->click(); // "Druckeinstellungen ändern"
    TForm15 *settings = Form15();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->SelectedSettingsBlock(), 2);
    EXPECT_EQ(settings->Label1->text(), QStringLiteral("Einstellungen für >Gesamt berechnen<"));

    // The preview closed, "Speichern >>" with one line a page draws the printout anew.
    closeCurrentPreview();
    // Closing leaves the form to a deferred deletion, which is delivered here so that Form14() is
    // null before the save. The preview found afterwards must then be a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Form14(), nullptr);
    settings->RxSpinEdit3->setText(QStringLiteral("1"));
    settings->Button1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(Form14(), nullptr);
    EXPECT_EQ(Form14()->pages().Title(), kAllYearsPrintoutTitle);
    EXPECT_EQ(Form14()->pages().pageCount(), 3); // a year a page, the totals under a fresh header
    EXPECT_TRUE(Form14()->Button7->isHidden());
    // The settings window outlived the preview it was opened from, so the test removes it itself.
    // Deleting a null pointer would do nothing.
    delete Form15();
}

TEST_F(AllYearsPrintout, MissingPrintCaptionsOfFuelAndPhotovoltaicsAreToldAndPrintOn)
{
    for (const char *medium : {"Pellet", "Photovoltaik"}) {
        SCOPED_TRACE(medium);
        const QString m = QString::fromUtf8(medium);
        setBook(m == QStringLiteral("Pellet") ? QStringLiteral(".Peg") : QStringLiteral(".Veg"));
        // One record serves both media: the amount is for pellets, the pv readings and starts are
        // for photovoltaics.
        writeBook({Month(m, 2023, 1).amount(10).pv(10, 0, 0).pvStarts("0", "0", "0")});
        // A file of an older version: the input captions only, read as it stands.
        QByteArray firstSetOnly(961, '\0');
        kz::test::putText(firstSetOnly, 31, QStringLiteral("Energiebuch"));
        dir.write(m + QStringLiteral(".Efk"), firstSetOnly);
        // Emptied on each pass, so that exactly one message is counted for each medium. The row
        // check at the end shows that the printout is drawn in spite of it.
        dialogs.messages.clear();
        PageDocument doc;
        draw(doc);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Information);
        EXPECT_TRUE(
            dialogs.messages[0].text.contains(QStringLiteral("fehlen wahrscheinlich einige Eingabefeldbezeichnungen")));
        EXPECT_EQ(rowsOf(doc.page(0)).size(), 1);
    }
}

// The unit is an integer in the supplier data and appears both in the price heading and behind the
// amount. The unknown 7 is drawn right after 3, so an "h" left over from the drawing before would
// show.
TEST_F(AllYearsPrintout, HeatingOilUnitFromTheSupplierData)
{
    setBook(QStringLiteral(".Heg"));
    writeBook({Month(QStringLiteral("Heizöl"), 2023, 1).amount(10).pricePerKg(1)});
    struct Case
    {
        std::int32_t unit;
        const char *priceHeading;
        const char *amount;
    };
    // A unit outside 1 to 3 gives none, never the one printed before.
    const Case cases[] = {
        {1, "Ø €/ Ltr.", "10,00 Ltr."}, {2, "Ø €/ kW/h", "10,00 kW/h"}, {3, "Ø €/ h", "10,00 h"}, {7, "Ø €/", "10,00"}};
    for (const Case &c : cases) {
        QByteArray supplier(1976, '\0');
        kz::test::putInt(supplier, 84, c.unit);
        writeSupplierData(supplier);
        PageDocument doc;
        draw(doc);
        EXPECT_NE(doc.page(0).findText(QString::fromUtf8(c.priceHeading)), nullptr) << c.unit;
        // The bar after the amount closes the cell. Without it "10,00" would also match "10,00 h",
        // and the case with no unit would prove nothing.
        EXPECT_TRUE(
            rowsOf(doc.page(0)).value(0).startsWith(QStringLiteral("2023|1|") + QString::fromUtf8(c.amount) + u'|'))
            << c.unit << rowsOf(doc.page(0)).value(0).toStdString();
    }
}
