// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kz {
class CommandRegistry;
}

// The main window's print commands whose windows the printing library owns:
// the period, all-years and appointment printouts, the configured printouts
// and their layout editors, the printer settings.
namespace kz::printing {

void registerPrintCommands(kz::CommandRegistry &registry);

// "Daten berechnen drucken": the period window for the printer, from the
// book's first to its last month as the data screen found them.
void berechendrucken1Click();

} // namespace kz::printing
