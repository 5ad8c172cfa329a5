// SPDX-License-Identifier: GPL-3.0-or-later
// The table control's own file: a line-based text of cells, parameters,
// sort columns, column settings and selection, and the merge with a file
// that other users changed meanwhile.
#include "grid/grid_core.h"

#include "grid/grid_text.h"
#include "grid/tools.h"
#include "platform/cp1252.h"
#include "platform/record_file.h"

#include <algorithm>

#include <QFileInfo>

namespace kz::grid {

namespace {

// SaveToFile puts this character after each parameter and LoadFromFile splits on it, so a
// parameter must not contain it: such an item would come back as two. It has a place in cp1252, so
// the encoder can store it.
constexpr QChar kParamTz = QChar(0x00AF);
// What a loaded file may ask of the grid before it allocates: the columns of
// any table the program keeps, and rows enough for decades of books.
constexpr int kMaxFileColumns = 1000;
constexpr int kMaxFileRows = 1'000'000;

// The lines of the file; a final line feed ends the last line.
QStringList fileLines(const QByteArray &bytes)
{
    // Splitting "a\n\n" gives "a" and two empty pieces. Only one empty piece is dropped below, so
    // an empty last item of the file survives.
    QStringList lines = cp1252::decode(bytes).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Lines may end in CR LF or in LF alone. A carriage return left on a cell line would become
    // part of the cell's text.
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

// Blanks around the number are allowed. An empty line, other text such as "12a" or a number
// outside the range of int gives nothing, which the loader treats as a damaged line.
std::optional<int> lineNumber(const QString &line)
{
    bool ok = false;
    const int value = line.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Finds the first item whose part before the first "=" is the name, without regard to case;
// "x=a=b" gives "a=b" for "X". A missing name and an empty value both give an empty string, so
// callers can't tell them apart.
QString parameterValue(const QStringList &params, const QString &name)
{
    for (const QString &item : params) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq >= 0 && item.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return item.mid(eq + 1);
    }
    return QString();
}

} // namespace

// Writes version, column count, row count, parameters and sort columns as five head lines, then
// the cells row by row. Nothing in the file names an item, and LoadFromFile finds each one by its
// position, so a change of this order must be made in both methods. All checks run on the complete
// list before the file is touched.
bool FilterGridCore::SaveToFile(bool save_ColInfo, int wmWait)
{
    m_fileError.clear();
    postWait(wmWait, 0, RowCount());
    QStringList lines;
    lines << QString::number(m_fileVersSoll) << QString::number(m_colCount) << QString::number(RowCount());
    QString params;
    for (const QString &item : m_fnParam)
        params += item + kParamTz;
    lines << params << m_sortCols;
    for (int r = 0; r < RowCount(); ++r) {
        for (int c = 0; c < m_colCount; ++c)
            lines << m_cells[r][c];
        // Progress goes out for each m_waitStep-th row, beginning with row 0. The step must not be
        // zero, as it is the divisor here and in the other loops.
        if (r % m_waitStep == 0)
            postWait(wmWait, 1, r);
    }
    if (save_ColInfo) {
        // Only the settings of existing columns count: entries beyond the last
        // column are not written, and a list of empty lines would lose the widths.
        bool anySettings = false;
        for (int c = 0; c < m_colCount && !anySettings; ++c)
            anySettings = GetColInfo(c) != nullptr;
        lines << QString::number(anySettings ? m_colCount : 0);
        // The count line tells the loader how to read these lines. With 4 columns of which one has
        // settings, it is 4 and four lines of settings follow; with no settings at all, it is 0
        // and four plain widths follow.
        for (int c = 0; c < m_colCount; ++c)
            lines << (anySettings ? ColInfoToParamStr(c) : QString::number(ColWidths(c)));
        // The order is Top, Left, Bottom, Right; LoadFromFile reads the four lines back in the
        // same order.
        lines << QString::number(m_selection.Top) << QString::number(m_selection.Left)
              << QString::number(m_selection.Bottom) << QString::number(m_selection.Right);
    }

    // Stores the message, posts the end of the progress and returns false, so an error path is a
    // single return statement.
    const auto fail = [&](const QString &reason) {
        m_fileError = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\n%2")
                          .arg(QFileInfo(m_fileName).fileName(), reason);
        postWait(wmWait, 2, 0);
        return false;
    };
    // One item per line: a line break inside an item would shift every later line.
    for (int i = 0; i < int(lines.size()); ++i)
        if (lines[i].contains(u'\n') || lines[i].contains(u'\r'))
            return fail(QStringLiteral("Ein Eintrag (Zeile %1) enthält einen Zeilenumbruch.").arg(i + 1));
    const QString text = joinLines(lines);
    const auto bytes = cp1252::encode(text);
    // The encoder gives no bytes when the text holds a character outside cp1252. The first such
    // character is looked up for the message, and the file on disk stays as it was.
    if (!bytes) {
        const qsizetype at = cp1252::firstUnencodable(text);
        return fail(QStringLiteral("Das Zeichen \"%1\" lässt sich in der Datei nicht speichern.").arg(text.mid(at, 1)));
    }
    const recordfile::WriteResult written = recordfile::writeBytes(m_fileName, *bytes);
    if (!written) {
        m_fileError = written.error;
        postWait(wmWait, 2, 0);
        return false;
    }
    // Reached only after the bytes were written, so a failed save keeps the mark that the data
    // changed.
    ModiDaten_False();
    postWait(wmWait, 2, 0);
    return true;
}

// Returns true when the file could be read and has the wanted version, where -1 stands for
// m_fileVersSoll. A damaged file returns false with m_fileError set and leaves early; a file of
// another version also gives false, but without a message and with the cells untouched.
bool FilterGridCore::LoadFromFile(bool load_ColInfo, bool aRowSelect, int fnVersion, int wmWait)
{
    m_fileError.clear();
    if (fnVersion == -1)
        fnVersion = m_fileVersSoll;
    bool result = false;
    bool widthsRead = false;
    std::optional<TGridRect> selection;

    if (const auto bytes = recordfile::readBytes(m_fileName)) {
        const QStringList lines = fileLines(*bytes);
        // An empty file or a first line that is no number counts as version -1.
        m_fileVersIst = lines.isEmpty() ? -1 : lineNumber(lines[0]).value_or(-1);
        result = m_fileVersIst == fnVersion;
        if (result) {
            // The whole file is read before the grid changes, so a damaged file changes nothing.
            int next = 1;
            int badLine = 0;
            // Reads the line at next and moves on even when it is no number, giving 0 then. Only
            // the first failure is kept in badLine, counted from 1 for the message, so callers may
            // read several numbers and check once afterwards.
            const auto number = [&]() -> int {
                const auto value = next < lines.size() ? lineNumber(lines[next]) : std::nullopt;
                if (!value && badLine == 0)
                    badLine = next + 1;
                ++next;
                return value.value_or(0);
            };
            const int cols = number();
            const int rows = number();
            // Both limits are tested before the sizes are multiplied or used to fill lists.
            if (badLine == 0 && (cols < 0 || rows < 0 || cols > kMaxFileColumns || rows > kMaxFileRows))
                badLine = 2;
            // Every cell is a line of its own: a header that promises more
            // cells than the file has lines is damaged, whatever it asks for.
            // (A last empty cell may have lost its line with the final line feed.)
            const qint64 cellLines = qint64(lines.size()) - 5 + 1;
            // A header without columns still may not promise more rows than the file has lines.
            if (badLine == 0 && qint64(std::max(cols, 1)) * rows > cellLines) {
                // Two columns and three rows ask for 6 cells. A file of 10 lines offers 10 - 5 + 1
                // = 6 and passes; one of 9 lines offers 5 and ends here.
                m_fileError = QStringLiteral("Die Datei \"%1\" ist beschädigt: ihr Kopf nennt %2 Zeilen mit %3 Spalten, "
                                             "sie enthält aber weniger Zellen.")
                                  .arg(QFileInfo(m_fileName).fileName())
                                  .arg(rows)
                                  .arg(cols);
                return false;
            }
            QStringList params;
            QString sortCols;
            QList<QStringList> cells;
            std::vector<std::unique_ptr<TColInfo>> infos;
            QList<int> widths;
            // -1 means that no settings were read, 0 that plain widths follow, and a positive
            // number that so many lines of column settings follow.
            int settingsCount = -1;
            if (badLine == 0) {
                const QString paramLine = next < lines.size() ? lines[next] : QString();
                ++next;
                // The writer ends each parameter with the separator, so the split leaves an empty
                // piece at the end, which is dropped.
                params = paramLine.split(kParamTz);
                if (!params.isEmpty() && params.last().isEmpty())
                    params.removeLast();
                sortCols = next < lines.size() ? lines[next] : QString();
                ++next;
                for (int r = 0; r < rows && next < lines.size(); ++r) {
                    QStringList row;
                    for (int c = 0; c < cols && next < lines.size(); ++c)
                        row << lines[next++];
                    cells << row;
                }
                // A file saved without column settings ends after the cells and is still valid.
                if (load_ColInfo && next < lines.size()) {
                    settingsCount = number();
                    // After number() has moved on, next is the line just read, counted from 1; the
                    // same holds below after next++.
                    if (settingsCount < 0 && badLine == 0)
                        badLine = next;
                    for (int c = 0; badLine == 0 && settingsCount > 0 && c < settingsCount && next < lines.size();
                         ++c) {
                        QString error;
                        const QString &param = lines[next++];
                        // An empty line stands for a column without settings and keeps its place
                        // in the list as a null entry, so the index stays the column.
                        infos.push_back(param.isEmpty() ? nullptr : parseColInfo(c, param, &error));
                        if (!param.isEmpty() && !infos.back())
                            badLine = next;
                    }
                    for (int c = 0; badLine == 0 && settingsCount == 0 && c < cols && next < lines.size(); ++c)
                        widths << number();
                    if (badLine == 0 && aRowSelect && next < lines.size()) {
                        TGridRect rect;
                        rect.Top = number();
                        rect.Left = number();
                        rect.Bottom = number();
                        rect.Right = number();
                        if (badLine == 0)
                            selection = rect;
                    }
                }
            }
            if (badLine != 0) {
                m_fileError = QStringLiteral("Die Datei \"%1\" ist beschädigt: Zeile %2 enthält keinen gültigen Wert.")
                                  .arg(QFileInfo(m_fileName).fileName())
                                  .arg(badLine);
                return false;
            }

            // From here on nothing can fail, so the grid takes over what was read in one batch of
            // changes.
            UpdateScope batch(*this);
            postWait(wmWait, 0, rows);
            m_fnParam = params;
            m_sortCols = sortCols;
            // The grid only grows here; rows and columns beyond those of the file are not removed.
            if (m_colCount < cols)
                SetColCount(cols);
            if (RowCount() < rows)
                SetRowCount(rows);
            for (int r = 0; r < int(cells.size()); ++r) {
                for (int c = 0; c < int(cells[r].size()); ++c)
                    m_cells[r][c] = cells[r][c];
                if (r % m_waitStep == 0)
                    postWait(wmWait, 1, r);
            }
            Changed(ChangeCells);
            if (settingsCount > 0) {
                ColInfo_Clear();
                for (int c = 0; c < int(infos.size()); ++c)
                    if (infos[c])
                        SetColInfo(c, std::move(infos[c]));
            } else if (settingsCount == 0) {
                for (int c = 0; c < int(widths.size()); ++c)
                    SetColWidths(c, widths[c]);
                widthsRead = true;
            }
        }
    }

    UpdateScope batch(*this);
    ModiDaten_False();
    if (!widthsRead)
        ColInfo_Set(-1);
    if (selection) {
        // While m_changeMode is off, CompToCells returns at once, so moving the row can't write
        // the contents of bound components into the cells.
        m_changeMode = false;
        SetRow(selection->Top);
        SetSelection(*selection);
        m_changeMode = true;
    }
    postWait(wmWait, 2, 0);
    return result;
}

// Merges row by row, with the text in indexCol as key and the time in editTimeCol as judge, then
// saves the result. With a LoadTime of 100, a file row unknown here is added at time 120 but left
// out at 90, since it was deleted here. A row missing in the file is deleted at 90 and kept at
// 110.
bool FilterGridCore::SaveToServerFile(int indexCol, int editTimeCol, double LoadTime, bool save_ColInfo, int wmWait)
{
    FilterGridCore file;
    file.SetFileName(m_fileName);
    file.SetFileSollVersion(m_fileVersSoll);
    file.LoadFromFile(false, false, -1, 0);
    postWait(wmWait, 0, file.RowCount());

    // RowAdd sorts after adding a text. Sorting is off during the merge because found refers to
    // rows by their index.
    const bool sortEd = m_sortEd;
    SetSortierenEd(false);

    if (joinLines(m_fnParam) != joinLines(file.m_fnParam)) {
        const QString fileValue = parameterValue(file.m_fnParam, file.Cells(editTimeCol, 0));
        const QString ownValue = parameterValue(m_fnParam, Cells(editTimeCol, 0));
        if (!fileValue.isEmpty() && !ownValue.isEmpty() && Tools::TextToFloat(ownValue) > Tools::TextToFloat(fileValue))
            m_fnParam = file.m_fnParam;
    }

    // Sized before any row is added, so rows appended by the merge lie beyond it and the deletion
    // below doesn't reach them.
    std::vector<bool> found(RowCount(), false);
    for (int fr = file.RowCount() - 1; fr >= file.FixedRows(); --fr) {
        const QString key = file.Cells(indexCol, fr);
        if (trimText(key).isEmpty())
            continue;
        int row = -1;
        for (int r = 0; r < RowCount() && row < 0; ++r)
            if (Cells(indexCol, r).compare(key, Qt::CaseInsensitive) == 0)
                row = r;
        const double fileTime = file.CellAsFloat(editTimeCol, fr);
        if (row >= m_fixedRows) {
            // The later edit wins as a whole row; with equal times the row of this grid stays.
            if (fileTime > CellAsFloat(editTimeCol, row))
                SetRowText(row, file.RowText(fr));
            if (row < int(found.size()))
                found[row] = true;
        } else if (fileTime > LoadTime) {
            // Another user added the row.
            RowAdd(RowCount(), file.RowText(fr));
        }
        if (fr % m_waitStep == 0)
            postWait(wmWait, 1, fr);
    }
    // Rows another user deleted go; rows changed here after loading stay.
    for (int r = int(found.size()) - 1; r >= m_fixedRows; --r)
        if (!found[r] && CellAsFloat(editTimeCol, r) < LoadTime)
            RowDelete(r);

    SetSortierenEd(sortEd);
    const bool result = SaveToFile(save_ColInfo, 0);
    postWait(wmWait, 2, 0);
    ModiDaten_False();
    return result;
}

} // namespace kz::grid
