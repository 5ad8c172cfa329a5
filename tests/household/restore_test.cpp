// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/restore_logic.h"
#include "household_test_support.h"

using namespace kz::household;
using kz::test::filesBelow;
using kz::test::readFile;
using kz::test::writeFile;

namespace {

const QDate kDay(2026, 12, 26);

class RestoreTest : public kz::test::HouseholdTest
{
protected:
    // A dated backup holding data files, an executable, a script and documents.
    QString fillBackup()
    {
        const QString copy = backups.file("26_12_2026/");
        writeFile(copy + "Haus.Seg", "backed-up book");
        writeFile(copy + "Haus.Stm", "book settings");
        writeFile(copy + "Termin.trm", "appointments");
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
    EXPECT_EQ(restorableFiles(copy), (QStringList{"Haus.Seg", "Haus.Stm", "Termin.trm"}));
    EXPECT_EQ(restorableFiles(copy + "Dokumente"), QStringList{"Beleg.jpg"});
    const struct
    {
        const char *name;
        RestoreFolderKind kind;
        bool restorable;
    } cases[] = {
        {"Kolvanderig.Kfg", RestoreFolderKind::Program, true},
        {"Strom.dsp", RestoreFolderKind::Program, true},
        {"haus.seg", RestoreFolderKind::Program, true},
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
    EXPECT_EQ(filesBelow(program.path()), (QStringList{"Haus.Seg", "Wiederherstellung_26_12_2026/Haus.Seg"}));
}

TEST_F(RestoreTest, AllFilesOfACopyRestoreTheDataFilesOnly)
{
    const QString copy = fillBackup();
    const QStringList all = restorableFiles(copy);
    const RestoreResult result = restoreFiles(copy, all, restoreTargetFor(copy, program.path()), program.path(), kDay);
    ASSERT_TRUE(result) << result.message.toStdString();
    EXPECT_EQ(result.copied, 3);
    EXPECT_EQ(filesBelow(program.path()), (QStringList{"Haus.Seg", "Haus.Stm", "Termin.trm"}));

    // A name slipped into the selection is refused, not copied.
    const RestoreResult refused =
        restoreFiles(copy, {"start.sh"}, restoreTargetFor(copy, program.path()), program.path(), kDay);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("start.sh")));
    EXPECT_FALSE(QFileInfo::exists(program.file("start.sh")));
}

TEST_F(RestoreTest, ChosenDocumentsFolderLandsInDokumente)
{
    const QString copy = fillBackup();
    const QString target = restoreTargetFor(copy + "Dokumente", program.path());
    EXPECT_EQ(target, program.file("Dokumente/"));
    EXPECT_EQ(restoreTargetFor(backups.file("Hintergrund/"), program.path()), program.file("Hintergrund/"));

    ASSERT_TRUE(restoreFiles(copy + "Dokumente", {"Beleg.jpg"}, target, program.path(), kDay));
    EXPECT_EQ(readFile(program.file("Dokumente/Beleg.jpg")), QByteArray("scan"));
}

TEST_F(RestoreTest, TargetThatCannotBeCreatedOrLiesOutsideIsAnError)
{
    const QString copy = fillBackup();
    writeFile(program.file("Dokumente"), "a file where the folder should be");
    const RestoreResult blocked =
        restoreFiles(copy + "Dokumente", {"Beleg.jpg"}, program.file("Dokumente/"), program.path(), kDay);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(blocked.copied, 0);
    EXPECT_TRUE(blocked.message.contains(QStringLiteral("Dokumente")));

    const RestoreResult outside = restoreFiles(copy, {"Haus.Seg"}, backups.file("anderswo/"), program.path(), kDay);
    EXPECT_FALSE(outside);
    EXPECT_FALSE(QFileInfo::exists(backups.file("anderswo")));
}

} // namespace
