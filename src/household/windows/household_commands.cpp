// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/windows/household_commands.h"

#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/file_helpers.h"
#include "household/appointment_logic.h"
#include "household/cost_logic.h"
#include "household/cost_search.h"
#include "household/household_state.h"
#include "household/windows/appointment_windows.h"
#include "household/windows/backup_window.h"
#include "household/windows/cost_table_window.h"
#include "household/windows/cost_windows.h"
#include "household/windows/household_hooks.h"
#include "household/windows/scan_window.h"
#include "household/windows/window_parts.h"
#include "platform/command_registry.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "records/record_table_logic.h"

#include "platform/widgets/date_edit.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>

namespace kz::household {

namespace df = kz::datafiles;

namespace {

// The windows belong to their Qt parents. A QPointer turns null when its window is destroyed, so a
// slot never keeps a dangling pointer, whoever deleted the window.
struct Windows
{
    QPointer<TForm17> entry;
    QPointer<Tk_aendern> change;
    QPointer<Tk_bearbeiten> table;
    QPointer<TForm20> search;
    QPointer<TTermi> appointment;
    QPointer<TTerm_anz> appointmentTable;
};

Windows &windows()
{
    static Windows w;
    return w;
}

// Makes the window on first use, and again if it was destroyed since. The reference is good only
// until the window is deleted, so callers should fetch it anew and not store it.
template <typename W> W &windowOf(QPointer<W> &slot)
{
    if (!slot)
        slot = new W(kz::mainWidget());
    return *slot;
}

// Replaces the slot's window by a new one under the given owner. The old one is deleted first,
// which ends any reference taken from it; deleting an empty slot does nothing.
template <typename W> QObject *recreate(QPointer<W> &slot, QWidget *owner)
{
    delete slot.data();
    slot = new W(owner);
    return slot.data();
}

const QString kDeleteAllQuestion =
    QStringLiteral("Wollen Sie die Datei  >  Allgemeine Kosten.kst  <  wirklich  l ö s c h e n  ??");

} // namespace

TForm17 &costEntryWindow()
{
    return windowOf(windows().entry);
}
Tk_aendern &costChangeWindow()
{
    return windowOf(windows().change);
}
Tk_bearbeiten &costTableWindow()
{
    return windowOf(windows().table);
}
TForm20 &costSearchWindow()
{
    return windowOf(windows().search);
}
TTermi &appointmentWindow()
{
    return windowOf(windows().appointment);
}
TTerm_anz &appointmentTableWindow()
{
    return windowOf(windows().appointmentTable);
}

QObject *createTForm17(QWidget *owner)
{
    return recreate(windows().entry, owner);
}
QObject *createTk_aendern(QWidget *owner)
{
    return recreate(windows().change, owner);
}
QObject *createTk_bearbeiten(QWidget *owner)
{
    return recreate(windows().table, owner);
}
QObject *createTForm20(QWidget *owner)
{
    return recreate(windows().search, owner);
}
QObject *createTTermi(QWidget *owner)
{
    return recreate(windows().appointment, owner);
}
QObject *createTTerm_anz(QWidget *owner)
{
    return recreate(windows().appointmentTable, owner);
}

// Deleting clears the QPointers by itself, so a second call does nothing and the next accessor
// call makes a new window.
void releaseHouseholdWindows()
{
    Windows &w = windows();
    delete w.entry.data();
    delete w.change.data();
    delete w.table.data();
    delete w.search.data();
    delete w.appointment.data();
    delete w.appointmentTable.data();
}

void Erfassenweitererjhrlicherkosten1Click()
{
    costEntryWindow().openWindow();
}

void AllgemeineKostenbearbeiten1Click()
{
    Tk_bearbeiten &table = costTableWindow();
    table.prepare();
    // Called here for the record count it leaves in fileHelpers(); the returned records are not
    // used.
    df::ReadCostRecords();
    if (df::fileHelpers().CostRecordCount < 1) {
        // The table may still be open from before, for example when its last cost was just deleted
        // in the change window.
        table.hide();
        kz::ui::information(kNoCostsMessage, {}, kz::mainWidget());
        if (MainWindowLink *main = kz::mainWindow())
            main->restoreView();
        return;
    }
    table.daten_ansehen();
    showCostTable(table);
}

void showCostTable(Tk_bearbeiten &table)
{
    showTable(table, *table.FilterGrid1, false);
}

void AllgemKostensuchen1Click()
{
    costSearchWindow().openWindow();
}

// Does the work of the search window without opening it: the criteria are filled in here and the
// result goes straight to the table.
void searchCostsOfItem(const QString &item)
{
    CostSearchCriteria criteria;
    criteria.SearchField = 1;
    criteria.ExactSearch = true;
    // A longer item is cut to the length of a search term, so only its beginning takes part in the
    // search.
    criteria.ActiveAccount = item.left(kSearchTermLength);
    // suchenlauf() takes no arguments, so the criteria must stand in the shared state before it
    // runs. They replace those of an earlier search.
    householdState().Search = criteria;
    Tk_bearbeiten &table = costTableWindow();
    table.prepare();
    // An empty item skips the search altogether and ends in the message, just like a search
    // without a hit.
    if (!item.isEmpty() && table.suchenlauf()) {
        showCostTable(table);
        return;
    }
    kz::ui::information(kz::records::kNoDataMessage, {}, kz::mainWidget());
}

void deleteAllCosts(QWidget *parent)
{
    if (!kz::ui::confirmYesAbort(kDeleteAllQuestion, {}, parent))
        return;
    // Reached only after a yes. Creating the cost file anew is what removes the costs; a failure
    // is reported above the given parent.
    if (const auto written = df::CreateCostFile(); !written)
        kz::ui::error(written.error, {}, parent);
}

void Termin_anlegen()
{
    if (const auto created = df::CreateAppointmentFile(); !created)
        kz::ui::error(created.error, {}, kz::mainWidget());
}

void Termin_lesen()
{
    if (!kz::recordfile::exists(df::appointmentFilePath())) {
        Termin_anlegen();
        return;
    }
    const auto records = readAppointments();
    if (!records) {
        // A file that is too large gets its own message here; with other read failures the
        // function returns without one. In both cases the pick lists and the count stay as they
        // were.
        if (kz::recordfile::tooLarge(df::appointmentFilePath()))
            kz::ui::error(kz::recordfile::tooLargeText(df::appointmentFilePath()));
        return;
    }
    // Makes the appointment window if there is none yet, so reading the file can also create the
    // window.
    appointmentWindow().addPickTexts(*records);
    df::fileHelpers().AppointmentCount = std::int32_t(records->size());
}

void showAppointmentWindow(TTermi &window, bool aboveModal)
{
    // Set on each opening, with false too, because the window is reused and may last have been
    // opened above a modal one. It comes before the showing.
    takeInputAboveModal(window, aboveModal);
    if (MainWindowLink *main = kz::mainWindow())
        main->showDialog(window, DialogMode::Modeless);
    else
        window.show();
}

namespace {

// Termin_lesen goes first, because Label20 shows the count it leaves and the pick lists should be
// complete when the window appears.
void openAppointmentEntry(bool aboveModal)
{
    Termin_lesen();
    TTermi &window = appointmentWindow();
    window.prepare();
    window.PageControl1->setCurrentWidget(window.Entry.page);
    window.Label20->setText(QString::number(df::fileHelpers().AppointmentCount));
    showAppointmentWindow(window, aboveModal);
}

} // namespace

void ermineerfassen1Click()
{
    openAppointmentEntry(false);
}

// The entry fields are filled before the window is opened, so neither addPickTexts() nor prepare()
// may clear them. The cost window's pointer is not used.
void handCostToAppointment(QWidget *, const QString &description, const QString &payee, const QString &date)
{
    TTermi &window = appointmentWindow();
    const auto &owner = householdHooks().ownerName;
    // Without the hook the name field is emptied, so no name from an earlier hand-over remains.
    window.Entry.texts[0]->setCurrentText(owner ? owner() : QString());
    window.Entry.texts[1]->setCurrentText(description);
    window.Entry.texts[2]->setCurrentText(payee);
    window.Entry.date->setText(date);
    openAppointmentEntry(true);
}

void ermineanzeigenbearbeiten1Click()
{
    TTerm_anz &table = appointmentTableWindow();
    // A false result means there is no table to show, and the window is left alone.
    if (!table.daten_ansehen())
        return;
    showTable(table, *table.FilterGrid1, true);
}

void openAppointmentOfOverview(int recordNumber)
{
    auto &state = householdState();
    // The cost change window browses with this same number, so it must be set before ausgeben()
    // reads it.
    state.CurrentRecordNumber = recordNumber;
    // A negative count stands for a failed look at the file; the earlier count is then kept.
    if (const qsizetype n = kz::recordfile::count(df::appointmentFilePath(), AppointmentRecord::kSize); n >= 0)
        state.AppointmentCount = std::int32_t(n);
    TTermi &window = appointmentWindow();
    window.prepare();
    window.ausgeben();
}

void registerHouseholdCommands(kz::CommandRegistry &registry)
{
    // Each entry ties a menu item's name and its handler's name to a function. The lambdas drop
    // the link they receive, since the handlers get the main window through kz::mainWindow().
    registry.add({"Erfassenweitererjhrlicherkosten1",
                  "Erfassenweitererjhrlicherkosten1Click",
                  [](MainWindowLink &) { Erfassenweitererjhrlicherkosten1Click(); },
                  {}});
    registry.add({"AllgemeineKostenbearbeiten1",
                  "AllgemeineKostenbearbeiten1Click",
                  [](MainWindowLink &) { AllgemeineKostenbearbeiten1Click(); },
                  {}});
    registry.add(
        {"AllgemKostensuchen1", "AllgemKostensuchen1Click", [](MainWindowLink &) { AllgemKostensuchen1Click(); }, {}});
    registry.add({"ermineerfassen1", "ermineerfassen1Click", [](MainWindowLink &) { ermineerfassen1Click(); }, {}});
    registry.add({"Datensicherung1", "Datensicherung1Click", [](MainWindowLink &) { Datensicherung1Click(); }, {}});
    registry.add(
        {"Dokumentescannen1", "Dokumentescannen1Click", [](MainWindowLink &) { Dokumentescannen1Click(); }, {}});
}

} // namespace kz::household
