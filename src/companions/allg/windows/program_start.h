// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kz::allg {

// The whole run of the pop-up in `folder` (the program's own, with its
// trailing separator): reads its options and the appointments, pops up each
// due one and waits for the user in between. Returns the exit code (0) when
// the user has gone through them, ended, or nothing was due.
int runPopup(const QString &folder);

} // namespace kz::allg
