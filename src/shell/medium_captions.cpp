// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/medium_captions.h"

namespace kz::shell {

namespace {

// Maps the name of a medium to the caption for entering its data. Both public functions run the
// same linear search over one constant table and differ only in the column they return. The match
// is exact, case included, and a name without a row gives an empty string.
struct MediumCaption
{
    const char *medium;
    const char *entryCaption;
    const char *quickSelectCaption;
};

constexpr MediumCaption kEntryCaptions[] = {
    {"Strom", "Stromdaten erfassen", "Stromdaten erfassen"},
    {"Gas", "Gasdaten erfassen", "Gasdaten erfassen"},
    {"Wasser", "Wasserdaten erfassen", "Wasserdaten erfassen"},
    {"Abwasser", "Abwasserdaten erfassen", "Abwasserdaten erfassen"},
    {"Heizöl", "Heizöldaten erfassen", "Heizöldaten erfassen"},
    {"Pellet", "Pelletdaten erfassen", "Pelletdaten erfassen"},
    {"Photovoltaik", "Photovoltaik erfassen", "Photovoltaikdaten erfassen"},
    {"Heizung", "Heizung erfassen", "Heizungsdaten erfassen"},
};

const MediumCaption *rowOf(const QString &medium)
{
    // The table holds UTF-8 bytes, so names such as "Heizöl" are decoded before the comparison.
    for (const MediumCaption &row : kEntryCaptions)
        if (medium == QString::fromUtf8(row.medium))
            return &row;
    return nullptr;
}

} // namespace

QString entryCaption(const QString &medium)
{
    const MediumCaption *row = rowOf(medium);
    return row ? QString::fromUtf8(row->entryCaption) : QString();
}

QString quickSelectEntryCaption(const QString &medium)
{
    const MediumCaption *row = rowOf(medium);
    return row ? QString::fromUtf8(row->quickSelectCaption) : QString();
}

} // namespace kz::shell
