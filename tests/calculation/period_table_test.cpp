// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/period_table.h"

#include "book_fixture.h"
#include "table_test_support.h"

#include <gtest/gtest.h>

using kz::datafiles::PeriodTableKind;

using namespace kz::calculation;
using namespace Qt::Literals::StringLiterals;
using kz::test::book;
using kz::test::Month;

namespace {

// Checks how a calculated period turns into a table of titles, rows and sums, compared cell by
// cell as the text a user would read. tableOf() takes the whole path: the medium picks the layout
// and the calculation context, calculatePeriod() works out the months, and buildPeriodTable()
// formats them with the settings. settingsFor() supplies the captions and decimal places, so the
// expected strings depend on those helpers as much as on the records. Padding spaces inside the
// strings are part of what is compared.
const QString kStrom = u"Strom"_s;
const QString kGas = u"Gas"_s;
const QString kHeizung = u"Heizung"_s;

// Captions that tell their slots apart.
kz::captions::MenuetexteRecord slotCaptions()
{
    kz::captions::MenuetexteRecord r;
    // Slot 5 has no entry here. Titles such as "Verbrauch", "Ges.Summe" and "Diff" in the expected
    // lists match none of these captions, so they have to come from the table builder itself.
    const std::pair<int, QString> captionSlots[] = {{1, u"Buch"_s},   {2, u"Mon"_s},   {3, u"J"_s},   {4, u"Stand"_s},
                                                    {6, u"Abschl"_s}, {7, u"Grund"_s}, {8, u"Guth"_s}};
    for (const auto &[slot, text] : captionSlots)
        r.setCaption(slot, text);
    return r;
}

// Builds one display row per text, in the order given, because the table reads its decimal places
// by position. The number is parsed from the same text, so a text that is no number would end up
// as 0 places.
QList<kz::captions::DisplayRow> places(const QStringList &texts)
{
    QList<kz::captions::DisplayRow> rows;
    for (const QString &t : texts)
        rows.append({{}, t, t.toInt(), {}});
    return rows;
}

// Gives gas nine places and the other media six. Gas needs the longer list because its table has a
// cubic metre column as well as kilowatt hours. Tests that need something else change the returned
// copy.
PeriodTableSettings settingsFor(const QString &medium)
{
    PeriodTableSettings s;
    s.medium = medium;
    s.captions = slotCaptions();
    // The defaults of the two sections: meter 2, price 4, the amounts 2.
    s.places = medium == kGas ? places({u"2"_s, u"4"_s, u"2"_s, u"2"_s, u"2"_s, u"5"_s, u"5"_s, u"5"_s, u"2"_s})
                              : places({u"2"_s, u"4"_s, u"2"_s, u"2"_s, u"2"_s, u"2"_s});
    return s;
}

// Both lookups by medium are dereferenced without a check, so the medium in the settings must be
// one that has a table layout. "Abwasser", for example, has none and may not be passed here. The
// same selection goes to the calculation and to the builder, which keeps rows and columns on the
// same kind of period.
PeriodTable tableOf(const QList<kz::datafiles::BookRecord> &records, const PeriodSelection &selection,
                    const PeriodTableSettings &settings)
{
    const PeriodTableKind kind = *periodTableKind(settings.medium);
    const PeriodResult result = calculatePeriod(records, *contextForMedium(settings.medium), selection);
    return buildPeriodTable(kind, result, selection, settings);
}

} // namespace

// Follows one month through every column. The initial reading of 1200 replaces the December
// reading of 1100 as the start, so the consumption is 1500 - 1200 = 300 and not 400.
TEST(PeriodTableTest, ElectricityMonthRowAndSums)
{
    // Meter 1500 from a new meter at 1200: 300 kWh at 0,30 + 10 base fee = 100, all paid.
    const auto records =
        book({Month(kStrom, 2020, 12).reading(1100),
              Month(kStrom, 2021, 1).reading(1500).initial(1200).price(0.3).baseFee(10).instalment(100)});
    const PeriodTable t = tableOf(records, PeriodSelection::year(2021), settingsFor(kStrom));

    EXPECT_EQ(t.titles(), QStringList({u"J"_s, u"Mon"_s, u"Buch"_s, u"Stand"_s, u"Verbrauch"_s, u"Kosten kWh"_s,
                                       u"Grund"_s, u"Ges.Summe"_s, u"Abschl"_s, u"Guth"_s, u"Diff"_s}));
    ASSERT_EQ(t.rows.size(), 1);
    // The total cost is shown as a negative amount and the instalment as a positive one, so the
    // difference is their plain sum: -100 + 100 + 0 credit = 0.
    EXPECT_EQ(t.rows[0],
              QStringList({u"      2021"_s, u"Januar"_s, u"  Strom"_s, u"1.500,00"_s, u"300,00 kWh"_s, u"0,3000 €"_s,
                           u"10,00 €"_s, u"-100,00 €"_s, u"100,00 €"_s, u"0,00 €"_s, u"0,00 €"_s}));
    // In the sums row the meter column holds the summed consumption without a unit, not a meter
    // reading. The consumption cell beside it has no space before "kWh", unlike the cell in a
    // month row.
    EXPECT_EQ(t.sums, QStringList({u"Summen"_s, u""_s, u"  Strom"_s, u"300,00"_s, u"300,00kWh"_s, u"Ø 0,3000 €"_s,
                                   u"10,00 €"_s, u"-100,00 €"_s, u"100,00 €"_s, u"0,00 €"_s, u"0,00 €"_s}));
    EXPECT_EQ(t.differenceColumn, 10);
}

// Mixes the cases that can spoil a sum: a foreign medium between two rows, a missing price, a
// negative credit and a record after the end of the period.
TEST(PeriodTableTest, SumsAndAveragesOverSeveralMonths)
{
    // Full previous readings; a month without a price counts in the average;
    // credits and back-payments enter the difference; another medium's record
    // is no row but still hands on its reading.
    const auto records = book({
        Month(kStrom, 2021, 1).reading(100.5).price(0.3).baseFee(10).instalment(50),
        Month(kStrom, 2021, 2).reading(200.7).price(0.3).baseFee(10).instalment(50).credit(20),
        Month(kGas, 2021, 3).reading(250),
        Month(kStrom, 2021, 4).reading(300).baseFee(10).instalment(50).credit(-15.5),
        Month(kStrom, 2022, 1).reading(400).price(0.5),
    });
    // The range ends with December 2021, so the record of January 2022 must add neither a row nor
    // its price of 0,50 to the average. The account filter keeps the gas record of March out of
    // the rows.
    const PeriodTable t =
        tableOf(records, PeriodSelection::months(1, 12, 2021).forAccount(kStrom), settingsFor(kStrom));

    ASSERT_EQ(t.rows.size(), 3);
    // 100,5 × 0,3 + 10 = 40,15; 100,2 × 0,3 + 10 = 40,06; 50 × 0 + 10 = 10.
    const QStringList months = {t.rows[0][1], t.rows[1][1], t.rows[2][1]};
    EXPECT_EQ(months, QStringList({u"Januar"_s, u"Februar"_s, u"April"_s}));
    EXPECT_EQ(t.rows[1][4], u"100,20 kWh"_s);
    // April starts from the gas reading of March: 300 - 250 = 50. Starting from the February
    // reading would have given 99,30 kWh.
    EXPECT_EQ(t.rows[2][4], u" 50,00 kWh"_s);
    // Difference = instalment + credit - cost. January gives 50 - 40,15 = 9,85, February 50 + 20 -
    // 40,06 = 29,94, and April 50 - 15,50 - 10 = 24,50.
    EXPECT_EQ(t.rows[0][10], u"9,85 €"_s);
    EXPECT_EQ(t.rows[1][10], u"29,94 €"_s);
    EXPECT_EQ(t.rows[2][10], u"24,50 €"_s);
    // The average price is taken over the three rows and not weighted by consumption: (0,3 + 0,3 +
    // 0) / 3 = 0,2. The difference follows from the other sums: 150 + 4,50 - 90,21 = 64,29.
    EXPECT_EQ(t.sums, QStringList({u"Summen"_s, u""_s, u"  Strom"_s, u"250,70"_s, u"250,70kWh"_s, u"Ø 0,2000 €"_s,
                                   u"30,00 €"_s, u"-90,21 €"_s, u"150,00 €"_s, u"4,50 €"_s, u"64,29 €"_s}));
}

// Guards the order of summing and rounding: the sums must be built from the unrounded values.
// Adding the displayed months would give 3 × 0,13 = 0,39 instead of 0,38.
TEST(PeriodTableTest, RoundsHalfAwayFromZeroOnDisplayOnly)
{
    // Three months of 0,125 € difference each: each shows 0,13, the sum 0,38
    // (from 0,375, not from the rounded months).
    QList<kz::datafiles::BookRecord> records;
    // 0,125 is exact in binary, as is the sum 0,375, so both values lie exactly on the rounding
    // limit. With an amount like 0,115 the stored value could fall to either side and the test
    // would prove nothing.
    for (int m = 1; m <= 3; ++m)
        records.append(Month(kStrom, 2021, m).reading(0).instalment(0.125));
    const PeriodTable t = tableOf(records, PeriodSelection::year(2021), settingsFor(kStrom));
    ASSERT_EQ(t.rows.size(), 3);
    EXPECT_EQ(t.rows[0][10], u"0,13 €"_s);
    EXPECT_EQ(t.sums[10], u"0,38 €"_s);

    PeriodTableSettings fewer = settingsFor(kStrom);
    // The places are read by position: the second entry belongs to the price, the last to the
    // difference. With one place 0,125 shows as 0,1 and the sum 0,375 as 0,4.
    fewer.places = places({u"0"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s});
    const PeriodTable coarse = tableOf(records, PeriodSelection::year(2021), fewer);
    EXPECT_EQ(coarse.rows[0][10], u" 0,1 €"_s);
    EXPECT_EQ(coarse.sums[10], u" 0,4 €"_s);
    // The instalment column keeps its own setting of 0 places, so the same 0,125 appears here as 0
    // while the difference shows 0,1.
    EXPECT_EQ(coarse.rows[0][8], u"   0 €"_s);
}

// The gas layout has twelve columns, because the consumption appears twice, in m³ and converted by
// the factor to kWh. Price and cost are reckoned on the kWh.
TEST(PeriodTableTest, GasShowsCubicMetresAndKilowattHours)
{
    // 100 m³ at factor 10,5: 1050 kWh at 0,10 + 12 = 117 against 150 paid.
    PeriodTableSettings s = settingsFor(kGas);
    // This text reaches only the title of the price column. The amounts in the cells below still
    // carry the € sign.
    s.currencyText = u"EUR"_s;
    const auto records = book({Month(kGas, 2021, 5).reading(100).price(0.1).baseFee(12).instalment(150).factor(10.5)});
    const PeriodTable t = tableOf(records, PeriodSelection::month(5, 2021), s);

    EXPECT_EQ(t.titles(), QStringList({u"J"_s, u"Mon"_s, u"Buch"_s, u"Stand"_s, u"Verbrauch m³"_s, u" Verbrauch kWh"_s,
                                       u"EUR/kWh"_s, u"Grund"_s, u"Ges.Summe"_s, u"Abschl"_s, u"Guth"_s, u"Diff"_s}));
    ASSERT_EQ(t.rows.size(), 1);
    EXPECT_EQ(t.rows[0],
              QStringList({u"      2021"_s, u"Mai"_s, u"    Gas"_s, u"100,00 m³"_s, u"100,00 m³"_s, u"1.050,00 kWh"_s,
                           u"0,1000 €"_s, u"12,00 €"_s, u"-117,00 €"_s, u"150,00 €"_s, u"0,00 €"_s, u"33,00 € "_s}));
    // The meter column of the sums stays empty for gas, unlike electricity, where it repeats the
    // consumption. The trailing space in the difference cell is expected in both the row and the
    // sums.
    EXPECT_EQ(t.sums,
              QStringList({u"Summen"_s, u""_s, u"    Gas"_s, u""_s, u"100,00 m³"_s, u"1.050,00 kWh"_s, u"Ø 0,1000 €"_s,
                           u"12,00 €"_s, u"-117,00 €"_s, u"150,00 €"_s, u"0,00 €"_s, u"33,00 € "_s}));
    // One further than for electricity, since the extra consumption column moves everything behind
    // it to the right.
    EXPECT_EQ(t.differenceColumn, 11);
}

// Checks that a range starting or ending inside a month takes a share of that month by days, with
// both end days counted. Consumption and instalment are reduced by the same share.
TEST(PeriodTableTest, DayExactRanges)
{
    struct Case
    {
        const char *name;
        QString medium;
        QList<kz::datafiles::BookRecord> records;
        QDate first;
        QDate last;
        QList<QStringList> cells; // Vom, Bis, then the columns named below
        // Index of the table column behind each further cell, used for the rows and for the sums
        // alike. The gas cases need other indexes than electricity, as gas has one column more.
        QList<int> columns;
        QStringList sums;
    };
    // First case: March has 310 kWh and 17 of 31 days, giving 170; April counts in full with 300;
    // May has 248 kWh and 10 of 31 days, giving 80. Second case: 10 of 30 days of 300 kWh is 100,
    // with the share taken once although first and last month are the same. Gas: 15 of 30 days of
    // 100 m³ is 50 m³, times 10 is 500 kWh. July lies in that range but has no record, so it gets
    // no row.
    const Case cases[] = {
        {"over three months: the first and last month pro-rated",
         kStrom,
         book({Month(kStrom, 2021, 2).reading(1000), Month(kStrom, 2021, 3).reading(1310).instalment(31),
               Month(kStrom, 2021, 4).reading(1610).instalment(30),
               Month(kStrom, 2021, 5).reading(1858).instalment(31)}),
         QDate(2021, 3, 15),
         QDate(2021, 5, 10),
         {{u"15.03.2021"_s, u"31.03.2021"_s, u"170,00 kWh"_s, u"17,00 €"_s},
          {u"01.04.2021"_s, u"30.04.2021"_s, u"300,00 kWh"_s, u"30,00 €"_s},
          {u"01.05.2021"_s, u"10.05.2021"_s, u" 80,00 kWh"_s, u"10,00 €"_s}},
         {4, 8},
         {u"550,00kWh"_s, u"57,00 €"_s}},
        {"inside one month: pro-rated once",
         kStrom,
         book({Month(kStrom, 2021, 3).reading(1000), Month(kStrom, 2021, 4).reading(1300).instalment(30)}),
         QDate(2021, 4, 10),
         QDate(2021, 4, 19),
         {{u"10.04.2021"_s, u"19.04.2021"_s, u"100,00 kWh"_s, u"10,00 €"_s}},
         {4, 8},
         {u"100,00kWh"_s, u"10,00 €"_s}},
        {"gas: the m³ reduced by the same days",
         kGas,
         book({Month(kGas, 2021, 6).reading(100).factor(10).instalment(60)}),
         QDate(2021, 6, 16),
         QDate(2021, 7, 31),
         {{u"16.06.2021"_s, u"30.06.2021"_s, u" 50,00 m³"_s, u"500,00 kWh"_s, u"30,00 €"_s}},
         {4, 5, 9},
         {u" 50,00 m³"_s, u"500,00 kWh"_s, u"30,00 €"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PeriodTable t = tableOf(c.records, PeriodSelection::days(c.first, c.last), settingsFor(c.medium));
        EXPECT_EQ(t.columns[0].title, u"  Vom  "_s);
        EXPECT_EQ(t.columns[1].title, u"  Bis  "_s);
        EXPECT_EQ(t.columns[0].type, u'D');
        // Must stop the test on a mismatch, because the loop below uses the row number to index
        // the expected cells too.
        ASSERT_EQ(t.rows.size(), c.cells.size());
        for (qsizetype r = 0; r < t.rows.size(); ++r) {
            QStringList shown = {t.rows[r][0], t.rows[r][1]};
            for (int col : c.columns)
                shown << t.rows[r][col];
            EXPECT_EQ(shown, c.cells[r]) << "row " << r;
        }
        QStringList sums;
        for (int col : c.columns)
            sums << t.sums[col];
        EXPECT_EQ(sums, c.sums);
    }
}

// The heating unit changes the price title, the consumption cells and their sum, while the number
// stays at 300 in each case.
TEST(PeriodTableTest, HeatingUnitsAndTheirSums)
{
    const auto records = book({Month(kHeizung, 2021, 1).reading(300).price(0.1)});
    struct Case
    {
        std::int32_t unit;
        QString ownText;
        QString costTitle;
        QString energy;
        QString energySum;
    };
    // Units 3 and 1 have fixed names, unit 4 takes the user's own text, and unit 0 falls back to
    // kWh. The own text is cut to 14 characters: "Megawattstunden je Monat" becomes
    // "Megawattstunde". Spacing differs as well: named units have two spaces in a row and one in
    // the sum, kWh has one and none.
    const Case cases[] = {
        {3, {}, u"Kosten  m³"_s, u"300,00  m³"_s, u"300,00 m³"_s},
        {1, {}, u"Kosten  Ltr"_s, u"300,00  Ltr"_s, u"300,00 Ltr"_s},
        {4, u"Megawattstunden je Monat"_s, u"Kosten  Megawattstunde"_s, u"300,00  Megawattstunde"_s,
         u"300,00 Megawattstunde"_s},
        {0, {}, u"Kosten kWh"_s, u"300,00 kWh"_s, u"300,00kWh"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        PeriodTableSettings s = settingsFor(kHeizung);
        s.heatingUnit = c.unit;
        s.heatingUnitText = c.ownText;
        const PeriodTable t = tableOf(records, PeriodSelection::year(2021), s);
        EXPECT_EQ(t.columns[5].title, c.costTitle);
        EXPECT_EQ(t.rows[0][4], c.energy);
        EXPECT_EQ(t.sums[4], c.energySum);
        EXPECT_EQ(t.sums[3], u""_s); // no meter sum of a heating book
    }
}

// A year far from the records leaves no rows, and the sums row must still exist with its label,
// medium and average sign but without any number.
TEST(PeriodTableTest, PeriodWithoutRowsKeepsItsSumsEmpty)
{
    const auto records = book({Month(kStrom, 2021, 1).reading(10), Month(kGas, 2021, 2).reading(20)});
    for (const QString &medium : {kStrom, kGas}) {
        SCOPED_TRACE(medium.toStdString());
        const PeriodTable t = tableOf(records, PeriodSelection::year(2030), settingsFor(medium));
        EXPECT_TRUE(t.rows.isEmpty());
        QStringList expected(t.columnCount(), QString());
        expected[0] = u"Summen"_s;
        // The medium is taken from the last record of the book and not from the settings, so it
        // reads "Gas" even when the electricity table is built.
        expected[2] = u"    Gas"_s; // the last record's medium
        // The sign for the average stands in the price column, which is column 6 for gas and
        // column 5 otherwise.
        expected[medium == kGas ? 6 : 5] = u"Ø "_s;
        EXPECT_EQ(t.sums, expected);
        // Title row plus sums row.
        EXPECT_EQ(t.allRows().size(), 2);
    }
}

// The lookup compares the exact spelling, so "strom" finds nothing. An unknown or empty medium
// gives an empty result, which callers have to test before using it.
TEST(PeriodTableTest, LayoutsByMedium)
{
    EXPECT_EQ(periodTableKind(kStrom), PeriodTableKind::ElectricityHeating);
    EXPECT_EQ(periodTableKind(kHeizung), PeriodTableKind::ElectricityHeating);
    EXPECT_EQ(periodTableKind(kGas), PeriodTableKind::Gas);
    for (const QString &medium : {u"Abwasser"_s, u"strom"_s, u""_s})
        EXPECT_FALSE(periodTableKind(medium)) << medium.toStdString();
}
