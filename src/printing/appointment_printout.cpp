// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/appointment_printout.h"

#include "datafiles/appointment_cost_appliance_files.h"
#include "platform/german_format.h"
#include "platform/record_bytes.h"
#include "platform/record_file.h"
#include "printing/printout_run.h"

namespace kz::printing {

// Draws the appointment list as a paged table of seven columns, with one row per stored record.
// The geometry and headings are prepared first and handed to a PrintoutRun, whose callback draws
// the header from the run's current page number and date. Each record then passes through rowStep,
// its cells and afterRecord, and finish closes the run even when there was nothing to read.
const QString kAppointmentPrintoutTitle = QStringLiteral("Allgemeine Termine Gesamtübersicht");

namespace {

QString fmt(const char *pattern, const QVariant &value)
{
    return kz::de::format(QString::fromLatin1(pattern), {value});
}

} // namespace

void composeAppointmentPrintout(PageDocument &pages, const kz::datafiles::PrinterSettingsBlock &settings,
                                const QStringList &labels)
{
    PageGeometry geometry;
    geometry.bandTop = 60;
    geometry.bandBottom = 90;
    geometry.headingGap = 23;
    geometry.afterInfo = 10;
    // labels.value gives an empty heading when the list holds fewer than three labels, so a short
    // list is not indexed out of range.
    const QList<Heading> headings = {
        {0, QStringLiteral("  Nr  "), 0},    {80, QStringLiteral("Datum"), 0}, {155, QStringLiteral("Zeit"), 0},
        {245, labels.value(0), 0},           {405, labels.value(1), 0},        {585, labels.value(2), 0},
        {735, QStringLiteral("Vorlauf"), 0},
    };
    PrintoutRun run(
        pages, settings, kAppointmentPrintoutTitle,
        [&](PrintoutRun &r) {
            const int left = r.settings().leftMargin();
            r.drawHeader(headings, {{720 - left, 40, QStringLiteral("Seite ") + QString::number(r.PageNumber)},
                                    {8, 40, QStringLiteral("Erstellt am:")},
                                    {100, 40, r.PrintDateText}});
        },
        geometry);
    run.start();

    const QString path = kz::datafiles::appointmentFilePath();
    // A missing file leaves the optional empty, and value_or below turns that, like a failed read,
    // into a loop without rows.
    const auto records = kz::recordfile::exists(path)
                             ? kz::recordfile::readAll(path, kz::datafiles::AppointmentRecord::kSize)
                             : std::optional<QList<QByteArray>>();
    for (const QByteArray &bytes : records.value_or(QList<QByteArray>{})) {
        const auto a = kz::recordFromBytes<kz::datafiles::AppointmentRecord>(bytes);
        // The rows stand two units further apart than a book printout's.
        run.rowStep();
        run.PrintY += 2;
        run.cell(0, fmt("%5d", run.PrintedRowCount));
        // The pattern pads to ten characters and trimmed takes the padding off again: 8.5.2024
        // gets two blanks in front and loses them, so it starts at its column.
        run.cell(60, fmt("%10s", a.date()).trimmed());
        run.cell(150, fmt("%10s", a.time()).trimmed());
        run.cell(210, fmt("%-30s", a.name()));
        run.cell(350, fmt("%-30s", a.title()));
        run.cell(540, fmt("%-30s", a.note()));
        run.cell(720, fmt("%6d", a.leadDays()) + QStringLiteral(" Tage"));
        run.afterRecord();
    }
    run.finish();
}

} // namespace kz::printing
