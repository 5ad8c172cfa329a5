// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/colour_dialog.h"

#include "platform/dialogs.h"
#include "platform/stored_colour.h"

#include <QColorDialog>

namespace kz::ui {

namespace {

ColourDialog *&installed()
{
    static ColourDialog *seam = nullptr;
    return seam;
}

QColor slotColour(std::int32_t stored)
{
    if (stored == kz::styles::kUnsetCustomColour)
        return QColor(Qt::white);
    return QColor::fromRgb(kz::colours::storedToRgb(stored));
}

std::int32_t storedOf(const QColor &colour)
{
    return kz::colours::rgbToStored(colour.toRgb().rgb());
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
    const int count = std::min(kz::styles::kCustomColourCount, QColorDialog::customCount());
    for (int i = 0; i < count; ++i)
        QColorDialog::setCustomColor(i, slotColour(customColours[i]));
    QColorDialog dialog(QColor::fromRgb(kz::colours::storedToRgb(colour)), parent);
    dialog.setWindowTitle(QStringLiteral("Farbe"));
    const bool confirmed = execModal(dialog) == QDialog::Accepted;
    // A slot the user left as it was keeps its stored value (an unset one stays unset).
    for (int i = 0; i < count; ++i)
        if (QColorDialog::customColor(i).rgb() != slotColour(customColours[i]).rgb())
            customColours[i] = storedOf(QColorDialog::customColor(i));
    if (!confirmed)
        return false;
    colour = storedOf(dialog.selectedColor());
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

} // namespace kz::ui
