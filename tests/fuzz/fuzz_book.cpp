// SPDX-License-Identifier: GPL-3.0-or-later
// A book file of any bytes through everything that reads a book: the record
// decoding, the year summary, the data screen's rows, the period arithmetic
// over periods the input chooses, and the record table. The first byte picks
// the medium; the next eight give a period; the rest is the book.
#include "fuzz_support.h"

#include "calculation/calculation_state.h"
#include "calculation/data_screen.h"
#include "calculation/period_engine.h"
#include "calculation/year_summary.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "grid/grid_core.h"
#include "records/record_table_logic.h"

#include <cstring>

namespace {

// Turns one fuzzer input into a medium, a period and a list of records and passes them through the
// calculations, the data screen and the record table. The results are dropped: a run fails only by
// crashing or by a sanitizer's report. The first byte does more than pick the medium, as its
// single bits also switch the recording mode, the account filter and the waste water, and its
// upper half gives the month.
std::int32_t int32Of(const QByteArray &b, int at)
{
    std::uint32_t v = 0;
    // The cast to an unsigned byte prevents sign extension, which would set all the higher bits.
    // FE FF FF FF gives -2.
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(std::uint8_t(b.at(at + i))) << (8 * i);
    return std::int32_t(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kz::calculation;
    kz::fuzz::ensureApplication();
    // One byte and two 4-byte years are needed; the second year reads up to index 8.
    if (size < 9)
        return 0;
    const QByteArray input = kz::fuzz::bytesOf(data, size);
    const auto &media = kz::datafiles::mediumTable();
    // Taken as unsigned, byte 0xF0 is 240 and not -16, so the remainder is a valid index.
    const kz::datafiles::MediumTraits &medium = media.at(std::uint8_t(input[0]) % media.size());
    const int yearFrom = int32Of(input, 1);
    const int yearTo = int32Of(input, 5);
    const QList<kz::datafiles::BookRecord> records = kz::datafiles::bookRecordsOf(input.mid(9));

    BookContext context = contextForMedium(medium.medium).value_or(BookContext{});
    context.recordingMode = recordingModeFromOption(input[0] & 1);
    const YearSummary summary = summariseYears(records, context, 2025);
    (void)summary;

    // The upper four bits give 0 to 15 and the remainder 0 to 13, so the months 0 and 13 outside
    // the calendar occur too.
    const int month = (std::uint8_t(input[0]) >> 4) % 14;
    // The month ranges may run backwards: month 8 gives 8 to 5. With month 13, 12 - month is even
    // -1. Only the QDate months are kept within 1 to 12.
    const PeriodSelection selections[] = {
        PeriodSelection::year(yearFrom),
        PeriodSelection::years(yearFrom, yearTo),
        PeriodSelection::monthInYears(month, yearFrom, yearTo),
        PeriodSelection::months(month, 13 - month, yearFrom),
        PeriodSelection::monthsInYears(month, 12 - month, yearFrom, yearTo),
        PeriodSelection::days(QDate(yearFrom % 10000, 1 + month % 12, 1), QDate(yearTo % 10000, 12, 31)),
    };
    for (const PeriodSelection &s : selections)
        (void)calculatePeriod(records, context, s.forAccount(input[0] & 2 ? medium.medium : QString()));

    // The state is global and one process runs many inputs, so values from an earlier input must
    // not reach this screen.
    kz::calculation::resetCalculationState();
    kz::calculation::DataScreenInput screen;
    screen.bookName = QStringLiteral("Fuzz");
    screen.bookExtension = medium.bookExtension;
    screen.medium = medium.medium;
    screen.records = records;
    screen.currencyText = QStringLiteral("€");
    screen.currentYear = 2025;
    screen.phRecordingMode = input[0] & 1;
    screen.withWasteWater = input[0] & 4;
    for (QString &format : screen.numberFormats)
        format = QStringLiteral("%6.2n");
    kz::grid::FilterGridCore grid;
    kz::grid::TextMetrics metrics;
    // Fixed sizes replace real font metrics, so the layout does not depend on installed fonts:
    // five characters are 50 wide.
    metrics.Width = [](const QFont &, const QString &line) { return int(line.size()) * 10; };
    metrics.LineHeight = [](const QFont &) { return 16; };
    grid.SetTextMetrics(metrics);
    (void)kz::calculation::fillDataScreen(grid, screen);

    kz::records::RecordTableInput table;
    table.medium = medium.medium;
    table.records = records;
    table.phRecordingMode = input[0] & 1;
    (void)kz::records::buildRecordTable(table);
    return 0;
}
