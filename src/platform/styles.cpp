// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/styles.h"

#include "platform/cp1252.h"
#include "platform/dialogs.h"

#include <QRegularExpression>

namespace kz::styles {

namespace rf = kz::recordfile;

namespace {

// name, dark, window, base, button, text, highlight
const QList<StyleEntry> kStyles = {
    {"Amakrits", true, 0x2B2521, 0x1E1A17, 0x3A322C, 0xE8DCCB, 0xC8782E},
    {"Amethyst Kamri", false, 0xE6DFF0, 0xFFFFFF, 0xD9CEEA, 0x2A1F3D, 0x8E5CC2},
    {"Aqua Graphite", true, 0x3A3D42, 0x2B2E33, 0x464A50, 0xE4E8EC, 0x3FA9D6},
    {"Aqua Light Slate", false, 0xDCE3EA, 0xFFFFFF, 0xC9D4DF, 0x1E2A36, 0x4A90C8},
    {"Auric", true, 0x2E2E2E, 0x232323, 0x3C3B36, 0xF0E6C8, 0xD4A82A},
    {"Carbon", true, 0x2D2D30, 0x1E1E1E, 0x3C3C3F, 0xE6E6E6, 0x4E7FB8},
    {"Charcoal Dark Slate", true, 0x34383C, 0x25292D, 0x41464B, 0xDDE2E6, 0x6F8FA8},
    {"Cobalt XEMedia", true, 0x1F2C44, 0x16203A, 0x2A3B5C, 0xE2EAF6, 0x3D7FE0},
    {"Cyan Dusk", true, 0x243338, 0x1A262A, 0x2E4247, 0xD9EEF2, 0x1FB5C9},
    {"Cyan Night", true, 0x1A2327, 0x11181B, 0x243035, 0xCFE6EB, 0x0FA3B8},
    {"Emerald Light Slate", false, 0xDDE5E2, 0xFFFFFF, 0xCCD8D3, 0x1F2D28, 0x2E9E6A},
    {"Glossy", true, 0x242424, 0x181818, 0x333333, 0xF0F0F0, 0x5A8FD0},
    {"Glow", true, 0x2A2C33, 0x1D1F24, 0x363944, 0xE8EAF0, 0x39A0E8},
    {"Golden Graphite", true, 0x383632, 0x2A2825, 0x46433D, 0xEDE6D6, 0xC9A23C},
    {"Iceberg Classico", false, 0xE4EEF4, 0xFFFFFF, 0xD2E3EE, 0x1B2B38, 0x5BA3D0},
    {"Lavender Classico", false, 0xE8E4F2, 0xFFFFFF, 0xD8D1EA, 0x2B2540, 0x8B7CC8},
    {"Light", false, 0xF2F2F2, 0xFFFFFF, 0xE6E6E6, 0x1A1A1A, 0x3399FF},
    {"Luna", false, 0xECE9D8, 0xFFFFFF, 0xE3E0CF, 0x000000, 0x316AC5},
    {"Metropolis UI Black", true, 0x1B1B1B, 0x000000, 0x2B2B2B, 0xFFFFFF, 0x1BA1E2},
    {"Metropolis UI Blue", true, 0x1C5A8C, 0x164A75, 0x2468A0, 0xFFFFFF, 0x63B2F0},
    {"Metropolis UI Dark", true, 0x2B2B2B, 0x1F1F1F, 0x3A3A3A, 0xF2F2F2, 0x0E8FD6},
    {"Metropolis UI Green", true, 0x1E5A32, 0x174A28, 0x27703F, 0xFFFFFF, 0x60C060},
    {"Obsidian", true, 0x232629, 0x181A1C, 0x2F3337, 0xE0E2E4, 0x5B6F86},
    {"Onyx Blue", true, 0x22262E, 0x171A20, 0x2E3440, 0xE0E6F0, 0x3A6EC0},
    {"Ruby Graphite", true, 0x3A3536, 0x2B2728, 0x4A4244, 0xF0E4E6, 0xC0304A},
    {"Sapphire Kamri", false, 0xDDE4F0, 0xFFFFFF, 0xCBD6EA, 0x1A2540, 0x2F5FB8},
    {"Silver", false, 0xE8E8EC, 0xFFFFFF, 0xD8D8DE, 0x202024, 0x7A8CA8},
    {"Sky", false, 0xE3F0FA, 0xFFFFFF, 0xCFE5F6, 0x13314A, 0x3A9BE0},
    {"Slate Classico", false, 0xDEE2E6, 0xFFFFFF, 0xCDD3D9, 0x232A31, 0x5E7285},
    {"Smokey Quartz Kamri", false, 0xE5E0DA, 0xFFFFFF, 0xD6CFC6, 0x2D2620, 0x8C7560},
    {"TabletDark", true, 0x2A2A2A, 0x1E1E1E, 0x383838, 0xEFEFEF, 0x2D89EF},
    {"Tablet Light", false, 0xF5F5F5, 0xFFFFFF, 0xE8E8E8, 0x202020, 0x2D89EF},
    {"Turquoise Gray", false, 0xDDE3E3, 0xFFFFFF, 0xCBD5D5, 0x203030, 0x2AA3A3},
    {"Windows10", false, 0xF0F0F0, 0xFFFFFF, 0xE1E1E1, 0x000000, 0x0078D7},
    {"Windows10 Blue", true, 0x1E3A5F, 0x16304F, 0x27496F, 0xFFFFFF, 0x3C8FE0},
    {"Windows10 Dark", true, 0x2B2B2B, 0x1F1F1F, 0x3C3C3C, 0xF0F0F0, 0x0078D7},
    {"Windows10 Green", false, 0xEEF3EE, 0xFFFFFF, 0xDDE8DD, 0x102010, 0x2E9B3E},
    {"Windows10 Purple", true, 0x3A2A4F, 0x2E2040, 0x4A365F, 0xF2ECFA, 0xA070E0},
    {"Windows10 SlateGray", true, 0x3B4450, 0x2E3640, 0x485260, 0xEEF2F6, 0x7A94B0},
};

// Compares whole names without regard to case. The pointer refers to the static table and needs no
// release; nullptr also comes back for "Windows", which is no table entry, so callers treat that
// name separately.
const StyleEntry *findStyle(const QString &name)
{
    for (const StyleEntry &e : kStyles)
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

// Blends each channel linearly: share 0 gives a, share 1 gives b. With black, white and 0.06 each
// channel becomes 0.06, a near-black. Alpha is not carried over; the result is opaque.
QColor mix(const QColor &a, const QColor &b, double share)
{
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

// The order of the steps matters: the constructor fills all roles, setColor without a group then
// overwrites a role in every group, and the Disabled colours come last because an earlier setting
// would be overwritten.
QPalette paletteOf(const StyleEntry &e)
{
    // QColor ignores the alpha byte of a QRgb, so the table's values without one still give opaque
    // colours.
    const QColor window(e.window), base(e.base), button(e.button), text(e.text), highlight(e.highlight);
    QPalette p(button, window); // shades for frames and bevels come from the button colour
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        p.setColor(role, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, mix(base, text, 0.06));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::Highlight, highlight);
    // qGray weighs the channels as (11 r + 16 g + 5 b) / 32. Windows10's 0x0078D7 gives 93 and so
    // white text; Auric's 0xD4A82A gives 163 and so black.
    p.setColor(QPalette::HighlightedText, qGray(e.highlight) > 150 ? Qt::black : Qt::white);
    // Links move away from the background: brighter on a dark style, darker on a light one.
    p.setColor(QPalette::Link, e.dark ? highlight.lighter(140) : highlight.darker(130));
    // Reads back the Link colour, so it must follow the line that sets it.
    p.setColor(QPalette::LinkVisited, mix(p.color(QPalette::Link), text, 0.3));
    p.setColor(QPalette::BrightText, e.dark ? QColor(0xFF6060) : QColor(0xC00000));
    p.setColor(QPalette::PlaceholderText, mix(text, base, 0.5));
    // A little more than half way to the window colour, so disabled text fades on dark and light
    // styles alike.
    const QColor disabledText = mix(text, window, 0.55);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Highlight, mix(highlight, window, 0.5));
    return p;
}

QStringList fileLines(const QString &text)
{
    // "\r\n" stands first in the pattern so that such a pair counts as one break; otherwise each
    // would add an empty line. Empty text splits into one empty string, which is removed below,
    // leaving no lines.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the break after the last line starts no line of its own
    return lines;
}

QString slotName(int slot)
{
    // Slot 0 gives "ColorA", slot 15 "ColorP"; the slot must lie in 0 to 15.
    return QStringLiteral("Color") + QChar(u'A' + slot);
}

// Index of the first line named `name` (the text before its first "="), or -1.
qsizetype lineOfName(const QStringList &lines, const QString &name)
{
    // The first match wins for reading and writing alike, so with a duplicate name both work on
    // the same line. Lines without "=" are skipped, and blanks before the "=" count as part of the
    // name.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype eq = lines[i].indexOf(u'=');
        if (eq >= 0 && QStringView(lines[i]).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

rf::WriteResult failure(const QString &text)
{
    rf::WriteResult r;
    r.ok = false;
    r.error = text;
    return r;
}

} // namespace

const QList<StyleEntry> &styleTable()
{
    return kStyles;
}

QStringList styleNames()
{
    QStringList names{kPlatformStyleName};
    for (const StyleEntry &e : kStyles)
        names << QString::fromLatin1(e.name);
    return names;
}

QString canonicalStyleName(const QString &name)
{
    // "Windows" is not in the table, so it needs its own test before the search.
    if (name.compare(kPlatformStyleName, Qt::CaseInsensitive) == 0)
        return kPlatformStyleName;
    const StyleEntry *e = findStyle(name);
    return e ? QString::fromLatin1(e->name) : QString();
}

QPalette tablePalette(const QString &name)
{
    const StyleEntry *e = findStyle(name);
    return e ? paletteOf(*e) : QPalette();
}

QString styleNotFoundText(const QString &name)
{
    return QStringLiteral("Stil '%1' nicht gefunden").arg(name);
}

StyleFile readStyleFile(const QString &path)
{
    StyleFile out;
    // readBytes answers a missing file and an unreadable one alike; this test first keeps NoFile
    // apart from Unreadable.
    if (!rf::exists(path))
        return out;
    // A style file holds one name: a larger file is damaged and not read.
    const auto bytes = rf::readBytes(path, rf::kMaxSmallFileBytes);
    if (!bytes) {
        // Only an oversized file is announced here; other read failures reach the caller through
        // the state alone.
        if (rf::tooLarge(path, rf::kMaxSmallFileBytes))
            kz::ui::warning(rf::tooLargeText(path, rf::kMaxSmallFileBytes));
        out.state = StyleFileState::Unreadable;
        return out;
    }
    QString line = kz::cp1252::decode(*bytes);
    // Cuts at the first break of either kind: "Luna\r\nrest" becomes "Luna". Without a break the
    // whole text is the name.
    const qsizetype end = line.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (end >= 0)
        line.truncate(end);
    out.state = StyleFileState::Read;
    // The name is passed on as the file spells it, not checked against the table;
    // canonicalStyleName does that. An empty file counts as read and gives "Windows".
    out.name = line.isEmpty() ? kPlatformStyleName : line;
    return out;
}

rf::WriteResult writeStyleFile(const QString &path, const QString &name)
{
    // Encoding comes before any write, so a name outside Windows-1252 leaves the old file as it
    // was.
    const auto encoded = kz::cp1252::encode(name);
    if (!encoded)
        return failure(QStringLiteral("Der Name des Styles enthält Zeichen, die nicht gespeichert werden können."));
    return rf::writeBytes(path, *encoded);
}

QString customColourText(std::int32_t value)
{
    // The unsigned cast avoids a minus sign: -1 becomes "FFFFFFFF", 255 becomes "0000FF". Padding
    // only lengthens, so values with a high byte keep all eight digits.
    return QString::number(quint32(value), 16).toUpper().rightJustified(6, u'0');
}

CustomColours readCustomColours(const QString &folder)
{
    CustomColours out;
    // Filled up front, so every early return and every skipped slot below leaves -1.
    out.colours.fill(kUnsetCustomColour);
    const QString path = folder + kCustomColourFileName;
    const auto bytes = rf::readBytes(path, rf::kMaxSmallFileBytes);
    if (!bytes) {
        if (rf::tooLarge(path, rf::kMaxSmallFileBytes))
            kz::ui::warning(rf::tooLargeText(path, rf::kMaxSmallFileBytes));
        return out;
    }
    const QStringList lines = fileLines(kz::cp1252::decode(*bytes));
    for (int slot = 0; slot < kCustomColourCount; ++slot) {
        const qsizetype i = lineOfName(lines, slotName(slot));
        if (i < 0)
            continue;
        const QString value = lines[i].mid(lines[i].indexOf(u'=') + 1).trimmed();
        // An empty value leaves the slot unset without listing its name as invalid.
        if (value.isEmpty())
            continue;
        bool ok = false;
        // Parsed in 64 bits so that too large a number shows: "FFFFFFFF" passes and wraps to -1,
        // the unset mark, while "100000000" exceeds the limit and is reported.
        const qulonglong v = value.toULongLong(&ok, 16);
        if (ok && v <= 0xFFFFFFFFull)
            out.colours[slot] = std::int32_t(quint32(v));
        else
            out.invalidNames << slotName(slot);
    }
    return out;
}

// Reads, merges and rewrites the whole file. All 16 slots are written, unset ones as "FFFFFFFF",
// which readCustomColours turns back into -1.
rf::WriteResult writeCustomColours(const QString &folder, const CustomColourSlots &colours)
{
    const QString path = folder + kCustomColourFileName;
    QStringList lines;
    if (rf::exists(path)) {
        const auto bytes = rf::readBytes(path, rf::kMaxSmallFileBytes);
        // Going on with no lines would replace the file by our 16 alone and lose the others, so it
        // stops here.
        if (!bytes)
            return failure(QStringLiteral("Die Datei \"farb.txt\" kann nicht gelesen werden; "
                                          "die eigenen Farben wurden nicht gespeichert."));
        lines = fileLines(kz::cp1252::decode(*bytes));
    }
    for (int slot = 0; slot < kCustomColourCount; ++slot) {
        const QString line = slotName(slot) + u'=' + customColourText(colours[slot]);
        // Searched anew for each slot, since lines may grow within the loop. A replaced line takes
        // our spelling of the name.
        const qsizetype i = lineOfName(lines, slotName(slot));
        if (i >= 0)
            lines[i] = line;
        else
            lines << line;
    }
    // The file's own bytes decode and encode back unchanged; only our lines are new.
    const auto encoded = kz::cp1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    if (!encoded)
        return failure(QStringLiteral("Die Datei \"farb.txt\" kann nicht geschrieben werden."));
    // Every line now ends in "\r\n", whichever breaks the file had before.
    return rf::writeBytes(path, *encoded);
}

} // namespace kz::styles
