// SPDX-License-Identifier: GPL-3.0-or-later
#include "old_format.h"

#include "datafiles/book_files.h"
#include "datafiles/book_record.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "platform/german_format.h"
#include "platform/record_file.h"

#include <QFile>
#include <QFileInfo>

namespace kz::datafiles {
namespace {

// Rewrites book files from the old record layout to the current one, keeping a copy of the
// original beside the book while it does so. The start-up pass makes each listed book the active
// one in turn, and the single-book conversion takes its paths from those shared globals, so the
// book must be selected first. Detection relies on the content: a book is converted only if its
// records read sensibly as old ones and not equally well as new ones. The converted bytes are
// built in memory, the copy is written, then the book, which is read back before the copy goes.
template <typename Record> bool everyRecordPlausible(const QByteArray &bytes)
{
    // Only whole records are looked at: leftover bytes at the end are ignored and empty input
    // passes, so the caller has to check size and emptiness itself.
    for (qsizetype at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize) {
        const Record r = Record::fromBytes(bytes.mid(at, Record::kSize));
        // One implausible record rejects the whole book. Both year limits are inclusive, so 1900
        // and 2100 still pass.
        if (de::monthNumber(r.monthName()) == 0 || r.year() < 1900 || r.year() > 2100)
            return false;
    }
    return true;
}

// Where the old whole-number reading goes: metered books keep it as the
// legacy reading their readers prefer; heating oil, pellets and photovoltaics
// read the amount field.
bool readingIsLegacy(MediumFamily family)
{
    return family != MediumFamily::OilPellet && family != MediumFamily::Photovoltaics;
}

// Every field the old layout has; all others stay zero or empty. The new
// text fields are at least as wide as the old ones, so nothing is cut.
BookRecord convertRecord(const OldBookRecord &old, bool legacyReading)
{
    BookRecord r;
    r.setMonthName(old.monthName());
    r.setInitialYieldText(old.firstText());
    r.setInitialFeedInText(old.secondText());
    r.setInitialGridText(old.thirdText());
    r.setSupplier(old.supplier());
    r.setMedium(old.medium());
    r.setComment(old.comment());
    r.setPrice(old.price());
    r.setInstalment(old.instalment());
    r.setBaseFee(old.baseFee());
    r.setConversionFactor(old.conversionFactor());
    r.setCreditOrBackPayment(old.creditOrBackPayment());
    r.setPurchaseDate(old.dateText());
    r.setDateText2(old.secondDateText());
    r.setYear(old.year());
    // The reading goes into exactly one of the two fields; the other keeps its initial value, so a
    // wrong choice here would hide the reading from the rules of that medium.
    if (legacyReading)
        r.setLegacyReading(old.reading());
    else
        r.setAmount(old.reading());
    r.setInitialReading(old.initialReading());
    r.setOldInt1(old.reserved1());
    r.setOldInt2(old.reserved2());
    return r;
}

// Keeps the record order and yields one new record per old one, so three old records (696 bytes)
// become 2016 bytes.
QByteArray convertBook(const QByteArray &oldBytes, bool legacyReading)
{
    QByteArray out;
    for (qsizetype at = 0; at + OldBookRecord::kSize <= oldBytes.size(); at += OldBookRecord::kSize)
        out.append(
            convertRecord(OldBookRecord::fromBytes(oldBytes.mid(at, OldBookRecord::kSize)), legacyReading).bytes());
    return out;
}

OldBookConversion failed(const QString &text)
{
    return {OldBookOutcome::Failed, text};
}

// After a failed conversion: the book gets the bytes of the ".alt" copy back
// unless it still holds them; the copy is removed only once that is certain.
OldBookConversion restoreOriginal(const QString &bookPath, const QString &altPath, const QByteArray &original,
                                  const QString &reason)
{
    const QString book = QFileInfo(bookPath).fileName();
    // An unreadable book compares as different too, so it also takes the restore path.
    if (recordfile::readBytes(bookPath) != original) {
        const auto copy = recordfile::readBytes(altPath);
        const auto written = recordfile::writeBytes(bookPath, copy && *copy == original ? *copy : original);
        // A reported success is not enough: the bytes must read back equal. Otherwise the copy
        // stays on disk and the message names it.
        if (!written || recordfile::readBytes(bookPath) != original)
            return failed(QStringLiteral("Das Kolvanderigbuch \"%1\" konnte nicht umgewandelt und nicht "
                                         "wiederhergestellt werden.\nDie ursprünglichen Daten liegen in \"%2\".\n%3")
                              .arg(book, QFileInfo(altPath).fileName(), reason));
    }
    QFile::remove(altPath);
    return failed(QStringLiteral("Das Kolvanderigbuch \"%1\" konnte nicht in das neue Format umgewandelt werden "
                                 "und bleibt unverändert.\n%2")
                      .arg(book, reason));
}

} // namespace

bool isOldBookLayout(const QByteArray &bytes)
{
    // Emptiness is tested first because the record check would accept a book without records.
    if (bytes.isEmpty() || bytes.size() % OldBookRecord::kSize != 0 || !everyRecordPlausible<OldBookRecord>(bytes))
        return false;
    // Size alone can be ambiguous: 84 old records take 19488 bytes, exactly 29 new ones. Such a
    // file counts as old only if reading it as new records gives an implausible month or year.
    return bytes.size() % BookRecord::kSize != 0 || !everyRecordPlausible<BookRecord>(bytes);
}

OldBookConversion ConvertOldBookFile()
{
    const QString bookPath = activeBookPath();
    const QString altPath = activeBookCompanion(QStringLiteral(".alt"));
    if (!recordfile::exists(bookPath))
        return {OldBookOutcome::Missing, {}};

    const auto original = recordfile::readBytes(bookPath);
    if (!original)
        return failed(unreadableBookMessage(bookPath));
    // A copy left by an earlier start may be the only one of the original
    // (its restore failed): it goes only when it holds the book's own bytes.
    if (QFileInfo::exists(altPath)) {
        // A copy that cannot be read counts as different and is kept. This runs before the layout
        // test because a half-restored book may no longer look old and would otherwise pass as
        // Untouched, with its copy never mentioned.
        if (recordfile::readBytes(altPath) != original)
            return failed(QStringLiteral("Das Kolvanderigbuch \"%1\" wurde nicht umgewandelt.\nDie Datei \"%2\" "
                                         "einer früheren Umwandlung enthält andere Daten als das Buch und kann die "
                                         "ursprünglichen Daten enthalten; sie bleibt erhalten.\nBitte prüfen Sie "
                                         "beide Dateien und entfernen Sie \"%2\", wenn sie nicht mehr gebraucht wird.")
                              .arg(QFileInfo(bookPath).fileName(), QFileInfo(altPath).fileName()));
        QFile::remove(altPath);
    }
    const MediumTraits *medium = mediumForExtension(fileHelpers().ActiveBookExtension);
    if (!medium || !isOldBookLayout(*original))
        return {OldBookOutcome::Untouched, {}};
    const QByteArray converted = convertBook(*original, readingIsLegacy(medium->family));

    // The book has not been touched yet, so a failed copy needs no restore; only the partial copy
    // is removed.
    if (const auto copied = recordfile::writeBytes(altPath, *original); !copied) {
        QFile::remove(altPath);
        return failed(QStringLiteral("Das Kolvanderigbuch \"%1\" wurde nicht umgewandelt.\n%2")
                          .arg(QFileInfo(bookPath).fileName(), copied.error));
    }
    const auto written = recordfile::writeBytes(bookPath, converted);
    if (!written)
        return restoreOriginal(bookPath, altPath, *original, written.error);
    // Catches a write that reported success but left other bytes, while the copy still exists.
    if (recordfile::readBytes(bookPath) != converted)
        return restoreOriginal(bookPath, altPath, *original,
                               QStringLiteral("Die umgewandelte Datei ließ sich nicht fehlerfrei zurücklesen."));
    QFile::remove(altPath);
    return {OldBookOutcome::Converted, {}};
}

OldBooksReport ConvertAllOldBookFiles()
{
    auto &s = fileHelpers();
    struct Active
    {
        QString name, extension, medium, supplierExtension;
    };
    const auto current = [&s] {
        return Active{s.ActiveBookName, s.ActiveBookExtension, s.ActiveMedium, s.SupplierDataExtension};
    };
    // Starts as the book active before the run, so that one comes back if nothing is converted.
    Active last = current();

    OldBooksReport report;
    for (const QString &file : listBookFiles(s.DataFolder)) {
        const BookFileName book = splitBookFileName(file);
        setActiveBook(book.name, book.extension);
        const OldBookConversion result = ConvertOldBookFile();
        if (result.outcome == OldBookOutcome::Converted) {
            report.convertedBooks.append(file);
            // Taken while the converted book is still active; the next pass overwrites the
            // globals.
            last = current();
        } else if (result.outcome == OldBookOutcome::Failed) {
            report.problems.append(result.error);
        }
    }
    // The loop leaves the globals on the last book visited, converted or not. If the first of two
    // books is converted and the second is Untouched, this puts the first back.
    s.ActiveBookName = last.name;
    s.ActiveBookExtension = last.extension;
    s.ActiveMedium = last.medium;
    s.SupplierDataExtension = last.supplierExtension;
    return report;
}

} // namespace kz::datafiles
