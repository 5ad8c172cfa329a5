// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/file_helpers.h"
#include "datafiles/startup.h"
#include "platform/record_file.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kz::datafiles;
using kz::test::TempFolder;

namespace {

// Runs runDataStartup on temporary data folders and checks the files it leaves, its report and the
// global fileHelpers(). The input bytes are built by hand: the version sits low byte first at
// offset 16, so 703 becomes BF 02 00 00. That number decides whether an old book grows from 232 to
// 672 bytes and whether the geometry file is replaced. A write fault hook makes one conversion
// fail, and a second start in the same folder then has to finish it. The helpers outlive a test,
// so they are reset before the first start in a folder.
QByteArray versionFile(qint32 version)
{
    QByteArray v(168, '\0');
    for (int i = 0; i < 4; ++i)
        v[16 + i] = char((quint32(version) >> (8 * i)) & 0xFF);
    return v;
}

// One old-format record: month "Januar", year 2001 at 208.
QByteArray oldRecord()
{
    QByteArray r(232, '\0');
    // The text is stored with its length in front: 6, then the six letters.
    r.replace(0, 7, QByteArray("\x06Januar"));
    // The year is split low byte first: 2001 is 0x7D1, so D1 goes to 208 and 07 to 209.
    r[208] = char(2001 & 0xFF);
    r[209] = char(2001 >> 8);
    return r;
}

} // namespace

TEST(DataStartup, StoredVersionDecidesConversionAndGeometryRewrite)
{
    struct Case
    {
        int stored;
        bool hasFile;
        bool converts;
        bool rewritesGeometry;
    };
    // A folder without a version file must report 0 and is treated like the oldest data. 150 needs
    // both steps, 450 only the conversion, and 703 is current, so neither file may change.
    const Case cases[] = {
        {0, false, true, true},
        {150, true, true, true},
        {450, true, true, false},
        {703, true, false, false},
    };
    // 160 bytes of 01 stand for a user's own geometry, so a rewrite shows up as a difference.
    const QByteArray userGeometry(160, '\x01');
    for (const auto &c : cases) {
        resetFileHelpers();
        TempFolder folder;
        if (c.hasFile)
            folder.write(QStringLiteral("Version.ver"), versionFile(c.stored));
        folder.write(QStringLiteral("Datenbild.dtb"), userGeometry);
        folder.write(QStringLiteral("Alt.Seg"), oldRecord());

        // Each hook stores the next count, so the right order gives 1, 2, 3. A hook that is not
        // called leaves its 0.
        int order = 0, flags = 0, colours = 0, dialog = 0;
        const StartupReport report = runDataStartup(
            folder.path(), {[&] { flags = ++order; }, [&] { colours = ++order; }, [&] { dialog = ++order; }});

        EXPECT_EQ(report.storedVersion, c.stored) << c.stored;
        EXPECT_EQ(folder.read(QStringLiteral("Version.ver")), versionFile(703)) << c.stored;
        EXPECT_EQ(folder.read(QStringLiteral("Alt.Seg")).size(), c.converts ? 672 : 232) << c.stored;
        EXPECT_EQ(folder.read(QStringLiteral("Datenbild.dtb")) != userGeometry, c.rewritesGeometry) << c.stored;
        EXPECT_EQ(fileHelpers().DataVersion, 703);
        EXPECT_EQ(fileHelpers().VersionText, QStringLiteral("7.03"));
        EXPECT_EQ(fileHelpers().DataFolder, folder.path());
        EXPECT_EQ(std::tuple(flags, colours, dialog), std::tuple(1, 2, 3)) << "hooks run in start-up order";
        EXPECT_TRUE(report.problems.isEmpty()) << report.problems.join(u'\n').toStdString();
    }
}

TEST(DataStartup, FailedConversionKeepsTheStoredVersionForTheNextStart)
{
    struct Case
    {
        const char *what;
        bool hasFile;
    };
    const Case cases[] = {{"version 450", true}, {"no version file", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        resetFileHelpers();
        TempFolder folder;
        if (c.hasFile)
            folder.write(QStringLiteral("Version.ver"), versionFile(450));
        folder.write(QStringLiteral("Alt.Seg"), oldRecord());
        const QString book = folder.file(QStringLiteral("Alt.Seg"));
        // Only the book's path fails. The version file could still be written, so finding it
        // unchanged shows that the start-up held it back.
        kz::recordfile::setWriteFaultHook([book](const QString &path) { return path == book; });

        const StartupReport failed = runDataStartup(folder.path());
        // The hook is global and is cleared before the first ASSERT, which could leave the test
        // early with the fault still set.
        kz::recordfile::setWriteFaultHook({});
        ASSERT_EQ(failed.problems.size(), 1);
        EXPECT_NE(failed.problems[0].indexOf(QStringLiteral("\"Alt.Seg\"")), -1) << failed.problems[0].toStdString();
        EXPECT_EQ(folder.read(QStringLiteral("Alt.Seg")).size(), 232);
        EXPECT_EQ(folder.exists(QStringLiteral("Version.ver")), c.hasFile);
        EXPECT_EQ(folder.read(QStringLiteral("Version.ver")), c.hasFile ? versionFile(450) : QByteArray());
        EXPECT_TRUE(fileHelpers().KeepStoredVersion);
        EXPECT_EQ(fileHelpers().DataVersion, 703);

        // The next start converts the book and only then stores the new version.
        const StartupReport next = runDataStartup(folder.path());
        EXPECT_TRUE(next.problems.isEmpty()) << next.problems.join(u'\n').toStdString();
        EXPECT_EQ(next.convertedBooks, QStringList({"Alt.Seg"}));
        EXPECT_EQ(folder.read(QStringLiteral("Alt.Seg")).size(), 672);
        EXPECT_EQ(folder.read(QStringLiteral("Version.ver")), versionFile(703));
        // The helpers are not reset between the two starts, so the second start itself must have
        // cleared the flag.
        EXPECT_FALSE(fileHelpers().KeepStoredVersion);
    }
}

TEST(DataStartup, LongerVersionFileKeepsItsLength)
{
    resetFileHelpers();
    TempFolder folder;
    QByteArray longer = versionFile(703) + QByteArray(20, '\x07');
    folder.write(QStringLiteral("Version.ver"), longer);
    runDataStartup(folder.path());
    EXPECT_EQ(folder.read(QStringLiteral("Version.ver")), longer);
}

TEST(DataStartup, RemovesWhatACutSaveLeftAndNothingElse)
{
    TempFolder dir;
    dir.write(QStringLiteral("Version.ver"), versionFile(703));
    const QStringList leftovers = {
        QStringLiteral("Haus.Seg.zqqJNE"), QStringLiteral("Haus.Sts.A1b2C3"), QStringLiteral("Kolvanderig.Kfg.abcdef"),
        QStringLiteral("Strom.Ese.QWERTZ"), QStringLiteral("Termin.trm.x0x0x0"), QStringLiteral("farb.txt.ZZZZZZ"),
    };
    // Each name misses the leftover pattern in one way: no suffix, an unlisted file kind, five or
    // seven characters instead of six, a hyphen, or nothing before the extension.
    const QStringList kept = {
        QStringLiteral("Haus.Seg"),          QStringLiteral("Urlaub.jpg.abcdef"), QStringLiteral("Haus.Seg.abcde"),
        QStringLiteral("Haus.Seg.abcdefg"),  QStringLiteral("Haus.Seg.abc-ef"),   QStringLiteral("notiz.txt.abcdef"),
        QStringLiteral(".Seg.abcdef"),
    };
    for (const QString &name : leftovers + kept)
        dir.write(name, QByteArray(672, 'x'));
    // The name fits the pattern, but it is a folder and has to stay.
    QDir(dir.path()).mkdir(QStringLiteral("Dokumente.Seg.abcdef"));

    resetFileHelpers();
    const StartupReport report = runDataStartup(dir.path());
    QStringList removed = report.removedLeftovers;
    // Both lists are sorted because the order of removal is not part of the check.
    removed.sort();
    QStringList expected = leftovers;
    expected.sort();
    EXPECT_EQ(removed, expected);
    for (const QString &name : kept)
        EXPECT_TRUE(dir.exists(name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("Dokumente.Seg.abcdef"))).isDir());
    resetFileHelpers();
}
