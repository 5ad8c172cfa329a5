// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/colour_record.h"

namespace kz::grid {
class FilterGridCore;
}

// The colour record's fonts and colours copied into a grid's column settings:
// the data-screen set for the data screen and its preview, the table set for
// the table windows and theirs.
namespace kz::shell {

// Title alignment of the colour window's previews: single line, centred both ways.
inline constexpr int kPreviewTitleAlignment = 37;

// Column `column` of `grid` takes the data-screen fonts and colours of `record`.
// Its settings, title font and data font are created first where missing (the
// fonts as copies of the grid's font); a fixed column draws its data cells
// like its title.
void Spalte_setzen(kz::grid::FilterGridCore &grid, int column, int titleAlignment,
                   const kz::datafiles::TFarbRec &record);
// The same with the table fonts and colours.
void Spalte_setzen1(kz::grid::FilterGridCore &grid, int column, int titleAlignment,
                    const kz::datafiles::TFarbRec &record);

} // namespace kz::shell
