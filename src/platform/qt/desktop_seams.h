// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kz::ui {

// Puts the Qt dialogs, Qt's colour dialog and the sound player behind the
// platform's seams; each program calls it once after creating its QApplication.
void installDesktopSeams();

} // namespace kz::ui
