// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/colour_owner.h"

#include "datafiles/file_helpers.h"
#include "grid/windows/filter_grid.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "shell/column_colours.h"
#include "shell/shell_state.h"

namespace kz::shell {

namespace {

// The colour the dialog opens on before its first use.
constexpr std::int32_t kFirstDialogColour = kz::datafiles::rgbColour(0, 128, 0);

// Gives the program one place for reading and writing the shared colour record and the style, for
// asking the user for a colour, and for refreshing two preview grids. The file routines are static
// and work on shared state, so they need no window. Both ways of asking for a colour meet in
// runColourDialog, which loads the custom colours, shows the dialog and remembers a confirmed
// choice in m_dialogColour. The grid refresh copies the record into each column and then repaints.
void copyIntoEveryColumn(kz::grid::TFilterGrid &grid,
                         void (*copy)(kz::grid::FilterGridCore &, int, int, const kz::datafiles::TFarbRec &))
{
    for (int c = 0; c < grid.ColCount(); ++c)
        copy(grid, c, kPreviewTitleAlignment, kz::datafiles::fileHelpers().FarbRec);
    grid.ColInfo_Set(-1);
    grid.viewport()->update();
}

} // namespace

TFarbe::TFarbe(QWidget *parent) : QDialog(parent), m_dialogColour(kFirstDialogColour)
{
    setObjectName(QStringLiteral("Farbe"));
    setWindowTitle(QStringLiteral("Farbwahl"));
    buildWindow();
}

kz::datafiles::ColourFileOutcome TFarbe::farben_lesen()
{
    // The namespace has to be spelled out: inside the class the bare name finds this static
    // member, which takes no argument. The same holds for the other file routines.
    return kz::datafiles::farben_lesen(kz::datafiles::fileHelpers().FarbRec);
}

kz::datafiles::ColourFileOutcome TFarbe::farben_anlegen()
{
    return kz::datafiles::farben_anlegen(kz::datafiles::fileHelpers().FarbRec);
}

kz::datafiles::ColourFileOutcome TFarbe::farben_speichern()
{
    return kz::datafiles::farben_speichern(kz::datafiles::fileHelpers().FarbRec);
}

StyleReadResult TFarbe::style_lesen()
{
    const StyleReadResult result = kz::shell::style_lesen(shellState());
    MainWindowLink *main = kz::mainWindow();
    // Maximises only after a style was applied and if a main window exists. The flag is added to
    // the present state, so its other bits are kept.
    if (result == StyleReadResult::Applied && main && main->widget())
        main->widget()->setWindowState(main->widget()->windowState() | Qt::WindowMaximized);
    return result;
}

kz::recordfile::WriteResult TFarbe::style_speichern()
{
    return kz::shell::style_speichern(shellState());
}

std::optional<std::int32_t> TFarbe::colored()
{
    // Reset before the dialog opens, so that an earlier cancel is not taken for this one.
    // farbe_waehlen leaves the flag alone.
    shellState().ColorDialogCancelled = 0;
    const std::optional<std::int32_t> chosen = runColourDialog();
    if (!chosen)
        shellState().ColorDialogCancelled = 1;
    return chosen;
}

std::optional<std::int32_t> TFarbe::farbe_waehlen(std::int32_t colour)
{
    // The preset stays even when the dialog is cancelled, so the next colored() opens on it.
    m_dialogColour = colour;
    return runColourDialog();
}

std::optional<std::int32_t> TFarbe::runColourDialog()
{
    kz::styles::CustomColours custom = kz::styles::readCustomColours(kz::datafiles::fileHelpers().DataFolder);
    // A slot whose value is no colour opens empty and is replaced by the next confirmed choice.
    if (!custom.invalidNames.isEmpty())
        kz::ui::warning(QStringLiteral("Die Datei \"farb.txt\" enthält ungültige Farbwerte (%1).\n"
                                       "Diese eigenen Farben bleiben leer.")
                            .arg(custom.invalidNames.join(QStringLiteral(", "))),
                        {}, this);
    // The dialog works on a copy; after a cancel, neither m_dialogColour nor the stored custom
    // colours change.
    std::int32_t colour = m_dialogColour;
    if (!kz::ui::colourDialog().choose(colour, custom.colours, this))
        return std::nullopt;
    m_dialogColour = colour;
    const kz::recordfile::WriteResult written =
        kz::styles::writeCustomColours(kz::datafiles::fileHelpers().DataFolder, custom.colours);
    // The choice counts; only the custom colours could not be kept.
    if (!written)
        kz::ui::warning(written.error, {}, this);
    return colour;
}

void TFarbe::Farben_setzen()
{
    // The grid pointer is null until a preview exists; the call then does nothing.
    if (previewGrid1)
        copyIntoEveryColumn(*previewGrid1, Spalte_setzen);
}

void TFarbe::Farben_setzen1()
{
    if (previewGrid2)
        copyIntoEveryColumn(*previewGrid2, Spalte_setzen1);
}

} // namespace kz::shell
