// SPDX-License-Identifier: GPL-3.0-or-later
// The main program's style file "Styledat.txt".
#include "platform/qt/style_apply.h"
#include "shell/styles.h"

#include "shell_test_support.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks the style name's way into Styledat.txt and back. Saving is judged by the file's bytes;
// reading by the returned result, ActiveStyleName and the window colour together. The palette
// belongs to the whole QApplication, so TearDown applies the platform style again before the base
// fixture cleans up.
class StyleFileTest : public kz::test::ShellFolderTest
{
protected:
    void TearDown() override
    {
        kz::styles::applyStyle(kz::styles::kPlatformStyleName);
        ShellFolderTest::TearDown();
    }
    QString windowColourName() const { return QApplication::palette().color(QPalette::Window).name(); }
};

} // namespace

TEST_F(StyleFileTest, SavingWritesJustTheName)
{
    state().ActiveStyleName = u"Carbon"_s;
    ASSERT_TRUE(kz::shell::style_speichern(state()).ok);
    EXPECT_EQ(dir.read(u"Styledat.txt"_s), QByteArray("Carbon"));
}

TEST_F(StyleFileTest, ReadingTakesTheFirstLine)
{
    using kz::shell::StyleReadResult;
    EXPECT_EQ(kz::shell::style_lesen(state()), StyleReadResult::NoFile);
    EXPECT_EQ(state().ActiveStyleName, QString());

    // The name ends at the line break, so "Luna" is taken and "Carbon" ignored.
    dir.write(u"Styledat.txt"_s, "Luna\r\nCarbon");
    EXPECT_EQ(kz::shell::style_lesen(state()), StyleReadResult::Applied);
    EXPECT_EQ(state().ActiveStyleName, u"Luna"_s);
    EXPECT_EQ(windowColourName(), u"#ece9d8"_s);

    // An unknown name must leave both state and palette at Luna from the step before.
    dir.write(u"Styledat.txt"_s, "Obsidian Neu");
    EXPECT_EQ(kz::shell::style_lesen(state()), StyleReadResult::Unknown);
    EXPECT_EQ(state().ActiveStyleName, u"Luna"_s);
    EXPECT_EQ(windowColourName(), u"#ece9d8"_s);

    // Unlike a missing file, an empty one counts as Applied and selects "Windows".
    dir.write(u"Styledat.txt"_s, QByteArray());
    EXPECT_EQ(kz::shell::style_lesen(state()), StyleReadResult::Applied);
    EXPECT_EQ(state().ActiveStyleName, u"Windows"_s);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              QApplication::style()->standardPalette().color(QPalette::Window));
}

