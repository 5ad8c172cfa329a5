// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/backup_hooks.h"

#include "platform/main_window_link.h"

namespace kz::household {

namespace {
// Passes option reads and writes to functions installed by the program above, or to a local copy
// where none are installed. Both are globals shared by all callers, and a reset empties both.
// Saving and refreshing go to the main window and do nothing without one.
BackupHooks g_hooks;
BackupOptions g_fallbackOptions;
} // namespace

BackupHooks &backupHooks()
{
    return g_hooks;
}

void resetBackupHooks()
{
    g_hooks = BackupHooks();
    g_fallbackOptions = BackupOptions();
}

BackupOptions backupOptions()
{
    // Calling an empty std::function would throw, so it is tested first.
    return g_hooks.options ? g_hooks.options() : g_fallbackOptions;
}

void setBackupOptions(const BackupOptions &options)
{
    // Cut on a copy before the branch, so the hook and the fallback both receive folders of at
    // most 120 characters.
    BackupOptions stored = options;
    stored.BackupFolder = stored.BackupFolder.left(120);
    stored.DocumentsFolder = stored.DocumentsFolder.left(120);
    if (g_hooks.setOptions)
        g_hooks.setOptions(stored);
    else
        g_fallbackOptions = stored;
}

void saveOptions()
{
    if (MainWindowLink *main = kz::mainWindow())
        main->opt_speichern();
}

void refreshMain()
{
    if (MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
}

} // namespace kz::household
