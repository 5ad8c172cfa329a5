// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock.h"
#include "platform/german_format.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kz;

namespace {

// Checks numbers, money, dates and times written as German text and read back, mostly with tables
// whose rows a loop passes to the de functions. SCOPED_TRACE names the row in many of these loops,
// so a failure can be found. Formatting rounds on the decimal text before it settles sign and
// thousands points, and the parsers return an empty optional for text they refuse. Two settings
// are shared by the whole process, the fixed day and Qt's default locale; tests that change them
// put them back.
struct NumberCase
{
    double value;
    // A negative count is treated as none, so 12.5 with -1 gives 13. Digits stop at 18 places even
    // if 20 are asked for.
    int decimals;
    const char16_t *number; // formatNumber
    const char16_t *fixed;  // formatFixed
};

// Written as the user reads them; the rounding is on the decimal text of the
// value (1.005 is 1,01 although the double lies a hair below).
const NumberCase kNumbers[] = {
    {1234.56, 2, u"1.234,56", u"1234,56"},
    {-1234.56, 2, u"-1.234,56", u"-1234,56"},
    {1.005, 2, u"1,01", u"1,01"},
    {2.675, 2, u"2,68", u"2,68"},
    {-2.675, 2, u"-2,68", u"-2,68"},
    {0.5, 0, u"1", u"1"},
    {-0.5, 0, u"-1", u"-1"},
    {1.45, 1, u"1,5", u"1,5"},
    {-0.004, 2, u"0,00", u"0,00"},
    {-0.0, 2, u"0,00", u"0,00"},
    {999.995, 2, u"1.000,00", u"1000,00"},
    {999999.5, 0, u"1.000.000", u"1000000"},
    {0.1, 4, u"0,1000", u"0,1000"},
    {123, 0, u"123", u"123"},
    {1234567.891, 3, u"1.234.567,891", u"1234567,891"},
    {12.5, -1, u"13", u"13"},
    {1e-7, 6, u"0,000000", u"0,000000"},
    {5e-7, 6, u"0,000001", u"0,000001"},
    // A carry that adds a digit and a thousands point; far past the decimals.
    {-999.995, 2, u"-1.000,00", u"-1000,00"},
    {9.995, 2, u"10,00", u"10,00"},
    {99999.96, 1, u"100.000,0", u"100000,0"},
    {0.0049, 2, u"0,00", u"0,00"},
    {0.05, 1, u"0,1", u"0,1"},
    {0.4, 0, u"0", u"0"},
    {1e20, 0, u"100.000.000.000.000.000.000", u"100000000000000000000"},
    {0.1, 20, u"0,100000000000000000", u"0,100000000000000000"},
    {-12345.675, 2, u"-12.345,68", u"-12345,68"},
};

// Both functions must agree on digits and sign and differ only in the thousands points. The sign
// is decided after rounding: -0.004 becomes 0,00 without a minus. A carry may add a digit and with
// it a point: 999.995 becomes 1.000,00.
TEST(GermanFormat, NumbersRoundHalfAwayOnTheDecimalText)
{
    for (const auto &c : kNumbers) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(de::formatNumber(c.value, c.decimals), QString::fromUtf16(c.number));
        EXPECT_EQ(de::formatFixed(c.value, c.decimals), QString::fromUtf16(c.fixed));
    }
}

TEST(GermanFormat, RoundHalfAwayGivesTheNearestDouble)
{
    // Compared exactly, without a tolerance: the result must be the same double as the literal
    // 1.01.
    EXPECT_EQ(de::roundHalfAway(1.005, 2), 1.01);
    EXPECT_EQ(de::roundHalfAway(2.675, 2), 2.68);
    EXPECT_EQ(de::roundHalfAway(-0.5, 0), -1.0);
    EXPECT_EQ(de::roundHalfAway(0.285, 2), 0.29);
    // Here a negative count rounds left of the comma, unlike in formatNumber: 1234.5 goes to the
    // nearest ten, 1230, and 1235 lies halfway and goes up to 1240.
    EXPECT_EQ(de::roundHalfAway(1234.5, -1), 1230.0);
    EXPECT_EQ(de::roundHalfAway(1235, -1), 1240.0);
    // Minus zero equals zero in a comparison, so the sign bit has to be looked at.
    EXPECT_FALSE(std::signbit(de::roundHalfAway(-0.001, 2)));
    EXPECT_TRUE(std::isnan(de::roundHalfAway(std::nan(""), 2)));
}

TEST(GermanFormat, MoneyHasTheEuroBehindABlank)
{
    EXPECT_EQ(de::formatMoney(1234.56), QStringLiteral("1.234,56 €"));
    EXPECT_EQ(de::formatMoney(-1234.56), QStringLiteral("-1.234,56 €"));
    // Rounded to zero first, so no minus is left to write.
    EXPECT_EQ(de::formatMoney(-0.001), QStringLiteral("0,00 €"));
    EXPECT_EQ(de::formatMoney(0.125, 3), QStringLiteral("0,125 €"));
    EXPECT_EQ(de::formatMoney(7, 0), QStringLiteral("7 €"));
}

TEST(GermanFormat, ShortestTextReadsBackAsTheSameValue)
{
    // The text has as many digits as the value needs to be recognised again, so 0.1 + 0.2 shows
    // all seventeen of its digits. There is no exponent and no thousands point, even for 1e21.
    const std::pair<double, const char16_t *> cases[] = {
        {12.5, u"12,5"},    {0.1, u"0,1"},
        {1234, u"1234"},    {-0.25, u"-0,25"},
        {0, u"0"},          {0.1 + 0.2, u"0,30000000000000004"},
        {1e-5, u"0,00001"}, {1e21, u"1000000000000000000000"},
    };
    for (const auto &[value, text] : cases) {
        EXPECT_EQ(de::formatShortest(value), QString::fromUtf16(text));
        // Must be the identical double; this is what makes the text fit for storing a value.
        EXPECT_EQ(de::parseNumber(de::formatShortest(value)), value);
    }
}

TEST(GermanFormat, HostLocaleChangesNothing)
{
    // A default-constructed QLocale is a copy of the current default, kept to be put back at the
    // end.
    const QLocale before;
    // American English swaps point and comma, so any use of the host locale would show as
    // 1,234.50.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(de::formatMoney(1234.5), QStringLiteral("1.234,50 €"));
    EXPECT_EQ(de::parseNumber(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_EQ(de::format(QStringLiteral("%8.2n"), {1234.5}), QStringLiteral("1.234,50"));
    QLocale::setDefault(before);
}

struct FormatCase
{
    const char16_t *pattern;
    // The arguments keep their types in the QVariant, and the types matter: %d refuses the double
    // 2.5.
    QVariantList args;
    const char16_t *expected;
};

// A width fills up with blanks and never cuts: %6.2n turns 1.5 into two blanks and 1,50. A minus
// moves the blanks behind the text. The number after the point means decimals for n, m and f,
// leading zeros for d and x, and a greatest length for s, so %.3s leaves Dez of Dezember.
TEST(GermanFormat, FormatPatternsOfTheProgram)
{
    // Some rows take arguments in a special way: %1:s picks the argument by its index from 0, and
    // %*d reads its width first, so 5 and 42 give three blanks and 42. Negative whole numbers
    // under %x and %u appear as 32-bit values.
    const FormatCase cases[] = {
        {u"%6.2n", {1234.567}, u"1.234,57"},
        {u"%6.2n", {1.5}, u"  1,50"},
        {u"%6.0n", {1234567.0}, u"1.234.567"},
        {u"%6.n", {12.5}, u"    13"}, // a point without digits: no decimals
        {u"%8.4n", {0.12345}, u"  0,1235"},
        {u"%8.2m", {-1234.5}, u"-1.234,50 €"},
        {u"%8.2m", {12.0}, u" 12,00 €"},
        {u"%10.2m", {0.0}, u"    0,00 €"},
        {u"%6.3m", {1.0005}, u"1,001 €"},
        {u"%d", {-42}, u"-42"},
        {u"%3d", {7}, u"  7"},
        {u"%4d", {12345}, u"12345"},
        {u"%6d", {12}, u"    12"},
        {u"%-3d", {5}, u"5  "},
        {u"%-7d|", {123}, u"123    |"},
        {u"%9.0d", {0}, u"        0"},
        {u"%4.0d", {17}, u"  17"},
        {u"%.6d", {42}, u"000042"},
        {u"%.6d", {-42}, u"-000042"},
        {u"%6s", {QStringLiteral("Summen")}, u"Summen"},
        {u"%7s", {QStringLiteral("abc")}, u"    abc"},
        {u"%7s", {QStringLiteral("zu langer Text")}, u"zu langer Text"},
        {u"%10s", {QStringLiteral("01.02.2024")}, u"01.02.2024"},
        {u"%-10s|", {QStringLiteral("Zähler")}, u"Zähler    |"},
        {u"%-20s|", {QStringLiteral("Strom")}, u"Strom               |"},
        {u"%.3s", {QStringLiteral("Dezember")}, u"Dez"},
        {u"%s und %s", {QStringLiteral("Gas"), QStringLiteral("Wasser")}, u"Gas und Wasser"},
        {u"%f", {2.675}, u"2,68"},
        {u"%.2f", {1234.5}, u"1234,50"},
        {u"%9.2f", {-3.14159}, u"    -3,14"},
        {u"%f", {3}, u"3,00"}, // a whole number is read as the value
        {u"%g", {1234.5}, u"1234,5"},
        {u"%g", {0.1 + 0.2}, u"0,3"},
        {u"%g", {1e20}, u"1E20"},
        {u"%e", {1234.5}, u"1,23450000000000E+003"},
        {u"%x", {255}, u"FF"},
        {u"%.4x", {255}, u"00FF"},
        {u"%x", {-1}, u"FFFFFFFF"},
        {u"%u", {-1}, u"4294967295"},
        {u"%d %%", {12}, u"12 %"},
        {u"%1:s %0:s", {QStringLiteral("a"), QStringLiteral("b")}, u"b a"},
        {u"%*d", {5, 42}, u"   42"},
        {u"Jahr %d", {qint64(2024)}, u"Jahr 2024"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.pattern).toStdString());
        EXPECT_EQ(de::format(QString::fromUtf16(c.pattern), c.args), QString::fromUtf16(c.expected));
        // A table's cell: the one argument and its unit behind it.
        if (c.args.size() == 1) {
            // The suffix comes behind the finished field, padding included, and has no part in the
            // width.
            EXPECT_EQ(de::formatOne(QString::fromUtf16(c.pattern), c.args.front(), u" kWh"),
                      QString::fromUtf16(c.expected) + QStringLiteral(" kWh"));
        }
    }
}

TEST(GermanFormat, MemoGivesWhatFormatGivesForEveryRepeat)
{
    // Values that come back in other patterns, suffixes and types: a text
    // taken from the memo must be the one made for exactly these.
    const QString money = QStringLiteral("%6.2m");
    const QString number = QStringLiteral("%6.2n");
    const QString whole = QStringLiteral("%d");
    const QString text = QStringLiteral("%-10s");
    const QString kwh = QStringLiteral(" kWh");
    const QString m3 = QStringLiteral(" m³");
    struct Cell
    {
        // A reference, so rows with the same pattern hand the memo the very same string object, as
        // a table column would.
        const QString &pattern;
        QVariant value;
        QString suffix;
    };
    // Neighbouring rows differ in just one part: the suffix, the pattern, or the type, as with the
    // whole 12 and the double 12.0, which are equal as numbers. A memo that compared too little
    // would return the text of the row before.
    const Cell cells[] = {
        {number, 12.5, kwh},
        {number, 12.5, m3},
        {money, 12.5, {}},
        {number, 12.5, kwh},
        {whole, 12, {}},
        {whole, 12.0, {}},
        {whole, 12, {}},
        {number, -0.0, {}},
        {number, 0.0, {}},
        {text, QStringLiteral("Strom"), {}},
        {text, QStringLiteral("Gas"), {}},
        {text, QStringLiteral("Strom"), {}},
        {money, 12.5, kwh},
    };
    // One memo serves both rounds, so the second asks for each cell again when the memo has
    // already seen them all.
    de::FormatMemo memo;
    for (int round = 0; round < 2; ++round)
        for (const Cell &c : cells) {
            SCOPED_TRACE((c.pattern + u'|' + c.value.toString() + u'|' + c.suffix).toStdString());
            // formatOne works without the memo and gives the text to compare with.
            EXPECT_EQ(memo(c.pattern, c.value, c.suffix), de::formatOne(c.pattern, c.value, c.suffix));
        }
}

TEST(GermanFormat, MistypedOrMissingArgumentGivesAnEmptyField)
{
    // A refused argument leaves the field empty but keeps its width, so columns stay aligned:
    // [%4d] with a text gives four blanks. A text is not converted even if it holds digits. The
    // last row shows that a fitting argument still prints.
    const FormatCase cases[] = {
        {u"[%d]", {2.5}, u"[]"},        {u"[%4d]", {QStringLiteral("12")}, u"[    ]"},
        {u"[%-4s]", {12}, u"[    ]"},   {u"[%6.2n]", {QStringLiteral("1,5")}, u"[      ]"},
        {u"[%d] [%d]", {1}, u"[1] []"}, {u"[%s]", {QVariant()}, u"[]"},
        {u"[%d]", {2}, u"[2]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.pattern).toStdString());
        EXPECT_EQ(de::format(QString::fromUtf16(c.pattern), c.args), QString::fromUtf16(c.expected));
    }
}

TEST(GermanFormat, BrokenPatternsStayAsWritten)
{
    EXPECT_EQ(de::format(QStringLiteral("100%"), {}), QStringLiteral("100%"));
    EXPECT_EQ(de::format(QStringLiteral("%6."), {1.0}), QStringLiteral("%6."));
    // An unknown letter uses up no argument, so the 3 is still there for %d.
    EXPECT_EQ(de::format(QStringLiteral("%q und %d"), {3}), QStringLiteral("%q und 3"));
    // The width is far beyond an int; it is limited to 4096 characters instead of overflowing.
    EXPECT_EQ(de::format(QStringLiteral("%99999999999d"), {1}).size(), 4096);
}

TEST(GermanFormat, FormatFloatPatterns)
{
    // Semicolons separate the sections for positive, negative and zero values. A 0 always prints a
    // digit and a # only one that is needed, so 0.0# gives 1,0 for 1 and 1,25 for 1.25. The
    // section follows the rounded value: -0.001 with two places counts as zero and prints null. A
    // negative section writes its own sign, as the brackets around 3,00 show.
    const std::tuple<const char16_t *, double, const char16_t *> cases[] = {
        {u",0.00;-,0.00", 1234.567, u"1.234,57"},
        {u",0.00;-,0.00", -1234.567, u"-1.234,57"},
        {u",0.00;-,0.00", 0.004, u"0,00"},
        {u",0.00;-,0.00", -0.004, u"0,00"}, // never "-0,00"
        {u",0.;-,0.", 1234.5, u"1.235"},    // a point without places: no comma
        {u",0.;-,0.", -0.4, u"0"},
        {u",0.0000;-,0.0000", -1.23456, u"-1,2346"},
        {u",0.0000;-,", -1234.5, u"-1.234,5000"}, // stored cut to ten characters
        {u"#,##0.##", 1234.5, u"1.234,5"},
        {u"#,##0.##", 1234, u"1.234"},
        {u"#,##0.##", 0, u"0"},
        {u"#,##0.##", -1234567.891, u"-1.234.567,89"},
        {u"#,##0.", 999.5, u"1.000"},
        {u"#,##0.####", 0.12345, u"0,1235"},
        {u"#,##0", 1234567, u"1.234.567"},
        {u"#,##0", 12, u"12"},
        {u"0.0000", 1.5, u"1,5000"},
        {u"0.0000;-0.0000", -0.00005, u"-0,0001"},
        {u"0.00000", 2.000005, u"2,00001"},
        {u"0", 2.5, u"3"},
        {u"0", -2.5, u"-3"},
        {u"0", -0.4, u"0"},
        {u"0.00", 1.005, u"1,01"},
        {u"00", 5, u"05"},
        {u"#.##", 0.5, u",5"},
        {u"0.0#", 1.5, u"1,5"},
        {u"0.0#", 1.25, u"1,25"},
        {u"0.0#", 1, u"1,0"},
        {u"0.00 'kWh'", 12.5, u"12,50 kWh"},
        {u"\"Summe: \"#,##0.00", 1000, u"Summe: 1.000,00"},
        {u"0.00;(0.00)", -3, u"(3,00)"},
        {u"0.00;-0.00;\"null\"", 0, u"null"},
        {u"0.00;-0.00;\"null\"", -0.001, u"null"},
        {u"0.00;;\"null\"", -2, u"-2,00"}, // an empty negative section uses the first
        {u"", 0.1 + 0.2, u"0,3"},
    };
    for (const auto &[pattern, value, expected] : cases) {
        SCOPED_TRACE(QString::fromUtf16(pattern).toStdString() + " " + std::to_string(value));
        EXPECT_EQ(de::formatFloat(QString::fromUtf16(pattern), value), QString::fromUtf16(expected));
    }
    // Infinity has no digits to place, so the pattern is not applied.
    EXPECT_EQ(de::formatFloat(QStringLiteral("0.00"), std::numeric_limits<double>::infinity()), QStringLiteral("INF"));
}

TEST(GermanFormat, ParseNumberReadsGermanFormsOnly)
{
    // Points are accepted only as thousands separators with exactly three digits behind each and
    // one to three before the first; 1234.567 therefore fails. Blanks are dropped, even between
    // digits. Empty text is 0 and not a failure, so a caller that must tell the two apart has to
    // look at the text itself. A lone sign or comma fails, and so does 1e999, which no double can
    // hold.
    const std::pair<const char16_t *, std::optional<double>> cases[] = {
        {u"1.234,56", 1234.56},
        {u"-12,5", -12.5},
        {u"12", 12.0},
        {u"+3", 3.0},
        {u"", 0.0},
        {u"   ", 0.0},
        {u" 1 234,5 ", 1234.5},
        {u"1.234.567", 1234567.0},
        {u",5", 0.5},
        {u"-,5", -0.5},
        {u"12,", 12.0},
        {u"1,5E3", 1500.0},
        {u"0,1", 0.1},
        {u"12.5", std::nullopt}, // a point decimal is not German
        {u"1.23,4", std::nullopt},
        {u"1234.567", std::nullopt},
        {u".123", std::nullopt},
        {u"1.234.56", std::nullopt},
        {u"1,2,3", std::nullopt},
        {u"12a", std::nullopt},
        {u"-", std::nullopt},
        {u",", std::nullopt},
        {u"1E", std::nullopt},
        {u"--1", std::nullopt},
        {u"1e999", std::nullopt},
        {u"12,50 €", std::nullopt},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        // Both sides are optionals, so a refused text cannot pass as 0.
        EXPECT_EQ(de::parseNumber(QString::fromUtf16(text)), expected);
    }
}

TEST(GermanFormat, ParseIntegerReadsWholeNumbers)
{
    // Blanks, empty text and thousands points are treated as in parseNumber. A comma is refused
    // even when only a zero follows, and the twenty nines exceed what a qint64 can hold.
    const std::pair<const char16_t *, std::optional<qint64>> cases[] = {
        {u"12", 12},
        {u"-7", -7},
        {u"", 0},
        {u" 1.234 ", 1234},
        {u"12a", std::nullopt},
        {u"12,0", std::nullopt},
        {u"1.23", std::nullopt},
        {u"-", std::nullopt},
        {u"99999999999999999999", std::nullopt},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_EQ(de::parseInteger(QString::fromUtf16(text)), expected);
    }
}

class GermanDates : public ::testing::Test
{
protected:
    // Two-digit years are read relative to today, so the day has to be fixed or the expected years
    // would drift. The window starts 50 years before 2024: 74 becomes 1974 and 73 becomes 2073.
    void SetUp() override { clock::setToday(QDate(2024, 6, 15)); }
    // An invalid date brings the system clock back for the tests that follow.
    void TearDown() override { clock::setToday(QDate()); }
};

TEST_F(GermanDates, FormatsDatesAndTimes)
{
    EXPECT_EQ(de::formatDate(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    // Long books reach back to years of fewer digits.
    EXPECT_EQ(de::formatDate(QDate(987, 10, 31)), QStringLiteral("31.10.0987"));
    // The year is filled to four characters with the sign counted in, and the zero stands before
    // the minus.
    EXPECT_EQ(de::formatDate(QDate(-44, 3, 15)), QStringLiteral("15.03.0-44"));
    EXPECT_EQ(de::formatDate(QDate()), QString());
    // The seconds are cut off, not rounded up to 07:06.
    EXPECT_EQ(de::formatTime(QTime(7, 5, 59)), QStringLiteral("07:05"));
    EXPECT_EQ(de::formatDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 1))),
              QStringLiteral("31.12.2024 23:59:01"));
}

TEST_F(GermanDates, ParseDateReadsShortAndLongForms)
{
    // Years of one or two digits go through the window, so 5 becomes 2005, while the three digits
    // of 024 are refused. Days that do not exist are refused too, not moved into the next month.
    const std::pair<const char16_t *, QDate> cases[] = {
        {u"1.2.2024", QDate(2024, 2, 1)},
        {u"01.02.2024", QDate(2024, 2, 1)},
        {u" 29.02.2024 ", QDate(2024, 2, 29)},
        {u"1.2.24", QDate(2024, 2, 1)},
        {u"1.2.73", QDate(2073, 2, 1)}, // 50-year window from 1974
        {u"1.2.74", QDate(1974, 2, 1)},
        {u"31.12.99", QDate(1999, 12, 31)},
        {u"1.1.5", QDate(2005, 1, 1)},
        {u"31.02.2024", QDate()},
        {u"29.02.2023", QDate()},
        {u"1.13.2024", QDate()},
        {u"0.1.2024", QDate()},
        {u"1.2.024", QDate()},
        {u"1.2.", QDate()},
        {u"1.2", QDate()},
        {u"1/2/2024", QDate()},
        {u"a.b.cccc", QDate()},
        {u"", QDate()},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        const auto date = de::parseDate(QString::fromUtf16(text));
        EXPECT_EQ(date.value_or(QDate()), expected);
        // Checked separately, because value_or would also hide an optional that holds an invalid
        // date.
        EXPECT_EQ(date.has_value(), expected.isValid());
    }
}

TEST_F(GermanDates, ParseTimeAndDateTime)
{
    EXPECT_EQ(de::parseTime(QStringLiteral("7:05")), QTime(7, 5));
    EXPECT_EQ(de::parseTime(QStringLiteral("23:59:58")), QTime(23, 59, 58));
    EXPECT_FALSE(de::parseTime(QStringLiteral("24:00")));
    EXPECT_FALSE(de::parseTime(QStringLiteral("12")));
    EXPECT_EQ(de::parseDateTime(QStringLiteral("05.03.2024 14:30")), QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    // A missing time means midnight, but an incomplete one, as in the next check, refuses the
    // whole text.
    EXPECT_EQ(de::parseDateTime(QStringLiteral("05.03.2024")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_FALSE(de::parseDateTime(QStringLiteral("05.03.2024 14")));
    EXPECT_FALSE(de::parseDateTime(QStringLiteral("31.04.2024 10:00")));
    // The hour a clock change skips stays as written.
    const auto skipped = de::parseDateAndTime(QStringLiteral("31.03.2024 02:30"));
    // Stops the test here, as the next lines read the value.
    ASSERT_TRUE(skipped);
    EXPECT_EQ(skipped->date, QDate(2024, 3, 31));
    EXPECT_EQ(skipped->time, QTime(2, 30));
}

TEST(GermanFormat, MonthAndWeekdayNames)
{
    EXPECT_EQ(de::monthNames().size(), 12);
    EXPECT_EQ(de::monthName(1), QStringLiteral("Januar"));
    EXPECT_EQ(de::monthName(3), QStringLiteral("März"));
    EXPECT_EQ(de::monthName(12), QStringLiteral("Dezember"));
    // Months count from 1; a number outside the year gives an empty name.
    EXPECT_EQ(de::monthName(0), QString());
    EXPECT_EQ(de::monthName(13), QString());
    EXPECT_EQ(de::monthNumber(QStringLiteral("März")), 3);
    EXPECT_EQ(de::monthNumber(QStringLiteral("Dezember")), 12);
    // Names must match exactly, case and umlaut included; 0 means not found.
    EXPECT_EQ(de::monthNumber(QStringLiteral("dezember")), 0);
    EXPECT_EQ(de::monthNumber(QStringLiteral("Maerz")), 0);
    EXPECT_EQ(de::monthNumber(QString()), 0);
    EXPECT_EQ(de::daysInMonth(2024, 2), 29);
    EXPECT_EQ(de::daysInMonth(2023, 2), 28);
    EXPECT_EQ(de::daysInMonth(2024, 4), 30);
    // A month that does not exist has 0 days.
    EXPECT_EQ(de::daysInMonth(2024, 13), 0);
    EXPECT_EQ(de::weekdayName(1), QStringLiteral("Montag"));
    // Weekdays are numbered as in Qt, from Monday as 1 to Sunday as 7, so dayOfWeek() can be
    // passed on unchanged.
    EXPECT_EQ(de::weekdayName(QDate(2024, 6, 16).dayOfWeek()), QStringLiteral("Sonntag"));
    EXPECT_EQ(de::weekdayName(8), QString());
}

} // namespace
