// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/all_years_printout.h"

#include "calculation/all_years_table.h"
#include "calculation/book_context.h"
#include "captions/caption_record.h"
#include "captions/captions_state.h"
#include "captions/display_settings.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "platform/clock.h"
#include "platform/record_file.h"

#include <QHash>

namespace kz::printing {

using kz::datafiles::AllYearsKind;
using kz::datafiles::DisplaySection;

// Prints the years of the active book, one row for each, with a totals line below. Each variant is
// a table of headings, year cells and totals cells, where a cell names a YearField and a format
// instead of a value. composeAllYearsPrintout() reads captions, display places and records, has
// them summed by year and sends the rows through a PrintoutRun. valueOf() serves year rows and
// totals alike, so both use the same formulas. The medium and book come from the shared file
// helpers, which must be set before printing.
const QString kAllYearsPrintoutTitle = QStringLiteral("Kolvanderigbuch Gesamtberechnen");

namespace {

using Y = YearField;

// The empty pattern leaves the decimals to a row of the display settings held by PrintoutFormats.
// The tables below use kind 'n' for amounts and 'm' for money.
constexpr PeriodFormat places(int row, char kind)
{
    return {row, kind, ""};
}

// Row -1 stands for no row of the display settings; the pattern alone sets width and decimals,
// whatever the user chose there.
constexpr PeriodFormat fixed(const char *pattern)
{
    return {-1, 'n', pattern};
}

PeriodHeading heading(int offset, const QString &text, bool currencyFirst = false, bool unitAfter = false)
{
    return {offset, 0, text, currencyFirst, unitAfter, 0};
}

// The text stays empty because the wording comes from this slot of the caption record, which is
// read anew for each printout.
PeriodHeading caption(int offset, int slot)
{
    return {offset, slot, {}, false, false, 0};
}

YearCell cell(int offset, YearField field, const PeriodFormat &format, const QString &prefix = {},
              const QString &suffix = {}, UnitSuffix unit = UnitSuffix::None)
{
    // Figures are aligned right, so the digits of a column stand under one another whatever their
    // length.
    return {offset, field, format, prefix, suffix, unit, TextAlign::Right};
}

YearCell yearCell(int offset)
{
    return {offset, Y::Year, fixed("%-3d"), {}, {}, UnitSuffix::None, TextAlign::Left};
}

YearCell sumsLabel()
{
    // Uses the Year field with a string pattern, because valueOf() answers Year with the word
    // "Summen" in the totals line and with a number in a year row.
    return {0, Y::Year, fixed("%-20s"), {}, {}, UnitSuffix::None, TextAlign::Left};
}

// The frame every all-years printout shares; the totals stay regular.
PageGeometry yearsGeometry()
{
    PageGeometry g;
    g.afterInfo = 10;
    g.afterClosingBand = 7;
    g.boldTotals = false;
    return g;
}

// Electricity and heating books; gas books add the metered m³ before the kWh.
AllYearsVariant baseVariant(bool gas)
{
    // Picks the offset for the book at hand, so one table serves both layouts. Gas columns stand
    // further right to make room for the m³ column: the energy cell is at 240 instead of 170.
    const auto at = [gas](int electricity, int inGas) { return gas ? inGas : electricity; };
    // Rows: reading 0, price 1, instalment 2, base fee 3, credit 4, result 5 (gas 8).
    const int result = gas ? 8 : 5;
    AllYearsVariant v;
    v.geometry = yearsGeometry();
    v.kind = gas ? AllYearsKind::Gas : AllYearsKind::ElectricityHeating;
    v.places = gas ? DisplaySection::Gas : DisplaySection::ElectricityHeating;
    v.headings = {heading(10, QStringLiteral("Jahre")), heading(50, QStringLiteral("Monate"))};
    if (gas)
        v.headings << heading(100, QStringLiteral("Verbrauch/m³"));
    v.headings << heading(at(110, 180), QStringLiteral("Verbrauch/"), false, true)
               << heading(at(210, 275), QStringLiteral("/"), true, true) << caption(at(285, 330), 19)
               << heading(at(375, 410), QStringLiteral("Gesamt")) << caption(at(465, 500), 18)
               << caption(at(545, 580), 20) << heading(at(635, 675), QStringLiteral("Diff./{c}"))
               << heading(at(725, 750), QStringLiteral("Diff. %"));
    v.cells = {yearCell(10), cell(80, Y::Months, fixed("%4d"))};
    // The totals are a separate list, but repeat the offsets of the year cells so that sums stand
    // under their columns. Whoever moves a column has to change both lists and the heading.
    v.totals = {sumsLabel(), cell(80, Y::Months, fixed("%4d"))};
    // Gas books show RawConsumption as well as Energy. The other books of this variant print
    // Energy alone.
    if (gas) {
        v.cells << cell(155, Y::RawConsumption, places(0, 'n'));
        v.totals << cell(155, Y::RawConsumption, places(0, 'n'));
    }
    const QString avg = QStringLiteral("Ø ");
    v.cells << cell(at(170, 240), Y::Energy, places(0, 'n')) << cell(at(250, 310), Y::AveragePrice, places(1, 'm'))
            << cell(at(330, 370), Y::BaseFee, places(3, 'm')) << cell(at(420, 460), Y::Costs, places(result, 'm'))
            << cell(at(510, 550), Y::Instalment, places(2, 'm')) << cell(at(580, 625), Y::Credit, places(4, 'm'))
            << cell(at(670, 715), Y::Difference, places(result, 'm'))
            << cell(at(760, 795), Y::Percent, fixed("%9.2f"), {}, QStringLiteral(" %"));
    // The average sign marks the figures that are not sums: the price and the percentage are
    // worked out again from the summed figures.
    v.totals << cell(at(170, 240), Y::Energy, places(0, 'n'))
             << cell(at(250, 310), Y::AveragePrice, places(1, 'm'), avg)
             << cell(at(330, 370), Y::BaseFee, places(3, 'm')) << cell(at(420, 460), Y::Costs, places(result, 'm'))
             << cell(at(510, 550), Y::Instalment, places(2, 'm')) << cell(at(580, 625), Y::Credit, places(4, 'm'))
             << cell(at(670, 715), Y::Difference, places(result, 'm'))
             << cell(at(760, 795), Y::Percent, fixed("%8.2f"), QStringLiteral("Ø"), QStringLiteral(" %"));
    return v;
}

// Water books, with the waste-water columns or without.
AllYearsVariant waterVariant(bool waste)
{
    // The first offset of each pair belongs to the narrower layout with waste water, the second to
    // the one without.
    const auto at = [waste](int with, int without) { return waste ? with : without; };
    AllYearsVariant v;
    v.geometry = yearsGeometry();
    v.kind = AllYearsKind::Water;
    // Both water variants have the same kind, so this number is what allYearsVariantForMedium()
    // tells them apart by.
    v.wasteWaterLayout = waste ? 1 : 0;
    v.places = DisplaySection::Water;
    v.captions = kz::datafiles::FieldFamily::Water;
    v.headings = {heading(at(5, 10), QStringLiteral("Jahre")),
                  heading(at(40, 50), QStringLiteral("Monate")),
                  heading(at(88, 120), QStringLiteral("Verbrauch")),
                  heading(at(168, 215), QStringLiteral("/"), true, true),
                  caption(at(208, 285), 19),
                  heading(at(278, 375), QStringLiteral("Gesamt")),
                  caption(at(348, 465), 18),
                  caption(at(403, 535), 20),
                  heading(at(483, 635), QStringLiteral("Diff./{c}")),
                  heading(at(553, 725), QStringLiteral("Diff. %"))};
    const auto unit = UnitSuffix::BlankUnit;
    const QString avg = QStringLiteral("Ø ");
    // W rows: 0 meter, 1 consumption, 2 price, 3 instalment, 4 base fee, 5 credit, 6 result, 8, 11, 12 waste water.
    v.cells = {yearCell(at(5, 10)),
               cell(at(60, 80), Y::Months, fixed("%4d")),
               cell(at(130, 170), Y::Energy, places(waste ? 0 : 1, 'n'), {}, {}, unit),
               cell(at(195, 250), Y::AveragePrice, places(2, 'm')),
               cell(at(255, 330), Y::BaseFee, places(4, 'm')),
               cell(at(325, 420), Y::Costs, places(6, 'm')),
               cell(at(395, 510), Y::Instalment, places(3, 'm')),
               cell(at(455, 580), Y::Credit, places(5, 'm')),
               cell(at(515, 670), Y::Difference, places(6, 'm')),
               cell(at(595, 760), Y::Percent, fixed("%8.2f"), {}, QStringLiteral(" %"))};
    // The tighter waste-water layout prints its totals without the "Summen" label.
    if (!waste)
        v.totals << sumsLabel();
    v.totals << cell(at(60, 80), Y::Months, fixed("%4d")) << cell(at(130, 170), Y::Energy, places(0, 'n'), {}, {}, unit)
             << cell(at(195, 250), Y::AveragePrice, places(2, 'm'), avg)
             << cell(at(255, 330), Y::BaseFee, places(4, 'm')) << cell(at(325, 420), Y::Costs, places(6, 'm'))
             << cell(at(395, 510), Y::Instalment, places(3, 'm')) << cell(at(455, 580), Y::Credit, places(5, 'm'))
             << cell(at(515, 670), Y::Difference, places(6, 'm'))
             << cell(at(595, 760), Y::Percent, fixed(waste ? "%6.2f" : "%8.2f"), QStringLiteral("Ø"),
                     QStringLiteral(" %"));
    // The extra headings start at 613. That is why the shared columns are packed closer in this
    // layout, with "Diff. %" at 553 instead of 725.
    if (waste) {
        v.headings << heading(613, QStringLiteral("/Schmutzw."), true) << heading(693, QStringLiteral("/Fläche"), true)
                   << heading(743, QStringLiteral("/Abwasser"), true);
        v.cells << cell(665, Y::WasteWaterCharge, places(8, 'm')) << cell(735, Y::AreaCharge, places(11, 'm'))
                << cell(805, Y::WasteWaterTotal, places(12, 'm'), {}, QStringLiteral("  "));
        v.totals << cell(665, Y::WasteWaterCharge, places(8, 'm')) << cell(735, Y::AreaCharge, places(11, 'm'))
                 << cell(800, Y::WasteWaterTotal, places(12, 'm'));
    }
    return v;
}

// Heating-oil and pellet books: the amounts, their cost at each record's own
// price, the monthly averages, the purchases and the stock.
AllYearsVariant fuelVariant()
{
    AllYearsVariant v;
    v.geometry = yearsGeometry();
    // These distances replace two of the shared ones and so must follow the yearsGeometry()
    // assignment, which sets the whole structure.
    v.geometry.afterInfo = 8;
    v.geometry.afterClosingBand = 10;
    v.kind = AllYearsKind::OilPellet;
    v.places = DisplaySection::OilPellet;
    v.captions = kz::datafiles::FieldFamily::OilPellet;
    // If one of these caption slots turns out empty, composeAllYearsPrintout() reports it in its
    // notices but prints all the same.
    v.requiredCaptions = {19, 21};
    v.unitPlace = kz::datafiles::UnitPlace::AllYears;
    // The header then shows the book name with its extension, where the electricity, gas and water
    // variants show the bare name.
    v.bookNameWithExtension = true;
    v.headings = {heading(10, QStringLiteral("Jahre")),
                  heading(50, QStringLiteral("Monate")),
                  heading(110, QStringLiteral("Verbrauch")),
                  heading(205, QStringLiteral("Ø {c}/{u}")),
                  heading(285, QStringLiteral("Gesamt {c}")),
                  heading(365, QStringLiteral("Ø Monat {u}")),
                  heading(455, QStringLiteral("Ø Monat {c}")),
                  caption(545, 19),
                  caption(635, 21),
                  caption(705, 22)};
    // Rows: 0 amount, 1 price per kg, 4 stock, 5 calculations.
    const auto unit = UnitSuffix::Unit;
    v.cells = {yearCell(10),
               cell(80, Y::Months, fixed("%4d")),
               cell(170, Y::RawConsumption, places(0, 'n'), {}, {}, unit),
               cell(250, Y::PricePerRecord, places(1, 'm')),
               cell(340, Y::Cost, places(5, 'm')),
               cell(430, Y::MonthlyAmount, fixed("%8.2n"), {}, {}, unit),
               cell(510, Y::MonthlyCost, places(5, 'm')),
               cell(600, Y::PurchaseAmount, places(4, 'n'), {}, {}, unit),
               cell(680, Y::PurchaseDate, fixed("%10s")),
               cell(770, Y::Stock, places(4, 'n'), {}, {}, unit)};
    // Purchase dates and stock cannot be added up over the years, so the totals end with the
    // purchased amounts.
    v.totals = {sumsLabel(),
                cell(80, Y::Months, fixed("%3d")),
                cell(170, Y::RawConsumption, places(0, 'n'), {}, {}, unit),
                cell(250, Y::PricePerRecord, places(1, 'm')),
                cell(340, Y::Cost, places(5, 'm')),
                cell(430, Y::MonthlyAmount, places(4, 'n'), {}, {}, unit),
                cell(510, Y::MonthlyCost, places(5, 'm')),
                cell(600, Y::PurchaseAmount, places(4, 'n'), {}, {}, unit)};
    return v;
}

// Photovoltaic books: yield, feed-in and grid with their money between
// vertical rules; two heading lines in a deeper band.
AllYearsVariant photovoltaicsVariant()
{
    AllYearsVariant v;
    v.geometry = yearsGeometry();
    v.geometry.bandBottom = 130;
    // Past the second heading line, so the first row stands under the band, not on it.
    v.geometry.afterHeadings = 10 + v.geometry.headingLineGap;
    v.geometry.afterInfo = -2;
    v.geometry.rowLift = 5;
    // The rules fall between the column groups: yield up to 145, feed-in from 215 to 345, grid
    // from 415 to 535, own consumption and balances from 605 on.
    v.geometry.separators = {155, 355, 545};
    // The geometry holds only the positions; this flag is what makes composeAllYearsPrintout()
    // draw the rules beside each year row.
    v.separators = true;
    v.kind = AllYearsKind::Photovoltaics;
    v.places = DisplaySection::Photovoltaics;
    v.captions = kz::datafiles::FieldFamily::Photovoltaics;
    v.requiredCaptions = {13, 15};
    v.unitPlace = kz::datafiles::UnitPlace::AllYears;
    // Takes the currency text of the options as it is, where the other variants go through
    // currencyWord().
    v.currencyAsStored = true;
    v.bookNameWithExtension = true;
    // The last value puts the heading on the second line; heading() and caption() fix it at 0.
    const auto second = [](int offset, const QString &text) { return PeriodHeading{offset, 0, text, false, false, 1}; };
    v.headings = {caption(10, 2),
                  heading(50, QStringLiteral("Monate")),
                  heading(110, QStringLiteral("Ertrag")),
                  heading(170, QStringLiteral("Einspeisung")),
                  caption(240, 15),
                  heading(315, QStringLiteral("Summe")),
                  heading(375, QStringLiteral("Netzbez.")),
                  heading(435, QStringLiteral("Kosten")),
                  caption(495, 17),
                  heading(570, QStringLiteral("kWh")),
                  heading(630, QStringLiteral("Summe")),
                  heading(685, QStringLiteral("Eigenverbr.")),
                  heading(755, QStringLiteral("Gesamt")),
                  second(110, QStringLiteral("kWh")),
                  second(185, QStringLiteral("kWh")),
                  second(260, QStringLiteral("Ø {c}")),
                  second(322, QStringLiteral("Einsp.")),
                  second(387, QStringLiteral("kWh")),
                  second(437, QStringLiteral("Ø {c}")),
                  second(502, QStringLiteral("Netz")),
                  second(552, QStringLiteral("Eigenverbr.")),
                  second(622, QStringLiteral("Eigenverbr.")),
                  second(692, QStringLiteral("- Netz")),
                  second(737, QStringLiteral("- Netz + Einsp."))};
    // Rows: 0 yield, 4 grid price, 5 calculations.
    constexpr TextAlign left = TextAlign::Left;
    // cell() always aligns right, so the left-aligned year and month columns of this layout need a
    // helper of their own.
    const auto leftCell = [](int offset, YearField field, const char *pattern) {
        return YearCell{offset, field, fixed(pattern), {}, {}, UnitSuffix::None, left};
    };
    v.cells = {leftCell(5, Y::Year, "%-3d"),
               leftCell(45, Y::Months, "%4d"),
               cell(145, Y::RawConsumption, places(0, 'n')),
               cell(215, Y::FeedIn, fixed("%6.2n")),
               cell(280, Y::FeedInTariff, fixed("%6.3m")),
               cell(345, Y::FeedInIncome, fixed("%6.2m")),
               cell(415, Y::GridPurchase, fixed("%6.2n")),
               cell(470, Y::GridPrice, fixed("%6.4m")),
               cell(535, Y::GridCost, places(5, 'm')),
               cell(605, Y::SelfConsumption, fixed("%6.2n")),
               cell(670, Y::SelfConsumptionValue, places(5, 'm')),
               cell(735, Y::SelfUseLessGrid, places(5, 'm')),
               cell(800, Y::Balance, places(5, 'm'))};
    // The line opens with the number of years printed instead of a label.
    v.totals = {leftCell(0, Y::YearCount, "%8d"),
                leftCell(60, Y::Months, "%3d"),
                cell(145, Y::RawConsumption, places(0, 'n')),
                cell(215, Y::FeedIn, places(0, 'n')),
                cell(280, Y::FeedInTariff, fixed("%6.3m")),
                cell(345, Y::FeedInIncome, places(5, 'm')),
                cell(415, Y::GridPurchase, fixed("%6.2n")),
                cell(470, Y::GridPrice, places(4, 'm')),
                cell(535, Y::GridCost, places(5, 'm')),
                cell(605, Y::SelfConsumption, fixed("%6.2n")),
                cell(670, Y::SelfConsumptionValue, fixed("%6.2m")),
                cell(735, Y::SelfUseLessGrid, fixed("%6.2m")),
                cell(800, Y::Balance, fixed("%6.2m"))};
    return v;
}

// Gives the difference as a share of the instalments and keeps its sign: 25 on 200 is 12.5, -25 is
// -12.5. Without instalments the result is 0 instead of a division by zero.
double percentOf(double difference, double instalment)
{
    return difference != 0 && instalment != 0 ? difference / instalment * 100 : 0;
}

// An empty year or an empty book gives 0 instead of a division by zero.
double perRecord(double sum, int records)
{
    return records > 0 ? sum / records : 0;
}

// What the totals line reads beside the summed figures: the years printed.
struct Accumulated
{
    // Raised before each row is drawn, so it holds the full count only once all year rows are out,
    // when the totals line reads it.
    int years = 0;
};

// What a cell reads for a year row, or for the totals line when `totals` is set.
struct YearValues
{
    // Refers to a row inside the summary, or to its totals, without copying it. The summary must
    // outlive this object, which composeAllYearsPrintout() ensures by building one for each
    // drawCells() call.
    const kz::calculation::YearRow &year;
    const Accumulated &accumulated;
    bool totals = false;
    QString purchaseDate; // the year's own
};

double monthlyCost(const kz::calculation::Figures &f)
{
    // A cost of zero or less counts as none and gives 0. A cost of 1200 over 12 records gives 100.
    return f.cost > 0 ? perRecord(f.cost, f.rows) : 0;
}

// An average over the records that is left empty in the totals without a price.
QVariant pricedAverage(double sum, int records, bool totals)
{
    // The invalid QVariant makes drawCells() skip the cell altogether. A year row gets a number in
    // the same case, which is 0 when it has no records.
    if (totals && !(sum > 0 && records > 0))
        return {};
    return perRecord(sum, records);
}

// For the totals line y.year is the summary's totals row, so averages come from the sums and not
// from the yearly averages. Price sums of 0.60 over 2 records and 4.80 over 12 give 5.40 / 14,
// about 0.386, while the mean of 0.30 and 0.40 would be 0.35.
QVariant valueOf(YearField field, const YearValues &y)
{
    const kz::calculation::Figures &f = y.year.figures;
    const Accumulated &a = y.accumulated;
    switch (field) {
    case Y::Year:
        // The type of the value changes with the line, so the cell's pattern must suit it: "%-3d"
        // in the year rows, "%-20s" for the label.
        return y.totals ? QVariant(QStringLiteral("Summen")) : QVariant(y.year.year);
    case Y::YearCount:
        return a.years;
    case Y::Months:
        // The month column is the number of records, not a count of calendar months.
        return f.rows;
    case Y::RawConsumption:
        return f.consumption;
    case Y::Energy:
        return f.energy;
    case Y::AveragePrice:
        return perRecord(f.unitPriceSum, f.rows);
    case Y::PricePerRecord:
        // A price sum below zero gives 0 here, while AveragePrice passes the negative average on.
        return f.unitPriceSum > 0 ? perRecord(f.unitPriceSum, f.rows) : 0;
    case Y::BaseFee:
        return f.baseFee;
    case Y::Costs:
        return f.total;
    case Y::Instalment:
        return f.instalment;
    case Y::Credit:
        return f.credit;
    case Y::Difference:
        return f.difference;
    case Y::Percent:
        // In the totals this is the summed difference against the summed instalments, so a year
        // with high instalments weighs more than one with low ones.
        return percentOf(f.difference, f.instalment);
    case Y::WasteWaterCharge:
        return f.wasteWaterCharge;
    case Y::AreaCharge:
        return f.areaCharge;
    case Y::WasteWaterTotal:
        return f.wasteWaterTotal;
    case Y::Cost:
        return f.cost;
    // The totals line divides all years' figures by all their records, as the
    // all-years table does.
    case Y::MonthlyAmount:
        return perRecord(f.consumption, f.rows);
    case Y::MonthlyCost:
        return monthlyCost(f);
    case Y::PurchaseAmount:
        return f.purchaseAmount;
    case Y::PurchaseDate:
        return y.purchaseDate;
    case Y::Stock:
        // A year without records shows 0, whatever stock its row carries.
        return f.rows > 0 ? y.year.stock : 0.0;
    case Y::FeedIn:
        return f.feedIn;
    case Y::FeedInTariff:
        return pricedAverage(f.feedInTariffSum, f.rows, y.totals);
    case Y::FeedInIncome:
        return f.feedInIncome;
    case Y::GridPurchase:
        return f.gridPurchase;
    case Y::GridPrice:
        return pricedAverage(f.unitPriceSum, f.rows, y.totals);
    case Y::GridCost:
        return f.gridCost;
    case Y::SelfConsumption:
        return f.selfConsumption;
    case Y::SelfConsumptionValue:
        return f.selfConsumptionValue;
    case Y::SelfUseLessGrid:
        // Worked out here from two summed figures: own consumption worth 300 against grid costs of
        // 450 gives -150.
        return f.selfConsumptionValue - f.gridCost;
    case Y::Balance:
        return f.totalYield;
    }
    // A field without a case above ends as an invalid value, which drawCells() leaves blank.
    return {};
}

void drawCells(PrintoutRun &run, const QList<YearCell> &cells, const PrintoutFormats &formats, const YearValues &y)
{
    for (const YearCell &c : cells) {
        const QVariant value = valueOf(c.field, y);
        // Skipping here drops prefix, unit and suffix too, so no lone average sign or unit is left
        // on the paper.
        if (!value.isValid())
            continue;
        // The unit stands directly behind the number and before the suffix. run.UnitText is filled
        // by the header callback of composeAllYearsPrintout(), so that callback must have run
        // before cells with a unit are drawn.
        run.cell(c.offset, c.prefix + withUnit(formats.text(c.format, value), c.unit, run.UnitText) + c.suffix,
                 c.align);
    }
}

// The last entered purchase date of each year; a year without one has none.
QHash<int, QString> purchaseDatesByYear(const QList<kz::datafiles::BookRecord> &records)
{
    QHash<int, QString> dates;
    for (const kz::datafiles::BookRecord &r : records)
        if (const QString date = kz::calculation::purchaseDateOf(r); !date.isEmpty())
            dates[r.year()] = date;
    return dates;
}

} // namespace

const QList<AllYearsVariant> &allYearsVariants()
{
    // Built on the first call and kept until the program ends, so the pointers that
    // allYearsVariantForMedium() hands out into this list stay valid.
    static const QList<AllYearsVariant> variants = {baseVariant(false), baseVariant(true), waterVariant(false),
                                                    waterVariant(true), fuelVariant(),     photovoltaicsVariant()};
    return variants;
}

// Returns null for a medium without an all-years kind, so the result must be tested before use.
// The pointer belongs to the static list and must not be deleted.
const AllYearsVariant *allYearsVariantForMedium(const QString &medium, std::int32_t waterWithWasteWater)
{
    const std::optional<AllYearsKind> kind = kz::calculation::allYearsKind(medium);
    if (!kind)
        return nullptr;
    // Any setting other than 1 selects the layout without waste water. A setting of 2 thus still
    // finds a variant, and composeAllYearsPrintout() then leaves its columns out.
    const int layout = waterWithWasteWater == 1 ? 1 : 0;
    for (const AllYearsVariant &v : allYearsVariants())
        if (v.kind == *kind && (v.wasteWaterLayout < 0 || v.wasteWaterLayout == layout))
            return &v;
    return nullptr;
}

// The variant has to fit the active medium, because captions, display places and unit are looked
// up with files.ActiveMedium. The notices tell the caller about missing captions and do not stop
// the printout.
PrintoutNotices composeAllYearsPrintout(PageDocument &pages, const AllYearsVariant &variant,
                                        const kz::datafiles::PrinterSettingsBlock &settings,
                                        const PrintoutOptions &options)
{
    namespace calc = kz::calculation;
    namespace df = kz::datafiles;
    const auto &files = df::fileHelpers();
    const QString medium = files.ActiveMedium;
    PrintoutNotices notices;

    // Electricity, heating and gas print with the captions of the energy
    // editor, a heating book with those of electricity; water with its own.
    const bool energyCaptions = variant.captions == df::FieldFamily::Energy;
    const QString captionMedium =
        energyCaptions && df::isMedium(medium, df::Medium::Heating) ? QStringLiteral("Strom") : medium;
    // This is shared state, set before the captions are read and not put back afterwards, so later
    // readers of captionsState() find this medium there.
    kz::captions::captionsState().CaptionFileBase = captionMedium;
    const auto captions =
        kz::captions::Menuetexte_energie_lesen(variant.captions, captionMedium, options.phRecordingMode).record;
    for (int slot : variant.requiredCaptions)
        if (captions.caption(slot).isEmpty())
            notices.missingCaptions = true;
    const kz::captions::DisplayRead places = kz::captions::readDisplaySection(variant.places, medium);
    const PrintoutFormats formats(places);
    const QString unit = printoutUnitText(medium, variant.unitPlace);
    // A water book with a waste-water setting that is neither 0 nor 1 has no columns.
    const bool columns =
        variant.wasteWaterLayout < 0 || options.waterWithWasteWater == 0 || options.waterWithWasteWater == 1;
    const QString currency = variant.currencyAsStored ? options.currencyText : options.currencyWord();
    // Without columns the heading list is empty as well, so the page keeps its header block but
    // shows no table.
    const QList<Heading> headings =
        columns ? printedHeadings(variant.headings, captions, currency, unit) : QList<Heading>{};
    const QString book = files.ActiveBookName + (variant.bookNameWithExtension ? files.ActiveBookExtension : QString());

    // The callback captures by reference, so the headings, texts and unit it uses are declared
    // before the run and live until finish() has returned.
    PrintoutRun run(
        pages, settings, kAllYearsPrintoutTitle,
        [&](PrintoutRun &r) {
            // Set at the start of the callback, because drawCells() later takes the unit from the
            // run and not from this function.
            r.UnitText = unit;
            const int left = r.settings().leftMargin();
            const QString colon = QStringLiteral(": ");
            r.drawHeader(headings, {
                                       {720 - left, 70, QStringLiteral("Seite ") + QString::number(r.PageNumber)},
                                       {8, 40, QStringLiteral("Energieart")},
                                       {120, 40, colon + medium},
                                       {8, 55, QStringLiteral("Kolvanderigbuch")},
                                       {120, 55, colon + book},
                                       {8, 70, QStringLiteral("Erstellt am")},
                                       {120, 70, colon + r.PrintDateText},
                                   });
        },
        variant.geometry);
    run.start();

    // The same year figures as the all-years table.
    calc::YearSummary summary;
    QHash<int, QString> purchaseDates;
    const QString path = df::activeBookPath();
    // If the file is missing or cannot be read, the summary stays empty: no year rows follow, but
    // the closing band and the totals line are still drawn.
    if (columns && kz::recordfile::exists(path)) {
        if (const auto records = df::readBookRecords(path)) {
            summary = calc::summariseYears(
                *records, calc::activeBookContext(options.phRecordingMode, options.waterWithWasteWater == 1),
                kz::clock::today().year());
            // Only the oil and pellet variant has a purchase-date column, so the other books are
            // spared this second pass over the records.
            if (variant.kind == AllYearsKind::OilPellet)
                purchaseDates = purchaseDatesByYear(*records);
        }
    }

    Accumulated accumulated;
    for (const calc::YearRow &year : summary.years) {
        ++accumulated.years;
        run.rowStep();
        // value() gives an empty string for a year without a purchase, so the date column stays
        // blank there.
        drawCells(run, variant.cells, formats, {year, accumulated, false, purchaseDates.value(year.year)});
        if (variant.separators)
            run.separators();
        // Closes the row, so it comes after the cells and the rules that belong to it.
        run.afterRecord();
    }

    run.closingBand();
    // Drawn below the closing band with the totals flag set, which switches the label and lets
    // averages without a price stay empty. No purchase date is passed, as no totals list has that
    // column.
    if (columns)
        drawCells(run, variant.totals, formats, {summary.totals, accumulated, true, {}});
    run.finish();
    return notices;
}

} // namespace kz::printing
