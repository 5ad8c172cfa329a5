// SPDX-License-Identifier: GPL-3.0-or-later
// Converting the prices of a gas book of 100 years (1,200 months): the
// records alone, and the whole run with its ".old" copy and both rewrites.
#include "datafiles/book_record.h"
#include "datafiles/file_helpers.h"
#include "datafiles/gas_conversion.h"
#include "platform/german_format.h"
#include "platform/record_file.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times the gas price conversion twice: convertGasRecords on a book held in memory, and
// ConvertGasBook on files in a temporary folder. Both start from the records of gasBook() and the
// values of supplier(), and both are given months 1 to 12 of 1980 (1930 + 100 / 2). The file run
// takes its input from the shared fileHelpers(), so the folder, active book, files and month range
// are set before its loop.
constexpr int kYears = 100;
constexpr int kFirstYear = 1930;

QByteArray gasBook()
{
    QByteArray bytes;
    for (int i = 0; i < 12 * kYears; ++i) {
        kz::datafiles::BookRecord r;
        // Month and year both come from the running index: i = 25 gives month 2 (25 % 12 + 1) of
        // 1932 (1930 + 25 / 12).
        r.setMonthName(kz::de::monthName(i % 12 + 1));
        r.setMedium(QStringLiteral("Gas"));
        r.setYear(kFirstYear + i / 12);
        r.setPrice(0.5);
        r.setReading(1000.0 + i);
        bytes += r.bytes();
    }
    return bytes;
}

kz::datafiles::SupplierDataRecord supplier()
{
    kz::datafiles::SupplierDataRecord s;
    s.setUnitPrice(0.0875);
    s.setConversionFactorOrFeedIn(10.25);
    s.setInstalment(95.0);
    s.setBaseFee(12.5);
    return s;
}

void BM_ConvertGasRecords(benchmark::State &state)
{
    const QByteArray book = gasBook();
    const auto s = supplier();
    for (auto _ : state) {
        // A fresh list for each pass, so entries cannot pile up over the iterations.
        QStringList missing;
        benchmark::DoNotOptimize(
            kz::datafiles::convertGasRecords(book, s, {1, 12, kFirstYear + kYears / 2}, &missing));
    }
    state.SetItemsProcessed(state.iterations() * 12 * kYears);
}
BENCHMARK(BM_ConvertGasRecords)->Unit(benchmark::kMicrosecond);

void BM_ConvertGasBookFile(benchmark::State &state)
{
    QTemporaryDir dir;
    auto &h = kz::datafiles::fileHelpers();
    h.DataFolder = dir.path() + u'/';
    kz::datafiles::setActiveBook(QStringLiteral("Haus"), QStringLiteral(".Geg"));
    static_cast<void>(kz::recordfile::writeBytes(kz::datafiles::activeBookPath(), gasBook()));
    static_cast<void>(kz::datafiles::WriteSupplierData(supplier()));
    h.ConvertFromMonth = 1;
    h.ConvertToMonth = 12;
    h.ConvertYear = kFirstYear + kYears / 2;
    for (auto _ : state) {
        const auto result = kz::datafiles::ConvertGasBook();
        if (!result)
            state.SkipWithError(result.error.toUtf8().constData());
    }
    state.SetItemsProcessed(state.iterations() * 12 * kYears);
}
// Real time, because CPU time would leave out the waits for the disk.
BENCHMARK(BM_ConvertGasBookFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
