// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/record_file.h"
#include "shell/shell_state.h"

#include <QList>
#include <QPalette>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The visual styles of the program and the colour dialog's custom colours.
// A named style is our own palette on Qt's Fusion style; "Windows" is the
// plain look of the platform. The choice lives in "Styledat.txt", the custom
// colours in "farb.txt" (shared with the appointment program).
namespace kz::shell {

inline const QString kStyleFileName = QStringLiteral("Styledat.txt");
inline const QString kCustomColourFileName = QStringLiteral("farb.txt");
inline const QString kPlatformStyleName = QStringLiteral("Windows");
// The style the program starts in until "Styledat.txt" has been read.
inline const QString kStartStyleName = QStringLiteral("Aqua Light Slate");

struct StyleEntry
{
    const char *name;
    bool dark;
    QRgb window;
    QRgb base;
    QRgb button;
    QRgb text;
    QRgb highlight;
};

// The 39 named styles, in the order of the style list.
const QList<StyleEntry> &styleTable();
// "Windows" first, then the named styles.
QStringList styleNames();
// The name as the list spells it (the case of the letters does not matter),
// or empty when no such style is offered.
QString canonicalStyleName(const QString &name);
// The palette of a named style; the platform's standard palette for "Windows"
// or a name not offered.
QPalette stylePalette(const QString &name);

// Applies a style to the whole application; false (nothing changes) for a
// name that is not offered or without a running QApplication.
bool applyStyle(const QString &name);

enum class StyleReadResult {
    NoFile,    // no "Styledat.txt": the current style stays
    Applied,   // ActiveStyleName set and applied (the caller maximises the main window)
    Unknown,   // the file names no style offered: the current style and name stay
    Unreadable // the file exists but cannot be read: nothing changes
};

// Reads the first line of "Styledat.txt" (an empty one means "Windows") and applies it.
StyleReadResult style_lesen(ShellState &state = shellState());
// Writes ActiveStyleName as the whole content of "Styledat.txt", without a line break.
kz::recordfile::WriteResult style_speichern(const ShellState &state = shellState());

// The colour dialog's 16 custom colours "ColorA" to "ColorP"; -1 is an unset slot.
inline constexpr int kCustomColourCount = 16;
inline constexpr std::int32_t kUnsetCustomColour = -1;
using CustomColourSlots = std::array<std::int32_t, kCustomColourCount>;

struct CustomColours
{
    CustomColourSlots colours;
    // Names whose value is no hexadecimal number; those slots count as unset.
    QStringList invalidNames;
};

// "farb.txt"; missing or unreadable means 16 unset slots.
CustomColours readCustomColours();
// After a confirmed colour choice: every slot's line is replaced in place or
// appended in slot order; other lines stay. A file that exists but cannot be
// read is not overwritten (the failure is returned).
kz::recordfile::WriteResult writeCustomColours(const CustomColourSlots &colours);
// The stored form of a slot: upper-case hexadecimal of at least six digits.
QString customColourText(std::int32_t value);

} // namespace kz::shell
