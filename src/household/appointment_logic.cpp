// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/appointment_logic.h"

#include "household/cost_logic.h"
#include "platform/german_format.h"

namespace kz::household {

namespace rf = kz::recordfile;
using kz::datafiles::appointmentFilePath;

// Turns appointment records into form fields, table rows, CSV rows, pick list texts and overview
// lines, and stores changes to them. The appointment file is the only lasting state: a save or
// delete reads all records, changes the list in memory and writes the whole list back. Record
// numbers seen by callers start at 1 and are the place in that file, so they hold only until the
// next save or delete. The date rules take today's date as an argument instead of asking the
// clock.
const QString kLeadNotWholeMessage = QStringLiteral("\n  Der Terminvorlauf muss eine ganze Zahl sein.  \n");
const QString kNoAppointmentsMessage =
    QStringLiteral("   Noch keine Termine vorhanden. \n Bitte geben Sie Ihre Termine ein. ");

std::optional<AppointmentRecord> appointmentFromFields(const AppointmentFields &fields)
{
    bool ok = false;
    // Spaces around the number are allowed, so " 7 " gives 7, while an empty text or "2,5" leaves
    // ok false. A negative whole number is accepted.
    const int lead = fields.leadText.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    AppointmentRecord record;
    // The cuts count UTF-16 units, as QString does, and drop the rest without a message.
    record.setName(fields.name.left(80));
    record.setTitle(fields.title.left(80));
    record.setNote(fields.note.left(80));
    record.setDate(fields.date.left(10));
    record.setTime(fields.time.left(10));
    record.setLeadDays(lead);
    return record;
}

AppointmentFields appointmentFieldsOf(const AppointmentRecord &record)
{
    // The values fill the struct by position, so their order must follow the declaration of
    // AppointmentFields.
    return {record.name(), record.title(), record.note(),
            record.date(), record.time(),  QString::number(record.leadDays())};
}

std::optional<QList<AppointmentRecord>> readAppointments()
{
    return readRecordFile<AppointmentRecord>(appointmentFilePath());
}

namespace {

rf::WriteResult writeAppointments(const QList<AppointmentRecord> &records)
{
    // Each record is turned into its bytes first, so the file is handed over as one complete list.
    QList<QByteArray> bytes;
    bytes.reserve(records.size());
    for (const AppointmentRecord &r : records)
        bytes.append(r.bytes());
    return rf::writeAll(appointmentFilePath(), bytes);
}

// A file refused for its size says so, any other says it is unreadable.
QString unreadableText()
{
    const QString path = appointmentFilePath();
    return (rf::tooLarge(path) ? rf::tooLargeText(path)
                               : QStringLiteral("Die Datei \"Termin.trm\" ist nicht lesbar.")) +
           QStringLiteral(" Der Termin wurde nicht gespeichert.");
}

} // namespace

rf::WriteResult saveAppointment(const AppointmentRecord &appointment, int replacing)
{
    auto records = readAppointments();
    // Stops before any write, so a file that could not be read is not replaced by a list holding
    // just this appointment.
    if (!records)
        return {false, unreadableText()};
    // With three records and replacing 2, index 1 is removed. The default 0, or a number past the
    // end, removes nothing and the appointment is stored as a new one.
    if (replacing >= 1 && replacing <= records->size())
        records->removeAt(replacing - 1);
    // The position is looked up after the removal, so it fits the shortened list; a changed date
    // moves the record to its new place.
    records->insert(kz::datafiles::appointmentInsertPosition(*records, appointment), appointment);
    return writeAppointments(*records);
}

rf::WriteResult deleteAppointment(int recordNumber)
{
    auto records = readAppointments();
    if (!records)
        return {false, unreadableText()};
    // A number outside the list ends here without rewriting the file.
    if (recordNumber < 1 || recordNumber > records->size())
        return {};
    records->removeAt(recordNumber - 1);
    return writeAppointments(*records);
}

void addAppointmentTexts(AppointmentPickLists &lists, const QList<AppointmentRecord> &records)
{
    // The collector lives for this one call and remembers no earlier read, so every record is
    // offered to the lists.
    AppointmentPickCollector(lists).add(records);
}

AppointmentPickCollector::AppointmentPickCollector(AppointmentPickLists &lists)
    : m_names(lists.names), m_titles(lists.titles), m_notes(lists.notes)
{
}

void AppointmentPickCollector::add(const QList<AppointmentRecord> &records)
{
    for (qsizetype i = 0; i < records.size(); ++i) {
        // Records are compared place by place. One inserted at the front shifts the others, so
        // they are offered again, which costs time but adds no text twice.
        const AppointmentRecord &r = records[i];
        // The lists only grow, so its texts are there already or were refused.
        if (i < m_lastRead.size() && r == m_lastRead[i])
            continue;
        m_names.add(r.name());
        m_titles.add(r.title());
        m_notes.add(r.note());
    }
    // Kept for the comparison at the next call; the length check above covers a list that has
    // grown since.
    m_lastRead = records;
}

QStringList appointmentTableHeadings(const AppointmentLabels &labels)
{
    // The order must match the cells built in appointmentTableRows, as the two are joined only by
    // column number.
    return {QStringLiteral("Nr. "), QStringLiteral("Datum"), QStringLiteral("Zeit"),   labels.label1,
            labels.label2,          labels.label3,           QStringLiteral("Vorlauf")};
}

QList<QStringList> appointmentTableRows(const QList<AppointmentRecord> &records)
{
    using kz::de::format;
    QList<QStringList> rows;
    rows.reserve(records.size());
    for (int i = 0; i < records.size(); ++i) {
        const AppointmentRecord &r = records[i];
        // Date and time lose their padding again through trimmed, while the three texts are padded
        // to 30 characters and the lead time to 10: "14 Tage" gets three trailing spaces.
        rows.append({QString::number(i + 1) + u' ', format(QStringLiteral("%10s"), {r.date()}).trimmed(),
                     format(QStringLiteral("%10s"), {r.time()}).trimmed(), format(QStringLiteral("%-30s"), {r.name()}),
                     format(QStringLiteral("%-30s"), {r.title()}), format(QStringLiteral("%-30s"), {r.note()}),
                     format(QStringLiteral("%-10s"), {QString::number(r.leadDays()) + QStringLiteral(" Tage")})});
    }
    return rows;
}

bool isAppointmentDue(const QString &dateText, const QDate &today)
{
    const std::optional<QDate> date = kz::de::parseDate(dateText);
    // Today itself counts as due: on 12 March a date of 12 March gives true and 13 March false.
    return !date || *date <= today;
}

QList<QStringList> appointmentCsvRows(const QList<QStringList> &gridRows)
{
    // The record number in column 0 is left out; the lead time in column 6 is the last one taken.
    return rowCells(gridRows, 1, 6);
}

QList<AppointmentLine> listedAppointments(const QList<AppointmentRecord> &records, const QDate &today, int daysAfter)
{
    QList<AppointmentLine> lines;
    for (int i = 0; i < records.size(); ++i) {
        const AppointmentRecord &r = records[i];
        const std::optional<QDate> date = kz::de::parseDate(r.date());
        // With daysAfter 3, an appointment of 10 March is still listed on 13 March and dropped on
        // 14 March. The lead time plays no part in this choice.
        if (!date || date->addDays(daysAfter) < today)
            continue;
        // i counts the skipped records too, so the number still leads to the right record in the
        // file. The values fill AppointmentLine by position.
        lines.append({i + 1, r.name(), r.title(), r.note(), r.date(), r.time(), r.leadDays(), today.daysTo(*date)});
    }
    return lines;
}

} // namespace kz::household
