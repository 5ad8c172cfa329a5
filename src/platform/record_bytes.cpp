// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_bytes.h"

#include "cp1252.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace kz {
namespace {

// A length byte holds at most 255; a larger capacity would store a wrong length.
void checkCapacity(int capacity)
{
    if (capacity > 255)
        throw std::out_of_range("text field capacity above 255");
}

} // namespace

RecordBytes::RecordBytes(int size) : m_bytes(size, '\0') {}

RecordBytes::RecordBytes(const QByteArray &block, qsizetype offset, int size)
{
    // Reading the block's data pointer changes nothing of it.
    QByteArray::DataPointer &whole = const_cast<QByteArray &>(block).data_ptr();
    // Written as a subtraction so that a large offset cannot overflow. With a block of 100 bytes
    // and a size of 40, offset 60 still shares; offset 61 goes to the copy below, which takes 39
    // bytes and leaves the last one zero. A block without an allocation of its own (raw data) has
    // no d_ptr and is copied too.
    if (offset >= 0 && size >= 0 && offset <= block.size() - size && whole.d_ptr()) {
        // One more owner of the block's allocation; Qt's copy-on-write copies
        // the record's own bytes before any change.
        whole.d_ptr()->ref();
        // The new DataPointer takes over the reference counted just before; without that count the
        // allocation could be released while the block still uses it.
        m_bytes = QByteArray(QByteArray::DataPointer(whole.d_ptr(), whole.data() + offset, size));
        return;
    }
    m_bytes = QByteArray(size, '\0');
    if (offset >= 0 && offset < block.size())
        assign(block.constData() + offset, block.size() - offset);
}

void RecordBytes::assign(const QByteArray &bytes)
{
    assign(bytes.constData(), bytes.size());
}

void RecordBytes::assign(const char *data, qsizetype count)
{
    // A count of zero or less copies nothing and leaves the record as it is.
    const qsizetype n = std::min<qsizetype>(count, size());
    if (n > 0)
        std::memcpy(m_bytes.data(), data, std::size_t(n));
}

void RecordBytes::clear()
{
    m_bytes.fill('\0');
}

void RecordBytes::check(int offset, int width) const
{
    // A field outside its record is a programming error, never user input.
    if (offset < 0 || width < 0 || offset + width > size())
        throw std::out_of_range("record field outside the record");
}

std::int32_t RecordBytes::int32At(int offset) const
{
    check(offset, 4);
    // Read as unsigned: a plain char of 0x80 or more could be negative and would spread its sign
    // into the higher bytes.
    const auto *p = reinterpret_cast<const unsigned char *>(m_bytes.constData()) + offset;
    // The bytes 2C 01 00 00 give 0x0000012C, that is 300, whatever the byte order of the machine.
    const std::uint32_t v =
        std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
    return std::bit_cast<std::int32_t>(v);
}

void RecordBytes::setInt32At(int offset, std::int32_t value)
{
    check(offset, 4);
    const auto v = std::bit_cast<std::uint32_t>(value);
    // data() detaches from a shared block first, so the pointer must be taken here and not kept
    // from an earlier read.
    char *p = m_bytes.data() + offset;
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

std::uint16_t RecordBytes::wordAt(int offset) const
{
    check(offset, 2);
    const auto *p = reinterpret_cast<const unsigned char *>(m_bytes.constData()) + offset;
    return std::uint16_t(p[0] | (p[1] << 8));
}

void RecordBytes::setWordAt(int offset, std::uint16_t value)
{
    check(offset, 2);
    m_bytes[offset] = char(value & 0xFF);
    m_bytes[offset + 1] = char(value >> 8);
}

double RecordBytes::doubleAt(int offset) const
{
    check(offset, 8);
    const auto *p = reinterpret_cast<const unsigned char *>(m_bytes.constData()) + offset;
    // Goes from the last byte to the first, so the byte at `offset` ends up lowest, the reverse of
    // setDoubleAt.
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return std::bit_cast<double>(v);
}

void RecordBytes::setDoubleAt(int offset, double value)
{
    check(offset, 8);
    auto v = std::bit_cast<std::uint64_t>(value);
    char *p = m_bytes.data() + offset;
    for (int i = 0; i < 8; ++i) {
        p[i] = char(v & 0xFF);
        v >>= 8;
    }
}

int RecordBytes::textLength(int offset, int capacity) const
{
    checkCapacity(capacity);
    // One byte more than the capacity, because the length byte stands in front of the text.
    check(offset, capacity + 1);
    // With a capacity of 20, a stored length of 200 is read as 20. The unsigned cast keeps 200
    // from becoming -56.
    return std::min<int>(static_cast<unsigned char>(m_bytes[offset]), capacity);
}

QByteArray RecordBytes::rawTextAt(int offset, int capacity) const
{
    return m_bytes.mid(offset + 1, textLength(offset, capacity));
}

QString RecordBytes::textAt(int offset, int capacity) const
{
    const int length = textLength(offset, capacity);
    return cp1252::decode(m_bytes.constData() + offset + 1, length);
}

bool RecordBytes::setTextAt(int offset, int capacity, const QString &text)
{
    checkCapacity(capacity);
    check(offset, capacity + 1);
    // Encoded before the field is touched, so a refusal leaves the old text whole. Windows-1252
    // uses one byte per character, so cutting the text to the capacity also bounds the bytes.
    const auto encoded = cp1252::encode(text.left(capacity));
    if (!encoded)
        return false;
    char *p = m_bytes.data() + offset;
    // Clearing the whole field leaves no tail of a longer old text, which operator== would see.
    // "Ab" with capacity 5 is stored as 02 41 62 00 00 00.
    std::memset(p, 0, std::size_t(capacity) + 1);
    p[0] = char(encoded->size());
    std::memcpy(p + 1, encoded->constData(), std::size_t(encoded->size()));
    return true;
}

} // namespace kz
