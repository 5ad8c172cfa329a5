// SPDX-License-Identifier: GPL-3.0-or-later
// The appointment pop-up: shows each due appointment, else ends at once.
#include "companions/allg/windows/program_start.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The run ends when the appointments are through, not with a window.
    app.setQuitOnLastWindowClosed(false);
    return kz::allg::runPopup(QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + u'/'));
}
