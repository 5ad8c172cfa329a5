// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Files of fixed-size records without header. Reading stops at the last whole
// record; every write rewrites the whole file through a checked, synced
// QSaveFile, so a failed write leaves the old file as it was and is reported
// to the caller. Every file the programs write goes through here.
namespace kz::recordfile {

struct [[nodiscard]] WriteResult
{
    bool ok = true;
    QString error; // German text for the user when !ok
    // Its last line alone, the reason ("Der Datenträger ist voll.").
    QString cause() const { return error.mid(error.lastIndexOf(u'\n') + 1); }
    explicit operator bool() const { return ok; }
};

bool exists(const QString &path);

// Why a write failed, in the few cases that occur, as the user is told.
enum class WriteCause { NoPermission, NoSpace, FolderMissing, ReadOnly, Other };
// The cause of a failed write of `path` from the file device's error and
// the state of the file and its folder.
WriteCause writeCauseOf(QFileDevice::FileError error, const QString &path);
// The German sentence for a cause ("Der Datenträger ist voll."), never the
// system's own text.
QString writeCauseText(WriteCause cause);
// Both: the sentence for a failed write of `file` to `path`.
QString writeFailureText(const QFileDevice &file, const QString &path);

// The largest file the readers take in: a household's books, costs and
// appointments stay far below it; a larger one is damaged and is not read.
inline constexpr qint64 kMaxFileBytes = 32LL * 1024 * 1024;
// The same for files of one settings record or a few lines of text.
inline constexpr qint64 kMaxSmallFileBytes = 64LL * 1024;
// Whether the file at `path` holds more than `maxBytes` bytes.
bool tooLarge(const QString &path, qint64 maxBytes = kMaxFileBytes);
// The German sentence telling the user that the file was not read for it.
QString tooLargeText(const QString &path, qint64 maxBytes = kMaxFileBytes);

// The whole records of `data` (a cut last record is left out).
QList<QByteArray> splitRecords(const QByteArray &data, int recordSize);
// Whole records of the file; nothing when the file is missing, unreadable
// or larger than `maxBytes`.
std::optional<QList<QByteArray>> readAll(const QString &path, int recordSize, qint64 maxBytes = kMaxFileBytes);
// Record `index` (0-based); nothing when missing, unreadable or too short.
std::optional<QByteArray> readOne(const QString &path, int recordSize, qsizetype index);
// Number of whole records, or -1 when the file is missing, unreadable or
// larger than kMaxFileBytes.
qsizetype count(const QString &path, int recordSize);
// The raw bytes; nothing when missing, unreadable or larger than `maxBytes`.
std::optional<QByteArray> readBytes(const QString &path, qint64 maxBytes = kMaxFileBytes);
// Hands each whole record of the file to `take` in turn (its bytes hold for
// that call only); the file is read a block at a time, never into a buffer
// of its size. False when it is missing, unreadable or larger than
// kMaxFileBytes.
bool readRecords(const QString &path, int recordSize, const std::function<void(const char *record)> &take);

// A damaged file about to be replaced by defaults is kept as "<file>.defekt"
// beside it (a file too large to copy is renamed). The German sentence that
// says so, or on failure why it could not be kept.
struct KeptCopy
{
    bool ok = false;
    QString text;
};
KeptCopy keepDamaged(const QString &path);

// Rewrites the file with exactly these bytes (creating it when missing).
WriteResult writeBytes(const QString &path, const QByteArray &bytes);
// As writeBytes, but a file that already holds exactly these bytes is left
// as it is: no rewrite and no wait for the disk, for saves that mostly store
// what is there.
WriteResult writeBytesUnlessSame(const QString &path, const QByteArray &bytes);
// Rewrites the file with these records (an empty list gives an empty file).
WriteResult writeAll(const QString &path, const QList<QByteArray> &records);
// The rest of these keep every other byte of the file; a trailing partial
// record stays, except where append or overwrite at the end write over it,
// as writing behind the last whole record does. A missing file counts as
// empty for insert and append;
// overwrite, remove and truncate need an existing file.
WriteResult insert(const QString &path, int recordSize, qsizetype index, const QByteArray &record);
WriteResult append(const QString &path, int recordSize, const QByteArray &record);
WriteResult overwrite(const QString &path, int recordSize, qsizetype index, const QByteArray &record);
WriteResult remove(const QString &path, int recordSize, qsizetype index);
WriteResult truncate(const QString &path, int recordSize, qsizetype records);

// QSaveFile writes beside the file a copy named "<file>.XXXXXX" (six letters
// or digits) and renames it over the file; a kill in between leaves the copy.
// Removes every such copy in `folder` whose "<file>" `isOwnFile` accepts and
// returns the removed names. No other file is touched.
QStringList removeSaveLeftovers(const QString &folder, const std::function<bool(const QString &fileName)> &isOwnFile);

// Tests make writes fail on purpose: while a hook is set, a write whose
// path it returns true for fails before anything reaches the disk.
void setWriteFaultHook(std::function<bool(const QString &path)> hook);
// While set, a write whose path it returns true for fails where its bytes
// are flushed to the disk, as on a full disk: the old file stays.
void setFlushFaultHook(std::function<bool(const QString &path)> hook);
// The same for reads: while set, a read of a path it returns true for fails
// as an unreadable file does (whatever the file's permissions).
void setReadFaultHook(std::function<bool(const QString &path)> hook);

} // namespace kz::recordfile

// ---- copies of whole files, for backups and restores ----------------------------------
namespace kz::recordfile {

// The cause of a failed system call on `path` from its errno.
WriteCause writeCauseOfErrno(int error, const QString &path);

// Copies the regular file `from` into `to`, which must not exist yet, inside
// the kernel where it can, else a block at a time; every read and write is
// checked. On failure `to` is removed and the text names the file and the
// cause. `to` is not synced: a set of copies is synced once with
// syncFileSystemOf.
WriteResult copyToNewFile(const QString &from, const QString &to);
// Writes every changed file of the file system that holds `path` to disk:
// one wait for a whole set of copies instead of one per file.
bool syncFileSystemOf(const QString &path);
// Makes the folder's entries (new names, renames) durable.
bool syncFolder(const QString &folder);

// Tests make a copy fail with a given errno (ENOSPC, EACCES, ...): while set,
// a copy into a path the hook answers non-zero for fails with that errno.
void setCopyErrnoHook(std::function<int(const QString &to)> hook);

} // namespace kz::recordfile
