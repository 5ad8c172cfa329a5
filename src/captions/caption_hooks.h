// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// What the caption and decimal-place routines ask of the windows above them.
// The shell fills these at start-up; an empty hook does nothing (or gives
// the default named beside it).
namespace kz::captions {

struct CaptionHooks
{
    // The main window's refresh (its data screen or title lettering again).
    std::function<void()> refreshMainWindow;
    // A new caption into label `label` of the window of class `window`
    // ("Teing_strom", "Label4"), which may be hidden or open behind an editor.
    std::function<void(const QString &window, const QString &label, const QString &text)> pushLabel;
    // The period calculation and the all-years totals run again, each when
    // its reopen flag is up after a water save.
    std::function<void()> rerunPeriodCalculation;
    std::function<void()> rerunAllYearsTotals;
    // The options' currency text ("€" when empty).
    std::function<QString()> currencyText;
    // Heating oil and pellets: 0 by consumption, 1 by meter (0 when empty).
    std::function<std::int32_t()> phRecordingMode;
};

CaptionHooks &captionHooks();
void resetCaptionHooks();

void refreshMainWindow();
void pushLabel(const QString &window, const QString &label, const QString &text);
QString currencyText();
std::int32_t phRecordingMode();

} // namespace kz::captions
