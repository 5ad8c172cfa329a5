// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/record_file.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kz;
using kz::test::hex;

namespace {

// Checks reading, editing and copying files made of equally long records, using real files in a
// temporary folder. Most tests put known bytes on disk, call one of the free functions with a path
// and a record size, then compare the result and the bytes left behind. Fault hooks, shared by the
// whole process, make reads, writes or flushes fail on demand, and the fixture clears them after
// each test. The common thread is that a refused or failed edit leaves the old file as it was,
// adds no extra file, and reports a German text with the cause.
constexpr int kSize = 4;

class RecordFile : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The hooks are not part of the fixture object, so one left set would make file accesses
        // fail in later tests. Some of them also capture local variables of a test that has ended
        // by now.
        recordfile::setWriteFaultHook({});
        recordfile::setFlushFaultHook({});
        recordfile::setReadFaultHook({});
    }

    // Three records "A1A1A1A1", "B2..", "C3.." and two stray bytes behind them.
    void writeThreeAndAPartial() { folder.write(name, hex("A1A1A1A1 B2B2B2B2 C3C3C3C3 EEEE")); }
    QString path() const { return folder.file(name); }
    QByteArray onDisk() const { return folder.read(name); }

    kz::test::TempFolder folder;
    const QString name = QStringLiteral("Buch.dat");
};

TEST_F(RecordFile, ReadAllIgnoresATrailingPartialRecord)
{
    writeThreeAndAPartial();
    const auto records = recordfile::readAll(path(), kSize);
    ASSERT_TRUE(records);
    EXPECT_EQ(*records, (QList<QByteArray>{hex("A1A1A1A1"), hex("B2B2B2B2"), hex("C3C3C3C3")}));
    // The file has 14 bytes, and 14 / 4 gives 3 whole records. The two stray bytes neither count
    // as a record nor make the read fail.
    EXPECT_EQ(recordfile::count(path(), kSize), 3);
    EXPECT_EQ(recordfile::readOne(path(), kSize, 2), hex("C3C3C3C3"));
    EXPECT_FALSE(recordfile::readOne(path(), kSize, 3)); // the partial one
    EXPECT_FALSE(recordfile::readOne(path(), kSize, -1));
}

TEST_F(RecordFile, RecordsReadInBlocksComeWholeAndInOrder)
{
    // 250 records of 672 bytes span three 64 KiB blocks; 100 stray bytes follow.
    constexpr int kBook = 672;
    QByteArray bytes;
    // 250 is below 256, so each record is filled with a byte value of its own, and a swapped,
    // repeated or shifted record would show up. A 64 KiB block holds 97 whole records and part of
    // another, since 97 * 672 is 65184, so the reader has to cope with a record at a block's edge.
    for (int i = 0; i < 250; ++i)
        bytes += QByteArray(kBook, char(i));
    bytes += QByteArray(100, 'x');
    folder.write(name, bytes);
    QList<QByteArray> taken;
    // The callback gets a bare pointer, so each record is copied at once and the later checks do
    // not need the reader's buffer to stay valid.
    ASSERT_TRUE(
        recordfile::readRecords(path(), kBook, [&taken](const char *r) { taken.append(QByteArray(r, kBook)); }));
    ASSERT_EQ(taken.size(), 250);
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(taken[i], QByteArray(kBook, char(i))) << i;

    // Missing, a folder, refused by the read hook, or no record size: nothing taken.
    int calls = 0;
    // One counter serves all the refused calls below, so a single record handed out by any of them
    // would show in the final check.
    const auto count = [&calls](const char *) { ++calls; };
    EXPECT_FALSE(recordfile::readRecords(folder.file(QStringLiteral("Fehlt.dat")), kBook, count));
    EXPECT_FALSE(recordfile::readRecords(folder.path(), kBook, count));
    EXPECT_FALSE(recordfile::readRecords(path(), 0, count));
    // A hook that returns true makes the read of the path it is given fail.
    recordfile::setReadFaultHook([](const QString &) { return true; });
    EXPECT_FALSE(recordfile::readRecords(path(), kBook, count));
    EXPECT_EQ(calls, 0);
}

TEST_F(RecordFile, MissingFileOrFolderReadsAsNothing)
{
    EXPECT_FALSE(recordfile::exists(path()));
    EXPECT_FALSE(recordfile::readAll(path(), kSize));
    EXPECT_FALSE(recordfile::readBytes(path()));
    // The count is -1 when nothing can be read, which keeps a missing file apart from an existing
    // one with 0 records.
    EXPECT_EQ(recordfile::count(path(), kSize), -1);
    EXPECT_FALSE(recordfile::readAll(folder.path(), kSize));
    EXPECT_EQ(recordfile::count(folder.path(), kSize), -1);
    EXPECT_FALSE(recordfile::exists(folder.path()));
}

TEST_F(RecordFile, EditsKeepEveryOtherByte)
{
    // Each case starts from the same three records and two stray bytes. The expected text shows
    // where the new record lands and what becomes of the stray bytes.
    struct Case
    {
        const char *what;
        std::function<recordfile::WriteResult(const QString &)> edit;
        const char *expected;
    };
    // Inserting at 3 and appending both put the record behind the last one, but the insert pushes
    // EEEE further back while the append takes its place. Overwriting at 3, one past the last
    // record, acts like an append. Cutting to 1 record drops the stray bytes too, whereas cutting
    // to 9 asks for more than is there and changes nothing.
    const Case cases[] = {
        {"insert first", [](const QString &p) { return recordfile::insert(p, kSize, 0, hex("01020304")); },
         "01020304 A1A1A1A1 B2B2B2B2 C3C3C3C3 EEEE"},
        {"insert middle", [](const QString &p) { return recordfile::insert(p, kSize, 2, hex("01020304")); },
         "A1A1A1A1 B2B2B2B2 01020304 C3C3C3C3 EEEE"},
        {"insert behind last", [](const QString &p) { return recordfile::insert(p, kSize, 3, hex("01020304")); },
         "A1A1A1A1 B2B2B2B2 C3C3C3C3 01020304 EEEE"},
        {"append", [](const QString &p) { return recordfile::append(p, kSize, hex("01020304")); },
         "A1A1A1A1 B2B2B2B2 C3C3C3C3 01020304"},
        {"overwrite first", [](const QString &p) { return recordfile::overwrite(p, kSize, 0, hex("01020304")); },
         "01020304 B2B2B2B2 C3C3C3C3 EEEE"},
        {"overwrite behind last", [](const QString &p) { return recordfile::overwrite(p, kSize, 3, hex("01020304")); },
         "A1A1A1A1 B2B2B2B2 C3C3C3C3 01020304"},
        {"remove middle", [](const QString &p) { return recordfile::remove(p, kSize, 1); }, "A1A1A1A1 C3C3C3C3 EEEE"},
        {"truncate", [](const QString &p) { return recordfile::truncate(p, kSize, 1); }, "A1A1A1A1"},
        {"truncate beyond", [](const QString &p) { return recordfile::truncate(p, kSize, 9); },
         "A1A1A1A1 B2B2B2B2 C3C3C3C3 EEEE"},
        {"write all",
         [](const QString &p) {
             return recordfile::writeAll(p, {hex("0A0B0C0D"), hex("01020304")});
         },
         "0A0B0C0D 01020304"},
        {"write nothing", [](const QString &p) { return recordfile::writeAll(p, {}); }, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The file is written anew for each case, because the edit before has changed it.
        writeThreeAndAPartial();
        const auto result = c.edit(path());
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(onDisk(), hex(c.expected));
        EXPECT_EQ(folder.entries(), QStringList{name}); // no temporary file left behind
    }
}

TEST_F(RecordFile, OverwriteOfTheFirstRecordKeepsTheLength)
{
    folder.write(name, hex("A1A1A1A1 B2B2B2B2"));
    ASSERT_TRUE(recordfile::overwrite(path(), kSize, 0, hex("01020304")));
    EXPECT_EQ(onDisk(), hex("01020304 B2B2B2B2"));
}

TEST_F(RecordFile, MissingFileIsEmptyForInsertAndAppend)
{
    // A missing file counts as having 0 records, so 0 is a valid place to insert and the file is
    // created. The append then finds one record and adds the second at byte 4.
    ASSERT_TRUE(recordfile::insert(path(), kSize, 0, hex("01020304")));
    ASSERT_TRUE(recordfile::append(path(), kSize, hex("05060708")));
    EXPECT_EQ(onDisk(), hex("01020304 05060708"));
    ASSERT_TRUE(recordfile::writeBytes(folder.file(QStringLiteral("Neu.dat")), hex("FF")));
    EXPECT_EQ(folder.read(QStringLiteral("Neu.dat")), hex("FF"));
}

TEST_F(RecordFile, MissingFileIsRefusedForOverwriteRemoveAndTruncate)
{
    // These three need a file that exists. Even cutting to 0 records is refused, although the
    // outcome would be an empty file, and none of the calls may create one.
    for (const auto &result : {recordfile::overwrite(path(), kSize, 0, hex("01020304")),
                               recordfile::remove(path(), kSize, 0), recordfile::truncate(path(), kSize, 0)}) {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, QStringLiteral("Die Datei \"Buch.dat\" konnte nicht geschrieben werden.\n"
                                               "Die Datei ist nicht vorhanden."));
    }
    EXPECT_FALSE(folder.exists(name));
}

TEST_F(RecordFile, BadRecordNumberOrSizeChangesNothing)
{
    writeThreeAndAPartial();
    // With 3 records, insert and overwrite accept numbers 0 to 3, so 4 is the first one refused
    // because it would leave a gap. Remove needs a record that is there and already refuses 3.
    // Data of 3 or 5 bytes does not fit the record size of 4 and is reported with the same text as
    // a bad number.
    const recordfile::WriteResult results[] = {
        recordfile::insert(path(), kSize, 4, hex("01020304")),
        recordfile::insert(path(), kSize, -1, hex("01020304")),
        recordfile::insert(path(), kSize, 0, hex("010203")),
        recordfile::append(path(), kSize, hex("0102030405")),
        recordfile::overwrite(path(), kSize, 4, hex("01020304")),
        recordfile::remove(path(), kSize, 3),
        recordfile::remove(path(), kSize, -1),
        recordfile::truncate(path(), kSize, -1),
    };
    for (const auto &result : results) {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, QStringLiteral("Die Datei \"Buch.dat\" konnte nicht geschrieben werden.\n"
                                               "Die Datensatznummer liegt außerhalb der Datei."));
    }
    EXPECT_EQ(onDisk(), hex("A1A1A1A1 B2B2B2B2 C3C3C3C3 EEEE"));
}

// A zero or negative size is caught before any arithmetic with it. The readers answer as they do
// for an unreadable file, and the edits report a text of their own about the record length.
TEST_F(RecordFile, RecordSizeOfZeroIsRefusedNotDividedBy)
{
    writeThreeAndAPartial();
    EXPECT_FALSE(recordfile::readAll(path(), 0));
    EXPECT_FALSE(recordfile::readOne(path(), 0, 0));
    EXPECT_EQ(recordfile::count(path(), 0), -1);
    const auto result = recordfile::truncate(path(), 0, 0);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.endsWith(QStringLiteral("Die Datensatzlänge ist ungültig.")));
    // The empty data and the number 0 raise no objection of their own that matters here: the size
    // of -4 alone must be enough for a refusal.
    EXPECT_FALSE(recordfile::insert(path(), -4, 0, {}).ok);
    EXPECT_EQ(onDisk(), hex("A1A1A1A1 B2B2B2B2 C3C3C3C3 EEEE"));
}

TEST_F(RecordFile, FailedWriteLeavesTheOldFileByteIdentical)
{
    writeThreeAndAPartial();
    const QByteArray before = onDisk();
    QStringList asked;
    // The hook notes each path it is asked about and returns true to make that write fail. It
    // matches on the file name, so writes to other files go through.
    recordfile::setWriteFaultHook([&](const QString &p) {
        asked << p;
        return p.endsWith(QStringLiteral("Buch.dat"));
    });
    // All seven writes run while this array is built. As each one fails, the next still finds the
    // unchanged file, and the checks can follow in one go.
    const recordfile::WriteResult results[] = {
        recordfile::insert(path(), kSize, 1, hex("01020304")),
        recordfile::append(path(), kSize, hex("01020304")),
        recordfile::overwrite(path(), kSize, 0, hex("01020304")),
        recordfile::remove(path(), kSize, 0),
        recordfile::truncate(path(), kSize, 0),
        recordfile::writeAll(path(), {}),
        recordfile::writeBytes(path(), hex("00")),
    };
    for (const auto &result : results) {
        EXPECT_FALSE(result.ok);
        // The conversion to bool must agree with the ok field, since other tests pass the result
        // straight to ASSERT_TRUE.
        EXPECT_FALSE(bool(result));
        EXPECT_EQ(result.error,
                  QStringLiteral("Die Datei \"Buch.dat\" konnte nicht geschrieben werden.\nSchreibfehler."));
    }
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(folder.entries(), QStringList{name});
    // Seven writes lead to seven questions, so each one asks the hook exactly once and none gets
    // past it.
    EXPECT_EQ(asked.size(), 7);

    // Other files are not touched by the hook.
    EXPECT_TRUE(recordfile::writeBytes(folder.file(QStringLiteral("Andere.dat")), hex("01")));
}

TEST_F(RecordFile, AWriteThatFailsAtTheFlushKeepsTheOldFileAndSaysTheDiskIsFull)
{
    writeThreeAndAPartial();
    const QByteArray before = onDisk();
    // This hook lets the write begin and fails it when the data is flushed, the point where a full
    // disk may first show. The error text therefore differs from that of the write hook.
    recordfile::setFlushFaultHook([](const QString &p) { return p.endsWith(QStringLiteral("Buch.dat")); });
    const struct
    {
        const char *what;
        recordfile::WriteResult result;
    } cases[] = {
        {"insert", recordfile::insert(path(), kSize, 1, hex("01020304"))},
        {"append", recordfile::append(path(), kSize, hex("01020304"))},
        {"overwrite", recordfile::overwrite(path(), kSize, 0, hex("01020304"))},
        {"remove", recordfile::remove(path(), kSize, 0)},
        {"truncate", recordfile::truncate(path(), kSize, 0)},
        {"all records", recordfile::writeAll(path(), {hex("01020304")})},
        {"bytes", recordfile::writeBytes(path(), hex("00"))},
        {"bytes unless same", recordfile::writeBytesUnlessSame(path(), hex("00"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.result.ok);
        EXPECT_EQ(c.result.error,
                  QStringLiteral("Die Datei \"Buch.dat\" konnte nicht geschrieben werden.\nDer Datenträger ist voll."));
        // cause() gives only the reason, without the leading sentence that names the file.
        EXPECT_EQ(c.result.cause(), QStringLiteral("Der Datenträger ist voll."));
    }
    EXPECT_EQ(onDisk(), before);
    // No half-written copy is left beside it.
    EXPECT_EQ(folder.entries(), QStringList{name});
}

TEST_F(RecordFile, ASaveOfTheBytesAlreadyThereWritesNothing)
{
    // Every write that is tried fails and is counted.
    int tried = 0;
    // The increment makes the comparison true on each call, so the hook counts the attempt and
    // fails it in one expression.
    recordfile::setWriteFaultHook([&tried](const QString &) { return ++tried > 0; });
    struct Case
    {
        const char *what;
        QByteArray before; // empty: no file
        QByteArray saved;
        bool written;
    };
    // The third case begins with the very bytes on disk and is only longer, so comparing the
    // common start is not enough: the lengths have to match too.
    const Case cases[] = {
        {"same bytes", hex("A1A1A1A1 B2B2"), hex("A1A1A1A1 B2B2"), false},
        {"one byte other", hex("A1A1A1A1 B2B2"), hex("A1A1A1A1 B2B3"), true},
        {"same start, longer", hex("A1A1A1A1"), hex("A1A1A1A1 B2B2"), true},
        {"no file", {}, hex("A1A1A1A1"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The file of the case before must go first, or the case without a file would find one.
        QFile::remove(path());
        if (!c.before.isEmpty())
            folder.write(name, c.before);
        tried = 0;
        const recordfile::WriteResult result = recordfile::writeBytesUnlessSame(path(), c.saved);
        EXPECT_EQ(tried, c.written ? 1 : 0);
        EXPECT_EQ(result.ok, !c.written); // the tried writes fail
        // A failed write must not leave a new file where there was none.
        EXPECT_EQ(QFile::exists(path()), !c.before.isEmpty());
    }
}

TEST_F(RecordFile, FailedReadIsAnUnreadableFileAndNoEditWrites)
{
    writeThreeAndAPartial();
    const QByteArray before = onDisk();
    // The file exists and is intact, but reading it fails. It must not pass for a missing or empty
    // file.
    recordfile::setReadFaultHook([](const QString &p) { return p.endsWith(QStringLiteral("Buch.dat")); });
    EXPECT_FALSE(recordfile::readBytes(path()));
    EXPECT_FALSE(recordfile::readAll(path(), kSize));
    EXPECT_FALSE(recordfile::readOne(path(), kSize, 0));
    EXPECT_EQ(recordfile::count(path(), kSize), -1);
    // An append has to know the present content. If it took the failed read for an empty file, it
    // would replace three records with one, so it must stop and name the read as the cause.
    const auto edited = recordfile::append(path(), kSize, hex("01020304"));
    EXPECT_FALSE(edited.ok);
    EXPECT_EQ(edited.error,
              QStringLiteral("Die Datei \"Buch.dat\" konnte nicht geschrieben werden.\nDie Datei ist nicht lesbar."));
    EXPECT_EQ(onDisk(), before);

    // Other files are read as ever.
    folder.write(QStringLiteral("Andere.dat"), hex("01020304"));
    EXPECT_EQ(recordfile::count(folder.file(QStringLiteral("Andere.dat")), kSize), 1);
}

TEST_F(RecordFile, WriteIntoAMissingFolderFailsWithAGermanText)
{
    const QString inMissing = folder.path() + QStringLiteral("fehlt/Buch.dat");
    const auto result = recordfile::writeBytes(inMissing, hex("01"));
    EXPECT_FALSE(result.ok);
    // The cause in German, never the system's English text.
    EXPECT_EQ(result.error, QStringLiteral("Die Datei \"Buch.dat\" konnte nicht geschrieben werden.\n"
                                           "Der Ordner der Datei ist nicht vorhanden."));
    // The write must not create the missing folder on its own.
    EXPECT_FALSE(QDir(folder.path()).exists(QStringLiteral("fehlt")));
}

TEST_F(RecordFile, AFailedWriteNamesItsCauseFromOneTable)
{
    folder.write(name, hex("01"));
    QFile::setPermissions(path(), QFile::ReadOwner);
    // The permission was just taken away, but a superuser may write all the same. The expected
    // text of the last case follows what the system reports here.
    const bool readOnlyShows = !QFileInfo(path()).isWritable(); // not for a superuser
    const struct
    {
        const char *caseName;
        QFileDevice::FileError error;
        QString path;
        QString text;
    } cases[] = {
        {"disk full", QFileDevice::ResourceError, path(), QStringLiteral("Der Datenträger ist voll.")},
        {"folder missing", QFileDevice::OpenError, folder.path() + QStringLiteral("fehlt/x.dat"),
         QStringLiteral("Der Ordner der Datei ist nicht vorhanden.")},
        {"permissions", QFileDevice::PermissionsError, folder.file(QStringLiteral("neu.dat")),
         QStringLiteral("Es fehlt die Berechtigung, in diesen Ordner zu schreiben.")},
        {"anything else", QFileDevice::WriteError, folder.file(QStringLiteral("neu.dat")),
         QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten.")},
        {"read-only file", QFileDevice::OpenError, path(),
         readOnlyShows ? QStringLiteral("Die Datei ist schreibgeschützt.")
                       : QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten.")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(recordfile::writeCauseText(recordfile::writeCauseOf(c.error, c.path)), c.text) << c.caseName;
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
}

// A copy arrives byte for byte whichever way it is made: in the kernel, or
// by reads and writes where the source's size is unknown or it lies on
// another file system.
TEST_F(RecordFile, ACopyArrivesByteForByteFromEverySource)
{
    // The size of 614417 bytes is no multiple of 64 KiB, so a copy made in blocks of that size
    // ends with a partial one. The array starts uninitialised and is filled completely by the
    // loop.
    QByteArray blocks(600 * 1024 + 17, Qt::Uninitialized);
    // The values repeat every 251 bytes, a prime that divides no power of two. A block of such a
    // size that was skipped, repeated or swapped would therefore not match the bytes expected at
    // its place.
    for (qsizetype i = 0; i < blocks.size(); ++i)
        blocks[i] = char(i * 7 % 251);
    folder.write(QStringLiteral("gross.dat"), blocks);
    folder.write(QStringLiteral("leer.dat"), {});
    // On Linux this folder usually lies in memory, on a file system other than that of the
    // temporary folder. Where it cannot be used, the case is skipped further down.
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/kz-copy-XXXXXX"));
    if (elsewhere.isValid()) {
        QFile other(elsewhere.filePath(QStringLiteral("anderswo.dat")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        // The file object ends with this block, which flushes and closes it before the copy reads
        // the data.
        other.write(blocks);
    }
    // The kernel reports a size of 0 for this file although reading it yields text. A copy that
    // went by the size would come out empty.
    QFile sizeless(QStringLiteral("/proc/version"));
    ASSERT_TRUE(sizeless.open(QIODevice::ReadOnly));
    const QByteArray version = sizeless.readAll();
    ASSERT_FALSE(version.isEmpty());

    const struct
    {
        const char *caseName;
        QString from;
        QByteArray bytes;
    } cases[] = {
        {"several blocks", folder.file(QStringLiteral("gross.dat")), blocks},
        {"empty", folder.file(QStringLiteral("leer.dat")), {}},
        {"size unknown", sizeless.fileName(), version},
        {"other file system", elsewhere.filePath(QStringLiteral("anderswo.dat")), blocks},
    };
    int n = 0;
    for (const auto &c : cases) {
        if (!QFileInfo::exists(c.from))
            continue; // no second file system here
        // The counter gives each copy a fresh name, so no case meets a target left by an earlier
        // one.
        const QString to = folder.file(QStringLiteral("kopie%1.dat").arg(++n));
        ASSERT_TRUE(recordfile::copyToNewFile(c.from, to)) << c.caseName;
        EXPECT_EQ(folder.read(QFileInfo(to).fileName()), c.bytes) << c.caseName;
    }
}

} // namespace
