// SPDX-License-Identifier: GPL-3.0-or-later
#include "stored_colour.h"

#include <iterator>

namespace kz::colours {

namespace {

// Classic desktop defaults of the system colours by index, as 0xRRGGBB.
constexpr QRgb kClassicSystemColours[] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
    0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969,
    0xE3E3E3, 0x000000, 0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

} // namespace

QRgb storedToRgb(std::int32_t stored)
{
    const quint32 bits = quint32(stored);
    // Any bit in the high byte selects the table: -16777201 is 0xFF00000F, index 15, hence
    // 0xF0F0F0. The table ends at index 30; beyond it the result is black.
    if (bits & 0xFF000000u) {
        const quint32 index = bits & 0xFFu;
        return index < std::size(kClassicSystemColours) ? kClassicSystemColours[index] : 0x000000;
    }
    // Red sits in the lowest byte here but in the third of a QRgb: stored 255 is pure red.
    return qRgb(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

std::int32_t rgbToStored(QRgb rgb)
{
    // Alpha is dropped, so the high byte stays 0 and the result never reads back as a system
    // colour.
    return rgbValue(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

} // namespace kz::colours
