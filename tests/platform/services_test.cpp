// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kz;
using kz::test::TempFolder;

namespace {

class StandInShell : public services::Shell
{
public:
    bool openUrl(const QUrl &) override { return true; }
    bool startProgram(const QString &, const QStringList &, const QString &) override { return true; }
};

class StandInHelp : public services::Help
{
public:
    bool openPage(const QUrl &) override { return true; }
};

class StandInScreen : public services::Screen
{
public:
    // The work area is 40 pixels lower than the screen, so the two values can be told apart.
    QRect workArea() const override { return {0, 0, 800, 560}; }
    QSize size() const override { return {800, 600}; }
    int pixelsPerInch() const override { return 120; }
};

class Services : public ::testing::Test
{
protected:
    void TearDown() override
    {
        services::setShell(nullptr);
        services::setHelp(nullptr);
        services::setScreen(nullptr);
    }
};

// Every path here is refused before anything is started.
TEST_F(Services, TheDesktopRefusesWhatIsNoExecutableFileByAbsolutePath)
{
    TempFolder folder;
    // An executable that does nothing: only its relative path is handed over.
    const QString program = folder.file(QStringLiteral("Kolvanderig_Term"));
    folder.write(QStringLiteral("Kolvanderig_Term"), "#!/bin/sh\n:\n");
    // The file gets its execute permission, so the relative path is the one thing left that can
    // have it refused.
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    folder.write(QStringLiteral("Liesmich.txt"), "kein Programm");
    // The permissions are set explicitly without any execute bit, so the result does not depend on
    // the defaults for new files.
    ASSERT_TRUE(QFile::setPermissions(folder.file(QStringLiteral("Liesmich.txt")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    struct Case
    {
        const char *what;
        QString path;
    };
    // The folder has an absolute path and normally carries execute bits of its own, so checking
    // the permission alone would let it through. The bare name must not be accepted as a command
    // to look up.
    const Case cases[] = {
        {"relative path of an executable", QDir::current().relativeFilePath(program)},
        {"bare program name", QStringLiteral("Kolvanderig_Term")},
        {"missing file", folder.file(QStringLiteral("Kolvanderig_Zentrale"))},
        {"folder", folder.path()},
        {"file without execute permission", folder.file(QStringLiteral("Liesmich.txt"))},
        {"empty path", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The arguments are harmless and the same each time, so the path decides the outcome.
        EXPECT_FALSE(services::shell().startProgram(c.path, {QStringLiteral("--help")}));
    }
}

TEST_F(Services, TheDesktopHelpRefusesAMissingFile)
{
    TempFolder folder;
    // The folder is new and empty, so this page does not exist. The address itself is a
    // well-formed local one.
    EXPECT_FALSE(services::help().openPage(QUrl::fromLocalFile(folder.file(QStringLiteral("index.html")))));
    EXPECT_FALSE(services::help().openPage(QUrl::fromLocalFile(folder.path()))) << "a folder is no help page";
    EXPECT_FALSE(services::help().openPage(QUrl(QStringLiteral("https://example.org/index.html"))))
        << "the help opens only its own pages";
}

TEST_F(Services, StandInsReplaceTheDesktopUntilTheyAreRemoved)
{
    // The desktop objects are remembered by address before anything is replaced, so the end of the
    // test can tell whether the same objects return.
    services::Shell *desktopShell = &services::shell();
    services::Help *desktopHelp = &services::help();
    services::Screen *desktopScreen = &services::screen();
    StandInShell shell;
    StandInHelp help;
    StandInScreen screen;

    services::setShell(&shell);
    services::setHelp(&help);
    services::setScreen(&screen);
    EXPECT_EQ(&services::shell(), &shell);
    EXPECT_EQ(&services::help(), &help);
    EXPECT_EQ(&services::screen(), &screen);
    EXPECT_EQ(services::screen().size(), QSize(800, 600));

    services::setShell(nullptr);
    services::setHelp(nullptr);
    services::setScreen(nullptr);
    EXPECT_EQ(&services::shell(), desktopShell);
    EXPECT_EQ(&services::help(), desktopHelp);
    EXPECT_EQ(&services::screen(), desktopScreen);
}

} // namespace
