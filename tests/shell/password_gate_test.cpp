// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up gate: what the user types into it, what it opens, what it says.
#include "shell/password_gate.h"

#include "calculation/calculation_state.h"
#include "datafiles/access_password.h"
#include "platform/widgets/key_input.h"
#include "platform/widgets/toggle_switch.h"
#include "shell/password_entry.h"
#include "shell_test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

using kz::datafiles::OptionsRecord;
using kz::shell::TPasswort;
using kz::ui::MessageKind;

// The gate's message is compared as a whole, so the line breaks and runs of blanks count as much
// as the words.
const QString kWrongText =
    u"\n               Das Paßwort ist falsch.        \n  Die Programmausführung wird abgebrochen.   \n"_s;

// What the user does in the gate's window.
using Step = std::function<void(TPasswort &)>;

// Sends one key press per character. Qt's key codes for letters are those of the capitals, so 'a'
// goes out as key code 0x41 with the text "a"; the real case travels in the text alone. The lambda
// holds its own copy of the text because the step runs later, inside the modal window.
Step type(const QString &text)
{
    return [text](TPasswort &gate) {
        for (QChar c : text)
            kz::test::pressKey(gate.Edit1, c.isLetterOrNumber() ? c.toUpper().unicode() : c.unicode(), Qt::NoModifier,
                               QString(c));
    };
}
Step backspace()
{
    return [](TPasswort &gate) { kz::test::pressKey(gate.Edit1, Qt::Key_Backspace); };
}
// Return carries the text "\r", as a real key press does. The field must therefore drop a key
// event whose text is not empty, which the case "Enter types nothing" checks between two halves of
// the password.
Step enterKey()
{
    return [](TPasswort &gate) { kz::test::pressKey(gate.Edit1, Qt::Key_Return, Qt::NoModifier, u"\r"_s); };
}
Step toggle()
{
    return [](TPasswort &gate) { gate.ToggleSwitch1->click(); };
}
Step weiter()
{
    return [](TPasswort &gate) { gate.Button1->click(); };
}
Step beenden()
{
    return [](TPasswort &gate) { gate.Button2->click(); };
}
// Calls reject() directly, which is also how QDialog answers a close event, so no window event has
// to be produced.
Step closeBox()
{
    return [](TPasswort &gate) { gate.reject(); };
}

// The tests describe the user as a list of steps. runGate() plays them through the onExec hook
// when the gate opens its window, while storePassword() and startFromFile() prepare the options
// that the gate finds.
class PasswordGateTest : public kz::test::ShellFolderTest
{
protected:
    // Sets the password as the password page would and starts again from the
    // file, as the next program start does. Returns the recovery code.
    QString storePassword(const QString &password)
    {
        // A modifiable copy is passed on, so the caller's const text stays untouched.
        QString typed = password;
        const auto code = kz::datafiles::setAccessPassword(kz::datafiles::fileHelpers().Options, typed);
        // The && keeps the options from being saved when no code came back. A failure is recorded
        // without ending the test, and the caller then gets an empty string as the code.
        EXPECT_TRUE(code && kz::datafiles::opt_speichern().ok);
        startFromFile();
        return code.value_or(QString());
    }
    void startFromFile()
    {
        // The options are read after both resets, so the gate works from the bytes on disk and not
        // from what storing the password left in memory.
        kz::shell::resetShellState();
        kz::calculation::resetCalculationState();
        kz::datafiles::fileHelpers().Options = kz::datafiles::OptionsRecord::fromBytes(dir.read(u"Kolvanderig.Kfg"_s));
    }
    // Runs the gate with the user's steps inside its modal window; the field's
    // text is noted after each step.
    bool runGate(const QList<Step> &steps)
    {
        // Notes of an earlier run must go first, because the tests read the list by position and
        // by its last entry.
        shown.clear();
        dialogs.onExec = [&](QDialog &dialog) {
            // The cast to a reference throws std::bad_cast if another kind of dialog is opened, so
            // the steps cannot run on the wrong window.
            auto &gate = dynamic_cast<TPasswort &>(dialog);
            for (const Step &step : steps) {
                step(gate);
                shown << gate.Edit1->text();
            }
            // Hands back the result code that the last button click or reject() left on the
            // dialog.
            return dialog.result();
        };
        return TPasswort::runGate();
    }

    // One entry per step of the latest run; it stays empty when the gate opens no window.
    QStringList shown;
};

TEST_F(PasswordGateTest, WithoutAPasswordTheGateOpensWithoutADialog)
{
    // No file at all, and a stored text of blanks only: both count as no password.
    QByteArray blanks(1248, '\0');
    kz::test::putText(blanks, 464, u"   "_s);
    for (const QByteArray &stored : {QByteArray(1248, '\0'), blanks}) {
        kz::datafiles::fileHelpers().Options = kz::datafiles::OptionsRecord::fromBytes(stored);
        // The step would run only if a window came up; the empty window list checked below shows
        // that it never does.
        EXPECT_TRUE(runGate({weiter()}));
        EXPECT_EQ(state().StartupGate, 1);
    }
    EXPECT_TRUE(dialogs.shownWindows.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PasswordGateTest, WhatOpensTheGateAndWhatEndsTheProgram)
{
    const QString code = storePassword(u"Haus2024"_s);
    // Cuts the code into four characters, four characters and the rest: "ABCDEFGHJKLM" becomes
    // "ABCD-EFGH-JKLM".
    const QString grouped = code.left(4) + u'-' + code.mid(4, 4) + u'-' + code.mid(8);
    // "opens" is the expected return value and StartupGate, "warned" the message about a wrong
    // password. The last two rows have both false: leaving the gate ends the program without a
    // warning, even with the right password in the field.
    const struct
    {
        const char *what;
        QList<Step> steps;
        bool opens;
        bool warned;
    } cases[] = {
        {"typed hidden", {type(u"Haus2024"_s), weiter()}, true, false},
        {"typed in plain", {toggle(), type(u"Haus2024"_s), weiter()}, true, false},
        {"partly hidden, partly plain", {type(u"Haus"_s), toggle(), type(u"2024"_s), weiter()}, true, false},
        {"plain, then hidden", {toggle(), type(u"Haus"_s), toggle(), type(u"2024"_s), weiter()}, true, false},
        {"a typo taken back", {type(u"Haus20244"_s), backspace(), weiter()}, true, false},
        {"Enter types nothing", {type(u"Haus"_s), enterKey(), type(u"2024"_s), weiter()}, true, false},
        {"the recovery code", {type(code), weiter()}, true, false},
        {"the recovery code as shown, in lower case", {type(grouped.toLower()), weiter()}, true, false},
        {"wrong", {type(u"Haus2023"_s), weiter()}, false, true},
        {"one letter in another case", {type(u"haus2024"_s), weiter()}, false, true},
        {"nothing typed", {weiter()}, false, true},
        {"Beenden", {type(u"Haus2024"_s), beenden()}, false, false},
        {"the close box", {type(u"Haus2024"_s), closeBox()}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one stored password and one state. Messages and StartupGate are put back
        // here so that an opened gate does not carry over to the next row; the window titles are
        // left to add up for the count after the loop.
        dialogs.messages.clear();
        state().StartupGate = 0;
        EXPECT_EQ(runGate(c.steps), c.opens);
        EXPECT_EQ(state().StartupGate, c.opens ? 1 : 0);
        if (c.warned) {
            // ASSERT leaves the test at once on a wrong count, since the next lines index the
            // first message.
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Warning);
            EXPECT_EQ(dialogs.messages[0].text, kWrongText);
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
        }
        // The last note is taken after the closing step, so it shows the field once the gate has
        // been decided.
        EXPECT_TRUE(shown.last().isEmpty()) << "the typed text does not stay in the field";
    }
    EXPECT_EQ(state().DialogOpen, 1);
    // One title per row: the window came up in all thirteen runs, refused and abandoned ones
    // included.
    EXPECT_EQ(dialogs.shownWindows, std::vector<QString>(std::size(cases), u"Passwort"_s));
}

TEST_F(PasswordGateTest, TheHiddenFieldNeverShowsWhatIsTyped)
{
    storePassword(u"Haus2024"_s);
    // Each step gives one entry of the expected list. The backspace after the second toggle cuts
    // "Haus20" to five characters; sixteen more would make twenty-one, and the field is expected
    // to hold kPasswordEntryCapacity of them.
    runGate({type(u"Ha"_s), backspace(), type(u"aus"_s), toggle(), type(u"20"_s), toggle(), backspace(),
             type(u"0123456789ABCDEF"_s)});
    const QStringList expected = {
        u"##"_s,
        u"#"_s,
        u"####"_s,
        u"Haus"_s,
        u"Haus20"_s,
        u"######"_s,
        u"#####"_s,
        // Room for the recovery code with its hyphens, no more.
        QString(kz::shell::kPasswordEntryCapacity, u'#'),
    };
    EXPECT_EQ(shown, expected);
}

TEST_F(PasswordGateTest, ALegacyPasswordIsToldClearedAndOpensTheGate)
{
    // Written by another installation: an encoded text without our hash block.
    QByteArray legacy(1248, '\0');
    kz::test::putText(legacy, 464, u"Qm9zY2g@"_s);
    dir.write(u"Kolvanderig.Kfg"_s, legacy);
    startFromFile();

    // The gate opens although no password was typed: without a hash block there is nothing to
    // compare an entry with.
    EXPECT_TRUE(runGate({weiter()}));
    EXPECT_TRUE(dialogs.shownWindows.empty()) << "nothing to check, nothing asked";
    ASSERT_EQ(dialogs.messageTexts(), QStringList{kz::datafiles::kUnverifiablePasswordMessage});
    EXPECT_TRUE(dialogs.messages[0].text.contains(u"neues Passwort"_s));
    const QByteArray file = dir.read(u"Kolvanderig.Kfg"_s);
    ASSERT_EQ(file.size(), 1248);
    // A zero first byte makes the stored text empty, which counts as no password at the next
    // start.
    EXPECT_EQ(file[464], '\0') << "cleared and saved";
    EXPECT_EQ(file.mid(536, 80), QByteArray(80, '\0'));

    // The next start asks nothing.
    startFromFile();
    // The notice of the first run is still in the list and would hide whether the second run stays
    // silent.
    dialogs.messages.clear();
    EXPECT_TRUE(runGate({}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PasswordGateTest, ALegacyPasswordThatCannotBeClearedOnDiskIsTold)
{
    QByteArray legacy(1248, '\0');
    kz::test::putText(legacy, 464, u"Qm9zY2g@"_s);
    dir.write(u"Kolvanderig.Kfg"_s, legacy);
    startFromFile();
    // Every write fails from here on, whatever its path. The hook is set after the old file is in
    // place and loaded.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });

    // The gate opens even though clearing failed; the user gets an error after the first message
    // instead of being locked out.
    EXPECT_TRUE(runGate({}));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].kind, MessageKind::Error);
    EXPECT_EQ(dir.read(u"Kolvanderig.Kfg"_s), legacy) << "a failed write leaves the old file";
}

} // namespace
