// SPDX-License-Identifier: GPL-3.0-or-later
// The general-cost totals window.
#include "calculation/windows/general_cost_window.h"

#include "datafiles/file_helpers.h"
#include "datafiles/program_help.h"
#include "grid/windows/filter_grid.h"
#include "grid/windows/widget_colour.h"
#include "platform/csv_export.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/qt/wait_cursor.h"
#include "platform/services.h"

#include <QPointer>
#include <QPushButton>

namespace kz::calculation {

using kz::grid::FilterGridCore;
using kz::grid::TGridCanvas;
using kz::grid::TGridDrawState;

namespace {

// Wide enough for "Export nach *.csv" in the substitute fonts.
constexpr int kButtonWidth = 120;
constexpr int kHelpContext = 620;

// Holds the one search callback shared by the setter and the double-click. It is created empty on
// first use, and an empty one means that double-clicking does nothing.
GeneralCostSearch &costSearch()
{
    static GeneralCostSearch search;
    return search;
}

// The defaults are set before the file is read, so whatever the read leaves untouched keeps its
// default. If the caption still comes out empty, "Rubrik" stands in, and the heading is never
// blank.
QString itemCaption()
{
    datafiles::GeneralCostCaptionRecord captions;
    captions.setDefaults();
    datafiles::ReadGeneralCostCaptionFile(captions);
    const QString caption = captions.caption(1);
    return caption.isEmpty() ? QStringLiteral("Rubrik") : caption;
}

} // namespace

// Replaces any callback set before. Passing an empty one switches the double-click off again.
void setGeneralCostSearch(GeneralCostSearch search)
{
    costSearch() = std::move(search);
}

// As in the all-years window, FormCreate runs last because it reads the sizes of the buttons. The
// first grid row is fixed as the heading, which is why FilterGrid1DblClick accepts rows only from
// 1.
TAll_berech::TAll_berech(QWidget *parent) : ResultTableWindow(parent, "All_berech", true)
{
    Button1 = panelButton("Button1", QStringLiteral("Beenden"), kButtonWidth);
    Button2 = panelButton("Button2", QStringLiteral("Export nach *.csv"), kButtonWidth);
    Button3 = panelButton("Button3", QStringLiteral("Hilfe"), kButtonWidth);
    connect(Button1, &QPushButton::clicked, this, &TAll_berech::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TAll_berech::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TAll_berech::Button3Click);
    FilterGrid1->SetFixedRows(1);
    FilterGrid1->RowColorProc = [this](FilterGridCore *sender, int &align, TGridCanvas &canvas, int aCol, int aRow,
                                       TGridDrawState state) {
        FilterGrid1RowColorProc(sender, align, canvas, aCol, aRow, state);
    };
    connect(FilterGrid1, &kz::grid::TFilterGrid::DblClick, this, &TAll_berech::FilterGrid1DblClick);
    FormCreate();
}

// Sizes the window to at most 900 by 560, or to the screen if that is smaller, and sets it 50
// below the vertical middle. On a 1920 by 1080 screen it stands at 510, 310.
void TAll_berech::FormCreate()
{
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {this, Panel1}, .classicSystemColours = true});
    const QSize screen = kz::services::screen().size();
    resize(std::min(900, screen.width()), std::min(560, screen.height()));
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2 + 50);
    const int t = width() / 2;
    const int top = Button1->y();
    // Unlike the all-years window, the buttons are placed by the window's own width, so resize
    // must come first. At 900 wide, t is 450, and buttons 120 wide start at 255, 380 and 505, each
    // 5 apart.
    Button1->move(t - (int(1.5 * Button1->width()) + 15), top);
    Button2->move(t - (Button2->width() / 2 + 10), top);
    Button3->move(t + Button2->width() / 2 - 5, top);
}

// Sums the general costs and turns the resulting rows into a table. generalCostRows delivers one
// list in which the heading is the first row and the totals are the last; the lines below take it
// apart.
void TAll_berech::daten_berechnen()
{
    const kz::ui::WaitCursor wait;
    m_look = resultLook();
    datafiles::ReadCostRecords(); // the cost years, as the other cost windows see them
    // The qualified name calls the free function; the plain name would find this method.
    const GeneralCostTotals totals = kz::calculation::daten_berechnen(readGeneralCosts());
    const QList<QStringList> rows = generalCostRows(totals, itemCaption());
    // Type and alignment are fixed per column, while the titles are left empty and come from the
    // heading row. The loop indexes this array by heading cell, so a sixth heading needs a sixth
    // entry here.
    static const PeriodTableColumn kColumns[] = {{{}, u' ', kCellLeft},
                                                 {{}, u'C', kCellRight},
                                                 {{}, u'C', kCellRight},
                                                 {{}, u'I', kCellCentred},
                                                 {{}, u'I', kCellCentred}};
    PeriodTable table;
    for (int c = 0; c < rows.first().size(); ++c) {
        PeriodTableColumn column = kColumns[c];
        column.title = rows.first()[c];
        table.columns << column;
    }
    // Leaves out the heading and the totals. With five rows, mid(1, 3) takes rows 1 to 3; with
    // only heading and totals it takes none, and the table has no item rows.
    table.rows = rows.mid(1, rows.size() - 2);
    table.sums = rows.last();
    // The caption named each item while it was summed and keeps the last one.
    showTable(table, totals.items.isEmpty() ? QStringLiteral("Allgemein Gesamt berechnen<") : totals.items.last().item,
              0);
}

void TAll_berech::showWindow()
{
    showInFront(DialogMode::Modeless);
}

void TAll_berech::Button1Click()
{
    // The table is emptied before the window closes, so the window kept for the run does not hold
    // old figures. The main window, if there is one, then gets its view back.
    clearTable();
    close();
    if (MainWindowLink *main = kz::mainWindow())
        main->restoreView();
}

void TAll_berech::Button2Click()
{
    // The cost totals need no active book; five columns and the six empty
    // fields the file has always carried.
    if (exportToCsv(gridRows(), kCsvMinimumCells, false) != kz::csv::CsvOutcome::Failed)
        closeAndRefresh();
}

void TAll_berech::Button3Click()
{
    kz::datafiles::openProgramHelp(kHelpContext, this);
}

// Closes the totals and starts the search for the item in the clicked row. Nothing happens without
// a search callback, on the heading row 0 or on a row beyond the grid.
void TAll_berech::FilterGrid1DblClick()
{
    const int row = FilterGrid1->Row();
    if (!costSearch() || row < 1 || row >= FilterGrid1->RowCount())
        return;
    // The item is read before the window closes, since the text is needed afterwards; surrounding
    // blanks are removed for the search.
    const QString item = FilterGrid1->Cells(0, row).trimmed();
    close();
    costSearch()(item);
}

void TAll_berech::FilterGrid1RowColorProc(FilterGridCore *sender, int &, TGridCanvas &canvas, int aCol, int aRow,
                                          TGridDrawState state)
{
    // The last argument is fixed to false, as this table has no columns with the negative
    // treatment that the all-years window asks for.
    paintCell(sender, canvas, aCol, aRow, state, 1, false);
}

TAll_berech &generalCostTotalsWindow()
{
    return runWindow<TAll_berech>();
}

QObject *createTAll_berech(QWidget *owner)
{
    return createRunWindow<TAll_berech>(owner);
}

void releaseGeneralCostTotalsWindow()
{
    releaseRunWindow<TAll_berech>();
}

// Fills the table anew at each opening and only then shows the window. No active book is checked,
// since the general costs do not belong to one.
void openGeneralCostTotals()
{
    TAll_berech &window = generalCostTotalsWindow();
    window.daten_berechnen();
    window.showWindow();
}

} // namespace kz::calculation
