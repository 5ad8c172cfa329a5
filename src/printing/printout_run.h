// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/settings_files.h"
#include "printing/page_model.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

// The page model every printout of the preview follows: start, page header
// with the centred title and the band of column headings, a row step per
// printed row, the page break after LinesPerPage rows, the closing band and
// its totals. A printout supplies its header texts and cells; its own
// geometry departs from the defaults through PageGeometry.
namespace kz::printing {

// The colour of the header and closing bands (red 233, green 231, blue 224).
QColor bandColor();

struct PageGeometry
{
    int bandTop = 90;
    int bandBottom = 120;
    // The headings stand TitleHeight + this below the title line.
    int headingGap = 55;
    // A second heading line stands this far below the first.
    int headingLineGap = 15;
    // Added after the headings, before the info block.
    int afterHeadings = 10;
    // Added after the info block.
    int afterInfo = 5;
    int closingBandHeight = 30;
    // Added after the closing band, before the totals line.
    int afterClosingBand = 10;
    bool boldTotals = true;
    // A row stands LineSpacing + TitleHeight - rowLift below the one before.
    int rowLift = 4;
    // Vertical rules through every row, at these offsets from MarginLeft - 90
    // (the block's LeftMargin does not move them).
    QList<int> separators;
};

// A column heading at RowOrigin + offset on heading line 0 or 1.
struct Heading
{
    int offset = 0;
    QString text;
    int line = 0;
    TextAlign align = TextAlign::Left; // right: the heading ends at its point
};

// A text of the info block at a fixed place; x counts from the block's LeftMargin.
struct InfoText
{
    int x = 0;
    int y = 0;
    QString text;
};

class PrintoutRun
{
public:
    // Draws the header of one page: sets UnitText, then calls drawHeader.
    using HeaderRoutine = std::function<void(PrintoutRun &)>;

    PrintoutRun(PageDocument &pages, const kz::datafiles::PrinterSettingsBlock &settings, const QString &title,
                HeaderRoutine header, const PageGeometry &geometry = {});

    // The state the header and body share, in page units.
    PageCanvas *Canvas = nullptr;
    int PrintX = 0;
    int PrintY = 0;
    int PageNumber = 0;
    int TitleWidth = 0;
    int TitleHeight = 0;
    int PrintedRowCount = 0;
    int RowsOnPage = 0;
    QString PrintDateText; // today, "dd.mm.yyyy", for "Erstellt am"
    QString UnitText;

    const kz::datafiles::PrinterSettingsBlock &settings() const { return m_settings; }
    const QString &title() const { return m_title; }
    const PageGeometry &geometry() const { return m_geometry; }
    // The left edge the column offsets count from.
    int RowOrigin() const { return MarginLeft - 90 + m_settings.leftMargin(); }
    // The step from one printed line to the next.
    int lineStep() const { return m_settings.lineSpacing() + TitleHeight - 4; }
    // The sheet's width, its long side on a landscape document.
    int pageWidth() const { return m_pages.landscape() ? PageHeight : PageWidth; }

    // Drops earlier pages, names the document, opens page 1 and draws its header.
    void start();
    // The fixed parts of a page header: the centred title, the band, the
    // headings, then the info block; leaves PrintY under the header.
    void drawHeader(const QList<Heading> &headings, const QList<InfoText> &info);
    // Before each printed row: counts it and moves to its line.
    void rowStep();
    // A cell at RowOrigin + offset; right-aligned text ends at that point.
    void cell(int offset, const QString &text, TextAlign align = TextAlign::Left);
    // The row's vertical rules of the geometry.
    void separators();
    // After every record read, printed or not: a full page is ended and a
    // new one begun under a fresh header.
    void afterRecord();
    // The band under the last row; the totals line follows with cell().
    void closingBand();
    // Ends the last page.
    void finish();

private:
    void header();

    PageDocument &m_pages;
    kz::datafiles::PrinterSettingsBlock m_settings;
    QString m_title;
    HeaderRoutine m_header;
    PageGeometry m_geometry;
};

} // namespace kz::printing
