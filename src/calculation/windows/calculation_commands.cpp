// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/windows/calculation_commands.h"

#include "calculation/windows/all_years_window.h"
#include "calculation/windows/appliance_window.h"
#include "calculation/windows/general_cost_window.h"
#include "datafiles/file_helpers.h"
#include "platform/command_registry.h"

namespace kz::calculation {

void registerCalculationCommands(kz::CommandRegistry &registry)
{
    registry.add({"gesamtberechnung1", "gesamtberechnung1Click", [](MainWindowLink &) { openAllYearsTotals(); }, {}});
    registry.add({"AllgemeinGesamtberechnen1",
                  "AllgemeinGesamtberechnen1Click",
                  [](MainWindowLink &) { openGeneralCostTotals(); },
                  {}});
    registry.add(
        {"Energierechner1",
         "Energierechner1Click",
         [](MainWindowLink &) { openApplianceCalculator(kz::datafiles::fileHelpers().Options.currencyText()); },
         {}});
}

} // namespace kz::calculation
