// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/period_table.h"

#include "calculation/calculation_state.h"
#include "calculation/period_selection_logic.h"
#include "datafiles/book_files.h"
#include "datafiles/supplier_data.h"
#include "platform/cp1252.h"
#include "platform/german_format.h"

#include <array>
#include <span>

namespace kz::calculation {

namespace {

const QString kHeizung = QStringLiteral("Heizung");

// The numbers of a table by what they show; each takes the decimal places
// of one row of the medium's section.
enum Figure { Meter, Price, Instalment, BaseFee, Credit, Calculation, kFigureCount };

// Row of the decimal-place section (from 1) and the conversion, per figure.
struct FigureFormat
{
    int row;
    QChar kind; // 'n' number, 'm' money
};
using FigureFormats = std::array<FigureFormat, kFigureCount>;

constexpr FigureFormats kElectricityFormats = {{{1, u'n'}, {2, u'm'}, {3, u'm'}, {4, u'm'}, {5, u'm'}, {6, u'm'}}};
constexpr FigureFormats kGasFormats = {{{1, u'n'}, {2, u'm'}, {3, u'm'}, {4, u'm'}, {5, u'm'}, {9, u'm'}}};

// Everything a cell of one table is made from.
struct TableContext
{
    const PeriodTableSettings &settings;
    const PeriodSelection &selection;
    const PeriodResult &result;
    std::array<QString, kFigureCount> patterns;
    QString unitText;

    bool days() const { return selection.mode == PeriodMode::Days; }
    bool heating() const { return settings.medium == kHeizung; }
    QString caption(int slot) const { return settings.captions.caption(slot); }
    QString number(Figure figure, double value) const { return de::format(patterns[figure], {value}); }
    // Sums of a period without rows stay empty.
    QString sum(Figure figure, double value) const { return result.rows.isEmpty() ? QString() : number(figure, value); }
};

// A number with its unit; an empty number stays empty.
QString withUnit(const QString &number, const QString &unit)
{
    return number.isEmpty() ? number : number + unit;
}

using TitleText = QString (*)(const TableContext &);
using CellText = QString (*)(const TableContext &, const MonthRow &);
using SumText = QString (*)(const TableContext &, const Figures &);

// One column of a layout: its heading, the cell of a month, the cell of the
// sums row, how it sorts and where its data stand.
struct ColumnSpec
{
    TitleText title;
    CellText cell;
    SumText sum;
    QChar type;
    int alignment;
};

QString noSum(const TableContext &, const Figures &)
{
    return {};
}

template <int Slot> QString captionTitle(const TableContext &c)
{
    return c.caption(Slot);
}

QString diffTitle(const TableContext &)
{
    return QStringLiteral("Diff");
}

// Year and month, or in a day-exact period the first and last day counted.
const ColumnSpec kFirstColumn = {
    [](const TableContext &c) { return c.days() ? QStringLiteral("  Vom  ") : c.caption(3); },
    [](const TableContext &c, const MonthRow &r) {
        return c.days() ? de::formatDate(r.span.from) : de::format(QStringLiteral("%10s"), {QString::number(r.year)});
    },
    [](const TableContext &, const Figures &) { return QStringLiteral("Summen"); },
    u'I',
    kCellRight,
};

const ColumnSpec kSecondColumn = {
    [](const TableContext &c) { return c.days() ? QStringLiteral("  Bis  ") : c.caption(2); },
    [](const TableContext &c, const MonthRow &r) { return c.days() ? de::formatDate(r.span.to) : r.monthName; },
    noSum,
    u' ',
    kCellLeft,
};

const ColumnSpec kMediumColumn = {
    captionTitle<1>,
    [](const TableContext &, const MonthRow &r) { return de::format(QStringLiteral("%7s"), {r.medium}); },
    [](const TableContext &c, const Figures &) { return de::format(QStringLiteral("%7s"), {c.result.lastMedium}); },
    u' ',
    kCellCentred,
};

// An amount of the month and its sum; a cost (Sign -1) is shown negative.
template <Figure F, double Figures::*Member, int Sign = 1> constexpr ColumnSpec amountColumn(TitleText title)
{
    return {title, [](const TableContext &c, const MonthRow &r) { return c.number(F, Sign * (r.figures.*Member)); },
            [](const TableContext &c, const Figures &t) { return c.sum(F, Sign * (t.*Member)); }, u'C', kCellRight};
}

const ColumnSpec kBaseFeeColumn = amountColumn<BaseFee, &Figures::baseFee>(captionTitle<7>);
const ColumnSpec kTotalColumn =
    amountColumn<Calculation, &Figures::total, -1>([](const TableContext &) { return QStringLiteral("Ges.Summe"); });
const ColumnSpec kInstalmentColumn = amountColumn<Instalment, &Figures::instalment>(captionTitle<6>);
const ColumnSpec kCreditColumn = amountColumn<Credit, &Figures::credit>(captionTitle<8>);

QString averagePrice(const TableContext &c, const Figures &t)
{
    return QStringLiteral("Ø ") + c.sum(Price, averageUnitPrice(t));
}

QString unitPrice(const TableContext &c, const MonthRow &r)
{
    return c.number(Price, r.unitPrice);
}

const ColumnSpec kElectricityColumns[] = {
    kFirstColumn,
    kSecondColumn,
    kMediumColumn,
    {captionTitle<4>, [](const TableContext &c, const MonthRow &r) { return c.number(Meter, r.reading); },
     // A heating book's readings are of another unit: no sum.
     [](const TableContext &c, const Figures &t) { return c.heating() ? QString() : c.sum(Meter, t.consumption); },
     u'I', kCellRight},
    {[](const TableContext &) { return QStringLiteral("Verbrauch"); },
     [](const TableContext &c, const MonthRow &r) { return c.number(Meter, r.figures.energy) + u' ' + c.unitText; },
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

const QString kCubicMetres = QStringLiteral(" m³");

const ColumnSpec kGasColumns[] = {
    kFirstColumn,
    kSecondColumn,
    kMediumColumn,
    {captionTitle<4>,
     [](const TableContext &c, const MonthRow &r) { return c.number(Meter, r.reading) + kCubicMetres; }, noSum, u'I',
     kCellRight},
    {[](const TableContext &) { return QStringLiteral("Verbrauch m³"); },
     [](const TableContext &c, const MonthRow &r) { return c.number(Meter, r.figures.consumption) + kCubicMetres; },
     [](const TableContext &c, const Figures &t) { return withUnit(c.sum(Meter, t.consumption), kCubicMetres); }, u'I',
     kCellRight},
    {[](const TableContext &) { return QStringLiteral(" Verbrauch kWh"); },
     [](const TableContext &c, const MonthRow &r) { return c.number(Meter, r.figures.energy) + u' ' + c.unitText; },
     [](const TableContext &c, const Figures &t) { return withUnit(c.sum(Meter, t.energy), QStringLiteral(" kWh")); },
     u'C', kCellRight},
    {[](const TableContext &c) { return c.settings.currencyText + QStringLiteral("/kWh"); }, unitPrice, averagePrice,
     u'C', kCellRight},
    kBaseFeeColumn,
    kTotalColumn,
    kInstalmentColumn,
    kCreditColumn,
    {diffTitle,
     [](const TableContext &c, const MonthRow &r) { return c.number(Calculation, r.figures.difference) + u' '; },
     [](const TableContext &c, const Figures &t) {
         return withUnit(c.sum(Calculation, t.difference), QStringLiteral(" "));
     },
     u'C', kCellRight},
};

struct Layout
{
    PeriodTableKind kind;
    const ColumnSpec *columns;
    int columnCount;
    const FigureFormats *formats;
    int differenceColumn;
};

const Layout kLayouts[] = {
    {PeriodTableKind::ElectricityHeating, kElectricityColumns, int(std::size(kElectricityColumns)),
     &kElectricityFormats, 10},
    {PeriodTableKind::Gas, kGasColumns, int(std::size(kGasColumns)), &kGasFormats, 11},
};

const Layout &layoutOf(PeriodTableKind kind)
{
    for (const Layout &layout : kLayouts)
        if (layout.kind == kind)
            return layout;
    return kLayouts[0];
}

QString placesOf(const PeriodTableSettings &settings, int row)
{
    return row >= 1 && row <= settings.places.size() ? settings.places[row - 1].places : QString();
}

} // namespace

std::optional<PeriodTableKind> periodTableKind(const QString &medium)
{
    if (medium == QLatin1String("Strom") || medium == kHeizung)
        return PeriodTableKind::ElectricityHeating;
    if (medium == QLatin1String("Gas"))
        return PeriodTableKind::Gas;
    return std::nullopt;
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
    all.reserve(rows.size() + 2);
    all << titles();
    all << rows;
    all << sums;
    return all;
}

PeriodTableSettings readPeriodTableSettings(const QString &medium, const QString &currencyText)
{
    PeriodTableSettings settings;
    settings.medium = medium;
    settings.currencyText = currencyText;
    settings.captions = kz::captions::readCaptionsOfMedium(medium).record;
    settings.places = kz::captions::readDisplaySettings(medium).rows;
    if (medium == kHeizung) {
        datafiles::SupplierDataRecord supplier;
        if (datafiles::ReadSupplierData(supplier)) {
            settings.heatingUnit = supplier.heatingUnit();
            settings.heatingUnitText = supplier.heatingUnitText();
        }
    }
    return settings;
}

QString periodUnitText(const PeriodTableSettings &settings)
{
    if (settings.medium != kHeizung)
        return QStringLiteral("kWh");
    switch (settings.heatingUnit) {
    case 1:
        return QStringLiteral(" Ltr");
    case 2:
        return QStringLiteral(" kWh");
    case 3:
        return QStringLiteral(" m³");
    case 4:
        return (u' ' + settings.heatingUnitText).left(15);
    default:
        return QStringLiteral("kWh");
    }
}

PeriodTable buildPeriodTable(PeriodTableKind kind, const PeriodResult &result, const PeriodSelection &selection,
                             const PeriodTableSettings &settings)
{
    const Layout &layout = layoutOf(kind);
    TableContext context{settings, selection, result, {}, periodUnitText(settings)};
    for (int f = 0; f < kFigureCount; ++f) {
        const FigureFormat &format = (*layout.formats)[f];
        context.patterns[f] = kz::captions::numberPattern(placesOf(settings, format.row), format.kind);
    }

    PeriodTable table;
    table.unitText = context.unitText;
    table.differenceColumn = layout.differenceColumn;
    const std::span<const ColumnSpec> columns(layout.columns, layout.columnCount);
    for (int c = 0; c < layout.columnCount; ++c) {
        const ColumnSpec &spec = columns[c];
        // Days sort as dates, not as the numbers their digits make.
        const QChar type = context.days() && c < 2 ? QChar(u'D') : spec.type;
        table.columns << PeriodTableColumn{spec.title(context), type, spec.alignment};
    }
    table.rows.reserve(result.rows.size());
    for (const MonthRow &row : result.rows) {
        QStringList cells;
        cells.reserve(layout.columnCount);
        for (const ColumnSpec &spec : columns)
            cells << spec.cell(context, row);
        table.rows << cells;
    }
    for (const ColumnSpec &spec : columns)
        table.sums << spec.sum(context, result.totals);
    return table;
}

PeriodTable periodTableOfState(PeriodTableKind kind, const QString &bookPath, const PeriodTableSettings &settings)
{
    const QList<datafiles::BookRecord> records =
        datafiles::readBookRecords(bookPath).value_or(QList<datafiles::BookRecord>{});
    const std::optional<PeriodSelection> selection = selectionFromState(calculationState());
    PeriodResult result;
    if (selection)
        result = calculatePeriod(records, contextForMedium(settings.medium).value_or(BookContext{}), *selection);
    else if (!records.isEmpty())
        result.lastMedium = records.last().medium();
    return buildPeriodTable(kind, result, selection.value_or(PeriodSelection{}), settings);
}

} // namespace kz::calculation
