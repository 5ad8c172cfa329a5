// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/settings_files.h"

#include <QString>

// What the reminder set-up edits of "Daten.cfg": the three lines, the
// month-end switch and the due day, the rest of the record as read.
namespace kz::shell {

inline constexpr int kReminderLineLength = 30;

struct ReminderForm
{
    QString line1;
    QString line2;
    QString line3;
    bool monthEnd = false;
    QString dayText; // as the day field shows it
};

ReminderForm reminderFormOf(const kz::datafiles::ReminderRecord &record);

// The due day as stored: cut to two characters, "1" to "9" (also "05")
// get a leading "0"; any other text stays ("0" never matches a day).
QString storedDueDay(const QString &dayText);

// The form into the record: lines cut to 30, the reserved texts emptied,
// the reserved words 0; the date switch stays as read.
void applyReminderForm(kz::datafiles::ReminderRecord &record, const ReminderForm &form);

} // namespace kz::shell
