// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/supplier_data.h"
#include "platform/record_file.h"

#include <QString>
#include <cstdint>
#include <optional>

// What "Speichern >>" of the settings window stores: the general options,
// and the heating-oil and district-heating units of the active book's
// supplier data.
namespace kz::datafiles {
class OptionsRecord;
}

namespace kz::shell {

struct SettingsForm
{
    QString currency;
    std::optional<int> tableRowHeight; // nothing: the field held no whole number
    bool negativeInColour = false;
    bool consumptionInColour = false;
    std::optional<int> dataScreenWidth;
    std::optional<int> dataScreenHeight;
    std::optional<int> appointmentDaysAfter;
    bool nearnessColours = false;
    QString labelWho;
    QString labelWhere;
    QString labelTitle;
    QString startPictureFile;
    std::optional<int> startPictureWidth;
    std::optional<int> startPictureHeight;
    int heatingOilUnit = 0; // 1 litre, 2 kWh, 3 operating hours; 0 none chosen
    int heatingUnit = 0;    // 1 litre, 2 kWh, 3 m³, 4 own text; 0 none chosen
    QString heatingUnitText;
    int recordingMode = -1; // 0 by consumption, 1 by meter; -1 none chosen
    bool waterWithWasteWater = false;
};

// The form into the records: the currency cut to three characters, a
// negative number of days stored as 0, start-picture sizes only above 0, a
// unit only when one is chosen, texts cut to their fields.
void applySettingsForm(kz::datafiles::OptionsRecord &options, kz::datafiles::SupplierDataRecord &supplier,
                       const SettingsForm &form);

// The tool-bar width field when its switch is clicked: 40 or less becomes 70.
int toolButtonWidthAfterSwitch(int shown);

// The recording mode's word ("Verbrauch" or "Zähler") into caption slot 4,
// and its print name, of the "Heizöl" and the "Pellet" input captions.
kz::recordfile::WriteResult storeRecordingModeCaptions(std::int32_t mode);
// The same for one medium's captions.
kz::recordfile::WriteResult storeRecordingModeCaption(std::int32_t mode, const QString &medium);

} // namespace kz::shell
