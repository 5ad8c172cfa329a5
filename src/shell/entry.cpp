// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/entry.h"

#include "datafiles/startup.h"

#include <QApplication>

namespace kz::shell {

int runProgram(QApplication &app)
{
    Q_UNUSED(app);
    // The books live next to the program, never in the current folder.
    datafiles::runDataStartup(QCoreApplication::applicationDirPath());
    return 0;
}

} // namespace kz::shell
