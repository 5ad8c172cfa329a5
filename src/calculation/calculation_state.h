// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

// The mode globals through which the period window tells the calculations,
// printouts and charts what to do. One instance for the whole run; tests
// reset it.
namespace kz::calculation {

// `CalcOutput`: where a chosen period goes.
enum class OutputTarget : std::int32_t {
    Screen = 0,          // the result table
    Printer = 2,         // the period printout
    AllYearsPrinter = 3, // the all-years printout
};

// `DayExactRange`: the first and last day of a day-exact period and what the
// printouts read of them. The counted days are those of the range's first and
// last month; when both days lie in one month StartDaysCounted is the whole
// range.
struct DayExactRangeData
{
    QDate StartDate;
    QDate EndDate;
    std::int32_t StartDay = 0;
    std::int32_t StartMonth = 0;
    std::int32_t StartYear = 0;
    std::int32_t StartDaysInMonth = 0;
    std::int32_t StartDaysCounted = 0;
    std::int32_t EndDay = 0;
    std::int32_t EndMonth = 0;
    std::int32_t EndYear = 0;
    std::int32_t EndDaysInMonth = 0;
    std::int32_t EndDaysCounted = 0;

    bool operator==(const DayExactRangeData &) const = default;
};

struct CalculationState
{
    // Period mode 3..11 of the calculations (0: nothing chosen yet); the
    // chart window keeps its range modes 1..4 here too.
    std::int32_t SelectionMode = 0;
    OutputTarget CalcOutput = OutputTarget::Screen;

    std::int32_t YearFrom = 0;
    std::int32_t YearTo = 0; // 0 for a period of one year
    std::int32_t MonthFrom = 0;
    std::int32_t MonthTo = 0;
    QString MonthFromName;
    QString MonthToName;
    DayExactRangeData DayExactRange;

    // The years last typed into the period window's year fields.
    std::int32_t EnteredYear = 0;
    std::int32_t EnteredYearTo = 0;

    // The medium a record must carry to count (a copy of the active medium).
    QString ActiveAccount;

    // Left by the data screen and the appointment overview of the main window.
    std::int32_t GridRowCounter = 0;
    // The active book's first and last month names and last year, which the
    // period calculation and printout start from.
    QString BookFirstMonth;
    QString BookLastMonth;
    QString BookLastYearText;
    // Books whose records outside the book years the data screen has told.
    QStringList LeftOutYearsTold;
    // Books the data screen has told are shown read-only.
    QStringList ReadOnlyBooksTold;
};

CalculationState &calculationState();
void resetCalculationState();

} // namespace kz::calculation
