// SPDX-License-Identifier: GPL-3.0-or-later
#include "cp1252.h"

#include <array>

namespace kz::cp1252 {
namespace {

// 0x80..0x9F; the undefined positions keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

// Translates between Windows-1252 bytes and UTF-16, one code unit per byte. Only 0x80 to 0x9F
// needs the table; elsewhere byte and code unit are equal. Decoding accepts every byte, while
// encode gives up at the first character fromUnicode refuses, the one firstUnencodable reports.
QChar toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHighControls[byte - 0x80]);
    return QChar(char16_t(byte));
}

std::optional<unsigned char> fromUnicode(QChar ch)
{
    const char16_t u = ch.unicode();
    // 0x80 to 0x9F is left out: of these units only the five that the table holds unchanged may
    // pass.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    // Searches the table from value to index: the euro sign 0x20AC stands at index 0 and gives
    // 0x80, 0x0178 at index 31 gives 0x9F.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

QString decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}

QString decode(const char *data, qsizetype size)
{
    // The buffer starts uninitialized, so the loop has to write each of its `size` characters.
    QString out(size, Qt::Uninitialized);
    QChar *to = out.data();
    for (qsizetype i = 0; i < size; ++i)
        to[i] = toUnicode(static_cast<unsigned char>(data[i]));
    return out;
}

std::optional<QByteArray> encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const auto b = fromUnicode(ch);
        if (!b)
            return std::nullopt;
        out.append(static_cast<char>(*b));
    }
    return out;
}

bool canEncode(const QString &text)
{
    return firstUnencodable(text) < 0;
}

qsizetype firstUnencodable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!fromUnicode(text[i]))
            return i;
    return -1;
}

} // namespace kz::cp1252
