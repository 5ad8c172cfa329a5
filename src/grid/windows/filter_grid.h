// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/grid_core.h"

#include <QTableView>

namespace kz::grid {

class GridTableModel;

// The table control of every table window: a FilterGridCore on screen. A
// string model holds the cells (title rows and columns included) and an item
// delegate draws every cell with the grid's own drawing; the fixed rows and
// columns stay in place while the rest scrolls (bands drawn over the view).
// Qt's own header sections are hidden.
class TFilterGrid : public QTableView, public FilterGridCore
{
    Q_OBJECT

public:
    explicit TFilterGrid(QWidget *parent = nullptr);
    ~TFilterGrid() override;

    GridTableModel *gridModel() const { return m_model; }

    int ControlWidth() const override;
    int StretchWidth() const override;
    int ClientHeight() const override;
    bool ShowsVerticalScrollBar() const override;
    QRect CellRect(int aCol, int aRow) const override;
    QPoint MouseCoord(int X, int Y) const override;
    QRgb ColorToRGB(TColor color) const override;

    // Draws cell (aCol, aRow) with its grid lines into `section` (the cell
    // plus the line width at its right and bottom).
    void paintCell(QPainter &painter, int aCol, int aRow, const QRect &section, TGridDrawState extra);
    // The cell under the mouse and the pressed title cell, (-1, -1) when none.
    QPoint hotCell() const { return m_hotCell; }
    QPoint pressedCell() const { return m_pressedCell; }

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    // Data or order changed (the control-changed notification to the parent).
    void changed();
    // A double click on any cell, title cells and fixed columns included
    // (the control's OnDblClick); the pressed cell is current by then.
    void DblClick();

protected:
    void GridChanged(int flags, int aCol, int aRow) override;
    void NotifyParentChanged() override;

    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    class Band;
    class Delegate;
    friend class Band;
    friend class Delegate;

    int fixedWidth() const;
    int fixedHeight() const;
    int fixedColLeft(int aCol) const;
    int fixedRowTop(int aRow) const;
    TGridDrawState stateOf(int aCol, int aRow) const;
    void applyStructure();
    void applySizes();
    void applyCursor();
    void applyLook();
    void placeBands();
    void updateBands();
    void readScrollPosition();
    void scheduleSizes();
    void pressAt(const QPoint &point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, bool inBand);
    void releaseAt(const QPoint &point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void hoverAt(const QPoint &point);

    GridTableModel *m_model = nullptr;
    Delegate *m_delegate = nullptr;
    Band *m_topBand = nullptr;
    Band *m_leftBand = nullptr;
    Band *m_corner = nullptr;
    bool m_syncing = false;
    bool m_painting = false;
    bool m_sizesScheduled = false;
    bool m_selecting = false;
    QList<int> m_appliedWidths;
    QList<int> m_appliedHeights;
    QPoint m_anchor{-1, -1};
    QPoint m_hotCell{-1, -1};
    QPoint m_pressedCell{-1, -1};
};

} // namespace kz::grid
