// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/all_years_printout.h"
#include "printing/windows/period_printout.h"

#include "calculation/book_fixture.h"
#include "calculation/windows/result_window.h"
#include "captions/captions_state.h"
#include "datafiles/book_files.h"
#include "datafiles/record_test_support.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/print_output.h"
#include "printing_test_support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace kz::printing;
using kz::test::Month;

namespace {

const QString kStrom = QStringLiteral("Strom");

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
    QStringList rows;
    for (const TextOp *t : page.texts())
        if (t->at.y() > 120 && t->text.trimmed().size() == 4 && t->text.trimmed().toInt() > 1900 &&
            t->align == TextAlign::Left)
            rows << lineAt(page, t->at.y());
    return rows;
}

QString sumsOf(const Page &page)
{
    for (const TextOp *t : page.texts())
        if (t->text.trimmed() == QStringLiteral("Summen"))
            return lineAt(page, t->at.y());
    return {};
}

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
        QByteArray bytes;
        for (const Month &m : months)
            bytes += kz::datafiles::BookRecord(m).bytes();
        const auto &files = kz::datafiles::fileHelpers();
        dir.write(files.ActiveBookName + files.ActiveBookExtension, bytes);
    }
    void writeLinesPerPage(int lines)
    {
        kz::datafiles::PrinterSettingsRecord record;
        record.setDefaults();
        auto block = record.block(2);
        block.setLinesPerPage(lines);
        record.setBlock(2, block);
        ASSERT_TRUE(kz::datafiles::WritePrinterSettings(record).ok);
    }
    void setWasteWater(bool on)
    {
        registerPeriodPrintout([on] { return PrintoutOptions{{}, 0, on ? 1 : 0}; });
    }
    void draw(PageDocument &doc)
    {
        const auto *variant = allYearsVariantForMedium(kz::datafiles::fileHelpers().ActiveMedium,
                                                        printoutOptions().waterWithWasteWater == 1);
        EXPECT_NE(variant, nullptr);
        if (variant)
            drawAllYearsPrintout(doc, *variant);
    }
    // 2023: 1000 → 1250 from the initial reading, then 1400 from the previous; 2024: a legacy reading 1234.
    void writeBaseBook()
    {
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
    EXPECT_EQ(sumsOf(page), QStringLiteral("Summen|3|500,00|Ø 0,3000 €|20,00 €|170,00 €|200,00 €|0,00 €|30,00 €|Ø   15,00 %"));
    EXPECT_EQ(lineAt(page, 70), QStringLiteral("Seite 1|Erstellt am|: 09.03.2024"));
    EXPECT_NE(page.findText(QStringLiteral("Verbrauch/kWh")), nullptr);
    EXPECT_NE(page.findText(QStringLiteral("Diff./€")), nullptr);
}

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
    EXPECT_EQ(rowsOf(page), QStringList({"2023|1|100,00|1.000,00|0,1000 €|0,00 €|100,00 €|0,00 €|0,00 €|-100,00 €|0,00 %",
                                         "2024|1|0,00|0,00|0,1000 €|0,00 €|0,00 €|50,00 €|-50,00 €|0,00 €|0,00 %"}));
    EXPECT_EQ(sumsOf(page).split(u'|').last(), QStringLiteral("Ø -200,00 %"));
}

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
        EXPECT_EQ(lineAt(doc.page(doc.pageCount() - 1), 70).split(u'|').first(),
                  QStringLiteral("Seite %1").arg(doc.pageCount()));
    }
}

TEST_F(AllYearsPrintout, WaterWasteWaterCharges)
{
    setBook(QStringLiteral(".Weg"));
    // The supplier data's fee 2,50 stands in for a record's 0.
    QByteArray supplier(1976, '\0');
    kz::test::putDouble(supplier, 1080, 2.5);
    dir.write(QStringLiteral("Haus") + kz::datafiles::fileHelpers().SupplierDataExtension, supplier);
    const QString w = QStringLiteral("Wasser");
    QByteArray bytes;
    for (int m = 1; m <= 10; ++m)
        bytes += kz::datafiles::BookRecord(Month(w, 2023, m).reading(8 * m).price(1).wasteWaterFee(2).area(100).areaPrice(0.05))
                     .bytes();
    bytes += kz::datafiles::BookRecord(Month(w, 2024, 1).reading(84).price(1)).bytes();
    dir.write(QStringLiteral("Haus.Weg"), bytes);
    setWasteWater(true);
    PageDocument doc;
    draw(doc);
    const Page *page = &doc.page(0);
    // 80 m³ at fee 2,00: 160,00; 100 m² at 0,05 ten times: 50,00; the costs stay 80,00.
    const QStringList rows = rowsOf(*page);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringLiteral("2023|10|80,00 m³|1,0000 €|0,00 €|80,00 €|0,00 €|0,00 €|-80,00 €|0,00 %|160,00 €|50,00 €|210,00 €"));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("2024|1|4,00 m³|"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("|10,00 €|0,00 €|10,00 €"))) << rows[1].toStdString();
    EXPECT_TRUE(sumsOf(*page).isEmpty()); // with waste water the totals line has no label

    setWasteWater(false);
    draw(doc);
    page = &doc.page(0);
    EXPECT_EQ(rowsOf(*page).value(0), QStringLiteral("2023|10|80,00 m³|1,0000 €|0,00 €|80,00 €|0,00 €|0,00 €|-80,00 €|0,00 %"));
    EXPECT_EQ(page->findText(QStringLiteral("€/Abwasser")), nullptr);
}

TEST_F(AllYearsPrintout, MissingBookAndCommand)
{
    // A book gone since the scan: header, closing band, zero totals.
    PageDocument doc;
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
    setBook(QStringLiteral(".Peg"));
    writeBook({Month(QStringLiteral("Pellet"), 2023, 1).amount(10)});
    EXPECT_FALSE(openAllYearsPrintout());
    ASSERT_EQ(dialogs.messageTexts().size(), 3);
    EXPECT_TRUE(dialogs.messageTexts()[2].contains(QStringLiteral(">Pellet<")));
    EXPECT_TRUE(dialogs.messageTexts()[0].contains(QStringLiteral("keine Daten vorhanden")));
    EXPECT_TRUE(dialogs.messageTexts()[1].contains(QStringLiteral(">Abwasser<")));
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
    TForm14 fresh;
    (*redrawHook(PrintAllYears))(&fresh);
    EXPECT_FALSE(sumsOf(fresh.pages().page(0)).isEmpty());

    const QString pdf = dir.file(QStringLiteral("Gesamt.pdf"));
    ASSERT_TRUE(writePdf(Form14()->pages(), pdf).ok);
    const QString text = kz::test::pdfText(pdf).normalized(QString::NormalizationForm_KC);
    for (const char *expected : {"Kolvanderigbuch Gesamtberechnen", "Summen", "30,00 %"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}
