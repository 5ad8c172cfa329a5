// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/metered_charts.h"

#include "calculation/book_fixture.h"

#include <gtest/gtest.h>
#include <cmath>
#include <vector>

using namespace kz::charts;
using kz::test::Month;

namespace {

// Runs small hand-made books through statistik_monat and statistik_jahr and compares the points,
// colours, texts and legends that come back. request fills a ChartRequest with common settings,
// monthOf narrows it to one month, and the tests set further month and year limits before the
// call. Selection modes 1 to 3 go to the monthly chart and mode 4 to the yearly one. Consumption
// is the difference between successive readings, so the order of the records in a book matters.
// expectPoints compares values and labels by way of shown; colours are checked separately.
const QString kGas = QStringLiteral("Gas");
const QString kStrom = QStringLiteral("Strom");
const QColor kPlus = QColor(0, 128, 0);
const QColor kMinus = QColor(200, 0, 0);

// Leaves the month and year limits at their defaults, so a test has to set the ones its mode
// reads. Account and medium get the same name here.
ChartRequest request(const QString &medium, const QString &extension, int mode, int quantity)
{
    ChartRequest r;
    r.selectionMode = mode;
    r.quantity = quantity;
    r.activeAccount = r.activeMedium = medium;
    r.bookExtension = extension;
    r.chartSubject = QStringLiteral("Haus");
    r.currencyText = QStringLiteral("€  ");
    r.colours.positive = kPlus;
    r.colours.negative = kMinus;
    return r;
}

ChartRequest monthOf(const QString &medium, int quantity, int month, int year)
{
    // Knows the extensions for gas and electricity alone; a test for another medium calls request
    // with its own extension, as the water and heating cases do.
    ChartRequest r = request(medium, medium == kGas ? QStringLiteral(".Geg") : QStringLiteral(".Seg"), 1, quantity);
    r.monthFrom = month;
    r.yearFrom = year;
    return r;
}

// Holds what expectPoints compares. The label is a QString built from UTF-8 literals, so umlauts
// can be written directly in the expected lists.
struct Shown
{
    double value;
    QString label;
};

std::vector<Shown> shown(const ChartSeries &series)
{
    std::vector<Shown> out;
    for (const ChartPoint &p : series.points) {
        // A division by a zero instalment or an empty count would show up here as infinity or NaN,
        // with the label naming the point.
        EXPECT_TRUE(std::isfinite(p.value)) << p.label.toStdString();
        out.push_back({p.value, p.label});
    }
    return out;
}

void expectPoints(const ChartSeries &series, const std::vector<Shown> &expected)
{
    const std::vector<Shown> actual = shown(series);
    // The sizes must agree before the loop indexes both vectors. A mismatch leaves this helper,
    // but the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].value, expected[i].value, 1e-6) << i;
        EXPECT_EQ(actual[i].label, expected[i].label) << i;
    }
}

// One gas month: 1250 after 1000, factor 10.5, 0.08 per kWh, base fee 12 and
// an instalment of 40: 2625 kWh cost 222, 182 more than was paid.
QList<kz::datafiles::BookRecord> gasMonth()
{
    return {Month(kGas, 2023, 2).reading(1000),
            Month(kGas, 2023, 3).reading(1250).factor(10.5).price(0.08).baseFee(12).instalment(40)};
}

} // namespace

TEST(MonthlyMeterChart, GasMonthByQuantity)
{
    struct Case
    {
        int quantity;
        double value;
        QColor colour;
    };
    // Quantity 1 is the energy, 2 the cost as a negative number, 3 instalment minus cost (40 - 222
    // = -182) and 4 that difference as a percentage of the instalment (-182 / 40 = -455 %).
    for (const Case &c : {Case{1, 2625, kPlus}, Case{2, -222, kMinus}, Case{3, -182, kMinus}, Case{4, -455, kMinus}}) {
        SCOPED_TRACE(c.quantity);
        const ChartModel m = statistik_monat(gasMonth(), monthOf(kGas, c.quantity, 3, 2023));
        // With a single month selected the average repeats the month's own value, so two equal
        // points are expected.
        expectPoints(m.series[0], {{c.value, QStringLiteral("März")}, {c.value, QStringLiteral("Ø Monat")}});
        EXPECT_EQ(m.series[0].points[0].colour, c.colour);
        // Bars leave series 2 empty; it is filled when the form is Lines.
        EXPECT_TRUE(m.series[2].points.isEmpty());
    }
}

TEST(MonthlyMeterChart, PercentWithoutInstalmentAndEvenMonth)
{
    const QList<kz::datafiles::BookRecord> book = {
        Month(kStrom, 2023, 1).reading(100).price(0.5).instalment(0),
        Month(kStrom, 2023, 2).reading(200).price(0.5).instalment(50), // costs exactly the instalment
    };
    const ChartModel none = statistik_monat(book, monthOf(kStrom, 4, 1, 2023));
    // The first record counts from 0, so January costs 100 × 0.5 = 50 with nothing paid. Dividing
    // by the instalment of 0 is impossible, and the result is fixed at -100.
    EXPECT_DOUBLE_EQ(none.series[0].points[0].value, -100);
    const ChartModel even = statistik_monat(book, monthOf(kStrom, 4, 2, 2023));
    EXPECT_DOUBLE_EQ(even.series[0].points[0].value, 0);
    // A difference of exactly 0 takes the positive colour.
    EXPECT_EQ(even.series[0].points[0].colour, kPlus);
}

TEST(MonthlyMeterChart, LabelsOfTheRangeModes)
{
    QList<kz::datafiles::BookRecord> book;
    // The reading runs on across the year ends, so a January also uses 10 more than the December
    // before it; a restart per year would give a negative January.
    double reading = 0;
    for (int year = 2021; year <= 2023; ++year)
        for (int month = 1; month <= 12; ++month)
            book.append(Month(kStrom, year, month).reading(reading += 10).price(0.3).instalment(5));

    // Mode 3 takes a span of months within yearFrom; yearTo is not needed.
    ChartRequest months = request(kStrom, QStringLiteral(".Seg"), 3, 1);
    months.yearFrom = 2022;
    months.monthFrom = 10;
    months.monthTo = 12;
    expectPoints(statistik_monat(book, months).series[0],
                 {{10, "Okt."}, {10, "Nov."}, {10, "Dez."}, {10, "Ø Monat"}});

    // Mode 2 takes the same month in successive years, and its labels carry the year and the full
    // month name.
    ChartRequest januaries = request(kStrom, QStringLiteral(".Seg"), 2, 1);
    januaries.monthFrom = 1;
    januaries.yearFrom = 2021;
    januaries.yearTo = 2023;
    expectPoints(statistik_monat(book, januaries).series[0],
                 {{10, "Januar 2021"}, {10, "Januar 2022"}, {10, "Januar 2023"}, {10, "Ø Monat"}});

    // A last month before the first selects nothing, only the average 0.
    months.monthFrom = 12;
    months.monthTo = 10;
    expectPoints(statistik_monat(book, months).series[0], {{0, "Ø Monat"}});
}

TEST(MonthlyMeterChart, OtherMediumPassesItsReadingAndTwiceAMonthCounts)
{
    const QList<kz::datafiles::BookRecord> book = {
        Month(kStrom, 2023, 1).reading(100),
        Month(QStringLiteral("Heizung"), 2023, 2).reading(150),
        Month(kStrom, 2023, 3).reading(170),
        Month(kStrom, 2023, 3).reading(200),
    };
    ChartRequest r = request(kStrom, QStringLiteral(".Seg"), 3, 1);
    r.yearFrom = 2023;
    r.monthFrom = 2;
    r.monthTo = 3;
    // March starts from the heating record's 150, not from the last electricity reading of 100:
    // 170 - 150 = 20, then 200 - 170 = 30. The average divides by the two matching records, (20 +
    // 30) / 2 = 25, although both lie in March. February has no electricity record and gets no
    // point.
    expectPoints(statistik_monat(book, r).series[0], {{20, "März"}, {30, "März"}, {25, "Ø Monat"}});
}

TEST(MonthlyMeterChart, CostAndInstalmentOrderInBarsAndLines)
{
    const QList<kz::datafiles::BookRecord> book = {
        Month(kStrom, 2023, 1).reading(100).price(0.2).instalment(30), // costs 20
    };
    ChartRequest r = request(kStrom, QStringLiteral(".Seg"), 3, 7);
    r.yearFrom = 2023;
    r.monthFrom = 1;
    r.monthTo = 1;
    const ChartModel bars = statistik_monat(book, r);
    // Quantity 7 shows instalment and cost side by side and adds no average point.
    expectPoints(bars.series[0], {{30, "Januar"}});
    expectPoints(bars.series[1], {{-20, "Januar"}});
    // The instalment bar has the negative colour although its value is +30, so here the colour
    // does not follow the sign.
    EXPECT_EQ(bars.series[0].points[0].colour, kMinus);
    r.form = ChartForm::Lines;
    const ChartModel lines = statistik_monat(book, r);
    EXPECT_TRUE(lines.series[0].points.isEmpty());
    // Lines swap the order: the cost comes first in series 2 and the instalment second in series
    // 3, whereas bars put the instalment first.
    expectPoints(lines.series[2], {{-20, "Januar"}});
    expectPoints(lines.series[3], {{30, "Januar"}});
}

TEST(YearlyMeterChart, YearsAndTheirAverage)
{
    // 120, 240 and 360 kWh in the three years.
    QList<kz::datafiles::BookRecord> book;
    // The monthly step is 10, 20 and 30 in the three years, and twelve steps make the yearly sums.
    double reading = 0;
    for (int year = 2021; year <= 2023; ++year)
        for (int month = 1; month <= 12; ++month)
            book.append(Month(kStrom, year, month).reading(reading += 10 * (year - 2020)).price(0.25));
    ChartRequest r = request(kStrom, QStringLiteral(".Seg"), 4, 1);
    r.yearFrom = 2021;
    r.yearTo = 2023;
    const ChartModel m = statistik_jahr(book, r);
    // The average is (120 + 240 + 360) / 3 = 240 and follows the years as a last point.
    expectPoints(m.series[0], {{120, "2021"}, {240, "2022"}, {360, "2023"}, {240, "Ø Jahre"}});
    EXPECT_EQ(m.series[0].valueFormat, QStringLiteral("#,##0.##"));
    EXPECT_EQ(m.ChartTitleText, QStringLiteral("Berechnungen für >Haus< jährlich"));
    EXPECT_EQ(m.ChartAxisTitleText, QStringLiteral("kWh Jahr"));
    EXPECT_EQ(m.ChartFootText, QStringLiteral("Jährlicher Stromverbrauch in kWh von Jahr 2021 bis 2023"));

    // A year without records counts as zeros; the percentage is then -100.
    r.quantity = 4;
    r.yearTo = 2024;
    const ChartModel percent = statistik_jahr(book, r);
    // Four years and the average make five points; index 3 is 2024, the year without records.
    ASSERT_EQ(percent.series[0].points.size(), 5);
    EXPECT_DOUBLE_EQ(percent.series[0].points[3].value, -100);
}

TEST(YearlyMeterChart, GasYearDifferenceCreditAndPrices)
{
    // Instalments 480, totals 500 (a base fee carries them) and a credit of
    // 30; two months priced 0.30 and 0.32, ten without a price.
    QList<kz::datafiles::BookRecord> book;
    for (int month = 1; month <= 12; ++month) {
        // The builder calls change m in place, so the conditional ones below add to the same
        // record before it is appended.
        Month m(kGas, 2022, month);
        m.instalment(40);
        if (month == 1)
            m.baseFee(500).credit(30);
        if (month == 2)
            m.price(0.30);
        if (month == 3)
            m.price(0.32);
        book.append(m);
    }
    ChartRequest r = request(kGas, QStringLiteral(".Geg"), 4, 3);
    r.yearFrom = r.yearTo = 2022;
    // The credit counts in the customer's favour: 480 - 500 + 30 = 10.
    EXPECT_NEAR(statistik_jahr(book, r).series[0].points[0].value, 10, 1e-9);
    r.quantity = 4;
    // The percentage relates that 10 to the instalments, not to the cost: 10 / 480 = 2.0833 %.
    EXPECT_NEAR(statistik_jahr(book, r).series[0].points[0].value, 2.0833, 1e-4);
    r.quantity = 6;
    const ChartModel price = statistik_jahr(book, r);
    // Months without a price count as 0 in the mean: (0.30 + 0.32) / 12 = 0.05167, not 0.31. The
    // value format has to allow four decimals for this to show.
    EXPECT_EQ(formatChartValue(price.series[0].points[0].value, price.series[0].valueFormat), QStringLiteral("0,0517"));
    EXPECT_EQ(price.series[0].points.size(), 1); // no average for prices
}

TEST(YearlyMeterChart, EnergyRoundsHalvesAwayFromZero)
{
    const QList<kz::datafiles::BookRecord> book = {
        Month(kGas, 2022, 1).reading(1691).factor(0.5),
        Month(kGas, 2023, 1).reading(0).factor(0.5),
    };
    ChartRequest r = request(kGas, QStringLiteral(".Geg"), 4, 1);
    r.yearFrom = 2022;
    r.yearTo = 2023;
    const ChartModel m = statistik_jahr(book, r);
    // 1691 × 0.5 = 845.5 becomes 846.
    EXPECT_DOUBLE_EQ(m.series[0].points[0].value, 846);
    // The reading falls back to 0, so the year is -1691 × 0.5 = -845.5. It stays negative and
    // rounds to -846; adding 0.5 and rounding down would give -845.
    EXPECT_DOUBLE_EQ(m.series[0].points[1].value, -846);
    EXPECT_EQ(m.series[0].points[1].colour, kMinus);
}

TEST(YearlyMeterChart, BackwardRangeOrMissingBookDrawsNothing)
{
    const QList<kz::datafiles::BookRecord> book = {Month(kStrom, 2022, 1).reading(10)};
    ChartRequest r = request(kStrom, QStringLiteral(".Seg"), 4, 1);
    r.yearFrom = 2023;
    r.yearTo = 2021;
    EXPECT_TRUE(statistik_jahr(book, r).series[0].points.isEmpty());
    r.yearFrom = 2021;
    r.yearTo = 2023;
    // The range is valid again here, so the empty result comes from bookFound alone, even though
    // records are passed in.
    r.bookFound = false;
    EXPECT_TRUE(statistik_jahr(book, r).series[0].points.isEmpty());
    // The monthly chart of an empty range shows its average 0 and nothing else.
    ChartRequest m = request(kStrom, QStringLiteral(".Seg"), 2, 4);
    m.yearFrom = 2023;
    m.yearTo = 2021;
    expectPoints(statistik_monat(book, m).series[0], {{0, "Ø Monat"}});
}

TEST(ChartTexts, CombinationsAndClearing)
{
    struct Case
    {
        ChartRequest request;
        bool yearly;
        const char *title;
        const char *axis;
        const char *foot;
    };
    // The spacing belongs to the expected texts: the monthly axis has two spaces before the euro
    // sign, the yearly one has one.
    ChartRequest gas2 = monthOf(kGas, 2, 3, 2023);
    ChartRequest water3 = request(QStringLiteral("Wasser"), QStringLiteral(".Weg"), 3, 1);
    water3.yearFrom = 2023;
    ChartRequest heat = request(QStringLiteral("Heizung"), QStringLiteral(".Feg"), 4, 1);
    // Heating unit 3 puts m³ on the axis, while the foot text stays empty.
    heat.heatingUnit = 3;
    heat.yearFrom = 2020;
    heat.yearTo = 2021;
    // A copy that differs in its mode alone: the monthly title then names the medium and yearFrom,
    // the yearly one the chart subject.
    ChartRequest heatMonth = heat;
    heatMonth.selectionMode = 3;
    ChartRequest strom8 = monthOf(kStrom, 8, 1, 2023); // sets no text at all
    ChartRequest gasYear8 = request(kGas, QStringLiteral(".Geg"), 4, 8);
    gasYear8.yearFrom = 2020;
    gasYear8.yearTo = 2022;
    const std::vector<Case> cases = {
        {gas2, false, "Berechnungen für Gas im Monat März 2023", "Werte in  € im Monat",
         "Monatliche Kosten in  € für Gasverbrauch."},
        {water3, false, "Berechnungen für Wasser monatlich im Jahr 2023.", "m³ / Monat",
         "Monatlicher Wasserverbrauch in m³."},
        {heat, true, "Berechnungen für >Haus< jährlich", "m³ Jahr", ""},
        {heatMonth, false, "Berechnungen für Heizung monatlich im Jahr 2020.", "m³ / Monat", ""},
        {strom8, false, "", "", ""},
        {gasYear8, true, "Berechnungen für >Haus< jährlich", "Werte in €",
         "Jährliche Guthaben oder Nachzahlungen in  € für Gasverbrauch von Jahr 2020 bis 2022"},
    };
    for (const Case &c : cases) {
        // The books are empty, so the texts must come from the request and not from matching
        // records.
        const ChartModel m = c.yearly ? statistik_jahr({}, c.request) : statistik_monat({}, c.request);
        // An unset text passes as "" because QString treats null and empty strings as equal.
        EXPECT_EQ(m.ChartTitleText, QString::fromUtf8(c.title));
        EXPECT_EQ(m.ChartAxisTitleText, QString::fromUtf8(c.axis));
        EXPECT_EQ(m.ChartFootText, QString::fromUtf8(c.foot));
    }
}

TEST(ChartLegend, ByModeAndQuantity)
{
    const QList<kz::datafiles::BookRecord> book = {Month(kStrom, 2023, 1).reading(10)};
    ChartRequest yearly = request(kStrom, QStringLiteral(".Seg"), 4, 3);
    yearly.yearFrom = yearly.yearTo = 2023;
    const ChartModel y = statistik_jahr(book, yearly);
    EXPECT_EQ(y.legend1.text, QStringLiteral("Differenz € Plus"));
    EXPECT_EQ(y.legend2.text, QStringLiteral("Differenz € Minus"));
    EXPECT_EQ(y.legend2.colour, kMinus);
    // Range mode 1 shows its legend only when a record matched.
    EXPECT_TRUE(statistik_monat(book, monthOf(kStrom, 5, 1, 2023)).legend2.visible);
    // The book's one record is from January, so February matches nothing and the legend stays
    // hidden.
    EXPECT_FALSE(statistik_monat(book, monthOf(kStrom, 5, 2, 2023)).legend1.visible);
}

TEST(ChartValueFormat, GermanTexts)
{
    struct Case
    {
        double value;
        const char *format;
        const char *text;
    };
    // Optional decimals drop trailing zeros, the German separators are swapped, and halves round
    // up in size (1234.5 gives 1.235). A value that rounds to zero loses its minus sign, so -0.004
    // reads 0 and not -0.
    for (const Case &c : {Case{1234.5, "#,##0.##", "1.234,5"}, Case{1234.5, "#,##0.", "1.235"},
                          Case{-0.004, "#,##0.##", "0"}, Case{0.051666, "#,##0.####", "0,0517"},
                          Case{-182, "#,##0.##", "-182"}})
        EXPECT_EQ(formatChartValue(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.text)) << c.text;
}
