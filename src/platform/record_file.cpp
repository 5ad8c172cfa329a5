// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_file.h"

#include "german_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kz::recordfile {
namespace {

// Reads, edits and copies files made of records of equal length. The edits by record hand a lambda
// to editBytes, which loads the whole file, lets the lambda change the bytes and passes them to
// writeBytes, where a synced temporary copy replaces the old file. Failed writes come back as a
// WriteResult with a German message, failed reads as an empty optional, false or -1. copyToNewFile
// goes its own way with system calls and leaves the final sync to its caller. The fault hooks are
// process-wide state through which a caller can force failures by path.
std::function<bool(const QString &)> &faultHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

std::function<bool(const QString &)> &flushFaultHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

std::function<bool(const QString &)> &readFaultHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

bool readFails(const QString &path)
{
    // An unset hook counts as no fault. The readers ask this before they open the file, so a
    // forced failure looks like an unreadable one.
    return readFaultHook() && readFaultHook()(path);
}

WriteResult failure(const QString &path, const QString &reason)
{
    return {false, QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\n%2")
                       .arg(QFileInfo(path).fileName(), reason)};
}

// The rename that completes a save is only durable once the folder's entry
// is on disk: without this a power cut right after a save may lose it.
void syncFolderOf(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // A failure here is not reported: the file has already been replaced, so the save itself
    // stands.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool isSaveSuffix(QStringView suffix)
{
    // QSaveFile names its temporary copy after the target plus a dot and six random characters;
    // this tests those six.
    if (suffix.size() != 6)
        return false;
    for (const QChar c : suffix)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

} // namespace

// The first matching test wins, so their order decides the message. The folder and file are looked
// at now, after the failure, not at the moment it happened.
WriteCause writeCauseOf(QFileDevice::FileError error, const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (error == QFileDevice::ResourceError)
        return WriteCause::NoSpace;
    // Ahead of the permission tests, because a missing folder is also not writable and would
    // otherwise be reported as a lack of permission.
    if (!folder.isDir())
        return WriteCause::FolderMissing;
    // A protected file in a writable folder is named as such before the more general permission
    // cause.
    if (file.exists() && !file.isWritable())
        return WriteCause::ReadOnly;
    if (error == QFileDevice::PermissionsError || !folder.isWritable())
        return WriteCause::NoPermission;
    return WriteCause::Other;
}

QString writeCauseText(WriteCause cause)
{
    switch (cause) {
    case WriteCause::NoPermission:
        return QStringLiteral("Es fehlt die Berechtigung, in diesen Ordner zu schreiben.");
    case WriteCause::NoSpace:
        return QStringLiteral("Der Datenträger ist voll.");
    case WriteCause::FolderMissing:
        return QStringLiteral("Der Ordner der Datei ist nicht vorhanden.");
    case WriteCause::ReadOnly:
        return QStringLiteral("Die Datei ist schreibgeschützt.");
    case WriteCause::Other:
        break;
    }
    return QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten.");
}

QString writeFailureText(const QFileDevice &file, const QString &path)
{
    return writeCauseText(writeCauseOf(file.error(), path));
}

namespace {

// A record size of zero or less would divide by zero or cut the file to nothing.
bool validSize(int recordSize)
{
    return recordSize > 0;
}

// Writes all of `size` bytes; a short write is retried so that the call
// which fails leaves its cause in the device's error.
bool writeWhole(QSaveFile &f, const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 n = f.write(data, size);
        // Zero counts as failure too, as a device that takes nothing would keep this loop running
        // for ever.
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Inserts, replaces or cuts records in the file's bytes and writes them back.
template <typename Edit> WriteResult editBytes(const QString &path, int recordSize, bool mayBeMissing, Edit edit)
{
    if (!validSize(recordSize))
        return failure(path, QStringLiteral("Die Datensatzlänge ist ungültig."));
    QByteArray bytes;
    // A folder of that name does not count as existing, since exists() accepts files only.
    if (exists(path)) {
        // Asked separately for the sake of its own message: readBytes refuses such a file as well,
        // but cannot say why.
        if (tooLarge(path))
            return failure(path, tooLargeText(path));
        auto current = readBytes(path);
        if (!current)
            return failure(path, QStringLiteral("Die Datei ist nicht lesbar."));
        // When a missing file is allowed, the bytes simply stay empty, so an insert at index 0 or
        // an append creates the file.
        bytes = *current;
    } else if (!mayBeMissing) {
        return failure(path, QStringLiteral("Die Datei ist nicht vorhanden."));
    }
    // The lambda returns false before it changes anything, and nothing is written then.
    if (!edit(bytes))
        return failure(path, QStringLiteral("Die Datensatznummer liegt außerhalb der Datei."));
    return writeBytes(path, bytes);
}

} // namespace

bool exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool tooLarge(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    // A file of exactly maxBytes is still accepted.
    return info.isFile() && info.size() > maxBytes;
}

QString tooLargeText(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    return QStringLiteral("Die Datei \"%1\" ist mit %2 Bytes größer, als sie sein kann (höchstens %3 Bytes); "
                          "sie ist beschädigt und wurde nicht gelesen.")
        .arg(info.fileName(), kz::de::formatNumber(double(info.size()), 0), kz::de::formatNumber(double(maxBytes), 0));
}

std::optional<QByteArray> readBytes(const QString &path, qint64 maxBytes)
{
    QFile f(path);
    // The type and size are tested before the open, so a folder is refused and an oversized file
    // never gets into memory.
    if (readFails(path) || !QFileInfo(path).isFile() || tooLarge(path, maxBytes) || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = f.readAll();
    // readAll returns what it got up to an error, so without this test a partial file would pass
    // for a whole one.
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

bool readRecords(const QString &path, int recordSize, const std::function<void(const char *record)> &take)
{
    QFile f(path);
    if (!validSize(recordSize) || readFails(path) || !QFileInfo(path).isFile() || tooLarge(path) ||
        !f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // A block below the allocator's own mapping size, used again for the whole file.
    constexpr qsizetype kBlock = 64 * 1024;
    // Rounded down to whole records, but never below one: a record size of 100 gives 655 records
    // or 65500 bytes, a record size of 100000 gives a block of just that size.
    QByteArray block(std::max<qsizetype>(recordSize, kBlock / recordSize * recordSize), Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        // Fewer bytes than one record are left over from the last round, so there is always room
        // to read; a request for zero bytes would look like the end of the file.
        const qint64 got = f.read(block.data() + filled, block.size() - filled);
        if (got < 0)
            return false;
        // An incomplete record at the end of the file is dropped without an error.
        if (got == 0)
            break;
        filled += got;
        // With records of 100 bytes and 250 filled, two are handed out and the last 50 bytes move
        // to the front for the next read.
        const qsizetype whole = filled / recordSize * recordSize;
        // The pointer is good only during the call, as the block is overwritten by the next read;
        // `take` must copy what it wants to keep. Records already handed out are not taken back if
        // a later read fails.
        for (qsizetype at = 0; at < whole; at += recordSize)
            take(block.constData() + at);
        std::memmove(block.data(), block.constData() + whole, std::size_t(filled - whole));
        filled -= whole;
    }
    return f.error() == QFileDevice::NoError;
}

QList<QByteArray> splitRecords(const QByteArray &data, int recordSize)
{
    QList<QByteArray> records;
    if (!validSize(recordSize))
        return records;
    // Only whole records count: 250 bytes at 100 each give two, and the last 50 bytes are left
    // out.
    const qsizetype n = data.size() / recordSize;
    records.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        records.append(data.mid(i * recordSize, recordSize));
    return records;
}

std::optional<QList<QByteArray>> readAll(const QString &path, int recordSize, qint64 maxBytes)
{
    // Tested here as well, so that an invalid size is a failure and not an empty list as from
    // splitRecords.
    if (!validSize(recordSize))
        return std::nullopt;
    const auto data = readBytes(path, maxBytes);
    if (!data)
        return std::nullopt;
    return splitRecords(*data, recordSize);
}

std::optional<QByteArray> readOne(const QString &path, int recordSize, qsizetype index)
{
    QFile f(path);
    // No size limit is needed, since only one record is read into memory.
    if (!validSize(recordSize) || index < 0 || readFails(path) || !QFileInfo(path).isFile() ||
        !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (!f.seek(index * recordSize))
        return std::nullopt;
    QByteArray rec = f.read(recordSize);
    // An index behind the end, or one that hits an incomplete last record, yields too few bytes
    // and so no record.
    if (rec.size() != recordSize)
        return std::nullopt;
    return rec;
}

qsizetype count(const QString &path, int recordSize)
{
    const QFileInfo info(path);
    // -1 means the file cannot be counted; 0 is a readable file that holds no whole record.
    if (!validSize(recordSize) || readFails(path) || !info.isFile() || !info.isReadable() ||
        info.size() > kMaxFileBytes)
        return -1;
    return qsizetype(info.size() / recordSize);
}

// Every rewrite of the program ends here. The temporary copy is written
// unbuffered (a buffered QSaveFile flushes inside commit() and reports
// success although that flush failed), then synced; only a copy that is
// whole on the disk replaces the file, any failure leaves the old one.
WriteResult writeBytes(const QString &path, const QByteArray &bytes)
{
    // Comes before the open, so a forced fault leaves neither a temporary copy nor a change to the
    // old file.
    if (faultHook() && faultHook()(path))
        return failure(path, QStringLiteral("Schreibfehler."));
    QSaveFile f(path);
    // errno is read right after the failed open, before another call can overwrite it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // A full disk may refuse the temporary copy itself; Qt reports that as any failed open.
        const bool full = writeCauseOfErrno(errno, path) == WriteCause::NoSpace;
        return failure(path, full ? writeCauseText(WriteCause::NoSpace) : writeFailureText(f, path));
    }
    // Drops the temporary copy; the file under the real name has not been touched up to this
    // point.
    const auto cancel = [&](WriteCause cause) {
        f.cancelWriting();
        return failure(path, writeCauseText(cause));
    };
    // If a step failed without leaving an error in the device, WriteError stands in, and
    // writeCauseOf goes on to examine the folder and the file.
    if (!writeWhole(f, bytes.constData(), bytes.size()) || !f.flush() || f.error() != QFileDevice::NoError)
        return cancel(writeCauseOf(f.error() == QFileDevice::NoError ? QFileDevice::WriteError : f.error(), path));
    // Plays a disk that runs full only when the data is flushed, after every write has succeeded.
    if (flushFaultHook() && flushFaultHook()(path))
        return cancel(WriteCause::NoSpace);
    // Successful writes may still sit in the system's cache. This must come before commit(), or
    // the rename could put a file in place whose data never reached the disk.
    if (::fdatasync(f.handle()) != 0)
        return cancel(writeCauseOfErrno(errno, path));
    if (!f.commit())
        return failure(path, writeFailureText(f, path));
    // Only after the commit, because it is the renamed entry that has to reach the disk.
    syncFolderOf(path);
    return {};
}

KeptCopy keepDamaged(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const QString copy = path + QStringLiteral(".defekt");
    bool kept = false;
    // An oversized file is moved instead of copied, as readBytes would refuse it. QFile::rename
    // does not overwrite, so an earlier copy has to go first.
    if (tooLarge(path)) {
        QFile::remove(copy);
        kept = QFile::rename(path, copy);
    } else if (const auto bytes = readBytes(path)) {
        // Here the damaged file stays under its own name as well, and writeBytes replaces any
        // earlier copy.
        kept = writeBytes(copy, *bytes).ok;
    }
    if (!kept)
        return {false, QStringLiteral("Die beschädigte Datei \"%1\" konnte nicht als \"%1.defekt\" aufbewahrt "
                                      "werden.")
                           .arg(name)};
    // Nothing in this function writes the defaults the message speaks of; that is left to the
    // caller.
    return {true, QStringLiteral("Die beschädigte Datei \"%1\" wurde als \"%1.defekt\" aufbewahrt und durch "
                                 "die Voreinstellungen ersetzt.")
                      .arg(name)};
}

// A missing file has size 0, but readBytes gives no value for it, which equals no byte array. So
// even empty content is written and creates the file, and an unreadable file leads to a write
// attempt too.
WriteResult writeBytesUnlessSame(const QString &path, const QByteArray &bytes)
{
    // A file of another size cannot hold the bytes: no need to read it.
    if (QFileInfo(path).size() == bytes.size() && readBytes(path) == bytes)
        return {};
    return writeBytes(path, bytes);
}

WriteResult writeAll(const QString &path, const QList<QByteArray> &records)
{
    QByteArray bytes;
    for (const auto &r : records)
        bytes.append(r);
    return writeBytes(path, bytes);
}

WriteResult insert(const QString &path, int recordSize, qsizetype index, const QByteArray &record)
{
    return editBytes(path, recordSize, true, [&](QByteArray &b) {
        const qsizetype total = b.size() / recordSize;
        // An index equal to the count is allowed and adds at the end: with three records of 100
        // bytes, index 3 inserts at byte 300.
        if (index < 0 || index > total || record.size() != recordSize)
            return false;
        b.insert(index * recordSize, record);
        return true;
    });
}

WriteResult append(const QString &path, int recordSize, const QByteArray &record)
{
    return editBytes(path, recordSize, true, [&](QByteArray &b) {
        if (record.size() != recordSize)
            return false;
        // Behind the last whole record: a trailing partial record is replaced.
        b.truncate((b.size() / recordSize) * recordSize);
        // With records of 100 bytes, a file of 250 is first cut to 200 and then grows to 300.
        b.append(record);
        return true;
    });
}

WriteResult overwrite(const QString &path, int recordSize, qsizetype index, const QByteArray &record)
{
    return editBytes(path, recordSize, false, [&](QByteArray &b) {
        const qsizetype total = b.size() / recordSize;
        if (index < 0 || index > total || record.size() != recordSize)
            return false;
        // The index just behind the last record adds one, and an incomplete record there is
        // dropped first. A missing file is still refused, unlike in append.
        if (index == total) {
            b.truncate(total * recordSize);
            b.append(record);
        } else {
            b.replace(index * recordSize, recordSize, record);
        }
        return true;
    });
}

WriteResult remove(const QString &path, int recordSize, qsizetype index)
{
    return editBytes(path, recordSize, false, [&](QByteArray &b) {
        const qsizetype total = b.size() / recordSize;
        // Stricter than insert and overwrite: the index equal to the count names no record that
        // could be removed.
        if (index < 0 || index >= total)
            return false;
        b.remove(index * recordSize, recordSize);
        return true;
    });
}

WriteResult truncate(const QString &path, int recordSize, qsizetype records)
{
    return editBytes(path, recordSize, false, [&](QByteArray &b) {
        if (records < 0)
            return false;
        // Never lengthens the file: of 250 bytes at 100 each, two records leave 200 bytes, while
        // three leave all 250.
        b.truncate(std::min(b.size(), records * recordSize));
        return true;
    });
}

QStringList removeSaveLeftovers(const QString &folder, const std::function<bool(const QString &fileName)> &isOwnFile)
{
    QStringList removed;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // The suffix with its dot takes seven characters. "kasse.dat.aB3xYz" has 16, so the dot is
        // expected at 9 and the part before it is "kasse.dat". A position below 1 would leave no
        // file name in front.
        const qsizetype dot = name.size() - 7;
        if (dot < 1 || name[dot] != u'.' || !isSaveSuffix(QStringView(name).mid(dot + 1)))
            continue;
        // An ordinary name such as "brief.backup" has the same shape, so isOwnFile decides whether
        // a file may be deleted. Only names whose removal succeeded are returned.
        if (isOwnFile(name.left(dot)) && QFile::remove(dir.filePath(name)))
            removed.append(name);
    }
    return removed;
}

void setWriteFaultHook(std::function<bool(const QString &path)> hook)
{
    // An empty function switches the hook off again. It stays set until then, for every later
    // write in the process.
    faultHook() = std::move(hook);
}

void setFlushFaultHook(std::function<bool(const QString &path)> hook)
{
    flushFaultHook() = std::move(hook);
}

} // namespace kz::recordfile

namespace kz::recordfile {

void setReadFaultHook(std::function<bool(const QString &path)> hook)
{
    readFaultHook() = std::move(hook);
}

} // namespace kz::recordfile

// ---- copies of whole files ------------------------------------------------------------

namespace kz::recordfile {

namespace {

// Unlike the other hooks this one returns an errno value, so a chosen cause can be played; 0 lets
// the copy go on.
std::function<int(const QString &)> &copyErrnoHook()
{
    static std::function<int(const QString &)> hook;
    return hook;
}

QString readCauseText(int error)
{
    if (error == EACCES || error == EPERM)
        return QStringLiteral("Es fehlt die Berechtigung, diese Datei zu lesen.");
    if (error == ENOENT)
        return QStringLiteral("Die Datei ist nicht vorhanden.");
    return QStringLiteral("Beim Lesen ist ein Fehler aufgetreten.");
}

WriteResult readFailure(const QString &path, const QString &reason)
{
    return {
        false,
        QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.\n%2").arg(QFileInfo(path).fileName(), reason)};
}

// write(2) until all is out or an error; a short write is retried.
int writeAllOf(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t put = ::write(fd, data, std::size_t(size));
        if (put < 0) {
            // Interrupted by a signal before anything was written: the same bytes are tried again.
            if (errno == EINTR)
                continue;
            // Handed back as a value, because the caller's later close and unlink calls may change
            // errno.
            return errno;
        }
        data += put;
        size -= put;
    }
    return 0;
}

} // namespace

// Used where a system call gives a precise cause. Codes not listed fall back to writeCauseOf,
// which judges by the state of the folder and the file.
WriteCause writeCauseOfErrno(int error, const QString &path)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return WriteCause::NoSpace;
    case EACCES:
    case EPERM:
        return WriteCause::NoPermission;
    case EROFS:
        return WriteCause::ReadOnly;
    case ENOENT:
    case ENOTDIR:
        return WriteCause::FolderMissing;
    default:
        break;
    }
    return writeCauseOf(QFileDevice::UnspecifiedError, path);
}

WriteResult copyToNewFile(const QString &from, const QString &to)
{
    // A FIFO or device would block the open or never end: regular files only.
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (in < 0)
        return readFailure(from, readCauseText(errno));
    struct stat info = {};
    // O_NONBLOCK lets the open return even for a FIFO, which is then turned away here. The test
    // uses the open descriptor, so it is about the very file that will be read.
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return readFailure(from, QStringLiteral("Sie ist keine gewöhnliche Datei."));
    }
    const QByteArray target = QFile::encodeName(to);
    int error = copyErrnoHook() ? copyErrnoHook()(to) : 0;
    // O_EXCL refuses a target that already exists and leaves it unchanged. It also means that any
    // target removed further down was created by this call.
    const int out = error ? -1 : ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        // Saved before the close below can overwrite errno.
        error = error ? error : errno;
        ::close(in);
        return failure(to, writeCauseText(writeCauseOfErrno(error, to)));
    }
    // The kernel copies without a trip through user space (as cp does); where
    // it cannot, or fails on the way, plain reads and writes carry on from
    // the same place and tell a read error from a write error.
    off_t copied = 0;
    bool cut = false;
    for (;;) {
        // With null offsets both descriptors move their own positions along, so the next call
        // carries on where this one stopped. Each call asks for up to 1 GiB and may move less.
        const ssize_t moved = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(1) << 30, 0);
        if (moved > 0) {
            copied += moved;
            continue;
        }
        if (moved < 0 && errno == EINTR)
            continue;
        // Zero ends the loop as the end of the file; a negative result marks the copy as broken
        // off, and the reads below take over.
        cut = moved < 0;
        break;
    }
    int readError = 0;
    // An empty size also stands for files whose size the system does not know.
    if (cut || copied == 0 || copied < info.st_size) {
        // Cuts off anything beyond the counted bytes and sets both positions to the same place.
        // After 600 of 1000 bytes, reading and writing both go on at byte 600.
        if (::ftruncate(out, copied) != 0 || ::lseek(in, copied, SEEK_SET) != copied ||
            ::lseek(out, copied, SEEK_SET) != copied)
            error = errno;
        constexpr qsizetype kBlock = 256 * 1024;
        QByteArray block(kBlock, Qt::Uninitialized);
        while (error == 0) {
            const ssize_t got = ::read(in, block.data(), std::size_t(kBlock));
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                // Kept apart from `error`, since it decides whether the message names the source
                // or the target.
                readError = errno;
                break;
            }
            if (got == 0)
                break;
            if ((error = writeAllOf(out, block.constData(), got)) != 0)
                break;
        }
    }
    // The disk starts on this file now, so the one sync after the whole set
    // waits for little; that sync is what tells whether it all got there.
    if (error == 0 && readError == 0)
        ::sync_file_range(out, 0, 0, SYNC_FILE_RANGE_WRITE);
    ::close(in);
    // A delayed write error may show only at the close. It counts only if nothing failed before,
    // so the first cause is the one reported.
    if (::close(out) != 0 && error == 0 && readError == 0)
        error = errno;
    // An incomplete target is removed, so a file under that name is never a partial copy left by a
    // reported failure.
    if (readError != 0 || error != 0) {
        ::unlink(target.constData());
        if (readError != 0)
            return readFailure(from, readCauseText(readError));
        return failure(to, writeCauseText(writeCauseOfErrno(error, to)));
    }
    return {};
}

// Syncs the whole file system that holds `path`, so one call after a set of copies covers all of
// them on that file system. A path that cannot be opened gives false.
bool syncFileSystemOf(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

// Makes new or renamed entries of the folder durable. Unlike syncFolderOf it takes the folder
// itself and reports whether the sync worked.
bool syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The result is taken before the close, so closing the descriptor cannot affect it.
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void setCopyErrnoHook(std::function<int(const QString &to)> hook)
{
    // The hook is asked once for each copy, with the target path, after the source has been opened
    // and checked. An empty function removes it.
    copyErrnoHook() = std::move(hook);
}

} // namespace kz::recordfile
