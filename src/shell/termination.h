// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A request from outside to end the program (SIGTERM, as a session manager
// or a test sends it) ends the message loops like closing the main window,
// so the program leaves through its normal exit.
namespace kz::shell {

// Call once, after the application object exists.
void installTerminationHandler();
// Whether the end was requested; the entry routine then starts no loop.
bool terminationRequested();

} // namespace kz::shell
