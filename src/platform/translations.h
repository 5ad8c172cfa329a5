// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace kz::platform {

// Qt's own texts (file and print dialogs, standard buttons, context menus) in
// German, whatever the host locale: every program of the project calls this
// at start-up. False when the translation is not installed; the texts then
// stay English.
bool loadGermanTranslations(QCoreApplication &app);

} // namespace kz::platform
