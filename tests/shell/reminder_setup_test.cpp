// SPDX-License-Identifier: GPL-3.0-or-later
// The meter-reading reminder set-up: "Daten.cfg" read, created and saved
// with only the fields the window edits changed.
#include "platform/widgets/key_input.h"
#include "shell/reminder_setup.h"
#include "shell/reminder_setup_window.h"
#include "shell_test_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/widgets/spin_edit.h"

namespace {

using namespace Qt::StringLiterals;
using kz::test::putInt;
using kz::test::putText;

// Checks the reminder set-up from the rule that pads a due day up to the window that creates,
// loads and saves "Daten.cfg". The window tests call prepare() first, which fills the fields from
// the file or creates it with defaults, then act on the widgets and compare the stored bytes.
// Button2 does the saving, and each text field holds at most 30 characters.
TEST(ReminderSetup, DueDayIsStoredInTwoDigitsWhereItIsADayBelowTen)
{
    // "5" gains a zero, "0" stays because it is no day, and "123" is cut to its first two
    // characters. An empty entry stays empty.
    const std::pair<QString, QString> cases[] = {
        {u"5"_s, u"05"_s}, {u"05"_s, u"05"_s},  {u"12"_s, u"12"_s}, {u"31"_s, u"31"_s},
        {u"0"_s, u"0"_s},  {u"123"_s, u"12"_s}, {u""_s, u""_s},
    };
    for (const auto &[typed, stored] : cases)
        EXPECT_EQ(kz::shell::storedDueDay(typed), stored) << typed.toStdString();
}

class ReminderWindowTest : public kz::test::ShellFolderTest
{
protected:
    // The base set-up comes first because it resets the file helpers, which would throw away
    // colours set before it.
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        kz::datafiles::fileHelpers().FarbRec.setDefaults();
    }
};

TEST_F(ReminderWindowTest, AFirstOpeningCreatesTheFileWithTheDefaults)
{
    kz::shell::TForm3 window;
    window.prepare();
    ASSERT_TRUE(dir.exists(u"Daten.cfg"_s));
    EXPECT_EQ(window.Edit1->text(), u"Heute ist der"_s);
    EXPECT_EQ(window.Edit2->text(), u"Bitte nicht vergessen heute"_s);
    EXPECT_EQ(window.Edit3->text(), u"die Zählerstände zu erfassen."_s);
    EXPECT_TRUE(window.CheckBox2->isChecked());
    // The day can be typed only while CheckBox2 is off; here it starts checked, so the field is
    // locked and shows "0".
    EXPECT_FALSE(window.RxSpinEdit1->isEnabled());
    EXPECT_EQ(window.RxSpinEdit1->Text(), u"0"_s);
}

TEST_F(ReminderWindowTest, SavingChangesOnlyTheEditedFields)
{
    // The first four texts start 31 bytes apart, which is one length byte plus room for 30
    // characters.
    QByteArray file(240, '\0');
    putText(file, 0, u"Eins"_s);
    putText(file, 31, u"Zwei"_s);
    putText(file, 62, u"Drei"_s);
    putText(file, 93, u"alt"_s);
    putText(file, 221, u"0"_s);
    putInt(file, 224, 1);
    putInt(file, 228, 0); // the date switch: never touched by this window
    putInt(file, 232, 7);
    dir.write(u"Daten.cfg"_s, file);

    kz::shell::TForm3 window;
    window.prepare();
    EXPECT_EQ(window.RxSpinEdit1->Text(), u"0"_s);
    window.CheckBox2->click();
    EXPECT_TRUE(window.RxSpinEdit1->isEnabled());
    window.RxSpinEdit1->setText(u"5"_s);
    window.Edit2->setText(u"Neu"_s);
    window.Button2->click();

    // Built from zeros, so saving must also clear the text at 93 and the integers at 224 and 232.
    // "Neu" is shorter than "Zwei", so the leftover fourth letter has to go as well.
    QByteArray expected(240, '\0');
    putText(expected, 0, u"Eins"_s);
    putText(expected, 31, u"Neu"_s);
    putText(expected, 62, u"Drei"_s);
    putText(expected, 221, u"05"_s);
    EXPECT_EQ(dir.read(u"Daten.cfg"_s).toHex(' '), expected.toHex(' '));

    // Opening and saving again keeps "05" and the switch.
    window.prepare();
    window.Button2->click();
    EXPECT_EQ(kz::test::textAt(dir.read(u"Daten.cfg"_s), 221), u"05"_s);
}

TEST_F(ReminderWindowTest, The31stCharacterIsRefusedWithTheHinweisBox)
{
    kz::shell::TForm3 window;
    window.prepare();
    // Filled through setText to reach the limit without key presses; only the key sent afterwards
    // meets the check.
    window.Edit1->setText(QString(30, u'a'));
    window.Edit1->setCursorPosition(30);
    kz::test::pressKey(window.Edit1, Qt::Key_B, Qt::NoModifier, u"b"_s);
    EXPECT_EQ(window.Edit1->text(), QString(30, u'a'));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, u"Hinweis"_s);
    EXPECT_EQ(dialogs.messages[0].text, u"Es sind nur 30 Zeichen möglich."_s);
    // The limit stops further characters but not editing keys, so a full field can still be
    // shortened.
    kz::test::pressKey(window.Edit1, Qt::Key_Backspace, Qt::NoModifier, {});
    EXPECT_EQ(window.Edit1->text().size(), 29);
}

} // namespace
