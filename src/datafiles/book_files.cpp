// SPDX-License-Identifier: GPL-3.0-or-later
#include "book_files.h"

#include "datafiles/file_helpers.h"
#include "datafiles/old_format.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <numeric>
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
    for (const QString &text : list) {
        const auto needsFolding = [](QChar c) { return c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z'); };
        const auto first = std::find_if(text.cbegin(), text.cend(), needsFolding);
        if (first == text.cend()) {
            folded.append(text);
            continue;
        }
        QString key = text;
        for (auto c = key.begin() + (first - text.cbegin()); c != key.end(); ++c) {
            if (c->isSurrogate()) {
                std::sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
                    const int order = a.compare(b, Qt::CaseInsensitive);
                    return order != 0 ? order < 0 : a < b;
                });
                return;
            }
            *c = c->toCaseFolded();
        }
        folded.append(std::move(key));
    }
    std::vector<qsizetype> order(std::size_t(list.size()));
    std::iota(order.begin(), order.end(), 0);
    const QStringList &texts = list;
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int c = folded.at(a).compare(folded.at(b));
        return c != 0 ? c < 0 : texts.at(a) < texts.at(b);
    });
    QStringList sorted;
    sorted.reserve(list.size());
    for (const qsizetype i : order)
        sorted.append(texts.at(i));
    list = std::move(sorted);
}

BookStatistics statisticsOf(const FileHelpersState &s)
{
    return {s.BookRecordCount, s.FirstYear, s.YearTo, s.RecordCounter, s.NextMonth, s.NextYear};
}

// The book's pick lists, filled record by record.
struct PickListsOfBook
{
    explicit PickListsOfBook(BookPickLists &lists)
        : comments(lists.commentsByThreshold), pv1(lists.pvOther1), pv2(lists.pvOther2), suppliers(lists.suppliers),
          nonEmptyComments(lists.commentsNonEmpty)
    {
    }
    void collect(const BookRecord &r)
    {
        const QString comment = r.comment();
        comments.addByThreshold(comment);
        pv1.addByThreshold(r.other1());
        pv2.addByThreshold(r.other2());
        suppliers.addNonEmpty(r.supplier());
        nonEmptyComments.addNonEmpty(comment);
    }
    PickListCollector comments, pv1, pv2, suppliers, nonEmptyComments;
};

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
    PickListsOfBook lists(result.lists);
    for (const BookRecord &r : records) {
        // The year bounds the period windows offer count only the book years.
        if (const std::int32_t year = r.year(); isBookYear(year)) {
            s.FirstYear = s.FirstYear == 0 ? year : std::min(s.FirstYear, year);
            s.YearTo = std::max(s.YearTo, year);
        }
        ++s.BookRecordCount;
        if (fillLists) {
            ++s.RecordCounter;
            result.stockText = de::formatShortest(r.currentStock());
            lists.collect(r);
        }
    }
    if (fillLists) {
        setNextMonth(s, records, result);
        sortCaseInsensitive(result.lists.commentsNonEmpty);
        // The notes passing the threshold are non-empty ones, and the order is
        // total, so their sorted list is the sorted non-empty one filtered.
        for (const QString &comment : std::as_const(result.lists.commentsNonEmpty))
            if (passesPickListThreshold(comment))
                result.lists.commentsByThresholdSorted.append(comment);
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
