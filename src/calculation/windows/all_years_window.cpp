// SPDX-License-Identifier: GPL-3.0-or-later
// The all-years totals window of a book.
#include "calculation/windows/all_years_window.h"

#include "captions/captions_state.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/program_help.h"
#include "grid/windows/filter_grid.h"
#include "grid/windows/widget_colour.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/qt/wait_cursor.h"
#include "platform/services.h"

#include <QPointer>
#include <QPushButton>
#include <algorithm>

using kz::datafiles::AllYearsKind;

namespace kz::calculation {

using kz::grid::FilterGridCore;
using kz::grid::TGridCanvas;
using kz::grid::TGridDrawState;

namespace {

// Wide enough for "Export nach *.csv" in the substitute fonts.
constexpr int kButtonWidth = 120;
constexpr int kHelpContext = 550;

// The medium replaces %1 between the angle brackets. openAllYearsTotals shows this text when
// allYearsKind knows no table for the medium.
QString noTableMessage(const QString &medium)
{
    return QStringLiteral(" Für Kolvanderigbücher der Energieart >%1< gibt es keine Gesamtberechnung nach Jahren.  ")
        .arg(medium);
}

} // namespace

// The buttons must exist before FormCreate runs, because it reads their widths and the y position
// of Button1 to lay them out. It therefore comes last, after the connections and the paint hook.
TForm6::TForm6(QWidget *parent) : ResultTableWindow(parent, "Form6", false)
{
    Button1 = panelButton("Button1", QStringLiteral("Beenden"), kButtonWidth);
    Button2 = panelButton("Button2", QStringLiteral("Export nach *.csv"), kButtonWidth);
    Button3 = panelButton("Button3", QStringLiteral("Hilfe"), kButtonWidth);
    Button4 = panelButton("Button4", QStringLiteral("Dezimalstellen"), kButtonWidth);
    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TForm6::Button4Click);
    connect(Button2, &QPushButton::clicked, this, &TForm6::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm6::Button3Click);
    // The hook only forwards to the member function. It captures the window itself, so it may be
    // called only while the window lives.
    FilterGrid1->RowColorProc = [this](FilterGridCore *sender, int &align, TGridCanvas &canvas, int aCol, int aRow,
                                       TGridDrawState state) {
        FilterGrid1RowColorProc(sender, align, canvas, aCol, aRow, state);
    };
    FormCreate();
}

// Lays the four buttons in a row around the middle of the screen and asks for a maximised window.
// On a screen 1920 wide, t is 960; with buttons 120 wide they start at 705, 830, 955 and 1080,
// which leaves a gap of 5 between neighbours.
void TForm6::FormCreate()
{
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {this, Panel1}, .classicSystemColours = true});
    // The screen is measured and not the window, since the maximised state is set only at the end
    // of this method and the window's own width says nothing useful yet.
    const int t = kz::services::screen().size().width() / 2;
    const int top = Button1->y();
    Button1->move(t - (2 * Button1->width() + 15), top);
    Button2->move(t - (Button2->width() + 10), top);
    Button3->move(t - 5, top);
    Button4->move(t + Button4->width(), top);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Like the four routines after it, this one only names its kind. The work is done in fill, so a
// change there reaches every family.
void TForm6::daten_berechnen_s_w()
{
    fill(AllYearsKind::ElectricityHeating);
}

void TForm6::daten_berechnen_Gas()
{
    fill(AllYearsKind::Gas);
}

void TForm6::daten_berechnen_Wasser()
{
    fill(AllYearsKind::Water);
}

void TForm6::daten_Pellet_Heizoel()
{
    fill(AllYearsKind::OilPellet);
}

void TForm6::daten_Photovoltaik()
{
    fill(AllYearsKind::Photovoltaics);
}

bool TForm6::fillForMedium(const QString &medium)
{
    using Routine = void (TForm6::*)();
    // Each kind is paired with a pointer to its fill routine, and runEntryPoint receives the kind
    // of the medium together with this table. A new kind needs its own routine and a row here.
    static constexpr std::pair<AllYearsKind, Routine> routines[] = {
        {AllYearsKind::ElectricityHeating, &TForm6::daten_berechnen_s_w},
        {AllYearsKind::Gas, &TForm6::daten_berechnen_Gas},
        {AllYearsKind::Water, &TForm6::daten_berechnen_Wasser},
        {AllYearsKind::OilPellet, &TForm6::daten_Pellet_Heizoel},
        {AllYearsKind::Photovoltaics, &TForm6::daten_Photovoltaik},
    };
    return runEntryPoint(*this, allYearsKind(medium), routines);
}

// Reads the look and the settings afresh, builds the table from the active book and hands it to
// the grid. Nothing is kept from the fill before, so a changed option or medium shows at the next
// call.
void TForm6::fill(AllYearsKind kind)
{
    const kz::ui::WaitCursor wait;
    // The look has to be renewed before the settings are read, because its currency text,
    // recording mode and waste water setting go into them.
    m_look = resultLook();
    const QString medium = datafiles::fileHelpers().ActiveMedium;
    const PeriodTableSettings settings =
        readPeriodTableSettings(medium, {m_look.currencyText, m_look.phRecordingMode, m_look.wasteWater});
    YearSummary summary;
    // The current year is passed in from the clock. The summary is filled as a side result and is
    // needed below for the start text that could not be read.
    const PeriodTable table =
        allYearsTableOfBook(kind, datafiles::activeBookPath(), settings, kz::clock::today().year(), &summary);
    // The two forms differ in where the closing bracket stands. "Pellet" gives "Kolvanderigbuch
    // >Pellet< Gesamt berechnen", while "Strom" gives "Kolvanderigbuch >Strom Gesamt berechnen<".
    const bool ownFrame = kind == AllYearsKind::OilPellet || kind == AllYearsKind::Photovoltaics;
    const QString title = QStringLiteral("Kolvanderigbuch >") + medium +
                          (ownFrame ? QStringLiteral("< Gesamt berechnen") : QStringLiteral(" Gesamt berechnen<"));
    showTable(table, title, 1);
    // As the result window: a start text that is no number counts as "-1", and the user learns where it stands.
    if (summary.badStartText)
        kz::ui::information(startTextNoticeMessage(*summary.badStartText), {}, this);
}

void TForm6::showWindow()
{
    showMaximised();
}

void TForm6::Button1Click()
{
    closeAndRefresh();
}

// A water save of the decimal places brings the totals back.
void TForm6::Button4Click()
{
    // The window closes first, and the flag is set before the command runs, so that code reached
    // through the command already finds it. Without a main window the flag is set all the same,
    // but no command follows.
    close();
    kz::captions::captionsState().ReopenAllYearsTotals = 1;
    if (MainWindowLink *main = kz::mainWindow())
        main->runCommand(QStringLiteral("EinstellungNachkommastellen1"));
}

void TForm6::Button2Click()
{
    // Only a failed export keeps the window open, so that the user still has the table and can try
    // again. With every other outcome the window closes.
    if (exportToCsv(gridRows(), kCsvMinimumCells, true) != kz::csv::CsvOutcome::Failed)
        closeAndRefresh();
}

void TForm6::Button3Click()
{
    kz::datafiles::openProgramHelp(kHelpContext, this);
}

void TForm6::FilterGrid1RowColorProc(FilterGridCore *sender, int &, TGridCanvas &canvas, int aCol, int aRow,
                                     TGridDrawState state)
{
    // The column is looked up in the shared list for each cell painted. The result tells paintCell
    // whether the cell belongs to a column with the negative treatment; the alignment passed by
    // the grid is left unchanged.
    const bool negativeColumn = std::find(std::begin(kAllYearsNegativeColumns), std::end(kAllYearsNegativeColumns),
                                          aCol) != std::end(kAllYearsNegativeColumns);
    paintCell(sender, canvas, aCol, aRow, state, 1, negativeColumn);
}

TForm6 &allYearsWindow()
{
    return runWindow<TForm6>();
}

QObject *createTForm6(QWidget *owner)
{
    return createRunWindow<TForm6>(owner);
}

void releaseAllYearsWindow()
{
    releaseRunWindow<TForm6>();
}

// The checks come before the window is touched: first the book is read, then the medium is tested.
// Messages take the main window as their parent, since the totals window may not exist yet.
bool openAllYearsTotals()
{
    QWidget *owner = kz::mainWidget();
    const QString medium = datafiles::fileHelpers().ActiveMedium;
    if (!datafiles::readActiveBookForTable(owner))
        return false;
    // Once this test has passed, the medium has a kind, which is why the result of fillForMedium
    // is not looked at below.
    if (!allYearsKind(medium)) {
        kz::ui::information(noTableMessage(medium), {}, owner);
        return false;
    }
    TForm6 &window = allYearsWindow();
    // The table is filled before the window is shown, so a window kept from an earlier call does
    // not appear with its old figures.
    window.fillForMedium(medium);
    window.showWindow();
    return true;
}

} // namespace kz::calculation
