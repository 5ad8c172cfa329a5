// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/program_start.h"

#include "datafiles/file_helpers.h"
#include "datafiles/startup.h"
#include "household/backup_logic.h"
#include "household/restore_logic.h"
#include "platform/qt/style_apply.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/translations.h"
#include "platform/widgets/button_enter.h"
#include "shell/colour_owner.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "shell/splash.h"
#include "shell/styles.h"
#include "shell/termination.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLockFile>

namespace kz::shell {

namespace {

kz::datafiles::StartupHooks shellStartupHooks()
{
    kz::datafiles::StartupHooks hooks;
    hooks.clearFlags = [] {
        ShellState &st = shellState();
        st.DialogOpen = 0;
        st.NestedDialog = 0;
        st.StartupGate = 0;
    };
    hooks.loadColours = [] { TFarbe::farben_lesen(); };
    hooks.dialogOpen = [] { shellState().DialogOpen = 1; };
    return hooks;
}

} // namespace

RunningProgram::RunningProgram() = default;

RunningProgram::~RunningProgram()
{
    if (form && kz::mainWindow() == form.get())
        kz::setMainWindow(nullptr);
}

std::unique_ptr<RunningProgram> startProgram(const QString &dataFolder)
{
    // A restore cut after all its copies were made is finished before anything reads the files.
    kz::household::finishInterruptedRestore(dataFolder);
    // What failed there (a book left unconverted, a settings file not written) is told before any window.
    const kz::datafiles::StartupReport report = kz::datafiles::runDataStartup(dataFolder, shellStartupHooks());
    if (!report.problems.isEmpty())
        kz::ui::error(report.problems.join(u'\n'));
    ShellState &st = shellState();

    // A style the platform cannot give leaves its default look.
    kz::styles::applyStyle(kStartStyleName);

    auto program = std::make_unique<RunningProgram>();
    program->form = std::make_unique<TForm1>();
    kz::setMainWindow(program->form.get());

    TForm1 &form = *program->form;
    // An interrupted backup leaves its newest complete copy; what else it left goes.
    kz::household::tidyBackupLeftovers(kz::datafiles::fileHelpers().Options.backupFolder());
    form.Label1->hide();
    form.Label2->hide();
    form.hide();

    {
        // The start picture stands while the windows are created.
        const std::unique_ptr<TSplash> splash =
            showStartPicture(kz::datafiles::fileHelpers().Options, kz::datafiles::fileHelpers().DataFolder);
        program->windows = createStartupWindows(&form);
        TFarbe::style_lesen();
    }

    program->gateOpen = st.StartupGate == 1;
    // The first window shows its caption, status bar and view at once.
    if (program->gateOpen)
        form.Dateieneinlesen();
    return program;
}

std::unique_ptr<QLockFile> lockDataFolder(const QString &dataFolder)
{
    auto lock = std::make_unique<QLockFile>(QDir(dataFolder).filePath(kProgramLockFileName));
    // The program holds the lock for hours: only a holder that no longer runs makes it stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock() && lock->error() == QLockFile::LockFailedError) {
        kz::ui::warning(QStringLiteral("Kolvanderig-Zentrix läuft bereits."));
        return nullptr;
    }
    return lock;
}

int runProgramIn(QApplication &app, const QString &dataFolder)
{
    kz::platform::loadGermanTranslations(app);
    const std::unique_ptr<QLockFile> lock = lockDataFolder(dataFolder);
    if (!lock)
        return 1;
    installTerminationHandler();
    kz::widgets::pressFocusedButtonsOnEnter(app);
    const std::unique_ptr<RunningProgram> program = startProgram(dataFolder);
    if (!program->gateOpen || terminationRequested())
        return 0;
    program->form->show();
    return app.exec();
}

int runProgram(QApplication &app)
{
    // The books live next to the program, never in the current folder.
    return runProgramIn(app, QCoreApplication::applicationDirPath());
}

} // namespace kz::shell
