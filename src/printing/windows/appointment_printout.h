// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/page_model.h"

#include <QString>
#include <QStringList>
#include <functional>

// "Allgemeine Termine Gesamtübersicht": every appointment of "Termin.trm" in
// file order, numbered on across pages, with settings block 5; no totals.
namespace kz::printing {

class TForm14;

extern const QString kAppointmentPrintoutTitle;

// Draws the list into `pages`; `labels` are the options' three appointment
// labels. A missing file gives one page with the header and no rows.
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
