// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QFont>
#include <QRect>
#include <QString>
#include <bitset>

// Text routines of the table control: numbers, amounts and dates read
// leniently out of German cell texts, amounts written, yes/no words, and a
// font as a short text and back.
namespace kz::grid::Tools {

// A set of 8-bit character codes; a character above 255 is never in a set.
using CharSet = std::bitset<256>;
CharSet charSet(const QString &members);

// Date value of a text that is no date.
inline constexpr double kNoDate = -2147483647.0;

QChar ThousandSep();
QString CleanNumStr(const QString &text, int decimals);
double TextToFloat(const QString &text);
// Rounded to four decimals like the money type; 0 beyond its range.
double TextToCurr(const QString &text);
qint64 TextToInt(const QString &text);
// Days since 30.12.1899 (the platform's date value), whole days only.
double TextToDate(const QString &text);
QString CurrToText(double amount);
bool TextToBool(const QString &text);
// Font colour travels beside the font, as an int32 colour value. A size or
// colour field beyond the int32 range stops with false (earlier fields stay).
bool StrToFont(const QString &text, QFont &font, int &colour);
QString FontToStr(const QFont &font, int colour);
// head := text before the first separator, text := the rest after it.
void SplitFirst(QChar separator, QString &text, QString &head);
QString ReplaceText(const QString &text, const QString &oldText, const QString &newText, bool exactCase);
QString DeleteChars(const QString &text, const CharSet &chars);
QString ReplaceChars(const QString &text, const CharSet &chars, QChar with);
// Edges included: rect.left() <= x <= rect.right(), rect.top() <= y <= rect.bottom()
// (QRect's right and bottom are the last pixels inside).
bool PointInRect(int x, int y, const QRect &rect);

// Date value <-> QDate (30.12.1899 is day 0). An invalid date gives kNoDate;
// kNoDate or a value outside the years 1 to 9999 gives an invalid QDate.
double dateToValue(const QDate &date);
QDate valueToDate(double value);

} // namespace kz::grid::Tools
