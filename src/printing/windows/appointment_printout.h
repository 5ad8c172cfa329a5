// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/appointment_printout.h"

#include <QString>
#include <QStringList>
#include <functional>

// The appointment list in the print preview: "Termine drucken" and the
// redraw of "Speichern >>"; the pages come from the printing library.
namespace kz::printing {

class TForm14;

// Composes the list with settings block 5 of "Drucker.drk".
void drawAppointmentPrintout(PageDocument &pages, const QStringList &labels);

// The body, into the preview's pages, with the registered labels.
void Termine_Drucken(TForm14 &preview);

// "Termine drucken": a missing "Termin.trm" is created empty first (a failed
// write is told, and nothing else happens); then PrintKind 6,
// `LayoutRerender` 0 and the list in a new preview. False when the file
// could not be created.
bool openAppointmentPrintout();

// Hooks the list into the redraw of the printer settings' "Speichern >>";
// `labels` gives the options' three appointment labels.
void registerAppointmentPrintout(std::function<QStringList()> labels = {});

} // namespace kz::printing
