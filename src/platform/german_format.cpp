// SPDX-License-Identifier: GPL-3.0-or-later
#include "german_format.h"

#include "clock.h"

#include <QDateTime>
#include <QMetaType>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace kz::de {
namespace {

// A finite value as decimal digits: |value| = 0.d1d2d3... × 10^point. Zero has
// no digits. All rounding works on these digits, never on the binary value,
// so 1.005 rounds as the 1,005 the user typed.
struct Decimal
{
    bool negative = false;
    std::string digits;
    int point = 0;

    bool isZero() const { return digits.empty(); }
    // Digit at the given place: 0 is the first digit after the decimal point,
    // -1 the units, -2 the tens and so on.
    char digitAt(int place) const
    {
        // Maps a decimal place to an index. For 12.345 the digits are "12345" with point 2, so
        // place 0 reads index 2, the '3', and place -1 the '2'. Places outside the stored digits
        // read as '0', which brings back the zeros that normalise removed.
        const int i = point + place;
        return i >= 0 && i < int(digits.size()) ? digits[std::size_t(i)] : '0';
    }
};

// Brings a Decimal to its one canonical form, which isZero and the digit counts of the callers
// rely on.
void normalise(Decimal &d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    // A dropped leading zero moves the point by one to keep the value: "0012" with point 3 becomes
    // "12" with point 1.
    d.digits.erase(0, lead);
    d.point -= int(lead);
    // Zero loses its sign here, so a small negative value that rounds away is not written with a
    // minus.
    if (d.digits.empty()) {
        d.negative = false;
        d.point = 0;
    }
}

// The shortest decimal text that reads back as the same double.
Decimal shortestDecimal(double value)
{
    // The value must be finite, since infinity and NaN have no 'e' part to find; the callers test
    // for that first.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    Decimal d;
    d.negative = std::signbit(value);
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            d.digits.push_back(text[i]);
    // The scientific form has one digit before its point, while Decimal has none, hence the extra
    // 1. For example, "1.005e+00" gives the digits "1005" and point 1.
    d.point = std::stoi(text.substr(e + 1)) + 1;
    normalise(d);
    return d;
}

// Keeps `keep` leading digits, rounding the rest half away from zero.
void roundToDigits(Decimal &d, int keep)
{
    // There is nothing to cut off, and below this line digits[keep] is known to exist.
    if (keep >= int(d.digits.size()))
        return;
    // The value lies more than one place below the last one kept, so it cannot reach half of it.
    // 0.0005 at two places has point -3 and keep -1, and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        normalise(d);
        return;
    }
    // The first dropped digit decides alone. The sign is stored apart, so raising the magnitude
    // rounds away from zero for negative values too.
    const bool up = d.digits[std::size_t(keep)] >= '5';
    d.digits.resize(std::size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9')
            d.digits[std::size_t(i--)] = '0';
        // The carry ran through all kept digits, or none were kept. 9.995 at two places turns
        // "999" into "000", then "1000" with point 2, which is 10. 0.006 keeps no digit and
        // becomes "1" with point -1, which is 0.01.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[std::size_t(i)];
        }
    }
    normalise(d);
}

void roundToPlaces(Decimal &d, int decimals)
{
    // The digits before the point count as kept: 123.456 has point 3, so two decimals keep five
    // digits. For 0.006 the point is -2, and two decimals keep none.
    roundToDigits(d, d.point + decimals);
}

void roundToSignificant(Decimal &d, int significant)
{
    roundToDigits(d, std::max(significant, 1));
}

QString integerDigits(const Decimal &d)
{
    if (d.point <= 0)
        return QStringLiteral("0");
    QString out;
    out.reserve(d.point);
    // Runs from the highest place down to the units. Digits "12" with point 4 give "1200", the
    // last two zeros coming from digitAt.
    for (int place = -d.point; place < 0; ++place)
        out.append(QChar(char16_t(d.digitAt(place))));
    return out;
}

QString fractionDigits(const Decimal &d, int decimals)
{
    // Gives exactly `decimals` digits, filled with zeros. It cuts and does not round, so the
    // Decimal has to be rounded beforehand.
    QString out;
    out.reserve(decimals);
    for (int place = 0; place < decimals; ++place)
        out.append(QChar(char16_t(d.digitAt(place))));
    return out;
}

QString nonFiniteText(double value)
{
    // NaN is tested first because its comparison with 0 is false and would end in "INF".
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The fixed form of `value` appended to `out`: the same digits and rounding
// as the Decimal above, worked out on the stack, since tables and printouts
// format a number for nearly every cell.
void appendFixed(QString &out, double value, int decimals, bool grouping)
{
    if (!std::isfinite(value)) {
        out.append(nonFiniteText(value));
        return;
    }
    // The upper limit keeps the text within the fixed buffer below, whatever precision a pattern
    // asks for.
    decimals = std::clamp(decimals, 0, 18);
    char text[40];
    const char *const end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const char *p = text;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    // |value| = 0.digits × 10^point, without trailing zeros; zero has no digits.
    char digits[24];
    // At most 17 digits come from the shortest form, which leaves room in the array for the one
    // that a carry may add.
    int count = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int exponent = 0;
    // Steps over the 'e' and a plus sign, because std::from_chars does not accept a leading plus;
    // a minus stays for it to read.
    if (p < end && ++p < end && *p == '+')
        ++p;
    std::from_chars(p, end, exponent);
    int point = exponent + 1;
    const auto trim = [&] {
        while (count > 0 && digits[count - 1] == '0')
            --count;
        if (count == 0) {
            negative = false;
            point = 0;
        }
    };
    trim();
    // Number of leading digits that survive, as in roundToPlaces. Changes to the rounding here and
    // in roundToDigits have to go together, or printed values and roundHalfAway would disagree.
    const int keep = point + decimals;
    if (keep < count) {
        // A negative keep means the value is below a tenth of the last place, so it becomes zero
        // without looking at a digit.
        const bool up = keep >= 0 && digits[keep] >= '5';
        count = std::max(keep, 0);
        if (up) {
            int i = count - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i < 0) {
                // Carry out of the first digit: the zeros move right to make room for the 1. With
                // count 0 nothing moves and the 1 becomes the only digit.
                std::memmove(digits + 1, digits, std::size_t(count));
                digits[0] = '1';
                ++count;
                ++point;
            } else {
                ++digits[i];
            }
        }
        // Runs again because rounding can leave trailing zeros or nothing at all, and in the
        // second case the minus has to go before it is written.
        trim();
    }
    const auto digitAt = [&](int i) { return i >= 0 && i < count ? char16_t(digits[i]) : u'0'; };
    // Up to 309 integer digits, their points and 18 decimals.
    char16_t chars[448];
    int n = 0;
    if (negative)
        chars[n++] = u'-';
    if (point <= 0)
        chars[n++] = u'0';
    for (int i = 0; i < point; ++i) {
        // point - i is the number of whole digits still to write. For 1234567 that is 6 at i = 1
        // and 3 at i = 4, which gives "1.234.567".
        if (grouping && i > 0 && (point - i) % 3 == 0)
            chars[n++] = kThousandsSeparator.unicode();
        chars[n++] = digitAt(i);
    }
    if (decimals > 0) {
        chars[n++] = kDecimalSeparator.unicode();
        // A negative point makes the first indexes negative, and these read as '0'. For 0.005 the
        // only digit has point -2, so three decimals come out as 0, 0 and 5.
        for (int i = 0; i < decimals; ++i)
            chars[n++] = digitAt(point + i);
    }
    out.append(reinterpret_cast<const QChar *>(chars), n);
}

// Wraps appendFixed for callers that want a text of their own. The suffix also follows "NAN" and
// "INF".
QString fixedText(double value, int decimals, bool grouping, QStringView suffix = {})
{
    QString result;
    result.reserve(24 + suffix.size());
    appendFixed(result, value, decimals, grouping);
    result.append(suffix);
    return result;
}

// Every digit of the value, without exponent or thousands points ("-1234,5").
QString plainText(const Decimal &d)
{
    QString out = (d.negative ? QStringLiteral("-") : QString()) + integerDigits(d);
    // Becomes zero or negative for whole numbers, whose trailing zeros are not stored: 1200 is
    // "12" with point 4. For 0.0012, with point -2, it is 4.
    const int decimals = int(d.digits.size()) - d.point;
    if (decimals > 0)
        out += kDecimalSeparator + fractionDigits(d, decimals);
    return out;
}

// Mantissa of `digits` significant digits with `decimals` of them shown after
// the comma, used by the scientific and general forms.
QString mantissaText(const Decimal &d, int decimals)
{
    // Writes no sign and no exponent, which the callers add. A Decimal without digits gives '0',
    // and missing decimals are filled with zeros.
    QString out = QChar(char16_t(d.digits.empty() ? '0' : d.digits[0]));
    if (decimals > 0) {
        out += kDecimalSeparator;
        for (int i = 1; i <= decimals; ++i)
            out.append(QChar(char16_t(i < int(d.digits.size()) ? d.digits[std::size_t(i)] : '0')));
    }
    return out;
}

// "1,23450000000000E+003": `significant` digits, a signed exponent of at least
// three digits.
QString scientificText(double value, int significant)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    significant = std::clamp(significant, 1, 18);
    Decimal d = shortestDecimal(value);
    // Has to come before the exponent is taken, since a carry can raise it: 9.99 at two digits
    // becomes 10 and prints as "1,0E+001".
    roundToSignificant(d, significant);
    // Zero has point 0, which would otherwise give the exponent -1.
    const int exponent = d.isZero() ? 0 : d.point - 1;
    return (d.negative ? QStringLiteral("-") : QString()) + mantissaText(d, significant - 1) + u'E' +
           (exponent < 0 ? u'-' : u'+') + QString::number(std::abs(exponent)).rightJustified(3, u'0');
}

// The general float text: at most `significant` digits, no trailing zeros,
// fixed unless the value is too large or below 0,00001 ("1E20", "1E-6").
QString generalText(double value, int significant)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    significant = std::clamp(significant, 1, 18);
    Decimal d = shortestDecimal(value);
    roundToSignificant(d, significant);
    if (d.isZero())
        return QStringLiteral("0");
    // Tested after rounding. With 15 digits, 1E14 has point 15 and stays fixed, while 1E15 has
    // point 16 and takes the exponent. At the small end 0.00001 has point -4 and stays fixed.
    if (d.point > significant || d.point < -4) {
        const int exponent = d.point - 1;
        return (d.negative ? QStringLiteral("-") : QString()) + mantissaText(d, int(d.digits.size()) - 1) + u'E' +
               QString::number(exponent);
    }
    return plainText(d);
}

// ---- Format ----------------------------------------------------------------

bool isIntegral(const QVariant &v)
{
    // Bool and QChar are not in the list, so the number specifiers write nothing for them.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloating(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool isUnsignedType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Bits of an integer as the machine word it came in: a negative 32-bit value
// gives its 32-bit two's complement, as %u and %x show it.
std::uint64_t integerBits(const QVariant &v)
{
    // Unsigned values need no sign extension undone. For example, an int of -1 takes the path
    // below and gives 4294967295; a short of -1 is widened to 32 bits and gives the same.
    if (isUnsignedType(v))
        return v.toULongLong();
    const qint64 s = v.toLongLong();
    const bool wide = v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Long;
    return wide ? std::uint64_t(s) : std::uint64_t(std::uint32_t(std::int32_t(s)));
}

void appendInteger(QString &out, const QVariant &v, QChar type, int precision)
{
    // Room enough for the 20 decimal digits of the largest 64-bit value; the sign and the leading
    // zeros go straight to `out`.
    char digits[24];
    char *end = digits;
    bool negative = false;
    if (type == u'd') {
        if (isUnsignedType(v)) {
            end = std::to_chars(digits, digits + sizeof digits, v.toULongLong()).ptr;
        } else {
            const qint64 s = v.toLongLong();
            negative = s < 0;
            // Magnitude without overflow for the smallest value.
            end = std::to_chars(digits, digits + sizeof digits,
                                negative ? std::uint64_t(0) - std::uint64_t(s) : std::uint64_t(s))
                      .ptr;
        }
    } else if (type == u'u') {
        end = std::to_chars(digits, digits + sizeof digits, integerBits(v)).ptr;
    } else {
        end = std::to_chars(digits, digits + sizeof digits, integerBits(v), 16).ptr;
    }
    const int count = int(end - digits);
    if (negative)
        out.append(u'-');
    // Precision is the least number of digits, and the sign is not counted: "%.5d" of -42 gives
    // "-00042". Filling stops at 64 digits.
    if (precision > count)
        out.resize(out.size() + std::min(precision, 64) - count, u'0');
    // std::to_chars writes hexadecimal digits in lower case, and this raises them: 255 gives "FF".
    for (const char *p = digits; p < end; ++p)
        out.append(QChar(char16_t(*p >= 'a' ? *p - 'a' + 'A' : *p)));
}

void appendFloat(QString &out, double value, QChar type, int precision)
{
    // A precision of -1 means that the pattern had none. It counts significant digits for 'e' and
    // 'g', but decimals for 'f', 'n' and 'm', so "%.2e" of 1234 gives "1,2E+003".
    switch (type.unicode()) {
    case u'e':
        out.append(scientificText(value, precision < 0 ? 15 : precision));
        return;
    case u'f':
        appendFixed(out, value, precision < 0 ? 2 : precision, false);
        return;
    case u'g':
        out.append(generalText(value, precision < 0 ? 15 : precision));
        return;
    case u'n':
        appendFixed(out, value, precision < 0 ? 2 : precision, true);
        return;
    default: // 'm', as formatMoney
        appendFixed(out, value, precision < 0 ? 2 : std::min(precision, 18), true);
        out.append(u' ').append(kCurrency);
    }
}

// Appends the text of one specifier; nothing when the argument does not fit the type.
void appendField(QString &out, QChar type, int precision, const QVariant *arg)
{
    // A missing argument leaves the field empty, and appendFormatted still pads it to its width.
    if (!arg)
        return;
    switch (type.unicode()) {
    case u'd':
    case u'u':
    case u'x':
        if (isIntegral(*arg))
            appendInteger(out, *arg, type, precision);
        return;
    case u'e':
    case u'f':
    case u'g':
    case u'n':
    case u'm':
        // A whole number where a float is asked for is read as that value.
        if (isFloating(*arg) || isIntegral(*arg))
            appendFloat(out, arg->toDouble(), type, precision);
        return;
    case u's':
        // The type is checked before constData is cast, because the cast itself checks nothing.
        // Other types, numbers included, write nothing for 's'.
        if (arg->typeId() == QMetaType::QString) {
            const QString &s = *static_cast<const QString *>(arg->constData());
            // Precision cuts the text here: "%.3s" of "Januar" gives "Jan". A precision beyond the
            // length takes the whole text.
            out.append(precision >= 0 ? QStringView(s).left(precision) : QStringView(s));
        } else if (arg->typeId() == QMetaType::QChar) {
            if (precision != 0)
                out.append(*static_cast<const QChar *>(arg->constData()));
        }
        return;
    default:
        return;
    }
}

// Has to list the same letters as appendField. A letter missing here is copied to the output as
// plain text and does not use up an argument.
bool isFormatType(QChar type)
{
    switch (type.unicode()) {
    case u'd':
    case u's':
    case u'n':
    case u'm':
    case u'f':
    case u'e':
    case u'g':
    case u'u':
    case u'x':
        return true;
    default:
        return false;
    }
}

// Limits width and precision, so that a number in a pattern or argument cannot ask for an enormous
// text.
constexpr int kMaxWidth = 4096;

// Reads a number or "*" (taken from the arguments) at pattern[i].
std::optional<int> readCount(QStringView pattern, qsizetype &i, std::span<const QVariant> args, qsizetype &next)
{
    if (i < pattern.size() && pattern[i] == u'*') {
        ++i;
        // On failure `next` stays where it is; the caller then marks the specifier as broken and
        // leaves its field empty.
        if (next >= qsizetype(args.size()) || !isIntegral(args[std::size_t(next)]))
            return std::nullopt;
        // A negative number passes through. appendFormatted reads it as left alignment for a width
        // and as 0 for a precision.
        return int(std::clamp<qint64>(args[std::size_t(next++)].toLongLong(), -kMaxWidth, kMaxWidth));
    }
    if (i >= pattern.size() || !pattern[i].isDigit())
        return std::nullopt;
    qint64 n = 0;
    while (i < pattern.size() && pattern[i] >= u'0' && pattern[i] <= u'9') {
        // Limiting at every digit keeps n small, so a long row of digits cannot overflow.
        n = std::min<qint64>(n * 10 + (pattern[i].unicode() - u'0'), kMaxWidth);
        ++i;
    }
    return int(n);
}

// ---- FormatFloat -----------------------------------------------------------

// One section of a FormatFloat pattern.
struct FloatSection
{
    QString text;
    int integerPlaces = 0;    // "0"/"#" before the decimal point
    int minIntegerDigits = 0; // from the first "0" before the point on
    int fractionPlaces = 0;   // "0"/"#" after the point
    // Position of the last "0" after the point; digits up to there are written even when they are
    // zero.
    int minFractionDigits = 0;
    bool grouping = false;
    bool hasPoint = false;

    bool hasPlaceholders() const { return integerPlaces + fractionPlaces > 0; }
};

bool isQuote(QChar ch)
{
    return ch == u'"' || ch == u'\'';
}

QStringList splitSections(const QString &pattern)
{
    // Starts with one empty section, so the result has a first entry even for an empty pattern.
    QStringList sections{QString()};
    QChar quote;
    for (QChar ch : pattern) {
        if (!quote.isNull()) {
            // A section break inside quotes is plain text. The quotes stay in the section because
            // scanSection and applySection have to recognise them again.
            if (ch == quote)
                quote = QChar();
        } else if (isQuote(ch)) {
            quote = ch;
        } else if (ch == u';') {
            sections.append(QString());
            continue;
        }
        sections.back().append(ch);
    }
    return sections;
}

FloatSection scanSection(const QString &text)
{
    FloatSection s;
    s.text = text;
    QChar quote;
    for (QChar ch : text) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (isQuote(ch)) {
            quote = ch;
        } else if (ch == u'0' || ch == u'#') {
            if (s.hasPoint) {
                ++s.fractionPlaces;
                // Takes the position and not a count of zeros: "0.0#0" needs three decimals, since
                // the '#' lies before the last "0".
                if (ch == u'0')
                    s.minFractionDigits = s.fractionPlaces;
            } else {
                ++s.integerPlaces;
                // From the first "0" on, a '#' counts as well: "#0#" has three places and at least
                // two digits.
                if (ch == u'0' && s.minIntegerDigits == 0)
                    s.minIntegerDigits = 1;
                else if (s.minIntegerDigits > 0)
                    ++s.minIntegerDigits;
            }
        } else if (ch == u'.') {
            s.hasPoint = true;
        } else if (ch == u',') {
            // A comma anywhere outside quotes switches grouping on for the whole section; its
            // position has no meaning.
            s.grouping = true;
        }
    }
    return s;
}

// Writes a value that is not negative through one section.
QString applySection(const FloatSection &s, double value)
{
    // Works on the magnitude. A minus comes from the text of a negative section or is put in front
    // by formatFloat.
    Decimal d = shortestDecimal(std::abs(value));
    roundToPlaces(d, s.fractionPlaces);
    QString whole = integerDigits(d);
    // A zero whole part counts as no digits, so 0.5 gives ",50" with "#.00"; with "0.00" the next
    // step pads it to "0,50".
    if (whole == u"0")
        whole.clear();
    if (whole.size() < s.minIntegerDigits)
        whole = whole.rightJustified(s.minIntegerDigits, u'0');
    QString fraction = fractionDigits(d, s.fractionPlaces);
    // Drops zeros that stand only for '#': 1.5 with "0.0##" has the fraction "500", which shrinks
    // to "5".
    while (fraction.size() > s.minFractionDigits && fraction.endsWith(u'0'))
        fraction.chop(1);

    QString out;
    // Integer digits are handed out from the left; the first placeholder also
    // takes every digit the pattern has no place for.
    const qsizetype missing = s.integerPlaces - whole.size();
    qsizetype nextDigit = 0;
    auto putWholeDigit = [&] {
        out.append(whole[nextDigit++]);
        const qsizetype left = whole.size() - nextDigit;
        // Groups are counted by the digits still to come, not by where the comma stands in the
        // pattern.
        if (s.grouping && left > 0 && left % 3 == 0)
            out.append(kThousandsSeparator);
    };
    auto putRemainingWhole = [&] {
        while (nextDigit < whole.size())
            putWholeDigit();
    };
    int integerSeen = 0;
    int fractionSeen = 0;
    bool afterPoint = false;
    QChar quote;
    for (QChar ch : s.text) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            else
                out.append(ch);
            continue;
        }
        if (isQuote(ch)) {
            quote = ch;
        } else if (ch == u'0' || ch == u'#') {
            if (!afterPoint) {
                ++integerSeen;
                if (integerSeen == 1)
                    while (whole.size() - nextDigit > s.integerPlaces)
                        putWholeDigit();
                if (integerSeen > missing && nextDigit < whole.size())
                    putWholeDigit();
            } else if (fractionSeen < fraction.size()) {
                out.append(fraction[fractionSeen++]);
            }
        } else if (ch == u'.') {
            if (afterPoint)
                continue;
            afterPoint = true;
            // A pattern may have no placeholder before its point: ".00" with 12.5 writes the 12
            // here and gives "12,50".
            putRemainingWhole();
            // The comma goes when no decimals are left, so 3 with "0.##" gives "3" and not "3,".
            if (!fraction.isEmpty())
                out.append(kDecimalSeparator);
        } else if (ch != u',') {
            out.append(ch);
        }
    }
    if (s.hasPlaceholders() && !afterPoint)
        putRemainingWhole();
    return out;
}

// ---- Reading ---------------------------------------------------------------

QString withoutBlanks(const QString &text)
{
    // Removes every kind of white space, tabs and no-break spaces included, also from the middle
    // of the number.
    QString out;
    out.reserve(text.size());
    for (QChar ch : text)
        if (!ch.isSpace())
            out.append(ch);
    return out;
}

bool isAsciiDigit(QChar ch)
{
    // QChar::isDigit would also accept digits of other scripts, for which subtracting u'0' does
    // not give their value.
    return ch >= u'0' && ch <= u'9';
}

// Digits of a whole part in which points may group by three ("1.234.567");
// nothing for a misplaced point.
std::optional<std::string> wholeDigits(QStringView text)
{
    // An empty text gives an empty string and not a failure, because ",5" has no whole part;
    // callers that need digits test for it.
    std::string digits;
    qsizetype groupLength = 0;
    bool grouped = false;
    for (QChar ch : text) {
        if (isAsciiDigit(ch)) {
            digits.push_back(char(ch.unicode()));
            ++groupLength;
        } else if (ch == kThousandsSeparator) {
            // The first group may have one to three digits, later ones exactly three. "1234.567"
            // fails at its point because four digits come before it.
            if (grouped ? groupLength != 3 : (groupLength < 1 || groupLength > 3))
                return std::nullopt;
            grouped = true;
            groupLength = 0;
        } else {
            return std::nullopt;
        }
    }
    // The last group has no point behind it and is checked here. This refuses "1.5", while "1.234"
    // reads as 1234.
    if (grouped && groupLength != 3)
        return std::nullopt;
    return digits;
}

std::optional<int> smallNumber(QStringView text, int minDigits, int maxDigits)
{
    // The length limit also keeps n from overflowing, as callers ask for four digits at most. A
    // sign or a blank fails the digit test.
    if (text.size() < minDigits || text.size() > maxDigits)
        return std::nullopt;
    int n = 0;
    for (QChar ch : text) {
        if (!isAsciiDigit(ch))
            return std::nullopt;
        n = n * 10 + (ch.unicode() - u'0');
    }
    return n;
}

// A year of one or two digits lies in the 50 years around today: from 50 years
// before this year to 49 years after.
int windowedYear(int year)
{
    // Puts the year into the century of the threshold and moves it on by 100 if it falls before
    // it. If this year is 2030, the threshold is 1980, so 80 gives 1980 and 79 gives 2079. The
    // result therefore changes with the current date.
    const int threshold = clock::today().year() - 50;
    int full = threshold / 100 * 100 + year;
    if (full < threshold)
        full += 100;
    return full;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

double roundHalfAway(double value, int decimals)
{
    // Infinity and NaN come back unchanged, because they have no decimal digits to round.
    if (!std::isfinite(value))
        return value;
    Decimal d = shortestDecimal(value);
    roundToPlaces(d, decimals);
    // Gives a positive zero, also for a small negative value.
    if (d.isZero())
        return 0.0;
    // The rounded digits are read back as text, which gives the double nearest to them. For 1.005
    // at two places the text is "0.101e1", read as 1.01. Multiplying and dividing by 100 would
    // work on the binary value, which lies slightly below 1.005.
    const std::string text = (d.negative ? "-0." : "0.") + d.digits + 'e' + std::to_string(d.point);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

QString formatNumber(double value, int decimals)
{
    return fixedText(value, decimals, true);
}

QString formatFixed(double value, int decimals)
{
    return fixedText(value, decimals, false);
}

QString formatMoney(double value, int decimals)
{
    static const QString suffix = u' ' + kCurrency;
    return fixedText(value, decimals, true, suffix);
}

QString formatShortest(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // Writes out large values in full, without an exponent: 1E20 becomes a 1 with twenty zeros.
    return plainText(shortestDecimal(value));
}

namespace {

// Format's work, appending to `out`, so one text takes one allocation.
void appendFormatted(QString &out, QStringView pattern, std::span<const QVariant> args)
{
    const qsizetype argCount = qsizetype(args.size());
    // Next argument to take, shared by values and '*' counts in the order they appear: "%*d" with
    // 5 and 42 uses the 5 as width and then prints 42.
    qsizetype next = 0;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar ch = pattern[i];
        if (ch != u'%') {
            out.append(ch);
            ++i;
            continue;
        }
        const qsizetype start = i++;
        if (i < pattern.size() && pattern[i] == u'%') {
            out.append(u'%');
            ++i;
            continue;
        }
        // %[index:][-][width][.precision]type
        bool leftAlign = false;
        int width = 0;
        int precision = -1;
        bool argsBroken = false;
        // "%1:s" takes the argument of that index and goes on from there.
        qsizetype probe = i;
        while (probe < pattern.size() && isAsciiDigit(pattern[probe]))
            ++probe;
        // Digits are an index only when a colon follows. In "%5d" the probe stops at the 'd', i
        // has not moved, and the 5 is read again below as the width.
        if (probe > i && probe < pattern.size() && pattern[probe] == u':') {
            // Indexes count from 0, so "%1:s" takes the second argument. One past the end is held
            // at argCount, which leaves the field empty.
            next = std::min<qsizetype>(pattern.mid(i, probe - i).toLongLong(), argCount);
            i = probe + 1;
        }
        if (i < pattern.size() && pattern[i] == u'-') {
            leftAlign = true;
            ++i;
        }
        if (i < pattern.size() && (pattern[i] == u'*' || isAsciiDigit(pattern[i]))) {
            const auto w = readCount(pattern, i, args, next);
            argsBroken = !w;
            width = w.value_or(0);
            // A negative width can come only from a '*' argument and means left alignment, as in
            // printf.
            if (width < 0) {
                leftAlign = true;
                width = -width;
            }
        }
        if (i < pattern.size() && pattern[i] == u'.') {
            ++i;
            // "%6.n": a point without digits is no decimals.
            precision = 0;
            if (i < pattern.size() && (pattern[i] == u'*' || isAsciiDigit(pattern[i]))) {
                const auto p = readCount(pattern, i, args, next);
                argsBroken = argsBroken || !p;
                precision = std::max(0, p.value_or(0));
            }
        }
        if (i >= pattern.size()) {
            // A specifier without its type letter stays as written.
            out.append(pattern.mid(start));
            break;
        }
        // The letter is compared in lower case, so "%D" works like "%d".
        const QChar type = pattern[i++].toLower();
        // An unknown letter leaves the specifier as written and takes no value for it, so the next
        // specifier can still have it.
        if (!isFormatType(type)) {
            out.append(pattern.mid(start, i - start));
            continue;
        }
        const QVariant *arg = !argsBroken && next >= 0 && next < argCount ? &args[std::size_t(next)] : nullptr;
        // Moves on even when the field stayed empty, so that the later specifiers keep their own
        // arguments.
        ++next;
        // Remembered as an offset because appending can move the buffer of `out`, which would
        // leave a pointer dangling.
        const qsizetype at = out.size();
        appendField(out, type, precision, arg);
        // Width is a minimum: a text that is already longer is not cut.
        const qsizetype pad = std::max<qsizetype>(width - (out.size() - at), 0);
        if (pad > 0) {
            const qsizetype end = out.size();
            out.resize(end + pad, u' ');
            if (!leftAlign) {
                // The blanks go before the field's text.
                QChar *field = out.data() + at;
                // The pointer is taken after the resize. Source and target overlap when the text
                // is longer than the padding, so this must be memmove, and its size is in bytes.
                std::memmove(field + pad, field, std::size_t(end - at) * sizeof(QChar));
                std::fill(field, field + pad, QChar(u' '));
            }
        }
    }
}

} // namespace

QString format(const QString &pattern, const QVariantList &args)
{
    QString out;
    out.reserve(pattern.size() + 16);
    appendFormatted(out, pattern, std::span<const QVariant>(args.constData(), std::size_t(args.size())));
    return out;
}

QString formatOne(QStringView pattern, const QVariant &value, QStringView suffix)
{
    QString out;
    out.reserve(pattern.size() + 24 + suffix.size());
    // The value itself serves as a span of one argument, which saves building a list.
    appendFormatted(out, pattern, std::span<const QVariant>(&value, 1));
    out.append(suffix);
    return out;
}

QString FormatMemo::operator()(const QString &pattern, const QVariant &value, const QString &suffix)
{
    // Where a value goes depends on the value and on where its pattern and
    // suffix live, so the columns of a table keep to slots of their own.
    const int type = value.typeId();
    // The value's bits: -0 and 0 differ here, as they may in a text.
    std::uint64_t bits = 0;
    switch (type) {
    case QMetaType::Double:
        bits = std::bit_cast<std::uint64_t>(value.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        bits = std::uint64_t(value.toLongLong());
        break;
    case QMetaType::QString:
        // The hash merely helps to choose the slot; sameValue compares the strings themselves.
        bits = qHash(*static_cast<const QString *>(value.constData()));
        break;
    default:
        // Other types are formatted afresh and leave the entries untouched.
        return formatOne(pattern, value, suffix);
    }
    // Addresses take part only in choosing the slot, and the test for a hit compares contents. The
    // same pattern at another address may thus cost a second entry, but a reused address cannot
    // bring back a wrong text.
    std::uint64_t key = bits ^ std::uint64_t(reinterpret_cast<std::uintptr_t>(pattern.constData())) ^
                        (std::uint64_t(reinterpret_cast<std::uintptr_t>(suffix.constData())) << 1) ^
                        (std::uint64_t(type) << 7);
    // Mixes the high bits into the low ones before the multiplication spreads them. The slot is
    // then taken from the top byte, so at most 256 slots can be reached.
    key ^= key >> 29;
    key *= 0x9E3779B97F4A7C15ULL;
    Entry &entry = m_entries[(key >> 56) % m_entries.size()];
    const auto sameValue = [&] {
        // The type has to agree because the text depends on it: "%d" prints an int of 1 but
        // nothing for a double of 1.
        if (entry.value.typeId() != type)
            return false;
        if (type == QMetaType::QString)
            return *static_cast<const QString *>(entry.value.constData()) ==
                   *static_cast<const QString *>(value.constData());
        return (type == QMetaType::Double ? std::bit_cast<std::uint64_t>(entry.value.toDouble())
                                          : std::uint64_t(entry.value.toLongLong())) == bits;
    };
    if (entry.used && sameValue() && entry.pattern == pattern && entry.suffix == suffix)
        return entry.text;
    // Whatever the slot held is replaced, so two texts that share a slot push each other out and
    // are formatted again.
    entry.used = true;
    entry.text = formatOne(pattern, value, suffix);
    entry.pattern = pattern;
    entry.value = value;
    entry.suffix = suffix;
    return entry.text;
}

QString formatFloat(const QString &pattern, double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (pattern.isEmpty())
        return generalText(value, 15);
    const QStringList texts = splitSections(pattern);
    const FloatSection positive = scanSection(texts[0]);
    std::optional<FloatSection> negative;
    // An empty second section, as in "0.00;;", counts as none, and negative values use the first
    // one.
    if (texts.size() > 1 && !texts[1].isEmpty()) {
        negative = scanSection(texts[1]);
        // A negative section without digits (a pattern cut short, ",0.0000;-,")
        // would hide the amount: the positive section with a minus serves.
        if (!negative->hasPlaceholders())
            negative.reset();
    }
    const bool isNegative = value < 0;
    const FloatSection &chosen = isNegative && negative ? *negative : positive;

    // A value that rounds to zero takes the zero section, never a "-0,00".
    Decimal d = shortestDecimal(value);
    // Uses the decimals of the section that would be printed: -0.004 with "0.00" is zero, while
    // -0.005 becomes "-0,01".
    roundToPlaces(d, chosen.fractionPlaces);
    if (d.isZero()) {
        if (texts.size() > 2 && !texts[2].isEmpty())
            return applySection(scanSection(texts[2]), 0.0);
        // Without a third section zero goes through the positive one, even when the value was
        // negative.
        return applySection(positive, 0.0);
    }
    const QString text = applySection(chosen, value);
    // The minus is added here only if there is no negative section, since that section brings its
    // own sign or brackets.
    return isNegative && !negative ? u'-' + text : text;
}

std::optional<double> parseNumber(const QString &text)
{
    const QString plain = withoutBlanks(text);
    // An empty field reads as 0, not as a failure; callers that must tell the two apart have to
    // test the text themselves.
    if (plain.isEmpty())
        return 0.0;
    QStringView rest(plain);
    std::string number;
    // Only a minus is carried over, because std::from_chars refuses a leading plus. Inside the
    // exponent a plus is allowed and stays.
    if (rest.front() == u'-' || rest.front() == u'+') {
        if (rest.front() == u'-')
            number.push_back('-');
        rest = rest.mid(1);
    }
    // An exponent as the float reader knows it ("1,5E3").
    std::string exponent;
    // The exponent is split off first, so the comma and grouping checks see just the mantissa.
    // "-1.234,5E3" becomes "-1234.5e3".
    if (const qsizetype e = rest.indexOf(u'e', 0, Qt::CaseInsensitive); e >= 0) {
        QStringView digits = rest.mid(e + 1);
        rest = rest.left(e);
        exponent.push_back('e');
        if (!digits.isEmpty() && (digits.front() == u'+' || digits.front() == u'-')) {
            exponent.push_back(char(digits.front().unicode()));
            digits = digits.mid(1);
        }
        // An "E" without digits behind it, as in "5E" or "5E+", makes the whole text invalid.
        if (digits.isEmpty())
            return std::nullopt;
        for (QChar ch : digits) {
            if (!isAsciiDigit(ch))
                return std::nullopt;
            exponent.push_back(char(ch.unicode()));
        }
    }
    // Splits at the first comma; a second one lands in the fraction and fails the digit test
    // there.
    const qsizetype comma = rest.indexOf(kDecimalSeparator);
    const QStringView wholePart = comma >= 0 ? rest.left(comma) : rest;
    const QStringView fractionPart = comma >= 0 ? rest.mid(comma + 1) : QStringView();
    const auto whole = wholeDigits(wholePart);
    if (!whole)
        return std::nullopt;
    std::string fraction;
    for (QChar ch : fractionPart) {
        if (!isAsciiDigit(ch))
            return std::nullopt;
        fraction.push_back(char(ch.unicode()));
    }
    // Refuses a lone sign or comma, which would otherwise be filled up to 0.0 below. readNumber
    // catches these cases before it calls this function.
    if (whole->empty() && fraction.empty())
        return std::nullopt;
    number += (whole->empty() ? std::string("0") : *whole) + '.' + (fraction.empty() ? std::string("0") : fraction);
    number += exponent;
    double result = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), result);
    // Values out of range such as "1E999" give nothing instead of infinity.
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(result))
        return std::nullopt;
    return result;
}

std::optional<qint64> parseInteger(const QString &text)
{
    const QString plain = withoutBlanks(text);
    if (plain.isEmpty())
        return 0;
    QStringView rest(plain);
    bool negative = false;
    if (rest.front() == u'-' || rest.front() == u'+') {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    const auto digits = wholeDigits(rest);
    // A lone sign has no digits and fails. A decimal comma is refused by wholeDigits, even in
    // "5,0".
    if (!digits || digits->empty())
        return std::nullopt;
    // The sign is converted together with the digits, because the smallest qint64 has no positive
    // counterpart. Numbers outside the range give nothing.
    const std::string number = (negative ? "-" : "") + *digits;
    qint64 result = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), result);
    if (ec != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return result;
}

QString formatDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // The quick way below has exactly four places for the year, so other years take this longer
    // one.
    if (year < 0 || year > 9999)
        return twoDigits(day) + u'.' + twoDigits(month) + u'.' + QString::number(year).rightJustified(4, u'0');
    // Tables show a date in nearly every row: one text, made in one go.
    const auto digit = [](int n) { return QChar(char16_t(u'0' + n)); };
    const QChar text[] = {digit(day / 10),    digit(day % 10),        u'.',
                          digit(month / 10),  digit(month % 10),      u'.',
                          digit(year / 1000), digit(year / 100 % 10), digit(year / 10 % 10),
                          digit(year % 10)};
    return QString(text, std::size(text));
}

QString formatTime(const QTime &time)
{
    if (!time.isValid())
        return {};
    return twoDigits(time.hour()) + u':' + twoDigits(time.minute());
}

QString formatDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    return formatDate(value.date()) + u' ' + formatTime(value.time()) + u':' + twoDigits(value.time().second());
}

std::optional<QDate> parseDate(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    const auto day = smallNumber(parts[0], 1, 2);
    const auto month = smallNumber(parts[1], 1, 2);
    const bool shortYear = parts[2].size() <= 2;
    // A short year may have one or two digits, a long one exactly four. An empty or three-digit
    // year fails in smallNumber.
    const auto year = shortYear ? smallNumber(parts[2], 1, 2) : smallNumber(parts[2], 4, 4);
    if (!day || !month || !year)
        return std::nullopt;
    const QDate date(shortYear ? windowedYear(*year) : *year, *month, *day);
    // The parts have been checked only for length and digits so far; QDate refuses dates such as
    // 31.02.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> parseTime(const QString &text)
{
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    const auto hour = smallNumber(parts[0], 1, 2);
    const auto minute = smallNumber(parts[1], 1, 2);
    // Seconds may be left out and then count as 0, but a third part that is present has to be
    // valid.
    const auto second = parts.size() == 3 ? smallNumber(parts[2], 1, 2) : std::optional<int>(0);
    if (!hour || !minute || !second)
        return std::nullopt;
    const QTime time(*hour, *minute, *second);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<QDateTime> parseDateTime(const QString &text)
{
    if (const auto parts = parseDateAndTime(text))
        return QDateTime(parts->date, parts->time);
    return std::nullopt;
}

std::optional<DateAndTime> parseDateAndTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The first blank separates date and time. Further blanks do no harm, as parseTime trims its
    // part.
    const qsizetype blank = trimmed.indexOf(u' ');
    const auto date = parseDate(blank < 0 ? trimmed : trimmed.left(blank));
    if (!date)
        return std::nullopt;
    // A date without a time means midnight. Once something follows the blank, it must be a valid
    // time, or the whole text fails.
    QTime time(0, 0);
    if (blank >= 0) {
        const auto t = parseTime(trimmed.mid(blank + 1));
        if (!t)
            return std::nullopt;
        time = *t;
    }
    return DateAndTime{*date, time};
}

const QStringList &monthNames()
{
    static const QStringList names = {
        QStringLiteral("Januar"),    QStringLiteral("Februar"), QStringLiteral("März"),     QStringLiteral("April"),
        QStringLiteral("Mai"),       QStringLiteral("Juni"),    QStringLiteral("Juli"),     QStringLiteral("August"),
        QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    return names;
}

QString monthName(int month)
{
    return month >= 1 && month <= 12 ? monthNames()[month - 1] : QString();
}

int monthNumber(const QString &name)
{
    // indexOf gives -1 for an unknown name, so the result is then 0. The name must match exactly,
    // including its case.
    return int(monthNames().indexOf(name)) + 1;
}

int daysInMonth(int year, int month)
{
    // The month is checked first, and a wrong one gives 0. The year matters for February: 29 days
    // in 2024, 28 in 2023.
    if (month < 1 || month > 12)
        return 0;
    return QDate(year, month, 1).daysInMonth();
}

QString weekdayName(int dayOfWeek)
{
    static const QStringList names = {
        QStringLiteral("Montag"),  QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"),
        QStringLiteral("Freitag"), QStringLiteral("Samstag"),  QStringLiteral("Sonntag")};
    // Days count from 1 for Monday to 7 for Sunday, as in QDate::dayOfWeek; other numbers give an
    // empty text.
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? names[dayOfWeek - 1] : QString();
}

} // namespace kz::de
