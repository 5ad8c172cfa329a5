// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_help.h"

#include "file_helpers.h"
#include "platform/dialogs.h"
#include "platform/services.h"

#include <QFileInfo>

namespace kz::datafiles {

void openProgramHelp(int context, QWidget *parent)
{
    const QString file = dataPath(QStringLiteral("Kolvanderig-Hilfe.chm"));
    if (!QFileInfo(file).isFile())
        kz::ui::information(QStringLiteral("Hilfe-Datei nicht gefunden\r") + file, {}, parent);
    else if (!kz::services::help().openContext(file, context))
        kz::ui::information(QStringLiteral("Die Hilfe-Datei konnte nicht geöffnet werden:\n") + file, {}, parent);
}

} // namespace kz::datafiles
