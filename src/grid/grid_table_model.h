// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/grid_core.h"

#include <QAbstractTableModel>

namespace kz::grid {

// The cells of a FilterGridCore as a Qt table model. Fixed rows and columns
// are rows and columns of the model like every other; the display text of a
// cell is the cell's text. The model follows the grid through sync().
class GridTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridTableModel(FilterGridCore &grid, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Brings the model in line with the grid after a change: a single cell
    // (aCol, aRow), all cells (-1, -1), and the row and column counts.
    void sync(bool cells, int aCol, int aRow);

private:
    FilterGridCore &m_grid;
    int m_rows = 0;
    int m_cols = 0;
};

} // namespace kz::grid
