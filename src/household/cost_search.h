// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "household/cost_logic.h"
#include "household/household_state.h"

#include <QList>

// The search run of the general-cost table: which records a set of criteria
// lists.
namespace kz::household {

// The longest search term; a longer one is searched with its start.
inline constexpr int kSearchTermLength = 70;

// Whether the record is listed. A record whose Datum gives no year, or no
// date for a date comparison, is not listed (the run goes on behind it).
bool costMatches(const GeneralCostRecord &record, const CostSearchCriteria &criteria);

// suchenlauf: the 0-based places of the listed records, in file order.
QList<int> suchenlauf(const QList<GeneralCostRecord> &records, const CostSearchCriteria &criteria);

// The comparison operator of the search dialog's operator text (">=", "<=",
// "=", blanks around ignored) for the amount (1, 2, 3) or the date (4, 5, 6);
// 0 for any other text.
int compareModeOf(const QString &operatorText, bool dateField);

} // namespace kz::household
