// SPDX-License-Identifier: GPL-3.0-or-later
#include "period_engine.h"

#include "platform/german_format.h"

#include <algorithm>

namespace kz::calculation {
namespace {

// What one pass over a book carries from record to record.
struct Carried
{
    int month = 0;
    double reading = 0; // meters of the metered families; heating oil, pellets: the amount
    double feedInReading = 0;
    double gridReading = 0;
    double stock = 0;
    // Holds the first unreadable start text of the book; later ones do not replace it.
    std::optional<StartTextNotice> badStartText;
};

using MeasureHook = void (*)(const BookRecord &, const BookContext &, Carried &, MonthRow &);
using PriceHook = void (*)(const BookRecord &, const BookContext &, MonthRow &);

// The differences of the medium families. Measuring runs for every record and
// advances what is carried; pricing runs for the records of the period, after
// a day-exact period has pro-rated the month.
struct FamilyRules
{
    MediumFamily family;
    bool proRated;  // day-exact periods share energy and instalment by days
    bool gasFactor; // energy = m³ × the record's conversion factor
    MeasureHook measure;
    PriceHook price;
};

// The consumption has to be taken before carried.reading is overwritten, because it is the
// difference to the previous record. With 1200 carried and a reading of 1250 it is 50; with a
// start reading of 1240 in the record it is 10.
void measureMeter(const BookRecord &r, const BookContext &, Carried &carried, MonthRow &row)
{
    row.reading = effectiveReading(r);
    row.unitPrice = r.price();
    Figures &f = row.figures;
    f.consumption = meterConsumption(row.reading, initialReading(r), carried.reading);
    f.instalment = r.instalment();
    // A month without a reading above 0 still makes a row but does not count as a measured month.
    f.countedMonths = row.reading > 0 ? 1 : 0;
    carried.reading = row.reading;
}

void measureStock(const BookRecord &r, const BookContext &context, Carried &carried, MonthRow &row)
{
    row.reading = r.amount();
    row.unitPrice = r.pricePerUnit();
    row.recordedStock = r.currentStock();
    Figures &f = row.figures;
    // By meter the amount is a counter reading and is differenced like the metered families; by
    // consumption the amount is already what was used.
    f.consumption = context.recordingMode == PHRecordingMode::Meter
                        ? meterConsumption(row.reading, initialReading(r), carried.reading)
                        : row.reading;
    f.purchaseAmount = r.purchasedAmount();
    f.purchaseCost = r.purchaseCost();
    f.countedMonths = 1;
    // Recorded by consumption, an initial stock ("Lagerbestand") above 0 is
    // the stock the month starts from; by meter that field is the start reading.
    if (context.recordingMode != PHRecordingMode::Meter && r.initialReading() > 0)
        carried.stock = r.initialReading();
    // The order matters: a start stock replaces the carried one first, then the purchase is added
    // and the consumption taken off. A start stock of 500, a purchase of 1000 and a consumption of
    // 300 leave 1200 for the next month.
    if (f.purchaseAmount > 0)
        carried.stock += f.purchaseAmount;
    carried.stock -= f.consumption;
    row.stock = carried.stock;
    carried.reading = row.reading;
}

// A start text of a photovoltaic meter: "-1" or an empty text means none;
// "0" starts the meter from 0. A text that is no number counts as "-1"
// (`valid` false).
std::optional<double> startFromText(const QString &text, bool &valid)
{
    valid = true;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("-1"))
        return std::nullopt;
    const std::optional<double> value = de::parseNumber(trimmed);
    valid = value.has_value();
    // Catches a -1 that is written differently from the plain "-1" above. It means no start
    // reading but is still a valid number, so `valid` stays true.
    if (!value || *value == -1)
        return std::nullopt;
    return value;
}

// Takes one photovoltaic meter forward by one record. `carriedReading` is that meter's own field
// inside `carried`, so the three meters advance separately while sharing the one notice.
double countMeter(const BookRecord &r, const MonthRow &row, double reading, const QString &startText, const char *meter,
                  Carried &carried, double &carriedReading)
{
    bool valid = true;
    // startFromText sets `valid` while the arguments are evaluated, so it may be read only after
    // this call. The old carried reading is used here and replaced on the next line.
    const double counted = meterConsumption(reading, startFromText(startText, valid), carriedReading);
    carriedReading = reading;
    // Measuring also runs for records outside the period, so the notice can name a month that the
    // result does not show.
    if (!valid && !carried.badStartText)
        carried.badStartText = StartTextNotice{row.recordIndex, r.monthName(), r.year(), QString::fromUtf8(meter)};
    return counted;
}

// The yield meter is counted first, so its notice wins when several start texts of one record are
// unreadable.
void measurePv(const BookRecord &r, const BookContext &, Carried &carried, MonthRow &row)
{
    row.reading = r.yieldReading();
    row.feedInReading = r.feedInReading();
    row.gridReading = r.gridReading();
    row.unitPrice = r.gridCostPerKwh();
    row.feedInTariff = r.feedInTariff();
    Figures &f = row.figures;
    f.consumption = countMeter(r, row, row.reading, r.initialYieldText(), "Erzeugung", carried, carried.reading);
    f.feedIn = countMeter(r, row, row.feedInReading, r.initialFeedInText(), "Einspeisung (2.8.0)", carried,
                          carried.feedInReading);
    f.gridPurchase =
        countMeter(r, row, row.gridReading, r.initialGridText(), "Netzbezug (1.8.0)", carried, carried.gridReading);
    // The yield reading alone decides whether the month counts as measured.
    f.countedMonths = row.reading > 0 ? 1 : 0;
}

// Expects energy and instalment already shared by days. Energy 100 at 0.30 plus a fee of 10 gives
// a total of 40; an instalment of 50 and a credit of 5 then leave a difference of +15, so a
// positive difference is in the customer's favour.
void priceMeter(const BookRecord &r, const BookContext &, MonthRow &row)
{
    Figures &f = row.figures;
    f.baseFee = r.baseFee();
    f.credit = r.creditOrBackPayment();
    f.cost = f.energy * row.unitPrice;
    f.total = f.cost + f.baseFee;
    f.difference = f.instalment - f.total + f.credit;
    // A single month holds its own price here; adding months makes it a sum, which
    // averageUnitPrice divides by the rows.
    f.unitPriceSum = row.unitPrice;
}

// A record's own fee, price and area win; 0 takes the supplier data's value.
double orDefault(double own, double fallback)
{
    // Because 0 stands for "not entered", a record cannot state a fee of zero when the supplier
    // data holds one.
    return own == 0 ? fallback : own;
}

void priceWater(const BookRecord &r, const BookContext &context, MonthRow &row)
{
    // Has to run first: it fills the total and the credit that settleWaterDifference reads, and
    // the difference it sets is overwritten at the end.
    priceMeter(r, context, row);
    Figures &f = row.figures;
    const double fee = orDefault(r.wasteWaterFee(), context.defaultWasteWaterFee);
    const double areaPrice = orDefault(r.areaPrice(), context.defaultAreaPrice);
    const double area = orDefault(r.area(), context.defaultAreaSize);
    // The consumption is already shared by days here, while the area charge is taken whole for the
    // month.
    const WaterCharges charges = waterCharges(f.consumption, fee, areaPrice, area);
    f.wasteWaterCharge = charges.wasteWaterSum;
    f.areaCharge = charges.areaCharge;
    f.wasteWaterTotal = charges.total;
    settleWaterDifference(f, context);
}

// The total holds both the value of what was used and the cost of what was bought in the month.
void priceStock(const BookRecord &, const BookContext &, MonthRow &row)
{
    Figures &f = row.figures;
    f.cost = f.consumption * row.unitPrice;
    f.total = f.cost + f.purchaseCost;
    f.unitPriceSum = row.unitPrice;
}

// With 400 produced, 250 fed in and 100 bought, 150 are used from own production and 250 in all.
// At a tariff of 0.08 and a price of 0.30 that is 20 income plus 45 saved minus 30 grid cost, a
// yield of 35.
void pricePv(const BookRecord &, const BookContext &, MonthRow &row)
{
    Figures &f = row.figures;
    f.selfConsumption = f.consumption - f.feedIn;
    f.totalConsumption = f.selfConsumption + f.gridPurchase;
    f.feedInIncome = f.feedIn * row.feedInTariff;
    f.selfConsumptionValue = f.selfConsumption * row.unitPrice;
    f.gridCost = f.gridPurchase * row.unitPrice;
    f.totalYield = f.feedInIncome + f.selfConsumptionValue - f.gridCost;
    f.unitPriceSum = row.unitPrice;
    f.feedInTariffSum = row.feedInTariff;
}

// The first entry doubles as the fallback of rulesFor, so reordering the table changes what an
// unlisted family gets.
const FamilyRules kFamilies[] = {
    {MediumFamily::Electricity, true, false, measureMeter, priceMeter},
    {MediumFamily::Gas, true, true, measureMeter, priceMeter},
    {MediumFamily::Water, true, false, measureMeter, priceWater},
    {MediumFamily::OilPellet, false, false, measureStock, priceStock},
    {MediumFamily::Photovoltaics, false, false, measurePv, pricePv},
};

const FamilyRules &rulesFor(MediumFamily family)
{
    for (const FamilyRules &rules : kFamilies)
        if (rules.family == family)
            return rules;
    return kFamilies[0];
}

// 64 bits: a selection's years come from the user or a file, unbounded.
std::int64_t monthIndex(std::int64_t year, std::int64_t month)
{
    // Makes months consecutive across years: December 2023 is 24288 and January 2024 is 24289.
    return year * 12 + month;
}

bool inYears(const PeriodSelection &s, int year)
{
    return s.yearFrom <= year && year <= s.yearTo;
}

bool inMonths(const PeriodSelection &s, int month)
{
    return s.monthFrom <= month && month <= s.monthTo;
}

// Modes 9 and 10: one run of months from the first month of the first year to
// the last month of the last year, every month between included.
bool inRun(int year, int month, std::int64_t fromYear, int fromMonth, std::int64_t toYear, int toMonth)
{
    // The index alone is not unique for bad months: month 0 of 2024 has the same index as December
    // 2023, hence the month check beside it.
    const std::int64_t index = monthIndex(year, month);
    return month >= 1 && month <= 12 && monthIndex(fromYear, fromMonth) <= index &&
           index <= monthIndex(toYear, toMonth);
}

// Tests whole months only. Day-exact periods are worked out in periodSpan and yield false here.
bool inPeriod(const PeriodSelection &s, int year, int month)
{
    switch (s.mode) {
    case PeriodMode::Year:
        return year == s.yearFrom;
    case PeriodMode::YearRange:
        return inYears(s, year);
    case PeriodMode::MonthOfYear:
        return month == s.monthFrom && year == s.yearFrom;
    case PeriodMode::MonthInYears:
        return month == s.monthFrom && inYears(s, year);
    case PeriodMode::MonthsOfYear:
        return inMonths(s, month) && year == s.yearFrom;
    case PeriodMode::MonthsInYears:
        return inMonths(s, month) && inYears(s, year);
    case PeriodMode::AcrossYearEnd:
        // The year is widened before 1 is added, so the largest int cannot overflow.
        return inRun(year, month, s.yearFrom, s.monthFrom, std::int64_t(s.yearFrom) + 1, s.monthTo);
    case PeriodMode::MonthRun:
        return inRun(year, month, s.yearFrom, s.monthFrom, s.yearTo, s.monthTo);
    case PeriodMode::Days:
        break;
    }
    return false;
}

PeriodSelection selectionOf(PeriodMode mode, int yearFrom, int yearTo, int monthFrom, int monthTo)
{
    PeriodSelection s;
    s.mode = mode;
    s.yearFrom = yearFrom;
    s.yearTo = yearTo;
    s.monthFrom = monthFrom;
    s.monthTo = monthTo;
    return s;
}

DaySpan wholeMonth(int year, int month)
{
    // A month that is no calendar month gives invalid dates but still a fraction of 1. This can
    // happen in the modes that compare only years, when no month name has been met yet.
    const QDate start(year, month, 1);
    return {start, start.isValid() ? QDate(year, month, start.daysInMonth()) : QDate(), 1};
}

} // namespace

PHRecordingMode recordingModeFromOption(std::int32_t phRecordingMode)
{
    // Any option value other than 1 counts as recording by consumption.
    return phRecordingMode == 1 ? PHRecordingMode::Meter : PHRecordingMode::Consumption;
}

std::optional<BookContext> contextForMedium(const QString &medium)
{
    const datafiles::MediumTraits *info = datafiles::mediumForName(medium);
    if (!info)
        return std::nullopt;
    // Only the family is set here; the recording mode and the water defaults keep their initial
    // values.
    BookContext context;
    context.family = info->family;
    return context;
}

PeriodSelection PeriodSelection::year(int year)
{
    return selectionOf(PeriodMode::Year, year, 0, 0, 0);
}

PeriodSelection PeriodSelection::years(int from, int to)
{
    return selectionOf(PeriodMode::YearRange, from, to, 0, 0);
}

PeriodSelection PeriodSelection::month(int month, int year)
{
    return selectionOf(PeriodMode::MonthOfYear, year, 0, month, 0);
}

PeriodSelection PeriodSelection::monthInYears(int month, int yearFrom, int yearTo)
{
    return selectionOf(PeriodMode::MonthInYears, yearFrom, yearTo, month, 0);
}

PeriodSelection PeriodSelection::months(int monthFrom, int monthTo, int year)
{
    // months(11, 2, 2023) runs from November 2023 to February 2024, while months(2, 11, 2023)
    // stays within 2023. Equal months select that one month.
    const PeriodMode mode = monthTo < monthFrom ? PeriodMode::AcrossYearEnd : PeriodMode::MonthsOfYear;
    return selectionOf(mode, year, 0, monthFrom, monthTo);
}

PeriodSelection PeriodSelection::monthsInYears(int monthFrom, int monthTo, int yearFrom, int yearTo)
{
    // monthsInYears(11, 2, 2021, 2023) is one run of 16 months, November 2021 to February 2023.
    // With 3 and 5 it picks March to May of each year, nine months.
    const PeriodMode mode = monthTo < monthFrom ? PeriodMode::MonthRun : PeriodMode::MonthsInYears;
    return selectionOf(mode, yearFrom, yearTo, monthFrom, monthTo);
}

PeriodSelection PeriodSelection::days(const QDate &firstDay, const QDate &lastDay)
{
    PeriodSelection s = selectionOf(PeriodMode::Days, firstDay.year(), 0, 0, 0);
    s.firstDay = firstDay;
    s.lastDay = lastDay;
    return s;
}

PeriodSelection PeriodSelection::forAccount(const QString &medium) const
{
    PeriodSelection s = *this;
    s.account = medium;
    return s;
}

std::optional<DaySpan> periodSpan(const PeriodSelection &selection, int year, int month)
{
    // Applies to all modes, so a record with a year outside the book years falls out of every
    // period.
    if (!datafiles::isBookYear(year))
        return std::nullopt;
    if (selection.mode != PeriodMode::Days) {
        if (!inPeriod(selection, year, month))
            return std::nullopt;
        return wholeMonth(year, month);
    }
    const QDate monthStart(year, month, 1);
    if (!monthStart.isValid())
        return std::nullopt;
    const QDate monthEnd(year, month, monthStart.daysInMonth());
    // A month belongs to a day-exact period when its first counted day lies in
    // the range; the range's first month counts from the range's first day.
    const QDate &first = selection.firstDay;
    const QDate &last = selection.lastDay;
    if (!first.isValid() || !last.isValid())
        return std::nullopt;
    // Beginning after the range's last day means the month lies behind the range; beginning after
    // its own end means it lies before it.
    const QDate from = std::max(monthStart, first);
    if (from > last || from > monthEnd)
        return std::nullopt;
    const QDate to = std::min(monthEnd, last);
    // daysTo leaves out the first day, hence the + 1. For 10 March to 20 April, March gets 22/31
    // and April 20/30.
    return DaySpan{from, to, double(from.daysTo(to) + 1) / monthStart.daysInMonth()};
}

// Adds field by field, so a new field in Figures must be added here too or it will be missing from
// the totals.
Figures &Figures::operator+=(const Figures &o)
{
    consumption += o.consumption;
    energy += o.energy;
    baseFee += o.baseFee;
    cost += o.cost;
    total += o.total;
    instalment += o.instalment;
    credit += o.credit;
    difference += o.difference;
    wasteWaterCharge += o.wasteWaterCharge;
    areaCharge += o.areaCharge;
    wasteWaterTotal += o.wasteWaterTotal;
    purchaseAmount += o.purchaseAmount;
    purchaseCost += o.purchaseCost;
    feedIn += o.feedIn;
    gridPurchase += o.gridPurchase;
    selfConsumption += o.selfConsumption;
    totalConsumption += o.totalConsumption;
    feedInIncome += o.feedInIncome;
    selfConsumptionValue += o.selfConsumptionValue;
    gridCost += o.gridCost;
    totalYield += o.totalYield;
    unitPriceSum += o.unitPriceSum;
    feedInTariffSum += o.feedInTariffSum;
    rows += o.rows;
    countedMonths += o.countedMonths;
    return *this;
}

double meterConsumption(double reading, std::optional<double> initialReading, double previousReading)
{
    // A start reading takes the place of the previous one, as after a change of meter. Without
    // either, the carried 0 makes the whole reading count as consumption.
    return reading - initialReading.value_or(previousReading);
}

double effectiveReading(const BookRecord &record)
{
    // A legacy reading above 0 takes precedence over the newer field.
    return record.legacyReading() > 0 ? double(record.legacyReading()) : record.reading();
}

std::optional<double> initialReading(const BookRecord &record)
{
    // Only -1 means none; 0 is a real start reading and measures the month from 0.
    if (record.initialReading() == -1)
        return std::nullopt;
    return double(record.initialReading());
}

bool buysSomething(const BookRecord &record)
{
    return record.purchasedAmount() > 0 || record.purchaseCost() > 0;
}

QString purchaseDateOf(const BookRecord &record)
{
    const QString date = record.purchaseDate();
    // This compares text, not dates. A blank date mask begins with a space, which sorts below the
    // digits, so empty and blank dates fail while one starting with a digit passes.
    return buysSomething(record) && date > QStringLiteral(" . .   ") ? date : QString();
}

WaterCharges waterCharges(double consumption, double fee, double areaPrice, double area)
{
    WaterCharges c;
    c.wasteWaterSum = consumption * fee;
    // Both factors must be above 0, otherwise there is no area charge. 12 units at 2.50 plus 100
    // of area at 0.80 make 30 + 80 = 110.
    c.areaCharge = areaPrice > 0 && area > 0 ? areaPrice * area : 0;
    c.total = c.wasteWaterSum + c.areaCharge;
    return c;
}

void settleWaterDifference(Figures &f, const BookContext &context)
{
    // The waste-water total is computed either way, but it lowers the difference only when the
    // book shows it.
    f.difference = f.instalment - f.total + f.credit - (context.withWasteWater ? f.wasteWaterTotal : 0);
}

// Each record is measured, tested against the period, shared by days, priced and added, in that
// order. The records must come in the order of the book, since each month is measured against the
// one before it in the list.
PeriodResult calculatePeriod(const QList<BookRecord> &records, const BookContext &context,
                             const PeriodSelection &selection)
{
    const FamilyRules &rules = rulesFor(context.family);
    PeriodResult result;
    result.rows.reserve(records.size());
    Carried carried;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const BookRecord &r = records[i];
        // A record without a recognisable month takes the month of the record before it.
        if (const int month = r.monthNumber(); month != 0)
            carried.month = month;
        MonthRow row;
        row.recordIndex = int(i);
        row.year = r.year();
        row.month = carried.month;
        // Must stay ahead of the period and account tests, as skipped records still supply the
        // previous reading. For a period starting in January 2024, its consumption of 5200 - 5150
        // = 50 needs the reading of December 2023.
        rules.measure(r, context, carried, row);

        const std::optional<DaySpan> span = periodSpan(selection, row.year, row.month);
        if (!span)
            continue;
        row.medium = r.medium();
        // The account is compared exactly, letter case included; an empty one lets all media
        // through.
        if (!selection.account.isEmpty() && row.medium != selection.account)
            continue;
        row.monthName = r.monthName();
        row.span = *span;
        Figures &f = row.figures;
        // Taken from the unshared consumption, because the fraction is applied to both below.
        // Computing it after that step would share the energy twice.
        f.energy = rules.gasFactor ? f.consumption * r.conversionFactor() : f.consumption;
        // Families without pro-rating count a day-exact period's months whole.
        if (!rules.proRated)
            row.span = wholeMonth(row.year, row.month);
        // Consumption, energy and instalment are shared by days alike; the
        // base fee and the credit belong to the month whole.
        f.consumption *= row.span.fraction;
        f.energy *= row.span.fraction;
        f.instalment *= row.span.fraction;
        // Pricing follows the sharing so that costs rest on the shared amounts: 31 units at 22/31
        // are priced as 22.
        rules.price(r, context, row);
        f.rows = 1;
        // `f` refers into `row`, so it has to be added before the row is moved into the result.
        result.totals += f;
        result.rows.append(std::move(row));
    }
    // The last record of the book counts here, whether or not it lies in the period.
    if (!records.isEmpty())
        result.lastMedium = records.last().medium();
    result.badStartText = carried.badStartText;
    return result;
}

double averageUnitPrice(const Figures &figures)
{
    // Divides by all rows, not by the measured months: 0.30 and 0.34 over two rows give 0.32.
    // Where no average exists the sum itself is returned, which is 0 for an empty period.
    return averageOf(figures.unitPriceSum, figures.rows).value_or(figures.unitPriceSum);
}

std::optional<double> averageOf(double sum, int count)
{
    // A count of 0 must not reach the division; a sum of 0 or below gives no average either.
    if (sum > 0 && count > 0)
        return sum / count;
    return std::nullopt;
}

} // namespace kz::calculation
