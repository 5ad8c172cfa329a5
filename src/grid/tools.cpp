// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/tools.h"

#include "grid/grid_text.h"
#include "platform/german_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kz::grid::Tools {

namespace {

const QDate kDayZero(1899, 12, 30);
// Largest amount the four-decimal money type holds.
constexpr double kMaxAmount = 922337203685477.0;

bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool inSet(QChar ch, const CharSet &chars)
{
    return ch.unicode() < chars.size() && chars.test(ch.unicode());
}

// The float reader: a German number; an empty text is no number.
std::optional<double> readFloat(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const auto value = kz::de::parseNumber(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// Fixed-point German text with `decimals` places (at most 18) of the value
// rounded to 15 significant digits; the round trip through the digit text
// only does that rounding, nothing of it is shown.
QString fixedText(double value, int decimals)
{
    const double rounded = QString::number(value, 'g', 15).toDouble();
    return kz::de::formatFixed(rounded, std::min(decimals, 18));
}

// Whole number of a field of a font text; nothing when it does not fit an int32.
std::optional<int> fontNumber(const QString &field)
{
    const qint64 value = TextToInt(field);
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return int(value);
}

} // namespace

CharSet charSet(const QString &members)
{
    CharSet chars;
    for (const QChar ch : members)
        if (ch.unicode() < chars.size())
            chars.set(ch.unicode());
    return chars;
}

QChar ThousandSep()
{
    // The program's German settings, never the host's locale.
    return kz::de::kThousandsSeparator;
}

QString CleanNumStr(const QString &text, int decimals)
{
    QString zero = QStringLiteral("0");
    QString s = trimText(text);
    s.remove(ThousandSep());
    // German price notation: "-,50" is no euros, "12,-" no cents.
    s.replace(QStringLiteral("-,"), QStringLiteral("0,"));
    s.replace(QStringLiteral(",-"), QStringLiteral(",0"));
    if (s.isEmpty() || s == QStringLiteral(","))
        return zero;

    // A unit or currency sign behind a blank goes.
    const qsizetype blank = s.indexOf(u' ');
    if (blank >= 0)
        s = trimText(s.left(blank));

    // After the decimal comma only digits belong to the number ("12,5%").
    const qsizetype comma = s.indexOf(u',');
    if (comma >= 0) {
        qsizetype end = comma + 1;
        while (end < s.size() && isDigit(s[end]))
            ++end;
        s = trimText(s.left(end));
    }

    if (s.endsWith(u','))
        s.chop(1);
    if (s.startsWith(u','))
        s.prepend(u'0');

    if (decimals > 0) {
        const auto value = readFloat(s);
        if (!value)
            return zero;
        s = trimText(fixedText(*value, decimals));
    }
    return s;
}

double TextToFloat(const QString &text)
{
    const QString s = trimText(text);
    if (s.isEmpty())
        return 0.0;
    const qsizetype comma = s.indexOf(u',');
    // Everything behind the comma counts, units included; the tidying cuts them.
    const int decimals = comma >= 0 ? int(s.size() - comma - 1) : 0;
    return readFloat(CleanNumStr(s, decimals)).value_or(0.0);
}

double TextToCurr(const QString &text)
{
    static const CharSet kNumberChars = charSet(QStringLiteral("+,-.0123456789"));
    QString kept;
    kept.reserve(text.size());
    for (const QChar ch : text)
        if (inSet(ch, kNumberChars))
            kept.append(ch);
    const double value = TextToFloat(kept);
    // An amount has four decimals and a bounded range; beyond it there is none.
    if (!std::isfinite(value) || std::fabs(value) > kMaxAmount)
        return 0.0;
    return kz::de::roundHalfAway(value, 4);
}

qint64 TextToInt(const QString &text)
{
    QString s = text;
    s.remove(u' ');
    s.remove(ThousandSep());
    if (s.isEmpty())
        return 0;
    return kz::de::parseInteger(s).value_or(0);
}

double TextToDate(const QString &text)
{
    const auto value = kz::de::parseDateAndTime(trimText(text));
    if (!value || !value->date.isValid())
        return kNoDate;
    // Whole days: the time of day is cut off.
    return dateToValue(value->date);
}

QString CurrToText(double amount)
{
    if (!std::isfinite(amount) || std::fabs(amount) > kMaxAmount)
        return QString();
    return kz::de::formatMoney(amount, 2);
}

bool TextToBool(const QString &text)
{
    const QString s = trimText(text);
    if (s.isEmpty())
        return false;
    QString upper = s;
    for (QChar &ch : upper)
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - u'a' + u'A');
    // A match anywhere in the list counts, so "A" and "E" are yes words too.
    return QStringLiteral("J;JA;T;TRUE;1;").contains(upper + u';');
}

bool StrToFont(const QString &text, QFont &font, int &colour)
{
    if (text.isEmpty())
        return true;
    QString rest = text;
    rest.replace(u';', u'*');
    QString field;

    SplitFirst(u'*', rest, field);
    if (!field.isEmpty())
        font.setFamily(field);

    SplitFirst(u'*', rest, field);
    if (!field.isEmpty()) {
        const auto size = fontNumber(field);
        if (!size)
            return false;
        // A font has a positive point size; 0 (also an unreadable field) keeps the old one.
        if (*size > 0)
            font.setPointSize(*size);
    }

    SplitFirst(u'*', rest, field);
    if (!field.isEmpty()) {
        const auto value = fontNumber(field);
        if (!value)
            return false;
        colour = *value;
    }

    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    SplitFirst(u'*', rest, field);
    if (field.contains(u'B'))
        font.setBold(true);
    if (field.contains(u'I'))
        font.setItalic(true);
    if (field.contains(u'U'))
        font.setUnderline(true);
    if (field.contains(u'S'))
        font.setStrikeOut(true);
    return true;
}

QString FontToStr(const QFont &font, int colour)
{
    int size = font.pointSize();
    if (size <= 0 && font.pixelSize() > 0)
        size = qRound(font.pixelSize() * 72.0 / 96.0); // pixel fonts at the standard 96 dpi
    QString styles;
    if (font.bold())
        styles += u'B';
    if (font.italic())
        styles += u'I';
    if (font.underline())
        styles += u'U';
    if (font.strikeOut())
        styles += u'S';
    const QChar star = u'*';
    return font.family() + star + QString::number(size) + star + QString::number(colour) + star + styles + star;
}

void SplitFirst(QChar separator, QString &text, QString &head)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        head = text;
        text.clear();
        return;
    }
    QString before = text.left(at);
    text = text.mid(at + 1);
    head = std::move(before);
}

QString ReplaceText(const QString &text, const QString &oldText, const QString &newText, bool exactCase)
{
    if (oldText.isEmpty())
        return text;
    QString result = text;
    result.replace(oldText, newText, exactCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return result;
}

QString DeleteChars(const QString &text, const CharSet &chars)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text)
        if (!inSet(ch, chars))
            result.append(ch);
    return result;
}

QString ReplaceChars(const QString &text, const CharSet &chars, QChar with)
{
    QString result = text;
    for (QChar &ch : result)
        if (inSet(ch, chars))
            ch = with;
    return result;
}

bool PointInRect(int x, int y, const QRect &rect)
{
    return rect.left() <= x && x <= rect.right() && rect.top() <= y && y <= rect.bottom();
}

double dateToValue(const QDate &date)
{
    if (!date.isValid())
        return kNoDate;
    return double(kDayZero.daysTo(date));
}

QDate valueToDate(double value)
{
    // Beyond the years 1 to 9999 (and the no-date value) there is no date.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        return QDate();
    // The day part of a date value, also before day 0 (-1,5 is 29.12.1899 noon).
    const QDate date = kDayZero.addDays(qint64(std::trunc(value)));
    if (date.year() < 1 || date.year() > 9999)
        return QDate();
    return date;
}

} // namespace kz::grid::Tools
