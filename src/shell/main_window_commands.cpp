// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's period calculation and its printout (both on the months
// the refresh left), the data screen's double-click, and the hooks through
// which the subsystems' windows take the options and the main window's commands.
#include "shell/main_window.h"

#include "calculation/windows/all_years_window.h"
#include "calculation/windows/appliance_window.h"
#include "calculation/windows/general_cost_window.h"
#include "calculation/windows/result_window.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/compare_window.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/options_record.h"
#include "datafiles/settings_files.h"
#include "datafiles/windows/book_window_parts.h"
#include "grid/windows/filter_grid.h"
#include "household/backup_hooks.h"
#include "household/windows/backup_window.h"
#include "household/windows/household_commands.h"
#include "household/windows/scan_window.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "printing/layout_editor.h"
#include "printing/windows/all_years_printout.h"
#include "printing/windows/appointment_printout.h"
#include "printing/windows/configured_commands.h"
#include "printing/windows/period_printout.h"
#include "printing/windows/printer_settings_window.h"
#include "printing/windows/printing_state.h"
#include "records/record_table_logic.h"
#include "records/windows/entry_dispatch.h"
#include "records/windows/entry_hooks.h"
#include "records/windows/record_commands.h"
#include "records/windows/record_table.h"
#include "records/windows/search_window.h"
#include "records/windows/supplier_window.h"
#include "shell/shell_state.h"
#include "shell/styles.h"

#include <QLabel>
#include <QPalette>

namespace kz::shell {

namespace {

namespace df = kz::datafiles;

// Read anew on each call, so a caller sees the options as they stand at that moment. The braces
// fill BackupOptions by position: the four getters have to stay in the order of its members, as
// two values swapped could still compile.
household::BackupOptions backupOptions()
{
    const kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
    return {o.backupFolder(), o.autoBackupOnExit(), o.autoBackupChecked(), o.documentsFolder()};
}

} // namespace

// Hands the other libraries their way back to this window. The lambdas capture nothing; those that
// need the window ask mainForm() when they run, so a call that comes while there is no main window
// ends without effect instead of using a stale pointer.
void TForm1::installWindowHooks()
{
    records::RecordWindowHooks &entry = records::recordWindowHooks();
    entry.readBookSettings = [] {
        if (TForm1 *form = mainForm())
            form->readActiveBookSettings();
    };
    // The flag passed in is ignored; the supplier data opens the same way for both values.
    entry.openSupplierData = [](bool) {
        if (TForm1 *form = mainForm())
            records::StammdatenEnergie1Click(form);
    };
    entry.showRecordTable = [] {
        if (TForm1 *form = mainForm())
            records::Datenbearbeiten1Click(form);
    };
    entry.showStatus = [](const QString &text, bool red) {
        TForm1 *form = mainForm();
        if (!form || !form->StatusPanels[0])
            return;
        QLabel *panel = form->StatusPanels[0];
        panel->setText(text);
        QPalette palette = panel->palette();
        // The colour is set for both values of red, because the label keeps its palette between
        // calls: a plain message after a red one has to bring back the window's own text colour.
        palette.setColor(QPalette::WindowText, red ? QColor(Qt::red) : form->palette().color(QPalette::WindowText));
        panel->setPalette(palette);
    };

    records::RecordTableHooks &table = records::recordTableHooks();
    // The family passed in is not used. The answer goes by the name of the active medium, which
    // the refresh sets from the book's extension.
    table.hasChangeWindow = [](df::MediumFamily) { return records::hasChangeWindow(df::fileHelpers().ActiveMedium); };
    table.openRecord = [](int recordNumber, df::MediumFamily) {
        if (TForm1 *form = mainForm())
            records::openChangeWindowForActiveBook(form, recordNumber, records::recordTableState().SearchMode);
    };

    records::SupplierWindowHooks &supplier = records::supplierWindowHooks();
    // The options keep the supplier extension the save derived from the book.
    supplier.supplierDataWritten = [](const df::SupplierDataRecord &) {
        kz::datafiles::fileHelpers().Options.setSupplierDataExtension(df::fileHelpers().SupplierDataExtension);
    };

    household::BackupHooks &house = household::backupHooks();
    // The options in memory are the file's: every change is saved at once.
    house.options = backupOptions;
    // Writes back the same four values that backupOptions reads; a member added to BackupOptions
    // has to be added in both places, or a change to it is lost here.
    house.setOptions = [](const household::BackupOptions &options) {
        kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
        o.setBackupFolder(options.BackupFolder);
        o.setAutoBackupOnExit(options.AutoBackupOnExit);
        o.setAutoBackupChecked(options.AutoBackupChecked);
        o.setDocumentsFolder(options.DocumentsFolder);
    };
    house.writeBookSettings = [] {
        // Without a window or an active book there is nothing to write. A failed write is shown
        // over the main window and not reported to the caller, since the hook returns nothing.
        if (TForm1 *form = mainForm(); form && !df::fileHelpers().ActiveBookName.isEmpty())
            if (const auto written = df::WriteBookSettings(form->BookSettings); !written)
                kz::ui::error(written.error, {}, form);
    };
    house.applyStyle = [] { style_lesen(); };

    printing::registerPeriodPrintout([] {
        const kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
        return printing::PrintoutOptions{o.currencyText(), o.phRecordingMode(), o.waterWithWasteWater()};
    });
    printing::registerAllYearsPrintout();
    printing::registerConfiguredPrintouts();
    printing::setWaterOptionsLink({[] { return kz::datafiles::fileHelpers().Options.waterLayoutMode(); },
                                   [](std::int32_t mode) {
                                       // The new mode is in memory before the save runs, so a
                                       // false result means that the save failed, not that the
                                       // mode was refused.
                                       kz::datafiles::fileHelpers().Options.setWaterLayoutMode(mode);
                                       return bool(kz::datafiles::opt_speichern());
                                   },
                                   [] { return kz::datafiles::fileHelpers().Options.waterWithWasteWater() == 1; }});
    printing::registerAppointmentPrintout([] { return kz::datafiles::fileHelpers().Options.appointmentCaptions(); });
    installHouseholdHooks();
    installCaptionHooks();
}

// In data-screen mode a year row opens that year's result table; the
// "Summen" row and a row that names no year open nothing. The appointment
// rows open with the appointment window.
void TForm1::FilterGrid1DblClick()
{
    // Row numbers start with the heading rows: with one fixed row, row 0 ends here and row 1 is
    // the first that can open something.
    if (FilterGrid1->Row() < FilterGrid1->FixedRows())
        return;
    const QString first = FilterGrid1->Cells(0, FilterGrid1->Row()).trimmed();
    // The same mode decides in buildMainView what fills the grid, so it also tells what the first
    // column holds: a year in mode 1, an appointment's record number in mode 2.
    switch (kz::datafiles::fileHelpers().Options.mainViewMode()) {
    case 1:
        calculation::openYearResult(first);
        break;
    case 2:
        hideView();
        household::openAppointmentOfOverview(records::recordNumberOfText(first));
        break;
    default:
        break;
    }
}

} // namespace kz::shell
