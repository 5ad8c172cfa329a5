// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/period_engine.h"

#include "book_fixture.h"

#include <gtest/gtest.h>
#include <tuple>
#include <utility>
#include <vector>

using namespace kz::calculation;
using kz::test::book;
using kz::test::Month;

namespace {

// Exercises the period calculation, which walks a book's monthly records and returns one row per
// month in the selected period plus totals. Tests build records with the Month helper, pick a
// period through a PeriodSelection factory and pass both with a BookContext, whose medium family
// decides which figures apply. Record order matters throughout, because consumption is the
// difference to the reading before, even when that earlier record lies outside the period or
// belongs to another medium. The cases cover period membership, meter readings, money, day-exact
// sharing, and the special figures of water, oil and pellets, and photovoltaics.
const QString kStrom = QStringLiteral("Strom");
const QString kGas = QStringLiteral("Gas");
const QString kWasser = QStringLiteral("Wasser");
const QString kPellet = QStringLiteral("Pellet");
const QString kPv = QStringLiteral("Photovoltaik");

// Sets the family alone and leaves the other fields at their defaults; tests that need supplier
// fees or a recording mode change the returned copy.
BookContext contextOf(MediumFamily family)
{
    BookContext context;
    context.family = family;
    return context;
}

const BookContext kElectricity = contextOf(MediumFamily::Electricity);

// January 2020 to December 2022, 10 kWh a month.
QList<BookRecord> threeYears()
{
    QList<BookRecord> records;
    // The reading runs on over the year ends, so December 2020 stands at 120 and January 2021 at
    // 130. Restarting it each January would make that month's difference negative.
    double reading = 0;
    for (int year = 2020; year <= 2022; ++year)
        for (int month = 1; month <= 12; ++month)
            records.append(Month(kStrom, year, month).reading(reading += 10).price(0.25).instalment(5));
    return records;
}

using YearMonth = std::pair<int, int>;

// Keeps the order and any duplicates of the rows, so comparing the result with an expected list
// also catches a month that is listed twice or out of order.
std::vector<YearMonth> monthsOf(const PeriodResult &result)
{
    std::vector<YearMonth> months;
    for (const MonthRow &row : result.rows)
        months.emplace_back(row.year, row.month);
    return months;
}

// Lists the months from the first to the last, both included. Pairs compare by year and then by
// month, so {2020, 11} to {2021, 2} gives November, December, January and February; a start after
// the end gives an empty list.
std::vector<YearMonth> run(YearMonth from, YearMonth to)
{
    std::vector<YearMonth> months;
    for (YearMonth m = from; m <= to;) {
        months.push_back(m);
        m = m.second == 12 ? YearMonth{m.first + 1, 1} : YearMonth{m.first, m.second + 1};
    }
    return months;
}

// One selection with the mode its factory must choose and the months that must come out, in row
// order.
struct ModeCase
{
    const char *name;
    PeriodSelection selection;
    PeriodMode mode;
    std::vector<YearMonth> months;
};

} // namespace

TEST(PeriodMembership, ModesThreeToEleven)
{
    const QList<BookRecord> records = threeYears();
    // The same factory leads to different modes depending on the month order: months(3, 5, ...)
    // stays inside a year, while months(11, 2, ...) crosses into the next. With a range of years,
    // 3 to 4 repeats in each year, but 11 to 2 over 2020 to 2022 is a single run of 2 + 12 + 2 =
    // 16 months. Within 2021 alone that run would end in February, before its November start, so
    // it is empty.
    const ModeCase cases[] = {
        {"year", PeriodSelection::year(2021), PeriodMode::Year, run({2021, 1}, {2021, 12})},
        {"years", PeriodSelection::years(2020, 2021), PeriodMode::YearRange, run({2020, 1}, {2021, 12})},
        {"month of a year", PeriodSelection::month(3, 2021), PeriodMode::MonthOfYear, {{2021, 3}}},
        {"month in years",
         PeriodSelection::monthInYears(3, 2020, 2022),
         PeriodMode::MonthInYears,
         {{2020, 3}, {2021, 3}, {2022, 3}}},
        {"months of a year", PeriodSelection::months(3, 5, 2021), PeriodMode::MonthsOfYear, run({2021, 3}, {2021, 5})},
        {"months in years",
         PeriodSelection::monthsInYears(3, 4, 2020, 2022),
         PeriodMode::MonthsInYears,
         {{2020, 3}, {2020, 4}, {2021, 3}, {2021, 4}, {2022, 3}, {2022, 4}}},
        {"November to February of one year crosses into the next", PeriodSelection::months(11, 2, 2020),
         PeriodMode::AcrossYearEnd, run({2020, 11}, {2021, 2})},
        {"crossing behind the book's last year", PeriodSelection::months(11, 2, 2022), PeriodMode::AcrossYearEnd,
         run({2022, 11}, {2022, 12})},
        {"November to February over 2020 to 2022 is one run", PeriodSelection::monthsInYears(11, 2, 2020, 2022),
         PeriodMode::MonthRun, run({2020, 11}, {2022, 2})},
        {"a run inside one year is empty", PeriodSelection::monthsInYears(11, 2, 2021, 2021), PeriodMode::MonthRun, {}},
        {"days over three months", PeriodSelection::days(QDate(2021, 3, 15), QDate(2021, 5, 10)), PeriodMode::Days,
         run({2021, 3}, {2021, 5})},
        {"days inside a month",
         PeriodSelection::days(QDate(2021, 3, 10), QDate(2021, 3, 20)),
         PeriodMode::Days,
         {{2021, 3}}},
        {"days over a year end",
         PeriodSelection::days(QDate(2021, 12, 31), QDate(2022, 1, 1)),
         PeriodMode::Days,
         {{2021, 12}, {2022, 1}}},
        {"first day after the last",
         PeriodSelection::days(QDate(2021, 5, 10), QDate(2021, 3, 15)),
         PeriodMode::Days,
         {}},
        {"year without records", PeriodSelection::year(2019), PeriodMode::Year, {}},
    };
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.selection.mode, c.mode);
        const PeriodResult result = calculatePeriod(records, kElectricity, c.selection);
        EXPECT_EQ(monthsOf(result), c.months);
        // The totals count the same months as the rows, also when there are none.
        EXPECT_EQ(result.totals.rows, int(c.months.size()));
    }

    PeriodSelection unknown = PeriodSelection::year(2021);
    // The selection still names 2021, which has twelve records, so the empty result is due to the
    // mode value alone.
    unknown.mode = PeriodMode(2);
    EXPECT_TRUE(calculatePeriod(records, kElectricity, unknown).rows.isEmpty());
}

TEST(PeriodMembership, AccountAndMonthNames)
{
    // Another medium's record gives no row but its reading still counts as
    // the reading before the next one.
    const QList<BookRecord> records = book({
        Month(kStrom, 2021, 1).reading(100),
        Month(kGas, 2021, 2).reading(130),
        Month(kStrom, 2021, 3).reading(150),
        Month(kStrom, 2021, 4).reading(170).monthName(QStringLiteral("april")),
    });
    // The account filter drops the gas record from the rows, but not from the chain of readings:
    // March is 150 − 130 = 20, not 150 − 100 = 50.
    const PeriodResult result = calculatePeriod(records, kElectricity, PeriodSelection::year(2021).forAccount(kStrom));
    ASSERT_EQ(result.rows.size(), 3);
    EXPECT_DOUBLE_EQ(result.rows[1].figures.consumption, 20);
    // A name that is no month keeps the month of the record before.
    EXPECT_EQ(result.rows[2].month, 3);
    EXPECT_EQ(result.lastMedium, kStrom);

    // Without an account the gas record gets a row too, although the context is for electricity.
    EXPECT_EQ(calculatePeriod(records, kElectricity, PeriodSelection::year(2021)).rows.size(), 4);
}

TEST(PeriodContext, FamilyFromTheMediumName)
{
    const std::pair<QString, MediumFamily> media[] = {
        {kStrom, MediumFamily::Electricity},
        {QStringLiteral("Heizung"), MediumFamily::Electricity},
        {QStringLiteral("Abwasser"), MediumFamily::Electricity},
        {kGas, MediumFamily::Gas},
        {kWasser, MediumFamily::Water},
        {QStringLiteral("Heizöl"), MediumFamily::OilPellet},
        {kPellet, MediumFamily::OilPellet},
        {kPv, MediumFamily::Photovoltaics},
    };
    for (const auto &[medium, family] : media) {
        const std::optional<BookContext> context = contextForMedium(medium);
        // Must stop the test here on failure, since the next line dereferences the optional and
        // that is undefined when it is empty.
        ASSERT_TRUE(context) << medium.toStdString();
        EXPECT_EQ(context->family, family) << medium.toStdString();
    }
    // The lookup is case-sensitive, and an unknown name gives no context instead of a default
    // family.
    EXPECT_FALSE(contextForMedium(QStringLiteral("strom")));
    EXPECT_EQ(recordingModeFromOption(1), PHRecordingMode::Meter);
    EXPECT_EQ(recordingModeFromOption(0), PHRecordingMode::Consumption);
}

TEST(MeterReadings, ConsumptionFromTheFullPreviousReading)
{
    // One month's input and its expected consumption. An initial value of -1 means none, while 0
    // is a real start reading; for the legacy value 0 means none.
    struct Reading
    {
        double reading;
        int initial;
        int legacy;
        double consumption;
    };
    const struct
    {
        const char *name;
        // A start reading replaces the reading before, so after the meter change 40 counts from 0
        // and not from 600. A legacy reading takes the place of the month's own reading and is
        // also what the next month starts from: 500 counts instead of 480, and then 520 − 500 =
        // 20. Fractions are carried on in full, so 1400 − 1250.75 is 149.25 and not 150.
        std::vector<Reading> readings;
    } cases[] = {
        {"fractional readings", {{123.7, -1, 0, 123.7}, {200.5, -1, 0, 76.8}}},
        {"three readings", {{100, -1, 0, 100}, {150.7, -1, 0, 50.7}, {200, -1, 0, 49.3}}},
        {"initial reading", {{1250, 1000, 0, 250}, {1400, -1, 0, 150}}},
        {"three quarters are not dropped", {{1250.75, -1, 0, 1250.75}, {1400, -1, 0, 149.25}}},
        {"meter change", {{500, -1, 0, 500}, {600, -1, 0, 100}, {40, 0, 0, 40}, {90, -1, 0, 50}}},
        {"legacy reading", {{0, -1, 500, 500}, {650, -1, 0, 150}}},
        {"legacy reading wins over a reading", {{480, -1, 500, 500}, {520, -1, 0, 20}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<BookRecord> records;
        // Months are numbered from January in list order, so a case can hold at most twelve
        // readings to stay within 2021.
        int month = 0;
        for (const Reading &r : c.readings)
            records.append(Month(kStrom, 2021, ++month).reading(r.reading).initial(r.initial).legacy(r.legacy));
        const PeriodResult result = calculatePeriod(records, kElectricity, PeriodSelection::year(2021));
        ASSERT_EQ(result.rows.size(), qsizetype(c.readings.size()));
        double sum = 0;
        for (size_t i = 0; i < c.readings.size(); ++i) {
            EXPECT_NEAR(result.rows[int(i)].figures.consumption, c.readings[i].consumption, 1e-9) << i;
            sum += c.readings[i].consumption;
        }
        EXPECT_NEAR(result.totals.consumption, sum, 1e-9);
    }
}

TEST(MonthMoney, CostTotalAndDifference)
{
    const struct
    {
        const char *name;
        MediumFamily family;
        Month month;
        // Energy times price is the cost, and the base fee on top gives the total. The difference
        // is instalment − total + credit, positive when more was paid than used: the credit case
        // gives 50 − 100 + 20 = −30. A back-payment is a negative credit, so 80 − 50 − 15 = 15.
        double energy, cost, total, instalment, difference;
    } cases[] = {
        {"electricity", MediumFamily::Electricity,
         Month(kStrom, 2021, 1).initial(1200).reading(1500).price(0.30).baseFee(10).instalment(100), 300, 90, 100, 100,
         0},
        {"gas with its factor", MediumFamily::Gas,
         Month(kGas, 2021, 1).initial(0).reading(100).factor(10.5).price(0.1).baseFee(12).instalment(150), 1050, 105,
         117, 150, 33},
        {"credit", MediumFamily::Electricity,
         Month(kStrom, 2021, 1).initial(0).reading(200).price(0.4).baseFee(20).instalment(50).credit(20), 200, 80, 100,
         50, -30},
        {"back-payment", MediumFamily::Electricity,
         Month(kStrom, 2021, 1).initial(0).reading(100).price(0.5).instalment(80).credit(-15), 100, 50, 50, 80, 15},
        {"gas factor of an electricity book is ignored", MediumFamily::Electricity,
         Month(kStrom, 2021, 1).initial(0).reading(100).factor(10.5).price(0.1), 100, 10, 10, 0, -10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The factor turns the gas reading into energy only when the context's family is gas: 100
        // × 10.5 = 1050 there, while the same factor in an electricity book leaves 100.
        const PeriodResult result = calculatePeriod(book({c.month}), contextOf(c.family), PeriodSelection::year(2021));
        ASSERT_EQ(result.rows.size(), 1);
        const Figures &f = result.rows[0].figures;
        EXPECT_NEAR(f.energy, c.energy, 1e-9);
        EXPECT_NEAR(f.cost, c.cost, 1e-9);
        EXPECT_NEAR(f.total, c.total, 1e-9);
        EXPECT_NEAR(f.instalment, c.instalment, 1e-9);
        EXPECT_NEAR(f.difference, c.difference, 1e-9);
    }
}

// Sums add up row by row, but the average price is the plain mean of the monthly prices, not cost
// divided by consumption: (0.30 + 0.40 + 0) / 3 is about 0.233, whereas 90 / 300 would be 0.30.
TEST(PeriodSums, TotalsAndAveragePrice)
{
    const QList<BookRecord> records = book({
        Month(kStrom, 2021, 1).reading(100).price(0.30).baseFee(10).instalment(40).credit(5),
        Month(kStrom, 2021, 2).reading(250).price(0.40).baseFee(10).instalment(40),
        Month(kStrom, 2021, 3).reading(300).price(0).baseFee(10).instalment(40).credit(-2),
    });
    const PeriodResult result = calculatePeriod(records, kElectricity, PeriodSelection::year(2021));
    const Figures &t = result.totals;
    EXPECT_EQ(t.rows, 3);
    EXPECT_DOUBLE_EQ(t.consumption, 300);
    EXPECT_DOUBLE_EQ(t.cost, 30 + 60 + 0);
    EXPECT_DOUBLE_EQ(t.baseFee, 30);
    EXPECT_DOUBLE_EQ(t.total, 120);
    EXPECT_DOUBLE_EQ(t.instalment, 120);
    EXPECT_DOUBLE_EQ(t.credit, 3);
    // 120 paid − 120 total + 3 net credit; the credits 5 and −2 are summed with their signs.
    EXPECT_DOUBLE_EQ(t.difference, 3);
    double rowDifferences = 0;
    for (const MonthRow &row : result.rows)
        rowDifferences += row.figures.difference;
    EXPECT_DOUBLE_EQ(t.difference, rowDifferences);
    // A month without a price still counts in the average.
    EXPECT_NEAR(averageUnitPrice(t), 0.7 / 3, 1e-12);

    const PeriodResult empty = calculatePeriod(records, kElectricity, PeriodSelection::year(2030));
    EXPECT_TRUE(empty.rows.isEmpty());
    EXPECT_EQ(empty.totals.rows, 0);
    EXPECT_DOUBLE_EQ(empty.totals.total, 0);
    EXPECT_DOUBLE_EQ(averageUnitPrice(empty.totals), 0);
    // The last medium comes from the records walked, not from the rows, so it is known even for a
    // period without rows.
    EXPECT_EQ(empty.lastMedium, kStrom);
    EXPECT_DOUBLE_EQ(averageUnitPrice(calculatePeriod({}, kElectricity, PeriodSelection::year(2021)).totals), 0);
}

// February only supplies the reading 1000 from which March is counted. The amounts divide evenly
// by the days of their months, so the shares are whole numbers: 310 / 31 = 10 kWh a day in March,
// 300 / 30 = 10 in April and 248 / 31 = 8 in May.
TEST(DayExact, ProRatesEnergyAndInstalmentByDays)
{
    // 310 kWh in March, 300 in April, 248 in May; 62 instalment a month.
    const QList<BookRecord> records = book({
        Month(kStrom, 2023, 2).reading(1000).price(0.5).instalment(62).baseFee(9),
        Month(kStrom, 2023, 3).reading(1310).price(0.5).instalment(62).baseFee(9).credit(4),
        Month(kStrom, 2023, 4).reading(1610).price(0.5).instalment(62).baseFee(9),
        Month(kStrom, 2023, 5).reading(1858).price(0.5).instalment(62).baseFee(9),
    });
    const struct
    {
        const char *name;
        QDate first, last;
        // Both end days count. From 15 March there are 17 days, giving 310 × 17 / 31 = 170 kWh and
        // 62 × 17 / 31 = 34 instalment; ten days of May give 80 and 20.
        std::vector<double> energy, instalment;
        std::vector<std::pair<QDate, QDate>> spans;
    } cases[] = {
        {"over three months",
         QDate(2023, 3, 15),
         QDate(2023, 5, 10),
         {170, 300, 80},
         {34, 62, 20},
         {{QDate(2023, 3, 15), QDate(2023, 3, 31)},
          {QDate(2023, 4, 1), QDate(2023, 4, 30)},
          {QDate(2023, 5, 1), QDate(2023, 5, 10)}}},
        {"inside one month, once",
         QDate(2023, 3, 10),
         QDate(2023, 3, 20),
         {110},
         {22},
         {{QDate(2023, 3, 10), QDate(2023, 3, 20)}}},
        {"whole months",
         QDate(2023, 4, 1),
         QDate(2023, 5, 31),
         {300, 248},
         {62, 62},
         {{QDate(2023, 4, 1), QDate(2023, 4, 30)}, {QDate(2023, 5, 1), QDate(2023, 5, 31)}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PeriodResult result = calculatePeriod(records, kElectricity, PeriodSelection::days(c.first, c.last));
        ASSERT_EQ(result.rows.size(), qsizetype(c.energy.size()));
        double energy = 0;
        for (size_t i = 0; i < c.energy.size(); ++i) {
            const MonthRow &row = result.rows[int(i)];
            EXPECT_NEAR(row.figures.energy, c.energy[i], 1e-9) << i;
            EXPECT_NEAR(row.figures.consumption, c.energy[i], 1e-9) << i;
            EXPECT_NEAR(row.figures.instalment, c.instalment[i], 1e-9) << i;
            EXPECT_NEAR(row.figures.cost, c.energy[i] * 0.5, 1e-9) << i;
            // The base fee is the month's whole fee.
            EXPECT_DOUBLE_EQ(row.figures.baseFee, 9) << i;
            // Each row's span is its month cut to the period, so the first row starts on the first
            // chosen day and the last row ends on the last one.
            EXPECT_EQ(row.span.from, c.spans[i].first) << i;
            EXPECT_EQ(row.span.to, c.spans[i].second) << i;
            energy += c.energy[i];
        }
        EXPECT_NEAR(result.totals.energy, energy, 1e-9);
    }
    const PeriodResult march =
        calculatePeriod(records, kElectricity, PeriodSelection::days(QDate(2023, 3, 10), QDate(2023, 3, 20)));
    // The credit is taken whole like the base fee, although just 11 of March's 31 days are in the
    // period.
    EXPECT_DOUBLE_EQ(march.rows[0].figures.credit, 4);
    // Shared instalment 62 × 11 / 31 = 22, shared cost 110 × 0.5 = 55, then the full fee and the
    // full credit: −38.
    EXPECT_NEAR(march.rows[0].figures.difference, 22 - (55 + 9) + 4, 1e-9);
}

TEST(DayExact, GasCubicMetresShareTheDayFraction)
{
    const QList<BookRecord> records = book({
        Month(kGas, 2023, 2).reading(500).factor(10),
        Month(kGas, 2023, 3).reading(530).factor(10).price(0.1),
        Month(kGas, 2023, 4).reading(560).factor(10).price(0.1),
    });
    const PeriodResult result = calculatePeriod(records, contextOf(MediumFamily::Gas),
                                                PeriodSelection::days(QDate(2023, 3, 10), QDate(2023, 4, 5)));
    ASSERT_EQ(result.rows.size(), 2);
    // 10 to 31 March is 22 days. The share is applied to the cubic metres and the energy follows
    // from it by the factor 10, about 212.9 kWh, so rounding either value on the way would break
    // the other.
    const double march = 30.0 * 22 / 31; // 21.29 m³, not cut to 21 or to the kWh
    const double april = 30.0 * 5 / 30;
    EXPECT_NEAR(result.rows[0].figures.consumption, march, 1e-9);
    EXPECT_NEAR(result.rows[0].figures.energy, march * 10, 1e-9);
    EXPECT_NEAR(result.rows[1].figures.consumption, april, 1e-9);
    EXPECT_NEAR(result.totals.consumption, march + april, 1e-9);
    EXPECT_NEAR(result.totals.energy, (march + april) * 10, 1e-9);
}

// Each charge takes the record's own fee, price or area where one is set and the context's default
// otherwise. Waste water is charged on the fresh water used, the area charge on the area alone.
TEST(Water, WasteWaterAndAreaCharges)
{
    BookContext context = contextOf(MediumFamily::Water);
    context.defaultWasteWaterFee = 2;
    context.defaultAreaPrice = 0.5;
    context.defaultAreaSize = 100;
    const QList<BookRecord> records = book({
        Month(kWasser, 2021, 1).reading(10).price(1.5).baseFee(5).instalment(30),
        Month(kWasser, 2021, 2).reading(20).price(1.5).wasteWaterFee(3).areaPrice(1).area(40),
        Month(kWasser, 2021, 3).reading(31).area(-5),
    });
    const PeriodResult result = calculatePeriod(records, context, PeriodSelection::year(2021));
    ASSERT_EQ(result.rows.size(), 3);
    const struct
    {
        double wasteWater, area, cost, difference;
    } expected[] = {
        {10 * 2, 0.5 * 100, 15, 30 - 20}, // the supplier data's fee, price and area
        {10 * 3, 1.0 * 40, 15, -15},      // the record's own
        {11 * 2, 0, 0, 0},                // a negative area charges nothing
    };
    // In January the fresh water costs 10 × 1.5 = 15 plus the base fee 5, so 30 − 20 = 10 remains;
    // the 70 for waste water and area appears in its own total only.
    for (int i = 0; i < 3; ++i) {
        const Figures &f = result.rows[i].figures;
        EXPECT_NEAR(f.wasteWaterCharge, expected[i].wasteWater, 1e-9) << i;
        EXPECT_NEAR(f.areaCharge, expected[i].area, 1e-9) << i;
        EXPECT_NEAR(f.wasteWaterTotal, expected[i].wasteWater + expected[i].area, 1e-9) << i;
        EXPECT_NEAR(f.cost, expected[i].cost, 1e-9) << i;
        // The difference is the fresh water's; waste water is not part of it.
        EXPECT_NEAR(f.difference, expected[i].difference, 1e-9) << i;
    }
    EXPECT_NEAR(result.totals.wasteWaterTotal, 20 + 50 + 30 + 40 + 22, 1e-9);

    // A day-exact period shares the waste water of the consumption, not the area charge.
    const PeriodResult days =
        calculatePeriod(records, context, PeriodSelection::days(QDate(2021, 3, 1), QDate(2021, 3, 10)));
    ASSERT_EQ(days.rows.size(), 1);
    EXPECT_NEAR(days.rows[0].figures.consumption, 11.0 * 10 / 31, 1e-9);
    // Ten of 31 days leave about 3.55 m³, charged at the default fee of 2 with about 7.10.
    EXPECT_NEAR(days.rows[0].figures.wasteWaterCharge, 11.0 * 10 / 31 * 2, 1e-9);
}

// In consumption mode the amount is what was used; in meter mode it is a reading and the use is
// the difference to the one before. The two books describe the same three months, so one set of
// expected values serves both.
TEST(OilAndPellets, ConsumptionStockAndCosts)
{
    BookContext consumption = contextOf(MediumFamily::OilPellet);
    const QList<BookRecord> byConsumption = book({
        Month(kPellet, 2021, 1).amount(100).pricePerKg(0.3).purchase(1000, 280),
        Month(kPellet, 2021, 2).amount(120).pricePerKg(0.35),
        Month(kPellet, 2021, 3).amount(80).pricePerKg(0.4).purchase(-5, 0),
    });
    BookContext meter = consumption;
    meter.recordingMode = PHRecordingMode::Meter;
    const QList<BookRecord> byMeter = book({
        Month(kPellet, 2021, 1).initial(900).amount(1000).pricePerKg(0.3).purchase(1000, 280),
        Month(kPellet, 2021, 2).amount(1120).pricePerKg(0.35),
        Month(kPellet, 2021, 3).amount(1200).pricePerKg(0.4).purchase(-5, 0),
    });
    for (const auto &[name, records, context] :
         {std::tuple{"consumption", byConsumption, consumption}, std::tuple{"meter", byMeter, meter}}) {
        SCOPED_TRACE(name);
        const PeriodResult result = calculatePeriod(records, context, PeriodSelection::year(2021));
        ASSERT_EQ(result.rows.size(), 3);
        const double used[] = {100, 120, 80};
        // The stock is the previous stock plus purchase minus use: 0 + 1000 − 100 = 900, then 780
        // and 700. March's purchase of −5 is ignored; otherwise the stock would end at 695.
        const double stock[] = {900, 780, 700};
        const double price[] = {0.3, 0.35, 0.4};
        for (int i = 0; i < 3; ++i) {
            const Figures &f = result.rows[i].figures;
            EXPECT_NEAR(f.consumption, used[i], 1e-9) << i;
            EXPECT_NEAR(result.rows[i].stock, stock[i], 1e-9) << i;
            EXPECT_NEAR(f.cost, used[i] * price[i], 1e-9) << i;
        }
        // A month's total is the purchase cost plus the cost of what was used, 100 × 0.3 = 30.
        EXPECT_NEAR(result.rows[0].figures.total, 280 + 30, 1e-9);
        EXPECT_NEAR(result.totals.consumption, 300, 1e-9);
        EXPECT_NEAR(result.totals.purchaseCost, 280, 1e-9);
        // Again the mean of the three monthly prices, 0.35, and not the cost per kilogram used,
        // which would be 104 / 300, about 0.347.
        EXPECT_NEAR(averageUnitPrice(result.totals), 1.05 / 3, 1e-12);

        // A month before the period still moves the stock and the carried reading.
        const PeriodResult later = calculatePeriod(records, context, PeriodSelection::months(2, 3, 2021));
        ASSERT_EQ(later.rows.size(), 2);
        // January is outside the period, yet in meter mode February must still count from its
        // reading: 1120 − 1000.
        EXPECT_NEAR(later.rows[0].figures.consumption, 120, 1e-9);
        EXPECT_NEAR(later.rows[0].stock, 780, 1e-9);
    }
    // Meter mode without an initial stock counts the first reading whole.
    const PeriodResult first =
        calculatePeriod(book({Month(kPellet, 2021, 1).amount(350)}), meter, PeriodSelection::year(2021));
    EXPECT_DOUBLE_EQ(first.rows[0].figures.consumption, 350);

    // By consumption an initial stock is where the stock starts (again); by
    // meter the same field is the start reading and the stock ignores it.
    const struct
    {
        const char *name;
        BookContext context;
        QList<BookRecord> records;
        // By consumption, 3000 − 620 = 2380, then + 1000 − 500 = 2880. The initial 0 in March does
        // not restart the stock, which falls to 2780, but 1500 in April does, giving 1300. By
        // meter, 3620 − 3000 = 620 is used from an empty stock, which may go negative.
        QList<double> stock;
    } opening[] = {
        {"consumption",
         consumption,
         book({Month(kPellet, 2024, 1).initial(3000).amount(620), Month(kPellet, 2024, 2).amount(500).purchase(1000, 300),
               Month(kPellet, 2024, 3).initial(0).amount(100), Month(kPellet, 2024, 4).initial(1500).amount(200)}),
         {2380, 2880, 2780, 1300}},
        {"meter", meter, book({Month(kPellet, 2024, 1).initial(3000).amount(3620)}), {-620}},
    };
    for (const auto &c : opening) {
        const PeriodResult r = calculatePeriod(c.records, c.context, PeriodSelection::year(2024));
        ASSERT_EQ(r.rows.size(), c.stock.size()) << c.name;
        for (qsizetype i = 0; i < r.rows.size(); ++i)
            EXPECT_DOUBLE_EQ(r.rows[i].stock, c.stock[i]) << c.name << " " << i;
    }

    // Nothing is pro-rated; the rows of a day-exact period show whole months.
    const PeriodResult days =
        calculatePeriod(byConsumption, consumption, PeriodSelection::days(QDate(2021, 1, 15), QDate(2021, 2, 10)));
    ASSERT_EQ(days.rows.size(), 2);
    // Sharing by days would give 100 × 17 / 31, about 54.8.
    EXPECT_DOUBLE_EQ(days.rows[0].figures.consumption, 100);
    EXPECT_EQ(days.rows[0].span.from, QDate(2021, 1, 1));
    EXPECT_EQ(days.rows[1].span.to, QDate(2021, 2, 28));
}

// Generation, feed-in and grid purchase each have their own reading and start text, and a start
// affects its own meter only. The consumption figure holds the generation; what is used on site is
// generation minus feed-in, and adding the grid purchase gives the total use.
TEST(Photovoltaics, ThreeMetersAndTheirMoney)
{
    const QList<BookRecord> records = book({
        Month(kPv, 2021, 1).pv(500, 300, 100).gridPrice(0.3).tariff(0.08),
        Month(kPv, 2021, 2)
            .pvStarts(QStringLiteral("1000"), QStringLiteral("-1"), QStringLiteral("0"))
            .pv(1300, 500, 40)
            .gridPrice(0.3)
            .tariff(0.08),
        Month(kPv, 2021, 3).pv(1450, 700, 90).gridPrice(0.32).tariff(0.1),
        Month(kPv, 2021, 4).pvStarts(QString(), QStringLiteral("x"), QStringLiteral("-1")).pv(1500, 760, 100),
    });
    const PeriodResult result =
        calculatePeriod(records, contextOf(MediumFamily::Photovoltaics), PeriodSelection::year(2021));
    ASSERT_EQ(result.rows.size(), 4);
    const struct
    {
        double yield, feedIn, grid;
    } expected[] = {
        {500, 300, 100}, // "-1": the whole readings
        {300, 200, 40},  // starts "1000" and "0"
        {150, 200, 50},  // feed-in above generation
        {50, 60, 10},    // an empty or unreadable start text is no start
    };
    for (int i = 0; i < 4; ++i) {
        const Figures &f = result.rows[i].figures;
        EXPECT_NEAR(f.consumption, expected[i].yield, 1e-9) << i;
        EXPECT_NEAR(f.feedIn, expected[i].feedIn, 1e-9) << i;
        EXPECT_NEAR(f.gridPurchase, expected[i].grid, 1e-9) << i;
        // Nothing is clamped: in March more is fed in than generated, so self-consumption is 150 −
        // 200 = −50 and the total use with 50 from the grid is 0.
        EXPECT_NEAR(f.selfConsumption, expected[i].yield - expected[i].feedIn, 1e-9) << i;
        EXPECT_NEAR(f.totalConsumption, expected[i].yield - expected[i].feedIn + expected[i].grid, 1e-9) << i;
    }
    const Figures &march = result.rows[2].figures;
    EXPECT_NEAR(march.selfConsumptionValue, -50 * 0.32, 1e-9);
    EXPECT_NEAR(march.feedInIncome, 200 * 0.1, 1e-9);
    EXPECT_NEAR(march.gridCost, 50 * 0.32, 1e-9);
    // Feed-in income plus the value of self-consumption minus the grid cost: 20 + (−16) − 16 =
    // −12. The negative self-consumption lowers the result.
    EXPECT_NEAR(march.totalYield, 20 - 16 - 16, 1e-9);
    EXPECT_EQ(result.totals.countedMonths, 4);
    // 0.08 + 0.08 + 0.1; April has no tariff and adds nothing, but it is still one of the four
    // counted months.
    EXPECT_NEAR(result.totals.feedInTariffSum, 0.26, 1e-12);
}

// Year numbers near the limits of a 32-bit int must not wrap round into a matching month.
// 178956971 is the first year for which year × 12 exceeds that limit, and 2147483647 has no
// following year for a November to February period to cross into.
TEST(PeriodMembership, FarYearsNeitherOverflowNorCount)
{
    const QList<BookRecord> records =
        book({Month(kStrom, 2147483647, 12).reading(10), Month(kStrom, 178956971, 3).reading(20),
              Month(kStrom, 9999, 12).reading(30)});
    const std::vector<YearMonth> last = {{9999, 12}};
    // The ranges reach over the far records too, so leaving those out is down to the limit on
    // years and not to the selection. The lowest int is written as −2147483647 − 1 because
    // 2147483648 itself does not fit into an int.
    const std::pair<PeriodSelection, std::vector<YearMonth>> cases[] = {
        {PeriodSelection::monthsInYears(11, 2, 9999, 2147483647), last},
        {PeriodSelection::monthsInYears(11, 2, -2147483647 - 1, 2147483647), last},
        {PeriodSelection::months(11, 2, 2147483647), {}},
        {PeriodSelection::years(178956971, 2147483647), {}},
        {PeriodSelection::year(2147483647), {}},
    };
    // Only the record of 9999 lies in the book years.
    for (const auto &[selection, months] : cases)
        EXPECT_EQ(monthsOf(calculatePeriod(records, kElectricity, selection)), months);
}
