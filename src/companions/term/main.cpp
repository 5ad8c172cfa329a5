// SPDX-License-Identifier: GPL-3.0-or-later
// The meter-reading reminder: shows its window on the due day, else ends at once.
#include "companions/term/windows/program_start.h"
#include "platform/program_faces.h"
#include "platform/qt/desktop_seams.h"
#include "companions/term/windows/reminder_window.h"
#include "platform/translations.h"
#include "platform/widgets/button_enter.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    kz::platform::ProgramFacesStart faces;
    QApplication app(argc, argv);
    faces.finish();
    kz::ui::installDesktopSeams();
    kz::platform::loadGermanTranslations(app);
    kz::widgets::pressFocusedButtonsOnEnter(app);
    const auto window = kz::term::startReminder(QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + u'/'));
    if (!window)
        return 0;
    app.exec();
    return 0;
}
