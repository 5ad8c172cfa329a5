// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/print_layout.h"

#include <QList>
#include <QString>
#include <array>

// The reset layouts of the configured printouts ("Grundeinst." with both
// switches on), per layout file: which caption each row shows and its two
// offsets. A missing layout file starts from them too.
namespace kz::printing {

struct LayoutDefaults
{
    // The caption slot of each row's field: 0 none, -1 the fixed "Zeitraum".
    std::array<int, 11> fieldSlots;
    std::array<int, 11> header;
    std::array<int, 11> data;
};

extern const QString kPeriodLabel; // "Zeitraum"

// The defaults of the book layout file named `word` ("Strom", "Pellet",
// "Photovoltaik", "Wasser", "Abwasser", "Gemischt", ...); nullptr for a word
// that names no layout.
const LayoutDefaults *bookLayoutDefaults(const QString &word);
const LayoutDefaults &costLayoutDefaults();

// Puts the defaults into rows 1 to `rows`: the fields (their texts from
// `captions` by slot) and the offsets, for the parts asked; a row without a
// field stands at no distance. Rows 1 to 10 are numbered.
void applyLayoutDefaults(PrintLayoutRecord &layout, const LayoutDefaults &defaults, int rows,
                         const QList<QString> &captions, bool fields, bool offsets);

// The captions by slot that a fresh layout file of `word` takes its labels
// from (the medium's caption file, read or created), and those of the cost layout.
QList<QString> bookLayoutCaptions(const QString &word);
QList<QString> costLayoutCaptions();

} // namespace kz::printing
