// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"

namespace kz::clock {
namespace {
// Answers what day and time it is from one static date that setToday writes; while that date is
// invalid, as at start, the system clock decides.
QDate &fixedToday()
{
    static QDate d;
    return d;
}
} // namespace

QDate today()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

QDateTime now()
{
    QDateTime n = QDateTime::currentDateTime();
    if (fixedToday().isValid())
        n.setDate(fixedToday());
    return n;
}

void setToday(const QDate &date)
{
    fixedToday() = date;
}

} // namespace kz::clock
