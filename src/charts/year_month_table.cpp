// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/year_month_table.h"

#include "calculation/year_summary.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "platform/german_format.h"

#include <array>
#include <span>

namespace kz::charts {

using calculation::Figures;
using calculation::PeriodTableSettings;

namespace {

// The format rows the cells of one table use, as places in the medium's
// section (from 0).
struct FormatRows
{
    // Only the metered family reads these places. The cells of the other families name their
    // format rows directly, so for them all the places stay 0.
    int quantity = 0;   // consumption of a month and of the year
    int monthMoney = 0; // cost and difference of a month; every money cell but those below
    int instalment = 0;
    int yearMoney = 0; // year cost and year difference
    int credit = 0;
    int yearQuantity = 0; // waste water: the year's consumption
};

// What a heading or cell function may draw on besides the figures. One is built per call of
// buildYearMonthTable.
struct Context
{
    // A reference, so a context must not outlive the settings handed to buildYearMonthTable.
    const PeriodTableSettings &settings;
    QStringList patterns;
    QString unit;
    FormatRows rows;

    // A row the medium's section does not supply gives an empty text instead of reading past the
    // list.
    QString fmt(int row, double value) const
    {
        return row < patterns.size() ? de::format(patterns[row], {value}) : QString();
    }
    QString quantity(int row, double value) const { return fmt(row, value) + u' ' + unit; }
    QString currency() const { return settings.currencyText; }
};

// A stored 0 must not come out as "-0,00".
double negated(double value)
{
    // Minus zero compares equal to 0 as well, so both zeros come out as plain 0.0, while 12.5
    // becomes -12.5. Costs are stored positive and shown negative through this.
    return value == 0 ? 0.0 : -value;
}

using Heading = QString (*)(const Context &);
using Cell = QString (*)(const Context &, const Figures &);

// How one column of a month group or of the totals is made: its two headings (a month
// column takes the month's name for the first) and its cell.
struct YearMonthColumnRule
{
    // Null in the month rules: buildYearMonthTable puts the month's name there and never calls it.
    // A totals rule must set it, because there it is called unchecked.
    Heading heading;
    Heading subheading;
    // Gets the summed figures of one month in a month rule and those of the whole year in a totals
    // rule.
    Cell cell;
};

// One table layout. The order of the rules is the order of the columns, and buildYearMonthTable
// walks the same two lists for the headings and for the cells, so a rule added or moved here
// changes both together.
struct Family
{
    // For the metered family this is only a start value; meteredSection supplies the one that is
    // used.
    const char *rowKinds; // 'n' or 'm' for each row of the section, from row 0
    std::span<const YearMonthColumnRule> month;
    std::span<const YearMonthColumnRule> totals;
    // Heating oil and pellets: the averages of a year without records stay empty.
    bool averagesNeedRecords = false;
};

// Macros rather than functions because QStringLiteral needs a literal at compile time. The lambdas
// capture nothing, which is what lets them convert to the plain function pointers of the rules.
#define TEXT(literal) [](const Context &) { return QStringLiteral(literal); }
#define CURRENCY_AND(literal) [](const Context &c) { return c.currency() + QStringLiteral(literal); }

// Electricity, gas, water, heating: consumption, cost, instalment, difference.
const YearMonthColumnRule kMeteredMonth[] = {
    {nullptr, TEXT("Verbrauch"),
     [](const Context &c, const Figures &f) { return c.quantity(c.rows.quantity, f.energy); }},
    {nullptr, TEXT("Kosten"),
     [](const Context &c, const Figures &f) { return c.fmt(c.rows.monthMoney, negated(f.total)); }},
    {nullptr, TEXT("Abschlag"),
     [](const Context &c, const Figures &f) { return c.fmt(c.rows.instalment, f.instalment); }},
    // The month's difference leaves the credit out; the year's takes it in.
    {nullptr, TEXT("Differenz"),
     [](const Context &c, const Figures &f) { return c.fmt(c.rows.monthMoney, f.instalment - f.total); }},
};
// With the year column and twelve groups of four, these six totals make 1 + 48 + 6 = 55 columns,
// the number of fields in the fixed CSV header. A column more or less here moves the metered table
// away from that header.
const YearMonthColumnRule kMeteredTotals[] = {
    {TEXT("Verbrauch"), TEXT("Gesamt"),
     [](const Context &c, const Figures &f) { return c.quantity(c.rows.quantity, f.energy); }},
    {TEXT("Kosten"), TEXT("Gesamt"),
     [](const Context &c, const Figures &f) { return c.fmt(c.rows.yearMoney, negated(f.total)); }},
    {TEXT("Abschlag"), TEXT("Gesamt"),
     [](const Context &c, const Figures &f) { return c.fmt(c.rows.instalment, f.instalment); }},
    {TEXT("Guthaben/"), TEXT("Nachzahlung"),
     [](const Context &c, const Figures &f) { return c.fmt(c.rows.credit, f.credit); }},
    {TEXT("Differenz"), [](const Context &c) { return QStringLiteral("Gesamt ") + c.currency(); },
     [](const Context &c, const Figures &f) { return c.fmt(c.rows.yearMoney, f.difference); }},
    {TEXT("Differenz"), TEXT("Gesamt %"),
     [](const Context &, const Figures &f) {
         // The percentage is worked out from the year's summed figures, not averaged over the
         // months. Its pattern is fixed and does not come from the medium's section.
         return de::format(QStringLiteral("%4.2n"), {calculation::differencePercent(f)}) + QStringLiteral(" %");
     }},
};

// Heating oil and pellets: consumption and cost; the year's averages per record.
const YearMonthColumnRule kFuelMonth[] = {
    {nullptr, TEXT("Verbrauch"), [](const Context &c, const Figures &f) { return c.quantity(0, f.consumption); }},
    {nullptr, TEXT("Kosten"), [](const Context &c, const Figures &f) { return c.fmt(5, negated(f.cost)); }},
};
// The averages divide by the row count carried in the summed figures, not by 12: a consumption of
// 1200 over 4 rows shows 300. A count of 0 gives an empty cell, which also keeps the division from
// running on zero.
const YearMonthColumnRule kFuelTotals[] = {
    {TEXT("Verbrauch"), TEXT("Gesamt"),
     [](const Context &c, const Figures &f) { return c.quantity(0, f.consumption); }},
    {TEXT("Kosten"), TEXT("Gesamt"), [](const Context &c, const Figures &f) { return c.fmt(5, negated(f.cost)); }},
    {TEXT("Ø Monat "), [](const Context &c) { return c.unit; },
     [](const Context &c, const Figures &f) { return f.rows > 0 ? c.quantity(0, f.consumption / f.rows) : QString(); }},
    {TEXT("Ø Monat "), [](const Context &c) { return c.currency(); },
     [](const Context &c, const Figures &f) { return f.rows > 0 ? c.fmt(5, negated(f.cost) / f.rows) : QString(); }},
};

// The unit is fixed here, unlike Context::quantity, which takes it from the medium's settings.
QString kwh(const Context &c, double value)
{
    return c.fmt(0, value) + QStringLiteral(" kWh");
}

// Photovoltaics: yield, feed-in, own use, grid purchase and the month's result.
const YearMonthColumnRule kPvMonth[] = {
    {nullptr, TEXT("Ertrag"), [](const Context &c, const Figures &f) { return kwh(c, f.consumption); }},
    {nullptr, TEXT("Einspeisung"), [](const Context &c, const Figures &f) { return kwh(c, f.feedIn); }},
    {nullptr, TEXT("Eigenverbrauch"), [](const Context &c, const Figures &f) { return kwh(c, f.selfConsumption); }},
    {nullptr, TEXT("Netzbezug"), [](const Context &c, const Figures &f) { return kwh(c, f.gridPurchase); }},
    {nullptr, [](const Context &c) { return c.currency().trimmed() + QStringLiteral(" Ertrag"); },
     [](const Context &c, const Figures &f) { return c.fmt(5, f.totalYield); }},
};
// A month shows its money only as one result; the year splits it into feed-in, own use and grid
// purchase before the result. Only the grid cost is negated. The table has 1 + 12 × 5 + 8 = 69
// columns, so it is wider than the fixed CSV header.
const YearMonthColumnRule kPvTotals[] = {
    {TEXT("Gesamt"), TEXT("Ertrag"), [](const Context &c, const Figures &f) { return kwh(c, f.consumption); }},
    {TEXT("Gesamt"), TEXT("Einspeisung"), [](const Context &c, const Figures &f) { return kwh(c, f.feedIn); }},
    {TEXT("Gesamt"), TEXT("Eigenverbrauch"),
     [](const Context &c, const Figures &f) { return kwh(c, f.selfConsumption); }},
    {TEXT("Gesamt"), TEXT("Netzbezug"), [](const Context &c, const Figures &f) { return kwh(c, f.gridPurchase); }},
    {[](const Context &c) { return QStringLiteral("Gesamt ") + c.currency(); }, TEXT("Einspeisung"),
     [](const Context &c, const Figures &f) { return c.fmt(5, f.feedInIncome); }},
    {[](const Context &c) { return QStringLiteral("Gesamt ") + c.currency(); }, TEXT("Eigenverbrauch"),
     [](const Context &c, const Figures &f) { return c.fmt(5, f.selfConsumptionValue); }},
    {[](const Context &c) { return QStringLiteral("Gesamt ") + c.currency(); }, TEXT("Netzbezug"),
     [](const Context &c, const Figures &f) { return c.fmt(5, negated(f.gridCost)); }},
    {[](const Context &c) { return QStringLiteral("Gesamt ") + c.currency(); }, TEXT("Gewinn"),
     [](const Context &c, const Figures &f) { return c.fmt(5, f.totalYield); }},
};

// The waste water of a water book: consumption, the fee per m³, the sealed
// area and both charges.
const YearMonthColumnRule kWasteWaterMonth[] = {
    {nullptr, TEXT("Verbrauch"), [](const Context &c, const Figures &f) { return c.quantity(1, f.consumption); }},
    {nullptr, CURRENCY_AND("/Verbrauch"),
     [](const Context &c, const Figures &f) { return c.fmt(12, f.wasteWaterCharge); }},
    {nullptr, CURRENCY_AND("/Fläche"), [](const Context &c, const Figures &f) { return c.fmt(12, f.areaCharge); }},
    {nullptr, CURRENCY_AND("/Gesamt"), [](const Context &c, const Figures &f) { return c.fmt(12, f.wasteWaterTotal); }},
};
// The year's cells use other format rows than the months': 0 instead of 1 for the quantity and 5
// instead of 12 for the money. The two sets of places are independent settings.
const YearMonthColumnRule kWasteWaterTotals[] = {
    {TEXT("Verbrauch"), TEXT("Gesamt"),
     [](const Context &c, const Figures &f) { return c.quantity(0, f.consumption); }},
    {CURRENCY_AND("/Abwasser"), TEXT("Gesamt"),
     [](const Context &c, const Figures &f) { return c.fmt(5, f.wasteWaterCharge); }},
    {CURRENCY_AND("/Fläche"), TEXT("Gesamt"),
     [](const Context &c, const Figures &f) { return c.fmt(5, f.areaCharge); }},
    {TEXT("Abwasser"), TEXT("Gesamt"), [](const Context &c, const Figures &f) { return c.fmt(5, f.wasteWaterTotal); }},
};

#undef TEXT
#undef CURRENCY_AND

// The families are static because callers keep a reference to the result. The switch has no
// default, so a compiler can warn about a new kind without a case; until it gets one, it is laid
// out as metered.
const Family &familyOf(YearMonthKind kind)
{
    static const Family metered{"nmmmmm", kMeteredMonth, kMeteredTotals};
    static const Family fuel{"nmmmmm", kFuelMonth, kFuelTotals, true};
    static const Family pv{"nmmmmm", kPvMonth, kPvTotals};
    static const Family wasteWater{"nnmmmmmmmmmmm", kWasteWaterMonth, kWasteWaterTotals};
    switch (kind) {
    case YearMonthKind::OilPellet:
        return fuel;
    case YearMonthKind::Photovoltaics:
        return pv;
    case YearMonthKind::WasteWater:
        return wasteWater;
    case YearMonthKind::Metered:
        break;
    }
    return metered;
}

// The metered media read their places from their own section's rows.
struct MeteredSection
{
    // Belongs together with the places in `rows`, which count through these letters: for gas the
    // highest place, 8, is the last of nine letters.
    const char *rowKinds;
    FormatRows rows;
};
// A name the medium table does not know is treated like electricity and heating. The numbers fill
// FormatRows in the order of its fields: for water, quantity 0, month money 12, instalment 3, year
// money 6 and credit 5. Only water has different places for month and year money.
MeteredSection meteredSection(const QString &medium)
{
    const datafiles::MediumTraits *traits = datafiles::mediumForName(medium);
    const auto section = traits ? traits->displaySection : datafiles::DisplaySection::ElectricityHeating;
    switch (section) {
    case datafiles::DisplaySection::Gas:
        return {"nmmmmmmmm", {0, 8, 2, 8, 4}};
    case datafiles::DisplaySection::Water:
        return {"nnmmmmmmmmmmm", {0, 12, 3, 6, 5}};
    default:
        return {"nmmmmm", {0, 5, 2, 5, 4}};
    }
}

// The running sums of one calendar year, filled row by row from the period calculation.
struct YearFigures
{
    Figures year;
    std::array<Figures, 12> months{};
    // Kept apart from the sums, so a month recorded with zero figures still shows its cells while
    // a month without a record stays empty.
    std::array<bool, 12> filled{};
};

} // namespace

// With no year rows the result still holds the two heading rows, so the first year is at index 2.
QList<QStringList> YearMonthTable::allRows() const
{
    QStringList headings;
    QStringList subheadings;
    for (const YearMonthColumn &column : columns) {
        headings << column.heading;
        subheadings << column.subheading;
    }
    QList<QStringList> all{headings, subheadings};
    all << rows;
    return all;
}

std::optional<YearMonthKind> yearMonthKind(const QString &medium)
{
    return datafiles::traitOf(medium, &datafiles::MediumTraits::yearMonth);
}

// Lays out the columns first, then runs one calculation over all years, sums its rows by year and
// month, and last turns the sums into texts. The columns depend only on the kind and the settings,
// so they are complete even without records.
YearMonthTable buildYearMonthTable(YearMonthKind kind, const QList<datafiles::BookRecord> &records, int firstYear,
                                   int yearTo, const PeriodTableSettings &settings, const QString &bookName)
{
    const Family &family = familyOf(kind);
    const char *rowKinds = family.rowKinds;
    FormatRows formatRows;
    // The metered media share their columns but not their format rows, so section letters and
    // places are both replaced here, before the patterns are read with them.
    if (kind == YearMonthKind::Metered) {
        const MeteredSection section = meteredSection(settings.medium);
        rowKinds = section.rowKinds;
        formatRows = section.rows;
    }
    const QString unit = datafiles::unitText(settings.medium, datafiles::UnitPlace::YearMonth, settings.unitChoices())
                             .value_or(QString());
    const Context context{settings, calculation::sectionPatterns(settings, rowKinds), unit, formatRows};

    YearMonthTable table;
    table.kind = kind;
    table.caption = QStringLiteral("Alle Jahre vergleichen für Datei ") + bookName;
    table.columns << YearMonthColumn{QStringLiteral("Jahr"), QString(), u'I', calculation::kCellCentred};
    // Every column of a group repeats the month's name. In the metered table the cost of March is
    // column 1 + 2 × 4 + 1 = 10, counted from 0. The cells below must be added in this same order.
    for (int month = 1; month <= 12; ++month)
        for (const YearMonthColumnRule &spec : family.month)
            table.columns << YearMonthColumn{de::monthName(month), spec.subheading(context)};
    for (const YearMonthColumnRule &spec : family.totals)
        table.columns << YearMonthColumn{spec.heading(context), spec.subheading(context)};

    // Also guards the list size below, which would be zero or negative for a reversed range. The
    // caller gets the headings without year rows.
    if (firstYear <= 0 || yearTo < firstYear)
        return table;
    const calculation::PeriodResult result =
        calculation::calculatePeriod(records, settings.context, calculation::PeriodSelection::years(firstYear, yearTo));
    // One entry for each year of the range, with or without records: 2019 to 2022 gives four, and
    // 2021 is at index 2. A year without records therefore still gets its row.
    QList<YearFigures> years(yearTo - firstYear + 1);
    for (const calculation::MonthRow &row : result.rows) {
        // Keeps the index into `years` within the list, whatever years the calculation returns.
        if (row.year < firstYear || row.year > yearTo)
            continue;
        // Added up, not assigned, because several rows can fall into the same year and month.
        YearFigures &year = years[row.year - firstYear];
        year.year += row.figures;
        // A record before any month name enters the year's totals only.
        if (row.month >= 1 && row.month <= 12) {
            year.months[row.month - 1] += row.figures;
            year.filled[row.month - 1] = true;
        }
    }

    table.rows.reserve(years.size());
    for (int i = 0; i < years.size(); ++i) {
        const YearFigures &year = years[i];
        QStringList cells;
        cells.reserve(table.columnCount());
        cells << de::format(QStringLiteral("%9.0d"), {firstYear + i});
        // An unfilled month still adds one empty cell per rule; leaving them out would shift all
        // later cells under the wrong headings.
        for (int month = 0; month < 12; ++month)
            for (const YearMonthColumnRule &spec : family.month)
                cells << (year.filled[month] ? spec.cell(context, year.months[month]) : QString());
        // The totals are made for every year, also for one without a record, whose sums are then
        // still at their starting values.
        for (const YearMonthColumnRule &spec : family.totals)
            cells << spec.cell(context, year.year);
        table.rows << cells;
    }
    return table;
}

calculation::PeriodTableSettings readYearMonthSettings(YearMonthKind kind, const QString &medium,
                                                       const calculation::PeriodTableOptions &options)
{
    if (kind != YearMonthKind::WasteWater)
        return calculation::readPeriodTableSettings(medium, options);
    // Waste water is a view of a water book: water places, water arithmetic.
    calculation::PeriodTableSettings settings =
        calculation::readPeriodTableSettings(datafiles::traitsOf(datafiles::Medium::Water).medium, options);
    // The book's own medium goes back in after the water settings are read, since
    // buildYearMonthTable looks up the unit by this name.
    settings.medium = medium;
    return settings;
}

// A file that cannot be read is treated like one without records: the year rows still appear, as
// their range comes from the active-book state, but the months are empty.
YearMonthTable yearMonthTableOfActiveBook(YearMonthKind kind, const calculation::PeriodTableOptions &options)
{
    const datafiles::FileHelpersState &files = datafiles::fileHelpers();
    const calculation::PeriodTableSettings settings = readYearMonthSettings(kind, files.ActiveMedium, options);
    const QList<datafiles::BookRecord> records =
        datafiles::readBookRecords(datafiles::activeBookPath()).value_or(QList<datafiles::BookRecord>{});
    return buildYearMonthTable(kind, records, files.FirstYear, files.YearTo, settings, files.ActiveBookName);
}

// The header does not depend on the kind of table: 1 + 12 × 4 + 6 = 55 names. It takes the place
// of the grid's first heading row, while the second follows as an ordinary line.
QList<QStringList> yearMonthCsvRows(const QList<QStringList> &gridRows)
{
    QStringList header{QStringLiteral("Jahr")};
    for (int month = 1; month <= 12; ++month)
        for (int i = 0; i < 4; ++i)
            header << de::monthName(month) + ((month == 8 || month == 9) && i == 2 ? QStringLiteral("'") : QString());
    header << QStringLiteral("Ertrag") << QStringLiteral("Ertragj") << QStringLiteral("Einspeisung")
           << QStringLiteral("Guthaben/") << QStringLiteral("Ertrag/") << QStringLiteral("Ertrag/");
    // Only a table of more than 55 columns adds names here; photovoltaics with 69 adds its last
    // 14. For a narrower one `mid` gives an empty list.
    if (!gridRows.isEmpty())
        header << gridRows[0].mid(kYearMonthCsvFields);
    QList<QStringList> lines{header};
    lines.append(gridRows.mid(1));
    return lines;
}

} // namespace kz::charts
