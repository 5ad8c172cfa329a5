// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "household/appointment_logic.h"
#include "records/windows/record_table.h"

#include <QString>
#include <functional>

// What the cost and appointment windows take from the program above them:
// the appointment captions of the options and the owner of the active book. The shell fills these at start-up; a hook
// left empty gives the defaults, or leaves its button disabled.
namespace kz::household {

struct HouseholdHooks
{
    // The user's three captions of the appointment texts.
    std::function<AppointmentLabels()> appointmentLabels;
    // The active book's settings read again; the owner's name of them.
    std::function<void()> readBookSettings;
    std::function<QString()> ownerName;
    // Panel 0 of the main window's status bar.
    std::function<void(const QString &text)> showStatus;
    // "Konfigurieren" of the cost entry: the caption editor of the general
    // costs, modal. Empty while that editor is not built: the button stays off.
    std::function<void()> openCaptionEditor;
};

HouseholdHooks &householdHooks();
void resetHouseholdHooks();

AppointmentLabels householdAppointmentLabels();

} // namespace kz::household
