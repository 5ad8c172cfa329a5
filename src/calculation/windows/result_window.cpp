// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/windows/result_window.h"

#include "calculation/calculation_state.h"
#include "calculation/windows/period_window.h"
#include "captions/captions_state.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/program_help.h"
#include "grid/column_look.h"
#include "grid/windows/filter_grid.h"
#include "grid/windows/widget_colour.h"
#include "platform/csv_export.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"
#include "platform/main_window_link.h"
#include "platform/qt/wait_cursor.h"
#include "platform/record_file.h"
#include "platform/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

using kz::datafiles::PeriodTableKind;

namespace kz::calculation {

using kz::grid::ColFont;
using kz::grid::FilterGridCore;
using kz::grid::TColor;
using kz::grid::TGridCanvas;
using kz::grid::TGridDrawState;

namespace {

constexpr int kPanelHeight = 50;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 30;
constexpr int kHelpContext = 500; // the period calculation's topic
// Marks the totals row by its first cell. FilterGrid1Sort and openYearResult compare with this
// exact text, so a table that words it differently would have its totals sorted in among the data.
const QString kSummen = QStringLiteral("Summen");

// An empty name or a size of 0 or less keeps what the base font has: a base of 9 points with
// "Arial" and size 0 gives Arial at 9 points.
QFont fontOf(const QFont &base, const QString &name, int size)
{
    QFont font = base;
    if (!name.isEmpty())
        font.setFamily(name);
    if (size > 0)
        font.setPointSize(size);
    return font;
}

QString noTableMessage(const QString &medium)
{
    return QStringLiteral(" Für Kolvanderigbücher der Energieart >%1< gibt es keine Zeitraumberechnung.  ").arg(medium);
}

QWidget *ownerWidget()
{
    return kz::mainWidget();
}

// QPointer turns null when a window is deleted elsewhere, for instance by its owner. The accessors
// then create a new one instead of using a dangling pointer.
struct PeriodWindows
{
    QPointer<TForm5> period;
    QPointer<TForm7> result;
};

PeriodWindows &periodWindows()
{
    // Holds pointers without owning the windows, so no widget is destroyed when statics are torn
    // down after the application object.
    static PeriodWindows windows;
    return windows;
}

} // namespace

// Works on a copy of the grid settings and fills only the gaps, each by itself: a title font
// "Verdana" with size 0 becomes Verdana at 10 points. The stored settings stay unchanged.
kz::grid::TableLook resultLook()
{
    kz::grid::TableLook look = kz::grid::tableLook();
    if (look.titleFontName.isEmpty())
        look.titleFontName = QStringLiteral("Arial");
    if (look.titleFontSize <= 0)
        look.titleFontSize = 10;
    if (look.dataFontName.isEmpty())
        look.dataFontName = QStringLiteral("Arial");
    if (look.dataFontSize <= 0)
        look.dataFontSize = 8;
    return look;
}

// Builds what the result windows share: the grid above, taking all spare height, and a button
// panel of fixed height below. Derived windows add their buttons with panelButton and their
// colouring through RowColorProc.
ResultTableWindow::ResultTableWindow(QWidget *parent, const char *objectName, bool sortByList) : QDialog(parent)
{
    setObjectName(QLatin1String(objectName));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FilterGrid1 = new kz::grid::TFilterGrid(this);
    FilterGrid1->setObjectName(QStringLiteral("FilterGrid1"));
    layout->addWidget(FilterGrid1, 1);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedHeight(kPanelHeight);
    layout->addWidget(Panel1);

    kz::grid::TFilterGrid &g = *FilterGrid1;
    g.SetFixedRows(1);
    g.SetFixedCols(0);
    g.SetOptions(kz::grid::goFixedVertLine | kz::grid::goFixedHorzLine | kz::grid::goVertLine | kz::grid::goHorzLine |
                 kz::grid::goRowSelect);
    g.SetDefaultDrawing(false);
    g.SetFilterEd(false);
    g.SetDistance(1);
    g.SetRowAddAuto(false);
    g.SetSortierenEd(sortByList);
    g.SetSortMouseEd(true);
    g.SetSortNewFocus(true);
    g.ShowSortIcon().Show = true;
    g.ShowSortIcon().Size = kz::grid::siSize_M;
    g.ShowSortIcon().Style = kz::grid::siStyle_Line;
    g.SetSortDirection(kz::grid::sdAbsteigend);
    g.SetGradientToAllCells(false);
    // The two handlers work as a pair: the first takes the "Summen" row out, the second puts it
    // back. Setting only one would lose the row or leave it to be sorted with the data.
    g.OnSort = [this](FilterGridCore *sender, QString &columns) { FilterGrid1Sort(sender, columns); };
    g.OnSortEnd = [this](FilterGridCore *sender, QString &columns) { FilterGrid1SortEnd(sender, columns); };
    // Placeholder size until showGrid sets the real one; the two rows are the fixed heading and
    // one empty row.
    g.SetColCount(11);
    g.SetRowCount(2);
    // Painting reads m_look, so it needs values before the first calculation loads them again.
    m_look = resultLook();
}

// Fixes only height and vertical position, (50 - 30) / 2 = 10; the buttons all start at x = 0
// until the window moves them.
QPushButton *ResultTableWindow::panelButton(const char *name, const QString &caption, int width)
{
    auto *b = new QPushButton(caption, Panel1);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(0, (kPanelHeight - kButtonHeight) / 2, width, kButtonHeight);
    b->setAutoDefault(false);
    return b;
}

TForm7::TForm7(QWidget *parent) : ResultTableWindow(parent, "Form7", true)
{
    Button1 = panelButton("Button1", QStringLiteral("Neue Auswahl ?"), kButtonWidth);
    Button2 = panelButton("Button2", QStringLiteral("Beenden"), kButtonWidth);
    Button3 = panelButton("Button3", QStringLiteral("Export nach *.csv"), kButtonWidth);
    Button4 = panelButton("Button4", QStringLiteral("Hilfe"), kButtonWidth);
    Button5 = panelButton("Button5", QStringLiteral("Dezimalstellen"), kButtonWidth);
    connect(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm7::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm7::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm7::Button5Click);
    FilterGrid1->RowColorProc = [this](FilterGridCore *sender, int &align, TGridCanvas &canvas, int aCol, int aRow,
                                       TGridDrawState state) {
        FilterGrid1RowColorProc(sender, align, canvas, aCol, aRow, state);
    };
    // Must follow the creation of the buttons, which it moves.
    FormCreate();
}

TForm7::~TForm7()
{
    // The registered output captures this window, so it has to go before the window does;
    // otherwise the next calculation would call into a deleted object. A window that never
    // registered leaves another's output alone.
    if (m_registered)
        setPeriodOutput(OutputTarget::Screen, {});
}

void TForm7::registerAsScreenOutput()
{
    setPeriodOutput(OutputTarget::Screen, [this](const PeriodRequest &request) { showPeriod(request); });
    m_registered = true;
}

void TForm7::FormCreate()
{
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {this, Panel1}, .classicSystemColours = true});
    const int screenWidth = kz::services::screen().size().width();
    // The buttons are placed around the middle of the screen, since the window opens maximised. At
    // a width of 1920, m is 960 and they start at 645, 770, 895, 1020 and 1145: 120 wide each,
    // with 5 pixels between them.
    const int m = screenWidth / 2;
    const int top = (kPanelHeight - kButtonHeight) / 2;
    Button1->move(m - (int(Button1->width() * 2.5) + 15), top);
    Button2->move(m - (int(Button2->width() * 1.5) + 10), top);
    Button3->move(m - (int(Button3->width() * 0.5) + 5), top);
    Button4->move(m + int(Button4->width() * 0.5), top);
    Button5->move(m + int(Button5->width() * 1.5) + 5, top);
    resize(screenWidth, height());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm7::daten_berechnen_Strom()
{
    calculate(PeriodTableKind::ElectricityHeating);
}

void TForm7::daten_berechnen_Gas()
{
    calculate(PeriodTableKind::Gas);
}

void TForm7::daten_berechnen_Wasser()
{
    calculate(PeriodTableKind::Water);
}

void TForm7::daten_berechnen_Pellet()
{
    calculate(PeriodTableKind::OilPellet);
}

void TForm7::daten_berechnen_PV()
{
    calculate(PeriodTableKind::Photovoltaics);
}

// Runs the routine for the medium's table kind and returns true, or clears and hides the window,
// tells the user and returns false. Callers show the window only on true. The period itself must
// already be in the calculation state.
bool TForm7::calculateForMedium(const QString &medium)
{
    using Routine = void (TForm7::*)();
    // A further table kind needs its routine listed here, or runEntryPoint has nothing to run for
    // it.
    static constexpr std::pair<PeriodTableKind, Routine> routines[] = {
        {PeriodTableKind::ElectricityHeating, &TForm7::daten_berechnen_Strom},
        {PeriodTableKind::Gas, &TForm7::daten_berechnen_Gas},
        {PeriodTableKind::Water, &TForm7::daten_berechnen_Wasser},
        {PeriodTableKind::OilPellet, &TForm7::daten_berechnen_Pellet},
        {PeriodTableKind::Photovoltaics, &TForm7::daten_berechnen_PV},
    };
    if (runEntryPoint(*this, periodTableKind(medium), routines))
        return true;
    // Another book's results must not stay on screen.
    clearTable();
    hide();
    kz::ui::information(noTableMessage(medium), {}, this);
    return false;
}

// Receives the period chosen in the dialog. Only the medium is read from the request; the dates
// come from the calculation state, which Button1Click of TForm5 fills before it dispatches.
void TForm7::showPeriod(const PeriodRequest &request)
{
    if (calculateForMedium(request.medium))
        showWindow();
}

void TForm7::showWindow()
{
    showMaximised();
}

// The order matters: the window is shown first, because fitColumns stretches against the viewport
// and stops early while the grid is hidden.
void ResultTableWindow::showInFront(DialogMode mode)
{
    if (MainWindowLink *main = kz::mainWindow())
        main->showDialog(*this, mode);
    else
        show();
    raise();
    activateWindow();
    FilterGrid1->setFocus();
    fitColumns();
}

void ResultTableWindow::showMaximised()
{
    // Without a window manager to maximise it, the window still covers the work area.
    if (!isVisible())
        setGeometry(kz::services::screen().workArea());
    // The maximised state is set before showing, so the window does not first appear at its normal
    // size.
    setWindowState(windowState() | Qt::WindowMaximized);
    showInFront(DialogMode::ModelessNoFlag);
    // Selecting a whole row makes its last cell current; a wide table still
    // opens at its first columns.
    FilterGrid1->SetLeftCol(FilterGrid1->FixedCols());
}

void TForm7::calculate(PeriodTableKind kind)
{
    const kz::ui::WaitCursor wait;
    // Loaded again for every calculation, so changed fonts, colours or currency take effect
    // without a new window. It must precede the table settings, which take three values from it.
    m_look = resultLook();
    const QString medium = datafiles::fileHelpers().ActiveMedium;
    const PeriodTableSettings settings =
        readPeriodTableSettings(medium, {m_look.currencyText, m_look.phRecordingMode, m_look.wasteWater});
    PeriodResult result;
    // The period is not a parameter: it is read from the calculation state, while kind and
    // settings decide how the table is built.
    const PeriodTable table = periodTableOfState(kind, datafiles::activeBookPath(), settings, &result);
    Button1->setEnabled(true);
    // The 2 gives the first two columns the title's background, like row headings.
    showTable(table, QStringLiteral("Kolvanderigbuch >") + medium + QStringLiteral("< berechnen<"), 2);
    // A start text that is no number is counted as "-1"; the user learns once where it stands.
    if (result.badStartText)
        kz::ui::information(startTextNoticeMessage(*result.badStartText), {}, this);
}

void ResultTableWindow::showTable(const PeriodTable &table, const QString &title, int titleColouredColumns)
{
    // Stored before the grid is filled, because painting looks up the difference column in
    // m_table.
    m_table = table;
    // A new table brings its own totals; a flag left set would make the next sort end add the
    // saved row of the old one.
    m_sumsTakenOut = false;
    showGrid(table.columns, table.allRows(), 1, title, titleColouredColumns);
}

void ResultTableWindow::showGrid(const QList<PeriodTableColumn> &columns, const QList<QStringList> &rows, int fixedRows,
                                 const QString &title, int titleColouredColumns)
{
    setWindowTitle(title);

    kz::grid::TFilterGrid &g = *FilterGrid1;
    g.ClearGrid(false);
    applyLook();
    g.SetColCount(int(columns.size()));
    // A table of headings only keeps one empty row below them.
    g.SetRowCount(std::max(int(rows.size()), fixedRows + 1));
    g.SetFixedRows(fixedRows);
    // Drops the widths left by the previous table, so that fitColumns starts from the new
    // contents. Column 0 keeps its width until then.
    for (int c = 1; c < g.ColCount(); ++c)
        g.SetColWidths(c, 0);
    g.SetCellRows(0, rows);

    const kz::grid::TableLook &l = m_look;
    for (int c = 0; c < columns.size(); ++c) {
        // With titleColouredColumns at 2, columns 0 and 1 take the title colour and the rest the
        // data colour.
        const TColor dataColour = c < titleColouredColumns ? l.titleColor : l.dataColor;
        NewColFeatures(g, c, l.titleFontSize, l.dataFontSize, l.titleFontColor, l.titleColor, l.dataFontColor,
                       dataColour, kCellCentred, l.titleFontName, l.dataFontName);
        NewColFeatures1(g, c, columns[c].alignment, columns[c].type);
    }
    g.ColInfo_Set(-1);
    // Puts the selection on the first row below the headings, which exists even for an empty table
    // because of the minimum row count above.
    g.SelectCells(0, fixedRows);
    fitColumns();
}

// Applies window colours and grid look from m_look, so m_look has to be loaded beforehand. The
// data font starts from the grid's current font and changes only name and size.
void ResultTableWindow::applyLook()
{
    kz::grid::TFilterGrid &g = *FilterGrid1;
    const kz::grid::TableLook &l = m_look;
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {this, Panel1}, .classicSystemColours = true});
    kz::grid::applyGridLook(
        g, {l.rowHeight, ColFont{fontOf(g.Font().Font, l.dataFontName, l.dataFontSize), l.dataFontColor}, l.titleColor,
            l.titleGradient, l.dataGradient, l.gradientEnd, l.dataColor, l.selectedRowColor});
}

void ResultTableWindow::clearTable()
{
    m_table = {};
    m_sumsTakenOut = false;
    kz::grid::TFilterGrid &g = *FilterGrid1;
    // Empties the heading cells as well, then shrinks the grid to the heading and one empty row.
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c)
            g.SetCells(c, r, {});
    g.SetRowCount(2);
}

void ResultTableWindow::fitColumns()
{
    kz::grid::TFilterGrid &g = *FilterGrid1;
    if (g.RowCount() == 0)
        return;
    // Runs even while the grid is hidden; only the correction below needs the real viewport width.
    g.ColSetMaxWidths(false, false, true);
    if (!g.isVisible() || g.ColCount() == 0)
        return;
    // The stretch leaves the grid lines out; a few pixels too wide would show
    // a scroll bar for nothing, so the last column gives them back.
    int total = 0;
    for (int c = 0; c < g.ColCount(); ++c)
        total += std::max(0, g.ColWidths(c)) + g.GridLineWidth();
    const int over = total - g.viewport()->width();
    const int last = g.ColCount() - 1;
    // Only a small excess is taken back. Five columns with 1-pixel lines allow up to 5 + 8 = 13:
    // at a total of 1005 in a viewport of 1000 the last column loses 5. A table 40 pixels too wide
    // really needs its scroll bar and stays as it is. The last column must be wider than the
    // excess, so it never drops to zero.
    if (over > 0 && over <= g.ColCount() * g.GridLineWidth() + 8 && g.ColWidths(last) > over)
        g.SetColWidths(last, g.ColWidths(last) - over);
}

void ResultTableWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The columns share the width the window has now.
    if (isVisible())
        fitColumns();
}

// Reads the grid and not m_table, so an export keeps the order the user has sorted the rows into.
QList<QStringList> ResultTableWindow::gridRows() const
{
    return kz::grid::gridCellTexts(*FilterGrid1);
}

// Closes first, then has the main window restore its view and read its files again; without a main
// window it just closes.
void ResultTableWindow::closeAndRefresh()
{
    close();
    if (MainWindowLink *main = kz::mainWindow()) {
        main->restoreView();
        main->Dateieneinlesen();
    }
}

kz::csv::CsvOutcome ResultTableWindow::exportToCsv(const QList<QStringList> &rows, int minimumCells, bool needsBook)
{
    // A missing book file ends quietly as NotChosen rather than Failed, so the caller treats it
    // like a file choice that was not made.
    if (needsBook && !kz::recordfile::exists(datafiles::activeBookPath()))
        return kz::csv::CsvOutcome::NotChosen;
    return kz::csv::exportCsvToChosenFile(rows, minimumCells, datafiles::fileHelpers().DataFolder, this, {},
                                          kz::ui::qtFilter(kz::csv::kCsvFilter));
}

void TForm7::Button1Click()
{
    // The table is not cleared here: the window object is kept and the next calculation replaces
    // its contents.
    close();
    openPeriodCalculation();
}

void TForm7::Button2Click()
{
    // Emptied before closing, so the kept window does not hold the old book's figures.
    clearTable();
    closeAndRefresh();
}

// A water save of the decimal places brings the period calculation back.
void TForm7::Button5Click()
{
    close();
    // Set before the command runs, because the settings it opens are what later act on it.
    kz::captions::captionsState().ReopenPeriodCalculation = 1;
    if (MainWindowLink *main = kz::mainWindow())
        main->runCommand(QStringLiteral("EinstellungNachkommastellen1"));
}

void TForm7::Button3Click()
{
    // Only a failed export keeps the window open, so the user can try again. NotChosen closes it
    // just as a written file does.
    if (exportToCsv(gridRows(), kCsvMinimumCells, true) != kz::csv::CsvOutcome::Failed)
        closeAndRefresh();
}

void TForm7::Button4Click()
{
    kz::datafiles::openProgramHelp(kHelpContext, this);
}

void TForm7::FilterGrid1RowColorProc(FilterGridCore *sender, int &, TGridCanvas &canvas, int aCol, int aRow,
                                     TGridDrawState state)
{
    // Stripes start at column 0, and negative values are marked only in the difference column of
    // the current table.
    paintCell(sender, canvas, aCol, aRow, state, 0, aCol == m_table.differenceColumn);
}

// Adjusts colours cell by cell in a fixed order: selection font, stripes, negative values. Later
// steps override earlier ones, so a negative amount keeps its own colours even in the selected
// row.
void ResultTableWindow::paintCell(FilterGridCore *sender, TGridCanvas &canvas, int aCol, int aRow, TGridDrawState state,
                                  int firstColumn, bool negativeColumn)
{
    const kz::grid::TableLook &l = m_look;
    const bool rowSelect = sender->Options() & kz::grid::goRowSelect;
    if ((rowSelect && aRow == sender->Row()) || (state & kz::grid::gdFocused))
        canvas.FontColor = l.selectedRowFontColor;
    // Only cells without any state flag are striped, so selected and focused cells keep their
    // background. Rows 2, 4, 6 and so on get the second colour; row 0 is the heading.
    if (aRow > 0 && aCol >= firstColumn && state == TGridDrawState() && aRow % 2 == 0)
        canvas.BrushColor = l.altRows ? l.altRowColor : l.dataColor;
    if (l.negativesInColour && aRow > 0 && negativeColumn && sender->CellAsCurr(aCol, aRow) < 0) {
        canvas.FontColor = l.negativeFontColour;
        const bool selected = state & kz::grid::gdSelected;
        canvas.BrushColor = selected ? l.negativeSelectedBackColour : l.negativeBackColour;
        // Bold marks a negative value only while it is not selected; the selected cell relies on
        // its background colour.
        canvas.Font.setBold(!selected);
    }
}

void ResultTableWindow::FilterGrid1Sort(FilterGridCore *sender, QString &columns)
{
    const int last = sender->RowCount() - 1;
    // Tables without a totals row at the end are sorted as they are.
    if (last < 1 || sender->Cells(0, last) != kSummen)
        return;
    if (last == 1) {
        columns.clear(); // only the sums: nothing to sort
        return;
    }
    // The totals must not take part in the sort. With a heading, 2021, 2022 and "Summen", row 3 is
    // saved and deleted, rows 1 and 2 are sorted, and FilterGrid1SortEnd adds the saved row again.
    m_savedSums = sender->RowText(last);
    sender->RowDelete(last);
    m_sumsTakenOut = true;
}

void ResultTableWindow::FilterGrid1SortEnd(FilterGridCore *sender, QString &)
{
    if (!m_sumsTakenOut)
        return;
    m_sumsTakenOut = false;
    // The largest index stands for "after the last row", so the totals end up at the bottom
    // whatever the sort direction.
    sender->RowAdd(std::numeric_limits<int>::max(), m_savedSums);
    m_savedSums.clear();
}

void ResultTableWindow::NewColFeatures(FilterGridCore &grid, int aCol, int titleSize, int dataSize,
                                       TColor titleFontColour, TColor titleColour, TColor dataFontColour,
                                       TColor dataColour, int titleAlign, const QString &titleFont,
                                       const QString &dataFont)
{
    kz::grid::applyColumnLook(grid, aCol,
                              {titleFont, titleSize, titleFontColour, titleColour, dataFont, dataSize, dataFontColour,
                               dataColour, titleAlign});
}

void ResultTableWindow::NewColFeatures1(FilterGridCore &grid, int aCol, int align, QChar type)
{
    kz::grid::setColumnKind(grid, aCol, align, type);
}

TForm7 &resultWindow()
{
    PeriodWindows &w = periodWindows();
    // createTForm7 stores the new window in the same structure, so the pointer is set when it is
    // dereferenced below.
    if (!w.result)
        createTForm7(ownerWidget());
    return *w.result;
}

TForm5 &periodWindow()
{
    PeriodWindows &w = periodWindows();
    if (!w.period)
        createTForm5(ownerWidget());
    return *w.period;
}

QObject *createTForm7(QWidget *owner)
{
    PeriodWindows &w = periodWindows();
    // The old window must go before the new one registers: its destructor clears the screen output
    // and would otherwise wipe out the new registration. Deleting an empty pointer does nothing.
    delete w.result;
    w.result = new TForm7(owner);
    w.result->registerAsScreenOutput();
    return w.result;
}

QObject *createTForm5(QWidget *owner)
{
    PeriodWindows &w = periodWindows();
    delete w.period;
    w.period = new TForm5(owner);
    return w.period;
}

// Deleting the result window also withdraws its screen output. Both pointers turn null, so a
// second call does nothing and a later access creates the windows anew.
void releasePeriodWindows()
{
    PeriodWindows &w = periodWindows();
    delete w.result;
    delete w.period;
}

bool openPeriodWindow(OutputTarget output, const QString &firstMonth, const QString &lastMonth,
                      const std::function<void()> &beforeShow)
{
    // The active book is read first; if that fails, neither window is created or shown and
    // beforeShow does not run.
    if (!datafiles::readActiveBookForTable(ownerWidget()))
        return false;
    if (beforeShow)
        beforeShow();
    if (output == OutputTarget::Screen)
        resultWindow(); // takes the period window's results
    TForm5 &w = periodWindow();
    // Applied at every opening, because the window is kept and the colours may have changed since.
    kz::grid::applyWindowLook(
        kz::grid::windowLook(),
        {.window = {w.Panel1}, .panels = {w.Panel2, w.Panel3, w.Panel5, w.GroupBox1}, .classicSystemColours = true});
    w.openWindow(periodOpening(output, firstMonth, lastMonth));
    // True means the dialog was opened, not that anything was calculated: leaving it with
    // "Beenden" returns true as well.
    return true;
}

bool openPeriodCalculation(const QString &firstMonth, const QString &lastMonth)
{
    return openPeriodWindow(OutputTarget::Screen, firstMonth, lastMonth, {});
}

// Shows the result for the year in a double-clicked row without the dialog. "2023" sets YearFrom
// to 2023, YearTo to 0 and the mode to Year; an empty cell, "Summen" or text that is no number
// returns false and leaves these three as they were.
bool openYearResult(const QString &firstCellText)
{
    // The account follows the book on every double-click, "Summen" included.
    const QString medium = datafiles::fileHelpers().ActiveMedium;
    CalculationState &state = calculationState();
    state.ActiveAccount = medium.left(70);
    const QString text = firstCellText.trimmed();
    if (text.isEmpty() || text == kSummen)
        return false;
    const std::optional<qint64> year = de::parseInteger(text);
    // The range is checked before the 64-bit number is narrowed to the 32-bit field.
    if (!year || *year <= 0 || *year > std::numeric_limits<std::int32_t>::max())
        return false;
    state.YearFrom = std::int32_t(*year);
    state.YearTo = 0;
    state.SelectionMode = std::int32_t(PeriodMode::Year);
    TForm7 &window = resultWindow();
    // The state must be complete before this call, since the calculation reads the period from it.
    // On false the user has already been told and the window stays hidden.
    if (!window.calculateForMedium(medium))
        return false;
    window.showWindow();
    return true;
}

} // namespace kz::calculation
