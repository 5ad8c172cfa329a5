// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the table tests of the calculation share: cells and rows as a failing
// test prints them, and the grid of a result window read and clicked as the
// user does.

#include "calculation/windows/result_window.h"
#include "grid/windows/filter_grid.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '[' << list.join(u'|').toStdString() << ']';
}

namespace kz::test {

// The cells of one column of a result window, top to bottom.
inline QStringList gridColumn(const kz::calculation::ResultTableWindow &w, int c)
{
    QStringList cells;
    for (const QStringList &row : w.gridRows())
        cells << row.value(c);
    return cells;
}

// A left click on the title of column c, as the grid takes it.
inline void clickTitle(kz::calculation::ResultTableWindow &w, int c)
{
    const QRect cell = w.FilterGrid1->CellRect(c, 0);
    ASSERT_FALSE(cell.isEmpty());
    w.FilterGrid1->MouseDown(Qt::LeftButton, {}, cell.center().x(), cell.center().y());
    w.FilterGrid1->MouseUp(Qt::LeftButton, {}, cell.center().x(), cell.center().y());
}

} // namespace kz::test
