// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/print_commands.h"

#include "calculation/calculation_state.h"
#include "calculation/data_screen.h"
#include "platform/command_registry.h"
#include "printing/windows/all_years_printout.h"
#include "printing/windows/appointment_printout.h"
#include "printing/windows/configured_commands.h"
#include "printing/windows/period_printout.h"
#include "printing/windows/printer_settings_window.h"

namespace kz::printing {

// Ties the main window's print commands to the functions that open the printing windows. Each
// registered handler ignores the MainWindowLink it is given and calls one such function. The
// period printout is the one with steps of its own: Monat and Monat_ende run first, and the month
// range is read from the calculation state only afterwards.
void berechendrucken1Click()
{
    kz::calculation::Monat();
    kz::calculation::Monat_ende();
    const kz::calculation::CalculationState &st = kz::calculation::calculationState();
    openPeriodPrintout(st.BookFirstMonth, st.BookLastMonth);
}

// The handlers capture nothing, so they stay valid in the registry after this function has
// returned.
void registerPrintCommands(kz::CommandRegistry &registry)
{
    registry.add({"berechendrucken1", "berechendrucken1Click", [](MainWindowLink &) { berechendrucken1Click(); }, {}});
    registry.add({"Haushaltsbuchberechnendrucken1",
                  "Haushaltsbuchberechnendrucken1Click",
                  [](MainWindowLink &) { openAllYearsPrintout(); },
                  {}});
    registry.add({"erminedrucken1", "erminedrucken1Click", [](MainWindowLink &) { openAppointmentPrintout(); }, {}});
    registry.add({"KolvanderigAllgemeindruck1",
                  "KolvanderigAllgemeindruck1Click",
                  [](MainWindowLink &) { printConfiguredBook(); },
                  {}});
    // One editor serves every medium; from the menu it is never live: changes
    // wait for "Speichern" or "Beenden".
    registry.add({"Kolvanderig_druckkonfigurieren1",
                  "Kolvanderig_druckkonfigurieren1Click",
                  [](MainWindowLink &) { configureBookLayout(false); },
                  {}});
    registry.add({"AllgemeineKostendrucken1",
                  "AllgemeineKostendrucken1Click",
                  [](MainWindowLink &) { printGeneralCosts(); },
                  {}});
    // False has the same meaning as for the book's editor above: opened from the menu, this layout
    // is not live either.
    registry.add({"Allgemeindruckkonfigurieren1",
                  "Allgemeindruckkonfigurieren1Click",
                  [](MainWindowLink &) { configureGeneralCostsLayout(false); },
                  {}});
    // The window is looked up when the command runs, not at registration, so registering does not
    // create it or pay for listing the fonts.
    registry.add({"Druckereinstellungen1",
                  "Druckereinstellungen1Click",
                  [](MainWindowLink &) { printerSettingsWindow().openWindow(); },
                  {}});
}

} // namespace kz::printing
