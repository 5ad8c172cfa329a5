// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fonts the settings and printouts name ("Verdana", "Tahoma", "Arial",
// ...) are not installed on Linux; the program brings its own fontconfig
// rules that draw each with an installed face of the same widths, whatever
// the system's own choice would be.
namespace kz::platform {

// Adds the program's face rules to fontconfig; call before the application
// object exists, so no text is measured in another face. False when
// fontconfig refused them (the system's choices then stand).
bool useProgramFaces();

} // namespace kz::platform
