// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixture of the result-window tests: fresh globals, the data folder in a
// temporary folder, the dialogs scripted, and books written from records.

#include "captions/captions_state.h"
#include "datafiles/book_record.h"
#include "datafiles/file_helpers.h"
#include "platform/qt/qt_dialogs.h"
#include "support/temp_folder.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

namespace kz::test {

class BookFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kz::captions::resetCaptionsState();
        kz::datafiles::resetFileHelpers();
        kz::datafiles::fileHelpers().DataFolder = folder.path();
    }

    // The options as the program's settings file has them: the euro after
    // two blanks, water books with waste water.
    static void useStoredOptions()
    {
        kz::datafiles::fileHelpers().Options.setCurrencyText(QStringLiteral("  \u20AC"));
        kz::datafiles::fileHelpers().Options.setWaterWithWasteWater(1);
    }
    // The records as the book file `fileName` of the data folder.
    void writeBook(const QString &fileName, const QList<kz::datafiles::BookRecord> &records)
    {
        QByteArray bytes;
        for (const kz::datafiles::BookRecord &r : records)
            bytes += r.bytes();
        folder.write(fileName, bytes);
    }
    // The same as book `name` + `extension`, made the active book.
    void useBook(const QString &name, const QString &extension, const QList<kz::datafiles::BookRecord> &records)
    {
        writeBook(name + extension, records);
        kz::datafiles::setActiveBook(name, extension);
    }

    TempFolder folder;
    kz::ui::ScriptedDialogs dialogs;
};

} // namespace kz::test
