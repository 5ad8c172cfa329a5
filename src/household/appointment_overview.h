// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/grid_core.h"

#include <QString>

// The appointment overview of the main window: the coming appointments of
// "Termin.trm" in the window's grid, the nearest first, with the days left.
namespace kz::household {

inline const QString kAppointmentOverviewCaption = QStringLiteral("Die nächsten aktuellen persönlichen Termine");

// Dir_lesen_term: reads "Termin.trm" and fills the grid, sorted by the days
// left. No file, or none to list, leaves the titles and one empty row.
void Dir_lesen_term(kz::grid::FilterGridCore &grid);

} // namespace kz::household
