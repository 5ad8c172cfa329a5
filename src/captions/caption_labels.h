// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kz::captions {

// A window whose field labels the caption editors set when they store new
// captions (the entry windows, the gas change window, the general-cost entry).
class CaptionLabelTarget
{
public:
    virtual ~CaptionLabelTarget() = default;
    // Label `label` ("Label4") shows `text`; a label the window does not have
    // is passed over.
    virtual void setCaptionLabel(const QString &label, const QString &text) = 0;
};

} // namespace kz::captions
