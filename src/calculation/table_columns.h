// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/period_table.h"
#include "platform/german_format.h"

#include <QString>
#include <QStringList>
#include <span>

// What the period and all-years tables are both made of: a context that
// formats a value in the places of one row of the medium's section, columns
// as heading, cell and "Summen" cell functions of that context, the headings
// and unit suffixes they share, and the one walk from columns to texts.
namespace kz::calculation::cells {

// What a cell of any result table may ask for.
struct SectionContext
{
    const PeriodTableSettings &settings;
    QStringList rowPatterns; // the format of each row of the section, from 0
    QString unitText;
    de::FormatMemo *memo; // the table's, for the values its columns repeat

    // The value in the row's format with `suffix` behind it; the suffix alone
    // for a row the section does not have.
    QString fmt(int row, double value, const QString &suffix = {}) const
    {
        return row < rowPatterns.size() ? (*memo)(rowPatterns[row], value, suffix) : suffix;
    }
    QString currency() const { return settings.currencyText.trimmed(); }
    QString caption(int slot) const { return settings.captions.caption(slot); }
};

// One column: its heading, the cell of a row, the cell of the "Summen" row
// (given the totals), how it sorts and where its data stand.
template <class Context, class Row, class Totals> struct Column
{
    using Title = QString (*)(const Context &);
    using Cell = QString (*)(const Context &, const Row &);
    using Sum = QString (*)(const Context &, const Totals &);

    Title title;
    Cell cell;
    Sum sum;
    QChar type;
    int alignment;
};

template <class C> QString noText(const C &)
{
    return {};
}
template <class C> QString unitSuffix(const C &c)
{
    return c.unitText;
}
template <class C> QString blankUnitSuffix(const C &c)
{
    return u' ' + c.unitText;
}
template <class C> QString twoBlanks(const C &)
{
    return QStringLiteral("  ");
}
template <const char *Text, class C> QString fixedTitle(const C &)
{
    return QString::fromUtf8(Text);
}
template <int Slot, class C> QString captionTitle(const C &c)
{
    return c.caption(Slot);
}

// The headings of `columns`, a row of cells per item of `rows` and the
// "Summen" row of `totals`, into `table`.
template <class Context, class Row, class Totals, class Rows>
void fillCells(PeriodTable &table, std::span<const Column<Context, Row, Totals>> columns, const Context &context,
               const Rows &rows, const Totals &totals)
{
    for (const auto &column : columns)
        table.columns << PeriodTableColumn{column.title(context), column.type, column.alignment};
    table.rows.reserve(rows.size());
    for (const Row &row : rows) {
        QStringList line;
        line.reserve(qsizetype(columns.size()));
        for (const auto &column : columns)
            line << column.cell(context, row);
        table.rows << line;
    }
    for (const auto &column : columns)
        table.sums << column.sum(context, totals);
}

} // namespace kz::calculation::cells
