// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/file_helpers.h"

#include <QString>
#include <cstdint>

// The shell's globals, read and written by the main window and its dialogs.
// One instance for the whole run; tests reset it. The active-book globals
// that opt_lesen derives, the options and the colour record live with the
// file layer (kz::datafiles::fileHelpers()).
namespace kz::shell {

struct ShellState
{
    // 1 while a dialog opened from the main window is up; the data start-up
    // leaves it at 1.
    std::int32_t DialogOpen = 0;
    // 1 while a window was opened from inside another dialog; its close
    // handler then skips the main-window refresh.
    std::int32_t NestedDialog = 0;
    // 1 once the access-password gate has opened; the message loop runs only then.
    std::int32_t StartupGate = 0;

    // Caption of the menu item EingabefeldbeschreibungKolvanderig1 as opt_lesen
    // derives it ("Eingabefeldbeschreibung für " + medium); the main window
    // takes it when it exists.
    QString EingabefeldbeschreibungKolvanderig1Caption;
    // DataFolder + "Kolvanderig-Hilfe", set by the main window's creation.
    QString HelpFolder;

    // The visual style in force as "Styledat.txt" names it; empty until read.
    QString ActiveStyleName;
    // 1 when the last colour dialog was cancelled.
    std::int32_t ColorDialogCancelled = 0;

    // Left by the refresh: the current year, four digits.
    QString CurrentYearText;
    // ">Strom<" …: the medium of the book picked in a quick-select list.
    QString MediumTitleText;

    // Option fields the windows ask as flags of the main window; they live in
    // the options record and are read through it.
    static std::int32_t DataScreenOn() { return kz::datafiles::fileHelpers().Options.dataScreenOn(); }
    static std::int32_t MainViewMode() { return kz::datafiles::fileHelpers().Options.mainViewMode(); }
    // The marker text (non-empty while a password is set), never the password.
    static QString AccessPassword() { return kz::datafiles::fileHelpers().Options.accessPassword(); }
};

ShellState &shellState();
void resetShellState();

} // namespace kz::shell
