// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/grid_table_model.h"

namespace kz::grid {

// Presents the live cell texts of m_grid to Qt views, while m_rows and m_cols hold the size the
// views were last told. After construction only sync() changes these counts, so it must run once
// the grid has gained or lost rows or columns. Edits pass through setData to SetEditText.
GridTableModel::GridTableModel(FilterGridCore &grid, QObject *parent)
    : QAbstractTableModel(parent), m_grid(grid), m_rows(grid.RowCount()), m_cols(grid.ColCount())
{
}

int GridTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole))
        return QVariant();
    return m_grid.Cells(index.column(), index.row());
}

bool GridTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    m_grid.SetEditText(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Title cells take no current cell and no editor.
    if (index.row() < m_grid.FixedRows() || index.column() < m_grid.FixedCols())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_grid.Options() & goEditing)
        result |= Qt::ItemIsEditable;
    return result;
}

void GridTableModel::sync(bool cells, int aCol, int aRow)
{
    const int rows = m_grid.RowCount();
    const int cols = m_grid.ColCount();
    // A reset makes the views read everything again, so no further signal is needed.
    if (cols != m_cols) {
        beginResetModel();
        m_rows = rows;
        m_cols = cols;
        endResetModel();
        return;
    }
    // Growth and shrinkage are reported at the end, wherever the grid changed: going from 5 to 8
    // rows inserts rows 5 to 7. The cell address is then dropped, so that a cell change is
    // reported for the whole table.
    if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
        aCol = aRow = -1;
    } else if (rows < m_rows) {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
        aCol = aRow = -1;
    }
    // In an empty table index(0, 0) would be invalid.
    if (!cells || m_rows == 0 || m_cols == 0)
        return;
    if (aCol >= 0 && aRow >= 0 && aCol < m_cols && aRow < m_rows)
        emit dataChanged(index(aRow, aCol), index(aRow, aCol), {Qt::DisplayRole});
    else
        emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1), {Qt::DisplayRole});
}

} // namespace kz::grid
