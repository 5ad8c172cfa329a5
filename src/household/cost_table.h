// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "household/cost_logic.h"

#include <QChar>
#include <QList>
#include <QStringList>

// What the general-cost table shows: its columns, one row per listed record,
// and the lines its CSV export writes.
namespace kz::household {

struct CostTableColumn
{
    QString heading;
    QChar type;    // 'I' integer, 'C' currency, 'D' date, ' ' text
    int alignment; // grid text-drawing flags
};

struct CostTable
{
    QList<CostTableColumn> columns; // nine
    // Cells 0 to 8; cell 0 is the record's place in the file ("%4d").
    QList<QStringList> rows;
    QList<int> recordNumbers; // 1-based, per row
};

// The rows of `listed` (0-based places in `records`, in that order), headed
// by caption slots 1 to 7.
CostTable buildCostTable(const QList<GeneralCostRecord> &records, const QList<int> &listed,
                         const kz::datafiles::GeneralCostCaptionRecord &captions);

// Window captions of the two fills.
extern const QString kCostTableCaption;  // "Allgemeine Kosten >bearbeiten<"
extern const QString kCostSearchCaption; // "Allgemeine Kosten >Suchergebnis<"

// The CSV lines of the table's grid rows (headings first): every column but
// the record number, eight cells per line.
inline constexpr int kCostCsvCells = 8;
QList<QStringList> costCsvRows(const QList<QStringList> &gridRows);

} // namespace kz::household
