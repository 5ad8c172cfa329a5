// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the backup and document tests: a program folder and a folder
// beside it for the backups, fresh globals, files written by hand.

#include "datafiles/file_helpers.h"
#include "household/backup_logic.h"
#include "household/backup_hooks.h"
#include "household/household_state.h"
#include "platform/clock.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace kz::test {

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below `folder` as a path relative to it, sorted.
inline QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

inline QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class HouseholdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kz::datafiles::resetFileHelpers();
        kz::household::resetHouseholdState();
        kz::household::resetBackupHooks();
        kz::datafiles::fileHelpers().DataFolder = program.path();
        kz::clock::setToday(QDate(2026, 12, 26));
    }
    void TearDown() override
    {
        kz::household::setCopyFaultHook({});
        kz::clock::setToday(QDate());
        kz::household::resetBackupHooks();
    }
    // A small program folder: an executable, two data files, a document.
    void fillProgramFolder()
    {
        writeFile(program.file("Kolvanderig"), "\x7f" "ELF");
        writeFile(program.file("Kolvanderig.Kfg"), QByteArray(1248, 'k'));
        writeFile(program.file("Haus.Seg"), QByteArray(672, 's'));
        writeFile(program.file("Dokumente/Beleg.jpg"), "jpeg bytes");
    }

    TempFolder program;
    TempFolder backups;
};

} // namespace kz::test
