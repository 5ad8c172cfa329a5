// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// What the backup and document windows take from the program above them: the
// option fields they read and write, the colours of the colour record and the
// visual style. The shell fills these at start-up (TForm1::installWindowHooks);
// without them the fields live in the fallback below, so a test of a single
// window needs no shell. Saving goes through MainWindowLink::opt_speichern.
namespace kz::household {

struct BackupOptions
{
    QString BackupFolder;               // 120 characters
    std::int32_t AutoBackupOnExit = 0;  // 1 = the exit sequence offers the automatic backup
    std::int32_t AutoBackupChecked = 0; // the check box of the backup window
    QString DocumentsFolder;            // 120 characters
};

struct BackupHooks
{
    // The options in memory (the options file's, as every change is saved
    // at once); the file is written by opt_speichern.
    std::function<BackupOptions()> options;
    std::function<void(const BackupOptions &)> setOptions;
    // Rewrites the active book's settings file.
    std::function<void()> writeBookSettings;
    // Applies the visual style again (TFarbe.style_lesen).
    std::function<void()> applyStyle;
};

BackupHooks &backupHooks();
void resetBackupHooks();

// Through the hooks, or the fallback copy without them.
BackupOptions backupOptions();
void setBackupOptions(const BackupOptions &options);
// MainWindowLink::opt_speichern, when there is a main window.
void saveOptions();
// The main window's Dateieneinlesen, when there is one.
void refreshMain();

} // namespace kz::household
