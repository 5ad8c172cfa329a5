// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/colour_record.h"

#include "datafiles/file_helpers.h"
#include "datafiles/options_record.h"
#include "datafiles/settings_files.h"
#include "platform/services.h"

#include <array>

namespace kz::datafiles {

namespace rf = kz::recordfile;

namespace {

// Fields that nothing reads but the file has always carried with these values.
constexpr int kReservedColour = 4;
// Offsets of two texts of 30 characters, each behind its length byte: 84 + 31 = 115, and 115 + 31
// = 146, where the pick-list font name begins.
constexpr std::array kReservedTimesFonts = {84, 115};
constexpr std::array kReservedSizes = {std::pair{240, 10}, std::pair{244, 12}, std::pair{248, 10}};
// 296 + 5 · 4 = 316, the start of the screen font blocks.
constexpr int kReservedTensOffset = 296;                                    // five int32 of 10
// Each run ends where a field with an accessor begins: 1220 + 44 = 1264, 1288 + 12 = 1300, 1304 +
// 40 = 1344.
constexpr int kReservedZeroInts[][2] = {{1220, 11}, {1288, 3}, {1304, 10}}; // offset, count
constexpr int kReservedNamesOffset = 1497;                                  // eight String[50]
constexpr int kReservedNames = 8;
constexpr int kReservedTailOffset = 1936; // 40 bytes of zero
constexpr int kReservedTailSize = 40;

// Sizes per screen class: data-screen data, data-screen title, table title, table data.
constexpr int kScreenFontSizes[kScreenClasses][4] = {
    {8, 10, 10, 8}, {7, 9, 8, 7},  {8, 10, 11, 10},  {7, 9, 10, 8},
    {9, 11, 10, 8}, {8, 9, 10, 8}, {12, 13, 13, 11}, {10, 11, 10, 8},
};

const QString kDefaultFont = QStringLiteral("Arial");

// Replaces exactly as many bytes as `b` holds, so the record keeps its length as long as offset +
// b.size() stays within it. Callers must keep to that, since the range is not checked here.
void setBytes(RecordBytes &record, int offset, const QByteArray &b)
{
    QByteArray all = record.bytes();
    all.replace(offset, b.size(), b);
    record.assign(all);
}

// Reads record 0 into `record` when the file holds a whole one.
enum class Read { Missing, Whole, Short, Unreadable };
// `record` changes only for Whole; the other outcomes leave it as it was, which lets
// farben_anlegen() keep its defaults when the read-back fails. A file longer than one record still
// counts as Whole. Short and Unreadable stay apart because farben_lesen() may replace a short file
// but must leave an unreadable one alone.
Read readRecord(const QString &path, TFarbRec &record)
{
    if (!rf::exists(path))
        return Read::Missing;
    const auto stored = rf::readBytes(path, rf::kMaxSmallFileBytes);
    if (!stored)
        return Read::Unreadable;
    if (stored->size() < TFarbRec::kSize)
        return Read::Short;
    record.assign(*stored);
    return Read::Whole;
}

} // namespace

QColor toQColor(std::int32_t stored, const QColor &systemColour)
{
    // The cast to unsigned makes the mask cover the sign bit, so negative values such as -1 count
    // as system colours too.
    if (quint32(stored) & 0xFF000000u)
        return systemColour;
    // Red sits in the lowest byte: 12707550 is 222 + 256 · 230 + 65536 · 193 and gives R 222, G
    // 230, B 193.
    return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

std::int32_t fromQColor(const QColor &colour)
{
    // A QColor may hold another colour model such as HSV, so it is converted before its parts are
    // taken. Alpha is dropped and the high byte of the result is 0, so a system colour does not
    // survive a round trip through toQColor().
    const QColor rgb = colour.toRgb();
    return rgbColour(rgb.red(), rgb.green(), rgb.blue());
}

// Both width and height must reach a class. At 96 pixels per inch 1920 × 1080 gives 4, because
// 1080 is below 1200, and 1366 × 768 gives 2. A 1024 × 600 screen matches no test and falls back
// to 4.
int screenClass(int width, int height, int pixelsPerInch)
{
    const int d = pixelsPerInch <= 96 ? 0 : 1;
    int result = -1;
    // Later tests replace earlier matches, so the largest class that fits wins.
    if (width == 800 && height == 600)
        result = 0 + d;
    if (width >= 1024 && height >= 768)
        result = 2 + d;
    if (width >= 1280 && height >= 1024)
        result = 4 + d;
    if (width >= 1600 && height >= 1200)
        result = 6 + d;
    return result < 0 ? 4 + d : result;
}

int currentScreenClass()
{
    const auto &screen = kz::services::screen();
    const QSize size = screen.size();
    return screenClass(size.width(), size.height(), screen.pixelsPerInch());
}

ScreenFontBlock TFarbRec::screenFonts(int k) const
{
    // Block 7 starts at 316 + 700 = 1016 and ends at 1116, where the current table title size
    // begins. `k` is not checked and must be 0 to 7. Within a block, four texts of 21 bytes fill 0
    // to 83 and four int32 sizes fill 84 to 99.
    const int b = kScreenFontsOffset + kScreenFontBlockSize * k;
    ScreenFontBlock f;
    f.dataScreenDataFont = textAt(b + 0, 20);
    f.dataScreenTitleFont = textAt(b + 21, 20);
    f.tableTitleFont = textAt(b + 42, 20);
    f.tableDataFont = textAt(b + 63, 20);
    f.dataScreenDataSize = int32At(b + 84);
    f.dataScreenTitleSize = int32At(b + 88);
    f.tableTitleSize = int32At(b + 92);
    f.tableDataSize = int32At(b + 96);
    return f;
}

bool TFarbRec::setScreenFonts(int k, const ScreenFontBlock &f)
{
    const int b = kScreenFontsOffset + kScreenFontBlockSize * k;
    // Work on a copy: if a later font name is refused, the names already set must not remain in
    // this record.
    TFarbRec edited = *this;
    if (!edited.setTextAt(b + 0, 20, f.dataScreenDataFont) || !edited.setTextAt(b + 21, 20, f.dataScreenTitleFont) ||
        !edited.setTextAt(b + 42, 20, f.tableTitleFont) || !edited.setTextAt(b + 63, 20, f.tableDataFont))
        return false;
    edited.setInt32At(b + 84, f.dataScreenDataSize);
    edited.setInt32At(b + 88, f.dataScreenTitleSize);
    edited.setInt32At(b + 92, f.tableTitleSize);
    edited.setInt32At(b + 96, f.tableDataSize);
    *this = edited;
    return true;
}

ScreenFontBlock defaultScreenFonts(int k)
{
    // The table's columns stand in the order of the size members of ScreenFontBlock; reordering
    // either one swaps sizes silently. Class 6 gives 12, 13, 13 and 11.
    const int *s = kScreenFontSizes[k];
    return {kDefaultFont, kDefaultFont, kDefaultFont, kDefaultFont, s[0], s[1], s[2], s[3]};
}

// Sets fields in place without clearing the record first, so gaps between fields, such as bytes
// 1905 to 1907, keep what they held.
void TFarbRec::setDefaults()
{
    setMainScreenColor(rgbColour(222, 230, 193));
    setInt32At(kReservedColour, rgbColour(192, 213, 218));
    setDataScreenFrameColor(rgbColour(207, 218, 163));
    setDataScreenTitleColor(rgbColour(160, 200, 211));
    setDataScreenTitleFontColor(rgbColour(0, 64, 128));
    setDataScreenDataColor(rgbColour(255, 255, 0));
    setDataScreenDataFontColor(rgbColour(0, 64, 128));
    setExpiredColor(rgbColour(255, 166, 166));
    setPanelColor(rgbColour(222, 230, 193));
    setLetteringColor(rgbColour(224, 236, 237));
    setToolBarColor(rgbColour(207, 218, 163));
    setWindowColor(rgbColour(207, 218, 163));
    setListBoxColor(rgbColour(210, 225, 227));
    setListBoxFontColor(rgbColour(128, 128, 255));
    setSumRowColor(rgbColour(192, 213, 218));
    setSelectedRowColor(rgbColour(0, 255, 0));
    setSelectedRowFontColor(rgbColour(128, 0, 0));
    setTableDataColor(rgbColour(255, 255, 0));
    setTableTitleColor(rgbColour(182, 203, 203));
    setTableDataFontColor(rgbColour(0, 0, 128));
    setTableTitleFontColor(rgbColour(0, 0, 128));
    for (int offset : kReservedTimesFonts)
        setTextAt(offset, 30, QStringLiteral("Times New Roman"));
    setListBoxFontName(QStringLiteral("Verdana"));
    setChartTitleFontName(QStringLiteral("Verdana"));
    setChartAxisFontName(QStringLiteral("Verdana"));
    for (const auto &[offset, value] : kReservedSizes)
        setInt32At(offset, value);
    setListBoxFontSize(8);
    setChartTitleFontSize(10);
    setChartAxisFontSize(8);
    setChartColor(rgbColour(192, 213, 220));
    setChartBackColor(rgbColour(235, 240, 128));
    setChartLeftWallColor(rgbColour(255, 190, 159));
    setChartBottomWallColor(rgbColour(237, 112, 149));
    setChartPositiveBarColor(rgbColour(128, 255, 128));
    setChartNegativeBarColor(rgbColour(255, 128, 255));
    setChartAxisFontColor(rgbColour(128, 0, 128));
    setChartTitleFontColor(rgbColour(255, 0, 0));
    for (int i = 0; i < 5; ++i)
        setInt32At(kReservedTensOffset + 4 * i, 10);
    for (int k = 0; k < kScreenClasses; ++k)
        setScreenFonts(k, defaultScreenFonts(k));
    // The current fonts start out equal to the block of screen class 0: titles 10, data 8, all in
    // the default font.
    setTableTitleSize(10);
    setTableDataSize(8);
    setTableTitleFont(kDefaultFont);
    setTableDataFont(kDefaultFont);
    setDataScreenTitleSize(10);
    setDataScreenDataSize(8);
    setDataScreenTitleFont(kDefaultFont);
    setDataScreenDataFont(kDefaultFont);
    for (const auto &[offset, count] : kReservedZeroInts)
        for (int i = 0; i < count; ++i)
            setInt32At(offset + 4 * i, 0);
    setTableAltRowColor(rgbColour(255, 128, 0));
    setDataScreenAltRowColor(rgbColour(255, 128, 0));
    // Size 0 makes letteringFont() use its built-in font, whatever name is stored.
    setLetteringSize(0);
    setQuickSelectColor(0);
    setQuickSelectFontColor(0);
    setQuickSelectFontSize(0);
    setMainScreenMode(0);
    setBackgroundPicture(QStringLiteral("marbl24m.bmp"));
    setLetteringFont(QString());
    setQuickSelectFont(QString());
    // The unused names get only their length byte cleared.
    for (int i = 0; i < kReservedNames; ++i)
        setBytes(*this, kReservedNamesOffset + 51 * i, QByteArray(1, '\0'));
    setDataScreenGradientEnd(rgbColour(255, 128, 0));
    setTableGradientEnd(rgbColour(255, 128, 0));
    setDataScreenTitle3D(1);
    setTableTitle3D(1);
    setDataScreenData3D(1);
    setTableData3D(1);
    setBytes(*this, kReservedTailOffset, QByteArray(kReservedTailSize, '\0'));
}

QFont letteringFont(const TFarbRec &record)
{
    // The range test comes before the sign is turned, so -size below cannot overflow. A stored 12
    // gives 12 points, while -16 gives 16 pixels.
    const QString name = record.letteringFont();
    const int size = record.letteringSize();
    QFont font;
    // A size no window can draw counts as none.
    if (size == 0 || size < -kMaxFontSize || size > kMaxFontSize || name.isEmpty()) {
        font.setFamily(QStringLiteral("Georgia"));
        font.setPixelSize(107);
    } else {
        font.setFamily(name);
        // A negative size is a height in pixels, as the font dialogs store it.
        if (size > 0)
            font.setPointSize(size);
        else
            font.setPixelSize(-size);
    }
    font.setBold(true);
    font.setItalic(true);
    return font;
}

QString backgroundPicturePath(const TFarbRec &record)
{
    return kz::datafiles::dataPath(QStringLiteral("Hintergrund"), storedFileNamePart(record.backgroundPicture()));
}

QString colourFilePath()
{
    return kz::datafiles::dataPath(kColourFileName);
}

ColourFileOutcome farben_anlegen(TFarbRec &record)
{
    ColourFileOutcome out;
    record.setDefaults();
    out.wrote = true;
    out.write = rf::writeBytes(colourFilePath(), record.bytes());
    // Read back what landed on disk; a failed write keeps the defaults in
    // memory instead of trying again.
    if (out.write)
        out.read = readRecord(colourFilePath(), record) == Read::Whole;
    // With `write` ok but `read` false, the file was written but no whole record came back;
    // `record` then still holds the defaults.
    return out;
}

ColourFileOutcome farben_lesen(TFarbRec &record)
{
    switch (readRecord(colourFilePath(), record)) {
    case Read::Whole: {
        ColourFileOutcome out;
        out.read = true;
        return out;
    }
    case Read::Missing:
        return farben_anlegen(record);
    case Read::Short:
        // The defaults may replace the short file only once keepDamagedSettings() reports success;
        // otherwise the file stays and the defaults live in memory only.
        if (keepDamagedSettings(colourFilePath()))
            return farben_anlegen(record);
        break;
    case Read::Unreadable:
        break;
    }
    // A file we cannot read may still be the user's; leave it and go on with the defaults.
    record.setDefaults();
    // Both `read` and `wrote` are false here, which tells the caller that the record matches
    // neither a file read nor a file written.
    return {};
}

ColourFileOutcome farben_speichern(const TFarbRec &record)
{
    ColourFileOutcome out;
    const QString path = colourFilePath();
    if (!rf::exists(path))
        return out;
    // `wrote` is set before the attempt, so whether the bytes reached the file must be taken from
    // `write`.
    out.wrote = true;
    out.write = rf::overwrite(path, TFarbRec::kSize, 0, record.bytes());
    return out;
}

} // namespace kz::datafiles
