// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/windows/record_commands.h"

#include "datafiles/file_helpers.h"
#include "datafiles/windows/book_window_parts.h"
#include "platform/command_registry.h"
#include "platform/main_window_link.h"
#include "records/record_table_logic.h"
#include "records/windows/entry_dispatch.h"
#include "records/windows/record_table.h"
#include "records/windows/search_window.h"
#include "records/windows/supplier_window.h"

namespace kz::records {

namespace {

// Carries out the main window's commands on the active book and registers them by name. The
// handlers defined here get their window from windowOf, which reuses a direct child of the main
// window and creates one if there is none, so a window keeps its state from one command to the
// next. A search takes two stages: the modal search window yields a RecordSearch, and the record
// table then shows its hits.
template <typename Window> Window &windowOf(QWidget *main)
{
    auto *window = main ? main->findChild<Window *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return window ? *window : *new Window(main);
}

} // namespace

void Datenbearbeiten1Click(QWidget *main)
{
    windowOf<Tbearbeiten>(main).Datenbearbeiten1Click();
}

void Energiesuchen1Click(QWidget *main)
{
    TForm11 &search = windowOf<TForm11>(main);
    recordTableState().CurrentRecordNumber = 0;
    // Drops the choice of an earlier run, so that chosen() below holds a value just when the user
    // started a search this time; closing the window leaves it empty and no table opens.
    search.prepare();
    kz::datafiles::showBookWindow(search, DialogMode::Modal);
    if (search.chosen())
        runRecordSearch(windowOf<Tbearbeiten>(main), *search.chosen());
}

void StammdatenEnergie1Click(QWidget *main)
{
    windowOf<TForm18>(main).openWindow();
}

void registerRecordCommands(kz::CommandRegistry &registry)
{
    // Data entry waits for the entry window of the book's medium.
    registry.add({"Datenerweitern1", "Datenerweitern1Click",
                  [](MainWindowLink &main) { Datenerweitern1Click(main.widget()); },
                  [] { return hasEntryWindow(kz::datafiles::fileHelpers().ActiveMedium); }});
    registry.add({"Datenbearbeiten1",
                  "Datenbearbeiten1Click",
                  [](MainWindowLink &main) { Datenbearbeiten1Click(main.widget()); },
                  {}});
    registry.add({"Energiesuchen1",
                  "Energiesuchen1Click",
                  [](MainWindowLink &main) { Energiesuchen1Click(main.widget()); },
                  {}});
    registry.add({"StammdatenEnergie1",
                  "StammdatenEnergie1Click",
                  [](MainWindowLink &main) { StammdatenEnergie1Click(main.widget()); },
                  {}});
}

} // namespace kz::records
