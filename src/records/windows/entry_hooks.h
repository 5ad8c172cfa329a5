// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

// What the entry and change windows take from the program above them: the
// commands of the main window they start. The shell fills these at start-up;
// a hook left empty leaves its button disabled or its step out.
namespace kz::records {

struct RecordWindowHooks
{
    // The main window's ReadBookSettings before an entry window is picked.
    std::function<void()> readBookSettings;
    // "Stammdaten": the supplier-data window of the active book, modal. With
    // `fromDialog` its closing does not refresh the main window.
    std::function<void(bool fromDialog)> openSupplierData;
    // "Konfigurieren": the caption editor of `medium`, modal
    // (OpenedFromDataWindow := 1 first).
    std::function<void(const QString &medium)> openCaptionEditor;
    // "Dezimalstellen": the decimal-places window of the active medium, modal
    // (OpenedFromDialog := 1 first).
    std::function<void()> openDecimalPlaces;
    // The main window's "Energie" command: the book is read again and the record
    // table shown.
    std::function<void()> showRecordTable;
    // Panel 0 of the main window's status bar ("Datensatz erfolgreich
    // gespeichert."), red when asked.
    std::function<void(const QString &text, bool red)> showStatus;
};

RecordWindowHooks &recordWindowHooks();
void resetRecordWindowHooks();

} // namespace kz::records
