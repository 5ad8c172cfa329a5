// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/period_printout.h"

#include <functional>

class QWidget;

namespace kz::calculation {
struct PeriodRequest;
}

// The period printout in the print preview: the print command, the period
// window's printer output and the redraw of "Speichern >>". The pages come
// from the printing library; this side reads the settings and tells the user.
namespace kz::printing {

class TForm14;

// The options of the shell (currency, recording mode, waste water), or the
// defaults before the shell gave its source.
PrintoutOptions printoutOptions();

// The variant for `medium` with `WaterWithWasteWater` of the options.
const PeriodVariant *periodVariantForMedium(const QString &medium);

// Composes the period printout with settings block 0 of "Drucker.drk" and the
// options, then tells the user: the missing-captions notice, a book that
// cannot be read.
void drawPeriodPrintout(PageDocument &pages, const PeriodVariant &variant, QWidget *parent = nullptr);

// The bodies of the variants, into the preview's pages: electricity, heating
// and gas; water; heating oil and pellets; photovoltaics. Each draws its
// headers itself, once per page.
void drucken_berechnen(TForm14 &preview);
void drucken_berechnen_W(TForm14 &preview);
void drucken_berechnen_P_H(TForm14 &preview);
void drucken_berechnen_P_V(TForm14 &preview);

// The body for the active book's medium; false, and the preview left
// empty, for a medium without a period printout.
bool drawPeriodPrintoutOfActiveBook(TForm14 &preview);

// The period window's printer output: PrintKind 2, a new current preview
// without "Spalten konfigurieren", the printout of the active medium, the
// preview shown.
void printPeriod(const kz::calculation::PeriodRequest &request);

// "Kolvanderigbuch berechnen drucken": the period window for the printer,
// for the active book; `firstMonth` and `lastMonth` as the data screen left
// them. False, with the message, when the book holds no record.
bool openPeriodPrintout(const QString &firstMonth = {}, const QString &lastMonth = {});

// Hooks the printout into the period window's printer output and into the
// redraw of the printer settings' "Speichern >>". `options` gives the options
// of the shell for every printout; without it the defaults hold.
void registerPeriodPrintout(std::function<PrintoutOptions()> options = {});

} // namespace kz::printing
