// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/colour_dialog.h"

namespace kz::ui {

namespace {

// Picks the colour dialog a caller gets: the installed seam first, then the desktop's, then a
// headless one that cancels. Both pointers are function statics handed out by reference, so the
// setters write what the lookup reads. A ScriptedColourDialog installs itself when built and puts
// the previous seam back when destroyed, so nested ones must end in reverse order.
ColourDialog *&installed()
{
    static ColourDialog *seam = nullptr;
    return seam;
}

ColourDialog *&desktop()
{
    static ColourDialog *seam = nullptr;
    return seam;
}

// Without a desktop nothing is chosen: the dialog counts as cancelled.
class HeadlessColourDialog : public ColourDialog
{
public:
    bool choose(std::int32_t &, CustomColourSlots &, QWidget *) override { return false; }
};

} // namespace

ColourDialog &colourDialog()
{
    static HeadlessColourDialog headless;
    if (installed())
        return *installed();
    return desktop() ? *desktop() : headless;
}

ColourDialog *setColourDialog(ColourDialog *seam)
{
    ColourDialog *previous = installed();
    installed() = seam;
    return previous;
}

void setDesktopColourDialog(ColourDialog *seam)
{
    desktop() = seam;
}

ScriptedColourDialog::ScriptedColourDialog() : m_previous(setColourDialog(this)) {}

ScriptedColourDialog::~ScriptedColourDialog()
{
    setColourDialog(m_previous);
}

bool ScriptedColourDialog::choose(std::int32_t &colour, CustomColourSlots &customColours, QWidget *)
{
    requests.push_back({colour, customColours});
    std::optional<std::int32_t> answer;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    // An empty queue and a queued nullopt both end here, after the request was recorded and before
    // either reference is changed.
    if (!answer)
        return false;
    colour = *answer;
    if (editCustomColours)
        editCustomColours(customColours);
    return true;
}

} // namespace kz::ui
