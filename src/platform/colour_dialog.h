// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/styles.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// The colour dialog, a seam of its own: programs install Qt's colour dialog,
// tests answer from a queue. Colours travel in their stored form.
namespace kz::ui {

using kz::styles::CustomColourSlots;

class ColourDialog
{
public:
    virtual ~ColourDialog() = default;
    // Runs the dialog on `colour` with the 16 custom colours. Confirmed: true,
    // `colour` is the choice and `customColours` what the dialog holds now (the
    // user may have changed them). Cancelled: false and `colour` unchanged;
    // `customColours` then holds what the dialog held when it closed.
    virtual bool choose(std::int32_t &colour, CustomColourSlots &customColours, QWidget *parent) = 0;
};

// Installed seam: a test's, else the desktop's (Qt's colour dialog once a
// program installed it), else one that always cancels.
ColourDialog &colourDialog();
// Installs a seam and returns the one it replaces; nullptr returns to the
// desktop's. The caller keeps ownership.
ColourDialog *setColourDialog(ColourDialog *seam);
// The desktop's seam, installed once at a program's start.
void setDesktopColourDialog(ColourDialog *seam);

// For tests: installs itself, records each request and answers from a queue
// (a colour confirms, nullopt or an empty queue cancels).
class ScriptedColourDialog : public ColourDialog
{
public:
    ScriptedColourDialog();
    ~ScriptedColourDialog() override;
    ScriptedColourDialog(const ScriptedColourDialog &) = delete;
    ScriptedColourDialog &operator=(const ScriptedColourDialog &) = delete;

    struct Request
    {
        std::int32_t colour;             // what the dialog opened on
        CustomColourSlots customColours; // the custom colours it was given
    };
    std::vector<Request> requests;
    std::deque<std::optional<std::int32_t>> answers;
    // Called on a confirmed answer, as a user changing custom colours in the dialog.
    std::function<void(CustomColourSlots &)> editCustomColours;

    bool choose(std::int32_t &colour, CustomColourSlots &customColours, QWidget *parent) override;

private:
    ColourDialog *m_previous;
};

} // namespace kz::ui
