// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_faces.h"
#include "platform/qt/desktop_seams.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Tests never need a display; this also holds while ctest lists them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kz::platform::useProgramFaces();
    QApplication app(argc, argv);
    kz::ui::installDesktopSeams();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
