// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The 8-bit code page of every text field in our files (the euro sign is 0x80).
namespace kz::cp1252 {

// Unicode character of one byte. The five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, so a
// decode/encode round trip of any stored byte is lossless.
QChar toUnicode(unsigned char byte);

// Byte of one character, or nothing when the code page has no such character.
std::optional<unsigned char> fromUnicode(QChar ch);

QString decode(const QByteArray &bytes);
// The same from `size` stored bytes at `data`, without a copy of them first.
QString decode(const char *data, qsizetype size);

// Encodes a whole text; nothing when any character cannot be encoded. Text is
// never silently replaced.
std::optional<QByteArray> encode(const QString &text);

bool canEncode(const QString &text);

// Index of the first character the code page cannot hold, or -1.
qsizetype firstUnencodable(const QString &text);

} // namespace kz::cp1252
