// SPDX-License-Identifier: GPL-3.0-or-later
// The record search over a book of 100 and of 1,000 years (12 months each):
// the matching alone, and the result table the search fills from it.
#include "platform/german_format.h"
#include "records/record_table_logic.h"

#include <benchmark/benchmark.h>

namespace {

using kz::datafiles::BookRecord;
using kz::datafiles::FieldFamily;
using kz::records::RecordSearch;

// Builds the input that both benchmarks share: years * 12 electricity records in month order, the
// years counting up from 1200. An argument of 100 gives 1,200 records and 1000 gives 12,000. Both
// callers build the book before their timed loop, so its cost stays out of the figures.
QList<BookRecord> electricityBook(int years)
{
    QList<BookRecord> records;
    records.reserve(years * 12);
    double reading = 1000;
    for (int y = 0; y < years; ++y)
        for (int m = 1; m <= 12; ++m) {
            BookRecord r;
            r.setMonthName(kz::de::monthName(m));
            r.setYear(1200 + y);
            r.setMedium(QStringLiteral("Strom"));
            r.setInitialReading(-1);
            // The reading is raised before it is stored: the first record holds 1250.5, the second
            // 1501.
            r.setReading(reading += 250.5);
            r.setPrice(0.3125);
            r.setInstalment(55);
            r.setBaseFee(9.9);
            r.setSupplier(QStringLiteral("Stadtwerke"));
            r.setComment(QStringLiteral("abgelesen am %1.").arg(m));
            records << r;
        }
    return records;
}

const RecordSearch kJanuary{.mode = 1, .term = QStringLiteral("jan")};

void matchOnly(benchmark::State &state)
{
    const QList<BookRecord> book = electricityBook(int(state.range(0)));
    for (auto _ : state) {
        int hits = 0;
        for (const BookRecord &r : book)
            hits += kz::records::searchMatches(kJanuary, FieldFamily::Energy, r) ? 1 : 0;
        // Without this the compiler could drop the whole loop, since nothing else uses the count.
        benchmark::DoNotOptimize(hits);
    }
    // Throughput counts the records examined, not the hits.
    state.SetItemsProcessed(state.iterations() * book.size());
}
BENCHMARK(matchOnly)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void resultTable(benchmark::State &state)
{
    kz::records::RecordTableInput input;
    input.medium = QStringLiteral("Strom");
    input.records = electricityBook(int(state.range(0)));
    // Applies the same test as matchOnly, so the two benchmarks differ in the table built around
    // it.
    input.include = [](int, const BookRecord &r) {
        return kz::records::searchMatches(kJanuary, FieldFamily::Energy, r);
    };
    for (auto _ : state) {
        auto table = kz::records::buildRecordTable(input);
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * input.records.size());
}
BENCHMARK(resultTable)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
