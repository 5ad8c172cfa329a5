// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_colour_dialog.h"

#include "platform/dialogs.h"
#include "platform/stored_colour.h"

#include <QColorDialog>

namespace kz::ui {

namespace {

QColor slotColour(std::int32_t stored)
{
    // An unset slot shows as white, so a slot the user sets to white compares equal afterwards and
    // stays unset.
    if (stored == kz::styles::kUnsetCustomColour)
        return QColor(Qt::white);
    return QColor::fromRgb(kz::colours::storedToRgb(stored));
}

std::int32_t storedOf(const QColor &colour)
{
    return kz::colours::rgbToStored(colour.toRgb().rgb());
}

} // namespace

bool QtColourDialog::choose(std::int32_t &colour, CustomColourSlots &customColours, QWidget *parent)
{
    // The smaller count bounds both loops, so neither Qt's slots nor the caller's are overrun.
    const int count = std::min(kz::styles::kCustomColourCount, QColorDialog::customCount());
    // Qt's custom colours are static to QColorDialog, so the caller's slots are loaded before the
    // dialog is built and read back after it closes.
    for (int i = 0; i < count; ++i)
        QColorDialog::setCustomColor(i, slotColour(customColours[i]));
    QColorDialog dialog(QColor::fromRgb(kz::colours::storedToRgb(colour)), parent);
    dialog.setWindowTitle(QStringLiteral("Farbe"));
    const bool confirmed = execModal(dialog) == QDialog::Accepted;
    // A slot the user left as it was keeps its stored value (an unset one stays unset).
    for (int i = 0; i < count; ++i)
        if (QColorDialog::customColor(i).rgb() != slotColour(customColours[i]).rgb())
            customColours[i] = storedOf(QColorDialog::customColor(i));
    // Changed custom slots have already been written back at this point, so they are kept even on
    // cancel; only colour stays untouched.
    if (!confirmed)
        return false;
    colour = storedOf(dialog.selectedColor());
    return true;
}

} // namespace kz::ui
