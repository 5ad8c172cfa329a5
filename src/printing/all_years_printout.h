// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/period_printout.h"

#include <QList>
#include <QString>

// "Kolvanderigbuch Gesamtberechnen" on paper: a row per year of the active
// book, a page break after LinesPerPage year rows, the closing band and the
// "Summen" line. The year figures are those of the all-years table; every
// medium family is a table of columns drawn by one routine.
namespace kz::printing {

extern const QString kAllYearsPrintoutTitle;

// A figure of a year row, or of the totals line.
enum class YearField {
    Year,
    Months,         // records of the year
    RawConsumption, // what the meter counted (gas: m³)
    Energy,         // gas: × the conversion factor
    AveragePrice,   // totals: the average of the yearly averages
    BaseFee,
    Costs, // energy × price + base fee
    Instalment,
    Credit,
    Difference, // instalments - costs + credits
    Percent,    // the difference in percent of the instalments; 0 when either is 0
    WasteWaterCharge,
    AreaCharge,
    WasteWaterTotal,
};

struct YearCell
{
    int offset = 0;
    YearField field = YearField::Year;
    PeriodFormat format;
    QString prefix; // "Ø "
    QString suffix; // " %"
    UnitSuffix unit = UnitSuffix::None;
    TextAlign align = TextAlign::Right;
};

struct AllYearsVariant
{
    kz::datafiles::AllYearsKind kind = kz::datafiles::AllYearsKind::ElectricityHeating;
    int wasteWaterLayout = -1; // water: 0 without, 1 with the waste-water columns
    kz::datafiles::DisplaySection places = kz::datafiles::DisplaySection::ElectricityHeating;
    QList<PeriodHeading> headings;
    QList<YearCell> cells;
    QList<YearCell> totals; // after the closing band
};

// The variants drawn so far: electricity and heating, gas, water with and without waste water.
const QList<AllYearsVariant> &allYearsVariants();
const AllYearsVariant *allYearsVariantForMedium(const QString &medium, bool withWasteWater);

// Draws the all-years printout of the active book into `pages` with
// `settings` (block 2 of "Drucker.drk"). A book file that is missing gives the
// header, the closing band and the totals line.
PrintoutNotices composeAllYearsPrintout(PageDocument &pages, const AllYearsVariant &variant,
                                        const kz::datafiles::PrinterSettingsBlock &settings,
                                        const PrintoutOptions &options);

} // namespace kz::printing
