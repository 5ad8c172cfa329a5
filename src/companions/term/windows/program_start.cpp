// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/term/windows/program_start.h"

#include "companions/term/reminder_program.h"
#include "companions/term/windows/reminder_window.h"
#include "datafiles/program_help.h"

namespace kz::term {

std::unique_ptr<TForm1> startReminder(const QString &folder)
{
    resetTermState();
    setProgramFolder(folder);
    Cfg_lesen();
    Text_lesen();
    datum_monatlich();
    auto window = std::make_unique<TForm1>();
    // The window's creation names a missing help folder on every start, due or not.
    kz::datafiles::tellMissingHelp(window.get());
    if (termState().zeige != 1)
        return nullptr;
    window->copy1();
    window->show();
    return window;
}

} // namespace kz::term
