// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/shell_state.h"

namespace kz::shell {

// Builds the one ShellState on first call; resetShellState() assigns defaults, keeping references
// valid.
ShellState &shellState()
{
    static ShellState state;
    return state;
}

void resetShellState()
{
    shellState() = ShellState{};
}

} // namespace kz::shell
