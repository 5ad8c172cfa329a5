// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/period_table.h"
#include "datafiles/medium_table.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// The year-and-month comparison of a book as texts, apart from any window:
// one row per year from the book's first to its last year, every month of
// the year as a group of columns, the year totals at the right. The figures
// come from one period calculation over all the book's years, so a month
// shows the same money here as in the period table and a year total the same
// as the all-years totals.
namespace kz::charts {

using datafiles::YearMonthKind;

struct YearMonthColumn
{
    QString heading;    // row 0: the month, or the total's name
    QString subheading; // row 1
    QChar type = u'C';
    int alignment = calculation::kCellRight;
};

struct YearMonthTable
{
    YearMonthKind kind = YearMonthKind::Metered;
    QString caption; // "Alle Jahre vergleichen für Datei " + book name
    QList<YearMonthColumn> columns;
    QList<QStringList> rows; // one per year, a cell for every column

    int columnCount() const { return int(columns.size()); }
    // The two heading rows and the year rows, as the grid holds them.
    QList<QStringList> allRows() const;
};

// The layout of a book of `medium`: the table's own by the medium table;
// nothing for a name the table does not know.
std::optional<YearMonthKind> yearMonthKind(const QString &medium);

// Builds the table of `kind` over the book's records for the years
// `firstYear` .. `yearTo` (no year row when there is no such year). The
// settings are those of the book's medium; the waste-water view reads the
// water places whatever its medium.
YearMonthTable buildYearMonthTable(YearMonthKind kind, const QList<datafiles::BookRecord> &records, int firstYear,
                                   int yearTo, const calculation::PeriodTableSettings &settings,
                                   const QString &bookName);

// The settings a table of `kind` for a book of `medium` reads (the water
// places for the waste-water view).
calculation::PeriodTableSettings readYearMonthSettings(YearMonthKind kind, const QString &medium,
                                                       const calculation::PeriodTableOptions &options);

// The table of `kind` for the active book: its records read from its file
// (none when it cannot be read), its year range, name and medium from the
// active-book state, the settings by readYearMonthSettings.
YearMonthTable yearMonthTableOfActiveBook(YearMonthKind kind, const calculation::PeriodTableOptions &options);

// The lines of the CSV export of a table's rows as the grid shows them (two
// heading rows, then the years in the user's order): the fixed header of 55
// fields (going on with the row-0 headings of a wider table), the second
// heading row and the year rows. Written with at least kYearMonthCsvFields
// fields a line.
inline constexpr int kYearMonthCsvFields = 55;
QList<QStringList> yearMonthCsvRows(const QList<QStringList> &gridRows);

} // namespace kz::charts
