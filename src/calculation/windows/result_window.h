// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/period_selection_logic.h"
#include "calculation/period_table.h"
#include "datafiles/medium_table.h"
#include "grid/grid_types.h"
#include "grid/table_look.h"

#include "platform/csv_export.h"
#include "platform/main_window_link.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QFrame;
class QPushButton;

namespace kz::grid {
class FilterGridCore;
class TFilterGrid;
} // namespace kz::grid

namespace kz::calculation {

class TForm5;

// The table look of the result tables: a title or data font the colour
// record leaves empty (or a size it cannot draw) is Arial in 10 and 8 points.
kz::grid::TableLook resultLook();

// What the result tables share: the grid with its "Summen" row kept last
// when the user sorts, the look from the colour record, the column looks,
// the row colours, the CSV export and the button panel below the grid.
class ResultTableWindow : public QDialog
{
public:
    explicit ResultTableWindow(QWidget *parent, const char *objectName, bool sortByList);

    const PeriodTable &table() const { return m_table; }
    // The grid's rows as the CSV export writes them.
    QList<QStringList> gridRows() const;

    void FilterGrid1Sort(kz::grid::FilterGridCore *sender, QString &columns);
    void FilterGrid1SortEnd(kz::grid::FilterGridCore *sender, QString &columns);

    // Column settings of a result table: fonts, colours and title alignment;
    // then data alignment and type letter.
    static void NewColFeatures(kz::grid::FilterGridCore &grid, int aCol, int titleSize, int dataSize,
                               kz::grid::TColor titleFontColour, kz::grid::TColor titleColour,
                               kz::grid::TColor dataFontColour, kz::grid::TColor dataColour, int titleAlign,
                               const QString &titleFont, const QString &dataFont);
    static void NewColFeatures1(kz::grid::FilterGridCore &grid, int aCol, int align, QChar type);

    QFrame *Panel1 = nullptr;
    kz::grid::TFilterGrid *FilterGrid1 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

    QPushButton *panelButton(const char *name, const QString &caption, int width);
    // Fills the grid with the table; the first `titleColouredColumns` columns
    // take the title colour for their data.
    void showTable(const PeriodTable &table, const QString &title, int titleColouredColumns);
    // The same for a table of `fixedRows` heading rows at the top of `rows`.
    void showGrid(const QList<PeriodTableColumn> &columns, const QList<QStringList> &rows, int fixedRows,
                  const QString &title, int titleColouredColumns);
    void applyLook();
    void clearTable();
    void fitColumns();
    // Shows the window maximised and fits the columns to it.
    void showMaximised();
    // Shows the window through the main window in `mode`, in front, with the
    // grid focused and the columns fitted to it.
    void showInFront(DialogMode mode);
    // The row colours: the selected row, alternate rows from `firstColumn`
    // on, negative amounts in `isNegativeColumn` columns.
    void paintCell(kz::grid::FilterGridCore *sender, kz::grid::TGridCanvas &canvas, int aCol, int aRow,
                   kz::grid::TGridDrawState state, int firstColumn, bool negativeColumn);
    // The export of `rows` to a CSV file the user chooses, with `needsBook`
    // only when the active book exists (NotChosen otherwise). A failed write
    // is told and the table stays.
    kz::csv::CsvOutcome exportToCsv(const QList<QStringList> &rows, int minimumCells, bool needsBook);
    // Every column is exported, and never fewer cells a line than these: the
    // narrow heating-oil and pellet tables are padded with empty ones.
    static constexpr int kCsvMinimumCells = 11;
    // Closes and refreshes the main window.
    void closeAndRefresh();

    PeriodTable m_table;
    kz::grid::TableLook m_look;

private:
    QString m_savedSums; // the "Summen" row while the grid sorts
    bool m_sumsTakenOut = false;
};

// Runs the entry point of `kind` from a window's table of (kind, member) pairs,
// so the named variants stay one-liners over one routine; false, running
// nothing, for a medium without a kind.
template <class W, class K, std::size_t N>
bool runEntryPoint(W &window, std::optional<K> kind, const std::pair<K, void (W::*)()> (&routines)[N])
{
    if (!kind)
        return false;
    for (const auto &[k, routine] : routines)
        if (k == *kind)
            (window.*routine)();
    return true;
}

// The one window of a class for the whole run: created on first use with the
// main window as owner, or at start-up, and deleted at the end of a test.
template <class W> QPointer<W> &runWindowSlot()
{
    static QPointer<W> window;
    return window;
}
template <class W> QObject *createRunWindow(QWidget *owner)
{
    delete runWindowSlot<W>();
    runWindowSlot<W>() = new W(owner);
    return runWindowSlot<W>();
}
template <class W> W &runWindow()
{
    if (!runWindowSlot<W>())
        createRunWindow<W>(kz::mainWidget());
    return *runWindowSlot<W>();
}
template <class W> void releaseRunWindow()
{
    delete runWindowSlot<W>();
}

// Result table of a period calculation ("Kolvanderigbuch >…< berechnen<"):
// one row per month of the period and the "Summen" row, kept last when the
// user sorts. Lives for the whole run; each calculation replaces the table.
class TForm7 : public ResultTableWindow
{
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);
    ~TForm7() override;

    // Takes the period window's results for the screen.
    void registerAsScreenOutput();

    // The period routines: the period of the mode globals over the active
    // book, into the table.
    void daten_berechnen_Strom();
    void daten_berechnen_Gas();
    void daten_berechnen_Wasser();
    void daten_berechnen_Pellet(); // "Heizöl" and "Pellet"
    void daten_berechnen_PV();
    // The routine of the medium's table; a medium without one (a waste-water
    // book) clears the table and tells the user (false).
    bool calculateForMedium(const QString &medium);
    // What the period window hands over: the table of its medium, shown.
    void showPeriod(const PeriodRequest &request);
    // Shows the window maximised and fits the columns to it.
    void showWindow();

    void FormCreate();
    void Button1Click(); // "Neue Auswahl ?"
    void Button2Click(); // "Beenden"
    void Button3Click(); // "Export nach *.csv"
    void Button4Click(); // "Hilfe"
    void Button5Click(); // "Dezimalstellen"
    void FilterGrid1RowColorProc(kz::grid::FilterGridCore *sender, int &align, kz::grid::TGridCanvas &canvas, int aCol,
                                 int aRow, kz::grid::TGridDrawState state);

    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr; // "Dezimalstellen"

private:
    void calculate(kz::datafiles::PeriodTableKind kind);

    bool m_registered = false;
};

// The windows of the period calculation on screen, one each for the run:
// created on first use with the main window as owner, or at start-up.
TForm7 &resultWindow();
TForm5 &periodWindow();
QObject *createTForm7(QWidget *owner);
QObject *createTForm5(QWidget *owner);
// Deletes both (the end of a test).
void releasePeriodWindows();

// "Kolvanderigbuch berechnen" for the active book: the period window for the
// screen, whose "Berechnen" fills and shows the result window. `firstMonth`
// and `lastMonth` are the book's months as the data screen left them (empty:
// read from the book). False, with the message, when the book holds no record.
bool openPeriodCalculation(const QString &firstMonth = {}, const QString &lastMonth = {});
// The same for either target: the book is checked first; `beforeShow` runs
// only when it holds records, before the window is prepared and shown.
bool openPeriodWindow(OutputTarget output, const QString &firstMonth, const QString &lastMonth,
                      const std::function<void()> &beforeShow);
// The data screen's double-click: the year in the row's first cell, as one
// year (mode 3) of the active book in the result window. The "Summen" row and
// a cell that is no year open nothing (false).
bool openYearResult(const QString &firstCellText);

} // namespace kz::calculation
