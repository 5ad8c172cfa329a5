// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/grid_types.h"

class QWidget;

namespace kz::grid {

// `widget` (a window, panel or group box) filled with a stored colour; a
// system colour is painted in its classic value.
void fillBackground(QWidget &widget, TColor colour);

} // namespace kz::grid
