// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/book_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

using namespace kz::datafiles;

namespace {

// Bytes placed by hand: little-endian numbers, length-prefixed Windows-1252 text.
void put(QByteArray &record, int at, const QByteArray &bytes)
{
    // The cut is as long as the insert, so the record keeps its length and offsets placed later
    // still hold.
    record.replace(at, bytes.size(), bytes);
}

// Shifts out the lowest byte first, whatever the byte order of the machine: le(672, 4) gives A0 02
// 00 00. Bits above the given width are dropped.
QByteArray le(std::uint64_t v, int width)
{
    QByteArray out(width, '\0');
    for (int i = 0; i < width; ++i)
        out[i] = char((v >> (8 * i)) & 0xFF);
    return out;
}

// Takes the bit pattern of the double, not its rounded value, so 1.0 ends in the bytes F0 3F after
// six zero bytes.
QByteArray leDouble(double v)
{
    return le(std::bit_cast<std::uint64_t>(v), 8);
}

// The signed value passes through its unsigned bit pattern, so negatives come out in two's
// complement: -7 gives F9 FF FF FF.
QByteArray leInt32(std::int32_t v)
{
    return le(std::bit_cast<std::uint32_t>(v), 4);
}

// The length goes into a single byte in front, which limits the text to 255 bytes; the longest
// field tested here holds 250.
QByteArray shortString(const QByteArray &cp1252)
{
    return char(cp1252.size()) + cp1252;
}

// One row of a text table. The offset is that of the length byte, so the characters start one
// later and the field takes capacity + 1 bytes. The setter returns a bool because a text can be
// refused.
template <typename R> struct TextField
{
    const char *name;
    int offset;
    int capacity;
    QString (R::*get)() const;
    bool (R::*set)(const QString &);
};

// One row of a table of 8-byte numbers. These setters return nothing, since a double has no form
// that the record would refuse.
template <typename R> struct DoubleField
{
    const char *name;
    int offset;
    double (R::*get)() const;
    void (R::*set)(double);
};

template <typename R> struct IntField
{
    const char *name;
    int offset;
    std::int32_t (R::*get)() const;
    void (R::*set)(std::int32_t);
};

// Each field read from hand-placed bytes, and written onto a zero record
// giving exactly those bytes (so no neighbour is touched); texts are cut at
// their capacity.
template <typename R> void checkTexts(const std::initializer_list<TextField<R>> &fields)
{
    for (const auto &f : fields) {
        SCOPED_TRACE(f.name);
        // The escape E4 is "ä" in Windows-1252, one byte where UTF-8 would need two. With a
        // three-digit offset the text is 8 bytes long, which fits the smallest capacity of 10, so
        // nothing is cut in this half of the check.
        const QByteArray stored = "M\xE4rz " + QByteArray::number(f.offset);
        QByteArray expected(R::kSize, '\0');
        put(expected, f.offset, shortString(stored));

        EXPECT_EQ((R::fromBytes(expected).*f.get)(), QStringLiteral("März %1").arg(f.offset));
        R written;
        EXPECT_TRUE((written.*f.set)(QStringLiteral("März %1").arg(f.offset)));
        EXPECT_EQ(written.bytes(), expected);

        R cut;
        // Five characters too many still return true: cutting to the capacity counts as success,
        // unlike a character that cannot be encoded.
        EXPECT_TRUE((cut.*f.set)(QString(f.capacity + 5, u'x')));
        EXPECT_EQ((cut.*f.get)(), QString(f.capacity, u'x'));
        // Without the unsigned cast, a length of 250 could read as -6 where char is signed.
        EXPECT_EQ(static_cast<unsigned char>(cut.bytes()[f.offset]), f.capacity);
        // Everything behind the field must still be zero, so the cut text has not run over its
        // end. For monthName in the 672-byte record that is 672 - 0 - 1 - 15 = 656 bytes.
        EXPECT_EQ(cut.bytes().mid(f.offset + 1 + f.capacity).count('\0'), R::kSize - f.offset - 1 - f.capacity);
    }
}

template <typename R> void checkDoubles(const std::initializer_list<DoubleField<R>> &fields)
{
    for (const auto &f : fields) {
        SCOPED_TRACE(f.name);
        // The value depends on the offset, so a mixed-up row shows. It is a multiple of one eighth
        // and therefore exact in binary, which allows plain equality: offset 472 gives -708.125.
        const double value = -(f.offset * 1.5 + 0.125);
        QByteArray expected(R::kSize, '\0');
        put(expected, f.offset, leDouble(value));
        EXPECT_EQ((R::fromBytes(expected).*f.get)(), value);
        R written;
        (written.*f.set)(value);
        EXPECT_EQ(written.bytes(), expected);
    }
}

template <typename R> void checkInts(const std::initializer_list<IntField<R>> &fields)
{
    for (const auto &f : fields) {
        SCOPED_TRACE(f.name);
        // Negative, so the high bytes are filled too and a field read too narrowly would show.
        // Offset 548 gives -548007; the largest offset stays far inside 32 bits.
        const std::int32_t value = -(f.offset * 1000 + 7);
        QByteArray expected(R::kSize, '\0');
        put(expected, f.offset, leInt32(value));
        EXPECT_EQ((R::fromBytes(expected).*f.get)(), value);
        R written;
        (written.*f.set)(value);
        EXPECT_EQ(written.bytes(), expected);
    }
}

using B = BookRecord;
using O = OldBookRecord;

} // namespace

// A default-constructed record must be all zero bytes. The field checks rely on this when they
// compare a freshly written record with a zeroed array.
TEST(BookRecord, SizesOfBothLayouts)
{
    EXPECT_EQ(BookRecord::kSize, 672);
    EXPECT_EQ(BookRecord().bytes(), QByteArray(672, '\0'));
    EXPECT_EQ(OldBookRecord::kSize, 232);
    EXPECT_EQ(OldBookRecord().bytes(), QByteArray(232, '\0'));
}

// The rows follow each other without gaps up to the comment: supplier at 69 plus one length byte
// and 20 characters gives 90 for medium. The comment ends before 465 and the first double starts
// at 472.
TEST(BookRecord, TextFieldsAtTheirOffsets)
{
    checkTexts<B>({
        {"monthName", 0, 15, &B::monthName, &B::setMonthName},
        {"initialYieldText", 16, 15, &B::initialYieldText, &B::setInitialYieldText},
        {"initialFeedInText", 32, 15, &B::initialFeedInText, &B::setInitialFeedInText},
        {"initialGridText", 48, 20, &B::initialGridText, &B::setInitialGridText},
        {"supplier", 69, 20, &B::supplier, &B::setSupplier},
        {"medium", 90, 30, &B::medium, &B::setMedium},
        {"other1", 121, 30, &B::other1, &B::setOther1},
        {"other2", 152, 30, &B::other2, &B::setOther2},
        {"other3", 183, 30, &B::other3, &B::setOther3},
        {"comment", 214, 250, &B::comment, &B::setComment},
        {"purchaseDate", 512, 10, &B::purchaseDate, &B::setPurchaseDate},
        {"dateText2", 523, 10, &B::dateText2, &B::setDateText2},
        {"dateText3", 534, 10, &B::dateText3, &B::setDateText3},
    });
}

// Several names share one offset, such as price and purchaseCost at 472, or three names at 608.
// They are views of the same eight bytes, so setting one changes the other. Each row is checked on
// a record of its own, so the shared places do not disturb each other here.
TEST(BookRecord, NumberFieldsAtTheirOffsets)
{
    checkDoubles<B>({
        {"price", 472, &B::price, &B::setPrice},
        {"purchaseCost", 472, &B::purchaseCost, &B::setPurchaseCost},
        {"instalment", 480, &B::instalment, &B::setInstalment},
        {"baseFee", 488, &B::baseFee, &B::setBaseFee},
        {"conversionFactor", 496, &B::conversionFactor, &B::setConversionFactor},
        {"creditOrBackPayment", 504, &B::creditOrBackPayment, &B::setCreditOrBackPayment},
        {"pricePerUnit", 568, &B::pricePerUnit, &B::setPricePerUnit},
        {"gridCostPerKwh", 568, &B::gridCostPerKwh, &B::setGridCostPerKwh},
        {"yieldReading", 576, &B::yieldReading, &B::setYieldReading},
        {"wasteWaterTotal", 576, &B::wasteWaterTotal, &B::setWasteWaterTotal},
        {"amount", 584, &B::amount, &B::setAmount},
        {"areaPrice", 584, &B::areaPrice, &B::setAreaPrice},
        {"feedInReading", 592, &B::feedInReading, &B::setFeedInReading},
        {"areaCharge", 592, &B::areaCharge, &B::setAreaCharge},
        {"waterConsumption", 600, &B::waterConsumption, &B::setWaterConsumption},
        {"stateNumber", 608, &B::stateNumber, &B::setStateNumber},
        {"wasteWaterFee", 608, &B::wasteWaterFee, &B::setWasteWaterFee},
        {"purchasedAmount", 608, &B::purchasedAmount, &B::setPurchasedAmount},
        {"wasteWaterSum", 616, &B::wasteWaterSum, &B::setWasteWaterSum},
        {"currentStock", 616, &B::currentStock, &B::setCurrentStock},
        {"gridReading", 624, &B::gridReading, &B::setGridReading},
        {"feedInTariff", 632, &B::feedInTariff, &B::setFeedInTariff},
        {"reading", 640, &B::reading, &B::setReading},
        {"calorificValue", 648, &B::calorificValue, &B::setCalorificValue},
        {"area", 648, &B::area, &B::setArea},
        {"amount10", 656, &B::amount10, &B::setAmount10},
    });
    // Five integers fill 548 to 567, between the date texts and the second group of doubles. The
    // other two close the record: 668 + 4 = 672.
    checkInts<B>({
        {"year", 548, &B::year, &B::setYear},
        {"legacyReading", 552, &B::legacyReading, &B::setLegacyReading},
        {"initialReading", 556, &B::initialReading, &B::setInitialReading},
        {"oldInt1", 560, &B::oldInt1, &B::setOldInt1},
        {"oldInt2", 564, &B::oldInt2, &B::setOldInt2},
        {"enteredByVersion", 664, &B::enteredByVersion, &B::setEnteredByVersion},
        {"reserved2", 668, &B::reserved2, &B::setReserved2},
    });
}

// The month number is worked out from the stored name, and an empty name gives 0.
TEST(BookRecord, MonthNumberAndUnencodableText)
{
    BookRecord r;
    EXPECT_EQ(r.monthNumber(), 0);
    r.setMonthName(QStringLiteral("März"));
    EXPECT_EQ(r.monthNumber(), 3);
    r.setMonthName(QStringLiteral("Dezember"));
    EXPECT_EQ(r.monthNumber(), 12);
    // The match is case-sensitive, so a lower-case name counts as no month.
    r.setMonthName(QStringLiteral("dezember"));
    EXPECT_EQ(r.monthNumber(), 0);

    // A character the code page cannot hold is refused; the stored comment stays.
    r.setComment(QStringLiteral("alt"));
    // The whole record is kept for comparison, so a refused text may change neither the length
    // byte nor the characters, nor a neighbour.
    const QByteArray before = r.bytes();
    EXPECT_FALSE(r.setComment(QStringLiteral("Pfeil →")));
    EXPECT_EQ(r.bytes(), before);
}

// The 232-byte layout starts like the larger one, but medium holds 10 characters and the comment
// 40, so the offsets differ from 101 on. The same accessor name can also have another type:
// reading is a 32-bit integer here and a double in BookRecord.
TEST(OldBookRecord, FieldsAtTheirOffsets)
{
    checkTexts<O>({
        {"monthName", 0, 15, &O::monthName, &O::setMonthName},
        {"firstText", 16, 15, &O::firstText, &O::setFirstText},
        {"secondText", 32, 15, &O::secondText, &O::setSecondText},
        {"thirdText", 48, 20, &O::thirdText, &O::setThirdText},
        {"supplier", 69, 20, &O::supplier, &O::setSupplier},
        {"medium", 90, 10, &O::medium, &O::setMedium},
        {"comment", 101, 40, &O::comment, &O::setComment},
        {"dateText", 184, 10, &O::dateText, &O::setDateText},
        {"secondDateText", 195, 10, &O::secondDateText, &O::setSecondDateText},
    });
    checkDoubles<O>({
        {"price", 144, &O::price, &O::setPrice},
        {"instalment", 152, &O::instalment, &O::setInstalment},
        {"baseFee", 160, &O::baseFee, &O::setBaseFee},
        {"conversionFactor", 168, &O::conversionFactor, &O::setConversionFactor},
        {"creditOrBackPayment", 176, &O::creditOrBackPayment, &O::setCreditOrBackPayment},
    });
    checkInts<O>({
        {"year", 208, &O::year, &O::setYear},
        {"reading", 212, &O::reading, &O::setReading},
        {"initialReading", 216, &O::initialReading, &O::setInitialReading},
        {"reserved1", 220, &O::reserved1, &O::setReserved1},
        {"reserved2", 224, &O::reserved2, &O::setReserved2},
    });
}
