// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/windows/entry_hooks.h"

namespace kz::records {

// Holds the program-wide set of hooks in one static object; resetting empties them all.
RecordWindowHooks &recordWindowHooks()
{
    static RecordWindowHooks hooks;
    return hooks;
}

void resetRecordWindowHooks()
{
    recordWindowHooks() = RecordWindowHooks{};
}

} // namespace kz::records
