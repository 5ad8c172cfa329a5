// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/restore_logic.h"
#include "household_test_support.h"
#include "platform/record_file.h"

#include <cerrno>
#include <sys/stat.h>

using namespace kz::household;
using kz::test::entriesOf;
using kz::test::filesBelow;
using kz::test::readFile;
using kz::test::writeFile;

namespace {

// The day becomes part of the safety folder's name, Wiederherstellung_26_12_2026, which the tests
// below spell out. Change both together.
const QDate kDay(2026, 12, 26);

// Restores run from the base class's backups folder into its program folder, which starts empty: a
// test writes the "current" files it needs itself.
class RestoreTest : public kz::test::HouseholdTest
{
protected:
    // A dated backup holding data files, an executable, a script and documents.
    QString fillBackup()
    {
        // The trailing slash lets file names be appended directly, here and in the tests that use
        // the returned path.
        const QString copy = backups.file("26_12_2026/");
        writeFile(copy + "Haus.Seg", "backed-up book");
        writeFile(copy + "Haus.Stm", "book settings");
        writeFile(copy + "Termin.trm", "appointments");
        // The literal is split because "E" is a hex digit and would be read as part of the escape.
        writeFile(copy + "Kolvanderig", "\x7f" "ELF other program");
        writeFile(copy + "start.sh", "#!/bin/sh\nrm -rf ~\n");
        writeFile(copy + ".kolvanderig-backup", "marker");
        writeFile(copy + "Dokumente/Beleg.jpg", "scan");
        writeFile(copy + "Dokumente/notiz.txt", "no document");
        return copy;
    }
};

TEST_F(RestoreTest, OnlyTheProgramsDataFilesAreListed)
{
    const QString copy = fillBackup();
    // The comparison is exact, so the executable, the script, the marker and the documents in the
    // subfolder must all be absent, and the order is fixed too.
    EXPECT_EQ(restorableFiles(copy), (QStringList{"Haus.Seg", "Haus.Stm", "Termin.trm"}));
    // Only the path is passed, so the chosen folder decides what counts: the picture is listed
    // here, the text file beside it is not.
    EXPECT_EQ(restorableFiles(copy + "Dokumente"), QStringList{"Beleg.jpg"});
    // The kind matters as much as the name: a .jpg is refused in the program folder but accepted
    // among the documents. Program names must match in case, while the documents accept "JPG". A
    // blank inside the name is fine ("Mein Haus.Seg"), but not at either end or just before the
    // dot.
    const struct
    {
        const char *name;
        RestoreFolderKind kind;
        bool restorable;
    } cases[] = {
        {"Kolvanderig.Kfg", RestoreFolderKind::Program, true},
        {"Strom.dsp", RestoreFolderKind::Program, true},
        {"haus.seg", RestoreFolderKind::Program, false},
        {"KOLVANDERIG.KFG", RestoreFolderKind::Program, false},
        {" Haus.Seg", RestoreFolderKind::Program, false},
        {"Haus .Seg", RestoreFolderKind::Program, false},
        {"Haus.Seg\n", RestoreFolderKind::Program, false},
        {"Ha\nus.Seg", RestoreFolderKind::Program, false},
        {"Haus.Seg ", RestoreFolderKind::Program, false},
        {"Haus.Seg.wiederherstellen", RestoreFolderKind::Program, false},
        {"Mein Haus.Seg", RestoreFolderKind::Program, true},
        {"Gas.Stg", RestoreFolderKind::Program, true},
        {"Kolvanderig", RestoreFolderKind::Program, false},
        {"Kolvanderig_Term.Exe", RestoreFolderKind::Program, false},
        {"Beleg.jpg", RestoreFolderKind::Program, false},
        {"Beleg.JPG", RestoreFolderKind::Documents, true},
        {"Bild.bmp", RestoreFolderKind::Backgrounds, true},
        {"Bild.jpg", RestoreFolderKind::Backgrounds, false},
        {".jpg", RestoreFolderKind::Documents, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isRestorableFile(QString::fromUtf8(c.name), c.kind), c.restorable) << c.name;
}

TEST_F(RestoreTest, ReplacedFileIsKeptAsSafetyCopyFirst)
{
    const QString copy = fillBackup();
    writeFile(program.file("Haus.Seg"), "current book");

    const RestoreResult result =
        restoreFiles(copy, {"Haus.Seg"}, restoreTargetFor(copy, program.path()), program.path(), kDay);

    ASSERT_TRUE(result) << result.message.toStdString();
    EXPECT_EQ(readFile(program.file("Haus.Seg")), QByteArray("backed-up book"));
    EXPECT_EQ(readFile(program.file("Wiederherstellung_26_12_2026/Haus.Seg")), QByteArray("current book"));
    // The complete listing also shows that no ".wiederherstellen" working copy is left behind.
    EXPECT_EQ(filesBelow(program.path()), (QStringList{"Haus.Seg", "Wiederherstellung_26_12_2026/Haus.Seg"}));
}

TEST_F(RestoreTest, AllFilesOfACopyRestoreTheDataFilesOnly)
{
    const QString copy = fillBackup();
    const QStringList all = restorableFiles(copy);
    const RestoreResult result = restoreFiles(copy, all, restoreTargetFor(copy, program.path()), program.path(), kDay);
    ASSERT_TRUE(result) << result.message.toStdString();
    // Three of the eight files that fillBackup() writes.
    EXPECT_EQ(result.copied, 3);
    // The program folder was empty, so nothing was replaced and no safety folder appears.
    EXPECT_EQ(filesBelow(program.path()), (QStringList{"Haus.Seg", "Haus.Stm", "Termin.trm"}));

    // A name slipped into the selection is refused, not copied.
    const RestoreResult refused =
        restoreFiles(copy, {"start.sh"}, restoreTargetFor(copy, program.path()), program.path(), kDay);
    // restoreFiles() checks the names itself and doesn't rely on the caller having taken them from
    // restorableFiles().
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("start.sh")));
    EXPECT_FALSE(QFileInfo::exists(program.file("start.sh")));
}

TEST_F(RestoreTest, ChosenDocumentsFolderLandsInDokumente)
{
    const QString copy = fillBackup();
    // The chosen path has no trailing slash here and one in the "Hintergrund/" check below; both
    // give a target that ends in a slash. That second folder doesn't exist in the backups, so the
    // mapping goes by the path alone.
    const QString target = restoreTargetFor(copy + "Dokumente", program.path());
    EXPECT_EQ(target, program.file("Dokumente/"));
    EXPECT_EQ(restoreTargetFor(backups.file("Hintergrund/"), program.path()), program.file("Hintergrund/"));

    ASSERT_TRUE(restoreFiles(copy + "Dokumente", {"Beleg.jpg"}, target, program.path(), kDay));
    EXPECT_EQ(readFile(program.file("Dokumente/Beleg.jpg")), QByteArray("scan"));
}

TEST_F(RestoreTest, TargetThatCannotBeCreatedOrLiesOutsideIsAnError)
{
    const QString copy = fillBackup();
    // A plain file of that name keeps the folder from being created, whatever rights the test runs
    // with.
    writeFile(program.file("Dokumente"), "a file where the folder should be");
    const RestoreResult blocked =
        restoreFiles(copy + "Dokumente", {"Beleg.jpg"}, program.file("Dokumente/"), program.path(), kDay);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(blocked.copied, 0);
    EXPECT_TRUE(blocked.message.contains(QStringLiteral("Dokumente")));

    // Source and name are valid here, so only the target outside the program folder can cause the
    // refusal. The folder must not even be created.
    const RestoreResult outside = restoreFiles(copy, {"Haus.Seg"}, backups.file("anderswo/"), program.path(), kDay);
    EXPECT_FALSE(outside);
    EXPECT_FALSE(QFileInfo::exists(backups.file("anderswo")));
}

TEST_F(RestoreTest, NamesThatDifferOnlyInCaseOrBlanksAreNotOffered)
{
    const QString copy = fillBackup();
    // This needs a file system that tells case apart; otherwise "haus.seg" would overwrite
    // "Haus.Seg" instead of lying beside it.
    for (const char *name : {"KOLVANDERIG.KFG", "haus.seg", " Haus.Seg", "Haus.Seg\n"})
        writeFile(copy + QString::fromUtf8(name), "look-alike");
    EXPECT_EQ(restorableFiles(copy), (QStringList{"Haus.Seg", "Haus.Stm", "Termin.trm"}));
}

// Every kind of file comes back byte for byte, the replaced ones kept first.
TEST_F(RestoreTest, EveryFileKindIsRestoredExactly)
{
    const struct
    {
        const char *name;
        const char *folder; // below the backup and the program folder
    } kinds[] = {
        {"Kolvanderig.Kfg", ""}, {"farben.frb", ""},         {"Drucker.drk", ""}, {"Strom.Efk", ""},
        {"Strom.dsp", ""},       {"Haus.Sts", ""},           {"Haus.Seg", ""},    {"Haus.Stm", ""},
        {"Termin.trm", ""},      {"Allgemeine Kosten.kst", ""}, {"Beleg.jpg", "Dokumente/"},
    };
    for (const auto &k : kinds) {
        const QString name = QString::fromUtf8(k.name);
        const QString sub = QString::fromUtf8(k.folder);
        // Longer than the "current" it replaces and different for each name, so a cut or mixed-up
        // copy would show.
        const QByteArray backedUp = "backup of " + QByteArray(k.name) + QByteArray(3000, '\x01');
        writeFile(backups.file("26_12_2026/" + sub + name), backedUp);
        writeFile(program.file(sub + name), "current");
        // For a document this is the subfolder itself, not the top of the backup, because
        // restoreFiles() takes bare names within the chosen folder.
        const QString chosen = backups.file("26_12_2026/" + sub);
        const RestoreResult result =
            restoreFiles(chosen, {name}, restoreTargetFor(chosen, program.path()), program.path(), kDay);
        ASSERT_TRUE(result) << k.name << result.message.toStdString();
        // Restored names are relative to the program folder: "Dokumente/Beleg.jpg", although only
        // "Beleg.jpg" was passed in.
        EXPECT_EQ(result.restored, QStringList{sub + name}) << k.name;
        EXPECT_EQ(readFile(program.file(sub + name)), backedUp) << k.name;
        EXPECT_EQ(readFile(program.file("Wiederherstellung_26_12_2026/" + sub + name)), QByteArray("current"))
            << k.name;
        EXPECT_FALSE(QFileInfo::exists(program.file(sub + name + ".wiederherstellen"))) << k.name;
    }
}

// A file that cannot be read or written stops the restore before any file
// is replaced, and the message says which file and why.
TEST_F(RestoreTest, AFailureReplacesNothingAndNamesFileAndCause)
{
    const QString copy = fillBackup();
    writeFile(copy + "Kolvanderig.Kfg", "backed-up options");
    // Opening a FIFO for reading waits until a writer comes, so a restore that opened it before
    // looking at its type would hang here.
    ASSERT_EQ(mkfifo(QFile::encodeName(copy + "Daten.cfg").constData(), 0644), 0);
    // Kolvanderig.Kfg is neither first nor last, so the failure comes with other files on both
    // sides of it in the list.
    const QStringList all = {"Haus.Seg", "Haus.Stm", "Kolvanderig.Kfg", "Termin.trm"};
    const struct
    {
        const char *what;
        QStringList names;
        // 0 injects nothing: the FIFO case has to fail by itself.
        int error; // injected into the copy of Kolvanderig.Kfg
        const char *cause;
        const char *file;
    } cases[] = {
        {"full disk", all, ENOSPC, "Der Datenträger ist voll.", "Kolvanderig.Kfg"},
        {"no permission", all, EACCES, "Es fehlt die Berechtigung", "Kolvanderig.Kfg"},
        {"read-only disk", all, EROFS, "schreibgeschützt", "Kolvanderig.Kfg"},
        {"a FIFO", {"Haus.Seg", "Daten.cfg", "Termin.trm"}, 0, "keine gewöhnliche Datei", "Daten.cfg"},
    };
    for (const auto &c : cases) {
        // Each case starts from the same known contents, with the name in them so that a swapped
        // file would be noticed too.
        for (const QString &name : all + QStringList{"Daten.cfg"})
            writeFile(program.file(name), "current " + name.toUtf8());
        // The hook returns the errno the copy shall fail with, or 0 to let it proceed. It looks
        // for the name anywhere in the path, so a suffix after it still matches.
        kz::recordfile::setCopyErrnoHook([&c](const QString &to) {
            return to.contains(QStringLiteral("Kolvanderig.Kfg")) ? c.error : 0;
        });
        const RestoreResult result =
            restoreFiles(copy, c.names, restoreTargetFor(copy, program.path()), program.path(), kDay);
        // The lambda holds a reference to this round's case, so the hook is removed before any
        // check and before the round ends.
        kz::recordfile::setCopyErrnoHook({});
        EXPECT_FALSE(result) << c.what;
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.cause))) << c.what << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.file))) << c.what;
        EXPECT_TRUE(result.message.contains(QStringLiteral("keine Datei wurde ersetzt"))) << c.what;
        for (const QString &name : all + QStringList{"Daten.cfg"})
            EXPECT_EQ(readFile(program.file(name)), "current " + name.toUtf8()) << c.what << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(program.file("Wiederherstellung_26_12_2026"))) << c.what;
        // The filter respects case, so it finds both ".wiederherstellen" copies and the hidden
        // journal but not the capitalised safety folder, which the line above covers.
        EXPECT_EQ(entriesOf(program.path()).filter(QStringLiteral("wiederherstell")), QStringList()) << c.what;
    }
}

TEST_F(RestoreTest, TheDaysSafetyFolderKeepsTheLastFiveCopiesPerFile)
{
    const QString copy = fillBackup();
    const QString safety = program.file("Wiederherstellung_26_12_2026/");
    // Copies an earlier version numbered one by one.
    for (int n = 1; n <= 8; ++n)
        writeFile(safety + "Haus.Seg." + QString::number(n), "very old");
    // Each round saves the current "state n" and then puts the backup's book in its place. The
    // newest copy has no number and older ones move up: after round 7, Haus.Seg holds state 7 and
    // Haus.Seg.4 state 3. States 1 and 2 and all eight "very old" files are gone.
    for (int round = 1; round <= 7; ++round) {
        writeFile(program.file("Haus.Seg"), "state " + QByteArray::number(round));
        ASSERT_TRUE(restoreFiles(copy, {"Haus.Seg"}, program.path(), program.path(), kDay));
    }
    EXPECT_EQ(entriesOf(safety), (QStringList{"Haus.Seg", "Haus.Seg.1", "Haus.Seg.2", "Haus.Seg.3", "Haus.Seg.4"}));
    EXPECT_EQ(readFile(safety + "Haus.Seg"), QByteArray("state 7"));
    EXPECT_EQ(readFile(safety + "Haus.Seg.4"), QByteArray("state 3"));
}

// A restore cut after its copies were complete is finished at the next
// start; one cut before leaves the earlier files and no copies.
TEST_F(RestoreTest, TheNextStartFinishesOrUndoesACutRestore)
{
    writeFile(program.file("Haus.Seg"), "old book");
    writeFile(program.file("Termin.trm"), "old appointments");
    writeFile(program.file("Haus.Seg.wiederherstellen"), "new book");
    writeFile(program.file("Dokumente/Beleg.jpg.wiederherstellen"), "new scan");
    // Without a journal nothing proves that the set of copies was complete, so they are deleted,
    // the old files stay and the returned list is empty.
    EXPECT_TRUE(finishInterruptedRestore(program.path()).isEmpty());
    EXPECT_EQ(filesBelow(program.path()), (QStringList{"Haus.Seg", "Termin.trm"}));
    EXPECT_EQ(readFile(program.file("Haus.Seg")), QByteArray("old book"));

    // Cut between two renames: the journal names the set.
    writeFile(program.file("Haus.Seg"), "new book");
    writeFile(program.file("Termin.trm.wiederherstellen"), "new appointments");
    writeFile(program.file("Dokumente/Beleg.jpg.wiederherstellen"), "new scan");
    // A heading line, then one path per line relative to the program folder. The last entry leads
    // out of that folder and must not turn up in the result.
    writeFile(program.file(".kolvanderig-wiederherstellung"),
              "Kolvanderig-Zentrix Wiederherstellung\nHaus.Seg\nTermin.trm\nDokumente/Beleg.jpg\n../fremd.Seg\n");
    // A journal with a further suffix doesn't count as one; it has to be gone afterwards.
    writeFile(program.file(".kolvanderig-wiederherstellung.Ab12cD"), "cut journal");
    // Only files renamed in this call are returned, in journal order, so Haus.Seg is missing from
    // the list.
    EXPECT_EQ(finishInterruptedRestore(program.path()), (QStringList{"Termin.trm", "Dokumente/Beleg.jpg"}));
    // Both journals and all waiting copies are gone, so another start would find nothing left to
    // do.
    EXPECT_EQ(filesBelow(program.path()), (QStringList{"Dokumente/Beleg.jpg", "Haus.Seg", "Termin.trm"}));
    EXPECT_EQ(readFile(program.file("Termin.trm")), QByteArray("new appointments"));
    EXPECT_EQ(readFile(program.file("Dokumente/Beleg.jpg")), QByteArray("new scan"));
}

} // namespace
