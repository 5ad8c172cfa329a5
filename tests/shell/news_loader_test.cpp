// SPDX-License-Identifier: GPL-3.0-or-later
#include "news_server.h"
#include "shell/news_loader.h"

#include <gtest/gtest.h>

using namespace kz::shell;
using kz::test::NewsServer;

namespace {

// Checks the decoding of news texts and the loading of texts and a picture over HTTP, with
// `NewsServer` answering on the local machine. The decoder is tested alone on byte strings. The
// loader tests point the shared news settings at the server of their fixture, register answers
// there and then inspect the text, picture or error that comes back.
TEST(NewsText, PercentEscapesBecomeUtf8OrWindows1252Text)
{
    struct Case
    {
        QByteArray body;
        QString text;
    };
    const Case cases[] = {
        {"Neue%20Version", QStringLiteral("Neue Version")},
        {"Z%E4hler", QStringLiteral("Zähler")},
        {"Z%C3%A4hler", QStringLiteral("Zähler")},
        {"Preis%3A%2010%80", QStringLiteral("Preis: 10€")},
        {"100%", QStringLiteral("100%")}, // a percent sign without two digits stays
        {"Zeile%0D%0AZeile", QStringLiteral("Zeile\r\nZeile")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeNewsText(c.body), c.text) << c.body.constData();
}

class NewsLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetNewsSettings();
        newsSettings().baseUrl = server.base();
        // Keeps the case that never answers short, as it has to wait for the timeout.
        newsSettings().timeoutMs = 300;
    }
    void TearDown() override { resetNewsSettings(); }
    NewsServer server;
};

TEST_F(NewsLoaderTest, LoadsTheTextsAndThePicture)
{
    server.serveNews("Version%207.03", "Angebot%3A%20%C3%84pfel");
    EXPECT_EQ(loadNewsText(QStringLiteral("Testtext.txt")).text, QStringLiteral("Version 7.03"));
    EXPECT_EQ(loadNewsText(QStringLiteral("Testtext2.txt")).text, QStringLiteral("Angebot: Äpfel"));
    const NewsPicture picture = loadNewsPicture(QStringLiteral("TestBild.jpg"));
    ASSERT_TRUE(picture.ok) << picture.error.toStdString();
    EXPECT_EQ(picture.picture.size(), QSize(40, 30));
}

TEST_F(NewsLoaderTest, EveryFailureIsReportedInGerman)
{
    struct Case
    {
        const char *what;
        NewsServer::Answer answer;
        bool picture;
        const char *errorPart;
    };
    const Case cases[] = {
        {"server error", {500, "kaputt"}, false, "Fehler 500"},
        {"never answers", {200, {}, true}, false, "nicht rechtzeitig"},
        {"text over its cap", {200, QByteArray(64 * 1024 + 1, 'a')}, false, "größer als erlaubt"},
        {"picture no JPEG", {200, "GIF89a........"}, true, "kein lesbares JPEG-Bild"},
        {"picture over its cap", {200, QByteArray(2 * 1024 * 1024 + 1, '\xFF')}, true, "größer als erlaubt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Registering `x` again replaces the answer of the previous case.
        server.set(QStringLiteral("x"), c.answer);
        const QString error = c.picture ? loadNewsPicture(QStringLiteral("x")).error
                                        : loadNewsText(QStringLiteral("x")).error;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart))) << error.toStdString();
    }
    EXPECT_TRUE(loadNewsText(QStringLiteral("fehlt.txt")).error.contains(QStringLiteral("Fehler 404")));
}

TEST_F(NewsLoaderTest, NoFolderSetMeansNoRequest)
{
    newsSettings().baseUrl = QUrl();
    EXPECT_FALSE(loadNewsText(QStringLiteral("Testtext.txt")).ok);
    // Shows that the loader failed before it contacted the server, not because of its answer.
    EXPECT_EQ(server.requests, 0);
}

} // namespace
