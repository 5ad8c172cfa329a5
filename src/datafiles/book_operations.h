// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/supplier_data.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

// The operations on whole books: create, switch, take over supplier data,
// delete and rename. They change files and the active-book globals only;
// the windows ask the questions and show the messages these return.
namespace kz::datafiles {

// The active book after an operation, with its companion files as read for it.
struct ActiveBookChange
{
    QString name; // empty: no book is active
    QString extension;
    QString medium;
    QString supplierExtension;
    std::optional<BookSettingsRecord> settings;     // nothing when its ".Stm" is missing or unreadable
    std::optional<SupplierDataRecord> supplierData; // nothing when its supplier-data file is missing
};

// Steps of the subsystems above the file layer. Each may be left empty.
struct BookOperationHooks
{
    // The active book changed: store name (the options keep 25 characters),
    // extension and medium in the options and take the records into the
    // shared buffers. The operation then saves the options through
    // kz::mainWindow()->opt_speichern().
    std::function<void(const ActiveBookChange &)> activeBookChanged;
    // The take-over rewrote the active book's supplier data.
    std::function<void(const SupplierDataRecord &)> supplierDataWritten;
    // The switch window was used: MainViewMode := 1 (the data screen).
    std::function<void()> energyViewChosen;
    // CaptionFileBase := medium and the medium's input captions are read.
    std::function<void(const QString &medium)> loadInputCaptions;
    // The recording-mode window closed with a choice: PHRecordingMode :=
    // mode (0 consumption, 1 meter) and caption slot 4 of the medium's
    // heating-oil/pellet captions := "Verbrauch" or "Zähler", saved.
    std::function<void(std::int32_t mode, const QString &medium)> recordingModeChosen;
    // Help at a context; empty: the help file of the data folder.
    std::function<void(int context)> showHelp;
};

BookOperationHooks &bookOperationHooks();
void resetBookOperationHooks();

enum class Notice { None, Information, Error };

// What an operation did, and what the user is to be told.
struct BookOperationResult
{
    bool ok = false;
    Notice notice = Notice::None;
    QString message; // German; shown by the window when notice is not None
    explicit operator bool() const { return ok; }
};

// The longest book name the windows take.
inline constexpr int kBookNameMaxLength = 20;
// The longest name the options can keep for the active book: a longer book
// file is listed but cannot be made active.
inline constexpr int kActiveBookNameCapacity = 25;

// Texts of the windows as the user sees them.
extern const QString kNameTooLongMessage;      // "Es sind nur 20 Zeichen zugelassen."
extern const QString kNoNameMessage;           // the create window's "zuerst einen Namen" text
extern const QString kNoExtensionMessage;      // " Sie dürfen keine Dateiendung anfügen. ..."
extern const QString kMarkBookMessage;         // " Bitte markieren Sie ein Kolvanderigbuch.  "
extern const QString kActiveBookRenameMessage; // why the active book keeps its name

// Why a name cannot name a book (German, for an information box), or empty
// when it can: 1 to 20 characters, no book extension at its end, no "/",
// "\", ":" or control characters, not "." or "..", no blank or dot at
// either end, every character in Windows-1252.
QString bookNameProblem(const QString &name);

struct CreateBookResult : BookOperationResult
{
    bool existed = false; // the book file was there already and was kept
    ActiveBookChange book;
};

// Creates `name` + the medium's book extension as an empty book with its
// ".Stm" and supplier-data files and makes it the active book. The new
// supplier data keep the texts and dates of the book active so far with
// units and prices cleared; a new ".Stm" is a copy of that book's. Files
// that exist are kept. A failed write removes what this call created.
CreateBookResult createBook(const QString &name, const MediumTraits &medium);

struct SwitchBookResult : BookOperationResult
{
    ActiveBookChange book;
};

// Makes a book file of the data folder the active book. A name longer than
// the options keep is refused; when the options cannot be saved the book
// active before stays active, in memory too.
SwitchBookResult switchBook(const QString &fileName);

struct TakeOverResult : BookOperationResult
{
    SupplierDataRecord supplierData; // the active book's, as written
};

// Copies units and prices (the texts at 0 and 41 and the values from offset
// 84 to 159) of the book file's own supplier data into the active book's
// supplier-data file. Nothing is copied when the two books are of
// different media or the other book has no supplier data.
TakeOverResult takeOverSupplierData(const QString &fileName);

struct DeleteBookResult : BookOperationResult
{
    bool activeBookDeleted = false; // the active book is none now
    QStringList deleted;            // file names, as removed
};

// Deletes a book file with its supplier data, and its ".Stm" unless another
// book of the same name still uses it. Deleting the active book (name and
// extension) leaves no book active.
DeleteBookResult deleteBook(const QString &fileName);

// The question asked before a deletion.
QString deleteQuestion(const QString &fileName);

// Renames a book file that is not the active book, with its supplier data
// and ".Stm", to `newName`; the ".Stm" is copied while another book of the
// old name still uses it. Every target is checked first; either every file
// is renamed or none is.
BookOperationResult renameBook(const QString &oldFileName, const QString &newName);

} // namespace kz::datafiles
