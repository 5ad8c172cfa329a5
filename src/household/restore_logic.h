// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The restore from a backup: only the program's own data files are listed
// and copied back, into the program folder or its "Dokumente" and
// "Hintergrund" folders, never anywhere else. A restore is all or nothing:
// every file is copied beside its target first, and only when all are on
// disk are they renamed into place. Every file a restore replaces is kept in
// "Wiederherstellung_<date>/" of the program folder, the last five per file.
namespace kz::household {

// What a chosen backup folder holds: the program folder's data files, or
// the pictures of one of its two picture folders.
enum class RestoreFolderKind { Program, Documents, Backgrounds };

// Safety copies kept per file and day: "name" the newest, then "name.1" ...
inline constexpr int kSafetyCopies = 5;

inline const QString kRestoreDoneMessage = QStringLiteral("Dateien wurden wieder hergestellt");

// By the folder's last name component ("Dokumente", "Hintergrund", in any case).
RestoreFolderKind restoreFolderKind(const QString &folder);
// The fixed data files of the program folder (one list for the restore).
const QStringList &fixedDataFileNames();
// The extensions of data files named after a book or medium, with the dot.
const QStringList &dataFileExtensions();
// Whether a file of that name belongs to a folder of that kind: for the
// program folder exactly one of its names, as it writes them.
bool isRestorableFile(const QString &fileName, RestoreFolderKind kind);
// The restorable files of a folder, by name; links are left out.
QStringList restorableFiles(const QString &folder);
// Where a chosen folder restores to: the same-named picture folder of the
// program folder, else the program folder itself (a dated backup folder
// never becomes a sub-folder). With a trailing separator.
QString restoreTargetFor(const QString &chosenFolder, const QString &dataFolder);
// "Wiederherstellung_dd_mm_yyyy" in the program folder, with a trailing separator.
QString safetyFolder(const QString &dataFolder, const QDate &date);

struct RestoreResult
{
    bool ok = true;
    int copied = 0;
    QStringList restored; // the replaced files, relative to the program folder
    QString message;      // German text for the user when !ok
    explicit operator bool() const { return ok; }
};

// Copies the named files of `sourceFolder` into `targetFolder`, which must lie
// in `dataFolder`. At the first file that fails nothing is replaced, and the
// message names the file and the cause. `before` runs before each file is
// copied (the window shows the two paths there).
RestoreResult restoreFiles(const QString &sourceFolder, const QStringList &names, const QString &targetFolder,
                           const QString &dataFolder, const QDate &date,
                           const std::function<void(const QString &from, const QString &to)> &before = {});

// Tests widen the moment between two renames of a restore (a kill there
// must still give the whole set): while set, it runs before each rename.
void setBeforeRenameHook(std::function<void()> hook);

// At the start: a restore cut after all its files were copied is finished,
// the copies of one cut before are removed. Returns the finished files.
QStringList finishInterruptedRestore(const QString &dataFolder);

} // namespace kz::household
