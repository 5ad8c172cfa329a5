// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/appointment_cost_appliance_files.h"
#include "grid/grid_core.h"

#include <QDate>
#include <QList>
#include <QString>

// The appointment overview of the main window: the coming appointments of
// "Termin.trm" in the window's grid, the nearest first, with the days left.
namespace kz::shell {

// One listed appointment.
struct AppointmentLine
{
    int number = 0; // place in the file, counted from 1, skipped records included
    QString who;
    QString where;
    QString title;
    QString date;
    QString time;
    std::int32_t leadDays = 0;
    qint64 daysLeft = 0; // negative when the day is past
};

// The appointments shown on `today`: those dated today or later, and those at
// most `daysAfter` days past. A record whose date is no date is left out.
QList<AppointmentLine> listedAppointments(const QList<kz::datafiles::AppointmentRecord> &records, const QDate &today,
                                          int daysAfter);

inline const QString kAppointmentOverviewCaption = QStringLiteral("Die nächsten aktuellen persönlichen Termine");

// Dir_lesen_term: reads "Termin.trm" and fills the grid, sorted by the days
// left. No file, or none to list, leaves the titles and one empty row.
void Dir_lesen_term(kz::grid::FilterGridCore &grid);

} // namespace kz::shell
