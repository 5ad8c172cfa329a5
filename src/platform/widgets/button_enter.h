// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace kz::widgets {

// Enter or Return on a focused push button presses it in every window of the
// program, also where the window keeps its buttons from being the default so
// that Enter in a field does not save. Keys in fields are left alone.
// Installing twice installs once.
void pressFocusedButtonsOnEnter(QApplication &app);

} // namespace kz::widgets
