// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/record_file.h"
#include "shell/colour_record.h"
#include "shell/styles.h"

#include <QDialog>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace kz::grid {
class TFilterGrid;
}

namespace kz::shell {

// The colour dialog, a seam of its own: production shows Qt's colour dialog,
// tests answer from a queue. Colours travel in their stored form.
class ColourDialog
{
public:
    virtual ~ColourDialog() = default;
    // Runs the dialog on `colour` with the 16 custom colours. Confirmed: true,
    // `colour` is the choice and `customColours` what the dialog holds now (the
    // user may have changed them). Cancelled: false, both unchanged.
    virtual bool choose(std::int32_t &colour, CustomColourSlots &customColours, QWidget *parent) = 0;
};

// Installed seam (the Qt one unless a test installed another).
ColourDialog &colourDialog();
// Installs a seam; nullptr returns to the Qt one. The caller keeps ownership.
void setColourDialog(ColourDialog *seam);

// QColorDialog, run through the modal-window seam; an unset custom slot shows white.
class QtColourDialog : public ColourDialog
{
public:
    bool choose(std::int32_t &colour, CustomColourSlots &customColours, QWidget *parent) override;
};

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

// The colour window ("Farbwahl"), created once at start-up. It owns the file
// routines of the colour record and of the style, and the colour dialog every
// colour choice of the program goes through. Its pages come with the window's
// own content; until then it is not shown.
class TFarbe : public QDialog
{
    Q_OBJECT
public:
    explicit TFarbe(QWidget *parent = nullptr);

    // "farben.frb" and the shared record (shellState().FarbRec); usable before
    // the window exists.
    static ColourFileOutcome farben_lesen();
    static ColourFileOutcome farben_anlegen();
    static ColourFileOutcome farben_speichern();
    // Reads "Styledat.txt" into ActiveStyleName, applies it and maximises the main window.
    static StyleReadResult style_lesen();
    static kz::recordfile::WriteResult style_speichern();

    // The dialog on the colour it last held, without a preset: the choice on
    // confirmation, nothing on cancel; ColorDialogCancelled tells the same.
    std::optional<std::int32_t> colored();
    // The dialog preset with `colour`: the choice, or nothing when cancelled.
    std::optional<std::int32_t> farbe_waehlen(std::int32_t colour);
    // The colour the dialog opens on next (green before the first use; the
    // colour window sets black whenever it closes).
    std::int32_t dialogColour() const { return m_dialogColour; }
    void setDialogColour(std::int32_t colour) { m_dialogColour = colour; }

    // The data-screen preview (grid 1) and the table preview (grid 2) take the
    // record's fonts and colours in every column.
    void Farben_setzen();
    void Farben_setzen1();

    // The previews the window's pages build; none until then.
    kz::grid::TFilterGrid *previewGrid1 = nullptr;
    kz::grid::TFilterGrid *previewGrid2 = nullptr;

private:
    // Runs the dialog on m_dialogColour with the custom colours of "farb.txt",
    // which a confirmed choice writes back.
    std::optional<std::int32_t> runColourDialog();

    std::int32_t m_dialogColour;
};

} // namespace kz::shell
