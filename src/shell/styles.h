// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/record_file.h"
#include "platform/styles.h"
#include "shell/shell_state.h"

#include <QString>

// The main program's choice of visual style, kept in "Styledat.txt"; the
// styles themselves and the custom colours are the platform's.
namespace kz::shell {

inline const QString kStyleFileName = QStringLiteral("Styledat.txt");
// The style the program starts in until "Styledat.txt" has been read.
inline const QString kStartStyleName = QStringLiteral("Aqua Light Slate");

enum class StyleReadResult {
    NoFile,    // no "Styledat.txt": the current style stays
    Applied,   // ActiveStyleName set and applied (the caller maximises the main window)
    Unknown,   // the file names no style offered: the current style and name stay
    Unreadable // the file exists but cannot be read: nothing changes
};

// Reads the first line of "Styledat.txt" (an empty one means "Windows") and applies it.
StyleReadResult style_lesen(ShellState &state = shellState());
// Writes ActiveStyleName as the whole content of "Styledat.txt", without a line break.
kz::recordfile::WriteResult style_speichern(const ShellState &state = shellState());

} // namespace kz::shell
