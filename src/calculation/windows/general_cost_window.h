// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/general_cost_totals.h"
#include "calculation/windows/result_window.h"

#include <functional>

class QPushButton;

namespace kz::calculation {

// The general-cost totals ("Allgemein Gesamt berechnen<"): one row per item
// of "Allgemeine Kosten.kst" and the "Summen" row, kept last when sorting.
class TAll_berech : public ResultTableWindow
{
    Q_OBJECT
public:
    explicit TAll_berech(QWidget *parent = nullptr);

    void daten_berechnen();
    void showWindow();

    void FormCreate();
    void Button1Click(); // "Beenden"
    void Button2Click(); // "Export nach *.csv"
    void Button3Click(); // "Hilfe"
    void FilterGrid1DblClick();
    void FilterGrid1RowColorProc(kz::grid::FilterGridCore *sender, int &align, kz::grid::TGridCanvas &canvas, int aCol,
                                 int aRow, kz::grid::TGridDrawState state);

    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
};

// The general-cost table searched for an item, which the general-cost
// windows provide; until they do, a double-click opens nothing.
using GeneralCostSearch = std::function<void(const QString &item)>;
void setGeneralCostSearch(GeneralCostSearch search);

TAll_berech &generalCostTotalsWindow();
QObject *createTAll_berech(QWidget *owner);
void releaseGeneralCostTotalsWindow();

// "Allgemein Gesamt berechnen": fills and shows the window.
void openGeneralCostTotals();

} // namespace kz::calculation
