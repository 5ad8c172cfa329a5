// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/gas_conversion.h"
#include "platform/german_format.h"
#include "record_test_support.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace kz::datafiles;
using kz::test::putDouble;
using kz::test::putInt;
using kz::test::putText;

namespace {

// Checks the conversion that copies four values from the supplier file Haus.Stg into the monthly
// records of the gas book Haus.Geg. The builders make both files byte by byte, each test writes
// them to the data folder, and convert() puts the month range into the shared settings before it
// calls ConvertGasBook(). The tests then compare the files on disk with the bytes written before,
// including Haus.old, the copy of the book as it was before the run. A run that fails or is
// refused has to leave the files as they were.
constexpr int kRecord = 672;
constexpr int kSupplier = 1976;
// One month of a gas book: every byte noise except month name and year, so
// any byte the conversion should keep and does not shows. Every third month
// of the book has conversion factor 0.
QByteArray month(int index, int year)
{
    QByteArray b(kRecord, '\0');
    // The noise depends on the record as well as on the position: byte 100 is 33 in record 0 and
    // 50 in record 1. A record copied over its neighbour would therefore show too.
    for (int i = 0; i < kRecord; ++i)
        b[i] = char((i * 31 + index * 17 + 5) & 0xFF);
    putText(b, 0, kz::de::monthName(index % 12 + 1));
    putText(b, 16, QStringLiteral("Start%1").arg(index));
    putText(b, 512, QStringLiteral("01.02.2003"));
    putInt(b, 548, year);
    putInt(b, 556, 0);
    // In a book of one year, January, April, July and October have factor 0, February has 11.0 and
    // March 12.0. None equals the supplier's 10.25, so a converted record can be told from an
    // untouched one.
    putDouble(b, 496, index % 3 == 0 ? 0.0 : 10.0 + index);
    return b;
}

QByteArray book(int firstYear, int years)
{
    QByteArray b;
    // Record i belongs to month i % 12 + 1 of year firstYear + i / 12, so the records run from
    // January to December without gaps. The tests work out the expected range from the same rule.
    for (int i = 0; i < 12 * years; ++i)
        b += month(i, firstYear + i / 12);
    return b;
}

QByteArray supplier()
{
    QByteArray b(kSupplier, '\x11');
    putText(b, 0, QStringLiteral("alter Status"));
    putInt(b, 84, 0); // a Heizöl unit of 0 must stay 0 on disk
    // The four values all differ, so a mix-up of fields shows. They do not keep their order in the
    // book: offset 104 goes to 472, 112 to 496, 128 to 480 and 136 to 488.
    putDouble(b, 104, 0.0875);
    putDouble(b, 112, 10.25);
    putDouble(b, 128, 95.0);
    putDouble(b, 136, 12.5);
    return b;
}

double doubleAt(const QByteArray &b, int at)
{
    return qFromLittleEndian<double>(b.constData() + at);
}

class GasConversionTest : public kz::test::DataFolderTest
{
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        setActiveBook(QStringLiteral("Haus"), QStringLiteral(".Geg"));
    }
    // ConvertGasBook() takes no arguments but reads its range from the shared settings, so all
    // three fields are set before the call. Both months count as part of the range.
    void convert(int from, int to, int year)
    {
        auto &s = fileHelpers();
        s.ConvertFromMonth = from;
        s.ConvertToMonth = to;
        s.ConvertYear = year;
        result = ConvertGasBook();
    }
    GasConversionResult result;
};

// Rebuilds the expected range for each record from its index. For months 3 to 6 of 2023, records 2
// to 5 must change and the other eight must stay byte for byte the same.
TEST_F(GasConversionTest, OnlyTheFourFieldsOfTheRecordsInRangeChange)
{
    struct Case
    {
        int firstYear, years, from, to, year;
    };
    const Case cases[] = {
        {2023, 1, 3, 6, 2023},   // inside one year
        {2023, 1, 5, 5, 2023},   // one month
        {2021, 3, 1, 12, 2022},  // a whole year of a book with other years
        {2021, 3, 12, 12, 2020}, // a year the book lacks: nothing changes
    };
    for (const Case &c : cases) {
        const QByteArray original = book(c.firstYear, c.years);
        dir.write(QStringLiteral("Haus.Geg"), original);
        dir.write(QStringLiteral("Haus.Stg"), supplier());
        convert(c.from, c.to, c.year);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const QByteArray after = dir.read(QStringLiteral("Haus.Geg"));
        // A size that differs would make the record offsets below meaningless, so the test stops
        // here.
        ASSERT_EQ(after.size(), original.size());
        for (int i = 0; i < 12 * c.years; ++i) {
            const int at = i * kRecord;
            const int m = i % 12 + 1;
            const bool inRange = c.firstYear + i / 12 == c.year && m >= c.from && m <= c.to;
            const QByteArray was = original.mid(at, kRecord), now = after.mid(at, kRecord);
            SCOPED_TRACE(QStringLiteral("year %1 month %2").arg(c.firstYear + i / 12).arg(m).toStdString());
            // The four doubles fill bytes 472 to 503. What lies before and after them must survive
            // in converted records as well.
            EXPECT_EQ(now.left(472), was.left(472));
            EXPECT_EQ(now.mid(504), was.mid(504));
            if (inRange) {
                EXPECT_EQ(doubleAt(now, 472), 0.0875);
                EXPECT_EQ(doubleAt(now, 480), 95.0);
                EXPECT_EQ(doubleAt(now, 488), 12.5);
                EXPECT_EQ(doubleAt(now, 496), 10.25);
            } else {
                EXPECT_EQ(now, was);
            }
        }
        // The copy is written even when no record falls into the range, as in the case for 2020,
        // and the run still counts as ok.
        EXPECT_EQ(dir.read(QStringLiteral("Haus.old")), original);
    }
}

TEST_F(GasConversionTest, ListsTheMonthsStillWithoutFactorAndNotesTheSupplierData)
{
    dir.write(QStringLiteral("Haus.Geg"), book(2023, 1));
    dir.write(QStringLiteral("Haus.Stg"), supplier());
    convert(1, 3, 2023); // January had factor 0 and gets one; April, July, October stay 0
    ASSERT_TRUE(result.ok);
    // The list covers the whole book, not just the range. Five blanks stand between month and year
    // whatever the length of the name.
    EXPECT_EQ(result.withoutFactor, (QStringList{QStringLiteral("April     2023"), QStringLiteral("Juli     2023"),
                                                 QStringLiteral("Oktober     2023")}));
    QByteArray expectedSupplier = supplier();
    putText(expectedSupplier, 0, QStringLiteral("Der gewählte Zeitraum wurde konvertiert."));
    // The status fills its 40 characters; no other byte changes.
    EXPECT_EQ(dir.read(QStringLiteral("Haus.Stg")).toHex(' '), expectedSupplier.toHex(' '));
}

// Haus.old goes back one run, not to the first state: after the second run it holds January to
// June already converted.
TEST_F(GasConversionTest, ASecondRunReplacesTheCopyOfTheFirst)
{
    const QByteArray original = book(2023, 1);
    dir.write(QStringLiteral("Haus.Geg"), original);
    dir.write(QStringLiteral("Haus.Stg"), supplier());
    convert(1, 6, 2023);
    ASSERT_TRUE(result.ok);
    const QByteArray afterFirst = dir.read(QStringLiteral("Haus.Geg"));
    convert(7, 12, 2023);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(dir.read(QStringLiteral("Haus.old")), afterFirst);
    // Each run covers one half of the year, and together they replace all four zero factors.
    EXPECT_TRUE(result.withoutFactor.isEmpty());
}

// Lets each of the three writes fail in turn. Wherever the run breaks off, book, supplier data and
// even the copy of an earlier run must read as before, so files already written have to be put
// back.
TEST_F(GasConversionTest, AFailedWriteChangesNoFile)
{
    const QString targets[] = {QStringLiteral("Haus.old"), QStringLiteral("Haus.Geg"), QStringLiteral("Haus.Stg")};
    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        dir.write(QStringLiteral("Haus.Geg"), book(2023, 1));
        dir.write(QStringLiteral("Haus.Stg"), supplier());
        dir.write(QStringLiteral("Haus.old"), QByteArray("copy of an earlier run"));
        const QString path = dir.file(target);
        // The hook makes the write to this one path fail. It is global, so it is cleared right
        // after the run and before the checks.
        kz::recordfile::setWriteFaultHook([path](const QString &p) { return p == path; });
        convert(1, 12, 2023);
        kz::recordfile::setWriteFaultHook(nullptr);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.startsWith(QStringLiteral("Die Gasdaten wurden nicht konvertiert")));
        EXPECT_EQ(dir.read(QStringLiteral("Haus.Geg")), book(2023, 1));
        EXPECT_EQ(dir.read(QStringLiteral("Haus.Stg")), supplier());
        EXPECT_EQ(dir.read(QStringLiteral("Haus.old")), QByteArray("copy of an earlier run"));
    }
}

TEST_F(GasConversionTest, RefusesAWrongRangeAndABookOfAnotherMedium)
{
    dir.write(QStringLiteral("Haus.Geg"), book(2023, 1));
    dir.write(QStringLiteral("Haus.Stg"), supplier());
    convert(6, 3, 2023);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("\"von\"")));

    // The bytes are those of a valid gas book and the range below is valid too, so just the medium
    // of the active book can cause the refusal.
    dir.write(QStringLiteral("Strom.Seg"), book(2023, 1));
    setActiveBook(QStringLiteral("Strom"), QStringLiteral(".Seg"));
    convert(1, 12, 2023);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("kein Gas-Buch")));
    EXPECT_EQ(dir.read(QStringLiteral("Haus.Geg")), book(2023, 1));
    EXPECT_EQ(dir.read(QStringLiteral("Strom.Seg")), book(2023, 1));
    // Refusal comes before the copy is made; otherwise a mistyped range would replace the copy of
    // the last good run.
    EXPECT_FALSE(dir.exists(QStringLiteral("Haus.old")));
    EXPECT_FALSE(dir.exists(QStringLiteral("Strom.old")));
}

} // namespace
