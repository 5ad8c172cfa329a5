// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/record_bytes.h"
#include "platform/record_file.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

// "farben.frb": every colour and font of the program in one 1976-byte record,
// with one block of data-screen and table fonts per screen class. Colours are
// int32 red + 256 · green + 65536 · blue; a value with the high byte set names
// a system colour. Text setters return false (and write nothing) for a
// character Windows-1252 cannot hold; longer texts are cut.
namespace kz::datafiles {

inline const QString kColourFileName = QStringLiteral("farben.frb");

constexpr std::int32_t rgbColour(int red, int green, int blue)
{
    return std::int32_t(red & 0xFF) | std::int32_t(green & 0xFF) << 8 | std::int32_t(blue & 0xFF) << 16;
}
// The stored colour as a QColor; a system colour (high byte set) gives `systemColour`.
QColor toQColor(std::int32_t stored, const QColor &systemColour = QColor());
std::int32_t fromQColor(const QColor &colour);

// The data-screen and table fonts of one screen class (100 bytes in the record).
struct ScreenFontBlock
{
    QString dataScreenDataFont;
    QString dataScreenTitleFont;
    QString tableTitleFont;
    QString tableDataFont;
    std::int32_t dataScreenDataSize = 0;
    std::int32_t dataScreenTitleSize = 0;
    std::int32_t tableTitleSize = 0;
    std::int32_t tableDataSize = 0;
    bool operator==(const ScreenFontBlock &) const = default;
};

// The eight screen classes: 0/1 exactly 800 × 600, 2/3 at least 1024 × 768,
// 4/5 at least 1280 × 1024, 6/7 at least 1600 × 1200; the odd class of each
// pair for more than 96 pixels per inch. Anything else counts as 1280 × 1024.
inline constexpr int kScreenClasses = 8;
int screenClass(int width, int height, int pixelsPerInch);
// The class of the screen the program runs on (kz::services::screen()).
int currentScreenClass();

class TFarbRec : public FixedRecord<1976>
{
public:
    static TFarbRec fromBytes(const QByteArray &stored) { return kz::recordFromBytes<TFarbRec>(stored); }

    // 0: main-window background when MainScreenMode is not 0.
    std::int32_t mainScreenColor() const { return int32At(0); }
    void setMainScreenColor(std::int32_t v) { setInt32At(0, v); }
    // 8: panels framing the data screen.
    std::int32_t dataScreenFrameColor() const { return int32At(8); }
    void setDataScreenFrameColor(std::int32_t v) { setInt32At(8, v); }
    // 12: title cells of the data screen.
    std::int32_t dataScreenTitleColor() const { return int32At(12); }
    void setDataScreenTitleColor(std::int32_t v) { setInt32At(12, v); }
    // 16: title font of the data screen.
    std::int32_t dataScreenTitleFontColor() const { return int32At(16); }
    void setDataScreenTitleFontColor(std::int32_t v) { setInt32At(16, v); }
    // 20: data cells of the data screen.
    std::int32_t dataScreenDataColor() const { return int32At(20); }
    void setDataScreenDataColor(std::int32_t v) { setInt32At(20, v); }
    // 24: data font of the data screen.
    std::int32_t dataScreenDataFontColor() const { return int32At(24); }
    void setDataScreenDataFontColor(std::int32_t v) { setInt32At(24, v); }
    // 28: expired appointments and negative values.
    std::int32_t expiredColor() const { return int32At(28); }
    void setExpiredColor(std::int32_t v) { setInt32At(28, v); }
    // 32: inner panels and group boxes; start of the chart background.
    std::int32_t panelColor() const { return int32At(32); }
    void setPanelColor(std::int32_t v) { setInt32At(32, v); }
    // 36: the main window's title lettering.
    std::int32_t letteringColor() const { return int32At(36); }
    void setLetteringColor(std::int32_t v) { setInt32At(36, v); }
    // 40: the main window's tool bar.
    std::int32_t toolBarColor() const { return int32At(40); }
    void setToolBarColor(std::int32_t v) { setInt32At(40, v); }
    // 44: dialog windows and their outer panels.
    std::int32_t windowColor() const { return int32At(44); }
    void setWindowColor(std::int32_t v) { setInt32At(44, v); }
    // 48: pick-list boxes in dialogs.
    std::int32_t listBoxColor() const { return int32At(48); }
    void setListBoxColor(std::int32_t v) { setInt32At(48, v); }
    // 52: font of the pick-list boxes.
    std::int32_t listBoxFontColor() const { return int32At(52); }
    void setListBoxFontColor(std::int32_t v) { setInt32At(52, v); }
    // 56: stored only.
    std::int32_t sumRowColor() const { return int32At(56); }
    void setSumRowColor(std::int32_t v) { setInt32At(56, v); }
    // 60: selected row of table grids.
    std::int32_t selectedRowColor() const { return int32At(60); }
    void setSelectedRowColor(std::int32_t v) { setInt32At(60, v); }
    // 64: font of the selected or focused row.
    std::int32_t selectedRowFontColor() const { return int32At(64); }
    void setSelectedRowFontColor(std::int32_t v) { setInt32At(64, v); }
    // 68: data cells of table windows (and every second row when alternating is off).
    std::int32_t tableDataColor() const { return int32At(68); }
    void setTableDataColor(std::int32_t v) { setInt32At(68, v); }
    // 72: title cells of table windows.
    std::int32_t tableTitleColor() const { return int32At(72); }
    void setTableTitleColor(std::int32_t v) { setInt32At(72, v); }
    // 76: data font of table windows.
    std::int32_t tableDataFontColor() const { return int32At(76); }
    void setTableDataFontColor(std::int32_t v) { setInt32At(76, v); }
    // 80: title font of table windows.
    std::int32_t tableTitleFontColor() const { return int32At(80); }
    void setTableTitleFontColor(std::int32_t v) { setInt32At(80, v); }
    // 146: font of the pick-list boxes.
    QString listBoxFontName() const { return textAt(146, 30); }
    bool setListBoxFontName(const QString &v) { return setTextAt(146, 30, v); }
    // 177: chart title font (colour window preview only).
    QString chartTitleFontName() const { return textAt(177, 30); }
    bool setChartTitleFontName(const QString &v) { return setTextAt(177, 30, v); }
    // 208: chart axis title and foot text font (preview only).
    QString chartAxisFontName() const { return textAt(208, 30); }
    bool setChartAxisFontName(const QString &v) { return setTextAt(208, 30, v); }
    // 252: size of the pick-list font.
    std::int32_t listBoxFontSize() const { return int32At(252); }
    void setListBoxFontSize(std::int32_t v) { setInt32At(252, v); }
    // 256: chart title size (preview only).
    std::int32_t chartTitleFontSize() const { return int32At(256); }
    void setChartTitleFontSize(std::int32_t v) { setInt32At(256, v); }
    // 260: axis title and foot text size (preview only).
    std::int32_t chartAxisFontSize() const { return int32At(260); }
    void setChartAxisFontSize(std::int32_t v) { setInt32At(260, v); }
    // 264: the chart control; end of the chart background gradient.
    std::int32_t chartColor() const { return int32At(264); }
    void setChartColor(std::int32_t v) { setInt32At(264, v); }
    // 268: the chart's plot area.
    std::int32_t chartBackColor() const { return int32At(268); }
    void setChartBackColor(std::int32_t v) { setInt32At(268, v); }
    // 272: the chart's left wall.
    std::int32_t chartLeftWallColor() const { return int32At(272); }
    void setChartLeftWallColor(std::int32_t v) { setInt32At(272, v); }
    // 276: the chart's bottom wall.
    std::int32_t chartBottomWallColor() const { return int32At(276); }
    void setChartBottomWallColor(std::int32_t v) { setInt32At(276, v); }
    // 280: bars and points of zero or more.
    std::int32_t chartPositiveBarColor() const { return int32At(280); }
    void setChartPositiveBarColor(std::int32_t v) { setInt32At(280, v); }
    // 284: bars and points below zero.
    std::int32_t chartNegativeBarColor() const { return int32At(284); }
    void setChartNegativeBarColor(std::int32_t v) { setInt32At(284, v); }
    // 288: axis title and foot text colour (preview only).
    std::int32_t chartAxisFontColor() const { return int32At(288); }
    void setChartAxisFontColor(std::int32_t v) { setInt32At(288, v); }
    // 292: chart title, foot text and left-axis title.
    std::int32_t chartTitleFontColor() const { return int32At(292); }
    void setChartTitleFontColor(std::int32_t v) { setInt32At(292, v); }
    // 1116: current title font size of table windows (the current fonts are copies of the block of the screen class
    // last edited).
    std::int32_t tableTitleSize() const { return int32At(1116); }
    void setTableTitleSize(std::int32_t v) { setInt32At(1116, v); }
    // 1120: current data font size of table windows.
    std::int32_t tableDataSize() const { return int32At(1120); }
    void setTableDataSize(std::int32_t v) { setInt32At(1120, v); }
    // 1124: current title font of table windows.
    QString tableTitleFont() const { return textAt(1124, 20); }
    bool setTableTitleFont(const QString &v) { return setTextAt(1124, 20, v); }
    // 1145: current data font of table windows.
    QString tableDataFont() const { return textAt(1145, 20); }
    bool setTableDataFont(const QString &v) { return setTextAt(1145, 20, v); }
    // 1168: current title font size of the data screen.
    std::int32_t dataScreenTitleSize() const { return int32At(1168); }
    void setDataScreenTitleSize(std::int32_t v) { setInt32At(1168, v); }
    // 1172: current data font size of the data screen.
    std::int32_t dataScreenDataSize() const { return int32At(1172); }
    void setDataScreenDataSize(std::int32_t v) { setInt32At(1172, v); }
    // 1176: current title font of the data screen.
    QString dataScreenTitleFont() const { return textAt(1176, 20); }
    bool setDataScreenTitleFont(const QString &v) { return setTextAt(1176, 20, v); }
    // 1197: current data font of the data screen.
    QString dataScreenDataFont() const { return textAt(1197, 20); }
    bool setDataScreenDataFont(const QString &v) { return setTextAt(1197, 20, v); }
    // 1264: every second table row when TableAltRowsOn.
    std::int32_t tableAltRowColor() const { return int32At(1264); }
    void setTableAltRowColor(std::int32_t v) { setInt32At(1264, v); }
    // 1268: every second data-screen row when DataScreenAltRowsOn.
    std::int32_t dataScreenAltRowColor() const { return int32At(1268); }
    void setDataScreenAltRowColor(std::int32_t v) { setInt32At(1268, v); }
    // 1272: size of the title lettering; 0 keeps the designed one.
    std::int32_t letteringSize() const { return int32At(1272); }
    void setLetteringSize(std::int32_t v) { setInt32At(1272, v); }
    // 1276: the quick-select lists; 0 becomes R 196, G 200, B 200 on the main window.
    std::int32_t quickSelectColor() const { return int32At(1276); }
    void setQuickSelectColor(std::int32_t v) { setInt32At(1276, v); }
    // 1280: font of the quick-select lists; 0 becomes -1 on the main window.
    std::int32_t quickSelectFontColor() const { return int32At(1280); }
    void setQuickSelectFontColor(std::int32_t v) { setInt32At(1280, v); }
    // 1284: font size of the quick-select lists.
    std::int32_t quickSelectFontSize() const { return int32At(1284); }
    void setQuickSelectFontSize(std::int32_t v) { setInt32At(1284, v); }
    // 1300: 0 the tiled BackgroundPicture, else the plain MainScreenColor.
    std::int32_t mainScreenMode() const { return int32At(1300); }
    void setMainScreenMode(std::int32_t v) { setInt32At(1300, v); }
    // 1344: file name of the background picture in "Hintergrund/".
    QString backgroundPicture() const { return textAt(1344, 50); }
    bool setBackgroundPicture(const QString &v) { return setTextAt(1344, 50, v); }
    // 1395: font of the title lettering; empty keeps the designed one.
    QString letteringFont() const { return textAt(1395, 50); }
    bool setLetteringFont(const QString &v) { return setTextAt(1395, 50, v); }
    // 1446: font of the quick-select lists; empty becomes "Georgia" on the main window.
    QString quickSelectFont() const { return textAt(1446, 50); }
    bool setQuickSelectFont(const QString &v) { return setTextAt(1446, 50, v); }
    // 1908: end of the data screen's gradient.
    std::int32_t dataScreenGradientEnd() const { return int32At(1908); }
    void setDataScreenGradientEnd(std::int32_t v) { setInt32At(1908, v); }
    // 1912: end of the table windows' gradient.
    std::int32_t tableGradientEnd() const { return int32At(1912); }
    void setTableGradientEnd(std::int32_t v) { setInt32At(1912, v); }
    // 1916: 1: data-screen titles as a gradient.
    std::int32_t dataScreenTitle3D() const { return int32At(1916); }
    void setDataScreenTitle3D(std::int32_t v) { setInt32At(1916, v); }
    // 1920: 1: table titles as a gradient.
    std::int32_t tableTitle3D() const { return int32At(1920); }
    void setTableTitle3D(std::int32_t v) { setInt32At(1920, v); }
    // 1924: 1: data-screen data cells as a gradient too.
    std::int32_t dataScreenData3D() const { return int32At(1924); }
    void setDataScreenData3D(std::int32_t v) { setInt32At(1924, v); }
    // 1928: 1: table data cells as a gradient too.
    std::int32_t tableData3D() const { return int32At(1928); }
    void setTableData3D(std::int32_t v) { setInt32At(1928, v); }

    // Block k (0..7) of ScreenFonts at 316 + 100·k.
    static constexpr int kScreenFontsOffset = 316;
    static constexpr int kScreenFontBlockSize = 100;
    ScreenFontBlock screenFonts(int screenClass) const;
    // False (nothing written) when a font name cannot be stored.
    bool setScreenFonts(int screenClass, const ScreenFontBlock &block);

    // Every default the file is created with; bytes without a default stay.
    void setDefaults();
};

// The defaults of each screen class's font block.
ScreenFontBlock defaultScreenFonts(int screenClass);

// The title lettering's font: LetteringFont in LetteringSize points, bold
// italic; a size of 0 or an empty name keeps the designed Georgia, 107 px.
QFont letteringFont(const TFarbRec &record);

// The main window's background picture: DataFolder + "Hintergrund/" + the
// stored name's file-name part; empty when none is stored.
QString backgroundPicturePath(const TFarbRec &record);

// DataFolder + "farben.frb".
QString colourFilePath();

// What a colour-file routine did. `write` is ok when nothing had to be written.
struct ColourFileOutcome
{
    bool read = false;  // record 0 came from the file
    bool wrote = false; // the file was (re)written with the defaults
    kz::recordfile::WriteResult write;
};

// Loads record 0 of "farben.frb"; a missing or short file is rewritten with
// the defaults. A file that exists but cannot be read is left alone and the
// record takes the defaults in memory.
ColourFileOutcome farben_lesen(TFarbRec &record);
// Fills the record with the defaults, rewrites "farben.frb" with it and reads
// it back. A failed write keeps the defaults in memory and is returned.
ColourFileOutcome farben_anlegen(TFarbRec &record);
// Overwrites record 0 of an existing "farben.frb" (bytes behind it stay); a
// missing file is not created and the changes stay in memory (wrote false).
ColourFileOutcome farben_speichern(const TFarbRec &record);

} // namespace kz::datafiles
