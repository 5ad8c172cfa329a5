// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/cost_table.h"

#include "grid/grid_types.h"
#include "platform/german_format.h"

namespace kz::household {

// Lays cost records out as a table of texts and cuts its grid rows down for the CSV export.
// buildCostTable puts headings and cells in the same order, and costCsvRows relies on the record
// number being the first cell, so a moved column has to move in all these places. recordNumbers
// grows in step with rows, which lets a row be traced back to its record in the file.
const QString kCostTableCaption = QStringLiteral("Allgemeine Kosten >bearbeiten<");
const QString kCostSearchCaption = QStringLiteral("Allgemeine Kosten >Suchergebnis<");

CostTable buildCostTable(const QList<GeneralCostRecord> &records, const QList<int> &listed,
                         const kz::datafiles::GeneralCostCaptionRecord &captions)
{
    using namespace kz::grid;
    CostTable table;
    table.columns = {
        {QStringLiteral("  Nr.  "), u'I', kCellAlignRight}, {QStringLiteral("Zeitraum"), u' ', kCellAlignLeft},
        {captions.caption(1), u' ', kCellAlignLeft},        {captions.caption(2), u' ', kCellAlignLeft},
        {captions.caption(3), u' ', kCellAlignLeft},        {captions.caption(4), u' ', kCellAlignLeft},
        {captions.caption(5), u' ', kCellAlignLeft},        {captions.caption(6), u'C', kCellAlignRight},
        {captions.caption(7), u'D', kCellAlignCentre},
    };
    table.rows.reserve(listed.size());
    for (const int i : listed) {
        // The places are not checked against the list, so they must come from these same records,
        // as the result of suchenlauf does.
        const GeneralCostRecord &r = records[i];
        table.rows.append({
            kz::de::format(QStringLiteral("%4d"), {i + 1}),
            kz::de::format(QStringLiteral("%-15s"), {r.interval()}),
            r.category(),
            r.description(),
            r.payee(),
            r.other1(),
            r.other2(),
            kz::de::format(QStringLiteral("%10.2m"), {r.amount()}),
            kz::de::format(QStringLiteral("%15s"), {r.date()}),
        });
        // Place 0 becomes number 1, the counting that changeCost and deleteCost expect.
        table.recordNumbers.append(i + 1);
    }
    return table;
}

QList<QStringList> costCsvRows(const QList<QStringList> &gridRows)
{
    // Starting at cell 1 drops the record number from the headings and the data rows alike.
    return rowCells(gridRows, 1, kCostCsvCells);
}

} // namespace kz::household
