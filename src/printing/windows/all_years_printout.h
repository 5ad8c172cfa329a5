// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/all_years_printout.h"

class QWidget;

// The all-years printout in the print preview: the print command and the
// redraw of "Speichern >>"; the pages come from the printing library.
namespace kz::printing {

class TForm14;

// Composes the all-years printout with settings block 2 of "Drucker.drk" and
// the options of the shell; missing captions are told over `parent`.
void drawAllYearsPrintout(PageDocument &pages, const AllYearsVariant &variant, QWidget *parent = nullptr);

// The printout of the active book's medium; false, and the preview left
// empty, for a medium without an all-years printout.
bool drawAllYearsPrintoutOfActiveBook(TForm14 &preview);
// The bodies as the print commands know them: electricity, heating and gas;
// water; heating oil and pellets; photovoltaics.
void drucken_gesamtberechnen(TForm14 &preview);
void drucken_gesamtberechnen_W(TForm14 &preview);
void drucken_gesamtberechnen_PH(TForm14 &preview);
void drucken_gesamtberechnen_PV(TForm14 &preview);

// "Kolvanderigbuch Gesamtberechnen drucken": the empty-book check, then
// `LayoutRerender` 1, PrintKind 3 and the printout in a new preview. False,
// with the message, for an empty book or a waste-water book.
bool openAllYearsPrintout();

// Hooks the printout into the redraw of the printer settings' "Speichern >>".
void registerAllYearsPrintout();

} // namespace kz::printing
