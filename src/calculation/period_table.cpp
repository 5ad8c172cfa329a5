// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/period_table.h"

#include "calculation/book_context.h"
#include "calculation/calculation_state.h"
#include "calculation/period_selection_logic.h"
#include "calculation/table_columns.h"
#include "datafiles/book_files.h"
#include "datafiles/supplier_data.h"
#include "platform/cp1252.h"
#include "platform/german_format.h"

#include <array>
#include <span>

using kz::datafiles::PeriodTableKind;

namespace kz::calculation {

namespace {

// The numbers of a table by what they show; each takes the decimal places
// of one row of the medium's section.
enum Figure { Meter, Price, Instalment, BaseFee, Credit, Calculation, kFigureCount };

// Row of the decimal-place section (from 1) and the conversion, per figure.
struct FigureFormat
{
    // Counted from 1 because placesOf subtracts one before indexing: row 1 reads places[0]. The
    // layouts whose cells name their row directly count from 0, so row 1 there is a different row
    // of the same section.
    int row;
    QChar kind; // 'n' number, 'm' money
};
using FigureFormats = std::array<FigureFormat, kFigureCount>;

// Entries belong to the figures by position alone, so they must stay in the order of the Figure
// enum.
constexpr FigureFormats kElectricityFormats = {{{1, u'n'}, {2, u'm'}, {3, u'm'}, {4, u'm'}, {5, u'm'}, {6, u'm'}}};
// Gas differs only in Calculation, which takes its places from row 9 instead of row 6. If the
// section has fewer than nine rows, placesOf yields an empty string for it.
constexpr FigureFormats kGasFormats = {{{1, u'n'}, {2, u'm'}, {3, u'm'}, {4, u'm'}, {5, u'm'}, {9, u'm'}}};

// The shared headings and unit suffixes.
using namespace cells;

// Everything a cell of one table is made from.
struct TableContext : cells::SectionContext
{
    // Selection and result are references to the arguments of buildPeriodTable, so a context must
    // not be kept beyond that call.
    const PeriodSelection &selection;
    const PeriodResult &result;
    // Indexed by Figure and filled once per table, so a cell only looks its pattern up and does
    // not build it again.
    std::array<QString, kFigureCount> patterns;
    QString spacedUnitText; // " " + unitText

    // Stricter than monthDates(): electricity, gas and water switch to dates on this test, so they
    // still show year and month in the AcrossYearEnd and MonthRun modes, while heating oil and
    // pellets show dates there.
    bool days() const { return selection.mode == PeriodMode::Days; }
    // Modes 9, 10 and 11 name a month by its first and last day.
    bool monthDates() const
    {
        return days() || selection.mode == PeriodMode::AcrossYearEnd || selection.mode == PeriodMode::MonthRun;
    }
    // Counterpart of sum() for layouts that name a section row. Returning an empty text for a
    // period without rows lets withUnit recognise it and leave the unit off.
    QString sumFmt(int row, double value) const { return result.rows.isEmpty() ? QString() : fmt(row, value); }
    bool heating() const { return datafiles::isMedium(settings.medium, datafiles::Medium::Heating); }
    QString number(Figure figure, double value, const QString &suffix = {}) const
    {
        // The memo is reached through a pointer, so this const method can format through it. It
        // belongs to buildPeriodTable and is shared by the cells of one table.
        return (*memo)(patterns[figure], value, suffix);
    }
    // Sums of a period without rows stay empty.
    QString sum(Figure figure, double value) const { return result.rows.isEmpty() ? QString() : number(figure, value); }
};

// A number with its unit; an empty number stays empty.
QString withUnit(const QString &number, const QString &unit)
{
    // Needed because sum() and sumFmt() return an empty text for a period without rows; appending
    // the unit blindly would leave a lone " kWh" in the sums row.
    return number.isEmpty() ? number : number + unit;
}

// One column of a layout; its "Summen" cell is given the period's totals.
using ColumnLayout = cells::Column<TableContext, MonthRow, Figures>;
using TitleText = ColumnLayout::Title;
using SumText = ColumnLayout::Sum;

// For columns whose values do not add up, such as meter readings. The sums row still gets a cell,
// so it stays aligned with the headings.
QString noSum(const TableContext &, const Figures &)
{
    return {};
}

QString diffTitle(const TableContext &)
{
    return QStringLiteral("Diff");
}

// Year and month, or in a day-exact period the first and last day counted.
const ColumnLayout kFirstColumn = {
    [](const TableContext &c) { return c.days() ? QStringLiteral("  Vom  ") : c.caption(3); },
    [](const TableContext &c, const MonthRow &r) {
        // In a day-exact period the span start is shown, so buildPeriodTable later marks this
        // column as a date for sorting; otherwise the year is padded to ten characters.
        return c.days() ? de::formatDate(r.span.from) : de::formatOne(u"%10s", QString::number(r.year));
    },
    [](const TableContext &, const Figures &) { return QStringLiteral("Summen"); },
    u'I',
    kCellRight,
};

const ColumnLayout kSecondColumn = {
    [](const TableContext &c) { return c.days() ? QStringLiteral("  Bis  ") : c.caption(2); },
    [](const TableContext &c, const MonthRow &r) { return c.days() ? de::formatDate(r.span.to) : r.monthName; },
    noSum,
    u' ',
    kCellLeft,
};

// The sum cell repeats the last medium instead of a total. It does not depend on rows, so it is
// filled even when no period is selected, because periodTableOfState sets lastMedium from the last
// record.
const ColumnLayout kMediumColumn = {
    captionTitle<1>,
    [](const TableContext &, const MonthRow &r) { return de::formatOne(u"%7s", r.medium); },
    [](const TableContext &c, const Figures &) { return de::format(QStringLiteral("%7s"), {c.result.lastMedium}); },
    u' ',
    kCellCentred,
};

// An amount of the month and its sum; a cost (Sign -1) is shown negative.
template <Figure F, double Figures::*Member, int Sign = 1> constexpr ColumnLayout amountColumn(TitleText title)
{
    // Figure, member and sign are template arguments, so the lambdas need no captures. The sign is
    // applied to both month and sum: with Sign -1 a total of 120.5 is formatted as -120.5 in
    // either cell.
    return {title, [](const TableContext &c, const MonthRow &r) { return c.number(F, Sign * (r.figures.*Member)); },
            [](const TableContext &c, const Figures &t) { return c.sum(F, Sign * (t.*Member)); }, u'C', kCellRight};
}

const ColumnLayout kBaseFeeColumn = amountColumn<BaseFee, &Figures::baseFee>(captionTitle<7>);
// The total is held as a positive cost and turned negative only for display; the figures
// themselves stay unchanged.
const ColumnLayout kTotalColumn =
    amountColumn<Calculation, &Figures::total, -1>([](const TableContext &) { return QStringLiteral("Ges.Summe"); });
const ColumnLayout kInstalmentColumn = amountColumn<Instalment, &Figures::instalment>(captionTitle<6>);
const ColumnLayout kCreditColumn = amountColumn<Credit, &Figures::credit>(captionTitle<8>);

QString averagePrice(const TableContext &c, const Figures &t)
{
    // The average is worked out even for a period without rows, because it is an argument; sum()
    // then drops it and the cell keeps only the "Ø " prefix.
    return QStringLiteral("Ø ") + c.sum(Price, averageUnitPrice(t));
}

QString unitPrice(const TableContext &c, const MonthRow &r)
{
    return c.number(Price, r.unitPrice);
}

// Used for electricity and heating books. "Diff" is the eleventh column, index 10, and kLayouts
// repeats that index, so inserting, removing or moving a column before it means changing the
// number there too.
const ColumnLayout kElectricityColumns[] = {
    kFirstColumn,
    kSecondColumn,
    kMediumColumn,
    {captionTitle<4>, [](const TableContext &c, const MonthRow &r) { return c.number(Meter, r.reading); },
     // A heating book's readings are of another unit: no sum.
     [](const TableContext &c, const Figures &t) { return c.heating() ? QString() : c.sum(Meter, t.consumption); },
     u'I', kCellRight},
    {[](const TableContext &) { return QStringLiteral("Verbrauch"); },
     [](const TableContext &c, const MonthRow &r) { return c.number(Meter, r.figures.energy, c.spacedUnitText); },
     [](const TableContext &c, const Figures &t) { return withUnit(c.sum(Meter, t.energy), c.unitText); }, u'I',
     kCellRight},
    {[](const TableContext &c) { return QStringLiteral("Kosten ") + c.unitText; }, unitPrice, averagePrice, u'C',
     kCellRight},
    kBaseFeeColumn,
    kTotalColumn,
    kInstalmentColumn,
    kCreditColumn,
    amountColumn<Calculation, &Figures::difference>(diffTitle),
};

// Starts with the blank, so it can be appended to a number directly. The gas cells use it as it
// is, the water cells through cubicMetres().
const QString kCubicMetres = QStringLiteral(" m³");

// Gas shows consumption twice, measured in m³ and as energy in kWh. The extra column moves "Diff"
// to index 11, one further than in the electricity layout.
const ColumnLayout kGasColumns[] = {
    kFirstColumn,
    kSecondColumn,
    kMediumColumn,
    {captionTitle<4>, [](const TableContext &c, const MonthRow &r) { return c.number(Meter, r.reading, kCubicMetres); },
     noSum, u'I', kCellRight},
    {[](const TableContext &) { return QStringLiteral("Verbrauch m³"); },
     [](const TableContext &c, const MonthRow &r) { return c.number(Meter, r.figures.consumption, kCubicMetres); },
     [](const TableContext &c, const Figures &t) { return withUnit(c.sum(Meter, t.consumption), kCubicMetres); }, u'I',
     kCellRight},
    {[](const TableContext &) { return QStringLiteral(" Verbrauch kWh"); },
     [](const TableContext &c, const MonthRow &r) { return c.number(Meter, r.figures.energy, c.spacedUnitText); },
     [](const TableContext &c, const Figures &t) { return withUnit(c.sum(Meter, t.energy), QStringLiteral(" kWh")); },
     u'C', kCellRight},
    {[](const TableContext &c) { return c.settings.currencyText + QStringLiteral("/kWh"); }, unitPrice, averagePrice,
     u'C', kCellRight},
    kBaseFeeColumn,
    kTotalColumn,
    kInstalmentColumn,
    kCreditColumn,
    {diffTitle,
     [](const TableContext &c, const MonthRow &r) {
         // The trailing blank is part of the cell text, and the sum cell below appends the same
         // one, except when the sum is empty.
         return c.number(Calculation, r.figures.difference, QStringLiteral(" "));
     },
     [](const TableContext &c, const Figures &t) {
         return withUnit(c.sum(Calculation, t.difference), QStringLiteral(" "));
     },
     u'C', kCellRight},
};

// ---- water, heating oil and pellets, photovoltaics ---------------------------------
// Their cells take the format of a row of the medium's section by number.

using Suffix = QString (*)(const TableContext &);

// Has the signature of Suffix, so it can be passed as a template argument; the blank then follows
// both the month values and a sum that is not empty.
QString blankSuffix(const TableContext &)
{
    return QStringLiteral(" ");
}

// A figure of the month in the format of section row `Row`, its sum in that
// of `SumRow`; `S` follows both (not an empty sum).
template <double Figures::*Member, int Row, int SumRow, Suffix S = noText, int Sign = 1>
constexpr ColumnLayout figureColumn(TitleText title, QChar type)
{
    // Month and sum may name different rows because the section can give them different decimal
    // places. The month hands the suffix to fmt, while the sum goes through withUnit so that an
    // empty period shows no lone unit.
    return {
        title, [](const TableContext &c, const MonthRow &r) { return c.fmt(Row, Sign * (r.figures.*Member), S(c)); },
        [](const TableContext &c, const Figures &t) { return withUnit(c.sumFmt(SumRow, Sign * (t.*Member)), S(c)); },
        type, kCellRight};
}

// A value the record holds (reading, price, stock), with its own sum cell.
template <double MonthRow::*Member, int Row, Suffix S = noText>
constexpr ColumnLayout valueColumn(TitleText title, SumText sum, QChar type)
{
    // Such a value lives in MonthRow and not in Figures, so there is no total to read; the caller
    // passes noSum or an average as the sum cell.
    return {title, [](const TableContext &c, const MonthRow &r) { return c.fmt(Row, r.*Member, S(c)); }, sum, type,
            kCellRight};
}

// "Ø " and the period's average price per unit.
template <int Row> QString averagePriceSum(const TableContext &c, const Figures &t)
{
    return QStringLiteral("Ø ") + c.sumFmt(Row, averageUnitPrice(t));
}

// An average of a price sum over the rows; empty without one.
template <double Figures::*Sum, int Row> QString averageOrEmpty(const TableContext &c, const Figures &t)
{
    // The optional is the test for a missing average, so the value goes to fmt directly and not
    // through sumFmt. Unlike averagePriceSum, this leaves the cell without any prefix.
    const std::optional<double> average = averageOf(t.*Sum, t.rows);
    return average ? c.fmt(Row, *average) : QString();
}

// Takes the column by value, so the shared column it is called with keeps its own alignment in the
// other layouts.
constexpr ColumnLayout centred(ColumnLayout column)
{
    column.alignment = kCellCentred;
    return column;
}

// The titles are named arrays because a string literal cannot be a template argument, and
// fixedTitle takes its text as one.
inline constexpr char kCubicMetreTitle[] = "m³";
inline constexpr char kTotalTitle[] = "Ges.Summe";
inline constexpr char kMonthCostTitle[] = "Kosten Monat";
inline constexpr char kStockTitle[] = "Bestand Monat";
inline constexpr char kMonthTotalTitle[] = "Gesamt Monat";
inline constexpr char kConsumptionTitle[] = "Verbrauch";
inline constexpr char kPurchaseTitle[] = "Einkauf";
inline constexpr char kGenerationTitle[] = "Erzeugung";
inline constexpr char kFeedInTitle[] = "Einspeisung";
inline constexpr char kTariffTitle[] = "Vergütung";
inline constexpr char kSelfTitle[] = "Eigenverbrauch";
inline constexpr char kGridTitle[] = "Netzbezug";
inline constexpr char kAllConsumptionTitle[] = "Gesamtverbrauch";
inline constexpr char kYieldTitle[] = "Gesamtertrag";

QString cubicMetres(const TableContext &)
{
    return kCubicMetres;
}

// Water: fresh water as a meter book, then waste water and sealed area.
// Rows of the section: 0 meter, 1 consumption, 2 price, 3 instalment,
// 4 base fee, 5 credit, 6 calculations, 8 waste water, 11 area, 12 total.
const ColumnLayout kWaterColumns[] = {
    centred(kFirstColumn),
    centred(kSecondColumn),
    kMediumColumn,
    valueColumn<&MonthRow::reading, 0, cubicMetres>(captionTitle<4>, noSum, u'I'),
    figureColumn<&Figures::consumption, 1, 1, cubicMetres>(fixedTitle<kCubicMetreTitle>, u'I'),
    valueColumn<&MonthRow::unitPrice, 2>(
        [](const TableContext &c) { return (c.settings.currencyText + QStringLiteral("/m³")).left(6); },
        averagePriceSum<2>, u'C'),
    figureColumn<&Figures::baseFee, 4, 4>(captionTitle<7>, u'C'),
    figureColumn<&Figures::total, 12, 6, noText, -1>(fixedTitle<kTotalTitle>, u'C'),
    figureColumn<&Figures::instalment, 3, 3>(captionTitle<6>, u'C'),
    figureColumn<&Figures::credit, 5, 4>(captionTitle<8>, u'C'),
    figureColumn<&Figures::difference, 12, 5>(diffTitle, u'C'),
    figureColumn<&Figures::wasteWaterCharge, 8, 8>(
        [](const TableContext &c) { return c.currency() + QStringLiteral("/Schmutzw."); }, u'C'),
    figureColumn<&Figures::areaCharge, 11, 11>(
        [](const TableContext &c) { return c.currency() + QStringLiteral("/Fläche"); }, u'C'),
    figureColumn<&Figures::wasteWaterTotal, 12, 12, twoBlanks>(
        [](const TableContext &c) { return c.currency() + QStringLiteral("/Abwasser"); }, u'C'),
};
// buildPeriodTable cuts this many columns from the end, so the waste water columns must stay last.
// Of the 14 water columns 11 remain, and "Diff" at index 10 is still inside the table.
constexpr int kWaterWasteWaterColumns = 3;

// Heating oil and pellets: the year and month, or the month's first and last
// day in modes 9 to 11 (never the days of a day-exact range: nothing is
// pro-rated). Rows: 0 amount, 1 price, 2 purchase, 3 purchase cost, 4 stock,
// 5 calculations.
const ColumnLayout kFuelFirstColumn = {
    [](const TableContext &c) { return c.days() ? QStringLiteral(" Datum vom  ") : QStringLiteral("  Jahr  "); },
    [](const TableContext &c, const MonthRow &r) {
        // Tests monthDates(), whereas the heading tests days(): in the AcrossYearEnd and MonthRun
        // modes the cells hold dates under the "Jahr" heading.
        const QString text = c.monthDates() ? de::formatDate(r.span.from) : QString::number(r.year);
        return de::formatOne(u"%-20s", text);
    },
    [](const TableContext &, const Figures &) { return QStringLiteral("Summen"); },
    u' ',
    kCellCentred,
};

QString monthOrLastDay(const TableContext &c, const MonthRow &r)
{
    // Shared with photovoltaics. Name and date are both padded on the left to ten characters.
    return de::formatOne(u"%10s", c.monthDates() ? de::formatDate(r.span.to) : r.monthName);
}

const ColumnLayout kFuelSecondColumn = {
    [](const TableContext &c) { return c.days() ? QStringLiteral("  Datum bis  ") : c.caption(2); },
    monthOrLastDay,
    [](const TableContext &, const Figures &) { return QStringLiteral("          "); },
    u' ',
    kCellCentred,
};

const ColumnLayout kFuelPriceColumn = valueColumn<&MonthRow::unitPrice, 1>(captionTitle<5>, averagePriceSum<1>, u'I');
// No Sign argument here, so the month total keeps its sign, unlike the "Ges.Summe" column of the
// meter books.
const ColumnLayout kFuelMonthTotal =
    figureColumn<&Figures::total, 5, 5, blankSuffix>(fixedTitle<kMonthTotalTitle>, u'C');
const ColumnLayout kFuelPurchaseCost = figureColumn<&Figures::purchaseCost, 3, 5>(
    [](const TableContext &c) { return c.caption(7) + QStringLiteral("/Einkauf"); }, u'C');
// A stock is a level at one time, so adding the months would mean nothing and the sum cell stays
// empty.
const ColumnLayout kFuelStock = valueColumn<&MonthRow::stock, 4, unitSuffix>(fixedTitle<kStockTitle>, noSum, u'C');

// Nine columns for a book that is not in meter mode. One column serves as amount: its months show
// the reading field, and its sum is the total consumption.
const ColumnLayout kFuelColumns[] = {
    kFuelFirstColumn,
    kFuelSecondColumn,
    {captionTitle<4>, [](const TableContext &c, const MonthRow &r) { return c.fmt(0, r.reading, c.unitText); },
     [](const TableContext &c, const Figures &t) { return withUnit(c.sumFmt(0, t.consumption), c.unitText); }, u' ',
     kCellRight},
    kFuelPriceColumn,
    figureColumn<&Figures::cost, 3, 3>(fixedTitle<kMonthCostTitle>, u'I'),
    figureColumn<&Figures::purchaseAmount, 2, 2, unitSuffix>(captionTitle<6>, u'C'),
    kFuelPurchaseCost,
    kFuelStock,
    kFuelMonthTotal,
};

// Ten columns, because reading and consumption are separate here. The reading therefore has no
// sum, and the consumption total stands under its own heading.
const ColumnLayout kFuelMeterColumns[] = {
    kFuelFirstColumn,
    kFuelSecondColumn,
    valueColumn<&MonthRow::reading, 0>(captionTitle<4>, noSum, u' '),
    figureColumn<&Figures::consumption, 0, 0, unitSuffix>(fixedTitle<kConsumptionTitle>, u'I'),
    kFuelPriceColumn,
    figureColumn<&Figures::cost, 3, 3>(fixedTitle<kMonthCostTitle>, u'C'),
    figureColumn<&Figures::purchaseAmount, 2, 2, unitSuffix>(fixedTitle<kPurchaseTitle>, u'C'),
    figureColumn<&Figures::purchaseCost, 4, 5>(
        [](const TableContext &c) { return c.caption(7) + QStringLiteral("/Einkauf"); }, u'C'),
    valueColumn<&MonthRow::stock, 4, unitSuffix>(captionTitle<10>, noSum, u'C'),
    kFuelMonthTotal,
};

// Photovoltaics: the month's first day, then its name or last day. Rows:
// 0 yield, 1 feed-in, 2 tariff, 3 grid, 4 grid cost, 5 calculations.
const ColumnLayout kPvColumns[] = {
    {[](const TableContext &c) { return c.days() ? QStringLiteral("Datum von") : c.caption(2); },
     [](const TableContext &, const MonthRow &r) { return de::formatOne(u"%-20s", de::formatDate(r.span.from)); },
     [](const TableContext &, const Figures &) { return QStringLiteral("Summen"); }, u' ', kCellCentred},
    {[](const TableContext &c) { return c.days() ? QStringLiteral("Datum bis") : c.caption(3); }, monthOrLastDay, noSum,
     u' ', kCellCentred},
    figureColumn<&Figures::consumption, 0, 0, blankUnitSuffix>(fixedTitle<kGenerationTitle>, u' '),
    figureColumn<&Figures::feedIn, 1, 1, blankUnitSuffix>(fixedTitle<kFeedInTitle>, u'I'),
    valueColumn<&MonthRow::feedInTariff, 2>(fixedTitle<kTariffTitle>, averageOrEmpty<&Figures::feedInTariffSum, 2>,
                                            u'I'),
    figureColumn<&Figures::selfConsumption, 4, 1, blankUnitSuffix>(fixedTitle<kSelfTitle>, u'C'),
    figureColumn<&Figures::gridPurchase, 3, 3, blankUnitSuffix>(fixedTitle<kGridTitle>, u'C'),
    valueColumn<&MonthRow::unitPrice, 3>(
        [](const TableContext &c) { return c.currency() + QStringLiteral("/kWh-Netz"); },
        averageOrEmpty<&Figures::unitPriceSum, 4>, u'C'),
    figureColumn<&Figures::totalConsumption, 0, 1, blankUnitSuffix>(fixedTitle<kAllConsumptionTitle>, u'C'),
    figureColumn<&Figures::feedInIncome, 5, 5>(fixedTitle<kFeedInTitle>, u'C'),
    figureColumn<&Figures::selfConsumptionValue, 5, 5>(fixedTitle<kSelfTitle>, u'C'),
    figureColumn<&Figures::gridCost, 5, 5, noText, -1>(
        [](const TableContext &c) { return QStringLiteral("Netzbezug ") + c.currency(); }, u'C'),
    figureColumn<&Figures::totalYield, 5, 5, twoBlanks>(fixedTitle<kYieldTitle>, u'C'),
};

// The entries of kLayouts are filled by position, so the order of these members matters; a new
// member belongs at the end with a default. The pointers refer to the static arrays above and own
// nothing.
struct Layout
{
    PeriodTableKind kind;
    const ColumnLayout *columns;
    int columnCount;
    // Must not be null, even for layouts whose cells name their row: buildPeriodTable dereferences
    // it for every kind. That is why water, fuel and photovoltaics also give a set.
    const FigureFormats *formats;
    // Index from 0 into columns, copied to the finished table; -1 means that no column is marked.
    int differenceColumn;
    // The number kind of each row of the section ('n' or 'm'), for the
    // layouts whose cells name their row.
    const char *rowKinds = "";
    // Heating oil and pellets: the columns of a book in meter mode.
    const ColumnLayout *meterColumns = nullptr;
    // Used only together with meterColumns; as long as that pointer is null, the ordinary columns
    // and their count apply.
    int meterColumnCount = 0;
    // Water: the last columns, shown only with waste water.
    int wasteWaterColumns = 0;
};

// Counts come from std::size and follow the arrays by themselves, but the difference index and the
// row kinds are written by hand. The kinds must reach the highest row a column names: the fuel
// columns use rows 0 to 5, so they need six letters.
const Layout kLayouts[] = {
    {PeriodTableKind::ElectricityHeating, kElectricityColumns, int(std::size(kElectricityColumns)),
     &kElectricityFormats, 10},
    {PeriodTableKind::Gas, kGasColumns, int(std::size(kGasColumns)), &kGasFormats, 11},
    {PeriodTableKind::Water, kWaterColumns, int(std::size(kWaterColumns)), &kElectricityFormats, 10, "nnmmmmmmmmmmm",
     nullptr, 0, kWaterWasteWaterColumns},
    {PeriodTableKind::OilPellet, kFuelColumns, int(std::size(kFuelColumns)), &kElectricityFormats, -1, "nmnmnm",
     kFuelMeterColumns, int(std::size(kFuelMeterColumns))},
    {PeriodTableKind::Photovoltaics, kPvColumns, int(std::size(kPvColumns)), &kElectricityFormats, 12, "nnnnnm"},
};

const Layout &layoutOf(PeriodTableKind kind)
{
    for (const Layout &layout : kLayouts)
        if (layout.kind == kind)
            return layout;
    // A kind without an entry falls back to the electricity and heating layout, so callers always
    // get a valid reference.
    return kLayouts[0];
}

QString placesOf(const PeriodTableSettings &settings, int row)
{
    // Checks both ends before indexing, so a section shorter than the layout expects gives an
    // empty text instead of a read past the list. With six rows, row 6 reads places[5] and row 9
    // gives nothing.
    return row >= 1 && row <= settings.places.size() ? settings.places[row - 1].places : QString();
}

} // namespace

std::optional<PeriodTableKind> periodTableKind(const QString &medium)
{
    return datafiles::traitOf(medium, &datafiles::MediumTraits::periodTable);
}

QStringList PeriodTable::titles() const
{
    QStringList titles;
    for (const PeriodTableColumn &column : columns)
        titles << column.title;
    return titles;
}

QList<QStringList> PeriodTable::allRows() const
{
    QList<QStringList> all;
    // Two more than the period rows, for the headings and the sums: twelve months make fourteen
    // rows.
    all.reserve(rows.size() + 2);
    all << titles();
    all << rows;
    all << sums;
    return all;
}

PeriodTableSettings readPeriodTableSettings(const QString &medium, const PeriodTableOptions &options)
{
    PeriodTableSettings settings;
    settings.medium = medium;
    settings.currencyText = options.currencyText;
    settings.withWasteWater = options.withWasteWater;
    // The recording mode is needed twice, here for the captions and below for the context; both
    // must get the same value, or headings and column choice would not match.
    settings.captions = kz::captions::readCaptionsOfMedium(medium, options.phRecordingMode).record;
    settings.places = kz::captions::readDisplaySettings(medium).rows;
    const datafiles::SupplierDataRecord supplier = readActiveSupplierData();
    settings.heatingUnit = supplier.heatingUnit();
    settings.heatingUnitText = supplier.heatingUnitText();
    settings.heatingOilUnit = supplier.heatingOilUnit();
    // A medium for which bookContext returns nothing gets a default context, so the settings can
    // be used without a further check.
    settings.context =
        bookContext(medium, supplier, options.phRecordingMode, options.withWasteWater).value_or(BookContext{});
    return settings;
}

QStringList sectionPatterns(const PeriodTableSettings &settings, const char *kinds)
{
    QStringList patterns;
    // The terminating zero of `kinds` ends the loop, so the pointer must not be null, and an empty
    // string gives an empty list. The row counts from 0 here while placesOf counts from 1, hence
    // the + 1.
    for (int row = 0; kinds[row] != 0; ++row)
        patterns << kz::captions::numberPattern(placesOf(settings, row + 1), QChar(kinds[row]));
    return patterns;
}

// Reverses what readPeriodTableSettings took out of the supplier record, because
// datafiles::unitText expects a whole record. Only these three fields are set; the others keep
// their defaults.
datafiles::SupplierDataRecord PeriodTableSettings::unitChoices() const
{
    datafiles::SupplierDataRecord supplier;
    supplier.setHeatingUnit(heatingUnit);
    supplier.setHeatingUnitText(heatingUnitText);
    supplier.setHeatingOilUnit(heatingOilUnit);
    return supplier;
}

QString periodUnitText(const PeriodTableSettings &settings)
{
    return datafiles::unitText(settings.medium, datafiles::UnitPlace::PeriodTable, settings.unitChoices())
        .value_or(QString());
}

PeriodTable buildPeriodTable(PeriodTableKind kind, const PeriodResult &result, const PeriodSelection &selection,
                             const PeriodTableSettings &settings)
{
    const Layout &layout = layoutOf(kind);
    // Declared before the context, which keeps a pointer to it, so the memo outlives every cell
    // that formats through it.
    de::FormatMemo memo;
    // The inner braces fill the SectionContext base and the rest the members of TableContext, both
    // by position. The empty ones are placeholders that are filled further down, before fillCells
    // runs.
    TableContext context{{settings, {}, periodUnitText(settings), &memo}, selection, result, {}, {}};
    // Photovoltaic amounts carry their unit only in a period of their own account.
    if (kind == PeriodTableKind::Photovoltaics && !selection.account.isEmpty() &&
        !datafiles::isMedium(selection.account, datafiles::Medium::Photovoltaics))
        context.unitText.clear();
    // Has to follow the clearing above; otherwise the cells using the spaced form would keep a
    // unit that the table no longer has. With a cleared unit a single blank remains.
    context.spacedUnitText = u' ' + context.unitText;
    for (int f = 0; f < kFigureCount; ++f) {
        const FigureFormat &format = (*layout.formats)[f];
        context.patterns[f] = kz::captions::numberPattern(placesOf(settings, format.row), format.kind);
    }
    // Empty for electricity and gas, which leave rowKinds at its default and format through the
    // figure patterns instead.
    context.rowPatterns = sectionPatterns(settings, layout.rowKinds);
    // Both conditions are needed: only heating oil and pellets have a second set of columns, and a
    // meter book of another medium keeps its ordinary ones.
    const bool meterMode = layout.meterColumns && settings.context.recordingMode == PHRecordingMode::Meter;
    int columnCount = meterMode ? layout.meterColumnCount : layout.columnCount;
    // Changes the count for water alone, since the other layouts leave wasteWaterColumns at 0.
    if (!settings.withWasteWater)
        columnCount -= layout.wasteWaterColumns;

    PeriodTable table;
    table.unitText = context.unitText;
    table.differenceColumn = layout.differenceColumn;
    // The column count shortens the view, not the array: columns beyond it never reach fillCells,
    // so they get no heading, cells or sum.
    const std::span<const ColumnLayout> columns(meterMode ? layout.meterColumns : layout.columns, columnCount);
    // Runs before the sort types are adjusted, because the loop below overwrites the types that
    // the layout gave the first two columns.
    cells::fillCells(table, columns, context, result.rows, result.totals);
    // Days sort as dates, not as the numbers their digits make. Heating oil,
    // pellets and photovoltaics name their months by days in modes 9 to 11; a
    // photovoltaic month always by its first day.
    const bool byDays = kind == PeriodTableKind::OilPellet || kind == PeriodTableKind::Photovoltaics
                            ? context.monthDates()
                            : context.days();
    // In a day-exact period the first two columns become 'D'. A photovoltaic table in a plain
    // month mode gets it for column 0 only, as its second column then holds month names.
    for (int c = 0; c < table.columnCount(); ++c)
        if ((byDays && c < 2) || (kind == PeriodTableKind::Photovoltaics && c == 0))
            table.columns[c].type = u'D';
    return table;
}

PeriodTable periodTableOfState(PeriodTableKind kind, const QString &bookPath, const PeriodTableSettings &settings,
                               PeriodResult *calculated)
{
    const QList<datafiles::BookRecord> records =
        datafiles::readBookRecords(bookPath).value_or(QList<datafiles::BookRecord>{});
    const std::optional<PeriodSelection> selection = selectionFromState(calculationState());
    // Stays without rows when the state holds no selection. The last medium is then taken from the
    // records, after checking that there are any, because last() needs a list that is not empty.
    PeriodResult result;
    if (selection)
        result = calculatePeriod(records, settings.context, *selection);
    else if (!records.isEmpty())
        result.lastMedium = records.last().medium();
    // The output pointer is optional. The caller gets the result even when no period was selected;
    // it then holds just the last medium, if the book has records.
    if (calculated)
        *calculated = result;
    // A default selection stands in for a missing one, because the table context needs something
    // to refer to.
    return buildPeriodTable(kind, result, selection.value_or(PeriodSelection{}), settings);
}

QString startTextNoticeMessage(const StartTextNotice &notice)
{
    // The three texts are given in one arg() call, which replaces the markers in a single pass; a
    // meter name that itself contains "%2" is therefore left as it is. The month name is trimmed
    // so that padding does not widen the sentence.
    return QStringLiteral(" Der Startwert des Zählers >%1< im Monat %2 %3 ist keine Zahl.  \n"
                          " Er wird wie -1 gezählt: vom Zählerstand des Monats davor an.  ")
        .arg(notice.meter, notice.monthName.trimmed(), QString::number(notice.year));
}

} // namespace kz::calculation
