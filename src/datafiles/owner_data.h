// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/supplier_data.h"
#include "platform/record_file.h"

#include <QString>

// The owner data of the active book as the owner-data window edits them, and
// their way into the book settings file (".Stm").
namespace kz::datafiles {

struct OwnerData
{
    QString name;             // " Name", 30
    QString street;           // " Strasse", 30
    QString postCodeTown;     // " PLZ/Ort", 30
    QString freeRowCaption;   // 20
    QString freeRowValue;     // 20
    QString secondRowCaption; // 40, shown only
    QString secondRowValue;   // 40, shown only
};

// Capacities of the fields, as the window limits its entries.
struct OwnerDataCapacity
{
    static constexpr int name = 30;
    static constexpr int street = 30;
    static constexpr int postCodeTown = 30;
    static constexpr int freeRowCaption = 20;
    static constexpr int freeRowValue = 20;
    static constexpr int secondRow = 40;
};

OwnerData ownerDataOf(const kz::datafiles::BookSettingsRecord &record);

// Puts the owner data into the record, each cut to its capacity; the second
// free row is stored empty and the reserved word at 228 as 0. False when a
// text holds a character the file cannot take (the record is left as it was).
bool putOwnerData(kz::datafiles::BookSettingsRecord &record, const OwnerData &data);

// Saves the owner data into the active book's ".Stm". The file's other fields
// (the chart form) are taken as the file holds them now, since another window
// may have changed them while the owner data were open; `buffer` then holds
// what was written.
kz::recordfile::WriteResult saveOwnerData(kz::datafiles::BookSettingsRecord &buffer, const OwnerData &data);

} // namespace kz::datafiles
