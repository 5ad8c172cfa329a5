// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands of the maker: contact data, web site, updates,
// the About and other-programs windows, and the reminder set-up's opening.
#include "main_window_fixture.h"
#include "platform/contact.h"
#include "shell/about_windows.h"
#include "shell/shell_state.h"

#include <QLabel>
#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;

// Runs main-window commands through their menu actions and checks what they ask of the desktop,
// the dialogs and the shared state. The fixture installs a recording shell, so an opened address
// or started program ends up in a list instead of reaching the system. Dialog answers are queued
// beforehand, and shown windows are read back from the dialogs recorder. DialogOpen is checked
// after the commands because some of them leave it set.
class RecordingShell : public kz::services::Shell
{
public:
    bool openUrl(const QUrl &url) override
    {
        urls << url;
        // Reports success, so the commands take their normal path.
        return true;
    }
    bool startProgram(const QString &path, const QStringList &, const QString &) override
    {
        started << path;
        return true;
    }
    QList<QUrl> urls;
    QStringList started;
};

// Counts the close events a window gets.
class CloseCounter : public QObject
{
public:
    int closes = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        // False lets the close event go on to the window; the filter only counts it.
        return false;
    }
};

class WebCommandsTest : public kz::test::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        kz::services::setShell(&shell);
        writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    }
    void TearDown() override
    {
        // The registered pointer refers to a member of this fixture, so it must be cleared before
        // the fixture is destroyed.
        kz::services::setShell(nullptr);
        MainWindowTest::TearDown();
    }
    RecordingShell shell;
};

TEST_F(WebCommandsTest, UpdatesOpenTheDownloadPageAndNeverStartAFileOfTheDataFolder)
{
    // Bait: with both files in the data folder, started must still stay empty.
    dir.write(u"Update.Exe"_s, "#!/bin/sh\n");
    dir.write(u"Update"_s, "#!/bin/sh\n");
    const std::function<void(kz::shell::TForm1 &)> ways[] = {
        [this](kz::shell::TForm1 &) { action("AufverfgbareUpdatesprfen1")->trigger(); },
        [this](kz::shell::TForm1 &) { action("Update1")->trigger(); },
        [](kz::shell::TForm1 &w) {
            // The key has no menu action to trigger, so its release is sent straight to the form.
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier);
            QCoreApplication::sendEvent(&w, &release);
        },
    };
    for (const auto &way : ways) {
        kz::shell::TForm1 &w = makeForm();
        CloseCounter counter;
        w.installEventFilter(&counter);
        // The recorder outlives each round, so without this the second way would see two
        // addresses. The started list is not cleared and must stay empty over all three.
        shell.urls.clear();
        way(w);
        EXPECT_TRUE(shell.started.isEmpty());
        ASSERT_EQ(shell.urls.size(), 1);
        EXPECT_EQ(shell.urls[0], kz::contact::downloadPage());
        EXPECT_EQ(shell.urls[0].scheme(), u"https"_s);
        EXPECT_EQ(counter.closes, 1);
        w.removeEventFilter(&counter);
    }
}

TEST_F(WebCommandsTest, InternetAsksFirstAndKeepsDialogOpenAutorRestoresIt)
{
    makeForm();
    // Used up in order: No stops the first Internet1 before an address is opened, Yes lets the
    // second through.
    dialogs.answers = {kz::ui::Answer::No, kz::ui::Answer::Yes};
    action("Internet1")->trigger();
    EXPECT_TRUE(shell.urls.isEmpty());
    action("Internet1")->trigger();
    ASSERT_EQ(shell.urls.size(), 1);
    EXPECT_EQ(shell.urls[0], kz::contact::webPage());
    EXPECT_EQ(state().DialogOpen, 1);

    dialogs.messages.clear();
    action("Autor1")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(u"  Autor:\n"_s));
    EXPECT_TRUE(dialogs.messages[0].text.contains(u"  Website: "_s + kz::contact::contactData().webAddress + u"\n"_s));
    EXPECT_EQ(state().DialogOpen, 0);
}

TEST_F(WebCommandsTest, InfoShowsTheVersionAndItsButtonsRunTheCommands)
{
    makeForm();
    QString version;
    int round = 0;
    // Runs for each window shown. The first TInv clicks Button3, which opens "Programm"; the cast
    // fails for that window, so it gets no click. The second TInv clicks Button1.
    dialogs.onExec = [&](QDialog &shown) {
        if (auto *info = dynamic_cast<kz::shell::TInv *>(&shown)) {
            version = info->Label2->text();
            if (round++ == 0)
                info->Button3->click(); // "Weitere Programme des Autors."
            else
                info->Button1->click();
        }
        return 0;
    };
    action("Info1")->trigger();
    EXPECT_EQ(version, u"Kolvanderig-Zentrix Version 7.03"_s);
    EXPECT_EQ(dialogs.shownWindows, (std::vector<QString>{u"Inv"_s, u"Programm"_s}));
    action("Info1")->trigger();
    // Two windows from the first round plus one "Inv" from the second: Button1 opens no further
    // window.
    EXPECT_EQ(dialogs.shownWindows.size(), 3u);
    EXPECT_EQ(state().DialogOpen, 0);
}

TEST_F(WebCommandsTest, TheReminderSetUpOpensModallyAndCreatesItsFile)
{
    makeForm();
    action("ermineingeben1")->trigger();
    EXPECT_EQ(dialogs.shownWindows, std::vector<QString>{u"Form3"_s});
    EXPECT_TRUE(dir.exists(u"Daten.cfg"_s));
    EXPECT_EQ(state().DialogOpen, 0);
}

} // namespace
