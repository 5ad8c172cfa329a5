// SPDX-License-Identifier: GPL-3.0-or-later
// The named styles, the style files and the custom colours of "farb.txt".
#include "platform/qt/style_apply.h"
#include "platform/styles.h"

#include "support/temp_folder.h"

#include <QApplication>
#include <QSet>
#include <QStyle>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks the offered style names, their palettes, switching the application's style, and the two
// text files that store the chosen style and the custom colours. This list is the expected set of
// names in the order they are offered, without the leading "Windows". Plain tests only query
// tables and conversions. Those that switch styles or write files use the fixture, which supplies
// a temporary folder and puts the platform style back, because style and palette belong to the
// whole application.
const QStringList kOffered = {
    u"Amakrits"_s,
    u"Amethyst Kamri"_s,
    u"Aqua Graphite"_s,
    u"Aqua Light Slate"_s,
    u"Auric"_s,
    u"Carbon"_s,
    u"Charcoal Dark Slate"_s,
    u"Cobalt XEMedia"_s,
    u"Cyan Dusk"_s,
    u"Cyan Night"_s,
    u"Emerald Light Slate"_s,
    u"Glossy"_s,
    u"Glow"_s,
    u"Golden Graphite"_s,
    u"Iceberg Classico"_s,
    u"Lavender Classico"_s,
    u"Light"_s,
    u"Luna"_s,
    u"Metropolis UI Black"_s,
    u"Metropolis UI Blue"_s,
    u"Metropolis UI Dark"_s,
    u"Metropolis UI Green"_s,
    u"Obsidian"_s,
    u"Onyx Blue"_s,
    u"Ruby Graphite"_s,
    u"Sapphire Kamri"_s,
    u"Silver"_s,
    u"Sky"_s,
    u"Slate Classico"_s,
    u"Smokey Quartz Kamri"_s,
    u"TabletDark"_s,
    u"Tablet Light"_s,
    u"Turquoise Gray"_s,
    u"Windows10"_s,
    u"Windows10 Blue"_s,
    u"Windows10 Dark"_s,
    u"Windows10 Green"_s,
    u"Windows10 Purple"_s,
    u"Windows10 SlateGray"_s,
};

class StyleFileTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Style and palette outlive the test, so a named style left on would change what later
        // tests see.
        kz::styles::applyStyle(kz::styles::kPlatformStyleName);
        kz::recordfile::setWriteFaultHook(nullptr);
    }
    QString windowColourName() const { return QApplication::palette().color(QPalette::Window).name(); }

    kz::test::TempFolder dir;
};

QString customColourFile(const QStringList &lines)
{
    // join() puts line breaks only between the lines, so the one behind the last line is added
    // here.
    return lines.join(u"\r\n"_s) + u"\r\n"_s;
}

} // namespace

TEST(Styles, TheListHoldsWindowsAndTheThirtyNineNamedStyles)
{
    QStringList expected{u"Windows"_s};
    expected += kOffered;
    // The lists are compared as a whole, so the order counts as well as the names, and "Windows"
    // has to come first.
    EXPECT_EQ(kz::styles::styleNames(), expected);
    EXPECT_EQ(kz::styles::canonicalStyleName(u"carbon"_s), u"Carbon"_s);
    EXPECT_EQ(kz::styles::canonicalStyleName(u"windows"_s), u"Windows"_s);
    // Case is ignored in a lookup but spaces are not trimmed, and an unknown name gives an empty
    // string.
    EXPECT_EQ(kz::styles::canonicalStyleName(u"Carbon "_s), QString());
}

TEST(Styles, PalettesFitTheirNames)
{
    for (const auto &e : kz::styles::styleTable()) {
        const QPalette p = kz::styles::stylePalette(QString::fromLatin1(e.name));
        const QColor window = p.color(QPalette::Window);
        const QColor text = p.color(QPalette::WindowText);
        // Lightness runs from 0 to 255, and the table's dark flag must match the lower half. For
        // Carbon's window colour #2d2d30 it is (48 + 45) / 2, about 46, so it counts as dark.
        EXPECT_EQ(window.lightness() < 128, e.dark) << e.name;
        EXPECT_GE(std::abs(text.lightness() - window.lightness()), 120) << e.name << ": text must stand out";
        EXPECT_GE(std::abs(p.color(QPalette::Text).lightness() - p.color(QPalette::Base).lightness()), 120) << e.name;
        const QColor hl = p.color(QPalette::Highlight), hlText = p.color(QPalette::HighlightedText);
        // Grey values are compared here instead of lightness, because they weigh green more than
        // blue. Two strong hues can share one lightness and still differ clearly to the eye.
        EXPECT_GE(std::abs(qGray(hl.rgb()) - qGray(hlText.rgb())), 80) << e.name;
    }
    auto colour = [](const char *name, QPalette::ColorRole role) {
        return kz::styles::stylePalette(QString::fromLatin1(name)).color(role);
    };
    EXPECT_LT(colour("Carbon", QPalette::Window).lightness(), 80);
    EXPECT_LT(colour("Obsidian", QPalette::Window).lightness(), 80);
    const QColor slate = colour("Aqua Light Slate", QPalette::Window);
    EXPECT_GT(slate.lightness(), 180);
    EXPECT_GT(slate.blue(), slate.red()); // blue-grey, not a neutral grey
    EXPECT_LT(slate.hslSaturation(), 100);
    // It is the highlight that must carry the colour in the style's name, with green well ahead of
    // both other channels.
    const QColor green = colour("Windows10 Green", QPalette::Highlight);
    EXPECT_GT(green.green(), green.red() + 60);
    EXPECT_GT(green.green(), green.blue() + 60);
}

TEST_F(StyleFileTest, ApplyingANamedStyleUsesFusionWithItsPalette)
{
    // The platform style's name differs between systems, so it is noted before the first switch
    // and compared after the way back.
    const QString platform = QApplication::style()->name();
    ASSERT_TRUE(kz::styles::applyStyle(u"Carbon"_s));
    EXPECT_EQ(QApplication::style()->name().toLower(), u"fusion"_s);
    EXPECT_EQ(windowColourName(), u"#2d2d30"_s);
    QString error;
    // An unknown name is refused with a message, and the style set before stays in force, as the
    // window colour shows.
    EXPECT_FALSE(kz::styles::applyStyle(u"Keiner"_s, &error));
    EXPECT_EQ(error, u"Stil 'Keiner' nicht gefunden"_s);
    EXPECT_EQ(windowColourName(), u"#2d2d30"_s);
    ASSERT_TRUE(kz::styles::applyStyle(u"Windows"_s));
    EXPECT_EQ(QApplication::style()->name(), platform);
    // Going back must also drop the palette of the named style, not only the style object.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              QApplication::style()->standardPalette().color(QPalette::Window));
}

TEST_F(StyleFileTest, AStyleFileIsItsFirstLineAndIsWrittenWithoutALineBreak)
{
    using kz::styles::StyleFileState;
    const QString path = dir.file(u"Styledat2.txt"_s);
    // A missing file has a state of its own. An empty file, by contrast, counts as read and stands
    // for "Windows".
    EXPECT_EQ(kz::styles::readStyleFile(path).state, StyleFileState::NoFile);
    struct Case
    {
        QByteArray bytes;
        QString name;
    };
    // Only the first line counts, with either kind of line break. When it is empty the name is
    // "Windows", even if a valid name follows on the second line.
    const Case cases[] = {
        {"Luna\r\nCarbon", u"Luna"_s},
        {"Carbon\n", u"Carbon"_s},
        {"", u"Windows"_s},
        {"\r\nLuna", u"Windows"_s},
        {"Obsidian Neu", u"Obsidian Neu"_s}, // a name not offered is the caller's to refuse
    };
    for (const Case &c : cases) {
        dir.write(u"Styledat2.txt"_s, c.bytes);
        const auto read = kz::styles::readStyleFile(path);
        EXPECT_EQ(read.state, StyleFileState::Read) << c.bytes.constData();
        EXPECT_EQ(read.name, c.name) << c.bytes.constData();
    }
    ASSERT_TRUE(kz::styles::writeStyleFile(path, u"Lavender Classico"_s).ok);
    EXPECT_EQ(dir.read(u"Styledat2.txt"_s), QByteArray("Lavender Classico"));
}

TEST_F(StyleFileTest, CustomColoursReadAndWriteBack)
{
    // Missing: 16 unset slots, and the first confirmed choice creates the file.
    auto missing = kz::styles::readCustomColours(dir.path());
    for (auto c : missing.colours)
        EXPECT_EQ(c, -1);
    EXPECT_FALSE(dir.exists(u"farb.txt"_s));

    dir.write(u"farb.txt"_s, "ColorC=FF\r\n");
    const auto read = kz::styles::readCustomColours(dir.path());
    // The letter gives the slot, so A is 0 and C is 2. The hex text FF is read as 255, and the
    // slots without a line stay at -1.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(read.colours[i], i == 2 ? 255 : -1) << i;
    ASSERT_TRUE(kz::styles::writeCustomColours(dir.path(), read.colours).ok);
    // The existing line keeps its place and is padded to six digits. The other fifteen slots
    // follow in order from A to P without C, and unset ones are written as FFFFFFFF.
    QStringList expected{u"ColorC=0000FF"_s};
    for (char slot = 'A'; slot <= 'P'; ++slot)
        if (slot != 'C')
            expected << u"Color"_s + QLatin1Char(slot) + u"=FFFFFFFF"_s;
    EXPECT_EQ(QString::fromLatin1(dir.read(u"farb.txt"_s)), customColourFile(expected));
}

TEST_F(StyleFileTest, CustomColourLinesAreReplacedInPlaceAndOthersStay)
{
    // The input mixes a section header, a name and value in lower case, an invalid value, a bare
    // line feed, a foreign entry, a second line for ColorB and a last line without a break.
    dir.write(u"farb.txt"_s, "[Farben]\r\ncolorb=00ff00\r\nColorD=xyz\nFremd=1\r\nColorB=123456");
    auto read = kz::styles::readCustomColours(dir.path());
    EXPECT_EQ(read.colours[1], 0x00FF00); // the first line of a name counts, whatever its case
    EXPECT_EQ(read.colours[3], -1);
    // An invalid value leaves its slot unset, but the name is reported so that the caller can tell
    // it from a slot without a line.
    EXPECT_EQ(read.invalidNames, QStringList{u"ColorD"_s});
    read.colours[0] = kz::styles::kUnsetCustomColour;
    read.colours[3] = 0xC1E6DE;
    ASSERT_TRUE(kz::styles::writeCustomColours(dir.path(), read.colours).ok);
    // B and D are rewritten where they stood, with the usual spelling of their names. The header,
    // the foreign entry and the second ColorB line stay as they are. A and C had no line, so they
    // come behind the old content, followed by E to P. All lines now end in CR LF.
    QStringList expected{u"[Farben]"_s,      u"ColorB=00FF00"_s,   u"ColorD=C1E6DE"_s,  u"Fremd=1"_s,
                         u"ColorB=123456"_s, u"ColorA=FFFFFFFF"_s, u"ColorC=FFFFFFFF"_s};
    for (char slot = 'E'; slot <= 'P'; ++slot)
        expected << u"Color"_s + QLatin1Char(slot) + u"=FFFFFFFF"_s;
    EXPECT_EQ(QString::fromLatin1(dir.read(u"farb.txt"_s)), customColourFile(expected));
}

TEST(Styles, CustomColourTextHasAtLeastSixUpperCaseDigits)
{
    // Six is a minimum: 0xFF is padded to 0000FF, while -1 taken as 32 bits needs all eight
    // digits.
    EXPECT_EQ(kz::styles::customColourText(0xFF), u"0000FF"_s);
    EXPECT_EQ(kz::styles::customColourText(0xC1E6DE), u"C1E6DE"_s);
    EXPECT_EQ(kz::styles::customColourText(-1), u"FFFFFFFF"_s);
}
