// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/supplier_data.h"
#include "record_test_support.h"

#include <gtest/gtest.h>

using namespace kz::datafiles;
using kz::test::putInt;
using kz::test::putText;

// Checks the supplier and book settings records at two levels. The layout tests tie each listed
// getter and setter to a fixed byte offset, since the records are the file format itself. The file
// tests then work in a temporary folder with "Haus" as the active book, whose name and extension
// lead to Haus.Sth and Haus.Stm. They compare the record in memory with the bytes on disk, because
// reading may correct a value in one, in both or in neither. Missing, short and unwritable files
// must not cost the user existing data.
TEST(SupplierDataLayout, FieldsSitAtTheirOffsets)
{
    using R = SupplierDataRecord;
    // The lists hold texts with offset and length, then 4-byte integers, then 8-byte numbers. A
    // text takes one byte more than its length, so the supplier name at 160 with 60 characters
    // ends before the street at 160 + 61 = 221. An entry that is moved or resized breaks the
    // reading of existing files.
    kz::test::checkLayout<R>(1976,
                             {
                                 {0, 40, &R::statusText, &R::setStatusText},
                                 {41, 40, &R::heatingUnitText, &R::setHeatingUnitText},
                                 {160, 60, &R::supplierName, &R::setSupplierName},
                                 {221, 60, &R::street, &R::setStreet},
                                 {282, 60, &R::postCodeTown, &R::setPostCodeTown},
                                 {343, 60, &R::phoneFax, &R::setPhoneFax},
                                 {404, 60, &R::mobilePhone, &R::setMobilePhone},
                                 {465, 60, &R::email, &R::setEmail},
                                 {526, 60, &R::tariff, &R::setTariff},
                                 {587, 120, &R::webAddress, &R::setWebAddress},
                                 {1120, 10, &R::deliveryStart, &R::setDeliveryStart},
                                 {1131, 10, &R::contractEnd, &R::setContractEnd},
                                 {1142, 10, &R::bonusPeriod, &R::setBonusPeriod},
                                 {1153, 10, &R::priceGuaranteeUntil, &R::setPriceGuaranteeUntil},
                                 {1164, 10, &R::noticeDate, &R::setNoticeDate},
                                 {1175, 60, &R::other1, &R::setOther1},
                                 {1236, 60, &R::reservedText1236, &R::setReservedText1236},
                                 {1297, 60, &R::billingDispatch, &R::setBillingDispatch},
                                 {1399, 40, &R::other2, &R::setOther2},
                                 {1544, 60, &R::noticePeriod, &R::setNoticePeriod},
                                 {1849, 60, &R::contractNumber, &R::setContractNumber},
                                 {1910, 60, &R::customerNumber, &R::setCustomerNumber},
                             },
                             {
                                 {84, &R::heatingOilUnit, &R::setHeatingOilUnit},
                                 {88, &R::heatingUnit, &R::setHeatingUnit},
                                 {1524, &R::supplierDataVersion, &R::setSupplierDataVersion},
                             },
                             {
                                 {104, &R::unitPrice, &R::setUnitPrice},
                                 {112, &R::conversionFactorOrFeedIn, &R::setConversionFactorOrFeedIn},
                                 {120, &R::reservedValue120, &R::setReservedValue120},
                                 {128, &R::instalment, &R::setInstalment},
                                 {136, &R::baseFee, &R::setBaseFee},
                                 {144, &R::electricitySlot14, &R::setElectricitySlot14},
                                 {152, &R::reservedValue152, &R::setReservedValue152},
                                 {1080, &R::calorificValue, &R::setCalorificValue},
                                 {1088, &R::stateNumber, &R::setStateNumber},
                             });

    // The indexed fields are checked apart from the table. Word i lies at 92 + 4 * i, so word 2 is
    // at 100, and flag 1 is at 1076. Different values make a wrong index visible.
    QByteArray words(1976, '\0');
    putInt(words, 92, 1);
    putInt(words, 100, 3);
    putInt(words, 1076, 5);
    const auto r = kz::datafiles::recordFromBytes<R>(words);
    EXPECT_EQ(r.reservedWord(0), 1);
    EXPECT_EQ(r.reservedWord(2), 3);
    EXPECT_EQ(r.reservedFlag(1), 5);
}

TEST(SupplierDataLayout, BookSettingsFieldsSitAtTheirOffsets)
{
    using R = BookSettingsRecord;
    // The same spacing holds here: 4 + 31 = 35 and 35 + 31 = 66. The last text ends at 180 + 41 =
    // 221, and the first integer follows at the next multiple of four, 224.
    kz::test::checkLayout<R>(476,
                             {
                                 {4, 30, &R::ownerName, &R::setOwnerName},
                                 {35, 30, &R::ownerStreet, &R::setOwnerStreet},
                                 {66, 30, &R::ownerPostCodeTown, &R::setOwnerPostCodeTown},
                                 {97, 20, &R::freeRowCaption, &R::setFreeRowCaption},
                                 {118, 20, &R::freeRowValue, &R::setFreeRowValue},
                                 {139, 40, &R::secondRowCaption, &R::setSecondRowCaption},
                                 {180, 40, &R::secondRowValue, &R::setSecondRowValue},
                             },
                             {
                                 {224, &R::chartForm, &R::setChartForm},
                                 {228, &R::reservedWord228, &R::setReservedWord228},
                             },
                             {});
}

// Gives each test a data folder in which the heating book "Haus" is active. The reading and
// writing calls take no path, so the active book alone decides which file they touch.
class SupplierDataFiles : public kz::test::DataFolderTest
{
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        setActiveBook(QStringLiteral("Haus"), QStringLiteral(".Heg"));
    }

    // Builds a settings file that is zero except for the owner and the chart form. It serves both
    // as input and as expected content, so a comparison also proves that no other byte changed.
    static QByteArray settingsWithChartForm(std::int32_t chartForm)
    {
        QByteArray b(476, '\0');
        putText(b, 4, QStringLiteral("Erika Muster"));
        putInt(b, 224, chartForm);
        return b;
    }
};

TEST_F(SupplierDataFiles, HeatingOilUnitZeroReadsAsLitreButTheFileKeepsIt)
{
    // The unit at offset 84 stays 0, which is the value that ReadSupplierData corrects.
    QByteArray stored(1976, '\0');
    putText(stored, 160, QStringLiteral("Ölhandel Nord"));
    dir.write(QStringLiteral("Haus.Sth"), stored);

    SupplierDataRecord r;
    ASSERT_TRUE(ReadSupplierData(r));
    EXPECT_EQ(r.heatingOilUnit(), 1);
    EXPECT_EQ(r.supplierName(), QStringLiteral("Ölhandel Nord"));
    // The correction happens in the record only; reading must not touch the file.
    EXPECT_EQ(dir.read(QStringLiteral("Haus.Sth")), stored);

    // The take-over copy is read as stored.
    SupplierDataRecord copy;
    ASSERT_TRUE(ReadSupplierDataCopy(copy));
    EXPECT_EQ(copy.heatingOilUnit(), 0);

    // Saved again, the corrected unit reaches the file.
    ASSERT_TRUE(WriteSupplierData(r));
    // The unit is a 4-byte integer stored low byte first, so 1 appears as 01 00 00 00.
    EXPECT_EQ(dir.read(QStringLiteral("Haus.Sth")).mid(84, 4), kz::test::hex("01 00 00 00"));
}

TEST_F(SupplierDataFiles, TakeOverReadsAnotherBooksFile)
{
    QByteArray other(1976, '\0');
    // Haus.Sth does not exist here, so the 2 can only come from the file of the named book.
    putInt(other, 84, 2);
    dir.write(QStringLiteral("Alt.Sth"), other);
    SupplierDataRecord copy;
    ASSERT_TRUE(ReadSupplierDataCopy(copy, QStringLiteral("Alt")));
    EXPECT_EQ(copy.heatingOilUnit(), 2);
}

TEST_F(SupplierDataFiles, MissingOrShortFileLeavesTheRecordAsItWas)
{
    SupplierDataRecord r;
    r.setSupplierName(QStringLiteral("Vorher"));
    // A unit of 0 would turn into 1 if the correction also ran after a failed read, and the byte
    // comparison below would show it.
    r.setHeatingOilUnit(0);
    const QByteArray before = r.bytes();
    EXPECT_FALSE(ReadSupplierData(r));
    EXPECT_EQ(r.bytes(), before);
    EXPECT_FALSE(dir.exists(QStringLiteral("Haus.Sth")));

    // One byte short of the 1976 a record needs. The whole file is refused, and no part of it may
    // reach the record.
    dir.write(QStringLiteral("Haus.Sth"), QByteArray(1975, 'x'));
    EXPECT_FALSE(ReadSupplierData(r));
    EXPECT_EQ(r.supplierName(), QStringLiteral("Vorher"));
}

TEST_F(SupplierDataFiles, FailedSaveKeepsTheOldFileAndIsReported)
{
    QByteArray stored(1976, '\0');
    putText(stored, 160, QStringLiteral("Alt"));
    dir.write(QStringLiteral("Haus.Sth"), stored);
    // Lets every write to a supplier file fail while other paths still work.
    kz::recordfile::setWriteFaultHook([](const QString &path) { return path.endsWith(QStringLiteral(".Sth")); });

    SupplierDataRecord r;
    r.setSupplierName(QStringLiteral("Neu"));
    const auto result = WriteSupplierData(r);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    // The old content must survive complete, neither emptied nor partly overwritten.
    EXPECT_EQ(dir.read(QStringLiteral("Haus.Sth")), stored);
}

TEST_F(SupplierDataFiles, WithoutActiveBookNothingIsWritten)
{
    // The extension alone is not enough: without a book name both writers must refuse, or they
    // would create files that belong to no book.
    setActiveBook(QString(), QStringLiteral(".Heg"));
    EXPECT_FALSE(WriteSupplierData(SupplierDataRecord()).ok);
    EXPECT_FALSE(WriteBookSettings(BookSettingsRecord()).ok);
    EXPECT_TRUE(dir.entries().isEmpty());
}

TEST_F(SupplierDataFiles, ChartFormOutsideOneAndTwoIsCorrectedAndRewritten)
{
    // 0 and 3 lie directly outside the valid range of 1 to 2, one on each side.
    for (const std::int32_t stored : {0, 3}) {
        dir.write(QStringLiteral("Haus.Stm"), settingsWithChartForm(stored));
        BookSettingsRecord r;
        const ReadOutcome out = ReadBookSettings(r);
        EXPECT_TRUE(out.read);
        // Unlike the supplier's unit, a corrected chart form is written back at once, and the
        // outcome reports the read and the write separately.
        EXPECT_TRUE(out.wrote);
        EXPECT_TRUE(out.write.ok);
        EXPECT_EQ(r.chartForm(), 1) << stored;
        EXPECT_EQ(r.ownerName(), QStringLiteral("Erika Muster"));
        EXPECT_EQ(dir.read(QStringLiteral("Haus.Stm")), settingsWithChartForm(1)) << stored;
    }
    // 2 is valid, so the value stays and no write takes place.
    dir.write(QStringLiteral("Haus.Stm"), settingsWithChartForm(2));
    BookSettingsRecord line;
    EXPECT_FALSE(ReadBookSettings(line).wrote);
    EXPECT_EQ(line.chartForm(), 2);
}

TEST_F(SupplierDataFiles, BookWithoutSettingsKeepsThePreviousOwner)
{
    dir.write(QStringLiteral("Haus.Stm"), settingsWithChartForm(2));
    BookSettingsRecord r;
    ASSERT_TRUE(ReadBookSettings(r).read);

    setActiveBook(QStringLiteral("Garten"), QStringLiteral(".Weg"));
    // The same record is passed again on purpose: with no Garten.Stm to read, it keeps the owner
    // loaded from the previous book.
    const ReadOutcome out = ReadBookSettings(r);
    EXPECT_FALSE(out.read);
    EXPECT_FALSE(out.wrote);
    EXPECT_EQ(r.ownerName(), QStringLiteral("Erika Muster"));
    EXPECT_FALSE(dir.exists(QStringLiteral("Garten.Stm")));
}

TEST_F(SupplierDataFiles, UnreadableSettingsAreCorrectedInMemoryOnly)
{
    // 100 bytes are fewer than the 476 of a settings record, so the read fails although the file
    // exists.
    const QByteArray shortFile(100, 'x');
    dir.write(QStringLiteral("Haus.Stm"), shortFile);
    BookSettingsRecord r;
    r.setOwnerName(QStringLiteral("Anderes Buch"));
    const ReadOutcome out = ReadBookSettings(r);
    EXPECT_FALSE(out.read);
    // The chart form is brought into range even after a failed read, whereas ReadSupplierData
    // leaves its record untouched in that case.
    EXPECT_EQ(r.chartForm(), 1);
    EXPECT_EQ(r.ownerName(), QStringLiteral("Anderes Buch"));
    // The correction must not be saved here, as that would replace a file that could not be read.
    EXPECT_EQ(dir.read(QStringLiteral("Haus.Stm")), shortFile);
}
