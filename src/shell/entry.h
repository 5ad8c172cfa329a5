// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace kz::shell {

// The program's entry routine: the data start-up in the executable's folder,
// then (once the main window exists) the windows and the message loop.
// Returns the exit code; nothing here ends the process itself.
int runProgram(QApplication &app);

} // namespace kz::shell
