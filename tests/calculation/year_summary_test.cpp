// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/year_summary.h"

#include "book_fixture.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using namespace kz::calculation;
using kz::test::book;
using kz::test::Month;

namespace {

// These names only label the records. The family a book is reckoned by comes from the context,
// which is why a record named Heizung can be run as Electricity further down.
const QString kStrom = QStringLiteral("Strom");
const QString kPellet = QStringLiteral("Pellet");
const QString kPv = QStringLiteral("Photovoltaik");

// The recording mode decides how the amounts of an oil or pellet book are read. Fields not set
// here keep the defaults of BookContext, and a test that needs another one, such as the
// waste-water fee, sets it on the returned copy.
BookContext contextOf(MediumFamily family, PHRecordingMode mode = PHRecordingMode::Consumption)
{
    BookContext context;
    context.family = family;
    context.recordingMode = mode;
    return context;
}

// Reduces the rows to their years in table order, so that one comparison catches a missing,
// surplus or misplaced year.
std::vector<int> yearsOf(const YearSummary &summary)
{
    std::vector<int> years;
    for (const YearRow &row : summary.years)
        years.push_back(row.year);
    return years;
}

} // namespace

TEST(YearSummaryMeters, YearsWithoutRecordsAndTheSumsRow)
{
    // November counts from its initial reading, 1250 - 1000 = 250, and December from November's
    // reading, 1400 - 1250 = 150. No record falls in 2022, so the table has to fill that year
    // itself.
    const QList<BookRecord> records = book({
        Month(kStrom, 2021, 11).initial(1000).reading(1250).price(0.3).baseFee(10).instalment(80),
        Month(kStrom, 2021, 12).reading(1400).price(0.3).baseFee(10).instalment(80).credit(5),
        Month(kStrom, 2023, 1).reading(1500).price(0.4).instalment(40),
    });
    // 2025 is passed as the current year, yet the table ends with the last record's year, 2023.
    const YearSummary s = summariseYears(records, contextOf(MediumFamily::Electricity), 2025);
    EXPECT_EQ(yearsOf(s), (std::vector<int>{2021, 2022, 2023}));

    const Figures &y2021 = s.years[0].figures;
    EXPECT_EQ(y2021.countedMonths, 2);
    EXPECT_DOUBLE_EQ(y2021.energy, 250 + 150);
    // 400 units at 0.3 make 120, and two base fees of 10 bring the total to 140.
    EXPECT_DOUBLE_EQ(y2021.total, 400 * 0.3 + 20);
    EXPECT_DOUBLE_EQ(y2021.instalment, 160);
    EXPECT_DOUBLE_EQ(y2021.credit, 5);
    // The credit counts in the payer's favour: 160 paid, less 140 of costs, plus 5, leaves 25. The
    // percentage below relates those 25 to the instalments, not to the costs, giving 15.625.
    EXPECT_DOUBLE_EQ(y2021.difference, 160 - 140 + 5);
    EXPECT_DOUBLE_EQ(differencePercent(y2021), 25.0 / 160 * 100);
    // With false the costs come back negated; the sums further down pass true and get them
    // positive.
    EXPECT_DOUBLE_EQ(shownTotal(y2021, false), -140);

    // A year without records: zeros, and -100 % for want of instalments.
    const Figures &y2022 = s.years[1].figures;
    EXPECT_EQ(y2022.countedMonths, 0);
    EXPECT_DOUBLE_EQ(y2022.total, 0);
    EXPECT_DOUBLE_EQ(differencePercent(y2022), -100);

    // 2023 counts from the last reading of 2021.
    EXPECT_DOUBLE_EQ(s.years[2].figures.energy, 100);

    // The sums row takes its percentage from the summed amounts, 25 / 200 = 12.5. Averaging the
    // percentages of the years would be wrong, as the empty 2022 would drag its -100 into the
    // result.
    const Figures &sums = s.totals.figures;
    EXPECT_EQ(sums.countedMonths, 3);
    EXPECT_DOUBLE_EQ(sums.energy, 500);
    EXPECT_DOUBLE_EQ(shownTotal(sums, true), 140 + 40);
    EXPECT_DOUBLE_EQ(sums.difference, 200 - 180 + 5);
    EXPECT_DOUBLE_EQ(differencePercent(sums), 25.0 / 200 * 100);

    // The names belong to the first and last record of the whole book, so November may stand
    // before Januar.
    EXPECT_EQ(s.firstMonthName, QStringLiteral("November"));
    EXPECT_EQ(s.lastMonthName, QStringLiteral("Januar"));
    EXPECT_EQ(s.lastRecordYear, 2023);
}

TEST(YearSummaryMeters, EdgeCasesOfTheMeterFamilies)
{
    const struct
    {
        const char *name;
        MediumFamily family;
        QList<BookRecord> records;
        // The consumption given here is compared with Figures::energy, so the gas row states kWh
        // and not the metered volume.
        double consumption, total, percent;
    } cases[] = {
        {"fractional readings across a year end", MediumFamily::Electricity,
         book({Month(kStrom, 2020, 12).reading(123.7), Month(kStrom, 2021, 1).reading(200.5)}), 76.8, 0, -100},
        {"gas counts kWh by its factor", MediumFamily::Gas,
         book({Month(QStringLiteral("Gas"), 2021, 1)
                   .initial(0)
                   .reading(100)
                   .factor(10.5)
                   .price(0.1)
                   .baseFee(12)
                   .instalment(117)}),
         1050, 117, 0},
        {"heating", MediumFamily::Electricity,
         book({Month(QStringLiteral("Heizung"), 2021, 1).initial(0).reading(40).price(2).instalment(100)}), 40, 80, 20},
    };
    // Worked through: 200.5 - 123.7 = 76.8 with no price or instalment; 100 * 10.5 = 1050 kWh at
    // 0.1 plus 12 is 117, exactly the instalment, hence 0 %; 40 * 2 = 80 against 100 paid leaves
    // 20 %.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const YearSummary s = summariseYears(c.records, contextOf(c.family), 2025);
        // Only the last year is checked. In the first case that is 2021, and the December 2020
        // record merely supplies the reading it starts from.
        const Figures &f = s.years.last().figures;
        EXPECT_NEAR(f.energy, c.consumption, 1e-9);
        EXPECT_NEAR(f.total, c.total, 1e-9);
        EXPECT_NEAR(differencePercent(f), c.percent, 1e-9);
    }
}

// With no record to take a year from, the current year passed in becomes the single row, and the
// name of the first month stays empty.
TEST(YearSummaryMeters, BookWithoutRecordsShowsTheCurrentYear)
{
    const YearSummary s = summariseYears({}, contextOf(MediumFamily::Electricity), 2025);
    EXPECT_EQ(yearsOf(s), std::vector<int>{2025});
    EXPECT_DOUBLE_EQ(s.totals.figures.total, 0);
    EXPECT_DOUBLE_EQ(differencePercent(s.totals.figures), -100);
    EXPECT_TRUE(s.firstMonthName.isEmpty());
}

TEST(YearSummaryWater, WithAndWithoutWasteWater)
{
    BookContext context = contextOf(MediumFamily::Water);
    // This fee applies to the months that bring none of their own: both months of 2021 use 2.5,
    // while January 2022 overrides it with 3.
    context.defaultWasteWaterFee = 2.5;
    const QList<BookRecord> records = book({
        Month(QStringLiteral("Wasser"), 2021, 1).reading(10).price(2).baseFee(3).instalment(30),
        Month(QStringLiteral("Wasser"), 2021, 2).reading(18).price(2).baseFee(3).instalment(30).areaPrice(0.4).area(50),
        Month(QStringLiteral("Wasser"), 2022, 1).reading(30).price(2).baseFee(3).instalment(30).wasteWaterFee(3),
    });
    const YearSummary s = summariseYears(records, context, 2025);
    ASSERT_EQ(s.years.size(), 2);
    const Figures &y2021 = s.years[0].figures;
    // The columns without waste water: the fresh water alone.
    EXPECT_DOUBLE_EQ(y2021.consumption, 18);
    // The first reading has no initial value and counts from 0, so 2021 uses 10 + 8 = 18 units. At
    // 2 each that is 36, plus two base fees of 3.
    EXPECT_DOUBLE_EQ(y2021.total, 36 + 6);
    EXPECT_DOUBLE_EQ(y2021.difference, 60 - 42);
    // The waste-water columns beside them.
    EXPECT_DOUBLE_EQ(y2021.wasteWaterCharge, 18 * 2.5);
    // Only February carries an area, 50 at 0.4, so the charge arises once for the year.
    EXPECT_DOUBLE_EQ(y2021.areaCharge, 20);
    EXPECT_DOUBLE_EQ(y2021.wasteWaterTotal, 45 + 20);
    EXPECT_DOUBLE_EQ(s.years[1].figures.wasteWaterCharge, 12 * 3);
    EXPECT_DOUBLE_EQ(s.totals.figures.wasteWaterTotal, 65 + 36);
    // The shown total leaves waste water out here too: 42 for 2021 and 12 * 2 + 3 = 27 for 2022.
    EXPECT_DOUBLE_EQ(shownTotal(s.totals.figures, true), 42 + 27);
}

// A date left on a month that buys nothing names no purchase; a year
// without a purchase carries the last one.
TEST(YearSummaryOilPellets, OnlyAMonthThatBuysNamesItsPurchaseDate)
{
    // The two dates in 2026 stand on months without a purchase and must not surface in any row.
    // The last record shows that a purchase with a first value of 0 and a second of 80 still
    // counts as one.
    const QList<BookRecord> records = book({
        Month(kPellet, 2023, 1).amount(100).purchase(1000, 300).purchaseDate(QStringLiteral("05.01.2023")),
        Month(kPellet, 2023, 2).amount(100).purchaseDate(QStringLiteral("27.12.2026")),
        Month(kPellet, 2024, 1).amount(50).purchaseDate(QStringLiteral("27.12.2026")),
        Month(kPellet, 2025, 1).amount(50).purchase(0, 80).purchaseDate(QStringLiteral("03.01.2025")),
    });
    const YearSummary s = summariseYears(records, contextOf(MediumFamily::OilPellet), 2025);
    ASSERT_EQ(s.years.size(), 3);
    EXPECT_EQ(s.years[0].purchaseDate, QStringLiteral("05.01.2023"));
    EXPECT_EQ(s.years[1].purchaseDate, QStringLiteral("05.01.2023"));
    EXPECT_EQ(s.years[2].purchaseDate, QStringLiteral("03.01.2025"));
}

TEST(YearSummaryOilPellets, BothRecordingModes)
{
    // Both books describe the same use, 100, 200, 50 and 90. Here the amounts are the monthly use
    // itself; in the second book they are meter readings that start from 2000. One set of
    // expectations therefore serves both modes.
    const QList<BookRecord> byConsumption = book({
        Month(kPellet, 2021, 1).amount(100).pricePerKg(0.3).stock(900),
        Month(kPellet, 2021, 2).amount(200).pricePerKg(0.3).stock(700),
        Month(kPellet, 2021, 3).amount(50).pricePerKg(0.3).stock(650),
        Month(kPellet, 2023, 1).amount(90).pricePerKg(0.5).stock(400),
    });
    const QList<BookRecord> byMeter = book({
        Month(kPellet, 2021, 1).initial(2000).amount(2100).pricePerKg(0.3).stock(900),
        Month(kPellet, 2021, 2).amount(2300).pricePerKg(0.3).stock(700),
        Month(kPellet, 2021, 3).amount(2350).pricePerKg(0.3).stock(650),
        Month(kPellet, 2023, 1).amount(2440).pricePerKg(0.5).stock(400),
    });
    for (const auto &[name, records, mode] : {std::tuple{"consumption", byConsumption, PHRecordingMode::Consumption},
                                              std::tuple{"meter", byMeter, PHRecordingMode::Meter}}) {
        SCOPED_TRACE(name);
        const YearSummary s = summariseYears(records, contextOf(MediumFamily::OilPellet, mode), 2025);
        ASSERT_EQ(s.years.size(), 3);
        const Figures &y2021 = s.years[0].figures;
        EXPECT_EQ(y2021.countedMonths, 3);
        EXPECT_NEAR(y2021.consumption, 350, 1e-9);
        EXPECT_NEAR(*averagePricePerRecord(y2021), 0.3, 1e-12);
        EXPECT_NEAR(y2021.cost, 105, 1e-9);
        // The divisor is the three months that have records, not the twelve of the year.
        EXPECT_NEAR(*consumptionPerMonth(y2021), 350.0 / 3, 1e-9);
        EXPECT_NEAR(*costsPerMonth(y2021), 35, 1e-9);
        // The stock is that of the year's last record; 2022 then inherits it.
        EXPECT_DOUBLE_EQ(s.years[0].stock, 650);

        // A year without records keeps the stock and shows no average.
        EXPECT_DOUBLE_EQ(s.years[1].stock, 650);
        EXPECT_FALSE(averagePricePerRecord(s.years[1].figures));
        EXPECT_FALSE(consumptionPerMonth(s.years[1].figures));

        EXPECT_NEAR(s.years[2].figures.cost, 45, 1e-9);
        // "Summen": the last year's stock, not a sum of stocks.
        EXPECT_DOUBLE_EQ(s.totals.stock, 400);
        EXPECT_NEAR(s.totals.figures.consumption, 440, 1e-9);
        EXPECT_NEAR(s.totals.figures.cost, 150, 1e-9);
        // The average is taken over the records without weighing by amount: (3 * 0.3 + 0.5) / 4 =
        // 0.35, whereas cost over consumption would give 150 / 440, about 0.341. The empty 2022
        // adds nothing to the divisor.
        EXPECT_NEAR(*averagePricePerRecord(s.totals.figures), 1.4 / 4, 1e-12);
        EXPECT_NEAR(*costsPerMonth(s.totals.figures), 150.0 / 4, 1e-9);
    }
    // A year whose prices are all 0 leaves the average empty.
    const YearSummary free =
        summariseYears(book({Month(kPellet, 2021, 1).amount(10)}), contextOf(MediumFamily::OilPellet), 2025);
    EXPECT_FALSE(averagePricePerRecord(free.years[0].figures));
}

TEST(YearSummaryPhotovoltaics, YearZeroCountsInNoRow)
{
    // A start value of -1 means none is set, so feed-in and grid purchase go on from the year-0
    // readings 50 and 10. The start of 1000 replaces the year-0 reading of 100, giving 1300 - 1000
    // = 300 for January.
    const QList<BookRecord> records = book({
        Month(kPv, 0, 12).pv(100, 50, 10).gridPrice(0.3).tariff(0.1),
        Month(kPv, 2021, 1)
            .pvStarts(QStringLiteral("1000"), QStringLiteral("-1"), QStringLiteral("-1"))
            .pv(1300, 150, 30)
            .gridPrice(0.3)
            .tariff(0.1),
        Month(kPv, 2021, 2).pv(1450, 200, 50).gridPrice(0.3).tariff(0.1),
        Month(kPv, 2022, 1).pv(1450, 200, 70).gridPrice(0.4).tariff(0.1).version(703),
    });
    const YearSummary s = summariseYears(records, contextOf(MediumFamily::Photovoltaics), 2025);
    EXPECT_EQ(yearsOf(s), (std::vector<int>{2021, 2022}));
    const Figures &y2021 = s.years[0].figures;
    EXPECT_EQ(y2021.countedMonths, 2);
    EXPECT_DOUBLE_EQ(y2021.consumption, 300 + 150);
    // The year-0 record's readings are still the readings before January.
    EXPECT_DOUBLE_EQ(y2021.feedIn, 100 + 50);
    EXPECT_DOUBLE_EQ(y2021.gridPurchase, 20 + 20);
    // Self-consumption is what was produced but not fed in, 450 - 150 = 300. Adding the 40 bought
    // from the grid gives the total consumption of 340.
    EXPECT_DOUBLE_EQ(y2021.selfConsumption, 300);
    EXPECT_DOUBLE_EQ(y2021.totalConsumption, 340);
    EXPECT_NEAR(y2021.feedInIncome, 15, 1e-9);
    EXPECT_NEAR(y2021.selfConsumptionValue, 90, 1e-9);
    EXPECT_NEAR(y2021.gridCost, 12, 1e-9);
    EXPECT_NEAR(y2021.totalYield, 15 + 90 - 12, 1e-9);

    const Figures &y2022 = s.years[1].figures;
    EXPECT_EQ(y2022.countedMonths, 1);
    EXPECT_NEAR(y2022.gridCost, 20 * 0.4, 1e-9);
    // In 2022 only the grid reading moves, from 50 to 70, so that year yields -8 and lowers the 93
    // of 2021 to 85.
    EXPECT_NEAR(s.totals.figures.totalYield, 93 - 8, 1e-9);
    EXPECT_NEAR(s.totals.figures.consumption, 450, 1e-9);
    EXPECT_EQ(s.lastEnteredByVersion, 703);
}

// Checks two calculations against each other instead of against fixed numbers: a row of the
// summary must equal the totals calculatePeriod gives for the same year. A change to the rules of
// one that misses the other shows up here.
TEST(YearSummary, AgreesWithThePeriodOfEachYear)
{
    const struct
    {
        MediumFamily family;
        QString medium;
    } families[] = {
        {MediumFamily::Electricity, kStrom},
        {MediumFamily::Gas, QStringLiteral("Gas")},
        {MediumFamily::Water, QStringLiteral("Wasser")},
        {MediumFamily::OilPellet, kPellet},
        {MediumFamily::Photovoltaics, kPv},
    };
    for (const auto &f : families) {
        SCOPED_TRACE(f.medium.toStdString());
        QList<BookRecord> records;
        // Seven records fall in each year from 2019 to 2022 and two in 2023. Every record carries
        // the inputs of all the families, so the same loop serves each of them and the context
        // picks what counts.
        for (int i = 0; i < 30; ++i) {
            Month m(f.medium, 2019 + i / 7, 1 + i % 7 * 2);
            m.reading(100 + i * 17.25).price(0.2 + i * 0.01).baseFee(5).instalment(20 + i).credit(i % 3 - 1);
            m.factor(10.2).wasteWaterFee(i % 2 * 1.5).amount(1000 + i * 40).pricePerKg(0.3).purchase(i % 4 * 50, 9);
            m.pv(i * 90, i * 40, i * 20).gridPrice(0.3).tariff(0.08);
            // Record 12 lies in 2020, so the start values are set anew in the middle of the book
            // and both calculations must restart from 0 at the same place.
            if (i == 12)
                m.initial(0).pvStarts(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
            records.append(m);
        }
        const BookContext context = contextOf(f.family, PHRecordingMode::Meter);
        const YearSummary s = summariseYears(records, context, 2025);
        for (const YearRow &row : s.years) {
            // The period calculation gets the full list as well and narrows it by the selection,
            // so both sides work from the same earlier readings.
            const Figures p = calculatePeriod(records, context, PeriodSelection::year(row.year)).totals;
            EXPECT_NEAR(row.figures.energy, p.energy, 1e-9) << row.year;
            EXPECT_NEAR(row.figures.total, p.total, 1e-9) << row.year;
            EXPECT_NEAR(row.figures.difference, p.difference, 1e-9) << row.year;
            EXPECT_NEAR(row.figures.wasteWaterTotal, p.wasteWaterTotal, 1e-9) << row.year;
            EXPECT_NEAR(row.figures.totalYield, p.totalYield, 1e-9) << row.year;
            EXPECT_EQ(row.figures.rows, p.rows) << row.year;
        }
    }
}

TEST(YearSummary, YearsOutsideTheBookYearsAreLeftOut)
{
    // A bit-flipped or overflowing year must neither size the table nor count.
    const int farYears[] = {0, -5, 10000, 100000, 1050599, 2147483647, -2147483647 - 1};
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    for (const int far : farYears) {
        SCOPED_TRACE(far);
        const QList<BookRecord> records = book({
            Month(kStrom, 2022, 12).initial(100).reading(200).price(0.3).instalment(50),
            Month(kStrom, far, 1).reading(900).price(1).instalment(1000),
            Month(kStrom, 2023, 2).reading(1000).price(0.3).instalment(50),
        });
        const YearSummary s = summariseYears(records, contextOf(MediumFamily::Electricity), 2025);
        EXPECT_EQ(yearsOf(s), (std::vector<int>{2022, 2023}));
        // The entry is 1 whatever the far year is: the place of the middle record counted from 0,
        // not its year.
        EXPECT_EQ(s.leftOut, QList<int>{1});
        EXPECT_EQ(s.totals.figures.rows, 2);
        EXPECT_DOUBLE_EQ(s.totals.figures.instalment, 100);
        // The left-out reading is still the reading before February.
        EXPECT_DOUBLE_EQ(s.years[1].figures.consumption, 100);
    }
    // Years 1 and 9999 are the outermost ones still accepted, and two records that far apart fill
    // the table with all 9999 years.
    const QList<BookRecord> edges = book({Month(kStrom, 1, 1).reading(1), Month(kStrom, 9999, 12).reading(2)});
    const YearSummary s = summariseYears(edges, contextOf(MediumFamily::Electricity), 2025);
    EXPECT_EQ(s.years.size(), 9999);
    EXPECT_TRUE(s.leftOut.isEmpty());
}
