// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/windows/record_table.h"

#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/supplier_data.h"
#include "datafiles/windows/book_window_parts.h"
#include "grid/column_look.h"
#include "platform/csv_export.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/record_file.h"
#include "records/entry_logic.h"

#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using kz::datafiles::FieldFamily;

namespace kz::records {

using namespace kz::grid;
namespace rf = kz::recordfile;

namespace {

// Shows the records of the active book in a sortable grid, with the note of the picked record
// below. The plain table, a search and a refresh all go through fill(), which reads the book,
// remembers its path and bytes, rebuilds the grid and sets the position. While m_filling is set,
// selection changes do not count as picks. The picked record number lives in the shared
// recordTableState(): FilterGrid1Click writes it, and Button1Click hands it to the openRecord
// hook. Watcher signals are gathered into one delayed check, which fills again if the path or the
// bytes differ.
constexpr int kClientWidth = 793;
constexpr int kClientHeight = 440;
constexpr int kNoteHeight = 71;
constexpr int kButtonBarHeight = 49;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 32;
constexpr int kHelpContext = 400;
constexpr int kTitleAlignment = kz::grid::kCellAlignCentre;

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // A caption longer than the button widens it.
    b->resize(std::max(kButtonWidth, b->sizeHint().width()), kButtonHeight);
    return b;
}

// Window colours the surface of a group box, Base the text area of an editor; setting both lets
// one helper serve GroupBox1 and Memo1. Without a text colour the palette keeps its own.
void setBackground(QWidget *widget, QRgb background, std::optional<QRgb> text = std::nullopt)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(background));
    palette.setColor(QPalette::Base, QColor::fromRgb(background));
    if (text)
        palette.setColor(QPalette::Text, QColor::fromRgb(*text));
    widget->setPalette(palette);
    // A child widget leaves its background to the parent unless this is set, and the Window colour
    // would not show.
    widget->setAutoFillBackground(true);
}

} // namespace

// One set of hooks for the whole program, made on the first call. The reference is writable, so
// callers install their functions through it.
RecordTableHooks &recordTableHooks()
{
    static RecordTableHooks hooks;
    return hooks;
}

// Leaves the functions empty again; Button1Click then returns at its openRecord check and the
// table stays open.
void resetRecordTableHooks()
{
    recordTableHooks() = RecordTableHooks();
}

Tbearbeiten::Tbearbeiten(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("bearbeiten"));
    setWindowTitle(QStringLiteral("Kolvanderigbuch bearbeiten"));
    // The hints are listed one by one, so the window asks for a maximise button but not for a
    // minimise button.
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(false);
    resize(kClientWidth, kClientHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FilterGrid1 = new TFilterGrid(this);
    FilterGrid1->setObjectName(QStringLiteral("FilterGrid1"));
    FilterGrid1->SetColCount(11);
    FilterGrid1->SetRowCount(5);
    FilterGrid1->SetFixedRows(1);
    FilterGrid1->SetFixedCols(1);
    // Rows are picked as a whole, so range selection is taken out of the defaults before row
    // selection is put in.
    FilterGrid1->SetOptions((kDefaultGridOptions & ~TGridOptions(goRangeSelect)) | goRowSelect);
    FilterGrid1->SetDefaultDrawing(false);
    FilterGrid1->SetFilterEd(false);
    FilterGrid1->SetSortierenEd(false);
    FilterGrid1->SetSortMouseEd(true);
    FilterGrid1->ShowSortIcon().Show = true;
    FilterGrid1->ShowSortIcon().Size = siSize_M;
    FilterGrid1->ShowSortIcon().Style = siStyle_Line;
    FilterGrid1->SetSortDirection(sdAufsteigend);
    FilterGrid1->SetSortNewFocus(false);
    FilterGrid1->SetRowAddAuto(false);
    FilterGrid1->SetSelectRowColor(clHighlight);
    FilterGrid1->SetGradientToAllCells(false);
    FilterGrid1->SetDistance(1);
    FilterGrid1->SetFixedColsText(QStringLiteral(" ; ; ; ; ;"));
    FilterGrid1->RowColorProc = [this](FilterGridCore *, int &ausr, TGridCanvas &can, int aCol, int aRow,
                                       TGridDrawState state) { FilterGrid1RowColorProc(ausr, can, aCol, aRow, state); };
    // Months sort by the calendar, within the year when the year was sorted first.
    FilterGrid1->OnSortKey = [this](int aCol, const QString &text) -> std::optional<QString> {
        // The roles come from the last fill and m_columns is empty before the first one, hence the
        // bounds check.
        if (aCol >= 0 && aCol < m_columns.size() && m_columns[aCol].role == ColumnRole::Month)
            return calendarMonthSortKey(text);
        return std::nullopt;
    };
    // Text that is one whole number names the clicked column, and recordTableSortColumns may turn
    // it into several columns, given the column sorted first until now, or -1 if there was none.
    // Other text passes unchanged.
    FilterGrid1->OnSort = [this](FilterGridCore *grid, QString &columns) {
        bool single = false;
        const int clicked = columns.toInt(&single);
        if (single)
            columns = recordTableSortColumns(m_columns, clicked,
                                             grid->SortFields().isEmpty() ? -1 : grid->SortFields().front().Col);
    };
    // The current row stays where it was but shows another record now: pick that one.
    FilterGrid1->OnSortEnd = [this](FilterGridCore *, QString &) { FilterGrid1Click(); };
    // A pick follows the current row, whether the user clicks or moves with the keys.
    connect(FilterGrid1, &QAbstractItemView::clicked, this, [this] { FilterGrid1Click(); });
    // A click on the row that is already current changes no row, so clicked is connected as well.
    // This connection hangs on the present selection model; a later setModel on the grid would
    // bring a new model and lose it.
    connect(FilterGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { FilterGrid1Click(); });
    connect(FilterGrid1, &kz::grid::TFilterGrid::DblClick, this, [this] { FilterGrid1DblClick(); });
    layout->addWidget(FilterGrid1, 1);

    GroupBox1 = new QGroupBox(QStringLiteral("Bemerkung"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFixedHeight(kNoteHeight);
    auto *noteLayout = new QVBoxLayout(GroupBox1);
    noteLayout->setContentsMargins(4, 2, 4, 4);
    Memo1 = new QPlainTextEdit(GroupBox1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    noteLayout->addWidget(Memo1);
    layout->addWidget(GroupBox1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setFixedHeight(kButtonBarHeight);
    Button1 = button(Panel1, "Button1", QStringLiteral("Bearbeiten "));
    Button2 = button(Panel1, "Button2", QStringLiteral("Beenden"));
    Button3 = button(Panel1, "Button3", QStringLiteral("Hilfe"));
    Button4 = button(Panel1, "Button4", QStringLiteral("Export nach *.csv"));
    connect(Button1, &QPushButton::clicked, this, &Tbearbeiten::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tbearbeiten::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tbearbeiten::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tbearbeiten::Button4Click);
    layout->addWidget(Panel1);

    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &Tbearbeiten::scheduleRefresh);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &Tbearbeiten::scheduleRefresh);
    placeButtons();
    // A wheel turn anywhere over the window reaches FormMouseWheel first.
    installEventFilter(this);
    // The search is recursive and so reaches inner widgets such as the viewports of grid and note.
    // It covers the widgets that exist now: one created later needs its own installEventFilter.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

Tbearbeiten::~Tbearbeiten() = default;

// Sees the wheel events of the window and its children without consuming them. One turn may pass
// here more than once, as Qt hands an unaccepted wheel event on to the parent; that does no harm,
// because the same cell is selected again.
bool Tbearbeiten::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel)
        FormMouseWheel();
    return QDialog::eventFilter(watched, event); // the wheel still scrolls
}

// When this moves the current row, currentRowChanged runs FilterGrid1Click, so the picked record
// and the note change too.
void Tbearbeiten::FormMouseWheel()
{
    FilterGrid1->SelectCells(1, 1);
}

// The search is stored before the fill, because fill() takes its filter and the window title from
// m_search. It stays set after a success, so later refreshes filter the same way; after a failure
// it is dropped.
bool Tbearbeiten::showSearch(const RecordSearch &search)
{
    m_search = search;
    recordTableState().SearchMode = search.mode;
    FilterGrid1->ClearGrid(true);
    if (!fill(FillMode::Open)) {
        m_search.reset();
        return false;
    }
    FilterGrid1->ColSetMaxWidths(false, false, true);
    return true;
}

void Tbearbeiten::Datenbearbeiten1Click()
{
    // Has to go before the fill, or the table would still show just the hits of the last search.
    m_search.reset();
    const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
    // The table needs only the count; it reads the records itself.
    const kz::datafiles::BookReadResult read = kz::datafiles::CountBookRecords();
    RecordTableState &state = recordTableState();
    state.SearchMode = 0;
    const kz::grid::TableLook look = kz::grid::tableLook();
    kz::datafiles::SupplierDataRecord supplier;
    kz::datafiles::ReadSupplierData(supplier);
    // If there is no unit text for this medium, the earlier TableUnitText stays in place.
    if (const auto unit = tableUnitText(medium, look.currencyText, supplier))
        state.TableUnitText = *unit;
    // The prefix takes 20 characters, so 15 of the 35 are left for the medium; the 11 of "
    // bearbeiten" bring the title to 46 at most. A fill that gets a table sets the title again.
    setWindowTitle(
        ((QStringLiteral("Kolvanderigbuch für ") + medium).left(35) + QStringLiteral(" bearbeiten")).left(46));
    FilterGrid1->ClearGrid(true);
    if (read.statistics.BookRecordCount <= 0) {
        kz::ui::information(kNoDataEnterMessage, {}, this);
        if (MainWindowLink *main = kz::mainWindow())
            main->restoreView();
        return;
    }
    if (fill(FillMode::Open))
        FilterGrid1->ColSetMaxWidths(false, false, true);
}

// Like its three siblings this runs the common fill. The family comes from the active medium, not
// from which of the four is called, and a search held in m_search still filters.
bool Tbearbeiten::daten_ansehen()
{
    return fill(FillMode::Open);
}

bool Tbearbeiten::daten_ansehen2()
{
    return fill(FillMode::Open);
}

bool Tbearbeiten::daten_ansehen3()
{
    return fill(FillMode::Open);
}

bool Tbearbeiten::daten_ansehen4()
{
    return fill(FillMode::Open);
}

// Open starts at the first data row and tells the user when there are no rows; Refresh keeps the
// row and the left column and shows no message of its own. True means that the grid holds at least
// one record.
bool Tbearbeiten::fill(FillMode mode)
{
    auto &fh = kz::datafiles::fileHelpers();
    const QString medium = fh.ActiveMedium;
    const auto family = tableFamilyForMedium(medium);
    if (!family) {
        // A refresh can find that the active book now has a medium without a table; the old rows
        // must not stay on screen then.
        if (mode == FillMode::Refresh)
            hide();
        return false;
    }
    // Kept as a member because FilterGrid1RowColorProc reads the colours when cells are painted,
    // long after the fill.
    m_look = kz::grid::tableLook();
    RecordTableState &state = recordTableState();
    std::function<bool(int, const BookRecord &)> include;
    // The filter holds its own copies of the search and the family, so it does not depend on
    // m_search while the book is read. Without a search it stays empty.
    if (m_search)
        include = [search = *m_search, family = *family](int, const BookRecord &r) {
            return searchMatches(search, family, r);
        };
    ActiveBookTable read = fillActiveBookTable(*family, m_look.phRecordingMode, m_look.wasteWater, std::move(include));
    // Path, bytes and watch are renewed before the check for a table, so refreshIfChanged compares
    // with the latest read even if that gave no table.
    m_bookPath = read.bookPath;
    m_bookBytes = std::move(read.bookBytes);
    watchBook();
    if (!read.table)
        return false;
    const std::optional<RecordTable> &table = read.table;

    // Read now, because clearing and resizing the grid below loses the position.
    const int keptRow = mode == FillMode::Refresh ? FilterGrid1->Row() : 1;
    const int keptLeftCol = mode == FillMode::Refresh ? FilterGrid1->LeftCol() : 1;
    // Clearing, filling and sorting move the current row. The flag makes FilterGrid1Click return
    // at once, so no record is picked from a half-built grid.
    m_filling = true;
    Button1->setEnabled(true);
    applyLook(m_look);
    // One window serves the media in turn, so the normal colour has to be put back explicitly
    // after an oil or pellet book turned the note caption red.
    QPalette groupPalette = GroupBox1->palette();
    groupPalette.setColor(QPalette::WindowText,
                          *family == FieldFamily::OilPellet ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    GroupBox1->setPalette(groupPalette);
    setWindowTitle(m_search ? searchResultCaption(medium) : table->windowCaption);
    FilterGrid1->ClearGrid(true);
    FilterGrid1->SetColCount(int(table->columns.size()));
    // Row 0 holds the headings: 12 records give 13 rows, with the data in rows 1 to 12.
    FilterGrid1->SetRowCount(int(table->rows.size()) + 1);
    QStringList headings;
    for (const auto &column : table->columns)
        headings.append(column.heading);
    FilterGrid1->SetCellRows(0, {headings});
    FilterGrid1->SetCellRows(1, table->rows);
    GroupBox1->setTitle(table->noteCaption);
    Memo1->setPlainText(table->firstNote);
    // Zero stands for no pick yet; Button1Click then takes the number from the current row.
    state.CurrentRecordNumber = 0;
    state.PickedConsumptionRecord = 0;
    // Has to be in place before the sort below, since the sort handlers look up the column roles
    // here.
    m_columns = table->columns;
    applyColumns(*table, m_look);
    FilterGrid1->SetSortierCols(QStringLiteral("Nr. "));
    FilterGrid1->SortiereIndex();
    m_filling = false;

    if (table->rows.isEmpty()) {
        // A refresh just hides the window. An emptied search result on opening also refreshes the
        // main window, which the plain table does not do here.
        if (mode == FillMode::Open)
            kz::ui::information(m_search ? kNoMatchMessage : kNoDataMessage, {}, this);
        hide();
        if (m_search && mode == FillMode::Open)
            kz::datafiles::refreshMainWindow();
        return false;
    }
    // Shown before the current row is set: a hidden view would scroll to the current cell when it appears.
    if (!isVisible()) {
        showMaximized();
        FilterGrid1->setFocus();
    }
    // Deleting rows and selecting a cell move the current row again, so picks are held back a
    // second time. The record number therefore remains 0 until the user picks.
    m_filling = true;
    FilterGrid1->RowDeleteEmpty();
    FilterGrid1->ColInfo_Set(-1);
    FilterGrid1->ColSetMaxWidths(false, false, true);
    // The table may have shrunk since: a kept row 12 with a RowCount of 10 becomes 9, the last
    // row. std::clamp needs an upper bound of at least 1, so an empty table has to return before
    // this point.
    FilterGrid1->SelectCells(1, std::clamp(keptRow, 1, FilterGrid1->RowCount() - 1));
    // Selecting a whole row makes its last cell current; the table still opens at its first columns.
    FilterGrid1->SetLeftCol(std::clamp(keptLeftCol, 1, FilterGrid1->ColCount() - 1));
    m_filling = false;
    return true;
}

// The look holds TColor values, while Qt palettes take QRgb, so group box and note get theirs
// through ColorToRGB; the grid takes the look as it is.
void Tbearbeiten::applyLook(const kz::grid::TableLook &look)
{
    const QRgb dataColour = FilterGrid1->ColorToRGB(look.dataColor);
    setBackground(GroupBox1, dataColour);
    setBackground(Memo1, dataColour, FilterGrid1->ColorToRGB(look.dataFontColor));
    kz::grid::applyTableLook(*FilterGrid1, look);
}

void Tbearbeiten::applyColumns(const RecordTable &table, const kz::grid::TableLook &look)
{
    for (int c = 0; c < table.columns.size(); ++c) {
        // Column 0 is the fixed column, so its cells get the title colour as background instead of
        // the data colour.
        NewColFeatures(*FilterGrid1, c, look.titleFontSize, look.dataFontSize, look.titleFontColor, look.titleColor,
                       look.dataFontColor, c == 0 ? look.titleColor : look.dataColor, kTitleAlignment,
                       look.titleFontName, look.dataFontName);
        NewColFeatures1(*FilterGrid1, c, table.columns[c].alignment, table.columns[c].type);
        FilterGrid1->GetColInfo(c)->Width = 0; // measured
    }
}

void Tbearbeiten::NewColFeatures(FilterGridCore &grd, int aCol, int ftsize, int fdsize, TColor tscl, TColor tcol,
                                 TColor ftcl, TColor dacl, int tausr, const QString &ftname, const QString &fdname)
{
    // The braces are filled by position, title values first, then those of the data. Neighbours
    // share a type, so a swapped pair would still compile.
    kz::grid::applyColumnLook(grd, aCol, {ftname, ftsize, tscl, tcol, fdname, fdsize, ftcl, dacl, tausr});
}

void Tbearbeiten::NewColFeatures1(FilterGridCore &grd, int aCol, int ausr, QChar typ)
{
    kz::grid::setColumnKind(grd, aCol, ausr, typ);
}

// Takes the record number from column 0 and the consumption from column 5 of the current row,
// stores both in the shared state and loads the note. An empty number cell leaves the earlier
// PickedRecordText standing, and that record is used again.
void Tbearbeiten::FilterGrid1Click()
{
    if (m_filling)
        return;
    RecordTableState &state = recordTableState();
    const int row = FilterGrid1->Row();
    if (const QString number = FilterGrid1->Cells(0, row).trimmed(); !number.isEmpty())
        state.PickedRecordText = number;
    state.PickedConsumption = consumptionOfText(FilterGrid1->Cells(5, row));
    // The number comes from the cell text, not from the row: after a sort or a search, row 3 need
    // not show record 3.
    state.CurrentRecordNumber = recordNumberOfText(state.PickedRecordText);
    state.PickedConsumptionRecord = state.CurrentRecordNumber;
    if (!state.PickedRecordText.isEmpty())
        datei_einlesen();
}

void Tbearbeiten::FilterGrid1DblClick()
{
    Button1Click();
}

// Record numbers count from 1 and loadRecord from 0, so record 3 is read at index 2. The number 0
// is raised to 1 first, which keeps the index from becoming negative.
void Tbearbeiten::datei_einlesen()
{
    RecordTableState &state = recordTableState();
    if (state.CurrentRecordNumber == 0)
        state.CurrentRecordNumber = 1;
    // A record that cannot be read leaves the note shown as it is.
    if (const auto record = loadRecord(kz::datafiles::activeBookPath(), state.CurrentRecordNumber - 1))
        Memo1->setPlainText(record->comment());
}

// Sets the font colour of the selected row and the striping. Rows 2, 4 and so on get the alternate
// colour if the look asks for it; headings, the fixed column and cells with a state such as
// selected keep their brush.
void Tbearbeiten::FilterGrid1RowColorProc(int &, TGridCanvas &Can, int ACol, int ARow, TGridDrawState State)
{
    if (((FilterGrid1->Options() & goRowSelect) && ARow == FilterGrid1->Row()) || (State & gdFocused))
        Can.FontColor = m_look.selectedRowFontColor;
    if (ARow > 0 && ACol > 0 && State == TGridDrawState() && ARow % 2 == 0)
        Can.BrushColor = m_look.altRows ? m_look.altRowColor : m_look.dataColor;
}

// The checks all come before hide(), so the table stays open when there is no family, hook or
// change window for the medium.
void Tbearbeiten::Button1Click()
{
    // A table of a book that is no longer the active one opens nothing: it
    // shows the active book first.
    if (kz::datafiles::activeBookPath() != m_bookPath) {
        refreshIfChanged();
        return;
    }
    const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
    const auto *info = kz::datafiles::mediumForName(medium);
    const RecordTableHooks &hooks = recordTableHooks();
    if (!info || !tableFamilyForMedium(medium) || !hooks.openRecord)
        return;
    if (hooks.hasChangeWindow && !hooks.hasChangeWindow(info->family))
        return;
    RecordTableState &state = recordTableState();
    // The number is 0 after a fill whose own selection was held back; the first cell of the
    // current row supplies it then.
    if (state.CurrentRecordNumber == 0) {
        if (const QString number = FilterGrid1->Cells(0, FilterGrid1->Row()).trimmed(); !number.isEmpty())
            state.PickedRecordText = number;
        state.CurrentRecordNumber = recordNumberOfText(state.PickedRecordText);
    }
    hide();
    hooks.openRecord(state.CurrentRecordNumber, info->family);
}

void Tbearbeiten::Button2Click()
{
    hide();
    kz::datafiles::refreshMainWindow();
}

void Tbearbeiten::Button3Click()
{
    kz::datafiles::showBookHelp(kHelpContext, this);
}

// The rows come from the grid, so an export of a search holds just its hits. The table closes
// afterwards whatever came of the export, and also if the book file does not exist.
void Tbearbeiten::Button4Click()
{
    if (rf::exists(kz::datafiles::activeBookPath())) {
        kz::csv::exportCsvToChosenFile(gridTexts(), kMinimumCsvCells, kz::datafiles::fileHelpers().DataFolder, this,
                                       QStringLiteral("Export nach *.csv"), kz::csv::kCsvFilter);
    }
    closeTable();
}

// Unlike Button2Click, this brings back the main window's view and has it run Dateieneinlesen;
// without a main window the table is merely hidden.
void Tbearbeiten::closeTable()
{
    if (MainWindowLink *main = kz::mainWindow()) {
        main->restoreView();
        main->Dateieneinlesen();
    }
    hide();
}

QList<QStringList> Tbearbeiten::gridTexts() const
{
    return kz::grid::gridCellTexts(*FilterGrid1);
}

void Tbearbeiten::refreshIfChanged()
{
    if (!isVisible())
        return;
    const QString path = kz::datafiles::activeBookPath();
    // Contents are compared, not file times, so a rewrite with the same bytes causes no refill. A
    // file that cannot be read counts as empty and so differs from a book that had content.
    if (path == m_bookPath && rf::readBytes(path).value_or(QByteArray()) == m_bookBytes)
        return;
    fill(FillMode::Refresh);
}

// The old paths go first, since the active book may have changed. QFileSystemWatcher stops
// watching a file that is removed or replaced, so the book has to be added anew after each
// rewrite.
void Tbearbeiten::watchBook()
{
    if (const QStringList watched = m_watcher->files() + m_watcher->directories(); !watched.isEmpty())
        m_watcher->removePaths(watched);
    // The book is rewritten through a new file, so its folder is watched too.
    const QString folder = QFileInfo(m_bookPath).absolutePath();
    if (QFileInfo(folder).isDir())
        m_watcher->addPath(folder);
    if (QFileInfo(m_bookPath).isFile())
        m_watcher->addPath(m_bookPath);
}

// One save can raise several signals; the flag folds them into a single check once control is back
// in the event loop. With this as context, the timer does nothing if the window is destroyed
// before.
void Tbearbeiten::scheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work starts, so a change signalled during the refill schedules
        // another check.
        m_refreshPending = false;
        // Runs even if the check below finds nothing to do, because the replaced file must be
        // watched again in any case.
        watchBook();
        refreshIfChanged();
    });
}

void Tbearbeiten::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeButtons();
}

// The four buttons around the middle of the bar.
void Tbearbeiten::placeButtons()
{
    // At width 793, t is 396 and top is 8. With buttons 100 wide they start at 181, 286, 391 and
    // 496, which leaves gaps of 5. A button widened by its caption shifts by its own width.
    const int t = width() / 2;
    const int top = (kButtonBarHeight - kButtonHeight) / 2;
    Button1->move(t - 2 * Button1->width() - 15, top);
    Button2->move(t - Button2->width() - 10, top);
    Button3->move(t - 5, top);
    Button4->move(t + Button4->width(), top);
}

} // namespace kz::records
