// SPDX-License-Identifier: GPL-3.0-or-later
// The general-cost search and the table fill over 10,000 costs.
#include "datafiles/file_helpers.h"
#include "household/cost_logic.h"
#include "household/cost_search.h"
#include "household/cost_table.h"
#include "household/windows/cost_table_window.h"
#include "platform/program_faces.h"
#include "platform/record_file.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace kz::household;

// Times the cost search, the building of the table and the complete window fill on the same 10,000
// generated records. The searches and the table building get the records in memory, while the
// window fill finds them through the shared DataFolder, which therefore has to be set before
// costFilePath() is asked for the path. main() creates the QApplication before the benchmarks run,
// since the last of them creates a window.
constexpr int kCosts = 10000;

// Each field repeats at its own interval, so values recur in changing combinations and are the
// same in every run. Record 40 gets category 0 (Versicherung), payee 3 (40 % 37), amount 41 and
// the date 13.05.2015.
QList<GeneralCostRecord> costs()
{
    const QString categories[] = {QStringLiteral("Versicherung"), QStringLiteral("Miete"), QStringLiteral("Versand"),
                                  QStringLiteral("Strom"), QStringLiteral("Abo")};
    QList<GeneralCostRecord> records;
    for (int i = 0; i < kCosts; ++i) {
        CostFields f;
        f.category = categories[i % 5];
        f.description = QStringLiteral("Posten %1").arg(i);
        f.payee = QStringLiteral("Empfänger %1").arg(i % 37);
        f.amountText = QString::number(1 + i % 500);
        // The day stays within 1 to 28, so it exists in every month, February included.
        f.date = QStringLiteral("%1.%2.%3").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10,
                                                                                             QLatin1Char('0')).arg(2000 + i % 25);
        records.append(*costRecordFromFields(f));
    }
    return records;
}

void searchTermInRubrik(benchmark::State &state)
{
    const QList<GeneralCostRecord> records = costs();
    CostSearchCriteria c;
    c.SearchField = 1;
    // Apart from case, the term begins Versicherung and Versand, two of the five categories and so
    // 4,000 of the 10,000 records.
    c.ActiveAccount = QStringLiteral("vers");
    for (auto _ : state) {
        auto listed = suchenlauf(records, c);
        benchmark::DoNotOptimize(listed);
    }
    state.SetItemsProcessed(state.iterations() * kCosts);
}
BENCHMARK(searchTermInRubrik)->Unit(benchmark::kMillisecond);

void searchAmountInYears(benchmark::State &state)
{
    const QList<GeneralCostRecord> records = costs();
    CostSearchCriteria c;
    c.SearchField = 6;
    c.CompareMode = 1;
    // 250 lies in the middle of the generated amounts 1 to 500, and 2010 to 2020 takes in 11 of
    // the 25 generated years, so neither limit sits at the edge of the data.
    c.CompareAmount = 250;
    c.SelectionMode = 1;
    c.CostYearFrom = 2010;
    c.CostYearTo = 2020;
    for (auto _ : state) {
        auto listed = suchenlauf(records, c);
        benchmark::DoNotOptimize(listed);
    }
    state.SetItemsProcessed(state.iterations() * kCosts);
}
BENCHMARK(searchAmountInYears)->Unit(benchmark::kMillisecond);

void tableRows(benchmark::State &state)
{
    const QList<GeneralCostRecord> records = costs();
    // The indices 0 to 9,999 name every record in its stored order; the list is built before the
    // loop and is not timed.
    QList<int> all;
    for (int i = 0; i < kCosts; ++i)
        all.append(i);
    kz::datafiles::GeneralCostCaptionRecord captions;
    captions.setDefaults();
    for (auto _ : state) {
        auto table = buildCostTable(records, all, captions);
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * kCosts);
}
BENCHMARK(tableRows)->Unit(benchmark::kMillisecond);

// The whole fill of the table window: read the file, build, sort by date.
void tableWindowFill(benchmark::State &state)
{
    QTemporaryDir dir;
    kz::datafiles::fileHelpers().DataFolder = dir.path() + QLatin1Char('/');
    QList<QByteArray> bytes;
    for (const GeneralCostRecord &r : costs())
        bytes.append(r.bytes());
    static_cast<void>(kz::recordfile::writeAll(kz::datafiles::costFilePath(), bytes));
    // One window serves all iterations, so its construction stays outside the timing.
    Tk_bearbeiten table;
    for (auto _ : state)
        benchmark::DoNotOptimize(table.daten_ansehen());
    state.SetItemsProcessed(state.iterations() * kCosts);
}
// Fixes the count at three passes in place of the number the library would choose from the running
// time.
BENCHMARK(tableWindowFill)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the QApplication, which picks its platform when constructed. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kz::platform::useProgramFaces();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
