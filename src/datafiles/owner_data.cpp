// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/owner_data.h"

namespace kz::datafiles {

using kz::datafiles::BookSettingsRecord;

// Copies the owner texts between a book settings record and the plain struct the window edits.
// Saving reads the file's present record, lays the edited texts over it and writes it back; the
// caller's buffer is replaced only after that write succeeds, so a refused text or a failed write
// leaves it untouched.
OwnerData ownerDataOf(const BookSettingsRecord &record)
{
    return {record.ownerName(),    record.ownerStreet(),      record.ownerPostCodeTown(), record.freeRowCaption(),
            record.freeRowValue(), record.secondRowCaption(), record.secondRowValue()};
}

bool putOwnerData(BookSettingsRecord &record, const OwnerData &data)
{
    // The setters run on a copy because the && chain stops at the first refused text, when earlier
    // fields have already been changed.
    BookSettingsRecord next = record;
    const bool ok = next.setOwnerName(data.name) && next.setOwnerStreet(data.street) &&
                    next.setOwnerPostCodeTown(data.postCodeTown) && next.setFreeRowCaption(data.freeRowCaption) &&
                    next.setFreeRowValue(data.freeRowValue) && next.setSecondRowCaption(QString()) &&
                    next.setSecondRowValue(QString());
    if (!ok)
        return false;
    next.setReservedWord228(0);
    record = next;
    return true;
}

kz::recordfile::WriteResult saveOwnerData(BookSettingsRecord &buffer, const OwnerData &data)
{
    // Without a file the buffer keeps what it holds, as the reader leaves it.
    BookSettingsRecord record = buffer;
    kz::datafiles::ReadBookSettings(record);
    if (!putOwnerData(record, data))
        return {false, QStringLiteral("\n   Die Stammdaten enthalten Zeichen, die nicht gespeichert werden können.   \n"
                                      "   Die Daten wurden nicht gespeichert.   \n")};
    auto written = kz::datafiles::WriteBookSettings(record);
    if (written)
        buffer = record;
    return written;
}

} // namespace kz::datafiles
