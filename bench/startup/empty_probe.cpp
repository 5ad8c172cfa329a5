// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up: an empty main window, linked against the
// same Qt modules as the program.
#include "shown_probe.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    new ShownProbe(app);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
