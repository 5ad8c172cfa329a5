// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/backup_logic.h"
#include "household_test_support.h"

using namespace kz::household;
using kz::test::entriesOf;
using kz::test::filesBelow;
using kz::test::readFile;
using kz::test::writeFile;

namespace {

const QDate kDay(2026, 12, 26);

class BackupTest : public kz::test::HouseholdTest
{
protected:
    BackupResult backUp(const QString &folderText, const QString &target, const CopyProgressFn &progress = {})
    {
        return makeBackup(folderText, program.path(), target, program.path(), progress);
    }
};

TEST(BackupNames, DateTextAndTargetsWhateverTheLocale)
{
    EXPECT_EQ(backupDateText(QDate(2026, 3, 5)), QStringLiteral("05_03_2026"));
    EXPECT_EQ(manualBackupTarget(QStringLiteral("/b/Sicherung/"), QDate(2026, 3, 5)),
              QStringLiteral("/b/Sicherung/05_03_2026"));
    EXPECT_EQ(automaticBackupTarget(QStringLiteral("/b/Sicherung"), QDate(2026, 3, 5)),
              QStringLiteral("/b/Sicherung_05_03_2026"));
    EXPECT_EQ(expandHome(defaultBackupFolder()), QDir::homePath() + QStringLiteral("/Kolvanderig Backup/"));
    EXPECT_EQ(LastPos(QStringLiteral("/"), QStringLiteral("/a/b/c")), 5);
    EXPECT_EQ(LastPos(QStringLiteral("x"), QStringLiteral("/a/b")), 0);
}

TEST_F(BackupTest, AutomaticBackupCopiesEveryFileWithTheMarkerAndNoLinks)
{
    fillProgramFolder();
    kz::test::TempFolder outside;
    writeFile(outside.file("fremd.txt"), "not ours");
    ASSERT_TRUE(QFile::link(outside.path(), program.file("Verweis")));

    const QString target = automaticBackupTarget(backups.file("Sicherung"), kDay);
    const BackupResult result = backUp(backups.file("Sicherung"), target);

    ASSERT_TRUE(result) << result.message.toStdString();
    EXPECT_EQ(result.message, kBackupDoneMessage);
    EXPECT_EQ(target, backups.file("Sicherung_26_12_2026"));
    EXPECT_EQ(filesBelow(target), (QStringList{".kolvanderig-backup", "Dokumente/Beleg.jpg", "Haus.Seg", "Kolvanderig",
                                               "Kolvanderig.Kfg"}));
    EXPECT_EQ(readFile(target + "/Haus.Seg"), QByteArray(672, 's'));
    EXPECT_EQ(entriesOf(backups.path()), QStringList{"Sicherung_26_12_2026"});
}

TEST_F(BackupTest, SecondBackupOfTheDayReplacesItsCopyAndLeavesTheDayBefore)
{
    fillProgramFolder();
    const QString folder = backups.file("Sicherung");
    ASSERT_TRUE(backUp(folder, automaticBackupTarget(folder, kDay.addDays(-1))));
    ASSERT_TRUE(backUp(folder, automaticBackupTarget(folder, kDay)));
    writeFile(program.file("Haus.Seg"), "changed");
    QFile::remove(program.file("Dokumente/Beleg.jpg"));

    ASSERT_TRUE(backUp(folder, automaticBackupTarget(folder, kDay)));

    EXPECT_EQ(readFile(backups.file("Sicherung_26_12_2026/Haus.Seg")), QByteArray("changed"));
    EXPECT_FALSE(QFileInfo::exists(backups.file("Sicherung_26_12_2026/Dokumente/Beleg.jpg")));
    EXPECT_EQ(readFile(backups.file("Sicherung_25_12_2026/Haus.Seg")), QByteArray(672, 's'));
    EXPECT_EQ(entriesOf(backups.path()), (QStringList{"Sicherung_25_12_2026", "Sicherung_26_12_2026"}));
}

TEST_F(BackupTest, ManualFieldWithTrailingSeparatorGivesTheDatedFolderInsideIt)
{
    fillProgramFolder();
    const QString field = backups.file("Ziel/");
    const BackupResult result = backUp(field, manualBackupTarget(field, kDay));
    ASSERT_TRUE(result) << result.message.toStdString();
    EXPECT_TRUE(QFileInfo(backups.file("Ziel/26_12_2026/Kolvanderig.Kfg")).isFile());
}

TEST_F(BackupTest, UnsafeTargetsAreRefusedAndNothingIsTouched)
{
    fillProgramFolder();
    const QStringList programBefore = filesBelow(program.path());
    QString above = program.path();
    above.chop(1);
    above = QFileInfo(above).path();
    const struct
    {
        const char *what;
        QString folderText;
        QString target;
    } cases[] = {
        {"empty", QString(), manualBackupTarget(QString(), kDay)},
        {"relative", QStringLiteral("Sicherung/"), manualBackupTarget(QStringLiteral("Sicherung/"), kDay)},
        {"the program folder", program.path(), program.path()},
        {"inside it", program.path(), manualBackupTarget(program.path(), kDay)},
        {"above it", above, above},
        {"inside through ..", backups.path(), backups.path() + "../" + QDir(program.path()).dirName() + "/Dokumente/x"},
    };
    for (const auto &c : cases) {
        const BackupResult result = backUp(c.folderText, c.target);
        EXPECT_EQ(result.status, BackupResult::Status::Refused) << c.what;
        EXPECT_FALSE(result.message.isEmpty()) << c.what;
        EXPECT_EQ(filesBelow(program.path()), programBefore) << c.what;
    }
    EXPECT_TRUE(entriesOf(backups.path()).isEmpty());
}

TEST_F(BackupTest, SameDayFolderWithoutTheMarkerIsRefusedAndKept)
{
    fillProgramFolder();
    const QString folder = backups.file("Sicherung");
    const QString target = automaticBackupTarget(folder, kDay);
    writeFile(target + "/eigene Datei.txt", "mine");

    const BackupResult result = backUp(folder, target);

    EXPECT_EQ(result.status, BackupResult::Status::Refused);
    EXPECT_TRUE(result.message.contains(QStringLiteral("keine Datensicherung")));
    EXPECT_EQ(filesBelow(target), QStringList{"eigene Datei.txt"});
    EXPECT_EQ(entriesOf(backups.path()), QStringList{"Sicherung_26_12_2026"});
}

TEST_F(BackupTest, FailedOrCancelledCopyKeepsTheEarlierCopyAndLeavesNoPart)
{
    fillProgramFolder();
    const QString folder = backups.file("Sicherung");
    const QString target = automaticBackupTarget(folder, kDay);
    ASSERT_TRUE(backUp(folder, target));
    const QStringList earlier = filesBelow(target);
    writeFile(program.file("Haus.Seg"), "newer");

    setCopyFaultHook([](const QString &path) { return path.endsWith(QStringLiteral("Kolvanderig.Kfg")); });
    const BackupResult failed = backUp(folder, target);
    setCopyFaultHook({});
    EXPECT_EQ(failed.status, BackupResult::Status::Failed);
    EXPECT_TRUE(failed.message.contains(QStringLiteral("Kolvanderig.Kfg")));
    EXPECT_NE(failed.message, kBackupDoneMessage);

    int told = 0;
    const BackupResult cancelled = backUp(folder, target, [&told](const CopyProgress &p) {
        EXPECT_EQ(p.filesTotal, 4);
        return ++told < 2;
    });
    EXPECT_EQ(cancelled.status, BackupResult::Status::Cancelled);

    EXPECT_EQ(filesBelow(target), earlier);
    EXPECT_EQ(readFile(target + "/Haus.Seg"), QByteArray(672, 's'));
    EXPECT_EQ(entriesOf(backups.path()), QStringList{"Sicherung_26_12_2026"});
}

} // namespace
