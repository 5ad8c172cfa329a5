// SPDX-License-Identifier: GPL-3.0-or-later
// The configured printouts over long files: a book of 100 years (1,200
// records) per family, every column laid out, and 10,000 general costs;
// each run reads its file and composes every page as the preview does.
#include "captions/caption_record.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/book_record.h"
#include "datafiles/file_helpers.h"
#include "platform/german_format.h"
#include "platform/record_file.h"
#include "printing/configured_printout.h"
#include "printing/layout_editor.h"

#include "printout_bench_support.h"

#include <QTemporaryDir>

namespace {

using kz::datafiles::BookRecord;

const char *const kExtensions[] = {".Seg", ".Weg", ".Peg", ".Veg"};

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

void writeBook(const QString &folder, const QString &extension)
{
    QByteArray bytes;
    for (int y = 0; y < 100; ++y)
        for (int m = 1; m <= 12; ++m) {
            BookRecord r;
            r.setMonthName(kz::de::monthName(m));
            r.setYear(1900 + y);
            r.setInitialReading(-1);
            r.setReading(1000 + 12 * y + m);
            r.setPrice(0.3);
            r.setInstalment(90);
            r.setSupplier(QStringLiteral("Stadtwerk"));
            r.setComment(QStringLiteral("abgelesen"));
            bytes += r.bytes();
        }
    kz::recordfile::writeBytes(folder + QStringLiteral("Haus") + extension, bytes);
}

void configuredBook(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    kz::datafiles::fileHelpers().DataFolder = folder;
    const QString extension = QString::fromLatin1(kExtensions[state.range(0)]);
    writeBook(folder, extension);
    kz::datafiles::setActiveBook(QStringLiteral("Haus"), extension);
    const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
    // Every column of the editor's defaults.
    const auto kind = kz::datafiles::isMedium(medium, kz::datafiles::Medium::Water)
                          ? kz::printing::LayoutEditorKind::Water
                          : kz::printing::LayoutEditorKind::Book;
    kz::printing::LayoutEditorModel editor(kind, medium, false);
    editor.load();
    editor.reset(true, true);
    const auto input = kz::printing::configuredInputOfActiveBook(block(), 1);
    const int pages = kz::bench::composeEveryIteration(state, [&](kz::printing::PageDocument &doc) {
        kz::printing::drawConfiguredPrintout(doc, input, editor.layout());
    });
    state.SetLabel(medium.toStdString() + ", " + std::to_string(pages) + " pages");
    state.SetItemsProcessed(state.iterations() * 1200);
}
BENCHMARK(configuredBook)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void generalCosts(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    kz::datafiles::fileHelpers().DataFolder = folder;
    QByteArray bytes;
    for (int i = 0; i < 10000; ++i) {
        kz::datafiles::GeneralCostRecord r;
        r.setInterval(i % 2 ? QStringLiteral("Jährlich") : QStringLiteral("Monatlich"));
        r.setCategory(QStringLiteral("Versicherung"));
        r.setDescription(QStringLiteral("Posten %1").arg(i));
        r.setAmount(12.5 + i);
        r.setDate(QStringLiteral("01.02.2024"));
        bytes += r.bytes();
    }
    kz::recordfile::writeBytes(kz::datafiles::costFilePath(), bytes);
    kz::datafiles::GeneralCostCaptionRecord captions;
    captions.setDefaults();
    int slot = 9;
    for (const char *text : {"Rubrik", "Bezeichnung", "Zahlung an", "Sonstiges 1", "Sonstiges 2", "Betrag", "Datum",
                             "Bemerkung"})
        captions.setCaption(slot++, QString::fromUtf8(text));
    kz::recordfile::writeBytes(kz::datafiles::generalCostCaptionPath(), captions.bytes());
    kz::printing::LayoutEditorModel editor(kz::printing::LayoutEditorKind::GeneralCosts, QString(), false);
    editor.load();
    editor.reset(true, true);
    const auto input = kz::printing::generalCostsInput(block());
    const int pages = kz::bench::composeEveryIteration(state, [&](kz::printing::PageDocument &doc) {
        kz::printing::drawConfiguredPrintout(doc, input, editor.layout());
    });
    state.SetLabel(std::to_string(pages) + " pages");
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(generalCosts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return kz::bench::runPrintoutBenchmarks(argc, argv);
}
