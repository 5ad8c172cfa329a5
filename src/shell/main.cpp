// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_faces.h"
#include "shell/program_start.h"
#include "platform/qt/desktop_seams.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Constructed before the QApplication and finished right after it; the desktop seams are in
    // place before runProgram starts the data work.
    kz::platform::ProgramFacesStart faces;
    QApplication app(argc, argv);
    faces.finish();
    kz::ui::installDesktopSeams();
    QApplication::setApplicationName(QStringLiteral("Kolvanderig"));
    return kz::shell::runProgram(app);
}
