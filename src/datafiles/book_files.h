// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/book_record.h"
#include "platform/record_file.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The book routines of the file layer: create a book, read it for its
// statistics and pick lists, list the books of the data folder, and insert a
// new month at its place. The active book is activeBookPath(); the statistics
// also land in fileHelpers(), where the other windows read them.
class QWidget;

namespace kz::datafiles {

// Every whole record of a book file; nothing when it is missing or unreadable.
std::optional<QList<BookRecord>> readBookRecords(const QString &path);
// The records of a book file's bytes (a cut last record is left out).
QList<BookRecord> bookRecordsOf(const QByteArray &data);

// The book files ("*.?eg", regular files only, hidden ones included) of a
// folder, in name order without regard to case, so every host lists them alike.
QStringList listBookFiles(const QString &folder);

// A book file whose size is no multiple of 672 bytes is not in this layout
// (a book of the old layout, a cut or damaged file): it is shown, never
// written, so no save can drop its bytes. The German refusal naming the file,
// or empty when the book may be written.
QString bookWriteRefusal(const QString &path);

// Rewrites DataFolder + newBookFileName (name and extension) as an empty book.
// An existing book would lose its records: the create window checks first.
recordfile::WriteResult CreateBookFile(const QString &newBookFileName);

struct BookStatistics
{
    std::int32_t BookRecordCount = 0;
    std::int32_t FirstYear = 0; // smallest year, 0 for a book without records
    std::int32_t YearTo = 0;    // largest year, 0 for a book without records
    std::int32_t RecordCounter = 0;
    std::int32_t NextMonth = 0; // 1..12; 0 when the book names no month
    std::int32_t NextYear = 0;
};

// The pick lists of the entry, change and search windows, from the book just
// read only. Which window list takes which member:
struct BookPickLists
{
    // Comments above a single blank, in file order: Teing_P_H.ListBox2,
    // Teing_gas.ListBox2, Teing_pv.ListBox2, Taend_p_h.ListBox2,
    // Teing_wasser.ListBox2 and its copy Taend_wasser.ListBox2.
    QStringList commentsByThreshold;
    // The same texts sorted: Teing_strom.ListBox2.
    QStringList commentsByThresholdSorted;
    // Every non-empty comment (a lone blank included), sorted:
    // Taend_s_w.ListBox2 and TForm11.ListBox2.
    QStringList commentsNonEmpty;
    // Non-empty suppliers in file order: Teing_gas.ComboBox2,
    // Teing_wasser.ComboBox2, Teing_P_H.ComboBox2, TForm11.ListBox3, and the
    // copies Taend_gas.ComboBox2, Taend_p_h.ComboBox2, Taend_wasser.ComboBox1.
    // (Taend_s_w.ComboBox1 copies Teing_strom.ComboBox2, which the book does
    // not fill.)
    QStringList suppliers;
    // "Sonstiges 1" above a single blank: Teing_pv.ListBox3, Taend_pv.ListBox3.
    QStringList pvOther1;
    // "Sonstiges 2" above a single blank: Teing_pv.ListBox4, Taend_pv.ListBox4.
    QStringList pvOther2;
};

struct BookReadResult
{
    bool bookExists = false;
    QString error; // German text when the book exists but cannot be read
    BookStatistics statistics;
    BookPickLists lists;
    // Current stock of the last record, shortest German decimal text, "0"
    // without records: Teing_P_H.CurrencyEdit5.
    QString stockText = QStringLiteral("0");
    // The last record is a December: Teing_strom's year field (RxSpinEdit1)
    // shows NextYear.
    bool yearFieldShowsNextYear = false;
};

// Counts the active book: record count and years; RecordCounter := 0,
// NextMonth and NextYear unchanged. Its pick lists come back empty: the
// windows empty their comment lists and TForm11.ListBox3 as after a read.
BookReadResult CountBookRecords();
// The same counts from the records of the active book read already.
void CountBookRecordsOf(const QList<BookRecord> &records);
// Counts the active book and collects its pick lists. NextMonth follows the
// last record with a month name and NextYear is YearTo (plus one after a
// December); a book without records gives 0 and 0, which the entry windows
// show as no month and the current year. Both stay as they were when the
// book is missing or unreadable.
BookReadResult ReadBookAndFillPickLists();
// The same before a table of the active book opens: false, told through the
// message seam (owned by `owner`), when the book cannot be read or holds no
// record.
bool readActiveBookForTable(QWidget *owner);

// The three quick-select boxes of the main window: the first five, next five
// and next five book files of the data folder (at most 15 are listed).
struct QuickSelectLists
{
    QStringList box1;
    QStringList box2;
    QStringList box3;
};
QuickSelectLists ScanBooks();

// ConvertMonthNumber := 1..12 from a month name; unchanged for any other text.
void MonthNameToNumber(const QString &monthName);

struct InsertResult
{
    bool ok = false;
    QString error;            // German text when nothing was saved
    QString statusText;       // "Datensatz erfolgreich gespeichert." after the write succeeded
    bool statusInRed = false; // the record went before the end: the status bar turns red
    std::int32_t position = -1;
    explicit operator bool() const { return ok; }
};

// Where `record` goes in `records` to keep the book in month order: after
// every record of an earlier year or of an earlier or the same month.
int monthOrderPosition(const QList<BookRecord> &records, const BookRecord &record);

// Finds the month-order place of the new record in the active book
// (InsertPosition, RecordTotal) and inserts it there (InsertBookRecord). A
// record goes behind the records of its own month.
InsertResult FindInsertPosition(const BookRecord &newRecord);
// Writes the record at InsertPosition, moving later records one place back,
// or appends it when InsertPosition is at or behind RecordTotal. One atomic
// rewrite: on failure the book is unchanged. The book must exist.
InsertResult InsertBookRecord(const BookRecord &newRecord);

} // namespace kz::datafiles
