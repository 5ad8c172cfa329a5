// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/entry_logic.h"

#include "platform/german_format.h"

#include <gtest/gtest.h>

namespace kz::records {
namespace {

TEST(EntryConversion, NumbersWholeNumbersAndMonths)
{
    const struct
    {
        const char *text;
        std::optional<double> number;
    } numbers[] = {{"1.234,5", 1234.5}, {" 12 ", 12.0}, {"", 0.0}, {"-0,25", -0.25}, {"12a", std::nullopt}};
    for (const auto &c : numbers) {
        QString error;
        EXPECT_EQ(convertNumber(QString::fromUtf8(c.text), &error), c.number) << c.text;
        EXPECT_EQ(error.isEmpty(), c.number.has_value()) << c.text;
    }
    QString error;
    EXPECT_EQ(convertNumber(QStringLiteral("x1"), &error), std::nullopt);
    EXPECT_EQ(error, QStringLiteral("'x1' ist kein gültiger Gleitkommawert."));

    EXPECT_EQ(convertInitialReading(QStringLiteral("-1")), -1);
    EXPECT_EQ(convertInitialReading(QStringLiteral(" 4 711")), 4711);
    // Switched on and left empty, the initial reading does not convert.
    EXPECT_EQ(convertInitialReading(QString(), &error), std::nullopt);
    EXPECT_EQ(error, QStringLiteral("'' ist kein gültiger Integerwert."));
    EXPECT_EQ(convertWhole(QStringLiteral("3000000000")), std::nullopt);

    EXPECT_EQ(monthNameFromText(QStringLiteral("märz")), QStringLiteral("März"));
    EXPECT_EQ(monthNameFromText(QStringLiteral(" DEZEMBER ")), QStringLiteral("Dezember"));
    EXPECT_EQ(monthNameFromText(QStringLiteral("Marz")), std::nullopt);
    EXPECT_EQ(monthNameFromText(QString()), std::nullopt);
}

BookRecord month(const char *name, int year)
{
    BookRecord r;
    r.setMonthName(QString::fromUtf8(name));
    r.setYear(year);
    return r;
}

TEST(MonthOrder, ARecordGoesBehindItsOwnMonth)
{
    const QList<BookRecord> book = {month("November", 2023), month("Januar", 2024), month("Februar", 2024)};
    EXPECT_EQ(monthOrderPosition(book, month("Dezember", 2023)), 1);
    EXPECT_EQ(monthOrderPosition(book, month("Januar", 2024)), 2);
    EXPECT_EQ(monthOrderPosition(book, month("Mai", 2022)), 0);
    EXPECT_EQ(monthOrderPosition(book, month("März", 2024)), 3);
    EXPECT_EQ(monthOrderPosition({}, month("März", 2024)), 0);
}

TEST(ChangeTexts, ARecordIsShownWithTheFieldPlaces)
{
    EXPECT_EQ(shownNumberText(0.28765, 4, 4), QStringLiteral("0,2877"));
    EXPECT_EQ(shownNumberText(0.28765, 4, 2), QStringLiteral("0,29"));
    EXPECT_EQ(shownNumberText(10.12345, -1, 5), QStringLiteral("10,12345"));
    EXPECT_EQ(shownNumberText(0, 2, 2), QString());
}

} // namespace
} // namespace kz::records
