// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/field_text.h"

#include "platform/german_format.h"

#include <QStringList>
#include <algorithm>

namespace kz::widgets::fieldtext {
namespace {

// Holds the typing, reading and rounding rules of number and date fields. The two typing checks
// test the whole text after a keystroke and accept unfinished input, while readNumber and
// normalDate interpret what was typed and leave the parsing to the German format functions.
// plainNumber goes the other way and makes editable text from a value, rounded first. Nothing is
// kept between calls; the last announced text that takeIfChanged compares belongs to the caller.
QString withoutBlanks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text)
        if (ch != u' ')
            out.append(ch);
    return out;
}

} // namespace

bool numberTypingAllowed(const QString &text, int decimals, bool negativeAllowed)
{
    bool digitSeen = false;
    bool minusSeen = false;
    int commaAt = -1;
    // Counts digits behind the comma; commaAt serves as a flag, -1 before the comma and 0 after
    // it. With decimals 2, "1,234" fails at the 4.
    int decimalDigits = 0;
    for (QChar ch : text) {
        if (ch == u' ')
            continue;
        if (ch == u'-') {
            if (!negativeAllowed || minusSeen || digitSeen || commaAt >= 0)
                return false;
            minusSeen = true;
        } else if (ch == de::kDecimalSeparator) {
            if (decimals <= 0 || commaAt >= 0)
                return false;
            commaAt = 0;
        } else if (ch >= u'0' && ch <= u'9') {
            digitSeen = true;
            if (commaAt >= 0 && ++decimalDigits > decimals)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

std::optional<double> readNumber(const QString &text)
{
    QString plain = withoutBlanks(text);
    // A number being typed: a lone sign or a comma with nothing around it yet.
    if (plain.endsWith(de::kDecimalSeparator))
        plain.chop(1);
    if (plain.isEmpty() || plain == u"-")
        return 0.0;
    if (plain.startsWith(de::kDecimalSeparator))
        plain.prepend(u'0');
    else if (plain.startsWith(QStringLiteral("-,")))
        plain.insert(1, u'0');
    return de::parseNumber(plain);
}

QString plainNumber(double value, int decimals, bool zeroEmpty)
{
    // Rounding comes before the zero test, so 0.004 at two places counts as zero and can give an
    // empty field.
    const double rounded = de::roundHalfAway(value, std::max(decimals, 0));
    if (rounded == 0.0)
        return zeroEmpty ? QString() : QStringLiteral("0");
    return de::formatShortest(rounded);
}

bool unbounded(double minimum, double maximum)
{
    return minimum == 0.0 && maximum == 0.0;
}

double clampToBounds(double value, double minimum, double maximum)
{
    if (unbounded(minimum, maximum))
        return value;
    // std::clamp needs a lower bound not above the upper one. With minimum 5 and maximum 0 the
    // upper bound is raised to 5.
    return std::clamp(value, minimum, std::max(minimum, maximum));
}

bool dateTypingAllowed(const QString &text)
{
    static constexpr int kPlaces[] = {2, 2, 4};
    int part = 0;
    int length = 0;
    for (QChar ch : text) {
        if (ch == u'.') {
            // Leaving at the third point also keeps part within the three entries of kPlaces.
            if (++part > 2)
                return false;
            length = 0;
        } else if (ch >= u'0' && ch <= u'9') {
            if (++length > kPlaces[part])
                return false;
        } else {
            return false;
        }
    }
    return true;
}

std::optional<QString> normalDate(const QString &text)
{
    // A year of one or three digits is a typing slip, not a year to guess.
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 3 || (parts[2].size() != 2 && parts[2].size() != 4))
        return std::nullopt;
    const auto date = de::parseDate(text);
    if (!date)
        return std::nullopt;
    return de::formatDate(*date);
}

bool takeIfChanged(QString &last, const QString &now)
{
    if (now == last)
        return false;
    last = now;
    return true;
}

} // namespace kz::widgets::fieldtext
