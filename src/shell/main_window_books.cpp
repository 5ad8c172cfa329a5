// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's three quick-select lists and the hooks through which the
// book windows reach the options, the captions and the help.
#include "shell/main_window.h"
#include "shell/settings_logic.h"

#include "captions/caption_record.h"
#include "captions/captions_state.h"
#include "datafiles/book_files.h"
#include "datafiles/book_operations.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/options_record.h"
#include "datafiles/windows/book_window_parts.h"
#include "grid/windows/filter_grid.h"
#include "platform/dialogs.h"
#include "shell/shell_state.h"

#include <QListWidget>

using kz::datafiles::FieldFamily;

namespace kz::shell {

namespace {

namespace df = kz::datafiles;

// Runs as the activeBookChanged hook, so the stored options and the form's BookSettings move to
// the new book in one step. A change that carries no settings leaves the form's BookSettings as
// they were.
void storeActiveBook(const df::ActiveBookChange &change)
{
    kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
    // At most 25 characters of the name are kept: a name of 30 loses its last five.
    o.setActiveBookName(change.name.left(25));
    o.setActiveBookExtension(change.extension);
    o.setActiveMedium(change.medium);
    o.setSupplierDataExtension(change.supplierExtension);
    if (TForm1 *form = mainForm(); form && change.settings)
        form->BookSettings = *change.settings;
}

// The captions are read for the recording mode the options hold at this moment, so a new mode has
// to be stored before this is called.
void loadInputCaptions(const QString &medium)
{
    kz::captions::captionsState().CaptionFileBase = medium;
    kz::captions::readCaptionsOfMedium(medium, kz::datafiles::fileHelpers().Options.phRecordingMode());
}

// The amount field of heating-oil and pellet books is captioned by how the
// book is recorded.
void storeRecordingMode(std::int32_t mode, const QString &medium)
{
    // The mode goes into the options first, so that opt_speichern below finds it there. A failed
    // caption write is reported but does not stop the options from being saved; without a main
    // window that save is left out.
    kz::datafiles::fileHelpers().Options.setPhRecordingMode(mode);
    TForm1 *form = mainForm();
    if (const auto written = storeRecordingModeCaption(mode, medium); !written)
        kz::ui::error(written.error, {}, form);
    if (form)
        form->opt_speichern();
}

QString unknownMediumMessage(const QString &fileName)
{
    return QStringLiteral(" Die Datei  >  ") + fileName +
           QStringLiteral("  <  gehört zu keiner Energieart \n und kann nicht ausgewählt werden.  ");
}

} // namespace

// The hooks capture no window. Those that need one ask mainForm() at the moment of the call, so
// they can be installed independently of a particular window, and showHelp does nothing while
// there is none.
void TForm1::installBookHooks()
{
    df::BookOperationHooks &hooks = df::bookOperationHooks();
    hooks.activeBookChanged = storeActiveBook;
    hooks.energyViewChosen = [] { kz::datafiles::fileHelpers().Options.setMainViewMode(1); };
    hooks.loadInputCaptions = loadInputCaptions;
    hooks.recordingModeChosen = storeRecordingMode;
    hooks.showHelp = [](int context) {
        if (TForm1 *form = mainForm())
            form->showHelp(context);
    };
}

// ---- quick select -------------------------------------------------------------------

void TForm1::ListBox1Click()
{
    quickSelectClick(ListBox1);
}

void TForm1::ListBox2Click()
{
    quickSelectClick(ListBox2);
}

void TForm1::ListBox3Click()
{
    quickSelectClick(ListBox3);
}

// Options and book settings are read again before the switch, so it starts from what is stored.
void TForm1::quickSelectClick(QListWidget *box)
{
    auto &fh = df::fileHelpers();
    readOptions();
    readActiveBookSettings();
    // Without a current row the name stays empty, the item is not touched, and only the lists are
    // filled again.
    const QString fileName = box->currentRow() >= 0 ? box->currentItem()->text().trimmed() : QString();
    if (!fileName.isEmpty()) {
        // The extension alone decides the medium. An unknown one is turned down before switchBook
        // is called, so the active book stays.
        if (!df::mediumForExtension(df::splitBookFileName(fileName).extension)) {
            kz::ui::information(unknownMediumMessage(fileName), {}, this);
        } else if (const df::SwitchBookResult switched = df::switchBook(fileName); !switched) {
            df::showNotice(switched, this);
        } else {
            df::ReadBookAndFillPickLists();
            Dateieneinlesen();
            ShellState &st = shellState();
            // ActiveMedium is read after the switch and so names the new book's medium: "Strom"
            // would give ">Strom<".
            st.MediumTitleText = u'>' + fh.ActiveMedium + u'<';
            // The entry command's caption as the quick select words it.
            if (const auto *medium = df::mediumForName(fh.ActiveMedium))
                setMenuCaption("Datenerweitern1", medium->quickSelectEntryCaption);
            loadInputCaptions(fh.ActiveMedium);
            fitColumnWidths();
        }
    }
    // Reached on every path, also after a refused or failed switch.
    fillQuickSelect();
}

} // namespace kz::shell
