// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/tools.h"
#include "platform/german_format.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <optional>

// Line and blank handling of cell texts inside the table control.
namespace kz::grid {

// Lines of a text: CR LF, CR and LF all end a line; a final line break adds
// no empty line; an empty text has no lines.
inline QStringList splitLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    if (s.endsWith(u'\n'))
        s.chop(1);
    return s.split(u'\n');
}

// Every item followed by a line break.
inline QString joinLines(const QStringList &items)
{
    QString text;
    for (const QString &item : items)
        text += item + u'\n';
    return text;
}

inline bool isBlankOrControl(QChar ch)
{
    return ch.unicode() <= u' ';
}

// Trims blanks and control characters on both sides.
inline QString trimText(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Trims blanks and control characters on the right.
inline QString trimRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlankOrControl(text[end - 1]))
        --end;
    return text.left(end);
}

inline bool isBlankText(const QString &text)
{
    for (const QChar ch : text)
        if (!isBlankOrControl(ch))
            return false;
    return true;
}

inline constexpr double kMsecsPerDay = 86400000.0;

inline double timeFraction(const QTime &time)
{
    return time.msecsSinceStartOfDay() / kMsecsPerDay;
}

// The time of day of a date-time value (its fraction, also for negative days).
inline QTime timeOfFraction(double value)
{
    const double fraction = std::fabs(value - std::trunc(value));
    return QTime::fromMSecsSinceStartOfDay(int(std::llround(fraction * kMsecsPerDay)) % int(kMsecsPerDay));
}

// A date, a date with a time of day, or a time of day alone (on day 0), as
// a date-time value.
inline std::optional<double> readDateTime(const QString &text)
{
    if (const auto value = de::parseDateAndTime(text))
        return Tools::dateToValue(value->date) + timeFraction(value->time);
    if (const auto time = de::parseTime(text))
        return timeFraction(*time);
    return std::nullopt;
}

inline std::optional<double> readTime(const QString &text)
{
    if (const auto time = de::parseTime(text))
        return timeFraction(*time);
    return std::nullopt;
}

} // namespace kz::grid
