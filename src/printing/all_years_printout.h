// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/period_printout.h"

#include <QList>
#include <QString>
#include <cstdint>

// "Kolvanderigbuch Gesamtberechnen" on paper: a row per year of the active
// book, a page break after LinesPerPage year rows, the closing band and the
// "Summen" line. The year figures are those of the all-years table; every
// medium family is a table of columns drawn by one routine.
namespace kz::printing {

extern const QString kAllYearsPrintoutTitle;

// A figure of a year row, or of the totals line.
enum class YearField {
    Year,           // the totals line: "Summen"
    YearCount,      // the totals line: the years printed
    Months,         // records of the year
    RawConsumption, // what the meter counted (gas: m³; heating oil, pellets: the amount; photovoltaics: the yield)
    Energy,         // gas: × the conversion factor
    AveragePrice,   // the price sum ÷ the records of the year, or of all years in the totals
    PricePerRecord, // the price sum ÷ the records, in the year and in the totals alike
    BaseFee,
    Costs, // energy × price + base fee
    Instalment,
    Credit,
    Difference, // instalments - costs + credits
    Percent,    // the difference in percent of the instalments; 0 when either is 0
    WasteWaterCharge,
    AreaCharge,
    WasteWaterTotal,
    // Heating oil and pellets.
    Cost,          // each record's amount × its own price per unit
    MonthlyAmount, // the amount ÷ the records; totals: the sum of the yearly ones
    MonthlyCost,   // the cost ÷ the records when above 0; totals: the sum of the yearly ones
    PurchaseAmount,
    PurchaseDate, // the year's last entered purchase date
    Stock,        // the stock entered with the year's last record
    // Photovoltaics: each record at its own tariff and grid price.
    FeedIn,
    FeedInTariff, // the tariffs ÷ the records; totals: empty without a tariff
    FeedInIncome,
    GridPurchase,
    GridPrice, // the grid prices ÷ the records; totals: empty without a price
    GridCost,
    SelfConsumption,
    SelfConsumptionValue,
    SelfUseLessGrid, // self-consumption value - grid cost
    Balance,         // feed-in income + self-consumption value - grid cost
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
    kz::datafiles::FieldFamily captions = kz::datafiles::FieldFamily::Energy;
    // Caption slots whose absence brings the missing-captions notice.
    QList<int> requiredCaptions;
    kz::datafiles::UnitPlace unitPlace = kz::datafiles::UnitPlace::PeriodPrintout;
    // The headings take `CurrencyText` as stored, blanks included.
    bool currencyAsStored = false;
    bool bookNameWithExtension = false;
    PageGeometry geometry;
    QList<PeriodHeading> headings;
    QList<YearCell> cells;
    QList<YearCell> totals; // after the closing band
    // Vertical rules through each year row.
    bool separators = false;
};

// The variants: electricity and heating, gas, water with and without waste
// water, heating oil and pellets, photovoltaics.
const QList<AllYearsVariant> &allYearsVariants();
// The variant for `medium`; water books by `WaterWithWasteWater` (1 with the
// waste-water columns, any other value the layout without them).
const AllYearsVariant *allYearsVariantForMedium(const QString &medium, std::int32_t waterWithWasteWater);

// Draws the all-years printout of the active book into `pages` with
// `settings` (block 2 of "Drucker.drk"). A book file that is missing gives the
// header, the closing band and the totals line. A water book with
// `WaterWithWasteWater` neither 0 nor 1 gets neither headings, year rows nor
// totals.
PrintoutNotices composeAllYearsPrintout(PageDocument &pages, const AllYearsVariant &variant,
                                        const kz::datafiles::PrinterSettingsBlock &settings,
                                        const PrintoutOptions &options);

} // namespace kz::printing
