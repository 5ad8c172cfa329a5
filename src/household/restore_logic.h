// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The restore from a backup: only the program's own data files are listed
// and copied back, into the program folder or its "Dokumente" and
// "Hintergrund" folders, never anywhere else. Every file a restore replaces
// is first kept in "Wiederherstellung_<date>/" of the program folder.
namespace kz::household {

// What a chosen backup folder holds: the program folder's data files, or
// the pictures of one of its two picture folders.
enum class RestoreFolderKind { Program, Documents, Backgrounds };

inline const QString kRestoreDoneMessage = QStringLiteral("Dateien wurden wieder hergestellt");

// By the folder's last name component ("Dokumente", "Hintergrund", in any case).
RestoreFolderKind restoreFolderKind(const QString &folder);
// The fixed data files of the program folder (one list for the restore).
const QStringList &fixedDataFileNames();
// The extensions of data files named after a book or medium, with the dot.
const QStringList &dataFileExtensions();
// Whether a file of that name belongs to a folder of that kind.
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
    QString message; // German text for the user when !ok
    explicit operator bool() const { return ok; }
};

// Copies the named files of `sourceFolder` into `targetFolder`, which must lie
// in `dataFolder`; stops at the first file that fails and names it. `before`
// runs before each file (the window shows the two paths there).
RestoreResult restoreFiles(const QString &sourceFolder, const QStringList &names, const QString &targetFolder,
                           const QString &dataFolder, const QDate &date,
                           const std::function<void(const QString &from, const QString &to)> &before = {});

} // namespace kz::household
