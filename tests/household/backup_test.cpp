// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/backup_logic.h"
#include "household_test_support.h"
#include "platform/record_file.h"

#include <cerrno>

using namespace kz::household;
using kz::test::entriesOf;
using kz::test::filesBelow;
using kz::test::readFile;
using kz::test::writeFile;

namespace {

// Checks how dated backup copies are named, made, replaced and tidied, using temporary program and
// backup folders. A copy is built beside its target under the same name plus ".part"; ".old" and
// ".weg" are further names a stopped run can leave behind. A marker file inside a folder tells the
// program's copies from the user's own folders and a complete copy from one under way. The tests
// change the program folder or plant such leftovers, run a backup or the tidy step, and then
// compare folder entries and file contents. The day is passed in, so no result hangs on the clock.
const QDate kDay(2026, 12, 26);

class BackupTest : public kz::test::HouseholdTest
{
protected:
    // Takes the folder text as typed beside the target worked out from it, so a test can pair them
    // freely. The temporary program folder fills both program paths, and without a progress
    // function the copy runs uninterrupted.
    BackupResult backUp(const QString &folderText, const QString &target, const CopyProgressFn &progress = {})
    {
        return makeBackup(folderText, program.path(), target, program.path(), progress);
    }
};

TEST(BackupNames, DateTextAndTargetsWhateverTheLocale)
{
    EXPECT_EQ(backupDateText(QDate(2026, 3, 5)), QStringLiteral("05_03_2026"));
    // A manual backup puts the date in a folder of its own inside the chosen one; an automatic one
    // appends it to the folder's name with an underscore.
    EXPECT_EQ(manualBackupTarget(QStringLiteral("/b/Sicherung/"), QDate(2026, 3, 5)),
              QStringLiteral("/b/Sicherung/05_03_2026"));
    EXPECT_EQ(automaticBackupTarget(QStringLiteral("/b/Sicherung"), QDate(2026, 3, 5)),
              QStringLiteral("/b/Sicherung_05_03_2026"));
    EXPECT_EQ(expandHome(defaultBackupFolder()), QDir::homePath() + QStringLiteral("/Kolvanderig Backup/"));
    // Positions count from 1, so the slash at index 4 gives 5, and 0 is left to mean not found.
    EXPECT_EQ(LastPos(QStringLiteral("/"), QStringLiteral("/a/b/c")), 5);
    EXPECT_EQ(LastPos(QStringLiteral("x"), QStringLiteral("/a/b")), 0);
}

TEST_F(BackupTest, AutomaticBackupCopiesEveryFileWithTheMarkerAndNoLinks)
{
    fillProgramFolder();
    kz::test::TempFolder outside;
    writeFile(outside.file("fremd.txt"), "not ours");
    // The link points to a folder outside the program folder. Neither the link nor fremd.txt
    // behind it may turn up in the copy.
    ASSERT_TRUE(QFile::link(outside.path(), program.file("Verweis")));

    const QString target = automaticBackupTarget(backups.file("Sicherung"), kDay);
    const BackupResult result = backUp(backups.file("Sicherung"), target);

    ASSERT_TRUE(result) << result.message.toStdString();
    EXPECT_EQ(result.message, kBackupDoneMessage);
    EXPECT_EQ(target, backups.file("Sicherung_26_12_2026"));
    // The four program files plus the marker. An exact list also catches anything copied in
    // excess.
    EXPECT_EQ(filesBelow(target), (QStringList{".kolvanderig-backup", "Dokumente/Beleg.jpg", "Haus.Seg", "Kolvanderig",
                                               "Kolvanderig.Kfg"}));
    EXPECT_EQ(readFile(target + "/Haus.Seg"), QByteArray(672, 's'));
    // The finished copy stands alone; no working folder remains beside it.
    EXPECT_EQ(entriesOf(backups.path()), QStringList{"Sicherung_26_12_2026"});
}

TEST_F(BackupTest, SecondBackupOfTheDayReplacesItsCopyAndLeavesTheDayBefore)
{
    fillProgramFolder();
    const QString folder = backups.file("Sicherung");
    // Yesterday's copy shares the folder text and differs only in the date, so a replacement that
    // reached too far would show.
    ASSERT_TRUE(backUp(folder, automaticBackupTarget(folder, kDay.addDays(-1))));
    ASSERT_TRUE(backUp(folder, automaticBackupTarget(folder, kDay)));
    writeFile(program.file("Haus.Seg"), "changed");
    // One file is changed and one deleted, to tell a replaced copy from one merely written over.
    QFile::remove(program.file("Dokumente/Beleg.jpg"));

    ASSERT_TRUE(backUp(folder, automaticBackupTarget(folder, kDay)));

    EXPECT_EQ(readFile(backups.file("Sicherung_26_12_2026/Haus.Seg")), QByteArray("changed"));
    // The old copy is exchanged as a whole. Copying over it would have left the deleted receipt
    // behind.
    EXPECT_FALSE(QFileInfo::exists(backups.file("Sicherung_26_12_2026/Dokumente/Beleg.jpg")));
    EXPECT_EQ(readFile(backups.file("Sicherung_25_12_2026/Haus.Seg")), QByteArray(672, 's'));
    EXPECT_EQ(entriesOf(backups.path()), (QStringList{"Sicherung_25_12_2026", "Sicherung_26_12_2026"}));
}

TEST_F(BackupTest, ManualFieldWithTrailingSeparatorGivesTheDatedFolderInsideIt)
{
    fillProgramFolder();
    // "Ziel" does not exist yet; the backup creates it along with the dated folder.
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
    // The path ends in a separator, and QFileInfo would take "/tmp/x/" as a nameless entry in
    // "/tmp/x". With the last character cut off, path() gives the real parent, "/tmp".
    above.chop(1);
    above = QFileInfo(above).path();
    // The last case starts in the backup folder and gets back into the program folder through
    // "..", so comparing the plain beginnings of the two paths would not find it.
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
        // The file list must match after every case, so a refusal leaves no new folder contents
        // and removes no file.
        EXPECT_EQ(filesBelow(program.path()), programBefore) << c.what;
    }
    EXPECT_TRUE(entriesOf(backups.path()).isEmpty());
}

TEST_F(BackupTest, SameDayFolderWithoutTheMarkerIsRefusedAndKept)
{
    fillProgramFolder();
    const QString folder = backups.file("Sicherung");
    const QString target = automaticBackupTarget(folder, kDay);
    // A folder with today's name but no marker belongs to the user, so it is neither replaced nor
    // added to.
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
    // Now the program's book differs from the copied one, and the content shows which run a copy
    // came from.
    writeFile(program.file("Haus.Seg"), "newer");

    // The fault hits one named file, so the run fails partway, with the earlier copy already in
    // place.
    setCopyFaultHook([](const QString &path) { return path.endsWith(QStringLiteral("Kolvanderig.Kfg")); });
    const BackupResult failed = backUp(folder, target);
    // The hook is global: it has to be cleared before the next backup, which would otherwise fail
    // instead of being cancelled.
    setCopyFaultHook({});
    EXPECT_EQ(failed.status, BackupResult::Status::Failed);
    EXPECT_TRUE(failed.message.contains(QStringLiteral("Kolvanderig.Kfg")));
    EXPECT_NE(failed.message, kBackupDoneMessage);

    int told = 0;
    const BackupResult cancelled = backUp(folder, target, [&told](const CopyProgress &p) {
        // The total counts the program's four files and leaves out the marker.
        EXPECT_EQ(p.filesTotal, 4);
        // Returning false cancels the copy: the first call gives 1 < 2 and goes on, the second
        // gives 2 < 2 and stops.
        return ++told < 2;
    });
    EXPECT_EQ(cancelled.status, BackupResult::Status::Cancelled);

    EXPECT_EQ(filesBelow(target), earlier);
    // The book still has its old 672 bytes, not "newer", so neither run touched the earlier copy.
    EXPECT_EQ(readFile(target + "/Haus.Seg"), QByteArray(672, 's'));
    EXPECT_EQ(entriesOf(backups.path()), QStringList{"Sicherung_26_12_2026"});
}

// The marker's text carries the state: this one stands in a finished copy, the next in a copy
// still being made.
const QByteArray kComplete("Kolvanderig-Zentrix Datensicherung\n");
// The umlaut is written as its UTF-8 bytes. The second escape ends by itself, since the n after it
// is no hex digit.
const QByteArray kUnderway("Kolvanderig-Zentrix Datensicherung (unvollst\xc3\xa4ndig)\n");

// A folder as a run of the program leaves it: its marker and one book.
void writeCopy(const QString &folder, const QByteArray &marker, const QByteArray &book)
{
    QDir().mkpath(folder);
    // Null and empty differ here: a null array writes no file, while QByteArray("") writes an
    // empty one, as a run killed right after creating the marker would leave.
    if (!marker.isNull())
        writeFile(folder + "/.kolvanderig-backup", marker);
    if (!book.isNull())
        writeFile(folder + "/Haus.Seg", book);
}

// What a run killed at each point leaves; the next start (or backup) keeps
// the newest complete copy under the dated name and removes the rest.
TEST_F(BackupTest, LeftoversOfAKilledRunAreSettledAtTheNextStart)
{
    const QString folder = backups.file("Sicherung");
    const QString target = automaticBackupTarget(folder, kDay);
    const struct
    {
        const char *when;
        // The fields stand for the book in the dated folder, marker and book of ".part", the book
        // of ".old" and the marker of ".weg". A null value leaves that piece out.
        QByteArray finalBook, partMarker, partBook, oldBook, trashMarker;
        const char *kept;
    } cases[] = {
        {"during the copy", "earlier", kUnderway, "half", {}, {}, "earlier"},
        {"before the first file", "earlier", QByteArray(""), {}, {}, {}, "earlier"},
        {"removing, marker gone", "earlier", {}, {}, {}, {}, "earlier"},
        {"after the exchange", "newer", kComplete, "earlier", {}, {}, "newer"},
        {"between the two renames", {}, kComplete, "newer", "earlier", {}, "newer"},
        {"an older version's pair", {}, {}, {}, "earlier", {}, "earlier"},
        {"while removing a copy", "newer", {}, {}, {}, kComplete, "newer"},
    };
    for (const auto &c : cases) {
        // Every case starts from an empty backup folder, so leftovers of one cannot settle the
        // next.
        QDir(backups.path()).removeRecursively();
        QDir().mkpath(backups.path());
        if (!c.finalBook.isNull())
            writeCopy(target, kComplete, c.finalBook);
        // In the case named here the ".part" folder exists with neither marker nor book. Its null
        // marker would skip it, so it is picked by its name.
        if (!c.partMarker.isNull() || QByteArray(c.when) == "removing, marker gone")
            writeCopy(target + ".part", c.partMarker, c.partBook);
        if (!c.oldBook.isNull())
            writeCopy(target + ".old", kComplete, c.oldBook);
        // The book "cut" must never survive: a ".weg" folder is on its way out even when its
        // marker says complete.
        if (!c.trashMarker.isNull())
            writeCopy(target + ".weg", c.trashMarker, "cut");

        // The result names the dated folder that now holds the copy, even where that folder was
        // missing before, as between the two renames.
        EXPECT_EQ(tidyBackupLeftovers(folder), QStringList{target}) << c.when;
        EXPECT_EQ(entriesOf(backups.path()), QStringList{"Sicherung_26_12_2026"}) << c.when;
        // A complete ".part" fills a missing dated folder and wins over ".old", but does not
        // displace a dated copy that already stands.
        EXPECT_EQ(readFile(target + "/Haus.Seg"), QByteArray(c.kept)) << c.when;
        EXPECT_EQ(readFile(target + "/.kolvanderig-backup"), kComplete) << c.when;
    }
}

TEST_F(BackupTest, ASecondFailureAfterACutRunStillLeavesTheNewestCompleteCopy)
{
    fillProgramFolder();
    const QString folder = backups.file("Sicherung");
    const QString target = automaticBackupTarget(folder, kDay);
    // The state between the two renames: no dated folder, the former copy in ".old" and the
    // finished new one in ".part".
    writeCopy(target + ".old", kComplete, "earlier");
    writeCopy(target + ".part", kComplete, "newer");

    // Returns the error number to pretend for a file, 0 for none. Here the disk is full as soon as
    // the book is copied.
    kz::recordfile::setCopyErrnoHook([](const QString &to) { return to.endsWith("Haus.Seg") ? ENOSPC : 0; });
    const BackupResult failed = backUp(folder, target);
    kz::recordfile::setCopyErrnoHook({});

    EXPECT_EQ(failed.status, BackupResult::Status::Failed);
    EXPECT_TRUE(failed.message.contains(QStringLiteral("Der Datenträger ist voll.")));
    EXPECT_TRUE(failed.message.contains(QStringLiteral("Haus.Seg")));
    // The leftovers were settled before the new copy began: "newer" took the dated name, ".old"
    // went, and the failed attempt then removed its own part.
    EXPECT_EQ(entriesOf(backups.path()), QStringList{"Sicherung_26_12_2026"});
    EXPECT_EQ(readFile(target + "/Haus.Seg"), QByteArray("newer"));
}

// The program's own leftovers never make it refuse the day's backup; a
// folder of the user's under such a name is kept and refused.
TEST_F(BackupTest, OwnLeftoversAreNoReasonToRefuseButStrangeFoldersAre)
{
    fillProgramFolder();
    const QString folder = backups.file("Sicherung");
    const QString target = automaticBackupTarget(folder, kDay);
    ASSERT_TRUE(backUp(folder, target));
    // An empty folder without a marker still counts as the program's own leftover, since a run can
    // stop before its first file or after removing the last.
    QDir().mkpath(target + ".part");
    writeCopy(target + ".weg", {}, "cut");
    QDir().mkpath(target + ".weg");
    // With its book gone, ".weg" is empty too, so both leftovers are bare folders.
    QFile::remove(target + ".weg/Haus.Seg");

    ASSERT_TRUE(backUp(folder, target));
    EXPECT_EQ(entriesOf(backups.path()), QStringList{"Sicherung_26_12_2026"});

    // One strange file is enough to make the folder the user's. The backup then stops, although
    // the dated copy itself could be replaced.
    writeFile(target + ".old/eigene Datei.txt", "mine");
    const BackupResult refused = backUp(folder, target);
    EXPECT_EQ(refused.status, BackupResult::Status::Refused);
    EXPECT_TRUE(refused.message.contains(QStringLiteral(".old")));
    EXPECT_EQ(readFile(target + ".old/eigene Datei.txt"), QByteArray("mine"));
    // The tidy step reports nothing here and, like the backup, leaves the strange folder alone.
    EXPECT_TRUE(tidyBackupLeftovers(folder).isEmpty());
    EXPECT_EQ(readFile(target + ".old/eigene Datei.txt"), QByteArray("mine"));
}

} // namespace
