// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/entry_hooks.h"

namespace kz::records {

// Keeps one run-wide set of record window callbacks and answers with a default look while no look
// callback is set.
RecordWindowHooks &recordWindowHooks()
{
    static RecordWindowHooks hooks;
    return hooks;
}

void resetRecordWindowHooks()
{
    recordWindowHooks() = RecordWindowHooks{};
}

RecordWindowLook recordWindowLook()
{
    const auto &hook = recordWindowHooks().look;
    return hook ? hook() : RecordWindowLook{};
}

} // namespace kz::records
