// SPDX-License-Identifier: GPL-3.0-or-later
// The period arithmetic over long books: 100 years (1,200 records) and 1,000
// years (12,000 records) of an electricity and a gas book, with the book in
// memory and read from its file as the windows do.
#include "calculation/period_engine.h"
#include "calculation/year_summary.h"
#include "datafiles/book_files.h"
#include "platform/german_format.h"
#include "platform/record_file.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using kz::calculation::BookContext;
using kz::calculation::PeriodSelection;
using kz::datafiles::BookRecord;
using kz::datafiles::MediumFamily;

// Times calculatePeriod and summariseYears over generated books with twelve records a year. The
// book, context and selection are made before each loop, so the in-memory runs measure the
// calculation alone. periodFromFile uses the same records, context and selection as periodInMemory
// but reads the book inside its loop, so comparing the two shows what the reading adds.
constexpr int kFirstYear = 1900;

QList<BookRecord> longBook(int years, const QString &medium)
{
    QList<BookRecord> records;
    double reading = 0;
    for (int y = 0; y < years; ++y)
        for (int m = 1; m <= 12; ++m) {
            BookRecord r;
            r.setMedium(medium);
            r.setMonthName(kz::de::monthName(m));
            r.setYear(kFirstYear + y);
            r.setInitialReading(-1);
            // The assignment inside the call keeps the running meter reading. Month m adds 250.5 +
            // m, so January 1900 stores 251.5 and February 504.0; readings rise throughout and a
            // full year adds 3,084.
            r.setReading(reading += 250.5 + m);
            r.setPrice(0.3);
            r.setBaseFee(10);
            r.setInstalment(90);
            r.setConversionFactor(10.3);
            records.append(r);
        }
    return records;
}

// Only the family is chosen here; every other setting keeps the default of BookContext.
BookContext contextOf(MediumFamily family)
{
    BookContext context;
    context.family = family;
    return context;
}

// Every year of the book, as one period from its first to its last year.
PeriodSelection wholeBook(int years)
{
    // The last year is 1999 for 100 years and 2899 for 1,000. The account is the medium that
    // periodInMemory and periodFromFile give their records, so a change to one needs the other.
    return PeriodSelection::monthsInYears(11, 2, kFirstYear, kFirstYear + years - 1)
        .forAccount(QStringLiteral("Strom"));
}

void periodInMemory(benchmark::State &state)
{
    const int years = int(state.range(0));
    const QList<BookRecord> records = longBook(years, QStringLiteral("Strom"));
    const BookContext context = contextOf(MediumFamily::Electricity);
    const PeriodSelection selection = wholeBook(years);
    for (auto _ : state) {
        auto result = kz::calculation::calculatePeriod(records, context, selection);
        // Without this the compiler could drop a calculation whose result is not used.
        benchmark::DoNotOptimize(result);
    }
    // Counting records, 1,200 or 12,000 a pass, makes the rates of the short and the long book
    // comparable.
    state.SetItemsProcessed(state.iterations() * records.size());
}

void dayExactGasInMemory(benchmark::State &state)
{
    const int years = int(state.range(0));
    const QList<BookRecord> records = longBook(years, QStringLiteral("Gas"));
    const BookContext context = contextOf(MediumFamily::Gas);
    // Both ends fall inside a month: 100 years run from 15 March 1900 to 10 May 1999, so the first
    // and last months are covered only in part.
    const PeriodSelection selection =
        PeriodSelection::days(QDate(kFirstYear, 3, 15), QDate(kFirstYear + years - 1, 5, 10));
    for (auto _ : state) {
        auto result = kz::calculation::calculatePeriod(records, context, selection);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * records.size());
}

void yearSummaryInMemory(benchmark::State &state)
{
    const QList<BookRecord> records = longBook(int(state.range(0)), QStringLiteral("Strom"));
    const BookContext context = contextOf(MediumFamily::Electricity);
    for (auto _ : state) {
        auto summary = kz::calculation::summariseYears(records, context, 2025);
        benchmark::DoNotOptimize(summary);
    }
    state.SetItemsProcessed(state.iterations() * records.size());
}

// The file read included, as a calculation window reads the book each time.
void periodFromFile(benchmark::State &state)
{
    const int years = int(state.range(0));
    // Must live until the loop is done, as its destructor deletes the folder with the book.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lang.Seg"));
    QList<QByteArray> bytes;
    for (const BookRecord &r : longBook(years, QStringLiteral("Strom")))
        bytes.append(r.bytes());
    // SkipWithError only marks the run as failed; the return keeps the loop from starting without
    // a book.
    if (!kz::recordfile::writeAll(path, bytes)) {
        state.SkipWithError("the book could not be written");
        return;
    }
    const BookContext context = contextOf(MediumFamily::Electricity);
    const PeriodSelection selection = wholeBook(years);
    for (auto _ : state) {
        // The result is dereferenced in the next step, which relies on the book written before the
        // loop.
        const auto records = kz::datafiles::readBookRecords(path);
        auto result = kz::calculation::calculatePeriod(*records, context, selection);
        benchmark::DoNotOptimize(result);
    }
    // The records exist only inside the loop, so the count comes from the list that was written.
    state.SetItemsProcessed(state.iterations() * bytes.size());
}

} // namespace

// The argument is the number of years, read back through state.range(0).
BENCHMARK(periodInMemory)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(dayExactGasInMemory)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(yearSummaryInMemory)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(periodFromFile)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
