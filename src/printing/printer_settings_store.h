// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/settings_files.h"

#include <QString>
#include <QStringList>
#include <array>

// Storing what the printer settings window shows into one block of
// "Drucker.drk": every number must be a whole number and the font name
// Windows-1252, or nothing is stored.
namespace kz::printing {

// The number fields in the window's order.
inline constexpr int kPrinterNumberFields = 5;
// "Zeichengröße", "Linienstärke", "Anzahl Zeilen", "Zeilenabstand", "Linker Rand".
const QStringList &printerNumberFieldLabels();

struct PrinterBlockTexts
{
    std::array<QString, kPrinterNumberFields> numbers; // as typed, in the window's order
    QString fontName;
};

struct PrinterStoreResult
{
    enum class Status { Stored, NoBlock, NotWhole, FontRefused, WriteFailed };
    Status status = Status::Stored;
    int field = -1;  // NotWhole: the number field, in the window's order
    QString message; // German, for the user, unless Stored or NoBlock
    bool ok() const { return status == Status::Stored || status == Status::NoBlock; }
};

// Puts the texts into block `index` of `record` and writes the file. A
// block index outside the record stores nothing and succeeds; a refused
// value leaves record and file untouched; a failed write keeps the values
// in `record` for the next attempt.
PrinterStoreResult storePrinterBlock(kz::datafiles::PrinterSettingsRecord &record, int index,
                                     const PrinterBlockTexts &texts);

} // namespace kz::printing
