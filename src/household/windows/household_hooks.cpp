// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/windows/household_hooks.h"

namespace kz::household {

HouseholdHooks &householdHooks()
{
    static HouseholdHooks hooks;
    return hooks;
}

void resetHouseholdHooks()
{
    // Assigns to the same object, so references taken from householdHooks() stay valid and see the
    // emptied hooks from then on.
    householdHooks() = HouseholdHooks();
}

AppointmentLabels householdAppointmentLabels()
{
    const auto &hook = householdHooks().appointmentLabels;
    return hook ? hook() : AppointmentLabels();
}

} // namespace kz::household
