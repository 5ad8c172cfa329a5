// SPDX-License-Identifier: GPL-3.0-or-later
// The charts of the heating-oil and pellet books: consumption, costs and the
// price per unit. Their texts have a pellet and a heating-oil column.
#include "charts/chart_frame.h"
#include "charts/family_charts.h"

#include <cmath>

namespace kz::charts {

using frame::add;
using frame::kAllModes;
using frame::kMode1;
using frame::kMode2;
using frame::kMode3;
using frame::kMoneyFormat;
using frame::kPriceFormat;
using frame::kWholeFormat;
using frame::LegendRow;
using frame::signColour;
using frame::TextRow;

namespace {

// The values index the text columns of the tables below and follow the order of kStockMedia, since
// the result of frame::columnOf is cast straight to this type. Changing one order means changing
// the other and every pair of texts.
enum Column { NoColumn = -1, Pellet, Oil };
constexpr datafiles::Medium kStockMedia[] = {datafiles::Medium::Pellet, datafiles::Medium::HeatingOil};

// Bit q is set when quantity q is drawn, here 1, 2, 5 and 6, which makes 102.
constexpr int kDrawnQuantities = (1 << 1) | (1 << 2) | (1 << 5) | (1 << 6);

// Each row names a quantity, the modes it serves as a set of bits, and its texts with pellets
// first and heating oil second. Titles have one text, since the name of the subject comes in
// through {S}.
const TextRow kMonthTitles[] = {
    {1, kMode1, {"Berechnungen für {S} im Monat {Mon} {Y}"}},
    {2, kMode1, {"Berechnungen für {S} im Monat {Mon} {Y}"}},
    {1, kMode2, {"Berechnungen für {S} für Monat {Mon} von Jahr {Y1} bis {Y2}"}},
    {2, kMode2, {"Berechnungen für {S} für Monat {Mon} von Jahr {Y1} bis {Y2}"}},
    {1, kMode3, {"Berechnungen für {S} monatlich im Jahr {Y}."}},
    {2, kMode3, {"Berechnungen für {S} monatlich im Jahr {Y}."}},
    {5, kAllModes, {"Berechnungen für {S} monatlich im Jahr {Y}."}},
    {6, kAllModes, {"Berechnungen für {S} monatlich im Jahr {Y}."}},
};

const TextRow kMonthAxes[] = {
    {1, kMode1 | kMode2, {"{U} Monat"}},
    {1, kMode3, {"Kg / Monat", "{HU} / Monat"}},
    {2, kAllModes, {"Werte in  {C} im Monat"}},
    {5, kMode1,
     {"Darstellung Verbrauch in Kg & Kosten in  {C} per Monat.",
      "Darstellung Verbrauch in kWh & Kosten in  {C} per Monat."}},
    {5, kMode2, {"Darstellung Verbrauch in kWh & Kosten in  {C} per Monat."}},
    {5, kMode3, {"Verbrauch in Kg & Kosten in  {C} per Monat.", "{HU} / Monat"}},
    {6, kAllModes, {"{C} per {U}"}},
};

// Pellet texts can name Kg outright, while the oil texts need {U} or {OF}, because the unit of an
// oil book is chosen in the request.
const TextRow kMonthFeet[] = {
    {1, kMode1 | kMode2, {"Monatlicher Pelletverbrauch in  Kg.", "Monatlicher Heizölverbrauch in {OF}."}},
    {1, kMode3, {"Monatlicher Pelletverbrauch in Kg.", "Monatlicher Heizölverbrauch in {OF}."}},
    {2, kAllModes, {"Monatliche Kosten in {C} für Pelletverbrauch.", "Monatliche Kosten in {C} für Heizölverbrauch."}},
    {5, kAllModes,
     {"Darstellung von monatlichen Pelletverbrauch und den monatlichen Kosten.",
      "Darstellung von monatlichen Heizölverbrauch und den monatlichen Kosten."}},
    {6, kMode1 | kMode2, {"Preisdarstellung {C} per Kg Pellet.", "Preisdarstellung {C} per {U} Heizöl."}},
    {6, kMode3, {"Preisentwicklung {C} per Kg Pellet.", "Preisentwicklung {C} per {U} Heizöl."}},
};

// Quantity 6 and mode 2 have no rows. In mode 3 the costs of quantity 2 are named in the second
// text, not in the first as in mode 1.
const LegendRow kMonthLegends[] = {
    {1, kMode1 | kMode3, "Verbrauch", true, nullptr, false, true},
    {2, kMode1, "Kosten", true, nullptr, false, true},
    {2, kMode3, nullptr, false, "Kosten", false, true},
    {5, kMode1, "Verbrauch", true, "Kosten", false, true},
    {5, kMode3, "Verbrauch", true, "Kosten", false, false},
};

// The yearly chart has a single range mode, and its rows in this table and the next two are filed
// under kMode1. The lookups in statistik_jahr1 must pass the same bit to find them.
const TextRow kYearAxes[] = {
    {1, kMode1, {"{U} / Jahr"}},
    {2, kMode1, {"Werte in {C}"}},
    {5, kMode1, {"Verbrauch in Kg & Kosten in  {C} per Jahr.", "Verbrauch in {HU} & Kosten in  {C} per Jahr."}},
    {6, kMode1, {"{C} per {U}"}},
};

const TextRow kYearFeet[] = {
    {1, kMode1,
     {"Jährlicher Pelletverbrauch in {U} von Jahr {Y1} bis {Y2}",
      "Jährlicher Heizölverbrauch in {U} von Jahr {Y1} bis {Y2}"}},
    {2, kMode1,
     {"Jährliche Kosten in {C} für Pelletverbrauch von Jahr {Y1} bis {Y2}",
      "Jährliche Kosten in {C} für Heizölverbrauch von Jahr {Y1} bis {Y2}"}},
    {5, kMode1,
     {"Entwicklung von jährlichem Pelletverbrauch und den jährlichen Kosten.",
      "Entwicklung von jährlichem Heizölverbrauch und den jährlichen Kosten."}},
    {6, kMode1, {"Preisentwicklung {C} per Kg Pellet.", "Preisentwicklung {C} per {U} Heizöl."}},
};

const LegendRow kYearLegends[] = {
    {1, kMode1, "Verbrauch", true, nullptr, false},
    {2, kMode1, "Kosten", true, nullptr, false},
    {5, kMode1, "Verbrauch", true, "Kosten", false},
};

// One word of a heating-oil unit (1 litres, 2 kWh, 3 operating hours) per place it is used.
QString oilWord(int unit, const char *litres, const char *kwh, const char *hours)
{
    // A unit outside 1 to 3 gives an empty string, so the word goes missing from the text but the
    // chart is still built.
    switch (unit) {
    case 1:
        return QString::fromUtf8(litres);
    case 2:
        return QString::fromUtf8(kwh);
    case 3:
        return QString::fromUtf8(hours);
    default:
        return {};
    }
}

// The monthly chart finds its column by the name of the medium, the yearly one by the extension of
// the book, so each depends on a different field of the request.
Column columnOfMedium(const QString &medium)
{
    return Column(frame::columnOf(datafiles::mediumForName(medium), kStockMedia));
}

Column columnOfExtension(const QString &extension)
{
    return Column(frame::columnOf(frame::mediumOfExtension(extension), kStockMedia));
}

} // namespace

// Draws nothing itself: it collects the tables, formats and cost rule of this family and leaves
// the work to frame::monthlyChart, which receives the finished description.
ChartModel statistik_monat1(const QList<datafiles::BookRecord> &records, const ChartRequest &request)
{
    const Column column = columnOfMedium(request.activeMedium);
    const int unit = request.heatingOilUnit;
    frame::MonthlyFamily family;
    family.titles = kMonthTitles;
    family.axes = kMonthAxes;
    family.feet = kMonthFeet;
    family.legends = kMonthLegends;
    family.column = column;
    family.quantities = kDrawnQuantities;
    family.signedPriceModes = kMode1;
    family.consumptionFormatMode3 = kMoneyFormat;
    // The consumption priced at the record's own price; purchases are no cost of the month.
    family.cost = [](const calculation::Figures &f) { return f.cost; };
    family.keepsEnergySum = true;
    family.totalInMode3 = true;
    // Has to come before the oil words, as it replaces the whole fill and would wipe them out.
    family.fill = frame::fillOf(request);
    if (column == Oil) {
        family.fill.U = oilWord(unit, "Liter", "kWh", "h");
        family.fill.HU = oilWord(unit, "Liter", "kWh", "Betriebsstunden");
        // The word for hours is spelled differently in mode 1, so this one depends on the range
        // mode as well as on the unit.
        family.fill.OF = oilWord(unit, "Litern", "kW/h", request.selectionMode == 1 ? "Betriebstunden" : "Betriebsstunden");
    }
    return frame::monthlyChart(records, request, family);
}

ChartModel statistik_jahr1(const QList<datafiles::BookRecord> &records, const ChartRequest &request)
{
    ChartModel model = frame::freshModel(request);
    const int q = request.quantity;
    const Column column = columnOfExtension(request.bookExtension);
    frame::Fill fill = frame::fillOf(request);
    if (column == Pellet) {
        fill.U = QStringLiteral(" Kg");
    } else if (column == Oil) {
        fill.U = oilWord(request.heatingOilUnit, "Liter", "kWh", "h");
        // This word is "Litern" where the monthly chart has "Liter", because the yearly axis text
        // uses it after "in".
        fill.HU = oilWord(request.heatingOilUnit, "Litern", "kWh", "Betriebsstunden");
    }
    model.ChartTitleText = fill("Berechnungen für >{S}< jährlich");
    model.ChartAxisTitleText = fill(frame::lookUp(kYearAxes, q, kMode1, column));
    model.ChartFootText = fill(frame::lookUp(kYearFeet, q, kMode1, column));
    frame::applyLegend(model, kYearLegends, q, kMode1);
    // Title, texts and legend are already set, so a quantity that is not drawn returns a chart
    // without points. For quantity 5, 102 >> 5 is 3 and its lowest bit is set; for quantity 3, 102
    // >> 3 is 12 and the chart ends here.
    if (!((kDrawnQuantities >> q) & 1))
        return model;

    ChartSeries &s1 = model.first();
    ChartSeries &s2 = model.second();
    const bool bars = request.form == ChartForm::Bars;
    double sum = 0;
    double costSum = 0;
    const QList<frame::YearFigures> years = frame::yearFigures(records, request);
    for (const frame::YearFigures &y : years) {
        const double consumption = y.figures.consumption;
        const double rounded = std::round(consumption); // halves away from zero
        // Every record priced at its own price (the costs are positive here).
        const double cost = y.figures.cost;
        const QString label = QString::number(y.year);
        switch (q) {
        case 1:
            add(s1, kMoneyFormat, rounded, label, signColour(model, rounded));
            // Sums the rounded values, so the average fits the points shown. Quantity 5 sums the
            // exact ones: years of 100.4 and 200.4 average 150 here and 150.4 there.
            sum += rounded;
            break;
        case 2:
            if (cost >= 0)
                add(s1, kMoneyFormat, cost, label, model.colours.positive);
            // A year with a negative cost gets no point but still counts in the sum and in the
            // number of years.
            sum += cost;
            break;
        case 5:
            add(s1, bars ? kMoneyFormat : kWholeFormat, rounded, label, model.colours.positive);
            add(s2, kMoneyFormat, cost, label, model.colours.negative);
            sum += consumption;
            break;
        case 6:
            add(s1, kPriceFormat, y.lastUnitPrice, label, signColour(model, y.lastUnitPrice));
            // Each year adds one price, its last, so the average is the plain mean of these and
            // takes no account of the amounts used.
            sum += y.lastUnitPrice;
            break;
        }
        costSum += cost;
    }
    // Without years the count below would be 0 and the average a division by zero.
    if (years.isEmpty())
        return model;
    const double count = double(years.size());
    const double average = sum / count;
    const QString label = QStringLiteral("Ø Jahre");
    // The average takes the same number format as the year points of the first series.
    const QString &format = q == 6 ? kPriceFormat : (q == 5 && !bars ? kWholeFormat : kMoneyFormat);
    // Only the bar form of quantity 5 closes both series, in their fixed colours. In line form the
    // costs get no average, and the single closing point is coloured by its sign.
    if (q == 5 && bars) {
        if (average >= 0)
            add(s1, format, average, label, model.colours.positive);
        if (costSum > 0)
            add(s2, kMoneyFormat, costSum / count, label, model.colours.negative);
    } else {
        add(s1, format, average, label, signColour(model, average));
    }
    return model;
}

} // namespace kz::charts
