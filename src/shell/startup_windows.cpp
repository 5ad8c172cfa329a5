// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/startup_windows.h"

#include "calculation/windows/all_years_window.h"
#include "calculation/windows/appliance_window.h"
#include "calculation/windows/general_cost_window.h"
#include "calculation/windows/result_window.h"
#include "captions/windows/caption_editor_window.h"
#include "captions/windows/decimal_places_window.h"
#include "captions/windows/field_caption_windows.h"
#include "charts/windows/compare_window.h"
#include "datafiles/windows/create_book_window.h"
#include "datafiles/windows/gas_conversion_window.h"
#include "household/windows/backup_window.h"
#include "household/windows/household_commands.h"
#include "printing/windows/configured_commands.h"
#include "printing/windows/layout_editors.h"
#include "printing/windows/printer_settings_window.h"
#include "records/windows/entry_dispatch.h"
#include "records/windows/record_table.h"
#include "records/windows/search_window.h"
#include "records/windows/supplier_window.h"
#include "shell/about_windows.h"
#include "shell/background_window.h"
#include "shell/colour_owner.h"
#include "shell/owner_data_window.h"
#include "shell/password_gate.h"
#include "shell/reminder_setup_window.h"
#include "shell/settings_window.h"

namespace kz::shell {

namespace {

// Windows made by the code that first shows them: the record windows by
// their lookup, the period, result, all-years, comparison, calculator,
// general-cost and appointment windows by their accessors, the others by the
// commands that open them. Their creation reads nothing later code relies on:
// what each shows is read when it is opened.
constexpr bool kOnFirstUse = true;

} // namespace

// Decides which windows are created at start-up and which wait until something first shows them.
// createStartupWindows() walks a list of rows such as the one returned here, runs the factories
// that are due and gathers the results in a StartupWindows, which find() then searches by class
// name. Of the rows below, only 25 and 55 have a factory without kOnFirstUse, and both return null
// after doing their work, so a run over this table leaves names in m_ran but no window for find().
// Row order matters: the printer settings are handled before the password gate runs.
const QList<StartupWindowRow> &startupWindowTable()
{
    // Rows without a factory name windows that later parts of the program bring.
    static const QList<StartupWindowRow> rows = {
        {1, "TForm21", "wait notice of the automatic backup", {}},
        {2, "TDisplay", "decimal places of displayed numbers",
         [](QWidget *owner) -> QObject * { return new captions::TDisplay(owner); }, kOnFirstUse},
        {3, "Teing_wasser", "entry window for water books",
         [](QWidget *owner) { return records::createRecordWindow(QStringLiteral("Teing_wasser"), owner); },
         kOnFirstUse},
        {4, "TForm26", "caption editor for water books",
         [](QWidget *owner) -> QObject * { return new captions::TForm26(owner); }, kOnFirstUse},
        {5, "Taend_wasser", "change window for water books",
         [](QWidget *owner) { return records::createRecordWindow(QStringLiteral("Taend_wasser"), owner); },
         kOnFirstUse},
        {6, "TForm13", "recording by meter or by consumption (heating oil, pellets)", {}},
        {7, "TForm2", "column captions of the photovoltaics calculation table", {}},
        {8, "Taend_pv", "change window for photovoltaics books",
         [](QWidget *owner) { return records::createRecordWindow(QStringLiteral("Taend_pv"), owner); }, kOnFirstUse},
        {9, "Taend_p_h", "change window for heating-oil and pellet books",
         [](QWidget *owner) { return records::createRecordWindow(QStringLiteral("Taend_p_h"), owner); }, kOnFirstUse},
        {10, "Taend_s_w", "change window for electricity, heating and waste-water books",
         [](QWidget *owner) { return records::createRecordWindow(QStringLiteral("Taend_s_w"), owner); }, kOnFirstUse},
        {11, "Tbearbeiten", "record table of the active book",
         [](QWidget *owner) -> QObject * { return new records::Tbearbeiten(owner); }, kOnFirstUse},
        {12, "Taend_gas", "change window for gas books",
         [](QWidget *owner) { return records::createRecordWindow(QStringLiteral("Taend_gas"), owner); }, kOnFirstUse},
        {13, "TForm27", "caption editor for heating-oil and pellet books",
         [](QWidget *owner) -> QObject * { return new captions::TForm27(owner); }, kOnFirstUse},
        {14, "TPV_aen", "caption editor for photovoltaics books",
         [](QWidget *owner) -> QObject * { return new captions::TPV_aen(owner); }, kOnFirstUse},
        {15, "Teing_P_H", "entry window for heating-oil and pellet books",
         [](QWidget *owner) { return records::createRecordWindow(QStringLiteral("Teing_P_H"), owner); }, kOnFirstUse},
        {16, "Teing_pv", "entry window for photovoltaics books",
         [](QWidget *owner) { return records::createRecordWindow(QStringLiteral("Teing_pv"), owner); }, kOnFirstUse},
        {17, "Teing_gas", "entry window for gas books",
         [](QWidget *owner) { return records::createRecordWindow(QStringLiteral("Teing_gas"), owner); }, kOnFirstUse},
        {18, "Teing_strom", "entry window for electricity, heating and waste-water books",
         [](QWidget *owner) { return records::createRecordWindow(QStringLiteral("Teing_strom"), owner); }, kOnFirstUse},
        {19, "TBack5", "manual backup and restore",
         [](QWidget *owner) -> QObject * { return new household::TBack5(owner); }, kOnFirstUse},
        {20, "TAnlegen", "create a book",
         [](QWidget *owner) -> QObject * { return new kz::datafiles::TAnlegen(owner); }, kOnFirstUse},
        {21, "Tloeschen", "delete a book", {}},
        {22, "TDatensicherung", "automatic backup",
         [](QWidget *owner) -> QObject * { return new household::TDatensicherung(owner); }, kOnFirstUse},
        {23, "TFarbe", "colours, fonts and styles", [](QWidget *owner) -> QObject * { return new TFarbe(owner); },
         kOnFirstUse},
        {24, "TPagesDlg", "owner data and access password",
         [](QWidget *owner) -> QObject * { return new TPagesDlg(owner); }, kOnFirstUse},
        {25, "TForm15", "printer settings: \"Drucker.drk\" read or created; the window comes when first opened",
         [](QWidget *owner) -> QObject * {
             // Called for its effect on the settings, not to obtain a window. The row carries no
             // kOnFirstUse because this step has to happen during start-up, ahead of the gate in
             // row 55.
             printing::readOrCreatePrinterSettings(owner);
             // Null keeps the row out of m_windows while its name still goes into m_ran, so
             // find("TForm15") yields null although the step has run.
             return nullptr;
         }},
        {26, "TForm11", "search in the active book",
         [](QWidget *owner) -> QObject * { return new records::TForm11(owner); }, kOnFirstUse},
        {27, "TForm7", "result table of the period calculation", calculation::createTForm7, kOnFirstUse},
        {28, "TForm5", "period selection of the calculation", calculation::createTForm5, kOnFirstUse},
        {29, "TForm6", "all-years totals", calculation::createTForm6, kOnFirstUse},
        {30, "TWechseln", "switch books", {}},
        {31, "TForm9", "chart options", {}},
        {32, "Tallesvergleichen", "all-years comparison table", charts::createTallesvergleichen, kOnFirstUse},
        {33, "TForm3", "meter-reading reminder set-up", [](QWidget *owner) -> QObject * { return new TForm3(owner); },
         kOnFirstUse},
        {34, "TForm10", "gas-book conversion",
         [](QWidget *owner) -> QObject * { return new kz::datafiles::TForm10(owner); }, kOnFirstUse},
        {35, "TForm12", "bar or line chart choice", {}},
        {36, "TInv", "About window", [](QWidget *owner) -> QObject * { return new TInv(owner); }, kOnFirstUse},
        {37, "TEnerg_rech", "appliance energy calculator", calculation::createTEnerg_rech, kOnFirstUse},
        {38, "TProgramm", "other-programs window", [](QWidget *owner) -> QObject * { return new TProgramm(owner); },
         kOnFirstUse},
        {39, "TF_Hb", "main-screen picture", [](QWidget *owner) -> QObject * { return new TF_Hb(owner); }, kOnFirstUse},
        {40, "TTerm_anz", "appointment table", household::createTTerm_anz, kOnFirstUse},
        {41, "TTermi", "appointment entry", household::createTTermi, kOnFirstUse},
        {42, "TEinst", "general settings", [](QWidget *owner) -> QObject * { return new TEinst(owner); }, kOnFirstUse},
        {43, "Ta_druck", "column layout of the general-costs printout",
         [](QWidget *owner) -> QObject * { return printing::createCostLayoutEditor(owner); }, kOnFirstUse},
        {44, "TForm16", "caption editor for general costs",
         [](QWidget *owner) -> QObject * { return new captions::TForm16(owner); }, kOnFirstUse},
        {45, "TForm17", "general-cost entry", household::createTForm17, kOnFirstUse},
        {46, "Tk_bearbeiten", "general-costs table", household::createTk_bearbeiten, kOnFirstUse},
        {47, "Tk_aendern", "general-cost change", household::createTk_aendern, kOnFirstUse},
        {48, "TAll_berech", "general-cost totals", calculation::createTAll_berech, kOnFirstUse},
        {49, "TForm18", "supplier and tariff data of the active book",
         [](QWidget *owner) -> QObject * { return new records::TForm18(owner); }, kOnFirstUse},
        {50, "TForm19", "captions of the supplier-data fields",
         [](QWidget *owner) -> QObject * { return new captions::TForm19(owner); }, kOnFirstUse},
        {51, "TForm20", "general-cost search", household::createTForm20, kOnFirstUse},
        {52, "Tk_druck", "column layout of the configured book printout",
         [](QWidget *owner) -> QObject * { return printing::createBookLayoutEditor(owner); }, kOnFirstUse},
        {53, "TForm25", "caption editor for electricity, gas and heating books",
         [](QWidget *owner) -> QObject * { return new captions::TForm25(owner); }, kOnFirstUse},
        {54, "TForm23", "rename a book", {}},
        {55, "TPasswort", "access-password gate; its creation runs the gate", createTPasswort},
    };
    // The list is static, so the reference stays good until the program ends and later calls build
    // nothing anew. It is const and shared by its callers; a varied table has to be a separate
    // list handed to createStartupWindows().
    return rows;
}

// Looks up a window that createStartupWindows() kept. Null has several meanings: no row has the
// name, its row was skipped, its factory returned null, or the window has been deleted since.
// Callers therefore check the result before using it, and m_ran is what tells whether a factory
// was called.
QObject *StartupWindows::find(const QString &className) const
{
    // Searches in creation order with a case-sensitive comparison, so "Teing_P_H" has to be
    // spelled exactly as in its row. If a list names one class twice, the first entry decides,
    // even when its window is already gone and the second still exists.
    for (const auto &[name, window] : m_windows)
        if (name == className)
            return window.data();
    return nullptr;
}

// Calls the due factories one after another and returns what they made. Each call finishes before
// the next row is looked at, so a factory that waits for the user holds up the rows behind it. A
// row with a factory but no kOnFirstUse does its work here on every call; nothing remembers an
// earlier run.
StartupWindows createStartupWindows(QWidget *owner, const QList<StartupWindowRow> &rows)
{
    StartupWindows made;
    // The position in the list sets the order; the number at the start of a row is not consulted.
    // Moving a row therefore changes the start-up sequence even if its number stays.
    for (const StartupWindowRow &row : rows) {
        // The factory is tested first because rows such as 1 and 21 have none to call. A row with
        // kOnFirstUse is passed over completely: its name does not enter m_ran either, so row 42,
        // "TEinst", leaves no trace here.
        if (!row.create || row.onFirstUse)
            continue;
        const QString name = QString::fromLatin1(row.className);
        // Recorded before the call and whatever the factory returns, since a null result is normal
        // for rows that only perform a step. With startupWindowTable(), "TForm15" comes before
        // "TPasswort".
        made.m_ran << name;
        // Only real windows are kept. QPointer does not own its object: destroying the
        // StartupWindows deletes no window, and a window deleted elsewhere turns its entry into
        // null instead of leaving a dangling pointer.
        if (QObject *window = row.create(owner))
            made.m_windows.append({name, QPointer<QObject>(window)});
    }
    return made;
}

// Fits the password gate into the table by giving it the signature of a factory. The work is done
// by the call to runGate(), so calling this function a second time would run the gate again rather
// than fetch an existing window.
QObject *createTPasswort(QWidget *owner)
{
    // The gate window is needed only while it decides.
    TPasswort::runGate(owner);
    // Returned whichever way the gate decided, so null must not be read as a refusal or as a
    // failure.
    return nullptr;
}

} // namespace kz::shell
