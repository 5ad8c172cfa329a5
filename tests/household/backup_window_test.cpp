// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/restore_logic.h"
#include "household/windows/backup_window.h"
#include "household_test_support.h"
#include "platform/qt/qt_dialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace kz::household;
using kz::test::readFile;
using kz::test::writeFile;

namespace {

// Works the backup window's two pages, one for saving and one for restoring, by setting its fields
// and calling its click handlers. The folder comes from the stored backup options, which the
// window writes back, and the household state records which page is active and whether the window
// is to be shown. Scripted dialogs stand in for modal loops and message boxes and keep what was
// told, so tests check messages as well as files. Answers must be set before the click that asks
// for them.
class BackupWindowTest : public kz::test::HouseholdTest
{
protected:
    void SetUp() override
    {
        HouseholdTest::SetUp();
        // Gives each test a program folder with known contents, among them a book of 672 bytes.
        fillProgramFolder();
    }
    void setBackupFolder(const QString &folder)
    {
        // Reads the options, changes the folder and stores them again, so the other options keep
        // their values.
        BackupOptions options = backupOptions();
        options.BackupFolder = folder;
        setBackupOptions(options);
    }
    kz::ui::ScriptedDialogs dialogs;
};

TEST_F(BackupWindowTest, ManualBackupFromTheWindowMakesTheDatedFolder)
{
    setBackupFolder(backups.path());
    // Starts at 0 so that the 1 checked at the end must come from this run.
    householdState().ShowBackupWindow = 0;
    // Takes the place of the modal loop: the checks run while the window is open, and the returned
    // value becomes the result of the dialog.
    dialogs.onExec = [this](QDialog &dialog) {
        auto &window = static_cast<TBack5 &>(dialog);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Kolvanderig-Zentrix Datensicherung"));
        EXPECT_EQ(window.Edit1->text(), QDir::toNativeSeparators(program.path()));
        EXPECT_EQ(window.Edit2->text(), backups.path());
        EXPECT_EQ(window.Button1->text(), QStringLiteral("Daten sichern >>"));
        window.Button1Click();
        return window.result();
    };

    Datensicherung1Click();

    ASSERT_EQ(dialogs.shownWindows.size(), 1u);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kBackupDoneMessage});
    EXPECT_TRUE(QFileInfo(backups.file("26_12_2026/.kolvanderig-backup")).isFile());
    EXPECT_EQ(readFile(backups.file("26_12_2026/Haus.Seg")), QByteArray(672, 's'));
    EXPECT_EQ(backupOptions().BackupFolder, backups.path());
    EXPECT_EQ(householdState().ShowBackupWindow, 1);
}

TEST_F(BackupWindowTest, RefusedBackupKeepsTheWindowOpenAndTellsWhy)
{
    // The target lies inside the program folder, where a backup would end up copying itself.
    setBackupFolder(program.file("Sicherung/"));
    dialogs.onExec = [](QDialog &dialog) {
        auto &window = static_cast<TBack5 &>(dialog);
        window.Button1Click();
        // Still 0 after the click: the window was not closed, and the user can choose another
        // folder.
        EXPECT_EQ(window.result(), 0);
        return 0;
    };
    Datensicherung1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Error);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Programmverzeichnis")));
    EXPECT_FALSE(QFileInfo::exists(program.file("Sicherung")));
}

TEST_F(BackupWindowTest, AutomaticSwitchFillsOnlyAnEmptyFieldAndStoresWhatItShows)
{
    TBack5 window;
    window.setUpBackupPage();
    window.Edit2->clear();
    window.CheckBox1->setChecked(true);
    // Called by hand, because setChecked changes the box without emitting clicked.
    window.CheckBox1Click();
    // The field was empty, so the default is filled in and stored at once, with the ~ left
    // unexpanded.
    EXPECT_EQ(window.Edit2->text(), QStringLiteral("~/Kolvanderig-Zentrix_Backup"));
    EXPECT_EQ(backupOptions().BackupFolder, QStringLiteral("~/Kolvanderig-Zentrix_Backup"));
    EXPECT_EQ(backupOptions().AutoBackupOnExit, 1);
    EXPECT_EQ(backupOptions().AutoBackupChecked, 1);

    window.Edit2->setText(backups.path());
    window.CheckBox1Click();
    // A folder already in the field is kept, and what the field shows is what gets stored.
    EXPECT_EQ(window.Edit2->text(), backups.path());
    EXPECT_EQ(backupOptions().BackupFolder, backups.path());

    window.CheckBox1->setChecked(false);
    window.CheckBox1Click();
    // Switching off clears both options together, just as switching on set both.
    EXPECT_EQ(backupOptions().AutoBackupOnExit, 0);
    EXPECT_EQ(backupOptions().AutoBackupChecked, 0);
}

TEST_F(BackupWindowTest, RestorePageRestoresTheChosenFileAfterTheQuestion)
{
    const QString copy = backups.file("26_12_2026/");
    writeFile(copy + "Haus.Seg", "older book");
    writeFile(copy + "Termin.trm", "older appointments");
    // The copy holds a program file as well, with other contents than the installed one, so
    // restoring it by mistake would show.
    writeFile(copy + "Kolvanderig", "other program");
    setBackupFolder(copy);

    TBack5 window;
    window.setUpBackupPage();
    // Changing the page is enough to switch the state and the title; no button is involved.
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    EXPECT_EQ(householdState().RestoreMode, 1);
    EXPECT_EQ(householdState().ShowBackupWindow, 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kolvanderig-Zentrix Datenwiederherstellung"));
    // Three files lie in the copy, but the list leaves out the executable.
    ASSERT_EQ(window.RzFileListBox1->count(), 2);

    window.RzFileListBox1->item(0)->setSelected(true);
    dialogs.answers = {kz::ui::Answer::No};
    window.Button1Click();
    // Answering No leaves the current book as it was.
    EXPECT_EQ(readFile(program.file("Haus.Seg")), QByteArray(672, 's'));

    // The selection survived the refused question, so the same click now restores the book.
    dialogs.answers = {kz::ui::Answer::Yes};
    window.Button1Click();
    EXPECT_EQ(readFile(program.file("Haus.Seg")), QByteArray("older book"));
    // The book being replaced is first put aside in a dated folder inside the program folder, so a
    // restore can be undone by hand.
    EXPECT_EQ(readFile(program.file("Wiederherstellung_26_12_2026/Haus.Seg")), QByteArray(672, 's'));
    // The appointments were in the list but not selected, so they are not restored yet.
    EXPECT_FALSE(QFileInfo::exists(program.file("Termin.trm")));
    EXPECT_EQ(dialogs.messageTexts().last(), kRestoreDoneMessage);

    // "Alle Dateien": the whole list, the executable never in it.
    window.RadioButton2->setChecked(true);
    window.RadioButton2Click();
    dialogs.answers = {kz::ui::Answer::Yes};
    window.Button1Click();
    EXPECT_EQ(readFile(program.file("Termin.trm")), QByteArray("older appointments"));
    // The literal is split because the E would otherwise be read as another hex digit of the
    // escape.
    EXPECT_EQ(readFile(program.file("Kolvanderig")), QByteArray("\x7f" "ELF"));

    window.PageControl1->setCurrentWidget(window.TabSheet1);
    EXPECT_EQ(householdState().RestoreMode, 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kolvanderig-Zentrix Datensicherung"));
}

TEST_F(BackupWindowTest, RestoreIntoABlockedFolderIsAnErrorWithoutSuccess)
{
    writeFile(backups.file("26_12_2026/Dokumente/Beleg2.jpg"), "scan");
    // rmdir removes only an empty folder, so the receipt has to go first. Then a plain file can
    // take the folder's name.
    QFile::remove(program.file("Dokumente/Beleg.jpg"));
    QDir(program.path()).rmdir(QStringLiteral("Dokumente"));
    writeFile(program.file("Dokumente"), "blocks the folder");

    TBack5 window;
    window.setUpRestorePage();
    window.chooseRestoreSource(backups.file("26_12_2026/Dokumente"));
    // Choosing the subfolder of a copy points the target at the matching subfolder of the program
    // folder, which is the blocked one.
    EXPECT_EQ(window.Edit4->text(), QDir::toNativeSeparators(program.file("Dokumente/")));
    window.RzFileListBox1->selectAll();
    dialogs.answers = {kz::ui::Answer::Yes};
    window.Button1Click();

    // The first message is the question, the second the error; no success message follows.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].kind, kz::ui::MessageKind::Error);
    EXPECT_TRUE(dialogs.messages[1].text.contains(QStringLiteral("Dokumente")));
    EXPECT_FALSE(dialogs.messageTexts().contains(kRestoreDoneMessage));
}

TEST_F(BackupWindowTest, AutomaticBackupGoesToTheFolderItsQuestionNames)
{
    setBackupFolder(backups.file("Sicherung"));
    // The date has to match the day the backup below runs on, as the question and the copy must
    // name the same folder.
    const QString question = automaticBackupQuestion(backupOptions().BackupFolder, QDate(2026, 12, 26));
    EXPECT_TRUE(question.startsWith(QStringLiteral("  Möchten Sie Ihre Daten jetzt sichern ?        \n")));
    EXPECT_TRUE(question.contains(QStringLiteral(">") + backups.file("Sicherung_26_12_2026") + QStringLiteral("<")));

    householdState().ShowBackupWindow = 0;
    EXPECT_TRUE(runAutomaticBackup());
    EXPECT_TRUE(QFileInfo(backups.file("Sicherung_26_12_2026/Kolvanderig.Kfg")).isFile());
    // The run itself tells only the result. The question is built by its own function, and showing
    // it is left to the caller.
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kBackupDoneMessage});
    EXPECT_EQ(householdState().ShowBackupWindow, 1);

    // Without a folder there is no target: the run returns false and says so in an error message.
    setBackupFolder(QString());
    EXPECT_FALSE(runAutomaticBackup());
    EXPECT_EQ(dialogs.messages.back().kind, kz::ui::MessageKind::Error);
}

} // namespace
