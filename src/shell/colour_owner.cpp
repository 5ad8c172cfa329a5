// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/colour_owner.h"

#include "grid/filter_grid.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "shell/column_colours.h"
#include "shell/shell_state.h"

#include <QColorDialog>

namespace kz::shell {

namespace {

ColourDialog *&installed()
{
    static ColourDialog *seam = nullptr;
    return seam;
}

// The colour the dialog opens on before its first use.
constexpr std::int32_t kFirstDialogColour = rgbColour(0, 128, 0);

QColor slotColour(std::int32_t stored)
{
    if (stored == kUnsetCustomColour)
        return QColor(Qt::white);
    return QColor::fromRgb(kz::grid::classicColorToRgb(stored));
}

void copyIntoEveryColumn(kz::grid::TFilterGrid &grid,
                         void (*copy)(kz::grid::FilterGridCore &, int, int, const TFarbRec &))
{
    for (int c = 0; c < grid.ColCount(); ++c)
        copy(grid, c, kPreviewTitleAlignment, shellState().FarbRec);
    grid.ColInfo_Set(-1);
    grid.viewport()->update();
}

} // namespace

ColourDialog &colourDialog()
{
    static QtColourDialog qt;
    return installed() ? *installed() : qt;
}

void setColourDialog(ColourDialog *seam)
{
    installed() = seam;
}

bool QtColourDialog::choose(std::int32_t &colour, CustomColourSlots &customColours, QWidget *parent)
{
    const int count = std::min(kCustomColourCount, QColorDialog::customCount());
    for (int i = 0; i < count; ++i)
        QColorDialog::setCustomColor(i, slotColour(customColours[i]));
    QColorDialog dialog(QColor::fromRgb(kz::grid::classicColorToRgb(colour)), parent);
    dialog.setWindowTitle(QStringLiteral("Farbe"));
    if (kz::ui::execModal(dialog) != QDialog::Accepted)
        return false;
    colour = fromQColor(dialog.selectedColor());
    // A slot the user left as it was keeps its stored value (an unset one stays unset).
    for (int i = 0; i < count; ++i)
        if (QColorDialog::customColor(i).rgb() != slotColour(customColours[i]).rgb())
            customColours[i] = fromQColor(QColorDialog::customColor(i));
    return true;
}

ScriptedColourDialog::ScriptedColourDialog() : m_previous(installed())
{
    setColourDialog(this);
}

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
    if (!answer)
        return false;
    colour = *answer;
    if (editCustomColours)
        editCustomColours(customColours);
    return true;
}

TFarbe::TFarbe(QWidget *parent) : QDialog(parent), m_dialogColour(kFirstDialogColour)
{
    setObjectName(QStringLiteral("Farbe"));
    setWindowTitle(QStringLiteral("Farbwahl"));
}

ColourFileOutcome TFarbe::farben_lesen()
{
    return kz::shell::farben_lesen(shellState().FarbRec);
}

ColourFileOutcome TFarbe::farben_anlegen()
{
    return kz::shell::farben_anlegen(shellState().FarbRec);
}

ColourFileOutcome TFarbe::farben_speichern()
{
    return kz::shell::farben_speichern(shellState().FarbRec);
}

StyleReadResult TFarbe::style_lesen()
{
    const StyleReadResult result = kz::shell::style_lesen(shellState());
    MainWindowLink *main = kz::mainWindow();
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
    shellState().ColorDialogCancelled = 0;
    const std::optional<std::int32_t> chosen = runColourDialog();
    if (!chosen)
        shellState().ColorDialogCancelled = 1;
    return chosen;
}

std::optional<std::int32_t> TFarbe::farbe_waehlen(std::int32_t colour)
{
    m_dialogColour = colour;
    return runColourDialog();
}

std::optional<std::int32_t> TFarbe::runColourDialog()
{
    CustomColours custom = readCustomColours();
    // A slot whose value is no colour opens empty and is replaced by the next confirmed choice.
    if (!custom.invalidNames.isEmpty())
        kz::ui::warning(QStringLiteral("Die Datei \"farb.txt\" enthält ungültige Farbwerte (%1).\n"
                                       "Diese eigenen Farben bleiben leer.")
                            .arg(custom.invalidNames.join(QStringLiteral(", "))),
                        {}, this);
    std::int32_t colour = m_dialogColour;
    if (!colourDialog().choose(colour, custom.colours, this))
        return std::nullopt;
    m_dialogColour = colour;
    const kz::recordfile::WriteResult written = writeCustomColours(custom.colours);
    // The choice counts; only the custom colours could not be kept.
    if (!written)
        kz::ui::warning(written.error, {}, this);
    return colour;
}

void TFarbe::Farben_setzen()
{
    if (previewGrid1)
        copyIntoEveryColumn(*previewGrid1, Spalte_setzen);
}

void TFarbe::Farben_setzen1()
{
    if (previewGrid2)
        copyIntoEveryColumn(*previewGrid2, Spalte_setzen1);
}

} // namespace kz::shell
