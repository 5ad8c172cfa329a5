// SPDX-License-Identifier: GPL-3.0-or-later
// The backup and document commands of the main window and the backup
// question of the exit sequence.
#include "captions/caption_record.h"
#include "captions/display_settings.h"
#include "datafiles/colour_record.h"
#include "datafiles/settings_files.h"
#include "datafiles/startup.h"
#include "datafiles/supplier_data.h"
#include "household/backup_hooks.h"
#include "household/household_state.h"
#include "household/restore_logic.h"
#include "household/windows/backup_window.h"
#include "main_window_fixture.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <map>

namespace {

using namespace Qt::StringLiterals;

// Drives the main window's backup command and its exit with scripted answers, and checks the
// result by the messages shown and the files on disk. A test writes the options file first, then
// makes the form, then sets the answers or the onExec callback, and last triggers the command or
// the exit. Backups go to a temporary folder of their own, apart from the data folder. The last
// test takes the opposite way: it fills a backup by hand, restores it through the window and
// compares the bytes after the exit.
class BackupCommandsTest : public kz::test::MainWindowTest
{
protected:
    void TearDown() override
    {
        // The hooks and the household state are reached through free functions and not held by the
        // fixture, so without these resets a value such as ShowBackupWindow would carry over into
        // the next test.
        kz::household::resetBackupHooks();
        kz::household::resetHouseholdState();
        MainWindowTest::TearDown();
    }
    void optionsWithBackup(const QString &folder, std::int32_t autoBackup)
    {
        QByteArray b = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s);
        // The target folder goes in as text at byte 120 and the switch as the single byte 80;
        // char() keeps only the low byte, which is enough for the 0 and 1 used here.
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
    // Cleared after makeForm(), so that messages[0] is the first message of the exit and not one
    // from the start.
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
    // First round: switch 0, no message at all, so the waiting Yes is never asked for. Second
    // round: switch 1, exactly one message, the question, and the No keeps the dated folder from
    // being made.
    for (const auto &[autoBackup, answer] :
         {std::pair{0, kz::ui::Answer::Yes}, std::pair{1, kz::ui::Answer::No}}) {
        optionsWithBackup(backups.file(u"Sicherung"_s), autoBackup);
        kz::shell::TForm1 &w = makeForm();
        dialogs.messages.clear();
        // Assigned anew in each round, so the unused Yes of the first cannot answer the question
        // of the second.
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
    // Stands in for the user while the dialog runs. The cast is unchecked and holds only because
    // the backup window is the one dialog this test opens.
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
    // Reading the files again sets the flag back to 1, whatever the loop left in it.
    w.Dateieneinlesen();
    EXPECT_EQ(kz::household::householdState().ShowBackupWindow, 1);
}

// A restore onto a folder whose settings differ: the program reads every
// restored file as at a start, shows the restored active book, and neither
// the backup window's "Beenden" nor the exit writes anything over them.
TEST_F(BackupCommandsTest, ARestoredFolderKeepsEveryFileItRestoredThroughTheExit)
{
    namespace df = kz::datafiles;
    const QString copy = backups.file(u"Sicherung_01_03_2024/"_s);
    QDir().mkpath(copy);
    // Files as the program writes them for this folder: with the row height,
    // currency and documents folder it fills in and a chart form chosen.
    QByteArray options = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s, false);
    kz::test::putText(options, 120, backups.file(u"Sicherung"_s));
    kz::test::putText(options, 16, u"01.03.2024"_s);
    kz::test::putText(options, 241, dir.file(u"Dokumente/"_s));
    kz::test::putText(options, 475, u"€"_s);
    options[0] = 1;  // the data screen on
    options[4] = 22; // row height
    options[8] = 1;  // the book's data screen
    kz::test::putInt(options, 988, 850); // data screen width
    kz::test::putInt(options, 992, 450); // and height
    df::TFarbRec colours;
    colours.setDefaults();
    colours.setMainScreenColor(0x00336699);
    df::PrinterSettingsRecord printer;
    printer.setDefaults();
    kz::captions::MenuetexteRecord captions =
        kz::captions::defaultCaptions(df::FieldFamily::Energy, 0, u"Strom"_s);
    // A text of its own, like the supplier and owner names below: a file made anew from defaults
    // would lack it and fail the byte comparison at the end.
    captions.setCaption(1, u"Zählerstand Haupthaus"_s);
    df::SupplierDataRecord supplier;
    supplier.setSupplierName(u"Stadtwerke Nord"_s);
    df::BookSettingsRecord book;
    book.setOwnerName(u"Familie Berg"_s);
    book.setChartForm(2);
    df::VersionRecord version;
    version.setDataVersion(df::kDataVersion);
    // Serves twice: as the content of the backup folder and, after the exit, as the expected bytes
    // of the data folder.
    const std::map<QString, QByteArray> restored = {
        {u"Kolvanderig.Kfg"_s, options},
        {u"farben.frb"_s, colours.bytes()},
        {u"Drucker.drk"_s, printer.bytes()},
        {u"Strom.Efk"_s, captions.bytes()},
        {u"Strom.dsp"_s,
         kz::captions::newDisplaySettings(df::DisplaySection::ElectricityHeating, u"Strom"_s).bytes()},
        {u"Haus.Sts"_s, supplier.bytes()},
        {u"Haus.Stm"_s, book.bytes()},
        {u"Haus.Seg"_s, QByteArray()},
        {u"Version.ver"_s, version.bytes()},
    };
    for (const auto &[name, bytes] : restored)
        backups.write(u"Sicherung_01_03_2024/"_s + name, bytes);

    // The fresh folder: another book active, the data screen off.
    writeOptions(optionsFor(u"Neu"_s, u".Sgg"_s, u"Gas"_s));
    kz::shell::TForm1 &w = makeForm();
    // Captures by reference, which holds because the callback runs inside trigger() below, while
    // copy and the other locals still live.
    dialogs.onExec = [&](QDialog &dialog) {
        auto &back = static_cast<kz::household::TBack5 &>(dialog);
        back.PageControl1->setCurrentWidget(back.TabSheet2);
        back.chooseRestoreSource(copy);
        back.RadioButton2->click();
        // Has to be in place before Button1 is clicked, since the restore runs, and takes its
        // answer, within that click.
        dialogs.answers = {kz::ui::Answer::Yes};
        back.Button1->click();
        back.Button2->click();
        return 0;
    };
    action("Datensicherung1")->trigger();
    EXPECT_TRUE(dialogs.messageTexts().contains(kz::household::kRestoreDoneMessage));
    // The same form that started with the book Neu now has Haus active, so the switch came from
    // the restore and not from a new start.
    EXPECT_EQ(df::fileHelpers().ActiveBookName, u"Haus"_s);
    EXPECT_EQ(w.StatusPanels[0]->text(), u" Aktives Kolvanderigbuch:  Haus.Seg"_s);
    EXPECT_EQ(w.BookSettings.ownerName(), u"Familie Berg"_s);
    EXPECT_EQ(df::fileHelpers().FarbRec.mainScreenColor(), 0x00336699);

    // Replaces what is left of the restore's answers, so a question at the exit meets a No and
    // starts no backup.
    dialogs.answers = {kz::ui::Answer::No};
    w.SpeedButton11Click();
    // Compared as hex text so that a failure prints readable bytes, for example 16 for the row
    // height 22, with the file's name beside it.
    for (const auto &[name, bytes] : restored)
        EXPECT_EQ(dir.read(name).toHex().toStdString(), bytes.toHex().toStdString()) << name.toStdString();
}

} // namespace
