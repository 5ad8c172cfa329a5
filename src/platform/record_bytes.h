// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>

namespace kz {

// A number read from a file that sizes or draws something (a font size, a
// width, a row height, a margin): the value when the window can use it,
// otherwise the field's default.
constexpr int usableStored(std::int64_t stored, int min, int max, int fallback)
{
    return stored >= min && stored <= max ? int(stored) : fallback;
}
// The largest font size, in points or pixels, a window draws.
constexpr int kMaxFontSize = 200;
// A stored font size drawn `extra` points larger, within the sizes a window
// draws; 0 (the label keeps its own size) when the stored size is none of them.
constexpr int usableFontSize(std::int64_t stored, int extra = 0)
{
    const int size = usableStored(stored, 1, kMaxFontSize, 0);
    return size > 0 ? std::clamp(size + extra, 1, kMaxFontSize) : 0;
}
// The tallest table row, in pixels, a stored row height may ask for.
constexpr int kMaxRowHeight = 500;
// The largest width or height, in pixels, a stored window size may take.
constexpr int kMaxWindowExtent = 16384;

// The bytes of one fixed-size record with little-endian field access at given
// offsets. Every record type of the program derives from it, so fields it does
// not know (reserved areas, padding) survive a read-modify-write untouched.
class RecordBytes
{
public:
    explicit RecordBytes(int size);

    int size() const { return int(m_bytes.size()); }
    const QByteArray &bytes() const { return m_bytes; }

    // Takes the bytes of a stored record; a shorter input fills the start
    // only (the rest stays as it was), a longer one is cut to the size.
    void assign(const QByteArray &bytes);
    // The same from `size` stored bytes at `data`.
    void assign(const char *data, qsizetype size);
    void clear(); // all bytes zero

    std::int32_t int32At(int offset) const;
    void setInt32At(int offset, std::int32_t value);
    std::uint16_t wordAt(int offset) const;
    void setWordAt(int offset, std::uint16_t value);
    double doubleAt(int offset) const;
    void setDoubleAt(int offset, double value);

    // Length-prefixed Windows-1252 text of the given capacity (capacity + 1
    // bytes). A length byte above the capacity is read as the capacity.
    QString textAt(int offset, int capacity) const;
    // Writes at most `capacity` characters (longer texts are cut); a
    // character the code page cannot hold is refused: false, nothing written.
    // The bytes after the new length are set to zero.
    bool setTextAt(int offset, int capacity, const QString &text);
    // Raw text bytes, for byte-wise comparisons.
    QByteArray rawTextAt(int offset, int capacity) const;

    bool operator==(const RecordBytes &other) const { return m_bytes == other.m_bytes; }

protected:
    // The `size` bytes at `offset` of `block` without copying them: the
    // record shares the block's memory (a book read whole) and takes a copy
    // of its own bytes the first time it is changed. A block too short for
    // the record fills its start only, as assign does.
    RecordBytes(const QByteArray &block, qsizetype offset, int size);

private:
    void check(int offset, int width) const;
    // The stored length of the text at `offset`, at most its capacity.
    int textLength(int offset, int capacity) const;
    QByteArray m_bytes;
};

// A record type of a fixed size.
template <int Size> class FixedRecord : public RecordBytes
{
public:
    static constexpr int kSize = Size;
    FixedRecord() : RecordBytes(Size) {}
    // The record at `offset` of `block`, sharing the block's memory until
    // it is changed.
    FixedRecord(const QByteArray &block, qsizetype offset) : RecordBytes(block, offset, Size) {}
    static FixedRecord fromBytes(const QByteArray &b)
    {
        FixedRecord r;
        r.assign(b);
        return r;
    }
};

// A record of type R from stored bytes (a shorter input fills its start), for
// the record types derived from FixedRecord, whose fromBytes gives the base.
template <typename R> R recordFromBytes(const QByteArray &bytes)
{
    R record;
    record.assign(bytes);
    return record;
}

} // namespace kz
