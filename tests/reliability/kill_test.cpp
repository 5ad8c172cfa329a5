// SPDX-License-Identifier: GPL-3.0-or-later
// Saves killed half-way: a child process inserts, changes (in place and with
// a move), deletes, and writes the options and the supplier data of a
// 400-record book in a loop; the test kills it with SIGKILL at random
// moments and checks after every kill that each file is its old or its new
// complete version, and that the next start removes what was left over and
// reads the book and the options normally.
#include "calculation/calculation_state.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/options_record.h"
#include "datafiles/startup.h"
#include "datafiles/supplier_data.h"
#include "household/appointment_logic.h"
#include "household/cost_logic.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/record_file.h"
#include "printing/print_layout.h"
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
#include <functional>
#include <random>
#include <utility>

namespace df = kz::datafiles;

namespace {

// wellFormedBook asks each record for its monthNumber() and takes 0 as damage, so these must be
// names the record can turn back into a number.
const char *const kMonths[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
constexpr int kFirstYear = 1990;
// 400 months from January 1990 end with index 399: 399 / 12 = 33 and 399 % 12 = 3, so April 2023.
constexpr int kBookRecords = 400;

// The index fixes month and year (14 gives März 1991), and the stamp goes into the comment, so the
// bytes differ even when the same month is written again.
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

// In hex, because the hash becomes a field of a journal line that is split at blanks and line
// ends, and raw bytes could contain both.
QByteArray sha(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// A file that is missing or can't be read gives no bytes, the same as an empty one.
QByteArray fileBytes(const QString &path)
{
    return kz::recordfile::readBytes(path).value_or(QByteArray());
}

// A book file as the child writes it: whole records, each a month it made.
bool wellFormedBook(const QByteArray &bytes)
{
    // An empty file passes this test, so a lost book is caught by the checks on size and record
    // count instead.
    if (bytes.size() % df::BookRecord::kSize != 0)
        return false;
    // Years from 1990 to 2090 are accepted. The child itself only writes 1990 to 2023.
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
    // Unbuffered, so each line has reached the system when write() returns. Lines held in a buffer
    // of the process would be lost with the kill, and the test would judge the wrong save.
    explicit Journal(const QString &path) : m_file(path) { m_file.open(QIODevice::Append | QIODevice::Unbuffered); }
    // Has to be called before the save, as it reads the old version from the disk. The new version
    // is announced by its size only, since its bytes aren't known at this point.
    void before(const QString &path, qsizetype expectedSize)
    {
        const QByteArray bytes = fileBytes(path);
        m_file.write("B " + QFileInfo(path).fileName().toUtf8() + ' ' + QByteArray::number(bytes.size()) + ' ' +
                     sha(bytes) + ' ' + QByteArray::number(expectedSize) + '\n');
    }
    // Says that the save call has returned, not how it went. A kill between the end of the save
    // and this line leaves a finished file under an open "B" line, which is why the test accepts
    // both versions whenever it looks.
    void after() { m_file.write("E\n"); }

private:
    QFile m_file;
};

// Runs until the process is killed and never returns. Each pass does one save, framed by
// journal.before() and journal.after(), with results ignored because the parent judges the files
// themselves.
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
    // Printed only after the startup, so the parent's random delay is spent on saves. The flush is
    // needed because stdout is a pipe here and would otherwise hold the line back.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (int stamp = 1;; ++stamp) {
        // Counted anew in each pass, because inserts and deletes change the number.
        const int count = kz::records::countRecords(book);
        // The lower limit of 1 avoids a division by zero on an empty book.
        const int index = int(random() % unsigned(std::max(count, 1)));
        const auto loaded = kz::records::loadRecord(book, index);
        // The kinds take turns instead of being drawn: stamp 1 changes in place, 2 moves, 3
        // deletes, 4 writes the options, 5 the supplier data, 6 inserts, and 7 starts over. One
        // insert and at most one delete per round keep the book near its 400 records.
        switch (stamp % 6) {
        case 0: { // insert, at its month-order place
            journal.before(book, qsizetype(count + 1) * df::BookRecord::kSize);
            df::FindInsertPosition(month(int(random() % kBookRecords), stamp));
            break;
        }
        case 1:
        case 2: { // change, in place or moved to another year
            // Leaves before the journal is written, so there is no "B" line without a save behind
            // it. The continue also skips the "E" at the end of the loop.
            if (!loaded)
                continue;
            kz::records::RecordBuild changed;
            changed.ok = true;
            changed.record = *loaded;
            changed.record.setComment(QStringLiteral("Geändert %1").arg(stamp));
            changed.moves = stamp % 6 == 2;
            // 1990 plus 0 to 33 gives 1990 to 2023, the years the book covers from the start.
            if (changed.moves)
                changed.record.setYear(kFirstYear + int(random() % 34));
            // A move takes the record out and puts it in elsewhere, so the size stays the same in
            // both cases.
            journal.before(book, qsizetype(count) * df::BookRecord::kSize);
            kz::records::writeChangedRecord(book, index, *loaded, changed);
            break;
        }
        case 3: { // delete, while the book keeps about its size
            // Deletes only while there are more than 395 records. The last one allowed goes from
            // 396 to 395, which keeps the book above the 394 the parent asks for after each start.
            if (!loaded || count <= kBookRecords - 5)
                continue;
            journal.before(book, qsizetype(count - 1) * df::BookRecord::kSize);
            kz::records::deleteRecord(book, index, *loaded);
            break;
        }
        case 4: { // options
            // Heights from 10 to 39. Stamps 4, 10 and 16 give 14, 20 and 26, so one options save
            // differs from the next.
            df::fileHelpers().Options.setTableRowHeight(10 + stamp % 30);
            journal.before(df::optionsFilePath(), 1248);
            static_cast<void>(df::opt_speichern());
            break;
        }
        case 5: { // supplier data
            df::SupplierDataRecord supplier;
            // Reads the stored record first, so only the name changes and the other fields are
            // written back as they were.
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

// What the last "B" line of the journal said about the save the kill met. For the old version
// there is a size and a hash, for the new one a size only.
struct LastSave
{
    QString file;
    qsizetype oldSize = 0;
    QByteArray oldSha;
    qsizetype newSize = 0;
    bool finished = false;
};

// Goes through the whole journal and keeps the last "B" line. Without a journal, or when the child
// was killed before its first save, the result is empty and the test has no single save to judge.
std::optional<LastSave> lastSave(const QString &journalPath)
{
    QFile f(journalPath);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<LastSave> last;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // The file's name may hold blanks ("Allgemeine Kosten.kst"): the numbers are the last three fields.
        const qsizetype n = parts.size();
        // For "B Allgemeine Kosten.kst 100 <sha> 120" there are n = 6 parts: mid(1, 2) joined
        // gives the name, parts[3] is the old size, parts[4] the hash and parts[5] the new size.
        if (n >= 5 && parts[0] == "B")
            last = LastSave{QString::fromUtf8(parts.mid(1, n - 4).join(' ')), parts[n - 3].toLongLong(), parts[n - 2],
                            parts[n - 1].toLongLong(), false};
        else if (line == "E" && last)
            last->finished = true;
    }
    return last;
}

// Finds names made of a data file's own name, a dot and six more characters. "Haus.Seg.AbC123" has
// 15 characters, the one at 15 - 7 = 8 is the dot, and chopping 7 leaves "Haus.Seg". The test for
// more than 7 characters keeps the index valid and the name in front of the dot from being empty.
QStringList leftovers(const QString &folder)
{
    QStringList found;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        if (name.size() > 7 && name[name.size() - 7] == u'.' && df::isOwnDataFileName(name.chopped(7)))
            found << name;
    return found;
}

// Starts this test program as a child running the test `childTest` with
// `env`, lets it save for `micros` after it is ready and kills it.
::testing::AssertionResult killChildAfter(const QString &childTest, const QProcessEnvironment &env, unsigned micros)
{
    QProcess child;
    child.setProcessEnvironment(env);
    // The child is this same program, narrowed by the filter to one test. That test skips itself
    // unless the environment names a folder.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + childTest});
    if (!child.waitForStarted(10000))
        return ::testing::AssertionFailure() << "the child did not start";
    QByteArray said;
    // gtest prints lines of its own first, so lines are read and dropped until the ready line
    // comes. The loop also ends when the child does, so a crash during its startup can't hang the
    // test.
    while (said != "ready\n" && child.state() == QProcess::Running)
        if (child.canReadLine() || child.waitForReadyRead(100))
            said = child.readLine();
    // A child that skipped its test or failed has ended by now. Reporting this keeps a run without
    // any saves from passing as a good one.
    if (child.state() != QProcess::Running)
        return ::testing::AssertionFailure() << child.readAllStandardError().toStdString();
    QThread::usleep(micros);
    // On Unix this is SIGKILL, which the child can't catch, so neither destructors nor clean-up
    // code run.
    child.kill();
    // The files may only be judged once the process is really gone, because until then it could
    // still be writing.
    if (!child.waitForFinished(10000))
        return ::testing::AssertionFailure() << "the child did not end";
    return ::testing::AssertionSuccess();
}

} // namespace

// The child's entry point. In an ordinary run of all tests the folder variable isn't set, and the
// test is skipped instead of looping for ever.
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
    // Written before the first round because the size of this file is checked after each kill,
    // even when the child never got as far as saving it.
    dir.write(QStringLiteral("daten/Haus.Sts"), supplier.bytes());
    // Lies beside "daten/" and not in it, so neither the startup nor the search for leftovers
    // comes across it.
    const QString journal = dir.file(QStringLiteral("journal.txt"));

    constexpr int kKills = 100;
    // The fixed seed gives the same row of delays in each run. Where a kill lands still depends on
    // how fast the child gets on.
    std::mt19937 random(20261226);
    int cutSaves = 0;
    int leftoversRemoved = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        // The child only appends, so an old journal would make a save from an earlier round look
        // like the last one.
        QFile::remove(journal);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KZ_KILL_FOLDER"), folder);
        env.insert(QStringLiteral("KZ_KILL_JOURNAL"), journal);
        env.insert(QStringLiteral("KZ_KILL_SEED"), QString::number(random()));
        // Between 5 and just under 65 milliseconds after the ready line.
        ASSERT_TRUE(killChildAfter(QStringLiteral("KillChild.Loop"), env, 5000 + random() % 60000));

        // The save the kill met, if the child had begun one.
        if (const std::optional<LastSave> last = lastSave(journal)) {
            const QByteArray now = fileBytes(folder + last->file);
            // Size and hash together show that the file is byte for byte what it was before the
            // save.
            const bool old = now.size() == last->oldSize && sha(now) == last->oldSha;
            // The bytes of the new version aren't known, only its size, so for the book the
            // records themselves are looked at as well.
            const bool complete =
                now.size() == last->newSize && (!last->file.endsWith(QStringLiteral(".Seg")) || wellFormedBook(now));
            EXPECT_TRUE(old || complete) << last->file.toStdString() << ": " << now.size() << " bytes";
            // Only for the summary line. The test doesn't demand that a certain number of kills
            // hits a save.
            if (!last->finished)
                ++cutSaves;
        }
        // The files saved before are whole as well.
        EXPECT_TRUE(wellFormedBook(fileBytes(folder + QStringLiteral("Haus.Seg"))));
        EXPECT_EQ(fileBytes(folder + QStringLiteral("Haus.Sts")).size(), supplier.size());
        // The setup writes no options file, so there may be none yet if the child was killed
        // early.
        if (QFile::exists(folder + QStringLiteral("Kolvanderig.Kfg"))) {
            EXPECT_EQ(fileBytes(folder + QStringLiteral("Kolvanderig.Kfg")).size(), 1248);
        }

        // The next start.
        leftoversRemoved += int(leftovers(folder).size());
        // The parent plays the next start in its own process. The global state of the previous
        // round has to go first, or the startup would not begin like a fresh program.
        df::resetFileHelpers();
        kz::shell::resetShellState();
        kz::calculation::resetCalculationState();
        // Removes the leftovers, so they are counted before this call and have to be gone after
        // it.
        df::runDataStartup(folder);
        EXPECT_TRUE(leftovers(folder).isEmpty()) << leftovers(folder).join(u' ').toStdString();
        df::setActiveBook(QStringLiteral("Haus"), QStringLiteral(".Seg"));
        const auto records = df::readBookRecords(df::activeBookPath());
        // Fatal, because the next line dereferences the result.
        ASSERT_TRUE(records.has_value());
        // At least 394 records. The child stops deleting at 395, so a smaller number means that
        // records were lost.
        EXPECT_GE(records->size(), kBookRecords - 6);
        const auto options = df::opt_lesen();
        // Created counts as well, since a round may end before the options were ever saved.
        EXPECT_TRUE(options.read || options.created);
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d kills, %d in the middle of a save, %d leftover copies removed, %lld s\n", kKills, cutSaves,
                leftoversRemoved, static_cast<long long>(seconds));
    // The global state still refers to the folder that goes away with this test, so later tests in
    // the same process must not inherit it.
    df::resetFileHelpers();
    kz::shell::resetShellState();
    kz::calculation::resetCalculationState();
}

// ---- Costs, appointments and layouts killed half-way ------------------------

namespace {

// Handed to the child as a number in KZ_KILL_KIND and cast back there. It is also added to the
// seed, so each kind has its own row of kills.
enum class HouseholdKind { Costs, Appointments, Layouts };

// The number of costs and of appointments at the start, and the mark at which the child turns from
// adding to deleting.
constexpr int kHouseholdRecords = 60;

// The day stays within 1 to 28, so the date exists in February for any stamp: 60 gives 60 % 28 =
// 4, so 05.02.2024, with an amount of 75.00.
df::GeneralCostRecord costRecord(int stamp)
{
    df::GeneralCostRecord r;
    r.setDate(QStringLiteral("%1.02.2024").arg(1 + stamp % 28, 2, 10, QLatin1Char('0')));
    r.setCategory(QStringLiteral("Versicherung"));
    r.setDescription(QStringLiteral("Kosten %1").arg(stamp));
    r.setAmount(stamp * 1.25);
    return r;
}

// Day and month both come from the stamp: 60 gives 05.01.2025 with 0 lead days. The year never
// changes, and wellFormedAppointments relies on that.
df::AppointmentRecord appointmentRecord(int stamp)
{
    df::AppointmentRecord r;
    r.setDate(QStringLiteral("%1.%2.2025")
                  .arg(1 + stamp % 28, 2, 10, QLatin1Char('0'))
                  .arg(1 + stamp % 12, 2, 10, QLatin1Char('0')));
    r.setTitle(QStringLiteral("Termin %1").arg(stamp));
    r.setLeadDays(stamp % 10);
    return r;
}

// Whole records, each one the child made.
template <typename R> bool wellFormedList(const QByteArray &bytes, const std::function<bool(const R &)> &made)
{
    // A record cut off in the middle shows up here. An empty list passes, so the length the
    // journal announced has to be compared separately.
    if (bytes.size() % R::kSize != 0)
        return false;
    for (const QByteArray &record : kz::recordfile::splitRecords(bytes, R::kSize))
        if (!made(kz::recordFromBytes<R>(record)))
            return false;
    return true;
}

// These two fields are the same in all costs made by costRecord, whatever the stamp. A change of
// the texts there has to be made here too.
bool wellFormedCosts(const QByteArray &bytes)
{
    return wellFormedList<df::GeneralCostRecord>(bytes, [](const df::GeneralCostRecord &r) {
        return r.description().startsWith(QStringLiteral("Kosten ")) && r.category() == QStringLiteral("Versicherung");
    });
}

bool wellFormedAppointments(const QByteArray &bytes)
{
    return wellFormedList<df::AppointmentRecord>(bytes, [](const df::AppointmentRecord &r) {
        return r.title().startsWith(QStringLiteral("Termin ")) && r.date().endsWith(QStringLiteral(".2025"));
    });
}

bool wellFormedLayout(const QByteArray &bytes, int size)
{
    // The cost layout's file is shorter than the record, so it is filled up with zero bytes before
    // it is turned into one. The size is compared first, on the bytes as they were read, so the
    // padding can't hide a cut file.
    return bytes.size() == size && kz::recordFromBytes<kz::printing::PrintLayoutRecord>(
                                       bytes.leftJustified(kz::printing::PrintLayoutRecord::kSize, '\0'))
                                       .fieldLabel(1)
                                       .startsWith(QStringLiteral("Spalte "));
}

const int kBookLayoutSize = kz::printing::PrintLayoutRecord::kSize;

// The files of a kind and whether each is whole.
QList<std::pair<QString, std::function<bool(const QByteArray &)>>> householdFiles(HouseholdKind kind)
{
    // Costs and appointments have one file each. Layouts leave the switch and get both layout
    // files, as the child saves now one and now the other.
    switch (kind) {
    case HouseholdKind::Costs:
        return {{QStringLiteral("Allgemeine Kosten.kst"), wellFormedCosts}};
    case HouseholdKind::Appointments:
        return {{QStringLiteral("Termin.trm"), wellFormedAppointments}};
    case HouseholdKind::Layouts:
        break;
    }
    return {{QStringLiteral("Allgemein_druck.ald"),
             [](const QByteArray &b) { return wellFormedLayout(b, kz::printing::kCostLayoutFileSize); }},
            {QStringLiteral("Strom.Ksd"), [](const QByteArray &b) { return wellFormedLayout(b, kBookLayoutSize); }}};
}

// The counterpart of childLoop for one kind of file, which stays the same for the life of the
// process. It too runs until it is killed.
void householdChildLoop(const QString &folder, const QString &journalPath, unsigned seed, HouseholdKind kind)
{
    namespace hh = kz::household;
    namespace pr = kz::printing;
    df::resetFileHelpers();
    kz::shell::resetShellState();
    kz::calculation::resetCalculationState();
    kz::ui::ScriptedDialogs dialogs;
    df::runDataStartup(folder);
    Journal journal(journalPath);
    std::mt19937 random(seed);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    // Which record a step changes and whether it adds (+1), changes (0) or
    // deletes (-1): adds while below the start's size, deletes while above
    // it. The journal is told the size the file will have.
    const auto plan = [&](const QString &path, int recordSize, int action) {
        const int count = int(kz::recordfile::count(path, recordSize));
        // Costs and appointments are numbered from 1, unlike the records of the book.
        const int number = 1 + int(random() % unsigned(std::max(count, 1)));
        // With 60 records a step other than a change deletes, which leaves 59, and the next such
        // step adds again. The list therefore swings between 59 and 60 and never runs empty.
        const int delta = action == 0 ? 0 : (count < kHouseholdRecords ? 1 : -1);
        // Opens the journal entry, so the caller has to do the planned save directly after the
        // call.
        journal.before(path, qsizetype(count + delta) * recordSize);
        return std::pair{number, delta};
    };
    for (int stamp = 1;; ++stamp) {
        // Drawn in each pass: one step in three is a change. For layouts the same number picks the
        // file, one time in three the cost layout and otherwise the book layout.
        const int action = int(random() % 3);
        switch (kind) {
        case HouseholdKind::Costs: {
            const auto [number, delta] = plan(df::costFilePath(), df::GeneralCostRecord::kSize, action);
            if (delta == 0)
                static_cast<void>(hh::changeCost(number, costRecord(stamp)));
            else if (delta > 0)
                static_cast<void>(df::AppendCostRecord(costRecord(stamp)));
            else
                static_cast<void>(hh::deleteCost(number));
            break;
        }
        case HouseholdKind::Appointments: {
            const auto [number, delta] = plan(df::appointmentFilePath(), df::AppointmentRecord::kSize, action);
            // With a number the appointment replaces that one, without a number it is added.
            if (delta == 0)
                static_cast<void>(hh::saveAppointment(appointmentRecord(stamp), number));
            else if (delta > 0)
                static_cast<void>(hh::saveAppointment(appointmentRecord(stamp)));
            else
                static_cast<void>(hh::deleteAppointment(number));
            break;
        }
        case HouseholdKind::Layouts: {
            const bool costs = action == 0;
            pr::PrintLayoutRecord &layout = costs ? pr::layoutState().CostLayout : pr::layoutState().BookLayout;
            // Read first, so the stored layout is the base and only the two fields set below
            // differ from it.
            static_cast<void>(costs ? pr::readCostLayout() : pr::readBookLayout(QStringLiteral("Strom")));
            // Has to begin with "Spalte ", the mark by which wellFormedLayout knows a whole
            // layout.
            layout.setFieldLabel(1, QStringLiteral("Spalte %1").arg(stamp));
            layout.setDataOffset(2, stamp % 500);
            // Both files have a fixed size, so old and new length are equal and a cut file fails
            // on its length alone.
            journal.before(costs ? pr::costLayoutPath() : pr::bookLayoutPath(QStringLiteral("Strom")),
                           costs ? pr::kCostLayoutFileSize : kBookLayoutSize);
            static_cast<void>(costs ? pr::saveCostLayout() : pr::saveBookLayout(QStringLiteral("Strom")));
            break;
        }
        }
        journal.after();
    }
}

// The start's files: 60 costs, 60 appointments and both layouts, from field values.
void writeHouseholdFiles(kz::test::TempFolder &dir)
{
    // The files of all kinds are written whichever kind is under test, because the check after
    // each start reads all four.
    QByteArray costs;
    QByteArray appointments;
    for (int i = 0; i < kHouseholdRecords; ++i) {
        costs += costRecord(i).bytes();
        appointments += appointmentRecord(i).bytes();
    }
    dir.write(QStringLiteral("daten/Allgemeine Kosten.kst"), costs);
    dir.write(QStringLiteral("daten/Termin.trm"), appointments);
    kz::printing::PrintLayoutRecord layout;
    layout.setFieldLabel(1, QStringLiteral("Spalte 0"));
    // Cut to the length of the cost layout's file, while the book layout below takes the whole
    // record.
    dir.write(QStringLiteral("daten/Allgemein_druck.ald"), layout.bytes().left(kz::printing::kCostLayoutFileSize));
    dir.write(QStringLiteral("daten/Strom.Ksd"), layout.bytes());
    dir.write(QStringLiteral("daten/Version.ver"),
              QByteArray(16, '\0') + QByteArray("\xBF\x02\0\0", 4) + QByteArray(148, '\0'));
}

// One run of kills for one kind: start the child, kill it, judge the file it was saving, then play
// the next start and read everything. The folder is carried from round to round, so each child
// starts on what the last kill left.
void killHouseholdSaves(HouseholdKind kind)
{
    kz::ui::ScriptedDialogs dialogs;
    kz::test::TempFolder dir;
    const QString folder = dir.path() + QStringLiteral("daten/");
    QDir().mkpath(folder);
    writeHouseholdFiles(dir);
    const QString journal = dir.file(QStringLiteral("journal.txt"));

    constexpr int kKills = 100;
    std::mt19937 random(20261227 + unsigned(kind));
    int cutSaves = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        QFile::remove(journal);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KZ_KILL_FOLDER"), folder);
        env.insert(QStringLiteral("KZ_KILL_JOURNAL"), journal);
        env.insert(QStringLiteral("KZ_KILL_SEED"), QString::number(random()));
        // HouseholdLoop skips itself without this variable, and the child would then count as one
        // that never got ready.
        env.insert(QStringLiteral("KZ_KILL_KIND"), QString::number(int(kind)));
        // Between 2 and just under 42 milliseconds after the ready line.
        ASSERT_TRUE(killChildAfter(QStringLiteral("KillChild.HouseholdLoop"), env, 2000 + random() % 40000));

        const auto files = householdFiles(kind);
        if (const std::optional<LastSave> last = lastSave(journal)) {
            const QByteArray now = fileBytes(folder + last->file);
            const bool old = now.size() == last->oldSize && sha(now) == last->oldSha;
            // The announced size alone isn't enough: the check that belongs to the file the
            // journal names has to agree as well.
            bool complete = now.size() == last->newSize;
            for (const auto &[name, whole] : files)
                if (name == last->file)
                    complete = complete && whole(now);
            EXPECT_TRUE(old || complete) << last->file.toStdString() << ": " << now.size() << " bytes";
            if (!last->finished)
                ++cutSaves;
        }
        // Done before the startup, so that nothing it does to the files can cover up damage from
        // the kill.
        for (const auto &[name, whole] : files)
            EXPECT_TRUE(whole(fileBytes(folder + name))) << name.toStdString();

        // The next start: no leftover copy, and every file reads.
        df::resetFileHelpers();
        kz::shell::resetShellState();
        kz::calculation::resetCalculationState();
        // Layouts are held in memory as well, and those of the last round must not stand in for
        // what is on the disk now.
        kz::printing::resetLayoutState();
        df::runDataStartup(folder);
        EXPECT_TRUE(leftovers(folder).isEmpty()) << leftovers(folder).join(u' ').toStdString();
        EXPECT_TRUE(kz::household::readCostFile().has_value());
        EXPECT_TRUE(kz::household::readAppointments().has_value());
        EXPECT_EQ(kz::printing::readCostLayout().status, kz::printing::LayoutFileResult::Status::Read);
        EXPECT_EQ(kz::printing::readBookLayout(QStringLiteral("Strom")).status,
                  kz::printing::LayoutFileResult::Status::Read);
        // Looked at once more, because the startup and the reads above may write to the folder and
        // must leave the files whole too.
        for (const auto &[name, whole] : files)
            EXPECT_TRUE(whole(fileBytes(folder + name))) << name.toStdString();
    }
    std::printf("%d kills, %d in the middle of a save\n", kKills, cutSaves);
    // Leaves no state behind that points into the temporary folder.
    df::resetFileHelpers();
    kz::shell::resetShellState();
    kz::calculation::resetCalculationState();
    kz::printing::resetLayoutState();
}

} // namespace

// Needs the kind as well as the folder, so an ordinary run of all tests skips it.
TEST(KillChild, HouseholdLoop)
{
    const QString folder = qEnvironmentVariable("KZ_KILL_FOLDER");
    if (folder.isEmpty() || !qEnvironmentVariableIsSet("KZ_KILL_KIND"))
        GTEST_SKIP() << "the child of the household kill tests";
    householdChildLoop(folder, qEnvironmentVariable("KZ_KILL_JOURNAL"), qEnvironmentVariableIntValue("KZ_KILL_SEED"),
                       HouseholdKind(qEnvironmentVariableIntValue("KZ_KILL_KIND")));
}

TEST(KilledHouseholdSaves, CostsAreOldOrNewAfterEveryKill)
{
    killHouseholdSaves(HouseholdKind::Costs);
}

TEST(KilledHouseholdSaves, AppointmentsAreOldOrNewAfterEveryKill)
{
    killHouseholdSaves(HouseholdKind::Appointments);
}

TEST(KilledHouseholdSaves, LayoutsAreOldOrNewAfterEveryKill)
{
    killHouseholdSaves(HouseholdKind::Layouts);
}
