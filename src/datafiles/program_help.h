// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace kz::datafiles {

// Opens the program's help file ("Kolvanderig-Hilfe.chm" in the data folder)
// at a context with the desktop's viewer; tells the user when the file is
// missing or no viewer could open it.
void openProgramHelp(int context, QWidget *parent = nullptr);

} // namespace kz::datafiles
