// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/all_years_table.h"
#include "calculation/windows/result_window.h"
#include "datafiles/medium_table.h"

class QPushButton;

namespace kz::calculation {

// The all-years totals of the active book ("Kolvanderigbuch >…< Gesamt
// berechnen"): one row per year from the first to the last and the "Summen"
// row, kept last when the user sorts. Lives for the whole run; each fill
// replaces the table.
class TForm6 : public ResultTableWindow
{
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);

    // The fill routines, one per family.
    void daten_berechnen_s_w(); // "Strom", "Heizung"
    void daten_berechnen_Gas();
    void daten_berechnen_Wasser();
    void daten_Pellet_Heizoel(); // "Heizöl", "Pellet"
    void daten_Photovoltaik();
    // The routine of the medium; false (nothing filled) for a medium without
    // an all-years table.
    bool fillForMedium(const QString &medium);
    void showWindow();

    void FormCreate();
    void Button1Click(); // "Beenden"
    void Button2Click(); // "Export nach *.csv"
    void Button3Click(); // "Hilfe"
    void Button4Click(); // "Dezimalstellen"
    void FilterGrid1RowColorProc(kz::grid::FilterGridCore *sender, int &align, kz::grid::TGridCanvas &canvas, int aCol,
                                 int aRow, kz::grid::TGridDrawState state);

    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr; // "Dezimalstellen"

private:
    void fill(kz::datafiles::AllYearsKind kind);
};

// The window of the run, created on first use with the main window as owner
// or at start-up.
TForm6 &allYearsWindow();
QObject *createTForm6(QWidget *owner);
void releaseAllYearsWindow();

// "Gesamtberechnung nach Jahren" for the active book: false, with the
// message, when the book holds no record or its medium has no such table.
bool openAllYearsTotals();

} // namespace kz::calculation
