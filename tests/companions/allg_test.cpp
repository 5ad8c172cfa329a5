// SPDX-License-Identifier: GPL-3.0-or-later
// The appointment pop-up: the choice of due appointments, its files and its windows.
#include "companions/allg/popup_program.h"
#include "companions/allg/windows/popup_window.h"
#include "companions/allg/windows/program_start.h"
#include "companions/allg/windows/settings_window.h"
#include "companions/term/reminder_program.h"
#include "companion_test_support.h"
#include "platform/colour_dialog.h"
#include "platform/stored_colour.h"
#include "platform/widgets/spin_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace {

using kz::allg::Tanzeigen;
using kz::colours::rgbValue;
using kz::datafiles::AppointmentRecord;
using kz::test::intAt;
using kz::test::putInt;
using kz::test::putText;
using kz::test::textAt;

// The lead-time cases and the expected caption "Heute ist Samstag der  26.12.2026" are worked out
// from this day, and SetUp makes it the program's own today. Moving it means working out those
// expectations again.
const QDate kToday(2026, 12, 26); // a Saturday

// One record of "Termin.trm" from field values.
QByteArray appointment(const QByteArray &date, qint32 lead, const QByteArray &name = "Stadtwerke",
                       const QByteArray &time = "10:30")
{
    // The record starts as 896 zero bytes, so a field not set below reads as 0 or as an empty
    // text. Because the length is fixed, a file with several appointments is made by joining these
    // results with +.
    QByteArray b(896, '\0');
    putText(b, 0, "Z\xE4hlerwechsel");
    putText(b, 81, name);
    putText(b, 162, "Keller");
    // The date may take 10 characters: its length byte is at 801 and its text at 802 to 811, right
    // before the time's length byte at 812. putText does not clip, so a longer date would run into
    // the time.
    putText(b, 801, date);
    putText(b, 812, time);
    putInt(b, 856, lead);
    return b;
}

// An appointment is due while the days from today to its date are at least 0 and at most the lead.
// With lead 3, the 29th is 3 days ahead and due, the 30th is 4 days ahead and not yet due. A
// negative lead leaves no such day, not even the date itself, and a text that is no real date is
// never due.
TEST(AllgDueRule, TheEdgesOfTheLeadTime)
{
    struct Case
    {
        QByteArray date;
        qint32 lead;
        bool due;
        const char *what;
    };
    // The short date 2.1.2027 is 7 days after 26.12.2026, so its lead of 7 just reaches it; it
    // also shows that day and month may come without a leading zero. The two extreme leads guard
    // the arithmetic: an overflow there could turn the answer round.
    const Case cases[] = {
        {"26.12.2026", 0, true, "lead 0 on the day"},
        {"27.12.2026", 0, false, "lead 0 the day before"},
        {"29.12.2026", 3, true, "first day of the lead"},
        {"30.12.2026", 3, false, "the day before the lead begins"},
        {"26.12.2026", 3, true, "last day of the lead"},
        {"25.12.2026", 5, false, "a past date"},
        {"26.12.2026", -1, false, "a negative lead"},
        {"27.12.2026", -2, false, "a negative lead ahead"},
        {"", 3, false, "an empty date"},
        {" . .   .", 3, false, "the blank mask"},
        {"  .  .    ", 3, false, "a blank mask text"},
        {"31.02.2026", 3, false, "a date that does not convert"},
        {"Termin", 3, false, "no date at all"},
        {"2.1.2027", 7, true, "a short date"},
        {"26.12.2026", INT_MIN, false, "the smallest stored lead"},
        {"26.12.2026", INT_MAX, true, "the largest stored lead"},
    };
    // Each case goes through the stored bytes and not through setters, so reading the date text
    // and the little-endian lead is tested along with the rule.
    for (const Case &c : cases)
        EXPECT_EQ(kz::allg::isDue(kz::recordFromBytes<AppointmentRecord>(appointment(c.date, c.lead)), kToday), c.due)
            << c.what;
}

// A size of 0 in the result means that the label keeps the font size it already has. Stored sizes
// of 0, below 0 or far too large end as 0, while 199 and 200 are still drawn as they are.
TEST(CompanionFontSizes, StoredSizesNoWindowCanDrawKeepTheLabelsOwn)
{
    const struct
    {
        qint32 title;
        qint32 text;
        int firstTitle, reminderLine1, drawnTitle, drawnText;
    } cases[] = {
        {18, 12, 23, 14, 18, 12},
        {INT_MAX, INT_MAX, 0, 0, 0, 0},
        {INT_MIN, INT_MIN, 0, 0, 0, 0},
        {0, -5, 0, 0, 0, 0},
        {200, 199, 200, 200, 200, 199}, // the larger lines stop at the largest size
    };
    // The first title is the stored title plus the 5 passed in, 18 + 5 = 23, and the reminder's
    // first line is the text size plus 2, 12 + 2 = 14. At the top both stop at 200, where 205 and
    // 201 would come out. An unusable size stays 0 and gets nothing added, which also keeps
    // INT_MAX from overflowing.
    for (const auto &c : cases) {
        kz::allg::PopupOptionsRecord popup;
        popup.setTitleSize(c.title);
        popup.setTextSize(c.text);
        const kz::allg::PopupFontSizes p = kz::allg::popupFontSizes(popup, 5);
        EXPECT_EQ(p.firstTitle, c.firstTitle) << c.title;
        EXPECT_EQ(p.title, c.drawnTitle) << c.title;
        EXPECT_EQ(p.text, c.drawnText) << c.text;
        kz::term::ReminderStyleRecord reminder;
        reminder.setTitleSize(c.title);
        reminder.setTextSize(c.text);
        const kz::term::ReminderFontSizes r = kz::term::reminderFontSizes(reminder);
        EXPECT_EQ(r.title, c.drawnTitle) << c.title;
        EXPECT_EQ(r.line1, c.reminderLine1) << c.text;
        EXPECT_EQ(r.text, c.drawnText) << c.text;
    }
}

TEST(AllgTexts, CaptionBoxesAndValues)
{
    // The appointment lies two days after today, so a mix-up of the two dates would show: the
    // caption must carry today and the last value the appointment's own date.
    const auto texts = kz::allg::popupTexts(kz::recordFromBytes<AppointmentRecord>(appointment("28.12.2026", 3)), kToday);
    EXPECT_EQ(texts.caption, u"Heute ist Samstag der  26.12.2026"_s);
    // Captions and values are matched by index. The fourth pair holds date and time in one string,
    // set apart by a run of blanks, so the number of blanks is part of what is compared.
    const QString captions[] = {u"Name"_s, u"Termin bei"_s, u"Hinweis"_s, u"Datum              Zeit"_s};
    // "Termin bei" over the Termin text, "Hinweis" over the Hinweis text.
    const QString values[] = {u"Stadtwerke"_s, u"Keller"_s, u"Zählerwechsel"_s, u"28.12.2026         10:30"_s};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texts.captions[i], captions[i]);
        EXPECT_EQ(texts.values[i], values[i]);
    }
}

// The defaults of "option.cfg", byte by byte.
QByteArray defaultOptions()
{
    // Tests compare the whole file with these 656 bytes, so the unset ones must be 0 in the
    // program's file too. One of them is the melody switch at 648, which is therefore off by
    // default.
    QByteArray b(656, '\0');
    putInt(b, 592, 18);
    putInt(b, 596, 12);
    putInt(b, 600, 2);
    // This is the colour that SpeedButton3 edits, and the next one, 5455134, is the title colour
    // behind SpeedButton1. The colour test expects the dialog to open with these same numbers.
    putInt(b, 604, 9005916);
    putInt(b, 608, 5455134);
    putInt(b, 612, 6572324);
    putText(b, 616, "Georgia");
    return b;
}

// Drives the whole pop-up program without a user. Each test puts files into `dir`, calls run() and
// then looks at what was recorded in the lists below, in the scripted dialogs, shell and sound,
// and in the files left in the folder.
class AllgProgramTest : public kz::test::CompanionTest
{
protected:
    void SetUp() override { kz::clock::setToday(kToday); }
    void TearDown() override
    {
        // The script holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed; a later pop-up would otherwise call into a dead object.
        Tanzeigen::waitScript() = nullptr;
        CompanionTest::TearDown();
    }

    // Runs the program; `onWait` acts as the user at each wait (moving on
    // with "Nächster" when it does nothing itself).
    int run(std::function<void(Tanzeigen &)> onWait = {})
    {
        // A new script replaces the one of an earlier run, but the recorded lists are not emptied.
        // A test that calls run() twice sees the appointments of both runs in `shown`, unless it
        // clears the list between them.
        Tanzeigen::waitScript() = [this, onWait](Tanzeigen &popup) {
            // These three are taken before `onWait` acts, so they show the pop-up as the program
            // presented it and not what the test then did to it.
            shown << popup.Panel3->text();
            captions << popup.windowTitle();
            playedAtWait << int(sound.played.size());
            if (onWait)
                onWait(popup);
            // A flag of 1 means that `onWait` has already let the program go on, as saving the
            // settings does. Otherwise the click is made here, because nobody else would end the
            // wait.
            if (kz::allg::allgState().ContinueFlag != 1)
                popup.Button1Click();
        };
        return kz::allg::runPopup(dir.path());
    }

    QStringList shown; // Panel3 (the name) of each appointment popped up
    QStringList captions;
    QList<int> playedAtWait;
};

TEST_F(AllgProgramTest, InAnEmptyFolderItWritesTheDefaultOptionsAndShowsNothing)
{
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(dir.read(u"option.cfg"_s), defaultOptions());
    // The folder must hold nothing else afterwards: a missing "Termin.trm" is taken as no
    // appointments and is not created.
    EXPECT_EQ(dir.entries(), QStringList{u"option.cfg"_s});
}

TEST_F(AllgProgramTest, EveryDueAppointmentOnceASkippedDateAndTheMelodyAtTheFirstOnly)
{
    // Of the four joined records, the first is 1 day ahead and the last 2 days ahead, both within
    // their lead of 3. The 30th of February is no date and must not stop the reading, and
    // 01.01.2027 is 6 days ahead with a lead of 1.
    dir.write(u"Termin.trm"_s, appointment("27.12.2026", 3, "Erster") + appointment("30.02.2026", 3, "Kaputt") +
                                   appointment("01.01.2027", 1, "Zu fr\xFCh") + appointment("28.12.2026", 3, "Zweiter"));
    dir.write(u"Alt.trm"_s, appointment("26.12.2026", 0, "Anderer")); // a second ".trm" changes nothing
    QByteArray options = defaultOptions();
    // Offset 648 is the melody switch. The sound needs both this switch and the file "termin.wav",
    // whose content does not matter here because the sound is recorded and not played.
    putInt(options, 648, 1);
    dir.write(u"option.cfg"_s, options);
    dir.write(u"termin.wav"_s, "RIFF");

    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shown, (QStringList{u"Erster"_s, u"Zweiter"_s}));
    EXPECT_EQ(captions, QStringList(2, u"Heute ist Samstag der  26.12.2026"_s));
    EXPECT_EQ(sound.played, QStringList{dir.file(u"termin.wav"_s)});
    // One sound at the first wait and still one at the second: the melody starts before the first
    // pop-up waits and is not repeated for the next appointment.
    EXPECT_EQ(playedAtWait, (QList<int>{1, 1}));
}

// Each run lacks one of the two conditions. The first has the file, but the default options it
// writes leave the switch at 0; the second has the switch at 1, but the file is removed.
TEST_F(AllgProgramTest, MelodyOffOrMissingIsSilent)
{
    dir.write(u"Termin.trm"_s, appointment("26.12.2026", 0));
    dir.write(u"termin.wav"_s, "RIFF");
    run();
    QByteArray options = defaultOptions();
    putInt(options, 648, 1);
    dir.write(u"option.cfg"_s, options);
    QFile::remove(dir.file(u"termin.wav"_s));
    run();
    EXPECT_EQ(shown.size(), 2);
    EXPECT_TRUE(sound.played.isEmpty());
}

TEST_F(AllgProgramTest, BeendenAndTheCloseBoxEndTheRun)
{
    // "B" is 1 day ahead with a lead of 2, so it would pop up next if the run went on. Its absence
    // from `shown` is what proves the end.
    dir.write(u"Termin.trm"_s, appointment("26.12.2026", 0, "A") + appointment("27.12.2026", 2, "B"));
    run([](Tanzeigen &popup) { popup.Button3Click(); });
    EXPECT_EQ(shown, QStringList{u"A"_s});
    shown.clear();
    run([](Tanzeigen &popup) { popup.close(); });
    EXPECT_EQ(shown, QStringList{u"A"_s});
}

TEST_F(AllgProgramTest, AendernStartsTheMainProgramOrTellsWhyNot)
{
    // The three runs go through the states of the main program's file in turn: missing, present
    // but not executable, and executable. The messages add up over the runs, which is why the last
    // run is expected to leave their number at 2.
    dir.write(u"Termin.trm"_s, appointment("26.12.2026", 0));
    run([](Tanzeigen &popup) { popup.Button2Click(); });
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, u"Datei wurde nicht gefunden."_s);
    EXPECT_TRUE(shell.starts.empty());

    dir.write(u"Kolvanderig"_s, "kein Programm"); // not executable
    run([](Tanzeigen &popup) { popup.Button2Click(); });
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, u"Typ der ausführbaren Datei unbekannt."_s);

    // The owner's execute bit is added to the permissions the file already has; setting it alone
    // would take away the right to read.
    QFile::setPermissions(dir.file(u"Kolvanderig"_s), QFile::permissions(dir.file(u"Kolvanderig"_s)) |
                                                          QFileDevice::ExeOwner);
    run([](Tanzeigen &popup) { popup.Button2Click(); });
    EXPECT_EQ(dialogs.messages.size(), 2u);
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_EQ(shell.starts[0].path, dir.file(u"Kolvanderig"_s));
    EXPECT_EQ(shell.starts[0].workingFolder, dir.path());
    EXPECT_EQ(shown.size(), 3); // the pop-up stayed each time
}

TEST_F(AllgProgramTest, SpeichernMovesToTheNextAppointmentWithTheNewFont)
{
    dir.write(u"Termin.trm"_s, appointment("26.12.2026", 0, "A") + appointment("27.12.2026", 2, "B"));
    int fontSize = 0;
    // The script runs once for each appointment. At "A" it changes and saves the settings; at "B"
    // it just reads the font and returns, and run() then moves on.
    run([&](Tanzeigen &popup) {
        if (popup.Panel3->text() == u"B"_s) {
            fontSize = popup.Label1->font().pointSize();
            return;
        }
        popup.Button4Click();
        kz::allg::TForm15 &settings = *popup.settingsWindows.back();
        EXPECT_EQ(settings.Label1->text(), u"Aktiver Style"_s);
        EXPECT_EQ(settings.CheckBox1->text(), u"Melodie einschalten"_s);
        EXPECT_FALSE(settings.Button7->isEnabled());
        settings.Button6Click();
        settings.RxSpinEdit1->setText(u"20"_s);
        settings.Edit5->setText(u"Serif"_s);
        settings.Button1Click(); // moves on
    });
    EXPECT_EQ(shown, (QStringList{u"A"_s, u"B"_s}));
    // The size is exactly the stored 20, without the additional points that the first title gets
    // from popupFontSizes, where 18 became 23.
    EXPECT_EQ(fontSize, 20); // both title lines in the new size
    const QByteArray stored = dir.read(u"option.cfg"_s);
    EXPECT_EQ(intAt(stored, 592), 20);
    EXPECT_EQ(intAt(stored, 600), 2);
    EXPECT_EQ(textAt(stored, 616), QByteArray("Serif"));
}

TEST_F(AllgProgramTest, GrundeinstellungWritesTheStyleAndTheDefaults)
{
    dir.write(u"Termin.trm"_s, appointment("26.12.2026", 0));
    QByteArray options = defaultOptions();
    // Title size and melody start away from their defaults, so the reset has something to change
    // in the window and in the file.
    putInt(options, 592, 30);
    putInt(options, 648, 1);
    dir.write(u"option.cfg"_s, options);
    run([](Tanzeigen &popup) {
        popup.Button4Click();
        kz::allg::TForm15 &settings = *popup.settingsWindows.back();
        EXPECT_TRUE(settings.CheckBox1->isChecked());
        settings.Button3Click();
        EXPECT_TRUE(settings.isVisible()); // the window stays
        EXPECT_EQ(settings.RxSpinEdit1->Text(), u"18"_s);
        EXPECT_FALSE(settings.CheckBox1->isChecked());
        EXPECT_EQ(settings.Edit5->text(), u"Georgia"_s);
        settings.Button2Click();
    });
    EXPECT_EQ(dir.read(u"Styledat1.txt"_s), QByteArray("Lavender Classico"));
    EXPECT_EQ(dir.read(u"option.cfg"_s), defaultOptions());
    // The palette belongs to the whole application and outlives the pop-up, so the base TearDown
    // has to apply the platform style again for the tests that follow.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).name(), u"#e8e4f2"_s);
}

TEST_F(AllgProgramTest, AFailedSaveKeepsTheUsersValuesAndAShortFileIsRecreated)
{
    dir.write(u"Termin.trm"_s, appointment("26.12.2026", 0));
    // 600 of the 656 bytes make the file too short to be read as options. The program replaces it
    // before the first wait, as the script's first check shows.
    dir.write(u"option.cfg"_s, defaultOptions().left(600));
    run([this](Tanzeigen &popup) {
        EXPECT_EQ(dir.read(u"option.cfg"_s), defaultOptions());
        popup.Button4Click();
        kz::allg::TForm15 &settings = *popup.settingsWindows.back();
        settings.CheckBox1->click();
        // From here a write to "option.cfg" fails. The hook is taken away right after the click,
        // so that only this one save is affected.
        kz::recordfile::setWriteFaultHook([](const QString &path) { return path.endsWith(u"option.cfg"_s); });
        settings.Button1Click();
        kz::recordfile::setWriteFaultHook(nullptr);
    });
    // The switch stays at 1 in memory although the file still says 0, so the user's choice holds
    // for the rest of the run.
    EXPECT_EQ(kz::allg::allgState().PopupOptions.melodySwitch(), 1);
    EXPECT_EQ(dir.read(u"option.cfg"_s), defaultOptions());
    // The short file was kept beside it first, and the user told so.
    EXPECT_EQ(dir.read(u"option.cfg.defekt"_s), defaultOptions().left(600));
    // The messages come in the order of events: the information about the replaced file at the
    // start, then the warning about the failed save.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Information);
    EXPECT_EQ(dialogs.messages[1].kind, kz::ui::MessageKind::Warning);
}

TEST_F(AllgProgramTest, ColoursGoThroughTheDialogAndTheCustomColoursAreWrittenEvenOnCancel)
{
    dir.write(u"Termin.trm"_s, appointment("26.12.2026", 0));
    dir.write(u"farb.txt"_s, "ColorC=FF\r\n");
    kz::ui::ScriptedColourDialog colourDialog;
    // The first dialog answers with a red, the second with no value, which stands for Cancel.
    colourDialog.answers = {rgbValue(200, 0, 0), std::nullopt};
    colourDialog.editCustomColours = [](kz::styles::CustomColourSlots &s) { s[0] = rgbValue(1, 2, 3); };
    QColor titleColour;
    run([&](Tanzeigen &popup) {
        popup.Button4Click();
        kz::allg::TForm15 &settings = *popup.settingsWindows.back();
        settings.SpeedButton1Click();
        titleColour = popup.Label1->palette().color(QPalette::WindowText);
        // The file is put back to its short form between the dialogs. Without this, the full file
        // written after the first dialog would meet the last checks, and the write after the
        // cancelled one would not be tested.
        dir.write(u"farb.txt"_s, "ColorC=FF\r\n");
        settings.SpeedButton3Click();
        settings.Button2Click();
    });
    EXPECT_EQ(titleColour, QColor(200, 0, 0));
    ASSERT_EQ(colourDialog.requests.size(), 2u);
    EXPECT_EQ(colourDialog.requests[0].colour, 5455134);
    // The letter gives the slot, so "ColorC" is index 2, and the hexadecimal FF is read as 255
    // even without leading zeros. It is written back with six digits as 0000FF.
    EXPECT_EQ(colourDialog.requests[0].customColours[2], 255);
    EXPECT_EQ(colourDialog.requests[1].colour, 9005916);
    // Cancelled: the colour stays, the file is written all the same.
    EXPECT_EQ(kz::allg::allgState().PopupOptions.valueColour(), 9005916);
    EXPECT_EQ(dir.read(u"farb.txt"_s).left(15), QByteArray("ColorC=0000FF\r\n"));
    EXPECT_EQ(dir.read(u"farb.txt"_s).count('\n'), 16);
    EXPECT_EQ(dir.read(u"option.cfg"_s), defaultOptions()); // colours reach the file with a save only
}

TEST_F(AllgProgramTest, AStyleFileNamingNoStyleFallsBackToWindowsAndTheAppointmentShows)
{
    // The text names no known style. The program then goes on with "Windows" and says nothing, so
    // that a bad style file cannot hold back an appointment.
    dir.write(u"Termin.trm"_s, appointment("26.12.2026", 0));
    dir.write(u"Styledat1.txt"_s, "Kein Stil");
    run();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(kz::allg::allgState().StyleName, u"Windows"_s);
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
