// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

class QLabel;

// The looks the companion programs give their texts.
namespace kz::companions {

// The text in a stored colour value.
void setTextColour(QLabel *label, std::int32_t stored);
// The font family, and the size in points when it is above 0.
void setLabelFont(QLabel *label, const QString &family, int size, bool bold = false);

} // namespace kz::companions
