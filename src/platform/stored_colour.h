// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>
#include <cstdint>

// Colours as the program's files store them: int32 red + 256 · green +
// 65536 · blue; a value with the high byte set names a system colour by the
// index in its low byte.
namespace kz::colours {

constexpr std::int32_t rgbValue(int red, int green, int blue)
{
    return std::int32_t(red & 0xFF) | std::int32_t(green & 0xFF) << 8 | std::int32_t(blue & 0xFF) << 16;
}

// A system colour with the classic desktop defaults (black for an unknown
// index); any other value as its RGB (the low 24 bits).
QRgb storedToRgb(std::int32_t stored);
// The stored value of an RGB colour.
std::int32_t rgbToStored(QRgb rgb);

} // namespace kz::colours
