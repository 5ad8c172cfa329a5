// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/printing_state.h"

#include "platform/record_file.h"
#include "printing/print_layout.h"

#include <map>

namespace kz::printing {

namespace {

// Holds the run-wide printing state and the redraw and layout editor callbacks in function-local
// statics, built on first use. Callers reach the state through one accessor, load the printer
// settings into it and take from it the block that belongs to a printout kind. The callbacks sit
// in a static of their own, so resetting the state leaves them registered.
struct Hooks
{
    std::map<std::int32_t, RedrawHook> redraw;
    LayoutEditorHook layoutEditor;
};

Hooks &hooks()
{
    static Hooks h;
    return h;
}

} // namespace

// The blocks do not follow the kind numbers: kind 3 draws with block 2, but kind 4 with block 4
// and kind 5 with block 3. No offset can replace the switch.
int settingsBlockOfPrintKind(std::int32_t printKind)
{
    switch (printKind) {
    case PrintPeriod:
        return 0;
    case PrintAllYears:
        return 2;
    case PrintConfiguredBook:
        return 4;
    case PrintGeneralCosts:
        return 3;
    case PrintAppointments:
        return 5;
    default:
        return -1;
    }
}

PrintingState &printingState()
{
    static PrintingState state;
    return state;
}

void resetPrintingState()
{
    printingState() = PrintingState();
    resetLayoutState();
}

kz::datafiles::ReadOutcome loadPrinterSettings()
{
    auto &record = printingState().PrinterSettings;
    // A printout must not draw with an empty record when the file is gone;
    // the defaults hold in memory even when they cannot be written.
    if (kz::recordfile::exists(kz::datafiles::printerSettingsPath()))
        return kz::datafiles::ReadPrinterSettings(record);
    kz::datafiles::ReadOutcome created;
    created.wrote = true;
    created.write = kz::datafiles::CreatePrinterSettingsFile(record);
    return created;
}

kz::datafiles::PrinterSettingsBlock readPrinterSettingsBlock(int index)
{
    loadPrinterSettings();
    return printingState().PrinterSettings.block(index);
}

void setRedrawHook(std::int32_t printKind, RedrawHook hook)
{
    if (hook)
        hooks().redraw[printKind] = std::move(hook);
    else
        hooks().redraw.erase(printKind);
}

// The pointer leads into the map, so it holds until this kind's hook is erased or the hooks are
// cleared.
const RedrawHook *redrawHook(std::int32_t printKind)
{
    const auto it = hooks().redraw.find(printKind);
    return it == hooks().redraw.end() ? nullptr : &it->second;
}

void clearPrintingHooks()
{
    hooks().redraw.clear();
    hooks().layoutEditor = nullptr;
}

void setLayoutEditorHook(LayoutEditorHook hook)
{
    hooks().layoutEditor = std::move(hook);
}

const LayoutEditorHook *layoutEditorHook()
{
    return hooks().layoutEditor ? &hooks().layoutEditor : nullptr;
}

} // namespace kz::printing
