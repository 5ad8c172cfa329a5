// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv_export.h"

#include "cp1252.h"
#include "dialogs.h"
#include "record_file.h"

#include <algorithm>

namespace kz::csv {

// Turns table rows into CSV bytes, writes them to a file and reports the result as a message. The
// export through the save dialog completes the chosen name and then calls exportCsv, which encodes
// the whole table before the file is touched. Message boxes are shown only by that outer function,
// so exportCsv can be used without any dialog.
const QString kExportedMessage = QStringLiteral(" Die Daten wurden exportiert.  ");
const QString kCsvFilter = QStringLiteral("CSV-Dateien (*.csv)|*.CSV");

std::optional<QByteArray> csvBytes(const QList<QStringList> &rows, int minimumCells)
{
    QString text;
    for (const QStringList &row : rows) {
        // A row longer than the minimum keeps its extra cells. With a minimum of 3, the row " a ",
        // "b" becomes a#b## and a line end.
        const int cells = std::max(minimumCells, int(row.size()));
        for (int c = 0; c < cells; ++c) {
            if (c < row.size())
                text += row[c].trimmed();
            text += u'#';
        }
        text += QStringLiteral("\r\n");
    }
    return kz::cp1252::encode(text);
}

QString csvFileName(const QString &chosen)
{
    // The empty path of a cancelled dialog fails this comparison too, so the export ends as
    // NotChosen.
    if (!(chosen > QStringLiteral(" ")))
        return {};
    // "Liste.CSV" stays as it is; "Liste.txt" becomes "Liste.txt.csv".
    if (chosen.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".csv");
}

CsvExportResult exportCsv(const QString &path, const QList<QStringList> &rows, int minimumCells)
{
    const auto bytes = csvBytes(rows, minimumCells);
    if (!bytes) {
        return {false, QStringLiteral(" Die Daten wurden nicht exportiert:  \n Die Tabelle enthält Zeichen, die eine "
                                      "CSV-Datei nicht aufnehmen kann.  ")};
    }
    const kz::recordfile::WriteResult written = kz::recordfile::writeBytes(path, *bytes);
    if (!written)
        return {false, QStringLiteral(" Die Daten wurden nicht exportiert.  \n") + written.error};
    return {true, kExportedMessage};
}

CsvOutcome exportCsvToChosenFile(const QList<QStringList> &rows, int minimumCells, const QString &folder,
                                 QWidget *parent, const QString &caption, const QString &filter)
{
    const QString path = csvFileName(kz::ui::saveFile(caption, folder, filter, parent));
    if (path.isEmpty())
        return CsvOutcome::NotChosen;
    const CsvExportResult result = exportCsv(path, rows, minimumCells);
    if (!result.ok) {
        kz::ui::error(result.message, {}, parent);
        return CsvOutcome::Failed;
    }
    kz::ui::information(result.message, {}, parent);
    return CsvOutcome::Written;
}

} // namespace kz::csv
