// SPDX-License-Identifier: GPL-3.0-or-later
// The main-screen picture: the list of "Hintergrund", the name stored in
// the colour record, and what reaches "farben.frb".
#include "shell/background_window.h"
#include "shell/colour_owner.h"
#include "shell_test_support.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;

// Runs the picture window on a temporary data folder and checks where a choice lands: in the
// shared colour record, in the bytes of farben.frb and in the preview. Each test first puts its
// files into Hintergrund, then calls prepare(), and only then picks a list entry by name. The
// fixture makes that folder and calls farben_anlegen() beforehand.
class BackgroundWindowTest : public kz::test::ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        QDir(dir.path()).mkdir(u"Hintergrund"_s);
        kz::shell::TFarbe::farben_anlegen();
    }
    void putPicture(const QString &name)
    {
        QImage picture(100, 80, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(picture.save(dir.file(u"Hintergrund/"_s + name), "BMP"));
    }
    void click(kz::shell::TF_Hb &window, const QString &name)
    {
        // A failed ASSERT here leaves only this helper, so found[0] is not touched on an empty
        // result, but the calling test goes on.
        const auto found = window.FileListBox1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        window.FileListBox1->setCurrentItem(found[0]);
        window.FileListBox1Click();
    }
    static bool showsPicture(const kz::shell::TF_Hb &window) { return !window.Image1->pixmap().isNull(); }
};

TEST_F(BackgroundWindowTest, BeendenKeepsTheChoiceInMemorySpeichernWritesIt)
{
    putPicture(u"Wolken.bmp"_s);
    // Taken before the window exists, so the later comparison covers prepare(), the click and
    // Button2 together.
    const QByteArray before = dir.read(u"farben.frb"_s);
    kz::shell::TF_Hb window;
    window.prepare();
    EXPECT_EQ(kz::datafiles::fileHelpers().FarbRec.mainScreenMode(), 0);
    click(window, u"Wolken.bmp"_s);
    EXPECT_TRUE(showsPicture(window));
    EXPECT_EQ(window.Panel1->text(), u"Wolken.bmp"_s);
    window.Button2->click();
    EXPECT_EQ(kz::datafiles::fileHelpers().FarbRec.backgroundPicture(), u"Wolken.bmp"_s);
    EXPECT_EQ(dir.read(u"farben.frb"_s), before);

    // Nothing is clicked in the list this time: the name Button1 writes is the one Button2 left in
    // the record.
    window.prepare();
    window.Button1->click();
    EXPECT_EQ(kz::test::textAt(dir.read(u"farben.frb"_s), 1344), u"Wolken.bmp"_s);
}

TEST_F(BackgroundWindowTest, ALongNameIsCutAndAFileThatIsNoPictureIsTold)
{
    const QString longName = QString(56, u'b') + u".bmp"_s; // 60 characters
    putPicture(longName);
    dir.write(u"Hintergrund/kaputt.bmp"_s, "kein Bild");
    kz::shell::TF_Hb window;
    window.prepare();
    click(window, longName);
    // The first 50 of the 60 characters are all "b", so the stored name has lost its ".bmp" and
    // matches no file in the folder, while Panel1 still shows the full name.
    EXPECT_EQ(kz::datafiles::fileHelpers().FarbRec.backgroundPicture(), longName.left(50));
    EXPECT_EQ(window.Panel1->text(), longName);
    EXPECT_FALSE(showsPicture(window));
    EXPECT_TRUE(dialogs.messages.empty());

    click(window, u"kaputt.bmp"_s);
    EXPECT_FALSE(showsPicture(window));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(u"Die Datei \"kaputt.bmp\" ist kein lesbares Bild."_s));
}

} // namespace
