// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/record_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QList>
#include <stdexcept>

using namespace kz;
using kz::test::hex;

namespace {

// Fixes the byte layout of fixed-size records: little-endian numbers at unaligned offsets, and
// texts stored as a length byte followed by a fixed capacity of single-byte characters. Fields are
// written through setters and compared with literal hex, or built from hex and read back. Further
// checks cover rejected offsets, cut or unencodable text, and bytes that a write must leave alone.
// The last test shows that a record holds its own bytes, independent of the block it was read
// from.
TEST(RecordBytes, NumbersAreLittleEndianAtTheirOffsets)
{
    FixedRecord<16> r;
    r.setInt32At(1, -2);
    r.setWordAt(5, 0x1234);
    r.setDoubleAt(7, 1.5);
    EXPECT_EQ(r.bytes(), hex("00 FEFFFFFF 3412 000000000000F83F 00"));

    // The word 0xABCD has its top bit set and must come back as 43981, not as a negative number.
    // The double starts at the odd offset 7, so the access cannot rely on alignment.
    const auto stored = FixedRecord<16>::fromBytes(hex("00 78563412 CDAB 9A9999999999B9BF 00"));
    EXPECT_EQ(stored.int32At(1), 0x12345678);
    EXPECT_EQ(stored.wordAt(5), 0xABCD);
    EXPECT_EQ(stored.doubleAt(7), -0.1);
}

TEST(RecordBytes, ExtremeValuesKeepEveryBit)
{
    FixedRecord<8> r;
    r.setInt32At(0, std::numeric_limits<std::int32_t>::min());
    r.setWordAt(4, 0xFFFF);
    EXPECT_EQ(r.bytes(), hex("00000080 FFFF 0000"));
    EXPECT_EQ(r.int32At(0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(r.wordAt(4), 0xFFFF);
}

TEST(RecordBytes, FieldOutsideTheRecordIsAProgrammingError)
{
    FixedRecord<8> r;
    // The field's end counts, not only its start: 5 + 4 is 9, one more than the record's 8 bytes.
    // The double fails the same way with 1 + 8, and the text with 4 + 1 + 4, because its length
    // byte takes room too.
    EXPECT_THROW(r.int32At(5), std::out_of_range);
    EXPECT_THROW(r.setDoubleAt(1, 0), std::out_of_range);
    EXPECT_THROW(r.textAt(4, 4), std::out_of_range);
    EXPECT_THROW(r.wordAt(-1), std::out_of_range);
    // A length byte cannot count past 255.
    FixedRecord<300> wide;
    // The 300 bytes would have room for this field, so it is the capacity of 256 alone that is
    // refused. With a capacity of 255 the same text is cut to 255 characters and its length byte
    // becomes FF.
    EXPECT_THROW(wide.setTextAt(0, 256, QString(256, u'x')), std::out_of_range);
    EXPECT_TRUE(wide.setTextAt(0, 255, QString(256, u'x')));
    EXPECT_EQ(wide.bytes().at(0), char(0xFF));
    // The refused double has left no partial bytes behind.
    EXPECT_EQ(r.bytes(), QByteArray(8, '\0'));
}

TEST(RecordBytes, TextReadsItsLengthByteClampedToTheCapacity)
{
    // Length 3 of capacity 5; bytes behind the length are not part of the text.
    auto r = FixedRecord<8>::fromBytes(hex("03 41 80 E4 58 58 00 00"));
    // The bytes are Windows-1252, where 80 is the euro sign and E4 is ä. The two 58 bytes lie
    // within the capacity but behind the length of 3, so they are left out.
    EXPECT_EQ(r.textAt(0, 5), QStringLiteral("A€ä"));
    EXPECT_EQ(r.rawTextAt(0, 5), hex("41 80 E4"));

    // A length byte above the capacity reads the capacity only.
    r = FixedRecord<8>::fromBytes(hex("FF 41 42 43 44 45 46 47"));
    EXPECT_EQ(r.textAt(0, 5), QStringLiteral("ABCDE"));
    r = FixedRecord<8>::fromBytes(hex("00 41 42"));
    EXPECT_EQ(r.textAt(0, 5), QString());
}

TEST(RecordBytes, WriterCutsToCapacityAndClearsTheRest)
{
    auto r = FixedRecord<8>::fromBytes(hex("AA AA AA AA AA AA AA AA"));
    EXPECT_TRUE(r.setTextAt(1, 3, QStringLiteral("12,50 €")));
    // The field covers offsets 1 to 4: length 3, then "12,". The AA bytes before and behind it
    // stay.
    EXPECT_EQ(r.bytes(), hex("AA 03 31 32 2C AA AA AA"));

    EXPECT_TRUE(r.setTextAt(1, 5, QStringLiteral("€")));
    // Length 1 and one euro byte are followed by four zeros, so nothing of the longer text written
    // before shows through.
    EXPECT_EQ(r.bytes(), hex("AA 01 80 00 00 00 00 AA"));

    EXPECT_TRUE(r.setTextAt(1, 5, QString()));
    EXPECT_EQ(r.bytes(), hex("AA 00 00 00 00 00 00 AA"));
}

TEST(RecordBytes, UnencodableTextIsRefusedAndNothingWritten)
{
    auto r = FixedRecord<8>::fromBytes(hex("02 4F 4B 00 00 00 00 00"));
    EXPECT_FALSE(r.setTextAt(0, 7, QStringLiteral("Ω-Zähler")));
    // The first two characters could be encoded, so the whole text has to be tested before its
    // first byte is stored.
    EXPECT_FALSE(r.setTextAt(0, 7, QStringLiteral("ab\U0001F600")));
    EXPECT_EQ(r.bytes(), hex("02 4F 4B 00 00 00 00 00"));
    EXPECT_EQ(r.textAt(0, 7), QStringLiteral("OK"));
}

TEST(RecordBytes, AssignFillsTheStartOrCutsToTheSize)
{
    FixedRecord<4> r;
    r.assign(hex("01 02 03 04"));
    r.assign(hex("AA"));
    // A short assign replaces only the start and keeps the old tail, while fromBytes begins with a
    // zeroed record and so ends in zeros.
    EXPECT_EQ(r.bytes(), hex("AA 02 03 04"));
    r.assign(hex("05 06 07 08 09 0A"));
    EXPECT_EQ(r.bytes(), hex("05 06 07 08"));
    EXPECT_EQ(FixedRecord<4>::fromBytes(hex("01")).bytes(), hex("01 00 00 00"));
    r.clear();
    EXPECT_EQ(r.bytes(), QByteArray(4, '\0'));
}

TEST(RecordBytes, UnknownBytesSurviveAFieldWrite)
{
    auto r = FixedRecord<12>::fromBytes(hex("11 22 33 44 55 66 77 88 99 AA BB CC"));
    r.setWordAt(2, 0);
    r.setTextAt(6, 2, QStringLiteral("x"));
    // The word clears bytes 2 and 3. The text field takes bytes 6 to 8: length 01, 78 for "x", and
    // a cleared 00.
    EXPECT_EQ(r.bytes(), hex("11 22 00 00 55 66 01 78 00 AA BB CC"));
}

TEST(RecordBytes, RecordsOfOneBlockChangeAlone)
{
    QByteArray block = hex("01 00 00 00 02 00 00 00  03 00 00 00 04 00 00 00  05 00 00 00 06 00 00 00  07");
    QList<FixedRecord<8>> records;
    for (int i = 0; i < 3; ++i)
        records.append(FixedRecord<8>(block, i * 8));
    records[1].setInt32At(0, -1);
    records[2].clear();
    // The block is changed after the records were taken. The first record must still begin with
    // 01, and the edits to the other two must not reach the block.
    block[0] = 9;
    EXPECT_EQ(records[0].bytes(), hex("01 00 00 00 02 00 00 00"));
    EXPECT_EQ(records[1].bytes(), hex("FF FF FF FF 04 00 00 00"));
    EXPECT_EQ(records[2].bytes(), QByteArray(8, '\0'));
    EXPECT_EQ(block, hex("09 00 00 00 02 00 00 00  03 00 00 00 04 00 00 00  05 00 00 00 06 00 00 00  07"));

    // A record and a copy of its bytes outlive the block and the other records.
    QByteArray bytes;
    const FixedRecord<8> kept = [&bytes] {
        const QByteArray own = hex("0A 00 00 00 0B 00 00 00  0C");
        // The two records overlap, starting at bytes 0 and 1 of a local block that is gone once
        // the lambda returns. Anything that only pointed into it would dangle in the checks below.
        const QList<FixedRecord<8>> read{FixedRecord<8>(own, 0), FixedRecord<8>(own, 1)};
        bytes = read[1].bytes();
        return read[0];
    }();
    EXPECT_EQ(kept.int32At(4), 11);
    EXPECT_EQ(bytes, hex("00 00 00 0B 00 00 00 0C"));

    // Past the block's end the record keeps zeros, as assign leaves them.
    EXPECT_EQ(FixedRecord<8>(block, 20).bytes(), hex("06 00 00 00 07 00 00 00"));
    // From offset 20 the 25-byte block has five bytes left, so three zeros fill up the record.
    // Offset 40 lies wholly behind the block and gives only zeros.
    EXPECT_EQ(FixedRecord<8>(block, 40).bytes(), QByteArray(8, '\0'));
}

} // namespace
