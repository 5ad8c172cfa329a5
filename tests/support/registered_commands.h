// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a main-window command by its menu row's object name, as the main
// window does when the row is clicked; the test fails when no library
// registered the name.
#pragma once

#include "platform/command_registry.h"
#include "platform/main_window_link.h"

#include <gtest/gtest.h>

namespace kz::test {

inline void runRegistered(const CommandRegistry &registry, const char *objectName, MainWindowLink &main)
{
    const Command *command = registry.find(QString::fromLatin1(objectName));
    ASSERT_NE(command, nullptr) << objectName;
    command->run(main);
}

} // namespace kz::test
