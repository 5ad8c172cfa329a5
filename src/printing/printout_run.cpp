// SPDX-License-Identifier: GPL-3.0-or-later
#include "printout_run.h"

#include "platform/clock.h"
#include "platform/german_format.h"

namespace kz::printing {

namespace {

// "Drucker.drk" may hold any number; one the page cannot use prints with the
// field's default instead.
kz::datafiles::PrinterSettingsBlock usableSettings(kz::datafiles::PrinterSettingsBlock b)
{
    // The numbers after each value are the lowest and highest usable value and the default: a
    // stored line count of 5000 lies outside 0 to 1000 and becomes 50. `b` is a copy, so the
    // caller's block keeps its stored numbers.
    b.setFontSize(kz::usableStored(b.fontSize(), 1, kz::kMaxFontSize, 8));
    b.setLineWidth(kz::usableStored(b.lineWidth(), 0, 50, 1));
    b.setLinesPerPage(kz::usableStored(b.linesPerPage(), 0, 1000, 50));
    b.setLeftMargin(kz::usableStored(b.leftMargin(), -1000, 5000, 0));
    b.setLineSpacing(kz::usableStored(b.lineSpacing(), -50, 500, 2));
    return b;
}

} // namespace

QColor bandColor()
{
    return QColor(233, 231, 224);
}

// The settings are made usable once, here, and the body reads only that copy. `pages` is held by
// reference and must outlive the run; Canvas stays null until start().
PrintoutRun::PrintoutRun(PageDocument &pages, const kz::datafiles::PrinterSettingsBlock &settings, const QString &title,
                         HeaderRoutine header, const PageGeometry &geometry)
    : m_pages(pages), m_settings(usableSettings(settings)), m_title(title), m_header(std::move(header)), m_geometry(geometry)
{
}

void PrintoutRun::start()
{
    m_pages.Clear();
    m_pages.setTitle(m_title);
    // Page number, canvas and counters are set before header(), because the header routine may
    // read them and draws on Canvas.
    PageNumber = 1;
    Canvas = &m_pages.BeginPage();
    PrintedRowCount = 0;
    RowsOnPage = 0;
    PrintY = 0;
    header();
}

void PrintoutRun::header()
{
    PrintDateText = kz::de::formatDate(kz::clock::today()).left(10);
    // The header routine may be empty; then nothing sets PrintY or TitleHeight, on which the row
    // steps depend.
    if (m_header)
        m_header(*this);
}

void PrintoutRun::drawHeader(const QList<Heading> &headings, const QList<InfoText> &info)
{
    PageCanvas &c = *Canvas;
    c.Font.Bold = true;
    c.Font.Name = m_settings.fontName();
    c.Font.Size = m_settings.fontSize() + 3;
    // Measured after the font is set, as the size depends on it. TitleHeight, taken from the bold
    // title font three sizes up, later also sets the distance between rows.
    TitleWidth = c.TextWidth(m_title);
    TitleHeight = c.TextHeight(m_title);
    // Centres the title: on a page 816 wide, a title of 200 starts at 308.
    PrintX = (pageWidth() - TitleWidth) / 2;
    PrintY = MarginTop - 70;
    c.SetTextAlign(TextAlign::Left);
    c.TextOut(PrintX, PrintY, m_title);

    c.Font.Bold = false;
    c.Font.Size = m_settings.fontSize();
    c.Brush.Style = FillStyle::Solid;
    c.Brush.Color = bandColor();
    PrintX = RowOrigin();
    c.Rectangle(0, m_geometry.bandBottom, pageWidth(), m_geometry.bandTop);
    PrintY += TitleHeight + m_geometry.headingGap;
    c.Pen.Color = Qt::black;
    for (const Heading &h : headings) {
        PrintX = RowOrigin() + h.offset;
        c.SetTextAlign(h.align);
        c.TextOut(PrintX, PrintY + h.line * m_geometry.headingLineGap, h.text);
    }
    c.SetTextAlign(TextAlign::Left);

    c.Brush.Color = Qt::white;
    c.Font.Bold = false;
    PrintY += m_geometry.afterHeadings;
    for (const InfoText &t : info)
        c.TextOut(m_settings.leftMargin() + t.x, t.y, t.text);
    // Info texts stand at fixed heights and do not move PrintY. With the default geometry the
    // steps -70, 55, 10 and 5 cancel out, so PrintY ends at MarginTop + TitleHeight.
    PrintY += m_geometry.afterInfo;
}

void PrintoutRun::rowStep()
{
    ++RowsOnPage;
    ++PrintedRowCount;
    PrintX = RowOrigin();
    // With spacing 2, TitleHeight 20 and rowLift 4, the next row stands 18 lower.
    PrintY += m_settings.lineSpacing() + TitleHeight - m_geometry.rowLift;
    PrintX += 10;
}

void PrintoutRun::cell(int offset, const QString &text, TextAlign align)
{
    // Counted from the row origin, not from the cell before, so cells can be drawn in any order.
    PrintX = RowOrigin() + offset;
    Canvas->SetTextAlign(align);
    Canvas->TextOut(PrintX, PrintY, text);
    Canvas->SetTextAlign(TextAlign::Left);
}

void PrintoutRun::separators()
{
    PageCanvas &c = *Canvas;
    c.Brush.Style = FillStyle::Solid;
    c.Brush.Color = Qt::black;
    c.Pen.Color = Qt::black;
    for (int offset : m_geometry.separators) {
        const int x = MarginLeft - 90 + offset;
        c.Rectangle(x, PrintY - 5, x + 1, PrintY + 40);
    }
    c.Brush.Color = Qt::white;
}

void PrintoutRun::afterRecord()
{
    // Only rowStep raises RowsOnPage, so records that print nothing do not fill the page. The test
    // comes after the row: with 50 lines, the 50th row already opens the next page, and a limit of
    // 0 opens one on every call.
    if (RowsOnPage < m_settings.linesPerPage())
        return;
    m_pages.EndPage();
    // Canvas must point to the new page before header() draws. PrintedRowCount runs on across
    // pages.
    Canvas = &m_pages.BeginPage();
    Canvas->Font.Name = m_settings.fontName();
    Canvas->Font.Size = m_settings.fontSize();
    PrintX = RowOrigin();
    ++PageNumber;
    RowsOnPage = 0;
    header();
}

void PrintoutRun::closingBand()
{
    PageCanvas &c = *Canvas;
    c.Brush.Style = FillStyle::Solid;
    c.Brush.Color = bandColor();
    c.Pen.Color = Qt::black;
    PrintY += lineStep();
    c.Rectangle(0, PrintY, pageWidth(), PrintY + m_geometry.closingBandHeight);
    // Counted from the band's top edge: with the default 10 and a height of 30 the totals line
    // stands inside the band.
    PrintY += m_geometry.afterClosingBand;
    c.Font.Bold = m_geometry.boldTotals;
    PrintX = RowOrigin();
}

void PrintoutRun::finish()
{
    m_pages.EndPage();
}

} // namespace kz::printing
