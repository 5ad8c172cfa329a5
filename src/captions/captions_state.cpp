// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions_state.h"

namespace kz::captions {

MenuetexteRecord &CaptionsState::captions(CaptionFamily family)
{
    switch (family) {
    case CaptionFamily::Energy:
        return EnergyCaptionRecord;
    case CaptionFamily::Water:
        return WaterCaptionRecord;
    case CaptionFamily::OilPellet:
        return OilPelletCaptionRecord;
    case CaptionFamily::Photovoltaics:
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
