// SPDX-License-Identifier: GPL-3.0-or-later
// The hooks through which the caption editors, the decimal-places window and
// the windows that open them reach the main window.
#include "shell/main_window.h"

#include "calculation/windows/all_years_window.h"
#include "calculation/windows/calculation_commands.h"

#include "captions/caption_hooks.h"
#include "captions/caption_labels.h"
#include "captions/captions_state.h"
#include "captions/windows/caption_commands.h"
#include "captions/windows/caption_editor_window.h"
#include "datafiles/file_helpers.h"
#include "datafiles/options_record.h"
#include "household/windows/household_hooks.h"
#include "records/windows/entry_hooks.h"
#include "records/windows/supplier_window.h"
#include "shell/shell_state.h"

#include <QApplication>
#include <QLabel>

namespace kz::shell {

namespace {

namespace df = kz::datafiles;
namespace cap = kz::captions;

// The window of class `window` ("Teing_strom") among the main window's.
QWidget *windowOfClass(TForm1 *form, const QString &window)
{
    // className() includes the namespace, so "kz::records::Teing_strom" is found by its ending
    // "::Teing_strom". The colons in the suffix keep a longer class name such as "MyTeing_strom"
    // from matching.
    const QString suffix = QStringLiteral("::") + window;
    // Direct children only: a window whose parent is another window is not found. With two of the
    // same class the first one is taken.
    for (QWidget *w : form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = QLatin1String(w->metaObject()->className());
        if (name == window || name.endsWith(suffix))
            return w;
    }
    return nullptr;
}

} // namespace

// Fills the hook records of the caption, record, supplier and household windows. The lambdas
// capture nothing and look up the main window at each call.
void TForm1::installCaptionHooks()
{
    cap::CaptionHooks &hooks = cap::captionHooks();
    hooks.refreshMainWindow = [] {
        if (TForm1 *form = mainForm())
            form->Dateieneinlesen();
    };
    // A new caption reaches a window that already exists. A dynamic_cast of nullptr gives nullptr,
    // so no main window, no such window and a window that is no CaptionLabelTarget all end here
    // without a message.
    hooks.pushLabel = [](const QString &window, const QString &label, const QString &text) {
        TForm1 *form = mainForm();
        QWidget *target = form ? windowOfClass(form, window) : nullptr;
        if (auto *labels = dynamic_cast<cap::CaptionLabelTarget *>(target))
            labels->setCaptionLabel(label, text);
    };
    hooks.rerunPeriodCalculation = [] {
        if (mainForm())
            calculation::Daten_berechnenClick();
    };
    hooks.rerunAllYearsTotals = [] { calculation::openAllYearsTotals(); };
    // This and the recording mode are read from the options at each call, so a changed option
    // shows without installing the hooks again.
    hooks.currencyText = [] { return df::fileHelpers().Options.currencyText(); };
    hooks.phRecordingMode = [] { return df::fileHelpers().Options.phRecordingMode(); };

    // The waiting buttons of the data windows.
    records::RecordWindowHooks &entry = records::recordWindowHooks();
    entry.openCaptionEditor = [](const QString &medium) {
        TForm1 *form = mainForm();
        cap::CaptionEditorWindow *editor = form ? cap::captionEditorFor(form, medium) : nullptr;
        if (!editor)
            return;
        // The flag is 1 only while Menuetexte_einlesen runs; code that depends on it must read it
        // before that call returns.
        cap::captionsState().OpenedFromDataWindow = 1;
        editor->Menuetexte_einlesen();
        cap::captionsState().OpenedFromDataWindow = 0;
    };
    entry.openDecimalPlaces = [] {
        if (TForm1 *form = mainForm()) {
            // Set before the command so that it is already 1 while the command runs. This hook
            // does not set it back.
            shellState().NestedDialog = 1;
            cap::EinstellungNachkommastellen1Click(*form);
        }
    };
    records::SupplierWindowHooks &supplier = records::supplierWindowHooks();
    supplier.openCaptionEditor = [] {
        if (TForm1 *form = mainForm())
            cap::EingabefeldbeschreibungEnergie1Click(*form);
    };
    supplier.openDecimalPlaces = [] {
        if (TForm1 *form = mainForm()) {
            shellState().NestedDialog = 1;
            cap::EinstellungNachkommastellen1Click(*form);
        }
        // Tells the supplier window how the flag stands after the command: true while it is still
        // 1, false once something has changed it in the meantime.
        return shellState().NestedDialog == 1;
    };
    household::householdHooks().openCaptionEditor = [] {
        if (TForm1 *form = mainForm()) {
            // Here the flag covers the whole command, which finds the editor itself, and not just
            // the reading of the texts as in the record windows' hook.
            cap::captionsState().OpenedFromDataWindow = 1;
            cap::EingabefeldbeschreibungenfrjhrlicheAusgaben1Click(*form);
            cap::captionsState().OpenedFromDataWindow = 0;
        }
    };
}

} // namespace kz::shell
