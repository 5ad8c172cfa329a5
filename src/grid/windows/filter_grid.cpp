// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/windows/filter_grid.h"

#include "grid/grid_table_model.h"
#include "grid/windows/color_button.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <climits>

namespace kz::grid {

// The fixed rows (Top), fixed columns (Left) or both (Corner), drawn over the
// scrolling cells so they stay in place.
class TFilterGrid::Band : public QWidget
{
public:
    // Top spans the whole viewport width and Left its whole height, so both reach into the top
    // left corner; Corner is raised above them and hides the overlap.
    enum Kind { Top, Left, Corner };

    Band(TFilterGrid &grid, Kind kind) : QWidget(&grid), m_grid(grid), m_kind(kind)
    {
        // Without tracking, move events come only while a button is held, and hoverAt could not
        // follow the bare mouse.
        setMouseTracking(true);
        // Qt no longer erases the background for this widget, so paintEvent has to fill the whole
        // rectangle itself before drawing cells.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgb(m_grid.ColorToRGB(m_grid.Color())));
        const int line = m_grid.GridLineWidth();
        // Each kind fixes one or both directions. With 10 rows, 5 columns, 2 fixed rows and 1
        // fixed column, Top draws rows 0-1 of columns 1-4, Left draws rows 2-9 of column 0, and
        // Corner draws rows 0-1 of column 0.
        const bool fixedRowsOnly = m_kind != Left;
        const bool fixedColsOnly = m_kind != Top;
        const int lastRow = fixedRowsOnly ? m_grid.FixedRows() : m_grid.RowCount();
        const int lastCol = fixedColsOnly ? m_grid.FixedCols() : m_grid.ColCount();
        for (int r = fixedRowsOnly ? 0 : m_grid.FixedRows(); r < lastRow; ++r) {
            // Fixed rows sit at the sum of the heights above them, the others where the view has
            // scrolled them. Viewport positions can be used unchanged because placeBands gives
            // every band the viewport's top left corner.
            const int y = fixedRowsOnly ? m_grid.fixedRowTop(r) : m_grid.rowViewportPosition(r);
            const int h = m_grid.RowHeights(r) + line;
            if (y + h <= 0 || y >= height())
                continue;
            for (int c = fixedColsOnly ? 0 : m_grid.FixedCols(); c < lastCol; ++c) {
                // A negative width marks a hidden column; a width of 0 still takes up its grid
                // line.
                if (m_grid.ColWidths(c) < 0)
                    continue;
                const int x = fixedColsOnly ? m_grid.fixedColLeft(c) : m_grid.columnViewportPosition(c);
                const int w = m_grid.ColWidths(c) + line;
                if (x + w <= 0 || x >= width())
                    continue;
                TGridDrawState extra;
                const QPoint cell(c, r);
                if ((m_grid.Options() & goFixedHotTrack) && m_grid.m_hotCell == cell)
                    extra |= gdHotTrack;
                if ((m_grid.Options() & goFixedColClick) && m_grid.m_pressedCell == cell)
                    extra |= gdPressed;
                m_grid.paintCell(painter, c, r, QRect(x, y, w, h), extra);
            }
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // The point needs no mapping, as band and viewport share their origin.
        m_grid.pressAt(event->position().toPoint(), event->button(), event->modifiers(), true);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        m_grid.releaseAt(event->position().toPoint(), event->button(), event->modifiers());
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // A double click on a row's fixed cell means that row.
        const QPoint cell = m_grid.MouseCoord(int(event->position().x()), int(event->position().y()));
        // The current column is kept unless it is a fixed one: with 1 fixed column and Col() 3, a
        // double click on row 7 makes column 3 of row 7 current. Title rows fail the test and
        // leave the cursor alone. The move comes before DblClick, so that a listener finds the new
        // row.
        if (cell.y() >= m_grid.FixedRows() && cell.y() < m_grid.RowCount() && m_grid.FixedCols() < m_grid.ColCount())
            m_grid.setCurrentIndex(m_grid.gridModel()->index(cell.y(), std::max(m_grid.Col(), m_grid.FixedCols())));
        emit m_grid.DblClick();
    }
    void mouseMoveEvent(QMouseEvent *event) override { m_grid.hoverAt(event->position().toPoint()); }
    // A negative x tells hoverAt that no cell is hot.
    void leaveEvent(QEvent *) override { m_grid.hoverAt(QPoint(-1, -1)); }

private:
    TFilterGrid &m_grid;
    Kind m_kind;
};

// Draws the scrolling cells and edits data cells in place.
class TFilterGrid::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(TFilterGrid &grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Title cells lie under the bands.
        if (index.row() < m_grid.FixedRows() || index.column() < m_grid.FixedCols())
            return;
        // The view's own grid is off, so option.rect is the full section with its line, which is
        // what paintCell expects.
        m_grid.paintCell(*painter, index.column(), index.row(), option.rect, {});
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        const TColInfo *info = m_grid.GetColInfo(index.column());
        // The editor uses the font of the column if it has one, else that of the grid.
        editor->setFont(info && info->DatFont ? info->DatFont->Font : m_grid.Font().Font);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QLineEdit *>(editor)->setText(m_grid.GetEditText(index.column(), index.row()));
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QLineEdit *>(editor)->text(), Qt::EditRole);
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const int line = m_grid.GridLineWidth();
        // The editor stays off the grid lines: a section of 101 x 21 with a line of 1 gives an
        // editor of 100 x 20.
        editor->setGeometry(option.rect.adjusted(0, 0, -line, -line));
    }

private:
    TFilterGrid &m_grid;
};

TFilterGrid::TFilterGrid(QWidget *parent) : QTableView(parent)
{
    // Model and delegate must be in place before the apply steps below, which read the model's
    // counts and its current index.
    m_model = new GridTableModel(*this, this);
    m_delegate = new Delegate(*this);
    setModel(m_model);
    setItemDelegate(m_delegate);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        // The grid alone decides on sizes: no minimum may widen a narrow section, and Fixed keeps
        // the user and the contents from resizing one.
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setHighlightSections(false);
    }
    // paintCell draws the lines, with separate options for fixed and scrolling cells.
    setShowGrid(false);
    setWordWrap(false);
    // The selection lives in the grid core and is drawn from Selection(); the view only tracks a
    // current cell.
    setSelectionMode(QAbstractItemView::NoSelection);
    // scrollTo and applyCursor add pixel distances to the scroll bar values, which is right only
    // with scrolling per pixel.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTabKeyNavigation(false);
    viewport()->setAutoFillBackground(true);

    m_topBand = new Band(*this, Band::Top);
    m_leftBand = new Band(*this, Band::Left);
    // The corner is created last, so placeBands and updateBands take a non-null m_corner as the
    // sign that all three bands exist.
    m_corner = new Band(*this, Band::Corner);

    // The cursor comes last because its scroll position is worked out from section positions,
    // which are right only once the sizes are applied.
    applyLook();
    applyStructure();
    applySizes();
    applyCursor();
}

TFilterGrid::~TFilterGrid()
{
    // The cells go before the view: nothing may ask the model for them after.
    setModel(nullptr);
    // The bands keep a reference to the grid and read its sizes, so they go here and not with the
    // other child widgets, which QWidget deletes after the grid core is gone.
    delete m_topBand;
    delete m_leftBand;
    delete m_corner;
    // With m_corner null, a late placeBands or updateBands does nothing.
    m_topBand = m_leftBand = m_corner = nullptr;
}

// ---- geometry ---------------------------------------------------------------------

int TFilterGrid::fixedColLeft(int aCol) const
{
    // Hidden columns add neither width nor line. For widths 30, -1 and 50 with a line of 1, column
    // 2 starts at 31 and the fixed width is 82. An aCol past the fixed columns gives the full
    // fixed width.
    int x = 0;
    for (int c = 0; c < aCol && c < FixedCols(); ++c)
        if (ColWidths(c) >= 0)
            x += ColWidths(c) + GridLineWidth();
    return x;
}

int TFilterGrid::fixedRowTop(int aRow) const
{
    int y = 0;
    for (int r = 0; r < aRow && r < FixedRows(); ++r)
        y += RowHeights(r) + GridLineWidth();
    return y;
}

int TFilterGrid::fixedWidth() const
{
    return fixedColLeft(FixedCols());
}

int TFilterGrid::fixedHeight() const
{
    return fixedRowTop(FixedRows());
}

int TFilterGrid::ControlWidth() const
{
    return width();
}

// The viewport holds every column with its grid line; the base the
// stretch takes off (8, or 27 beside a vertical scroll bar) is given back, as
// the viewport already leaves the frame and the scroll bar out.
int TFilterGrid::StretchWidth() const
{
    // Hidden columns have no line to take off. A viewport of 500 with 5 visible columns, a line of
    // 1 and no scroll bar gives 500 + 8 - 5 = 503.
    int lines = 0;
    for (int c = 0; c < ColCount(); ++c)
        if (ColWidths(c) >= 0)
            lines += GridLineWidth();
    return viewport()->width() + (ShowsVerticalScrollBar() ? 27 : 8) - lines;
}

int TFilterGrid::ClientHeight() const
{
    return viewport()->height();
}

bool TFilterGrid::ShowsVerticalScrollBar() const
{
    // isVisible is also false while the window has not been shown yet, so until then StretchWidth
    // uses 8.
    return parentWidget() && verticalScrollBar()->isVisible();
}

QRect TFilterGrid::CellRect(int aCol, int aRow) const
{
    // An empty rectangle stands for a cell that does not exist or whose column is hidden. Other
    // cells get their place even when scrolled out of view or under a band.
    if (aCol < 0 || aCol >= ColCount() || aRow < 0 || aRow >= RowCount() || ColWidths(aCol) < 0)
        return QRect();
    const int x = aCol < FixedCols() ? fixedColLeft(aCol) : columnViewportPosition(aCol);
    const int y = aRow < FixedRows() ? fixedRowTop(aRow) : rowViewportPosition(aRow);
    return QRect(x, y, ColWidths(aCol), RowHeights(aRow));
}

QPoint TFilterGrid::MouseCoord(int X, int Y) const
{
    const int line = GridLineWidth();
    // Inside the fixed area the view cannot be asked, since columnAt would return the scrolled
    // column lying under the band. The loop takes the first column ending beyond X, its line
    // included: for widths 30 and 50 with a line of 1, X = 30 is column 0 and X = 31 is column 1.
    int col = -1;
    if (X >= 0 && X < fixedWidth()) {
        for (int c = 0; c < FixedCols() && col < 0; ++c)
            if (ColWidths(c) >= 0 && X < fixedColLeft(c) + ColWidths(c) + line)
                col = c;
    } else if (X >= 0) {
        col = columnAt(X);
    }
    int row = -1;
    if (Y >= 0 && Y < fixedHeight()) {
        for (int r = 0; r < FixedRows() && row < 0; ++r)
            if (Y < fixedRowTop(r) + RowHeights(r) + line)
                row = r;
    } else if (Y >= 0) {
        row = rowAt(Y);
    }
    // A point counts only if it hits both a column and a row; beyond the last of either there is
    // no cell.
    if (col < 0 || row < 0)
        return QPoint(-1, -1);
    return QPoint(col, row);
}

QRgb TFilterGrid::ColorToRGB(TColor color) const
{
    // System colours are looked up in the widget's own palette, not the viewport's, whose Base
    // role applyLook overwrites.
    return toQColor(color, palette()).rgb();
}

namespace {

// The scroll offset that shows [start, start + size) between the fixed band
// (`fixed` pixels) and the end of the view (`room` pixels).
int offsetShowing(int offset, int start, int size, int fixed, int room)
{
    // Take offset 100, fixed 20 and room 200. A cell at 5 lies partly under the band and gives 85.
    // A cell at 190 of size 20 overhangs by 10 and gives 110. A cell at 50 of size 300 cannot fit,
    // so the second term limits the move to 30 and its start stops at the band.
    if (start < fixed)
        return offset - (fixed - start);
    if (start + size > room)
        return offset + std::min(start + size - room, start - fixed);
    return offset;
}

} // namespace

// The hint is ignored: the view moves by the least distance that shows the cell. A fixed row or
// column is in place already, so its direction is not scrolled.
void TFilterGrid::scrollTo(const QModelIndex &index, ScrollHint)
{
    if (!index.isValid())
        return;
    // Keep the cell clear of the title bands.
    if (index.row() >= FixedRows())
        verticalScrollBar()->setValue(offsetShowing(verticalScrollBar()->value(), rowViewportPosition(index.row()),
                                                    rowHeight(index.row()), fixedHeight(), viewport()->height()));
    if (index.column() >= FixedCols())
        horizontalScrollBar()->setValue(offsetShowing(horizontalScrollBar()->value(),
                                                      columnViewportPosition(index.column()),
                                                      columnWidth(index.column()), fixedWidth(), viewport()->width()));
}

void TFilterGrid::placeBands()
{
    if (!m_corner)
        return; // still being built
    // The bands are siblings of the viewport, not its children, so scrolling its contents does not
    // carry them along.
    const QRect area = viewport()->geometry();
    // Fixed cells larger than the view are cut off at its edge, which keeps the bands off the
    // scroll bars.
    const int w = std::min(fixedWidth(), area.width());
    const int h = std::min(fixedHeight(), area.height());
    m_topBand->setGeometry(area.x(), area.y(), area.width(), h);
    m_leftBand->setGeometry(area.x(), area.y(), w, area.height());
    m_corner->setGeometry(area.x(), area.y(), w, h);
    m_topBand->setVisible(h > 0);
    m_leftBand->setVisible(w > 0);
    m_corner->setVisible(w > 0 && h > 0);
    m_topBand->raise();
    m_leftBand->raise();
    // The corner goes on top, over scrolled titles that the other two bands draw in that area.
    m_corner->raise();
}

void TFilterGrid::updateBands()
{
    if (!m_corner)
        return;
    m_topBand->update();
    m_leftBand->update();
    m_corner->update();
}

void TFilterGrid::updateGeometries()
{
    // The base call comes first because it lays out the viewport and may set scroll steps of its
    // own; the steps and bands below build on its result.
    QTableView::updateGeometries();
    verticalScrollBar()->setSingleStep(DefaultRowHeight() + GridLineWidth());
    // A quarter of a column, but at least 8 pixels: a default width of 100 gives 25, one of 20
    // gives 8.
    horizontalScrollBar()->setSingleStep(std::max(8, DefaultColWidth() / 4));
    placeBands();
}

void TFilterGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    readScrollPosition();
    // The base class moves only the viewport's contents, while the top and left bands show titles
    // that scroll along.
    updateBands();
}

void TFilterGrid::readScrollPosition()
{
    const bool was = m_syncing;
    // SetTopRow and SetLeftCol may report back through GridChanged; the flag keeps applyCursor
    // from running then and snapping a half-scrolled row into place. The old value is restored
    // afterwards because callers may have set the flag themselves.
    m_syncing = true;
    // The first scrolling row is the one just below the fixed band; -1 means there is none, and
    // the grid keeps its old value.
    const int top = rowAt(fixedHeight());
    if (top >= 0)
        SetTopRow(top);
    const int left = columnAt(fixedWidth());
    if (left >= 0)
        SetLeftCol(left);
    m_syncing = was;
}

// ---- following the grid -------------------------------------------------------------

void TFilterGrid::GridChanged(int flags, int aCol, int aRow)
{
    // The model follows first, since applySizes and applyCursor are limited by its row and column
    // counts. Structure comes before sizes, as it empties the lists of applied sizes, and the
    // cursor comes after both because it scrolls by section positions.
    if (flags & (ChangeStructure | ChangeCells))
        m_model->sync(flags & ChangeCells, aCol, aRow);
    if (flags & ChangeStructure)
        applyStructure();
    if (flags & (ChangeStructure | ChangeSizes)) {
        // Rows grow while cells are drawn; the view takes the heights after the paint.
        if (m_painting)
            scheduleSizes();
        else
            applySizes();
    }
    if (flags & ChangeLook)
        applyLook();
    if ((flags & ChangeCursor) && !m_syncing)
        applyCursor();
    // An update asked for during a paint would only cause another paint.
    if (!m_painting) {
        viewport()->update();
        updateBands();
    }
}

void TFilterGrid::NotifyParentChanged()
{
    emit changed();
}

void TFilterGrid::applyStructure()
{
    // Rows and columns may have moved or been reset: every size is applied afresh.
    m_appliedWidths.clear();
    m_appliedHeights.clear();
}

void TFilterGrid::applySizes()
{
    // Sections include the grid line, so a default row height of 18 with a line of 1 makes a
    // section of 19.
    const int line = GridLineWidth();
    // A new default size resizes every section, so the applied sizes start over.
    const int rowDefault = std::max(0, DefaultRowHeight()) + line;
    const int colDefault = std::max(0, DefaultColWidth()) + line;
    if (verticalHeader()->defaultSectionSize() != rowDefault) {
        verticalHeader()->setDefaultSectionSize(rowDefault);
        m_appliedHeights.clear();
    }
    if (horizontalHeader()->defaultSectionSize() != colDefault) {
        horizontalHeader()->setDefaultSectionSize(colDefault);
        m_appliedWidths.clear();
    }
    // Staying within both counts means neither grid nor model is asked for a column it lacks.
    const int cols = std::min(ColCount(), m_model->columnCount());
    // New entries get INT_MIN, which differs from real widths and from the negative ones of hidden
    // columns, so they are applied below. Entries that match are skipped, which spares the view a
    // resize per column.
    m_appliedWidths.resize(cols, INT_MIN);
    for (int c = 0; c < cols; ++c) {
        const int w = ColWidths(c);
        if (m_appliedWidths[c] == w)
            continue;
        m_appliedWidths[c] = w;
        // Showing a section brings back its earlier size, so the new width is set after it.
        setColumnHidden(c, w < 0);
        if (w >= 0)
            setColumnWidth(c, w + line);
    }
    const int rows = std::min(RowCount(), m_model->rowCount());
    m_appliedHeights.resize(rows, INT_MIN);
    for (int r = 0; r < rows; ++r) {
        const int h = RowHeights(r);
        if (m_appliedHeights[r] == h)
            continue;
        m_appliedHeights[r] = h;
        // Rows are not hidden: a negative height counts as 0 and leaves just the line.
        setRowHeight(r, std::max(0, h) + line);
    }
    // The bands are as large as the fixed cells, so they follow a change of size.
    placeBands();
    updateBands();
}

void TFilterGrid::scheduleSizes()
{
    // Many rows can grow during one paint; they share a single queued call.
    if (m_sizesScheduled)
        return;
    m_sizesScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the sizes are applied, so a change arriving meanwhile can queue
            // another call.
            m_sizesScheduled = false;
            applySizes();
        },
        Qt::QueuedConnection);
}

void TFilterGrid::applyCursor()
{
    const bool was = m_syncing;
    // currentChanged must not take this move for the user's and call FocusCell.
    m_syncing = true;
    const QModelIndex current = m_model->index(Row(), Col());
    if (current.isValid() && currentIndex() != current)
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    // Then the scroll position the program asked for.
    if (TopRow() >= FixedRows() && TopRow() < m_model->rowCount() && rowAt(fixedHeight()) != TopRow())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rowViewportPosition(TopRow()) - fixedHeight());
    // The difference moves the column's left edge to the end of the fixed band: at value 120, with
    // the column at 80 and a fixed width of 30, the new value is 170.
    if (LeftCol() >= FixedCols() && LeftCol() < m_model->columnCount() && columnAt(fixedWidth()) != LeftCol())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + columnViewportPosition(LeftCol()) -
                                        fixedWidth());
    m_syncing = was;
    // A scroll bar stops at its range, so the wanted row or column may not be reached; the grid
    // takes over what is really shown.
    readScrollPosition();
}

void TFilterGrid::applyLook()
{
    setEditTriggers(Options() & goEditing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                QAbstractItemView::AnyKeyPressed
                                          : QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(Options() & goTabs);
    QPalette pal = viewport()->palette();
    // Also run from the constructor: the call names this class's own conversion.
    pal.setColor(QPalette::Base, QColor::fromRgb(TFilterGrid::ColorToRGB(Color())));
    viewport()->setPalette(pal);
}

// ---- drawing ----------------------------------------------------------------------

TGridDrawState TFilterGrid::stateOf(int aCol, int aRow) const
{
    TGridDrawState state;
    // A fixed cell is never selected or focused, even when the selection covers its row.
    if (aCol < FixedCols() || aRow < FixedRows())
        return gdFixed;
    const TGridRect sel = Selection();
    const bool rowSelect = Options() & goRowSelect;
    const bool inRows = aRow >= sel.Top && aRow <= sel.Bottom;
    // The bounds are inclusive. With row selection the columns do not count: Top 3 and Bottom 5
    // select every scrolling cell of rows 3 to 5.
    const bool selected = rowSelect ? inRows : inRows && aCol >= sel.Left && aCol <= sel.Right;
    if (selected) {
        state |= gdSelected;
        if (rowSelect)
            state |= gdRowSelected;
        if (aCol == Col() && aRow == Row() && hasFocus())
            state |= gdFocused;
    }
    return state;
}

void TFilterGrid::paintCell(QPainter &painter, int aCol, int aRow, const QRect &section, TGridDrawState extra)
{
    const int line = GridLineWidth();
    // Only the part without lines goes to DrawCell: a section of 101 x 21 with a line of 1 leaves
    // 100 x 20.
    const QRect cell = section.adjusted(0, 0, -line, -line);
    const TGridDrawState state = stateOf(aCol, aRow) | extra;
    const bool fixed = state & gdFixed;
    painter.save();
    painter.setClipRect(section);
    if (line > 0) {
        // A line that is switched off keeps its space and is filled with the background colour,
        // since DrawCell does not reach it. The horizontal strip is filled second and so wins
        // where the two cross.
        const bool vertical = Options() & (fixed ? goFixedVertLine : goVertLine);
        const bool horizontal = Options() & (fixed ? goFixedHorzLine : goHorzLine);
        const QColor lineColor = QColor::fromRgb(ColorToRGB(fixed ? clBtnShadow : clSilver));
        const QColor plain = QColor::fromRgb(ColorToRGB(fixed ? FixedColor() : Color()));
        painter.fillRect(QRect(cell.right() + 1, section.top(), line, section.height()), vertical ? lineColor : plain);
        painter.fillRect(QRect(section.left(), cell.bottom() + 1, section.width(), line),
                         horizontal ? lineColor : plain);
    }
    const bool was = m_painting;
    // Bands call this outside the view's paintEvent, so the flag is needed here too: it makes
    // GridChanged put off size changes that DrawCell causes.
    m_painting = true;
    DrawCell(painter, aCol, aRow, cell, state);
    m_painting = was;
    painter.restore();
}

void TFilterGrid::paintEvent(QPaintEvent *event)
{
    const bool was = m_painting;
    m_painting = true;
    QTableView::paintEvent(event);
    // Restored, not cleared, as paints can nest.
    m_painting = was;
}

// ---- the user -----------------------------------------------------------------------

void TFilterGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // While syncing, the grid itself moved the cursor and knows the cell already.
    if (m_syncing || !current.isValid())
        return;
    // FocusCell may refuse the cell. The view is then put back on the grid's own cell, with
    // m_syncing set so that the nested call returns early.
    if (!FocusCell(current.column(), current.row())) {
        const bool was = m_syncing;
        m_syncing = true;
        selectionModel()->setCurrentIndex(m_model->index(Row(), Col()), QItemSelectionModel::NoUpdate);
        m_syncing = was;
    }
}

void TFilterGrid::pressAt(const QPoint &point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, bool inBand)
{
    if (inBand) {
        // A band has taken the click in place of the view, so the keyboard focus is passed on by
        // hand.
        setFocus(Qt::MouseFocusReason);
        m_pressedCell = MouseCoord(point.x(), point.y());
        updateBands();
    } else if ((modifiers & Qt::ShiftModifier) && (Options() & goRangeSelect) && m_anchor.x() >= 0) {
        // The anchor stays and the current cell is the opposite corner: anchor column 2, row 3
        // with current column 4, row 1 selects columns 2 to 4 of rows 1 to 3.
        setRangeSelection({std::min(m_anchor.x(), Col()), std::min(m_anchor.y(), Row()), std::max(m_anchor.x(), Col()),
                           std::max(m_anchor.y(), Row())});
    } else {
        m_anchor = QPoint(Col(), Row());
        // Only a plain left press on scrolling cells starts a drag selection.
        m_selecting = button == Qt::LeftButton;
    }
    // Called last, so a handler already finds the new selection or pressed cell.
    MouseDown(button, modifiers, point.x(), point.y());
}

void TFilterGrid::releaseAt(const QPoint &point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    m_selecting = false;
    MouseUp(button, modifiers, point.x(), point.y());
    // Cleared after MouseUp, so a handler can still compare the pressed cell with the one under
    // the mouse.
    m_pressedCell = QPoint(-1, -1);
    updateBands();
}

void TFilterGrid::hoverAt(const QPoint &point)
{
    const QPoint cell = point.x() < 0 ? QPoint(-1, -1) : MouseCoord(point.x(), point.y());
    // Moves within one cell cause no repaint.
    if (cell == m_hotCell)
        return;
    m_hotCell = cell;
    if (Options() & goFixedHotTrack)
        updateBands();
}

void TFilterGrid::mousePressEvent(QMouseEvent *event)
{
    // The base class makes the pressed cell current first; pressAt then reads Col() and Row() as
    // the new anchor or corner.
    QTableView::mousePressEvent(event);
    pressAt(event->position().toPoint(), event->button(), event->modifiers(), false);
}

void TFilterGrid::mouseMoveEvent(QMouseEvent *event)
{
    QTableView::mouseMoveEvent(event);
    if (!m_selecting || !(event->buttons() & Qt::LeftButton) || !(Options() & goRangeSelect))
        return;
    const QPoint cell = MouseCoord(int(event->position().x()), int(event->position().y()));
    // This also catches the (-1, -1) of a point outside all cells; the selection stays as it last
    // was.
    if (cell.x() < FixedCols() || cell.y() < FixedRows())
        return;
    setRangeSelection({std::min(m_anchor.x(), cell.x()), std::min(m_anchor.y(), cell.y()),
                       std::max(m_anchor.x(), cell.x()), std::max(m_anchor.y(), cell.y())});
}

void TFilterGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    releaseAt(event->position().toPoint(), event->button(), event->modifiers());
}

void TFilterGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void TFilterGrid::keyPressEvent(QKeyEvent *event)
{
    // KeyDown runs before the view moves the cursor, so a handler still sees the old cell.
    KeyDown(event->key(), event->modifiers());
    QTableView::keyPressEvent(event);
    const bool moving = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_Left ||
                        event->key() == Qt::Key_Right || event->key() == Qt::Key_PageUp ||
                        event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Home || event->key() == Qt::Key_End;
    if (!moving)
        return;
    // The base call has moved the cursor by now. Shift stretches the selection from the anchor:
    // from row 3, two presses of Down select rows 3 to 5. Without Shift the anchor follows the
    // cursor, and other keys leave it alone.
    if ((event->modifiers() & Qt::ShiftModifier) && (Options() & goRangeSelect) && m_anchor.x() >= 0)
        setRangeSelection({std::min(m_anchor.x(), Col()), std::min(m_anchor.y(), Row()), std::max(m_anchor.x(), Col()),
                           std::max(m_anchor.y(), Row())});
    else
        m_anchor = QPoint(Col(), Row());
}

void TFilterGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // stateOf gives gdFocused only while the view has the focus; fixed cells do not depend on it,
    // so the bands need no repaint.
    viewport()->update();
}

void TFilterGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

} // namespace kz::grid
