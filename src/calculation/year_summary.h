// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/period_engine.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// The per-year summary of the main window's data screen, for every medium
// family: one row per calendar year from the book's first to its last year,
// and the "Summen" row. The figures come from the period arithmetic itself
// (a period over all the book's years), so a year on the data screen and the
// period calculation of that year never disagree.
namespace kz::calculation {

struct YearRow
{
    int year = 0;
    Figures figures;
    // Heating oil, pellets: the stock entered with the year's last record; a
    // year without records keeps the stock of the year before.
    double stock = 0;
    // Heating oil, pellets: the latest purchase date entered up to this year;
    // a year without one keeps the date of the years before.
    QString purchaseDate;
};

struct YearSummary
{
    MediumFamily family = MediumFamily::Electricity;
    QList<YearRow> years; // every year from the first to the last, none left out
    // The sums of all years; its stock is the last year's stock.
    YearRow totals;
    // What the calculation commands take as their default period
    // (`BookFirstMonth`, `BookLastMonth`, `BookLastYearText`): the month names
    // of the book's first and last record and the last record's year.
    QString firstMonthName;
    QString lastMonthName;
    int lastRecordYear = 0;
    // Photovoltaics: data version stamped on the book's last record.
    std::int32_t lastEnteredByVersion = 0;
    // Places (from 0) of the records whose year lies outside the book years.
    QList<int> leftOut;
    QString lastMedium; // the medium of the book's last record
    // Photovoltaics: the first record whose start text is no number.
    std::optional<StartTextNotice> badStartText;
};

// Summarises a book by year; every record counts, whatever medium it carries.
// A year outside 1 to 9999 belongs to no row and no sum; a book without a
// counted record shows `currentYear` alone, with zeros. The data screen and
// the all-years tables and printout show these same figures.
YearSummary summariseYears(const QList<BookRecord> &records, const BookContext &context, int currentYear);

// What the cells show beside the figures.

// The difference in percent of the instalments; -100 when there were none.
double differencePercent(const Figures &figures);
// Meters and water: the costs (total) as the data screen shows them, negative
// in a year row and positive in the "Summen" row.
double shownTotal(const Figures &figures, bool sumsRow);
// Heating oil, pellets: average price per record, consumption and costs per
// record; nothing when the sum or the record count is not above 0.
std::optional<double> averagePricePerRecord(const Figures &figures);
std::optional<double> consumptionPerMonth(const Figures &figures);
std::optional<double> costsPerMonth(const Figures &figures);

} // namespace kz::calculation
