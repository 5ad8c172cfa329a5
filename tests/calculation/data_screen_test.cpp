// SPDX-License-Identifier: GPL-3.0-or-later
// The data screen: the cells each medium family shows, with the decimal
// places of the book's medium as a new installation sets them, and the
// "Summen" row kept last while the user sorts.
#include "calculation/data_screen.h"

#include "calculation/book_fixture.h"
#include "calculation/calculation_state.h"
#include "captions/captions_state.h"
#include "datafiles/record_test_support.h"
#include "datafiles/supplier_data.h"
#include "grid/grid_fixture.h"
#include "platform/clock.h"

#include <QFileInfo>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;
using kz::datafiles::SupplierDataRecord;
using kz::test::book;
using kz::test::Month;

namespace {

// Fills the overview grid from small books and compares whole rows as text, so quantities, money,
// signs, units and padding are checked together. Most tests write a book file, make it active, add
// supplier data where the medium needs it and then build the screen; one passes all input directly
// instead. Each build leaves rows in the grid and its caption, messages and flags in a result.
// Calculation and caption state, options and the clock are global, so they are set before each
// test, and the state and clock are reset afterwards.
class DataScreenTest : public kz::test::DataFolderTest
{
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        kz::calculation::resetCalculationState();
        kz::captions::resetCaptionsState();
        // Pins the current year to 2025, which is the year shown for a book without records.
        kz::clock::setToday(QDate(2025, 6, 2));
        kz::datafiles::fileHelpers().Options.setCurrencyText(u"€"_s);
        // Fixed character widths make the grid's geometry independent of installed fonts; the
        // sorting test clicks at positions taken from it.
        grid.SetTextMetrics(kz::test::tenPixelsPerChar());
    }
    void TearDown() override
    {
        // A null date ends the pinned day. The steps run in the reverse order of SetUp, with the
        // base class last.
        kz::clock::setToday(QDate());
        kz::captions::resetCaptionsState();
        kz::calculation::resetCalculationState();
        DataFolderTest::TearDown();
    }

    // The book file written from its records and made the active book.
    void activeBook(const QString &fileName, const QList<kz::datafiles::BookRecord> &records)
    {
        QByteArray bytes;
        for (const auto &r : records)
            bytes += r.bytes();
        dir.write(fileName, bytes);
        // Splits off the last four characters: "Haus.Seg" becomes "Haus" and ".Seg". The extension
        // must therefore be a dot and three letters.
        kz::datafiles::setActiveBook(fileName.chopped(4), fileName.right(4));
    }
    void supplierData(const SupplierDataRecord &record)
    {
        // Only the file name is taken from the full path, because `dir` writes by name inside the
        // test folder. The tests make their book active before they call this.
        dir.write(QFileInfo(kz::datafiles::supplierDataPath()).fileName(), record.bytes());
    }

    // Builds the screen for the active book and returns the grid as lines with "|" between cells.
    // `build` is overwritten each time and describes the latest call only.
    QStringList shown()
    {
        build = kz::calculation::buildDataScreen(grid);
        return kz::test::rows(grid);
    }

    kz::grid::FilterGridCore grid;
    kz::calculation::DataScreenBuild build;
};

const QString kStrom = u"Strom"_s;

} // namespace

TEST_F(DataScreenTest, ElectricityYearsWithAndWithoutRecordsThenSummen)
{
    activeBook(u"Haus.Seg"_s,
               book({
                   Month(kStrom, 2021, 11).initial(1000).reading(1250).price(0.3).baseFee(10).instalment(80),
                   Month(kStrom, 2021, 12).reading(1400).price(0.3).baseFee(10).instalment(80).credit(5),
                   Month(kStrom, 2023, 1).reading(1500).price(0.4).instalment(40),
               }));
    // 2021: 400 kWh * 0.3 plus two base fees of 10 cost 140, paid are 160, so 160 - 140 + 5 = 25,
    // which is 15.63 % of 160. The year 2022 has no records but gets a row. Costs are negative in
    // the year rows and positive in "Summen", where 25 of 200 is 12.50 %.
    const QStringList expected = {
        u"  Jahr  |Anzahl|Strom|Strom|Strom|Guthaben/|Strom|Strom"_s,
        u"|Monate|Verbrauch| Kosten|Abschlag|Nachzahlung|Differenz|% Differenz"_s,
        // 1000 → 1250 counts 250, then 1250 → 1400 counts 150.
        u"2021|     2|400,00 kWh|-140,00 €|160,00 €|5,00 €|25,00 €| 15,63 %"_s,
        u"2022|     0|  0,00 kWh|0,00 €|0,00 €|0,00 €|0,00 €|-100,00 %"_s,
        u"2023|     1|100,00 kWh|-40,00 €|40,00 €|0,00 €|0,00 €|  0,00 %"_s,
        u"Summen|     3|500,00 kWh|180,00 €|200,00 €|5,00 €|25,00 €| 12,50 %"_s,
    };
    EXPECT_EQ(shown(), expected);
    EXPECT_TRUE(build.built);
    EXPECT_EQ(build.caption, u"Daten Ihrer Energiedatei Haus"_s);
    // The first and last month follow the records, not the calendar: the book runs from November
    // 2021 to January 2023.
    EXPECT_EQ(kz::calculation::calculationState().BookFirstMonth, u"November"_s);
    EXPECT_EQ(kz::calculation::calculationState().BookLastMonth, u"Januar"_s);
    EXPECT_EQ(kz::calculation::calculationState().BookLastYearText, u"2023"_s);
    // The book's own file of decimal places is made, no other.
    EXPECT_TRUE(dir.exists(u"Strom.dsp"_s));
}

TEST_F(DataScreenTest, AReadingWithDecimalsCountsFromTheWholePreviousReading)
{
    activeBook(u"Haus.Seg"_s, book({
                                  Month(kStrom, 2023, 12).reading(123.7),
                                  Month(kStrom, 2024, 1).reading(200.5).price(1),
                              }));
    // 200.5 - 123.7 = 76.8. Cutting the earlier reading to 123 would give 77.5 instead. Row 3 is
    // 2024, after two title rows and 2023.
    EXPECT_EQ(shown().at(3), u"2024|     1| 76,80 kWh|-76,80 €|0,00 €|0,00 €|-76,80 €|-100,00 %"_s);
}

TEST_F(DataScreenTest, AFarYearIsLeftOutAndToldOncePerBook)
{
    activeBook(u"Haus.Seg"_s, book({
                                  Month(kStrom, 2023, 12).reading(100),
                                  Month(kStrom, 2147483647, 5).reading(150).price(1),
                                  Month(kStrom, 2024, 1).reading(200).price(1),
                              }));
    const QStringList rows = shown();
    // Two title rows, 2023, 2024 and the sums. Filling the gap up to the far year would need
    // billions of rows.
    ASSERT_EQ(rows.size(), 5);
    // Its reading is still the one before January.
    EXPECT_EQ(rows[3], u"2024|     1| 50,00 kWh|-50,00 €|0,00 €|0,00 €|-50,00 €|-100,00 %"_s);
    EXPECT_EQ(build.leftOutMessage,
              u"Im Kolvanderigbuch \"Haus.Seg\" liegt das Jahr dieser Datensätze außerhalb von 1 bis 9999.\n"
              "Sie bleiben gespeichert, werden aber in keiner Jahresübersicht und keiner Berechnung gezählt:\n"
              "\nDatensatz 2: Mai 2147483647"_s);
    // A second build of the same book stays silent, so refreshing the screen does not repeat the
    // message.
    shown();
    EXPECT_TRUE(build.leftOutMessage.isEmpty());
}

TEST_F(DataScreenTest, ABookNotInThisLayoutIsToldReadOnlyOnce)
{
    // Builds a record of another length by hand: the month name with its length of 6 in front, and
    // the year 2001 as low byte then high byte, 7 * 256 + 209.
    QByteArray old(232, '\0');
    old.replace(0, 7, "\x06Januar");
    old[208] = char(2001 & 0xFF);
    old[209] = char(2001 >> 8);
    // Two whole records of that length, so the file is readable as the other layout and conversion
    // can be offered.
    dir.write(u"Alt.Seg"_s, old + old);
    kz::datafiles::setActiveBook(u"Alt"_s, u".Seg"_s);
    shown();
    EXPECT_TRUE(build.readOnlyMessage.startsWith(u"Das Kolvanderigbuch \"Alt.Seg\" hat nicht das Format"_s));
    EXPECT_TRUE(build.offerConversion);
    shown();
    EXPECT_TRUE(build.readOnlyMessage.isEmpty());

    activeBook(u"Kaputt.Seg"_s, book({Month(kStrom, 2024, 1).reading(1)}));
    // Three extra bytes leave the file with an incomplete record. It is told as read-only too, but
    // no conversion is offered.
    dir.write(u"Kaputt.Seg"_s, dir.read(u"Kaputt.Seg"_s) + "cut");
    shown();
    EXPECT_FALSE(build.readOnlyMessage.isEmpty());
    EXPECT_FALSE(build.offerConversion);
}

TEST_F(DataScreenTest, ABookWithoutRecordsShowsTheCurrentYearAndSummen)
{
    // Shared by the empty book and the absent one. Without instalments the percentage is shown as
    // -100, even when the difference is zero.
    const QString zeroSums = u"Summen|     0|  0,00 kWh|0,00 €|0,00 €|0,00 €|0,00 €|-100,00 %"_s;
    activeBook(u"Leer.Seg"_s, {});
    QStringList rows = shown();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2], u"2025|     0|  0,00 kWh|0,00 €|0,00 €|0,00 €|0,00 €|-100,00 %"_s);
    EXPECT_EQ(rows[3], zeroSums);
    // No records, so no first month may remain in the shared state.
    EXPECT_TRUE(kz::calculation::calculationState().BookFirstMonth.isEmpty());

    // A book file that is gone: the titles and the zero sums only.
    kz::datafiles::setActiveBook(u"Fehlt"_s, u".Seg"_s);
    rows = shown();
    // An absent file has no year row at all, unlike an empty one, which gets the current year.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2], zeroSums);
}

TEST_F(DataScreenTest, GasShowsKilowattHoursByTheRecordsFactor)
{
    activeBook(u"Herd.Geg"_s, book({Month(u"Gas"_s, 2024, 3)
                                        .initial(1000)
                                        .reading(1100)
                                        .factor(10.5)
                                        .price(0.1)
                                        .baseFee(12)
                                        .instalment(100)}));
    const QStringList rows = shown();
    EXPECT_EQ(rows[0], u"  Jahr  |Anzahl|Gas|Gas|Gas|Guthaben/|Gas|Gas"_s);
    // 100 m³ * 10.5 = 1050 kWh. At 0.1 each that is 105, plus the base fee of 12 makes 117; the
    // 100 paid leave -17, which is -17 %.
    EXPECT_EQ(rows[2], u"2024|     1|1.050,00 kWh|-117,00 €|100,00 €|0,00 €|-17,00 €|-17,00 %"_s);
    EXPECT_TRUE(dir.exists(u"Gas.dsp"_s));
}

TEST_F(DataScreenTest, WaterWithAndWithoutWasteWater)
{
    SupplierDataRecord supplier;
    supplier.setCalorificValue(1.5);           // fee per m³ of waste water
    supplier.setConversionFactorOrFeedIn(0.5); // price per m² of sealed area
    supplier.setStateNumber(100);              // m² of sealed area
    // 10 m³ * 2 plus the base fee of 5 is 25. The supplier values add 10 * 1.5 = 15 for waste
    // water and 100 * 0.5 = 50 for the area, together 65.
    activeBook(u"Garten.Weg"_s,
               book({Month(u"Wasser"_s, 2024, 5).initial(100).reading(110).price(2).baseFee(5).instalment(30)}));
    supplierData(supplier);

    kz::datafiles::fileHelpers().Options.setWaterWithWasteWater(1);
    QStringList rows = shown();
    EXPECT_EQ(rows[0], u"  Jahr  |Anzahl|Wasser|Wasser|Wasser|Guthaben/|Wasser|Wasser|€/Schmutz-|€/Fläche|Abwasser"_s);
    EXPECT_EQ(rows[1], u"|Monate|Verbrauch| Kosten|Abschlag|Nachzahlung|Differenz|% Differenz|wasser|Gesamt|Gesamt"_s);
    // The record's fee, price and area are 0: the supplier data's count. The
    // percentage takes the places of its row but no currency sign. The 30
    // paid stand against water and waste water: 30 - 25 - 65.
    EXPECT_EQ(rows[2], u"2024|     1| 10,00 m³|-25,00 €|30,00 €|0,00 €|-60,00 €|-200,00 %|15,00 €|50,00 €|65,00 €"_s);
    EXPECT_EQ(rows[3],
              u"Summen|     1| 10,00 m³|25,00 €|30,00 €|0,00 €|-60,00 €|-200,00 %|15,00 €|50,00 €|65,00 €"_s);

    // The same book built again without waste water: the three extra columns must go from the
    // reused grid, and the difference is 30 - 25 = 5, or 16.67 % of 30.
    kz::datafiles::fileHelpers().Options.setWaterWithWasteWater(0);
    rows = shown();
    EXPECT_EQ(grid.ColCount(), 8);
    EXPECT_EQ(rows[2], u"2024|     1| 10,00 m³|-25,00 €|30,00 €|0,00 €|5,00 €| 16,67 %"_s);
}

TEST_F(DataScreenTest, WasteWaterBooksUseTheElectricityPlacesAndCubicMetres)
{
    // A start of 0 is a real reading here, so 12 m³ are used. They cost 12 against 10 paid, which
    // leaves -2, or -20 %.
    activeBook(u"Kanal.Aeg"_s, book({Month(u"Abwasser"_s, 2024, 1).initial(0).reading(12).price(1).instalment(10)}));
    const QStringList rows = shown();
    EXPECT_EQ(rows[2], u"2024|     1| 12,00 m³|-12,00 €|10,00 €|0,00 €|-2,00 €|-20,00 %"_s);
    // The decimal places come from the electricity file, and no file under the name of the medium
    // is made.
    EXPECT_TRUE(dir.exists(u"Strom.dsp"_s));
    EXPECT_FALSE(dir.exists(u"Abwasser.dsp"_s));
}

TEST_F(DataScreenTest, PelletsInBothRecordingModes)
{
    const QString pellet = u"Pellet"_s;
    struct Case
    {
        std::int32_t mode;
        QList<kz::datafiles::BookRecord> records;
    };
    // The same year, once as the amounts used, once as meter readings.
    const Case cases[] = {
        {0, book({Month(pellet, 2024, 1).amount(100).pricePerKg(0.3).stock(900),
                  Month(pellet, 2024, 2).amount(200).pricePerKg(0.3).stock(700),
                  Month(pellet, 2024, 3).amount(50).pricePerKg(0.3).stock(650)})},
        {1, book({Month(pellet, 2024, 1).initial(900).amount(1000).pricePerKg(0.3).stock(900),
                  Month(pellet, 2024, 2).amount(1200).pricePerKg(0.3).stock(700),
                  Month(pellet, 2024, 3).amount(1250).pricePerKg(0.3).stock(650)})},
    };
    for (const Case &c : cases) {
        kz::datafiles::fileHelpers().Options.setPhRecordingMode(c.mode);
        activeBook(u"Keller.Peg"_s, c.records);
        const QStringList rows = shown();
        EXPECT_EQ(rows[0], u"  Jahr  |Anzahl|Pellet|Pellet|Pellet|Verbrauch|Kosten|Pellet"_s) << c.mode;
        EXPECT_EQ(rows[1], u"|Monate|Verbrauch|Ø Kosten/Kg|Kosten/Ges.|Ø/Monat|Ø/Monat|Bestand"_s) << c.mode;
        // 350 * 0.3 = 105; divided by the three months with records this is 116.67 Kg and 35 a
        // month. The stock is that of the last month, 650.
        EXPECT_EQ(rows[2], u"2024|     3|350,00 Kg|0,30 €|105,00 €|116,67 Kg|35,00 €|650,00 Kg"_s) << c.mode;
        EXPECT_EQ(rows[3], u"Summen|     3|350,00 Kg|Ø 0,30 €|105,00 €|116,67 Kg|35,00 €|650,00 Kg"_s) << c.mode;
    }
}

TEST_F(DataScreenTest, HeatingOilWithoutPricesLeavesTheAverageEmpty)
{
    SupplierDataRecord supplier;
    // The unit from the supplier data gives "Ltr." in the title and in the cells.
    supplier.setHeatingOilUnit(1);
    activeBook(u"Tank.Heg"_s,
               book({Month(u"Heizöl"_s, 2023, 10).amount(300).stock(1200), Month(u"Heizöl"_s, 2025, 1).amount(0)}));
    supplierData(supplier);
    const QStringList rows = shown();
    EXPECT_EQ(rows[1], u"|Monate|Verbrauch|Ø Kosten/Ltr.|Kosten/Ges.|Ø/Monat|Ø/Monat|Bestand"_s);
    // No price was entered, so the average price stays blank instead of showing zero, while the
    // total cost is still 0.
    EXPECT_EQ(rows[2], u"2023|     1|300,00 Ltr.||0,00 €|300,00 Ltr.|0,00 €|1.200,00 Ltr."_s);
    // A year without records keeps the stock of the year before and shows 0 a month.
    EXPECT_EQ(rows[3], u"2024|     0|  0,00 Ltr.||0,00 €|  0,00 Ltr.|0,00 €|1.200,00 Ltr."_s);
    // The stock of the "Summen" row is the last year's, not a sum of stocks.
    EXPECT_EQ(rows[5], u"Summen|     2|300,00 Ltr.||0,00 €|150,00 Ltr.||  0,00 Ltr."_s);
}

TEST_F(DataScreenTest, PhotovoltaicsCountsFromStartTextsAndLeavesYearZeroOut)
{
    const QString pv = u"Photovoltaik"_s;
    SupplierDataRecord supplier;
    // With this version no warning about old photovoltaic data is expected, which the last check
    // confirms.
    supplier.setSupplierDataVersion(703);
    activeBook(
        u"Dach.Veg"_s,
        book({
            Month(pv, 2024, 4).pvStarts(u"1000"_s, u"500"_s, u"2000"_s).pv(1300, 600, 2050).gridPrice(0.3).tariff(0.08),
            Month(pv, 2024, 5).pv(1450, 650, 2100).gridPrice(0.3).tariff(0.08),
            Month(pv, 0, 6).pv(9000, 9000, 9000).gridPrice(0.3).tariff(0.08),
        }));
    supplierData(supplier);
    const QStringList rows = shown();
    // Only 2024 and the sums follow the titles. The record of year 0 with its readings of 9000
    // adds neither a row nor any quantity.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], u"  Jahr  |Anzahl|kWh|kWh|kWh|kWh|kWh|€|€|€|€"_s);
    EXPECT_EQ(rows[1], u"|Monate|Erzeugung|Einspeisung|Verbrauch|Netzbezug|Gesamtverbr.|Einspeisung|Verbrauch|Netz|"
                       u"Gesamtertrag"_s);
    // 1000 → 1300 and on to 1450 is 450 kWh; own use is a quantity, not money.
    EXPECT_EQ(rows[2], u"2024|     2|450,00|150,00|300,00|100,00|400,00|12,0000 €|90,00 €|30,00 €|72,00 €"_s);
    EXPECT_EQ(rows[3], u"Summen|     2|450,00|150,00|300,00|100,00|400,00|12,00 €|90,00 €|30,00 €|72,00 €"_s);
    EXPECT_FALSE(build.versionWarning);
}

TEST_F(DataScreenTest, PhotovoltaicsOfAnOldVersionIsToldWhenItHasRecords)
{
    const QString pv = u"Photovoltaik"_s;
    SupplierDataRecord supplier;
    supplier.setSupplierDataVersion(500);
    // The book is made active before its file is written, so that the supplier data can be stored
    // first. That file stays the same for all three books below.
    kz::datafiles::setActiveBook(u"Dach"_s, u".Veg"_s);
    supplierData(supplier);
    activeBook(u"Dach.Veg"_s, {});
    shown();
    EXPECT_FALSE(build.versionWarning) << "nothing to re-enter in an empty book";
    activeBook(u"Dach.Veg"_s, book({Month(pv, 2024, 4).pv(10, 0, 0).version(500)}));
    shown();
    EXPECT_TRUE(build.versionWarning);
    // The supplier data still holds version 500, but the record is newer and the warning goes
    // away.
    activeBook(u"Dach.Veg"_s, book({Month(pv, 2024, 4).pv(10, 0, 0).version(703)}));
    shown();
    EXPECT_FALSE(build.versionWarning);
}

TEST_F(DataScreenTest, HeatingBooksShowTheUnitOfTheirSupplierData)
{
    // Units 1 to 3 have fixed names, 4 takes the free text of the supplier data and 7 has no name,
    // so only the number is shown.
    const std::pair<int, QString> cases[] = {
        {1, u" Ltr."_s}, {2, u" kWh"_s}, {3, u" m³"_s}, {4, u"  Stunden"_s}, {7, {}}};
    for (const auto &[unit, shownUnit] : cases) {
        SupplierDataRecord supplier;
        supplier.setHeatingUnit(unit);
        supplier.setHeatingUnitText(u"Stunden"_s);
        activeBook(u"Fern.Feg"_s, book({Month(u"Heizung"_s, 2024, 1).initial(0).reading(5)}));
        supplierData(supplier);
        // Picks the consumption cell of the first year row. The number is padded to six
        // characters, and the unit brings its own leading blanks.
        EXPECT_EQ(shown().at(2).split(u'|').at(2), u"  5,00"_s + shownUnit) << unit;
    }
}

TEST_F(DataScreenTest, SummenStaysLastWhenTheYearsAreSortedEitherWay)
{
    // The years use 300, 100 and 200, so neither sort direction matches the order of the years.
    activeBook(u"Haus.Seg"_s, book({Month(kStrom, 2021, 1).initial(0).reading(300), Month(kStrom, 2022, 1).reading(400),
                                    Month(kStrom, 2023, 1).reading(600)}));
    kz::calculation::installMainViewHooks(grid);
    shown();
    // Two clicks on the consumption title: ascending, then descending.
    const QRect title = grid.CellRect(2, 0);
    // A click is a press and a release at the same point.
    const auto click = [&] {
        grid.MouseDown(Qt::LeftButton, {}, title.center().x(), title.center().y());
        grid.MouseUp(Qt::LeftButton, {}, title.center().x(), title.center().y());
    };
    click();
    // Starts at row 2 to skip the two title rows.
    EXPECT_EQ(kz::test::column(grid, 0, 2), (QStringList{u"2022"_s, u"2023"_s, u"2021"_s, u"Summen"_s}));
    EXPECT_EQ(kz::test::column(grid, 2, 2),
              (QStringList{u"100,00 kWh"_s, u"200,00 kWh"_s, u"300,00 kWh"_s, u"600,00 kWh"_s}));
    click();
    EXPECT_EQ(kz::test::column(grid, 0, 2), (QStringList{u"2021"_s, u"2023"_s, u"2022"_s, u"Summen"_s}));
    // Two title rows and three years put the sums at index 5.
    EXPECT_EQ(kz::calculation::FindSummenRow(grid), 5);
}

TEST_F(DataScreenTest, TheBooksMonthNamesBecomeNumbersOnce)
{
    auto &st = kz::calculation::calculationState();
    st.BookFirstMonth = u"März"_s;
    // Not a full month name, so it must be left as it is rather than turned into a number.
    st.BookLastMonth = u"Dezemb"_s;
    kz::calculation::Monat();
    kz::calculation::Monat_ende();
    // A second call meets "03" instead of a name and must not change it.
    kz::calculation::Monat();
    EXPECT_EQ(st.BookFirstMonth, u"03"_s);
    EXPECT_EQ(st.BookLastMonth, u"Dezemb"_s);
}

TEST_F(DataScreenTest, TheRowsComeFromTheInputAloneAndTouchNoFile)
{
    kz::calculation::DataScreenInput in;
    in.bookName = u"Garten"_s;
    in.bookExtension = u".Weg"_s;
    in.medium = u"Wasser"_s;
    in.records =
        book({Month(u"Wasser"_s, 2024, 5).initial(100).reading(110).price(2).baseFee(5).instalment(30).credit(3)});
    in.supplier.setCalorificValue(1.5);
    in.supplier.setConversionFactorOrFeedIn(0.5);
    in.supplier.setStateNumber(100);
    in.currencyText = u" EUR "_s;
    in.withWasteWater = true;
    // Has no effect on the rows here: the current year is shown only for a book without records.
    in.currentYear = 2025;
    in.numberFormats.fill(u"%6.3m"_s);
    // Only the consumption gets this format, with one decimal; the money and percentage cells keep
    // the three decimals of the common one.
    in.numberFormats[4] = u"%6.1n"_s;

    // No book, supplier or decimal-places file in the folder: the formats,
    // the currency text and the waste-water switch are the input's.
    build = kz::calculation::fillDataScreen(grid, in);
    const QStringList rows = kz::test::rows(grid);
    ASSERT_EQ(rows.size(), 4);
    // The blanks around the currency text are removed in the titles.
    EXPECT_EQ(rows[0],
              u"  Jahr  |Anzahl|Wasser|Wasser|Wasser|Guthaben/|Wasser|Wasser|EUR/Schmutz-|EUR/Fläche|Abwasser"_s);
    // Difference 30 - 25 + 3 paid back - 65 of waste water; the percentage takes no currency sign.
    EXPECT_EQ(rows[2],
              u"2024|     1|  10,0 m³|-25,000 €|30,000 €|3,000 €|-57,000 €|-190,000 %|15,000 €|50,000 €|65,000 €"_s);
    EXPECT_EQ(rows[3],
              u"Summen|     1|  10,0 m³|25,000 €|30,000 €|3,000 €|-57,000 €|-190,000 %|15,000 €|50,000 €|65,000 €"_s);
    EXPECT_EQ(build.caption, u"Daten Ihrer Energiedatei Garten"_s);
    // Filling the grid from the input still updates the shared state: the last year, and the index
    // of the last row.
    EXPECT_EQ(kz::calculation::calculationState().BookLastYearText, u"2024"_s);
    EXPECT_EQ(kz::calculation::calculationState().GridRowCounter, 3);
    EXPECT_TRUE(build.leftOutMessage.isEmpty());
    EXPECT_TRUE(build.readOnlyMessage.isEmpty());
    // No file was written, not even the one for decimal places that a build from the active book
    // makes.
    EXPECT_TRUE(dir.entries().isEmpty());
}
