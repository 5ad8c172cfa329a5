// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start, ended once its main window has painted.
#include "shell/program_start.h"
#include "shown_probe.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kolvanderig"));
    new ShownProbe(app);
    return kz::shell::runProgram(app);
}
