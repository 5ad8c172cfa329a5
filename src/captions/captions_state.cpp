// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions_state.h"

using kz::datafiles::FieldFamily;

namespace kz::captions {

// Keeps the state shared by the caption and decimal-place routines in one object, built on first
// use. A reset assigns fresh values into that same object, so references held elsewhere stay
// valid.
MenuetexteRecord &CaptionsState::captions(FieldFamily family)
{
    switch (family) {
    case FieldFamily::Energy:
        return EnergyCaptionRecord;
    case FieldFamily::Water:
        return WaterCaptionRecord;
    case FieldFamily::OilPellet:
        return OilPelletCaptionRecord;
    case FieldFamily::Photovoltaics:
        break;
    }
    return PVCaptionRecord;
}

CaptionsState &captionsState()
{
    static CaptionsState state;
    return state;
}

void resetCaptionsState()
{
    captionsState() = CaptionsState{};
}

} // namespace kz::captions
