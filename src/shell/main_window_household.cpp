// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands of the general costs and the appointments, and
// the hooks through which their windows take the appointment captions of the
// options and the active book's owner.
#include "shell/main_window.h"

#include "calculation/windows/general_cost_window.h"
#include "household/windows/household_commands.h"
#include "household/windows/household_hooks.h"
#include "records/windows/record_table.h"
#include "shell/shell_state.h"

#include <QLabel>

namespace kz::shell {

void TForm1::installHouseholdHooks()
{
    household::HouseholdHooks &hooks = household::householdHooks();
    hooks.appointmentLabels = [] {
        const QStringList captions = kz::datafiles::fileHelpers().Options.appointmentCaptions();
        return household::AppointmentLabels{captions[0], captions[1], captions[2]};
    };
    hooks.readBookSettings = [] {
        if (TForm1 *form = mainForm())
            form->readActiveBookSettings();
    };
    hooks.ownerName = [] {
        TForm1 *form = mainForm();
        return form ? form->BookSettings.ownerName() : QString();
    };
    hooks.showStatus = [](const QString &text) {
        if (TForm1 *form = mainForm(); form && form->StatusPanels[0])
            form->StatusPanels[0]->setText(text);
    };

    // The general-cost totals' double-click: the cost table searched for the
    // item, every spelling of it.
    calculation::setGeneralCostSearch(household::searchCostsOfItem);
}

void TForm1::AllgemeineKostenlschen1Click()
{
    shellState().DialogOpen = 1;
    hideView();
    household::deleteAllCosts(this);
    showViewByDataScreenOn();
    shellState().DialogOpen = 0;
}

void TForm1::ermineanzeigenbearbeiten1Click()
{
    hideView();
    layOutDataScreenButtons();
    household::ermineanzeigenbearbeiten1Click();
}

} // namespace kz::shell
