// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands of the general costs and the appointments, and
// the hooks through which their windows take the colour record, the options
// and the active book's owner.
#include "shell/main_window.h"

#include "calculation/windows/general_cost_window.h"
#include "household/windows/household_commands.h"
#include "household/windows/household_hooks.h"
#include "records/windows/entry_hooks.h"
#include "records/windows/record_table.h"
#include "shell/shell_state.h"

#include <QLabel>

namespace kz::shell {

void TForm1::installHouseholdHooks()
{
    household::HouseholdHooks &hooks = household::householdHooks();
    // The same looks as the entry and table windows of the books.
    hooks.windowLook = [] { return records::recordWindowLook(); };
    hooks.appointmentTableLook = [] {
        const kz::datafiles::TFarbRec &c = kz::datafiles::fileHelpers().FarbRec;
        household::AppointmentTableLook look;
        look.colourByNearness = kz::datafiles::fileHelpers().Options.appointmentNearnessColours() == 1;
        look.expiredColor = c.expiredColor();
        look.outputColor = c.dataScreenDataColor();
        look.outputFontColor = c.dataScreenDataFontColor();
        return look;
    };
    hooks.appointmentLabels = [] {
        const kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
        household::AppointmentLabels labels;
        // An empty caption keeps the window's own.
        if (!o.appointmentLabelWho().isEmpty())
            labels.label1 = o.appointmentLabelWho();
        if (!o.appointmentLabelWhere().isEmpty())
            labels.label2 = o.appointmentLabelWhere();
        if (!o.appointmentLabelTitle().isEmpty())
            labels.label3 = o.appointmentLabelTitle();
        return labels;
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
