// SPDX-License-Identifier: GPL-3.0-or-later
// Stands first on the include path of every logic library. Every header of
// this Qt module includes this one, so a logic library that includes any of
// them stops here: windows belong in a windows/ library.
#error "A logic library must not include a widget header: move the window code into a windows/ library."
