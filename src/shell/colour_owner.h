// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/colour_record.h"
#include "platform/colour_dialog.h"
#include "platform/record_file.h"
#include "shell/styles.h"

#include <QDialog>
#include <cstdint>
#include <optional>

namespace kz::grid {
class TFilterGrid;
}

namespace kz::shell {

// The colour window ("Farbwahl"), created once at start-up. It owns the file
// routines of the colour record and of the style, and the colour dialog every
// colour choice of the program goes through. Its pages come with the window's
// own content; until then it is not shown.
class TFarbe : public QDialog
{
    Q_OBJECT
public:
    explicit TFarbe(QWidget *parent = nullptr);

    // "farben.frb" and the shared record (fileHelpers().FarbRec); usable before
    // the window exists.
    static kz::datafiles::ColourFileOutcome farben_lesen();
    static kz::datafiles::ColourFileOutcome farben_anlegen();
    static kz::datafiles::ColourFileOutcome farben_speichern();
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
