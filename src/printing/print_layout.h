// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/record_bytes.h"
#include "platform/record_file.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// The column layouts of the configured printouts: one record per layout file
// (".Ksd" per medium and water mode, "Allgemein_druck.ald" for the general
// costs), the two layouts in memory, and the routines that read, rewrite and
// create the files. The editors fill and change the records; the printouts
// only read them.
namespace kz::printing {

// Up to 16 rows: which field a printed column shows (by its caption text),
// the step to its heading and the step to its values. Book layouts use rows
// 1 to 11 (row 11 is kept but never printed), the cost layout rows 1 to 10.
class PrintLayoutRecord : public FixedRecord<1184>
{
public:
    static constexpr int kRows = 16;

    QString rowNumber(int row) const { return textAt(3 * (row - 1), 2); }
    bool setRowNumber(int row, const QString &v) { return setTextAt(3 * (row - 1), 2, v); }
    std::int32_t dataOffset(int row) const { return int32At(48 + 4 * (row - 1)); }
    void setDataOffset(int row, std::int32_t v) { setInt32At(48 + 4 * (row - 1), v); }
    // Empty: the column shows no field.
    QString fieldLabel(int row) const { return textAt(labelAt(row), 30); }
    QByteArray rawFieldLabel(int row) const { return rawTextAt(labelAt(row), 30); }
    // Cut to 30 characters; a character Windows-1252 cannot hold is refused.
    bool setFieldLabel(int row, const QString &v) { return setTextAt(labelAt(row), 30, v); }
    std::int32_t headerOffset(int row) const { return int32At(608 + 4 * (row - 1)); }
    void setHeaderOffset(int row, std::int32_t v) { setInt32At(608 + 4 * (row - 1), v); }
    // 0 portrait, 1 landscape; any other value leaves the printer as it is.
    std::int32_t orientation() const { return int32At(1172); }
    void setOrientation(std::int32_t v) { setInt32At(1172, v); }

private:
    static int labelAt(int row) { return 112 + 31 * (row - 1); }
};

// The cost layout file holds the record cut after its orientation.
inline constexpr int kCostLayoutFileSize = 1180;
inline constexpr int kBookLayoutRows = 11;
inline constexpr int kCostLayoutRows = 10;
// Rows the printouts draw.
inline constexpr int kPrintedColumns = 10;

struct LayoutState
{
    // The book layout last read or edited, of whatever medium; all zero at start.
    PrintLayoutRecord BookLayout;
    // The general-costs layout; all zero at start.
    PrintLayoutRecord CostLayout;
    // The labels of rows 1 to 10 after the last reset of a book layout, for
    // the caption editors.
    std::array<QString, 10> LayoutLabelTexts;
};

LayoutState &layoutState();
void resetLayoutState();

// The word of the layout file of a book of `medium`: the medium's own name
// for Strom, Gas, Heizung, Pellet, Heizöl and Photovoltaik; water books by
// `waterLayoutMode` (1 "Wasser", 2 "Abwasser", 3 "Gemischt"). Empty for any
// other medium or mode: no layout file is named from free text.
QString layoutWord(const QString &medium, std::int32_t waterLayoutMode = 1);
QString waterLayoutWord(std::int32_t waterLayoutMode);
// DataFolder + word + ".Ksd"; empty for an empty word.
QString bookLayoutPath(const QString &word);
QString costLayoutPath();

// What a layout routine did to the file. `message` holds the German text
// for the user when it failed; the file then kept its old bytes.
struct LayoutFileResult
{
    enum class Status { Read, Created, Written, Failed };
    Status status = Status::Read;
    QString message;
    bool ok() const { return status != Status::Failed; }
};

// The book layout routines on BookLayout and the file named by `word`.
// Read: the file into BookLayout (a short file reads its missing bytes as
// zero and is rewritten whole); a missing file is created with the word's
// reset layout, its labels from the medium's captions; a file that cannot be
// read is told and left alone.
LayoutFileResult readBookLayout(const QString &word);
// Rewrites the file from BookLayout.
LayoutFileResult saveBookLayout(const QString &word);
// The create routine: row numbers "1" to "10", then the file from BookLayout.
LayoutFileResult createBookLayout(const QString &word);

// The same for CostLayout and "Allgemein_druck.ald" (1180 bytes; a longer
// file is read from its start).
LayoutFileResult readCostLayout();
LayoutFileResult saveCostLayout();
LayoutFileResult createCostLayout();

// The layout names as the editors know them, on the active medium (and the
// water mode the caller passes).
inline LayoutFileResult Allgemein_druck_lesen()
{
    return readCostLayout();
}
inline LayoutFileResult Allgemein_druck_speichern()
{
    return saveCostLayout();
}

} // namespace kz::printing
