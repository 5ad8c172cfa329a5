// SPDX-License-Identifier: GPL-3.0-or-later
#include "book_files.h"

#include "datafiles/file_helpers.h"
#include "datafiles/old_format.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <string_view>
#include <vector>

namespace kz::datafiles {
namespace {

const QString kSaved = QStringLiteral("Datensatz erfolgreich gespeichert.");

QString bookFileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// The order of a sorted list box: case does not count, ties by code unit so
// the result never depends on the host.
void sortCaseInsensitive(QStringList &list)
{
    // Each text is folded once, not at every comparison. Folded code unit by
    // code unit, the order is Qt's case-insensitive one; a surrogate pair folds
    // as one character there, so such a list is compared the slow way. Equal
    // folds and equal code units make equal texts, so no sort need be stable.
    QStringList folded;
    folded.reserve(list.size());
    bool surrogates = false;
    for (const QString &text : std::as_const(list)) {
        const auto needsFolding = [](QChar c) { return c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z'); };
        const auto first = std::find_if(text.cbegin(), text.cend(), needsFolding);
        if (first == text.cend()) {
            folded.append(text);
            continue;
        }
        QString key = text;
        for (auto c = key.begin() + (first - text.cbegin()); c != key.end(); ++c) {
            surrogates = surrogates || c->isSurrogate();
            *c = c->toCaseFolded();
        }
        folded.append(std::move(key));
    }
    if (surrogates) {
        std::sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
            const int order = a.compare(b, Qt::CaseInsensitive);
            return order != 0 ? order < 0 : a < b;
        });
        return;
    }
    struct Keyed
    {
        std::u16string_view folded;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(list.size()));
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const QString &key = folded.at(i);
        keyed.push_back({{reinterpret_cast<const char16_t *>(key.utf16()), std::size_t(key.size())}, i});
    }
    // Code unit against code unit, as Qt compares case-sensitively.
    const QStringList &texts = list;
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed &a, const Keyed &b) {
        const int c = a.folded.compare(b.folded);
        return c != 0 ? c < 0 : texts.at(a.index) < texts.at(b.index);
    });
    QStringList sorted;
    sorted.reserve(list.size());
    for (const Keyed &k : keyed)
        sorted.append(texts.at(k.index));
    list = std::move(sorted);
}

BookStatistics statisticsOf(const FileHelpersState &s)
{
    return {s.BookRecordCount, s.FirstYear, s.YearTo, s.RecordCounter, s.NextMonth, s.NextYear};
}

// The book's pick lists, filled record by record.
struct PickListsOfBook
{
    // The notes passing the threshold are non-empty ones: their list is the
    // non-empty list filtered afterwards, in the same order.
    explicit PickListsOfBook(BookPickLists &lists)
        : pv1(lists.pvOther1), pv2(lists.pvOther2), suppliers(lists.suppliers), nonEmptyComments(lists.commentsNonEmpty)
    {
    }
    void collect(const BookRecord &r)
    {
        pv1.addByThreshold(r.other1());
        pv2.addByThreshold(r.other2());
        suppliers.addNonEmpty(r.supplier());
        nonEmptyComments.addNonEmpty(r.comment());
    }
    PickListCollector pv1, pv2, suppliers, nonEmptyComments;
};

QStringList passingThreshold(const QStringList &comments)
{
    QStringList passing;
    passing.reserve(comments.size());
    for (const QString &comment : comments)
        if (passesPickListThreshold(comment))
            passing.append(comment);
    return passing;
}

// The book's pick lists. A window opened again on the same book reads the
// same records: their lists, the last ones collected, are handed back.
void collectLists(const QList<BookRecord> &records, BookPickLists &result)
{
    struct Collected
    {
        QList<BookRecord> records;
        BookPickLists lists;
    };
    thread_local Collected before;
    if (!records.isEmpty() && records == before.records) {
        result = before.lists;
        return;
    }
    PickListsOfBook lists(result);
    for (const BookRecord &r : records)
        lists.collect(r);
    result.commentsByThreshold = passingThreshold(result.commentsNonEmpty);
    sortCaseInsensitive(result.commentsNonEmpty);
    // The order is total, so filtering the sorted list sorts the filtered one.
    result.commentsByThresholdSorted = passingThreshold(result.commentsNonEmpty);
    before = {records, result};
}

// Month after the last record. A record without a valid month name counts as
// the month of the nearest record before it that has one.
void setNextMonth(FileHelpersState &s, const QList<BookRecord> &records, BookReadResult &result)
{
    int month = 0;
    for (auto it = records.crbegin(); it != records.crend() && month == 0; ++it)
        month = it->monthNumber();
    s.NextYear = s.YearTo;
    s.NextMonth = month == 0 ? 0 : month + 1;
    if (s.NextMonth == 13) {
        s.NextMonth = 1;
        s.NextYear += 1;
        result.yearFieldShowsNextYear = true;
    }
}

// Counts the records into the statistics; with the pick lists when asked.
void tally(const QList<BookRecord> &records, bool fillLists, BookReadResult &result)
{
    auto &s = fileHelpers();
    s.BookRecordCount = 0;
    s.RecordCounter = 0;
    s.FirstYear = 0;
    s.YearTo = 0;
    for (const BookRecord &r : records) {
        // The year bounds the period windows offer count only the book years.
        if (const std::int32_t year = r.year(); isBookYear(year)) {
            s.FirstYear = s.FirstYear == 0 ? year : std::min(s.FirstYear, year);
            s.YearTo = std::max(s.YearTo, year);
        }
        ++s.BookRecordCount;
        if (fillLists)
            ++s.RecordCounter;
    }
    if (fillLists) {
        // The stock after the last record.
        if (!records.isEmpty())
            result.stockText = de::formatShortest(records.last().currentStock());
        setNextMonth(s, records, result);
        collectLists(records, result.lists);
    }
    result.statistics = statisticsOf(s);
}

BookReadResult readActiveBook(bool fillLists)
{
    auto &s = fileHelpers();
    BookReadResult result;
    s.BookRecordCount = 0;
    s.RecordCounter = 0;
    s.FirstYear = 0;
    s.YearTo = 0;

    const QString path = activeBookPath();
    result.bookExists = recordfile::exists(path);
    std::optional<QList<BookRecord>> records;
    if (result.bookExists)
        records = readBookRecords(path);
    if (result.bookExists && !records)
        result.error = unreadableBookMessage(path);
    if (!records) {
        result.statistics = statisticsOf(s);
        return result;
    }

    tally(*records, fillLists, result);
    return result;
}

InsertResult notSaved(const QString &reason)
{
    InsertResult r;
    r.error = QStringLiteral("Der Datensatz wurde nicht gespeichert.\n%1").arg(reason);
    return r;
}

} // namespace

QList<BookRecord> bookRecordsOf(const QByteArray &data)
{
    // The records share the one buffer, no record allocates; a short tail is no record.
    const qsizetype n = data.size() / BookRecord::kSize;
    QList<BookRecord> records;
    records.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        records.append(BookRecord(data, i * BookRecord::kSize));
    return records;
}

std::optional<QList<BookRecord>> readBookRecords(const QString &path)
{
    const std::optional<QByteArray> data = recordfile::readBytes(path);
    if (!data)
        return std::nullopt;
    return bookRecordsOf(*data);
}

QStringList listBookFiles(const QString &folder)
{
    const QDir dir(folder);
    QStringList names;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::NoSort))
        if (matchesBookMask(name) && QFileInfo(dir, name).isFile())
            names.append(name);
    sortCaseInsensitive(names);
    return names;
}

QString bookWriteRefusal(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() % BookRecord::kSize == 0)
        return {};
    QString text =
        QStringLiteral("Das Kolvanderigbuch \"%1\" hat nicht das Format dieser Version "
                       "(%2 Bytes, kein Vielfaches von %3).\n"
                       "Es wird nur angezeigt; Eingaben, Änderungen und Löschungen werden nicht gespeichert.")
            .arg(info.fileName())
            .arg(info.size())
            .arg(BookRecord::kSize);
    if (const auto bytes = recordfile::readBytes(path); bytes && isOldBookLayout(*bytes))
        text += QStringLiteral("\nEs ist ein Kolvanderigbuch einer älteren Version und kann umgewandelt werden.");
    return text;
}

recordfile::WriteResult CreateBookFile(const QString &newBookFileName)
{
    return recordfile::writeBytes(dataPath(newBookFileName), QByteArray());
}

BookReadResult CountBookRecords()
{
    return readActiveBook(false);
}

void CountBookRecordsOf(const QList<BookRecord> &records)
{
    BookReadResult ignored;
    tally(records, false, ignored);
}

BookReadResult ReadBookAndFillPickLists()
{
    return readActiveBook(true);
}

bool readActiveBookForTable(QWidget *owner)
{
    const BookReadResult book = ReadBookAndFillPickLists();
    if (!book.error.isEmpty()) {
        kz::ui::error(book.error, {}, owner);
        return false;
    }
    if (book.statistics.BookRecordCount == 0) {
        kz::ui::information(kNoBookDataMessage, {}, owner);
        return false;
    }
    return true;
}

QuickSelectLists ScanBooks()
{
    const QStringList names = listBookFiles(fileHelpers().DataFolder);
    return {names.mid(0, 5), names.mid(5, 5), names.mid(10, 5)};
}

void MonthNameToNumber(const QString &monthName)
{
    if (const int m = de::monthNumber(monthName))
        fileHelpers().ConvertMonthNumber = m;
}

int monthOrderPosition(const QList<BookRecord> &records, const BookRecord &record)
{
    const std::int32_t year = record.year();
    const int monthNumber = record.monthNumber();
    int month = 0; // a record without a month name keeps the month of the one before
    int position = 0;
    for (const BookRecord &r : records) {
        if (const int m = r.monthNumber())
            month = m;
        if (r.year() > year || (r.year() == year && month > monthNumber))
            break;
        ++position;
    }
    return position;
}

InsertResult FindInsertPosition(const BookRecord &newRecord)
{
    auto &s = fileHelpers();
    s.InsertPosition = 0;
    const QString path = activeBookPath();
    if (recordfile::exists(path)) {
        const auto records = readBookRecords(path);
        if (!records)
            return notSaved(unreadableBookMessage(path));
        s.RecordTotal = std::int32_t(records->size());
        s.InsertPosition = monthOrderPosition(*records, newRecord);
    }
    return InsertBookRecord(newRecord);
}

InsertResult InsertBookRecord(const BookRecord &newRecord)
{
    const auto &s = fileHelpers();
    const QString path = activeBookPath();
    if (!recordfile::exists(path))
        return notSaved(QStringLiteral("Das Kolvanderigbuch \"%1\" ist nicht vorhanden.").arg(bookFileName(path)));
    if (const QString refusal = bookWriteRefusal(path); !refusal.isEmpty())
        return notSaved(refusal);

    const bool beforeEnd = s.InsertPosition < s.RecordTotal;
    const auto written = beforeEnd ? recordfile::insert(path, BookRecord::kSize, s.InsertPosition, newRecord.bytes())
                                   : recordfile::append(path, BookRecord::kSize, newRecord.bytes());
    if (!written)
        return notSaved(written.error);

    InsertResult r;
    r.ok = true;
    r.statusText = kSaved;
    r.statusInRed = beforeEnd;
    r.position = beforeEnd ? s.InsertPosition : std::int32_t(recordfile::count(path, BookRecord::kSize) - 1);
    return r;
}

} // namespace kz::datafiles
