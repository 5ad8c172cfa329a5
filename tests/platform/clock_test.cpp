// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock.h"

#include <gtest/gtest.h>

using namespace kz;

namespace {

class Clock : public ::testing::Test
{
protected:
    void TearDown() override { clock::setToday(QDate()); }
};

TEST_F(Clock, SetTodayFixesTheDateOfTodayAndNow)
{
    clock::setToday(QDate(2024, 2, 29));
    EXPECT_EQ(clock::today(), QDate(2024, 2, 29));
    EXPECT_EQ(clock::now().date(), QDate(2024, 2, 29));
    EXPECT_TRUE(clock::now().time().isValid());
}

TEST_F(Clock, InvalidDateReturnsToTheSystemClock)
{
    clock::setToday(QDate(1999, 12, 31));
    clock::setToday(QDate());
    // Compared with the system's day on both sides, so midnight cannot fail the test.
    const QDate before = QDate::currentDate();
    const QDate today = clock::today();
    const QDate after = QDate::currentDate();
    EXPECT_TRUE(today == before || today == after);
    EXPECT_NE(today, QDate(1999, 12, 31));
}

} // namespace
