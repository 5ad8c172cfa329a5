// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace kz {
class CommandRegistry;
}

// The main window's commands on the months of the active book: entry, the
// record table, the search and the supplier data. The windows are made once,
// owned by the main window.
namespace kz::records {

void registerRecordCommands(kz::CommandRegistry &registry);

// "Kolvanderigbuch bearbeiten": the record table of the active book.
void Datenbearbeiten1Click(QWidget *main);
// "Energie suchen": the search window, then the table on what it found.
void Energiesuchen1Click(QWidget *main);
// "Stammdaten Energie": the supplier data of the active book.
void StammdatenEnergie1Click(QWidget *main);

} // namespace kz::records
