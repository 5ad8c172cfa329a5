// SPDX-License-Identifier: GPL-3.0-or-later
// The data screen of the main window: one column table per medium family
// and one routine that walks it, plus the column looks, the "Summen" row
// kept last while sorting and the row colours the main window's grid shares
// with the appointment overview.
#include "calculation/data_screen.h"

#include "calculation/book_context.h"
#include "calculation/calculation_state.h"
#include "captions/captions_state.h"
#include "captions/display_settings.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/old_format.h"
#include "grid/col_info.h"
#include "grid/column_look.h"
#include "grid/tools.h"
#include "platform/clock.h"
#include "platform/german_format.h"
#include "platform/record_file.h"

#include <memory>
#include <utility>

namespace kz::calculation {

using kz::calculation::Figures;
using kz::calculation::YearRow;
using kz::calculation::YearSummary;
using kz::datafiles::MediumFamily;
using kz::grid::FilterGridCore;
using kz::grid::TColor;
using kz::grid::TGridCanvas;
using kz::grid::TGridDrawState;

// Turns the active book into a grid of yearly figures. Settings, records and number formats are
// first gathered into one input value; from it the years are reckoned and written by the column
// table of the medium's family, with the sums row last. Messages for the user are handed back in
// the result, not shown here. On the way the shared calculation state and the shared number
// formats are changed, which other windows read. The grid must be prepared before cells are
// written, and looks and widths follow afterwards. The hooks then serve sorting and drawing.
const QString kPvVersionMessage = QStringLiteral("Ihre Photovoltaikdaten sind nicht kompatibel          \n"
                                                 "       mit der Version 6 von Kolvanderigzentrix.    \n"
                                                 "       Bitte löschen Sie ihre Photovoltaikdatei    \n"
                                                 "          und erfassen Sie Ihre Daten neu.        \n");

namespace {

constexpr int kTitleRows = 2;
constexpr int kAlignLeft = kz::grid::kCellAlignLeft;
constexpr int kAlignCentre = kz::grid::kCellAlignCentre;
constexpr int kAlignRight = kz::grid::kCellAlignRight;
// Photovoltaic data of the versions before 6 cannot be read.
constexpr std::int32_t kFirstCompatiblePvVersion = 600;

// ---- what the cells show ----------------------------------------------------------

// A cell's number; nothing leaves the cell empty.
using CellValue = std::optional<double> (*)(const YearRow &row, bool sumsRow);

std::optional<double> energyOf(const YearRow &r, bool)
{
    return r.figures.energy;
}
std::optional<double> consumptionOf(const YearRow &r, bool)
{
    return r.figures.consumption;
}
std::optional<double> shownCostsOf(const YearRow &r, bool sumsRow)
{
    return kz::calculation::shownTotal(r.figures, sumsRow);
}
std::optional<double> instalmentOf(const YearRow &r, bool)
{
    return r.figures.instalment;
}
std::optional<double> creditOf(const YearRow &r, bool)
{
    return r.figures.credit;
}
std::optional<double> differenceOf(const YearRow &r, bool)
{
    return r.figures.difference;
}
std::optional<double> percentOf(const YearRow &r, bool)
{
    return kz::calculation::differencePercent(r.figures);
}
std::optional<double> wasteWaterOf(const YearRow &r, bool)
{
    return r.figures.wasteWaterCharge;
}
std::optional<double> areaChargeOf(const YearRow &r, bool)
{
    return r.figures.areaCharge;
}
std::optional<double> wasteWaterTotalOf(const YearRow &r, bool)
{
    return r.figures.wasteWaterTotal;
}
std::optional<double> averagePriceOf(const YearRow &r, bool)
{
    return kz::calculation::averagePricePerRecord(r.figures);
}
std::optional<double> costOf(const YearRow &r, bool)
{
    return r.figures.cost;
}
// A year row shows 0 where the "Summen" row leaves the cell empty.
std::optional<double> consumptionPerMonthOf(const YearRow &r, bool sumsRow)
{
    const auto v = kz::calculation::consumptionPerMonth(r.figures);
    return sumsRow ? v : v.value_or(0);
}
std::optional<double> costsPerMonthOf(const YearRow &r, bool sumsRow)
{
    const auto v = kz::calculation::costsPerMonth(r.figures);
    return sumsRow ? v : v.value_or(0);
}
std::optional<double> stockOf(const YearRow &r, bool)
{
    return r.stock;
}
std::optional<double> feedInOf(const YearRow &r, bool)
{
    return r.figures.feedIn;
}
std::optional<double> selfConsumptionOf(const YearRow &r, bool)
{
    return r.figures.selfConsumption;
}
std::optional<double> gridPurchaseOf(const YearRow &r, bool)
{
    return r.figures.gridPurchase;
}
std::optional<double> totalConsumptionOf(const YearRow &r, bool)
{
    return r.figures.totalConsumption;
}
std::optional<double> feedInIncomeOf(const YearRow &r, bool)
{
    return r.figures.feedInIncome;
}
std::optional<double> selfConsumptionValueOf(const YearRow &r, bool)
{
    return r.figures.selfConsumptionValue;
}
std::optional<double> gridCostOf(const YearRow &r, bool)
{
    return r.figures.gridCost;
}
std::optional<double> totalYieldOf(const YearRow &r, bool)
{
    return r.figures.totalYield;
}

// ---- the column tables ------------------------------------------------------------

// One column from column 2 on (0 is the year, 1 the month count). Titles
// may hold "{m}" (the medium), "{u}" (the unit), "{c}" (the currency text
// trimmed) and "{C}" (the currency text as stored).
struct ColumnLayout
{
    // Text of the upper title row; `title1` stands below it. Both are read as UTF-8, since they
    // hold signs such as "Ø".
    const char *title0;
    const char *title1;
    CellValue value;
    // Years and sums may differ: the water costs use format 6 in a year row and format 1 in the
    // sums row.
    int yearFormat; // index into NumberFormats
    int sumsFormat;
    bool withUnit = false;       // a blank and the unit follow the number
    const char *suffix = "";     // follows the number (" %")
    const char *sumsPrefix = ""; // goes before the number in the "Summen" row
    // A percentage or a quantity takes the format's decimal places but never
    // its currency sign.
    bool plainNumber = false;
};

// NumberFormats[index] := "%6." + the places of `row` of the medium's section + kind.
struct FormatRow
{
    // In the tables below `row` is `index` + 1 throughout: format 0 comes from row 1 of the
    // section.
    int index;
    int row;
    char kind; // 'n' number, 'm' money
};

// All that differs between the families on this screen. The grid's column count follows from
// `columns`, but isNegativeValueColumn names grid columns by fixed numbers, so a column put in
// between shifts what gets coloured.
struct ScreenFamily
{
    MediumFamily family;
    QList<FormatRow> formats;
    QList<ColumnLayout> columns;
    // fillDataScreen cuts this many entries off the end of the list, so these columns must stay
    // last.
    int wasteWaterColumns = 0; // the last ones, shown only with waste water
};

// Built on the first call and never changed, so pointers into it stay valid for the whole run. The
// entry at place n of `columns` stands in grid column n + 2.
const QList<ScreenFamily> &screenFamilies()
{
    static const QList<ScreenFamily> families = {
        {MediumFamily::Electricity,
         {{0, 1, 'n'}, {1, 2, 'm'}, {2, 3, 'm'}, {3, 4, 'm'}, {4, 5, 'm'}, {5, 6, 'm'}},
         {{"{m}", "Verbrauch", energyOf, 0, 0, true},
          {"{m}", " Kosten", shownCostsOf, 5, 5},
          {"{m}", "Abschlag", instalmentOf, 2, 2},
          {"Guthaben/", "Nachzahlung", creditOf, 4, 4},
          {"{m}", "Differenz", differenceOf, 5, 5},
          {"{m}", "% Differenz", percentOf, 0, 0, false, " %", "", true}}},
        {MediumFamily::Gas,
         {{0, 1, 'n'},
          {1, 2, 'm'},
          {2, 3, 'm'},
          {3, 4, 'm'},
          {4, 5, 'm'},
          {5, 6, 'm'},
          {6, 7, 'm'},
          {7, 8, 'm'},
          {8, 9, 'm'}},
         {{"{m}", "Verbrauch", energyOf, 0, 0, true},
          {"{m}", " Kosten", shownCostsOf, 8, 8},
          {"{m}", "Abschlag", instalmentOf, 2, 2},
          {"Guthaben/", "Nachzahlung", creditOf, 4, 4},
          {"{m}", "Differenz", differenceOf, 8, 8},
          {"{m}", "% Differenz", percentOf, 0, 0, false, " %", "", true}}},
        // Formats 8 and 9 stay as the water reader builds them.
        {MediumFamily::Water,
         {{0, 1, 'n'},
          {1, 2, 'm'},
          {2, 3, 'm'},
          {3, 4, 'm'},
          {4, 5, 'n'},
          {5, 6, 'm'},
          {6, 7, 'm'},
          {7, 8, 'm'},
          {10, 11, 'm'},
          {11, 12, 'm'},
          {12, 13, 'm'}},
         {{"{m}", "Verbrauch", energyOf, 4, 4, true},
          {"{m}", " Kosten", shownCostsOf, 6, 1},
          {"{m}", "Abschlag", instalmentOf, 3, 5},
          {"Guthaben/", "Nachzahlung", creditOf, 5, 5},
          {"{m}", "Differenz", differenceOf, 6, 5},
          {"{m}", "% Differenz", percentOf, 6, 5, false, " %", "", true},
          {"{c}/Schmutz-", "wasser", wasteWaterOf, 8, 8},
          {"{c}/Fläche", "Gesamt", areaChargeOf, 11, 11},
          {"Abwasser", "Gesamt", wasteWaterTotalOf, 12, 12}},
         3},
        {MediumFamily::OilPellet,
         {{0, 1, 'n'}, {1, 2, 'm'}, {2, 3, 'n'}, {3, 4, 'm'}, {4, 5, 'n'}, {5, 6, 'm'}},
         {{"{m}", "Verbrauch", consumptionOf, 0, 0, true},
          {"{m}", "Ø Kosten/{u}", averagePriceOf, 1, 1, false, "", "Ø "},
          {"{m}", "Kosten/Ges.", costOf, 3, 3},
          {"Verbrauch", "Ø/Monat", consumptionPerMonthOf, 0, 0, true},
          {"Kosten", "Ø/Monat", costsPerMonthOf, 3, 3},
          {"{m}", "Bestand", stockOf, 4, 4, true}}},
        {MediumFamily::Photovoltaics,
         {{0, 1, 'n'}, {1, 2, 'n'}, {2, 3, 'm'}, {3, 4, 'n'}, {4, 5, 'm'}, {5, 6, 'm'}},
         {{"kWh", "Erzeugung", consumptionOf, 0, 0},
          {"kWh", "Einspeisung", feedInOf, 1, 1},
          {"kWh", "Verbrauch", selfConsumptionOf, 5, 5, false, "", "", true},
          {"kWh", "Netzbezug", gridPurchaseOf, 3, 3},
          {"kWh", "Gesamtverbr.", totalConsumptionOf, 0, 0},
          {"{C}", "Einspeisung", feedInIncomeOf, 4, 5},
          {"{C}", "Verbrauch", selfConsumptionValueOf, 5, 5},
          {"{C}", "Netz", gridCostOf, 5, 5},
          {"{C}", "Gesamtertrag", totalYieldOf, 5, 5}}},
    };
    return families;
}

// nullptr means the family has no table; the callers then load no formats and build no screen.
const ScreenFamily *screenFamily(MediumFamily family)
{
    for (const ScreenFamily &f : screenFamilies())
        if (f.family == family)
            return &f;
    return nullptr;
}

// The placeholders are replaced with case taken into account, which keeps "{c}" and "{C}" apart.
// With the unit "Kg", "Ø Kosten/{u}" becomes "Ø Kosten/Kg".
QString titleText(const char *title, const DataScreenInput &in, const QString &unit)
{
    QString text = QString::fromUtf8(title);
    text.replace(QLatin1String("{m}"), in.medium);
    text.replace(QLatin1String("{u}"), unit);
    text.replace(QLatin1String("{c}"), in.currencyText.trimmed());
    text.replace(QLatin1String("{C}"), in.currencyText);
    return text;
}

QString cellText(const ColumnLayout &column, const YearRow &row, bool sumsRow, const DataScreenInput &in,
                 const QString &unit)
{
    const std::optional<double> value = column.value(row, sumsRow);
    // Without a value the cell stays wholly empty: no prefix, suffix or unit is left standing
    // alone.
    if (!value)
        return {};
    QString pattern = in.numberFormats.at(std::size_t(sumsRow ? column.sumsFormat : column.yearFormat));
    // The last letter alone makes a pattern money or number, so swapping it keeps the decimal
    // places: "%6.2m" becomes "%6.2n". The water percentage relies on this, as its formats 6 and 5
    // are money formats.
    if (column.plainNumber && pattern.endsWith(u'm'))
        pattern.back() = u'n';
    QString text = kz::de::format(pattern, {*value}) + QString::fromUtf8(column.suffix);
    if (sumsRow)
        text.prepend(QString::fromUtf8(column.sumsPrefix));
    // Comes last, so the unit follows the suffix too. A medium without a unit gets no trailing
    // blank.
    if (column.withUnit && !unit.isEmpty())
        text += u' ' + unit;
    return text;
}

// `first` is the text of column 0, a year or "Summen". `sumsRow` picks the format and the prefix,
// and some value functions answer differently for it.
void writeRow(FilterGridCore &grid, int at, const QString &first, const YearRow &row, bool sumsRow,
              const QList<ColumnLayout> &columns, const DataScreenInput &in, const QString &unit)
{
    grid.SetCells(0, at, first);
    grid.SetCells(1, at, kz::de::format(QStringLiteral("%6d"), {row.figures.countedMonths}));
    for (int c = 0; c < columns.size(); ++c)
        grid.SetCells(2 + c, at, cellText(columns[c], row, sumsRow, in, unit));
}

} // namespace

// `leftOut` holds places in `records`, so both must come from the same read of the book. With
// nothing left out the message is empty.
QString leftOutYearsMessage(const QString &bookName, const QList<BookRecord> &records, const QList<int> &leftOut)
{
    if (leftOut.isEmpty())
        return {};
    constexpr int kNamed = 10;
    QString text =
        QStringLiteral("Im Kolvanderigbuch \"%1\" liegt das Jahr dieser Datensätze außerhalb von 1 bis 9999.\n"
                       "Sie bleiben gespeichert, werden aber in keiner Jahresübersicht und keiner "
                       "Berechnung gezählt:\n")
            .arg(bookName);
    // Ten records at most are named: 12 left out give ten lines and then "... und 2 weitere".
    for (qsizetype i = 0; i < leftOut.size() && i < kNamed; ++i) {
        const BookRecord &r = records.at(leftOut[i]);
        // Places count from 0, the shown numbers from 1: place 4 appears as "Datensatz 5".
        text += QStringLiteral("\nDatensatz %1: %2 %3").arg(leftOut[i] + 1).arg(r.monthName().trimmed()).arg(r.year());
    }
    if (leftOut.size() > kNamed)
        text += QStringLiteral("\n... und %1 weitere").arg(leftOut.size() - kNamed);
    return text;
}

// Does more than read: it also refreshes the book statistics and the shared number formats, so
// other windows depend on this call.
DataScreenInput readDataScreenInput()
{
    const auto &fh = kz::datafiles::fileHelpers();
    const kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
    DataScreenInput in;
    in.bookName = fh.ActiveBookName;
    in.bookExtension = fh.ActiveBookExtension;
    in.medium = fh.ActiveMedium;
    in.currencyText = o.currencyText();
    in.phRecordingMode = o.phRecordingMode();
    in.withWasteWater = o.waterWithWasteWater() == 1;
    in.currentYear = kz::clock::today().year();
    // Kept apart from the records, since an empty record list alone does not tell a missing file
    // from an empty or unreadable one.
    in.bookExists = !fh.ActiveBookName.isEmpty() && kz::recordfile::exists(kz::datafiles::activeBookPath());
    if (!fh.ActiveBookName.isEmpty()) {
        // The statistics the other windows read after a refresh, from the one read of the book.
        if (auto records = kz::datafiles::readBookRecords(kz::datafiles::activeBookPath())) {
            // The move comes first; the count below must therefore use `in.records`, not the list
            // that was moved from.
            in.records = std::move(*records);
            kz::datafiles::CountBookRecordsOf(in.records);
        } else {
            kz::datafiles::CountBookRecords();
        }
        in.supplier = kz::calculation::readActiveSupplierData();
    }

    auto &captions = kz::captions::captionsState();
    const auto *medium = kz::datafiles::mediumForName(in.medium);
    const ScreenFamily *family = medium ? screenFamily(medium->family) : nullptr;
    const auto file = kz::captions::displayFileForMedium(in.medium);
    if (family && file) {
        // Has to run before the loop, which takes its patterns from the display settings.
        kz::captions::readDisplaySettings(in.medium);
        // Overwrites just the places the family lists; the others keep their earlier content. The
        // waste-water column of the water table shows such a place, format 8.
        for (const FormatRow &f : family->formats)
            captions.NumberFormats.at(std::size_t(f.index)) =
                captions.DisplaySettings.patternOf(file->section, f.row, QChar::fromLatin1(f.kind));
    }
    // Taken after the loop, so the input carries the patterns just set.
    in.numberFormats = captions.NumberFormats;
    return in;
}

// Reads the book's data from `in`, but colours, row height and the lists of books already told
// from shared state. An unknown medium or a family without a table returns before the grid is
// touched.
DataScreenBuild fillDataScreen(FilterGridCore &grid, const DataScreenInput &in)
{
    DataScreenBuild build;
    const auto *medium = kz::datafiles::mediumForName(in.medium);
    const ScreenFamily *family = medium ? screenFamily(medium->family) : nullptr;
    if (!family)
        return build;
    build.built = true;
    build.caption = QStringLiteral("Daten Ihrer Energiedatei ") + in.bookName;

    const kz::calculation::BookContext context =
        kz::calculation::bookContext(in.medium, in.supplier, in.phRecordingMode, in.withWasteWater)
            .value_or(kz::calculation::BookContext{});
    YearSummary summary = kz::calculation::summariseYears(in.records, context, in.currentYear);
    // A book file that is gone shows no year, only the zero sums.
    if (!in.bookExists)
        summary.years.clear();
    // A copy, because the family table is shared and the waste-water columns may be cut off. Water
    // then keeps 6 of its 9 columns; the other families have a count of 0 and lose none.
    QList<ColumnLayout> columns = family->columns;
    if (!in.withWasteWater)
        columns.resize(columns.size() - family->wasteWaterColumns);
    // Fixed per medium, or chosen in the book's supplier data.
    const QString unit =
        kz::datafiles::unitText(*medium, kz::datafiles::UnitPlace::DataScreen, in.supplier).value_or(QString());

    CalculationState &st = calculationState();
    st.BookFirstMonth = summary.firstMonthName;
    st.BookLastMonth = summary.lastMonthName;
    // An empty book gives an empty text, so that no year number stands for a year that does not
    // exist.
    st.BookLastYearText = in.records.isEmpty() ? QString() : QString::number(summary.lastRecordYear);

    const int columnCount = 2 + int(columns.size());
    // Row numbers count from 0: with three years the sums stand in row 2 + 3 = 5 and the grid gets
    // 6 rows.
    const int sumsRow = kTitleRows + int(summary.years.size());
    // Must come before the first SetCells, since it empties every row.
    prepareViewGrid(grid, columnCount, kTitleRows, sumsRow + 1);

    grid.SetCells(0, 0, QStringLiteral("  Jahr  "));
    grid.SetCells(0, 1, QString());
    grid.SetCells(1, 0, QStringLiteral("Anzahl"));
    grid.SetCells(1, 1, QStringLiteral("Monate"));
    for (int c = 0; c < columns.size(); ++c) {
        grid.SetCells(2 + c, 0, titleText(columns[c].title0, in, unit));
        grid.SetCells(2 + c, 1, titleText(columns[c].title1, in, unit));
    }
    int at = kTitleRows;
    // After the loop `at` has moved past the last year and equals `sumsRow`.
    for (const YearRow &row : summary.years)
        writeRow(grid, at++, QString::number(row.year), row, false, columns, in, unit);
    // "Summen" has exactly six letters, so the width of 6 adds no blanks. FindSummenRow compares
    // the cell with the bare word and would miss a padded one.
    writeRow(grid, at, kz::de::format(QStringLiteral("%6s"), {QStringLiteral("Summen")}), summary.totals, true, columns,
             in, unit);
    // The index of the sums row, one less than the number of rows written.
    st.GridRowCounter = at;

    // Goes before the NewColFeatures1 calls: it gives every column a general data alignment, which
    // they then replace.
    applyViewColumnLook(grid);
    NewColFeatures1(grid, 0, kAlignLeft, u' ');
    NewColFeatures1(grid, 1, kAlignCentre, u'I');
    for (int c = 2; c < columnCount; ++c)
        NewColFeatures1(grid, c, kAlignRight, u'C');
    applyViewDrawingStyle(grid);
    grid.SetSortMouseEd(true);
    grid.ColInfo_Set(-1);
    grid.RowDeleteEmpty();
    const std::int32_t rowHeight = kz::datafiles::fileHelpers().Options.tableRowHeight();
    grid.SetDefaultRowHeight(kz::usableStored(rowHeight, 10, kz::kMaxRowHeight, 21));
    // Stands after the texts and fonts are set, because the widths depend on both.
    grid.ColSetMaxWidths(false, false, true);

    // The extension belongs to the key, so books that share a name but not the extension are told
    // about separately.
    const QString bookFile = in.bookName + in.bookExtension;
    if (in.bookExists && !st.ReadOnlyBooksTold.contains(bookFile)) {
        const QString path = kz::datafiles::activeBookPath();
        // The book is noted only when there is a refusal. A writable book is asked again at the
        // next fill, so one that turns read-only later is still reported.
        if (const QString refusal = kz::datafiles::bookWriteRefusal(path); !refusal.isEmpty()) {
            st.ReadOnlyBooksTold.append(bookFile);
            build.readOnlyMessage = refusal;
            const auto bytes = kz::recordfile::readBytes(path);
            // Bytes that could not be read give no offer; the test before `&&` also guards the
            // dereference.
            build.offerConversion = bytes && kz::datafiles::isOldBookLayout(*bytes);
        }
    }
    // Told once per book until the calculation state is reset, which empties the list.
    if (!summary.leftOut.isEmpty() && !st.LeftOutYearsTold.contains(bookFile)) {
        st.LeftOutYearsTold.append(bookFile);
        build.leftOutMessage = leftOutYearsMessage(bookFile, in.records, summary.leftOut);
    }

    // Both versions must be below 600: supplier data of 599 with a last entry of 600 give no
    // warning. Unlike the two messages above, this one is not remembered and comes back at each
    // fill.
    build.versionWarning = family->family == MediumFamily::Photovoltaics && !in.records.isEmpty() &&
                           in.supplier.supplierDataVersion() < kFirstCompatiblePvVersion &&
                           summary.lastEnteredByVersion < kFirstCompatiblePvVersion;
    return build;
}

// Adds the colours and the row height to the input, because fillDataScreen takes them from the
// shared helpers. A stamp of the input alone would miss a change in them.
DataScreenStamp dataScreenStamp(DataScreenInput input)
{
    const auto &fh = kz::datafiles::fileHelpers();
    return {std::move(input), fh.FarbRec.bytes(), fh.Options.tableRowHeight()};
}

DataScreenBuild buildDataScreen(FilterGridCore &grid)
{
    return fillDataScreen(grid, readDataScreenInput());
}

namespace {

// Changes the text in place: "März" becomes "03". A text that gives no month number stays as it
// is.
void monthNameToNumberText(QString &month)
{
    if (const int number = kz::de::monthNumber(month))
        month = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

// Works on the shared state, where the next fill of the data screen puts the month name back. The
// call has to be repeated after a refresh.
void Monat()
{
    monthNameToNumberText(calculationState().BookFirstMonth);
}

// The counterpart for the last month; neither call depends on the other.
void Monat_ende()
{
    monthNameToNumberText(calculationState().BookLastMonth);
}

// ---- the grid of both views -----------------------------------------------------------

void prepareViewGrid(FilterGridCore &grd, int columns, int titleRows, int rows)
{
    // Dropped before the column count changes, as the new table may not have the columns last
    // sorted by.
    grd.SetSortierCols(QString());
    grd.SetColCount(columns);
    kz::grid::ColFont font = grd.Font();
    font.Font.setBold(false);
    font.Font.setItalic(false);
    font.Font.setUnderline(false);
    grd.SetFont(font);
    grd.ClearGrid(true);
    // Leaves one row below the titles while the fixed rows are set, whatever the grid had before:
    // with 2 title rows it goes to 3 rows, fixes 2 and then takes the final count. `rows` includes
    // the titles, so it should exceed `titleRows`.
    grd.SetRowCount(titleRows + 1);
    grd.SetFixedRows(titleRows);
    grd.SetRowCount(rows);
    // ClearGrid keeps the title rows, and the other view may have had more.
    for (int r = 0; r < rows; ++r)
        grd.SetRowText(r, QString());
    // Forgets the widths of the view shown before, so they do not carry over to the new columns.
    for (int c = 0; c < columns; ++c)
        grd.SetColWidths(c, 0);
}

// ---- column looks -----------------------------------------------------------------

void NewColFeatures(FilterGridCore &grd, int aCol, const QString &fdname, const QString &ftname, int ausr, int tausr,
                    TColor dacl, TColor ftcl, TColor tcol, TColor tscl, int fdsize, int ftsize)
{
    // The look is filled by position, title part first. By the caller's values `tscl` is the
    // title's font colour and `ftcl` that of the data, so the two are easily swapped.
    kz::grid::applyColumnLook(grd, aCol, {ftname, ftsize, tscl, tcol, fdname, fdsize, ftcl, dacl, tausr});
    kz::grid::TColInfo *ci = grd.GetColInfoC(aCol);
    // Set on the column itself, because the look above carries only the title alignment `tausr`.
    ci->DatAlign = ausr;
    // Measured from the texts when the settings are applied.
    ci->Width = 0;
}

void NewColFeatures1(FilterGridCore &grd, int acol, int ausr, QChar typ)
{
    kz::grid::setColumnKind(grd, acol, ausr, typ);
}

void applyViewColumnLook(FilterGridCore &grd)
{
    const kz::datafiles::TFarbRec &c = kz::datafiles::fileHelpers().FarbRec;
    // Left for the first four columns and centred for the rest is just a starting point;
    // fillDataScreen sets its own data alignment per column afterwards.
    for (int col = 0; col < grd.ColCount(); ++col)
        NewColFeatures(grd, col, c.dataScreenDataFont(), c.dataScreenTitleFont(), col < 4 ? kAlignLeft : kAlignCentre,
                       kAlignCentre, c.dataScreenDataColor(), c.dataScreenDataFontColor(), c.dataScreenTitleColor(),
                       c.dataScreenTitleFontColor(), c.dataScreenDataSize(), c.dataScreenTitleSize());
}

void applyViewDrawingStyle(FilterGridCore &grd)
{
    const kz::datafiles::TFarbRec &c = kz::datafiles::fileHelpers().FarbRec;
    // The title and data switches work separately, and only the value 1 turns either on. The
    // gradient starts in the title colour, the same one the fixed cells get.
    grd.SetDrawingStyle(c.dataScreenTitle3D() == 1 ? kz::grid::gdsGradient : kz::grid::gdsClassic);
    grd.SetFixedColor(c.dataScreenTitleColor());
    grd.SetGradientEndColor(c.dataScreenGradientEnd());
    grd.SetGradientToAllCells(c.dataScreenData3D() == 1);
    grd.SetColor(c.dataScreenDataColor());
    grd.SetGradientStartColor(c.dataScreenTitleColor());
    grd.SetSelectRowColor(c.selectedRowColor());
}

// Looks for the exact text in column 0 and returns -1 for a grid without a sums row, so callers
// must test the result before using it.
int FindSummenRow(const FilterGridCore &grd)
{
    for (int r = 0; r < grd.RowCount(); ++r)
        if (grd.Cells(0, r) == u"Summen")
            return r;
    return -1;
}

// ---- hooks ------------------------------------------------------------------------

namespace {

// Both columns belong to the appointment overview and are read only in main view mode 2.
constexpr int kAppointmentDateColumn = 4;
constexpr int kAppointmentLeadColumn = 6;

// These are grid columns, counted with the year and the month count. For electricity, gas and
// water 6 and 7 are the difference and its percentage; for photovoltaics 9 is the grid cost.
bool isNegativeValueColumn(int col)
{
    return col == 6 || col == 7 || col == 9;
}

// Replaces brush and font set earlier, so it has to run after the row colours. A selected cell
// keeps the data colour and loses the bold type.
void highlight(TGridCanvas &can, TGridDrawState state, const kz::datafiles::TFarbRec &c)
{
    const bool selected = state.testFlag(kz::grid::gdSelected);
    can.BrushColor = selected ? c.dataScreenDataColor() : c.expiredColor();
    can.FontColor = c.dataScreenDataFontColor();
    can.Font.setBold(!selected);
}

// An appointment's lead time has begun, or its day is past.
bool leadTimeBegun(const FilterGridCore &g, int row)
{
    const QDate date = kz::grid::Tools::valueToDate(g.CellAsDate(kAppointmentDateColumn, row));
    // With 5 days' lead an appointment on 20 May counts from 15 May on, and still does once the
    // day is past. A cell without a valid date never counts.
    return date.isValid() && date.addDays(-g.CellAsInteger(kAppointmentLeadColumn, row)) <= kz::clock::today();
}

// Later steps win over earlier ones: first the font of the current row, then the alternating
// background, last the highlight of a negative value or a near appointment.
void rowColours(FilterGridCore *g, int &, TGridCanvas &can, int col, int row, TGridDrawState state)
{
    const kz::datafiles::TFarbRec &c = kz::datafiles::fileHelpers().FarbRec;
    const kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
    const auto currentRowFont = [&] {
        if (((g->Options() & kz::grid::goRowSelect) && row == g->Row()) || state.testFlag(kz::grid::gdFocused))
            can.FontColor = c.selectedRowFontColor();
    };
    currentRowFont();
    const TGridDrawState plain = kz::grid::gdSelected | kz::grid::gdFocused | kz::grid::gdFixed;
    // Colours even rows only; with two title rows the first year stands in row 2 and is coloured.
    // Column 0 and selected, focused or fixed cells keep their brush.
    if (row > 0 && col > 0 && !(state & plain) && row % 2 == 0)
        can.BrushColor = o.dataScreenAltRowsOn() == 1 ? c.dataScreenAltRowColor() : c.tableDataColor();
    const bool dataRow = row >= g->FixedRows();
    // The cell is read as a number last, after the cheaper tests, so title texts are never taken
    // for values.
    if (o.negativeValuesInColour() == 1 && o.mainViewMode() == 1 && dataRow && isNegativeValueColumn(col) &&
        g->CellAsFloat(col, row) < 0)
        highlight(can, state, c);
    if (o.appointmentNearnessColours() == 1 && o.mainViewMode() == 2) {
        currentRowFont();
        // `dataRow` is tested first, so a title is never read as a date.
        if (dataRow && col == kAppointmentDateColumn && leadTimeBegun(*g, row))
            highlight(can, state, c);
    }
}

} // namespace

// Both sort hooks share one text through the shared pointer, which lives as long as either hook
// does.
void installMainViewHooks(FilterGridCore &grd)
{
    // The "Summen" row waits outside the grid while the year rows are sorted.
    auto saved = std::make_shared<QString>();
    grd.OnSort = [saved](FilterGridCore *g, QString &) {
        // Emptied first, so a row kept from a sort that never ended is not added to this one.
        saved->clear();
        // Leaves out -1, when there is no sums row, and row 0, which is a title row. The text is
        // copied before the row is deleted.
        if (const int row = FindSummenRow(*g); row > 0) {
            *saved = g->RowText(row);
            g->RowDelete(row);
        }
    };
    grd.OnSortEnd = [saved](FilterGridCore *g, QString &) {
        if (saved->isEmpty())
            return;
        // Taking the text out also empties the store, so a second end of sorting cannot add the
        // row twice.
        const QString row = std::exchange(*saved, QString());
        // The row count is the index just behind the last row, so the sums come back at the bottom
        // whatever the sort order.
        g->RowAdd(g->RowCount(), row);
    };
    grd.RowColorProc = rowColours;
}

} // namespace kz::calculation
