// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kz {
class CommandRegistry;
}

// The main window's chart commands and the year-and-month comparisons.
namespace kz::charts {

void registerChartCommands(kz::CommandRegistry &registry);

} // namespace kz::charts
