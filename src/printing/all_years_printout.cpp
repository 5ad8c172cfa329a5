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

namespace kz::printing {

using kz::datafiles::AllYearsKind;
using kz::datafiles::DisplaySection;

const QString kAllYearsPrintoutTitle = QStringLiteral("Kolvanderigbuch Gesamtberechnen");

namespace {

using Y = YearField;

constexpr PeriodFormat places(int row, char kind)
{
    return {row, kind, ""};
}

constexpr PeriodFormat fixed(const char *pattern)
{
    return {-1, 'n', pattern};
}

PeriodHeading heading(int offset, const QString &text, bool currencyFirst = false, bool unitAfter = false)
{
    return {offset, 0, text, currencyFirst, unitAfter, 0};
}

PeriodHeading caption(int offset, int slot)
{
    return {offset, slot, {}, false, false, 0};
}

YearCell cell(int offset, YearField field, const PeriodFormat &format, const QString &prefix = {},
              const QString &suffix = {}, UnitSuffix unit = UnitSuffix::None)
{
    return {offset, field, format, prefix, suffix, unit, TextAlign::Right};
}

YearCell yearCell(int offset)
{
    return {offset, Y::Year, fixed("%-3d"), {}, {}, UnitSuffix::None, TextAlign::Left};
}

YearCell sumsLabel()
{
    return {0, Y::Year, fixed("%-20s"), {}, {}, UnitSuffix::None, TextAlign::Left};
}

// Electricity and heating books; gas books add the metered m³ before the kWh.
AllYearsVariant baseVariant(bool gas)
{
    const auto at = [gas](int electricity, int inGas) { return gas ? inGas : electricity; };
    // Rows: reading 0, price 1, instalment 2, base fee 3, credit 4, result 5 (gas 8).
    const int result = gas ? 8 : 5;
    AllYearsVariant v;
    v.kind = gas ? AllYearsKind::Gas : AllYearsKind::ElectricityHeating;
    v.places = gas ? DisplaySection::Gas : DisplaySection::ElectricityHeating;
    v.headings = {heading(10, QStringLiteral("Jahre")), heading(50, QStringLiteral("Monate"))};
    if (gas)
        v.headings << heading(100, QStringLiteral("Verbrauch/m³"));
    v.headings << heading(at(110, 180), QStringLiteral("Verbrauch/"), false, true)
               << heading(at(210, 275), QStringLiteral("/"), true, true) << caption(at(285, 330), 19)
               << heading(at(375, 410), QStringLiteral("Gesamt")) << caption(at(465, 500), 18)
               << caption(at(545, 580), 20) << heading(at(635, 675), QStringLiteral("Diff./"))
               << heading(at(725, 750), QStringLiteral("Diff. %"));
    v.cells = {yearCell(10), cell(80, Y::Months, fixed("%4d"))};
    v.totals = {sumsLabel(), cell(80, Y::Months, fixed("%4d"))};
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
    const auto at = [waste](int with, int without) { return waste ? with : without; };
    AllYearsVariant v;
    v.kind = AllYearsKind::Water;
    v.wasteWaterLayout = waste ? 1 : 0;
    v.places = DisplaySection::Water;
    v.headings = {heading(at(5, 10), QStringLiteral("Jahre")),
                  heading(at(40, 50), QStringLiteral("Monate")),
                  heading(at(88, 120), QStringLiteral("Verbrauch")),
                  heading(at(168, 215), QStringLiteral("/"), true, true),
                  caption(at(208, 285), 19),
                  heading(at(278, 375), QStringLiteral("Gesamt")),
                  caption(at(348, 465), 18),
                  caption(at(403, 535), 20),
                  heading(at(483, 635), QStringLiteral("Diff./")),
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
               cell(at(445, 580), Y::Credit, places(5, 'm')),
               cell(at(515, 670), Y::Difference, places(6, 'm')),
               cell(at(595, 760), Y::Percent, fixed("%8.2f"), {}, QStringLiteral(" %"))};
    if (!waste)
        v.totals << sumsLabel();
    v.totals << cell(at(60, 80), Y::Months, fixed("%4d"))
             << cell(at(130, 170), Y::Energy, places(0, 'n'), {}, {}, unit)
             << cell(at(195, 250), Y::AveragePrice, places(2, 'm'), avg)
             << cell(at(255, 330), Y::BaseFee, places(4, 'm')) << cell(at(325, 420), Y::Costs, places(6, 'm'))
             << cell(at(395, 510), Y::Instalment, places(3, 'm')) << cell(at(445, 580), Y::Credit, places(5, 'm'))
             << cell(at(515, 670), Y::Difference, places(6, 'm'))
             << cell(at(595, 760), Y::Percent, fixed(waste ? "%6.2f" : "%8.2f"), QStringLiteral("Ø"),
                     QStringLiteral(" %"));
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

double percentOf(double difference, double instalment)
{
    return difference != 0 && instalment != 0 ? difference / instalment * 100 : 0;
}

// What a cell reads for a year row, or for the totals line when `totals` is set.
struct YearValues
{
    const kz::calculation::YearRow &year;
    double averagePrice = 0;
    bool totals = false;
};

QVariant valueOf(YearField field, const YearValues &y)
{
    const kz::calculation::Figures &f = y.year.figures;
    switch (field) {
    case Y::Year:
        return y.totals ? QVariant(QStringLiteral("Summen")) : QVariant(y.year.year);
    case Y::Months:
        return f.rows;
    case Y::RawConsumption:
        return f.consumption;
    case Y::Energy:
        return f.energy;
    case Y::AveragePrice:
        return y.averagePrice;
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
        return percentOf(f.difference, f.instalment);
    case Y::WasteWaterCharge:
        return f.wasteWaterCharge;
    case Y::AreaCharge:
        return f.areaCharge;
    case Y::WasteWaterTotal:
        return f.wasteWaterTotal;
    }
    return {};
}

void drawCells(PrintoutRun &run, const QList<YearCell> &cells, const PrintoutFormats &formats, const YearValues &y)
{
    for (const YearCell &c : cells)
        run.cell(c.offset, c.prefix + withUnit(formats.text(c.format, valueOf(c.field, y)), c.unit, run.UnitText) + c.suffix,
                 c.align);
}

} // namespace

const QList<AllYearsVariant> &allYearsVariants()
{
    static const QList<AllYearsVariant> variants = {baseVariant(false), baseVariant(true), waterVariant(false),
                                                    waterVariant(true)};
    return variants;
}

const AllYearsVariant *allYearsVariantForMedium(const QString &medium, bool withWasteWater)
{
    const std::optional<AllYearsKind> kind = kz::calculation::allYearsKind(medium);
    if (!kind)
        return nullptr;
    for (const AllYearsVariant &v : allYearsVariants())
        if (v.kind == *kind && (v.wasteWaterLayout < 0 || (v.wasteWaterLayout == 1) == withWasteWater))
            return &v;
    return nullptr;
}

PrintoutNotices composeAllYearsPrintout(PageDocument &pages, const AllYearsVariant &variant,
                                        const kz::datafiles::PrinterSettingsBlock &settings,
                                        const PrintoutOptions &options)
{
    namespace calc = kz::calculation;
    const auto &files = kz::datafiles::fileHelpers();
    const QString medium = files.ActiveMedium;
    PrintoutNotices notices;

    // A heating book prints with the captions of electricity.
    const QString captionMedium = kz::datafiles::isMedium(medium, kz::datafiles::Medium::Heating)
                                      ? QStringLiteral("Strom")
                                      : medium;
    kz::captions::captionsState().CaptionFileBase = captionMedium;
    const auto captions = kz::captions::TForm25_Menuetexte_energie_lesen(captionMedium).record;
    const kz::captions::DisplayRead places = kz::captions::readDisplaySection(variant.places, medium);
    const PrintoutFormats formats(places);
    const QString unit = periodPrintoutUnitText(medium);
    QList<Heading> headings = printedHeadings(variant.headings, captions, options.currencyWord(), unit);
    for (Heading &h : headings)
        if (h.text == QStringLiteral("Diff./"))
            h.text += options.currencyWord();

    PageGeometry geometry;
    geometry.afterInfo = 10;
    geometry.afterClosingBand = 7;
    geometry.boldTotals = false;
    PrintoutRun run(
        pages, settings, kAllYearsPrintoutTitle,
        [&](PrintoutRun &r) {
            r.UnitText = unit;
            const int left = r.settings().leftMargin();
            const QString colon = QStringLiteral(": ");
            r.drawHeader(headings, {
                                       {720 - left, 70, QStringLiteral("Seite ") + QString::number(r.PageNumber)},
                                       {8, 40, QStringLiteral("Energieart")},
                                       {120, 40, colon + medium},
                                       {8, 55, QStringLiteral("Kolvanderigbuch")},
                                       {120, 55, colon + files.ActiveBookName},
                                       {8, 70, QStringLiteral("Erstellt am")},
                                       {120, 70, colon + r.PrintDateText},
                                   });
        },
        geometry);
    run.start();

    // The same year figures as the all-years table.
    calc::YearSummary summary;
    const QString path = kz::datafiles::activeBookPath();
    if (kz::recordfile::exists(path)) {
        const auto records = kz::datafiles::readBookRecords(path);
        if (records)
            summary = calc::summariseAllYears(*records, calc::activeBookContext(options.phRecordingMode),
                                              kz::clock::today().year());
    }

    double averagePriceSum = 0;
    for (const calc::YearRow &year : summary.years) {
        const int months = year.figures.rows;
        const double average = months > 0 ? year.figures.unitPriceSum / months : 0;
        averagePriceSum += average;
        run.rowStep();
        drawCells(run, variant.cells, formats, {year, average, false});
        run.afterRecord();
    }

    run.closingBand();
    const qsizetype years = summary.years.size();
    drawCells(run, variant.totals, formats, {summary.totals, years > 0 ? averagePriceSum / years : 0, true});
    run.finish();
    return notices;
}

} // namespace kz::printing
