// SPDX-License-Identifier: GPL-3.0-or-later
// The backup and document commands of the main window and the backup
// question of the exit sequence.
#include "household/backup_hooks.h"
#include "household/household_state.h"
#include "household/windows/backup_window.h"
#include "main_window_fixture.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {

using namespace Qt::StringLiterals;

class BackupCommandsTest : public kz::test::MainWindowTest
{
protected:
    void TearDown() override
    {
        kz::household::resetBackupHooks();
        kz::household::resetHouseholdState();
        MainWindowTest::TearDown();
    }
    void optionsWithBackup(const QString &folder, std::int32_t autoBackup)
    {
        QByteArray b = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s);
        kz::test::putText(b, 120, folder);
        b[80] = char(autoBackup);
        writeOptions(b);
    }
    kz::test::TempFolder backups;
};

TEST_F(BackupCommandsTest, ExitAsksForTheAutomaticBackupAndRunsItOnYes)
{
    optionsWithBackup(backups.file(u"Sicherung"_s), 1);
    kz::shell::TForm1 &w = makeForm();
    dialogs.messages.clear();
    dialogs.answers = {kz::ui::Answer::Yes};
    w.SpeedButton11Click();
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.messages[0].text.contains(u">"_s + backups.file(u"Sicherung_04_03_2024"_s) + u"<"_s));
    EXPECT_TRUE(QFileInfo(backups.file(u"Sicherung_04_03_2024/Kolvanderig.Kfg"_s)).isFile());
    EXPECT_TRUE(dialogs.messageTexts().contains(kz::household::kBackupDoneMessage));
}

TEST_F(BackupCommandsTest, ExitWithoutTheSwitchOrWithNoMakesNoBackup)
{
    for (const auto &[autoBackup, answer] :
         {std::pair{0, kz::ui::Answer::Yes}, std::pair{1, kz::ui::Answer::No}}) {
        optionsWithBackup(backups.file(u"Sicherung"_s), autoBackup);
        kz::shell::TForm1 &w = makeForm();
        dialogs.messages.clear();
        dialogs.answers = {answer};
        w.SpeedButton11Click();
        EXPECT_EQ(dialogs.messages.size(), autoBackup == 1 ? 1u : 0u);
        EXPECT_FALSE(QFileInfo::exists(backups.file(u"Sicherung_04_03_2024"_s)));
    }
}

TEST_F(BackupCommandsTest, BackupCommandShowsTheWindowWheneverItIsNotOpen)
{
    optionsWithBackup(backups.path(), 0);
    kz::shell::TForm1 &w = makeForm();
    QString shownTarget;
    dialogs.onExec = [&shownTarget](QDialog &dialog) {
        shownTarget = static_cast<kz::household::TBack5 &>(dialog).Edit2->text();
        return 0;
    };
    for (int i = 0; i < 2; ++i) {
        // The restore page leaves ShowBackupWindow 0; the command still shows the window.
        kz::household::householdState().ShowBackupWindow = 0;
        action("Datensicherung1")->trigger();
    }
    EXPECT_EQ(std::count(dialogs.shownWindows.begin(), dialogs.shownWindows.end(), u"Back5"_s), 2);
    EXPECT_EQ(shownTarget, backups.path());
    w.Dateieneinlesen();
    EXPECT_EQ(kz::household::householdState().ShowBackupWindow, 1);
}

} // namespace
