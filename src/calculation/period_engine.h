// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/book_record.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// The arithmetic every calculation of a book shares: which records belong to a
// period, what a record's meters counted and what it cost, and the sums of a
// period. Results are plain numbers at full precision; the windows round them
// (half away from zero) only when they format a cell. No window, no file: the
// caller reads the book and hands its records over.
namespace kz::calculation {

using datafiles::BookRecord;
using datafiles::MediumFamily;

// How a heating-oil or pellet book is recorded (`PHRecordingMode` of the options).
enum class PHRecordingMode : std::int32_t {
    Consumption = 0, // "Menge" is the month's consumption
    Meter = 1,       // "Menge" is a meter or tank reading
};
PHRecordingMode recordingModeFromOption(std::int32_t phRecordingMode);

// What the arithmetic needs of the book beside its records.
struct BookContext
{
    MediumFamily family = MediumFamily::Electricity;
    PHRecordingMode recordingMode = PHRecordingMode::Consumption; // heating oil, pellets
    // Water: the supplier data's fee per m³, price per m² and area, taken for
    // a record whose own value is 0.
    double defaultWasteWaterFee = 0;
    double defaultAreaPrice = 0;
    double defaultAreaSize = 0;
    // Water with "Wasserdaten … mit Abwasser anzeigen." on: the instalments
    // pay for the water and the waste water together.
    bool withWasteWater = false;
};
// The context of a medium name ("Strom", "Heizung", "Gas", ...) with its
// family; nothing for a name the medium table does not know.
std::optional<BookContext> contextForMedium(const QString &medium);

// Period modes, the values of `SelectionMode`; any other value selects nothing.
enum class PeriodMode : int {
    Year = 3,          // "Jahr"
    YearRange = 4,     // "Jahr von" … "bis"
    MonthOfYear = 5,   // "Monat" with "Jahr"
    MonthInYears = 6,  // "Monat" with "Jahr von"
    MonthsOfYear = 7,  // "Monat von" with "Jahr"
    MonthsInYears = 8, // "Monat von" with "Jahr von"
    AcrossYearEnd = 9, // "Monat von" with "Jahr", last month before the first: into the next year
    MonthRun = 10,     // "Monat von" with "Jahr von", last month before the first: one unbroken run
    Days = 11,         // "Zeitraum berechnen"
};

// A chosen period. Month and year bounds are inclusive.
struct PeriodSelection
{
    PeriodMode mode = PeriodMode::Year;
    int yearFrom = 0;
    int yearTo = 0;
    int monthFrom = 0; // 1..12
    int monthTo = 0;
    QDate firstDay; // mode 11
    QDate lastDay;
    // `ActiveAccount`: the medium a record must carry; empty: every record counts.
    QString account;

    static PeriodSelection year(int year);
    static PeriodSelection years(int from, int to);
    static PeriodSelection month(int month, int year);
    static PeriodSelection monthInYears(int month, int yearFrom, int yearTo);
    // A last month before the first runs on into the next year (mode 9).
    static PeriodSelection months(int monthFrom, int monthTo, int year);
    // A last month before the first makes one run from the first month of the
    // first year to the last month of the last year (mode 10).
    static PeriodSelection monthsInYears(int monthFrom, int monthTo, int yearFrom, int yearTo);
    static PeriodSelection days(const QDate &firstDay, const QDate &lastDay);
    PeriodSelection forAccount(const QString &medium) const;
};

// The days of one month that a period counts.
struct DaySpan
{
    QDate from;
    QDate to;
    double fraction = 1; // counted days ÷ days of the month
};

// Whether a month belongs to the period (the account aside), and which of its
// days count: the whole month, or in mode 11 the part inside the range. A year
// outside the book years belongs to no period.
std::optional<DaySpan> periodSpan(const PeriodSelection &selection, int year, int month);

// The additive figures of a month, and summed, of a year or a period. Each
// family fills its own members and leaves the others 0.
struct Figures
{
    // What the meter counted: kWh, m³ (gas, water), the heating-oil or pellet
    // consumption, the photovoltaic generation.
    double consumption = 0;
    // Consumption in energy units: gas m³ × the record's conversion factor;
    // for every other family the consumption itself.
    double energy = 0;
    double baseFee = 0;
    double cost = 0;  // energy × price per unit (heating oil, pellets: × `PricePerKg`)
    double total = 0; // cost + base fee; heating oil, pellets: cost + purchase cost
    double instalment = 0;
    double credit = 0;     // credit (positive) or back-payment (negative)
    double difference = 0; // instalment − total + credit: positive when the instalments exceeded the cost

    // Water.
    double wasteWaterCharge = 0; // consumption × fee per m³
    double areaCharge = 0;       // sealed area × price per m²
    double wasteWaterTotal = 0;  // both

    // Heating oil, pellets.
    double purchaseAmount = 0;
    double purchaseCost = 0;

    // Photovoltaics (consumption holds the generation).
    double feedIn = 0;
    double gridPurchase = 0;
    double selfConsumption = 0;      // generation − feed-in
    double totalConsumption = 0;     // self-consumption + grid purchase
    double feedInIncome = 0;         // feed-in × tariff
    double selfConsumptionValue = 0; // self-consumption × grid price
    double gridCost = 0;             // grid purchase × grid price, a positive amount
    double totalYield = 0;           // feed-in income + self-consumption value − grid cost

    // Price sums for the averages: price per unit (photovoltaics: grid price),
    // feed-in tariff.
    double unitPriceSum = 0;
    double feedInTariffSum = 0;

    int rows = 0; // records counted
    // Months the data screen counts: a meter reading above 0 (photovoltaics:
    // a yield reading above 0); every record of heating oil and pellets.
    int countedMonths = 0;

    Figures &operator+=(const Figures &other);
};

// One record of a period.
struct MonthRow
{
    int recordIndex = 0; // place in the book, from 0
    int year = 0;
    int month = 0; // 1..12; a name that is no month keeps the month of the record before
    QString monthName;
    QString medium; // the medium stored with the record
    DaySpan span;   // the days counted; fraction below 1 only where the family pro-rates
    // Effective meter reading (the legacy reading when there is one); heating
    // oil and pellets: the amount field; photovoltaics: the yield meter.
    double reading = 0;
    double feedInReading = 0; // photovoltaics, 2.8.0
    double gridReading = 0;   // photovoltaics, 1.8.0
    double unitPrice = 0;     // price per unit; heating oil, pellets: per kg; photovoltaics: grid price
    double feedInTariff = 0;  // photovoltaics
    double stock = 0;         // heating oil, pellets: running stock after this record
    double recordedStock = 0; // heating oil, pellets: the stock entered with the record
    Figures figures;
};

// Photovoltaics: a start text that is no number; it counts as "-1".
struct StartTextNotice
{
    int recordIndex = 0;
    QString monthName;
    int year = 0;
    QString meter; // "Erzeugung", "Einspeisung (2.8.0)", "Netzbezug (1.8.0)"
};

struct PeriodResult
{
    QList<MonthRow> rows;
    Figures totals;
    QString lastMedium; // medium of the last record of the book, shown in the sums row
    // The first record of the book, in or outside the period, whose start text is no number.
    std::optional<StartTextNotice> badStartText;
};

// Meter arithmetic shared by every family: a record with an initial reading
// counts from it (a new meter), any other from the full reading before it.
double meterConsumption(double reading, std::optional<double> initialReading, double previousReading);
// The reading at 640, or the legacy reading of a converted book when above 0.
double effectiveReading(const BookRecord &record);
// The initial reading at 556; nothing for -1.
std::optional<double> initialReading(const BookRecord &record);
// A heating-oil or pellet month buys something: an amount or a cost.
bool buysSomething(const BookRecord &record);
// Its purchase date when it buys something and the date is entered (sorts
// after the empty date mask); empty otherwise, so a stray date of a month
// without a purchase names no purchase.
QString purchaseDateOf(const BookRecord &record);

// The waste-water amounts of a water month: consumption × fee per m³, the
// sealed area × price per m² when both are above 0, and both together.
struct WaterCharges
{
    double wasteWaterSum = 0;
    double areaCharge = 0;
    double total = 0;
};
WaterCharges waterCharges(double consumption, double fee, double areaPrice, double area);
// The difference of a water month or year: instalment − total + credit, less
// the waste-water total when the book is kept with waste water.
void settleWaterDifference(Figures &figures, const BookContext &context);

// Runs the book's records in file order through the family's arithmetic and
// keeps the records of the period. Readings and the stock carry over every
// record read, inside the period or not. In a day-exact period the meter
// families (electricity, heating, waste water, gas, water) share a month's
// consumption, energy and instalment by the days counted, once; base fee,
// credit and area charge stay whole. The selection itself is never changed.
PeriodResult calculatePeriod(const QList<BookRecord> &records, const BookContext &context,
                             const PeriodSelection &selection);

// The period's average price per unit (photovoltaics: grid price): the price
// sum ÷ rows when that sum is above 0, otherwise the sum itself.
double averageUnitPrice(const Figures &figures);
// sum ÷ count when both are above 0; nothing otherwise (the cell stays empty).
std::optional<double> averageOf(double sum, int count);

} // namespace kz::calculation
