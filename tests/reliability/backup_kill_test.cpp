// SPDX-License-Identifier: GPL-3.0-or-later
// Backups and restores killed half-way: a child process backs the program
// folder up, or restores one of two backups into it, in a loop; the test
// kills it with SIGKILL at random moments and checks after every kill that
// the next start leaves the newest complete backup (the one before the cut
// run or the one it made) and a program folder wholly of one backup, with
// nothing left over, and that the next backup runs clean.
#include "household/backup_logic.h"
#include "household/restore_logic.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace hh = kz::household;

namespace {

constexpr int kKills = 100;
const QDate kDay(2026, 12, 27);
// The files of a program folder; each holds its name and the run's stamp.
const QStringList kFiles = {"Haus.Seg",   "Haus.Stm",    "Haus.Sts",    "Kolvanderig.Kfg", "farben.frb",
                            "Strom.Efk",  "Strom.dsp",   "Drucker.drk", "Termin.trm",      "Allgemeine Kosten.kst",
                            "Gas.Seg",    "Gas.Stg",     "Daten.cfg",   "Datenbild.dtb",   "option.cfg"};

QByteArray contentOf(const QString &name, const QByteArray &stamp)
{
    // Sizes of a few records to some KB, so a copy is cut now and then.
    const QByteArray head = name.toUtf8() + ' ' + stamp + '\n';
    return head + QByteArray(int(1000 + 900 * (name.size() % 7)), stamp.isEmpty() ? '-' : stamp.back());
}

void writeSet(const QString &folder, const QByteArray &stamp)
{
    QDir().mkpath(folder);
    for (const QString &name : kFiles) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contentOf(name, stamp));
    }
}

QByteArray readOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// The stamp every file of the folder holds, or empty when they differ or one is cut.
QByteArray stampOf(const QString &folder)
{
    QByteArray found;
    for (const QString &name : kFiles) {
        const QByteArray bytes = readOf(folder + name);
        const QByteArray stamp = bytes.left(bytes.indexOf('\n')).mid(name.toUtf8().size() + 1);
        if (bytes != contentOf(name, stamp) || (!found.isEmpty() && stamp != found))
            return {};
        found = stamp;
    }
    return found;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The child's side: "B <stamp>" before each run, "E" after it.
void note(const QString &journal, const QByteArray &line)
{
    QFile f(journal);
    if (f.open(QIODevice::Append | QIODevice::Unbuffered))
        f.write(line + '\n');
}

struct LastRun
{
    QByteArray stamp;      // of the run the kill met, or the last one
    QByteArray doneBefore; // the last finished run's stamp
    bool finished = false;
};

LastRun lastRun(const QString &journal)
{
    LastRun last;
    for (const QByteArray &line : readOf(journal).split('\n')) {
        if (line.startsWith("B ")) {
            last.stamp = line.mid(2);
            last.finished = false;
        } else if (line == "E") {
            last.doneBefore = last.stamp;
            last.finished = true;
        }
    }
    return last;
}

struct Kill
{
    QString folder; // the program folder
    QString backups;
    QString journal;
};

// Starts the child, lets it run a random while and kills it.
void runAndKill(const char *loop, const Kill &k, std::mt19937 &random)
{
    QFile::remove(k.journal);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KZ_KILL_FOLDER"), k.folder);
    env.insert(QStringLiteral("KZ_KILL_BACKUPS"), k.backups);
    env.insert(QStringLiteral("KZ_KILL_JOURNAL"), k.journal);
    env.insert(QStringLiteral("KZ_KILL_SEED"), QString::number(random()));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=BackupKillChild.") + loop});
    ASSERT_TRUE(child.waitForStarted(10000));
    while (!child.canReadLine() && child.state() == QProcess::Running)
        child.waitForReadyRead(100);
    ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
    QThread::usleep(2000 + random() % 120000);
    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
}

QString backupFolderText(const QString &backups)
{
    return backups + QStringLiteral("Sicherung");
}

void ready()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}

} // namespace

TEST(BackupKillChild, BackupLoop)
{
    const QString folder = qEnvironmentVariable("KZ_KILL_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "the child of the backup kill test";
    const QString backups = qEnvironmentVariable("KZ_KILL_BACKUPS");
    const QString journal = qEnvironmentVariable("KZ_KILL_JOURNAL");
    std::mt19937 random(qEnvironmentVariableIntValue("KZ_KILL_SEED"));
    const QString text = backupFolderText(backups);
    ready();
    for (;;) {
        const QByteArray stamp = QByteArray::number(random() % 1000000);
        writeSet(folder, stamp);
        note(journal, "B " + stamp);
        hh::makeBackup(text, folder, hh::automaticBackupTarget(text, kDay), folder);
        note(journal, "E");
    }
}

TEST(BackupKillChild, RestoreLoop)
{
    const QString folder = qEnvironmentVariable("KZ_KILL_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "the child of the restore kill test";
    const QString backups = qEnvironmentVariable("KZ_KILL_BACKUPS");
    const QString journal = qEnvironmentVariable("KZ_KILL_JOURNAL");
    std::mt19937 random(qEnvironmentVariableIntValue("KZ_KILL_SEED"));
    // The renames take microseconds; slowed down, kills land among them too.
    hh::setBeforeRenameHook([] { QThread::usleep(1500); });
    ready();
    for (;;) {
        const QByteArray stamp = random() % 2 ? "A" : "B";
        const QString source = backups + QString::fromLatin1(stamp) + u'/';
        note(journal, "B " + stamp);
        hh::restoreFiles(source, hh::restorableFiles(source), folder, folder, kDay);
        note(journal, "E");
    }
}

TEST(KilledBackups, TheNewestCompleteBackupStaysAndTheNextStartAndBackupAreClean)
{
    kz::test::TempFolder dir;
    const Kill k{dir.path() + QStringLiteral("daten/"), dir.path() + QStringLiteral("sicherungen/"),
                 dir.file(QStringLiteral("journal.txt"))};
    QDir().mkpath(k.backups);
    const QString text = backupFolderText(k.backups);
    const QString target = hh::automaticBackupTarget(text, kDay);
    writeSet(k.folder, "0");
    ASSERT_TRUE(hh::makeBackup(text, k.folder, target, k.folder));
    QByteArray backedUp = "0";

    std::mt19937 random(20261227);
    int cut = 0, newer = 0, settled = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        runAndKill("BackupLoop", k, random);
        const LastRun last = lastRun(k.journal);
        if (!last.finished)
            ++cut;
        if (entriesOf(k.backups) != QStringList{QFileInfo(target).fileName()})
            ++settled;

        // The next start: the dated folder is the backup before the cut run or the one it made.
        hh::tidyBackupLeftovers(text);
        EXPECT_EQ(entriesOf(k.backups), QStringList{QFileInfo(target).fileName()});
        const QByteArray stamp = stampOf(target + u'/');
        const QByteArray before = last.doneBefore.isEmpty() ? backedUp : last.doneBefore;
        EXPECT_TRUE(stamp == before || stamp == last.stamp)
            << "backup holds '" << stamp.toStdString() << "', before '" << before.toStdString() << "', cut run '"
            << last.stamp.toStdString() << "'";
        if (stamp == last.stamp && !last.finished)
            ++newer;
        EXPECT_EQ(readOf(target + QStringLiteral("/.kolvanderig-backup")),
                  QByteArray("Kolvanderig-Zentrix Datensicherung\n"));
        if (!stamp.isEmpty())
            backedUp = stamp;
    }
    // The next backup after all that.
    writeSet(k.folder, "9");
    const hh::BackupResult next = hh::makeBackup(text, k.folder, target, k.folder);
    EXPECT_TRUE(next) << next.message.toStdString();
    EXPECT_EQ(stampOf(target + u'/'), QByteArray("9"));
    EXPECT_EQ(entriesOf(k.backups), QStringList{QFileInfo(target).fileName()});
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    std::printf("backup: %d kills, %d in the middle of a backup, %d of them already the new copy, "
                "%d with leftovers settled at the next start, %lld s\n",
                kKills, cut, newer, settled, static_cast<long long>(seconds));
}

TEST(KilledRestores, TheProgramFolderIsWhollyOneBackupAndTheNextStartIsClean)
{
    kz::test::TempFolder dir;
    const Kill k{dir.path() + QStringLiteral("daten/"), dir.path() + QStringLiteral("sicherungen/"),
                 dir.file(QStringLiteral("journal.txt"))};
    writeSet(k.backups + QStringLiteral("A/"), "A");
    writeSet(k.backups + QStringLiteral("B/"), "B");
    writeSet(k.folder, "A");

    std::mt19937 random(20261228);
    int cut = 0, finished = 0, undone = 0;
    QByteArray current = "A";
    const auto started = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        runAndKill("RestoreLoop", k, random);
        const LastRun last = lastRun(k.journal);
        if (!last.finished)
            ++cut;
        const QByteArray before = last.doneBefore.isEmpty() ? current : last.doneBefore;

        // The next start finishes or undoes the cut restore as a whole.
        const QStringList done = hh::finishInterruptedRestore(k.folder);
        if (!done.isEmpty())
            ++finished;
        const QByteArray stamp = stampOf(k.folder);
        EXPECT_TRUE(stamp == before || stamp == last.stamp)
            << "program folder holds '" << stamp.toStdString() << "', before '" << before.toStdString()
            << "', cut run '" << last.stamp.toStdString() << "'";
        if (!last.finished && stamp == before && before != last.stamp)
            ++undone;
        QStringList expected = kFiles;
        expected.sort();
        QStringList present = entriesOf(k.folder);
        present.removeAll(QStringLiteral("Wiederherstellung_27_12_2026"));
        present.sort();
        EXPECT_EQ(present, expected);
        if (!stamp.isEmpty())
            current = stamp;
    }
    // Safety copies stay within their bound.
    EXPECT_LE(entriesOf(k.folder + QStringLiteral("Wiederherstellung_27_12_2026")).size(),
              qsizetype(kFiles.size()) * hh::kSafetyCopies);
    const hh::RestoreResult next = hh::restoreFiles(k.backups + QStringLiteral("B/"),
                                                    hh::restorableFiles(k.backups + QStringLiteral("B/")), k.folder,
                                                    k.folder, kDay);
    EXPECT_TRUE(next) << next.message.toStdString();
    EXPECT_EQ(stampOf(k.folder), QByteArray("B"));
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    std::printf("restore: %d kills, %d in the middle of a restore, %d finished and %d undone at the next start, "
                "%lld s\n",
                kKills, cut, finished, undone, static_cast<long long>(seconds));
}
