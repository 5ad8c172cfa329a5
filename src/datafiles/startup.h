// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The data start-up: the first thing the program does, before any window.
namespace kz::datafiles {

inline constexpr std::int32_t kDataVersion = 703;
inline const QString kVersionText = QStringLiteral("7.03");

// Steps that belong to the subsystems above the file layer; each joins as its
// code lands and may be left empty.
struct StartupHooks
{
    std::function<void()> clearFlags;  // the shell's and the dialogs' flags
    std::function<void()> loadColours; // the colour and font record
    std::function<void()> dialogOpen;  // last step: a dialog counts as open
};

struct StartupReport
{
    std::int32_t storedVersion = 0; // as read before this start
    QStringList convertedBooks;     // old-format books rewritten
    QStringList problems;           // German texts of what failed
    QStringList removedLeftovers;   // copies a save cut short left behind
};

// Runs the data start-up in `dataFolder` (the executable's folder).
StartupReport runDataStartup(const QString &dataFolder, const StartupHooks &hooks = {});

} // namespace kz::datafiles
