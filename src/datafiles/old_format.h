// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Books written before the current layout, in 232-byte records, are rewritten
// once at start-up in 672-byte records.
namespace kz::datafiles {

// A book is in the old layout when it has records, its size is a multiple of
// 232 and every 232-byte record holds a German month name and a year
// 1900..2100. A size that also fits 672-byte records counts as old only when
// those records do not hold month names and years of their own.
bool isOldBookLayout(const QByteArray &bytes);

enum class OldBookOutcome {
    Missing,   // the active book file does not exist
    Untouched, // not in the old layout, or its extension names no medium
    Converted,
    Failed, // the book is as it was before (see error)
};

struct OldBookConversion
{
    OldBookOutcome outcome = OldBookOutcome::Missing;
    QString error; // German text when Failed
};

// Converts the active book when it is in the old layout. The original stays
// in DataFolder + ActiveBookName + ".alt" until the new file has been written
// and read back; on any failure the book is restored from that copy. No
// ".alt" file remains, unless the restore itself failed (it then holds the
// original and the error says so). A ".alt" file found beforehand is removed
// only when it holds the book's bytes; any other one stays, and the book is
// left as it is and Failed.
OldBookConversion ConvertOldBookFile();

struct OldBooksReport
{
    QStringList convertedBooks; // file names, in the order converted
    QStringList problems;       // German texts, one per failed book
};

// Converts every book file of DataFolder in name order (case does not count).
// A failed book does not stop the others. Afterwards the active-book globals
// name the last converted book (its extension spelt as on disk, ".seg" too);
// they are as before when none was converted.
OldBooksReport ConvertAllOldBookFiles();

} // namespace kz::datafiles
