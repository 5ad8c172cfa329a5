// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/windows/calculation_commands.h"

#include "calculation/calculation_state.h"
#include "calculation/data_screen.h"
#include "calculation/windows/all_years_window.h"
#include "calculation/windows/appliance_window.h"
#include "calculation/windows/general_cost_window.h"
#include "calculation/windows/result_window.h"
#include "datafiles/file_helpers.h"
#include "platform/command_registry.h"

namespace kz::calculation {

// Both month calls run before the state is read, so the period window opens with the months as
// they stand after them.
void Daten_berechnenClick()
{
    Monat();
    Monat_ende();
    const CalculationState &st = calculationState();
    openPeriodCalculation(st.BookFirstMonth, st.BookLastMonth);
}

void registerCalculationCommands(kz::CommandRegistry &registry)
{
    registry.add({"Daten_berechnen", "Daten_berechnenClick", [](MainWindowLink &) { Daten_berechnenClick(); }, {}});
    // The returned false needs no handling here, because openAllYearsTotals has told the user the
    // reason itself.
    registry.add({"gesamtberechnung1", "gesamtberechnung1Click", [](MainWindowLink &) { openAllYearsTotals(); }, {}});
    registry.add({"AllgemeinGesamtberechnen1",
                  "AllgemeinGesamtberechnen1Click",
                  [](MainWindowLink &) { openGeneralCostTotals(); },
                  {}});
    // The currency text is fetched when the command runs and not when it is registered, so a
    // changed option counts from the next opening.
    registry.add(
        {"Energierechner1",
         "Energierechner1Click",
         [](MainWindowLink &) { openApplianceCalculator(kz::datafiles::fileHelpers().Options.currencyText()); },
         {}});
}

} // namespace kz::calculation
