// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/file_helpers.h"
#include "datafiles/old_format.h"
#include "platform/record_file.h"
#include "support/temp_folder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <bit>

using namespace kz::datafiles;

namespace {

// Record bytes placed by hand at their offsets.
class Bytes
{
public:
    // The fill value stays visible in each byte that no later call sets, which is how the padding
    // between fields gets its content.
    Bytes(int size, char fill) : b(size, fill) {}
    Bytes &text(int at, int capacity, const QByteArray &cp1252)
    {
        // A stored text: length, the letters, and an undefined tail.
        b[at] = char(cp1252.size());
        // Each replacement has the length of what it replaces, so the buffer keeps its size. The
        // text must not be longer than the capacity. A field takes capacity + 1 bytes: text(0, 15,
        // ...) covers bytes 0 to 15 and the next field starts at 16.
        b.replace(at + 1, cp1252.size(), cp1252);
        b.replace(at + 1 + cp1252.size(), capacity - cp1252.size(), QByteArray(capacity - cp1252.size(), tail));
        return *this;
    }
    // bit_cast keeps the bit pattern of negative numbers, so -1 is stored as four bytes of FF.
    Bytes &int32(int at, std::int32_t v) { return put(at, std::bit_cast<std::uint32_t>(v), 4); }
    Bytes &dbl(int at, double v) { return put(at, std::bit_cast<std::uint64_t>(v), 8); }
    // Read when text() runs, so it has to be set before the first text is placed.
    char tail = '\0';
    QByteArray b;

private:
    Bytes &put(int at, std::uint64_t v, int width)
    {
        // Writes the lowest byte first by shifting, so the files come out little-endian on any
        // machine: 2000 is stored as D0 07 00 00.
        for (int i = 0; i < width; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
        return *this;
    }
};

// The names are CP1252 bytes as in the files, with the umlaut as the single byte E4. In UTF-8
// "März" would take five bytes and its stored length would be wrong.
const QByteArray kMonths[] = {"Januar", "Februar", "M\xE4rz",   "April",   "Mai",      "Juni",
                              "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// The values of month i of a fixture book.
struct OldMonth
{
    explicit OldMonth(int index) : i(index) {}
    int i;
    // Month and year follow from the index: i = 29 gives "Juni" of 2002.
    QByteArray month() const { return kMonths[i % 12]; }
    std::int32_t year() const { return 2000 + i / 12; }
    QByteArray n() const { return QByteArray::number(i); }
    // Long enough to be cut at the old capacity of 40.
    QByteArray comment() const { return "Z\xE4hler m\xFCssen " + n() + QByteArray(25, 'x'); }
    // Differs for each record, 1000, 1037, 1074 and so on, so a reading that lands in the wrong
    // record shows.
    std::int32_t reading() const { return 1000 + 37 * i; }
};

// Old record with garbage in every tail and every padding byte.
QByteArray oldRecord(const OldMonth &m, std::int32_t year)
{
    Bytes r(232, '\xEE');
    // Tail and padding get different garbage, so a byte carried over by mistake tells where it
    // came from.
    r.tail = '\xAA';
    // The year is a parameter of its own so that a record can carry a wrong one. Bytes 142, 143,
    // 206, 207 and 228 to 231 belong to no field and keep the fill value. From i = 10 on the
    // comment has 41 bytes and loses its last letter.
    r.text(0, 15, m.month())
        .text(16, 15, "T1-" + m.n())
        .text(32, 15, "T2-" + m.n())
        .text(48, 20, "Dritter " + m.n())
        .text(69, 20, "Lieferant " + m.n())
        .text(90, 10, "Strom")
        .text(101, 40, m.comment().left(40))
        .dbl(144, m.i + 0.5)
        .dbl(152, m.i + 0.25)
        .dbl(160, m.i + 0.125)
        .dbl(168, m.i + 0.0625)
        .dbl(176, -(m.i + 0.75))
        .text(184, 10, "01.02.2003")
        .text(195, 10, "04.05.2006")
        .int32(208, year)
        .int32(212, m.reading())
        .int32(216, m.i == 0 ? -1 : 0)
        .int32(220, 7 * m.i)
        .int32(224, -m.i);
    return r.b;
}

// The same month as the converted record must look: every other byte zero.
QByteArray newRecord(const OldMonth &m, bool legacyReading)
{
    Bytes r(672, '\0');
    // Two text fields are wider than in the old record, 30 instead of 10 and 250 instead of 40,
    // which moves the numbers behind them: the first double goes from 144 to 472, the year from
    // 208 to 548. The zero tail demands that none of the old garbage comes along.
    r.text(0, 15, m.month())
        .text(16, 15, "T1-" + m.n())
        .text(32, 15, "T2-" + m.n())
        .text(48, 20, "Dritter " + m.n())
        .text(69, 20, "Lieferant " + m.n())
        .text(90, 30, "Strom")
        .text(214, 250, m.comment().left(40))
        .dbl(472, m.i + 0.5)
        .dbl(480, m.i + 0.25)
        .dbl(488, m.i + 0.125)
        .dbl(496, m.i + 0.0625)
        .dbl(504, -(m.i + 0.75))
        .text(512, 10, "01.02.2003")
        .text(523, 10, "04.05.2006")
        .int32(548, m.year())
        .int32(556, m.i == 0 ? -1 : 0)
        .int32(560, 7 * m.i)
        .int32(564, -m.i);
    // The reading goes to one of two places, as a 32-bit integer at 552 or as a double at 584. The
    // other place stays zero, so writing both would fail the comparison.
    if (legacyReading)
        r.int32(552, m.reading());
    else
        r.dbl(584, m.reading());
    return r.b;
}

QByteArray oldBook(int records, int implausibleAt = -1)
{
    QByteArray book;
    // The default of -1 matches no index and leaves all years plausible; oldBook(5, 3) gives the
    // fourth record the year 1850.
    for (int i = 0; i < records; ++i)
        book.append(oldRecord(OldMonth(i), i == implausibleAt ? 1850 : OldMonth(i).year()));
    return book;
}

QByteArray convertedBook(int records, bool legacyReading)
{
    QByteArray book;
    for (int i = 0; i < records; ++i)
        book.append(newRecord(OldMonth(i), legacyReading));
    return book;
}

// A book already in the current layout: month names and years in place.
QByteArray currentBook(int records)
{
    QByteArray book;
    for (int i = 0; i < records; ++i) {
        const OldMonth m(i);
        // The double at 640 lies where newRecord puts nothing, so a current book that was
        // converted by mistake would lose it.
        book.append(Bytes(672, '\0').text(0, 15, m.month()).int32(548, m.year()).dbl(640, 100.0 * i).b);
    }
    return book;
}

// Gives each test its own folder as the data folder. Tests write a book there and call convert(),
// which makes it the active book and converts it.
class OldFormat : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first because it also clears the data folder.
        resetFileHelpers();
        fileHelpers().DataFolder = folder.path();
    }
    void TearDown() override
    {
        // The hook is global, and one test's hook refers to that test's local variables, which are
        // gone by now. Clearing it here also works when an ASSERT ends a test early.
        kz::recordfile::setWriteFaultHook({});
        resetFileHelpers();
    }
    OldBookConversion convert(const QString &fileName)
    {
        // Splits off the last four characters, so the name must end in a dot and three letters:
        // "Haus.Seg" becomes "Haus" and ".Seg".
        setActiveBook(fileName.left(fileName.size() - 4), fileName.right(4));
        fileHelpers().ActiveBookExtension = fileName.right(4); // as on disk (".seg")
        return ConvertOldBookFile();
    }
    kz::test::TempFolder folder;
};

} // namespace

TEST_F(OldFormat, OldBookWhoseSizeFitsBothLayoutsIsConvertedFieldByField)
{
    // Both products are 19488, so the size alone cannot tell the layouts apart and the conversion
    // has to look at the records.
    static_assert(84 * 232 == 29 * 672);
    folder.write(QStringLiteral("Haus.Seg"), oldBook(84));
    const OldBookConversion r = convert(QStringLiteral("Haus.Seg"));
    EXPECT_EQ(r.outcome, OldBookOutcome::Converted);
    EXPECT_TRUE(r.error.isEmpty());
    const QByteArray book = folder.read(QStringLiteral("Haus.Seg"));
    ASSERT_EQ(book.size(), 84 * 672);
    const QByteArray expected = convertedBook(84, true);
    // Comparing record by record as hex makes a failure name the record and show the differing
    // bytes.
    for (int i = 0; i < 84; ++i)
        ASSERT_EQ(book.mid(i * 672, 672).toHex(' '), expected.mid(i * 672, 672).toHex(' ')) << "record " << i;
    // After success the copy Haus.alt must be gone.
    EXPECT_EQ(folder.entries(), QStringList({"Haus.Seg"}));
}

TEST_F(OldFormat, OldReadingGoesWhereTheMediumsReadersLook)
{
    struct Case
    {
        const char *file;
        bool legacy;
    };
    // Heating oil, pellet and photovoltaic books get the reading as a double at 584, the other
    // five media as an integer at 552. The small first letter must not change the choice.
    const Case cases[] = {{"S.Seg", true}, {"G.Geg", true},  {"W.Weg", true},  {"A.Aeg", true},  {"F.Feg", true},
                          {"s.seg", true}, {"H.Heg", false}, {"P.Peg", false}, {"V.Veg", false}, {"p.peg", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        folder.write(QString::fromLatin1(c.file), oldBook(3));
        EXPECT_EQ(convert(QString::fromLatin1(c.file)).outcome, OldBookOutcome::Converted);
        EXPECT_EQ(folder.read(QString::fromLatin1(c.file)), convertedBook(3, c.legacy));
    }
    EXPECT_EQ(folder.entries().filter(QStringLiteral(".alt")), QStringList());
}

// Old layout is accepted on evidence from size, month names and years together; one bad record is
// enough to leave the whole book alone.
TEST_F(OldFormat, BooksThatAreNotPlainlyOldStayByteIdentical)
{
    QByteArray oddSize = oldBook(2);
    // 2 * 232 + 5 is 469 bytes, which is no whole number of old records.
    oddSize.append(5, '\0');
    QByteArray badMonth = oldBook(3);
    // Skips record 0 and the length byte of record 1. Seven letters replace seven, so size and
    // stored length still fit and the name itself must be found wrong.
    badMonth.replace(232 + 1, 7, "Februa_");
    struct Case
    {
        const char *what;
        const char *file;
        QByteArray bytes;
        bool oldLayout = false;
    };
    const Case cases[] = {
        {"current book of 29 records (size fits both)", "Cur.Seg", currentBook(29)},
        {"current book of one record", "One.Geg", currentBook(1)},
        {"old book with a year of 1850", "Y.Seg", oldBook(5, 3)},
        {"old book with a month name that is none", "M.Seg", badMonth},
        {"size no multiple of 232", "Odd.Seg", oddSize},
        {"empty book", "Empty.Seg", QByteArray()},
        {"extension that names no medium", "X.Xeg", oldBook(2), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = QString::fromLatin1(c.file);
        folder.write(file, c.bytes);
        EXPECT_EQ(convert(file).outcome, OldBookOutcome::Untouched);
        EXPECT_EQ(folder.read(file), c.bytes);
        // The layout check sees just the bytes. For ".Xeg" it says old, yet the book stays
        // untouched, because without a medium the place of the reading is unknown.
        EXPECT_EQ(isOldBookLayout(c.bytes), c.oldLayout);
    }
    EXPECT_EQ(folder.entries().filter(QStringLiteral(".alt")), QStringList());
    EXPECT_EQ(convert(QStringLiteral("Nirgends.Seg")).outcome, OldBookOutcome::Missing);
}

// A copy with the same bytes as the book holds nothing extra, so it is removed and the run goes
// on. A copy with other bytes may be the last trace of an original, so the run stops and keeps
// both files, even when the book is current and needs no conversion.
TEST_F(OldFormat, CopyLeftByAnEarlierStartGoesOnlyWhenItHoldsTheBook)
{
    struct Case
    {
        const char *what;
        QByteArray book, copy;
        OldBookOutcome outcome;
        QByteArray bookAfter;
    };
    const Case cases[] = {
        {"copy of an old book", oldBook(3), oldBook(3), OldBookOutcome::Converted, convertedBook(3, true)},
        {"copy of a current book", currentBook(2), currentBook(2), OldBookOutcome::Untouched, currentBook(2)},
        {"other bytes beside an old book", oldBook(3), "alt", OldBookOutcome::Failed, oldBook(3)},
        {"other bytes beside a current book", currentBook(2), "alt", OldBookOutcome::Failed, currentBook(2)},
        {"original beside a book whose restore failed", convertedBook(3, true), oldBook(3), OldBookOutcome::Failed,
         convertedBook(3, true)},
        {"empty copy beside an old book", oldBook(2), QByteArray(), OldBookOutcome::Failed, oldBook(2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        folder.write(QStringLiteral("Haus.Seg"), c.book);
        folder.write(QStringLiteral("Haus.alt"), c.copy);

        const OldBookConversion r = convert(QStringLiteral("Haus.Seg"));
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(folder.read(QStringLiteral("Haus.Seg")), c.bookAfter);
        // Just the refused cases keep the copy, and there the message has to name both files so
        // that the user can sort them out.
        const bool kept = c.outcome == OldBookOutcome::Failed;
        EXPECT_EQ(folder.exists(QStringLiteral("Haus.alt")), kept);
        if (kept) {
            EXPECT_EQ(folder.read(QStringLiteral("Haus.alt")), c.copy);
            EXPECT_NE(r.error.indexOf(QStringLiteral("\"Haus.Seg\" wurde nicht umgewandelt")), -1)
                << r.error.toStdString();
            EXPECT_NE(r.error.indexOf(QStringLiteral("\"Haus.alt\"")), -1) << r.error.toStdString();
        }
        QFile::remove(folder.file(QStringLiteral("Haus.alt")));
    }
}

// Either the book or its copy cannot be written. In both cases the original stays and no copy is
// left behind, which would otherwise stand in the way of the next start if its bytes differed.
TEST_F(OldFormat, FailedWriteLeavesTheOriginal)
{
    for (const char *failing : {"Haus.Seg", "Haus.alt"}) {
        SCOPED_TRACE(failing);
        const QString target = folder.file(QString::fromLatin1(failing));
        kz::recordfile::setWriteFaultHook([target](const QString &path) { return path == target; });
        const QByteArray original = oldBook(4);
        folder.write(QStringLiteral("Haus.Seg"), original);

        const OldBookConversion r = convert(QStringLiteral("Haus.Seg"));
        EXPECT_EQ(r.outcome, OldBookOutcome::Failed);
        EXPECT_NE(r.error.indexOf(QStringLiteral("\"Haus.Seg\"")), -1) << r.error.toStdString();
        EXPECT_EQ(folder.read(QStringLiteral("Haus.Seg")), original);
        EXPECT_EQ(folder.entries(), QStringList({"Haus.Seg"}));
    }
}

TEST_F(OldFormat, BookDamagedByAFailedWriteIsRestoredFromTheCopy)
{
    const QByteArray original = oldBook(6);
    folder.write(QStringLiteral("Haus.Seg"), original);
    // The first write of the book leaves half a file behind and fails; later writes succeed.
    const QString book = folder.file(QStringLiteral("Haus.Seg"));
    // Counts attempts to write the book, not the copy, because the path is compared first and a
    // mismatch skips the increment.
    int bookWrites = 0;
    kz::recordfile::setWriteFaultHook([&](const QString &path) {
        if (path != book || bookWrites++ > 0)
            return false;
        QFile f(path);
        // Truncates the 1392-byte book to 100 bytes and returns true, which makes the write fail.
        // If the damage itself did not succeed, it returns false, and the run would then not end
        // as Failed.
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(original.left(100)) == 100;
    });

    const OldBookConversion r = convert(QStringLiteral("Haus.Seg"));
    EXPECT_EQ(r.outcome, OldBookOutcome::Failed);
    EXPECT_NE(r.error.indexOf(QStringLiteral("bleibt unverändert")), -1) << r.error.toStdString();
    // The first write is the failed conversion, the second puts the original back from the copy.
    EXPECT_EQ(bookWrites, 2);
    EXPECT_EQ(folder.read(QStringLiteral("Haus.Seg")), original);
    EXPECT_EQ(folder.entries(), QStringList({"Haus.Seg"}));
}

// The files are not written in name order, so the order in the report must come from sorting. A
// failure at one book becomes a problem entry and does not undo the others; a current book appears
// in neither list, and a ".txt" file is passed over even with old book bytes in it.
TEST_F(OldFormat, AllBooksOfTheFolderInNameOrder)
{
    folder.write(QStringLiteral("b.Seg"), oldBook(2));
    folder.write(QStringLiteral("a.peg"), oldBook(3));
    folder.write(QStringLiteral("C.Geg"), currentBook(2));
    folder.write(QStringLiteral("d.Weg"), oldBook(2));
    folder.write(QStringLiteral("e.txt"), oldBook(2));
    const QString failing = folder.file(QStringLiteral("d.Weg"));
    kz::recordfile::setWriteFaultHook([failing](const QString &path) { return path == failing; });

    const OldBooksReport report = ConvertAllOldBookFiles();
    EXPECT_EQ(report.convertedBooks, QStringList({"a.peg", "b.Seg"}));
    // The entry is read by index next, so an empty list has to stop the test here.
    ASSERT_EQ(report.problems.size(), 1);
    EXPECT_NE(report.problems[0].indexOf(QStringLiteral("\"d.Weg\"")), -1);
    EXPECT_EQ(folder.read(QStringLiteral("a.peg")), convertedBook(3, false));
    EXPECT_EQ(folder.read(QStringLiteral("b.Seg")), convertedBook(2, true));
    EXPECT_EQ(folder.read(QStringLiteral("C.Geg")), currentBook(2));
    EXPECT_EQ(folder.read(QStringLiteral("d.Weg")), oldBook(2));
    EXPECT_EQ(folder.read(QStringLiteral("e.txt")), oldBook(2));
    EXPECT_EQ(folder.entries().filter(QStringLiteral(".alt")), QStringList());

    // The last converted book stays active.
    const auto &s = fileHelpers();
    // By name C.Geg and d.Weg come after b.Seg, yet neither was converted, so the active book, its
    // medium and its supplier extension must all belong to b.
    EXPECT_EQ(s.ActiveBookName, QStringLiteral("b"));
    EXPECT_EQ(s.ActiveBookExtension, QStringLiteral(".Seg"));
    EXPECT_EQ(s.ActiveMedium, QStringLiteral("Strom"));
    EXPECT_EQ(s.SupplierDataExtension, QStringLiteral(".Sts"));
}

// Looking through the folder must not disturb the active book when no book is converted. "Haus"
// has no file in this folder and still stays active with its medium.
TEST_F(OldFormat, NothingToConvertLeavesTheActiveBook)
{
    folder.write(QStringLiteral("C.Geg"), currentBook(2));
    setActiveBook(QStringLiteral("Haus"), QStringLiteral(".Weg"));
    const OldBooksReport report = ConvertAllOldBookFiles();
    EXPECT_TRUE(report.convertedBooks.isEmpty());
    EXPECT_TRUE(report.problems.isEmpty());
    EXPECT_EQ(fileHelpers().ActiveBookName, QStringLiteral("Haus"));
    EXPECT_EQ(fileHelpers().ActiveMedium, QStringLiteral("Wasser"));
}
