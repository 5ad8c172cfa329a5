// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFlags>
#include <QFont>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPainter;

// Value types the table control shares with the windows that fill it:
// colour values, grid options and draw states, the drawing surface handed to
// the hooks, and the text measuring that drawing and column widths rely on.
namespace kz::grid {

// A colour as the program stores it: red + 256 * green + 65536 * blue with the
// high byte 0, or a system colour with the high byte set (FF, or 80 in older
// texts) and the system colour index in the low byte.
using TColor = qint32;

constexpr TColor sysColor(int index)
{
    return TColor(0xFF000000u | quint32(index & 0xFF));
}

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clScrollBar = sysColor(0);
inline constexpr TColor clBackground = sysColor(1);
inline constexpr TColor clActiveCaption = sysColor(2);
inline constexpr TColor clInactiveCaption = sysColor(3);
inline constexpr TColor clMenu = sysColor(4);
inline constexpr TColor clWindow = sysColor(5);
inline constexpr TColor clWindowFrame = sysColor(6);
inline constexpr TColor clMenuText = sysColor(7);
inline constexpr TColor clWindowText = sysColor(8);
inline constexpr TColor clCaptionText = sysColor(9);
inline constexpr TColor clActiveBorder = sysColor(10);
inline constexpr TColor clInactiveBorder = sysColor(11);
inline constexpr TColor clAppWorkSpace = sysColor(12);
inline constexpr TColor clHighlight = sysColor(13);
inline constexpr TColor clHighlightText = sysColor(14);
inline constexpr TColor clBtnFace = sysColor(15);
inline constexpr TColor clBtnShadow = sysColor(16);
inline constexpr TColor clGrayText = sysColor(17);
inline constexpr TColor clBtnText = sysColor(18);
inline constexpr TColor clInactiveCaptionText = sysColor(19);
inline constexpr TColor clBtnHighlight = sysColor(20);
inline constexpr TColor cl3DDkShadow = sysColor(21);
inline constexpr TColor cl3DLight = sysColor(22);
inline constexpr TColor clInfoText = sysColor(23);
inline constexpr TColor clInfoBk = sysColor(24);
inline constexpr TColor clHotLight = sysColor(26);
inline constexpr TColor clGradientActiveCaption = sysColor(27);
inline constexpr TColor clGradientInactiveCaption = sysColor(28);
inline constexpr TColor clMenuHighlight = sysColor(29);
inline constexpr TColor clMenuBar = sysColor(30);

// Reads a colour text: a colour name ("clBtnFace", any case), a decimal
// number or a hexadecimal one written "$FF0000" or "0xFF0000"; blanks around
// are ignored. Nothing for any other text.
std::optional<TColor> colorFromText(const QString &text);
// The colour value of an RGB colour.
TColor rgbToColor(QRgb rgb);

// Grid options of the platform grid.
enum TGridOption {
    goFixedVertLine = 0x0001,
    goFixedHorzLine = 0x0002,
    goVertLine = 0x0004,
    goHorzLine = 0x0008,
    goRangeSelect = 0x0010,
    goDrawFocusSelected = 0x0020,
    goRowSizing = 0x0040,
    goColSizing = 0x0080,
    goRowMoving = 0x0100,
    goColMoving = 0x0200,
    goEditing = 0x0400,
    goTabs = 0x0800,
    goRowSelect = 0x1000,
    goAlwaysShowEditor = 0x2000,
    goThumbTracking = 0x4000,
    goFixedColClick = 0x8000,  // title cells show the pressed state
    goFixedHotTrack = 0x10000, // title cells show the hot state under the mouse
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridOptions)

inline constexpr TGridOptions kDefaultGridOptions{goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                                                  goRangeSelect};

enum TGridDrawingStyle { gdsClassic, gdsThemed, gdsGradient };

// The draw state of one cell.
enum TGridDrawStateFlag {
    gdSelected = 0x01,
    gdFocused = 0x02,
    gdFixed = 0x04,
    gdRowSelected = 0x08,
    gdHotTrack = 0x10,
    gdPressed = 0x20,
};
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)

// A rectangle of cells, corners included.
struct TGridRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const TGridRect &, const TGridRect &) = default;
};

// A font with the colour its text is drawn in.
struct ColFont
{
    QFont Font;
    TColor Color = clWindowText;
};

// The drawing surface of one cell as the hooks see it: the hooks change the
// font (colour, style) and the brush colour; the grid draws the cell after.
// Painter is set while a cell is drawn (TypObjectProc draws on it).
struct TGridCanvas
{
    QPainter *Painter = nullptr;
    QFont Font;
    TColor FontColor = clWindowText;
    TColor BrushColor = clWindow;
    bool BrushClear = false; // after a gradient fill: text and arrow leave it visible
};

// Measures one line of text in a font. The grid lays out wrapped and
// multi-line texts itself on top of it, so tests can put fixed metrics in.
struct TextMetrics
{
    std::function<int(const QFont &font, const QString &line)> Width;
    std::function<int(const QFont &font)> LineHeight;
    // Optional: a width measure bound to one font, for passes over many texts
    // in few fonts; without it such a pass calls Width.
    std::function<std::function<int(const QString &line)>(const QFont &font)> WidthInFont;
};
// The width measure of one font: WidthInFont's, else Width with the font bound.
std::function<int(const QString &line)> widthInFont(const TextMetrics &metrics, const QFont &font);
// Metrics of the real fonts (QFontMetrics).
TextMetrics fontTextMetrics();

// Text-format flags of the alignment values.
inline constexpr int kAlignCenter = 1;
inline constexpr int kAlignRight = 2;
inline constexpr int kAlignVCenter = 4;
inline constexpr int kWordBreak = 16;
inline constexpr int kSingleLine = 32;
inline constexpr int kCalcRect = 1024;
inline constexpr int kNoPrefix = 2048;
inline constexpr int kDefaultAlign = 36; // single line, vertically centred, left
// The three alignments the table windows give their cells.
inline constexpr int kCellAlignLeft = kSingleLine | kAlignVCenter;
inline constexpr int kCellAlignCentre = kCellAlignLeft | kAlignCenter;
inline constexpr int kCellAlignRight = kCellAlignLeft | kAlignRight;

// Lines of a text as drawn with these alignment flags into a rectangle
// `width` pixels wide: line breaks split lines unless the flags say single
// line without word break; with word break, words that pass the right edge
// go to the next line (a word wider than the rectangle stands alone).
QStringList layoutText(const TextMetrics &metrics, const QFont &font, const QString &text, int flags, int width);
// The size of the laid-out text as the calculate mode of the text drawing
// gives it: the widest line, and the line count times the line height.
struct TextExtent
{
    int width = 0;
    int height = 0;
};
TextExtent measureText(const TextMetrics &metrics, const QFont &font, const QString &text, int flags, int width);

} // namespace kz::grid
