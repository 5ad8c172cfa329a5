// SPDX-License-Identifier: GPL-3.0-or-later
// The chart models over long books: 100 years (1,200 records) and 1,000
// years (12,000 records) of a book of each family, a monthly chart of one
// year and a yearly chart of every year.
#include "charts/family_charts.h"
#include "long_book.h"

#include <benchmark/benchmark.h>

namespace {

using kz::charts::ChartModel;
using kz::charts::ChartRequest;
using kz::bench::kFirstYear;
using kz::bench::longBook;
using kz::datafiles::BookRecord;

struct Family
{
    const char *medium;
    const char *extension;
};

const Family kFamilies[] = {
    {"Strom", ".Seg"},
    {"Pellet", ".Peg"},
    {"Photovoltaik", ".Veg"},
};

ChartRequest requestOf(const Family &family, int mode, int years)
{
    ChartRequest r;
    r.selectionMode = mode;
    r.quantity = 1;
    r.activeAccount = r.activeMedium = QString::fromUtf8(family.medium);
    r.bookExtension = QString::fromUtf8(family.extension);
    r.chartSubject = r.activeMedium;
    r.currencyText = QStringLiteral("  €");
    r.yearFrom = mode == 4 ? kFirstYear : kFirstYear + years - 1;
    r.yearTo = kFirstYear + years - 1;
    r.monthFrom = 1;
    r.monthTo = 12;
    return r;
}

void chart(benchmark::State &state, int mode)
{
    const Family &family = kFamilies[state.range(0)];
    const int years = int(state.range(1));
    const QList<BookRecord> book = longBook(years, QString::fromUtf8(family.medium));
    const ChartRequest request = requestOf(family, mode, years);
    for (auto _ : state) {
        ChartModel model = kz::charts::buildChart(book, request);
        benchmark::DoNotOptimize(model);
    }
    state.SetLabel(family.medium);
}

void monthlyChart(benchmark::State &state)
{
    chart(state, 3);
}

void yearlyChart(benchmark::State &state)
{
    chart(state, 4);
}

void families(benchmark::internal::Benchmark *b)
{
    for (int family = 0; family < 3; ++family)
        for (int years : {100, 1000})
            b->Args({family, years});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(monthlyChart)->Apply(families);
BENCHMARK(yearlyChart)->Apply(families);
BENCHMARK_MAIN();
