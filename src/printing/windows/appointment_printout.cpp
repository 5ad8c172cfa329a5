// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/appointment_printout.h"

#include "datafiles/appointment_cost_appliance_files.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/record_file.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/printing_state.h"

#include <QPushButton>

namespace kz::printing {

namespace {

// Draws the appointment list into a print preview, both for the print command and when the redraw
// hook repeats that command. The labels come from a callback kept in a function-local static, so
// registerAppointmentPrintout has to run before the first print if they are to appear. Until then
// the list is composed with an empty label list.
std::function<QStringList()> &labelSource()
{
    static std::function<QStringList()> source;
    return source;
}

QStringList appointmentLabels()
{
    // Calling an empty std::function throws std::bad_function_call, so an unset source, which is
    // also the default of registerAppointmentPrintout, is tested first and gives no labels.
    return labelSource() ? labelSource()() : QStringList{};
}

} // namespace

void drawAppointmentPrintout(PageDocument &pages, const QStringList &labels)
{
    composeAppointmentPrintout(pages, readPrinterSettingsBlock(5), labels);
}

void Termine_Drucken(TForm14 &preview)
{
    drawAppointmentPrintout(preview.pages(), appointmentLabels());
}

bool openAppointmentPrintout()
{
    if (!kz::recordfile::exists(kz::datafiles::appointmentFilePath()))
        if (const auto created = kz::datafiles::CreateAppointmentFile(); !created) {
            kz::ui::warning(created.error, {}, kz::mainWidget());
            return false;
        }
    PrintingState &st = printingState();
    st.LayoutRerender = 0;
    st.PrintKind = PrintAppointments;
    showFixedPrintout(Termine_Drucken);
    return true;
}

void registerAppointmentPrintout(std::function<QStringList()> labels)
{
    labelSource() = std::move(labels);
    // Kind 6 runs the command again, which builds and shows its own window.
    setRedrawHook(PrintAppointments, [](TForm14 *) { openAppointmentPrintout(); });
}

} // namespace kz::printing
