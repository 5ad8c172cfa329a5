// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/plain_text.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using kz::text::PlainText;

namespace {

// Kerning pairs, ligatures, umlauts, the euro sign, a tab, a line break and
// characters from outside Latin-1 among the digits and words of tables.
const QStringList kTexts = {QStringLiteral("1.234,56 €"), QStringLiteral("-0,25"),         QStringLiteral("Zählerstand"),
                            QStringLiteral("AVATAR To Wa"), QStringLiteral("office ffi fl"), QStringLiteral("Te.Yo,"),
                            QStringLiteral("a\tb"),         QStringLiteral("zwei\nZeilen"),   QStringLiteral("m³ ≈ 2"),
                            QStringLiteral("  Diff.  "),    QStringLiteral("Œuvre"),          QStringLiteral("1924")};

// The set mixes pixel and point sizes, hinting switched off, bold, and italic with underline, so
// the checks do not rest on one way of measuring text. The last entry is the application's default
// font, whatever that is where the tests run.
QList<QFont> fonts()
{
    QFont page(QStringLiteral("Tahoma"));
    page.setPixelSize(11);
    page.setHintingPreference(QFont::PreferNoHinting);
    QFont bold(QStringLiteral("Arial"), 10);
    bold.setBold(true);
    QFont serif(QStringLiteral("Times New Roman"));
    serif.setPixelSize(16);
    serif.setItalic(true);
    serif.setUnderline(true);
    return {page, bold, serif, QFont()};
}

} // namespace

TEST(PlainText, WhatItPutsTogetherIsWhatShapingTheWholeLineGives)
{
    // A text that is not answered is no failure here. What counts is that an answer, once given,
    // equals the full shaping.
    for (const QFont &font : fonts()) {
        PlainText plain(font);
        const QFontMetricsF metrics(font);
        for (int pass = 0; pass < 2; ++pass) { // the second pass answers from what the first learnt
            for (const QString &text : kTexts) {
                SCOPED_TRACE((font.family() + QStringLiteral(": ") + text).toStdString());
                const kz::text::ShapedLine whole = kz::text::shapeLine(font, text);
                const std::optional<QGlyphRun> run = plain.run(text);
                const std::optional<qreal> width = plain.width(text);
                // Both calls must decide alike whether they can answer a text, or a caller could
                // get a width for a line it has no glyphs for.
                EXPECT_EQ(run.has_value(), width.has_value());
                if (run) {
                    // An answered text has to shape into exactly one run. The check stops the test
                    // before front() is used on an empty list.
                    ASSERT_EQ(whole.runs.size(), 1);
                    EXPECT_EQ(run->glyphIndexes(), whole.runs.front().glyphIndexes());
                    EXPECT_EQ(run->positions(), whole.runs.front().positions());
                    EXPECT_EQ(run->rawFont(), whole.runs.front().rawFont());
                    EXPECT_EQ(run->underline(), font.underline());
                }
                if (width) {
                    // The comparison is exact, with no tolerance, so a width summed from parts may
                    // not drift by a rounding step.
                    EXPECT_EQ(*width, metrics.horizontalAdvance(text));
                }
            }
        }
        // Texts no cell holds whole are always shaped.
        EXPECT_FALSE(plain.width(QString()));
        // A line of 300 digits is refused for its length, although each of its characters is an
        // ordinary one.
        EXPECT_FALSE(plain.width(QString(300, u'1')));
    }
}
