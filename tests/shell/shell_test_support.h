// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the tests of the shell's settings: a data folder of its own,
// fresh globals, scripted dialogs, and bytes placed by hand.

#include "calculation/calculation_state.h"
#include "datafiles/file_helpers.h"
#include "datafiles/record_test_support.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/record_file.h"
#include "shell/shell_state.h"
#include "support/temp_folder.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <gtest/gtest.h>

namespace kz::test {

class ShellFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kz::datafiles::resetFileHelpers();
        kz::shell::resetShellState();
        kz::calculation::resetCalculationState();
        kz::datafiles::fileHelpers().DataFolder = dir.path();
    }
    void TearDown() override
    {
        kz::recordfile::setWriteFaultHook(nullptr);
        kz::shell::resetShellState();
        kz::calculation::resetCalculationState();
        kz::datafiles::resetFileHelpers();
    }

    kz::shell::ShellState &state() { return kz::shell::shellState(); }

    TempFolder dir;
    kz::ui::ScriptedDialogs dialogs;
};

// The length-prefixed text at `offset` (Latin-1 covers the tests' letters).
inline QString textAt(const QByteArray &bytes, int offset)
{
    return QString::fromLatin1(bytes.mid(offset + 1, quint8(bytes[offset])));
}

} // namespace kz::test
