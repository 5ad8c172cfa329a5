// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// Every fuzz target defines this; libFuzzer or the replay program calls it
// with one input at a time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace kz::fuzz {

// The input as bytes.
inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A headless application, made once for the targets that need fonts or a
// data folder.
void ensureApplication();

// "<temporary folder>/daten/", emptied for the next input; the same folder
// for the whole run.
QString freshDataFolder();

} // namespace kz::fuzz
