// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/windows/change_window.h"

#include <QList>
#include <QString>
#include <cstdint>

class QObject;
class QWidget;

// The entry and change windows of the media, made by class name, and the
// commands that open them for the active book.
namespace kz::records {

// Whether the medium has its entry or change window; the windows are named
// in the medium table.
bool hasEntryWindow(const QString &medium);
bool hasChangeWindow(const QString &medium);

// The one window of a class ("Teing_strom", "Teing_gas", "Taend_s_w",
// "Taend_gas"), made on first use with `owner` as its parent; nullptr for a
// class that is not built. The start-up creates them in its order this way.
RecordFormBase *recordWindow(const QString &className, QWidget *owner);
QObject *createRecordWindow(const QString &className, QWidget *owner);
// Deletes the windows made without an owner (tests).
void deleteOwnerlessRecordWindows();

// The main window's data-entry command ("Dateneingaben" > "Stromdaten
// erfassen" ..., tool-bar "Eingaben"): the entry window of the active book's
// medium, prepared and shown modally. Refused with a message when the book
// file or its supplier data are missing; media whose window is not built
// open nothing. True when a window was shown.
bool openEntryWindowForActiveBook(QWidget *parent);
inline bool Datenerweitern1Click(QWidget *parent)
{
    return openEntryWindowForActiveBook(parent);
}

// After the main window switched books: the entry window open beside it
// follows the active book.
void followActiveBookInEntryWindows();

struct ChangeResult
{
    ChangeOutcome outcome = ChangeOutcome::NotOpened;
    int recordNumber = 0; // the record shown last (1-based)
};

// The record table's "Bearbeiten ": the change window of the active medium
// on record `recordNumber` (1-based; 0 is taken as 1), shown modally. After
// it closes the main window refreshes; after a save with `searchMode` 0 and
// after every delete the record table is shown again (recordWindowHooks().
// showRecordTable). NotOpened for a medium without a change window.
ChangeResult openChangeWindowForActiveBook(QWidget *parent, int recordNumber, std::int32_t searchMode);

} // namespace kz::records
