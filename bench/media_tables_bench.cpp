// SPDX-License-Identifier: GPL-3.0-or-later
// The period tables of water, heating-oil and photovoltaic books and the
// all-years totals of every family over long books: 100 years (1,200
// records) and 1,000 years (12,000 records), arithmetic and cell texts;
// and the year-and-month comparison of every family over the same books.
#include "calculation/all_years_table.h"
#include "calculation/period_table.h"
#include "charts/year_month_table.h"
#include "long_book.h"

#include <benchmark/benchmark.h>

namespace {

using kz::bench::kFirstYear;
using kz::bench::longBook;
using kz::calculation::PeriodSelection;
using kz::calculation::PeriodTableSettings;
using kz::datafiles::BookRecord;

// Times the period tables, the all-years tables and the year-and-month comparison over generated
// books. Each benchmark reads the number of years and the medium from its arguments and prepares
// book and settings before the loop, so only calculation and table building are timed. The
// registrations name the media by their position in this array, and yearMonthTable relies on water
// being entry 2, so reordering the entries changes what is measured.
const QString kMedia[] = {QStringLiteral("Strom"), QStringLiteral("Gas"), QStringLiteral("Wasser"),
                          QStringLiteral("Heizöl"), QStringLiteral("Photovoltaik")};

PeriodTableSettings settingsFor(const QString &medium)
{
    PeriodTableSettings s;
    s.medium = medium;
    for (int i = 0; i < 13; ++i)
        s.places.append({{}, QStringLiteral("2"), 2, {}});
    // Assigns the whole context, so the three defaults must be set after it or they would be
    // overwritten. The result is dereferenced untested, which requires a medium that
    // contextForMedium knows.
    s.context = *kz::calculation::contextForMedium(medium);
    s.context.defaultWasteWaterFee = 1.9;
    s.context.defaultAreaPrice = 0.5;
    s.context.defaultAreaSize = 80;
    return s;
}

// range(0): years; range(1): the medium, an index into kMedia.
void periodTable(benchmark::State &state)
{
    const int years = int(state.range(0));
    const QString &medium = kMedia[state.range(1)];
    state.SetLabel(medium.toStdString());
    const QList<BookRecord> records = longBook(years, medium);
    const PeriodTableSettings settings = settingsFor(medium);
    // The last year is inclusive: 100 years from 1900 end in 1999, the last year with records.
    const PeriodSelection selection = PeriodSelection::years(kFirstYear, kFirstYear + years - 1).forAccount(medium);
    // Dereferenced untested, so every medium index registered for this benchmark needs a period
    // table kind.
    const auto kind = *kz::calculation::periodTableKind(medium);
    for (auto _ : state) {
        const auto result = kz::calculation::calculatePeriod(records, settings.context, selection);
        auto table = kz::calculation::buildPeriodTable(kind, result, selection, settings);
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * records.size());
}

void allYearsTable(benchmark::State &state)
{
    const int years = int(state.range(0));
    const QString &medium = kMedia[state.range(1)];
    state.SetLabel(medium.toStdString());
    const QList<BookRecord> records = longBook(years, medium);
    const PeriodTableSettings settings = settingsFor(medium);
    const auto kind = *kz::calculation::allYearsKind(medium);
    for (auto _ : state) {
        // A fixed year keeps the work independent of the day of the run. The 1,000-year book goes
        // on to 2899, well past it.
        const auto summary = kz::calculation::summariseYears(records, settings.context, 2025);
        auto table = kz::calculation::buildAllYearsTable(kind, summary, settings);
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * records.size());
}

// range(1): the medium; the water book is built as its waste-water view too.
void yearMonthTable(benchmark::State &state)
{
    const int years = int(state.range(0));
    // 5 is no index into kMedia, which ends at 4. It stands for the waste-water view: the book is
    // built from entry 2, Wasser, while kind and label are set to waste water, and yearMonthKind
    // is not asked.
    const QString &medium = kMedia[state.range(1) == 5 ? 2 : state.range(1)];
    const auto kind = state.range(1) == 5 ? kz::charts::YearMonthKind::WasteWater : *kz::charts::yearMonthKind(medium);
    state.SetLabel(state.range(1) == 5 ? "Abwasser" : medium.toStdString());
    const QList<BookRecord> records = longBook(years, medium);
    const PeriodTableSettings settings = settingsFor(medium);
    for (auto _ : state) {
        auto table = kz::charts::buildYearMonthTable(kind, records, kFirstYear, kFirstYear + years - 1, settings,
                                                     QStringLiteral("Lang"));
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * records.size());
}

} // namespace

// Every year count is paired with every medium, giving eight runs: Strom, Heizöl, Photovoltaik and
// the waste-water view at 100 and at 1,000 years.
BENCHMARK(yearMonthTable)->ArgsProduct({{100, 1000}, {0, 3, 4, 5}})->Unit(benchmark::kMillisecond);
BENCHMARK(periodTable)->ArgsProduct({{100, 1000}, {2, 3, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(allYearsTable)->ArgsProduct({{100, 1000}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
