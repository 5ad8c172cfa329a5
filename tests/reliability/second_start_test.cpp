// SPDX-License-Identifier: GPL-3.0-or-later
// One main program on a data folder: a second start while another program
// holds the folder is told so and ends before it touches a file; the lock of
// a program killed outright is taken over by the next start.
#include "platform/qt/qt_dialogs.h"
#include "shell/program_start.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QLockFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kRunning = u"Kolvanderig-Zentrix läuft bereits."_s;

// The child's side: holds the folder's lock until it is killed.
TEST(LockHolder, HoldsTheFolder)
{
    const QString folder = qEnvironmentVariable("KZ_LOCK_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "the child of the second-start test";
    kz::ui::ScriptedDialogs dialogs;
    const auto lock = kz::shell::lockDataFolder(folder);
    std::fputs(lock ? "locked\n" : "refused\n", stdout);
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

TEST(SecondStart, IsRefusedWhileAProgramRunsAndTakesOverTheLockOfAKilledOne)
{
    kz::test::TempFolder dir;
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"KZ_LOCK_FOLDER"_s, dir.path());
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=LockHolder.HoldsTheFolder"_s});
    ASSERT_TRUE(holder.waitForStarted(10000));
    QByteArray said;
    while (said != "locked\n" && said != "refused\n" && holder.state() == QProcess::Running)
        if (holder.canReadLine() || holder.waitForReadyRead(100))
            said = holder.readLine();
    ASSERT_EQ(said, "locked\n");

    {
        // The second start: told, ended, and not a file of the folder written.
        kz::ui::ScriptedDialogs dialogs;
        auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(kz::shell::runProgramIn(*app, dir.path()), 1);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages.front().text, kRunning);
        EXPECT_EQ(dir.entries(), QStringList{kz::shell::kProgramLockFileName});
    }

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    {
        // The next start after the kill: the left lock is taken over, silently.
        kz::ui::ScriptedDialogs dialogs;
        const auto lock = kz::shell::lockDataFolder(dir.path());
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(lock->isLocked());
        EXPECT_TRUE(dialogs.messages.empty());
        // While it runs, it is the one that refuses.
        EXPECT_EQ(kz::shell::lockDataFolder(dir.path()), nullptr);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages.front().text, kRunning);
    }
    // Ended normally, the program leaves no lock behind.
    EXPECT_TRUE(dir.entries().isEmpty());
}

} // namespace
