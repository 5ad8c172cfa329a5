// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/settings_files.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

// The globals the print commands, the preview, the printer settings and the
// layout editors share. One instance for the whole run; tests reset it.
namespace kz::printing {

class TForm14;

// PrintKind values: which printout the preview shows and "Speichern >>" redraws.
inline constexpr std::int32_t PrintPeriod = 2;
inline constexpr std::int32_t PrintAllYears = 3;
inline constexpr std::int32_t PrintConfiguredBook = 4;
inline constexpr std::int32_t PrintGeneralCosts = 5;
inline constexpr std::int32_t PrintAppointments = 6;

// The block of "Drucker.drk" a printout kind draws with, or -1 for none.
int settingsBlockOfPrintKind(std::int32_t printKind);

struct PrintingState
{
    // The kind of the last printout since the start (0 before the first); never reset by a window.
    std::int32_t PrintKind = 0;
    // Column layout of the shown printout: 1 book layout, 2 general costs, 0 none.
    std::int32_t PreviewLayoutKind = 0;
    // 1 while a layout editor is open from the preview.
    std::int32_t LiveLayoutPreview = 0;
    // 1 after the period and all-years commands and "Spalten konfigurieren",
    // 2 after the general costs: above 0 the layout editors redraw the
    // preview after a change. The book editors' "Beenden" clears it.
    std::int32_t LayoutRerender = 0;
    // 1 while a layout editor is being filled or the printer settings redraw
    // a configured printout themselves: "Speichern" then does not redraw.
    std::int32_t SuppressLayoutRerender = 0;
    // 1 while the preview shows a configurable printout.
    std::int32_t LayoutPreviewOpen = 0;
    // The block the printer settings window shows and stores: 4 to 9 name blocks 0 to 5.
    std::int32_t PrinterBlockSelector = 4;

    // "Drucker.drk" in memory, as the printouts and the settings window use it.
    kz::datafiles::PrinterSettingsRecord PrinterSettings;

    // Form14: the current preview window; empty before the first printout and
    // after its "Beenden". Reached typed through Form14() of the preview.
    QPointer<QObject> CurrentPreview;
};

PrintingState &printingState();
void resetPrintingState();

// Reads "Drucker.drk" into the record in memory; a missing file is created
// with the defaults. The outcome tells whether a write was tried and how it went.
kz::datafiles::ReadOutcome loadPrinterSettings();
// As loadPrinterSettings, then block `index` of the record.
kz::datafiles::PrinterSettingsBlock readPrinterSettingsBlock(int index);

// Whoever owns a printout says how "Speichern >>" of the printer settings
// draws it again. Kinds 2 to 4 get a fresh, current preview window to draw
// into (it is shown afterwards); kinds 5 and 6 get nullptr and run their own
// print command, which builds and shows its window. Registrations outlive
// resetPrintingState; clearPrintingHooks forgets them and the editor hook.
using RedrawHook = std::function<void(TForm14 *freshPreview)>;
void setRedrawHook(std::int32_t printKind, RedrawHook hook);
const RedrawHook *redrawHook(std::int32_t printKind);
void clearPrintingHooks();

// How "Spalten konfigurieren" opens the layout editor for PreviewLayoutKind
// (1 book layout by the active medium, 2 general costs); it returns when the
// modal editor has closed. Without one the button stays disabled.
using LayoutEditorHook = std::function<void(std::int32_t previewLayoutKind)>;
void setLayoutEditorHook(LayoutEditorHook hook);
const LayoutEditorHook *layoutEditorHook();

} // namespace kz::printing
