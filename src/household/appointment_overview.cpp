// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/appointment_overview.h"

#include "calculation/calculation_state.h"
#include "calculation/data_screen.h"
#include "datafiles/file_helpers.h"
#include "household/appointment_logic.h"
#include "platform/german_format.h"
#include "platform/record_file.h"

namespace kz::household {

using kz::calculation::applyViewColumnLook;
using kz::calculation::applyViewDrawingStyle;
using kz::calculation::NewColFeatures1;
using kz::calculation::prepareViewGrid;

namespace {

// Fills a grid with the appointments worth showing today, one per row under a heading row. The
// stored options supply the captions, the row height and how long past appointments stay. The
// routine runs in a fixed sequence: choose the lines, size the grid, write headings and cells, set
// the look of each column, then sort by days left and fit the widths. Headings, cells and column
// settings are tied together only by column index, so a new column has to be added in all three.
constexpr int kColumns = 8;
constexpr int kAlignLeft = kz::grid::kCellAlignLeft;
constexpr int kAlignCentre = kz::grid::kCellAlignCentre;
// Serves both as the heading of the last column and as the name by which the grid finds its sort
// column, so one constant keeps the two equal.
const QString kDaysLeftTitle = QStringLiteral("Anz. Tage");

QStringList cellsOf(const AppointmentLine &a)
{
    // The cells follow the order of the headings in Dir_lesen_term. The days left are padded
    // twice, to 3 and then to 10 characters, so 5 becomes nine spaces and the digit.
    return {QString::number(a.number),
            a.name,
            kz::de::format(QStringLiteral("%-10s"), {a.title}),
            a.note,
            kz::de::format(QStringLiteral("%10s"), {a.date}),
            kz::de::format(QStringLiteral("%10s"), {a.time}),
            kz::de::format(QStringLiteral("%3d"), {a.leadDays}),
            kz::de::format(QStringLiteral("%10s"), {kz::de::format(QStringLiteral("%3d"), {a.daysLeft})})};
}

} // namespace

void Dir_lesen_term(kz::grid::FilterGridCore &grid)
{
    const kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
    const kz::datafiles::TFarbRec &c = kz::datafiles::fileHelpers().FarbRec;
    kz::datafiles::TodayAsText();
    // A file that cannot be read is treated like an empty one here: the grid shows no appointments
    // and no message appears.
    const QList<AppointmentLine> lines =
        listedAppointments(readAppointments().value_or(QList<kz::datafiles::AppointmentRecord>()),
                           kz::datafiles::fileHelpers().Today, o.appointmentDaysAfter());

    // One heading row and at least one row below it: no lines give 2 rows, five lines give 6.
    prepareViewGrid(grid, kColumns, 1, 1 + std::max<int>(1, int(lines.size())));
    grid.SetDefaultRowHeight(kz::usableStored(o.tableRowHeight(), 1, kz::kMaxRowHeight, 22));
    // The font is fetched, given the new colour and set back, so its other properties stay as they
    // were.
    kz::grid::ColFont font = grid.Font();
    font.Color = c.dataScreenDataFontColor();
    grid.SetFont(font);
    // Three captions are used by index below, so the options must supply at least that many.
    const QStringList labels = o.appointmentCaptions();
    const QStringList titles = {QStringLiteral("  Nr.  "), labels[0],
                                labels[1],                 labels[2],
                                QStringLiteral("Datum"),   QStringLiteral("Uhrzeit"),
                                QStringLiteral("Vorlauf"), kDaysLeftTitle};
    for (int col = 0; col < kColumns; ++col)
        grid.SetCells(col, 0, titles[col]);
    // Line i goes to row 1 + i, under the headings. Without lines the loop does nothing and the
    // row below stays blank.
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = cellsOf(lines[i]);
        for (int col = 0; col < kColumns; ++col)
            grid.SetCells(col, 1 + i, cells[col]);
    }
    // Holds the number of rows below the heading, at least 1 as in the grid size above, even when
    // no appointment is listed.
    kz::calculation::calculationState().GridRowCounter = std::max<int>(1, int(lines.size()));

    applyViewDrawingStyle(grid);
    applyViewColumnLook(grid);
    NewColFeatures1(grid, 0, kAlignCentre, u' ');
    // Columns 1 to 3 hold the free texts and are aligned left; the number, date, time and day
    // columns are centred.
    for (int col = 1; col <= 3; ++col)
        NewColFeatures1(grid, col, kAlignLeft, u' ');
    NewColFeatures1(grid, 4, kAlignCentre, u'D');
    NewColFeatures1(grid, 5, kAlignCentre, u'D');
    NewColFeatures1(grid, 6, kAlignCentre, u'I');
    NewColFeatures1(grid, 7, kAlignCentre, u'I');

    // The nearest appointment first; a click on a title sorts by that column.
    grid.SetSortDirection(kz::grid::sdAufsteigend);
    grid.ShowSortIcon().Show = true;
    grid.SetSortMouseEd(true);
    grid.SetSortierenEd(true);
    // The column is chosen by its heading text, so the headings must be in row 0 before this
    // point.
    grid.SetSortierCols(kDaysLeftTitle);
    grid.ColInfo_Set(-1);
    grid.RowDeleteEmpty();
    // Comes after the cells are written, since the widths depend on the texts.
    grid.ColSetMaxWidths(false, false, true);
    // Column 1 of the first row below the heading, which was created above even for an empty list.
    grid.SelectCells(1, 1);
}

} // namespace kz::household
