// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting of the table control: by program, by SortierCols and by a click
// on a title.
#include "grid/grid_sort.h"

#include "grid/grid_core.h"
#include "grid/grid_text.h"
#include "grid/tools.h"
#include "platform/german_format.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace kz::grid {

namespace {

// Turns the sort columns of a row into one text key, sorts the rows by these keys and moves the
// cell lists in m_cells to match. SortiereIndex finds columns by title, SortMouse by the clicked
// place; both show the column list to OnSort and pass the result to Sortiere, which fills
// m_sortFdLst before sortKeyOfRow reads it. MouseDown records the row and left column that MouseUp
// uses later. ColClearEt and ColInsertEt swap line breaks in wrapped columns for a marker
// character and back.
QString dateTimeKey(double value)
{
    const QDate date = Tools::valueToDate(value);
    if (!date.isValid())
        return QStringLiteral("00000000000000");
    // Whole seconds only: 13:05:09.700 gives 47109, which the divisions below split into 13, 05
    // and 09.
    const int seconds = timeOfFraction(value).msecsSinceStartOfDay() / 1000;
    return QStringLiteral("%1%2%3%4%5%6")
        .arg(date.year(), 4, 10, QChar(u'0'))
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(date.day(), 2, 10, QChar(u'0'))
        .arg(seconds / 3600, 2, 10, QChar(u'0'))
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

} // namespace

QString sortKeyOfCell(QChar typ, const QString &cellText)
{
    QString text = trimText(cellText);
    switch (typ.unicode()) {
    case u'C':
    case u'F':
    case u'I': {
        const double v = Tools::TextToFloat(text);
        if (v >= 0)
            return de::formatFloat(QStringLiteral("0.0000"), v).rightJustified(15, u'0');
        // Adding 1000000000 makes the larger negative number the larger text: -5 becomes "
        // 999999995,0000" and -3 becomes " 999999997,0000". The leading blank sorts below the
        // digits, so both come before zero. This holds down to -1000000000.
        return u' ' + de::formatFloat(QStringLiteral("0.0000"), v + 1000000000.0).rightJustified(14, u'0');
    }
    case u'D':
    case u'T':
    case u'd': {
        if (text.isEmpty())
            return dateTimeKey(Tools::kNoDate);
        if (const auto value = readDateTime(text))
            return dateTimeKey(*value);
        return text;
    }
    // Tests the untrimmed cellText, since trimText would remove the tab. "J" sorts before "N", so
    // cells with a tab come first in ascending order.
    case u'M':
        return QString(cellText == QStringLiteral("\t") ? u'J' : u'N').leftJustified(15, u' ');
    default:
        return text.leftJustified(15, u' ');
    }
}

// Message 0 turns off both the report and the event handling. Otherwise pending events run here
// even without a WaitSink, so handlers may run between two steps of a sort.
void FilterGridCore::postWait(int message, int kind, int value)
{
    if (message == 0)
        return;
    if (WaitSink)
        WaitSink(message, kind, value);
    QCoreApplication::processEvents();
}

// The pointer leads into m_sortFdLst and is valid only until Sortiere or removeSortField changes
// that list; null means the column is not in it.
const TSortFd *FilterGridCore::sortFieldOf(int aCol) const
{
    for (const TSortFd &field : m_sortFdLst)
        if (field.Col == aCol)
            return &field;
    return nullptr;
}

void FilterGridCore::removeSortField(int aCol)
{
    m_sortFdLst.removeIf([aCol](const TSortFd &field) { return field.Col == aCol; });
}

// Joins the keys in the order of m_sortFdLst, so the first column weighs most. A key from
// OnSortKey counts even when it is an empty text; only nullopt falls back to sortKeyOfCell.
QString FilterGridCore::sortKeyOfRow(int aRow) const
{
    QString key;
    for (const TSortFd &field : m_sortFdLst) {
        const QString text = Cells(field.Col, aRow);
        std::optional<QString> own = OnSortKey ? OnSortKey(field.Col, text) : std::nullopt;
        key += own ? *own : sortKeyOfCell(field.Typ, text);
    }
    return key;
}

void FilterGridCore::SortiereIndex()
{
    if (!m_sortEd || m_sortCols.isEmpty())
        return;
    QString columns;
    QString rest = m_sortCols;
    QString item;
    while (!rest.isEmpty()) {
        Tools::SplitFirst(m_pTz, rest, item);
        for (int c = 0; c < m_colCount; ++c) {
            // The first column with a matching title in row 0 wins; a title that matches none is
            // dropped. The order of m_sortCols is kept, as it sets the weight of the columns.
            if (Cells(c, 0).compare(item, Qt::CaseInsensitive) == 0) {
                columns += QString::number(c) + m_pTz;
                break;
            }
        }
    }
    if (!columns.isEmpty()) {
        if (OnSort)
            OnSort(this, columns);
        // Checked again because an OnSort handler may empty the list to call off the sort.
        if (!columns.isEmpty()) {
            Sortiere(columns, m_sortNewFocus, m_wmUserWait, m_sortDirection == sdAufsteigend);
            if (OnSortEnd)
                OnSortEnd(this, columns);
        }
    }
    DoChange();
}

void FilterGridCore::Sortiere(const QString &colNrStr, bool toRow, int wmWait, bool sortAufw)
{
    m_sortFdLst.clear();
    QString rest = colNrStr;
    QString item;
    while (!rest.isEmpty()) {
        Tools::SplitFirst(m_pTz, rest, item);
        const int col = int(Tools::TextToInt(item));
        const TColInfo *info = GetColInfo(col);
        m_sortFdLst.append({col, info ? info->Typ : QChar(u' '), sortAufw});
    }

    // Kind 0 announces the row count including fixed rows, kind 1 the progress, kind 2 the end.
    // Progress runs twice, while keys are built and while rows move: 250 data rows with m_waitStep
    // 100 report 100, 200, 100, 200. m_waitStep must not be 0.
    postWait(wmWait, 0, RowCount());
    struct Entry
    {
        QString key;
        int row;
    };
    std::vector<Entry> entries;
    entries.reserve(std::max(0, RowCount() - m_fixedRows));
    for (int r = m_fixedRows; r < RowCount(); ++r) {
        entries.push_back({sortKeyOfRow(r), r});
        const int done = r - m_fixedRows + 1;
        if (done % m_waitStep == 0)
            postWait(wmWait, 1, done);
    }
    // The row index decides between equal keys, so equal rows keep their
    // order ascending and come reversed descending.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const int order = a.key.compare(b.key, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.row < b.row;
    });
    if (!sortAufw)
        std::reverse(entries.begin(), entries.end());

    // Rows move as whole cell lists, so line breaks inside cells survive.
    const QList<QStringList> before = m_cells;
    int newCurrent = -1;
    for (int n = 0; n < int(entries.size()); ++n) {
        const int target = m_fixedRows + n;
        if (toRow && entries[n].row == m_row)
            newCurrent = target;
        // Reads from the copy in before, because an earlier pass may already have overwritten the
        // source row in m_cells.
        m_cells[target] = before[entries[n].row];
        if ((n + 1) % m_waitStep == 0)
            postWait(wmWait, 1, n + 1);
    }
    // The rows only moved: the widths measured before still hold.
    const quint64 generation = m_textsGeneration;
    Changed(ChangeCells);
    m_textsGeneration = generation;
    if (newCurrent >= 0) {
        // The sorted row comes into view; the columns the user looks at stay
        // (a whole-row selection would scroll to the row's last cell).
        const int left = m_leftCol;
        moveCurrentQuietly(newCurrent);
        SetLeftCol(left);
    }
    postWait(wmWait, 2, 0);
}

// A negative aCol means all columns. The result tells whether a column with kWordBreak was found,
// not whether a text changed.
bool FilterGridCore::convertWordBreakCells(int aCol, const std::function<void(QString &)> &convert)
{
    bool converted = false;
    const int first = aCol < 0 ? 0 : aCol;
    const int last = aCol < 0 ? m_colCount - 1 : aCol;
    for (int c = first; c <= last; ++c) {
        const TColInfo *info = GetColInfo(c);
        if (!info || !(info->DatAlign & kWordBreak))
            continue;
        converted = true;
        for (int r = m_fixedRows; r < RowCount(); ++r) {
            QString text = Cells(c, r);
            convert(text);
            SetCells(c, r, text);
        }
    }
    return converted;
}

bool FilterGridCore::ColClearEt(int aCol)
{
    return convertWordBreakCells(aCol, [](QString &text) {
        // CR LF goes first, so that the pair becomes one marker and its CR does not stay behind.
        text.replace(QLatin1String("\r\n"), QString(QChar(0x00AF)));
        text.replace(u'\n', QChar(0x00AF));
    });
}

bool FilterGridCore::ColInsertEt(int aCol)
{
    return convertWordBreakCells(aCol, [](QString &text) { text.replace(QChar(0x00AF), u'\n'); });
}

void FilterGridCore::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    if (m_noInherited) {
        m_noInherited = false;
        return;
    }
    const QPoint cell = MouseCoord(X, Y);
    m_clickRow = cell.y();
    m_leftColAtPress = m_leftCol;
    if (!m_sortMEd || Button != Qt::LeftButton || cell.y() < 0 || cell.y() >= m_fixedRows)
        return;
    // A press within 3 pixels of a column border is meant for the border, not the sort.
    const QRect rect = CellRect(cell.x(), cell.y());
    // For a title at left 100 with width 80 the sort area runs from 103 to 177.
    const QRect inner(QPoint(rect.left() + 3, rect.top()),
                      QPoint(rect.left() + rect.width() - 3, rect.top() + rect.height()));
    if (Tools::PointInRect(X, Y, inner))
        SortMouse(X, Y);
}

void FilterGridCore::SortMouse(int X, int Y)
{
    for (int i = 0; i < m_colCount; ++i) {
        const QRect rect = CellRect(i, 0);
        if (rect.isEmpty())
            continue;
        const QRect withEdges(rect.topLeft(), QPoint(rect.left() + rect.width(), rect.top() + rect.height()));
        if (!Tools::PointInRect(X, Y, withEdges))
            continue;
        QString columns = QString::number(i);
        if (OnSort)
            OnSort(this, columns);
        if (!columns.isEmpty()) {
            // m_mousSortCol holds the column a click last sorted ascending, or -1. Repeated clicks
            // on column 2 sort ascending (2 is stored), descending (-1 is stored), then ascending
            // again.
            Sortiere(columns, m_sortNewFocus, m_wmUserWait, m_mousSortCol != i);
            m_mousSortCol = m_mousSortCol == i ? -1 : i;
            if (OnSortEnd)
                OnSortEnd(this, columns);
        }
        return;
    }
}

void FilterGridCore::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    if (m_clickRow < 1 || m_clickRow > RowCount() - 1)
        return;
    // With several rows selected the current row stays where it is, and a press on a fixed row
    // never becomes the current row.
    if (m_row >= 0 && SelectRowsCount() == 1 && m_clickRow >= m_fixedRows)
        SetRow(m_clickRow);
    // A click never scrolls the grid sideways.
    SetLeftCol(m_leftColAtPress);
}

} // namespace kz::grid
