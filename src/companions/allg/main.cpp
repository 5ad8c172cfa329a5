// SPDX-License-Identifier: GPL-3.0-or-later
// The appointment pop-up: shows each due appointment, else ends at once.
#include "companions/allg/windows/program_start.h"
#include "platform/program_faces.h"
#include "platform/qt/desktop_seams.h"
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
    // The run ends when the appointments are through, not with a window.
    app.setQuitOnLastWindowClosed(false);
    return kz::allg::runPopup(QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + u'/'));
}
