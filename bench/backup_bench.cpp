// SPDX-License-Identifier: GPL-3.0-or-later
// The backup of a large program folder, 5,000 files and 500 MB (books,
// settings and scanned documents), and the restore of its data files.
#include "household/backup_logic.h"
#include "household/restore_logic.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kFiles = 5000;
constexpr int kDataFiles = 1000;            // books and their settings, in the folder itself
constexpr qint64 kTotalBytes = 500'000'000; // spread evenly
const QDate kDay(2026, 12, 26);

struct ProgramFolder
{
    ProgramFolder()
    {
        QDir().mkpath(program.path() + QStringLiteral("/Dokumente"));
        const QByteArray content(int(kTotalBytes / kFiles), 'x');
        for (int i = 0; i < kFiles; ++i) {
            const QString name = i < kDataFiles
                                     ? QStringLiteral("/Buch%1%2").arg(i).arg(i % 2 ? ".Seg" : ".Stm")
                                     : QStringLiteral("/Dokumente/Scan%1.jpg").arg(i);
            QFile file(program.path() + name);
            file.open(QIODevice::WriteOnly);
            file.write(content);
        }
    }
    QString data() const { return program.path() + u'/'; }
    QString target() const { return backups.path() + QStringLiteral("/Sicherung_26_12_2026"); }

    QTemporaryDir program;
    QTemporaryDir backups;
};

ProgramFolder &folder()
{
    static ProgramFolder f;
    return f;
}

void BM_BackupProgramFolder(benchmark::State &state)
{
    ProgramFolder &f = folder();
    for (auto _ : state) {
        const auto result = kz::household::makeBackup(f.backups.path(), f.data(), f.target(), f.data());
        if (!result)
            state.SkipWithError(result.message.toUtf8().constData());
    }
    state.SetBytesProcessed(state.iterations() * kTotalBytes);
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_BackupProgramFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RestoreDataFiles(benchmark::State &state)
{
    ProgramFolder &f = folder();
    if (!QFileInfo::exists(f.target()))
        kz::household::makeBackup(f.backups.path(), f.data(), f.target(), f.data());
    const QStringList names = kz::household::restorableFiles(f.target());
    for (auto _ : state) {
        const auto result = kz::household::restoreFiles(f.target(), names, f.data(), f.data(), kDay);
        if (!result)
            state.SkipWithError(result.message.toUtf8().constData());
        state.PauseTiming();
        QDir(kz::household::safetyFolder(f.data(), kDay)).removeRecursively();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * names.size());
    state.SetBytesProcessed(state.iterations() * names.size() * (kTotalBytes / kFiles));
}
BENCHMARK(BM_RestoreDataFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
