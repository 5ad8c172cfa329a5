// SPDX-License-Identifier: GPL-3.0-or-later
// The configured printouts over long files. Composed as the preview does: a
// book of 100 years (1,200 records) per family, every column laid out, and
// 10,000 general costs. To preview and to PDF: the electricity book, the
// general costs and the appointments at 120, 1,200 and 12,000 records
// (10,000 costs and appointments at most), beside the period printout of
// the same electricity book; "ms/page" sets each PDF's time per page
// against the period printout's.
#include "calculation/calculation_state.h"
#include "calculation/period_selection_logic.h"
#include "captions/caption_record.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/book_record.h"
#include "datafiles/file_helpers.h"
#include "datafiles/settings_files.h"
#include "platform/german_format.h"
#include "platform/record_file.h"
#include "printing/appointment_printout.h"
#include "printing/configured_printout.h"
#include "printing/layout_editor.h"
#include "printing/period_printout.h"
#include "printing/windows/print_output.h"

#include "long_book.h"
#include "printout_bench_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>

namespace {

using kz::datafiles::BookRecord;
using kz::printing::PageDocument;

// configuredBook picks an entry by its benchmark argument, so the 0 to 3 of its DenseRange has to
// match the length of this array.
const char *const kExtensions[] = {".Seg", ".Weg", ".Peg", ".Veg"};

// Fixed settings for configuredBook and generalCosts. The preview and PDF runs take theirs from
// the defaults of a PrinterSettingsRecord instead, so the page counts of the two groups need not
// agree.
kz::datafiles::PrinterSettingsBlock block()
{
    kz::datafiles::PrinterSettingsBlock b;
    b.setFontSize(8);
    b.setLinesPerPage(50);
    b.setLeftMargin(10);
    b.setLineSpacing(2);
    b.setFontName(QStringLiteral("Verdana"));
    return b;
}

// Writes one record per month from January 1900 on, always under the name "Haus", which is the
// name callers then pass to setActiveBook.
void writeBook(const QString &folder, const QString &extension, int years = 100)
{
    QByteArray bytes;
    for (int y = 0; y < years; ++y)
        for (int m = 1; m <= 12; ++m) {
            BookRecord r;
            r.setMonthName(kz::de::monthName(m));
            r.setYear(1900 + y);
            r.setInitialReading(-1);
            // Readings rise by 1 a month without a jump at the turn of the year: December of the
            // first year gives 1000 + 0 + 12 = 1012, the next January 1000 + 12 + 1 = 1013.
            r.setReading(1000 + 12 * y + m);
            r.setPrice(0.3);
            r.setInstalment(90);
            r.setSupplier(QStringLiteral("Stadtwerk"));
            r.setComment(QStringLiteral("abgelesen"));
            bytes += r.bytes();
        }
    static_cast<void>(kz::recordfile::writeBytes(folder + QStringLiteral("Haus") + extension, bytes));
}

// Every column of the editor's defaults.
void resetLayout(kz::printing::LayoutEditorKind kind, const QString &medium)
{
    // The editor lives only for this call; the printouts take their layout from layoutState()
    // afterwards, so this has to run before anything is drawn.
    kz::printing::LayoutEditorModel editor(kind, medium, false);
    editor.load();
    editor.reset(true, true);
}

// The paths used here take no folder argument, so both callers set DataFolder first. Besides the
// costs it writes the captions and resets the cost layout, which leaves the folder ready for
// printing.
void writeCosts(int records)
{
    QByteArray bytes;
    for (int i = 0; i < records; ++i) {
        kz::datafiles::GeneralCostRecord r;
        r.setInterval(i % 2 ? QStringLiteral("Jährlich") : QStringLiteral("Monatlich"));
        r.setCategory(QStringLiteral("Versicherung"));
        r.setDescription(QStringLiteral("Posten %1").arg(i));
        // Amounts differ from record to record: 10,000 costs run from 12.5 to 10,011.5.
        r.setAmount(12.5 + i);
        r.setDate(QStringLiteral("01.02.2024"));
        bytes += r.bytes();
    }
    static_cast<void>(kz::recordfile::writeBytes(kz::datafiles::costFilePath(), bytes));
    kz::datafiles::GeneralCostCaptionRecord captions;
    captions.setDefaults();
    // The eight texts fill slots 9 to 16 over the defaults, so their order counts: "Betrag", the
    // sixth, lands in slot 14.
    int slot = 9;
    for (const char *text : {"Rubrik", "Bezeichnung", "Zahlung an", "Sonstiges 1", "Sonstiges 2", "Betrag", "Datum",
                             "Bemerkung"})
        captions.setCaption(slot++, QString::fromUtf8(text));
    static_cast<void>(kz::recordfile::writeBytes(kz::datafiles::generalCostCaptionPath(), captions.bytes()));
    resetLayout(kz::printing::LayoutEditorKind::GeneralCosts, QString());
}

void configuredBook(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    kz::datafiles::fileHelpers().DataFolder = folder;
    const QString extension = QString::fromLatin1(kExtensions[state.range(0)]);
    writeBook(folder, extension);
    kz::datafiles::setActiveBook(QStringLiteral("Haus"), extension);
    // Read only after setActiveBook, since the medium follows from the book just activated and
    // decides which layout is reset below.
    const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
    resetLayout(kz::datafiles::isMedium(medium, kz::datafiles::Medium::Water) ? kz::printing::LayoutEditorKind::Water
                                                                             : kz::printing::LayoutEditorKind::Book,
                medium);
    // The input is built once, outside the lambda, so the repeated work is the drawing alone.
    // Folder::compose differs here: it builds its input anew on each call.
    const auto input = kz::printing::configuredInputOfActiveBook(block(), 1);
    const int pages = kz::bench::composeEveryIteration(state, [&](kz::printing::PageDocument &doc) {
        kz::printing::drawConfiguredPrintout(doc, input, kz::printing::layoutState().BookLayout);
    });
    state.SetLabel(medium.toStdString() + ", " + std::to_string(pages) + " pages");
    // 1200 is writeBook's default of 100 years times 12 months; a change to that default has to be
    // carried over here.
    state.SetItemsProcessed(state.iterations() * 1200);
}
BENCHMARK(configuredBook)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void generalCosts(benchmark::State &state)
{
    QTemporaryDir dir;
    kz::datafiles::fileHelpers().DataFolder = dir.path() + u'/';
    writeCosts(10000);
    const auto input = kz::printing::generalCostsInput(block());
    const int pages = kz::bench::composeEveryIteration(state, [&](kz::printing::PageDocument &doc) {
        kz::printing::drawConfiguredPrintout(doc, input, kz::printing::layoutState().CostLayout);
    });
    state.SetLabel(std::to_string(pages) + " pages");
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(generalCosts)->Unit(benchmark::kMillisecond);

// The values travel as the first benchmark argument and index kKindNames, so both lists must keep
// the same order.
enum class Kind { Book, Costs, Appointments, Period };
const char *const kKindNames[] = {"Kolvanderigdruck Strom", "Allgemeine Kosten", "Termine", "Zeitraum Strom"};

// A data folder with `records` of the kind at the default printer settings.
class Folder
{
public:
    // Sets up process-wide state (DataFolder, active book, layout, selection) as well as files, so
    // two Folders must not be alive at once: the later one would redirect the earlier.
    Folder(Kind kind, int records) : m_kind(kind)
    {
        kz::datafiles::resetFileHelpers();
        const QString folder = m_dir.path() + u'/';
        kz::datafiles::fileHelpers().DataFolder = folder;
        m_pdf = folder + QStringLiteral("Ausdruck.pdf");
        m_settings.setDefaults();
        const QString medium = QStringLiteral("Strom");
        switch (kind) {
        case Kind::Book:
            // Books hold whole years, so the record count should be a multiple of 12: 120 records
            // become 10 years.
            writeBook(folder, QStringLiteral(".Seg"), records / 12);
            kz::datafiles::setActiveBook(QStringLiteral("Haus"), QStringLiteral(".Seg"));
            static_cast<void>(kz::recordfile::writeBytes(
                folder + medium + QStringLiteral(".Efk"),
                kz::captions::defaultCaptions(kz::datafiles::FieldFamily::Energy, 0, medium).bytes()));
            resetLayout(kz::printing::LayoutEditorKind::Book, medium);
            break;
        case Kind::Period: {
            // The book is activated before it is written, because activeBookPath() below names the
            // file of the active book. The Book case passes its folder and extension to writeBook
            // and can activate afterwards.
            kz::datafiles::setActiveBook(QStringLiteral("Haus"), QStringLiteral(".Seg"));
            QByteArray bytes;
            for (const BookRecord &r : kz::bench::longBook(records / 12, medium))
                bytes += r.bytes();
            static_cast<void>(kz::recordfile::writeBytes(kz::datafiles::activeBookPath(), bytes));
            // composePeriodPrintout is given no years, so the selection is stored in the shared
            // calculation state here. Both ends count, hence the - 1: 120 records select the first
            // year to the first year + 9.
            kz::calculation::applySelection(kz::calculation::PeriodSelection::years(
                                                kz::bench::kFirstYear, kz::bench::kFirstYear + records / 12 - 1)
                                                .forAccount(medium),
                                            kz::calculation::calculationState());
            break;
        }
        case Kind::Costs:
            writeCosts(records);
            break;
        case Kind::Appointments:
            writeAppointments(records);
            break;
        }
    }
    // The body runs before m_dir is destroyed, so the helpers are reset before the temporary
    // folder they point to is removed.
    ~Folder() { kz::datafiles::resetFileHelpers(); }

    // Draws into the caller's document from the state the constructor left behind; the input is
    // put together on each call and is therefore part of what preview repeats.
    void compose(PageDocument &pages) const
    {
        switch (m_kind) {
        case Kind::Book:
            kz::printing::drawConfiguredPrintout(pages, kz::printing::configuredInputOfActiveBook(m_settings.block(4), 1),
                                                 kz::printing::layoutState().BookLayout);
            break;
        case Kind::Costs:
            kz::printing::drawConfiguredPrintout(pages, kz::printing::generalCostsInput(m_settings.block(3)),
                                                 kz::printing::layoutState().CostLayout);
            break;
        case Kind::Appointments:
            kz::printing::composeAppointmentPrintout(
                pages, m_settings.block(5), {QStringLiteral("Name"), QStringLiteral("Termin"), QStringLiteral("Hinweis")});
            break;
        case Kind::Period:
            kz::printing::composePeriodPrintout(
                pages, *kz::printing::periodVariantForMedium(QStringLiteral("Strom"), true), m_settings.block(0), {});
            break;
        }
    }
    const QString &pdf() const { return m_pdf; }

private:
    // Called from the constructor once DataFolder is set, which the appointment path depends on.
    // Only the name differs between records.
    static void writeAppointments(int records)
    {
        QByteArray bytes;
        for (int i = 0; i < records; ++i) {
            kz::datafiles::AppointmentRecord r;
            r.setName(QStringLiteral("Schornsteinfeger %1").arg(i));
            r.setNote(QStringLiteral("Keller"));
            r.setTitle(QStringLiteral("Zähler ablesen"));
            r.setDate(QStringLiteral("01.04.2024"));
            r.setTime(QStringLiteral("10:30"));
            r.setLeadDays(5);
            bytes += r.bytes();
        }
        static_cast<void>(kz::recordfile::writeBytes(kz::datafiles::appointmentFilePath(), bytes));
    }

    Kind m_kind;
    QTemporaryDir m_dir;
    QString m_pdf;
    kz::datafiles::PrinterSettingsRecord m_settings;
};

void preview(benchmark::State &state)
{
    const Folder folder(Kind(state.range(0)), int(state.range(1)));
    const int pages = kz::bench::composeEveryIteration(state, [&](PageDocument &doc) { folder.compose(doc); });
    state.counters["pages"] = pages;
    state.SetLabel(kKindNames[state.range(0)]);
}

// The pages are composed once before the loop, so only writePdf is timed, and every iteration
// writes to the same path.
void pdf(benchmark::State &state)
{
    const Folder folder(Kind(state.range(0)), int(state.range(1)));
    PageDocument pages;
    folder.compose(pages);
    // A second clock beside the benchmark's own, because the time per page is worked out inside
    // this function.
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!kz::printing::writePdf(pages, folder.pdf())) {
            state.SkipWithError("PDF not written");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["pages"] = pages.pageCount();
    // Seconds over all iterations, brought down to one run and then one page: 0.6 s in 3
    // iterations of 20 pages gives 10 ms. The max keeps an empty document from dividing by zero.
    state.counters["ms/page"] = 1000 * seconds / double(state.iterations()) / std::max(1, pages.pageCount());
    state.SetLabel(kKindNames[state.range(0)]);
    // KZ_BENCH_KEEP_PDF=<folder> keeps the last PDF there, to compare builds.
    if (const QString keep = qEnvironmentVariable("KZ_BENCH_KEEP_PDF"); !keep.isEmpty()) {
        // Kind and record count form the name, such as "Termine-1200.pdf", so the runs do not
        // overwrite one another.
        const QString kept = QDir(keep).filePath(QStringLiteral("%1-%2.pdf")
                                                     .arg(QString::fromUtf8(kKindNames[state.range(0)]))
                                                     .arg(state.range(1)));
        // QFile::copy does not replace an existing file, so the PDF of an earlier run has to go
        // first.
        QFile::remove(kept);
        QFile::copy(folder.pdf(), kept);
    }
}

void sizes(benchmark::internal::Benchmark *b)
{
    // Each pair is kind, then records, as preview and pdf read them from range(0) and range(1).
    // For costs and appointments 12,000 is cut to 10,000, while 120 and 1,200 stay as they are.
    for (const Kind kind : {Kind::Book, Kind::Costs, Kind::Appointments, Kind::Period})
        for (int records : {120, 1200, 12000})
            b->Args({int(kind), kind == Kind::Costs || kind == Kind::Appointments ? std::min(records, 10000) : records});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(preview)->Apply(sizes);
BENCHMARK(pdf)->Apply(sizes);

} // namespace

int main(int argc, char **argv)
{
    return kz::bench::runPrintoutBenchmarks(argc, argv);
}
