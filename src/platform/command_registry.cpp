// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_registry.h"

#include <algorithm>

namespace kz {

// Keeps commands in the order they were first added; object names stay unique because add
// overwrites a match in its place. Lookups scan the vector.
void CommandRegistry::add(Command command)
{
    const auto same = [&](const Command &c) { return c.objectName == command.objectName; };
    if (auto it = std::find_if(m_commands.begin(), m_commands.end(), same); it != m_commands.end())
        *it = std::move(command);
    else
        m_commands.push_back(std::move(command));
}

const Command *CommandRegistry::find(QStringView objectName) const
{
    const auto it = std::find_if(m_commands.begin(), m_commands.end(),
                                 [&](const Command &c) { return c.objectName == objectName; });
    // The pointer leads into the vector, so a later add may leave it dangling: don't keep it.
    return it == m_commands.end() ? nullptr : &*it;
}

bool CommandRegistry::isEnabled(QStringView objectName) const
{
    const Command *command = find(objectName);
    // An empty `enabled` must not be called, as an empty std::function throws.
    return command && command->run && (!command->enabled || command->enabled());
}

} // namespace kz
