// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>

// "Today" for every date rule of the program; tests set a fixed day.
namespace kz::clock {

QDate today();
QDateTime now();
// A valid date fixes today (the time of day stays the real one); an
// invalid one returns to the system clock.
void setToday(const QDate &date);

} // namespace kz::clock
