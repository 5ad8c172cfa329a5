// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/tools.h"

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>

using namespace kz::grid::Tools;

namespace {

// Checks the helpers that turn German cell texts into numbers, dates, yes/no values and fonts, and
// back again. Most tests run a table of inputs and expected results through one function.
// Unreadable text gives 0, the no-date value or false, without an error, so callers cannot tell a
// bad number from a real zero. The font tests also pin down the stored form, family, size, colour
// and style letters separated by stars, which has to survive a round trip.
struct NumberCase
{
    const char *text;
    double expected;
};

// One cleaning case. With decimals at 0 the fraction stays as it was written; a larger number sets
// how many places the result has.
struct TextCase
{
    const char *text;
    int decimals;
    const char *expected;
};

} // namespace

// Points are dropped wherever they stand and the comma is the decimal sign, so "12.5" is 125 and
// "1.234.567" is a whole number. Units behind the number, such as € or kWh, are ignored.
TEST(Tools, TextToFloatReadsGermanCellTexts)
{
    const NumberCase cases[] = {
        {"12,50 €", 12.5},
        {"12,5%", 12.5},
        {"-,50", 0.5}, // the dash is "no euros", the sign goes with it
        {"12,-", 12.0},
        {"1.234,5", 1234.5},
        {"", 0.0},
        {"   ", 0.0},
        {"-12,5", -12.5},
        {" 3 kWh", 3.0},
        {"1.234.567", 1234567.0},
        {"12.5", 125.0}, // a point is a thousands point
        {"abc", 0.0},
        {",", 0.0},
        {",5 m³", 0.5},
        {"0,1", 0.1},
    };
    // The literals hold characters outside ASCII, such as € and ³, so they must be decoded as
    // UTF-8.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TextToFloat(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// The result is text again, with a comma and without thousands points. Four places turn "12,50"
// into "12,5000", and one place turns "12,345" into "12,3". Text that is no number becomes a bare
// "0" when places are asked for, not "0,00".
TEST(Tools, CleanNumStrTidiesInItsOrder)
{
    const TextCase cases[] = {
        {"12,50 €", 0, "12,50"}, {"12,50 €", 4, "12,5000"}, {"-,50", 0, "0,50"},
        {"12,-", 0, "12,0"},     {"1.234,5", 2, "1234,50"}, {"", 0, "0"},
        {" , ", 0, "0"},         {"12,", 0, "12"},          {",5", 0, "0,5"},
        {"12,5%", 0, "12,5"},    {"12,345", 1, "12,3"},     {"abc", 2, "0"},
        {"abc", 0, "abc"}, // without decimals the text is not read as a number
    };
    for (const auto &c : cases)
        EXPECT_EQ(CleanNumStr(QString::fromUtf8(c.text), c.decimals), QString::fromUtf8(c.expected))
            << c.text << " / " << c.decimals;
}

// Characters that cannot belong to a number are skipped wherever they stand, so a currency in
// front, as in "EUR 5,25", does no harm. The result has four decimals: 1,23456 becomes 1.2346.
TEST(Tools, TextToCurrKeepsOnlyNumberCharacters)
{
    const NumberCase cases[] = {
        {"-12,34 €", -12.34}, {"12,50 €", 12.5},       {"EUR 5,25", 5.25},
        {"+12,50 €", 12.5},   {"1.234,56 €", 1234.56}, {"", 0.0},
        {"abc", 0.0},         {"1,23456", 1.2346}, // four decimals like the money type
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TextToCurr(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// After blanks and points are gone the whole text must be an integer. "12a" therefore gives 0 and
// not 12, and "1,5" gives 0 and not 1.
TEST(Tools, TextToIntDropsBlanksAndThousandsPoints)
{
    const struct
    {
        const char *text;
        qint64 expected;
    } cases[] = {
        {"1.234", 1234}, {"12a", 0}, {" 1 234 ", 1234}, {"-5", -5}, {"", 0}, {"1,5", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextToInt(QString::fromUtf8(c.text)), c.expected) << c.text;
    EXPECT_EQ(ThousandSep(), QChar(u'.'));
}

TEST(Tools, DateValuesCountDaysFrom30December1899)
{
    EXPECT_EQ(dateToValue(QDate(1899, 12, 30)), 0.0);
    // 30 December is day 0 and 31 December day 1, so the first day of 1900 is day 2.
    EXPECT_EQ(dateToValue(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(dateToValue(QDate(2000, 1, 1)), 36526.0);
    EXPECT_EQ(dateToValue(QDate()), kNoDate);
    // The part behind the point is the time of day, here 18:00, and is dropped.
    EXPECT_EQ(valueToDate(36526.75), QDate(2000, 1, 1));
    // Before day 0 the day is the value cut towards zero: -1.5 is day -1 at noon. Rounding down
    // would give -2, a day too early.
    EXPECT_EQ(valueToDate(-1.5), QDate(1899, 12, 29)); // noon of the day before day 0
    EXPECT_FALSE(valueToDate(kNoDate).isValid());
}

// A time behind the date is ignored, and blanks around it do no harm. A day that does not exist,
// such as 31 February, gives kNoDate and does not roll over into March.
TEST(Tools, TextToDateGivesTheDayOrTheNoDateValue)
{
    const NumberCase cases[] = {
        {"24.12.2023 18:30", 45284.0}, {"24.12.2023", 45284.0}, {"  1.1.1900 ", 2.0},    {"31.12.2023", 45291.0},
        {"Januar", kNoDate},           {"", kNoDate},           {"31.02.2023", kNoDate},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextToDate(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Tools, CurrToTextWritesGermanAmounts)
{
    EXPECT_EQ(CurrToText(12.5), QStringLiteral("12,50 €"));
    EXPECT_EQ(CurrToText(-1234.5), QStringLiteral("-1.234,50 €"));
    EXPECT_EQ(CurrToText(0.0), QStringLiteral("0,00 €"));
    // A value that is not a number becomes an empty text, so the cell stays blank.
    EXPECT_EQ(CurrToText(std::nan("")), QString());
}

// The text is trimmed, compared without regard to case and looked for as a piece of one long list.
// That is why "UE", the end of TRUE, and "A;T", which spans two entries, count as yes. "Jawohl" is
// longer than any entry, and "ja;" is not found because no semicolon follows JA in the list.
TEST(Tools, TextToBoolMatchesAnywhereInTheYesList)
{
    for (const char *yes : {"j", "Ja", "T", "true", "1", "a", "e", " JA ", "UE", "A;T"})
        EXPECT_TRUE(TextToBool(QString::fromUtf8(yes))) << yes;
    for (const char *no : {"nein", "", "   ", "N", "0", "x", "ja;", "Jawohl"})
        EXPECT_FALSE(TextToBool(QString::fromUtf8(no))) << no;
}

TEST(Tools, StrToFontTakesSemicolonsLikeStars)
{
    QFont starFont;
    QFont semicolonFont;
    // The colours start at -1, a value not in the texts, so that 255 can only come from parsing.
    int starColour = -1;
    int semicolonColour = -1;
    ASSERT_TRUE(StrToFont(QStringLiteral("Arial*12*255*BI*"), starFont, starColour));
    ASSERT_TRUE(StrToFont(QStringLiteral("Arial;12;255;BI;"), semicolonFont, semicolonColour));
    for (const QFont *font : {&starFont, &semicolonFont}) {
        EXPECT_EQ(font->family(), QStringLiteral("Arial"));
        EXPECT_EQ(font->pointSize(), 12);
        EXPECT_TRUE(font->bold());
        EXPECT_TRUE(font->italic());
        EXPECT_FALSE(font->underline());
        EXPECT_FALSE(font->strikeOut());
    }
    EXPECT_EQ(starColour, 255);
    EXPECT_EQ(semicolonColour, 255);
}

TEST(Tools, StrToFontAppliesOnlyTheFieldsGiven)
{
    QFont font(QStringLiteral("Verdana"), 9);
    font.setBold(true);
    int colour = 77;

    // An empty text is a success that touches nothing, not even the styles.
    EXPECT_TRUE(StrToFont(QString(), font, colour)); // nothing changes
    EXPECT_EQ(font.family(), QStringLiteral("Verdana"));
    EXPECT_TRUE(font.bold());

    // Empty family and colour fields keep what was there. The empty style field does count: it
    // clears the bold set above.
    EXPECT_TRUE(StrToFont(QStringLiteral("*14**"), font, colour)); // styles are always set afresh
    EXPECT_EQ(font.family(), QStringLiteral("Verdana"));
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_EQ(colour, 77);
    EXPECT_FALSE(font.bold());

    // Of "bius SUB" only the capitals S, U and B work. There is no capital I, so italic stays off.
    EXPECT_TRUE(StrToFont(QStringLiteral("Tahoma*8*0*bius SUB*"), font, colour)); // exact-case letters only
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());

    // A colour beyond the int32 range fails; the fields before it stay.
    EXPECT_FALSE(StrToFont(QStringLiteral("Courier New*11*99999999999*I*"), font, colour));
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(font.pointSize(), 11);
    EXPECT_EQ(colour, 0);
}

TEST(Tools, FontToStrWritesFieldsAndRoundTrips)
{
    QFont plain(QStringLiteral("Arial"), 10);
    // No styles leave an empty field, hence two stars at the end.
    EXPECT_EQ(FontToStr(plain, 0), QStringLiteral("Arial*10*0**"));

    QFont styled(QStringLiteral("Times New Roman"), 16);
    styled.setBold(true);
    styled.setItalic(true);
    styled.setUnderline(true);
    styled.setStrikeOut(true);
    const int windowText = -16777208; // system colour "window text"
    // System colours are negative and are written with their sign. The style letters come in the
    // fixed order B, I, U, S.
    EXPECT_EQ(FontToStr(styled, windowText), QStringLiteral("Times New Roman*16*-16777208*BIUS*"));

    const struct
    {
        QFont font;
        int colour;
    } cases[] = {{plain, 0}, {styled, windowText}, {QFont(QStringLiteral("Georgia"), 32, QFont::Bold), 0x800000}};
    for (const auto &c : cases) {
        // A new font each time, so nothing left from the case before can pass for a parsed value.
        QFont fresh;
        int colour = 0;
        ASSERT_TRUE(StrToFont(FontToStr(c.font, c.colour), fresh, colour));
        EXPECT_EQ(fresh.family(), c.font.family());
        EXPECT_EQ(fresh.pointSize(), c.font.pointSize());
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(fresh.bold(), c.font.bold());
        EXPECT_EQ(fresh.italic(), c.font.italic());
        EXPECT_EQ(fresh.underline(), c.font.underline());
        EXPECT_EQ(fresh.strikeOut(), c.font.strikeOut());
    }
}

// The text is both input and output: it keeps what follows the separator, so repeated calls take
// off one field after another. "a*b*c" gives "a" and leaves "b*c". Without a separator the whole
// text becomes the head and the rest is empty.
TEST(Tools, SplitFirstCutsAtTheFirstSeparator)
{
    const struct
    {
        const char *text, *head, *rest;
    } cases[] = {{"a*b*c", "a", "b*c"}, {"abc", "abc", ""}, {"*x", "", "x"}, {"", "", ""}, {"x*", "x", ""}};
    for (const auto &c : cases) {
        QString text = QString::fromUtf8(c.text);
        // The old content shows that the head is overwritten even when the new one is empty.
        QString head = QStringLiteral("old");
        SplitFirst(u'*', text, head);
        EXPECT_EQ(head, QString::fromUtf8(c.head)) << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.rest)) << c.text;
    }
}

// The last argument of ReplaceText decides whether case matters.
TEST(Tools, TextAndCharacterReplacements)
{
    EXPECT_EQ(ReplaceText(QStringLiteral("Summe summe"), QStringLiteral("SUMME"), QStringLiteral("X"), false),
              QStringLiteral("X X"));
    EXPECT_EQ(ReplaceText(QStringLiteral("Summe summe"), QStringLiteral("summe"), QStringLiteral("X"), true),
              QStringLiteral("Summe X"));
    // Empty search text matches nothing, so the text comes back unchanged.
    EXPECT_EQ(ReplaceText(QStringLiteral("abc"), QString(), QStringLiteral("X"), false), QStringLiteral("abc"));

    // "€" is above code 255 and so never in a set.
    EXPECT_EQ(DeleteChars(QStringLiteral("1 2,50 €"), charSet(QStringLiteral(" €"))), QStringLiteral("12,50€"));
    EXPECT_EQ(ReplaceChars(QStringLiteral("a-b_c€"), charSet(QStringLiteral("-_€")), u' '), QStringLiteral("a b c€"));
}

TEST(Tools, PointInRectIncludesTheEdges)
{
    const QRect rect(10, 20, 5, 5); // pixels 10..14 and 20..24
    // The last four cases lie one pixel beyond the left, right, top and bottom edge.
    const struct
    {
        int x, y;
        bool inside;
    } cases[] = {{10, 20, true},  {14, 24, true},  {12, 22, true}, {9, 20, false},
                 {15, 24, false}, {12, 19, false}, {12, 25, false}};
    for (const auto &c : cases)
        EXPECT_EQ(PointInRect(c.x, c.y, rect), c.inside) << c.x << "," << c.y;
}
