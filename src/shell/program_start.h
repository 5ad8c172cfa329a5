// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/startup_windows.h"

#include <QString>
#include <memory>

class QApplication;

namespace kz::shell {

class TForm1;

// The windows of a started program. They live until it ends.
struct RunningProgram
{
    std::unique_ptr<TForm1> form;
    StartupWindows windows;
    bool gateOpen = false;

    RunningProgram();
    ~RunningProgram();
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;
};

// The start-up in `dataFolder`: data start-up (what failed there shown in one
// error message), style, main window, start picture, the rows of the
// creation table (the gate last) and the stored style; the news window comes
// with the exit sequence that shows it. When
// the gate has opened the main window is refreshed once; it stays hidden
// either way.
std::unique_ptr<RunningProgram> startProgram(const QString &dataFolder);

// The program's entry routine: the start-up in the executable's folder,
// then the message loop when the gate has opened. Returns the exit code;
// nothing here ends the process itself.
int runProgram(QApplication &app);

} // namespace kz::shell
