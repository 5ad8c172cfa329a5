// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// Shaping a text is most of what measuring or drawing it costs, and tables
// and printouts measure and draw many short texts of digits and Latin
// letters. A plain text is put together from its characters' glyphs and
// advances instead, where shaping each of its character pairs alone showed
// that nothing (kerning, ligatures) joins them: the result is the one
// shaping the whole text gives.
namespace kz::text {

// A text shaped as one line (line breaks read as blanks, trailing blanks
// counted) and its advance.
struct ShapedLine
{
    QList<QGlyphRun> runs;
    qreal width = 0;
};
ShapedLine shapeLine(const QFont &font, const QString &text);

class PlainText
{
public:
    explicit PlainText(const QFont &font) : m_font(font) {}

    // The text's glyphs placed from the top left of its line; nothing when
    // the text is not plain in this font.
    std::optional<QGlyphRun> run(const QString &text);
    // The advance QFontMetricsF gives the text; nothing when it is not plain.
    std::optional<qreal> width(const QString &text);

private:
    struct Glyph
    {
        quint32 index = 0;
        qreal advance = 0;
        bool plain = false; // shaped alone into this one glyph of the face
        bool known = false;
    };
    const Glyph &glyphOf(char16_t ch);
    Glyph shapedGlyph(char16_t ch);
    bool plainPair(char16_t first, char16_t second);
    bool shapedPairIsPlain(char16_t first, char16_t second);
    // Walks the text's glyphs; false as soon as one is not plain.
    template <typename Take> bool walk(const QString &text, Take take);

    QFont m_font;
    QRawFont m_raw;
    qreal m_baseline = 0;
    // Latin-1 characters and their pairs, met in nearly every text, are
    // looked up by index; the rest (the euro sign) by hash.
    std::array<Glyph, 256> m_latin1;
    std::vector<signed char> m_latin1Pairs; // -1 not yet shaped, else plain or not
    QHash<char16_t, Glyph> m_glyphs;
    QHash<quint32, bool> m_pairs;
};

// The plain-text measure of a font, kept for the program's run.
PlainText &plainTextOf(const QFont &font);

} // namespace kz::text
