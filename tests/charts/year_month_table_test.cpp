// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/year_month_table.h"

#include "calculation/book_fixture.h"

#include <gtest/gtest.h>
#include <ostream>

// Builds year-by-month comparison tables from small books and compares single cells, headings and
// CSV rows with the expected German texts. settingsFor prepares the settings, tableOf passes them
// with the records to buildYearMonthTable, and expectCells looks up cells by year row and column.
// Column 0 holds the year, then come twelve equal month groups, then the yearly totals; the group
// width depends on the table kind. Consumption is counted from the record before, so book order
// matters. PrintTo lets failure messages show a QString as readable text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace kz::charts;
using namespace Qt::Literals::StringLiterals;
using kz::calculation::PeriodTableSettings;
using kz::test::book;
using kz::test::Month;

namespace {

// Every row of the medium's section with two decimal places, "  €".
PeriodTableSettings settingsFor(const QString &medium)
{
    PeriodTableSettings s;
    s.medium = medium;
    for (int i = 0; i < 13; ++i)
        s.places.append({{}, u"2"_s, 2, {}});
    // Abwasser borrows the calculation context of Wasser, while s.medium keeps its own name. The
    // dereference below needs a medium for which contextForMedium returns a context.
    const QString arithmetic = medium == u"Abwasser"_s ? u"Wasser"_s : medium;
    s.context = *kz::calculation::contextForMedium(arithmetic);
    return s;
}

// The fixed name Haus is the one that reappears in the caption.
YearMonthTable tableOf(YearMonthKind kind, const QList<kz::datafiles::BookRecord> &records, int from, int to,
                       const PeriodTableSettings &s)
{
    return buildYearMonthTable(kind, records, from, to, s, u"Haus"_s);
}

// Tests list just the cells that matter, so a cell left out of a list is not checked.
struct Cell
{
    int row; // year row, from 0
    int column;
    QString text;
};

void expectCells(const YearMonthTable &t, std::initializer_list<Cell> cells)
{
    for (const Cell &c : cells) {
        // Stops at a row that does not exist before it is indexed. The cell comparison below is
        // non-fatal, so one run reports all wrong cells.
        ASSERT_LT(c.row, t.rows.size());
        EXPECT_EQ(t.rows[c.row].value(c.column), c.text) << "row " << c.row << " column " << c.column;
    }
}

} // namespace

TEST(YearMonthTableTest, MeteredPlacesEveryRecordInItsOwnMonth)
{
    const auto s = settingsFor(u"Strom"_s);
    const auto records = book({
        Month(u"Strom"_s, 2020, 4).reading(100).price(0.5).instalment(60),
        Month(u"Strom"_s, 2020, 5).reading(150).price(0.5).instalment(60).credit(5),
        Month(u"Strom"_s, 2021, 1).reading(200).price(0.5),
        Month(u"Strom"_s, 2021, 2).reading(250).price(0.5),
        // March missing; April twice.
        Month(u"Strom"_s, 2021, 4).reading(300).price(0.5),
        Month(u"Strom"_s, 2021, 4).reading(310).price(0.5),
        // 2022 without records; 2023 starts in May.
        Month(u"Strom"_s, 2023, 5).reading(400).price(1),
    });
    // The range covers 2022 as well, which has no records but still gets its row.
    const YearMonthTable t = tableOf(YearMonthKind::Metered, records, 2020, 2023, s);
    // 1 year column + 12 × 4 month columns + 6 totals = 55. A month's group starts at 1 + 4 ×
    // (month - 1), so April is column 13 and the totals start at 49.
    ASSERT_EQ(t.columnCount(), 55);
    EXPECT_EQ(t.caption, u"Alle Jahre vergleichen für Datei Haus"_s);
    ASSERT_EQ(t.rows.size(), 4);
    // April 2020 is the first record and counts from 0: 100 kWh × 0.5 = 50 €, and 60 - 50 leaves
    // 10 €. The two April records of 2021 share one group, 50 + 10 = 60 kWh. May 2023 counts from
    // the last reading before the empty year, 400 - 310 = 90. Months without a record stay blank,
    // but the totals of an empty year show zeros. Quantities are padded to six characters, money
    // is not.
    expectCells(t, {
                       {0, 0, u"     2020"_s},
                       {0, 1, u""_s},
                       {0, 12, u""_s},
                       {0, 13, u"100,00 kWh"_s},
                       {0, 14, u"-50,00 €"_s},
                       {0, 15, u"60,00 €"_s},
                       {0, 16, u"10,00 €"_s},
                       {0, 17, u" 50,00 kWh"_s},
                       // Year: 150 kWh, −75 €, 120 € paid, credit 5: 50 € = 41,67 %.
                       {0, 49, u"150,00 kWh"_s},
                       {0, 50, u"-75,00 €"_s},
                       {0, 51, u"120,00 €"_s},
                       {0, 52, u"5,00 €"_s},
                       {0, 53, u"50,00 €"_s},
                       {0, 54, u"41,67 %"_s},
                       {1, 1, u" 50,00 kWh"_s},
                       {1, 9, u""_s},
                       {1, 13, u" 60,00 kWh"_s},
                       {1, 14, u"-30,00 €"_s},
                       {1, 49, u"160,00 kWh"_s},
                       {1, 54, u"-100,00 %"_s},
                       {2, 0, u"     2022"_s},
                       {2, 1, u""_s},
                       {2, 49, u"  0,00 kWh"_s},
                       {2, 50, u"0,00 €"_s},
                       {2, 54, u"-100,00 %"_s},
                       {3, 1, u""_s},
                       {3, 17, u" 90,00 kWh"_s},
                       {3, 18, u"-90,00 €"_s},
                   });
    EXPECT_EQ(t.columns[13].heading, u"April"_s);
    EXPECT_EQ(t.columns[14].subheading, u"Kosten"_s);
    EXPECT_EQ(t.columns[53].subheading, u"Gesamt   €"_s);
    EXPECT_EQ(t.columns[0].type, u'I');
}

TEST(YearMonthTableTest, MeteredReadingsPercentagesAndGas)
{
    const auto s = settingsFor(u"Strom"_s);
    // A new meter from 100; the next record counts from the full 150.7;
    // a legacy reading stands for the reading.
    const auto meters = book({
        Month(u"Strom"_s, 2020, 1).reading(150.7).initial(100),
        Month(u"Strom"_s, 2020, 2).reading(200),
        Month(u"Strom"_s, 2020, 3).reading(0).legacy(830),
        Month(u"Strom"_s, 2020, 4).reading(840),
    });
    // The legacy value also becomes the start for the next record: 830 - 200 = 630, then 840 - 830
    // = 10, although the reading stored for March is 0.
    expectCells(tableOf(YearMonthKind::Metered, meters, 2020, 2020, s),
                {{0, 1, u" 50,70 kWh"_s}, {0, 5, u" 49,30 kWh"_s}, {0, 9, u"630,00 kWh"_s}, {0, 13, u" 10,00 kWh"_s}});

    struct Case
    {
        double instalment;
        double price;
        QString percent;
    };
    // 1000 kWh at 0.55 cost 550, so 50 of the 600 paid remain: 50 / 600 = 8.33 %. At 0.6 cost and
    // instalment are equal. With no instalment there is nothing to divide by, and the result is
    // -100 %.
    const Case cases[] = {{600, 0.55, u"8,33 %"_s}, {600, 0.6, u"0,00 %"_s}, {0, 0.6, u"-100,00 %"_s}};
    for (const Case &c : cases) {
        const auto one = book({Month(u"Strom"_s, 2020, 1).reading(1000).price(c.price).instalment(c.instalment)});
        const YearMonthTable t = tableOf(YearMonthKind::Metered, one, 2020, 2020, s);
        EXPECT_EQ(t.rows[0].value(54), c.percent) << c.instalment << " " << c.price;
        // One record: the totals are its group.
        EXPECT_EQ(t.rows[0].value(50), t.rows[0].value(2));
    }

    // 100 × 10.5 = 1050 kWh, × 0.08 = 84 €, plus the base fee of 12 = 96 €; 90 paid leaves -6 €.
    // June starts at 1 + 4 × 5 = 21.
    const auto gas = book({Month(u"Gas"_s, 2020, 6).reading(100).factor(10.5).price(0.08).baseFee(12).instalment(90)});
    expectCells(tableOf(YearMonthKind::Metered, gas, 2020, 2020, settingsFor(u"Gas"_s)),
                {{0, 21, u"1.050,00 kWh"_s}, {0, 22, u"-96,00 €"_s}, {0, 24, u"-6,00 €"_s}});

    const auto heating = book({Month(u"Heizung"_s, 2020, 1).reading(12)});
    // Without a heating unit set the cell ends after the number, but the separating space remains.
    EXPECT_EQ(tableOf(YearMonthKind::Metered, heating, 2020, 2020, settingsFor(u"Heizung"_s)).rows[0].value(1),
              u" 12,00 "_s);
}

TEST(YearMonthTableTest, NoYearsNoRows)
{
    const auto s = settingsFor(u"Strom"_s);
    const YearMonthTable t = tableOf(YearMonthKind::Metered, {}, 0, 0, s);
    EXPECT_EQ(t.columnCount(), 55);
    EXPECT_TRUE(t.rows.isEmpty());
    // The two rows left are the heading and the subheading, which exist even when no year does.
    EXPECT_EQ(t.allRows().size(), 2);
}

TEST(YearMonthTableTest, HeatingOilAndPelletsWithAverages)
{
    const auto records = book({
        Month(u"Pellet"_s, 2020, 3).amount(100).pricePerKg(0.5),
        Month(u"Pellet"_s, 2020, 5).amount(200).pricePerKg(0.4),
        Month(u"Pellet"_s, 2022, 2).amount(50).pricePerKg(1),
    });
    const YearMonthTable t = tableOf(YearMonthKind::OilPellet, records, 2020, 2022, settingsFor(u"Pellet"_s));
    // 1 year column + 12 × 2 month columns + 4 totals = 29. March starts at column 5 and the
    // totals at 25.
    ASSERT_EQ(t.columnCount(), 29);
    ASSERT_EQ(t.rows.size(), 3);
    // Amounts are deliveries, not meter readings, so nothing is subtracted: 100 × 0.5 = 50 € and
    // 200 × 0.4 = 80 €. The averages divide by the months that have a delivery, 300 / 2 = 150 kg
    // and 130 / 2 = 65 €, not by twelve. In 2021 there is no such month, so the averages stay
    // blank while the sum shows 0.
    expectCells(t, {
                       {0, 5, u"100,00 kg"_s},
                       {0, 6, u"-50,00 €"_s},
                       {0, 7, u""_s},
                       {0, 9, u"200,00 kg"_s},
                       {0, 10, u"-80,00 €"_s},
                       {0, 25, u"300,00 kg"_s},
                       {0, 26, u"-130,00 €"_s},
                       {0, 27, u"150,00 kg"_s},
                       {0, 28, u"-65,00 €"_s},
                       {1, 0, u"     2021"_s},
                       {1, 25, u"  0,00 kg"_s},
                       {1, 27, u""_s},
                       {1, 28, u""_s},
                       {2, 3, u" 50,00 kg"_s},
                   });
    EXPECT_EQ(t.columns[27].subheading, u"kg"_s);
    EXPECT_EQ(t.columns[28].subheading, u"  €"_s);

    PeriodTableSettings oil = settingsFor(u"Heizöl"_s);
    // Oil unit 3 is shown as h, both in the cells and in the subheading of the average column.
    oil.heatingOilUnit = 3;
    const auto hours = book({Month(u"Heizöl"_s, 2020, 1).amount(7).pricePerKg(1)});
    const YearMonthTable h = tableOf(YearMonthKind::OilPellet, hours, 2020, 2020, oil);
    EXPECT_EQ(h.rows[0].value(1), u"  7,00 h"_s);
    EXPECT_EQ(h.columns[27].subheading, u"h"_s);
}

TEST(YearMonthTableTest, PhotovoltaicsMonthsAndStarts)
{
    const auto s = settingsFor(u"Photovoltaik"_s);
    QList<kz::datafiles::BookRecord> records = book({
        Month(u"Photovoltaik"_s, 2021, 3).pv(350, 0, 0),
    });
    // The start texts repeat in each month, so each month gives the same differences. Without them
    // February would count from January's 500 and come to 0.
    for (int m = 1; m <= 12; ++m)
        records << Month(u"Photovoltaik"_s, 2022, m)
                       .pvStarts(u"350"_s, u"30"_s, u"10"_s)
                       .pv(500, 80, 40)
                       .gridPrice(0.3)
                       .tariff(0.08);
    const YearMonthTable t = tableOf(YearMonthKind::Photovoltaics, records, 2021, 2022, s);
    // 1 year column + 12 × 5 month columns + 8 totals = 69. March starts at column 11 and December
    // at 56.
    ASSERT_EQ(t.columnCount(), 69);
    // January 2022 gives 500 - 350 = 150, 80 - 30 = 50 and 40 - 10 = 30; column 3 is 150 - 50 =
    // 100. The yield is 100 × 0.3 + 50 × 0.08 - 30 × 0.3 = 25 €. Over twelve months that makes 300
    // €, and 360 kWh × 0.3 = 108 € is shown as a negative cost.
    expectCells(t, {
                       {0, 1, u""_s},
                       {0, 11, u"350,00 kWh"_s},
                       {1, 1, u"150,00 kWh"_s},
                       {1, 2, u" 50,00 kWh"_s},
                       {1, 3, u"100,00 kWh"_s},
                       {1, 4, u" 30,00 kWh"_s},
                       {1, 5, u"25,00 €"_s},
                       {1, 64, u"360,00 kWh"_s},
                       {1, 67, u"-108,00 €"_s},
                       {1, 68, u"300,00 €"_s},
                   });
    EXPECT_EQ(t.columns[5].subheading, u"€ Ertrag"_s);
    EXPECT_EQ(t.columns[65].heading, u"Gesamt   €"_s);

    // Start texts: "0" is a start of 0; "-1" and an empty text count from the
    // meter's full previous reading (150.5).
    const auto starts = book({
        Month(u"Photovoltaik"_s, 2020, 12).pv(100, 60, 150.5),
        Month(u"Photovoltaik"_s, 2021, 1).pvStarts(u"0"_s, u"-1"_s, u""_s).pv(120, 70, 200),
    });
    const YearMonthTable p = tableOf(YearMonthKind::Photovoltaics, starts, 2020, 2021, s);
    // The three meters are treated separately within one record: 120 - 0 = 120, 70 - 60 = 10 and
    // 200 - 150.5 = 49.5.
    expectCells(p, {{0, 56, u"100,00 kWh"_s}, {1, 1, u"120,00 kWh"_s}, {1, 2, u" 10,00 kWh"_s}, {1, 4, u" 49,50 kWh"_s}});
}

TEST(YearMonthTableTest, WasteWaterCharges)
{
    PeriodTableSettings s = settingsFor(u"Wasser"_s);
    // These master values stand in where a record has 0. All three differ from the records' own
    // non-zero values, so a cell shows which source was used.
    s.context.defaultWasteWaterFee = 2.5;
    s.context.defaultAreaPrice = 0.5;
    s.context.defaultAreaSize = 100;
    const auto records = book({
        Month(u"Wasser"_s, 2020, 4).reading(10).wasteWaterFee(0).areaPrice(0.2).area(50),
        // March missing: April keeps its own charges in its own group.
        Month(u"Wasser"_s, 2021, 1).reading(20).wasteWaterFee(2).areaPrice(0).area(0),
        Month(u"Wasser"_s, 2021, 2).reading(30).wasteWaterFee(2).areaPrice(0).area(40),
        Month(u"Wasser"_s, 2021, 4).reading(40).wasteWaterFee(2).areaPrice(-0.1).area(40),
    });
    const YearMonthTable t = tableOf(YearMonthKind::WasteWater, records, 2020, 2021, s);
    // 1 year column + 12 × 4 month columns + 4 totals = 53. A group holds the consumption, the
    // charge by consumption, the area charge and their sum.
    ASSERT_EQ(t.columnCount(), 53);
    // April 2020 has a fee of 0, so the master fee applies: 10 m³ × 2.5 = 25 €, plus 0.2 × 50 = 10
    // € for the area, 35 € together. In 2021 the record's own fee of 2 gives 30 × 2 = 60 €, and
    // the area charges are 50 + 20 + 0 = 70 €.
    expectCells(t, {
                       {0, 12, u""_s},
                       {0, 13, u" 10,00 m³"_s},
                       {0, 14, u"25,00 €"_s},
                       {0, 15, u"10,00 €"_s},
                       {0, 16, u"35,00 €"_s},
                       {0, 52, u"35,00 €"_s},
                       // Both area values 0: the master price × the master area.
                       {1, 3, u"50,00 €"_s},
                       // Only the price 0: the own area × the master price.
                       {1, 7, u"20,00 €"_s},
                       {1, 9, u""_s},
                       // A negative price forms no charge.
                       {1, 13, u" 10,00 m³"_s},
                       {1, 15, u"0,00 €"_s},
                       {1, 49, u" 30,00 m³"_s},
                       {1, 50, u"60,00 €"_s},
                       {1, 51, u"70,00 €"_s},
                   });
    EXPECT_EQ(t.columns[2].subheading, u"  €/Verbrauch"_s);
    EXPECT_EQ(t.columns[50].heading, u"  €/Abwasser"_s);

    // Just the medium name changes; the context and its master values stay those of Wasser. The
    // quantity then has no unit, and the space after the number remains.
    PeriodTableSettings a = s;
    a.medium = u"Abwasser"_s;
    const auto waste = book({Month(u"Abwasser"_s, 2020, 1).reading(5)});
    EXPECT_EQ(tableOf(YearMonthKind::WasteWater, waste, 2020, 2020, a).rows[0].value(1), u"  5,00 "_s);
}

TEST(YearMonthTableTest, CsvHeaderAndWidths)
{
    const auto s = settingsFor(u"Strom"_s);
    const auto records = book({Month(u"Strom"_s, 2020, 1).reading(1)});
    const QList<QStringList> lines = yearMonthCsvRows(tableOf(YearMonthKind::Metered, records, 2020, 2020, s).allRows());
    // Heading, subheading and one year row.
    ASSERT_EQ(lines.size(), 3);
    ASSERT_EQ(lines[0].size(), 55);
    EXPECT_EQ(lines[0][0], u"Jahr"_s);
    // August starts at 1 + 4 × 7 = 29, so this is its third column, and 35 is the same place in
    // September. The apostrophe is part of the exported heading.
    EXPECT_EQ(lines[0][31], u"August'"_s);
    EXPECT_EQ(lines[0][35], u"September'"_s);
    EXPECT_EQ(lines[0][54], u"Ertrag/"_s);
    // The year column has a heading but an empty subheading, which keeps the subheadings aligned
    // with their months.
    EXPECT_EQ(lines[1].value(0), u""_s);
    EXPECT_EQ(lines[1].value(1), u"Verbrauch"_s);

    const auto pv = book({Month(u"Photovoltaik"_s, 2020, 1).pv(1, 0, 0)});
    const QList<QStringList> wide =
        yearMonthCsvRows(tableOf(YearMonthKind::Photovoltaics, pv, 2020, 2020, settingsFor(u"Photovoltaik"_s)).allRows());
    EXPECT_EQ(wide[0].size(), 69);
    EXPECT_EQ(wide[0][68], u"Gesamt   €"_s);
    // The data row must be as wide as the heading row, or the CSV columns would shift.
    EXPECT_EQ(wide[2].size(), 69);
}
