// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/styles.h"

// The named styles on the running application: Fusion with our palettes, or
// the platform's own look for "Windows".
namespace kz::styles {

// The palette of a named style; the platform's standard palette for "Windows"
// or a name not offered.
QPalette stylePalette(const QString &name);
// Applies a style to the whole application; false (nothing changes) for a
// name that is not offered or without a running QApplication. For a name not
// offered, `error` (when given) receives styleNotFoundText.
bool applyStyle(const QString &name, QString *error = nullptr);

} // namespace kz::styles
