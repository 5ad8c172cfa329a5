// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/display_settings.h"
#include "datafiles/book_files.h"
#include "datafiles/book_record.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/supplier_data.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

// What the entry and change windows of the books do, apart from the windows:
// the field table of each window, the conversions of the typed texts, the
// record an entry builds, the checks with their messages, the proposed month,
// and the change of a stored record that keeps every byte it does not touch.
namespace kz::records {

using kz::datafiles::BookRecord;
using kz::datafiles::MediumFamily;
using kz::datafiles::SupplierDataRecord;

// ---- messages ---------------------------------------------------------------

using kz::datafiles::kNoActiveBookMessage;
extern const QString kMissingCaptionsMessage; // "Bei Ihnen fehlen wahrscheinlich einige ..."
extern const QString kNoSupplierDataMessage;  // the book has no supplier-data file
extern const QString kGasFactorZeroMessage;   // the gas supplier data hold no conversion factor
extern const QString kMonthAndReadingMessage; // " Zum speichern der Daten muss
                                              // mindestens ein Monat ..."
extern const QString kGasValuesMessage;       // "     Zum speichern der Gas Daten
                                              // muss im Menüpunkt ..."
extern const QString kMonthAndAmountMessage;  // " Zum speichern der Daten muss ... verbrauchte Menge ..."
extern const QString kMonthAndYieldMessage;   // " Zum speichern der Daten muss ... Ertrag ..."
extern const QString kChooseMonthMessage;     // "  Es muss ein Monat ausgewählt werden. \n"
extern const QString kDeleteQuestion;         // "Wollen Sie diesen Datensatz wirklich löschen ??"
extern const QString kSaveChangesQuestion;    // "Änderungen speichern?"
extern const QString kInitialReadingHint;     // "Hier nur bei dem ersten Datensatz ..."
inline constexpr int kNoteTypingLimit = 200;

// "  \"Marz\" ist kein Monatsname. ..." for a month text that names none.
QString unknownMonthMessage(const QString &text);
// A book of another family is active ("Das aktive Kolvanderigbuch ...").
QString wrongBookMessage(const QString &bookFileName);

// ---- the field tables -------------------------------------------------------

// What the small label behind a number field shows.
enum class FieldUnit { None, Meter, Currency, StockAmount, StockPurchase, StockCurrent };

// One number field of an entry or change window.
struct NumberField
{
    const char *control = nullptr;       // "CurrencyEdit3"
    const char *label = nullptr;         // its caption label, "Label4"
    const char *designCaption = nullptr; // "Zählerstand"
    int captionSlot = 0;                 // slot of the medium's caption record; 0: the design caption stays
    const char *unitLabel = nullptr;     // label behind the field; nullptr: none
    FieldUnit unit = FieldUnit::None;
    int formatRow = 0; // row of the window's display section; 0: the design format stays
    int designDecimals = 2;
    const char *designFormat = "";
    double (BookRecord::*get)() const = nullptr;
    void (BookRecord::*set)(double) = nullptr;
    bool meter = false;    // the meter reading (a legacy reading shows here)
    bool required = false; // an entry save refuses an empty field
    int column = 0;        // 0: main column; 1: the column beside it
    // The supplier value that presets the field in an entry window (`preset`)
    // and that its supplier button takes over when it is above 0.
    double (SupplierDataRecord::*supplier)() const = nullptr;
    bool preset = false;
    const char *supplierButton = nullptr; // "SpeedButton1"; nullptr: none
    int handedDecimals = 2;               // change windows: places a record is shown with; -1 the shortest text
    int minDecimals = 0;                  // the field never takes fewer places (a decimal comma stays possible)
    bool arrows = false;                  // Up and Down move to the neighbouring fields
    bool derived = false;                 // computed from the other fields: read-only, bold
    const char *unitText = nullptr;       // a fixed text on the unit label ("m²")
    bool supplierEvenZero = false;        // the supplier button also takes a value of 0
    // Change windows: shows the consumption of the row picked in the record
    // table when the window shows that row's record.
    bool pickedConsumption = false;
    bool whole = false;          // holds a whole number; a fraction is refused
    bool keepAfterSave = false;  // a meter that keeps its text after an entry save
    bool clearAfterSave = false; // a field an entry save empties
};

// A free text of the record with its own row and pick list ("Sonstiges 1").
struct TextRow
{
    const char *edit;
    const char *label;
    const char *designCaption;
    int captionSlot;
    const char *listBox;
    QString (BookRecord::*get)() const;
    bool (BookRecord::*set)(const QString &);
    QStringList kz::datafiles::BookPickLists::*list; // nullptr: no pick list
    bool date = false; // a date "dd.mm.yyyy" or empty; a stored text that is no date shows empty
};

// A further initial reading, stored as text ("-1": none).
struct InitialText
{
    const char *edit;
    const char *label;
    const char *caption;
    const char *unit;
    const char *button;
    QString (BookRecord::*get)() const;
    bool (BookRecord::*set)(const QString &);
};

enum class WindowKind { Entry, Change };

// Which fields an entry save needs before anything else is checked.
enum class RequiredFields { MonthAndReading, GasValues, WaterValues, MonthAndYield, MonthAndAmount };

struct RecordWindowConfig;
struct RecordTexts;

// A value a window computes while the user types, for field `field`.
struct DerivedValue
{
    int field = 0;
    double value = 0;
    bool operator==(const DerivedValue &) const = default;
};
// Computes the derived fields from the texts the window shows, `previous`
// being the record before the one typed (entry: the book's last record).
// `decimals` holds the places of every field.
using DeriveHook = QList<DerivedValue> (*)(const RecordWindowConfig &config, const RecordTexts &texts,
                                           const std::optional<BookRecord> &previous, const QList<int> &decimals);

// One entry or change window: its names, size, fields and rules.
struct RecordWindowConfig
{
    WindowKind kind;
    const char *className; // "Teing_strom"
    const char *formName;  // "eing_strom"
    int clientWidth;
    int clientHeight;
    MediumFamily family;
    std::span<const NumberField> fields;
    kz::datafiles::DisplaySection section;
    kz::datafiles::Medium displayMedium; // whose display-settings file the window reads
    int helpContext;
    RequiredFields required;
    bool factorFromSupplier; // the entry stores SupplierFactor as ConversionFactor
    bool supplierFromDialog; // "Stammdaten" counts as opened from a dialog (no
                             // main-window refresh)
    bool warnWithoutFactor;  // the preparation warns when the supplier data hold
                             // no conversion factor
    // Controls that carry other names per window.
    const char *bookOrMedium;      // entry: book box "ComboBox1"; change: medium field "Edit1"
    const char *bookOrMediumLabel; // "Label1" / "Label2"
    const char *monthLabel;
    const char *yearLabel;
    const char *provider; // the supplier box
    const char *providerLabel;
    const char *noteLabel;
    const char *initialEdit;      // "Edit1" / "Edit4"
    const char *initialLabel;     // "Label14" / "Label18"
    const char *initialUnit;      // "Label15" / "Label19"
    const char *initialButton;    // "Button4" / "Button9"
    const char *explanationLabel; // "Hier nur bei dem ersten Datensatz ..."
    const char *listGroup;        // group of the month and note lists
    const char *configureButton;  // "Konfigurieren"
    // Two fixed labels above the column beside the main one (empty: none).
    const char *sideHeader1;
    const char *sideHeader1Text;
    const char *sideHeader2;
    const char *sideHeader2Text;
    const char *sideHeader3 = nullptr;
    const char *sideHeader3Text = nullptr;
    // The note list and the supplier list the window takes from the book.
    QStringList kz::datafiles::BookPickLists::*notes;
    bool spacedCubicMetre; // the change windows write "m ³"
    DeriveHook derive = nullptr;
    // Photovoltaics: the first initial reading is kept as this text, more
    // initial readings follow it, the free texts stand where the supplier
    // box stands in the other windows, and the year comes before the month.
    QString (BookRecord::*initialTextGet)() const = nullptr;
    bool (BookRecord::*initialTextSet)(const QString &) = nullptr;
    std::span<const InitialText> moreInitials = {};
    std::span<const TextRow> textRows = {};
    bool yearFirst = false;
    const char *initialUnitText = nullptr; // the initial readings' unit when the medium gives none
    int noteSlot = 10;                     // caption slot of the note label
    int noteLimit = kNoteTypingLimit;
    std::int32_t dataVersion = 0;          // an entry save stamps it into Reserved1; 0: not
    bool tableAfterSave = true;            // a change save shows the record table again
    bool supplierReread = false;           // the supplier buttons read the supplier data first
    bool providerRow = true;               // the supplier box; text rows follow it
    int providerSlot = 9;                  // caption slot of its label; 0: the design caption stays
    const char *initialCaption = nullptr;  // the initial reading's caption; nullptr: "Anfangszählerstand"
    const char *explanationText = nullptr; // nullptr: the initial-reading hint
    bool modeless = false;                 // the entry window leaves the main window usable
    // An entry save asks before it stores a month the book already holds or
    // a reading below the one before without an initial reading (every
    // entry window does).
    bool askBeforeUnusual = false;
};

// The four windows built so far.
const RecordWindowConfig &teingStromConfig();
const RecordWindowConfig &teingGasConfig();
const RecordWindowConfig &taendSwConfig();
const RecordWindowConfig &taendGasConfig();
const RecordWindowConfig &teingWasserConfig();
const RecordWindowConfig &taendWasserConfig();
const RecordWindowConfig &teingPvConfig();
const RecordWindowConfig &taendPvConfig();
const RecordWindowConfig &teingPHConfig();
const RecordWindowConfig &taendPHConfig();

// Index of a field of the window by its control name, or -1.
int fieldIndex(const RecordWindowConfig &config, const char *control);
// Index of the field that shows a record field, or -1.
int fieldIndex(const RecordWindowConfig &config, double (BookRecord::*get)() const);

// ---- water ------------------------------------------------------------------

extern const QString kWaterValuesMessage; // "       Zum speichern der Wasser Daten ..."
extern const QString kWaterPricesMessage; // "  Bitte geben Sie im Menüpunkt ... Gebührensätze ..."

// The amounts the water windows compute: the consumption against the record
// before (an initial reading above 0 wins; none before and no initial
// reading: 0; below 0: 0), rounded to `consumptionDecimals` as its field
// shows it, and from it the waste-water charges of the period engine.
struct WaterAmounts
{
    double consumption = 0;
    double wasteWaterSum = 0;
    double areaCharge = 0;
    double total = 0;
};
WaterAmounts waterAmounts(double reading, std::optional<double> initialReading,
                          const std::optional<BookRecord> &previous, double fee, double areaPrice, double area,
                          int consumptionDecimals);
// The water windows' derived money fields (waste water, area charge, total)
// from the reading and prices typed so far.
QList<DerivedValue> deriveWaterAmounts(const RecordWindowConfig &config, const RecordTexts &texts,
                                       const std::optional<BookRecord> &previous, const QList<int> &decimals);

// ---- conversions ------------------------------------------------------------

// A number field's text: blanks removed, an empty text is 0, German decimal
// comma and thousands points. A text that is no number gives nothing and the
// German conversion message in `error`.
std::optional<double> convertNumber(const QString &text, QString *error = nullptr);
// Numbers with more places before the comma than a field can show are
// refused, as is a text that is no number.
inline constexpr int kMaxWholeDigits = 12;
// A whole number that fits the record's Int32, read by value ("12.345,00" is
// 12345); an empty text or a real fraction does not convert.
std::optional<std::int32_t> convertWhole(const QString &text, QString *error = nullptr);
// A number field that holds whole numbers: empty is 0, a fraction is refused
// naming the field by `caption`.
std::optional<double> convertWholeField(const QString &text, const QString &caption, QString *error);
// The initial reading: "-1" stores -1 (no initial reading), anything else its
// whole number.
std::optional<std::int32_t> convertInitialReading(const QString &text, QString *error = nullptr);
// One of the twelve month names, whatever its case and blanks around it
// ("märz" gives "März"); nothing for any other text.
std::optional<QString> monthNameFromText(const QString &text);

// ---- entry ------------------------------------------------------------------

// The texts of a window's fields (numbers in the order of the window's fields).
struct RecordTexts
{
    QString medium; // change windows only
    QString month;
    QString year;
    QString initial;
    QString provider;
    QString note;
    QStringList numbers;
    QStringList moreInitials; // the further initial readings
    QStringList texts;        // the free texts of the text rows

    bool operator==(const RecordTexts &) const = default;
};

// What a save checks and builds; nothing is written when !ok.
struct RecordBuild
{
    bool ok = false;
    QString message; // German, for an information box
    BookRecord record;
    QString medium;     // the medium the record carries
    bool moves = false; // change windows: month or year changed
};

// The record an entry save writes for the active book `bookExtension`: the
// fields of the window, the medium by the extension, the conversion factor
// from the supplier data where the window has no field for it, every other
// field zero or empty.
RecordBuild buildEntryRecord(const RecordWindowConfig &config, const RecordTexts &texts, const QString &bookExtension,
                             const SupplierDataRecord &supplier);

// The month and year a window proposes.
struct MonthProposal
{
    QString month; // empty: the month field keeps its text
    std::int32_t year = 0;
};
// From the book just read: the month after its last record (January of the
// next year after a December); a book without records proposes `today`'s
// month and year. Nothing when the book could not be read.
std::optional<MonthProposal> proposeMonth(const kz::datafiles::BookReadResult &read, const QDate &today);

// The questions an entry save asks before it stores `record` in `book` (the
// records in file order): a month and year the book holds already, a
// reading below the one of the record before it in month order without an
// initial reading. Empty when there is nothing to ask.
QStringList unusualEntryQuestions(const BookRecord &record, const QList<BookRecord> &book);

struct EntrySave
{
    bool declined = false; // the user answered a question with "Nein"
    RecordBuild build;
    kz::datafiles::InsertResult insert;
    kz::datafiles::BookReadResult reread; // the book after the insertion
    std::optional<MonthProposal> proposal;
    bool saved() const { return build.ok && insert.ok; }
};
// Builds the record, makes its medium the active medium, inserts it at its
// month-order place of the active book and reads the book again.
// With `askBeforeUnusual` each question goes to `confirm`; a "Nein" writes
// nothing.
EntrySave saveEntry(const RecordWindowConfig &config, const RecordTexts &texts, const SupplierDataRecord &supplier,
                    const QDate &today, const std::function<bool(const QString &question)> &confirm = {});

// ---- change -----------------------------------------------------------------

// The texts a change window shows for a record, each number field with the
// places it has (`decimals`, one per field of the window).
RecordTexts textsOfRecord(const RecordWindowConfig &config, const BookRecord &record, const QList<int> &decimals);
// The text a number field shows after it was handed `value` with
// `handedDecimals` places (-1: the shortest text) and rounds to `decimals`.
QString shownNumberText(double value, int handedDecimals, int decimals);

// The stored record with what the user changed: a field counts as changed
// when its text differs from the text shown at load; every other byte stays.
// A legacy reading moves into Reading.
RecordBuild applyChanges(const RecordWindowConfig &config, const BookRecord &stored, const RecordTexts &shown,
                         const RecordTexts &now);

struct BookWrite
{
    bool ok = false;
    QString error;  // German, for an error box
    int index = -1; // where the record stands now (0-based)
    explicit operator bool() const { return ok; }
};

using kz::datafiles::monthOrderPosition;

// Record `index` (0-based) of a book; nothing when missing or unreadable.
std::optional<BookRecord> loadRecord(const QString &path, int index);
// Whole records of a book, -1 when it is missing or unreadable.
int countRecords(const QString &path);

// Writes back record `index`, which was `loaded` when shown. A record that
// moves (month or year changed) is taken out and put at its month-order
// place in one rewrite of the book; otherwise it is overwritten in place.
// Refused when the book no longer holds `loaded` there.
BookWrite writeChangedRecord(const QString &path, int index, const BookRecord &loaded, const RecordBuild &changed);
// Deletes record `index`, later records move forward by one.
BookWrite deleteRecord(const QString &path, int index, const BookRecord &loaded);

// Which browser buttons ("<<", "<", ">", ">>") are enabled at record `number`
// of `count`; in a book of one record the last record's rule wins.
struct BrowserState
{
    bool first = false;
    bool previous = false;
    bool next = false;
    bool last = false;
    bool operator==(const BrowserState &) const = default;
};
BrowserState browserState(int number, int count);

enum class BrowseStep { First, Previous, Next, Last };
// The record number a browser button leads to, inside 1..count.
int browse(BrowseStep step, int number, int count);

} // namespace kz::records
