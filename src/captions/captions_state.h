// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/caption_record.h"
#include "captions/display_settings.h"
#include "datafiles/medium_table.h"

#include <QString>
#include <array>

namespace kz::captions {

// Shared state of the caption and decimal-place routines. One instance for
// the whole run; tests reset it.
struct CaptionsState
{
    // The medium word the decimal-place routines last used (the decimal-places
    // window stores by it). No file name is built from it.
    QString CaptionFileBase;

    // 1 while a caption editor runs from a data window's "Konfigurieren":
    // its closing then leaves the main window alone.
    int OpenedFromDataWindow = 0;
    // Set by the "Dezimalstellen" buttons of the result windows; a water
    // save of the decimal places then runs that window again and clears it.
    int ReopenPeriodCalculation = 0;
    int ReopenAllYearsTotals = 0;

    MenuetexteRecord EnergyCaptionRecord;    // Strom, Gas, Heizung
    MenuetexteRecord WaterCaptionRecord;     // Wasser, Abwasser
    MenuetexteRecord OilPelletCaptionRecord; // Heizöl, Pellet
    MenuetexteRecord PVCaptionRecord;        // Photovoltaik
    // The medium whose file each record holds, by family; empty until read.
    std::array<QString, 4> captionMedium;

    // The decimal-place record in memory, loaded whole by every reader.
    DisplaySettingsRecord DisplaySettings;
    // Format patterns "%6." + places + "n" or "m"; NumberFormats[i] is
    // CalcFormat(i + 1).
    std::array<QString, 13> NumberFormats;
    QString &CalcFormat(int number) { return NumberFormats.at(std::size_t(number - 1)); }

    MenuetexteRecord &captions(kz::datafiles::FieldFamily family);
    QString &medium(kz::datafiles::FieldFamily family) { return captionMedium.at(std::size_t(family)); }
};

CaptionsState &captionsState();
void resetCaptionsState();

} // namespace kz::captions
