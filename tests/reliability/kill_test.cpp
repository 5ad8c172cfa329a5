// SPDX-License-Identifier: GPL-3.0-or-later
// Saves killed half-way: a child process inserts, changes (in place and with
// a move), deletes, and writes the options and the supplier data of a
// 400-record book in a loop; the test kills it with SIGKILL at random
// moments and checks after every kill that each file is its old or its new
// complete version, and that the next start removes what was left over and
// reads the book and the options normally.
#include "calculation/calculation_state.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/options_record.h"
#include "datafiles/startup.h"
#include "datafiles/supplier_data.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/record_file.h"
#include "records/entry_logic.h"
#include "shell/shell_state.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace df = kz::datafiles;

namespace {

const char *const kMonths[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
constexpr int kFirstYear = 1990;
constexpr int kBookRecords = 400;

df::BookRecord month(int index, int stamp)
{
    df::BookRecord r;
    r.setMonthName(QString::fromUtf8(kMonths[index % 12]));
    r.setYear(kFirstYear + index / 12);
    r.setMedium(QStringLiteral("Strom"));
    r.setReading(100.0 * index);
    r.setInitialReading(-1);
    r.setComment(QStringLiteral("Stand %1").arg(stamp));
    return r;
}

QByteArray sha(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

QByteArray fileBytes(const QString &path)
{
    return kz::recordfile::readBytes(path).value_or(QByteArray());
}

// A book file as the child writes it: whole records, each a month it made.
bool wellFormedBook(const QByteArray &bytes)
{
    if (bytes.size() % df::BookRecord::kSize != 0)
        return false;
    for (const df::BookRecord &r : df::bookRecordsOf(bytes))
        if (r.monthNumber() == 0 || r.year() < kFirstYear || r.year() > kFirstYear + 100 ||
            r.medium() != QStringLiteral("Strom"))
            return false;
    return true;
}

// The child's side: one line before each save ("B file size sha expected-size")
// and one after it ("E"), appended to a journal outside the data folder.
class Journal
{
public:
    explicit Journal(const QString &path) : m_file(path) { m_file.open(QIODevice::Append | QIODevice::Unbuffered); }
    void before(const QString &path, qsizetype expectedSize)
    {
        const QByteArray bytes = fileBytes(path);
        m_file.write("B " + QFileInfo(path).fileName().toUtf8() + ' ' + QByteArray::number(bytes.size()) + ' ' +
                     sha(bytes) + ' ' + QByteArray::number(expectedSize) + '\n');
    }
    void after() { m_file.write("E\n"); }

private:
    QFile m_file;
};

void childLoop(const QString &folder, const QString &journalPath, unsigned seed)
{
    df::resetFileHelpers();
    kz::shell::resetShellState();
    kz::calculation::resetCalculationState();
    kz::ui::ScriptedDialogs dialogs;
    df::runDataStartup(folder);
    df::setActiveBook(QStringLiteral("Haus"), QStringLiteral(".Seg"));
    df::opt_lesen();
    Journal journal(journalPath);
    std::mt19937 random(seed);
    const QString book = df::activeBookPath();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (int stamp = 1;; ++stamp) {
        const int count = kz::records::countRecords(book);
        const int index = int(random() % unsigned(std::max(count, 1)));
        const auto loaded = kz::records::loadRecord(book, index);
        switch (stamp % 6) {
        case 0: { // insert, at its month-order place
            journal.before(book, qsizetype(count + 1) * df::BookRecord::kSize);
            df::FindInsertPosition(month(int(random() % kBookRecords), stamp));
            break;
        }
        case 1:
        case 2: { // change, in place or moved to another year
            if (!loaded)
                continue;
            kz::records::RecordBuild changed;
            changed.ok = true;
            changed.record = *loaded;
            changed.record.setComment(QStringLiteral("Geändert %1").arg(stamp));
            changed.moves = stamp % 6 == 2;
            if (changed.moves)
                changed.record.setYear(kFirstYear + int(random() % 34));
            journal.before(book, qsizetype(count) * df::BookRecord::kSize);
            kz::records::writeChangedRecord(book, index, *loaded, changed);
            break;
        }
        case 3: { // delete, while the book keeps about its size
            if (!loaded || count <= kBookRecords - 5)
                continue;
            journal.before(book, qsizetype(count - 1) * df::BookRecord::kSize);
            kz::records::deleteRecord(book, index, *loaded);
            break;
        }
        case 4: { // options
            df::fileHelpers().Options.setTableRowHeight(10 + stamp % 30);
            journal.before(df::optionsFilePath(), 1248);
            static_cast<void>(df::opt_speichern());
            break;
        }
        case 5: { // supplier data
            df::SupplierDataRecord supplier;
            df::ReadSupplierData(supplier);
            supplier.setSupplierName(QStringLiteral("Stadtwerke %1").arg(stamp));
            journal.before(df::supplierDataPath(), supplier.size());
            static_cast<void>(df::WriteSupplierData(supplier));
            break;
        }
        }
        journal.after();
    }
}

struct LastSave
{
    QString file;
    qsizetype oldSize = 0;
    QByteArray oldSha;
    qsizetype newSize = 0;
    bool finished = false;
};

std::optional<LastSave> lastSave(const QString &journalPath)
{
    QFile f(journalPath);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<LastSave> last;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 5 && parts[0] == "B")
            last = LastSave{QString::fromUtf8(parts[1]), parts[2].toLongLong(), parts[3], parts[4].toLongLong(), false};
        else if (line == "E" && last)
            last->finished = true;
    }
    return last;
}

QStringList leftovers(const QString &folder)
{
    QStringList found;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        if (name.size() > 7 && name[name.size() - 7] == u'.' && df::isOwnDataFileName(name.chopped(7)))
            found << name;
    return found;
}

} // namespace

TEST(KillChild, Loop)
{
    const QString folder = qEnvironmentVariable("KZ_KILL_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "the child of the kill test";
    childLoop(folder, qEnvironmentVariable("KZ_KILL_JOURNAL"), qEnvironmentVariableIntValue("KZ_KILL_SEED"));
}

TEST(KilledSaves, EveryFileIsItsOldOrItsNewVersionAndTheNextStartCleansUp)
{
    kz::ui::ScriptedDialogs dialogs;
    kz::test::TempFolder dir;
    const QString folder = dir.path() + QStringLiteral("daten/");
    QDir().mkpath(folder);
    QByteArray book;
    for (int i = 0; i < kBookRecords; ++i)
        book += month(i, 0).bytes();
    dir.write(QStringLiteral("daten/Haus.Seg"), book);
    dir.write(QStringLiteral("daten/Version.ver"),
              QByteArray(16, '\0') + QByteArray("\xBF\x02\0\0", 4) + QByteArray(148, '\0'));
    df::SupplierDataRecord supplier;
    dir.write(QStringLiteral("daten/Haus.Sts"), supplier.bytes());
    const QString journal = dir.file(QStringLiteral("journal.txt"));

    constexpr int kKills = 100;
    std::mt19937 random(20261226);
    int cutSaves = 0;
    int leftoversRemoved = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        QFile::remove(journal);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KZ_KILL_FOLDER"), folder);
        env.insert(QStringLiteral("KZ_KILL_JOURNAL"), journal);
        env.insert(QStringLiteral("KZ_KILL_SEED"), QString::number(random()));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=KillChild.Loop")});
        ASSERT_TRUE(child.waitForStarted(10000));
        while (!child.canReadLine() && child.state() == QProcess::Running)
            child.waitForReadyRead(100);
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
        QThread::usleep(5000 + random() % 60000);
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));

        // The save the kill met, if the child had begun one.
        if (const std::optional<LastSave> last = lastSave(journal)) {
            const QByteArray now = fileBytes(folder + last->file);
            const bool old = now.size() == last->oldSize && sha(now) == last->oldSha;
            const bool complete =
                now.size() == last->newSize && (!last->file.endsWith(QStringLiteral(".Seg")) || wellFormedBook(now));
            EXPECT_TRUE(old || complete) << last->file.toStdString() << ": " << now.size() << " bytes";
            if (!last->finished)
                ++cutSaves;
        }
        // The files saved before are whole as well.
        EXPECT_TRUE(wellFormedBook(fileBytes(folder + QStringLiteral("Haus.Seg"))));
        EXPECT_EQ(fileBytes(folder + QStringLiteral("Haus.Sts")).size(), supplier.size());
        if (QFile::exists(folder + QStringLiteral("Kolvanderig.Kfg"))) {
            EXPECT_EQ(fileBytes(folder + QStringLiteral("Kolvanderig.Kfg")).size(), 1248);
        }

        // The next start.
        leftoversRemoved += int(leftovers(folder).size());
        df::resetFileHelpers();
        kz::shell::resetShellState();
        kz::calculation::resetCalculationState();
        df::runDataStartup(folder);
        EXPECT_TRUE(leftovers(folder).isEmpty()) << leftovers(folder).join(u' ').toStdString();
        df::setActiveBook(QStringLiteral("Haus"), QStringLiteral(".Seg"));
        const auto records = df::readBookRecords(df::activeBookPath());
        ASSERT_TRUE(records.has_value());
        EXPECT_GE(records->size(), kBookRecords - 6);
        const auto options = df::opt_lesen();
        EXPECT_TRUE(options.read || options.created);
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d kills, %d in the middle of a save, %d leftover copies removed, %lld s\n", kKills, cutSaves,
                leftoversRemoved, static_cast<long long>(seconds));
    df::resetFileHelpers();
    kz::shell::resetShellState();
    kz::calculation::resetCalculationState();
}
