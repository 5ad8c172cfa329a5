// SPDX-License-Identifier: GPL-3.0-or-later
// The German number, money, date and time parsers and the grid's number
// reading, on any text; each parsed number is formatted again.
#include "fuzz_support.h"

#include "grid/tools.h"
#include "platform/cp1252.h"
#include "platform/german_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kz::fuzz::ensureApplication();
    const QString text = kz::cp1252::decode(kz::fuzz::bytesOf(data, size));
    if (const auto number = kz::de::parseNumber(text))
        (void)kz::de::formatShortest(*number);
    (void)kz::de::parseInteger(text);
    if (const auto date = kz::de::parseDate(text))
        (void)kz::de::formatDate(*date);
    (void)kz::de::parseDateTime(text);
    (void)kz::de::parseTime(text);
    (void)kz::grid::Tools::TextToFloat(text);
    return 0;
}
