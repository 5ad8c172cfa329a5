// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/settings_files.h"
#include "printing/page_model.h"

#include <QString>
#include <QStringList>

// "Allgemeine Termine Gesamtübersicht": every appointment of "Termin.trm" in
// file order, numbered on across pages; no totals.
namespace kz::printing {

extern const QString kAppointmentPrintoutTitle;

// Draws the list into `pages` with `settings` (block 5 of "Drucker.drk");
// `labels` are the options' three appointment labels. A missing file gives
// one page with the header and no rows.
void composeAppointmentPrintout(PageDocument &pages, const kz::datafiles::PrinterSettingsBlock &settings,
                                const QStringList &labels);

} // namespace kz::printing
