// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of a start-up: an empty main window, linked against the
// same libraries as the program it is compared with.
#include "shown_probe.h"

#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    new ShownProbe(app);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
