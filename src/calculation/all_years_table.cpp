// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/all_years_table.h"

#include "calculation/table_columns.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "platform/german_format.h"

#include <span>

using kz::datafiles::AllYearsKind;

using kz::datafiles::PeriodTableKind;

namespace kz::calculation {

namespace {

// The shared headings and unit suffixes.
using namespace cells;

// Everything a cell of one all-years table is made from.
struct YearsContext : cells::SectionContext
{
    // Held by reference: the summary must outlive the context. buildAllYearsTable keeps to this by
    // using the context only within its own call.
    const YearSummary &summary;

    // A quantity in the places of a money row: the number without the currency.
    QString quantity(int row, double value) const
    {
        // A row beyond the section's patterns gives an empty cell instead of an access past the
        // end.
        if (row >= rowPatterns.size())
            return {};
        QString pattern = rowPatterns[row];
        // Only the closing letter changes, so width and decimals stay: "%10.2m" would become
        // "%10.2n". The pattern must not be empty, because back() needs a last character.
        pattern.back() = u'n';
        return de::format(pattern, {value});
    }
    bool heatingOil() const { return datafiles::isMedium(settings.medium, datafiles::Medium::HeatingOil); }
    // Guards the array access in fuelUnitName, which has exactly three names for the units 1 to 3.
    bool knownOilUnit() const { return settings.heatingOilUnit >= 1 && settings.heatingOilUnit <= 3; }
};

// The "Summen" row is given the totals as a year row.
using YearColumn = cells::Column<YearsContext, YearRow, YearRow>;
using YearTitle = YearColumn::Title;
using YearValue = double (*)(const YearsContext &, const YearRow &);
using Suffix = QString (*)(const YearsContext &);

// For columns whose "Summen" cell stays blank, such as the purchase amount and the purchase date
// of the fuel table.
QString noCell(const YearsContext &, const YearRow &)
{
    return {};
}
QString percentSuffix(const YearsContext &)
{
    return QStringLiteral(" %");
}
// Meant as a SumPrefix: the year cells show the bare value, and only the "Summen" cell is marked
// as an average.
QString averageMark(const YearsContext &)
{
    return QStringLiteral("Ø ");
}

// A value of the year in the format of section row `Row`, the value of the
// totals in that of `SumRow`; `SumPrefix` goes before the sum, `S` after both.
template <YearValue Value, YearValue SumValue, int Row, int SumRow, Suffix S = noText, Suffix SumPrefix = noText>
constexpr YearColumn computed(YearTitle title, QChar type)
{
    // The lambdas capture nothing, since value functions, rows and suffixes are all template
    // arguments. The year and the totals may use different rows, and so different formats, in one
    // column.
    return {title, [](const YearsContext &c, const YearRow &y) { return c.fmt(Row, Value(c, y)) + S(c); },
            [](const YearsContext &c, const YearRow &t) { return SumPrefix(c) + c.fmt(SumRow, SumValue(c, t)) + S(c); },
            type, kCellRight};
}

template <double Figures::*Member, int Sign = 1> double member(const YearsContext &, const YearRow &y)
{
    // Multiplying an exact 0 by -1 gives negative zero, which would print with a minus sign;
    // adding +0.0 turns it into positive zero and leaves other values alone.
    return Sign * (y.figures.*Member) + 0.0; // never "-0,00"
}

// A figure of the year and its sum; Sign -1 shows a cost negative.
template <double Figures::*Member, int Row, int SumRow, Suffix S = noText, int Sign = 1>
constexpr YearColumn figure(YearTitle title, QChar type)
{
    // The same member and sign serve both rows, so a cost shown negative in the years is negative
    // in "Summen" too.
    return computed<member<Member, Sign>, member<Member, Sign>, Row, SumRow, S>(title, type);
}

// The average price of a year, and of the "Summen" row alike: the price sum
// ÷ the records priced, or the sum itself (0) without one. A year without
// records weighs nothing in the sums.
double averagePrice(const YearsContext &, const YearRow &y)
{
    return averagePricePerRecord(y.figures).value_or(y.figures.unitPriceSum);
}

// Serves the years and the totals alike. In the "Summen" row the percentage is therefore worked
// out afresh from the totals' figures, not added up or averaged from the percentages above it.
double percent(const YearsContext &, const YearRow &y)
{
    return differencePercent(y.figures);
}

// Without records the result is 0 rather than a division by zero. A sum of 1,200 over 12 records
// gives 100.
double perRecord(double sum, int records)
{
    return records > 0 ? sum / records : 0;
}
// For the "Summen" row this divides the totals' consumption by the totals' record count. That is
// not the mean of the yearly averages: 1,200 over 12 records and 100 over 2 make 1,300 / 14, about
// 92.86, and not 75.
double consumptionPerRecord(const YearsContext &, const YearRow &y)
{
    return perRecord(y.figures.consumption, y.figures.rows);
}
double costPerRecord(const YearsContext &, const YearRow &y)
{
    return perRecord(y.figures.cost, y.figures.rows);
}

// The headings are named arrays because they are passed as template arguments to fixedTitle, and a
// string literal cannot be one directly.
inline constexpr char kJahr[] = "Jahr";
inline constexpr char kEnergieart[] = "Energieart";
inline constexpr char kMonate[] = "Monate";
inline constexpr char kVerbrauch[] = "Verbrauch";
inline constexpr char kGrundpreis[] = "Grundpreis";
inline constexpr char kGesSumme[] = "Ges-Summe";
inline constexpr char kAbschlag[] = "Abschlag";
inline constexpr char kGuthaben[] = "Guth./Nachz.";
inline constexpr char kProzent[] = "% Diff.";
inline constexpr char kKubikmeter[] = "m³";
inline constexpr char kKwh[] = "kWh";
inline constexpr char kBetrag[] = "Betrag";
inline constexpr char kKosten[] = "Kosten";
inline constexpr char kGekMenge[] = "Gek. Menge";
inline constexpr char kGekAm[] = "Gek. am";
inline constexpr char kErzeugung[] = "Erzeugung";
inline constexpr char kEinspeisung[] = "Einspeisung";
inline constexpr char kEigenverbrauch[] = "Eigenverbrauch";
inline constexpr char kNetzbezug[] = "Netzbezug";
inline constexpr char kGesamtverbrauch[] = "Gesamtverbrauch";
inline constexpr char kGesamtertrag[] = "Gesamtertrag";

// A function instead of a fixed title, because the currency comes from the settings: with "€" the
// heading reads "€/Diff.".
QString diffTitle(const YearsContext &c)
{
    return c.currency() + QStringLiteral("/Diff.");
}

// The title is a parameter because the water table takes it from a caption slot, while other
// tables pass a fixed heading. The "Summen" row puts its name in this column instead of a year.
constexpr YearColumn yearColumn(YearTitle title)
{
    return {title, [](const YearsContext &, const YearRow &y) { return de::format(QStringLiteral("%4d"), {y.year}); },
            [](const YearsContext &, const YearRow &) { return QStringLiteral("Summen"); }, u'I', kCellRight};
}

// The book's medium; the "Summen" row names the medium of its last record.
constexpr YearColumn mediumColumn(YearTitle title)
{
    return {
        title,
        [](const YearsContext &c, const YearRow &) { return de::format(QStringLiteral("%7s"), {c.settings.medium}); },
        [](const YearsContext &c, const YearRow &) {
            return de::format(QStringLiteral("%7s"), {c.summary.lastMedium});
        },
        u' ', kCellLeft};
}

// Months with a reading above 0.
template <const char *SumPattern> constexpr YearColumn monthsColumn(YearTitle title)
{
    // Only the format of the "Summen" cell varies between the tables; the year cells are always
    // four wide.
    return {title,
            [](const YearsContext &, const YearRow &y) {
                return de::format(QStringLiteral("%4d"), {y.figures.countedMonths});
            },
            [](const YearsContext &, const YearRow &t) {
                const QString pattern = QString::fromUtf8(SumPattern);
                // The last letter of the pattern decides the argument's type: an 'n' pattern is
                // given the count as a double, a 'd' pattern as an int. A new pattern has to end
                // in one of the two.
                if (pattern.endsWith(u'n'))
                    return de::format(pattern, {double(t.figures.countedMonths)});
                return de::format(pattern, {t.figures.countedMonths});
            },
            u'I', kCellCentred};
}
// The electricity and water tables use this one; its ".0" shows the count without decimals
// although it is passed as a double. The gas table uses the integer pattern below.
inline constexpr char kWholeNumber[] = "%6.0n";
inline constexpr char kSixWide[] = "%6d";

// "Strom" and "Heizung". Rows: 0 meter, 1 price, 2 instalment, 3 base fee,
// 4 credit, 5 calculations.
const YearColumn kElectricityColumns[] = {
    yearColumn(fixedTitle<kJahr>),
    mediumColumn(fixedTitle<kEnergieart>),
    monthsColumn<kWholeNumber>(fixedTitle<kMonate>),
    figure<&Figures::consumption, 0, 0, unitSuffix>(fixedTitle<kVerbrauch>, u'I'),
    computed<averagePrice, averagePrice, 1, 1, noText, averageMark>(
        [](const YearsContext &c) { return QStringLiteral("Kosten / ") + c.unitText; }, u'I'),
    figure<&Figures::baseFee, 3, 3, noText, -1>(fixedTitle<kGrundpreis>, u'C'),
    figure<&Figures::total, 5, 5, noText, -1>(fixedTitle<kGesSumme>, u'C'),
    figure<&Figures::instalment, 2, 2>(fixedTitle<kAbschlag>, u'C'),
    computed<member<&Figures::credit>, member<&Figures::credit>, 4, 4, noText, averageMark>(fixedTitle<kGuthaben>,
                                                                                            u'C'),
    figure<&Figures::difference, 5, 5>(diffTitle, u'C'),
    computed<percent, percent, 0, 0, percentSuffix>(fixedTitle<kProzent>, u'C'),
};

// "Gas": m³ and kWh; nothing shown negative. Rows: 0 meter, 1 price,
// 2 instalment, 3 base fee, 4 credit, 8 calculations.
const YearColumn kGasColumns[] = {
    yearColumn(fixedTitle<kJahr>),
    mediumColumn(fixedTitle<kEnergieart>),
    monthsColumn<kSixWide>(fixedTitle<kMonate>),
    {fixedTitle<kKubikmeter>,
     [](const YearsContext &c, const YearRow &y) { return c.fmt(0, y.figures.consumption) + QStringLiteral(" m³"); },
     [](const YearsContext &, const YearRow &t) {
         // The sum has a fixed pattern of two decimals, whereas the year cells follow the
         // section's pattern for row 0. The two can therefore differ in width and decimals, which
         // is why this column is written out instead of using figure.
         return de::format(QStringLiteral("%6.2n"), {t.figures.consumption}) + QStringLiteral(" m³");
     },
     u'I', kCellRight},
    figure<&Figures::energy, 0, 0, unitSuffix>(fixedTitle<kKwh>, u'I'),
    computed<averagePrice, averagePrice, 1, 1, noText, averageMark>(
        [](const YearsContext &c) { return QStringLiteral("Ø  ") + c.currency() + QStringLiteral("/kWh"); }, u'C'),
    // Each record's kWh at its own price, summed; "Summen" sums the years' amounts.
    figure<&Figures::cost, 8, 8>(fixedTitle<kBetrag>, u'C'),
    figure<&Figures::baseFee, 3, 8>(fixedTitle<kGrundpreis>, u'C'),
    figure<&Figures::total, 8, 8>(fixedTitle<kGesSumme>, u'C'),
    figure<&Figures::instalment, 2, 2>(fixedTitle<kAbschlag>, u'C'),
    figure<&Figures::credit, 4, 4>(fixedTitle<kGuthaben>, u'C'),
    figure<&Figures::difference, 8, 8>(diffTitle, u'C'),
    {fixedTitle<kProzent>,
     [](const YearsContext &, const YearRow &y) {
         // Written out because of the fixed pattern and the two blanks after the percent sign; the
         // shared percent column takes its format from row 0 and adds no blanks.
         return de::format(QStringLiteral("%6.2n"), {differencePercent(y.figures)}) + QStringLiteral(" %  ");
     },
     [](const YearsContext &, const YearRow &t) {
         return de::format(QStringLiteral("%6.2n"), {differencePercent(t.figures)}) + QStringLiteral(" %  ");
     },
     u'C', kCellRight},
};

// "Wasser": fresh water as a meter book, then waste water and sealed area.
// Rows: 0 meter, 1 consumption, 2 price, 3 instalment, 4 base fee, 5 credit,
// 6 calculations, 8 waste water, 11 area, 12 total.
const YearColumn kWaterColumns[] = {
    yearColumn(captionTitle<3>),
    mediumColumn(captionTitle<1>),
    monthsColumn<kWholeNumber>(captionTitle<2>),
    // Slot 5 is the price caption; the column holds the m³.
    computed<member<&Figures::consumption>, member<&Figures::consumption>, 1, 0, unitSuffix>(fixedTitle<kVerbrauch>,
                                                                                             u'I'),
    computed<averagePrice, averagePrice, 2, 2, noText, averageMark>(
        [](const YearsContext &c) { return QStringLiteral("Ø  ") + c.currency() + QStringLiteral("/m³"); }, u'I'),
    figure<&Figures::baseFee, 4, 3, noText, -1>(captionTitle<7>, u'C'),
    figure<&Figures::total, 6, 6, noText, -1>(fixedTitle<kGesSumme>, u'C'),
    figure<&Figures::instalment, 3, 3>(captionTitle<6>, u'C'),
    figure<&Figures::credit, 5, 4>(captionTitle<8>, u'C'),
    figure<&Figures::difference, 6, 6>(diffTitle, u'C'),
    computed<percent, percent, 0, 0, percentSuffix>(fixedTitle<kProzent>, u'C'),
    figure<&Figures::wasteWaterCharge, 8, 8>(captionTitle<24>, u'C'),
    figure<&Figures::areaCharge, 11, 11>(captionTitle<27>, u'C'),
    figure<&Figures::wasteWaterTotal, 12, 12, twoBlanks>(captionTitle<28>, u'C'),
};
// The number of columns at the end of kWaterColumns that belong to waste water and sealed area:
// the charge, the area charge and their total. buildAllYearsTable cuts this many off the end, so
// these columns must stay last and the number must change with them.
constexpr int kWaterWasteWaterColumns = 3;

// "Heizöl" and "Pellet". Rows: 0 amount, 1 price, 4 stock, 5 calculations.
QString fuelUnitName(const YearsContext &c)
{
    // Indexed by the unit setting less one: 1 is "Ltr.", 2 is "kW/h" and 3 is "h".
    static const QString oil[] = {QStringLiteral("Ltr."), QStringLiteral("kW/h"), QStringLiteral("h")};
    // Every other medium of this table is counted in kilograms, whatever the oil unit setting
    // holds.
    if (!c.heatingOil())
        return QStringLiteral("Kg");
    // An unknown oil unit gives an empty name. Callers rely on that to blank the heading and the
    // sum of the price column.
    return c.knownOilUnit() ? oil[c.settings.heatingOilUnit - 1] : QString();
}

// The months column counts records here, not months with a reading above 0 as in the electricity,
// gas and water tables. The two "Monat/" columns divide by the same record count, so all three
// agree within a row.
const YearColumn kFuelColumns[] = {
    yearColumn(fixedTitle<kJahr>),
    {fixedTitle<kEnergieart>,
     [](const YearsContext &c, const YearRow &) { return de::format(QStringLiteral("%7s"), {c.settings.medium}); },
     [](const YearsContext &c, const YearRow &) { return de::format(QStringLiteral("%7s"), {c.settings.medium}); },
     u' ', kCellLeft},
    {fixedTitle<kMonate>,
     [](const YearsContext &, const YearRow &y) { return de::format(QStringLiteral("%4d"), {y.figures.rows}); },
     [](const YearsContext &, const YearRow &t) { return de::format(QStringLiteral("%7d"), {t.figures.rows}); }, u'I',
     kCellRight},
    figure<&Figures::consumption, 0, 0, unitSuffix>(
        [](const YearsContext &c) { return c.heatingOil() ? fuelUnitName(c) : QStringLiteral("Verbrauch/Kg"); }, u'C'),
    {[](const YearsContext &c) {
         const QString name = fuelUnitName(c);
         // Gives for example "€/Ltr.", or no heading at all when the unit is unknown, so that no
         // lone "€/" appears.
         return name.isEmpty() ? name : c.currency() + u'/' + name;
     },
     [](const YearsContext &c, const YearRow &y) { return c.fmt(1, averagePrice(c, y)); },
     [](const YearsContext &c, const YearRow &t) {
         // Follows the heading: without a unit name the average is left out as well. The year
         // cells do not depend on the name.
         return fuelUnitName(c).isEmpty() ? QString() : QStringLiteral("Ø ") + c.fmt(1, averagePrice(c, t));
     },
     u'C', kCellRight},
    figure<&Figures::cost, 5, 5>(fixedTitle<kKosten>, u'C'),
    {[](const YearsContext &c) { return QStringLiteral("Monat/") + c.unitText; },
     [](const YearsContext &c, const YearRow &y) { return c.fmt(0, consumptionPerRecord(c, y)) + c.unitText; },
     [](const YearsContext &c, const YearRow &t) { return c.fmt(0, consumptionPerRecord(c, t)) + c.unitText; }, u'C',
     kCellRight},
    computed<costPerRecord, costPerRecord, 5, 5, noText, averageMark>(
        [](const YearsContext &c) { return QStringLiteral("Monat/") + c.currency(); }, u'C'),
    {fixedTitle<kGekMenge>,
     [](const YearsContext &c, const YearRow &y) { return c.fmt(4, y.figures.purchaseAmount) + c.unitText; }, noCell,
     u'C', kCellRight},
    {fixedTitle<kGekAm>,
     [](const YearsContext &, const YearRow &y) { return de::format(QStringLiteral("%10s"), {y.purchaseDate}); },
     noCell, u'D', kCellCentred},
};

// "Photovoltaik": each record's figures summed. Rows: 0 yield, 1 feed-in,
// 3 grid, 5 calculations.
const YearColumn kPvColumns[] = {
    {[](const YearsContext &) { return QStringLiteral("  Jahr  "); },
     [](const YearsContext &, const YearRow &y) { return QString::number(y.year); },
     [](const YearsContext &, const YearRow &) { return QStringLiteral("Summen"); }, u'I', kCellRight},
    {fixedTitle<kMonate>,
     [](const YearsContext &, const YearRow &y) { return de::format(QStringLiteral("%6d"), {y.figures.rows}); },
     [](const YearsContext &, const YearRow &t) { return de::format(QStringLiteral("%6d"), {t.figures.rows}); }, u' ',
     kCellLeft},
    figure<&Figures::consumption, 0, 0, blankUnitSuffix>(fixedTitle<kErzeugung>, u'I'),
    figure<&Figures::feedIn, 1, 1, blankUnitSuffix>(fixedTitle<kEinspeisung>, u'C'),
    {fixedTitle<kEigenverbrauch>,
     [](const YearsContext &c, const YearRow &y) { return c.fmt(1, y.figures.selfConsumption) + blankUnitSuffix(c); },
     [](const YearsContext &c, const YearRow &t) {
         // Ten wide with two decimals whatever the settings say, while the year cells use the
         // pattern of the feed-in row.
         return de::format(QStringLiteral("%10.2n"), {t.figures.selfConsumption}) + blankUnitSuffix(c);
     },
     u'C', kCellRight},
    figure<&Figures::gridPurchase, 0, 0, blankUnitSuffix>(fixedTitle<kNetzbezug>, u'C'),
    // A quantity: the places of "Berechnungen" without the currency.
    {fixedTitle<kGesamtverbrauch>,
     [](const YearsContext &c, const YearRow &y) {
         // Row 5 is a money row in this layout ("nnnmnm"), so c.fmt would put the currency on an
         // energy amount. Going through quantity keeps the row's places, and the unit is appended
         // after it.
         return c.quantity(5, y.figures.totalConsumption) + blankUnitSuffix(c);
     },
     [](const YearsContext &c, const YearRow &t) {
         return c.quantity(5, t.figures.totalConsumption) + blankUnitSuffix(c);
     },
     u'C', kCellRight},
    figure<&Figures::feedInIncome, 5, 3>(fixedTitle<kEinspeisung>, u'C'),
    figure<&Figures::selfConsumptionValue, 5, 5>(fixedTitle<kEigenverbrauch>, u'C'),
    figure<&Figures::gridCost, 5, 5, noText, -1>(fixedTitle<kNetzbezug>, u'C'),
    figure<&Figures::totalYield, 5, 5>(fixedTitle<kGesamtertrag>, u'C'),
};

// Ties a table kind to all that differs between the tables, so that buildAllYearsTable needs no
// branch per medium. A new kind needs a column array and an entry in kYearsLayouts.
struct YearsLayout
{
    AllYearsKind kind;
    // Only a view: the column arrays are constants with static storage, so it stays valid as long
    // as the program runs.
    std::span<const YearColumn> columns;
    // The number kind of each row of the section ('n' or 'm').
    const char *rowKinds;
    // How many columns to cut from the end when waste water is switched off; 0 leaves the table
    // whole.
    int wasteWaterColumns = 0;
};

// Each letter stands for the row at its position: in "nmmmmm" row 0 is a plain number and rows 1
// to 5 are money. The string must reach the highest row its columns use, such as row 8 for gas,
// which needs nine letters.
const YearsLayout kYearsLayouts[] = {
    {AllYearsKind::ElectricityHeating, kElectricityColumns, "nmmmmm"},
    {AllYearsKind::Gas, kGasColumns, "nmmmmmmmm"},
    {AllYearsKind::Water, kWaterColumns, "nnmmmmmmmmmmm", kWaterWasteWaterColumns},
    {AllYearsKind::OilPellet, kFuelColumns, "nmnmnm"},
    {AllYearsKind::Photovoltaics, kPvColumns, "nnnmnm"},
};

// A kind without an entry falls back to the first layout, electricity and heating, so the order of
// the list matters and the returned reference is always valid.
const YearsLayout &yearsLayoutOf(AllYearsKind kind)
{
    for (const YearsLayout &layout : kYearsLayouts)
        if (layout.kind == kind)
            return layout;
    return kYearsLayouts[0];
}

} // namespace

// Which table a medium gets is decided in the medium table, not here. The result can be empty, so
// a caller has to check it before building a table with it.
std::optional<AllYearsKind> allYearsKind(const QString &medium)
{
    return datafiles::traitOf(medium, &datafiles::MediumTraits::allYears);
}

// A medium without a unit text for this place gives an empty string, so the cells that append the
// unit show just the number.
QString allYearsUnitText(const PeriodTableSettings &s)
{
    return datafiles::unitText(s.medium, datafiles::UnitPlace::AllYears, s.unitChoices()).value_or(QString());
}

// Picks the layout, prepares one context for all cells, narrows the columns if needed and lets
// fillCells write the years and the totals. It reads no file and does no summing, so the summary
// must be finished before the call.
PeriodTable buildAllYearsTable(AllYearsKind kind, const YearSummary &summary, const PeriodTableSettings &settings)
{
    const YearsLayout &layout = yearsLayoutOf(kind);
    // The context holds the address of this object, so it is declared first and lives until the
    // cells are filled.
    de::FormatMemo memo;
    // The inner braces fill the base SectionContext in the order of its members, and the summary
    // follows. The patterns come from the layout's row kinds, so the row numbers in the columns
    // fit only the layout they are listed with.
    YearsContext context{{settings, sectionPatterns(settings, layout.rowKinds), allYearsUnitText(settings), &memo},
                         summary};
    std::span<const YearColumn> columns = layout.columns;
    // The water table goes from 14 columns to 11. The other layouts have 0 here and keep all their
    // columns. Only the view shrinks; the shared array is untouched.
    if (!settings.withWasteWater)
        columns = columns.first(columns.size() - std::size_t(layout.wasteWaterColumns));

    PeriodTable table;
    table.unitText = context.unitText;
    // Set the same way for each kind of table, without regard to the chosen layout.
    table.differenceColumn = kAllYearsNegativeColumns[0];
    // The totals are passed apart from the years, because the "Summen" row uses each column's
    // second cell function.
    cells::fillCells(table, columns, context, summary.years, summary.totals);
    return table;
}

// Joins the steps from a book file to its table: read the records, sum them by year, build the
// cells. The last parameter is optional and hands the summary back, so that a caller needing the
// figures does not have to read the book again.
PeriodTable allYearsTableOfBook(AllYearsKind kind, const QString &bookPath, const PeriodTableSettings &settings,
                                int currentYear, YearSummary *summarised)
{
    // An empty optional means the book could not be read, which is kept apart from a book that was
    // read but holds no records.
    const std::optional<QList<BookRecord>> records = datafiles::readBookRecords(bookPath);
    // Runs even without a book, on an empty list, because the "Summen" row still needs totals to
    // show.
    YearSummary summary = summariseYears(records.value_or(QList<BookRecord>{}), settings.context, currentYear);
    // A book file that is gone shows the headings and the "Summen" row only.
    if (!records)
        summary.years.clear();
    // Copied after the years may have been cleared, so the caller gets the very summary the table
    // is built from. A null pointer means it is not wanted.
    if (summarised)
        *summarised = summary;
    return buildAllYearsTable(kind, summary, settings);
}

} // namespace kz::calculation
