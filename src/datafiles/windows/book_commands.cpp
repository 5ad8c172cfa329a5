// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/windows/book_commands.h"

#include "datafiles/book_operations.h"
#include "datafiles/windows/create_book_window.h"
#include "datafiles/windows/delete_book_window.h"
#include "datafiles/windows/rename_book_window.h"
#include "datafiles/windows/switch_book_window.h"
#include "platform/command_registry.h"
#include "platform/main_window_link.h"

#include <QPushButton>

namespace kz::datafiles {

namespace {

// The action button comes on once a book is picked.
template <typename Window> void showNewBookWindow(kz::MainWindowLink &main, Window &window)
{
    // The look is set while the window is still hidden, so it first appears in its final colours.
    window.applyLook();
    // Button1 is declared by each window class and not by BookDialog, so this helper is a template
    // and not a function taking the base class.
    window.Button1->setEnabled(false);
    main.showDialog(window, kz::DialogMode::Modal);
}

} // namespace

void Dateianlegen1Click(kz::MainWindowLink &main)
{
    QWidget *owner = main.widget();
    // The empty name matches a child of any name, so the type alone decides. The window found is
    // the one an earlier call made; the main window owns it as its parent.
    auto *window = owner->findChild<TAnlegen *>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new TAnlegen(owner);
    // A reused window still holds the last medium and name, which this clears; on the first call
    // it repeats what the constructor did.
    window->prepare();
    window->applyLook();
    main.readActiveBookSettings();
    main.showDialog(*window, kz::DialogMode::Modal);
}

void Dateiwechseln1Click(kz::MainWindowLink &main)
{
    // The window lives on the stack and is destroyed when this function returns, so it must be
    // shown modally.
    TWechseln window(TWechseln::Mode::Switch, main.widget());
    window.Button1->setText(QStringLiteral("Wechseln >>"));
    showNewBookWindow(main, window);
}

void Datendateilschen1Click(kz::MainWindowLink &main)
{
    Tloeschen window(main.widget());
    showNewBookWindow(main, window);
}

void Energielisteumbenennen1Click(kz::MainWindowLink &main)
{
    TForm23 window(main.widget());
    showNewBookWindow(main, window);
}

void registerBookCommands(kz::CommandRegistry &registry)
{
    registry.add({"Dateiwechseln1", "Dateiwechseln1Click", Dateiwechseln1Click, {}});
    registry.add({"Dateianlegen1", "Dateianlegen1Click", Dateianlegen1Click, {}});
    registry.add({"Datendateilschen1", "Datendateilschen1Click", Datendateilschen1Click, {}});
    registry.add({"Energielisteumbenennen1", "Energielisteumbenennen1Click", Energielisteumbenennen1Click, {}});
}

} // namespace kz::datafiles
