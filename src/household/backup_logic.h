// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <functional>

// The backup of the program folder: the dated target names, the checks that
// keep a backup out of the program folder and away from folders that are not
// backups, and the copy itself. A backup is copied into "<target>.part",
// whose marker is written first and says "complete" only once every file is
// on disk; only then does it take the place of the earlier copy. A failed,
// cancelled or killed run leaves the newest complete copy as it was.
namespace kz::household {

// Put into every backup; a folder that holds it is a backup of this program.
inline const QString kBackupMarker = QStringLiteral(".kolvanderig-backup");
inline const QString kBackupDoneMessage = QStringLiteral("Ihr Verzeichnis wurde komplett gesichert");

// Today as "dd_mm_yyyy", whatever the locale.
QString backupDateText(const QDate &date);
// The backup page's target when BackupFolder is empty, and the automatic
// backup's folder when it is switched on with an empty field.
QString defaultBackupFolder();     // "~/Kolvanderig Backup/"
QString defaultAutoBackupFolder(); // "~/Kolvanderig-Zentrix_Backup"
// A leading "~/" (or a lone "~") stands for the home folder.
QString expandHome(const QString &path);
// Field text + date text; no separator is added.
QString manualBackupTarget(const QString &fieldText, const QDate &date);
// BackupFolder + "_" + date text.
QString automaticBackupTarget(const QString &backupFolder, const QDate &date);

// The path with symbolic links of its existing part resolved, "." and ".."
// removed and no trailing separator.
QString canonicalPath(const QString &path);
// True when `path` is `folder` or lies inside it (both canonical).
bool liesIn(const QString &path, const QString &folder);

// Empty when the backup may be written to `target`, else the German reason:
// no folder typed, a relative path, or the program folder itself, a folder
// in it or a folder holding it.
QString checkBackupTarget(const QString &folderText, const QString &target, const QString &dataFolder);

struct CopyProgress
{
    qint64 filesDone = 0;
    qint64 filesTotal = 0;
    QString current; // the file being copied
};
// Told after every file; false cancels the copy.
using CopyProgressFn = std::function<bool(const CopyProgress &)>;

struct BackupResult
{
    enum class Status { Done, Refused, Failed, Cancelled };
    Status status = Status::Done;
    QString message;    // German text for the user unless Done
    QString failedFile; // the file that could not be copied
    QString cause;      // why, as the user is told ("Der Datenträger ist voll.")
    qint64 files = 0;   // files copied
    explicit operator bool() const { return status == Status::Done; }
};

// Copies the folder with its sub-folders into `toDir` (created when
// missing). Symbolic links are not followed; they are left out. Stops at the
// first file that fails or when the progress says so.
BackupResult CopyDir(const QString &fromDir, const QString &toDir, const CopyProgressFn &progress = {});
// Deletes the folder with everything in it, without following links.
bool DeleteDir(const QString &path);
// Number of files CopyDir would copy.
qint64 countFiles(const QString &folder);

// The whole backup: checks, leftovers of an interrupted run seen to, copy
// into "<target>.part" with the marker, swap. A same-day folder is replaced
// only when it carries the marker.
BackupResult makeBackup(const QString &folderText, const QString &sourceFolder, const QString &target,
                        const QString &dataFolder, const CopyProgressFn &progress = {});

// What an interrupted backup left beside the dated folders of `folderText`
// (the manual and the automatic names, any day): a complete copy that never
// got its name gets it, the rest is removed. Only folders with this program's
// marker, or empty ones, are touched. Returns the dated folders seen to.
QStringList tidyBackupLeftovers(const QString &folderText);

// Tests make a copy fail on purpose: while set, copying a file whose source
// path the hook returns true for fails.
void setCopyFaultHook(std::function<bool(const QString &sourcePath)> hook);

// 1-based position of the last occurrence of subStr in s, 0 when none.
int LastPos(const QString &subStr, const QString &s);

} // namespace kz::household
