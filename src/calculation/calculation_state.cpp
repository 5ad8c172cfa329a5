// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/calculation_state.h"

namespace kz::calculation {

// Holds one state object, built on first use; a reset assigns defaults, so held references stay
// valid.
CalculationState &calculationState()
{
    static CalculationState state;
    return state;
}

void resetCalculationState()
{
    calculationState() = CalculationState{};
}

} // namespace kz::calculation
