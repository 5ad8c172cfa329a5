// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the caption and decimal-place tests: the file layer's data-folder
// fixture with fresh caption globals, and caption records placed by hand.

#include "captions/captions_state.h"
#include "datafiles/record_test_support.h"

#include <QByteArray>
#include <QString>
#include <map>

namespace kz::test {

class CaptionsTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        kz::captions::resetCaptionsState();
    }
    void TearDown() override
    {
        kz::captions::resetCaptionsState();
        DataFolderTest::TearDown();
    }
};

// A 961-byte caption record holding these texts by slot, every other byte zero.
inline QByteArray captionBytes(const std::map<int, QString> &texts)
{
    QByteArray bytes(961, '\0');
    for (const auto &[slot, text] : texts)
        putText(bytes, 31 * slot, text);
    return bytes;
}

} // namespace kz::test
