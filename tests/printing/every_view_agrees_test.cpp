// SPDX-License-Identifier: GPL-3.0-or-later
// One book of every medium, and the year 2024 of it in every view the user
// has: the data screen, the period result of the year, the all-years row,
// both printouts and both CSV exports. Each view must show the year's
// consumption and money as worked out by hand below, whatever its layout.
#include "calculation/windows/all_years_window.h"
#include "calculation/windows/result_window.h"
#include "printing/windows/all_years_printout.h"
#include "printing/windows/period_printout.h"

#include "calculation/book_fixture.h"
#include "calculation/calculation_state.h"
#include "calculation/data_screen.h"
#include "captions/captions_state.h"
#include "grid/grid_core.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/qt/qt_dialogs.h"
#include "printing_test_support.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace kz::printing;
using kz::test::Month;

namespace {

// The same text opens the year's result and is looked for, after trimming, in the first column of
// the data screen and the all-years rows and in both printouts.
const QString kYearText = QStringLiteral("2024");

// A figure of the year as a view must show it.
struct Expected
{
    const char *what;
    // The exact result of the hand calculation, not rounded. shows() rounds it to the decimal
    // places of the cell it is compared with.
    double value;
    bool eitherSign = false; // costs: shown negative in some views
};

// The months are written to the book file in the order given here. The figures are the year's
// totals, and each view is checked against all of them.
struct Book
{
    QString medium;
    QString extension;
    QList<Month> months;
    QList<Expected> figures;
};

// December 2023 sets the previous readings (with fractions: consumption
// counts from the full reading); 2024 changes its prices within the year.
QList<Book> books()
{
    // Electricity and heating are both plain meters, so they share these months and figures. The
    // consumption is (1100 − 1000,5) + (1250,25 − 1100) = 99,5 + 150,25 = 249,75; dropping the
    // fraction of the December reading would give 250,25. The difference is paid minus costs, 100
    // − 102,4375 = −2,4375, so a negative figure means money still owed.
    const auto meter = [](const QString &m) {
        return QList<Month>{
            Month(m, 2023, 12).reading(1000.5).price(0.28),
            Month(m, 2024, 1).reading(1100).price(0.3).baseFee(10).instalment(50),
            Month(m, 2024, 2).reading(1250.25).price(0.35).baseFee(10).instalment(50),
        };
    };
    // 99,5 × 0,30 + 150,25 × 0,35 + 2 × 10 = 102,4375; paid 100.
    const QList<Expected> meterFigures = {{"consumption", 249.75}, {"costs", 102.4375, true}, {"difference", -2.4375}};
    const QString gas = QStringLiteral("Gas");
    const QString water = QStringLiteral("Wasser");
    const QString oil = QStringLiteral("Heizöl");
    const QString pellet = QStringLiteral("Pellet");
    const QString pv = QStringLiteral("Photovoltaik");
    // In each book December 2023 must stay out of the sums: oil with its 100 of December would
    // show 370,75 instead of 270,75. For photovoltaics the energy used at home is yield minus
    // energy fed in, 299,5 − 149,5 = 150 in January. What was bought is subtracted, so January is
    // 11,96 + 45 − 29,85 = 27,11, and the year is 27,11 + 38,5805 = 65,6905.
    return {
        {QStringLiteral("Strom"), QStringLiteral(".Seg"), meter(QStringLiteral("Strom")), meterFigures},
        {QStringLiteral("Heizung"), QStringLiteral(".Feg"), meter(QStringLiteral("Heizung")), meterFigures},
        // 99,5 m³ × 10 and 100,25 m³ × 10,4 kWh: 995 × 0,10 + 1042,6 × 0,12 + 2 × 12 = 248,612; paid 160.
        {gas,
         QStringLiteral(".Geg"),
         {Month(gas, 2023, 12).reading(500.5).factor(10).price(0.1),
          Month(gas, 2024, 1).reading(600).factor(10).price(0.1).baseFee(12).instalment(80),
          Month(gas, 2024, 2).reading(700.25).factor(10.4).price(0.12).baseFee(12).instalment(80)},
         {{"kWh", 2037.6}, {"costs", 248.612, true}, {"difference", -88.612}}},
        // Water 29,5 × 2,10 + 32,25 × 2,20 + 2 × 5 = 142,90; waste water 29,5 × 2,50 + 32,25 × 2,60
        // and 2 × 100 m² × 0,05 = 167,60; the 120 paid stand against both.
        {water,
         QStringLiteral(".Weg"),
         {Month(water, 2023, 12).reading(200.5).price(2),
          Month(water, 2024, 1)
              .reading(230)
              .price(2.1)
              .baseFee(5)
              .instalment(60)
              .wasteWaterFee(2.5)
              .area(100)
              .areaPrice(0.05),
          Month(water, 2024, 2)
              .reading(262.25)
              .price(2.2)
              .baseFee(5)
              .instalment(60)
              .wasteWaterFee(2.6)
              .area(100)
              .areaPrice(0.05)},
         {{"consumption", 61.75}, {"water", 142.9, true}, {"waste water", 167.6}, {"difference", -190.5}}},
        // 150,5 × 0,95 + 120,25 × 1,05 = 269,2375.
        {oil,
         QStringLiteral(".Heg"),
         {Month(oil, 2023, 12).amount(100).pricePerKg(0.9), Month(oil, 2024, 1).amount(150.5).pricePerKg(0.95),
          Month(oil, 2024, 2).amount(120.25).pricePerKg(1.05)},
         {{"consumption", 270.75}, {"cost", 269.2375}}},
        // 300,5 × 0,30 + 250,25 × 0,32 = 170,23.
        {pellet,
         QStringLiteral(".Peg"),
         {Month(pellet, 2023, 12).amount(100).pricePerKg(0.3), Month(pellet, 2024, 1).amount(300.5).pricePerKg(0.3),
          Month(pellet, 2024, 2).amount(250.25).pricePerKg(0.32)},
         {{"consumption", 550.75}, {"cost", 170.23}}},
        // January: 149,5 fed in at 0,08, 150 used at 0,30, 99,5 bought at 0,30 = 27,11;
        // February: 200,25 at 0,082, 150 at 0,32, 80,75 at 0,32 = 38,5805.
        {pv,
         QStringLiteral(".Veg"),
         {Month(pv, 2023, 12).pv(5000.5, 2000.5, 1000.5).gridPrice(0.3).tariff(0.08).version(600),
          Month(pv, 2024, 1).pv(5300, 2150, 1100).gridPrice(0.3).tariff(0.08).version(600),
          Month(pv, 2024, 2).pv(5650.25, 2350.25, 1180.75).gridPrice(0.32).tariff(0.082).version(600)},
         {{"yield", 649.75}, {"total yield", 65.6905}}},
    };
}

// A number as a cell shows it, with its decimal places.
struct Shown
{
    double value;
    int places;
};

std::optional<Shown> numberIn(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() || c == u',' || c == u'-')
            digits += c;
    // A cell that is empty or holds only a dash or words has no number. It must not count as zero.
    if (!digits.contains(QRegularExpression(QStringLiteral("\\d"))))
        return std::nullopt;
    const qsizetype comma = digits.indexOf(u',');
    // Counts the characters after the comma: "102,44" has six characters with the comma at index
    // 3, which leaves two places. Trailing zeros count, because they show how finely the view
    // rounds.
    const int places = comma < 0 ? 0 : int(digits.size() - comma - 1);
    bool ok = false;
    const double value = QString(digits).replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<Shown>(Shown{value, places}) : std::nullopt;
}

// Whether one of `cells` shows `value` in its own decimal places.
bool shows(const QStringList &cells, double value)
{
    for (const QString &cell : cells) {
        const std::optional<Shown> n = numberIn(cell);
        if (!n)
            continue;
        const double scale = std::pow(10.0, n->places);
        // Both sides are compared as whole numbers of the cell's last place, so binary fractions
        // cannot disturb the comparison. For 102.4375 and a cell "102,44" the scale is 100 and
        // both sides give 10244; a cell with one place would have to show "102,4".
        if (std::llround(value * scale) == std::llround(n->value * scale))
            return true;
    }
    return false;
}

// The texts of `page` drawn from the line of the last text `first` on down.
QStringList textsFromLastLineOf(const Page &page, const QString &first)
{
    // Starts below any position on the page, so that −1 still means "not found" after the search.
    // Taking the largest y finds the lowest line, even if the year is also printed further up the
    // page.
    int from = -1;
    for (const TextOp *t : page.texts())
        if (t->text.trimmed() == first)
            from = std::max(from, int(t->at.y()));
    QStringList texts;
    if (from < 0)
        return texts;
    // A second pass is needed because texts of that line may have been drawn before the one that
    // fixed its height. Everything below the line is taken too, so totals spread over several
    // lines are found.
    for (const TextOp *t : page.texts())
        if (t->at.y() >= from)
            texts << t->text;
    return texts;
}

// Unlike textsFromLastLineOf this takes one line only, the first in drawing order whose
// left-aligned text matches. Other texts belong to it when their y is exactly equal, whatever
// their alignment. Without a match the list is empty.
QStringList lineOfPage(const Page &page, const QString &first)
{
    for (const TextOp *t : page.texts())
        if (t->text.trimmed() == first && t->align == TextAlign::Left) {
            QStringList texts;
            for (const TextOp *u : page.texts())
                if (u->at.y() == t->at.y())
                    texts << u->text;
            return texts;
        }
    return {};
}

// Returns the first row with this label, or an empty list, which the test reports as a missing
// row. Rows without cells are passed over before first() is called, since that call needs at least
// one element.
QStringList rowStartingWith(const QList<QStringList> &rows, const QString &first)
{
    for (const QStringList &row : rows)
        if (!row.isEmpty() && row.first().trimmed() == first)
            return row;
    return {};
}

class EveryViewAgrees : public kz::test::PrintingTest
{
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        kz::calculation::resetCalculationState();
        kz::captions::resetCaptionsState();
        // A fixed day in January 2025 makes 2024 a finished year and keeps the result independent
        // of the day the test runs.
        kz::clock::setToday(QDate(2025, 1, 15));
        auto &options = kz::datafiles::fileHelpers().Options;
        options.setCurrencyText(QStringLiteral("  €"));
        options.setWaterWithWasteWater(1);
        // Gives the period printout its options directly, with the same currency text as the
        // options set above.
        registerPeriodPrintout([] { return PrintoutOptions{QStringLiteral("  €"), 0, 1}; });
    }
    // Undoes SetUp, with the windows first: they are released while the state they were opened
    // with still stands, and the base class is torn down last.
    void TearDown() override
    {
        kz::calculation::releasePeriodWindows();
        kz::calculation::releaseAllYearsWindow();
        // No event loop runs between tests, so objects left to deleteLater() would live on. This
        // call destroys them before the state is reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        registerPeriodPrintout();
        kz::clock::setToday(QDate());
        kz::captions::resetCaptionsState();
        kz::calculation::resetCalculationState();
        PrintingTest::TearDown();
    }

    // Writes the records one after another with nothing before or between them, then makes the
    // file the active book. Each medium has its own extension, so the books can all be called
    // "Haus" in the same directory.
    void useBook(const Book &b)
    {
        QByteArray bytes;
        for (const Month &m : b.months)
            bytes += kz::datafiles::BookRecord(m).bytes();
        dir.write(QStringLiteral("Haus") + b.extension, bytes);
        kz::datafiles::setActiveBook(QStringLiteral("Haus"), b.extension);
    }

    // The lines of an export through the window's button, split into fields;
    // every line carries at least the eleven fields a spreadsheet expects.
    QList<QStringList> exported(const std::function<void()> &click, const QString &name)
    {
        // The answer to the file dialog has to be queued before the click, because the export asks
        // for its path while the click is handled.
        dialogs.files.push_back(dir.file(name));
        click();
        const QStringList lines = kz::cp1252::decode(dir.read(name)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QList<QStringList> rows;
        for (const QString &line : lines) {
            EXPECT_GE(line.count(u'#'), 11) << name.toStdString() << ": " << line.toStdString();
            // Empty fields are kept by this split, so the columns stay in their places.
            rows << line.split(u'#');
        }
        return rows;
    }

    kz::grid::FilterGridCore grid;
    kz::ui::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(EveryViewAgrees, AYearsConsumptionAndMoneyInEveryViewOfEveryMedium)
{
    using Cells = QStringList;
    // A view is a function and not a finished row, because it must run anew for each book once
    // that book is active.
    struct View
    {
        const char *name;
        std::function<Cells()> cells;
    };
    const View views[] = {
        {"data screen",
         [&] {
             kz::calculation::buildDataScreen(grid);
             // The grid is searched by its first column, since the row of the year depends on the
             // medium's layout. If no row has the year, the empty list makes the test stop with
             // the name of the view.
             for (int r = 0; r < grid.RowCount(); ++r)
                 if (grid.Cells(0, r).trimmed() == kYearText) {
                     Cells cells;
                     for (int c = 0; c < grid.ColCount(); ++c)
                         cells << grid.Cells(c, r);
                     return cells;
                 }
             return Cells{};
         }},
        {"period result",
         [] {
             EXPECT_TRUE(kz::calculation::openYearResult(kYearText));
             return rowStartingWith(kz::calculation::resultWindow().gridRows(), QStringLiteral("Summen"));
         }},
        {"period CSV",
         [&] {
             EXPECT_TRUE(kz::calculation::openYearResult(kYearText));
             return rowStartingWith(
                 exported([] { kz::calculation::resultWindow().Button3Click(); }, QStringLiteral("Zeitraum.csv")),
                 QStringLiteral("Summen"));
         }},
        {"period printout",
         [] {
             // The period the data screen's year chose.
             EXPECT_TRUE(kz::calculation::openYearResult(kYearText));
             PageDocument doc;
             // The variant is looked up when the view runs, so it follows the medium of the book
             // in use. The totals are then looked for on the last page.
             drawPeriodPrintout(doc, *periodVariantForMedium(kz::datafiles::fileHelpers().ActiveMedium));
             return textsFromLastLineOf(doc.page(doc.pageCount() - 1), kYearText);
         }},
        {"all-years row",
         [] {
             EXPECT_TRUE(kz::calculation::openAllYearsTotals());
             return rowStartingWith(kz::calculation::allYearsWindow().gridRows(), kYearText);
         }},
        {"all-years CSV",
         [&] {
             EXPECT_TRUE(kz::calculation::openAllYearsTotals());
             return rowStartingWith(
                 exported([] { kz::calculation::allYearsWindow().Button2Click(); }, QStringLiteral("Jahre.csv")),
                 kYearText);
         }},
        {"all-years printout",
         [] {
             PageDocument doc;
             // This view makes no call to openAllYearsTotals() itself; it runs right after the two
             // that do, with the same book.
             drawAllYearsPrintout(doc, *allYearsVariantForMedium(kz::datafiles::fileHelpers().ActiveMedium, 1));
             return lineOfPage(doc.page(0), kYearText);
         }},
    };

    for (const Book &b : books()) {
        useBook(b);
        for (const View &view : views) {
            const Cells cells = view.cells();
            const std::string where = b.medium.toStdString() + ", " + view.name;
            // An empty row would make every figure fail with no useful text, so the test ends here
            // and names medium and view. The figures themselves use EXPECT, so one run lists all
            // that differ.
            ASSERT_FALSE(cells.isEmpty()) << where;
            for (const Expected &e : b.figures)
                EXPECT_TRUE(shows(cells, e.value) || (e.eitherSign && shows(cells, -e.value)))
                    << where << ": " << e.what << " " << e.value << " not in " << cells.join(u'|').toStdString();
        }
        // Nothing told but the two exports.
        EXPECT_EQ(dialogs.messageTexts(), QStringList(2, QStringLiteral(" Die Daten wurden exportiert.  ")))
            << b.medium.toStdString();
        // The messages are counted per book; without this the second book would find four instead
        // of two.
        dialogs.messages.clear();
    }
}
