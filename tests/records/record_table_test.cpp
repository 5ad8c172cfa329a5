// SPDX-License-Identifier: GPL-3.0-or-later
// The record table of the active book: its columns per family, the
// consumption of a month, the CSV export, the row pick and the refresh.
#include "records/record_table_logic.h"
#include "records/windows/record_table.h"

#include "captions/captions_state.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/record_file.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QCoreApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

using kz::datafiles::DisplaySection;
using kz::datafiles::FieldFamily;

using namespace kz::records;
using kz::captions::DisplaySettingsRecord;
using kz::datafiles::BookRecord;

// Checks the record table in two layers. The first tests fill a RecordTableInput by hand and
// examine the headings, cells and consumptions that buildRecordTable returns, without a window.
// The later ones write book files into a temporary folder, make one the active book and drive the
// Tbearbeiten window by clicks, reading the grid, the note and the shared recordTableState. Helper
// options, captions, table state and hooks are global, so the fixture resets them before it sets
// its own values. The PrintTo overloads let a failed comparison print Qt strings as readable text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
// googletest finds PrintTo through the namespace of the printed type. The Qt types live in the
// global one, so these overloads must stay outside the unnamed namespace below.
inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

namespace {

// Decodes the literals as UTF-8, so that umlauts, "m³" and "€" compare equal to the text of the
// table.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

QStringList u8list(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << u8(item);
    return list;
}

// An initial reading of -1 means there is none: a first month then counts its whole reading as
// consumption. With 90 given, a reading of 100 counts as 10.
BookRecord meterMonth(const char *month, int year, double reading, int initialReading = -1,
                      const char *medium = "Strom")
{
    BookRecord r;
    r.setMonthName(u8(month));
    r.setYear(year);
    r.setReading(reading);
    r.setInitialReading(initialReading);
    r.setMedium(u8(medium));
    return r;
}

// Display rows are numbered from 1, so {2, 4} gives row 1 two decimal places and row 2 four.
DisplaySettingsRecord places(DisplaySection section, std::initializer_list<int> rows)
{
    DisplaySettingsRecord record;
    int row = 1;
    for (const int p : rows)
        record.setPlaces(section, row++, QString::number(p));
    return record;
}

RecordTableInput energyInput(const char *medium)
{
    RecordTableInput in;
    in.medium = u8(medium);
    in.captions = kz::captions::defaultCaptions(FieldFamily::Energy);
    // Gas has its own display section; the other energy media share one. The 4 in the second row
    // is what makes prices appear as "0,3012" while the readings keep two places.
    in.displaySettings =
        places(u8(medium) == u"Gas" ? DisplaySection::Gas : DisplaySection::ElectricityHeating, {2, 4, 2, 2, 2});
    return in;
}

QStringList headings(const RecordTable &t)
{
    QStringList out;
    for (const TableColumn &c : t.columns)
        out << c.heading;
    return out;
}

// Cells carry blanks for alignment. Tests that care about the value trim them, and those that
// check the layout compare the raw cells.
QStringList trimmed(const QStringList &cells)
{
    QStringList out;
    for (const QString &c : cells)
        out << c.trimmed();
    return out;
}

// Column `heading` of every row, trimmed.
QStringList columnOf(const RecordTable &t, const QString &heading)
{
    const qsizetype c = headings(t).indexOf(heading);
    QStringList out;
    for (const QStringList &row : t.rows)
        out << (c < 0 ? QStringLiteral("<none>") : row[c].trimmed());
    return out;
}

} // namespace

TEST(RecordTableLogic, ElectricityTableShowsEveryFieldAndCountsFromTheFullPreviousReading)
{
    RecordTableInput in = energyInput("Strom");
    // The initial reading of 90 affects the first month alone: 100 - 90 = 10. The later months
    // count from the month before: 150.7 - 100 = 50.70 and 200 - 150.7 = 49.30.
    BookRecord first = meterMonth("Januar", 2023, 100, 90);
    first.setPrice(0.3012);
    first.setInstalment(50);
    first.setBaseFee(9.5);
    first.setCreditOrBackPayment(-12.25);
    first.setSupplier(u8("Stadtwerk"));
    first.setComment(u8("Zähler getauscht"));
    in.records = {first, meterMonth("Februar", 2023, 150.7), meterMonth("März", 2023, 200)};

    const auto t = buildRecordTable(in);
    ASSERT_TRUE(t);
    EXPECT_EQ(headings(*t), u8list({"  Nr.  ", "Energieart", "Jahr", "Monat", "Zählerstand", "Verbrauch", "Preis",
                                    "Abschlag", "Grundpreis", "Guth./Nachz.", "Anbieter"}));
    // Compared untrimmed, because the leading and trailing blanks are part of the expected cell
    // text.
    EXPECT_EQ(t->rows[0], u8list({"   1", "  Strom", "2023", "Januar", "100,00 kWh", " 10,00 kWh", "0,3012", " 50,00",
                                  "  9,50", "-12,25", "Stadtwerk "}));
    EXPECT_EQ(columnOf(*t, u8("Verbrauch")), u8list({"10,00 kWh", "50,70 kWh", "49,30 kWh"}));
    EXPECT_EQ(t->windowCaption, u8("Kolvanderigbuch >Strom< bearbeiten<"));
    EXPECT_EQ(t->noteCaption, u8("Bemerkung"));
    EXPECT_EQ(t->firstNote, u8("Zähler getauscht"));
    EXPECT_EQ(t->consumptions.size(), 3);

    // Sorting by a title click reads the type letters; the alignments draw the cells.
    QString types;
    for (const TableColumn &c : t->columns)
        types += c.type;
    // One letter per column in table order; a blank is a type too and holds its place. The C
    // letters cover Zählerstand to Grundpreis, columns 4 to 8.
    EXPECT_EQ(types, QStringLiteral("I  ICCCCC  "));
    EXPECT_EQ(t->columns[0].alignment, kAlignRight);
    EXPECT_EQ(t->columns[1].alignment, kAlignCentre);
}

TEST(RecordTableLogic, LegacyReadingStandsForTheReadingAndItsConsumption)
{
    RecordTableInput in = energyInput("Strom");
    // The reading itself is 0 and the legacy reading 1234 takes its place, both as the month's own
    // value and as the base for the next: 1234 - 1200 = 34, then 1300.5 - 1234 = 66.5. Using the 0
    // would make February count its full 1300.5.
    BookRecord converted = meterMonth("Januar", 2020, 0);
    converted.setLegacyReading(1234);
    in.records = {meterMonth("Dezember", 2019, 1200), converted, meterMonth("Februar", 2020, 1300.5)};
    const auto t = buildRecordTable(in);
    EXPECT_EQ(columnOf(*t, u8("Zählerstand")), u8list({"1.200,00 kWh", "1.234,00 kWh", "1.300,50 kWh"}));
    EXPECT_EQ(columnOf(*t, u8("Verbrauch")), u8list({"1.200,00 kWh", "34,00 kWh", "66,50 kWh"}));
}

TEST(RecordTableLogic, HeatingReadingsCarryTheBooksUnit)
{
    struct Case
    {
        int heatingUnit;
        const char *reading;
    };
    // Units 1 to 3 have fixed names, 4 takes the free text of the supplier data, and 7, which has
    // no unit, leaves the bare number. The free text is set in each case, which shows that it is
    // ignored unless the unit is 4.
    const Case cases[] = {{1, "100,00 Ltr."}, {2, "100,00 kWh"}, {3, "100,00 m³"}, {4, "100,00 GJ"}, {7, "100,00"}};
    for (const Case &c : cases) {
        RecordTableInput in = energyInput("Heizung");
        in.supplierData.setHeatingUnit(c.heatingUnit);
        in.supplierData.setHeatingUnitText(u8("GJ"));
        in.records = {meterMonth("Januar", 2023, 100, -1, "Heizung")};
        const auto t = buildRecordTable(in);
        EXPECT_EQ(columnOf(*t, u8("Zählerstand")), QStringList{u8(c.reading)}) << c.heatingUnit;
        EXPECT_EQ(columnOf(*t, u8("Verbrauch")), QStringList{u8(c.reading)}) << c.heatingUnit;
    }
}

TEST(RecordTableLogic, GasShowsTheMeteredVolumeAndItsPriceAsMoney)
{
    RecordTableInput in = energyInput("Gas");
    BookRecord r = meterMonth("Mai", 2024, 812.4, 800, "Gas");
    r.setPrice(0.1234);
    // Set to show that it is not applied here: the consumption stays 812.4 - 800 = 12.4 m³ and is
    // not multiplied by 10.5.
    r.setConversionFactor(10.5);
    in.records = {r};
    const auto t = buildRecordTable(in);
    EXPECT_EQ(columnOf(*t, u8("Zählerstand")), QStringList{u8("812,40 m³")});
    EXPECT_EQ(columnOf(*t, u8("Verbrauch")), QStringList{u8("12,40 m³")});
    EXPECT_EQ(columnOf(*t, u8("Preis")), QStringList{u8("0,1234 €")});
    // The four places of the format agree with the 4 in the second display row set by energyInput.
    const std::pair<int, QString> price{2, QStringLiteral("%6.4m")};
    EXPECT_TRUE(t->calcFormats.contains(price));
}

TEST(RecordTableLogic, WaterTableWithAndWithoutItsWasteWaterColumns)
{
    RecordTableInput in;
    in.medium = u8("Wasser");
    in.captions = kz::captions::defaultCaptions(FieldFamily::Water);
    // Gives the six waste water captions names of their own, so that their columns have a heading
    // and can be found in the table.
    for (int slot = 23; slot <= 28; ++slot)
        in.captions.setCaption(slot, QStringLiteral("AW%1").arg(slot));
    in.supplierCaptions.setDefaults();
    in.displaySettings = places(DisplaySection::Water, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    BookRecord first = meterMonth("Januar", 2023, 100, 90, "Wasser");
    first.setPrice(2.15);
    first.setWasteWaterFee(1.8);
    first.setArea(120);
    in.records = {first, meterMonth("Februar", 2023, 150.7, -1, "Wasser"), meterMonth("März", 2023, 200, -1, "Wasser")};

    const auto t = buildRecordTable(in);
    ASSERT_EQ(t->columns.size(), 17);
    EXPECT_EQ(headings(*t).mid(4, 3), u8list({"Zählerstand", "Verbrauch", "Preis per"}));
    EXPECT_EQ(columnOf(*t, u8("Verbrauch")), u8list({"10,00 m³", "50,70 m³", "49,30 m³"}));
    EXPECT_EQ(columnOf(*t, u8("Preis per")).first(), u8("2,15 €"));
    EXPECT_EQ(columnOf(*t, u8("AW23")).first(), u8("1,80 €"));
    // The consumptions hold the plain difference of the readings, not a number parsed back from
    // the rounded cell text.
    EXPECT_DOUBLE_EQ(t->consumptions.last(), 200 - 150.7);

    // Drops exactly the six waste water columns: 17 - 6 = 11.
    in.wasteWater = false;
    EXPECT_EQ(buildRecordTable(in)->columns.size(), 11);
}

TEST(RecordTableLogic, PelletAndHeatingOilTablesFollowTheRecordingModeAndUnit)
{
    RecordTableInput in;
    in.medium = u8("Pellet");
    // The captions depend on the recording mode, so this argument and phRecordingMode below have
    // to be changed together. In mode 1 the amount stands under "Zähler" without a unit, in mode 0
    // under "Verbrauch" with one.
    in.captions = kz::captions::defaultCaptions(FieldFamily::OilPellet, 1);
    in.displaySettings = places(DisplaySection::OilPellet, {0, 2, 0, 2, 0, 2});
    BookRecord r;
    r.setMonthName(u8("Januar"));
    r.setYear(2024);
    r.setMedium(u8("Pellet"));
    r.setAmount(1500);
    r.setPricePerUnit(0.35);
    r.setPurchasedAmount(2000);
    r.setPurchaseCost(700);
    r.setPurchaseDate(u8("15.01.2024"));
    r.setCurrentStock(3000);
    in.records = {r};
    in.phRecordingMode = 1;

    auto t = buildRecordTable(in);
    EXPECT_EQ(headings(*t), u8list({"  Nr.  ", "Energiebuch", "Jahr", "Monat", "Zähler", "Preis", "Kosten", "Einkauf",
                                    "Kosten", "Datum", "Bestand", "Anbieter"}));
    // The first "Kosten" cell is calculated, 1500 * 0.35 = 525; the second shows the purchase cost
    // of 700 as it was entered.
    EXPECT_EQ(trimmed(t->rows[0]), u8list({"1", "Pellet", "2024", "Januar", "1.500", "0,35 €", "525,00 €", "2.000 Kg",
                                           "700,00 €", "15.01.2024", "3.000 Kg", ""}));
    EXPECT_EQ(t->noteCaption, u8("Bemerkung"));
    EXPECT_EQ(t->unitText, u8("Kg"));

    in.phRecordingMode = 0;
    in.captions = kz::captions::defaultCaptions(FieldFamily::OilPellet, 0);
    EXPECT_EQ(columnOf(*buildRecordTable(in), u8("Verbrauch")), QStringList{u8("1.500 Kg")});

    // For heating oil the unit comes from the supplier data rather than being "Kg"; unit 2 gives
    // "kW/h" in the stock cells as well as in the unit text.
    in.medium = u8("Heizöl");
    in.supplierData.setHeatingOilUnit(2);
    t = buildRecordTable(in);
    EXPECT_EQ(t->unitText, u8("kW/h"));
    EXPECT_EQ(columnOf(*t, u8("Bestand")), QStringList{u8("3.000 kW/h")});
    in.supplierData.setHeatingOilUnit(9); // out of range: UnitText stays
    in.unitText = u8("Ltr.");
    EXPECT_EQ(buildRecordTable(in)->unitText, u8("Ltr."));
}

TEST(RecordTableLogic, PhotovoltaicsTableShowsTheThreeMeters)
{
    RecordTableInput in;
    in.medium = u8("Photovoltaik");
    in.captions = kz::captions::defaultCaptions(FieldFamily::Photovoltaics);
    // The first five rows set the places of the five columns from the yield meter to the grid
    // cost: whole numbers for the three meters, four places for the two rates, hence "5.230 kWh"
    // beside "0,0820 €".
    in.displaySettings = places(DisplaySection::Photovoltaics, {0, 0, 4, 0, 4, 2});
    BookRecord r;
    r.setMonthName(u8("Juni"));
    r.setYear(2024);
    r.setMedium(u8("Photovoltaik"));
    r.setYieldReading(5230);
    r.setFeedInReading(3100);
    r.setFeedInTariff(0.082);
    r.setGridReading(1200);
    r.setGridCostPerKwh(0.31);
    r.setOther1(u8("Wechselrichter"));
    in.records = {r};
    const auto t = buildRecordTable(in);
    EXPECT_EQ(headings(*t), u8list({"  Nr.  ", "Energieart", "Jahr", "Monat", "Zähler Ertrag",
                                    "2.8.0 Zähler Einspeisung", "Vergütung Einspeisung", "1.8.0 Zähler Netz",
                                    "Kosten Netz", "Grundpreis", "Sonstiges 1", "Sonstiges 2"}));
    EXPECT_EQ(trimmed(t->rows[0]), u8list({"1", "Photovoltaik", "2024", "Juni", "5.230 kWh", "3.100 kWh", "0,0820 €",
                                           "1.200 kWh", "0,3100 €", "0,0000 €", "Wechselrichter", ""}));
    EXPECT_EQ(t->unitText, u8("kWh"));
    EXPECT_EQ(t->noteCaption, u8("Bemerkung"));
}

TEST(RecordTableLogic, MonthsSortByTheCalendarWithinTheYearWhenItWasSortedFirst)
{
    // Surrounding blanks do not matter to the key, so the padded "Mai" lands between March and
    // December. A word that is no month sorts behind December.
    QStringList months = u8list({"März", "Januar", "Dezember", "Februar", "Sommer", "   Mai     "});
    std::stable_sort(months.begin(), months.end(), [](const QString &a, const QString &b) {
        return calendarMonthSortKey(a) < calendarMonthSortKey(b);
    });
    EXPECT_EQ(months, u8list({"Januar", "Februar", "März", "   Mai     ", "Dezember", "Sommer"}));

    // Every family marks its year and month column, wherever they stand.
    for (const FieldFamily family :
         {FieldFamily::Energy, FieldFamily::Water, FieldFamily::OilPellet, FieldFamily::Photovoltaics}) {
        RecordTableInput in;
        in.medium = family == FieldFamily::Energy      ? u8("Strom")
                    : family == FieldFamily::Water     ? u8("Wasser")
                    : family == FieldFamily::OilPellet ? u8("Pellet")
                                                       : u8("Photovoltaik");
        in.captions = kz::captions::defaultCaptions(family);
        const auto t = buildRecordTable(in);
        ASSERT_TRUE(t) << in.medium.toStdString();
        // Looks the columns up by role instead of by position, because the sort must work wherever
        // a family places them.
        int year = -1;
        int month = -1;
        for (int c = 0; c < t->columns.size(); ++c) {
            if (t->columns[c].role == ColumnRole::Year)
                year = c;
            if (t->columns[c].role == ColumnRole::Month)
                month = c;
        }
        ASSERT_GE(year, 0);
        ASSERT_GE(month, 0);
        EXPECT_EQ(t->columns[year].heading, u8("Jahr")) << in.medium.toStdString();
        EXPECT_EQ(t->columns[month].heading, u8("Monat")) << in.medium.toStdString();
        // A click on the month right after a sort by year sorts by both, as in "2;3" for year
        // column 2 and month column 3. Any other pair gives the clicked column alone, also when
        // the year is clicked after the month.
        const struct
        {
            int clicked;
            int lastFirst;
            QString expected;
        } cases[] = {
            {month, year, QStringLiteral("%1;%2").arg(year).arg(month)},
            {month, -1, QString::number(month)},
            {month, 0, QString::number(month)},
            {year, month, QString::number(year)},
            {0, year, QStringLiteral("0")},
        };
        for (const auto &c : cases)
            EXPECT_EQ(recordTableSortColumns(t->columns, c.clicked, c.lastFirst), c.expected)
                << in.medium.toStdString() << " " << c.clicked << " after " << c.lastFirst;
    }
}

TEST(RecordTableLogic, AnEmptiedCaptionRemovesTheColumnItHeads)
{
    struct Case
    {
        FieldFamily family;
        const char *medium;
        // A slot number is not a column index. In the electricity table slot 7 heads "Grundpreis"
        // at index 8, while index 7 is "Abschlag"; removing by index would take the wrong column,
        // which is what the check on `stays` catches.
        int slot;
        const char *gone;  // heading that disappears, or nullptr
        const char *stays; // heading of the column with the slot's number, still there
        int columns;
    };
    const Case cases[] = {
        {FieldFamily::Energy, "Strom", 7, "Grundpreis", "Abschlag", 10},
        {FieldFamily::Energy, "Strom", 10, nullptr, "Anbieter", 11}, // the note caption heads no column
        {FieldFamily::Energy, "Strom", 9, "Anbieter", "Guth./Nachz.", 10},
        {FieldFamily::OilPellet, "Pellet", 8, "Datum", "Einkauf", 11},
        {FieldFamily::OilPellet, "Pellet", 10, "Bestand", "Anbieter", 11},
        {FieldFamily::Photovoltaics, "Photovoltaik", 9, "Sonstiges 1", "Grundpreis", 11},
    };
    for (const Case &c : cases) {
        RecordTableInput in;
        in.medium = u8(c.medium);
        in.captions = kz::captions::defaultCaptions(c.family, 0);
        in.captions.setCaption(c.slot, QString());
        in.records = {meterMonth("Januar", 2023, 1, -1, c.medium)};
        const auto t = buildRecordTable(in);
        SCOPED_TRACE(std::string(c.medium) + " slot " + std::to_string(c.slot));
        EXPECT_EQ(t->columns.size(), c.columns);
        // The rows must lose their cell together with the heading, or later cells would slide
        // under the wrong title.
        EXPECT_EQ(t->rows[0].size(), c.columns);
        if (c.gone) {
            EXPECT_FALSE(headings(*t).contains(u8(c.gone)));
        }
        EXPECT_TRUE(headings(*t).contains(u8(c.stays)));
    }
}

TEST(RecordTableLogic, WasteWaterBooksAndUnknownMediaHaveNoTable)
{
    // The result is empty rather than a table without rows, so callers have to test it before they
    // use it.
    RecordTableInput in;
    in.medium = u8("Abwasser");
    EXPECT_FALSE(buildRecordTable(in));
    in.medium = u8("Kohle");
    EXPECT_FALSE(buildRecordTable(in));
}

TEST(RecordTableLogic, SearchRowsKeepTheirBookNumberAndConsumption)
{
    RecordTableInput in = energyInput("Strom");
    in.records = {meterMonth("Januar", 2023, 100), meterMonth("Februar", 2023, 150.7), meterMonth("März", 2023, 200)};
    // The filter sees an index counted from 0, while the table shows numbers counted from 1: index
    // 2 is record 3. Its consumption still counts from February, 200 - 150.7 = 49.30, although
    // February is filtered out.
    in.include = [](int index, const BookRecord &) { return index == 2; };
    const auto t = buildRecordTable(in);
    ASSERT_EQ(t->rows.size(), 1);
    EXPECT_EQ(t->rows[0][0], QStringLiteral("   3"));
    EXPECT_EQ(t->recordNumbers, QList<int>{3});
    EXPECT_EQ(columnOf(*t, u8("Verbrauch")), QStringList{u8("49,30 kWh")});
}

TEST(RecordTableLogic, TableUnitTextAndPickedTexts)
{
    const auto oilUnit = [](std::int32_t unit) {
        kz::datafiles::SupplierDataRecord supplier;
        supplier.setHeatingOilUnit(unit);
        return supplier;
    };
    // The currency text is trimmed before the unit is added. The oil unit passed along has no
    // effect on electricity and water; it decides for heating oil, where unit 0 gives no text.
    EXPECT_EQ(tableUnitText(u8("Strom"), u8("  €"), oilUnit(1)), u8("€ kw/h"));
    EXPECT_EQ(tableUnitText(u8("Wasser"), u8("  €"), oilUnit(1)), u8("€ m³"));
    EXPECT_EQ(tableUnitText(u8("Heizöl"), u8("EUR"), oilUnit(3)), u8("EUR h"));
    EXPECT_FALSE(tableUnitText(u8("Heizöl"), u8("€"), oilUnit(0)));
    EXPECT_FALSE(tableUnitText(u8("Photovoltaik"), u8("€"), oilUnit(1)));

    // Reads the number back from a padded cell. Text without a number gives 0, which cannot be
    // mistaken for a record because records count from 1.
    EXPECT_EQ(recordNumberOfText(QStringLiteral("  12 ")), 12);
    EXPECT_EQ(recordNumberOfText(QStringLiteral("x")), 0);
    // Thousands dots and the unit are dropped and the comma is taken as the decimal sign; text
    // that is no number counts as 0.
    EXPECT_DOUBLE_EQ(consumptionOfText(u8("  1.050,70 m³")), 1050.7);
    EXPECT_DOUBLE_EQ(consumptionOfText(u8("Januar")), 0);
}

// ---- the window ---------------------------------------------------------------

namespace {

// Gives the window tests an empty data folder, scripted dialogs and a list of the records the
// table asked to open.
class RecordTableWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The resets come before the assignments below; in the other order they would wipe the
        // data folder, the options and the openRecord hook.
        kz::datafiles::resetFileHelpers();
        kz::captions::resetCaptionsState();
        resetRecordTableState();
        resetRecordTableHooks();
        kz::datafiles::fileHelpers().DataFolder = folder.path();
        // The options as the program's settings file has them: the euro
        // after two blanks, water books with waste water.
        kz::datafiles::fileHelpers().Options.setCurrencyText(QStringLiteral("  \u20AC"));
        kz::datafiles::fileHelpers().Options.setWaterWithWasteWater(1);
        // Notes the request in place of opening a change window, so a test can check the number
        // and the family.
        recordTableHooks().openRecord = [this](int number, kz::datafiles::MediumFamily family) {
            opened.push_back({number, family});
        };
    }
    void TearDown() override
    {
        // The openRecord hook captures this fixture and must not outlive it. The write fault is
        // cleared too, in case a test ends before doing so itself.
        resetRecordTableHooks();
        kz::recordfile::setWriteFaultHook({});
    }

    // A book is its records laid end to end with nothing before them, so an empty list makes an
    // empty file.
    void writeBook(const QString &file, const QList<BookRecord> &records)
    {
        QByteArray bytes;
        for (const BookRecord &r : records)
            bytes += r.bytes();
        folder.write(file, bytes);
    }

    // A two-year electricity book, three months each year.
    void twoYearBook()
    {
        QList<BookRecord> records;
        double reading = 1000;
        for (int year : {2023, 2024})
            for (const char *month : {"Januar", "Februar", "März"}) {
                // The reading is raised before it is used: the months read 1150.5, 1301, 1451.5,
                // 1602, 1752.5 and 1903. Months after the first therefore consume 150.5, while the
                // first counts its full 1150.5.
                BookRecord r = meterMonth(month, year, reading += 150.5);
                r.setComment(QStringLiteral("%1 %2").arg(u8(month)).arg(year));
                records << r;
            }
        writeBook(QStringLiteral("Haus.Seg"), records);
        kz::datafiles::setActiveBook(QStringLiteral("Haus"), QStringLiteral(".Seg"));
    }

    kz::test::TempFolder folder;
    kz::ui::ScriptedDialogs dialogs;
    // Filled by the openRecord hook, in the order of the requests.
    std::vector<std::pair<int, kz::datafiles::MediumFamily>> opened;
};

} // namespace

TEST_F(RecordTableWindow, OpensWithOneRowPerRecordAndTheFirstNote)
{
    twoYearBook();
    Tbearbeiten table;
    table.Datenbearbeiten1Click();
    ASSERT_TRUE(table.isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(table.windowTitle(), u8("Kolvanderigbuch >Strom< bearbeiten<"));
    // One heading row and six records. Cells takes the column first and then the row, so Cells(5,
    // 6) is the consumption of the last month, 1903 - 1752.5.
    EXPECT_EQ(table.FilterGrid1->RowCount(), 7);
    EXPECT_EQ(table.FilterGrid1->ColCount(), 11);
    EXPECT_EQ(table.FilterGrid1->Cells(4, 0), u8("Zählerstand"));
    EXPECT_EQ(table.FilterGrid1->Cells(5, 6).trimmed(), u8("150,50 kWh"));
    EXPECT_EQ(table.GroupBox1->title(), u8("Bemerkung"));
    EXPECT_EQ(table.Memo1->toPlainText(), u8("Januar 2023"));
    // Filling the table does not pick a record: the number stays 0 until a row is selected,
    // although the first note is already on display.
    EXPECT_EQ(recordTableState().CurrentRecordNumber, 0);
    EXPECT_EQ(recordTableState().TableUnitText, u8("€ kw/h"));
}

TEST_F(RecordTableWindow, BearbeitenOpensThePickedRecordOrTheCurrentRow)
{
    twoYearBook();
    Tbearbeiten table;
    table.Datenbearbeiten1Click();
    table.Button1Click(); // no pick since the fill: the current row, row 1
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, 1);
    EXPECT_EQ(opened[0].second, kz::datafiles::MediumFamily::Electricity);
    // Opening a record closes the table, so each further part of this test has to show it again.
    EXPECT_FALSE(table.isVisible());

    table.Datenbearbeiten1Click();
    // Column 1, row 3. Selecting the row stores its record number and brings up its note; the
    // double click then opens that record.
    table.FilterGrid1->SelectCells(1, 3);
    EXPECT_EQ(recordTableState().CurrentRecordNumber, 3);
    EXPECT_EQ(table.Memo1->toPlainText(), u8("März 2023"));
    table.FilterGrid1DblClick();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].first, 3);

    // A family without its change window yet: nothing happens, the table stays.
    table.Datenbearbeiten1Click();
    // Answers that no family has a change window. The click must then neither call openRecord nor
    // close the table.
    recordTableHooks().hasChangeWindow = [](kz::datafiles::MediumFamily) { return false; };
    table.Button1Click();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(table.isVisible());
}

TEST_F(RecordTableWindow, AWheelTurnOverTheWindowPicksTheFirstDataRow)
{
    twoYearBook();
    Tbearbeiten table;
    table.Datenbearbeiten1Click();
    // The turn has to work over the grid and over the note alike, so the same steps run for both.
    for (QWidget *over : {static_cast<QWidget *>(table.FilterGrid1->viewport()), static_cast<QWidget *>(table.Memo1)}) {
        // Moves away from row 1 first; otherwise the return to it could not be told from no
        // reaction.
        table.FilterGrid1->SelectCells(1, 4);
        ASSERT_EQ(recordTableState().CurrentRecordNumber, 4);
        // A delta of -120 is one notch downwards. From row 4 it leads to the first data row, not
        // to row 5.
        QWheelEvent turn(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(over, &turn);
        EXPECT_EQ(recordTableState().CurrentRecordNumber, 1);
        EXPECT_EQ(table.Memo1->toPlainText(), u8("Januar 2023"));
    }
}

TEST_F(RecordTableWindow, SortingByMonthFollowsTheCalendarAndTheNoteFollowsTheRow)
{
    twoYearBook(); // Januar, Februar, März of 2023, then of 2024
    Tbearbeiten table;
    table.Datenbearbeiten1Click();
    kz::grid::TFilterGrid &grid = *table.FilterGrid1;
    grid.SelectCells(1, 2); // Februar 2023
    // Sorts as a user does, by pressing and releasing in the middle of the title cell. The check
    // for an empty rectangle catches a title that is not in view.
    const auto clickTitle = [&grid](int c) {
        const QRect cell = grid.CellRect(c, 0);
        ASSERT_FALSE(cell.isEmpty());
        grid.MouseDown(Qt::LeftButton, {}, cell.center().x(), cell.center().y());
        grid.MouseUp(Qt::LeftButton, {}, cell.center().x(), cell.center().y());
    };
    const auto numbers = [&grid] {
        QStringList out;
        for (int r = 1; r < grid.RowCount(); ++r)
            out << grid.Cells(0, r).trimmed();
        return out;
    };
    // The steps build on each other, since a sort starts from the order the last one left. "Monat
    // again" turns the order round. "Jahr" groups 6, 3, 5, 2, 4, 1 by year and keeps the order
    // within each: 3, 2, 1, then 6, 5, 4. A month click after that sorts by year and month, which
    // restores the book's order.
    const struct
    {
        const char *title;
        int column;
        QStringList order; // record numbers top down
        const char *note;  // of the record now in the current row, row 2
    } steps[] = {
        {"Monat", 3, {"1", "4", "2", "5", "3", "6"}, "Januar 2024"},
        {"Monat again", 3, {"6", "3", "5", "2", "4", "1"}, "März 2023"},
        {"Jahr", 2, {"3", "2", "1", "6", "5", "4"}, "Februar 2023"},
        {"Monat after Jahr", 3, {"1", "2", "3", "4", "5", "6"}, "Februar 2023"},
    };
    for (const auto &step : steps) {
        clickTitle(step.column);
        EXPECT_EQ(numbers(), step.order) << step.title;
        // The current row stays at 2 while the records move beneath it. The note and the record
        // number must therefore change to the record now in that row, such as record 4 after the
        // first step.
        EXPECT_EQ(grid.Row(), 2) << step.title;
        EXPECT_EQ(table.Memo1->toPlainText(), u8(step.note)) << step.title;
        EXPECT_EQ(recordTableState().CurrentRecordNumber, grid.Cells(0, 2).trimmed().toInt()) << step.title;
    }
}

TEST_F(RecordTableWindow, ABookWithoutRecordsIsNotShown)
{
    writeBook(QStringLiteral("Leer.Seg"), {});
    kz::datafiles::setActiveBook(QStringLiteral("Leer"), QStringLiteral(".Seg"));
    Tbearbeiten table;
    table.Datenbearbeiten1Click();
    EXPECT_FALSE(table.isVisible());
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kNoDataEnterMessage});
    // Empties the list so that the next check sees the message of daten_ansehen alone, which
    // differs from the one for editing.
    dialogs.messages.clear();
    EXPECT_FALSE(table.daten_ansehen());
    EXPECT_EQ(dialogs.messageTexts(), QStringList{u8("      Keine Daten vorhanden. \n") + QString(29, u' ')});
}

TEST_F(RecordTableWindow, CsvExportWritesTheGridAndReportsAFailedWrite)
{
    twoYearBook();
    Tbearbeiten table;
    table.Datenbearbeiten1Click();
    // Queues the answer to the save dialog. The name has no extension; the file is expected as
    // export.csv.
    dialogs.files.push_back(folder.file(QStringLiteral("export")));
    table.Button4Click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kz::csv::kExportedMessage});
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].filter, QStringLiteral("CSV-Dateien (*.csv)|*.CSV"));
    const QList<QByteArray> lines = folder.read(QStringLiteral("export.csv")).split('\n');
    ASSERT_EQ(lines.size(), 8); // headings, six months, and the end after the last CR LF
    // Fields are parted by "#", the heading has lost its blanks, and "ä" is the single byte E4
    // instead of UTF-8. A hex escape runs as far as hex digits follow, so it works here because
    // "h" is none.
    EXPECT_TRUE(lines[0].startsWith("Nr.#Energieart#Jahr#Monat#Z\xE4hlerstand#Verbrauch#"));
    EXPECT_TRUE(lines[0].endsWith("Anbieter#####\r")); // 11 columns, then four empty cells
    EXPECT_TRUE(lines[3].startsWith("3#Strom#2023#M\xE4rz#1.451,50 kWh#150,50 kWh#"));
    EXPECT_FALSE(table.isVisible()); // the export closes the table

    dialogs.messages.clear();
    table.Datenbearbeiten1Click();
    dialogs.files.push_back(folder.file(QStringLiteral("second.CSV")));
    // Makes the write fail. The user must get an error and not the success message, and no file
    // may remain under the chosen name. The hook is removed right after the click so that later
    // writes work again.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    table.Button4Click();
    kz::recordfile::setWriteFaultHook({});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Error);
    EXPECT_FALSE(dialogs.messages[0].text.contains(kz::csv::kExportedMessage));
    EXPECT_FALSE(folder.exists(QStringLiteral("second.CSV")));

    // Cancelled: nothing written, nothing said.
    dialogs.messages.clear();
    // No file name is queued this time, which the scripted dialog treats as a cancel.
    table.Datenbearbeiten1Click();
    table.Button4Click();
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RecordTableWindow, RefillsWhenItsBookIsWrittenOrTheActiveBookChanges)
{
    twoYearBook();
    Tbearbeiten table;
    table.Datenbearbeiten1Click();
    // Without a change to the book or to the choice of active book, the refresh leaves the table
    // as it is.
    table.refreshIfChanged(); // nothing changed
    EXPECT_EQ(table.FilterGrid1->RowCount(), 7);

    BookRecord april = meterMonth("April", 2024, 2000);
    // Writes to the file behind the window's back. The table notices it at the next
    // refreshIfChanged: seven months and the heading make eight rows, with April in row 7.
    ASSERT_TRUE(kz::recordfile::append(folder.file(QStringLiteral("Haus.Seg")), BookRecord::kSize, april.bytes()));
    table.refreshIfChanged();
    EXPECT_EQ(table.FilterGrid1->RowCount(), 8);
    EXPECT_EQ(table.FilterGrid1->Cells(3, 7), u8("April"));

    BookRecord gas = meterMonth("Mai", 2024, 77, -1, "Gas");
    writeBook(QStringLiteral("Herd.Geg"), {gas});
    // The active book is now another one of another family, so the refresh has to rebuild title,
    // columns and units, not just the rows.
    kz::datafiles::setActiveBook(QStringLiteral("Herd"), QStringLiteral(".Geg"));
    table.refreshIfChanged();
    EXPECT_EQ(table.windowTitle(), u8("Kolvanderigbuch >Gas< bearbeiten<"));
    EXPECT_EQ(table.FilterGrid1->RowCount(), 2);
    EXPECT_EQ(table.FilterGrid1->Cells(4, 1).trimmed(), u8("77,00 m³"));
    EXPECT_TRUE(dialogs.messages.empty());

    // A book emptied behind the table: the table goes quietly.
    writeBook(QStringLiteral("Herd.Geg"), {});
    // Unlike opening an empty book, which tells the user that there is no data, this refresh hides
    // the window without a message.
    table.refreshIfChanged();
    EXPECT_FALSE(table.isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RecordTableWindow, EverySecondDataRowGetsItsColourWhenSwitchedOn)
{
    twoYearBook();
    kz::datafiles::fileHelpers().Options.setTableAltRowsOn(1);
    kz::datafiles::fileHelpers().FarbRec.setTableAltRowColor(kz::grid::clYellow);
    kz::datafiles::fileHelpers().FarbRec.setTableDataColor(kz::grid::clWhite);
    Tbearbeiten table;
    table.Datenbearbeiten1Click();
    // The canvas starts with aqua, which is neither of the two configured colours. Aqua coming
    // back therefore shows that the procedure left the brush alone.
    const auto brushOf = [&](int col, int row, kz::grid::TGridDrawState state = {}) {
        kz::grid::TGridCanvas can;
        can.BrushColor = kz::grid::clAqua;
        int ausr = kAlignLeft;
        table.FilterGrid1RowColorProc(ausr, can, col, row, state);
        return can.BrushColor;
    };
    // Even data rows are coloured. Odd rows, the number column, the headings and selected cells
    // keep the brush they came with; row 3 is not even set to the white data colour.
    EXPECT_EQ(brushOf(1, 2), kz::grid::clYellow);
    EXPECT_EQ(brushOf(3, 4), kz::grid::clYellow);
    EXPECT_EQ(brushOf(1, 3), kz::grid::clAqua);
    EXPECT_EQ(brushOf(0, 2), kz::grid::clAqua); // the number column
    EXPECT_EQ(brushOf(1, 0), kz::grid::clAqua); // the headings
    EXPECT_EQ(brushOf(1, 2, kz::grid::gdSelected), kz::grid::clAqua);
}

// The fill without a window: the active book's bytes and its table, all
// records or those a search lets through.
TEST_F(RecordTableWindow, TheActiveBooksTableIsBuiltWithoutAWindow)
{
    twoYearBook();
    const auto all = fillActiveBookTable(kz::datafiles::FieldFamily::Energy, 0, true);
    EXPECT_EQ(all.bookPath, kz::datafiles::activeBookPath());
    // The fill also returns the file's bytes exactly as they were read, next to the table built
    // from them.
    EXPECT_EQ(all.bookBytes, folder.read(QStringLiteral("Haus.Seg")));
    ASSERT_TRUE(all.table.has_value());
    EXPECT_EQ(all.table->rows.size(), 6);

    // The filter keeps the months of 2024. They carry their numbers from the whole book, 4 to 6,
    // so a pick from a search result still leads to the right record.
    const auto found = fillActiveBookTable(kz::datafiles::FieldFamily::Energy, 0, true,
                                           [](int, const BookRecord &r) { return r.year() == 2024; });
    ASSERT_TRUE(found.table.has_value());
    EXPECT_EQ(found.table->recordNumbers, QList<int>({4, 5, 6}));
}
