// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic column widths and the measuring parts of the cell drawing.
#include "grid/grid_core.h"
#include "grid_fixture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using namespace kz::grid;
using kz::test::fillGrid;

namespace {

// 500 pixels wide, one fixed column 6 pixels wide and two data columns
// whose widest texts (with the Distance blank) measure 100 and 150.
void workedExample(FilterGridCore &g)
{
    g.SetTextMetrics(kz::test::tenPixelsPerChar());
    g.SetControlSize(500, 200);
    fillGrid(g, {QStringLiteral("|Monat|Kosten"), QStringLiteral("1|123456789|12345678901234"),
                 QStringLiteral("2|Mai|7,50 €")});
    g.SetColWidths(0, 6);
}

// A character is as wide as its font's point size; `measures` counts every
// text measured.
kz::grid::TextMetrics countedPointSizeMetrics(int &measures)
{
    kz::grid::TextMetrics metrics = kz::test::tenPixelsPerChar();
    metrics.Width = [&measures](const QFont &font, const QString &line) {
        ++measures;
        return int(line.size()) * font.pointSize();
    };
    return metrics;
}

} // namespace

TEST(ColSetMaxWidths, WorkedExampleSpreadsTheRestOverTheMeasuredColumns)
{
    FilterGridCore g;
    workedExample(g);
    EXPECT_EQ(g.ColSetMaxWidths(false, false, true), 486);
    EXPECT_EQ(g.ColWidths(0), 6);
    EXPECT_EQ(g.ColWidths(1), 218);
    EXPECT_EQ(g.ColWidths(2), 268);
}

TEST(ColSetMaxWidths, WithoutStretchOrWithTooLittleRoomWidthsStayMeasured)
{
    struct Case
    {
        const char *name;
        int controlWidth;
        bool stretch;
        int result;
    };
    // base 14 + data 250: room 266 leaves extra 2, which is not more than the two columns.
    const Case cases[] = {{"no stretch", 500, false, 250},
                          {"extra equals column count", 266, true, 250},
                          {"narrower than the data", 100, true, 250}};
    for (const Case &c : cases) {
        FilterGridCore g;
        workedExample(g);
        g.SetControlSize(c.controlWidth, 200);
        EXPECT_EQ(g.ColSetMaxWidths(false, false, c.stretch), c.result) << c.name;
        EXPECT_EQ(g.ColWidths(1), 100) << c.name;
        EXPECT_EQ(g.ColWidths(2), 150) << c.name;
    }
}

TEST(ColSetMaxWidths, ColInfoSetAppliesFixedWidthsAndMeasuresTheRest)
{
    FilterGridCore g;
    workedExample(g);
    g.ColInfo_Create(1)->Width = 90; // fixed width: not measured
    g.ColInfo_Create(2)->Width = 0;  // measured
    g.ColInfo_Set(-1);
    // Column 0 has no settings and is measured too ("1 " is 20 wide); it counts
    // among the measured columns, but only scrollable ones get the extra room:
    // 500 - (8 + 20) - (90 + 150) = 232, divided by 2 gives 116 for column 2.
    EXPECT_EQ(g.ColWidths(0), 20);
    EXPECT_EQ(g.ColWidths(1), 90);
    EXPECT_EQ(g.ColWidths(2), 266);
}

TEST(ColSetMaxWidths, WordBreakColumnsMeasureTheirWidestWordAndLine)
{
    FilterGridCore g;
    g.SetTextMetrics(kz::test::tenPixelsPerChar());
    fillGrid(g, {QStringLiteral("|Notiz"), QString::fromUtf8("|Zähler neu¯abgelesen am")});
    g.ColInfo_Create(1)->DatAlign = 36 + 16;
    g.ColSetMaxWidths(false, false, false);
    // Every word stands on its own line in the 2-pixel measuring rectangle.
    EXPECT_EQ(g.ColWidths(1), 90);
}

TEST(ColSetMaxWidths, ColumnFontsCarryOnAndEachTextIsMeasuredOncePerFont)
{
    // Ten pixels per character at 10 points, counting every measure.
    int measures = 0;
    const kz::grid::TextMetrics metrics = countedPointSizeMetrics(measures);
    FilterGridCore g;
    g.SetTextMetrics(metrics);
    fillGrid(g, {QStringLiteral("|A|B|C"), QStringLiteral("1|Mai|Mai|Mai"), QStringLiteral("2|Mai|Juni|Mai")});
    g.ColInfo_Create(1)->TitFont = ColFont{QFont(QStringLiteral("Sans"), 20)};
    g.ColInfo_Create(3)->DatFont = ColFont{QFont(QStringLiteral("Sans"), 5)};
    g.ColSetMaxWidths(false, false, false);
    // Column 1's title font measures its data and column 2; column 3's data
    // has a font of its own, its title still the one in force before.
    EXPECT_EQ(g.ColWidths(1), 80);  // "Mai " at 20
    EXPECT_EQ(g.ColWidths(2), 100); // "Juni " at 20
    EXPECT_EQ(g.ColWidths(3), 40);  // "C " at 20; "Mai " at 5 is 20
    // "A ", "Mai ", "B ", "Juni ", "C " at 20 and "Mai " at 5.
    EXPECT_EQ(measures, 6);
}

TEST(ColSetMaxWidths, ALaterPassMeasuresOnlyWhatChanged)
{
    int measures = 0;
    const kz::grid::TextMetrics metrics = countedPointSizeMetrics(measures);
    FilterGridCore g;
    g.SetTextMetrics(metrics);
    fillGrid(g, {QStringLiteral("|A|B"), QStringLiteral("1|Mai|7"), QStringLiteral("2|Juni|12")});
    for (int c : {1, 2}) {
        TColInfo *info = g.ColInfo_Create(c);
        info->TitFont = info->DatFont = ColFont{QFont(QStringLiteral("Sans"), 10)};
    }
    g.ColSetMaxWidths(false, false, false);

    struct Step
    {
        const char *name;
        std::function<void()> change;
        int measures;
        int width1;
        int width2;
    };
    const Step steps[] = {
        {"nothing", [] {}, 0, 50, 30},
        {"colours", [&] { g.SetColor(0x00FF00); }, 0, 50, 30},
        {"sort", [&] { g.Sortiere(QStringLiteral("2;"), false, 0, true); }, 0, 50, 30},
        // Every column again, each of the six texts once.
        {"a cell", [&] { g.SetCells(2, 1, QStringLiteral("1234")); }, 6, 50, 50},
        // Column 1 alone: "A " at 10, "Mai " and "Juni " at 20.
        {"a font", [&] { g.GetColInfo(1)->DatFont->Font.setPointSize(20); }, 3, 100, 50},
    };
    for (const Step &step : steps) {
        step.change();
        measures = 0;
        g.ColSetMaxWidths(false, false, false);
        EXPECT_EQ(measures, step.measures) << step.name;
        EXPECT_EQ(g.ColWidths(1), step.width1) << step.name;
        EXPECT_EQ(g.ColWidths(2), step.width2) << step.name;
    }
}

TEST(ColSetMaxWidths, RealFontsMeasureAsTheirFontMetrics)
{
    // Whether a text is put together from its characters or shaped whole,
    // the widths are those of QFontMetrics.
    const QStringList texts = {QStringLiteral("1.234,56 €"),
                               QStringLiteral("Verbrauch/kWh"),
                               QStringLiteral("AVATAR To"),
                               QStringLiteral("ffi office"),
                               QStringLiteral("m³"),
                               QStringLiteral("31.12.2023"),
                               QStringLiteral("-12,5"),
                               QStringLiteral(" "),
                               QString()};
    QFont bold(QStringLiteral("Tahoma"), 9);
    bold.setBold(true);
    QFont wide(QStringLiteral("Courier New"));
    wide.setPixelSize(17);
    const TextMetrics metrics = fontTextMetrics();
    for (const QFont &font : {QFont(), bold, wide}) {
        const auto width = widthInFont(metrics, font);
        const QFontMetrics fm(font);
        for (int pass = 0; pass < 2; ++pass)
            for (const QString &text : texts)
                EXPECT_EQ(width(text), fm.horizontalAdvance(text))
                    << font.family().toStdString() << ": " << text.toStdString();
    }
}

TEST(SortIcon, SizesAndTriangle)
{
    TSortIcon icon;
    EXPECT_EQ(icon.SizeStr(), QStringLiteral("  "));
    icon.Size = siSize_L;
    EXPECT_EQ(icon.SizeStr(), QStringLiteral("   "));
    const QRect cell(0, 0, 100, 24);
    const QRect down = icon.Triangle(24, cell, sdAbsteigend).boundingRect();
    // QRect spans pixels: 8 high and 8 wide means corner points 8 apart.
    EXPECT_EQ(down.height() - 1, 8);
    EXPECT_EQ(down.width() - 1, 8);
    EXPECT_EQ(down.right(), 98);
    EXPECT_EQ(down.top(), 2);
    icon.Size = siSize_S;
    EXPECT_EQ(icon.Triangle(24, cell, sdAufsteigend).boundingRect().height() - 1, 4);
}

TEST(DrawCell, SortedTitleWiderThanItsColumnWidensItFirst)
{
    FilterGridCore g;
    g.SetTextMetrics(kz::test::tenPixelsPerChar());
    fillGrid(g, {QStringLiteral("Nr|Verbrauch"), QStringLiteral("1|5")});
    g.ColInfo_Create(1);
    g.SetColWidths(1, 80);
    g.Sortiere(QStringLiteral("1;"), false, 0, true);
    QImage image(200, 50, QImage::Format_RGB32);
    QPainter painter(&image);
    g.DrawCell(painter, 1, 0, QRect(0, 0, 80, 24), gdFixed);
    // " Verbrauch " and the room of a size-M arrow.
    EXPECT_EQ(g.ColWidths(1), 130);
}

TEST(DrawCell, WordBreakCellGrowsItsRowToTheLines)
{
    FilterGridCore g;
    g.SetTextMetrics(kz::test::tenPixelsPerChar());
    fillGrid(g, {QStringLiteral("Nr|Text"), QString::fromUtf8("1|oben¯unten")});
    g.ColInfo_Create(1)->DatAlign = 36 + 16;
    g.SetColWidths(1, 200);
    QImage image(300, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    g.DrawCell(painter, 1, 1, QRect(0, 0, 200, 24), {});
    EXPECT_EQ(g.RowHeights(1), 32);
    EXPECT_EQ(layoutText(g.Metrics(), QFont(), QStringLiteral("oben\nunten"), 52, 200),
              QStringList({QStringLiteral("oben"), QStringLiteral("unten")}));
}

TEST(DrawCell, ObjectCellsGoToTheHookWithTheTextAsDrawn)
{
    struct Case
    {
        QString cell;
        QString drawn;
    };
    // Distance 1 puts a blank on each side; a control character at the start gives one blank.
    const Case cases[] = {{QString(), QStringLiteral("  ")},
                          {QStringLiteral("\t"), QStringLiteral(" ")},
                          {QStringLiteral("Ja"), QStringLiteral(" Ja ")}};
    for (const Case &c : cases) {
        FilterGridCore g;
        g.SetTextMetrics(kz::test::tenPixelsPerChar());
        g.ColInfo_Create(1)->Typ = u'O';
        g.SetCells(1, 1, c.cell);
        QString seen;
        QRect rect;
        g.TypObjectProc = [&](FilterGridCore *, int &, TGridCanvas &can, int, int, QRect &ARect, const QString &S,
                              TGridDrawState) {
            seen = S;
            rect = ARect;
            can.Painter->fillRect(ARect, Qt::blue);
        };
        QImage image(100, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        g.DrawCell(painter, 1, 1, QRect(10, 5, 60, 24), {});
        painter.end();
        EXPECT_EQ(seen, c.drawn);
        EXPECT_EQ(rect, QRect(10, 5, 60, 24));
        EXPECT_EQ(image.pixel(40, 15), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(80, 15), qRgb(255, 255, 255));
    }
}
