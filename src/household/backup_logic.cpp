// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/backup_logic.h"

#include "platform/record_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kz::household {

namespace {

// Copies a folder tree into a dated backup folder so that an interruption at any step can be
// recognised and tidied later. A run builds the copy under a ".part" name, writes a marker file
// first, copies the files, flushes them to disk, marks the copy complete and only then moves it to
// its final name. The marker ties the steps together: it tells this program's folders from foreign
// ones and finished copies from unfinished ones. settle uses it to clear up before each new
// backup, and tidyBackupLeftovers does the same on request. Failures travel back in a
// BackupResult.
std::function<bool(const QString &)> g_copyFault;

// Hidden and system entries are included so that dot files are copied, and so that a folder
// holding nothing else is not taken for empty.
constexpr QDir::Filters kAllEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

QString withoutTrailingSeparator(QString path)
{
    // Stops at one character so the root "/" survives; "/a/b//" becomes "/a/b".
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    return path;
}

BackupResult refused(const QString &message)
{
    BackupResult r;
    r.status = BackupResult::Status::Refused;
    r.message = message;
    return r;
}

// The marker is the first file of a new copy and says "not complete yet";
// it is rewritten to the complete text only when every file is on disk.
const QByteArray kMarkerComplete = QByteArrayLiteral("Kolvanderig-Zentrix Datensicherung\n");
// Differs from the complete text, so a folder with this marker passes hasMarker but not
// isComplete.
const QByteArray kMarkerUnderway = QByteArrayLiteral("Kolvanderig-Zentrix Datensicherung (unvollst\xc3\xa4ndig)\n");

QString markerOf(const QString &folder)
{
    return folder + u'/' + kBackupMarker;
}

// One plain write: a kill leaves the marker whole, cut or missing, and the
// folder is recognised by its name and its marker or by being empty.
int writeFirstMarker(const QString &folder)
{
    // O_EXCL makes the call fail if a marker is already there, so an existing one is not
    // overwritten.
    const int fd = ::open(QFile::encodeName(markerOf(folder)).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          0644);
    if (fd < 0)
        return errno;
    // A write of fewer bytes than asked counts as a failure too; if no errno goes with it, ENOSPC
    // is reported.
    const bool written = ::write(fd, kMarkerUnderway.constData(), std::size_t(kMarkerUnderway.size())) ==
                         ssize_t(kMarkerUnderway.size());
    const int error = written ? 0 : (errno ? errno : ENOSPC);
    // close can report a late write error, so its result counts as well, but an earlier error
    // takes precedence.
    return ::close(fd) == 0 ? error : (error ? error : errno);
}

bool hasMarker(const QString &folder)
{
    const QFileInfo info(markerOf(folder));
    // isFile follows links, so a link to a file has to be ruled out separately.
    return info.isFile() && !info.isSymLink();
}

bool isComplete(const QString &folder)
{
    // The whole content is compared, so a marker cut short by an interruption does not count as
    // complete.
    return hasMarker(folder) && kz::recordfile::readBytes(markerOf(folder)) == kMarkerComplete;
}

bool isRealFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// A ".part", ".old" or ".weg" folder this program left: its marker, or
// nothing at all (a removal cut after the marker went).
bool isOwnLeftover(const QString &path)
{
    return isRealFolder(path) && (hasMarker(path) || QDir(path).isEmpty(kAllEntries));
}

// Everything but the marker first, the marker last, then the folder: a kill
// on the way leaves a folder that is still recognised as ours.
bool removeMarkerLast(const QString &folder)
{
    bool ok = true;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(kAllEntries)) {
        if (entry.fileName() == kBackupMarker)
            continue;
        // A link to a folder is removed as a link; going into it would delete files outside the
        // backup.
        if (entry.isDir() && !entry.isSymLink())
            ok = QDir(entry.filePath()).removeRecursively() && ok;
        else
            ok = QFile::remove(entry.filePath()) && ok;
    }
    // The marker stays if anything could not be removed, so a later run still recognises the
    // folder and can try again.
    if (!ok)
        return false;
    QFile::remove(markerOf(folder));
    // rmdir removes only an empty folder, so it also fails when the marker could not be deleted.
    return QDir().rmdir(folder);
}

QString trashOf(const QString &final)
{
    return final + QStringLiteral(".weg");
}

// A leftover is first renamed to "<target>.weg", so a half-removed copy is
// never taken for a complete one.
bool discard(const QString &leftover, const QString &final)
{
    const QString trash = trashOf(final);
    if (leftover != trash) {
        // A non-empty folder cannot be replaced by a rename, so an older ".weg" folder has to go
        // first, and only if it is recognised as one of ours.
        if (QFileInfo::exists(trash) && (!isOwnLeftover(trash) || !removeMarkerLast(trash)))
            return false;
        if (::rename(QFile::encodeName(leftover).constData(), QFile::encodeName(trash).constData()) != 0)
            return false;
    }
    return removeMarkerLast(trash);
}

QString notABackupMessage(const QString &folder)
{
    return QStringLiteral("  Der Ordner\n  %1\n  ist keine Datensicherung dieses Programms und wird nicht überschrieben.  \n"
                          "  Bitte wählen Sie ein anderes Zielverzeichnis.  ")
        .arg(QDir::toNativeSeparators(folder));
}

QString cannotRemoveMessage(const QString &folder)
{
    return QStringLiteral("  Der Ordner\n  %1\n  einer unterbrochenen Datensicherung kann nicht entfernt werden.  \n"
                          "  %2  ")
        .arg(QDir::toNativeSeparators(folder),
             kz::recordfile::writeCauseText(kz::recordfile::writeCauseOfErrno(errno, folder)));
}

// What an interrupted run left beside `final` is finished or removed: a
// complete copy that never got its name gets it, the rest goes. Empty when
// all is tidy, else why the target is refused.
QString settle(const QString &final)
{
    const QString part = final + QStringLiteral(".part");
    const QString previous = final + QStringLiteral(".old");
    const QString trash = trashOf(final);
    // A target that exists must be a real folder with a marker; even an empty folder is refused
    // under the final name.
    if (QFileInfo::exists(final) && !(isRealFolder(final) && hasMarker(final)))
        return notABackupMessage(final);
    // All leftovers are checked before the first one is touched, so a foreign folder among them
    // stops the run with nothing changed.
    for (const QString &leftOver : {trash, part, previous})
        if (QFileInfo::exists(leftOver) && !isOwnLeftover(leftOver))
            return notABackupMessage(leftOver);
    // The ".weg" name is cleared first because discard needs it for the folders further down.
    if (QFileInfo::exists(trash) && !removeMarkerLast(trash))
        return cannotRemoveMessage(trash);
    // Without a final folder, a complete ".part" is preferred as the newer copy and ".old" is the
    // second choice. The loop ends at the first rename that works.
    if (!QFileInfo::exists(final)) {
        for (const QString &candidate : {part, previous})
            if (QFileInfo::exists(candidate) && isComplete(candidate) &&
                ::rename(QFile::encodeName(candidate).constData(), QFile::encodeName(final).constData()) == 0)
                break;
    }
    // What was just renamed no longer exists under its old name, so only the unneeded copies are
    // discarded here.
    for (const QString &leftOver : {part, previous})
        if (QFileInfo::exists(leftOver) && !discard(leftOver, final))
            return cannotRemoveMessage(leftOver);
    return {};
}

void fail(BackupResult &result, const QString &file, const QString &cause)
{
    result.status = BackupResult::Status::Failed;
    result.failedFile = file;
    result.cause = cause;
}

QString causeOf(int error, const QString &path)
{
    return kz::recordfile::writeCauseText(kz::recordfile::writeCauseOfErrno(error, path));
}

// The last line of a record-file message is its cause.
QString causeOf(const kz::recordfile::WriteResult &written)
{
    return written.cause();
}

// Copies one folder level and calls itself for subfolders. A false return stops all levels at
// once, with the reason already in result. state and result are shared by the whole recursion, so
// the counts run on across folders.
bool copyTree(const QString &from, const QString &to, const CopyProgressFn &progress, CopyProgress &state,
              BackupResult &result, bool root)
{
    // The top folder is made by the caller. A subfolder that already exists is accepted and
    // filled.
    if (!root && ::mkdir(QFile::encodeName(to).constData(), 0755) != 0 && errno != EEXIST) {
        fail(result, to, causeOf(errno, to));
        return false;
    }
    const QFileInfoList entries = QDir(from).entryInfoList(kAllEntries, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // Links are left out, as in countFiles, so they do not add to the total shown as progress.
        if (entry.isSymLink())
            continue;
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir()) {
            if (!copyTree(entry.filePath(), target, progress, state, result, false))
                return false;
            continue;
        }
        // A marker in the top source folder would meet the one already written to the target, so
        // it is not copied; deeper down the name is an ordinary file.
        if (root && entry.fileName() == kBackupMarker)
            continue;
        state.current = entry.filePath();
        if (g_copyFault && g_copyFault(entry.filePath())) {
            fail(result, entry.filePath(), QStringLiteral("Beim Lesen ist ein Fehler aufgetreten."));
            return false;
        }
        if (const auto copied = kz::recordfile::copyToNewFile(entry.filePath(), target); !copied) {
            fail(result, entry.filePath(), causeOf(copied));
            return false;
        }
        // One counter goes to the progress function and the other to the final result.
        ++state.filesDone;
        ++result.files;
        // Asked after each copied file, so a cancel takes effect between files and the last one is
        // still counted. Without a function the copy cannot be cancelled.
        if (progress && !progress(state)) {
            result.status = BackupResult::Status::Cancelled;
            return false;
        }
    }
    return true;
}

} // namespace

QString backupDateText(const QDate &date)
{
    // 3 July 2025 gives "03_07_2025". tidyBackupLeftovers relies on the text having the same
    // length for every four-digit year.
    return QStringLiteral("%1_%2_%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString defaultBackupFolder()
{
    return QStringLiteral("~/Kolvanderig Backup/");
}

QString defaultAutoBackupFolder()
{
    return QStringLiteral("~/Kolvanderig-Zentrix_Backup");
}

QString expandHome(const QString &path)
{
    if (path == u'~')
        return QDir::homePath();
    // mid(1) drops the tilde and keeps the slash. Other forms, such as "~name/x", are returned
    // unchanged.
    if (path.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

QString manualBackupTarget(const QString &fieldText, const QDate &date)
{
    // No separator is added: "/m/b/" gives the folder "03_07_2025" inside b, while "/m/b" gives
    // "/m/b03_07_2025".
    return fieldText + backupDateText(date);
}

QString automaticBackupTarget(const QString &backupFolder, const QDate &date)
{
    // The date becomes part of the folder's own name: "/m/b" gives "/m/b_03_07_2025".
    return backupFolder + u'_' + backupDateText(date);
}

QString canonicalPath(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    // Resolve the longest part that exists, then add the rest as typed.
    QString existing = clean;
    QString rest;
    // Moves one name at a time from the end of existing to the front of rest. If only "/m" exists,
    // "/m/a/b" ends with existing "/m" and rest "a/b".
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        // A relative path with no slash left has no existing part, so all of it goes to rest.
        if (slash < 0) {
            rest = existing + (rest.isEmpty() ? QString() : u'/' + rest);
            existing.clear();
            break;
        }
        const QString name = existing.mid(slash + 1);
        rest = rest.isEmpty() ? name : name + u'/' + rest;
        existing = slash == 0 ? QStringLiteral("/") : existing.left(slash);
    }
    // Resolves links in the existing part, so two spellings of the same folder compare equal. An
    // empty answer falls back to the path as it was.
    QString resolved = existing.isEmpty() ? QString() : QFileInfo(existing).canonicalFilePath();
    if (resolved.isEmpty())
        resolved = existing;
    if (rest.isEmpty())
        return withoutTrailingSeparator(resolved);
    // The root already ends in a slash, so adding another would give "//a".
    return withoutTrailingSeparator(resolved.endsWith(u'/') ? resolved + rest : resolved + u'/' + rest);
}

bool liesIn(const QString &path, const QString &folder)
{
    if (path == folder)
        return true;
    // The slash ends the last folder name, so "/data2" does not count as lying in "/data".
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return path.startsWith(prefix);
}

QString checkBackupTarget(const QString &folderText, const QString &target, const QString &dataFolder)
{
    // The typed text is tested rather than the target, because the target has the date added and
    // is not empty even for an empty field.
    if (folderText.trimmed().isEmpty())
        return QStringLiteral("  Bitte geben Sie ein Zielverzeichnis für die Datensicherung an.  ");
    const QString expanded = expandHome(QDir::fromNativeSeparators(target));
    if (!QDir::isAbsolutePath(expanded))
        return QStringLiteral("  Das Zielverzeichnis muss ein vollständiger Pfad sein:  \n  %1")
            .arg(QDir::toNativeSeparators(target));
    // Both sides are resolved first, so a link cannot hide that the target lies inside the data
    // folder.
    const QString canonicalTarget = canonicalPath(expanded);
    const QString data = canonicalPath(dataFolder);
    // Checked both ways: with data in "/d/k", the targets "/d/k/b" and "/d" are refused and "/d/b"
    // is accepted. A target inside the source could be copied into itself.
    if (liesIn(canonicalTarget, data) || liesIn(data, canonicalTarget))
        return QStringLiteral("  Die Datensicherung kann nicht in das Programmverzeichnis,  \n"
                              "  einen Ordner darin oder einen Ordner darüber geschrieben werden:  \n  %1")
            .arg(QDir::toNativeSeparators(canonicalTarget));
    return {};
}

qint64 countFiles(const QString &folder)
{
    qint64 n = 0;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(kAllEntries)) {
        if (entry.isSymLink())
            continue;
        // Folders add only the files inside them, so an empty folder counts as 0.
        n += entry.isDir() ? countFiles(entry.filePath()) : 1;
    }
    return n;
}

BackupResult CopyDir(const QString &fromDir, const QString &toDir, const CopyProgressFn &progress)
{
    BackupResult result;
    CopyProgress state;
    // Counted before the copy starts, so the progress function has the total from its first call.
    state.filesTotal = countFiles(fromDir);
    if (!QDir().mkpath(toDir)) {
        fail(result, toDir, causeOf(errno, toDir));
        return result;
    }
    // The outcome is read from result, not from the return value; a run without an error leaves
    // the status as it was created.
    copyTree(withoutTrailingSeparator(fromDir), withoutTrailingSeparator(toDir), progress, state, result, true);
    return result;
}

bool DeleteDir(const QString &path)
{
    QDir dir(path);
    // A folder that is already missing counts as deleted.
    return !dir.exists() || dir.removeRecursively();
}

BackupResult makeBackup(const QString &folderText, const QString &sourceFolder, const QString &target,
                        const QString &dataFolder, const CopyProgressFn &progress)
{
    // Checked before anything is created or tidied, so a refused target leaves the disk unchanged.
    if (const QString why = checkBackupTarget(folderText, target, dataFolder); !why.isEmpty())
        return refused(why);
    const QString final = canonicalPath(expandHome(target));
    const QString part = final + QStringLiteral(".part");
    const QString previous = final + QStringLiteral(".old");
    // Must run before the new ".part" is created, since it removes an old one and may first give
    // the final name to a complete copy.
    if (const QString why = settle(final); !why.isEmpty())
        return refused(why);

    // The newest complete copy stays under its name until the new one is
    // complete, on disk and marked; then the two change places at once.
    BackupResult result;
    // mkpath makes just the parent; the ".part" folder itself uses mkdir, which fails if the name
    // is taken, so the copy starts in a new folder.
    if (!QDir().mkpath(QFileInfo(part).path()) || ::mkdir(QFile::encodeName(part).constData(), 0755) != 0)
        fail(result, part, causeOf(errno, part));
    else if (const int error = writeFirstMarker(part); error != 0)
        fail(result, markerOf(part), causeOf(error, part));
    else
        result = CopyDir(sourceFolder, part, progress);
    if (result.status == BackupResult::Status::Done) {
        const QByteArray partName = QFile::encodeName(part);
        const QByteArray finalName = QFile::encodeName(final);
        // The copied files must reach the disk before the marker says complete; otherwise a power
        // cut could leave a complete marker over missing data.
        if (!kz::recordfile::syncFileSystemOf(part)) {
            fail(result, part, causeOf(errno, part));
        } else if (const auto marked = kz::recordfile::writeBytes(markerOf(part), kMarkerComplete); !marked) {
            fail(result, markerOf(part), causeOf(marked));
        } else if (!QFileInfo::exists(final)) {
            // No earlier copy stands under the final name, so a single rename is enough.
            if (::rename(partName.constData(), finalName.constData()) != 0)
                fail(result, final, causeOf(errno, final));
        } else if (::renameat2(AT_FDCWD, partName.constData(), AT_FDCWD, finalName.constData(), RENAME_EXCHANGE) ==
                   0) {
            // The earlier copy now stands under the ".part" name.
            discard(part, final);
        } else if (::rename(finalName.constData(), QFile::encodeName(previous).constData()) != 0) {
            // A file system without the exchange: two renames, and the next run finishes a cut pair.
            fail(result, final, causeOf(errno, final));
        } else if (::rename(partName.constData(), finalName.constData()) != 0) {
            // Saved before the earlier copy is renamed back, as that call may change errno and
            // hide the real cause.
            const int error = errno;
            ::rename(QFile::encodeName(previous).constData(), finalName.constData());
            fail(result, final, causeOf(error, final));
        } else {
            discard(previous, final);
        }
        // Flushes the parent folder, because the renames are changes to its entries and not to the
        // copied files.
        kz::recordfile::syncFolder(QFileInfo(final).path());
    }
    switch (result.status) {
    case BackupResult::Status::Done:
        result.message = kBackupDoneMessage;
        break;
    case BackupResult::Status::Cancelled:
        // The unfinished copy goes away through the ".weg" name, and the copy under the final name
        // is not touched.
        discard(part, final);
        result.message = QStringLiteral("  Die Datensicherung wurde abgebrochen.  \n"
                                        "  Eine frühere Sicherung bleibt unverändert.  ");
        break;
    case BackupResult::Status::Failed:
        // The failure may have come before the ".part" folder existed, so it is checked before
        // being discarded.
        if (isOwnLeftover(part))
            discard(part, final);
        result.message = QStringLiteral("  Die Datensicherung ist fehlgeschlagen.  \n"
                                        "  Die Datei\n  %1\n  konnte nicht kopiert werden.  \n  %2  \n"
                                        "  Eine frühere Sicherung bleibt unverändert.  ")
                             .arg(QDir::toNativeSeparators(result.failedFile), result.cause);
        break;
    case BackupResult::Status::Refused:
        break;
    }
    return result;
}

QStringList tidyBackupLeftovers(const QString &folderText)
{
    QStringList settled;
    const QString text = folderText.isEmpty() ? defaultBackupFolder() : folderText;
    // The dated names of both kinds of backup, with any date.
    const QString dateText = backupDateText(QDate(2000, 1, 1));
    // The date only serves to build a name of the right shape; its ten characters are cut off
    // again below to get the prefix.
    for (const QString &target : {manualBackupTarget(text, QDate(2000, 1, 1)),
                                  automaticBackupTarget(text, QDate(2000, 1, 1))}) {
        const QString expanded = expandHome(QDir::fromNativeSeparators(target));
        if (!QDir::isAbsolutePath(expanded))
            continue;
        const QString path = canonicalPath(expanded);
        const QString folder = QFileInfo(path).path();
        // "b_01_01_2000" leaves the prefix "b_". A manual target whose text ends in a slash leaves
        // an empty prefix, so the names must be just date and ending.
        const QString prefix = QFileInfo(path).fileName().chopped(dateText.size());
        // The anchors demand exactly a date and one of the three endings after the prefix, so
        // finished backups and other folders are passed over.
        static const QRegularExpression leftover(QStringLiteral("^(\\d\\d_\\d\\d_\\d\\d\\d\\d)\\.(part|old|weg)$"));
        for (const QString &name : QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (!name.startsWith(prefix))
                continue;
            const QRegularExpressionMatch match = leftover.match(name.mid(prefix.size()));
            if (!match.hasMatch())
                continue;
            // "b_03_07_2025.part" leads to the final name "b_03_07_2025", from which settle finds
            // all three kinds of leftover.
            const QString final = folder + u'/' + prefix + match.captured(1);
            // Only targets that settle without a message are reported; the others are left out and
            // the loop goes on.
            if (settle(final).isEmpty())
                settled << final;
        }
    }
    // A target with both a ".part" and an ".old" folder is met twice, since the names were listed
    // before the first was settled.
    settled.removeDuplicates();
    return settled;
}

void setCopyFaultHook(std::function<bool(const QString &)> hook)
{
    // The hook stays set for all later copies until another call replaces it; an empty function
    // turns it off.
    g_copyFault = std::move(hook);
}

int LastPos(const QString &subStr, const QString &s)
{
    if (subStr.isEmpty())
        return 0;
    // The position counts from 1, and the -1 for no match becomes 0: "b" in "abcb" gives 4.
    return int(s.lastIndexOf(subStr)) + 1;
}

} // namespace kz::household
