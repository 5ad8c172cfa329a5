// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/all_years_table.h"

#include "platform/csv_export.h"

#include "book_fixture.h"
#include "table_test_support.h"

#include <gtest/gtest.h>

using kz::datafiles::AllYearsKind;

using namespace kz::calculation;
using namespace Qt::Literals::StringLiterals;
using kz::test::book;
using kz::test::Month;

namespace {

// Checks the table over all years by building it from made-up month records and comparing
// headings, cells and sums as exact text, padding blanks included. Records go through
// summariseYears into year figures and from there into a table, with the layout chosen by the
// medium's name. Meter readings are positions, so a month's consumption is the step from the
// reading before, also across a year without records. Amounts are plain quantities unless the
// meter mode is set.
const QString kStrom = u"Strom"_s;
const QString kGas = u"Gas"_s;
const QString kHeizung = u"Heizung"_s;
const QString kWasser = u"Wasser"_s;
const QString kPellet = u"Pellet"_s;
const QString kHeizoel = u"Heizöl"_s;
const QString kPv = u"Photovoltaik"_s;

// Every row of the medium's section with two decimal places.
PeriodTableSettings settingsFor(const QString &medium)
{
    PeriodTableSettings s;
    s.medium = medium;
    for (int i = 0; i < 13; ++i)
        s.places.append({{}, u"2"_s, 2, {}});
    // These captions show up in the water table, which starts with "J", "Buch", "Mon"; the
    // electricity, gas and pellet tables expect headings such as "Jahr" and "Monate" although the
    // same captions are set.
    const std::pair<int, QString> captionSlots[] = {
        {1, u"Buch"_s},  {2, u"Mon"_s},  {3, u"J"_s},         {5, u"m³"_s},      {6, u"Abschl"_s},
        {7, u"Grund"_s}, {8, u"Guth"_s}, {24, u"Schmutzw"_s}, {27, u"Fläche"_s}, {28, u"Abwasser"_s}};
    for (const auto &[slot, text] : captionSlots)
        s.captions.setCaption(slot, text);
    // Dereferenced without a check, so the medium must be one that contextForMedium knows.
    s.context = *contextForMedium(medium);
    return s;
}

PeriodTable tableOf(const QList<kz::datafiles::BookRecord> &records, const PeriodTableSettings &settings)
{
    // The summary is computed from settings.context, so a test must change fees, areas or the
    // recording mode there before calling this. The medium also needs a layout: allYearsKind is
    // empty for an unknown name.
    return buildAllYearsTable(*allYearsKind(settings.medium), summariseYears(records, settings.context, 2000),
                              settings);
}

QStringList column(const PeriodTable &t, int c)
{
    // value() yields an empty string past the end of a row, so a row that is too short shows up as
    // a failed comparison instead of an invalid access. The sums cell comes last, after one cell
    // per year.
    QStringList cells;
    for (const QStringList &row : t.rows)
        cells << row.value(c);
    cells << t.sums.value(c);
    return cells;
}

} // namespace

TEST(AllYearsTableTest, ElectricityYearsWithAnEmptyYearBetween)
{
    const auto records = book({
        Month(kStrom, 2020, 1).reading(100).price(0.3).instalment(40),
        Month(kStrom, 2022, 1).reading(300).price(0.3).instalment(50),
    });
    const PeriodTable t = tableOf(records, settingsFor(kStrom));
    EXPECT_EQ(t.titles(),
              QStringList({u"Jahr"_s, u"Energieart"_s, u"Monate"_s, u"Verbrauch"_s, u"Kosten /  kWh"_s, u"Grundpreis"_s,
                           u"Ges-Summe"_s, u"Abschlag"_s, u"Guth./Nachz."_s, u"€/Diff."_s, u"% Diff."_s}));
    // Must stop the test when the count is wrong, since the rows are indexed right after.
    ASSERT_EQ(t.rows.size(), 3);
    // 100 kWh × 0,30 = 30 due, shown with a minus sign; 40 paid leaves 10, which is 25 % of the
    // amount paid.
    EXPECT_EQ(t.rows[0], QStringList({u"2020"_s, u"  Strom"_s, u"   1"_s, u"100,00 kWh"_s, u"0,30 €"_s, u"0,00 €"_s,
                                      u"-30,00 €"_s, u"40,00 €"_s, u"0,00 €"_s, u"10,00 €"_s, u" 25,00 %"_s}));
    // No record: no month, no money, -100 %.
    EXPECT_EQ(t.rows[1], QStringList({u"2021"_s, u"  Strom"_s, u"   0"_s, u"  0,00 kWh"_s, u"0,00 €"_s, u"0,00 €"_s,
                                      u"0,00 €"_s, u"0,00 €"_s, u"0,00 €"_s, u"0,00 €"_s, u"-100,00 %"_s}));
    // The meter runs on over the empty year: 300 - 100 = 200 kWh cost 60, 50 were paid, and -10 of
    // 50 is -20 %.
    EXPECT_EQ(t.rows[2][10], u"-20,00 %"_s);
    // The two records' prices average to 0,30, the empty year weighs nothing; the difference sums to 0.
    EXPECT_EQ(t.sums, QStringList({u"Summen"_s, u"  Strom"_s, u"     2"_s, u"300,00 kWh"_s, u"Ø 0,30 €"_s, u"0,00 €"_s,
                                   u"-90,00 €"_s, u"90,00 €"_s, u"Ø 0,00 €"_s, u"0,00 €"_s, u"  0,00 %"_s}));
}

TEST(AllYearsTableTest, SumsAveragePriceIsOverEveryRecordPriced)
{
    // 2020: 0,30 and 0,40; 2021 no record; 2022: 0,20; 2023: 0,30. The four
    // prices average to 0,30, where the mean of the yearly averages (0,35, 0,
    // 0,20, 0,30) would be 0,21.
    struct Case
    {
        QString medium;
        int priceColumn;
    };
    // Gas has its price one column further right, because it shows both m³ and kWh before it.
    const Case cases[] = {{kStrom, 4}, {kHeizung, 4}, {kGas, 5}, {kWasser, 4}, {kPellet, 4}, {kHeizoel, 4}};
    for (const Case &c : cases) {
        const auto priced = [&](int year, int month, double reading, double price) {
            Month m(c.medium, year, month);
            // One record shape serves all six media: reading and price for the metered ones,
            // amount and pricePerKg for heating oil and pellets. Factor 1 keeps the gas kWh equal
            // to its m³.
            return m.reading(reading).price(price).factor(1).amount(reading).pricePerKg(price);
        };
        const auto records = book(
            {priced(2020, 1, 10, 0.3), priced(2020, 2, 20, 0.4), priced(2022, 1, 30, 0.2), priced(2023, 1, 40, 0.3)});
        const PeriodTable t = tableOf(records, settingsFor(c.medium));
        EXPECT_EQ(column(t, c.priceColumn),
                  QStringList({u"0,35 €"_s, u"0,00 €"_s, u"0,20 €"_s, u"0,30 €"_s, u"Ø 0,30 €"_s}))
            << c.medium.toStdString();
    }
}

TEST(AllYearsTableTest, ZeroDifferenceAndAReadingOfZero)
{
    // 2021: 100 kWh at 0,30 and 10 base fee = 40, paid 30 with a credit of
    // 10: difference 0, "0 %". The record with reading 0 counts its price in
    // the average (0,30 and 0,10: 0,20) but is no month.
    const auto records = book({
        Month(kStrom, 2021, 1).reading(100).price(0.3).baseFee(10).instalment(30).credit(10),
        Month(kStrom, 2022, 1).reading(150).price(0.3),
        Month(kStrom, 2022, 2).reading(0).price(0.1),
    });
    const PeriodTable t = tableOf(records, settingsFor(kStrom));
    EXPECT_EQ(t.rows[0][9], u"0,00 €"_s);
    EXPECT_EQ(t.rows[0][10], u"  0,00 %"_s);
    EXPECT_EQ(t.rows[1][2], u"   1"_s);
    EXPECT_EQ(t.rows[1][4], u"0,20 €"_s);
}

TEST(AllYearsTableTest, HeatingUnitsCutToFifteen)
{
    const auto records = book({Month(kHeizung, 2021, 1).reading(300)});
    struct Case
    {
        std::int32_t unit;
        QString text;
        QString cell;
    };
    // The cut counts the blank before the unit: " Megawattstunde" is fifteen characters long, so
    // the final "n" is already lost. Unit 4 takes its text from the settings, unit 1 brings its
    // own.
    const Case cases[] = {
        {4, u"Megawattstunden je Monat"_s, u"300,00 Megawattstunde"_s},
        {1, {}, u"300,00 Ltr."_s},
        {9, {}, u"300,00"_s}, // no unit, not the one before
    };
    for (const Case &c : cases) {
        // Fresh settings for each case, so that nothing of the previous case's unit can come in
        // through them.
        PeriodTableSettings s = settingsFor(kHeizung);
        s.heatingUnit = c.unit;
        s.heatingUnitText = c.text;
        EXPECT_EQ(tableOf(records, s).rows[0][3], c.cell) << c.unit;
    }
    // An electricity book keeps kWh whatever the heating unit says.
    PeriodTableSettings strom = settingsFor(kStrom);
    // Unit 1 gives "Ltr." in a heating book, so a mix-up of the media would be visible here.
    strom.heatingUnit = 1;
    EXPECT_EQ(allYearsUnitText(strom), u" kWh"_s);
}

TEST(AllYearsTableTest, GasAmountIsEachRecordAtItsOwnPrice)
{
    // 2021: 1000 kWh at 0,10 and 2000 kWh at 0,20 = 500 (not 3000 × 0,15);
    // 2022: 1000 kWh at 0,10 + 10 base fee.
    const auto records = book({
        Month(kGas, 2021, 1).reading(100).factor(10).price(0.1).instalment(300),
        Month(kGas, 2021, 2).reading(300).factor(10).price(0.2).instalment(300),
        Month(kGas, 2022, 1).reading(400).factor(10).price(0.1).baseFee(10).instalment(110),
    });
    const PeriodTable t = tableOf(records, settingsFor(kGas));
    EXPECT_EQ(t.columnCount(), 13);
    // Gas shows its total without the minus sign that electricity uses. 600 paid less 500 due
    // leaves 100, and 100 of 600 is 16,67 %. The two blanks at the end belong to the last column.
    EXPECT_EQ(t.rows[0], QStringList({u"2021"_s, u"    Gas"_s, u"   2"_s, u"300,00 m³"_s, u"3.000,00 kWh"_s,
                                      u"0,15 €"_s, u"500,00 €"_s, u"0,00 €"_s, u"500,00 €"_s, u"600,00 €"_s,
                                      u"0,00 €"_s, u"100,00 €"_s, u" 16,67 %  "_s}));
    EXPECT_EQ(t.rows[1][6], u"100,00 €"_s);
    EXPECT_EQ(t.rows[1][8], u"110,00 €"_s);
    // "Summen": the years' amounts, and the totals.
    EXPECT_EQ(t.sums, QStringList({u"Summen"_s, u"    Gas"_s, u"     3"_s, u"400,00 m³"_s, u"4.000,00 kWh"_s,
                                   u"Ø 0,13 €"_s, u"600,00 €"_s, u"10,00 €"_s, u"610,00 €"_s, u"710,00 €"_s,
                                   u"0,00 €"_s, u"100,00 €"_s, u" 14,08 %  "_s}));
}

TEST(AllYearsTableTest, WaterWasteWaterPerRecordAndTheAreaRule)
{
    // Master fee 3, master area 80 × 0,50. January its own fee 2 and its
    // own area 100 × 1; February no fee (3 on its own 20 m³) and its own
    // area at the master's price (50), as the data screen and the period
    // result charge it; 2022 neither area nor price: the master's 80 × 0,50.
    const auto records = book({
        Month(kWasser, 2021, 1).reading(10).price(2).wasteWaterFee(2).area(100).areaPrice(1),
        Month(kWasser, 2021, 2).reading(30).price(2).area(100),
        Month(kWasser, 2022, 1).reading(40).price(2),
    });
    PeriodTableSettings s = settingsFor(kWasser);
    // Master values stand in for what a record leaves out, fee, area size and area price each on
    // its own, so a record may mix its own area with the master's price.
    s.context.defaultWasteWaterFee = 3;
    s.context.defaultAreaSize = 80;
    s.context.defaultAreaPrice = 0.5;
    const PeriodTable t = tableOf(records, s);
    EXPECT_EQ(t.titles().mid(0, 5), QStringList({u"J"_s, u"Buch"_s, u"Mon"_s, u"Verbrauch"_s, u"Ø  €/m³"_s}));
    EXPECT_EQ(t.titles().mid(11), QStringList({u"Schmutzw"_s, u"Fläche"_s, u"Abwasser"_s}));
    // 10 × 2 + 20 × 3 = 80; 100 + 50 = 150.
    EXPECT_EQ(t.rows[0].mid(11), QStringList({u"80,00 €"_s, u"150,00 €"_s, u"230,00 €  "_s}));
    // 30 m³ × 2 = 60. The waste water and area charges of 230 stay in their own columns and do not
    // enter this total.
    EXPECT_EQ(t.rows[0].mid(3, 4), QStringList({u" 30,00 m³"_s, u"2,00 €"_s, u"0,00 €"_s, u"-60,00 €"_s}));
    // 40 - 30 = 10 m³ at the master fee of 3 make 30, and 80 × 0,50 = 40 for the area.
    EXPECT_EQ(t.rows[1].mid(11), QStringList({u"30,00 €"_s, u"40,00 €"_s, u"70,00 €  "_s}));

    // Drops the last three of the fourteen columns; the sums row is built separately from the
    // headings, so its length is checked too.
    s.withWasteWater = false;
    const PeriodTable shortTable = tableOf(records, s);
    EXPECT_EQ(shortTable.columnCount(), 11);
    EXPECT_EQ(shortTable.sums.size(), 11);
}

TEST(AllYearsTableTest, HeatingOilMeterModeAndPelletMonths)
{
    // 1200 from a start of 1000, then 1350 and 1500: 200 + 150 + 150.
    PeriodTableSettings oil = settingsFor(kHeizoel);
    // In meter mode amount() is a position on the meter, and initial() gives the one to count
    // from; otherwise the three values would be added up as quantities.
    oil.context.recordingMode = PHRecordingMode::Meter;
    oil.heatingOilUnit = 1;
    const PeriodTable meter =
        tableOf(book({Month(kHeizoel, 2021, 1).amount(1200).initial(1000), Month(kHeizoel, 2021, 2).amount(1350),
                      Month(kHeizoel, 2021, 3).amount(1500)}),
                oil);
    EXPECT_EQ(meter.titles().mid(3, 2), QStringList({u"Ltr."_s, u"€/Ltr."_s}));
    EXPECT_EQ(meter.rows[0][3], u"500,00 Ltr."_s);
    // A unit outside the listed ones: no unit, no heading, no overall price.
    oil.heatingOilUnit = 7;
    // The settings are still in meter mode: a single record of 10 without a start value counts
    // from 0.
    const PeriodTable unknown = tableOf(book({Month(kHeizoel, 2021, 1).amount(10).pricePerKg(1)}), oil);
    EXPECT_EQ(unknown.titles().mid(3, 2), QStringList({u""_s, u""_s}));
    EXPECT_EQ(unknown.rows[0][3], u" 10,00"_s);
    EXPECT_EQ(unknown.sums[4], u""_s);

    // Three years of twelve months of 10 kg at 0,50; the purchase date of
    // 2020 carries over into the years without one.
    QList<kz::datafiles::BookRecord> records;
    for (int year = 2020; year <= 2022; ++year)
        for (int month = 1; month <= 12; ++month) {
            kz::datafiles::BookRecord r = Month(kPellet, year, month).amount(10).pricePerKg(0.5);
            if (year == 2020 && month == 3) {
                r.setPurchaseDate(u"05.03.2020"_s);
                // The bought quantity stays with its year: 2022 shows 0,00 Kg beside the date
                // carried over from 2020.
                r.setPurchasedAmount(500);
            }
            records << r;
        }
    const PeriodTable t = tableOf(records, settingsFor(kPellet));
    EXPECT_EQ(t.titles(), QStringList({u"Jahr"_s, u"Energieart"_s, u"Monate"_s, u"Verbrauch/Kg"_s, u"€/Kg"_s,
                                       u"Kosten"_s, u"Monat/ Kg"_s, u"Monat/€"_s, u"Gek. Menge"_s, u"Gek. am"_s}));
    // The monthly figures divide by the months recorded: 120 kg / 12 = 10 and 60 € / 12 = 5.
    EXPECT_EQ(t.rows[0], QStringList({u"2020"_s, u" Pellet"_s, u"  12"_s, u"120,00 Kg"_s, u"0,50 €"_s, u"60,00 €"_s,
                                      u" 10,00 Kg"_s, u"5,00 €"_s, u"500,00 Kg"_s, u"05.03.2020"_s}));
    // The third year by its own twelve records, not by 36.
    EXPECT_EQ(t.rows[2].mid(6), QStringList({u" 10,00 Kg"_s, u"5,00 €"_s, u"  0,00 Kg"_s, u"05.03.2020"_s}));
    // Here the divisor is all 36 months, 360 / 36 = 10 and 180 / 36 = 5. The purchase columns have
    // no sum and stay empty.
    EXPECT_EQ(t.sums, QStringList({u"Summen"_s, u" Pellet"_s, u"     36"_s, u"360,00 Kg"_s, u"Ø 0,50 €"_s,
                                   u"180,00 €"_s, u" 10,00 Kg"_s, u"Ø 5,00 €"_s, u""_s, u""_s}));
}

TEST(AllYearsTableTest, PhotovoltaicYearsPricedPerRecord)
{
    // 2021: 60 kWh used on site at 0,30 and 80 at 0,40 = 50 (not 140 × 0,40);
    // 2022 has no record; 2023 one.
    const auto records = book({
        Month(kPv, 2021, 1).pv(100, 40, 10).gridPrice(0.3).tariff(0.1),
        Month(kPv, 2021, 2).pv(200, 60, 20).gridPrice(0.4).tariff(0.1),
        Month(kPv, 2023, 1).pv(300, 80, 30).gridPrice(0.4).tariff(0.1),
    });
    const PeriodTable t = tableOf(records, settingsFor(kPv));
    ASSERT_EQ(t.rows.size(), 3);
    // pv() takes three meter positions. For the year they give 200, 60 and 20, so 200 - 60 = 140
    // were used on site and 140 + 20 = 160 in all. In money, 60 × 0,10 = 6 plus 50, less 10 × 0,30
    // + 10 × 0,40 = 7, makes 49.
    EXPECT_EQ(t.rows[0],
              QStringList({u"2021"_s, u"     2"_s, u"200,00  kWh"_s, u" 60,00  kWh"_s, u"140,00  kWh"_s,
                           u" 20,00  kWh"_s, u"160,00  kWh"_s, u"6,00 €"_s, u"50,00 €"_s, u"-7,00 €"_s, u"49,00 €"_s}));
    EXPECT_EQ(t.rows[1],
              QStringList({u"2022"_s, u"     0"_s, u"  0,00  kWh"_s, u"  0,00  kWh"_s, u"  0,00  kWh"_s,
                           u"  0,00  kWh"_s, u"  0,00  kWh"_s, u"0,00 €"_s, u"0,00 €"_s, u"0,00 €"_s, u"0,00 €"_s}));
    // The year row holds the money the year summary (the data screen) holds.
    const YearSummary summary = summariseYears(records, *contextForMedium(kPv), 2000);
    EXPECT_DOUBLE_EQ(summary.years[0].figures.selfConsumptionValue, 50);
    // 140 of 2021, nothing of 2022 and 80 of 2023, where the steps from the 2021 positions are 100
    // - 20. The sums cell is padded wider than the year cells.
    EXPECT_EQ(column(t, 4).last(), u"    220,00  kWh"_s);
}

TEST(AllYearsTableTest, CsvOfGasAndWaterTables)
{
    const auto gas = book({Month(kGas, 2021, 1).reading(100).factor(10).price(0.1)});
    const PeriodTable g = tableOf(gas, settingsFor(kGas));
    const std::optional<QByteArray> gasBytes = kz::csv::csvBytes(g.allRows(), 11);
    // The optional is dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(gasBytes);
    // The bytes are Windows-1252: \x80 is €, \xB3 is ³ and \xD8 is Ø. Padding around a cell is
    // gone, every field including the last ends with "#", and lines end with CR LF. With nothing
    // paid the percentage is -100 rather than a division by zero. When editing, mind that a hex
    // escape also swallows hex digits that follow it directly.
    EXPECT_EQ(*gasBytes, QByteArray("Jahr#Energieart#Monate#m\xB3#kWh#\xD8  \x80/kWh#Betrag#Grundpreis#Ges-Summe#"
                                    "Abschlag#Guth./Nachz.#\x80/Diff.#% Diff.#\r\n"
                                    "2021#Gas#1#100,00 m\xB3#1.000,00 kWh#0,10 \x80#100,00 \x80#0,00 \x80#100,00 \x80#"
                                    "0,00 \x80#0,00 \x80#-100,00 \x80#-100,00 %#\r\n"
                                    "Summen#Gas#1#100,00 m\xB3#1.000,00 kWh#\xD8 0,10 \x80#100,00 \x80#0,00 \x80#"
                                    "100,00 \x80#0,00 \x80#0,00 \x80#-100,00 \x80#-100,00 %#\r\n"));

    PeriodTableSettings s = settingsFor(kWasser);
    s.withWasteWater = false;
    const PeriodTable w = tableOf(book({Month(kWasser, 2021, 1).reading(5).price(2)}), s);
    const std::optional<QByteArray> waterBytes = kz::csv::csvBytes(w.allRows(), 11);
    ASSERT_TRUE(waterBytes);
    // Water keeps the minus sign on its total, 5 × 2 = 10 shown as -10,00, while the gas table
    // above has it unsigned.
    EXPECT_EQ(*waterBytes,
              QByteArray("J#Buch#Mon#Verbrauch#\xD8  \x80/m\xB3#Grund#Ges-Summe#Abschl#Guth#\x80/Diff.#% Diff.#\r\n"
                         "2021#Wasser#1#5,00 m\xB3#2,00 \x80#0,00 \x80#-10,00 \x80#0,00 \x80#0,00 \x80#"
                         "-10,00 \x80#-100,00 %#\r\n"
                         "Summen#Wasser#1#5,00 m\xB3#\xD8 2,00 \x80#0,00 \x80#-10,00 \x80#0,00 \x80#"
                         "0,00 \x80#-10,00 \x80#-100,00 %#\r\n"));
}

TEST(AllYearsTableTest, LayoutsByMedium)
{
    EXPECT_EQ(allYearsKind(kHeizung), AllYearsKind::ElectricityHeating);
    EXPECT_EQ(allYearsKind(kHeizoel), AllYearsKind::OilPellet);
    EXPECT_EQ(allYearsKind(kPv), AllYearsKind::Photovoltaics);
    // "Abwasser" is only a column caption of the water table, not a medium, so it has no layout,
    // just like an empty name.
    EXPECT_FALSE(allYearsKind(u"Abwasser"_s));
    EXPECT_FALSE(allYearsKind(u""_s));
}
