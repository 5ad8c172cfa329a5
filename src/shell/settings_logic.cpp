// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/settings_logic.h"

#include "captions/caption_record.h"
#include "captions/captions_state.h"
#include "datafiles/medium_table.h"
#include "datafiles/options_record.h"

namespace kz::shell {

namespace {
// Carries edited settings into two in-memory records, passing over numbers that are absent or out
// of range so that the earlier value survives. Writing those records to disk is left to the
// caller. The recording-mode captions work differently: each medium's set is read into shared
// state, changed there and written at once, and the first failed write ends the run.
constexpr int kLabelLength = 40;
constexpr int kMinToolButtonWidth = 40;
constexpr int kSwitchedToolButtonWidth = 70;
} // namespace

void applySettingsForm(kz::datafiles::OptionsRecord &o, kz::datafiles::SupplierDataRecord &supplier,
                       const SettingsForm &f)
{
    o.setCurrencyText(f.currency.left(3));
    // The test is for presence, not for value: a field holding 0 is stored as 0, while a field
    // without a number keeps the old height.
    if (f.tableRowHeight)
        o.setTableRowHeight(*f.tableRowHeight);
    o.setAppointmentNearnessColours(f.nearnessColours ? 1 : 0);
    o.setNegativeValuesInColour(f.negativeInColour ? 1 : 0);
    o.setWaterWithWasteWater(f.waterWithWasteWater ? 1 : 0);
    o.setConsumptionColumnInColour(f.consumptionInColour ? 1 : 0);
    if (f.dataScreenWidth)
        o.setDataScreenWidth(*f.dataScreenWidth);
    if (f.dataScreenHeight)
        o.setDataScreenHeight(*f.dataScreenHeight);
    // An entry of -5 is stored as 0.
    if (f.appointmentDaysAfter)
        o.setAppointmentDaysAfter(std::max(0, *f.appointmentDaysAfter));
    // With no button chosen the form holds 0, which fails the range and keeps the stored unit.
    if (f.heatingOilUnit >= 1 && f.heatingOilUnit <= 3)
        supplier.setHeatingOilUnit(f.heatingOilUnit);
    if (f.heatingUnit >= 1 && f.heatingUnit <= 4)
        supplier.setHeatingUnit(f.heatingUnit);
    supplier.setHeatingUnitText(f.heatingUnitText.left(kLabelLength));
    o.setAppointmentLabelWho(f.labelWho.left(kLabelLength));
    o.setAppointmentLabelWhere(f.labelWhere.left(kLabelLength));
    o.setAppointmentLabelTitle(f.labelTitle.left(kLabelLength));
    if (f.startPictureWidth && *f.startPictureWidth > 0)
        o.setStartPictureWidth(*f.startPictureWidth);
    if (f.startPictureHeight && *f.startPictureHeight > 0)
        o.setStartPictureHeight(*f.startPictureHeight);
    if (f.recordingMode == 0 || f.recordingMode == 1)
        o.setPhRecordingMode(f.recordingMode);
    // An empty name is stored too; that is how a removed picture takes effect.
    o.setStartPictureFile(f.startPictureFile);
}

int toolButtonWidthAfterSwitch(int shown)
{
    // 40 gives 70, but 41 stays 41.
    return shown <= kMinToolButtonWidth ? kSwitchedToolButtonWidth : shown;
}

kz::recordfile::WriteResult storeRecordingModeCaption(std::int32_t mode, const QString &medium)
{
    using kz::datafiles::FieldFamily;
    // This read must come first: the save below is given no medium and writes the set held in the
    // shared state.
    kz::captions::Menuetexte_energie_lesen(FieldFamily::OilPellet, medium, mode);
    // The amount's print name follows its caption, so printouts name the
    // column by the recording mode too.
    auto &captions = kz::captions::captionsState().captions(FieldFamily::OilPellet);
    // Every mode other than 1 gives "Verbrauch", so callers have to keep -1 away.
    captions.setCaption(4, mode == 1 ? QStringLiteral("Zähler") : QStringLiteral("Verbrauch"));
    captions.setCaption(16, captions.caption(4));
    return kz::captions::Menuetexte_energie_speichern(FieldFamily::OilPellet);
}

kz::recordfile::WriteResult storeRecordingModeCaptions(std::int32_t mode)
{
    using kz::datafiles::Medium;
    // When the second medium fails, the first one's captions are already written and stay so.
    for (Medium m : {Medium::HeatingOil, Medium::Pellet})
        if (const auto written = storeRecordingModeCaption(mode, kz::datafiles::traitsOf(m).medium); !written)
            return written;
    return {};
}

} // namespace kz::shell
