// SPDX-License-Identifier: GPL-3.0-or-later
#include "year_summary.h"

#include <algorithm>

namespace kz::calculation {

// Finds the span of valid years in one pass over the records, lets calculatePeriod work out the
// rows for that span and adds them up by year. A further pass carries stock and purchase date
// forward into years that have none of their own, and the totals come last because they read the
// finished years. The small functions below derive percentages, signs and averages from one set of
// figures.
YearSummary summariseYears(const QList<BookRecord> &records, const BookContext &context, int currentYear)
{
    YearSummary summary;
    summary.family = context.family;
    int firstYear = 0;
    int lastYear = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const int year = records[i].year();
        if (!datafiles::isBookYear(year)) {
            summary.leftOut.append(int(i));
            continue;
        }
        // 0 means no valid year found yet, so the minimum needs a special case while the maximum
        // does not.
        firstYear = firstYear == 0 ? year : std::min(firstYear, year);
        lastYear = std::max(lastYear, year);
    }
    if (firstYear == 0)
        firstYear = lastYear = currentYear;
    if (!records.isEmpty()) {
        summary.firstMonthName = records.first().monthName();
        summary.lastMonthName = records.last().monthName();
        summary.lastRecordYear = records.last().year();
        summary.lastEnteredByVersion = records.last().enteredByVersion();
    }

    const PeriodResult period = calculatePeriod(records, context, PeriodSelection::years(firstYear, lastYear));
    // Records in 2019 and 2021 alone give three rows: 2020 sits at index 1 with zero figures.
    summary.years.resize(lastYear - firstYear + 1);
    for (int i = 0; i < summary.years.size(); ++i)
        summary.years[i].year = firstYear + i;
    QList<bool> stockEntered(summary.years.size(), false);
    for (const MonthRow &row : period.rows) {
        const int i = row.year - firstYear;
        const BookRecord &record = records[row.recordIndex];
        YearRow &year = summary.years[i];
        year.figures += row.figures;
        // Assigned rather than added, so the last row of a year decides its stock.
        year.stock = row.recordedStock;
        if (const QString date = purchaseDateOf(record); !date.isEmpty())
            year.purchaseDate = date;
        stockEntered[i] = true;
    }
    // Runs upwards so that a gap of several years is bridged: each year copies from one already
    // filled in.
    for (int i = 1; i < summary.years.size(); ++i) {
        if (!stockEntered[i])
            summary.years[i].stock = summary.years[i - 1].stock;
        if (summary.years[i].purchaseDate.isEmpty())
            summary.years[i].purchaseDate = summary.years[i - 1].purchaseDate;
    }

    for (const YearRow &year : summary.years)
        summary.totals.figures += year.figures;
    // The list holds at least one year here, because an empty span was replaced by currentYear.
    summary.totals.stock = summary.years.last().stock;
    summary.lastMedium = period.lastMedium;
    summary.badStartText = period.badStartText;
    return summary;
}

double differencePercent(const Figures &figures)
{
    if (figures.instalment == 0)
        return -100;
    return figures.difference / figures.instalment * 100;
}

double shownTotal(const Figures &figures, bool sumsRow)
{
    return sumsRow ? figures.total : -figures.total;
}

std::optional<double> averagePricePerRecord(const Figures &figures)
{
    return averageOf(figures.unitPriceSum, figures.rows);
}

std::optional<double> consumptionPerMonth(const Figures &figures)
{
    return averageOf(figures.consumption, figures.rows);
}

std::optional<double> costsPerMonth(const Figures &figures)
{
    return averageOf(figures.cost, figures.rows);
}

} // namespace kz::calculation
