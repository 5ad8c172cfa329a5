// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/record_table_logic.h"

#include "calculation/period_engine.h"
#include "captions/caption_record.h"
#include "captions/captions_state.h"
#include "captions/display_settings.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "platform/cp1252.h"
#include "platform/german_format.h"
#include "platform/record_file.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <utility>

using kz::datafiles::DisplaySection;
using kz::datafiles::FieldFamily;

namespace kz::records {

using kz::captions::DisplaySettingsRecord;

const QString kNumberHeading = QStringLiteral("  Nr.  ");
// The 29 blanks form a second line in the place where kNoDataEnterMessage has its request to enter
// data.
const QString kNoDataMessage = QStringLiteral("      Keine Daten vorhanden. \n") + QString(29, u' ');
const QString kNoDataEnterMessage = QStringLiteral("      Keine Daten vorhanden. \n Bitte geben Sie Ihre Daten ein. ");

namespace {

// The number patterns of the display settings, each built once per table
// rather than once per cell.
class PatternCache
{
public:
    // The settings are kept by reference and must outlive the cache. One cache serves one display
    // section, which is why the section is not part of the lookup key.
    PatternCache(const DisplaySettingsRecord &settings, DisplaySection section)
        : m_settings(settings), m_section(section)
    {
    }
    // Returns a reference into the hash. A later lookup that inserts a new pattern may move the
    // entries, so the result has to be used at once, as CellInput::num does, and not stored.
    const QString &operator()(int row, QChar kind) const
    {
        const std::pair<int, char16_t> key{row, kind.unicode()};
        auto known = m_known.constFind(key);
        if (known == m_known.cend())
            known = m_known.insert(key, m_settings.patternOf(m_section, row, kind));
        return *known;
    }

private:
    const DisplaySettingsRecord &m_settings;
    DisplaySection m_section;
    // Mutable because the cells see the cache through a const reference, while the first lookup of
    // a pattern still has to store it.
    mutable QHash<std::pair<int, char16_t>, QString> m_known;
};

// What a cell of one record is built from.
struct CellInput
{
    // The references here, like those to the patterns and the memo, are borrowed from
    // buildRecordTable. A CellInput is made for one pass of its record loop and must not be kept
    // beyond that.
    const BookRecord &record;
    int number;         // 1-based place in the book
    double reading;     // the effective meter reading
    double consumption; // of the month
    const PatternCache &patterns;
    QChar priceKind;    // electricity-type table: "m" for gas prices
    QString unit;       // electricity-type and water: behind readings; others: UnitText
    QString spacedUnit; // " " + unit
    std::int32_t phRecordingMode;

    // Not const, so that cell functions taking a const CellInput can still use the one memo shared
    // by the whole table.
    kz::de::FormatMemo &memo;

    // `row` and `kind` choose a pattern of the display settings. They are independent of the
    // caption slot in the column's heading.
    QString num(double value, int row, QChar kind, const QString &suffix = {}) const
    {
        return memo(patterns(row, kind), value, suffix);
    }
    // For cells whose pattern is written in the layout itself and does not come from the display
    // settings.
    QString formatted(const QString &pattern, const QVariant &value) const { return memo(pattern, value); }
};

struct Heading
{
    // Decides where headingText looks: Fixed uses `text`, Slot the captions of the medium,
    // SupplierSlot the supplier captions. Only a Slot heading can make its column disappear by
    // being empty.
    enum Kind { Fixed, Slot, SupplierSlot };
    Kind kind;
    int slot;
    // Null unless the kind is Fixed. It is read as UTF-8 and not copied, so it should point to a
    // string literal.
    const char *text;
};

constexpr Heading fixed(const char *text)
{
    return {Heading::Fixed, 0, text};
}
constexpr Heading slot(int n)
{
    return {Heading::Slot, n, nullptr};
}
constexpr Heading supplierSlot(int n)
{
    return {Heading::SupplierSlot, n, nullptr};
}

using CellText = QString (*)(const CellInput &);

struct ColumnLayout
{
    Heading heading;
    QChar type;
    int alignment;
    // A plain function pointer, which the captureless lambdas convert to. buildRecordTable
    // compares it with the named year and month functions to assign the column role, so a year or
    // month column written as a lambda would get ColumnRole::Other and lose the combined sort.
    CellText cell;
    bool wasteWater = false; // dropped with the waste-water switch off
};

struct FamilyTable
{
    FieldFamily family;
    // Caption slot of the record's comment. It becomes the table's noteCaption and has no column
    // of its own.
    int noteSlot;
    QList<ColumnLayout> columns;
};

// Cells the families share.
QString numberCell(const CellInput &c)
{
    return c.formatted(QStringLiteral("%4d"), c.number);
}
QString mediumCentred(const CellInput &c)
{
    return c.formatted(QStringLiteral("%7s"), c.record.medium());
}
QString mediumLeft(const CellInput &c)
{
    return c.formatted(QStringLiteral("%-10s"), c.record.medium());
}
QString yearCell(const CellInput &c)
{
    return c.formatted(QStringLiteral("%4d"), c.record.year());
}
QString yearNoDecimals(const CellInput &c)
{
    return c.formatted(QStringLiteral("%4.0d"), c.record.year());
}
QString monthAsStored(const CellInput &c)
{
    return c.record.monthName();
}
// The padded form of monthAsStored. calendarMonthSortKey trims the cell text first, so both forms
// of a month get the same sort key.
QString monthLeft(const CellInput &c)
{
    return c.formatted(QStringLiteral("%-10s"), c.record.monthName());
}
QString providerCell(const CellInput &c)
{
    return c.formatted(QStringLiteral("%-10s"), c.record.supplier());
}

// The columns the electricity-type and water tables begin with: number,
// medium, year, month and the meter reading; `rest` follows.
QList<ColumnLayout> meterColumns(std::initializer_list<ColumnLayout> rest)
{
    // Number and Energieart have fixed headings and stay in the table, while year, month and
    // reading each go when their caption is empty. Column indexes in the finished table can
    // therefore differ from the positions here.
    QList<ColumnLayout> columns = {
        {fixed("  Nr.  "), u'I', kAlignRight, numberCell},
        {fixed("Energieart"), u' ', kAlignCentre, mediumCentred},
        {slot(3), u' ', kAlignLeft, yearCell},
        {slot(2), u'I', kAlignLeft, monthAsStored},
        {slot(4), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.reading, 1, u'n', c.unit); }},
    };
    columns.append(QList<ColumnLayout>(rest));
    return columns;
}

// Built on the first call and kept until the program ends, so buildRecordTable can hold pointers
// to its columns. The price takes its pattern kind from the record input because gas uses another
// one than the other energy media.
const FamilyTable &energyTable()
{
    static const FamilyTable familyTable{
        FieldFamily::Energy, 10,
        meterColumns({
            {fixed("Verbrauch"), u'C', kAlignRight,
             [](const CellInput &c) { return c.num(c.consumption, 1, u'n', c.unit); }},
            {slot(5), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.record.price(), 2, c.priceKind); }},
            {slot(6), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.record.instalment(), 3, u'n'); }},
            {slot(7), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.record.baseFee(), 4, u'n'); }},
            {slot(8), u' ', kAlignLeft,
             [](const CellInput &c) { return c.num(c.record.creditOrBackPayment(), 5, u'n'); }},
            {slot(9), u' ', kAlignLeft, providerCell},
        })};
    return familyTable;
}

// Several columns may share a pattern row: slots 24, 25 and 27 all use row 10. Changing that row
// in the display settings changes all three columns. The columns ending in `true` depend on the
// waste-water switch.
const FamilyTable &waterTable()
{
    static const FamilyTable familyTable{
        FieldFamily::Water, 10,
        meterColumns({
            {fixed("Verbrauch"), u'C', kAlignRight,
             [](const CellInput &c) { return c.num(c.consumption, 2, u'n', c.unit); }},
            {supplierSlot(11), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.record.price(), 3, u'm'); }},
            {slot(6), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.record.instalment(), 4, u'm'); }},
            {slot(7), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.record.baseFee(), 5, u'm'); }},
            {slot(8), u' ', kAlignRight,
             [](const CellInput &c) { return c.num(c.record.creditOrBackPayment(), 6, u'm'); }},
            {slot(9), u'C', kAlignLeft, providerCell},
            {slot(23), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.record.wasteWaterFee(), 8, u'm'); },
             true},
            {slot(24), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.record.wasteWaterSum(), 10, u'm'); },
             true},
            {slot(25), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.record.areaPrice(), 10, u'm'); },
             true},
            {slot(26), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.record.area(), 11, u'm'); }, true},
            {slot(27), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.record.areaCharge(), 10, u'm'); },
             true},
            {slot(28), u'C', kAlignRight,
             [](const CellInput &c) { return c.num(c.record.wasteWaterTotal(), 13, u'm'); }, true},
        })};
    return familyTable;
}

// " " + UnitText behind a quantity.
QString withUnit(const CellInput &c, double value, int row)
{
    return c.num(value, row, u'n', c.spacedUnit);
}

// "Kosten" is worked out for each cell as amount times price per unit, so 500 at 0.80 gives 400.
// The purchase cost in slot 7 is the stored value instead; both use pattern row 4.
const FamilyTable &oilPelletTable()
{
    static const FamilyTable familyTable{
        FieldFamily::OilPellet,
        9,
        {
            {fixed("  Nr.  "), u'I', kAlignRight, numberCell},
            {slot(1), u' ', kAlignLeft, mediumLeft},
            {slot(3), u'I', kAlignLeft, yearNoDecimals},
            {slot(2), u' ', kAlignLeft, monthLeft},
            // The amount is a tank reading in meter mode: no unit behind it then.
            {slot(4), u' ', kAlignRight,
             [](const CellInput &c) {
                 if (c.phRecordingMode == 0)
                     return withUnit(c, c.record.amount(), 1);
                 if (c.phRecordingMode == 1)
                     return c.num(c.record.amount(), 1, u'n');
                 // In other modes the cell is blank but the column stays, so the row keeps its
                 // cell count.
                 return QString();
             }},
            {slot(5), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.record.pricePerUnit(), 2, u'm'); }},
            {fixed("Kosten"), u'C', kAlignRight,
             [](const CellInput &c) { return c.num(c.record.amount() * c.record.pricePerUnit(), 4, u'm'); }},
            {slot(6), u'C', kAlignRight, [](const CellInput &c) { return withUnit(c, c.record.purchasedAmount(), 3); }},
            {slot(7), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.record.purchaseCost(), 4, u'm'); }},
            {slot(8), u'D', kAlignCentre,
             [](const CellInput &c) { return c.formatted(QStringLiteral("%-10s"), c.record.purchaseDate()); }},
            {slot(10), u'C', kAlignRight, [](const CellInput &c) { return withUnit(c, c.record.currentStock(), 5); }},
            {slot(11), u' ', kAlignLeft, providerCell},
        }};
    return familyTable;
}

// Slot numbers have a meaning only within their family: here slot 2 heads the year and slot 3 the
// month, the reverse of the other tables. Grid cost and base fee share pattern row 5.
const FamilyTable &photovoltaicsTable()
{
    static const FamilyTable familyTable{
        FieldFamily::Photovoltaics,
        11,
        {
            {fixed("  Nr.  "), u'I', kAlignRight, numberCell},
            {slot(1), u' ', kAlignLeft, mediumLeft},
            {slot(2), u'I', kAlignLeft, yearNoDecimals},
            {slot(3), u' ', kAlignLeft, monthLeft},
            {slot(4), u' ', kAlignRight, [](const CellInput &c) { return withUnit(c, c.record.yieldReading(), 1); }},
            {slot(5), u'C', kAlignRight, [](const CellInput &c) { return withUnit(c, c.record.feedInReading(), 2); }},
            {slot(6), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.record.feedInTariff(), 3, u'm'); }},
            {slot(7), u'C', kAlignRight, [](const CellInput &c) { return withUnit(c, c.record.gridReading(), 4); }},
            {slot(8), u'C', kAlignRight, [](const CellInput &c) { return c.num(c.record.gridCostPerKwh(), 5, u'm'); }},
            // No caption slot belongs to the base fee of a photovoltaics book.
            {fixed("Grundpreis"), u' ', kAlignRight,
             [](const CellInput &c) { return c.num(c.record.baseFee(), 5, u'm'); }},
            {slot(9), u' ', kAlignLeft,
             [](const CellInput &c) { return c.formatted(QStringLiteral("%-10s"), c.record.other1()); }},
            {slot(10), u' ', kAlignLeft,
             [](const CellInput &c) { return c.formatted(QStringLiteral("%-10s"), c.record.other2()); }},
        }};
    return familyTable;
}

const FamilyTable &familyTableOf(FieldFamily family)
{
    switch (family) {
    case FieldFamily::Water:
        return waterTable();
    case FieldFamily::OilPellet:
        return oilPelletTable();
    case FieldFamily::Photovoltaics:
        return photovoltaicsTable();
    case FieldFamily::Energy:
        // Energy leaves the switch for the return below, which also catches a value outside the
        // enumeration.
        break;
    }
    return energyTable();
}

// The patterns the fill keeps in CalcFormat1 to CalcFormat13.
QList<std::pair<int, QString>> builtFormats(FieldFamily family, const RecordTableInput &input, DisplaySection section)
{
    QList<std::pair<int, QString>> formats;
    const DisplaySettingsRecord &s = input.displaySettings;
    if (family == FieldFamily::Energy) {
        // The same choice as in buildRecordTable, which passes it to the price cells; the two must
        // stay in step.
        const QChar priceKind = section == DisplaySection::Gas ? u'm' : u'n';
        for (int row = 1; row <= 5; ++row)
            formats.append({row, s.patternOf(section, row, row == 2 ? priceKind : u'n')});
    } else if (family == FieldFamily::Water) {
        for (int row = 1; row <= 13; ++row)
            formats.append({row, s.patternOf(section, row, row <= 2 ? u'n' : u'm')});
    }
    return formats;
}

QString headingText(const Heading &h, const RecordTableInput &input)
{
    switch (h.kind) {
    case Heading::Fixed:
        return QString::fromUtf8(h.text);
    case Heading::Slot:
        return input.captions.caption(h.slot);
    case Heading::SupplierSlot:
        return input.supplierCaptions.caption(h.slot);
    }
    return {};
}

// Emptying an input caption takes away the column it heads. The waste-water
// columns go with their switch only (a new water caption file leaves their
// captions empty), and the water price column keeps its supplier caption.
bool columnShown(const ColumnLayout &column, const RecordTableInput &input)
{
    if (column.wasteWater)
        return input.wasteWater;
    return column.heading.kind != Heading::Slot || !headingText(column.heading, input).isEmpty();
}

} // namespace

// Reads the same trait by which buildRecordTable picks its layout, so both agree on the family of
// a medium.
std::optional<FieldFamily> tableFamilyForMedium(const QString &medium)
{
    return kz::datafiles::traitOf(medium, &kz::datafiles::MediumTraits::recordTable);
}

// Walks the book in stored order, handing each record's effective reading on as the previous one
// of the next. The result has one entry per record, at the same index, so it needs the complete,
// unfiltered book.
QList<double> bookConsumptions(const QList<BookRecord> &records)
{
    QList<double> out;
    out.reserve(records.size());
    // The first record has no predecessor and is calculated with a previous reading of 0.
    double previous = 0;
    for (const BookRecord &r : records) {
        const double reading = kz::calculation::effectiveReading(r);
        out.append(kz::calculation::meterConsumption(reading, kz::calculation::initialReading(r), previous));
        previous = reading;
    }
    return out;
}

// Picks the layout from the medium, drops hidden columns, then formats one row per included
// record. Gives no table if the medium is unknown or has no record table. Rows, recordNumbers and
// consumptions grow together, so one index serves all three; the cells of a row follow the order
// of table.columns.
std::optional<RecordTable> buildRecordTable(const RecordTableInput &input)
{
    const auto *medium = kz::datafiles::mediumForName(input.medium);
    if (!medium || !medium->recordTable)
        return std::nullopt;
    const auto family = medium->recordTable;
    const FamilyTable &familyTable = familyTableOf(*family);
    const DisplaySection section = medium->displaySection;
    // The unit behind readings and quantities; a heating-oil unit out of range leaves UnitText.
    const QString unit = kz::datafiles::unitText(*medium, kz::datafiles::UnitPlace::RecordTable, input.supplierData)
                             .value_or(input.unitText);
    const bool meters = *family == FieldFamily::Energy || *family == FieldFamily::Water;

    RecordTable table;
    table.family = *family;
    // The prefix has 17 characters, so the first cut leaves 15 for the medium. With the 13
    // characters of the tail that makes at most 45, so the outer cut takes nothing more off.
    table.windowCaption =
        ((QStringLiteral("Kolvanderigbuch >") + input.medium).left(32) + QStringLiteral("< bearbeiten<")).left(45);
    table.noteCaption = input.captions.caption(familyTable.noteSlot);
    // Energy and water return the unit text they were given, even if their cells show another
    // unit. Only the other two families pass on the unit found above.
    table.unitText = *family == FieldFamily::OilPellet || *family == FieldFamily::Photovoltaics ? unit : input.unitText;
    table.calcFormats = builtFormats(*family, input, section);

    // This one list drives both the headings and the cells, which keeps each row as long as the
    // column list. The pointers stay valid because the layouts are static.
    QList<const ColumnLayout *> shown;
    for (const ColumnLayout &column : familyTable.columns) {
        if (!columnShown(column, input))
            continue;
        shown.append(&column);
        // The role lets recordTableSortColumns find year and month wherever hidden columns have
        // moved them.
        const ColumnRole role = column.cell == yearCell || column.cell == yearNoDecimals   ? ColumnRole::Year
                                : column.cell == monthAsStored || column.cell == monthLeft ? ColumnRole::Month
                                                                                           : ColumnRole::Other;
        table.columns.append({headingText(column.heading, input), column.type, column.alignment, role});
    }

    // Calculated over the whole book before filtering, because a shown month may need the reading
    // of a record that the filter leaves out.
    const QList<double> consumptions = meters ? bookConsumptions(input.records) : QList<double>();
    const QChar priceKind = section == DisplaySection::Gas ? u'm' : u'n';
    const PatternCache patterns(input.displaySettings, section);
    const QString spacedUnit = u' ' + unit;
    kz::de::FormatMemo memo;
    for (int i = 0; i < input.records.size(); ++i) {
        const BookRecord &r = input.records[i];
        // The callback gets the 0-based index, while the number shown is one higher. Without a
        // callback every record is taken.
        if (input.include && !input.include(i, r))
            continue;
        const double consumption = meters ? consumptions[i] : 0.0;
        // The values are assigned by position, so their order must follow the member order of
        // CellInput.
        const CellInput cell{r,           i + 1,      kz::calculation::effectiveReading(r),
                             consumption, patterns,   priceKind,
                             unit,        spacedUnit, input.phRecordingMode,
                             memo};
        QStringList cells;
        cells.reserve(shown.size());
        for (const ColumnLayout *column : shown)
            cells.append(column->cell(cell));
        // Takes the comment of the first row shown, which need not be the first record of the
        // book. The test has to come before the row is appended.
        if (table.rows.isEmpty())
            table.firstNote = r.comment();
        table.rows.append(cells);
        // Leads from a row back to its record: if only the first and third records pass the
        // filter, the numbers are 1 and 3.
        table.recordNumbers.append(i + 1);
        table.consumptions.append(consumption);
    }
    return table;
}

// Joins the trimmed currency and the unit of the price heading and keeps at most 15 characters.
// Without a unit there is no result; unlike buildRecordTable, it does not fall back on an earlier
// text.
std::optional<QString> tableUnitText(const QString &medium, const QString &currencyText,
                                     const kz::datafiles::SupplierDataRecord &supplier)
{
    const auto unit = kz::datafiles::unitText(medium, kz::datafiles::UnitPlace::PriceHeading, supplier);
    if (!unit)
        return std::nullopt;
    return (currencyText.trimmed() + *unit).left(15);
}

// Makes months sort by calendar when compared as text. Month 2 becomes "02", which comes before
// "10", whereas a bare "2" would come after it. A name without a month number gets "13" in front,
// so it follows December and sorts by name among its like. Blanks fill the key to 15 characters;
// longer keys are not cut.
QString calendarMonthSortKey(const QString &cellText)
{
    const QString name = cellText.trimmed();
    const int month = kz::de::monthNumber(name);
    const QString place = month > 0 ? QString::number(month).rightJustified(2, u'0') : QStringLiteral("13") + name;
    return place.leftJustified(15, u' ');
}

// Clicking the month while the table is sorted first by year keeps the year as first key. With the
// year in column 2 and the month in column 3 the result is "2;3"; any other click gives just the
// clicked column. The indexes are those of the columns shown.
QString recordTableSortColumns(const QList<TableColumn> &columns, int clicked, int lastFirstSortColumn)
{
    // An index outside the list counts as Other, so a value such as -1 for no earlier sort column
    // does no harm.
    const auto roleOf = [&columns](int c) {
        return c >= 0 && c < columns.size() ? columns[c].role : ColumnRole::Other;
    };
    if (roleOf(clicked) == ColumnRole::Month && roleOf(lastFirstSortColumn) == ColumnRole::Year)
        return QStringLiteral("%1;%2").arg(lastFirstSortColumn).arg(clicked);
    return QString::number(clicked);
}

// Gives 0 for text that is no number, is negative or exceeds the int range. Record numbers start
// at 1, so 0 cannot be mistaken for a record. The range is tested before the cast, which would
// otherwise change the value.
int recordNumberOfText(const QString &text)
{
    const auto value = kz::de::parseInteger(text.trimmed());
    if (!value || *value < 0 || *value > std::numeric_limits<int>::max())
        return 0;
    return int(*value);
}

// Takes the last three characters off as the unit, then removes the thousands dots: "1.234,5 kWh"
// becomes "1.234,5" and reaches parseNumber as "1234,5". Text of three characters or fewer has
// nothing left and gives 0, as does text that cannot be parsed.
double consumptionOfText(const QString &text)
{
    QString number = text.trimmed();
    number.chop(3);
    number = number.trimmed().remove(u'.');
    if (number.isEmpty())
        return 0;
    return kz::de::parseNumber(number).value_or(0.0);
}

RecordTableState &recordTableState()
{
    static RecordTableState state;
    return state;
}

// Overwrites the shared object in place, so references obtained earlier from recordTableState stay
// valid and see the default values.
void resetRecordTableState()
{
    recordTableState() = RecordTableState();
}

// ---- the record search -------------------------------------------------------

const QString kNoMatchMessage = QStringLiteral("      Keine Daten vorhanden. \n Bitte treffen Sie eine neue Auswahl. ");
const QString kSearchNoDataMessage = QStringLiteral("      Keine Daten vorhanden. \n Bitte geben Sie Ihre Daten ein. ");

// The two numbers of an entry are the caption slots of the family's second search field and of its
// comment. They repeat the slots used in the table layouts, so a slot moved there has to be moved
// here too. An unlisted family gets the Energy entry.
const SearchFamily &searchFamily(FieldFamily family)
{
    static const SearchFamily families[] = {
        {FieldFamily::Energy, 9, 10, &BookRecord::supplier},
        {FieldFamily::Water, 9, 10, &BookRecord::supplier},
        {FieldFamily::OilPellet, 11, 9, &BookRecord::supplier},
        {FieldFamily::Photovoltaics, 9, 11, &BookRecord::other1},
    };
    for (const SearchFamily &f : families)
        if (f.family == family)
            return f;
    return families[0];
}

// A record has to pass the year range, if one is set, and then the text test on one field. Both
// end years belong to the range; if yearFrom is later than yearTo, nothing matches.
bool searchMatches(const RecordSearch &search, FieldFamily family, const BookRecord &record)
{
    if (search.yearRange && (record.year() < search.yearFrom || record.year() > search.yearTo))
        return false;
    QString field;
    switch (search.mode) {
    case 1:
        field = record.monthName();
        break;
    case 2:
        field = record.comment();
        break;
    // Any other mode searches the family's second field: other1 for photovoltaics, the supplier
    // for the rest.
    default:
        field = (record.*searchFamily(family).second)();
    }
    // The cut comes before the trim, so leading blanks use up part of the permitted length.
    const QString term = search.term.left(kSearchTermLength).trimmed();
    field = field.trimmed();
    // Case is ignored in both tests. An empty term finds every record in a search that is not
    // exact, since any text contains it, but only records with an empty field in an exact one.
    return field.compare(term, Qt::CaseInsensitive) == 0 ||
           (!search.exact && field.contains(term, Qt::CaseInsensitive));
}

QString searchWindowCaption(const QString &medium)
{
    return QStringLiteral("Daten für >") + medium + QStringLiteral("< suchen");
}

QString searchResultCaption(const QString &medium)
{
    return QStringLiteral("Suchergebnis für Kolvanderigbuch >") + medium + QStringLiteral("<");
}

// Gathers the input for the active medium from files and shared state, builds the table and writes
// the results back to that state. `family` decides which files are read and what is written back,
// while buildRecordTable derives the family from the medium itself, so the caller must pass the
// one belonging to the active medium.
ActiveBookTable fillActiveBookTable(kz::datafiles::FieldFamily family, std::int32_t phRecordingMode, bool wasteWater,
                                    std::function<bool(int index, const BookRecord &record)> include)
{
    const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
    RecordTableState &state = recordTableState();
    auto &captions = kz::captions::captionsState();

    RecordTableInput input;
    input.medium = medium;
    if (family == kz::datafiles::FieldFamily::Water)
        kz::datafiles::ReadSupplierCaptionFile(input.supplierCaptions);
    // Has to run before the next line, which takes the settings from the shared captions state.
    kz::captions::readDisplaySettings(medium);
    input.displaySettings = captions.DisplaySettings;
    if (family == kz::datafiles::FieldFamily::Energy || family == kz::datafiles::FieldFamily::Water)
        captions.CaptionFileBase = medium;
    input.captions = kz::captions::readCaptionsOfMedium(medium, phRecordingMode).record;
    kz::datafiles::ReadSupplierData(input.supplierData);
    input.phRecordingMode = phRecordingMode;
    input.wasteWater = wasteWater;
    // The text left by the previous fill serves as fallback if no unit can be found for this
    // medium.
    input.unitText = state.UnitText;
    input.include = std::move(include);

    ActiveBookTable out;
    out.bookPath = kz::datafiles::activeBookPath();
    // A book that cannot be read counts as empty. The bytes are returned with the table, so the
    // caller has exactly the content from which the rows were built.
    out.bookBytes = kz::recordfile::readBytes(out.bookPath).value_or(QByteArray());
    input.records = kz::datafiles::bookRecordsOf(out.bookBytes);
    out.table = buildRecordTable(input);
    // Path and bytes are already filled in here, but UnitText, the CalcFormat values and
    // PickedConsumption keep their earlier contents.
    if (!out.table)
        return out;
    state.UnitText = out.table->unitText;
    for (const auto &[number, pattern] : out.table->calcFormats)
        captions.CalcFormat(number) = pattern;
    // Takes the last row shown, so with a filter it is the last matching record and not the last
    // of the book. An empty table resets the value to 0.
    if (family == kz::datafiles::FieldFamily::Water)
        state.PickedConsumption = out.table->consumptions.isEmpty() ? 0.0 : out.table->consumptions.last();
    return out;
}

} // namespace kz::records
