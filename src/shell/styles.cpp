// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/style_apply.h"
#include "shell/styles.h"

#include "datafiles/file_helpers.h"

namespace kz::shell {

StyleReadResult style_lesen(ShellState &state)
{
    const kz::styles::StyleFile file = kz::styles::readStyleFile(kz::datafiles::dataPath(kStyleFileName));
    if (file.state == kz::styles::StyleFileState::NoFile)
        return StyleReadResult::NoFile;
    if (file.state == kz::styles::StyleFileState::Unreadable)
        return StyleReadResult::Unreadable;
    const QString canonical = kz::styles::canonicalStyleName(file.name);
    // A name we do not offer leaves the style in force, and its name, as they were.
    if (canonical.isEmpty() || !kz::styles::applyStyle(canonical))
        return StyleReadResult::Unknown;
    state.ActiveStyleName = canonical;
    return StyleReadResult::Applied;
}

kz::recordfile::WriteResult style_speichern(const ShellState &state)
{
    return kz::styles::writeStyleFile(kz::datafiles::dataPath(kStyleFileName), state.ActiveStyleName);
}

} // namespace kz::shell
