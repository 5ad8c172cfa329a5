// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/household_state.h"

namespace kz::household {

// Creates the state on first use and resets it in place, so held references stay valid.
HouseholdState &householdState()
{
    static HouseholdState state;
    return state;
}

void resetHouseholdState()
{
    householdState() = HouseholdState();
}

} // namespace kz::household
