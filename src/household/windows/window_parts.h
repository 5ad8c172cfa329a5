// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QDialog;
class QFrame;
class QListWidget;
class QPushButton;
class QWidget;

namespace kz::grid {
class TFilterGrid;
}

// Parts the cost and appointment windows share: their bottom bar, the table
// grid's settings, the pick lists that only grow, and the showing of a table.
namespace kz::household {

// A bar of buttons centred in it.
QFrame *buttonBar(QWidget *window, const char *name);
QPushButton *barButton(QFrame *bar, const char *name, const QString &caption);
// Closes the row of buttons: they stay centred.
void finishBar(QFrame *bar);

// A table grid: one heading row and the number column fixed, whole rows
// selected, sorting by a heading click, no filter and no automatic rows.
kz::grid::TFilterGrid *tableGrid(QWidget *window, int columns);

// The texts the list lacks, ignoring letter case, added in their order.
void addListItems(QListWidget *list, const QStringList &texts);

// "Export nach *.csv": asks for the file and writes `rows` with at least
// `cells` cells a line; tells the user how it went.
void exportTable(QWidget *window, const QList<QStringList> &rows, int cells);

// Before a window is shown: it takes input above a modal window that runs
// (or when asked), else it is an ordinary window.
void takeInputAboveModal(QDialog &window, bool aboveModal);

// Shows a table window maximized, its grid focused and its columns fitted.
void showTable(QDialog &window, kz::grid::TFilterGrid &grid, bool protocolFlag);

} // namespace kz::household
