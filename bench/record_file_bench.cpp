// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and inserting into a book file of the usual size: 600 monthly
// records of 672 bytes.
#include "platform/record_file.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecordSize = 672;
constexpr int kRecords = 600;

QByteArray record(int n)
{
    return QByteArray(kRecordSize, char('A' + n % 26));
}

struct BookFile
{
    BookFile()
    {
        QList<QByteArray> records;
        for (int i = 0; i < kRecords; ++i)
            records.append(record(i));
        static_cast<void>(kz::recordfile::writeAll(path, records));
    }
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Strom.dat"));
};

void readAllRecords(benchmark::State &state)
{
    const BookFile book;
    for (auto _ : state) {
        auto records = kz::recordfile::readAll(book.path, kRecordSize);
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(state.iterations() * kRecordSize * kRecords);
}
BENCHMARK(readAllRecords);

void readOneRecord(benchmark::State &state)
{
    const BookFile book;
    qsizetype index = 0;
    for (auto _ : state) {
        auto r = kz::recordfile::readOne(book.path, kRecordSize, index);
        benchmark::DoNotOptimize(r);
        index = (index + 97) % kRecords;
    }
}
BENCHMARK(readOneRecord);

// Inserts in the middle, then removes it again outside the timing, so every
// iteration works on a 600-record file.
void insertRecord(benchmark::State &state)
{
    const BookFile book;
    const QByteArray r = record(99);
    for (auto _ : state) {
        const auto result = kz::recordfile::insert(book.path, kRecordSize, kRecords / 2, r);
        if (!result.ok) {
            state.SkipWithError("insert failed");
            break;
        }
        state.PauseTiming();
        static_cast<void>(kz::recordfile::remove(book.path, kRecordSize, kRecords / 2));
        state.ResumeTiming();
    }
}
BENCHMARK(insertRecord)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
