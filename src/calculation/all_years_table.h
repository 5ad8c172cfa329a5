// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/period_table.h"
#include "calculation/year_summary.h"
#include "datafiles/medium_table.h"

#include <QList>
#include <QString>
#include <optional>

// The all-years totals of a book as texts, apart from any window: one row per
// calendar year from the book's first to its last year, every year between
// included, and the "Summen" row. The figures are those of the year summary
// (one pass over the book), so a year shows the same money here, on the data
// screen and in the period table.
namespace kz::calculation {

// The layout of a book of `medium`; nothing for a waste-water book or a name
// the medium table does not know.
std::optional<kz::datafiles::AllYearsKind> allYearsKind(const QString &medium);

// `UnitText` of the all-years tables: " kWh"; a heating book by `HeatingUnit`,
// heating oil by `HeatingOilUnit`, water " m³", pellets " Kg"; a unit setting
// outside the listed values gives no unit.
QString allYearsUnitText(const PeriodTableSettings &settings);

// The columns whose negative values the window colours: 9 and 10 in every table.
inline constexpr int kAllYearsNegativeColumns[] = {9, 10};

PeriodTable buildAllYearsTable(kz::datafiles::AllYearsKind kind, const YearSummary &summary,
                               const PeriodTableSettings &settings);

// The table of the book at `bookPath` (a file that cannot be read counts as
// empty: the headings and the "Summen" row only). `summarised` receives the
// year summary when given.
PeriodTable allYearsTableOfBook(kz::datafiles::AllYearsKind kind, const QString &bookPath,
                                const PeriodTableSettings &settings, int currentYear,
                                YearSummary *summarised = nullptr);

} // namespace kz::calculation
