// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "platform/record_file.h"
#include "support/temp_folder.h"

#include <QDir>
#include <gtest/gtest.h>

#include <bit>

using namespace kz::datafiles;

namespace {

// Builds a text field as the records store it: one length byte, then the Latin-1 characters. "Mai"
// gives 03 4D 61 69 and an empty text a single zero byte. The length must fit into that one byte.
QByteArray shortString(const QString &text)
{
    const QByteArray b = text.toLatin1(); // the fixtures use Latin-1 letters only
    return char(b.size()) + b;
}

// Writes v with its lowest byte first, whatever the byte order of the machine: le(2023, 4) gives
// E7 07 00 00. The width may be 8 at most, since a wider one would shift by the full 64 bits or
// more.
QByteArray le(std::uint64_t v, int width)
{
    QByteArray out(width, '\0');
    for (int i = 0; i < width; ++i)
        out[i] = char((v >> (8 * i)) & 0xFF);
    return out;
}

// One month of a book, placed byte by byte.
struct Month
{
    QString month;
    int year;
    QString comment = {};
    QString supplier = {};
    double stock = 0;
    QString other1 = {};
    QString other2 = {};
};

// Puts the records one after another, 672 bytes each, with no header before them. An empty list
// therefore gives an empty array, which is how the tests write a book without records.
QByteArray bookBytes(const QList<Month> &months)
{
    QByteArray book;
    for (const Month &m : months) {
        // The record starts as zeros, so whatever a test leaves out reads as an empty text or the
        // number 0.
        QByteArray r(672, '\0');
        // Each replace takes out as many bytes as it puts in, so the record stays 672 bytes long
        // and the later offsets hold. For "März" that is 1 + 4 bytes, at 0 to 4. Nothing cuts a
        // long text: a month name over 68 characters would run into the supplier at 69.
        r.replace(0, 1 + m.month.size(), shortString(m.month));
        r.replace(69, 1 + m.supplier.size(), shortString(m.supplier));
        r.replace(121, 1 + m.other1.size(), shortString(m.other1));
        r.replace(152, 1 + m.other2.size(), shortString(m.other2));
        r.replace(214, 1 + m.comment.size(), shortString(m.comment));
        r.replace(548, 4, le(std::uint32_t(m.year), 4));
        // The double goes through its 64-bit pattern, so that le() can write it lowest byte first
        // like the integers.
        r.replace(616, 8, le(std::bit_cast<std::uint64_t>(m.stock), 8));
        book.append(r);
    }
    return book;
}

// Month name, year and comment of every record on disk.
QStringList monthsOnDisk(const QByteArray &book)
{
    QStringList out;
    // Steps through whole records only; a rest shorter than 672 bytes at the end is left out of
    // the result.
    for (qsizetype at = 0; at + 672 <= book.size(); at += 672) {
        const QByteArray r = book.mid(at, 672);
        // The casts to quint8 keep bytes from 0x80 on from turning negative where char is signed.
        // 2023 is stored as E7 07, and 231 + 7 * 256 gives 2023 again.
        const int year = quint8(r[548]) | quint8(r[549]) << 8; // the fixtures' years fit two bytes
        QString line = QString::fromLatin1(r.mid(1, r[0])) + u' ' + QString::number(year);
        // A note is added only if its length byte is not zero, which lets the tests tell "Januar
        // 2024" from "Januar 2024 neu".
        if (r[214] != 0)
            line += u' ' + QString::fromLatin1(r.mid(215, r[214]));
        out.append(line);
    }
    return out;
}

// Fills a record through its setters instead of placing bytes, because the insert takes a
// BookRecord. Fields not set here keep what the BookRecord constructor gave them.
BookRecord newMonth(const QString &month, int year, const QString &comment = {})
{
    BookRecord r;
    r.setMonthName(month);
    r.setYear(year);
    r.setComment(comment);
    return r;
}

// The functions under test work on shared state behind fileHelpers(), so the fixture resets it
// before and after each test and points it at a temporary folder with Haus.Seg as the active book.
class BookFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first, because the data folder set next is part of the state it clears.
        resetFileHelpers();
        fileHelpers().DataFolder = folder.path();
        setActiveBook(QStringLiteral("Haus"), QStringLiteral(".Seg"));
    }
    void TearDown() override
    {
        // Tests install fault hooks and don't remove them. An empty function takes them out here,
        // or the next test's reads and writes would fail too.
        kz::recordfile::setWriteFaultHook({});
        kz::recordfile::setReadFaultHook({});
        resetFileHelpers();
    }
    // googletest builds a new fixture object for each test, so no test finds the files of another
    // one.
    kz::test::TempFolder folder;
};

} // namespace

TEST_F(BookFiles, InsertKeepsMonthOrder)
{
    // December is missing between the two records, which leaves room for an insert in the middle.
    folder.write(QStringLiteral("Haus.Seg"), bookBytes({{"November", 2023}, {"Januar", 2024}}));

    // The steps build on each other: each one inserts into the book that the step before has left,
    // so their order can't be changed.
    struct Step
    {
        const char *month;
        int year;
        const char *comment;
        int position;
        bool red;
        QStringList book;
    };
    // Positions count from 0. December 2023 lands at 1, between November and January. February
    // 2024 goes to the end at 3 and is the one step without red status. The second January 2024
    // goes behind its equal, also at 3, and pushes February on.
    const Step steps[] = {
        {"Dezember", 2023, "", 1, true, {"November 2023", "Dezember 2023", "Januar 2024"}},
        {"Februar", 2024, "", 3, false, {"November 2023", "Dezember 2023", "Januar 2024", "Februar 2024"}},
        {"Januar",
         2024,
         "neu",
         3,
         true,
         {"November 2023", "Dezember 2023", "Januar 2024", "Januar 2024 neu", "Februar 2024"}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.month);
        const InsertResult r =
            FindInsertPosition(newMonth(QString::fromLatin1(s.month), s.year, QString::fromLatin1(s.comment)));
        // Stops at the first failed insert, since the later steps would compare against a book
        // that lacks this record.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.statusText, QStringLiteral("Datensatz erfolgreich gespeichert."));
        EXPECT_TRUE(r.error.isEmpty());
        EXPECT_EQ(r.position, s.position);
        EXPECT_EQ(r.statusInRed, s.red);
        // The position is also left in the shared state, where it must agree with the returned
        // one.
        EXPECT_EQ(fileHelpers().InsertPosition, s.position);
        EXPECT_EQ(monthsOnDisk(folder.read(QStringLiteral("Haus.Seg"))), s.book);
    }
}

TEST_F(BookFiles, FailedWriteLeavesTheBookAndIsNoSuccess)
{
    const QByteArray book = bookBytes({{"November", 2023}, {"Januar", 2024}});
    folder.write(QStringLiteral("Haus.Seg"), book);
    // The hook makes writes to a path fail for which it returns true, here those to the book
    // itself.
    kz::recordfile::setWriteFaultHook([](const QString &path) { return path.endsWith(QStringLiteral("Haus.Seg")); });

    // The two records cover both ways of inserting: December belongs between the existing months,
    // March behind the last one.
    for (const BookRecord &rec : {newMonth(QStringLiteral("Dezember"), 2023), newMonth(QStringLiteral("März"), 2024)}) {
        const InsertResult r = FindInsertPosition(rec);
        EXPECT_FALSE(r.ok);
        // The result can be tested directly as a condition, and that must agree with ok.
        EXPECT_FALSE(bool(r));
        // A failed insert carries no status text, so the message of success can't be shown by
        // mistake.
        EXPECT_TRUE(r.statusText.isEmpty());
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("Der Datensatz wurde nicht gespeichert.")))
            << r.error.toStdString();
        EXPECT_EQ(folder.read(QStringLiteral("Haus.Seg")), book);
    }
}

TEST_F(BookFiles, AnUnreadableBookIsToldAndKeptByteForByte)
{
    const QByteArray book = bookBytes({{"November", 2023}, {"Januar", 2024}});
    folder.write(QStringLiteral("Haus.Seg"), book);
    // Only reading fails. An insert has to read the book to find the position, so it must give up
    // before it writes.
    kz::recordfile::setReadFaultHook([](const QString &path) { return path.endsWith(QStringLiteral("Haus.Seg")); });
    const QString told = QStringLiteral("Das Kolvanderigbuch \"Haus.Seg\" konnte nicht gelesen werden.");

    const BookReadResult read = CountBookRecords();
    // A read error is not the same as a missing book: the file still counts as existing, and the
    // error says what went wrong.
    EXPECT_TRUE(read.bookExists);
    EXPECT_EQ(read.error, told);
    const InsertResult insert = FindInsertPosition(newMonth(QStringLiteral("Dezember"), 2023));
    EXPECT_FALSE(insert.ok);
    // The insert may put its own words around the reason, so the test looks for the read error
    // inside the message.
    EXPECT_NE(insert.error.indexOf(told), -1) << insert.error.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("Haus.Seg")), book);
}

TEST_F(BookFiles, ABookNotInThisLayoutIsNeverWritten)
{
    // Two months of the old 232-byte layout: "Januar" and "Februar" 2001.
    QByteArray old;
    for (const char *month : {"Januar", "Februar"}) {
        QByteArray r(232, '\0');
        // The month names here are plain ASCII, so their length in bytes is also their length in
        // characters.
        r.replace(0, 1 + int(qstrlen(month)), shortString(QString::fromLatin1(month)));
        r.replace(208, 4, le(2001, 4));
        old += r;
    }
    // One whole record and three bytes more: 672 + 3 = 675, which is a multiple of neither 672 nor
    // 232.
    const QByteArray damaged = bookBytes({{"Januar", 2024}}) + "cut";
    // Both sizes are refused, but only the first text offers a conversion: 464 is 2 * 232, so the
    // file fits the older layout, while 675 does not.
    const struct
    {
        QByteArray book;
        const char *text;
    } cases[] = {
        {old, "Das Kolvanderigbuch \"Haus.Seg\" hat nicht das Format dieser Version (464 Bytes, kein Vielfaches von "
              "672).\nEs wird nur angezeigt; Eingaben, Änderungen und Löschungen werden nicht gespeichert.\nEs ist ein "
              "Kolvanderigbuch einer älteren Version und kann umgewandelt werden."},
        {damaged, "Das Kolvanderigbuch \"Haus.Seg\" hat nicht das Format dieser Version (675 Bytes, kein Vielfaches "
                  "von 672).\nEs wird nur angezeigt; Eingaben, Änderungen und Löschungen werden nicht gespeichert."},
    };
    for (const auto &c : cases) {
        folder.write(QStringLiteral("Haus.Seg"), c.book);
        // The refusal can be asked for without trying a write. The insert below must give the same
        // reason and leave the bytes alone.
        EXPECT_EQ(bookWriteRefusal(activeBookPath()), QString::fromUtf8(c.text));
        const InsertResult r = FindInsertPosition(newMonth(QStringLiteral("März"), 2024));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.indexOf(QString::fromUtf8(c.text)), -1) << r.error.toStdString();
        EXPECT_EQ(folder.read(QStringLiteral("Haus.Seg")), c.book);
    }
    // The same path with one whole record of 672 bytes: an empty refusal means that writing is
    // allowed.
    folder.write(QStringLiteral("Haus.Seg"), bookBytes({{"Januar", 2024}}));
    EXPECT_EQ(bookWriteRefusal(activeBookPath()), QString());
}

TEST_F(BookFiles, InsertIntoAMissingBookCreatesNothing)
{
    // No test file has been written, so the active Haus.Seg doesn't exist. The insert must report
    // that instead of starting a new book; creating one is left to CreateBookFile().
    const InsertResult r = FindInsertPosition(newMonth(QStringLiteral("Januar"), 2024));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.statusText.isEmpty());
    EXPECT_NE(r.error.indexOf(QStringLiteral("\"Haus.Seg\" ist nicht vorhanden")), -1) << r.error.toStdString();
    EXPECT_TRUE(folder.entries().isEmpty());
}

TEST_F(BookFiles, CreateBookFileGivesAnEmptyBook)
{
    // The name is given with its extension and the file lands in the data folder. Zero bytes are a
    // valid book with no records.
    ASSERT_TRUE(CreateBookFile(QStringLiteral("Wohnung.Feg")).ok);
    EXPECT_TRUE(folder.exists(QStringLiteral("Wohnung.Feg")));
    EXPECT_TRUE(folder.read(QStringLiteral("Wohnung.Feg")).isEmpty());
}

TEST_F(BookFiles, StatisticsAndNextMonth)
{
    struct Case
    {
        const char *what;
        QList<Month> book;
        int count, first, to, nextMonth, nextYear;
        bool yearField;
    };
    // After December 2023 comes month 1 of 2024, and only there does the year field show the next
    // year. After May 2021 comes 6 of 2021. "Sommer" is no month name, so July's 7 still counts
    // and gives 8. An empty book gives zeros and doesn't keep the old 9 and 1999.
    const Case cases[] = {
        {"December rolls over",
         {{"Oktober", 2022}, {"November", 2023}, {"Dezember", 2023}},
         3,
         2022,
         2023,
         1,
         2024,
         true},
        {"next month of the year", {{"Januar", 2021}, {"Mai", 2021}}, 2, 2021, 2021, 6, 2021, false},
        {"unknown name takes the month before", {{"Juli", 2020}, {"Sommer", 2020}}, 2, 2020, 2020, 8, 2020, false},
        {"empty book", {}, 0, 0, 0, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        folder.write(QStringLiteral("Haus.Seg"), bookBytes(c.book));
        fileHelpers().NextMonth = 9; // left by a book read earlier
        fileHelpers().NextYear = 1999;

        // Counting must come before the full read: it may not touch the 9 set above, and that
        // shows only while nothing else has replaced it.
        const BookReadResult counted = CountBookRecords();
        EXPECT_TRUE(counted.bookExists);
        EXPECT_EQ(counted.statistics.BookRecordCount, c.count);
        EXPECT_EQ(counted.statistics.RecordCounter, 0);
        EXPECT_EQ(fileHelpers().NextMonth, 9);

        // The full read also goes through the records, so RecordCounter reaches the record count,
        // whereas it stayed 0 after counting alone.
        const BookReadResult read = ReadBookAndFillPickLists();
        const auto &s = fileHelpers();
        EXPECT_TRUE(read.error.isEmpty());
        EXPECT_EQ(s.BookRecordCount, c.count);
        EXPECT_EQ(s.RecordCounter, c.count);
        EXPECT_EQ(s.FirstYear, c.first);
        EXPECT_EQ(s.YearTo, c.to);
        EXPECT_EQ(s.NextMonth, c.nextMonth);
        EXPECT_EQ(s.NextYear, c.nextYear);
        // The returned statistics must carry the same next month as the shared state.
        EXPECT_EQ(read.statistics.NextMonth, c.nextMonth);
        EXPECT_EQ(read.statistics.NextYear, c.nextYear);
        EXPECT_EQ(read.yearFieldShowsNextYear, c.yearField);
    }
}

TEST_F(BookFiles, MissingBookKeepsNextMonth)
{
    // Unlike an empty book, which sets the next month to 0, a missing one leaves month and year as
    // they were. Only the record count drops, here from 12 to 0.
    fileHelpers().NextMonth = 4;
    fileHelpers().NextYear = 2022;
    fileHelpers().BookRecordCount = 12;
    const BookReadResult r = ReadBookAndFillPickLists();
    EXPECT_FALSE(r.bookExists);
    EXPECT_EQ(fileHelpers().BookRecordCount, 0);
    EXPECT_EQ(fileHelpers().NextMonth, 4);
    EXPECT_EQ(fileHelpers().NextYear, 2022);
    EXPECT_EQ(r.stockText, QStringLiteral("0"));
}

TEST_F(BookFiles, PickListsOfTheBook)
{
    // The records mix repeated texts, texts differing only in case, empty texts and lone blanks,
    // because the lists treat these differently.
    folder.write(QStringLiteral("Haus.Seg"), bookBytes({
                                                 {"Januar", 2024, "zaehler neu", "Stadtwerke", 10, "Garten", ""},
                                                 {"Februar", 2024, " ", "", 20, " ", "Keller"},
                                                 {"März", 2024, "Abrechnung", "Stadtwerke", 30, "Garten", "Keller"},
                                                 {"April", 2024, "", "Nordstrom", 1234.5, "", ""},
                                                 {"Mai", 2024, "abrechnung", " ", 12.25, "", ""},
                                             }));
    const BookReadResult r = ReadBookAndFillPickLists();
    const BookPickLists &l = r.lists;
    // This list keeps the order of the records. "Abrechnung" and "abrechnung" both stay, so
    // duplicates are told apart by case.
    EXPECT_EQ(l.commentsByThreshold, QStringList({"zaehler neu", "Abrechnung", "abrechnung"}));
    // Sorting ignores case first; for equal words the capital letter comes first.
    EXPECT_EQ(l.commentsByThresholdSorted, QStringList({"Abrechnung", "abrechnung", "zaehler neu"}));
    // The lone blank passes "not empty" but not the threshold.
    EXPECT_EQ(l.commentsNonEmpty, QStringList({" ", "Abrechnung", "abrechnung", "zaehler neu"}));
    // Suppliers keep the order of first appearance: "Stadtwerke" stands in two records but once
    // here. The empty text is left out while the blank stays, unlike in the two lists below.
    EXPECT_EQ(l.suppliers, QStringList({"Stadtwerke", "Nordstrom", " "}));
    EXPECT_EQ(l.pvOther1, QStringList({"Garten"}));
    EXPECT_EQ(l.pvOther2, QStringList({"Keller"}));
    // The stock is that of the last record, 12.25, not the largest one, and it is shown with a
    // decimal comma.
    EXPECT_EQ(r.stockText, QStringLiteral("12,25"));
}

// Read again, a book gives the lists of what it holds now, also when only a
// note changed and the record count stayed.
TEST_F(BookFiles, PickListsFollowTheBookAsItIsNow)
{
    // The second book changes one note and keeps the count; the third equals the second, so
    // reading the same content again must not add anything.
    const QList<QByteArray> books = {
        bookBytes({{"Januar", 2024, "alt", "Stadtwerke", 10, "", ""}, {"Februar", 2024, "Bad", "", 20, "", ""}}),
        bookBytes({{"Januar", 2024, "neu", "Stadtwerke", 10, "", ""}, {"Februar", 2024, "Bad", "", 20, "", ""}}),
        bookBytes({{"Januar", 2024, "neu", "Stadtwerke", 10, "", ""}, {"Februar", 2024, "Bad", "", 20, "", ""}}),
    };
    // "alt" comes before "Bad" only because case is ignored; by plain code units the capital B
    // would come first.
    const QList<QStringList> sorted = {{"alt", "Bad"}, {"Bad", "neu"}, {"Bad", "neu"}};
    for (qsizetype i = 0; i < books.size(); ++i) {
        folder.write(QStringLiteral("Haus.Seg"), books[i]);
        const BookPickLists l = ReadBookAndFillPickLists().lists;
        EXPECT_EQ(l.commentsNonEmpty, sorted[i]) << i;
        EXPECT_EQ(l.commentsByThresholdSorted, sorted[i]) << i;
        // The unsorted list follows the records, so January's note stands before "Bad" in each
        // round, whether it is "alt" or "neu".
        EXPECT_EQ(l.commentsByThreshold, QStringList({sorted[i].last() == u"neu" ? "neu" : "alt", "Bad"})) << i;
    }
}

TEST_F(BookFiles, ScanBooksListsFifteenInNameOrder)
{
    // Seventeen names for fifteen places, so p16 and Q17 fall out at the end. Case is mixed in
    // names and extensions; c3.seg counts as a book as well.
    const QStringList names = {"b1.Seg",  "A2.Geg",  "c3.seg",  "D4.Weg",  "e5.Heg",  "F6.Peg",
                               "g7.Veg",  "H8.Feg",  "i9.Aeg",  "J10.Seg", "k11.Seg", "L12.Seg",
                               "m13.Seg", "N14.Seg", "o15.Seg", "p16.Seg", "Q17.Seg"};
    for (const QString &n : names)
        folder.write(n, {});
    // By name, notiz.txt and Haus.Stm would fall among the first fifteen, so they would show up in
    // the boxes if they were taken for books.
    folder.write(QStringLiteral("notiz.txt"), {});
    folder.write(QStringLiteral("Haus.Stm"), {});
    QDir(folder.path()).mkdir(QStringLiteral("Ordner.Seg"));

    const QuickSelectLists q = ScanBooks();
    // The boxes are filled one after another with five names each, not in turn.
    EXPECT_EQ(q.box1, QStringList({"A2.Geg", "b1.Seg", "c3.seg", "D4.Weg", "e5.Heg"}));
    EXPECT_EQ(q.box2, QStringList({"F6.Peg", "g7.Veg", "H8.Feg", "i9.Aeg", "J10.Seg"}));
    EXPECT_EQ(q.box3, QStringList({"k11.Seg", "L12.Seg", "m13.Seg", "N14.Seg", "o15.Seg"}));
}

// Case does not count, equal folds go by code unit: umlauts after z, the sign
// micro folded to Greek mu, ÿ and Ÿ as one letter, ß no double s; a name
// holding a character beyond the 16-bit range sorts by its code units.
TEST_F(BookFiles, BookNamesInCaseInsensitiveOrder)
{
    // Some orders in numbers: "STRASSE" comes before "Straße" because s is 0x73 and ß 0xDF. ÿ
    // (U+00FF) precedes Ÿ (U+0178) only as the tie-break of equal folds. The last name starts with
    // the surrogate 0xD835 and so follows "b".
    const QList<std::pair<QStringList, QStringList>> cases = {
        {{"zeta", "Äpfel", "apfel", "Apfel", "µ-Wert", "ÿ", "Ÿ", "ärger", "Ärger", "Straße", "STRASSE", "b", "B"},
         {"Apfel", "apfel", "B", "b", "STRASSE", "Straße", "zeta", "Äpfel", "Ärger", "ärger", "ÿ", "Ÿ", "µ-Wert"}},
        {{"b", "\U0001D400x", "A", "a"}, {"A", "a", "b", "\U0001D400x"}},
    };
    for (const auto &[names, order] : cases) {
        // Clears the files of the case before. removeRecursively() deletes the folder too, so it
        // has to be made again before writing. Names such as "Apfel" and "apfel" are two files
        // only on a case-sensitive file system.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        QStringList expected;
        for (const QString &n : names)
            folder.write(n + QStringLiteral(".Seg"), {});
        for (const QString &n : order)
            expected << n + QStringLiteral(".Seg");
        EXPECT_EQ(listBookFiles(folder.path()), expected);
    }
}

TEST_F(BookFiles, MonthNameToNumberKeepsTheNumberForOtherTexts)
{
    // Starts at 5 so that the 10 below can only come from the call. "Oct" is not a known month
    // name and leaves that 10 in place, so callers can't tell from the number alone that a text
    // was unknown.
    fileHelpers().ConvertMonthNumber = 5;
    MonthNameToNumber(QStringLiteral("Oktober"));
    EXPECT_EQ(fileHelpers().ConvertMonthNumber, 10);
    MonthNameToNumber(QStringLiteral("Oct"));
    EXPECT_EQ(fileHelpers().ConvertMonthNumber, 10);
}
