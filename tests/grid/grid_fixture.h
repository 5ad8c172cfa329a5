// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/grid_core.h"

#include <QStringList>
#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace kz::test {

// A list of UTF-8 texts.
inline QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

// Fonts differ per machine: ten pixels per character, lines 16 pixels high.
inline grid::TextMetrics tenPixelsPerChar()
{
    grid::TextMetrics metrics;
    metrics.Width = [](const QFont &, const QString &line) { return int(line.size()) * 10; };
    metrics.LineHeight = [](const QFont &) { return 16; };
    return metrics;
}

// A grid of the given rows (cells separated by "|"), row 0 the titles.
inline void fillGrid(grid::FilterGridCore &g, const QStringList &rows)
{
    int cols = 1;
    for (const QString &row : rows)
        cols = std::max(cols, int(row.split(u'|').size()));
    g.SetColCount(cols);
    g.SetRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(u'|');
        for (int c = 0; c < cells.size(); ++c)
            g.SetCells(c, r, cells[c]);
    }
}

// Column aCol from row `from` down, as the user reads it.
inline QStringList column(const grid::FilterGridCore &g, int aCol, int from = 1)
{
    QStringList cells;
    for (int r = from; r < g.RowCount(); ++r)
        cells << g.Cells(aCol, r);
    return cells;
}

// All rows, cells joined by "|".
inline QStringList rows(const grid::FilterGridCore &g)
{
    QStringList result;
    for (int r = 0; r < g.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.ColCount(); ++c)
            cells << g.Cells(c, r);
        result << cells.join(u'|');
    }
    return result;
}

} // namespace kz::test
