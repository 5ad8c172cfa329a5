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
    householdHooks() = HouseholdHooks();
}

kz::records::RecordWindowLook householdWindowLook()
{
    const auto &hook = householdHooks().windowLook;
    return hook ? hook() : kz::records::RecordWindowLook();
}

AppointmentTableLook householdAppointmentTableLook()
{
    const auto &hook = householdHooks().appointmentTableLook;
    return hook ? hook() : AppointmentTableLook();
}

AppointmentLabels householdAppointmentLabels()
{
    const auto &hook = householdHooks().appointmentLabels;
    return hook ? hook() : AppointmentLabels();
}

} // namespace kz::household
