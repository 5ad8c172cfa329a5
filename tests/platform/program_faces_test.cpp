// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_faces.h"

#include <QFont>
#include <QFontInfo>
#include <gtest/gtest.h>

// The test programs take the program's face rules before their application
// starts, as the program does; each face a setting names is drawn with the
// installed face of its widths, not the system's general sans face.
TEST(ProgramFaces, NamedFacesAreDrawnWithTheirLookAlikes)
{
    EXPECT_TRUE(kz::platform::useProgramFaces());
    const struct
    {
        const char *named;
        const char *drawn;
    } cases[] = {
        {"Verdana", "DejaVu Sans"},
        {"Tahoma", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(c.named))).family().toStdString(), c.drawn) << c.named;
}
