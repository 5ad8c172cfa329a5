// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/windows/result_window.h"
#include "charts/year_month_table.h"

class QComboBox;
class QPushButton;

namespace kz::charts {

// Every month of every year of one book side by side ("Alle Jahre
// vergleichen"), with a switch to any other book of the data folder. Lives
// for the whole run; each build replaces the table.
class Tallesvergleichen : public calculation::ResultTableWindow
{
    Q_OBJECT
public:
    explicit Tallesvergleichen(QWidget *parent = nullptr);

    // The builders, one per family, over the active book.
    void daten_ansehen();  // "Strom", "Gas", "Wasser", "Heizung"
    void daten_ansehen1(); // "Heizöl", "Pellet"
    void daten_ansehen_PV();
    void daten_ansehen_Abwasser();
    // The builder of the active medium; false (the grid emptied) for a
    // medium without one.
    bool buildForMedium(const QString &medium);
    // The book list: the data folder's books, the active one chosen.
    void fillBookList();
    void showWindow();

    void FormCreate();
    void ComboBox1Click();
    void FilterGrid1Click();
    void Button1Click(); // "Beenden"
    void Button2Click(); // "Export nach *.csv"
    void Button3Click(); // "Hilfe"
    void FilterGrid1RowColorProc(kz::grid::FilterGridCore *sender, int &align, kz::grid::TGridCanvas &canvas, int aCol,
                                 int aRow, kz::grid::TGridDrawState state);

    const YearMonthTable &yearMonthTable() const { return m_yearMonth; }
    // The year of the row clicked last; 0 on a row that is none.
    int CurrentRecordNumber = 0;

    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build(YearMonthKind kind);
    void empty();

    YearMonthTable m_yearMonth;
    QString m_medium; // of the book the table shows
    bool m_closing = false;
};

Tallesvergleichen &compareWindow();
QObject *createTallesvergleichen(QWidget *owner);
void releaseCompareWindow();

// "Gesamtberechnung nach Jahr und Monaten" (`wasteWater` false) and "… für
// Abwasser" for the active book: false, with the message, when the book holds
// no record or has no such table.
bool openYearMonthComparison(bool wasteWater);

} // namespace kz::charts
