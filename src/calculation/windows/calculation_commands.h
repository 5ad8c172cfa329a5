// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kz {
class CommandRegistry;
}

// The main window's commands of the all-years totals, the general-cost
// totals and the appliance calculator.
namespace kz::calculation {

void registerCalculationCommands(kz::CommandRegistry &registry);

} // namespace kz::calculation
