// SPDX-License-Identifier: GPL-3.0-or-later
// The meter-reading reminder: its due rule, its files and its windows.
#include "companions/term/reminder_program.h"
#include "companions/term/windows/program_start.h"
#include "companions/term/windows/reminder_window.h"
#include "companions/term/windows/settings_window.h"
#include "companions/term/windows/text_window.h"
#include "companion_test_support.h"
#include "platform/widgets/spin_edit.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

using kz::datafiles::ReminderRecord;
using kz::test::intAt;
using kz::test::putInt;
using kz::test::putText;
using kz::test::textAt;

// "Daten.cfg" from field values.
QByteArray reminderFile(qint32 monthEnd, const QByteArray &dueDay, qint32 appendDate = 1,
                        const QByteArray &line1 = "Ablesen")
{
    // The three lines are 31 bytes apart: a length byte and up to 30 characters. The due day has
    // its length byte at 221 and room for two characters before the month-end flag at 224. putText
    // does not clip, so longer texts would run into the next field.
    QByteArray b(240, '\0');
    putText(b, 0, line1);
    putText(b, 31, "Zeile zwei");
    putText(b, 62, "Zeile drei");
    putText(b, 221, dueDay);
    putInt(b, 224, monthEnd);
    putInt(b, 228, appendDate);
    return b;
}

ReminderRecord record(qint32 monthEnd, const QByteArray &dueDay)
{
    return kz::recordFromBytes<ReminderRecord>(reminderFile(monthEnd, dueDay));
}

// The month-end flag chooses the rule. With 1 the reminder is due on the last day of the month and
// the due day is ignored; with 0 the day of the month, written with two digits, must equal the
// stored text; any other flag is never due.
TEST(TermDueRule, MonthEndDueDayAndOtherFlags)
{
    struct Case
    {
        qint32 monthEnd;
        QByteArray dueDay;
        QDate today;
        bool due;
    };
    // On 5 March the text to match is "05", so a stored "5" misses it. A "31" is not moved to the
    // 30th in April but waits for 31 May. In February the end depends on the year: the 28th counts
    // in 2025 but not in 2024.
    const Case cases[] = {
        {1, "0", QDate(2025, 2, 28), true},  // last day of February, common year
        {1, "0", QDate(2025, 2, 27), false}, // the day before it
        {1, "0", QDate(2024, 2, 28), false}, // leap year: not yet
        {1, "0", QDate(2024, 2, 29), true},
        {1, "0", QDate(2024, 2, 28).addDays(-1), false},
        {1, "15", QDate(2026, 4, 15), false}, // the day is not looked at
        {1, "0", QDate(2026, 4, 30), true},
        {1, "0", QDate(2026, 12, 31), true},
        {0, "05", QDate(2026, 3, 5), true},
        {0, "5", QDate(2026, 3, 5), false}, // one digit never matches
        {0, "05", QDate(2026, 3, 6), false},
        {0, "31", QDate(2026, 4, 30), false}, // a day April does not have
        {0, "31", QDate(2026, 5, 31), true},
        {0, "0", QDate(2026, 3, 1), false},
        {2, "05", QDate(2026, 3, 5), false}, // neither 0 nor 1
        {-1, "0", QDate(2026, 4, 30), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kz::term::isDue(record(c.monthEnd, c.dueDay), c.today), c.due)
            << c.monthEnd << " " << c.dueDay.constData() << " " << c.today.toString(Qt::ISODate).toStdString();
}

// The append flag decides about the first line. With 1 a blank and today's date follow the text,
// with 0 the text stands alone, and with another value there is no text at all, given as nullopt,
// which is not the same as an empty one.
TEST(TermTexts, CaptionAndLinesWithWeekdayAndDate)
{
    const QDate thursday(2026, 12, 31);
    auto texts = kz::term::reminderTexts(record(1, "0"), thursday);
    EXPECT_EQ(texts.caption, u"Kolvanderig-Termin - Heute ist Donnerstag der 31.12.2026"_s);
    EXPECT_EQ(texts.line1, u"Ablesen 31.12.2026"_s);
    EXPECT_EQ(texts.line2, u"Zeile zwei"_s);
    EXPECT_EQ(texts.line3, u"Zeile drei"_s);

    // A line of 30 characters and the date: 41 characters; the record stays.
    const QByteArray thirty(30, 'x');
    const auto full = kz::recordFromBytes<ReminderRecord>(reminderFile(1, "0", 1, thirty));
    // 30 characters, a blank and the 10 of the date make 41, more than the 30 a stored line can
    // hold. The shown line therefore has to be built outside the record, or the date would be cut
    // or saved with the text.
    EXPECT_EQ(kz::term::reminderTexts(full, thursday).line1->size(), 41);
    EXPECT_EQ(full.line1().size(), 30);
    EXPECT_EQ(kz::term::reminderTexts(kz::recordFromBytes<ReminderRecord>(reminderFile(1, "0", 0)), thursday).line1,
              u"Ablesen"_s);
    EXPECT_EQ(kz::term::reminderTexts(kz::recordFromBytes<ReminderRecord>(reminderFile(1, "0", 7)), thursday).line1,
              std::nullopt);
}

// A single digit from 1 to 9 gets a leading zero, because isDue compares two digits: "7" would not
// match on the 7th, "07" does. "0" and an empty text stay as they are, and a longer entry is cut
// to its first two characters, "123" to "12".
TEST(TermTexts, TheStoredDueDay)
{
    const std::pair<QString, QString> cases[] = {
        {u"7"_s, u"07"_s}, {u"1"_s, u"01"_s}, {u"10"_s, u"10"_s}, {u"31"_s, u"31"_s},
        {u"0"_s, u"0"_s},  {u"123"_s, u"12"_s}, {u""_s, u""_s},
    };
    for (const auto &[field, stored] : cases)
        EXPECT_EQ(kz::term::dueDayText(field), stored) << field.toStdString();
}

// Starts the reminder in a temporary folder on a chosen day. Tests write the files first, call
// start(), and then work the returned window by its click methods; a null result means that the
// day was not due.
class TermProgramTest : public kz::test::CompanionTest
{
protected:
    void SetUp() override
    {
        // The state is shared by the whole process, so values left by an earlier test would
        // otherwise be carried into this one.
        kz::term::resetTermState();
        // A missing help folder brings a message at each start, which would upset the tests that
        // count messages. The one test about it removes the folder again.
        dir.installHelp();
    }

    std::unique_ptr<kz::term::TForm1> start(const QDate &today)
    {
        // The day must be set before the start, because the program decides there whether it is
        // due.
        kz::clock::setToday(today);
        return kz::term::startReminder(dir.path());
    }
    kz::term::TermState &state() { return kz::term::termState(); }
};

// This program's own defaults, byte by byte.
QByteArray defaultReminderFile()
{
    // These defaults have the month-end flag at 1, so the due day "0" is not looked at. The
    // longest line, at 62, takes 29 of its 30 characters.
    QByteArray b(240, '\0');
    putText(b, 0, "Heute am");
    putText(b, 31, "Bitte nicht vergessen heute");
    putText(b, 62, "die Z\xE4hlerst\xE4nde zu erfassen.");
    putText(b, 221, "0");
    putInt(b, 224, 1);
    putInt(b, 228, 1);
    return b;
}

// The melody can be given because resetting the settings keeps it: the expected file is then the
// defaults with the user's melody in it. The font name at 16 has room for 30 characters before the
// melody's length byte at 47.
QByteArray defaultStyleFile(const QByteArray &melody = {})
{
    QByteArray b(100, '\0');
    putInt(b, 0, 18);
    putInt(b, 4, 12);
    putInt(b, 8, 1);
    putText(b, 16, "Bangle");
    putText(b, 47, melody);
    return b;
}

TEST_F(TermProgramTest, InAnEmptyFolderOnADayNotDueItEndsWithoutAWindowAndWritesItsDefaults)
{
    // The default file asks for the month end and the 15th is not the last day of December, so no
    // window is made. Both files are still written, since that happens whether or not the day is
    // due.
    EXPECT_EQ(start(QDate(2026, 12, 15)), nullptr);
    EXPECT_EQ(dir.read(u"Daten.cfg"_s), defaultReminderFile());
    EXPECT_EQ(dir.read(u"Farb_Schrift.cfg"_s), defaultStyleFile());
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TermProgramTest, AMissingHelpIsNamedAtEveryStartDueOrNot)
{
    QDir(dir.file(u"Kolvanderig-Hilfe"_s)).removeRecursively();
    dir.write(u"Daten.cfg"_s, reminderFile(0, "26"));
    // The message puts the path on a line of its own after a carriage return, and the comparison
    // includes that character.
    const QString told = u"Hilfe-Datei nicht gefunden\r"_s + dir.file(u"Kolvanderig-Hilfe"_s);
    EXPECT_EQ(start(QDate(2026, 12, 25)), nullptr);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{told});
    const auto window = start(QDate(2026, 12, 26));
    ASSERT_NE(window, nullptr);
    // Messages add up over both starts: one from the 25th, which was not due, and one from the
    // 26th. The help button then adds the third and opens no page.
    EXPECT_EQ(dialogs.messageTexts(), QStringList({told, told}));
    window->Button4Click();
    EXPECT_EQ(dialogs.messageTexts().size(), 3);
    EXPECT_TRUE(help.urls.empty());
}

TEST_F(TermProgramTest, OnTheDueDayTheWindowShowsWeekdayAndDateAndPlaysTheMelody)
{
    dir.write(u"Daten.cfg"_s, reminderFile(0, "26"));
    dir.write(u"Farb_Schrift.cfg"_s, defaultStyleFile("gong.wav"));
    dir.write(u"gong.wav"_s, "RIFF");
    const auto window = start(QDate(2026, 12, 26));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), u"Kolvanderig-Termin - Heute ist Samstag der 26.12.2026"_s);
    EXPECT_EQ(window->Label1->text(), u"Ablesen 26.12.2026"_s);
    EXPECT_EQ(window->Label2->text(), u"Zeile zwei"_s);
    EXPECT_EQ(window->Label4->text(), u"Zeile drei"_s);
    EXPECT_EQ(window->Label6->text(), u"Termin-Erinnerung"_s);
    // The stored text size is 12 and the first line is drawn 2 points larger, while Label6 takes
    // the title size of 18 unchanged.
    EXPECT_EQ(window->Label1->font().pointSize(), 14);
    EXPECT_EQ(window->Label6->font().pointSize(), 18);
    EXPECT_EQ(sound.played, QStringList{dir.file(u"gong.wav"_s)});
    EXPECT_FALSE(window->StatusPanel->text().isEmpty());
    // The click goes to the recording shell, so the address is noted and no browser opens. Its
    // scheme is checked and not the address itself.
    window->StatusBar1Click();
    ASSERT_EQ(shell.urls.size(), 1u);
    EXPECT_EQ(shell.urls[0].scheme(), u"https"_s);
    window->Button4Click();
    EXPECT_EQ(help.pages(), QStringList{u"begleitprogramme.html#erinnerung"_s});
    EXPECT_EQ(help.urls[0].toLocalFile(), dir.file(u"Kolvanderig-Hilfe/begleitprogramme.html"_s));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TermProgramTest, ShortFilesAreReplacedByTheDefaults)
{
    dir.write(u"Farb_Schrift.cfg"_s, QByteArray(50, '\x07'));
    // The first 200 bytes end before the due day at 221, so the record cannot be used in part. The
    // full record would be due on the 15th; after the replacement the month-end default applies.
    dir.write(u"Daten.cfg"_s, reminderFile(0, "15").left(200));
    start(QDate(2026, 12, 15));
    EXPECT_EQ(dir.read(u"Farb_Schrift.cfg"_s), defaultStyleFile());
    EXPECT_EQ(dir.read(u"Daten.cfg"_s), defaultReminderFile());
}

TEST_F(TermProgramTest, OnlyAWavFileOfTheProgramFolderPlays)
{
    dir.write(u"gong.wav"_s, "RIFF");
    dir.write(u"gong.mp3"_s, "ID3");
    // Folders in the stored name are dropped, whether written with backslashes or slashes, and the
    // bare name is looked up in the program folder. An existing ".mp3", a missing file and an
    // empty name all give an empty path, which means no sound.
    const std::pair<QByteArray, QString> cases[] = {
        {"gong.wav", dir.file(u"gong.wav"_s)},
        {"C:\\Musik\\gong.wav", dir.file(u"gong.wav"_s)},
        {"../../gong.wav", dir.file(u"gong.wav"_s)},
        {"gong.mp3", {}},
        {"fehlt.wav", {}},
        {"", {}},
    };
    for (const auto &[melody, path] : cases) {
        auto opti = kz::recordFromBytes<kz::term::ReminderStyleRecord>(defaultStyleFile(melody));
        EXPECT_EQ(kz::term::melodyPath(dir.path(), opti), path) << melody.constData();
    }
}

TEST_F(TermProgramTest, TheTextWindowSavesTheDayAsTwoDigitsAndRefillsTheWindow)
{
    dir.write(u"Daten.cfg"_s, reminderFile(0, "26"));
    dir.write(u"Farb_Schrift.cfg"_s, defaultStyleFile("gong.wav"));
    dir.write(u"gong.wav"_s, "RIFF");
    const auto window = start(QDate(2026, 12, 26));
    ASSERT_NE(window, nullptr);
    window->Button1Click();
    kz::term::TForm6 &text = *window->Form6;
    EXPECT_TRUE(text.isVisible());
    // The field shows the stored text, while the main window shows it with the date. Were the date
    // to get into the field, saving would store it and the next display would add it a second
    // time.
    EXPECT_EQ(text.Edit1->text(), u"Ablesen"_s);
    EXPECT_TRUE(text.CheckBox1->isChecked());
    EXPECT_FALSE(text.CheckBox2->isChecked());
    EXPECT_TRUE(text.RxSpinEdit1->isEnabled());

    text.Edit1->setText(u"Zähler ablesen"_s);
    text.RxSpinEdit1->setText(u"7"_s);
    // Ticking the month end locks the day field but does not empty it, so the 7 entered before is
    // still there when saving.
    text.CheckBox2->setChecked(true);
    EXPECT_FALSE(text.RxSpinEdit1->isEnabled());
    text.Button2Click();
    const QByteArray stored = dir.read(u"Daten.cfg"_s);
    EXPECT_EQ(textAt(stored, 0), QByteArray("Z\xE4hler ablesen"));
    EXPECT_EQ(textAt(stored, 221), QByteArray("07")); // stored also with the month end ticked
    EXPECT_EQ(intAt(stored, 224), 1);
    EXPECT_EQ(intAt(stored, 228), 1);
    EXPECT_FALSE(text.isVisible());
    // The window is filled again without asking whether the day is still due: the saved record now
    // wants the month end, and today is the 26th.
    EXPECT_EQ(window->Label1->text(), u"Zähler ablesen 26.12.2026"_s);
    // Once at the start and once when the window is filled again after saving.
    EXPECT_EQ(sound.played.size(), 2); // the melody again
}

TEST_F(TermProgramTest, TheDefaultsKeepTheMelodyAndAFailedSaveKeepsTheUsersValues)
{
    dir.write(u"Daten.cfg"_s, reminderFile(0, "26"));
    const auto window = start(QDate(2026, 12, 26));
    ASSERT_NE(window, nullptr);
    window->Button3Click();
    kz::term::TForm15 &settings = *window->settingsWindows.back();
    EXPECT_EQ(settings.Label1->text(), u"Aktiver Style > "_s);
    EXPECT_EQ(settings.listEntries(), kz::styles::styleNames());
    EXPECT_FALSE(settings.RxSpinEdit1->isEnabled());

    // The list is opened before "gong.wav" exists and again after it was written. The second click
    // must read the folder anew and replace the earlier entries.
    settings.Button7Click();
    dir.write(u"gong.wav"_s, "RIFF");
    settings.Button7Click();
    EXPECT_EQ(settings.listEntries(), QStringList{u"gong.wav"_s});
    // Edit5 serves both lists. After Button7Click its text is saved as the melody, after
    // Button6Click as the font name, so the order of clicks decides which field changes.
    settings.Edit5->setText(u"gong.wav"_s);
    settings.Button1Click();
    EXPECT_EQ(textAt(dir.read(u"Farb_Schrift.cfg"_s), 47), QByteArray("gong.wav"));

    settings.Button6Click();
    EXPECT_TRUE(settings.RxSpinEdit1->isEnabled());
    settings.RxSpinEdit1->setText(u"30"_s);
    settings.Edit5->setText(u"Serif"_s);
    const QByteArray before = dir.read(u"Farb_Schrift.cfg"_s);
    kz::recordfile::setWriteFaultHook([](const QString &path) { return path.endsWith(u"Farb_Schrift.cfg"_s); });
    settings.Button1Click();
    EXPECT_EQ(dir.read(u"Farb_Schrift.cfg"_s), before);
    // As the write fails, the file keeps its old bytes, but the new size and font stay in memory
    // and the open window is drawn with them at once.
    EXPECT_EQ(state().opti.titleSize(), 30);
    EXPECT_EQ(state().opti.fontName(), u"Serif"_s);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Warning);
    EXPECT_EQ(window->Label6->font().pointSize(), 30);
    kz::recordfile::setWriteFaultHook(nullptr);

    // Size and font go back to 18 and "Bangle", while "gong.wav" stays. Writing works again by
    // now, so the file must hold exactly this, and the window closes itself.
    settings.Button3Click();
    EXPECT_FALSE(settings.isVisible());
    EXPECT_EQ(dir.read(u"Farb_Schrift.cfg"_s), defaultStyleFile("gong.wav"));
}

TEST_F(TermProgramTest, AStyleRestartsTheProgramAndAFontIsRefusedAsStyle)
{
    dir.write(u"Daten.cfg"_s, reminderFile(0, "26"));
    const auto window = start(QDate(2026, 12, 26));
    ASSERT_NE(window, nullptr);
    window->Button3Click();
    kz::term::TForm15 &settings = *window->settingsWindows.back();

    settings.Button6Click();
    // The test needs at least one font to be listed; without it, item(0) below would be null.
    ASSERT_GT(settings.ListBox1->count(), 0);
    settings.ListBox1->setCurrentRow(0);
    const QString font = settings.ListBox1->item(0)->text();
    // A double click takes the chosen row as the name of a style, whichever list is shown. A font
    // name is not among the styles, so it is refused and nothing is restarted.
    settings.ListBox1DblClick();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, u"Stil '"_s + font + u"' nicht gefunden"_s);
    EXPECT_TRUE(shell.starts.empty());
    EXPECT_TRUE(window->isVisible());

    // A failed start leaves the window open.
    settings.Button5Click();
    // The list shows the styles in the order of styleNames(), so the index there is also the row.
    settings.ListBox1->setCurrentRow(int(kz::styles::styleNames().indexOf(u"Luna"_s)));
    shell.startSucceeds = false;
    settings.ListBox1DblClick();
    // The style is written before the new start is tried, so it stays chosen even though this
    // start fails.
    EXPECT_EQ(dir.read(u"Styledat2.txt"_s), QByteArray("Luna"));
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_TRUE(window->isVisible());

    shell.startSucceeds = true;
    settings.ListBox1->setCurrentRow(int(kz::styles::styleNames().indexOf(u"Carbon"_s)));
    settings.ListBox1DblClick();
    ASSERT_EQ(shell.starts.size(), 2u);
    // The program starts its own file again from its folder, without arguments. The new instance
    // can learn of the style just from "Styledat2.txt", which is why the file has to be written
    // first.
    EXPECT_EQ(shell.starts[1].path, dir.file(u"Kolvanderig_Term"_s));
    EXPECT_TRUE(shell.starts[1].arguments.isEmpty());
    EXPECT_EQ(shell.starts[1].workingFolder, dir.path());
    EXPECT_EQ(dir.read(u"Styledat2.txt"_s), QByteArray("Carbon"));
    EXPECT_FALSE(window->isVisible()); // this instance ends
}

} // namespace
