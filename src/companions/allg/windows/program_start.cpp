// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/allg/windows/program_start.h"

#include "companions/allg/popup_program.h"
#include "companions/allg/windows/popup_window.h"

#include <memory>

namespace kz::allg {

int runPopup(const QString &folder)
{
    resetAllgState();
    setProgramFolder(folder);
    AllgState &state = allgState();
    opt_lesen();
    // The whole file is read at once: the main program may change it while a pop-up waits.
    const auto records = readAppointments(folder + kAppointmentFileName);
    TodayAsText();
    std::unique_ptr<Tanzeigen> popup;
    for (const auto &record : dueAppointments(records, state.TodayDate)) {
        if (state.PopupCreated == 0) {
            popup = std::make_unique<Tanzeigen>();
            popup->Daten_setzen();
            if (state.PopupOptions.melodySwitch() == 1)
                hupen();
            popup->show();
        }
        popup->showAppointment(record);
        popup->naechsten_abwarten();
        state.PopupCreated = 1;
        if (state.EndRequested)
            break;
    }
    return 0;
}

} // namespace kz::allg
