// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/windows/caption_commands.h"

#include "captions/windows/caption_editor_window.h"
#include "captions/windows/decimal_places_window.h"
#include "captions/windows/field_caption_windows.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "platform/command_registry.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"

#include <QWidget>

namespace kz::captions {

namespace {

namespace df = kz::datafiles;

// The window made at start-up, or made now when a test runs without them.
template <typename Window> Window *ownWindow(QWidget *owner)
{
    // Only direct children count, so a window of the same type that belongs to another child is
    // not picked up.
    auto *window = owner->findChild<Window *>(QString(), Qt::FindDirectChildrenOnly);
    return window ? window : new Window(owner);
}

// Handed as a callback to the windows that may need the heating oil and pellet captions edited
// first. Without a main widget it does nothing.
void runOilPelletEditor()
{
    if (QWidget *owner = kz::mainWidget())
        ownWindow<TForm27>(owner)->Menuetexte_einlesen();
}

} // namespace

CaptionEditorWindow *captionEditorFor(QWidget *owner, const QString &medium)
{
    const auto *m = df::mediumForName(medium);
    // Waste water is sorted out by its id before the family is looked at, so the switch never
    // chooses an editor for it. An unknown medium also gives a null pointer, which callers must
    // check.
    if (!m || m->id == df::Medium::WasteWater)
        return nullptr;
    switch (m->captionFamily) {
    case df::FieldFamily::Energy:
        return ownWindow<TForm25>(owner);
    case df::FieldFamily::Water:
        return ownWindow<TForm26>(owner);
    case df::FieldFamily::OilPellet:
        return ownWindow<TForm27>(owner);
    case df::FieldFamily::Photovoltaics:
        // Leaves the switch for the return below it, so every path through the function returns a
        // value.
        break;
    }
    return ownWindow<TPV_aen>(owner);
}

void EinstellungNachkommastellen1Click(kz::MainWindowLink &main)
{
    auto *window = ownWindow<TDisplay>(main.widget());
    // Set before the window is loaded and shown, so the callback is in place whenever the window
    // asks for it.
    window->openOilPelletEditor = runOilPelletEditor;
    main.beginOwnDialog();
    window->load(df::fileHelpers().ActiveMedium);
    kz::ui::execModal(*window);
    // Read before endOwnDialog(), while this dialog is still the open one. The main window reads
    // its files again only when no nested dialog was reported.
    const bool nested = main.takeNestedDialog();
    main.endOwnDialog();
    if (!nested)
        main.Dateieneinlesen();
}

void EingabefeldbeschreibungKolvanderig1Click(kz::MainWindowLink &main)
{
    // Looked up before beginOwnDialog(), so the early return leaves no begin without its end.
    CaptionEditorWindow *editor = captionEditorFor(main.widget(), df::fileHelpers().ActiveMedium);
    if (!editor)
        return; // a waste-water book has no editor: the main window stays as it is
    main.beginOwnDialog();
    editor->Menuetexte_einlesen();
    main.endOwnDialog();
}

void EingabefeldbeschreibungEnergie1Click(kz::MainWindowLink &main)
{
    auto *window = ownWindow<TForm19>(main.widget());
    // The same callback as for the decimal places; a supplier caption reset for heating oil or
    // pellets runs it before filling the fields.
    window->openOilPelletEditor = runOilPelletEditor;
    main.beginOwnDialog();
    window->openWindow();
    main.endOwnDialog();
}

void EingabefeldbeschreibungenfrjhrlicheAusgaben1Click(kz::MainWindowLink &main)
{
    // The general-cost captions do not depend on the active medium, so there is no lookup and no
    // callback here.
    auto *window = ownWindow<TForm16>(main.widget());
    main.beginOwnDialog();
    window->openWindow();
    main.endOwnDialog();
}

// In each entry the first name is the handler's name without "Click". Keep both strings and the
// function in step when renaming one, since the compiler does not check the strings.
void registerCaptionCommands(kz::CommandRegistry &registry)
{
    registry.add(
        {"EinstellungNachkommastellen1", "EinstellungNachkommastellen1Click", EinstellungNachkommastellen1Click, {}});
    registry.add({"EingabefeldbeschreibungKolvanderig1",
                  "EingabefeldbeschreibungKolvanderig1Click",
                  EingabefeldbeschreibungKolvanderig1Click,
                  {}});
    registry.add({"EingabefeldbeschreibungEnergie1",
                  "EingabefeldbeschreibungEnergie1Click",
                  EingabefeldbeschreibungEnergie1Click,
                  {}});
    registry.add({"EingabefeldbeschreibungenfrjhrlicheAusgaben1",
                  "EingabefeldbeschreibungenfrjhrlicheAusgaben1Click",
                  EingabefeldbeschreibungenfrjhrlicheAusgaben1Click,
                  {}});
}

} // namespace kz::captions
