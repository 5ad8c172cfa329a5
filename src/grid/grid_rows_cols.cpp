// SPDX-License-Identifier: GPL-3.0-or-later
// Rows, columns, selection, typed cells, editing and component binding of
// the table control.
#include "grid/grid_core.h"

#include "grid/grid_text.h"
#include "grid/tools.h"
#include "platform/german_format.h"

#include <QDateTime>
#include <climits>
#include <cmath>

namespace kz::grid {

// ---- raw cell moves ----------------------------------------------------------------

// Only the texts move; widths and heights stay with their index, and the
// row or column added at the end takes the default size.
void FilterGridCore::insertRawRow(int at)
{
    // The new row gets exactly m_colCount texts because other methods index each row up to that
    // count. A position equal to the row count appends.
    m_cells.insert(at, QStringList(m_colCount, QString()));
    m_rowHeights.append(m_defaultRowHeight);
    Changed(ChangeStructure | ChangeCells);
}

// Takes away the texts at the index but the last height, so both lists stay equally long. The
// cursor is clamped before the change is reported, as it may have stood on the row that is gone.
void FilterGridCore::removeRawRow(int at)
{
    m_cells.removeAt(at);
    m_rowHeights.removeLast();
    clampCursor();
    Changed(ChangeStructure | ChangeCells);
}

// Each row, m_colWidths and m_colCount grow together before Changed, so whoever reacts to it finds
// matching sizes.
void FilterGridCore::insertRawCol(int at)
{
    for (QStringList &row : m_cells)
        row.insert(at, QString());
    m_colWidths.append(m_defaultColWidth);
    ++m_colCount;
    Changed(ChangeStructure | ChangeCells);
}

// The counterpart of insertRawCol: the index must exist in each row, and the count goes down
// before the cursor is clamped to it.
void FilterGridCore::removeRawCol(int at)
{
    for (QStringList &row : m_cells)
        row.removeAt(at);
    m_colWidths.removeLast();
    --m_colCount;
    clampCursor();
    Changed(ChangeStructure | ChangeCells);
}

// ---- rows --------------------------------------------------------------------------

void FilterGridCore::ClearGrid(bool aResetRowCount)
{
    UpdateScope batch(*this);
    // Fixed rows keep their titles, and fill keeps the length of each row.
    for (int r = m_fixedRows; r < RowCount(); ++r)
        m_cells[r].fill(QString());
    Changed(ChangeCells);
    // One blank data row stays, which the next RowAdd with a text fills instead of adding another.
    if (aResetRowCount)
        SetRowCount(m_fixedRows + 1);
    m_sortFdLst.clear();
}

// Only data rows count, so a grid with titles alone is empty.
bool FilterGridCore::EmptyGrid() const
{
    for (int r = m_fixedRows; r < RowCount(); ++r)
        if (!RowEmpty(r))
            return false;
    return true;
}

// Fixed columns are left out: a row with nothing but a label there counts as empty for RowAdd and
// RowDeleteEmpty.
bool FilterGridCore::RowEmpty(int aRow) const
{
    for (int c = m_fixedCols; c < m_colCount; ++c)
        if (!isBlankText(Cells(c, aRow)))
            return false;
    return true;
}

// Without columns a row goes when RowEmpty says so; otherwise when it is blank in each given
// column. The result counts the rows really removed: with one title row and three blank data rows
// it is 2, since RowDelete keeps the last data row.
int FilterGridCore::RowDeleteEmpty(TColSet cols)
{
    UpdateScope batch(*this);
    const int before = RowCount();
    for (int r = RowCount() - 1; r >= m_fixedRows; --r) {
        bool remove = false;
        if (cols.none()) {
            remove = RowEmpty(r);
        } else {
            bool anyColumn = false;
            bool allBlank = true;
            for (int c = 0; c < int(cols.size()) && c < m_colCount; ++c) {
                if (!cols.test(c))
                    continue;
                anyColumn = true;
                allBlank = allBlank && isBlankText(Cells(c, r));
            }
            // When the set names only columns beyond the last one, allBlank is still true; without
            // anyColumn each data row would be deleted.
            remove = anyColumn && allBlank;
        }
        if (remove)
            RowDelete(r);
    }
    if (RowCount() != before)
        ModiDaten_True();
    CellsToComp(-1);
    return before - RowCount();
}

// A position past the end appends, -1 means index 0 above the titles, and any other is raised to
// the first data row. The returned index is where the text was put, before sorting.
int FilterGridCore::RowAdd(int pos, const QString &txt)
{
    m_sortFdLst.clear();
    int target = 0;
    if (pos > RowCount())
        target = RowCount();
    else if (pos == -1)
        target = 0;
    else
        target = std::max(pos, m_fixedRows);

    // The first data row, when blank, takes the text instead of a new row;
    // appending to a grid whose only data row is blank (as ClearGrid leaves it) fills it too.
    const bool intoFirst = target == m_fixedRows || (target == RowCount() && RowCount() == m_fixedRows + 1);
    {
        UpdateScope batch(*this);
        // An empty text doesn't fill the blank row but inserts another one; KeyDown relies on this
        // to append a row.
        if (intoFirst && m_fixedRows < RowCount() && RowEmpty(m_fixedRows) && !txt.isEmpty()) {
            target = m_fixedRows;
            SetRowText(target, txt);
        } else {
            insertRawRow(target);
            SetRowText(target, txt);
        }
    }
    ModiDaten_True();
    // A blank row is not sorted, so it stays at the place where it was added.
    if (!txt.isEmpty())
        SortiereIndex();
    else
        DoChange();
    CellsToComp(-1);
    return target;
}

// Indexes inside the fixed rows are raised to the first data row, so titles aren't deleted, and a
// grid with a single data row keeps it, emptied. Callers that delete several rows go from the
// bottom up.
bool FilterGridCore::RowDelete(int aRow)
{
    // Off while rows move, so that CompToCells can't write the contents of the bound components
    // into a row that has just taken the place of another.
    m_changeMode = false;
    int row = aRow;
    if (row < m_fixedRows)
        row = m_fixedRows;
    else if (row > RowCount())
        row = RowCount() - 1;
    {
        UpdateScope batch(*this);
        if (row < RowCount() && RowCount() > m_fixedRows + 1) {
            removeRawRow(row);
        } else {
            // The only data row (or an index past the end) empties the last row.
            for (int r = row; r + 1 < RowCount(); ++r)
                m_cells[r] = m_cells[r + 1];
            m_cells.last().fill(QString());
            if (RowCount() > m_fixedRows + 1)
                removeRawRow(RowCount() - 1);
            Changed(ChangeCells);
        }
        // The current row must exist before CellsToComp(-1) below reads its cells.
        if (m_row > RowCount() - 1)
            SetRow(RowCount() - 1);
    }
    m_changeMode = true;
    ModiDaten_True();
    DoChange();
    CellsToComp(-1);
    return true;
}

// Both borders belong to the selection: Top 2 and Bottom 4 are three rows.
int FilterGridCore::RowMarkCount() const
{
    return m_selection.Bottom - m_selection.Top + 1;
}

int FilterGridCore::RowMarkDelete()
{
    const int count = RowMarkCount();
    // A copy, because deleting rows may change m_selection during the loop. Going upwards keeps
    // the indexes of the remaining marked rows valid.
    const TGridRect marked = m_selection;
    for (int r = marked.Bottom; r >= marked.Top; --r)
        RowDelete(r);
    return count;
}

// Returns false on the last row without moving, so it can serve as a loop condition; RowPred does
// the same at the first data row.
bool FilterGridCore::RowNext()
{
    if (m_row >= RowCount() - 1)
        return false;
    SetRow(m_row + 1);
    return true;
}

bool FilterGridCore::RowPred()
{
    if (m_row <= m_fixedRows)
        return false;
    SetRow(m_row - 1);
    return true;
}

int FilterGridCore::RowFirst()
{
    SetRow(m_fixedRows);
    return m_row;
}

int FilterGridCore::RowLast()
{
    SetRow(RowCount() - 1);
    return m_row;
}

void FilterGridCore::RowScrollLast()
{
    RowLast();
    // The last row ends up as the bottom visible one: the top row is the
    // first of as many rows from the end as fit below the title rows.
    int room = ClientHeight();
    for (int r = 0; r < m_fixedRows; ++r)
        room -= RowHeights(r) + m_gridLineWidth;
    int top = RowCount();
    // With a client height of 100, one title row and rows of 20 and a line width of 1, room starts
    // at 79. Three rows of 21 fit and 16 remain, so of 10 rows the top one becomes 7.
    while (top > m_fixedRows && room - (RowHeights(top - 1) + m_gridLineWidth) >= 0) {
        --top;
        room -= RowHeights(top) + m_gridLineWidth;
    }
    // When not even the last row fits, top still equals the row count, which is no row, and the
    // view isn't scrolled.
    if (top < RowCount())
        SetTopRow(top);
}

// Only the texts change places; the heights stay with their index. Equal or invalid indexes do
// nothing.
void FilterGridCore::RowSwap(int aRow1, int aRow2)
{
    if (aRow1 < 0 || aRow2 < 0 || aRow1 >= RowCount() || aRow2 >= RowCount() || aRow1 == aRow2)
        return;
    m_cells.swapItemsAt(aRow1, aRow2);
    Changed(ChangeCells);
}

// ---- columns -----------------------------------------------------------------------

bool FilterGridCore::ColEmpty(int aCol) const
{
    // The title doesn't count, so ColDeleteEmpty also removes a column that has only a title.
    for (int r = m_fixedRows; r < RowCount(); ++r)
        if (!isBlankText(Cells(aCol, r)))
            return false;
    return true;
}

int FilterGridCore::ColDeleteEmpty()
{
    UpdateScope batch(*this);
    const int before = m_colCount;
    // From right to left, because deleting a column moves those behind it. ColDelete keeps the
    // last remaining data column, so the result may be smaller than the number of empty columns.
    for (int c = m_colCount - 1; c >= m_fixedCols; --c)
        if (ColEmpty(c))
            ColDelete(c);
    if (m_colCount != before)
        ModiDaten_True();
    return before - m_colCount;
}

// Takes positions as RowAdd does: past the end appends, -1 means index 0, any other is raised to
// the first column after the fixed ones. The new column inherits the settings of a neighbour: the
// one it pushes right, or the one before it when appended.
int FilterGridCore::ColAdd(int aCol, const QString &txt)
{
    m_sortFdLst.clear();
    int target = 0;
    if (aCol >= m_colCount)
        target = m_colCount;
    else if (aCol == -1)
        target = 0;
    else
        target = std::max(aCol, m_fixedCols);

    TColInfo *created = nullptr;
    {
        UpdateScope batch(*this);
        insertRawCol(target);
        // insertRawCol has already raised m_colCount, so an appended column is now the last index.
        if (target != m_colCount - 1) {
            // The settings move right with their column; the new one starts as a copy.
            ColInfo_Insert(target, nullptr);
            if (const TColInfo *shifted = GetColInfo(target + 1)) {
                created = ColInfo_Create(target);
                created->Assign(*shifted);
            }
        } else if (const TColInfo *previous = GetColInfo(target - 1)) {
            created = ColInfo_Create(target);
            created->Assign(*previous);
        }
        SetColText(target, txt);
        // Assign also copied the title of the neighbour. It is replaced after SetColText, when row
        // 0 holds the new one.
        if (created)
            created->Titel = Cells(target, 0);
        ColInfo_Apply(-1);
    }
    if (!txt.isEmpty())
        SortiereIndex();
    ModiDaten_True();
    return target;
}

// Works like RowDelete: fixed columns are skipped by raising the index, and the only data column
// is emptied, not removed.
bool FilterGridCore::ColDelete(int aCol)
{
    removeSortField(aCol);
    int col = aCol;
    if (col < m_fixedCols)
        col = m_fixedCols;
    else if (col > m_colCount)
        col = m_colCount - 1;
    {
        UpdateScope batch(*this);
        // The settings are kept by column index, so the entry goes together with the texts;
        // otherwise the columns further right would get the settings of their neighbour.
        ColInfo_Delete(col);
        if (col < m_colCount && m_colCount > m_fixedCols + 1) {
            removeRawCol(col);
        } else {
            for (QStringList &row : m_cells) {
                for (int c = col; c + 1 < m_colCount; ++c)
                    row[c] = row[c + 1];
                row.last().clear();
            }
            if (m_colCount > m_fixedCols + 1)
                removeRawCol(m_colCount - 1);
            Changed(ChangeCells);
        }
    }
    ModiDaten_True();
    return true;
}

void FilterGridCore::ColClear(int aCol)
{
    removeSortField(aCol);
    if (aCol < 0 || aCol >= m_colCount)
        return;
    // Starts at row 1, so the title in row 0 stays whatever the number of fixed rows.
    for (int r = 1; r < RowCount(); ++r)
        m_cells[r][aCol].clear();
    Changed(ChangeCells);
}

void FilterGridCore::ColSwap(int vonPos, int nachPos)
{
    if (vonPos == nachPos)
        return;
    removeSortField(vonPos);
    removeSortField(nachPos);
    if (vonPos >= 0 && nachPos >= 0 && vonPos < m_colCount && nachPos < m_colCount) {
        // Whole columns are swapped from row 0 on, so the titles move too; ColInfo_Swap below lets
        // the settings follow.
        for (QStringList &row : m_cells)
            row.swapItemsAt(vonPos, nachPos);
        Changed(ChangeCells);
    }
    ColInfo_Swap(vonPos, nachPos);
}

// Appends to lst without clearing it. Without duplicates, a text already in the list at the call
// is skipped as well.
void FilterGridCore::ColToLst(QStringList &lst, int aCol, bool titel, bool duplicate) const
{
    for (int r = titel ? 0 : m_fixedRows; r < RowCount(); ++r) {
        const QString text = Cells(aCol, r);
        // A string list finds its items without regard to case.
        if (!duplicate && lst.contains(text, Qt::CaseInsensitive))
            continue;
        lst.append(text);
    }
}

// Puts the separator after each text, the last one too. ColFromParamStr drops the single empty
// piece this leaves, so an empty last cell survives the way there and back.
QString FilterGridCore::ColToParamStr(int aCol, bool Titel) const
{
    QString text;
    for (int r = Titel ? 0 : m_fixedRows; r < RowCount(); ++r)
        text += Cells(aCol, r) + QChar(0x00AF);
    return text;
}

void FilterGridCore::ColFromLst(QStringList &lst, int aCol, bool Titel)
{
    UpdateScope batch(*this);
    // With the present title in front, item r of the list belongs to row r of the grid. The list
    // is the caller's own and keeps the added item.
    if (!Titel)
        lst.insert(0, Cells(aCol, 0));
    if (RowCount() < lst.size())
        SetRowCount(int(lst.size()));
    if (aCol >= 0 && aCol < m_colCount) {
        // The list replaces the whole column: rows beyond its end are emptied.
        for (int r = 0; r < RowCount(); ++r)
            m_cells[r][aCol] = r < lst.size() ? lst[r] : QString();
        Changed(ChangeCells);
    }
    ModiDaten_True();
}

void FilterGridCore::ColFromParamStr(const QString &param, int aCol, bool titel)
{
    QStringList items = param.split(QChar(0x00AF));
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    ColFromLst(items, aCol, titel);
}

// ---- selection ---------------------------------------------------------------------

void FilterGridCore::SelectCells(int aCol, int aRow)
{
    // The values stand in the order left, top, right, bottom, unlike the lines of the saved file,
    // which begin with the top. With row selection, the marking runs from the first column after
    // the fixed ones to the last.
    if (m_options & goRowSelect)
        SetSelection({m_fixedCols, aRow, m_colCount - 1, aRow});
    else
        SetSelection({aCol, aRow, aCol, aRow});
}

void FilterGridCore::SelectRows(int aRowVon, int aRowBis)
{
    SetSelection({m_fixedCols, aRowVon, m_colCount - 1, aRowBis});
}

int FilterGridCore::SelectColsCount() const
{
    return m_selection.Right - m_selection.Left + 1;
}

int FilterGridCore::SelectRowsCount() const
{
    return m_selection.Bottom - m_selection.Top + 1;
}

void FilterGridCore::CleanBlueCell()
{
    SetSelection({-1, -1, -1, -1});
}

// ---- typed cells ------------------------------------------------------------------

double FilterGridCore::CellAsDateTime(int aCol, int aRow) const
{
    // A text that is no date and time gives kNoDate, while CellAsTime gives 0.0 for a text that is
    // no time.
    return readDateTime(trimText(Cells(aCol, aRow))).value_or(Tools::kNoDate);
}

void FilterGridCore::SetCellAsDateTime(int aCol, int aRow, double value)
{
    const QDate date = Tools::valueToDate(value);
    const QTime time = timeOfFraction(value);
    // As the platform writes it: no time at midnight, no date on day 0.
    QString text;
    // Midnight is tested first, so a value of 0 is written as a date. 0.5 has a time and the whole
    // part 0 and is written as a time alone; a value with both parts gets date and time.
    if (time == QTime(0, 0))
        text = de::formatDate(date);
    else if (std::trunc(value) == 0)
        text = time.toString(QStringLiteral("HH:mm:ss"));
    else
        text = de::formatDateTime(QDateTime(date, time));
    SetCells(aCol, aRow, text);
}

double FilterGridCore::CellAsDate(int aCol, int aRow) const
{
    return Tools::TextToDate(Cells(aCol, aRow));
}

void FilterGridCore::SetCellAsDate(int aCol, int aRow, double value)
{
    SetCells(aCol, aRow, de::formatDate(Tools::valueToDate(value)));
}

double FilterGridCore::CellAsTime(int aCol, int aRow) const
{
    // A text that is no time gives the same 0.0 as midnight; StrToColFormat keeps the two apart by
    // giving no value.
    return readTime(trimText(Cells(aCol, aRow))).value_or(0.0);
}

void FilterGridCore::SetCellAsTime(int aCol, int aRow, double value)
{
    SetCells(aCol, aRow, de::formatTime(timeOfFraction(value)));
}

bool FilterGridCore::CellAsBoolean(int aCol, int aRow) const
{
    return Tools::TextToBool(Cells(aCol, aRow));
}

void FilterGridCore::SetCellAsBoolean(int aCol, int aRow, bool value)
{
    SetCells(aCol, aRow, value ? QStringLiteral("J") : QStringLiteral("N"));
}

qint64 FilterGridCore::CellAsInteger(int aCol, int aRow) const
{
    return Tools::TextToInt(Cells(aCol, aRow));
}

void FilterGridCore::SetCellAsInteger(int aCol, int aRow, qint64 value)
{
    SetCells(aCol, aRow, QString::number(value));
}

double FilterGridCore::CellAsFloat(int aCol, int aRow) const
{
    return Tools::TextToFloat(Cells(aCol, aRow));
}

void FilterGridCore::SetCellAsFloat(int aCol, int aRow, double value)
{
    // Columns of type F get a fixed number of decimals, held between 0 and 18: a Dez of 25 counts
    // as 18. Other columns get the shortest form.
    const TColInfo *info = GetColInfo(aCol);
    if (info && info->Typ == u'F')
        SetCells(aCol, aRow, de::formatFixed(value, std::clamp(info->Dez, 0, 18)));
    else
        SetCells(aCol, aRow, de::formatShortest(value));
}

double FilterGridCore::CellAsCurr(int aCol, int aRow) const
{
    return Tools::TextToCurr(Cells(aCol, aRow));
}

void FilterGridCore::SetCellAsCurr(int aCol, int aRow, double value)
{
    SetCells(aCol, aRow, Tools::CurrToText(value));
}

// Turns a text into a value of the column's type for the filter, which uses it for the value of a
// condition and for the cells. Without settings the trimmed text itself is the value.
QVariant FilterGridCore::StrToColFormat(int aCol, const QString &s) const
{
    const QString text = trimText(s);
    const TColInfo *info = GetColInfo(aCol);
    if (!info)
        return text;
    const QChar typ = info->Typ;
    // The case of the letter matters: D is a date, d a date with time.
    const bool valueType = QStringLiteral("CDFITd").contains(typ);
    // A blank in a typed column counts as the number 0, so it compares by value with the doubles
    // of the other cells; in a text column it stays an empty text.
    if (text.isEmpty())
        return valueType ? QVariant(qint64(0)) : QVariant(QString());
    switch (typ.unicode()) {
    case u'C':
        return Tools::TextToCurr(text);
    case u'D':
        return Tools::TextToDate(text);
    case u'F':
        return Tools::TextToFloat(text);
    case u'I':
        return Tools::TextToInt(text);
    case u'T':
        // A text that is no time has no value (it matches no comparison).
        if (const auto time = readTime(text))
            return *time;
        return QVariant();
    case u'd':
        if (const auto value = readDateTime(text))
            return *value;
        return QVariant();
    default:
        return text;
    }
}

// ---- editing and row entry ---------------------------------------------------------

QString FilterGridCore::GetEditText(int aCol, int aRow)
{
    // Remembered as the state before editing; SetEditText compares with it to see whether the user
    // changed anything.
    m_editValue = Cells(aCol, aRow);
    return m_editValue;
}

void FilterGridCore::SetEditText(int aCol, int aRow, const QString &value)
{
    // Compared first: a view may read the edit text again once the cell changed.
    const bool changed = value != m_editValue;
    SetCells(aCol, aRow, value);
    if (changed) {
        ModiDaten_True();
        DoChange();
    }
}

// Refuses cells outside the grid. For an allowed one it calls RowEnter first, which needs m_row to
// be still on the row being left.
bool FilterGridCore::SelectCell(int aCol, int aRow)
{
    const bool allowed = aCol >= 0 && aCol < m_colCount && aRow >= 0 && aRow < RowCount();
    if (allowed)
        RowEnter(aRow);
    return allowed;
}

void FilterGridCore::RowEnter(int aRow)
{
    if (m_row < m_fixedRows || m_row >= RowCount())
        return;
    // m_oldRowText is the text the row had when it was entered, so a difference means that it was
    // edited. A blank remembered text doesn't count as a change.
    if (!isBlankText(m_oldRowText) && RowText(m_row) != m_oldRowText)
        ModiDaten_True();
    m_oldRowText = RowText(aRow);
    CellsToComp(aRow);
}

void FilterGridCore::KeyDown(int Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Down && m_rowAddAuto && m_row == RowCount() - 1) {
        // INT_MAX is past any end and so appends, and the empty text makes RowAdd insert a row
        // even if the last one is blank. The handler is called when the row already exists.
        RowAdd(INT_MAX, QString());
        if (OnRowAddAuto)
            OnRowAddAuto(this);
    }
}

// Shows the cells of a row in the bound components; -1 means the current row.
void FilterGridCore::CellsToComp(int aRow)
{
    const int row = aRow == -1 ? m_row : aRow;
    const bool mode = m_changeMode;
    // Setting a component may make it report a change, and CompToCells must ignore that while the
    // cells are being shown. The previous mode is restored, not simply switched on, because
    // callers may have it off themselves.
    m_changeMode = false;
    for (int c = 0; c < int(m_colInfos.size()); ++c) {
        const TColInfo *info = m_colInfos[c].get();
        if (info && info->CellToCompProc)
            info->CellToCompProc(this, info->Componente, Cells(c, row));
    }
    m_changeMode = mode;
}

// Takes the bound components over into the current row: all of them for a null aComp, otherwise
// only the columns bound to this one. Returns true only if a cell text really changed.
bool FilterGridCore::CompToCells(QObject *aComp)
{
    if (!m_changeMode)
        return false;
    bool changed = false;
    for (int c = 0; c < m_colCount; ++c) {
        QString text = Cells(c, m_row);
        const TColInfo *info = GetColInfo(c);
        if (info && info->CompToCellProc && (!aComp || aComp == info->Componente))
            text = info->CompToCellProc(this, info->Componente);
        // Columns without a matching component compare equal to themselves and are not written.
        if (text != Cells(c, m_row)) {
            changed = true;
            SetCells(c, m_row, text);
        }
    }
    if (!changed)
        return false;
    // Sorting is needed only when it is switched on and has columns to sort by; otherwise DoChange
    // alone reports the edit.
    if (m_sortEd && !m_sortCols.isEmpty())
        SortiereIndex();
    else
        DoChange();
    ModiDaten_True();
    return true;
}

} // namespace kz::grid
