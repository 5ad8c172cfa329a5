// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// The CSV export every table of the program shares: "#" after every cell,
// Windows-1252, CR LF line ends, written in one rewrite.
namespace kz::csv {

// " Die Daten wurden exportiert.  "
extern const QString kExportedMessage;

// One line per row, every cell trimmed and followed by "#"; a row shorter
// than `minimumCells` is filled up with empty cells. Nothing when a text
// holds a character the code page cannot hold: no text is silently replaced.
std::optional<QByteArray> csvBytes(const QList<QStringList> &rows, int minimumCells = 0);

// The file an export writes: ".csv" appended unless the name ends in it in
// any case. Empty when the name is no greater than a single blank (nothing to
// write).
QString csvFileName(const QString &chosen);

// What the user is told after an export: kExportedMessage after a whole
// write, else why nothing was written (the file is then left as it was).
struct CsvExportResult
{
    bool ok = false;
    QString message;
};
CsvExportResult exportCsv(const QString &path, const QList<QStringList> &rows, int minimumCells = 0);

// "CSV-Dateien (*.csv)|*.CSV": the save dialog's choice of an export.
extern const QString kCsvFilter;

// The export through the save dialog (`caption`, opened in `folder`): the
// rows written to the file the user chose, and the outcome told in a message
// box owned by `parent`. `filter` as the dialog seam takes it.
enum class CsvOutcome { NotChosen, Written, Failed };
CsvOutcome exportCsvToChosenFile(const QList<QStringList> &rows, int minimumCells, const QString &folder,
                                 QWidget *parent, const QString &caption, const QString &filter);

} // namespace kz::csv
