// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "household/cost_logic.h"

#include <QFrame>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QFrame;
class QListWidget;
class QPushButton;
class QWidget;

namespace kz::grid {
class TFilterGrid;
}

// Parts the household windows share: the bottom bars, the table grid's
// settings, the pick lists that only grow, the showing of a table, and the
// backup and document windows' placing and modal showing.
namespace kz::household {

// A bar of buttons centred in it.
QFrame *buttonBar(QWidget *window, const char *name);
QPushButton *barButton(QFrame *bar, const char *name, const QString &caption);
// Closes the row of buttons: they stay centred.
void finishBar(QFrame *bar);

// A table grid: one heading row and the number column fixed, whole rows
// selected, sorting by a heading click, no filter and no automatic rows.
kz::grid::TFilterGrid *tableGrid(QWidget *window, int columns);

// A list box that only grows: the texts it lacks, ignoring letter case, join
// in their order. What it holds stays folded between fills, so a fill costs
// the texts offered, not the list again.
class GrowingPickList
{
public:
    explicit GrowingPickList(QListWidget *list);
    GrowingPickList(const GrowingPickList &) = delete;
    GrowingPickList &operator=(const GrowingPickList &) = delete;
    void add(const QStringList &texts);

private:
    QListWidget *m_list;
    QStringList m_texts;
    std::optional<CaseFoldedPickList> m_taken;
    QSet<QString> m_offered;
    QStringList m_lastOffered;
};

// "Export nach *.csv": asks for the file and writes `rows` with at least
// `cells` cells a line; tells the user how it went.
void exportTable(QWidget *window, const QList<QStringList> &rows, int cells);

// Before a window is shown: it takes input above a modal window that runs
// (or when asked), else it is an ordinary window.
void takeInputAboveModal(QDialog &window, bool aboveModal);

// Shows a table window maximized, its grid focused and its columns fitted.
void showTable(QDialog &window, kz::grid::TFilterGrid &grid, bool protocolFlag);

// Three bottom buttons around the middle M of their panel: the first at
// M - 1.5 x its width - 15, the second at M - its width / 2 - 10, the third
// at M + its width / 2 - 5 (each term truncated).
void layOutThreeButtons(QWidget &panel, QWidget &first, QWidget &second, QWidget &third);

// A bottom bar of three buttons kept at those places whenever it is resized.
class ThreeButtonBar : public QFrame
{
public:
    ThreeButtonBar(const QString &first, const QString &second, const QString &third, QWidget *parent = nullptr);
    QPushButton *first = nullptr;
    QPushButton *second = nullptr;
    QPushButton *third = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// Through the main window's dialog protocol, else the modal seam.
int showModal(QDialog &window);
// Horizontally centred and 50 pixels below the vertical centre of the screen.
void placeBelowCentre(QWidget &window);

} // namespace kz::household
