// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/desktop_seams.h"

#include "platform/qt/desktop_sound.h"
#include "platform/qt/qt_colour_dialog.h"
#include "platform/qt/qt_dialogs.h"

namespace kz::ui {

// Registers three function-local statics by address. They are built on the first call and last
// until program exit, so the pointers handed over outlive this call.
void installDesktopSeams()
{
    static QtDialogs dialogs;
    static QtColourDialog colourDialog;
    static kz::services::DesktopSound sound;
    setDesktopDialogs(&dialogs);
    setDesktopColourDialog(&colourDialog);
    kz::services::setDesktopSound(&sound);
}

} // namespace kz::ui
