// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/table_look.h"
#include "grid/windows/filter_grid.h"
#include "records/record_table_logic.h"

#include <QByteArray>
#include <QDialog>
#include <functional>
#include <optional>

class QFileSystemWatcher;
class QFrame;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace kz::records {

using kz::grid::TColor;

// What the table asks of the windows above it. Each may be left empty.
struct RecordTableHooks
{
    // Opens record `recordNumber` (1-based) of the active book in the change
    // window of the family, modally. The table has closed itself before.
    std::function<void(int recordNumber, MediumFamily family)> openRecord;
    // Whether the family has a change window yet; without it "Bearbeiten "
    // does nothing and the table stays. Empty: every family has one.
    std::function<bool(MediumFamily family)> hasChangeWindow;
};
RecordTableHooks &recordTableHooks();
void resetRecordTableHooks();

// The record table of the active book ("Kolvanderigbuch bearbeiten"): every
// month of the book in one row, sortable by a click on a column title, with
// its note below, the opening of a record for change and the CSV export.
// Shown without blocking the main window; it fills itself again whenever its
// book file is written or the active book changes.
class Tbearbeiten : public QDialog
{
    Q_OBJECT
public:
    explicit Tbearbeiten(QWidget *parent = nullptr);
    ~Tbearbeiten() override;

    // The main window's command "Kolvanderigbuch bearbeiten": reads the
    // active book and shows the table, or says there is nothing to show.
    void Datenbearbeiten1Click();
    // The fills by medium; each shows the window when a record was read and
    // returns whether it did.
    bool daten_ansehen();  // Strom, Gas, Heizung
    bool daten_ansehen2(); // Heizöl, Pellet
    bool daten_ansehen3(); // Photovoltaik
    bool daten_ansehen4(); // Wasser
    // The record search: the hits of `search` in the active book, with the
    // columns of its medium. False (and the window hidden) for a book
    // without a table or without a hit; the no-hit message is shown.
    bool showSearch(const RecordSearch &search);
    bool showsSearch() const { return m_search.has_value(); }
    // Fills again when the window is shown and its book, or the active book,
    // changed since the last fill; hides the window when nothing is left to show.
    void refreshIfChanged();

    // Column settings of the table and the search: fonts, colours and title
    // alignment; data alignment and type letter.
    static void NewColFeatures(kz::grid::FilterGridCore &grd, int aCol, int ftsize, int fdsize, TColor tscl,
                               TColor tcol, TColor ftcl, TColor dacl, int tausr, const QString &ftname,
                               const QString &fdname);
    static void NewColFeatures1(kz::grid::FilterGridCore &grd, int aCol, int ausr, QChar typ);

    void FormMouseWheel(); // every wheel turn over the window picks data row 1
    void FilterGrid1Click();
    void FilterGrid1DblClick();
    void FilterGrid1RowColorProc(int &Ausr, kz::grid::TGridCanvas &Can, int ACol, int ARow,
                                 kz::grid::TGridDrawState State);
    void datei_einlesen();
    void Button1Click(); // "Bearbeiten "
    void Button2Click(); // "Beenden"
    void Button3Click(); // "Hilfe"
    void Button4Click(); // "Export nach *.csv"

    // Every grid row from the headings on, as the export writes them.
    QList<QStringList> gridTexts() const;

    kz::grid::TFilterGrid *FilterGrid1 = nullptr;
    QGroupBox *GroupBox1 = nullptr; // the note caption
    QPlainTextEdit *Memo1 = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class FillMode { Open, Refresh };
    // The one fill of every medium; false when no row was filled.
    bool fill(FillMode mode);
    void applyLook(const kz::grid::TableLook &look);
    void applyColumns(const RecordTable &table, const kz::grid::TableLook &look);
    void placeButtons();
    void watchBook();
    void scheduleRefresh();
    void closeTable();

    kz::grid::TableLook m_look;
    QList<TableColumn> m_columns;         // of the last fill, for sorting
    std::optional<RecordSearch> m_search; // what the table shows the hits of
    QString m_bookPath;                   // the book of the last fill
    QByteArray m_bookBytes;               // its bytes then
    QFileSystemWatcher *m_watcher = nullptr;
    bool m_filling = false;
    bool m_refreshPending = false;
};

} // namespace kz::records
