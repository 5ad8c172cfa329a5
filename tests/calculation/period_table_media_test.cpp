// SPDX-License-Identifier: GPL-3.0-or-later
// The period tables of water, heating-oil and pellet, and photovoltaic books.
#include "calculation/book_context.h"
#include "calculation/period_table.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/supplier_data.h"

#include "book_fixture.h"
#include "support/temp_folder.h"
#include "table_test_support.h"

#include <gtest/gtest.h>

using namespace kz::calculation;
using namespace Qt::Literals::StringLiterals;
using kz::test::book;
using kz::test::Month;

namespace {

// These names pick the context and the kind of table, and the records carry them too, so they have
// to match the spelling of the medium table.
const QString kWasser = u"Wasser"_s;
const QString kPellet = u"Pellet"_s;
const QString kHeizoel = u"Heizöl"_s;
const QString kPv = u"Photovoltaik"_s;

// Gives each slot a short text of its own. In the expected titles this shows which headings come
// from the captions and which, like "m³" or "Kosten Monat", are fixed.
kz::captions::MenuetexteRecord slotCaptions()
{
    kz::captions::MenuetexteRecord r;
    const std::pair<int, QString> captionSlots[] = {{1, u"Buch"_s},  {2, u"Mon"_s},   {3, u"J"_s},
                                                    {4, u"Stand"_s}, {5, u"Preis"_s}, {6, u"Abschl"_s},
                                                    {7, u"Grund"_s}, {8, u"Guth"_s},  {10, u"Lager"_s}};
    for (const auto &[slot, text] : captionSlots)
        r.setCaption(slot, text);
    return r;
}

// Every row of the section with two decimal places.
PeriodTableSettings settingsFor(const QString &medium, int rows)
{
    PeriodTableSettings s;
    s.medium = medium;
    s.captions = slotCaptions();
    for (int i = 0; i < rows; ++i)
        s.places.append({{}, u"2"_s, 2, {}});
    s.context = *contextForMedium(medium);
    return s;
}

PeriodTable tableOf(const QList<kz::datafiles::BookRecord> &records, const PeriodSelection &selection,
                    const PeriodTableSettings &settings)
{
    const PeriodResult result = calculatePeriod(records, settings.context, selection);
    return buildPeriodTable(*periodTableKind(settings.medium), result, selection, settings);
}

QStringList cellsOf(const QStringList &row, std::initializer_list<int> columns)
{
    QStringList cells;
    // value() returns an empty string for a column that does not exist, so a table with too few
    // columns fails the comparison and does not abort the run.
    for (int c : columns)
        cells << row.value(c);
    return cells;
}

// Sets a master fee and a master area but no master area price, so an area charge appears only
// when the record has a price of its own.
PeriodTableSettings waterSettings()
{
    PeriodTableSettings s = settingsFor(kWasser, 13);
    s.context.defaultWasteWaterFee = 3;
    s.context.defaultAreaSize = 80;
    return s;
}

} // namespace

TEST(WaterPeriodTableTest, FreshAndWasteWaterWithOwnAndMasterFees)
{
    // January takes the master fee 3 (its own is 0) and its own area charge
    // 0,50 × 100; February its own fee 2,50, and no area charge: its price is
    // 0 and so is the master's.
    const auto records = book({
        Month(kWasser, 2021, 1).reading(100).price(2).baseFee(5).instalment(30).areaPrice(0.5).area(100),
        Month(kWasser, 2021, 2).reading(110).price(2).instalment(30).wasteWaterFee(2.5).area(100),
    });
    const PeriodTable t = tableOf(records, PeriodSelection::year(2021), waterSettings());

    EXPECT_EQ(t.titles(),
              QStringList({u"J"_s, u"Mon"_s, u"Buch"_s, u"Stand"_s, u"m³"_s, u"  €/m³"_s, u"Grund"_s, u"Ges.Summe"_s,
                           u"Abschl"_s, u"Guth"_s, u"Diff"_s, u"€/Schmutzw."_s, u"€/Fläche"_s, u"€/Abwasser"_s}));
    ASSERT_EQ(t.rows.size(), 2);
    // 100 m³ at 2,00 plus 5,00 base fee make −205,00, and the instalment of 30,00 leaves −175,00.
    // Waste water is 100 × 3 = 300,00 and the area 50,00, together 350,00; these three columns do
    // not enter the difference.
    EXPECT_EQ(t.rows[0], QStringList({u"      2021"_s, u"Januar"_s, u" Wasser"_s, u"100,00 m³"_s, u"100,00 m³"_s,
                                      u"2,00 €"_s, u"5,00 €"_s, u"-205,00 €"_s, u"30,00 €"_s, u"0,00 €"_s,
                                      u"-175,00 €"_s, u"300,00 €"_s, u"50,00 €"_s, u"350,00 €  "_s}));
    // The consumption is 110 − 100 = 10 m³, so the water costs 20,00 and the instalment leaves
    // 10,00. Waste water uses the month's own fee: 10 × 2,50 = 25,00.
    EXPECT_EQ(cellsOf(t.rows[1], {4, 7, 10, 11, 12, 13}),
              QStringList({u" 10,00 m³"_s, u"-20,00 €"_s, u"10,00 €"_s, u"25,00 €"_s, u"0,00 €"_s, u"25,00 €  "_s}));
    EXPECT_EQ(t.sums, QStringList({u"Summen"_s, u""_s, u" Wasser"_s, u""_s, u"110,00 m³"_s, u"Ø 2,00 €"_s, u"5,00 €"_s,
                                   u"-225,00 €"_s, u"60,00 €"_s, u"0,00 €"_s, u"-165,00 €"_s, u"325,00 €"_s,
                                   u"50,00 €"_s, u"375,00 €  "_s}));
    EXPECT_EQ(t.differenceColumn, 10);

    PeriodTableSettings without = waterSettings();
    // Without waste water the last three of the fourteen columns disappear from headings, rows and
    // sums alike, and the difference becomes the last column.
    without.withWasteWater = false;
    const PeriodTable shortTable = tableOf(records, PeriodSelection::year(2021), without);
    EXPECT_EQ(shortTable.columnCount(), 11);
    EXPECT_EQ(shortTable.columns.last().title, u"Diff"_s);
    EXPECT_EQ(shortTable.sums.size(), 11);
    EXPECT_EQ(shortTable.rows[0].size(), 11);
}

TEST(WaterPeriodTableTest, AreaChargeNeedsAPositivePriceAndArea)
{
    struct Case
    {
        double price, area, masterPrice, masterArea;
        QString charge;
    };
    // Zero means "not given" and falls back to the master value, a negative number does not. A
    // price of −1 with a master price of 0,50 therefore gives 0,00, not 50,00, while a price of 2
    // without an area gives 2 × 80 = 160,00.
    const Case cases[] = {
        {0, 100, 0, 80, u"0,00 €"_s},    // no price anywhere
        {-1, 100, 0.5, 80, u"0,00 €"_s}, // a negative own price is no price
        {1, -5, 0.5, 80, u"0,00 €"_s},   // nor a negative area
        {0, 0, 0.5, 80, u"40,00 €"_s},   // both from the supplier data
        {2, 0, 0.5, 80, u"160,00 €"_s},  // own price, the master's area
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.charge.toStdString());
        // Each case starts from new settings, so the master values of one case cannot reach the
        // next.
        PeriodTableSettings s = waterSettings();
        s.context.defaultAreaPrice = c.masterPrice;
        s.context.defaultAreaSize = c.masterArea;
        const auto records = book({Month(kWasser, 2021, 1).reading(10).areaPrice(c.price).area(c.area)});
        const PeriodTable t = tableOf(records, PeriodSelection::year(2021), s);
        EXPECT_EQ(t.rows[0][12], c.charge);
    }
}

TEST(WaterPeriodTableTest, DayExactSharesWaterButNotTheAreaCharge)
{
    // 15.01.–10.02.: 17 of 31 January days of 310 m³, 10 of 28 February days
    // of 280 m³; the area charge 1 × 10 counts whole in both months.
    const auto records = book({
        Month(kWasser, 2021, 1).reading(310).wasteWaterFee(1).areaPrice(1).area(10),
        Month(kWasser, 2021, 2).reading(590).wasteWaterFee(1).areaPrice(1).area(10),
    });
    const PeriodTable t =
        tableOf(records, PeriodSelection::days(QDate(2021, 1, 15), QDate(2021, 2, 10)), waterSettings());
    ASSERT_EQ(t.rows.size(), 2);
    // 310 × 17 / 31 = 170 m³ at the fee of 1 make 170,00. The area charge of 10,00 is added
    // unshared. The first two cells show the days counted in this month, not its whole length.
    EXPECT_EQ(cellsOf(t.rows[0], {0, 1, 4, 11, 12, 13}), QStringList({u"15.01.2021"_s, u"31.01.2021"_s, u"170,00 m³"_s,
                                                                      u"170,00 €"_s, u"10,00 €"_s, u"180,00 €  "_s}));
    // The month before is read in full for the meter: 590 − 310 = 280 m³, of which 10 of 28 days
    // are 100.
    EXPECT_EQ(cellsOf(t.rows[1], {0, 1, 4, 11, 12, 13}), QStringList({u"01.02.2021"_s, u"10.02.2021"_s, u"100,00 m³"_s,
                                                                      u"100,00 €"_s, u"10,00 €"_s, u"110,00 €  "_s}));
    EXPECT_EQ(t.columns[0].title, u"  Vom  "_s);
}

TEST(WaterPeriodTableTest, MasterValuesComeFromTheActiveBookOnly)
{
    kz::test::TempFolder folder;
    auto &fh = kz::datafiles::fileHelpers();
    fh.DataFolder = folder.path();
    // The book has to be active before the supplier data is written, because the record itself
    // does not say which book it belongs to.
    kz::datafiles::setActiveBook(u"Haus"_s, u".Weg"_s);
    kz::datafiles::SupplierDataRecord supplier;
    // Water books keep their master values in fields named for other media: the calorific value
    // holds the waste water fee, the conversion factor the area price and the state number the
    // area size.
    supplier.setCalorificValue(3);
    supplier.setConversionFactorOrFeedIn(0.5);
    supplier.setStateNumber(80);
    ASSERT_TRUE(kz::datafiles::WriteSupplierData(supplier));
    const PeriodTableSettings own = readPeriodTableSettings(kWasser, {});
    EXPECT_EQ(own.context.defaultWasteWaterFee, 3);
    EXPECT_EQ(own.context.defaultAreaPrice, 0.5);
    EXPECT_EQ(own.context.defaultAreaSize, 80);

    // A book without supplier data: no fee, no area, whatever was read before.
    kz::datafiles::setActiveBook(u"Garten"_s, u".Weg"_s);
    // The file of the first book still exists in the folder. The zeros show that neither this file
    // nor the values read from it are used for another book.
    const PeriodTableSettings missing = readPeriodTableSettings(kWasser, {});
    EXPECT_EQ(missing.context.defaultWasteWaterFee, 0);
    EXPECT_EQ(missing.context.defaultAreaPrice, 0);
    EXPECT_EQ(missing.context.defaultAreaSize, 0);
    EXPECT_EQ(missing.context.family, kz::datafiles::MediumFamily::Water);
    // These tests have no fixture, so the shared file helpers are reset by hand and the next test
    // does not find the temporary folder or the active book.
    kz::datafiles::resetFileHelpers();
}

TEST(FuelPeriodTableTest, ConsumptionModeRunsTheStock)
{
    // 100, 120 and 80 consumed, 1000 bought in January: stock 900, 780, 700.
    const auto records = book({
        Month(kPellet, 2021, 1).amount(100).pricePerKg(0.5).purchase(1000, 600),
        Month(kPellet, 2021, 2).amount(120).pricePerKg(0.5),
        Month(kPellet, 2021, 3).amount(80).pricePerKg(1),
    });
    const PeriodTable t = tableOf(records, PeriodSelection::year(2021), settingsFor(kPellet, 6));

    EXPECT_EQ(t.titles(), QStringList({u"  Jahr  "_s, u"Mon"_s, u"Stand"_s, u"Preis"_s, u"Kosten Monat"_s, u"Abschl"_s,
                                       u"Grund/Einkauf"_s, u"Bestand Monat"_s, u"Gesamt Monat"_s}));
    ASSERT_EQ(t.rows.size(), 3);
    // 100 kg at 0,50 cost 50,00, and with the purchase of 600,00 the month comes to 650,00. The
    // stock is 1000 − 100 = 900 kg, and the following rows go on from there.
    EXPECT_EQ(t.rows[0], QStringList({u"2021                "_s, u"    Januar"_s, u"100,00 Kg"_s, u"0,50 €"_s,
                                      u"50,00 €"_s, u"1.000,00 Kg"_s, u"600,00 €"_s, u"900,00 Kg"_s, u"650,00 € "_s}));
    EXPECT_EQ(t.rows[1][7], u"780,00 Kg"_s);
    EXPECT_EQ(t.rows[2][7], u"700,00 Kg"_s);
    EXPECT_EQ(t.rows[2][4], u"80,00 €"_s);
    // The average price is the plain mean of the three months, (0,50 + 0,50 + 1,00) / 3 = 0,67,
    // and not cost divided by amount, which would be 0,63. The stock has no sum, because adding
    // monthly stocks means nothing.
    EXPECT_EQ(t.sums, QStringList({u"Summen"_s, u"          "_s, u"300,00 Kg"_s, u"Ø 0,67 €"_s, u"190,00 €"_s,
                                   u"1.000,00 Kg"_s, u"600,00 €"_s, u""_s, u"790,00 € "_s}));
}

TEST(FuelPeriodTableTest, MeterModeCarriesReadingAndStockOverEveryRecord)
{
    // December, outside the period, is the first record (no start reading:
    // it counts from 0) and moves reading and stock; a purchase of -50 does
    // not change the stock.
    const auto records = book({
        Month(kPellet, 2020, 12).amount(400).purchase(1000, 500),
        Month(kPellet, 2021, 1).amount(500).pricePerKg(0.5),
        Month(kPellet, 2021, 2).amount(650).pricePerKg(0.5).purchase(-50, 0),
    });
    PeriodTableSettings s = settingsFor(kPellet, 6);
    // From here on the amounts are meter readings, so consumption is a difference and the table
    // gets an additional column for it.
    s.context.recordingMode = PHRecordingMode::Meter;
    const PeriodTable t = tableOf(records, PeriodSelection::year(2021), s);
    EXPECT_EQ(t.columnCount(), 10);
    EXPECT_EQ(t.columns[3].title, u"Verbrauch"_s);
    EXPECT_EQ(t.columns[8].title, u"Lager"_s);
    ASSERT_EQ(t.rows.size(), 2);
    // Reading and stock come from the December record that is not shown: 500 − 400 = 100 kg used,
    // and a stock of 600 − 100 = 500 kg.
    EXPECT_EQ(cellsOf(t.rows[0], {2, 3, 5, 8}),
              QStringList({u"500,00"_s, u"100,00 Kg"_s, u"50,00 €"_s, u"500,00 Kg"_s}));
    // The purchase of −50 is shown in its column but left out of the stock, which is 500 − 150 =
    // 350 kg and not 300.
    EXPECT_EQ(cellsOf(t.rows[1], {2, 3, 6, 8}),
              QStringList({u"650,00"_s, u"150,00 Kg"_s, u"-50,00 Kg"_s, u"350,00 Kg"_s}));
    // Only the consumption is added up. The sum cells of reading and stock stay empty.
    EXPECT_EQ(cellsOf(t.sums, {2, 3, 8}), QStringList({u""_s, u"250,00 Kg"_s, u""_s}));

    // The same book seen from the year before: the first record counts 400 − 0 and leaves 1000 −
    // 400 = 600 kg.
    const PeriodTable first = tableOf(records, PeriodSelection::year(2020), s);
    EXPECT_EQ(cellsOf(first.rows[0], {3, 8}), QStringList({u"400,00 Kg"_s, u"600,00 Kg"_s}));
}

TEST(FuelPeriodTableTest, HeatingOilUnitsAndMonthDates)
{
    const auto records = book({Month(kHeizoel, 2021, 3).amount(10)});
    // A number without a known unit, such as 7, leaves the amount without a unit text. The leading
    // blank pads the amount on the left.
    const std::pair<std::int32_t, QString> units[] = {{1, u" 10,00 Ltr"_s}, {3, u" 10,00 h"_s}, {7, u" 10,00"_s}};
    for (const auto &[unit, cell] : units) {
        PeriodTableSettings s = settingsFor(kHeizoel, 6);
        s.heatingOilUnit = unit;
        EXPECT_EQ(tableOf(records, PeriodSelection::year(2021), s).rows[0][2], cell) << unit;
    }
    // Day-exact: the whole month, from its first day, not pro-rated.
    const PeriodTable days =
        tableOf(records, PeriodSelection::days(QDate(2021, 3, 20), QDate(2021, 4, 5)), settingsFor(kHeizoel, 6));
    // Both date columns are marked 'D', since the second one shows the last day of the month here
    // and not a month name.
    EXPECT_EQ(days.columns[0].title, u" Datum vom  "_s);
    EXPECT_EQ(days.columns[0].type, u'D');
    const PeriodTable run =
        tableOf(records, PeriodSelection::monthsInYears(11, 3, 2020, 2021), settingsFor(kHeizoel, 6));
    EXPECT_EQ(cellsOf(run.rows[0], {0, 1}), QStringList({u"01.03.2021          "_s, u"31.03.2021"_s}));
    EXPECT_EQ(run.columns[1].type, u'D');
    // The range starts on 20 March, but the row begins on the 1st and keeps the full 10 litres.
    EXPECT_EQ(cellsOf(days.rows[0], {0, 1, 2}),
              QStringList({u"01.03.2021          "_s, u"31.03.2021"_s, u" 10,00 Ltr"_s}));
}

TEST(FuelPeriodTableTest, AStoredUnitOfZeroIsLitres)
{
    kz::test::TempFolder folder;
    kz::datafiles::fileHelpers().DataFolder = folder.path();
    kz::datafiles::setActiveBook(u"Keller"_s, u".Heg"_s);
    // Read before any supplier data is written, so the default applies. The two reads below must
    // pick up the newly written record each time.
    EXPECT_EQ(periodUnitText(readPeriodTableSettings(kHeizoel, {})), u" Ltr"_s); // no file
    kz::datafiles::SupplierDataRecord supplier;
    supplier.setHeatingOilUnit(0);
    ASSERT_TRUE(kz::datafiles::WriteSupplierData(supplier));
    EXPECT_EQ(periodUnitText(readPeriodTableSettings(kHeizoel, {})), u" Ltr"_s);
    supplier.setHeatingOilUnit(3);
    ASSERT_TRUE(kz::datafiles::WriteSupplierData(supplier));
    EXPECT_EQ(periodUnitText(readPeriodTableSettings(kHeizoel, {})), u" h"_s);
    kz::datafiles::resetFileHelpers();
}

TEST(PvPeriodTableTest, StartTextsOfTheThreeMeters)
{
    // pv() takes the readings of yield, feed-in and grid purchase, which add up from month to
    // month like those of any meter.
    const auto records = book({
        // "-1" on the first record: from 0.
        Month(kPv, 2021, 1).pv(100, 40, 30).gridPrice(0.3).tariff(0.1),
        Month(kPv, 2021, 2).pv(250, 100, 50).gridPrice(0.3).tariff(0.1),
        // "0" after other records starts the yield meter from 0.
        Month(kPv, 2021, 3).pv(80, 130, 60).pvStarts(u"0"_s, u"-1"_s, u"-1"_s).gridPrice(0.3).tariff(0.1),
        // An empty text is the reading before.
        Month(kPv, 2021, 4).pv(180, 150, 70).pvStarts(u""_s, u""_s, u""_s).gridPrice(0.3).tariff(0.1),
        // A new yield meter from 1000; the month after counts on from it.
        Month(kPv, 2021, 5).pv(1100, 160, 80).pvStarts(u"1000"_s, u"-1"_s, u"-1"_s).gridPrice(0.3).tariff(0.1),
        Month(kPv, 2021, 6).pv(1300, 170, 90).gridPrice(0.3).tariff(0.1),
    });
    // The selection names the account of the records. Another account would leave the table empty,
    // as a test below shows.
    const PeriodTable t = tableOf(records, PeriodSelection::year(2021).forAccount(kPv), settingsFor(kPv, 6));
    EXPECT_EQ(t.titles(), QStringList({u"Mon"_s, u"J"_s, u"Erzeugung"_s, u"Einspeisung"_s, u"Vergütung"_s,
                                       u"Eigenverbrauch"_s, u"Netzbezug"_s, u"€/kWh-Netz"_s, u"Gesamtverbrauch"_s,
                                       u"Einspeisung"_s, u"Eigenverbrauch"_s, u"Netzbezug €"_s, u"Gesamtertrag"_s}));
    ASSERT_EQ(t.rows.size(), 6);
    // 100 made, 40 fed in, 30 bought: 60 used on site, 90 in all;
    // 4,00 + 18,00 − 9,00 = 13,00.
    EXPECT_EQ(t.rows[0], QStringList({u"01.01.2021          "_s, u"Januar"_s.rightJustified(10), u"100,00  kWh"_s,
                                      u" 40,00  kWh"_s, u"  0,10"_s, u" 60,00  kWh"_s, u" 30,00  kWh"_s, u"  0,30"_s,
                                      u" 90,00  kWh"_s, u"4,00 €"_s, u"18,00 €"_s, u"-9,00 €"_s, u"13,00 €  "_s}));
    // The yields in order: 100 − 0, 250 − 100, 80 − 0, 180 − 80, 1100 − 1000 and 1300 − 1100. A
    // start text is valid for its own month only; the month after counts on from the last reading.
    QStringList generation;
    for (const QStringList &row : t.rows)
        generation << row[2].trimmed();
    EXPECT_EQ(generation, QStringList({u"100,00  kWh"_s, u"150,00  kWh"_s, u"80,00  kWh"_s, u"100,00  kWh"_s,
                                       u"100,00  kWh"_s, u"200,00  kWh"_s}));
    // The yields add up to 730. Both prices are averages and therefore stay at 0,10 and 0,30.
    EXPECT_EQ(cellsOf(t.sums, {0, 2, 4, 7}), QStringList({u"Summen"_s, u"730,00  kWh"_s, u"  0,10"_s, u"  0,30"_s}));
}

TEST(PvPeriodTableTest, NegativeOwnUseZeroGridPriceAndForeignAccount)
{
    // 50 made, 70 fed in: −20 used on site, worth −20 × 0 = 0; no grid
    // price: the average cell stays empty.
    const auto records = book({Month(kPv, 2021, 1).pv(50, 70, 10).tariff(0.1)});
    const PeriodTable t = tableOf(records, PeriodSelection::year(2021), settingsFor(kPv, 6));
    // Own use is yield minus feed-in, 50 − 70 = −20, and is shown as negative instead of being cut
    // to zero.
    EXPECT_EQ(cellsOf(t.rows[0], {5, 10, 11}), QStringList({u"-20,00  kWh"_s, u"0,00 €"_s, u"0,00 €"_s}));
    EXPECT_EQ(t.sums[7], u""_s);
    // The feed-in tariff has an average because it was given. The empty cell above belongs to the
    // grid price only.
    EXPECT_EQ(t.sums[4], u"  0,10"_s);

    // Another account: no record counts, and no unit.
    const PeriodTable other = tableOf(records, PeriodSelection::year(2021).forAccount(u"Strom"_s), settingsFor(kPv, 6));
    EXPECT_TRUE(other.rows.isEmpty());
    EXPECT_EQ(other.sums[0], u"Summen"_s);
    EXPECT_EQ(other.sums[2], u""_s);
}

TEST(PvPeriodTableTest, AStartTextThatIsNoNumberCountsAsMinusOneAndIsTold)
{
    const auto records = book({
        Month(kPv, 2020, 12).pv(100, 40, 30),
        Month(kPv, 2021, 1).pv(150, 60, 40).pvStarts(u"-1"_s, u"zwanzig"_s, u"x"_s),
    });
    const PeriodResult result = calculatePeriod(records, *contextForMedium(kPv), PeriodSelection::year(2021));
    ASSERT_EQ(result.rows.size(), 1);
    // Both bad texts count as −1, so each meter goes on from December: 60 − 40 = 20 fed in and 40
    // − 30 = 10 bought.
    EXPECT_EQ(result.rows[0].figures.feedIn, 20);
    EXPECT_EQ(result.rows[0].figures.gridPurchase, 10);
    ASSERT_TRUE(result.badStartText);
    // The index counts from zero over the whole book, not over the rows of the period, where this
    // record would be 0.
    EXPECT_EQ(result.badStartText->recordIndex, 1);
    // The grid meter has a bad text as well, but only one notice is kept, and it is the one for
    // the feed-in meter.
    EXPECT_EQ(result.badStartText->meter, u"Einspeisung (2.8.0)"_s);
    EXPECT_EQ(startTextNoticeMessage(*result.badStartText),
              u" Der Startwert des Zählers >Einspeisung (2.8.0)< im Monat Januar 2021 ist keine Zahl.  \n"
              " Er wird wie -1 gezählt: vom Zählerstand des Monats davor an.  "_s);
    // The counterpart: a record without a bad start text gives no notice.
    EXPECT_FALSE(
        calculatePeriod(book({Month(kPv, 2021, 1).pv(1, 1, 1)}), *contextForMedium(kPv), PeriodSelection::year(2021))
            .badStartText);
}

TEST(PvPeriodTableTest, DayExactShowsWholeMonths)
{
    const auto records = book({Month(kPv, 2021, 1).pv(310, 0, 0), Month(kPv, 2021, 2).pv(590, 0, 0)});
    const PeriodTable t =
        tableOf(records, PeriodSelection::days(QDate(2021, 1, 15), QDate(2021, 2, 10)), settingsFor(kPv, 6));
    // In a day-exact period the second column is a date as well, so heading and sort type both
    // differ from those of a yearly table.
    EXPECT_EQ(t.columns[0].title, u"Datum von"_s);
    EXPECT_EQ(t.columns[1].title, u"Datum bis"_s);
    EXPECT_EQ(t.columns[1].type, u'D');
    // A year's months: the first day sorts as a date, the month name as text.
    const PeriodTable year = tableOf(records, PeriodSelection::year(2021), settingsFor(kPv, 6));
    EXPECT_EQ(year.columns[0].type, u'D');
    EXPECT_EQ(year.columns[1].type, u' ');
    ASSERT_EQ(t.rows.size(), 2);
    // The range starts on 15 January, but the row covers the whole month with all 310 kWh.
    // Photovoltaic readings are not shared by days as water is.
    EXPECT_EQ(cellsOf(t.rows[0], {0, 1, 2}),
              QStringList({u"01.01.2021          "_s, u"31.01.2021"_s, u"310,00  kWh"_s}));
    EXPECT_EQ(cellsOf(t.rows[1], {0, 1, 2}),
              QStringList({u"01.02.2021          "_s, u"28.02.2021"_s, u"280,00  kWh"_s}));
}

TEST(MediaPeriodTableTest, PeriodWithoutRowsKeepsItsSumsEmpty)
{
    struct Case
    {
        QString medium;
        int rows;
        // Columns that keep a fixed text without any figures, such as the label of the row or the
        // average sign without a number behind it.
        QList<std::pair<int, QString>> kept; // every other cell is empty
    };
    const Case cases[] = {
        {kWasser, 13, {{0, u"Summen"_s}, {2, u" Wasser"_s}, {5, u"Ø "_s}}},
        {kPellet, 6, {{0, u"Summen"_s}, {1, u"          "_s}, {3, u"Ø "_s}}},
        {kPv, 6, {{0, u"Summen"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.medium.toStdString());
        // The one record gets a value for each kind of meter, so the same line serves all three
        // media. The year 2030 lies outside the book, so no row is made from it.
        const auto records = book({Month(c.medium, 2021, 1).reading(10).amount(10).pv(10, 0, 0)});
        const PeriodTable t = tableOf(records, PeriodSelection::year(2030), settingsFor(c.medium, c.rows));
        // Starts with every cell empty and then fills in the kept ones. A zero or a lone unit in
        // any other column fails the comparison.
        QStringList expected(t.columnCount(), QString());
        for (const auto &[column, text] : c.kept)
            expected[column] = text;
        EXPECT_EQ(t.sums, expected);
    }
}
