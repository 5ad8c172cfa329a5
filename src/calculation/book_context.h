// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/period_engine.h"
#include "datafiles/supplier_data.h"

#include <QString>
#include <cstdint>
#include <optional>

// What every calculation of a book needs beside its records, from one place:
// the family of its medium, the recording mode of heating oil and pellets and
// the water master values of its supplier data.
namespace kz::calculation {

// The context of a book of `medium` with these supplier data, the
// `PHRecordingMode` option and whether water is kept with waste water;
// nothing for a medium the table does not know.
std::optional<BookContext> bookContext(const QString &medium, const datafiles::SupplierDataRecord &supplier,
                                       std::int32_t phRecordingMode, bool withWasteWater);

// The active book's own supplier data. A missing or short file counts as an
// empty record (water master values 0, `HeatingOilUnit` 1), never as what
// another book left in memory.
datafiles::SupplierDataRecord readActiveSupplierData();

// The context of the active book: its medium, its own supplier data.
BookContext activeBookContext(std::int32_t phRecordingMode, bool withWasteWater);

} // namespace kz::calculation
