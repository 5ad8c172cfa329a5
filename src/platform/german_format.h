// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <array>
#include <optional>

// Numbers, money, dates and times in the fixed German forms of the program,
// whatever the host locale: decimal comma, thousands point, the currency after
// the amount ("1.234,56 €", "-1.234,56 €"), dates "dd.mm.yyyy", times "hh:nn".
// Rounding is half away from zero on the decimal value (1.005 gives 1,01).
namespace kz::de {

inline constexpr QChar kDecimalSeparator = u',';
inline constexpr QChar kThousandsSeparator = u'.';
inline const QString kCurrency = QStringLiteral("€");

// Rounds half away from zero on the shortest decimal text of the value.
double roundHalfAway(double value, int decimals);

// "1.234,56": thousands points, `decimals` places.
QString formatNumber(double value, int decimals);
// "1234,56": no thousands separator.
QString formatFixed(double value, int decimals);
// "1.234,56 €" / "-1.234,56 €".
QString formatMoney(double value, int decimals = 2);
// Shortest decimal text that reads back as the same value ("12,5", "0,1",
// "1234"), as the platform's float-to-text gives it.
QString formatShortest(double value);

// Delphi-style Format: %[-][width][.prec]type with the types
//   d (integer; precision = minimum digits), s (text; precision cuts),
//   n (number with thousands points, default 2 places),
//   m (money as formatMoney, default 2 places), f (fixed, default 2 places),
//   e, g, x, u and %% for a percent sign.
// A missing or mistyped argument gives an empty field, never a crash.
QString format(const QString &pattern, const QVariantList &args);
// Format of one argument with `suffix` behind it, for the many cells of a
// table: the same text as format(pattern, {value}) + suffix.
QString formatOne(QStringView pattern, const QVariant &value, QStringView suffix = {});

// formatOne for the cells of one table, where a value comes back month after
// month (a price, a fee, the medium's name): each one met again in the same
// pattern and suffix is taken from the last texts made instead of formatted anew.
class FormatMemo
{
public:
    QString operator()(const QString &pattern, const QVariant &value, const QString &suffix = {});

private:
    struct Entry
    {
        QString pattern;
        QVariant value;
        QString suffix;
        QString text;
        bool used = false;
    };
    std::array<Entry, 256> m_entries;
};

// Delphi-style FormatFloat: up to three sections "pos;neg;zero", digits "0"
// and "#", "." decimal point, "," thousands grouping anywhere in the integer
// part, quoted literals, e.g. ",0.00;-,0.00", "#,##0.##", "0.0000".
QString formatFloat(const QString &pattern, double value);

// Typed number text: blanks removed, then a German number ("1.234,56",
// "-12,5", "12"). An empty text is 0; anything else unreadable is nothing.
std::optional<double> parseNumber(const QString &text);
// Whole number, blanks removed; an empty text is 0; "12a" is nothing.
std::optional<qint64> parseInteger(const QString &text);

// Dates and times.
QString formatDate(const QDate &date);          // "dd.mm.yyyy"
QString formatTime(const QTime &time);          // "hh:nn" (two-digit hours, minutes)
QString formatDateTime(const QDateTime &value); // "dd.mm.yyyy hh:nn:ss"
// Reads a date the way a German short-date reader does: "d.m.yyyy" or
// "dd.mm.yyyy", a two-digit year is 19xx/20xx by the 50-year window; blanks
// around are ignored. An impossible date (31.02.) is nothing.
std::optional<QDate> parseDate(const QString &text);
// As parseDate, with an optional time behind a blank ("hh:nn" or "hh:nn:ss").
std::optional<QDateTime> parseDateTime(const QString &text);
// The same as a date and a time of day, as written: no time zone is looked up.
struct DateAndTime
{
    QDate date;
    QTime time;
};
std::optional<DateAndTime> parseDateAndTime(const QString &text);
std::optional<QTime> parseTime(const QString &text);

// Month names "Januar".."Dezember".
QString monthName(int month);         // 1..12, else empty
int monthNumber(const QString &name); // 1..12, 0 when none (exact spelling)
const QStringList &monthNames();
int daysInMonth(int year, int month);
// "Montag".."Sonntag" for Qt's day of week 1..7.
QString weekdayName(int dayOfWeek);

} // namespace kz::de
