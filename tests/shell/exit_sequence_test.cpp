// SPDX-License-Identifier: GPL-3.0-or-later
// "Beenden": the backup question, the once-a-day news from the news folder,
// and options and "Version.ver" written on every way through; the news
// window's pages.
#include "main_window_fixture.h"
#include "news_server.h"
#include "shell/news_loader.h"
#include "shell/news_window.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace Qt::StringLiterals;
using kz::test::NewsServer;

// Presses the exit button of the main form against a small news server in several states and
// checks what was asked, fetched, shown and saved; a second fixture turns the pages of the news
// window. The news address and timeout are settings shared by the whole process, so both fixtures
// reset them when a test ends. The values name the states: a complete server, one that never
// answers, one without the text, one with a broken picture, and no address at all.
enum class Server { Serving, Silent, Missing, NotJpeg, NoFolder };

class ExitSequenceTest : public kz::test::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        kz::shell::resetNewsSettings();
        // Keeps the case of the silent server short; the exit waits no longer than this for an
        // answer.
        kz::shell::newsSettings().timeoutMs = 300;
    }
    void TearDown() override
    {
        kz::shell::resetNewsSettings();
        MainWindowTest::TearDown();
    }
    // Starts from a complete set of news and then spoils one file. Every call makes a new server,
    // so its request count starts at 0 for each case.
    void setUpServer(Server mode)
    {
        server = std::make_unique<NewsServer>();
        // The texts travel percent-encoded as UTF-8: %C3%A4 is ä and %20 a space, so the second
        // one must appear in the window as Zählerstände prüfen.
        server->serveNews("Neue%20Version%207.03", "Z%C3%A4hlerst%C3%A4nde%20pr%C3%BCfen");
        if (mode == Server::Silent)
            server->set(u"Testtext.txt"_s, {200, {}, true});
        if (mode == Server::Missing)
            server->set(u"Testtext.txt"_s, {404, "weg"});
        if (mode == Server::NotJpeg)
            server->set(u"TestBild.jpg"_s, {200, "kein Bild"});
        // Without an address the server still runs, so the test can prove that it received no
        // request.
        kz::shell::newsSettings().baseUrl = mode == Server::NoFolder ? QUrl() : server->base();
    }
    std::unique_ptr<NewsServer> server;
};

TEST_F(ExitSequenceTest, AsksNewsOncePerDayAndAlwaysSavesOptionsAndVersion)
{
    const auto No = kz::ui::Answer::No;
    const struct
    {
        const char *what;
        int autoBackup;
        QString lastRun;
        Server server;
        bool question;
        bool news;
        // A failure ends the fetching: a missing or silent first text costs one request, while a
        // bad picture is noticed after all three. With an empty, unreadable or current date
        // nothing is fetched.
        int requests;
    } cases[] = {
        {"first exit", 0, u""_s, Server::Serving, false, false, 0},
        {"backup answered No, yesterday", 1, u"03.03.2024"_s, Server::Serving, true, true, 3},
        {"second exit today", 0, u"04.03.2024"_s, Server::Serving, false, false, 0},
        {"server never answers", 0, u"03.03.2024"_s, Server::Silent, false, false, 1},
        {"text missing", 0, u"03.03.2024"_s, Server::Missing, false, false, 1},
        {"picture no JPEG", 0, u"03.03.2024"_s, Server::NotJpeg, false, false, 3},
        {"unparsable date", 0, u"gestern"_s, Server::Serving, false, false, 0},
        {"no news folder", 1, u"03.03.2024"_s, Server::NoFolder, true, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray options = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s);
        kz::test::putText(options, 120, dir.file(u"Sicherung"_s));
        // One byte is enough for 0 or 1, as the rest of the field is left as it was.
        options[80] = char(c.autoBackup);
        kz::test::putText(options, 16, c.lastRun);
        writeOptions(options);
        // Emptied beforehand, so the 168 bytes found at the end must have been written on exit.
        dir.write(u"Version.ver"_s, {});
        setUpServer(c.server);
        kz::shell::TForm1 &w = makeForm();
        // Building the form may already have recorded something; from here on the lists hold what
        // the exit itself does.
        dialogs.messages.clear();
        dialogs.shownWindows.clear();
        dialogs.answers = {No};
        QString shownText;
        dialogs.onExec = [&shownText](QDialog &shown) {
            // Casting to a reference throws if any other dialog is opened, so a wrong window
            // cannot pass unnoticed. The text is copied now, while the window still exists.
            auto &webs = dynamic_cast<kz::shell::TWebs &>(shown);
            shownText = webs.Memo2->toPlainText();
            return 0;
        };
        w.SpeedButton11Click();

        EXPECT_EQ(dialogs.messages.size(), c.question ? 1u : 0u);
        if (c.question) {
            // The folder offered is the stored path with the day appended, its dots turned into
            // underscores.
            EXPECT_TRUE(dialogs.messages[0].text.contains(u">"_s + dir.file(u"Sicherung_04_03_2024"_s) + u"<"_s));
        }
        const bool shown = std::count(dialogs.shownWindows.begin(), dialogs.shownWindows.end(), u"Webs"_s) == 1;
        EXPECT_EQ(shown, c.news);
        if (c.news) {
            EXPECT_EQ(shownText, u"Zählerstände prüfen"_s);
        }
        EXPECT_EQ(server->requests, c.requests);
        // The day is stored even when the news failed, so a dead server is not asked again on the
        // same day.
        EXPECT_EQ(kz::test::textAt(storedOptions(), 16), u"04.03.2024"_s);
        EXPECT_EQ(dir.read(u"Version.ver"_s).size(), 168);
    }
}

class NewsWindowTest : public kz::test::MainWindowTest
{
protected:
    void TearDown() override
    {
        kz::shell::resetNewsSettings();
        MainWindowTest::TearDown();
    }
    // The news window is never shown in this test, so isVisible() would be false for everything;
    // isHidden() tells which page is chosen.
    static bool shows(const QWidget *w) { return !w->isHidden(); }
};

TEST_F(NewsWindowTest, PagesToggleAndHelpReturnsToTheFirstText)
{
    NewsServer server;
    server.serveNews("Version%207.03", "Angebot");
    kz::shell::newsSettings().baseUrl = server.base();
    kz::shell::TWebs webs;
    // Evaluated from left to right, stopping at the first load that fails.
    ASSERT_TRUE(webs.ladeNachrichten() && webs.ladeNachrichten2() && webs.ladeNachrichten3());
    // After loading: the "Angebot" page with the picture.
    EXPECT_TRUE(shows(webs.Memo2) && shows(webs.Image1) && !shows(webs.Memo1));
    EXPECT_EQ(webs.Memo1->toPlainText(), u"Version 7.03"_s);

    webs.SpeedButton1->click();
    EXPECT_TRUE(shows(webs.Memo1) && !shows(webs.Memo2) && !shows(webs.Image1));
    webs.SpeedButton2->click();
    webs.SpeedButton2->click(); // already shown: nothing changes
    EXPECT_TRUE(shows(webs.Memo2) && shows(webs.Image1) && !shows(webs.Memo1));

    webs.Button4->click();
    EXPECT_TRUE(shows(webs.Memo3) && !shows(webs.Memo1) && !shows(webs.Memo2));
    EXPECT_EQ(webs.Button4->text(), u"Zurück"_s);
    webs.Button4->click();
    // Leaving the help leads to the first text, although the second page was open when the help
    // was called.
    EXPECT_TRUE(shows(webs.Memo1) && !shows(webs.Memo2) && !shows(webs.Memo3));
    EXPECT_EQ(webs.Button4->text(), u"Hilfe"_s);
}

} // namespace
