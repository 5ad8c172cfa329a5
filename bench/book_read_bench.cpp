// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole book into its records: 1,200 and 12,000 monthly records.
#include "datafiles/book_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The book is written once, before the loop; each iteration then reads that same file whole, and a
// failed write skips the benchmark.
void readBook(benchmark::State &state)
{
    const int records = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Haus.Seg"));
    {
        QByteArray bytes(qsizetype(records) * 672, '\0');
        // 251 does not divide 672, so neighbouring records start at different points of the
        // pattern.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 % 251);
        // f closes at the end of this block, before the loop opens the path.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            state.SkipWithError("book not written");
            return;
        }
    }
    for (auto _ : state) {
        auto book = kz::datafiles::readBookRecords(path);
        benchmark::DoNotOptimize(book);
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(readBook)->Arg(1200)->Arg(12000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
