// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kz {
class CommandRegistry;
class MainWindowLink;
} // namespace kz

// The main window's commands on whole books: create, switch, delete, rename.
namespace kz::datafiles {

void registerBookCommands(kz::CommandRegistry &registry);

// "Neues Kolvanderigbuch anlegen": the create window, made once and shown
// again at every call.
void Dateianlegen1Click(kz::MainWindowLink &main);
// The switch, delete and rename windows are made new at every call.
void Dateiwechseln1Click(kz::MainWindowLink &main);
void Datendateilschen1Click(kz::MainWindowLink &main);
void Energielisteumbenennen1Click(kz::MainWindowLink &main);

} // namespace kz::datafiles
