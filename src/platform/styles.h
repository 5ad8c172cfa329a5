// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/record_file.h"

#include <QList>
#include <QPalette>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The visual styles the three programs offer and the colour dialog's custom
// colours. A named style is our own palette on Qt's Fusion style; "Windows"
// is the plain look of the platform. Each program keeps its choice in a text
// file of its own; the custom colours live in "farb.txt", which the main
// program and the appointment pop-up share.
namespace kz::styles {

inline const QString kCustomColourFileName = QStringLiteral("farb.txt");
inline const QString kPlatformStyleName = QStringLiteral("Windows");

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
// The palette of a style of the table; an empty palette for "Windows" or a
// name not offered.
QPalette tablePalette(const QString &name);

// The refusal of a name that is no style: "Stil 'name' nicht gefunden".
QString styleNotFoundText(const QString &name);

enum class StyleFileState { NoFile, Read, Unreadable };
struct StyleFile
{
    StyleFileState state = StyleFileState::NoFile;
    QString name; // when read: the first line, an empty one giving "Windows"
};
// Reads a style file (Windows-1252 text whose first line is the style's name).
StyleFile readStyleFile(const QString &path);
// Writes the name as the whole content of a style file, without a line break.
kz::recordfile::WriteResult writeStyleFile(const QString &path, const QString &name);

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

// "farb.txt" of `folder` (with its trailing separator); missing or unreadable
// means 16 unset slots.
CustomColours readCustomColours(const QString &folder);
// After a colour choice: every slot's line is replaced in place or appended in
// slot order; other lines stay. A file that exists but cannot be read is not
// overwritten (the failure is returned).
kz::recordfile::WriteResult writeCustomColours(const QString &folder, const CustomColourSlots &colours);
// The stored form of a slot: upper-case hexadecimal of at least six digits.
QString customColourText(std::int32_t value);

} // namespace kz::styles
