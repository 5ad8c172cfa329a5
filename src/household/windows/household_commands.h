// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QObject;
class QString;
class QWidget;

namespace kz {
class CommandRegistry;
}

// The main window's commands of the general costs and appointments, and the
// one window of each kind for the run (made at start-up, or on first use
// with the main window as owner).
namespace kz::household {

// The main window's commands of the general costs, the appointments, the
// backup and the scanned documents.
void registerHouseholdCommands(kz::CommandRegistry &registry);

class TForm17;
class TForm20;
class Tk_aendern;
class Tk_bearbeiten;
class TTermi;
class TTerm_anz;

TForm17 &costEntryWindow();
Tk_aendern &costChangeWindow();
Tk_bearbeiten &costTableWindow();
TForm20 &costSearchWindow();
TTermi &appointmentWindow();
TTerm_anz &appointmentTableWindow();

// The start-up factories.
QObject *createTForm17(QWidget *owner);
QObject *createTk_aendern(QWidget *owner);
QObject *createTk_bearbeiten(QWidget *owner);
QObject *createTForm20(QWidget *owner);
QObject *createTTermi(QWidget *owner);
QObject *createTTerm_anz(QWidget *owner);
// Every window made here, gone (tests).
void releaseHouseholdWindows();

// "Allgemeine Kosten erfassen".
void Erfassenweitererjhrlicherkosten1Click();
// "Allgemeine Kosten bearbeiten ": the table with every cost, or the message
// that there is none.
void AllgemeineKostenbearbeiten1Click();
// "Allgem. Kosten suchen".
void AllgemKostensuchen1Click();
// The general-cost totals' double-click: the table with the costs whose
// Rubrik is `item` in any a-z spelling, every year; "Keine Daten vorhanden"
// when there is none.
void searchCostsOfItem(const QString &item);
// "Allgemeine Kosten löschen": asks, and on "Ja" empties the cost file.
void deleteAllCosts(QWidget *parent);
// "Termine erfassen": the appointment window on its entry page.
void ermineerfassen1Click();
// "Termine anzeigen/bearbeiten".
void ermineanzeigenbearbeiten1Click();
// Counts the appointments and extends the window's pick lists; a missing
// "Termin.trm" is created empty.
void Termin_lesen();
void Termin_anlegen();
// The appointment overview's double-click: record `recordNumber` on the edit page.
void openAppointmentOfOverview(int recordNumber);

// Shows the cost table without touching the main window's flags.
void showCostTable(Tk_bearbeiten &table);
// Shows the appointment window by the dialog protocol; `aboveModal` lets it
// take input while a modal window stays open behind it.
void showAppointmentWindow(TTermi &window, bool aboveModal);

} // namespace kz::household
