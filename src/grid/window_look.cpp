// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/window_look.h"

#include "datafiles/colour_record.h"
#include "datafiles/file_helpers.h"
#include "datafiles/options_record.h"
#include "platform/record_bytes.h"

namespace kz::grid {

WindowLook windowLookOf(const kz::datafiles::TFarbRec &c, const kz::datafiles::OptionsRecord &o)
{
    WindowLook look;
    look.windowColour = c.windowColor();
    look.panelColour = c.panelColor();
    // The same record colour serves as negativeSelectedBackColour in the table look, so changing
    // it affects both.
    look.dataColour = c.dataScreenDataColor();
    look.listColour = c.listBoxColor();
    look.listFontColour = c.listBoxFontColor();
    // An empty name keeps the default set in WindowLook.
    if (!c.listBoxFontName().isEmpty())
        look.listFontName = c.listBoxFontName();
    // The fallback is the size already in look, so a stored 0 leaves 8.
    look.listFontSize = usableStored(c.listBoxFontSize(), 1, kMaxFontSize, look.listFontSize);
    look.currencyText = o.currencyText();
    return look;
}

WindowLook windowLook()
{
    const kz::datafiles::FileHelpersState &files = kz::datafiles::fileHelpers();
    return windowLookOf(files.FarbRec, files.Options);
}

} // namespace kz::grid
