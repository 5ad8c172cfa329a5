// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/reminder_setup.h"

namespace kz::shell {

// Converts between the stored reminder record and the values a set-up form edits. Loading unpacks
// flags and texts; storing cuts the lines, clears the reserved parts and passes the day through
// its padding rule.
ReminderForm reminderFormOf(const kz::datafiles::ReminderRecord &record)
{
    return {record.line1(), record.line2(), record.line3(), record.dueOnLastDay() == 1, record.dueDay()};
}

QString storedDueDay(const QString &dayText)
{
    const QString day = dayText.left(2);
    bool whole = false;
    const int n = day.toInt(&whole);
    // "7" becomes "07"; "05" parses to 5 and is rebuilt as "05". "15" and "0" fall outside the
    // range and stay.
    if (whole && n >= 1 && n <= 9)
        return QStringLiteral("0%1").arg(n);
    return day;
}

void applyReminderForm(kz::datafiles::ReminderRecord &record, const ReminderForm &form)
{
    record.setDueOnLastDay(form.monthEnd ? 1 : 0);
    record.setLine1(form.line1.left(kReminderLineLength));
    record.setLine2(form.line2.left(kReminderLineLength));
    record.setLine3(form.line3.left(kReminderLineLength));
    for (int i = 0; i < 3; ++i)
        record.setReservedText(i, QString());
    record.setReservedShortText(QString());
    record.setReservedWord(0, 0);
    record.setReservedWord(1, 0);
    record.setDueDay(storedDueDay(form.dayText));
}

} // namespace kz::shell
