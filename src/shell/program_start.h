// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/startup_windows.h"

#include <QString>
#include <memory>

class QApplication;
class QLockFile;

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

// "Kolvanderig.lock" in the data folder: the file the running program holds.
inline const QString kProgramLockFileName = QStringLiteral("Kolvanderig.lock");

// One main program on a data folder: two would delete costs and
// appointments by number under each other. Takes the folder's lock and
// holds it while the returned object lives; a lock left by a program that
// no longer runs is taken over. Null when a running program holds it (the
// user has been told "Kolvanderig-Zentrix läuft bereits."). A folder where
// no lock can be made at all is not refused: its saves tell what fails.
std::unique_ptr<QLockFile> lockDataFolder(const QString &dataFolder);

// The program's entry routine: the lock and the start-up in `dataFolder`,
// then the message loop when the gate has opened. Returns the exit code;
// nothing here ends the process itself.
int runProgramIn(QApplication &app, const QString &dataFolder);
// runProgramIn on the executable's folder.
int runProgram(QApplication &app);

} // namespace kz::shell
