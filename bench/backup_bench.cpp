// SPDX-License-Identifier: GPL-3.0-or-later
// The backup of a large program folder, 5,000 files and 500 MB (books,
// settings and scanned documents), and the restore of its data files; and a
// household's folder of 50 books, backed up and restored beside `cp -a` of
// the same files.
#include "datafiles/book_operations.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/startup.h"
#include "household/backup_logic.h"
#include "household/restore_logic.h"
#include "long_book.h"
#include "platform/record_file.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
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
            const QString name = i < kDataFiles ? QStringLiteral("/Buch%1%2").arg(i).arg(i % 2 ? ".Seg" : ".Stm")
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

void count(benchmark::State &state, qint64 files, qint64 bytes)
{
    state.SetItemsProcessed(state.iterations() * files);
    state.SetBytesProcessed(state.iterations() * bytes);
}

// Every data file of the folder's backup restored over the program's, the
// day's safety folder cleared between runs. Returns the files restored.
template <typename Folder> qsizetype restoreAll(benchmark::State &state, Folder &f)
{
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
    return names.size();
}

void BM_BackupProgramFolder(benchmark::State &state)
{
    ProgramFolder &f = folder();
    for (auto _ : state) {
        const auto result = kz::household::makeBackup(f.backups.path(), f.data(), f.target(), f.data());
        if (!result)
            state.SkipWithError(result.message.toUtf8().constData());
    }
    count(state, kFiles, kTotalBytes);
}
BENCHMARK(BM_BackupProgramFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RestoreDataFiles(benchmark::State &state)
{
    const qsizetype files = restoreAll(state, folder());
    count(state, files, files * (kTotalBytes / kFiles));
}
BENCHMARK(BM_RestoreDataFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// 50 books of 1,200 months each over all media, with their settings and
// supplier data, and the program's own files, as the program writes them.
constexpr int kBooks = 50;
constexpr int kYearsPerBook = 100;

struct HouseholdFolder
{
    HouseholdFolder()
    {
        const QString folder = program.path() + u'/';
        kz::datafiles::resetFileHelpers();
        kz::datafiles::runDataStartup(folder);
        kz::datafiles::fileHelpers().DataFolder = folder;
        const QList<kz::datafiles::MediumTraits> &media = kz::datafiles::mediumTable();
        int made = 0;
        for (int i = 0; made < kBooks; ++i) {
            const kz::datafiles::MediumTraits &medium = media[i % media.size()];
            if (!medium.creatable)
                continue;
            const QString name = QStringLiteral("Haus %1").arg(made + 1);
            kz::datafiles::createBook(name, medium);
            QByteArray book;
            for (const auto &r : kz::bench::longBook(kYearsPerBook, medium.medium))
                book += r.bytes();
            static_cast<void>(kz::recordfile::writeBytes(folder + name + medium.bookExtension, book));
            ++made;
        }
        kz::datafiles::resetFileHelpers();
        for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            bytes += entry.size();
            ++files;
        }
    }
    QString data() const { return program.path() + u'/'; }
    QString target() const { return backups.path() + QStringLiteral("/Sicherung_26_12_2026"); }

    QTemporaryDir program;
    QTemporaryDir backups;
    qint64 bytes = 0; // of the program folder
    int files = 0;
};

HouseholdFolder &household()
{
    static HouseholdFolder f;
    return f;
}

// A program started without a shell; its start is part of what is timed.
void run(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        state.SkipWithError(process.readAllStandardError().constData());
}

void copyWithCp(benchmark::State &state, const QStringList &arguments)
{
    run(state, QStringLiteral("cp"), QStringList{QStringLiteral("-a")} + arguments);
}

// The day's first backup, a new folder as cp -a makes one.
void BM_BackupFiftyBooks(benchmark::State &state)
{
    HouseholdFolder &f = household();
    for (auto _ : state) {
        const auto result = kz::household::makeBackup(f.backups.path(), f.data(), f.target(), f.data());
        if (!result)
            state.SkipWithError(result.message.toUtf8().constData());
        state.PauseTiming();
        QDir(f.target()).removeRecursively();
        state.ResumeTiming();
    }
    count(state, f.files, f.bytes);
}
BENCHMARK(BM_BackupFiftyBooks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// cp -a alone, and followed by the file system's sync as the backup makes
// its copy durable.
void BM_BackupFiftyBooksWithCp(benchmark::State &state, bool thenSync)
{
    HouseholdFolder &f = household();
    const QString copy = f.backups.path() + QStringLiteral("/cp");
    for (auto _ : state) {
        copyWithCp(state, {f.program.path(), copy});
        if (thenSync)
            run(state, QStringLiteral("sync"), {QStringLiteral("-f"), copy});
        state.PauseTiming();
        QDir(copy).removeRecursively();
        state.ResumeTiming();
    }
    count(state, f.files, f.bytes);
}
BENCHMARK_CAPTURE(BM_BackupFiftyBooksWithCp, cp, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_BackupFiftyBooksWithCp, cp_and_sync, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_RestoreFiftyBooks(benchmark::State &state)
{
    HouseholdFolder &f = household();
    count(state, restoreAll(state, f), f.bytes);
}
BENCHMARK(BM_RestoreFiftyBooks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same files copied back over the program's with `cp -a`.
void BM_RestoreFiftyBooksWithCp(benchmark::State &state)
{
    HouseholdFolder &f = household();
    if (!QFileInfo::exists(f.target()))
        kz::household::makeBackup(f.backups.path(), f.data(), f.target(), f.data());
    QStringList arguments;
    for (const QString &name : kz::household::restorableFiles(f.target()))
        arguments << f.target() + u'/' + name;
    const qsizetype files = arguments.size();
    arguments << f.data();
    for (auto _ : state)
        copyWithCp(state, arguments);
    count(state, files, f.bytes);
}
BENCHMARK(BM_RestoreFiftyBooksWithCp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
