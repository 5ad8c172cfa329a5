// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The caption of the data-entry command per medium: as the refresh words it,
// and as a click in a quick-select list words it (the two differ for
// Heizung and Photovoltaik books).
namespace kz::shell {

// "Stromdaten erfassen", "Heizung erfassen" …; empty for an unknown medium.
QString entryCaption(const QString &medium);
// "Stromdaten erfassen", "Heizungsdaten erfassen" …; empty for an unknown medium.
QString quickSelectEntryCaption(const QString &medium);

} // namespace kz::shell
