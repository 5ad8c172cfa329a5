// SPDX-License-Identifier: GPL-3.0-or-later
// Linked beside a program's own main(): the probe is in place as soon as the
// application object exists, so the program starts exactly as a user's does.
#include "shown_probe.h"

namespace {

void installShownProbe()
{
    new ShownProbe(*QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installShownProbe)
