// SPDX-License-Identifier: GPL-3.0-or-later
// Filter, row search, copying from another grid, list and text import and
// export of the table control.
#include "grid/grid_core.h"

#include "grid/grid_text.h"
#include "grid/tools.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"

namespace kz::grid {

namespace {

// Pairs an operator with the text that FilterParse looks for in a condition.
struct OperatorText
{
    TFiltOp op;
    const char *text;
};

// In the order a condition is searched for them: two-character operators
// before their one-character parts, "=" before ">" and "<".
constexpr OperatorText kOperators[] = {
    {cOpNot, "not"},  {cOpUngleich, "<>"}, {cOpGrGleich, ">="}, {cOpKlGleich, "<="},
    {cOpGleich, "="}, {cOpPos, "~"},       {cOpGroesser, ">"},  {cOpKleiner, "<"},
};

// These are the number types StrToColFormat can give: double for amounts, dates, times and floats,
// qint64 for integers and blank cells. Any other type is compared as text.
bool isNumeric(const QVariant &value)
{
    const int type = value.metaType().id();
    return type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
}

// A double becomes text through formatShortest, so a "~" condition on a number column searches the
// formatted number and not the cell text as it was typed.
QString variantText(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::Double)
        return de::formatShortest(value.toDouble());
    return value.toString();
}

// -1, 0 or 1; numbers by value, everything else by its text (exact case).
// Nothing when either side has no value.
std::optional<int> compareValues(const QVariant &v, const QVariant &w)
{
    if (!v.isValid() || !w.isValid())
        return std::nullopt;
    // By value 10 is greater than 9; as texts "10" would come before "9". One side without a
    // number type is enough to fall back to the texts.
    if (isNumeric(v) && isNumeric(w)) {
        const double a = v.toDouble();
        const double b = w.toDouble();
        return a < b ? -1 : a > b ? 1 : 0;
    }
    const int order = variantText(v).compare(variantText(w), Qt::CaseSensitive);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Tests a cell value v against the value w of a condition. The containment test comes first
// because it needs no order; the other operators read the -1, 0 or 1 of compareValues.
bool holds(TFiltOp op, const QVariant &v, const QVariant &w)
{
    if (op == cOpPos)
        return v.isValid() && w.isValid() && variantText(v).contains(variantText(w), Qt::CaseSensitive);
    const auto order = compareValues(v, w);
    // A side without a value, such as a time cell whose text is no time, satisfies "<>" and no
    // other operator.
    if (!order)
        return op == cOpUngleich;
    switch (op) {
    case cOpUngleich:
        return *order != 0;
    case cOpGrGleich:
        return *order >= 0;
    case cOpKlGleich:
        return *order <= 0;
    case cOpGleich:
        return *order == 0;
    case cOpGroesser:
        return *order > 0;
    case cOpKleiner:
        return *order < 0;
    default:
        return false;
    }
}

} // namespace

// ---- filter ------------------------------------------------------------------------

void FilterGridCore::FilterClear()
{
    m_filtLst.clear();
}

// Turns the text into m_filtLst, one condition for each piece between m_pTz or line breaks;
// FilterRowOk joins them with "and". The list replaces the one before, so a caller that still
// needs the old conditions must keep a copy, as RowFind does.
void FilterGridCore::FilterParse(const QString &text)
{
    FilterClear();
    if (text.isEmpty())
        return;
    QString lines = text;
    lines.replace(m_pTz, u'\n');
    for (QString line : lines.split(u'\n')) {
        TFiltRec condition;
        bool unresolved = false;
        // The first operator of the table found in the line decides. In "Preis>=10" the text ">="
        // is found at 5, giving the name "Preis" and the value "10"; a search for "=" first would
        // give the name "Preis>".
        for (const OperatorText &entry : kOperators) {
            const QString opText = QLatin1String(entry.text);
            const qsizetype at = line.indexOf(opText, 0, Qt::CaseSensitive);
            if (at < 0)
                continue;
            if (entry.op == cOpNot) {
                condition.NotOp = !condition.NotOp;
                line.remove(opText, Qt::CaseInsensitive);
                continue;
            }
            condition.op = entry.op;
            // Names are matched against the titles in row 0, without outer blanks and without
            // regard to case. With two equal titles the left column is taken.
            const QString name = trimText(line.left(at)).toUpper();
            for (int c = 0; c < m_colCount; ++c) {
                if (trimText(Cells(c, 0)).toUpper() == name) {
                    condition.c = c;
                    break;
                }
            }
            if (condition.c < 0) {
                unresolved = true;
                break;
            }
            // The value gets the type of its column, as FilterRowOk does with the cell, so both
            // sides compare alike. An empty value on an integer column becomes 0 and then matches
            // cells with 0 and blank cells.
            condition.w = StrToColFormat(condition.c, line.mid(at + opText.size()));
            // A time or date column with a value that is no time or date: the
            // condition would hide every row without a word.
            unresolved = !condition.w.isValid();
            break;
        }
        // One condition that can't be resolved drops the whole filter; the list is left empty
        // after the message, and FilterApply then hides no row.
        if (unresolved) {
            ui::errorCancel(QStringLiteral("Fehler beim Auflösen von Filter: %1").arg(text));
            FilterClear();
            return;
        }
        // A piece without an operator, such as the empty one after a final separator, never got a
        // column and is skipped without a message.
        if (condition.c >= 0 && condition.op != cOpNot)
            m_filtLst.append(condition);
    }
}

// All conditions must hold, and the first that fails ends the loop. An empty list gives false, so
// callers test for an empty list before they ask.
bool FilterGridCore::FilterRowOk(int aRow) const
{
    bool ok = false;
    for (const TFiltRec &condition : m_filtLst) {
        const QVariant v = StrToColFormat(condition.c, Cells(condition.c, aRow));
        ok = holds(condition.op, v, condition.w);
        // The negation applies to this one condition. A cell without a value fails "=" and so
        // passes the negated "=".
        if (condition.NotOp)
            ok = !ok;
        if (!ok)
            break;
    }
    return ok;
}

// Brings back the rows hidden before, so each run filters the full set, then moves the rows that
// don't match into m_filtDatGrd.
void FilterGridCore::FilterApply()
{
    FilterRestore();
    if (m_filt.isEmpty() || !m_filtEd) {
        // Restored rows stand at the end of the grid, so the order has to be made again even when
        // no filter applies.
        SortiereIndex();
        return;
    }
    FilterParse(m_filt);
    if (!m_filtLst.isEmpty()) {
        // From the bottom up, since RowDelete moves the rows below and would make a rising index
        // skip some.
        for (int r = RowCount() - 1; r >= m_fixedRows; --r) {
            if (FilterRowOk(r))
                continue;
            // The texts are kept before RowDelete discards them. When no row matches, RowDelete
            // only empties the last data row, so one blank row stays visible.
            m_filtDatGrd.append(m_cells[r]);
            RowDelete(r);
        }
        SortiereIndex();
    }
    DoChange();
}

void FilterGridCore::FilterRestore()
{
    if (m_filtDatGrd.isEmpty())
        return;
    const bool sortEd = m_sortEd;
    m_sortEd = false;
    {
        UpdateScope batch(*this);
        // Columns may have been deleted while the rows were hidden; the grid is widened to the
        // longest kept row so that no text is cut off.
        qsizetype holderCols = 0;
        for (const QStringList &row : m_filtDatGrd)
            holderCols = std::max(holderCols, row.size());
        while (m_colCount < holderCols)
            ColAdd(m_colCount, QString());
        // The row between the shown and the restored rows stays empty and goes with the blank rows.
        const int r = RowCount();
        SetRowCount(r + int(m_filtDatGrd.size()) + 1);
        // With 4 rows shown and 3 hidden, r is 4 and the grid grows to 8: the hidden rows go to 5,
        // 6 and 7, and the blank row 4 is removed by RowDeleteEmpty.
        for (int n = 0; n < int(m_filtDatGrd.size()); ++n) {
            QStringList cells = m_filtDatGrd[n];
            // Each entry of m_cells must have m_colCount texts; a row kept from a narrower grid is
            // filled up with empty ones.
            cells.resize(m_colCount);
            m_cells[r + 1 + n] = cells;
        }
        m_filtDatGrd.clear();
        Changed(ChangeCells);
        RowDeleteEmpty();
    }
    m_sortEd = sortEd;
}

// Returns the first matching row from start on, start included, or -1; a search goes on with the
// found row plus one. A start of -1 means the first data row. An empty filter text finds nothing.
int FilterGridCore::RowFind(const QString &filterStr, int start)
{
    // FilterParse writes into m_filtLst, so the conditions of the active filter are put aside and
    // set back before returning.
    const QList<TFiltRec> aside = m_filtLst;
    FilterParse(filterStr);
    int found = -1;
    if (!m_filtLst.isEmpty()) {
        for (int r = start == -1 ? m_fixedRows : start; r < RowCount(); ++r) {
            if (r >= 0 && FilterRowOk(r)) {
                found = r;
                break;
            }
        }
    }
    m_filtLst = aside;
    return found;
}

// Returns the row after the last one copied, fixed rows included, not the number of copies: with
// one title row and three matches it is 4. A null or empty source returns 0 and leaves this grid
// as it is.
int FilterGridCore::CopyFromGrid(FilterGridCore *grdSource, const QString &aFilterStr, bool copyFm, bool ClearColInfo)
{
    if (!grdSource || grdSource->RowCount() == 0)
        return 0;
    UpdateScope batch(*this);
    ClearGrid(false);
    if (ClearColInfo)
        ColInfo_Clear();
    // The grid first takes the full size of the source, so that each match finds a row; the
    // surplus is cut off after the loop.
    SetRowCount(grdSource->RowCount());
    SetColCount(grdSource->ColCount());
    if (copyFm) {
        SetFixedCols(grdSource->FixedCols());
        SetFixedRows(grdSource->FixedRows());
        for (int c = 0; c < m_colCount; ++c)
            SetColWidths(c, grdSource->ColWidths(c));
        if (m_fixedRows == 1) {
            m_cells[0] = grdSource->m_cells[0];
            for (int c = 0; c < m_colCount; ++c) {
                TColInfo *info = ColInfo_Create(c);
                // The settings are copied into an object of this grid, so the two grids don't
                // share one.
                if (const TColInfo *source = grdSource->GetColInfo(c))
                    info->Assign(*source);
            }
        }
    }
    grdSource->FilterParse(aFilterStr);
    // j counts the rows of this grid and r those of the source; each starts below the fixed rows
    // of its own grid.
    int j = m_fixedRows;
    for (int r = grdSource->FixedRows(); r < grdSource->RowCount(); ++r) {
        // FilterRowOk is false for an empty list, so copying without a filter needs its own test.
        if (grdSource->m_filtLst.isEmpty() || grdSource->FilterRowOk(r)) {
            if (j < RowCount()) {
                QStringList cells = grdSource->m_cells[r];
                cells.resize(m_colCount);
                m_cells[j] = cells;
            }
            ++j;
        }
    }
    // At least one data row stays below the fixed rows, even without a match.
    SetRowCount(j > m_fixedRows ? j : m_fixedRows + 1);
    Changed(ChangeCells);
    FilterParse(m_filt);
    if (copyFm)
        ColInfo_Apply(-1);
    return j;
}

// ---- import and export -------------------------------------------------------------

void FilterGridCore::ImportFromList(const QStringList &lst, int startRow, int startCol, const QString &tz, bool isQuote)
{
    const QString separator = tz.isEmpty() ? QString(m_cTz) : tz;
    // A negative start row appends the lines below the last row.
    if (startRow < 0)
        startRow = RowCount();
    // The whole import reaches the window as one change.
    UpdateScope batch(*this);
    if (!lst.isEmpty() && RowCount() < startRow + lst.size())
        SetRowCount(startRow + int(lst.size()));
    for (int k = 0; k < int(lst.size()); ++k) {
        QString rest = lst[k];
        int col = startCol;
        // Ends as soon as only blanks are left, so the separator that ExportToList puts after the
        // last cell adds no column: "a,b," gives "a" and "b". Existing cells further right keep
        // their text.
        while (!trimText(rest).isEmpty()) {
            bool inQuotes = false;
            qsizetype end = -1;
            if (separator.size() == 1) {
                // A separator between quotes doesn't count: "x,y",z is cut after the second quote.
                // Quotes are respected here even when isQuote is false; that flag only decides
                // whether they are removed.
                for (qsizetype i = 0; i < rest.size(); ++i) {
                    if (rest[i] == u'"')
                        inQuotes = !inQuotes;
                    else if (!inQuotes && rest[i] == separator[0]) {
                        end = i;
                        break;
                    }
                }
            }
            QString cell;
            if (end < 0) {
                cell = rest;
                rest.clear();
            } else {
                cell = rest.left(end);
                rest = rest.mid(end + 1);
            }
            if (isQuote && cell.startsWith(u'"')) {
                cell.remove(0, 1);
                // The closing quote is removed when it is the only one left and stands at the end.
                // For a cell that was a single quote the text is now empty, and -1 == 0 - 1 would
                // hold, so the second test prevents a chop on nothing.
                if (cell.indexOf(u'"') == cell.size() - 1 && !cell.isEmpty())
                    cell.chop(1);
            }
            if (col >= m_colCount)
                SetColCount(col + 1);
            SetCells(col, startRow + k, cell);
            ++col;
        }
    }
}

// Reads the form ExportToParamStr writes: rows separated by m_rTz, cells by m_cTz, the default
// when no separator is passed.
void FilterGridCore::ImportFromParamStr(const QString &ps, int startRow, int startCol)
{
    QString lines = ps;
    lines.replace(m_rTz, u'\n');
    ImportFromList(splitLines(lines), startRow, startCol, QString(), false);
}

// Appends one line for each row without clearing lst first. Negative start values count as 0, and
// blanks at the end of a cell are lost.
void FilterGridCore::ExportToList(QStringList &lst, const QString &tz, int startRow, int startCol, bool isQuote) const
{
    const QString separator = tz.isEmpty() ? QString(m_cTz) : tz;
    for (int r = std::max(0, startRow); r < RowCount(); ++r) {
        QString line;
        for (int c = std::max(0, startCol); c < m_colCount; ++c) {
            const QString cell = trimRight(Cells(c, r));
            line += (isQuote ? u'"' + cell + u'"' : cell) + separator;
        }
        lst.append(line);
    }
}

QString FilterGridCore::ExportToParamStr(int startRow, int startCol) const
{
    QString text;
    for (int r = std::max(0, startRow); r < RowCount(); ++r) {
        // The row separator stands between rows and not after the last, while m_cTz follows each
        // cell, the last of a row too.
        if (r > std::max(0, startRow))
            text += m_rTz;
        for (int c = std::max(0, startCol); c < m_colCount; ++c)
            text += trimRight(Cells(c, r)) + m_cTz;
    }
    return text;
}

} // namespace kz::grid
