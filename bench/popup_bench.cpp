// SPDX-License-Identifier: GPL-3.0-or-later
// The appointment pop-up's start: reading an appointment file of 10,000
// records and choosing the due ones.
#include "companions/allg/popup_program.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times the choice of due appointments, once with the file read in every pass and once on records
// read beforehand. Each benchmark holds an AppointmentFile for its whole run, which writes the
// file on construction and removes its folder at the end. kToday is both the centre of the
// generated dates and the day asked about, so the clock has no influence.
constexpr int kRecords = 10000;
const QDate kToday(2026, 12, 26);

struct AppointmentFile
{
    AppointmentFile()
    {
        QList<QByteArray> records;
        // Record 5,001 is dated 27.12.2026, one day after kToday. Every fiftieth record has a
        // blank date, 200 in all, among them record 5,000, which would otherwise fall on kToday.
        for (int i = 0; i < kRecords; ++i) {
            kz::datafiles::AppointmentRecord r;
            r.setNote(QStringLiteral("Hinweis %1").arg(i));
            r.setName(QStringLiteral("Name %1").arg(i));
            r.setTitle(QStringLiteral("Termin %1").arg(i));
            // Dates a day apart around today, some with blank masks.
            r.setDate(i % 50 == 0 ? QStringLiteral(" .  .    ")
                                  : kToday.addDays(i - kRecords / 2).toString(QStringLiteral("dd.MM.yyyy")));
            r.setTime(QStringLiteral("10:30"));
            r.setLeadDays(i % 7);
            records.append(r.bytes());
        }
        static_cast<void>(kz::recordfile::writeAll(path, records));
    }
    // Must stay declared before path, whose initialiser uses it.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Termin.trm"));
};

void readAndChooseDue(benchmark::State &state)
{
    const AppointmentFile file;
    for (auto _ : state) {
        const auto due = kz::allg::dueAppointments(kz::allg::readAppointments(file.path), kToday);
        benchmark::DoNotOptimize(due);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(readAndChooseDue)->Unit(benchmark::kMillisecond);

void chooseDueOnly(benchmark::State &state)
{
    const AppointmentFile file;
    const auto records = kz::allg::readAppointments(file.path);
    for (auto _ : state) {
        const auto due = kz::allg::dueAppointments(records, kToday);
        benchmark::DoNotOptimize(due);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(chooseDueOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
