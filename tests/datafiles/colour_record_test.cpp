// SPDX-License-Identifier: GPL-3.0-or-later
// "farben.frb": the defaults byte by byte, the read, create and save rules,
// the screen classes and the effective lettering font.
#include "datafiles/colour_record.h"

#include "record_test_support.h"

#include "platform/qt/qt_dialogs.h"
#include "platform/record_file.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

using kz::datafiles::TFarbRec;
using kz::test::intAt;
using kz::test::putInt;
using kz::test::putText;

// Writes the expected 1976-byte colour record by hand and holds it against what farben_lesen and
// farben_speichern leave on disk and in memory, including short, long, missing and unreadable
// files. The file tests work on the shared record in fileHelpers and a data folder of their own.
// The remaining tests check the rules computed from a record or from plain numbers: font blocks,
// screen class, lettering font, picture path and colour packing. A colour is stored with red in
// the lowest byte, so 222, 230, 193 becomes 12707550.
void putRgb(QByteArray &b, int offset, int r, int g, int bl)
{
    putInt(b, offset, r + 256 * g + 65536 * bl);
}

// The record a new "farben.frb" holds, from the table of defaults.
QByteArray defaultBytes()
{
    // Starts from zeros, so places not set below are expected to be zero in the created file too.
    QByteArray b(1976, '\0');
    putRgb(b, 0, 222, 230, 193);
    putRgb(b, 4, 192, 213, 218);
    putRgb(b, 8, 207, 218, 163);
    putRgb(b, 12, 160, 200, 211);
    putRgb(b, 16, 0, 64, 128);
    putRgb(b, 20, 255, 255, 0);
    putRgb(b, 24, 0, 64, 128);
    putRgb(b, 28, 255, 166, 166);
    putRgb(b, 32, 222, 230, 193);
    putRgb(b, 36, 224, 236, 237);
    putRgb(b, 40, 207, 218, 163);
    putRgb(b, 44, 207, 218, 163);
    putRgb(b, 48, 210, 225, 227);
    putRgb(b, 52, 128, 128, 255);
    putRgb(b, 56, 192, 213, 218);
    putRgb(b, 60, 0, 255, 0);
    putRgb(b, 64, 128, 0, 0);
    putRgb(b, 68, 255, 255, 0);
    putRgb(b, 72, 182, 203, 203);
    putRgb(b, 76, 0, 0, 128);
    putRgb(b, 80, 0, 0, 128);
    // The five names lie 31 bytes apart. The last one ends before 239, and the sizes start at 240.
    putText(b, 84, u"Times New Roman"_s);
    putText(b, 115, u"Times New Roman"_s);
    putText(b, 146, u"Verdana"_s);
    putText(b, 177, u"Verdana"_s);
    putText(b, 208, u"Verdana"_s);
    putInt(b, 240, 10);
    putInt(b, 244, 12);
    putInt(b, 248, 10);
    putInt(b, 252, 8);
    putInt(b, 256, 10);
    putInt(b, 260, 8);
    putRgb(b, 264, 192, 213, 220);
    putRgb(b, 268, 235, 240, 128);
    putRgb(b, 272, 255, 190, 159);
    putRgb(b, 276, 237, 112, 149);
    putRgb(b, 280, 128, 255, 128);
    putRgb(b, 284, 255, 128, 255);
    putRgb(b, 288, 128, 0, 128);
    putRgb(b, 292, 255, 0, 0);
    // Five sizes from 296 to 312, ending where the font blocks begin at 316.
    for (int i = 0; i < 5; ++i)
        putInt(b, 296 + 4 * i, 10);
    // One row for each index that screenFonts takes. Row 6 starts with 12, which a test below
    // reads back as dataScreenDataSize.
    const int sizes[8][4] = {{8, 10, 10, 8}, {7, 9, 8, 7},  {8, 10, 11, 10},  {7, 9, 10, 8},
                             {9, 11, 10, 8}, {8, 9, 10, 8}, {12, 13, 13, 11}, {10, 11, 10, 8}};
    for (int k = 0; k < 8; ++k) {
        // A block is 100 bytes: four names of 21 bytes make 84, then four integers make 16. The
        // eighth starts at 1016 and ends at 1116, where the next size follows.
        const int block = 316 + 100 * k;
        for (int font = 0; font < 4; ++font)
            putText(b, block + 21 * font, u"Arial"_s);
        for (int i = 0; i < 4; ++i)
            putInt(b, block + 84 + 4 * i, sizes[k][i]);
    }
    putInt(b, 1116, 10);
    putInt(b, 1120, 8);
    putText(b, 1124, u"Arial"_s);
    putText(b, 1145, u"Arial"_s);
    putInt(b, 1168, 10);
    putInt(b, 1172, 8);
    putText(b, 1176, u"Arial"_s);
    putText(b, 1197, u"Arial"_s);
    putRgb(b, 1264, 255, 128, 0);
    putRgb(b, 1268, 255, 128, 0);
    putText(b, 1344, u"marbl24m.bmp"_s);
    putRgb(b, 1908, 255, 128, 0);
    putRgb(b, 1912, 255, 128, 0);
    for (int offset : {1916, 1920, 1924, 1928})
        putInt(b, offset, 1);
    return b;
}

class ColourFileTest : public kz::test::DataFolderTest
{
protected:
    // Reads the file anew on each call, so the checks see what is on disk and not the record in
    // memory.
    QByteArray fileBytes() { return dir.read(u"farben.frb"_s); }

    // Lives as long as the test, so a message raised while reading or saving goes to the script
    // instead of waiting for a user.
    kz::ui::ScriptedDialogs dialogs;
};

} // namespace

// Creating counts as both a write and a successful read, and file and memory must agree byte for
// byte. A byte that setDefaults and the table above treat differently shows here.
TEST_F(ColourFileTest, AMissingFileIsCreatedWithExactlyTheDefaults)
{
    auto &rec = kz::datafiles::fileHelpers().FarbRec;
    const auto out = kz::datafiles::farben_lesen(rec);
    EXPECT_TRUE(out.wrote);
    ASSERT_TRUE(out.write.ok);
    EXPECT_TRUE(out.read);
    EXPECT_EQ(fileBytes(), defaultBytes());
    EXPECT_EQ(rec.bytes(), defaultBytes());
    EXPECT_EQ(rec.tableTitleFont(), u"Arial"_s);
    EXPECT_EQ(rec.backgroundPicture(), u"marbl24m.bmp"_s);
    EXPECT_EQ(rec.screenFonts(6).dataScreenDataSize, 12);
}

// 100 bytes are too few for one record, so the file is replaced. Its old contents are kept under
// the added ending ".defekt".
TEST_F(ColourFileTest, AShortFileIsRewrittenWithTheDefaults)
{
    dir.write(u"farben.frb"_s, QByteArray(100, char(0x55)));
    auto &rec = kz::datafiles::fileHelpers().FarbRec;
    kz::datafiles::farben_lesen(rec);
    EXPECT_EQ(fileBytes(), defaultBytes());
    EXPECT_EQ(rec.bytes(), defaultBytes());
    EXPECT_EQ(dir.read(u"farben.frb.defekt"_s), QByteArray(100, char(0x55)));
}

// Only the first 1976 bytes are the record. Saving must put them back in place without cutting off
// what follows.
TEST_F(ColourFileTest, ALongerFileGivesRecordZeroAndASaveKeepsTheRest)
{
    QByteArray stored = defaultBytes();
    putRgb(stored, 44, 1, 2, 3); // WindowColor
    const QByteArray tail("tail bytes");
    dir.write(u"farben.frb"_s, stored + tail);
    auto &rec = kz::datafiles::fileHelpers().FarbRec;
    const auto read = kz::datafiles::farben_lesen(rec);
    EXPECT_TRUE(read.read);
    EXPECT_FALSE(read.wrote);
    // The three parts differ, so swapped channels would show: 1 + 512 + 196608 = 197121.
    EXPECT_EQ(rec.windowColor(), 1 + 2 * 256 + 3 * 65536);

    rec.setLetteringSize(48);
    ASSERT_TRUE(kz::datafiles::farben_speichern(rec).write.ok);
    // The expected bytes get the same single change at offset 1272, so the save may alter nothing
    // else.
    putInt(stored, 1272, 48);
    EXPECT_EQ(fileBytes(), stored + tail);
}

// Only reading creates the file; a save without one reports that nothing was written.
TEST_F(ColourFileTest, SavingWithoutAFileCreatesNothing)
{
    TFarbRec rec;
    rec.setDefaults();
    const auto out = kz::datafiles::farben_speichern(rec);
    EXPECT_FALSE(out.wrote);
    EXPECT_FALSE(dir.exists(u"farben.frb"_s));
}

TEST_F(ColourFileTest, AFailedCreateKeepsTheDefaultsInMemoryAndIsReported)
{
    // Returning true makes the write fail for whatever path is asked about.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    auto &rec = kz::datafiles::fileHelpers().FarbRec;
    const auto out = kz::datafiles::farben_lesen(rec);
    EXPECT_FALSE(out.write.ok);
    EXPECT_FALSE(dir.exists(u"farben.frb"_s));
    EXPECT_EQ(rec.bytes(), defaultBytes());
}

// The file has the full size but cannot be read. That must not be treated like a short file, which
// would be overwritten: memory gets the defaults and the disk stays as it is.
TEST_F(ColourFileTest, AnUnreadableFileIsLeftAlone)
{
    dir.write(u"farben.frb"_s, QByteArray(1976, char(0x11)));
    kz::recordfile::setReadFaultHook([](const QString &path) { return path.endsWith(u"farben.frb"_s); });
    auto &rec = kz::datafiles::fileHelpers().FarbRec;
    kz::datafiles::farben_lesen(rec);
    // Taken off again at once, so the fault covers only the call above.
    kz::recordfile::setReadFaultHook({});
    EXPECT_EQ(fileBytes(), QByteArray(1976, char(0x11)));
    EXPECT_EQ(rec.bytes(), defaultBytes());
}

TEST(ColourRecord, ScreenFontBlocksSitAtTheirOffsets)
{
    QByteArray b(1976, '\0');
    // Block 5 starts at 816. All eight values differ, so two swapped fields could not go
    // unnoticed.
    const int block = 316 + 100 * 5;
    putText(b, block, u"A"_s);
    putText(b, block + 21, u"B"_s);
    putText(b, block + 42, u"C"_s);
    putText(b, block + 63, u"D"_s);
    for (int i = 0; i < 4; ++i)
        putInt(b, block + 84 + 4 * i, 20 + i);
    const auto rec = TFarbRec::fromBytes(b);
    const kz::datafiles::ScreenFontBlock expected{u"A"_s, u"B"_s, u"C"_s, u"D"_s, 20, 21, 22, 23};
    EXPECT_EQ(rec.screenFonts(5), expected);
    // Written onto a zero record, the block must give the same bytes, which also shows that the
    // neighbouring blocks are not touched.
    TFarbRec written;
    ASSERT_TRUE(written.setScreenFonts(5, expected));
    EXPECT_EQ(written.bytes(), b);
}

// Both width and height must reach a step. The pixel density then decides between two neighbours:
// 800 x 600 is class 0 at 96 and class 1 from 97 on. In these cases 96 gives even classes and
// higher densities odd ones, also where no size matches, as 640 x 480 at 144 gives 5.
TEST(ColourRecord, ScreenClassRule)
{
    const struct
    {
        int w, h, ppi, expected;
    } cases[] = {
        {1920, 1080, 96, 4}, // 1280 × 1024 replaces 1024 × 768; 1600 × 1200 fails on the height
        {1920, 1200, 120, 7}, {1366, 768, 96, 2}, {800, 600, 120, 1},  {800, 600, 96, 0},   {800, 600, 97, 1},
        {1024, 600, 96, 4}, // no test matches
        {640, 480, 144, 5},   {1024, 768, 96, 2}, {1280, 1024, 96, 4}, {1600, 1200, 96, 6}, {2560, 1440, 192, 7},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kz::datafiles::screenClass(c.w, c.h, c.ppi), c.expected) << c.w << "x" << c.h << "@" << c.ppi;
}

TEST(ColourRecord, LetteringKeepsTheDesignedFontUntilBothAreSet)
{
    TFarbRec rec;
    rec.setDefaults();
    // A positive size is in points and a negative one in pixels. QFont reports -1 for the unit not
    // in use, so each row has -1 in one of the last two columns. The smallest integer is written
    // as a subtraction because its digits alone do not fit an int.
    const struct
    {
        int size;
        QString name;
        QString family;
        int pixels;
        int points;
    } cases[] = {
        {0, QString(), u"Georgia"_s, 107, -1},
        {40, QString(), u"Georgia"_s, 107, -1},
        {0, u"Arial"_s, u"Georgia"_s, 107, -1},
        {40, u"Arial"_s, u"Arial"_s, -1, 40},
        {-30, u"Arial"_s, u"Arial"_s, 30, -1},
        // A size no window can draw counts as none.
        {-2147483647 - 1, u"Arial"_s, u"Georgia"_s, 107, -1},
        {2147483647, u"Arial"_s, u"Georgia"_s, 107, -1},
        {-201, u"Arial"_s, u"Georgia"_s, 107, -1},
    };
    for (const auto &c : cases) {
        // Size and name are both set on each pass, so the shared record carries nothing over from
        // the row before.
        rec.setLetteringSize(c.size);
        rec.setLetteringFont(c.name);
        const QFont f = kz::datafiles::letteringFont(rec);
        EXPECT_EQ(f.family(), c.family) << c.size;
        EXPECT_EQ(f.pixelSize(), c.pixels) << c.size;
        EXPECT_EQ(f.pointSize(), c.points) << c.size;
        EXPECT_TRUE(f.bold());
        EXPECT_TRUE(f.italic());
    }
}

// Only the last part of the stored name is used, with the slash and the backslash both taken as
// separators. A name that leaves nothing usable, empty or "..", gives an empty path instead of the
// folder.
TEST(ColourRecord, BackgroundPictureStaysInItsFolder)
{
    TFarbRec rec;
    const struct
    {
        QString stored;
        QString expected;
    } cases[] = {
        {u"marbl24m.bmp"_s, u"/daten/Hintergrund/marbl24m.bmp"_s},
        {u"../../etc/shadow"_s, u"/daten/Hintergrund/shadow"_s},
        {u"C:\\Bilder\\wand.bmp"_s, u"/daten/Hintergrund/wand.bmp"_s},
        {u".."_s, QString()},
        {QString(), QString()},
    };
    kz::datafiles::fileHelpers().DataFolder = u"/daten/"_s;
    for (const auto &c : cases) {
        rec.setBackgroundPicture(c.stored);
        EXPECT_EQ(kz::datafiles::backgroundPicturePath(rec), c.expected) << c.stored.toStdString();
    }
    // This test has no fixture to clean up after it, so the changed data folder is put back here
    // for the tests that follow.
    kz::datafiles::resetFileHelpers();
}

TEST(ColourRecord, ColoursAreRedPlusGreenPlusBlue)
{
    EXPECT_EQ(kz::datafiles::rgbColour(222, 230, 193), 222 + 230 * 256 + 193 * 65536);
    EXPECT_EQ(kz::datafiles::toQColor(kz::datafiles::rgbColour(1, 2, 3)), QColor(1, 2, 3));
    // A negative number holds no red, green and blue parts, so the second argument is returned in
    // its place.
    EXPECT_EQ(kz::datafiles::toQColor(-1, Qt::white), QColor(Qt::white)); // a system colour
    // Red ends up in the lowest byte: 196 is C4, and 200 is C8 for green and blue.
    EXPECT_EQ(kz::datafiles::fromQColor(QColor(196, 200, 200)), 0x00C8C8C4);
}
