// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/family_charts.h"

#include "calculation/book_fixture.h"

#include <gtest/gtest.h>
#include <cmath>
#include <vector>

using namespace kz::charts;
using namespace Qt::Literals::StringLiterals;
using kz::test::Month;

namespace {

const QString kPellet = u"Pellet"_s;
const QString kOil = u"Heizöl"_s;
const QString kPv = u"Photovoltaik"_s;
// Chosen to differ from each other, so a point's colour tells whether the positive or the negative
// setting was used.
const QColor kPlus = QColor(0, 128, 0);
const QColor kMinus = QColor(200, 0, 0);

// Builds a request with the fields the tests share; a test then changes what it needs. Mode 1 is a
// single month, 2 the same month over several years, 3 a range of months in one year and 4 whole
// years. A yearTo of 0 is for modes that have no last year.
ChartRequest request(const QString &medium, int mode, int quantity, int yearFrom, int yearTo = 0)
{
    ChartRequest r;
    r.selectionMode = mode;
    r.quantity = quantity;
    r.activeAccount = r.activeMedium = medium;
    // A medium that is neither pellets nor heating oil gets the photovoltaic extension, so a
    // further medium would need a branch of its own here.
    r.bookExtension = medium == kPellet ? u".Peg"_s : medium == kOil ? u".Heg"_s : u".Veg"_s;
    r.chartSubject = medium;
    // The leading blanks are deliberate: some texts take them over as they are, and the expected
    // strings contain them.
    r.currencyText = u"  €"_s;
    r.yearFrom = yearFrom;
    r.yearTo = yearTo;
    r.colours.positive = kPlus;
    r.colours.negative = kMinus;
    return r;
}

ChartRequest months(const QString &medium, int quantity, int from, int to, int year)
{
    ChartRequest r = request(medium, 3, quantity, year);
    r.monthFrom = from;
    r.monthTo = to;
    return r;
}

struct Shown
{
    double value;
    QString label;
    // A default QColor is invalid, and that marks a point whose colour the test leaves open.
    QColor colour = {};
};

// The points of a series against the expected ones; a colour left invalid is not compared.
void expectPoints(const ChartSeries &series, const std::vector<Shown> &expected)
{
    // Stops the helper before a shorter list could be indexed past its end. The assertion leaves
    // only this function; the calling test goes on.
    ASSERT_EQ(std::size_t(series.points.size()), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ChartPoint &p = series.points[qsizetype(i)];
        EXPECT_TRUE(std::isfinite(p.value)) << i;
        // Sums and averages are floating point, so values are compared with a small tolerance,
        // while the labels must match exactly.
        EXPECT_NEAR(p.value, expected[i].value, 1e-6) << i;
        EXPECT_EQ(p.label, expected[i].label) << i;
        if (expected[i].colour.isValid()) {
            EXPECT_EQ(p.colour, expected[i].colour) << i;
        }
    }
}

// A pellet book of recorded amounts: two months of 2023 at two prices.
QList<kz::datafiles::BookRecord> pelletMonths()
{
    // January costs 100 × 0.5 = 50 and February 200 × 0.6 = 120. The purchase of 1000 for 450 is
    // there to show that it stays out of both.
    return kz::test::book({Month(kPellet, 2023, 1).amount(100).pricePerKg(0.5).purchase(1000, 450),
                           Month(kPellet, 2023, 2).amount(200).pricePerKg(0.6)});
}

} // namespace

// Goes through the quantities of a stock medium by month: costs, amounts, price, and consumption
// worked out from tank readings.
TEST(StockCharts, MonthlyPointsAveragesAndTotal)
{
    // Costs are the consumption at the month's own price, drawn below zero;
    // the purchase is no cost of the month.
    const ChartModel costs = statistik_monat1(pelletMonths(), months(kPellet, 2, 1, 2, 2023));
    // The average is −(50 + 120) / 2 = −85, and costs get no total, unlike the amounts below.
    expectPoints(costs.series[0],
                 {{-50, u"Januar"_s, kMinus}, {-120, u"Februar"_s, kMinus}, {-85, u"Ø Monat"_s, kMinus}});
    EXPECT_FALSE(costs.legend1.visible);
    EXPECT_EQ(costs.legend2.text, u"Kosten"_s);

    const ChartModel amounts = statistik_monat1(pelletMonths(), months(kPellet, 1, 1, 2, 2023));
    // Amounts close with an average, 300 / 2 = 150, and a total of 300.
    expectPoints(amounts.series[0],
                 {{100, u"Januar"_s}, {200, u"Februar"_s}, {150, u"Ø Monat"_s}, {300, u"Gesamt"_s, kPlus}});
    EXPECT_EQ(amounts.series[0].valueFormat, u"#,##0.##"_s);

    ChartRequest price = request(kPellet, 1, 6, 2023);
    price.monthFrom = 2;
    // With a single month the average repeats that month's own price.
    expectPoints(statistik_monat1(pelletMonths(), price).series[0], {{0.6, u"Februar"_s}, {0.6, u"Ø Monat"_s}});

    // Tank readings: the month counts from the reading before, as a meter does.
    ChartRequest meter = months(kOil, 1, 2, 2, 2023);
    // In recording mode 1 the amounts are readings, so February is 1250 − 1000 = 250. The January
    // record lies outside the range asked for and is still needed as the starting point.
    meter.recordingMode = 1;
    const auto readings = kz::test::book({Month(kOil, 2023, 1).amount(1000), Month(kOil, 2023, 2).amount(1250)});
    expectPoints(statistik_monat1(readings, meter).series[0],
                 {{250, u"Februar"_s}, {250, u"Ø Monat"_s}, {250, u"Gesamt"_s}});
}

// An empty selection must not divide by zero: the averages come out as 0 and no month gets a
// point.
TEST(StockCharts, NoMatchingRecordDrawsZeroAveragesOnly)
{
    ChartRequest one = request(kPellet, 1, 5, 2023);
    one.monthFrom = 7;
    const ChartModel pair = statistik_monat1(pelletMonths(), one);
    // Quantity 5 draws amounts and costs together, so both series carry their own average, each in
    // its own colour.
    expectPoints(pair.series[0], {{0, u"Ø Monat"_s, kPlus}});
    expectPoints(pair.series[1], {{0, u"Ø Monat"_s, kMinus}});
    EXPECT_FALSE(pair.legend1.visible);

    const ChartModel year = statistik_monat1({}, months(kPellet, 1, 1, 12, 2023));
    // A range of months also keeps its total, likewise 0.
    expectPoints(year.series[0], {{0, u"Ø Monat"_s}, {0, u"Gesamt"_s}});
}

// Checks yearly sums over a gap. The empty year still gets a point of 0 and counts in the average,
// so the divisor is 3 and not 2.
TEST(StockCharts, YearsAtTheirOwnPricesWithAnEmptyYear)
{
    // 2021 at two prices, 2022 without records, 2023 at a third price.
    const auto records = kz::test::book({Month(kOil, 2021, 3).amount(100).pricePerKg(0.5),
                                         Month(kOil, 2021, 9).amount(100).pricePerKg(0.6),
                                         Month(kOil, 2023, 1).amount(200.5).pricePerKg(0.7)});
    struct Case
    {
        int quantity;
        std::vector<Shown> points;
    };
    // Amounts are rounded to whole numbers for each year, 200.5 to 201, and the average builds on
    // that: (200 + 201) / 3. Costs are not rounded: 100 × 0.5 + 100 × 0.6 = 110 and 200.5 × 0.7 =
    // 140.35. For the price a year shows its last one, 0.6 for 2021, not the mean of 0.55.
    const Case cases[] = {
        {1, {{200, u"2021"_s}, {0, u"2022"_s}, {201, u"2023"_s}, {401.0 / 3, u"Ø Jahre"_s}}},
        // Costs are positive here, each record at its own price.
        {2, {{110, u"2021"_s, kPlus}, {0, u"2022"_s}, {140.35, u"2023"_s}, {250.35 / 3, u"Ø Jahre"_s}}},
        {6, {{0.6, u"2021"_s}, {0, u"2022"_s}, {0.7, u"2023"_s}, {1.3 / 3, u"Ø Jahre"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quantity);
        expectPoints(statistik_jahr1(records, request(kOil, 4, c.quantity, 2021, 2023)).series[0], c.points);
    }
    const ChartModel both = statistik_jahr1(records, request(kOil, 4, 5, 2021, 2023));
    // Quantity 5 puts the same costs into the second series, in the negative colour.
    expectPoints(both.series[1],
                 {{110, u"2021"_s}, {0, u"2022"_s}, {140.35, u"2023"_s}, {250.35 / 3, u"Ø Jahre"_s, kMinus}});

    // Backwards or without a book: no year and no average.
    EXPECT_TRUE(statistik_jahr1(records, request(kOil, 4, 1, 2023, 2021)).series[0].points.isEmpty());
    ChartRequest missing = request(kOil, 4, 1, 2021, 2023);
    missing.bookFound = false;
    EXPECT_TRUE(statistik_jahr1(records, missing).series[0].points.isEmpty());
}

// Holds the titles, axis texts and foot texts to their exact wording, blanks included, because
// they differ by medium, unit and mode. In these cases unit 3 counts heating oil in hours and unit
// 1 in litres.
TEST(StockCharts, TextsByMediumAndUnit)
{
    struct Case
    {
        QString medium;
        int unit;
        int mode;
        int quantity;
        QString title, axis, foot;
    };
    const Case cases[] = {
        {kOil, 3, 1, 1, u"Berechnungen für Heizöl im Monat März 2023"_s, u"h Monat"_s,
         u"Monatlicher Heizölverbrauch in Betriebstunden."_s},
        {kOil, 3, 2, 1, u"Berechnungen für Heizöl für Monat März von Jahr 2023 bis 2024"_s, u"h Monat"_s,
         u"Monatlicher Heizölverbrauch in Betriebsstunden."_s},
        {kOil, 3, 3, 5, u"Berechnungen für Heizöl monatlich im Jahr 2023."_s, u"Betriebsstunden / Monat"_s,
         u"Darstellung von monatlichen Heizölverbrauch und den monatlichen Kosten."_s},
        {kOil, 3, 4, 1, u"Berechnungen für >Heizöl< jährlich"_s, u"h / Jahr"_s,
         u"Jährlicher Heizölverbrauch in h von Jahr 2023 bis 2024"_s},
        {kOil, 1, 4, 5, u"Berechnungen für >Heizöl< jährlich"_s, u"Verbrauch in Litern & Kosten in  € per Jahr."_s,
         u"Entwicklung von jährlichem Heizölverbrauch und den jährlichen Kosten."_s},
        {kPellet, 1, 1, 1, u"Berechnungen für Pellet im Monat März 2023"_s, u" Monat"_s,
         u"Monatlicher Pelletverbrauch in  Kg."_s},
        {kPellet, 1, 3, 6, u"Berechnungen für Pellet monatlich im Jahr 2023."_s, u"€ per "_s,
         u"Preisentwicklung € per Kg Pellet."_s},
        {kPellet, 1, 4, 6, u"Berechnungen für >Pellet< jährlich"_s, u"€ per  Kg"_s,
         u"Preisentwicklung € per Kg Pellet."_s},
        // Not offered for the family: no text but the title.
        {kPellet, 1, 1, 3, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.medium + u" mode "_s + QString::number(c.mode) + u" q"_s + QString::number(c.quantity))
                         .toStdString());
        // The last year is passed in each mode, but only the texts for modes 2 and 4 name it.
        ChartRequest r = request(c.medium, c.mode, c.quantity, 2023, 2024);
        r.monthFrom = 3;
        r.heatingOilUnit = c.unit;
        // Called without records: the texts depend on the request alone.
        const ChartModel m = buildChart({}, r);
        EXPECT_EQ(m.ChartTitleText, c.title);
        EXPECT_EQ(m.ChartAxisTitleText, c.axis);
        EXPECT_EQ(m.ChartFootText, c.foot);
        // A quantity the pellet family does not offer gives three empty texts and no points at
        // all.
        if (c.quantity == 3) {
            EXPECT_TRUE(m.series[0].points.isEmpty());
        }
    }
}

namespace {

// Photovoltaics: January from 0, February a lower yield reading (a meter
// change without a start text), September of the year after.
QList<kz::datafiles::BookRecord> pvBook()
{
    // The three readings passed to pv are the yield, the part fed in and the power drawn from the
    // grid. February's yield falls from 100 to 90 while the other two readings go on rising.
    return kz::test::book({
        Month(kPv, 2023, 1).pv(100, 40, 30).gridPrice(0.3).tariff(0.08),
        Month(kPv, 2023, 2).pv(90, 50, 40).gridPrice(0.3).tariff(0.08),
        Month(kPv, 2023, 9).pv(200, 90, 50).gridPrice(0.4).tariff(0.1),
    });
}

} // namespace

// Checks where a month's count begins. Without a start text it runs from the previous record, or
// from 0 if there is none, and a start text can override that.
TEST(PvCharts, MonthPointsFromTheStartRule)
{
    // January: the first record counts from 0: 100 kWh, worth 60 × 0.3 + 40 × 0.08.
    ChartRequest jan = request(kPv, 1, 1, 2023);
    jan.monthFrom = 1;
    const ChartModel m = statistik_monat2(pvBook(), jan);
    expectPoints(m.series[0], {{100, u"Januar"_s, kPlus}});
    // The 60 kWh used at home are valued at the grid price and the 40 fed in at the tariff: 18 +
    // 3.2 = 21.2.
    expectPoints(m.series[1], {{21.2, u"Januar"_s, kMinus}});
    EXPECT_TRUE(m.secondOnOwnAxis);
    EXPECT_EQ(m.legend1.text, u"Verbrauch"_s);
    EXPECT_FALSE(m.legend2.visible);
    EXPECT_EQ(m.ChartAxisTitleText, u"Photovoltaikertrag in kWh im Monat"_s);

    // February's yield fell by 10: no yield bar, the money bar stays.
    ChartRequest feb = jan;
    feb.monthFrom = 2;
    const ChartModel lower = statistik_monat2(pvBook(), feb);
    EXPECT_TRUE(lower.series[0].points.isEmpty());
    // The yield changes by −10 and the feed-in by +10, so home use is −20. The money is −6 + 0.8 =
    // −5.2 and is still drawn.
    expectPoints(lower.series[1], {{-20 * 0.3 + 10 * 0.08, u"Februar"_s}});

    // "0" starts a meter from 0, an empty text takes the reading before.
    const auto starts = kz::test::book({Month(kPv, 2023, 1).pv(1000, 0, 0),
                                        Month(kPv, 2023, 2).pv(1100, 0, 0).pvStarts(u""_s, u""_s, u""_s),
                                        Month(kPv, 2023, 3).pv(50, 0, 0).pvStarts(u"0"_s, u"0"_s, u"0"_s)});
    ChartRequest spring = months(kPv, 1, 1, 3, 2023);
    // A line chart's points are found in series 2, not series 0.
    spring.form = ChartForm::Lines;
    expectPoints(statistik_monat2(starts, spring).series[2], {{1000, u"Januar"_s},
                                                                {100, u"Februar"_s},
                                                                {50, u"März"_s},
                                                                {1150.0 / 3, u"Ø Monat"_s},
                                                                {1150, u"Gesamt"_s}});
}

TEST(PvCharts, LabelsAndClosingPointsOfTheRangeModes)
{
    ChartRequest sept = request(kPv, 2, 2, 2023, 2023);
    sept.monthFrom = 9;
    // September's feed-in is 90 − 50 = 40, counted from February as the last record before it,
    // however many months lie between. Over several years the label names month and year.
    expectPoints(statistik_monat2(pvBook(), sept).series[0], {{40, u"September 2023"_s}, {40, u"Ø Monat"_s}});

    // Quantity 6 over the year: every month's feed-in at its own tariff.
    const ChartModel net = statistik_monat2(pvBook(), months(kPv, 6, 1, 12, 2023));
    // Month by month the money is 12.2, −8.2 and 28, together 32. February is included here
    // although its kWh point is missing.
    const double money = (60 * 0.3 + 40 * 0.08 - 30 * 0.3) + (-20 * 0.3 + 10 * 0.08 - 10 * 0.3)
                         + (70 * 0.4 + 40 * 0.1 - 10 * 0.4);
    // February's yield fell: its kWh point is left out.
    expectPoints(net.series[0], {{70, u"Januar"_s}, {100, u"Sept."_s}, {150.0 / 3, u"Ø Monat"_s}, {150, u"Gesamt"_s}});
    EXPECT_EQ(net.series[1].points.back().label, u"Gesamt"_s);
    EXPECT_NEAR(net.series[1].points.back().value, money, 1e-9);
    EXPECT_EQ(net.ChartFootText, u"Gesamtertrag - Netzkosten per kWh &  € per kWh"_s);

    // Nothing matched: the averages that would divide by no month are left out.
    for (int q = 1; q <= 8; ++q) {
        SCOPED_TRACE(q);
        const ChartModel none = statistik_monat2(pvBook(), months(kPv, q, 4, 6, 2023));
        for (const ChartSeries &s : none.series)
            for (const ChartPoint &p : s.points)
                EXPECT_TRUE(std::isfinite(p.value));
    }
}

// Covers yearly figures that need the year before as their starting point, and the different
// treatment of an empty year for amounts and for prices.
TEST(PvCharts, YearsAverageAndTotal)
{
    // 2022 ends at 1000 kWh; 2023 counts from there ("-1"); 2024 has no record.
    const auto records = kz::test::book({Month(kPv, 2022, 12).pv(1000, 400, 100).gridPrice(0.3).tariff(0.1),
                                         Month(kPv, 2023, 6).pv(1500, 600, 300).gridPrice(0.4).tariff(0.08),
                                         Month(kPv, 2025, 6).pv(1600, 650, 350).gridPrice(0.5).tariff(0.08)});
    const ChartModel m = statistik_jahr2(records, request(kPv, 4, 1, 2023, 2024));
    // 2023 counts 1500 − 1000 = 500. The empty 2024 is drawn as 0 and takes part in the average,
    // 500 / 2 = 250.
    expectPoints(m.series[0], {{500, u"2023"_s}, {0, u"2024"_s}, {250, u"Ø Jahre"_s}, {500, u"Gesamt"_s}});
    // Feed-in and grid power both grew by 200, which leaves 300 for home use: 120 + 16 − 80 = 56.
    const double w = 300 * 0.4 + 200 * 0.08 - 200 * 0.4;
    expectPoints(m.series[1], {{w, u"2023"_s}, {0, u"2024"_s}, {w / 2, u"Ø Jahre"_s}, {w, u"Gesamt"_s}});
    EXPECT_EQ(m.legend2.text, u"Gesamtertrag in   €"_s);
    EXPECT_EQ(m.ChartFootText, u"Jählicher Photovoltaikertrag in kWh und € von Jahr 2023 bis 2024"_s);
    // kWh on the left, the money on an axis of its own.
    EXPECT_TRUE(m.secondOnOwnAxis);
    // The axis shows the currency without the leading blanks that the legend keeps.
    EXPECT_EQ(m.SecondAxisTitleText, u"€"_s);

    // Quantity 8: a year's average grid price; a year without records draws none.
    const ChartModel price = statistik_jahr2(records, request(kPv, 4, 8, 2023, 2025));
    // An empty year has no price, so 2024 is left out and the average covers two years: (0.4 +
    // 0.5) / 2 = 0.45.
    expectPoints(price.series[0], {{0.4, u"2023"_s}, {0.5, u"2025"_s}, {0.45, u"Ø Jahre"_s}});
    EXPECT_FALSE(price.secondOnOwnAxis) << "a price alone keeps one axis";
    // As with the stock media, years given backwards yield no points.
    EXPECT_TRUE(statistik_jahr2(records, request(kPv, 4, 7, 2025, 2023)).series[0].points.isEmpty());
}
