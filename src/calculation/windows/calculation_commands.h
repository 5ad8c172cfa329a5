// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kz {
class CommandRegistry;
}

// The main window's commands of the period calculation, the all-years
// totals, the general-cost totals and the appliance calculator.
namespace kz::calculation {

void registerCalculationCommands(kz::CommandRegistry &registry);

// "Daten berechnen": the period window for the screen, from the book's first
// to its last month as the data screen found them.
void Daten_berechnenClick();

} // namespace kz::calculation
