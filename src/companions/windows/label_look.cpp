// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/windows/label_look.h"

#include "platform/stored_colour.h"

#include <QLabel>

namespace kz::companions {

// Changes a label's colour or font by altering a copy of its palette or font and setting that
// back, which leaves the other attributes alone.
void setTextColour(QLabel *label, std::int32_t stored)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(kz::colours::storedToRgb(stored)));
    label->setPalette(p);
}

void setLabelFont(QLabel *label, const QString &family, int size, bool bold)
{
    QFont font = label->font();
    font.setFamily(family);
    if (size > 0)
        font.setPointSize(size);
    // Set on each call, so leaving out `bold` turns an earlier bold off.
    font.setBold(bold);
    label->setFont(font);
}

} // namespace kz::companions
