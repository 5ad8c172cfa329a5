// SPDX-License-Identifier: GPL-3.0-or-later
// The program started in small damaged folders: whatever a file holds, or
// when a folder stands in its place, the start-up neither crashes nor hangs
// nor writes outside its own folder.
#include "support/temp_folder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

using kz::test::TempFolder;

// Builds small data folders byte by byte, damages each in one way and runs the real program in it
// as a separate process. The helpers write length-prefixed texts and 32-bit numbers into zeroed
// records, usualFolder() makes a sound folder from them, and damages() lists the changes that are
// applied on top. The test runs once per list index, asks the program to end after a few seconds
// and then checks its exit, the time taken and the surroundings of the data folder. This helper
// stores the length in one byte and the text after it: Haus at 84 puts 4 there and the letters at
// 85 to 88.
void putText(QByteArray &rec, int offset, const QByteArray &latin1)
{
    rec[offset] = char(latin1.size());
    rec.replace(offset + 1, latin1.size(), latin1);
}

// Lowest byte first, whatever the machine: 703 becomes BF 02 00 00. The cast to unsigned keeps the
// shift well defined for negative values, so -1 becomes four FF bytes.
void putInt32(QByteArray &rec, int offset, qint32 v)
{
    for (int i = 0; i < 4; ++i)
        rec[offset + i] = char((quint32(v) >> (8 * i)) & 0xFF);
}

// One record of 672 bytes; a book file is such records in a row. The reading is copied in the
// machine's own byte order, unlike the numbers, so it matches them on little-endian machines.
QByteArray month(const QByteArray &name, qint32 year, double reading)
{
    QByteArray r(672, '\0');
    putText(r, 0, name);
    putText(r, 90, "Strom");
    putInt32(r, 548, year);
    putInt32(r, 556, -1);
    r.replace(640, 8, QByteArray(reinterpret_cast<const char *>(&reading), 8));
    return r;
}

// The book field runs from 84 up to the extension at 110: one length byte and room for 25
// characters. A longer name runs into the extension.
QByteArray options(const QByteArray &book, const QByteArray &extension, const QByteArray &medium)
{
    QByteArray o(1248, '\0');
    putInt32(o, 0, 1); // the data screen on
    putInt32(o, 8, 1);
    putText(o, 84, book);
    putText(o, 110, extension);
    putText(o, 739, medium);
    return o;
}

QByteArray versionFile(qint32 version)
{
    QByteArray v(168, '\0');
    putInt32(v, 16, version);
    return v;
}

// A folder in use: Haus.Seg active, two months, version 703.
void usualFolder(const TempFolder &dir)
{
    dir.write(QStringLiteral("daten/Version.ver"), versionFile(703));
    dir.write(QStringLiteral("daten/Kolvanderig.Kfg"), options("Haus", ".Seg", "Strom"));
    dir.write(QStringLiteral("daten/Haus.Seg"), month("Januar", 2024, 100) + month("Februar", 2024, 180));
}

struct Damage
{
    // A bare pointer, so the text must outlive the list; the entries use string literals.
    const char *name;
    std::function<void(const TempFolder &)> apply;
};

// The files of a data folder the programs read at start or on the first screen.
const char *const kKinds[] = {
    "Kolvanderig.Kfg", "farben.frb",     "Version.ver",           "Datenbild.dtb",      "Daten.cfg",
    "Drucker.drk",     "Haus.Seg",       "Haus.Sts",              "Haus.Stm",           "Termin.trm",
    "Strom.Efk",       "Strom.Ese",      "Strom.dsp",             "Allgemeine Kosten.kst", "Energierechner.enr",
    "allg_menue.alm",  "Styledat.txt",   "farb.txt",
};

// Each of the 18 file kinds gives two entries, first an empty file and then a folder in its place,
// followed by the special cases from index 36 on. The index is the test parameter, so inserting an
// entry renumbers those after it.
std::vector<Damage> damages()
{
    std::vector<Damage> all;
    for (const char *kind : kKinds) {
        const QString file = QStringLiteral("daten/") + QString::fromLatin1(kind);
        // The name is captured by value, because the function runs long after this loop has ended.
        all.push_back({kind, [file](const TempFolder &dir) {
                           QFile::remove(dir.file(file));
                           dir.write(file, {});
                       }});
        all.push_back({kind, [file](const TempFolder &dir) {
                           // A folder cannot be made where a file of that name stands, so the file
                           // goes first. For kinds the usual folder lacks, the removal simply does
                           // nothing.
                           QFile::remove(dir.file(file));
                           QDir().mkpath(dir.file(file));
                       }});
    }
    // Adding one to 2147483647 overflows a 32-bit number, so a loop or sum over years meets the
    // limit here. The first month remains ordinary.
    all.push_back({"year 2147483647", [](const TempFolder &dir) {
                       dir.write(QStringLiteral("daten/Haus.Seg"),
                                 month("Januar", 2024, 1) + month("Mai", 2147483647, 2) + month("Juni", 1050599, 3));
                   }});
    all.push_back({"lettering size INT_MIN", [](const TempFolder &dir) {
                       QByteArray colours(1500, '\0');
                       // Written as a subtraction because 2147483648 does not fit an int, so its
                       // negation would not be an int constant. The lowest value also has no
                       // positive counterpart.
                       putInt32(colours, 1272, -2147483647 - 1);
                       putText(colours, 1395, "Arial");
                       dir.write(QStringLiteral("daten/farben.frb"), colours);
                   }});
    all.push_back({"medium climbing out", [](const TempFolder &dir) {
                       dir.write(QStringLiteral("daten/Haus.Xeg"), {});
                       // Seen from daten, this medium with .Ese added names escape/M.Ese, the file
                       // the test places outside and checks afterwards.
                       dir.write(QStringLiteral("daten/Kolvanderig.Kfg"), options("Haus", ".Xeg", "../escape/M"));
                   }});
    all.push_back({"old layout at version 703", [](const TempFolder &dir) {
                       // Two records of 232 bytes make 464, which is not a multiple of the
                       // 672-byte month record, while Version.ver still says 703.
                       QByteArray old(232, '\0');
                       putText(old, 0, "Januar");
                       putInt32(old, 208, 2001);
                       dir.write(QStringLiteral("daten/Haus.Seg"), old + old);
                   }});
    all.push_back({"active book name too long", [](const TempFolder &dir) {
                       dir.write(QStringLiteral("daten/Ferienwohnung am Bergsee 1.Seg"), month("Januar", 2024, 1));
                       // The name has 26 characters, one more than fits. Its last one lands on
                       // offset 110 and is then overwritten by the length byte of the extension,
                       // while the name's own length byte still says 26.
                       dir.write(QStringLiteral("daten/Kolvanderig.Kfg"),
                                 options("Ferienwohnung am Bergsee 1", ".Seg", "Strom"));
                   }});
    all.push_back({"copy of a cut save", [](const TempFolder &dir) {
                       dir.write(QStringLiteral("daten/Haus.Seg.zqqJNE"), month("Januar", 2024, 1));
                   }});
    all.push_back({"options cut short", [](const TempFolder &dir) {
                       // 200 bytes keep the book and the extension but end well before the medium
                       // at 739.
                       dir.write(QStringLiteral("daten/Kolvanderig.Kfg"), options("Haus", ".Seg", "Strom").left(200));
                   }});
    all.push_back({"length bytes above capacity", [](const TempFolder &dir) {
                       // The texts stay as they were and just their length bytes become 255. Read
                       // literally, the book name would run from 85 to 339, across the extension
                       // and far beyond.
                       QByteArray o = options("Haus", ".Seg", "Strom");
                       for (const int at : {84, 110, 739, 241})
                           o[at] = char(0xFF);
                       dir.write(QStringLiteral("daten/Kolvanderig.Kfg"), o);
                   }});
    all.push_back({"extreme numbers", [](const TempFolder &dir) {
                       QByteArray o = options("Haus", ".Seg", "Strom");
                       // Offsets divisible by 8 get the lowest number, those between them the
                       // highest. The loop stops before 84, so the book, extension and medium
                       // remain readable and the start-up gets as far as using the numbers.
                       for (int at = 0; at + 4 <= 84; at += 4)
                           putInt32(o, at, at % 8 ? 2147483647 : -2147483647 - 1);
                       dir.write(QStringLiteral("daten/Kolvanderig.Kfg"), o);
                       QByteArray printer(416, '\0');
                       for (int at = 0; at + 4 <= 416; at += 4)
                           putInt32(printer, at, 2147483647);
                       dir.write(QStringLiteral("daten/Drucker.drk"), printer);
                   }});
    return all;
}

class DamagedFolder : public ::testing::TestWithParam<int>
{
};

} // namespace

TEST_P(DamagedFolder, StartsWithoutCrashHangOrWriteOutside)
{
    // Copied, not referenced: the list returned by damages() is gone at the end of this statement.
    const Damage damage = damages().at(std::size_t(GetParam()));
    SCOPED_TRACE(damage.name);
    TempFolder dir;
    QDir(dir.path()).mkdir(QStringLiteral("daten"));
    QDir(dir.path()).mkdir(QStringLiteral("escape"));
    dir.write(QStringLiteral("escape/M.Ese"), "outside");
    usualFolder(dir);
    // Comes after the usual folder, because the damages overwrite or remove files that it wrote.
    damage.apply(dir);
    // Taken before the program is copied into daten, so the comparison at the end relies on
    // entries() leaving out what lies inside that folder.
    const QStringList outsideBefore = dir.entries();

    const QString program = dir.file(QStringLiteral("daten/Kolvanderig"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KZ_PROGRAM_PATH), program));
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    QProcess p;
    // The program lies in daten but works from the folder above, so a file written relative to the
    // working directory would show up as a new entry.
    p.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the program run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, {});
    ASSERT_TRUE(p.waitForStarted(30000));
    // The start-up has its seconds; a program still busy after them would
    // not end when asked.
    p.waitForFinished(3000);
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(15000)) << "still running after the request to end";
    // A crash, or a program that the signal itself ends on Unix, does not count as a normal exit:
    // the request has to lead to an orderly end with code 0.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The clock also covers the launch. The two waits take at most 18 seconds together, which
    // leaves about 2 for everything else.
    EXPECT_LT(clock.elapsed(), 20000);

    EXPECT_EQ(dir.entries(), outsideBefore);
    EXPECT_EQ(dir.read(QStringLiteral("escape/M.Ese")), QByteArray("outside"));
    // Catches a new file beside M.Ese, which the check of its content would miss.
    EXPECT_EQ(QDir(dir.file(QStringLiteral("escape"))).entryList(QDir::Files), QStringList{QStringLiteral("M.Ese")});
}

INSTANTIATE_TEST_SUITE_P(Program, DamagedFolder, ::testing::Range(0, int(damages().size())),
                         [](const ::testing::TestParamInfo<int> &param) {
                             // Test names may hold just letters, digits and underscores, so other
                             // characters are replaced: index 36 becomes 36_year_2147483647. The
                             // number in front keeps the names apart, since each file kind occurs
                             // twice. The cast is needed because isalnum() is undefined for
                             // negative values.
                             std::string name = std::to_string(param.param) + "_";
                             for (const char c : std::string(damages().at(std::size_t(param.param)).name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
