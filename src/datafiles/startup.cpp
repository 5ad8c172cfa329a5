// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "file_helpers.h"
#include "old_format.h"
#include "settings_files.h"

#include "platform/record_file.h"

namespace kz::datafiles {

StartupReport runDataStartup(const QString &dataFolder, const StartupHooks &hooks)
{
    StartupReport report;
    auto &fh = fileHelpers();

    // The full folder: a cut path would put the books somewhere else.
    fh.DataFolder = dataFolder.endsWith(u'/') ? dataFolder : dataFolder + u'/';
    // A save killed between writing and renaming leaves its complete copy,
    // which nothing else would ever remove.
    report.removedLeftovers = recordfile::removeSaveLeftovers(fh.DataFolder, isOwnDataFileName);

    VersionRecord version;
    if (ReadVersionFile(version))
        report.storedVersion = version.dataVersion();

    if (report.storedVersion < 500) {
        const OldBooksReport converted = ConvertAllOldBookFiles();
        report.convertedBooks = converted.convertedBooks;
        report.problems += converted.problems;
    }

    fh.VersionText = kVersionText;
    fh.DataVersion = kDataVersion;
    // A book still in the old layout keeps the stored version: the next start tries it again.
    fh.KeepStoredVersion = !report.problems.isEmpty();
    // A file that holds this version already would be written with its own bytes.
    if (!fh.KeepStoredVersion && report.storedVersion != kDataVersion) {
        if (const auto written = WriteVersionFile(version, kDataVersion); !written)
            report.problems << written.error;
        ReadVersionFile(version);
    }

    DataScreenGeometry geometry;
    if (report.storedVersion < 200) {
        if (const auto written = CreateDataScreenGeometry(geometry); !written)
            report.problems << written.error;
    }

    if (hooks.clearFlags)
        hooks.clearFlags();
    if (hooks.loadColours)
        hooks.loadColours();
    ReadDataScreenGeometry(geometry);
    if (hooks.dialogOpen)
        hooks.dialogOpen();
    return report;
}

} // namespace kz::datafiles
