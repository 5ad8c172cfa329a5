// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/caption_record.h"
#include "captions/display_settings.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/book_record.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/supplier_data.h"
#include "grid/grid_types.h"
#include "platform/csv_export.h"
#include "platform/record_file.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// What the record table of the active book shows, without its window: the
// rows of cell texts and the column settings of each table family, the
// consumption of a month, the CSV bytes of the export and the file name it
// goes to.
namespace kz::records {

using kz::datafiles::BookRecord;
using kz::datafiles::MediumFamily;

// The four fills of the table; waste-water books have none.
std::optional<kz::datafiles::FieldFamily> tableFamilyForMedium(const QString &medium);

// Text-drawing flags of the cells.
inline constexpr int kAlignLeft = kz::grid::kCellAlignLeft;
inline constexpr int kAlignCentre = kz::grid::kCellAlignCentre;
inline constexpr int kAlignRight = kz::grid::kCellAlignRight;

// What a column holds where its sorting needs to know it.
enum class ColumnRole { Other, Year, Month };

// One column as the grid takes it.
struct TableColumn
{
    QString heading;
    QChar type = u' '; // "I", "C", "D" or " " (text); decides how a title click sorts
    int alignment = kAlignLeft;
    ColumnRole role = ColumnRole::Other;
};

// What a fill reads besides the book.
struct RecordTableInput
{
    QString medium; // ActiveMedium
    QList<BookRecord> records;
    // Only these records become rows (the record search); all when empty.
    // Consumption still runs over every record of the book.
    std::function<bool(int index, const BookRecord &record)> include;
    kz::captions::MenuetexteRecord captions;               // the family's caption record
    kz::datafiles::SupplierCaptionRecord supplierCaptions; // water: heading of the price column
    kz::captions::DisplaySettingsRecord displaySettings;   // decimal places of the medium
    kz::datafiles::SupplierDataRecord supplierData;        // Heizung and Heizöl units
    std::int32_t phRecordingMode = 0;                      // heating oil, pellets: 0 consumption, 1 meter
    bool wasteWater = true;                                // water: the waste-water columns are shown
    QString unitText;                                      // UnitText before the fill
};

struct RecordTable
{
    kz::datafiles::FieldFamily family = kz::datafiles::FieldFamily::Energy;
    QList<TableColumn> columns;
    // One row per shown record, each as many cells as there are columns;
    // cell 0 is the record's 1-based place in the book.
    QList<QStringList> rows;
    QList<int> recordNumbers;   // 1-based, per row
    QList<double> consumptions; // per row (electricity-type and water), else 0
    QString windowCaption;      // "Kolvanderigbuch >Strom< bearbeiten<"
    QString noteCaption;        // caption of the note box
    QString firstNote;          // note of the first row's record
    QString unitText;           // UnitText after the fill
    // The number patterns the fill built: CalcFormat(number) := pattern.
    QList<std::pair<int, QString>> calcFormats;
};

// The consumption of every record in file order: a record with an initial
// reading counts from it, any other from the full reading before it (the
// first from 0); a legacy reading above 0 stands for the reading.
QList<double> bookConsumptions(const QList<BookRecord> &records);

// The table of the medium's family; nothing for a medium without a table.
// Columns headed by a caption slot that is empty are left out, and with the
// waste-water switch off the water table's waste-water columns too.
std::optional<RecordTable> buildRecordTable(const RecordTableInput &input);

// The table of the active book as the record table shows it, with the
// book's bytes it was built from.
struct ActiveBookTable
{
    QString bookPath;
    QByteArray bookBytes;
    std::optional<RecordTable> table;
};

// Reads what the active book's table is built from (the water price caption,
// the medium's display settings and captions, the supplier data, the book),
// builds it and leaves the globals the other windows read: UnitText, the
// CalcFormat patterns, the caption file base and the water book's last
// consumption. `include` limits the rows (a search), as in RecordTableInput.
ActiveBookTable fillActiveBookTable(kz::datafiles::FieldFamily family, std::int32_t phRecordingMode, bool wasteWater,
                                    std::function<bool(int index, const BookRecord &record)> include = {});

// The heading of the fills' first column.
extern const QString kNumberHeading; // "  Nr.  "

// The record table's CSV lines carry at least this many cells (missing cells
// give just "#"); the writer is kz::csv's.
inline constexpr int kMinimumCsvCells = 15;

extern const QString kNoDataMessage;      // the fill's message when no record was read
extern const QString kNoDataEnterMessage; // the table command's message for a book without records

// `TableUnitText`: the currency and unit of the price per unit the change
// windows show beside their price field; nothing for media that leave it.
std::optional<QString> tableUnitText(const QString &medium, const QString &currencyText,
                                     const kz::datafiles::SupplierDataRecord &supplier);

// The sort key of a month cell: the month's place in the calendar, so that
// "Februar" comes before "Januar" only descending. A text that names no month
// sorts after December, by its text.
QString calendarMonthSortKey(const QString &cellText);
// The columns a click on the title of `clicked` sorts by ("2;3"): the month
// column within the year when the table was last sorted by year first, any
// other column on its own.
QString recordTableSortColumns(const QList<TableColumn> &columns, int clicked, int lastFirstSortColumn);

// The record number of a column-0 text: its whole-number value, 0 when none.
int recordNumberOfText(const QString &text);
// The picked row's consumption from its column-5 text: the last three
// characters (the unit) dropped, thousands points removed; 0 when no number.
double consumptionOfText(const QString &text);

// ---- the record search -------------------------------------------------------

// What "Energie suchen" looks for in the active book.
struct RecordSearch
{
    std::int32_t mode = 1;  // SearchMode: 1 the month name, 2 the note, 4 the second field
    QString term = {};      // ActiveAccount as typed
    bool exact = false;     // "Exakte suche."
    bool yearRange = false; // SelectionMode 1: only the years yearFrom..yearTo
    std::int32_t yearFrom = 0;
    std::int32_t yearTo = 0;
};
inline constexpr int kSearchTermLength = 70;

// The choices of each table family: the caption slots of the second choice
// and of the note choice, and the field the second choice searches (the
// provider; "Sonstiges 1" for photovoltaics, which keep no provider).
struct SearchFamily
{
    kz::datafiles::FieldFamily family;
    int secondSlot;
    int noteSlot;
    QString (BookRecord::*second)() const;
};
const SearchFamily &searchFamily(kz::datafiles::FieldFamily family);

// Whether a record is a hit: its field and the term (cut to 70 characters)
// compared trimmed and without regard to case, umlauts included, whole or
// as a part; in the year range when it applies. An empty term is part of
// every field.
bool searchMatches(const RecordSearch &search, kz::datafiles::FieldFamily family, const BookRecord &record);

// "Daten für >Strom< suchen", "Suchergebnis für Kolvanderigbuch >Strom<".
QString searchWindowCaption(const QString &medium);
QString searchResultCaption(const QString &medium);
extern const QString kNoMatchMessage;      // "      Keine Daten vorhanden. \n Bitte treffen Sie eine neue Auswahl. "
extern const QString kSearchNoDataMessage; // "      Keine Daten vorhanden. \n Bitte geben Sie Ihre Daten ein. "

// Globals of the record table that other windows read.
struct RecordTableState
{
    // 0 while the table shows the whole book; 1, 2 or 4 while it shows a search.
    std::int32_t SearchMode = 0;
    // 1-based record a change window shows; every fill sets it to 0, a pick
    // to the picked record.
    std::int32_t CurrentRecordNumber = 0;
    QString PickedRecordText;
    double PickedConsumption = 0;
    // The record whose row was picked (PickedConsumption is its consumption);
    // 0 until a row is picked after a fill.
    std::int32_t PickedConsumptionRecord = 0;
    QString UnitText;
    QString TableUnitText;
};
RecordTableState &recordTableState();
void resetRecordTableState();

} // namespace kz::records
