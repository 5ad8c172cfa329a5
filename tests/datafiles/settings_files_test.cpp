// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/settings_files.h"
#include "platform/qt/qt_dialogs.h"
#include "record_test_support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kz::datafiles;
using kz::test::putInt;
using kz::test::putText;

// Covers the small settings files twice: the byte layout of their records, and what reading,
// creating and saving do to the files on disk. Layouts go through checkLayout or hand-placed
// bytes; the file tests use a temporary data folder and compare whole files byte for byte. The
// files differ when missing: geometry and reminder are created with defaults, while reading the
// version or printer file creates nothing. A printer or geometry file that is too short is set
// aside and replaced by defaults.
TEST(SettingsLayout, FieldsSitAtTheirOffsets)
{
    kz::test::checkLayout<VersionRecord>(168, {}, {{16, &VersionRecord::dataVersion, &VersionRecord::setDataVersion}},
                                         {});

    using M = ReminderRecord;
    // A text takes its capacity plus a length byte: the lines start at 0, 31 and 62, and the
    // two-character day at 221 ends right before the number at 224. The reserved fields reached by
    // index are checked in the next test.
    kz::test::checkLayout<M>(240,
                             {
                                 {0, 30, &M::line1, &M::setLine1},
                                 {31, 30, &M::line2, &M::setLine2},
                                 {62, 30, &M::line3, &M::setLine3},
                                 {216, 4, &M::reservedShortText, &M::setReservedShortText},
                                 {221, 2, &M::dueDay, &M::setDueDay},
                             },
                             {
                                 {224, &M::dueOnLastDay, &M::setDueOnLastDay},
                                 {228, &M::showDateAfterLine1, &M::setShowDateAfterLine1},
                             },
                             {});

    using B = PrinterSettingsBlock;
    // The font name takes 1 + 31 bytes from 20 and so ends the block at 52, the step from one
    // block to the next in the printer file.
    kz::test::checkLayout<B>(52, {{20, 31, &B::fontName, &B::setFontName}},
                             {
                                 {0, &B::fontSize, &B::setFontSize},
                                 {4, &B::lineWidth, &B::setLineWidth},
                                 {8, &B::linesPerPage, &B::setLinesPerPage},
                                 {12, &B::leftMargin, &B::setLeftMargin},
                                 {16, &B::lineSpacing, &B::setLineSpacing},
                             },
                             {});
}

TEST(SettingsLayout, IndexedFieldsAndBlocks)
{
    QByteArray geometry(160, '\0');
    putInt(geometry, 0, 11);
    // Value i sits at 4 * i, so the last of the 40 is at 156. Testing the first and the last one
    // fixes both ends of the range.
    putInt(geometry, 156, -22);
    const auto g = recordFromBytes<DataScreenGeometry>(geometry);
    EXPECT_EQ(g.value(0), 11);
    EXPECT_EQ(g.value(39), -22);

    QByteArray reminder(240, '\0');
    putText(reminder, 175, QStringLiteral("drei"));
    putInt(reminder, 236, 9);
    const auto m = recordFromBytes<ReminderRecord>(reminder);
    EXPECT_EQ(m.reservedText(2), QStringLiteral("drei"));
    EXPECT_EQ(m.reservedWord(1), 9);

    QByteArray printer(416, '\0');
    // The record is 8 blocks of 52 bytes. The lines per page of block 5 are at 5 * 52 + 8 = 268,
    // the font name of block 7 at 7 * 52 + 20 = 384.
    putInt(printer, 5 * 52 + 8, 44);
    putText(printer, 7 * 52 + 20, QStringLiteral("Arial"));
    auto p = recordFromBytes<PrinterSettingsRecord>(printer);
    EXPECT_EQ(p.block(5).linesPerPage(), 44);
    EXPECT_EQ(p.block(7).fontName(), QStringLiteral("Arial"));
    // The block is held as a copy, so the change reaches the record only through setBlock.
    // Comparing all 416 bytes afterwards shows that the other blocks were left alone.
    PrinterSettingsBlock b = p.block(5);
    b.setLinesPerPage(45);
    p.setBlock(5, b);
    putInt(printer, 5 * 52 + 8, 45);
    EXPECT_EQ(p.bytes(), printer);
}

class SettingsFiles : public kz::test::DataFolderTest
{
protected:
    // A short file is kept as "<file>.defekt", and the user told so.
    kz::ui::ScriptedDialogs dialogs;

    // Builds the default file by hand, independent of the code under test. Six blocks are filled,
    // up to 6 * 52 = 312; the last two stay zero, as do the left margins. A changed default has to
    // be changed here too.
    static QByteArray defaultPrinterFile()
    {
        struct Block
        {
            int linesPerPage;
            int lineSpacing;
            const char *font;
        };
        const Block blocks[] = {{50, 4, "Verdana"}, {50, 2, "Verdana"}, {50, 0, "Verdana"},
                                {60, 2, "Tahoma"},  {55, 2, "Verdana"}, {50, 3, "Verdana"}};
        QByteArray b(416, '\0');
        int at = 0;
        for (const Block &d : blocks) {
            putInt(b, at, 8);
            putInt(b, at + 4, 1);
            putInt(b, at + 8, d.linesPerPage);
            putInt(b, at + 16, d.lineSpacing);
            putText(b, at + 20, QString::fromLatin1(d.font));
            at += 52;
        }
        return b;
    }
};

TEST_F(SettingsFiles, FreshVersionFileHoldsTheVersionAlone)
{
    VersionRecord r;
    // A missing file gives false and leaves the version at 0, which lets a caller tell it from a
    // stored version. The write afterwards creates the file.
    EXPECT_FALSE(ReadVersionFile(r));
    EXPECT_EQ(r.dataVersion(), 0);
    ASSERT_TRUE(WriteVersionFile(r, 703));
    QByteArray expected(168, '\0');
    putInt(expected, 16, 703);
    EXPECT_EQ(dir.read(QStringLiteral("Version.ver")), expected);

    VersionRecord back;
    ASSERT_TRUE(ReadVersionFile(back));
    EXPECT_EQ(back.dataVersion(), 703);
}

TEST_F(SettingsFiles, VersionFileLongerThanOneRecordKeepsItsLength)
{
    // 346 bytes: two records and a piece of a third. The filler is not zero, so a write that
    // cleared or cut something would show; just the four bytes at 16 may change.
    QByteArray stored(2 * 168 + 10, '\x5a');
    putInt(stored, 16, 450);
    dir.write(QStringLiteral("Version.ver"), stored);

    VersionRecord r;
    ASSERT_TRUE(ReadVersionFile(r));
    EXPECT_EQ(r.dataVersion(), 450);
    ASSERT_TRUE(WriteVersionFile(r, 703));
    putInt(stored, 16, 703);
    EXPECT_EQ(dir.read(QStringLiteral("Version.ver")), stored);

    // Creating starts the file again with one record.
    ASSERT_TRUE(CreateVersionFile(r, 703));
    EXPECT_EQ(dir.read(QStringLiteral("Version.ver")), stored.left(168));
}

TEST_F(SettingsFiles, GeometryDefaultsWhenMissingOrShort)
{
    const int defaults[40] = {900, 800, 740, 650, 850, 650, 870, 830, 900, 900, 460, 430, 420, 380,
                              480, 460, 500, 460, 650, 650, 15,  15,  -9,  10,  15,  5,   15,  0,
                              15,  -10, -25, -25, -3,  -15, -7,  -10, -20, -12, -12, -10};
    QByteArray expected(160, '\0');
    for (int i = 0; i < 40; ++i)
        putInt(expected, 4 * i, defaults[i]);

    // The missing file comes first: that round leaves a complete file, which the second round
    // overwrites with 80 bytes, half a record. Both must end with the same defaults, but only the
    // short file leaves a ".defekt" copy.
    for (const bool shortFile : {false, true}) {
        if (shortFile)
            dir.write(QStringLiteral("Datenbild.dtb"), QByteArray(80, '\1'));
        DataScreenGeometry g;
        const ReadOutcome out = ReadDataScreenGeometry(g);
        EXPECT_FALSE(out.read);
        EXPECT_TRUE(out.wrote && out.write.ok);
        EXPECT_EQ(dir.read(QStringLiteral("Datenbild.dtb")), expected) << shortFile;
        EXPECT_EQ(dir.exists(QStringLiteral("Datenbild.dtb.defekt")), shortFile);
        EXPECT_EQ(g.value(22), -9);
    }

    // A complete file with one value off the defaults must be read as it is, not replaced.
    QByteArray own = expected;
    putInt(own, 0, 1);
    dir.write(QStringLiteral("Datenbild.dtb"), own);
    DataScreenGeometry g;
    EXPECT_TRUE(ReadDataScreenGeometry(g).read);
    EXPECT_EQ(g.value(0), 1);
}

TEST_F(SettingsFiles, ReminderDefaultsAndSaves)
{
    QByteArray expected(240, '\0');
    putText(expected, 0, QStringLiteral("Heute ist der"));
    putText(expected, 31, QStringLiteral("Bitte nicht vergessen heute"));
    putText(expected, 62, QStringLiteral("die Zählerstände zu erfassen."));
    putText(expected, 221, QStringLiteral("0"));
    putInt(expected, 224, 1);
    putInt(expected, 228, 1);

    ReminderRecord r;
    // Reading without a file writes the defaults and also puts them into the record passed in, so
    // the caller can use it at once.
    const ReadOutcome created = Text_lesen(r);
    EXPECT_TRUE(created.wrote && created.write.ok);
    EXPECT_EQ(dir.read(QStringLiteral("Daten.cfg")), expected);
    EXPECT_EQ(r.line3(), QStringLiteral("die Zählerstände zu erfassen."));

    // A save after the file was deleted is not lost.
    QFile::remove(dir.file(QStringLiteral("Daten.cfg")));
    r.setDueDay(QStringLiteral("05"));
    r.setDueOnLastDay(0);
    ASSERT_TRUE(Text_speichern(r));
    ReminderRecord back;
    EXPECT_TRUE(Text_lesen(back).read);
    EXPECT_EQ(back.dueDay(), QStringLiteral("05"));
    EXPECT_EQ(back.dueOnLastDay(), 0);

    // A save overwrites the first record only.
    dir.write(QStringLiteral("Daten.cfg"), expected + QByteArray("Rest"));
    ASSERT_TRUE(Text_speichern(r));
    const QByteArray saved = dir.read(QStringLiteral("Daten.cfg"));
    // 240 bytes of record and the 4 of "Rest": the save writes over the start and does not cut
    // what follows.
    EXPECT_EQ(saved.size(), 244);
    // The day "05" is stored as its length 2 and the two digits, so the leading zero is kept.
    EXPECT_EQ(saved.mid(221, 3), kz::test::hex("02 30 35"));
    EXPECT_EQ(saved.right(4), QByteArray("Rest"));
}

TEST_F(SettingsFiles, PrinterDefaultsAreByteExact)
{
    PrinterSettingsRecord r;
    ASSERT_TRUE(CreatePrinterSettingsFile(r));
    EXPECT_EQ(dir.read(QStringLiteral("Drucker.drk")), defaultPrinterFile());
    EXPECT_EQ(r.block(3).fontName(), QStringLiteral("Tahoma"));
}

TEST_F(SettingsFiles, PrinterFileMissingShortOrWhole)
{
    PrinterSettingsRecord r;
    PrinterSettingsBlock own;
    own.setFontName(QStringLiteral("Eigen"));
    r.setBlock(0, own);
    // The record holds a font name of its own, so the comparison below would notice if a read of
    // the missing file cleared the record or filled in defaults.
    const QByteArray before = r.bytes();

    // Missing: nothing is created, the record keeps what it held.
    const ReadOutcome missing = ReadPrinterSettings(r);
    EXPECT_FALSE(missing.read || missing.wrote);
    EXPECT_EQ(r.bytes(), before);
    EXPECT_FALSE(dir.exists(QStringLiteral("Drucker.drk")));

    // Fewer than 416 bytes: replaced by the defaults.
    dir.write(QStringLiteral("Drucker.drk"), QByteArray(415, '\7'));
    const ReadOutcome shortFile = ReadPrinterSettings(r);
    EXPECT_FALSE(shortFile.read);
    EXPECT_TRUE(shortFile.wrote && shortFile.write.ok);
    EXPECT_EQ(dir.read(QStringLiteral("Drucker.drk")), defaultPrinterFile());
    EXPECT_EQ(dir.read(QStringLiteral("Drucker.drk.defekt")), QByteArray(415, '\7'));
    EXPECT_EQ(r.block(0).fontName(), QStringLiteral("Verdana"));

    QByteArray stored = defaultPrinterFile();
    // Block 4 starts at 208 with its font size. The 12 differs from the default 8, which proves
    // that the value came from the file.
    putInt(stored, 52 * 4, 12);
    dir.write(QStringLiteral("Drucker.drk"), stored);
    EXPECT_TRUE(ReadPrinterSettings(r).read);
    EXPECT_EQ(r.block(4).fontSize(), 12);
}

TEST_F(SettingsFiles, FailedPrinterSaveKeepsFileAndUserValues)
{
    QByteArray stored = defaultPrinterFile();
    // A size of 10 instead of the default 8 lets the test tell the kept file from one rewritten
    // with defaults.
    putInt(stored, 0, 10);
    dir.write(QStringLiteral("Drucker.drk"), stored);

    PrinterSettingsRecord r;
    ASSERT_TRUE(ReadPrinterSettings(r).read);
    PrinterSettingsBlock b = r.block(0);
    b.setFontSize(14);
    r.setBlock(0, b);
    const QByteArray edited = r.bytes();

    // Fails writes for this one file name and leaves other paths alone.
    kz::recordfile::setWriteFaultHook([](const QString &path) { return path.endsWith(QStringLiteral("Drucker.drk")); });
    const auto result = WritePrinterSettings(r);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("Drucker.drk")));
    EXPECT_EQ(dir.read(QStringLiteral("Drucker.drk")), stored);
    // After the failure the record still holds the size 14. Once the hook is gone, the same record
    // can be saved again without the user entering anything anew.
    EXPECT_EQ(r.bytes(), edited);

    kz::recordfile::setWriteFaultHook(nullptr);
    ASSERT_TRUE(WritePrinterSettings(r));
    EXPECT_EQ(dir.read(QStringLiteral("Drucker.drk")), edited);
}
