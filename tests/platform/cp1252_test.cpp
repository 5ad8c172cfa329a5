// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cp1252.h"

#include <gtest/gtest.h>

using namespace kz;

// Converts text to Windows-1252 and back, where encode() returns nothing if a character has no
// byte.
TEST(Cp1252, EuroSignIsByte0x80AndRoundTrips)
{
    const auto bytes = cp1252::encode(QStringLiteral("12,50 €"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->back(), char(0x80));
    EXPECT_EQ(cp1252::decode(*bytes), QStringLiteral("12,50 €"));
}

TEST(Cp1252, EveryByteRoundTrips)
{
    // Includes the five bytes the code page leaves undefined; they must survive too.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const auto back = cp1252::encode(cp1252::decode(all));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, all);
}

TEST(Cp1252, UnencodableCharacterIsRefusedNotReplaced)
{
    EXPECT_FALSE(cp1252::encode(QStringLiteral("Zähler Ω")));
    // The result is an index from 0: six letters and a blank precede the Ω.
    EXPECT_EQ(cp1252::firstUnencodable(QStringLiteral("Zähler Ω")), 7);
    EXPECT_EQ(cp1252::firstUnencodable(QStringLiteral("Zähler – ß")), -1);
}
