// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/colour_dialog.h"

namespace kz::ui {

// QColorDialog, run through the modal-window seam; an unset custom slot shows white.
class QtColourDialog : public ColourDialog
{
public:
    bool choose(std::int32_t &colour, CustomColourSlots &customColours, QWidget *parent) override;
};

} // namespace kz::ui
