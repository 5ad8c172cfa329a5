// SPDX-License-Identifier: GPL-3.0-or-later
#include "book_record.h"

#include "platform/german_format.h"

namespace kz::datafiles {

BookRecord BookRecord::fromBytes(const QByteArray &bytes)
{
    return recordFromBytes<BookRecord>(bytes);
}

int BookRecord::monthNumber() const
{
    // Worked out on each call from the text at offset 0, so nothing needs updating after
    // setMonthName() changes that text.
    return de::monthNumber(monthName());
}

OldBookRecord OldBookRecord::fromBytes(const QByteArray &bytes)
{
    return recordFromBytes<OldBookRecord>(bytes);
}

} // namespace kz::datafiles
