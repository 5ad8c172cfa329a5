// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption_hooks.h"

namespace kz::captions {

// Holds one shared set of callbacks for the whole program and wraps four of them, so that callers
// need not test whether a callback is filled; a reset empties the set for every later call.
CaptionHooks &captionHooks()
{
    static CaptionHooks hooks;
    return hooks;
}

void resetCaptionHooks()
{
    captionHooks() = CaptionHooks{};
}

void refreshMainWindow()
{
    if (captionHooks().refreshMainWindow)
        captionHooks().refreshMainWindow();
}

void pushLabel(const QString &window, const QString &label, const QString &text)
{
    if (captionHooks().pushLabel)
        captionHooks().pushLabel(window, label, text);
}

QString currencyText()
{
    // A text of blanks only trims to nothing and so gives "€" too.
    const QString text = captionHooks().currencyText ? captionHooks().currencyText().trimmed() : QString();
    return text.isEmpty() ? QStringLiteral("€") : text;
}

std::int32_t phRecordingMode()
{
    return captionHooks().phRecordingMode ? captionHooks().phRecordingMode() : 0;
}

} // namespace kz::captions
