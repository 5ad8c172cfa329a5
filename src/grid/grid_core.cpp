// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/grid_core.h"

#include "grid/grid_text.h"
#include "grid/tools.h"
#include "platform/stored_colour.h"

namespace kz::grid {

namespace {

// Separator of the column parts of ColFeatures (not a property).
constexpr QChar kFeatureTz = QChar(0x00AF);

// Reads a decimal number, or a hexadecimal one after "$": "$1F" gives 31. Hexadecimal digits are
// read as unsigned and then cast, so "$FFFFFFFF" gives -1, while a decimal number beyond the int
// range counts as unreadable.
std::optional<int> readInteger(const QString &field)
{
    const QString s = field.trimmed();
    bool ok = false;
    const int value = s.startsWith(u'$') ? int(s.mid(1).toUInt(&ok, 16)) : s.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// No font becomes an empty text, which parseColInfo skips, so the column's default stands when the
// text is read back.
QString fontText(const std::optional<ColFont> &font)
{
    return font ? Tools::FontToStr(font->Font, font->Color) : QString();
}

} // namespace

// Builds 5 by 5 empty cells and matching size lists directly, without a notification. From here
// on, each row has m_colCount cells, and the two size lists are as long as the grid has columns
// and rows.
FilterGridCore::FilterGridCore() : m_metrics(fontTextMetrics())
{
    m_cells.reserve(5);
    for (int r = 0; r < 5; ++r)
        m_cells.append(QStringList(m_colCount, QString()));
    m_colWidths = QList<int>(m_colCount, m_defaultColWidth);
    m_rowHeights = QList<int>(5, m_defaultRowHeight);
}

FilterGridCore::~FilterGridCore() = default;

// ---- notifications --------------------------------------------------------------

void FilterGridCore::GridChanged(int, int, int) {}

void FilterGridCore::BeginUpdate()
{
    ++m_updateDepth;
}

// Only the end of the outermost batch reports, and only when something is pending.
void FilterGridCore::EndUpdate()
{
    if (--m_updateDepth > 0 || m_pendingFlags == 0)
        return;
    // The pending state is copied and cleared before the call, so an override of GridChanged can
    // change the grid or open a new batch without the old flags being reported again.
    const int flags = m_pendingFlags;
    const int col = m_pendingCol;
    const int row = m_pendingRow;
    m_pendingFlags = 0;
    m_pendingCol = m_pendingRow = -1;
    GridChanged(flags, col, row);
}

void FilterGridCore::Changed(int flags, int aCol, int aRow)
{
    // Counted at once, even inside a batch, so that code measuring columns before the batch ends
    // does not rely on outdated widths.
    if (flags & (ChangeCells | ChangeStructure))
        ++m_textsGeneration;
    if (m_updateDepth == 0) {
        GridChanged(flags, aCol, aRow);
        return;
    }
    // A batch keeps the cell position only while its text changes concern one and the same cell.
    // Changes of (2, 3) and then (2, 4) leave (-1, -1), and later cells cannot bring a position
    // back.
    if (flags & ChangeCells) {
        const bool firstCell = !(m_pendingFlags & ChangeCells);
        if (firstCell) {
            m_pendingCol = aCol;
            m_pendingRow = aRow;
        } else if (m_pendingCol != aCol || m_pendingRow != aRow) {
            m_pendingCol = m_pendingRow = -1;
        }
    }
    m_pendingFlags |= flags;
}

void FilterGridCore::DoChange()
{
    NotifyParentChanged();
    if (OnChange) {
        // While the handler runs, m_changeMode is off; afterwards it is on, whatever it was
        // before.
        m_changeMode = false;
        OnChange(this);
        m_changeMode = true;
    }
}

// ---- the string grid -------------------------------------------------------------

void FilterGridCore::SetColCount(int value)
{
    value = std::max(1, value);
    if (value == m_colCount)
        return;
    // At least one scrollable column must remain: with one fixed column, a grid cut to one column
    // ends up with none fixed. clampCursor depends on this, as its lower bound must not exceed the
    // last column.
    if (m_fixedCols >= value)
        m_fixedCols = value - 1;
    // Cells, widths and count change together before clampCursor reads them. Column settings past
    // the new end are kept and apply again if the grid grows back.
    for (QStringList &row : m_cells)
        row.resize(value);
    m_colWidths.resize(value, m_defaultColWidth);
    m_colCount = value;
    clampCursor();
    Changed(ChangeStructure | ChangeCells);
}

void FilterGridCore::SetRowCount(int value)
{
    value = std::max(1, value);
    if (value == RowCount())
        return;
    // As with the columns, one scrollable row stays, so a single remaining row is never fixed.
    if (m_fixedRows >= value)
        m_fixedRows = value - 1;
    // RowCount is the length of m_cells, so both loops move towards the value as they remove or
    // append. Rows are lost from the bottom; new ones are empty.
    while (RowCount() > value)
        m_cells.removeLast();
    while (RowCount() < value)
        m_cells.append(QStringList(m_colCount, QString()));
    m_rowHeights.resize(value, m_defaultRowHeight);
    clampCursor();
    Changed(ChangeStructure | ChangeCells);
}

void FilterGridCore::SetFixedCols(int value)
{
    value = std::clamp(value, 0, m_colCount - 1);
    if (value == m_fixedCols)
        return;
    m_fixedCols = value;
    m_leftCol = value; // scrolled back to the first scrollable column
    // The new fixed area may cover the current cell or the selection; clampCursor pushes them out
    // of it.
    clampCursor();
    Changed(ChangeStructure);
}

void FilterGridCore::SetFixedRows(int value)
{
    value = std::clamp(value, 0, RowCount() - 1);
    if (value == m_fixedRows)
        return;
    m_fixedRows = value;
    m_topRow = value;
    clampCursor();
    Changed(ChangeStructure);
}

// Pulls the current cell, scroll position and selection back into the scrollable area after the
// counts change. It writes the fields directly and does not ask SelectCell, so the move cannot be
// refused. In a grid cut from 5 to 3 columns, current column 4 becomes 2.
void FilterGridCore::clampCursor()
{
    const int lastCol = m_colCount - 1;
    const int lastRow = RowCount() - 1;
    m_col = std::clamp(m_col, m_fixedCols, lastCol);
    m_row = std::clamp(m_row, m_fixedRows, lastRow);
    m_topRow = std::clamp(m_topRow, m_fixedRows, lastRow);
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, lastCol);
    // A cleared selection (all -1) stays cleared.
    if (m_selection != TGridRect{-1, -1, -1, -1}) {
        m_selection.Left = std::clamp(m_selection.Left, m_fixedCols, lastCol);
        m_selection.Right = std::clamp(m_selection.Right, m_fixedCols, lastCol);
        m_selection.Top = std::clamp(m_selection.Top, m_fixedRows, lastRow);
        m_selection.Bottom = std::clamp(m_selection.Bottom, m_fixedRows, lastRow);
    }
    Changed(ChangeCursor);
}

QString FilterGridCore::Cells(int aCol, int aRow) const
{
    if (aRow < 0 || aRow >= RowCount() || aCol < 0 || aCol >= m_colCount)
        return QString();
    return m_cells[aRow][aCol];
}

void FilterGridCore::SetCells(int aCol, int aRow, const QString &value)
{
    if (aRow < 0 || aRow >= RowCount() || aCol < 0 || aCol >= m_colCount)
        return;
    QString &cell = m_cells[aRow][aCol];
    // Writing the same text again is silent, which also keeps measured column widths valid.
    if (cell == value)
        return;
    cell = value;
    Changed(ChangeCells, aCol, aRow);
}

// Only the overlap with the grid is written: two rows given at aRow -1 lose the first and put the
// second into row 0. A short list leaves the rest of its row as it was, unlike SetRowText, which
// empties it.
void FilterGridCore::SetCellRows(int aRow, const QList<QStringList> &rows)
{
    bool changed = false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const qsizetype r = aRow + i;
        if (r < 0 || r >= RowCount())
            continue;
        QStringList &cells = m_cells[r];
        const qsizetype n = std::min<qsizetype>(rows[i].size(), m_colCount);
        for (qsizetype c = 0; c < n; ++c) {
            if (cells[c] != rows[i][c]) {
                cells[c] = rows[i][c];
                changed = true;
            }
        }
    }
    if (changed)
        Changed(ChangeCells);
}

QString FilterGridCore::RowText(int aRow) const
{
    if (aRow < 0 || aRow >= RowCount())
        return QString();
    return joinLines(m_cells[aRow]);
}

void FilterGridCore::SetRowText(int aRow, const QString &text)
{
    if (aRow < 0 || aRow >= RowCount())
        return;
    const QStringList lines = splitLines(text);
    QStringList &row = m_cells[aRow];
    for (int c = 0; c < m_colCount; ++c)
        row[c] = c < lines.size() ? lines[c] : QString();
    // Reported without comparing the texts, so even an identical row counts as changed.
    Changed(ChangeCells);
}

QString FilterGridCore::ColText(int aCol) const
{
    if (aCol < 0 || aCol >= m_colCount)
        return QString();
    QStringList cells;
    cells.reserve(RowCount());
    for (const QStringList &row : m_cells)
        cells.append(row[aCol]);
    return joinLines(cells);
}

void FilterGridCore::SetColText(int aCol, const QString &text)
{
    if (aCol < 0 || aCol >= m_colCount)
        return;
    const QStringList lines = splitLines(text);
    for (int r = 0; r < RowCount(); ++r)
        m_cells[r][aCol] = r < lines.size() ? lines[r] : QString();
    Changed(ChangeCells);
}

// Replaces individual widths too, and a column hidden by a negative width shows again if the new
// value is not negative.
void FilterGridCore::SetDefaultColWidth(int value)
{
    m_defaultColWidth = value;
    m_colWidths.fill(value);
    Changed(ChangeSizes);
}

void FilterGridCore::SetDefaultRowHeight(int value)
{
    m_defaultRowHeight = value;
    m_rowHeights.fill(value);
    Changed(ChangeSizes);
}

int FilterGridCore::ColWidths(int aCol) const
{
    return aCol >= 0 && aCol < m_colCount ? m_colWidths[aCol] : m_defaultColWidth;
}

void FilterGridCore::SetColWidths(int aCol, int value)
{
    if (aCol < 0 || aCol >= m_colCount || m_colWidths[aCol] == value)
        return;
    m_colWidths[aCol] = value;
    Changed(ChangeSizes);
}

int FilterGridCore::RowHeights(int aRow) const
{
    return aRow >= 0 && aRow < RowCount() ? m_rowHeights[aRow] : m_defaultRowHeight;
}

void FilterGridCore::SetRowHeights(int aRow, int value)
{
    if (aRow < 0 || aRow >= RowCount() || m_rowHeights[aRow] == value)
        return;
    m_rowHeights[aRow] = value;
    Changed(ChangeSizes);
}

void FilterGridCore::SetGridLineWidth(int value)
{
    m_gridLineWidth = std::max(0, value);
    Changed(ChangeSizes);
}

// Makes the cell current and selects it, or its whole scrollable row under goRowSelect. Fixed and
// outside cells are refused before SelectCell is asked; a refusal by either test leaves the
// current cell and selection alone.
bool FilterGridCore::FocusCell(int aCol, int aRow)
{
    if (aCol < m_fixedCols || aCol >= m_colCount || aRow < m_fixedRows || aRow >= RowCount())
        return false;
    if (!SelectCell(aCol, aRow))
        return false;
    m_col = aCol;
    m_row = aRow;
    if (m_options & goRowSelect)
        m_selection = {m_fixedCols, aRow, m_colCount - 1, aRow};
    else
        m_selection = {aCol, aRow, aCol, aRow};
    Changed(ChangeCursor);
    return true;
}

void FilterGridCore::SetCol(int value)
{
    if (value != m_col)
        FocusCell(value, m_row);
}

void FilterGridCore::SetRow(int value)
{
    if (value != m_row)
        FocusCell(m_col, value);
}

void FilterGridCore::moveCurrentQuietly(int aRow)
{
    // The old mode is restored instead of set to true, so a quiet move made while the mode is
    // already off, as inside OnChange, does not switch it on early.
    const bool mode = m_changeMode;
    m_changeMode = false;
    SetRow(aRow);
    m_changeMode = mode;
}

void FilterGridCore::SetTopRow(int value)
{
    value = std::clamp(value, m_fixedRows, RowCount() - 1);
    if (value == m_topRow)
        return;
    m_topRow = value;
    Changed(ChangeCursor);
}

void FilterGridCore::SetLeftCol(int value)
{
    value = std::clamp(value, m_fixedCols, m_colCount - 1);
    if (value == m_leftCol)
        return;
    m_leftCol = value;
    Changed(ChangeCursor);
}

// Counts whole rows only. With the initial sizes, 120 pixels less the title row's 24 + 1 leave 95;
// three rows of 25 bring that to 20, and a fourth would go below 0, so the result is 3.
int FilterGridCore::VisibleRowCount() const
{
    int room = ClientHeight();
    for (int r = 0; r < m_fixedRows; ++r)
        room -= RowHeights(r) + m_gridLineWidth;
    int count = 0;
    for (int r = m_topRow; r < RowCount(); ++r) {
        room -= RowHeights(r) + m_gridLineWidth;
        if (room < 0)
            break;
        ++count;
    }
    return count;
}

int FilterGridCore::VisibleColCount() const
{
    int room = ControlWidth();
    for (int c = 0; c < m_fixedCols; ++c)
        if (ColWidths(c) >= 0)
            room -= ColWidths(c) + m_gridLineWidth;
    int count = 0;
    for (int c = m_leftCol; c < m_colCount; ++c) {
        // A hidden column takes no room, not even a grid line, and is not counted.
        if (ColWidths(c) < 0)
            continue;
        room -= ColWidths(c) + m_gridLineWidth;
        if (room < 0)
            break;
        ++count;
    }
    return count;
}

// Stores the rectangle as given. The current cell follows its bottom right corner without asking
// SelectCell; a corner in the fixed area or outside the grid, as in a cleared selection of -1
// values, leaves it where it is.
void FilterGridCore::SetSelection(const TGridRect &value)
{
    m_selection = value;
    if (value.Right >= m_fixedCols && value.Right < m_colCount && value.Bottom >= m_fixedRows &&
        value.Bottom < RowCount()) {
        m_col = value.Right;
        m_row = value.Bottom;
    }
    Changed(ChangeCursor);
}

void FilterGridCore::setRangeSelection(const TGridRect &rect)
{
    m_selection = rect;
    Changed(ChangeCursor);
}

// Sends no notification; the new size takes effect when the geometry is next asked for.
void FilterGridCore::SetControlSize(int width, int clientHeight)
{
    m_controlWidth = width;
    m_clientHeight = clientHeight;
}

QRect FilterGridCore::CellRect(int aCol, int aRow) const
{
    if (aCol < 0 || aCol >= m_colCount || aRow < 0 || aRow >= RowCount() || ColWidths(aCol) < 0)
        return QRect();
    // Scrollable cells before the first visible row or column have been scrolled away and have no
    // rectangle.
    if ((aCol >= m_fixedCols && aCol < m_leftCol) || (aRow >= m_fixedRows && aRow < m_topRow))
        return QRect();
    int x = 0;
    for (int c = 0; c < aCol; ++c) {
        if (c >= m_fixedCols && c < m_leftCol)
            continue;
        if (ColWidths(c) >= 0)
            x += ColWidths(c) + m_gridLineWidth;
    }
    // Rows scrolled away add no height: with TopRow 3, one fixed row of 24 and a line of 1, row 3
    // starts at y = 25. The control's height is not considered, so rows below its edge get a
    // rectangle as well.
    int y = 0;
    for (int r = 0; r < aRow; ++r) {
        if (r >= m_fixedRows && r < m_topRow)
            continue;
        y += RowHeights(r) + m_gridLineWidth;
    }
    return QRect(x, y, ColWidths(aCol), RowHeights(aRow));
}

// Walks the same columns and rows as CellRect, so the two must skip the same ones.
QPoint FilterGridCore::MouseCoord(int X, int Y) const
{
    int col = -1;
    int x = 0;
    for (int c = 0; c < m_colCount && col < 0; ++c) {
        if ((c >= m_fixedCols && c < m_leftCol) || ColWidths(c) < 0)
            continue;
        // The grid line belongs to the cell before it: with a width of 64 and a line of 1, X = 64
        // still hits column 0 and X = 65 hits column 1.
        const int next = x + ColWidths(c) + m_gridLineWidth;
        if (X >= x && X < next)
            col = c;
        x = next;
    }
    int row = -1;
    int y = 0;
    for (int r = 0; r < RowCount() && row < 0; ++r) {
        if (r >= m_fixedRows && r < m_topRow)
            continue;
        const int next = y + RowHeights(r) + m_gridLineWidth;
        if (Y >= y && Y < next)
            row = r;
        y = next;
    }
    // A point that hits a column but no row, or the reverse, counts as no cell.
    if (col < 0 || row < 0)
        return QPoint(-1, -1);
    return QPoint(col, row);
}

QRgb FilterGridCore::ColorToRGB(TColor color) const
{
    return kz::colours::storedToRgb(color);
}

void FilterGridCore::SetTextMetrics(TextMetrics metrics)
{
    m_metrics = std::move(metrics);
    // Changed raises this counter only for cells and structure, but widths measured with the old
    // metrics are outdated too.
    ++m_textsGeneration;
    Changed(ChangeLook);
}

// ---- published and public properties --------------------------------------------

void FilterGridCore::SetDistance(int value)
{
    m_distance = std::max(0, value);
    Changed(ChangeLook);
}

void FilterGridCore::SetFileName(const QString &value)
{
    if (value != m_fileName)
        m_fileName = value;
}

// Sorts at once through SortiereIndex. Setting the text it already has does not sort again.
void FilterGridCore::SetSortierCols(const QString &value)
{
    if (value == m_sortCols)
        return;
    m_sortCols = value;
    SortiereIndex();
}

void FilterGridCore::SetSortierenEd(bool value)
{
    if (value == m_sortEd)
        return;
    m_sortEd = value;
    SortiereIndex();
}

void FilterGridCore::SetGradientToAllCells(bool value)
{
    if (value == m_gradientToAllCells)
        return;
    m_gradientToAllCells = value;
    Changed(ChangeLook);
}

void FilterGridCore::SetWaitStep(int value)
{
    m_waitStep = std::max(1, value);
}

// Runs FilterApply even when the value stays the same, unlike SetFilter, which returns early for
// an unchanged text.
void FilterGridCore::SetFilterEd(bool value)
{
    m_filtEd = value;
    FilterApply();
}

void FilterGridCore::SetFilter(const QString &value)
{
    if (value == m_filt)
        return;
    m_filt = value.trimmed();
    FilterApply();
}

// Covers column 0 only, however many columns are fixed. Each row's text is followed by the
// separator, the last one too: "a" and "b" give "a;b;" with the initial ParamTz.
QString FilterGridCore::FixedColsText() const
{
    QString text;
    for (const QStringList &row : m_cells)
        text += row[0] + m_pTz;
    return text;
}

void FilterGridCore::SetFixedColsText(const QString &value)
{
    // SetColText works by lines, so each separator becomes a line break. Rows without an entry are
    // emptied, and an entry cannot itself contain the separator.
    QString lines = value;
    lines.replace(m_pTz, u'\n');
    SetColText(0, lines);
}

QString FilterGridCore::ColNamen() const
{
    // Headings are given out only with exactly one fixed row; SetColNamen writes row 0 whatever
    // the number.
    if (m_fixedRows != 1)
        return QString();
    QString text;
    for (const QString &cell : m_cells[0])
        text += cell + m_pTz;
    return text;
}

void FilterGridCore::SetColNamen(const QString &value)
{
    UpdateScope batch(*this);
    QString lines = value;
    lines.replace(m_pTz, u'\n');
    SetRowText(0, lines);
    // Each column becomes as wide as its heading plus m_distance blanks; data cells are not
    // considered. The batch turns the heading and all widths into one notification.
    for (int c = 0; c < m_colCount; ++c)
        SetColWidths(c, m_metrics.Width(m_font.Font, Cells(c, 0) + blanks(m_distance)));
}

// ---- column settings -------------------------------------------------------------

TColInfo *FilterGridCore::ColInfo_Create(int aCol)
{
    if (aCol < 0)
        return nullptr;
    auto info = std::make_unique<TColInfo>(*this, aCol);
    TColInfo *result = info.get();
    SetColInfo(aCol, std::move(info));
    return result;
}

TColInfo *FilterGridCore::GetColInfo(int aCol) const
{
    if (aCol < 0 || aCol >= int(m_colInfos.size()))
        return nullptr;
    return m_colInfos[aCol].get();
}

// Takes ownership; null removes the column's settings. The list grows with null entries for the
// columns between, and an index past the last column widens the grid: index 7 in a grid of 5
// columns gives 8.
void FilterGridCore::SetColInfo(int aCol, std::unique_ptr<TColInfo> value)
{
    if (aCol < 0)
        return;
    if (aCol >= int(m_colInfos.size()))
        m_colInfos.resize(aCol + 1);
    m_colInfos[aCol] = std::move(value);
    if (aCol >= m_colCount)
        SetColCount(aCol + 1);
    Changed(ChangeLook);
}

// Null comes back only for a negative column. As missing settings are created, a call may widen
// the grid, which GetColInfo does not do.
TColInfo *FilterGridCore::GetColInfoC(int aCol)
{
    TColInfo *info = GetColInfo(aCol);
    return info ? info : ColInfo_Create(aCol);
}

// Settings have to be applied first, because ColSetMaxWidths then works on the titles and widths
// they put into the grid.
void FilterGridCore::ColInfo_Set(int aCol)
{
    ColInfo_Apply(aCol);
    ColSetMaxWidths(true, false, true);
}

void FilterGridCore::ColInfo_Apply(int aCol)
{
    UpdateScope batch(*this);
    // A negative aCol means all columns.
    const int first = aCol < 0 ? 0 : aCol;
    const int last = aCol < 0 ? m_colCount - 1 : aCol;
    for (int c = first; c <= last; ++c) {
        const TColInfo *info = GetColInfo(c);
        if (!info)
            continue;
        if (m_fixedRows > 0 && !info->Titel.isEmpty())
            SetCells(c, 0, info->Titel);
        // Width 0 stands for a measured column, so its present width stays; a negative one hides
        // the column.
        if (info->Width != 0)
            SetColWidths(c, info->Width);
    }
}

void FilterGridCore::ColInfo_Clear()
{
    m_colInfos.clear();
    Changed(ChangeLook);
}

// Settings of later columns move down by one, but the cells and widths stay. A caller removing a
// column has to take it out of the grid separately.
void FilterGridCore::ColInfo_Delete(int aCol)
{
    if (aCol < 0 || aCol >= int(m_colInfos.size()))
        return;
    m_colInfos.erase(m_colInfos.begin() + aCol);
    Changed(ChangeLook);
}

void FilterGridCore::ColInfo_Insert(int aCol, std::unique_ptr<TColInfo> ci)
{
    if (aCol < 0)
        return;
    // Up to the end of the list, later settings move up by one. Further out nothing moves and the
    // gap is filled with nulls: with 3 entries, position 5 gives 6 entries, 3 and 4 being null.
    // Unlike SetColInfo, this does not widen the grid.
    if (aCol <= int(m_colInfos.size())) {
        m_colInfos.insert(m_colInfos.begin() + aCol, std::move(ci));
    } else {
        m_colInfos.resize(aCol + 1);
        m_colInfos[aCol] = std::move(ci);
    }
    Changed(ChangeLook);
}

void FilterGridCore::ColInfo_Swap(int VonPos, int NachPos)
{
    const int count = int(m_colInfos.size());
    if ((VonPos > count && NachPos > count) || VonPos < 0 || NachPos < 0)
        return;
    // The list is extended so that both positions exist. With 2 entries, swapping 1 and 4 makes it
    // 5 long; the settings move to 4 and position 1 becomes null.
    const int needed = std::max(VonPos, NachPos) + 1;
    if (needed > count)
        m_colInfos.resize(needed);
    std::swap(m_colInfos[VonPos], m_colInfos[NachPos]);
    Changed(ChangeLook);
}

// Reads up to ten fields by position into new settings without touching the grid, so callers can
// drop the result on an error. The positions must match the order in ColInfoToParamStr. With ";"
// as separator, "Name;;;;80" sets the title and the width and leaves the other defaults.
std::unique_ptr<TColInfo> FilterGridCore::parseColInfo(int aCol, const QString &param, QString *error) const
{
    auto info = std::make_unique<TColInfo>(*this, aCol);
    const auto fail = [&](const QString &field, const QString &what) {
        // Field and kind are filled in by one arg call, so a "%3" inside the faulty field is not
        // taken for a place marker.
        if (error)
            *error = QStringLiteral("Die Einstellung der Spalte %1 ist fehlerhaft: \"%2\" ist keine gültige %3.")
                         .arg(aCol)
                         .arg(field, what);
        return nullptr;
    };
    const auto readFont = [&](std::optional<ColFont> &font, const QString &field) {
        // A column without a font starts from the grid's, so parts the text does not supply have a
        // sensible value.
        if (!font)
            font = m_font;
        // A font text that stops early keeps the fields it applied.
        Tools::StrToFont(field, font->Font, font->Color);
    };

    QString rest = param;
    QString field;
    for (int index = 0; !rest.isEmpty() && index < 10; ++index) {
        Tools::SplitFirst(m_rTz, rest, field);
        // An empty field keeps the default but still counts as a position.
        if (field.isEmpty())
            continue;
        switch (index) {
        case 0:
            info->Titel = field;
            break;
        case 2:
            readFont(info->TitFont, field);
            break;
        case 8:
            readFont(info->DatFont, field);
            break;
        case 3:
        case 9: {
            // Colours have their own reader, so they do not go through readInteger like the other
            // numbers.
            const auto color = colorFromText(field);
            if (!color)
                return fail(field, QStringLiteral("Farbe"));
            (index == 3 ? info->TitColor : info->DatColor) = *color;
            break;
        }
        case 5:
            info->Typ = field[0];
            break;
        default: {
            const auto number = readInteger(field);
            if (!number)
                return fail(field, QStringLiteral("Zahl"));
            // Only positions 1, 4, 6 and 7 get here, so the last branch is position 7.
            int &target = index == 1   ? info->TitAlign
                          : index == 4 ? info->Width
                          : index == 6 ? info->Dez
                                       : info->DatAlign;
            target = *number;
            break;
        }
        }
    }
    return info;
}

TColInfo *FilterGridCore::ParamStrToColInfo(int aCol, const QString &param, QString *error)
{
    if (param.isEmpty() || aCol < 0)
        return nullptr;
    // Parsed completely before it is installed, so a bad field leaves the old settings in place.
    // Title and width reach the cells only with a later ColInfo_Set.
    auto info = parseColInfo(aCol, param, error);
    if (!info)
        return nullptr;
    TColInfo *result = info.get();
    SetColInfo(aCol, std::move(info));
    return result;
}

// Writes the ten fields in the order parseColInfo expects; changing one means changing the other.
// A column without settings gives an empty text, which the readers of several columns skip.
QString FilterGridCore::ColInfoToParamStr(int aCol) const
{
    const TColInfo *info = GetColInfo(aCol);
    if (!info)
        return QString();
    const QStringList fields{info->Titel,
                             QString::number(info->TitAlign),
                             fontText(info->TitFont),
                             QString::number(info->TitColor),
                             QString::number(info->Width),
                             QString(info->Typ),
                             QString::number(info->Dez),
                             QString::number(info->DatAlign),
                             fontText(info->DatFont),
                             QString::number(info->DatColor)};
    return fields.join(m_rTz);
}

bool FilterGridCore::SetParamArrayToColInfo(const QStringList &pa, QString *error)
{
    // Every text is read before the first is applied, so a bad one changes nothing.
    std::vector<std::unique_ptr<TColInfo>> parsed(pa.size());
    for (qsizetype i = 0; i < pa.size(); ++i) {
        if (pa[i].isEmpty())
            continue;
        QString param = pa[i];
        // These texts separate their fields with ";", while parseColInfo splits at m_rTz. A title
        // given here therefore cannot contain a semicolon.
        param.replace(u';', m_rTz);
        parsed[i] = parseColInfo(int(i), param, error);
        if (!parsed[i])
            return false;
    }
    UpdateScope batch(*this);
    for (qsizetype i = 0; i < pa.size(); ++i) {
        // An empty text also makes room for its column, and settings already there stay. The grid
        // is only widened here, not narrowed.
        if (m_colCount < i + 1)
            SetColCount(int(i) + 1);
        if (parsed[i])
            SetColInfo(int(i), std::move(parsed[i]));
    }
    ColInfo_Set(-1);
    return true;
}

// Joins the column count, one part per column and the sort columns. The part of a column without
// settings is empty but keeps its separator, because SetColFeatures finds the sort columns by
// counting parts.
QString FilterGridCore::ColFeatures() const
{
    QString text = QString::number(m_colCount);
    for (int c = 0; c < m_colCount; ++c)
        text += kFeatureTz + ColInfoToParamStr(c);
    return text + kFeatureTz + m_sortCols;
}

bool FilterGridCore::SetColFeatures(const QString &value, QString *error)
{
    QString rest = value;
    QString part;
    Tools::SplitFirst(kFeatureTz, rest, part);
    const qint64 count = Tools::TextToInt(part);
    // An unusable count, including 0 or one above 65535, changes nothing and still returns true;
    // false is kept for a bad column field.
    if (count <= 0 || count > 0xFFFF)
        return true;

    // All parts are read before the grid is touched, so one bad part leaves it as it was.
    std::vector<std::unique_ptr<TColInfo>> parsed(count);
    for (int c = 0; c < count; ++c) {
        Tools::SplitFirst(kFeatureTz, rest, part);
        if (part.isEmpty())
            continue;
        parsed[c] = parseColInfo(c, part, error);
        if (!parsed[c])
            return false;
    }
    // After exactly count column parts, the next one holds the sort columns.
    Tools::SplitFirst(kFeatureTz, rest, part);

    {
        UpdateScope batch(*this);
        // The grid takes exactly this count, so surplus columns are cut off. Columns with an empty
        // part keep their present settings.
        SetColCount(int(count));
        for (int c = 0; c < count; ++c)
            if (parsed[c])
                SetColInfo(c, std::move(parsed[c]));
        ColInfo_Set(-1);
    }
    // Sorting comes after the batch has closed, so the new columns and settings are reported
    // before the rows move.
    SetSortierCols(part);
    return true;
}

void FilterGridCore::ColInfo_AddComp(int aCol, QObject *aComp, TGetCompProperty CompToCell, TSetCompProperty CellToComp)
{
    // Only existing columns up to 255 can be bound; for others the call does nothing.
    if (aCol < 0 || aCol >= m_colCount || aCol > 255)
        return;
    TColInfo *info = GetColInfoC(aCol);
    // The grid does not own the component: the QPointer becomes null when it is destroyed. All
    // three parts are set before CellsToComp runs, so it finds the binding complete.
    info->Componente = aComp;
    info->CompToCellProc = std::move(CompToCell);
    info->CellToCompProc = std::move(CellToComp);
    CellsToComp(-1);
}

void FilterGridCore::ColInfo_ClearComp(int aCol)
{
    // -1 releases every column. The range follows the settings list, not the column count, so
    // settings past the last column are released too; other settings stay.
    const int first = aCol == -1 ? 0 : aCol;
    const int last = aCol == -1 ? int(m_colInfos.size()) - 1 : aCol;
    for (int c = first; c <= last; ++c) {
        if (TColInfo *info = GetColInfo(c)) {
            info->Componente = nullptr;
            info->CompToCellProc = nullptr;
            info->CellToCompProc = nullptr;
        }
    }
}

} // namespace kz::grid
