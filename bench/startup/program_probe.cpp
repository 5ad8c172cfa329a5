// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start, ended once its main window has painted.
#include "platform/program_faces.h"
#include "platform/qt/desktop_seams.h"
#include "shell/program_start.h"
#include "shown_probe.h"

int main(int argc, char **argv)
{
    kz::platform::useProgramFaces();
    QApplication app(argc, argv);
    kz::ui::installDesktopSeams();
    QApplication::setApplicationName(QStringLiteral("Kolvanderig"));
    new ShownProbe(app);
    return kz::shell::runProgram(app);
}
