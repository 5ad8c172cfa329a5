// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

// The globals of the general costs and appointments (the record a window
// shows, the flags of the cost windows and the criteria of the cost search)
// and of the backup and document windows. One instance for the whole run;
// tests reset it.
namespace kz::household {

// What the cost search lists (the search dialog and the general-cost totals
// hand their own). The search never writes the period globals of the
// calculation: those stay with the period printout that set them.
struct CostSearchCriteria
{
    // 1 Rubrik, 2 Bezeichnung, 3 Zahlung an, 4 Sonstiges 1, 5 Sonstiges 2,
    // 6 Betrag, 7 Datum.
    std::int32_t SearchField = 1;
    // The term, at most 70 characters.
    QString ActiveAccount;
    // "Exakte suche.": the term must equal the field, not only occur in it.
    bool ExactSearch = false;
    // 0 every year, 1 only CostYearFrom to CostYearTo.
    std::int32_t SelectionMode = 0;
    std::int32_t CostYearFrom = 0;
    std::int32_t CostYearTo = 0;
    // 1 Betrag >=, 2 <=, 3 =; 4 Datum >=, 5 <=, 6 =; anything else: none.
    std::int32_t CompareMode = 0;
    double CompareAmount = 0;
    QDate CompareDate;
};

struct HouseholdState
{
    // 1-based record a cost or appointment window shows; 0 is read as 1.
    std::int32_t CurrentRecordNumber = 0;
    // 1 while the note field of a cost window has been entered: Enter is
    // then left to the note.
    std::int32_t MemoEditing = 0;
    // The number of appointments the edit page browses.
    std::int32_t AppointmentCount = 0;
    // The cost search's criteria.
    CostSearchCriteria Search;

    // 1 = the backup command shows the backup window after preparing it. The
    // data start-up and every main-window refresh set it.
    std::int32_t ShowBackupWindow = 1;
    // 0 while the backup page is set up, 1 for the restore page.
    std::int32_t RestoreMode = 0;
    // The folders a backup or a restore copies from and to (250 characters).
    QString BackupSourceFolder;
    QString BackupTargetFolder;
    // Full names of the file being restored.
    QString CopySourcePath;
    QString CopyTargetPath;

    // The current document with and without extension; ScanPending is 1 from
    // the start of a scan until it is stored.
    QString DocumentFileName;
    QString DocumentBaseName;
    std::int32_t ScanPending = 0;
};

HouseholdState &householdState();
void resetHouseholdState();

} // namespace kz::household
