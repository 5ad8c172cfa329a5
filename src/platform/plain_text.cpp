// SPDX-License-Identifier: GPL-3.0-or-later
#include "plain_text.h"

#include <QTextLayout>
#include <memory>

namespace kz::text {
namespace {

// Wide enough for any line, so a text is never wrapped.
constexpr qreal kTextRoom = 100000.0;
// Longer texts are shaped: no table cell or printout line is this long.
constexpr qsizetype kLongestPlain = 256;

// Latin-1 and the euro sign without controls and soft hyphens: characters
// whose shaping no neighbour beyond the next one changes.
bool joinable(char16_t ch)
{
    // Surrogate halves lie outside these ranges, so a text with a character beyond 16 bits is
    // never treated as plain.
    return (ch >= 0x20 && ch < 0x7f) || (ch >= 0xa0 && ch <= 0xff && ch != 0xad) || ch == 0x20ac;
}

} // namespace

ShapedLine shapeLine(const QFont &font, const QString &text)
{
    QString line = text;
    // Each break is replaced one for one, so "\r\n" counts as two blanks.
    line.replace(u'\n', u' ').replace(u'\r', u' ');
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (first.isValid()) {
        first.setLineWidth(kTextRoom);
        first.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    return {layout.glyphRuns(), first.isValid() ? first.horizontalAdvance() : 0};
}

// Shapes a character on first use and answers from the cache afterwards, including for characters
// found not plain. A reference into m_glyphs holds only until the next insertion there.
const PlainText::Glyph &PlainText::glyphOf(char16_t ch)
{
    if (ch < m_latin1.size()) {
        Glyph &glyph = m_latin1[ch];
        if (!glyph.known)
            glyph = shapedGlyph(ch);
        return glyph;
    }
    if (const auto known = m_glyphs.constFind(ch); known != m_glyphs.constEnd())
        return *known;
    return *m_glyphs.insert(ch, shapedGlyph(ch));
}

PlainText::Glyph PlainText::shapedGlyph(char16_t ch)
{
    Glyph glyph;
    glyph.known = true;
    const ShapedLine alone = shapeLine(m_font, QString(QChar(ch)));
    if (alone.runs.size() == 1 && alone.runs.front().glyphIndexes().size() == 1) {
        const QGlyphRun &run = alone.runs.front();
        // The first character that shapes to a single glyph fixes face and baseline for this
        // object; later glyphs are compared with them, because run() can carry only one face and
        // one baseline.
        if (!m_raw.isValid()) {
            m_raw = run.rawFont();
            m_baseline = run.positions().front().y();
        }
        // Glyph index 0 is the face's missing-glyph box. The position must be the line's start,
        // since run() places glyphs by summed advances alone.
        glyph.plain = run.rawFont() == m_raw && run.positions().front() == QPointF(0, m_baseline) &&
                      run.glyphIndexes().front() != 0;
        glyph.index = run.glyphIndexes().front();
        glyph.advance = alone.width;
    }
    return glyph;
}

bool PlainText::plainPair(char16_t first, char16_t second)
{
    if (first < m_latin1.size() && second < m_latin1.size()) {
        // The 65536-entry table is allocated with the first Latin-1 pair, so a font that never
        // meets one doesn't pay for it. For "12" the index is 49 * 256 + 50 = 12594.
        if (m_latin1Pairs.empty())
            m_latin1Pairs.assign(m_latin1.size() * m_latin1.size(), -1);
        signed char &plain = m_latin1Pairs[std::size_t(first) * m_latin1.size() + second];
        if (plain < 0)
            plain = shapedPairIsPlain(first, second) ? 1 : 0;
        return plain != 0;
    }
    // The first character takes the upper 16 bits, so order counts: a blank before the euro sign
    // gives 0x002020AC, the reverse 0x20AC0020.
    const quint32 key = quint32(first) << 16 | second;
    if (const auto known = m_pairs.constFind(key); known != m_pairs.constEnd())
        return *known;
    const bool plain = shapedPairIsPlain(first, second);
    m_pairs.insert(key, plain);
    return plain;
}

bool PlainText::shapedPairIsPlain(char16_t first, char16_t second)
{
    // Fetching both glyphs first also makes sure m_raw and m_baseline had their chance to be set
    // before the comparison. Kerning would show as a moved second glyph or another width, a
    // ligature as a different glyph list.
    const Glyph a = glyphOf(first);
    const Glyph b = glyphOf(second);
    const ShapedLine pair = shapeLine(m_font, QString(QChar(first)) + QChar(second));
    return pair.runs.size() == 1 && pair.runs.front().rawFont() == m_raw &&
           pair.runs.front().glyphIndexes() == QList<quint32>{a.index, b.index} &&
           pair.runs.front().positions() == QList<QPointF>{QPointF(0, m_baseline), QPointF(a.advance, m_baseline)} &&
           pair.width == a.advance + b.advance;
}

// Calls take for each glyph as it goes, so after a false return the caller has gathered only part
// of the text and must discard it.
template <typename Take> bool PlainText::walk(const QString &text, Take take)
{
    if (text.isEmpty() || text.size() > kLongestPlain)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (!joinable(ch))
            return false;
        // The reference survives plainPair: both characters of the pair are cached by then, so no
        // new entry goes into m_glyphs.
        const Glyph &glyph = glyphOf(ch);
        if (!glyph.plain || (i > 0 && !plainPair(text[i - 1].unicode(), ch)))
            return false;
        take(glyph);
    }
    return true;
}

std::optional<QGlyphRun> PlainText::run(const QString &text)
{
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    qreal x = 0;
    const bool plain = walk(text, [&](const Glyph &glyph) {
        indexes.append(glyph.index);
        // Each glyph starts where the advances before it end: with advances of 7 and 7 the
        // positions are x = 0 and x = 7.
        positions.append(QPointF(x, m_baseline));
        x += glyph.advance;
    });
    if (!plain)
        return std::nullopt;
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    // Lines over, under and through the text are not glyphs, so they are copied from the font
    // separately.
    run.setOverline(m_font.overline());
    run.setUnderline(m_font.underline());
    run.setStrikeOut(m_font.strikeOut());
    return run;
}

std::optional<qreal> PlainText::width(const QString &text)
{
    qreal width = 0;
    if (!walk(text, [&width](const Glyph &glyph) { width += glyph.advance; }))
        return std::nullopt;
    return width;
}

PlainText &plainTextOf(const QFont &font)
{
    // The font's description with what it leaves out that changes glyphs.
    const QString key = font.key() + u'|' + QString::number(int(font.hintingPreference())) + u'|' +
                        QString::number(int(font.kerning()));
    // The shared_ptr keeps each PlainText at its address when the hash grows, so returned
    // references stay valid. Entries are never removed, and no lock guards the map or the
    // measures, so calls must not overlap between threads.
    static QHash<QString, std::shared_ptr<PlainText>> measures;
    std::shared_ptr<PlainText> &measure = measures[key];
    if (!measure)
        measure = std::make_shared<PlainText>(font);
    return *measure;
}

} // namespace kz::text
