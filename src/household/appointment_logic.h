// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/appointment_cost_appliance_files.h"
#include "household/cost_logic.h"
#include "platform/record_file.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The appointments of "Termin.trm" without their windows: a record from the
// window's fields, the save (new or changed) and the delete as one rewrite
// each, the pick lists, the table rows and the nearness rule.
namespace kz::household {

using kz::datafiles::AppointmentRecord;

// The fields of a page of the appointment window as texts.
struct AppointmentFields
{
    QString name;  // first label
    QString title; // second label ("Termin")
    QString note;  // third label ("Hinweis")
    QString date;
    QString time;     // "hh:nn" or the empty mask text "  :  "
    QString leadText; // days
};

// "\n  Der Terminvorlauf muss eine ganze Zahl sein.  \n"
extern const QString kLeadNotWholeMessage;
// "   Noch keine Termine vorhanden. \n Bitte geben Sie Ihre Termine ein. "
extern const QString kNoAppointmentsMessage;

// The record a save stores, texts cut to their capacity; nothing when the
// lead time is no whole number.
std::optional<AppointmentRecord> appointmentFromFields(const AppointmentFields &fields);
AppointmentFields appointmentFieldsOf(const AppointmentRecord &record);

// Every record of "Termin.trm"; an empty list for a missing file, nothing
// when it cannot be read.
std::optional<QList<AppointmentRecord>> readAppointments();

// Stores `appointment` at its date, behind those of the same date; with
// `replacing` (1-based) that record leaves the file first. One rewrite; a
// failure leaves the file as it was.
kz::recordfile::WriteResult saveAppointment(const AppointmentRecord &appointment, int replacing = 0);
// Removes record `recordNumber` (1-based) in one rewrite.
kz::recordfile::WriteResult deleteAppointment(int recordNumber);

// The pick lists of the appointment window: name, title and note texts, each
// once whatever its letter case, never emptied.
struct AppointmentPickLists
{
    QStringList names;
    QStringList titles;
    QStringList notes;
};
void addAppointmentTexts(AppointmentPickLists &lists, const QList<AppointmentRecord> &records);

// The same for lists that grow over many reads: each text taken is folded once,
// not again at every read, and a record as it was at the last read is passed over.
class AppointmentPickCollector
{
public:
    explicit AppointmentPickCollector(AppointmentPickLists &lists);
    void add(const QList<AppointmentRecord> &records);

private:
    CaseFoldedPickList m_names;
    CaseFoldedPickList m_titles;
    CaseFoldedPickList m_notes;
    QList<AppointmentRecord> m_lastRead;
};

// The captions of the Name, Termin and Hinweis texts, in that order, in the
// appointment window and every list alike.
struct AppointmentLabels
{
    QString label1 = QStringLiteral("Name");
    QString label2 = QStringLiteral("Termin");
    QString label3 = QStringLiteral("Hinweis");
};
// The appointment table: seven columns, each label over its own text.
QStringList appointmentTableHeadings(const AppointmentLabels &labels);
// One row per record in file order; cell 0 is "<number> ".
QList<QStringList> appointmentTableRows(const QList<AppointmentRecord> &records);

// Whether a date cell is highlighted: its date has come, or it is no date.
bool isAppointmentDue(const QString &dateText, const QDate &today);

// The CSV lines of the table's grid rows (headings first): columns 1 to 6
// and eight empty fields.
inline constexpr int kAppointmentCsvCells = 14;
QList<QStringList> appointmentCsvRows(const QList<QStringList> &gridRows);

// One listed appointment.
struct AppointmentLine
{
    int number = 0; // place in the file, counted from 1, skipped records included
    QString name;
    QString title; // the "Termin" text
    QString note;  // the "Hinweis" text
    QString date;
    QString time;
    std::int32_t leadDays = 0;
    qint64 daysLeft = 0; // negative when the day is past
};

// The main window's appointment overview: the appointments shown on `today`: those dated today or later, and those at
// most `daysAfter` days past. A record whose date is no date is left out.
QList<AppointmentLine> listedAppointments(const QList<AppointmentRecord> &records, const QDate &today, int daysAfter);

} // namespace kz::household
