// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/windows/widget_colour.h"

#include <QPalette>
#include <QWidget>

namespace kz::grid {

void fillBackground(QWidget &widget, TColor colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(classicColorToRgb(colour)));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace kz::grid
