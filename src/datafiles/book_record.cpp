// SPDX-License-Identifier: GPL-3.0-or-later
#include "book_record.h"

#include "platform/german_format.h"

namespace kz::datafiles {

BookRecord BookRecord::fromBytes(const QByteArray &bytes)
{
    BookRecord r;
    r.assign(bytes);
    return r;
}

int BookRecord::monthNumber() const
{
    return de::monthNumber(monthName());
}

OldBookRecord OldBookRecord::fromBytes(const QByteArray &bytes)
{
    OldBookRecord r;
    r.assign(bytes);
    return r;
}

} // namespace kz::datafiles
