// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's caption and decimal-place commands, and the hooks
// through which the caption editors, the decimal-places window and the
// windows that open them reach the main window.
#include "shell/main_window.h"

#include "calculation/windows/all_years_window.h"

#include "captions/caption_hooks.h"
#include "captions/caption_labels.h"
#include "captions/captions_state.h"
#include "captions/windows/caption_editor_window.h"
#include "captions/windows/decimal_places_window.h"
#include "captions/windows/field_caption_windows.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/options_record.h"
#include "household/windows/household_hooks.h"
#include "platform/dialogs.h"
#include "records/windows/entry_hooks.h"
#include "records/windows/supplier_window.h"
#include "shell/shell_state.h"

#include <QApplication>
#include <QLabel>

namespace kz::shell {

namespace {

namespace df = kz::datafiles;
namespace cap = kz::captions;

// The window made at start-up, or made now when a test runs without them.
template <typename Window> Window *ownWindow(TForm1 *form)
{
    auto *window = form->findChild<Window *>(QString(), Qt::FindDirectChildrenOnly);
    return window ? window : new Window(form);
}

// The caption editor of the active book, or nullptr for a medium without one.
cap::CaptionEditorWindow *captionEditorFor(TForm1 *form, const QString &medium)
{
    const auto *m = df::mediumForName(medium);
    if (!m || m->id == df::Medium::WasteWater)
        return nullptr;
    switch (m->captionFamily) {
    case df::FieldFamily::Energy:
        return ownWindow<cap::TForm25>(form);
    case df::FieldFamily::Water:
        return ownWindow<cap::TForm26>(form);
    case df::FieldFamily::OilPellet:
        return ownWindow<cap::TForm27>(form);
    case df::FieldFamily::Photovoltaics:
        break;
    }
    return ownWindow<cap::TPV_aen>(form);
}

// The window of class `window` ("Teing_strom") among the main window's.
QWidget *windowOfClass(TForm1 *form, const QString &window)
{
    const QString suffix = QStringLiteral("::") + window;
    for (QWidget *w : form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = QLatin1String(w->metaObject()->className());
        if (name == window || name.endsWith(suffix))
            return w;
    }
    return nullptr;
}

void runOilPelletEditor()
{
    if (TForm1 *form = mainForm())
        ownWindow<cap::TForm27>(form)->Menuetexte_einlesen();
}

} // namespace

void TForm1::EinstellungNachkommastellen1Click()
{
    ShellState &st = shellState();
    auto *window = ownWindow<cap::TDisplay>(this);
    window->openOilPelletEditor = runOilPelletEditor;
    st.DialogOpen = 1;
    hideView();
    window->load(df::fileHelpers().ActiveMedium);
    kz::ui::execModal(*window);
    // Opened from another dialog, that dialog refreshes the main window.
    const bool nested = st.NestedDialog == 1;
    st.NestedDialog = 0;
    st.DialogOpen = 0;
    restoreView();
    if (!nested)
        Dateieneinlesen();
}

void TForm1::EingabefeldbeschreibungKolvanderig1Click()
{
    ShellState &st = shellState();
    cap::CaptionEditorWindow *editor = captionEditorFor(this, df::fileHelpers().ActiveMedium);
    if (!editor)
        return; // a waste-water book has no editor: the main window stays as it is
    st.DialogOpen = 1;
    hideView();
    editor->Menuetexte_einlesen();
    st.DialogOpen = 0;
    restoreView();
}

void TForm1::EingabefeldbeschreibungEnergie1Click()
{
    ShellState &st = shellState();
    auto *window = ownWindow<cap::TForm19>(this);
    window->openOilPelletEditor = runOilPelletEditor;
    st.DialogOpen = 1;
    hideView();
    window->openWindow();
    st.DialogOpen = 0;
    restoreView();
}

void TForm1::EingabefeldbeschreibungenfrjhrlicheAusgaben1Click()
{
    ShellState &st = shellState();
    auto *window = ownWindow<cap::TForm16>(this);
    st.DialogOpen = 1;
    hideView();
    window->openWindow();
    st.DialogOpen = 0;
    restoreView();
}

void TForm1::installCaptionHooks()
{
    cap::CaptionHooks &hooks = cap::captionHooks();
    hooks.refreshMainWindow = [] {
        if (TForm1 *form = mainForm())
            form->Dateieneinlesen();
    };
    hooks.pushLabel = [](const QString &window, const QString &label, const QString &text) {
        TForm1 *form = mainForm();
        QWidget *target = form ? windowOfClass(form, window) : nullptr;
        if (auto *labels = dynamic_cast<cap::CaptionLabelTarget *>(target))
            labels->setCaptionLabel(label, text);
    };
    hooks.rerunPeriodCalculation = [] {
        if (TForm1 *form = mainForm())
            form->Daten_berechnenClick();
    };
    hooks.rerunAllYearsTotals = [] { calculation::openAllYearsTotals(); };
    hooks.currencyText = [] { return df::fileHelpers().Options.currencyText(); };
    hooks.phRecordingMode = [] { return records::recordWindowLook().phRecordingMode; };

    // The waiting buttons of the data windows.
    records::RecordWindowHooks &entry = records::recordWindowHooks();
    entry.openCaptionEditor = [](const QString &medium) {
        TForm1 *form = mainForm();
        cap::CaptionEditorWindow *editor = form ? captionEditorFor(form, medium) : nullptr;
        if (!editor)
            return;
        cap::captionsState().OpenedFromDataWindow = 1;
        editor->Menuetexte_einlesen();
        cap::captionsState().OpenedFromDataWindow = 0;
    };
    entry.openDecimalPlaces = [] {
        if (TForm1 *form = mainForm()) {
            shellState().NestedDialog = 1;
            form->EinstellungNachkommastellen1Click();
        }
    };
    records::SupplierWindowHooks &supplier = records::supplierWindowHooks();
    supplier.openCaptionEditor = [] {
        if (TForm1 *form = mainForm())
            form->EingabefeldbeschreibungEnergie1Click();
    };
    supplier.openDecimalPlaces = [] {
        if (TForm1 *form = mainForm()) {
            shellState().NestedDialog = 1;
            form->EinstellungNachkommastellen1Click();
        }
        return shellState().NestedDialog == 1;
    };
    household::householdHooks().openCaptionEditor = [] {
        if (TForm1 *form = mainForm()) {
            cap::captionsState().OpenedFromDataWindow = 1;
            form->EingabefeldbeschreibungenfrjhrlicheAusgaben1Click();
            cap::captionsState().OpenedFromDataWindow = 0;
        }
    };
}

} // namespace kz::shell
