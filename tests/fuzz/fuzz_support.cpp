// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace kz::fuzz {

// Gives the fuzz targets surroundings they can reuse: one offscreen QApplication and one
// ScriptedDialogs are made on the first call and kept, while recorded dialogs and the data folder
// are emptied on every call, so no input sees what an earlier one left.
void ensureApplication()
{
    // QApplication keeps references to argc and argv, so both must outlive it.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        // Read while QApplication is constructed, so it must be set first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    // Messages are answered with their first button and forgotten.
    static kz::ui::ScriptedDialogs *dialogs = new kz::ui::ScriptedDialogs;
    (void)app;
    dialogs->messages.clear();
    dialogs->fileRequests.clear();
    dialogs->shownWindows.clear();
}

QString freshDataFolder()
{
    static QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/daten/");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

} // namespace kz::fuzz
