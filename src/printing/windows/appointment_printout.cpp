// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/appointment_printout.h"

#include "datafiles/appointment_cost_appliance_files.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"
#include "platform/main_window_link.h"
#include "platform/record_bytes.h"
#include "platform/record_file.h"
#include "printing/printout_run.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/printing_state.h"

#include <QPushButton>

namespace kz::printing {

const QString kAppointmentPrintoutTitle = QStringLiteral("Allgemeine Termine Gesamtübersicht");

namespace {

std::function<QStringList()> &labelSource()
{
    static std::function<QStringList()> source;
    return source;
}

QStringList appointmentLabels()
{
    return labelSource() ? labelSource()() : QStringList{};
}

QString fmt(const char *pattern, const QVariant &value)
{
    return kz::de::format(QString::fromLatin1(pattern), {value});
}

} // namespace

void drawAppointmentPrintout(PageDocument &pages, const QStringList &labels)
{
    PageGeometry geometry;
    geometry.bandTop = 60;
    geometry.bandBottom = 90;
    geometry.headingGap = 23;
    geometry.afterInfo = 10;
    const QList<Heading> headings = {
        {0, QStringLiteral("  Nr  "), 0},   {80, QStringLiteral("Datum"), 0},   {155, QStringLiteral("Zeit"), 0},
        {245, labels.value(0), 0},          {405, labels.value(1), 0},          {585, labels.value(2), 0},
        {735, QStringLiteral("Vorlauf"), 0},
    };
    PrintoutRun run(
        pages, readPrinterSettingsBlock(5), kAppointmentPrintoutTitle,
        [&](PrintoutRun &r) {
            const int left = r.settings().leftMargin();
            r.drawHeader(headings, {{720 - left, 40, QStringLiteral("Seite ") + QString::number(r.PageNumber)},
                                    {8, 40, QStringLiteral("Erstellt am:")},
                                    {100, 40, r.PrintDateText}});
        },
        geometry);
    run.start();

    const QString path = kz::datafiles::appointmentFilePath();
    const auto records = kz::recordfile::exists(path)
                             ? kz::recordfile::readAll(path, kz::datafiles::AppointmentRecord::kSize)
                             : std::optional<QList<QByteArray>>();
    for (const QByteArray &bytes : records.value_or(QList<QByteArray>{})) {
        const auto a = kz::recordFromBytes<kz::datafiles::AppointmentRecord>(bytes);
        // The rows stand two units further apart than a book printout's.
        run.rowStep();
        run.PrintY += 2;
        run.cell(0, fmt("%5d", run.PrintedRowCount));
        run.cell(60, fmt("%10s", a.date()).trimmed());
        run.cell(150, fmt("%10s", a.time()).trimmed());
        run.cell(210, fmt("%-30s", a.name()));
        run.cell(350, fmt("%-30s", a.note()));
        run.cell(540, fmt("%-30s", a.title()));
        run.cell(720, fmt("%6d", a.leadDays()) + QStringLiteral(" Tage"));
        run.afterRecord();
    }
    run.finish();
}

void Termine_Drucken(TForm14 &preview)
{
    drawAppointmentPrintout(preview.pages(), appointmentLabels());
}

bool openAppointmentPrintout()
{
    if (!kz::recordfile::exists(kz::datafiles::appointmentFilePath()))
        if (const auto created = kz::datafiles::CreateAppointmentFile(); !created) {
            kz::ui::warning(created.error, {}, kz::mainWidget());
            return false;
        }
    PrintingState &st = printingState();
    st.LayoutRerender = 0;
    st.PrintKind = PrintAppointments;
    TForm14 &preview = newPreview();
    preview.Button7->hide();
    Termine_Drucken(preview);
    showPreview(preview);
    return true;
}

void registerAppointmentPrintout(std::function<QStringList()> labels)
{
    labelSource() = std::move(labels);
    // Kind 6 runs the command again, which builds and shows its own window.
    setRedrawHook(PrintAppointments, [](TForm14 *) { openAppointmentPrintout(); });
}

} // namespace kz::printing
