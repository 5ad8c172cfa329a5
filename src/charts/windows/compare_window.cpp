// SPDX-License-Identifier: GPL-3.0-or-later
// The all-years comparison window: every month of every year of a book.
#include "charts/windows/compare_window.h"

#include "datafiles/book_files.h"
#include "datafiles/book_operations.h"
#include "datafiles/file_helpers.h"
#include "datafiles/program_help.h"
#include "grid/windows/filter_grid.h"
#include "grid/windows/widget_colour.h"
#include "platform/csv_export.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/qt/wait_cursor.h"
#include "platform/record_file.h"
#include "platform/services.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>

namespace kz::charts {

using kz::grid::FilterGridCore;
using kz::grid::TGridCanvas;
using kz::grid::TGridDrawState;

namespace {

constexpr int kButtonWidth = 115;
constexpr int kHelpContext = 600;
// The value reads the same in RGB and BGR byte order, because only the middle byte is set.
constexpr kz::grid::TColor kLimeGreen = 0x00FF00;

// Both ways into the table use this message, the book list and the menu command, when the active
// book's medium has no year and month layout.
QString noTableMessage(const QString &fileName)
{
    return QStringLiteral(" Für das Kolvanderigbuch >%1< gibt es keine Gesamtberechnung nach Jahr und Monaten.  ")
        .arg(fileName);
}

const QString kWasteWaterOnly =
    QStringLiteral(" Die Gesamtberechnung für Abwasser gibt es nur für Wasser- und Abwasserbücher.  ");

// Columns whose negative amounts are coloured: each month's difference,
// the year difference in money and in percent, the photovoltaic grid cost.
bool isNegativeColumn(YearMonthKind kind, int column)
{
    // This test runs for all kinds. Multiples of 4 from 4 to 48 give twelve columns, one for each
    // month: 4 is the first month's difference and 48 the twelfth's.
    if ((column >= 4 && column <= 48 && column % 4 == 0) || column == 53 || column == 54 || column == 67)
        return true;
    // Oil and pellet tables have two columns per group, so the even columns 2 to 26 are the second
    // of each pair: twelve months and the averages, thirteen in all.
    return kind == YearMonthKind::OilPellet && column >= 2 && column <= 26 && column % 2 == 0;
}

// The consumption columns, coloured on request: the first column of each
// month group (of the fuel averages too), by the layout of the book's medium.
bool isConsumptionColumn(const QString &medium, int column)
{
    // Tests whether a column starts a group of `step` columns, counted from column 1. With step 4
    // and last 49, columns 1, 5, 9 up to 49 match, which is thirteen groups; column 6 fails
    // because 5 % 4 is 1.
    const auto every = [column](int step, int last) {
        return column >= 1 && column <= last && (column - 1) % step == 0;
    };
    // A medium without a layout is treated like waste water here, so it ends in the plain `false`
    // and no column is coloured.
    switch (yearMonthKind(medium).value_or(YearMonthKind::WasteWater)) {
    case YearMonthKind::Metered:
        return every(4, 49);
    case YearMonthKind::Photovoltaics:
        return every(5, 61);
    case YearMonthKind::OilPellet:
        return every(2, 25);
    case YearMonthKind::WasteWater:
        break;
    }
    return false;
}

// The photovoltaic results shown lime green when above 0.
bool isResultColumn(YearMonthKind kind, int column)
{
    // Photovoltaic months take five columns each, so 5, 10 up to 60 are the last column of the
    // twelve months; column 68 lies outside that pattern and is tested by itself.
    return kind == YearMonthKind::Photovoltaics && ((column >= 5 && column <= 60 && column % 5 == 0) || column == 68);
}

} // namespace

Tallesvergleichen::Tallesvergleichen(QWidget *parent) : ResultTableWindow(parent, "allesvergleichen", false)
{
    setWindowTitle(QStringLiteral("Alle Jahre vergleichen"));
    FilterGrid1->SetSortierenEd(true);
    FilterGrid1->SetSortDirection(kz::grid::sdAufsteigend);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(8, 16, 201, ComboBox1->sizeHint().height());
    Button1 = panelButton("Button1", QStringLiteral("Beenden"), kButtonWidth);
    Button2 = panelButton("Button2", QStringLiteral("Export nach *.csv"), kButtonWidth);
    Button3 = panelButton("Button3", QStringLiteral("Hilfe"), kButtonWidth);
    // `activated` fires only when the user picks an entry, so filling the list or resetting its
    // text from code doesn't switch the book.
    connect(ComboBox1, &QComboBox::activated, this, &Tallesvergleichen::ComboBox1Click);
    connect(Button1, &QPushButton::clicked, this, &Tallesvergleichen::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tallesvergleichen::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tallesvergleichen::Button3Click);
    connect(FilterGrid1, &QAbstractItemView::clicked, this, [this] { FilterGrid1Click(); });
    FilterGrid1->RowColorProc = [this](FilterGridCore *sender, int &align, TGridCanvas &canvas, int aCol, int aRow,
                                       TGridDrawState state) {
        FilterGrid1RowColorProc(sender, align, canvas, aCol, aRow, state);
    };
    // Must come after the buttons are made, since it reads their widths and position to lay them
    // out.
    FormCreate();
}

// Places the three buttons around the middle of the screen, not of the window, which is maximised
// at the end. On a screen 1920 wide with buttons 115 wide, h is 960 and the left edges come to
// 773, 893 and 1012, leaving gaps of 5 and 4 pixels.
void Tallesvergleichen::FormCreate()
{
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {this, Panel1}, .classicSystemColours = true});
    const double h = kz::services::screen().size().width() / 2.0;
    const int top = Button1->y();
    Button1->move(int(h) - (int(Button1->width() * 1.5) + 15), top);
    Button2->move(int(h) - (int(Button2->width() / 2) + 10), top);
    Button3->move(int(h) + int(Button2->width() / 2) - 5, top);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void Tallesvergleichen::daten_ansehen()
{
    build(YearMonthKind::Metered);
}

void Tallesvergleichen::daten_ansehen1()
{
    build(YearMonthKind::OilPellet);
}

void Tallesvergleichen::daten_ansehen_PV()
{
    build(YearMonthKind::Photovoltaics);
}

void Tallesvergleichen::daten_ansehen_Abwasser()
{
    build(YearMonthKind::WasteWater);
}

// Picks the build routine from the medium's layout and returns whether one ran. On false the table
// has already been emptied, so the caller only has to tell the user.
bool Tallesvergleichen::buildForMedium(const QString &medium)
{
    using Routine = void (Tallesvergleichen::*)();
    static constexpr std::pair<YearMonthKind, Routine> routines[] = {
        {YearMonthKind::Metered, &Tallesvergleichen::daten_ansehen},
        {YearMonthKind::OilPellet, &Tallesvergleichen::daten_ansehen1},
        {YearMonthKind::Photovoltaics, &Tallesvergleichen::daten_ansehen_PV},
        {YearMonthKind::WasteWater, &Tallesvergleichen::daten_ansehen_Abwasser},
    };
    if (calculation::runEntryPoint(*this, yearMonthKind(medium), routines))
        return true;
    // The table of another book must not stay under this one's name.
    empty();
    return false;
}

// Fills the grid for one layout. The look is fetched first because its currency, recording mode
// and waste water settings go into the table's calculation, and the cell painting later reads the
// same `m_look`, `m_yearMonth` and `m_medium`.
void Tallesvergleichen::build(YearMonthKind kind)
{
    const kz::ui::WaitCursor wait;
    m_look = calculation::resultLook();
    const datafiles::FileHelpersState &files = datafiles::fileHelpers();
    m_yearMonth = yearMonthTableOfActiveBook(kind, {m_look.currencyText, m_look.phRecordingMode, m_look.wasteWater});
    QList<calculation::PeriodTableColumn> columns;
    for (const YearMonthColumn &c : m_yearMonth.columns)
        columns << calculation::PeriodTableColumn{c.heading, c.type, c.alignment};
    showGrid(columns, m_yearMonth.allRows(), 2, m_yearMonth.caption, 1);
    m_medium = files.ActiveMedium;
    // The grid's own font follows the screen's size and density.
    if (!m_look.gridFontName.isEmpty()) {
        // The font is copied, changed and set back, so its other attributes survive. A size of 0
        // or less keeps the grid's own size, and without a font name the size setting isn't
        // applied either.
        kz::grid::ColFont font = FilterGrid1->Font();
        font.Font.setFamily(m_look.gridFontName);
        if (m_look.gridFontSize > 0)
            font.Font.setPointSize(m_look.gridFontSize);
        FilterGrid1->SetFont(font);
    }
}

// Drops the calculated table together with the grid's contents, so that painting no longer uses
// the old book's kind and medium. Three rows leave the two heading rows and one blank data row.
void Tallesvergleichen::empty()
{
    m_yearMonth = {};
    m_medium.clear();
    clearTable();
    FilterGrid1->SetRowCount(3);
}

void Tallesvergleichen::fillBookList()
{
    const datafiles::FileHelpersState &files = datafiles::fileHelpers();
    ComboBox1->clear();
    ComboBox1->addItems(datafiles::listBookFiles(files.DataFolder));
    ComboBox1->setCurrentText(files.ActiveBookName + files.ActiveBookExtension);
}

void Tallesvergleichen::showWindow()
{
    showMaximised();
}

// Switches the active book and rebuilds the table for it. The steps depend on each other: the
// switch comes first, then the book is read, then the main window is refreshed, and only then is
// the table built from the new medium.
void Tallesvergleichen::ComboBox1Click()
{
    const kz::ui::WaitCursor wait;
    const QString text = ComboBox1->currentText();
    // The book chosen here becomes the program's active book, kept in the
    // options like any other switch; a refused one leaves the table as it is.
    const datafiles::SwitchBookResult switched = datafiles::switchBook(text);
    if (!switched) {
        const datafiles::FileHelpersState &files = datafiles::fileHelpers();
        // Puts the list back on the book that is still active, since the refused name is already
        // showing in it.
        ComboBox1->setCurrentText(files.ActiveBookName + files.ActiveBookExtension);
        if (switched.notice == datafiles::Notice::Error)
            kz::ui::error(switched.message, {}, this);
        else
            kz::ui::information(switched.message, {}, this);
        return;
    }
    const datafiles::BookReadResult read = datafiles::ReadBookAndFillPickLists();
    // The status bar and the main window follow the book chosen here.
    if (MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
    // The main window has been refreshed by now even if reading failed, because the switch itself
    // went through; only this table is emptied.
    if (!read.error.isEmpty()) {
        empty();
        kz::ui::error(read.error, {}, this);
        return;
    }
    if (!buildForMedium(datafiles::fileHelpers().ActiveMedium)) {
        kz::ui::information(noTableMessage(text), {}, this);
        return;
    }
    showWindow();
}

// Takes the year from column 0 of the clicked row: " 2023 " gives 2023. A row whose first cell is
// no whole number gives 0.
void Tallesvergleichen::FilterGrid1Click()
{
    const kz::grid::TFilterGrid &g = *FilterGrid1;
    bool ok = false;
    const int year = g.Cells(0, g.Row()).trimmed().toInt(&ok);
    CurrentRecordNumber = ok ? year : 0;
}

void Tallesvergleichen::Button1Click()
{
    empty();
    // While this is set, `closeEvent` skips its own emptying and main window refresh, as this path
    // has emptied the table already. It is cleared afterwards so that a later click on the close
    // box does the full work again.
    m_closing = true;
    closeAndRefresh();
    m_closing = false;
}

void Tallesvergleichen::closeEvent(QCloseEvent *event)
{
    // The close box acts as "Beenden": the main window must not stay on
    // another book than the one shown here.
    if (!m_closing) {
        empty();
        if (MainWindowLink *main = kz::mainWindow()) {
            main->restoreView();
            main->Dateieneinlesen();
        }
    }
    ResultTableWindow::closeEvent(event);
}

// Only a file actually written closes the window, by the same path as "Beenden"; with any other
// outcome the table stays open.
void Tallesvergleichen::Button2Click()
{
    if (exportToCsv(yearMonthCsvRows(gridRows()), kYearMonthCsvFields, true) == kz::csv::CsvOutcome::Written)
        Button1Click();
}

void Tallesvergleichen::Button3Click()
{
    kz::datafiles::openProgramHelp(kHelpContext, this);
}

void Tallesvergleichen::FilterGrid1RowColorProc(FilterGridCore *sender, int &, TGridCanvas &canvas, int aCol, int aRow,
                                                TGridDrawState state)
{
    // Each rule overrides the one before: stripes, consumption columns,
    // photovoltaic results, negative amounts.
    const YearMonthKind kind = m_yearMonth.kind;
    // Rows 0 and 1 are headings and column 0 holds the year, so neither gets a column colour. The
    // state must have no flags set, which leaves cells in a special state, such as selected ones,
    // with their own colours.
    const bool plain = aRow > 1 && aCol > 0 && state == TGridDrawState();
    paintCell(sender, canvas, aCol, aRow, state, 1, false);
    if (plain && m_look.consumptionColumnsInColour && isConsumptionColumn(m_medium, aCol))
        canvas.BrushColor = m_look.consumptionColumnColour;
    // Exactly 0 stays uncoloured: 12.50 turns lime green, while 0 and -3 keep the colour set
    // before.
    if (plain && isResultColumn(kind, aCol) && sender->CellAsCurr(aCol, aRow) > 0)
        canvas.BrushColor = kLimeGreen;
    // Runs last so that the handling of negative amounts comes after the brush colours chosen
    // above; the flag limits it to the columns that can hold such amounts.
    paintCell(sender, canvas, aCol, aRow, state, aCol + 1, isNegativeColumn(kind, aCol));
}

Tallesvergleichen &compareWindow()
{
    return calculation::runWindow<Tallesvergleichen>();
}

QObject *createTallesvergleichen(QWidget *owner)
{
    return calculation::createRunWindow<Tallesvergleichen>(owner);
}

void releaseCompareWindow()
{
    calculation::releaseRunWindow<Tallesvergleichen>();
}

// Opens the window for the active book and returns true only if it was shown. The book is read
// before its medium is tested, since the medium decides which table can be built.
bool openYearMonthComparison(bool wasteWater)
{
    QWidget *owner = kz::mainWidget();
    const datafiles::FileHelpersState &files = datafiles::fileHelpers();
    if (!datafiles::readActiveBookForTable(owner))
        return false;
    const bool water = datafiles::isMedium(files.ActiveMedium, datafiles::Medium::Water);
    const bool wasteWaterBook = datafiles::isMedium(files.ActiveMedium, datafiles::Medium::WasteWater);
    if (wasteWater && !water && !wasteWaterBook) {
        kz::ui::information(kWasteWaterOnly, {}, owner);
        return false;
    }
    Tallesvergleichen &window = compareWindow();
    window.fillBookList();
    // A water book has two possible tables, so the waste water one is called directly here; going
    // by the medium would choose the water layout. A waste water book takes the normal path below.
    if (wasteWater && water)
        window.daten_ansehen_Abwasser();
    else if (!window.buildForMedium(files.ActiveMedium)) {
        kz::ui::information(noTableMessage(files.ActiveBookName + files.ActiveBookExtension), {}, owner);
        return false;
    }
    window.showWindow();
    return true;
}

} // namespace kz::charts
