// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the tests of the file layer's records: a fixture with a data
// folder of its own, and layout checks against bytes placed by hand.

#include "datafiles/file_helpers.h"
#include "platform/record_file.h"
#include "support/temp_folder.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace kz::test {

// Fresh file-layer globals with DataFolder in a temporary folder; no write
// fault hook is left behind.
class DataFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kz::datafiles::resetFileHelpers();
        kz::datafiles::fileHelpers().DataFolder = dir.path();
    }
    void TearDown() override
    {
        kz::recordfile::setWriteFaultHook(nullptr);
        kz::datafiles::resetFileHelpers();
    }

    TempFolder dir;
};

// A length byte and the Windows-1252 text (Latin-1 plus the euro sign) at
// `offset`, as the files store texts.
inline void putText(QByteArray &bytes, int offset, const QString &text)
{
    QByteArray raw = text.toLatin1();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'€')
            raw[i] = char(0x80);
    bytes[offset] = char(raw.size());
    bytes.replace(offset + 1, raw.size(), raw);
}

inline void putInt(QByteArray &bytes, int offset, std::int32_t value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

inline std::int32_t intAt(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<std::int32_t>(bytes.constData() + offset);
}

inline void putDouble(QByteArray &bytes, int offset, double value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

template <typename R> struct TextField
{
    int offset;
    int capacity;
    QString (R::*get)() const;
    bool (R::*set)(const QString &);
};

template <typename R> struct IntField
{
    int offset;
    std::int32_t (R::*get)() const;
    void (R::*set)(std::int32_t);
};

template <typename R> struct DoubleField
{
    int offset;
    double (R::*get)() const;
    void (R::*set)(double);
};

// Every field gets a value of its own at its offset (texts filling their
// capacity): the getters must find them in the hand-placed bytes, and the
// setters must give exactly those bytes, longer texts cut to the capacity.
template <typename R>
void checkLayout(int size, const std::vector<TextField<R>> &texts, const std::vector<IntField<R>> &ints,
                 const std::vector<DoubleField<R>> &doubles)
{
    ASSERT_EQ(R::kSize, size);
    ASSERT_EQ(R().bytes().size(), size);
    auto textFor = [](const TextField<R> &f) {
        return QStringLiteral("T%1").arg(f.offset).leftJustified(f.capacity, u'x').left(f.capacity);
    };
    QByteArray expected(size, '\0');
    R written;
    for (const auto &f : texts) {
        putText(expected, f.offset, textFor(f));
        EXPECT_TRUE((written.*f.set)(textFor(f) + QStringLiteral("cut")));
    }
    for (const auto &f : ints) {
        putInt(expected, f.offset, -1000 - f.offset);
        (written.*f.set)(-1000 - f.offset);
    }
    for (const auto &f : doubles) {
        putDouble(expected, f.offset, f.offset + 0.25);
        (written.*f.set)(f.offset + 0.25);
    }
    R read;
    read.assign(expected);
    for (const auto &f : texts)
        EXPECT_EQ((read.*f.get)(), textFor(f)) << "text at " << f.offset;
    for (const auto &f : ints)
        EXPECT_EQ((read.*f.get)(), -1000 - f.offset) << "int32 at " << f.offset;
    for (const auto &f : doubles)
        EXPECT_EQ((read.*f.get)(), f.offset + 0.25) << "double at " << f.offset;
    EXPECT_EQ(written.bytes().toHex(' '), expected.toHex(' '));
}

} // namespace kz::test
