// SPDX-License-Identifier: GPL-3.0-or-later
// The charts of the photovoltaic books: yield, feed-in, self-consumption and
// grid purchase in kWh beside their money, and the two prices. Every amount
// of money is a record's kWh at that record's own price, summed.
#include "charts/chart_frame.h"
#include "charts/family_charts.h"

namespace kz::charts {

using calculation::Figures;
using frame::add;
using frame::addRatio;
using frame::kMoneyFormat;
using frame::kPriceFormat;
using frame::kThreePlacesFormat;
using frame::kWholeFormat;
using frame::signColour;

namespace {

// The kWh value q and the money value m of a quantity.
double kwhOf(int quantity, const Figures &f, double tariff, double gridPrice)
{
    // Quantities 7 and 8 are prices and not kWh, so they come in as parameters and pass straight
    // through. The yearly chart hands in 0 for both, because it takes its own price sums for those
    // two before it would call this.
    switch (quantity) {
    case 1:
        return f.consumption;
    case 2:
        return f.feedIn;
    case 3:
        return f.selfConsumption;
    case 4:
        return f.gridPurchase;
    case 5:
        return f.selfConsumption - f.gridPurchase;
    case 6:
        return f.consumption - f.gridPurchase;
    case 7:
        return tariff;
    case 8:
        return gridPrice;
    default:
        return 0;
    }
}

// Pairs with kwhOf by quantity number: case n here is the money of case n there. The two price
// quantities 7 and 8 have no money of their own and fall to the default 0; the builders below
// never ask for it. A new quantity needs a case in both functions.
double moneyOf(int quantity, const Figures &f)
{
    switch (quantity) {
    case 1:
        return f.selfConsumptionValue + f.feedInIncome;
    case 2:
        return f.feedInIncome;
    case 3:
        return f.selfConsumptionValue;
    case 4:
        return f.gridCost;
    case 5:
        return f.selfConsumptionValue - f.gridCost;
    case 6:
        return f.totalYield;
    default:
        return 0;
    }
}

// One row holds the three texts of one pair of quantity and mode. The placeholders in braces are
// replaced by frame::Fill when setTexts picks the row, so the strings must stay patterns here. A
// null entry is handed to the fill as it is.
struct PvTexts
{
    int quantity;
    int mode; // 1 to 3 the monthly range modes, 4 the years
    const char *title;
    const char *axis;
    const char *foot;
};

// Titles shared by several rows of the table. The mode of a row does not fix its title: quantity 1
// in mode 3 uses the yearly title, and quantities 6 to 8 in mode 1 use the title of a whole year.
constexpr const char *kMonthTitle = "Berechnungen für {S} im Monat {Mon} {Y}";
constexpr const char *kYearTitle = "Berechnungen für {S} monatlich im Jahr {Y}.";
constexpr const char *kRangeTitle = "Berechnungen für {S} für Monat {Mon} von Jahr {Y1} bis {Y2}";
constexpr const char *kYearlyTitle = "Berechnungen für >{S}< jährlich";

// Searched from the top, and the first row that fits both quantity and mode wins, so each pair may
// stand here once. The order of the rows is otherwise free. Mode 2 has rows for quantities 1, 2
// and 5 to 8 only.
const PvTexts kTexts[] = {
    {1, 1, kMonthTitle, "Photovoltaikertrag in kWh im Monat", "Monatlicher Photovoltaikertrag in kWh"},
    {2, 1, kMonthTitle, "Werte in  {C} im Monat", "Monatlicher Ertrag in kWh & {C} für Einspeisung."},
    {3, 1, kMonthTitle, "Eigenverbrauch in kWh & {C} im Monat.", "Eigenverbrauch in kWh & {C}"},
    {4, 1, kMonthTitle, "Netzbezug in kWh & Kosten in {C} per Monat.", "Netzbezug in kWh & Kosten in {C} per Monat."},
    {5, 1, "Berechnungen für {S} Eigenverbrauch - Netzkosten im Monat {Mon} {Y}.",
     "Eigenverbrauch - Netzkosten  in kWh per Monat.", "Monatlicher Eigenverbrauch - Netzkosten in kWh & {C}"},
    {6, 1, kYearTitle, "Gesamtertrag - Netzkosten  in kWh & {C}", "Gesamtertrag - Netzkosten  in kWh & {C}"},
    {7, 1, kYearTitle, "Preisentwicklng bei den Einspeiseerträgen in {C}",
     "Preisentwicklng bei den Einspeiseerträgen in {C}"},
    {8, 1, kYearTitle, "Preisentwicklng bei den Netzkosten in {C}", "Preisentwicklng bei den Netzkosten in {C}"},
    {1, 2, kRangeTitle, " Monat", nullptr},
    {2, 2, kRangeTitle, "Werte in  {C} im Monat", nullptr},
    {5, 2, kRangeTitle, nullptr, nullptr},
    {6, 2, kRangeTitle, nullptr, nullptr},
    {7, 2, kRangeTitle, nullptr, nullptr},
    {8, 2, kRangeTitle, nullptr, nullptr},
    {1, 3, kYearlyTitle, "Ertrag kWh / {C3} / Jahr", "Photovoltaikertrag in kWh und {C} von Jahr {Y}"},
    {2, 3, kYearTitle, "Einspeisung in kWh & {C} im Monat", "Monatliche Einspeisung in kWh & Ertrag in {C}"},
    {3, 3, kYearTitle, "Eigenverbrauch in kWh und Ertrag in {C3} per Monat.",
     "Eigenverbrauch in kWh und Ertrag in {C3} per Monat."},
    {4, 3, "{S} monatliche Netzkosten im Jahr {Y}.", "Netzbezug in kWh & Kosten in {C}",
     "Netzbezug in kWh & Kosten in {C}"},
    {5, 3, "Berechnungen für {S} monatlich in {C} im Jahr {Y}.", "Eigenverbrauch - Netzkosten in kWh & {C} per Monat.",
     "Eigenverbrauch - Netzkosten in kWh & {C} per Monat."},
    {6, 3, "Gesamtertrag - Netzkosten per kWh & {C} monatlich im Jahr {Y}.",
     "Gesamtertrag - Netzkosten per kWh & {C} per kWh", "Gesamtertrag - Netzkosten per kWh &  {C} per kWh"},
    {7, 3, "Einspeisevergütung in kWh für {S} monatlich im Jahr {Y}.", "Einspeisevergütung kWh per Monat.",
     "Einspeisevergütung in kWh für {S} monatlich im Jahr {Y}."},
    {8, 3, "Preisentwicklung Netzkosten pro kWh im Monat {Y}.", "Preisentwicklung Netzkosten per Monat pro kWh",
     "Preisentwicklung Netzkosten per Monat pro kWh"},
    {1, 4, kYearlyTitle, "Ertrag kWh / {C3} / Jahr",
     "Jählicher Photovoltaikertrag in kWh und {C} von Jahr {Y1} bis {Y2}"},
    {2, 4, kYearlyTitle, "Photovoltaik", "Einspeisung in kWh & {C} für Photovoltaik von Jahr {Y1} bis {Y2}"},
    {3, 4, kYearlyTitle, "Eigenverbrauch in kWh und Ertrag in {C}",
     "Eigenverbrauch in kWh  und Ertrag in {C} von {Y1} bis {Y2}"},
    {4, 4, "{S} Netzbezug in Jahr {Y1} bis {Y2}", "Netzbezug in kWh & Kosten in {C}", "Netzbezug in kWh & Kosten in {C}"},
    {5, 4, "Berechnungen für Eigenverbrauch - Netz >{M}< jährlich.", "Eigenverbrauch - Netz in kWh & {C} per Jahr.",
     "Eigenverbrauch - Netz in kWh & {C} per Jahr."},
    {6, 4, "Gesamtertrag - Netzbezug per kWh & {C} jährlich.", "Gesamtertrag - Netzbezug per kWh & {C}",
     "Gesamtertrag - Netzbezug per kWh & {C}"},
    {7, 4, "Einspeisung >{S}< jährlich", "kWh Einspeisung Jahr",
     "Jährlichen Einspeisung in kWh ins Netz von Jahr {Y1} bis {Y2}"},
    {8, 4, "Ø Preisentwicklung bei Netzkosten jährlich", "{C} per {U}", "Preisentwicklung in {C} per {U} Netzkosten."},
};

// The texts of the two series for one pair of quantity and mode. Mode 2 has no rows, as it draws a
// single series and the monthly builder asks for no legend there.
struct PvLegend
{
    int quantity;
    int mode;
    const char *text1;
    const char *text2;
};

const PvLegend kLegends[] = {
    {1, 1, "Verbrauch", nullptr},
    {2, 1, "Einspeisung kWh", "Einspeisungsertrag in {C}"},
    {3, 1, "Eigenverbrauch in kWh", "Eigenverbrauch in {C}"},
    {4, 1, "Netzbezug in kWh", "Netzkosten in {C}"},
    {5, 1, "Eigenverbrauch", "Ertrag"},
    {6, 1, "Gesamtertag - Netz in Kwh", "Gesamtertrag - Netz in {C}"},
    {1, 3, "Ertrag in kWh", "Ertrag in {C3}"},
    {2, 3, "Einspeisung in kWh", "Ertrag Einspeisung in {C}"},
    {3, 3, "Eigenverbrauch kWh", "Ertrag Eigenverbrauch{C3}"},
    {4, 3, "Netzbezug kWh", "Netzkosten in{C3}"},
    {5, 3, "Verbrauch - Netz in kWh", "Verbrauch - Netz in{C3}"},
    {7, 3, "Einspeisevergütung", nullptr},
    {1, 4, "Gesamtertrag in kWh", "Gesamtertrag in {C3}"},
    {2, 4, "Einspeisung in kWh", "Einspeisungs Ertrag in {C3}"},
    {3, 4, "Eigenverbrauch in kWh", "Eigenverbrauch in {C3}"},
    {4, 4, "Netzbezug in kWh", "Netzbezug in {C3}"},
    {5, 4, "Verbrauch - Netz in kWh", "Verbrauch - Netz in {C3}"},
    {6, 4, "Gesamtertrag-Netz in kWh", "Gesamtertrag-Netz in {C}"},
    {7, 4, "Einspeisevergütung", nullptr},
    {8, 4, "Netzkosten € per kWh", nullptr},
};

// The shared fill leaves the unit to each book family, so it is set here once for the photovoltaic
// texts. Only the yearly texts of quantity 8 use {U}; the others spell kWh out.
frame::Fill pvFill(const ChartRequest &request)
{
    frame::Fill fill = frame::fillOf(request);
    fill.U = QStringLiteral(" kWh");
    return fill;
}

// Sets all three texts together or none: for a pair without a row the loop runs out and the model
// keeps what frame::freshModel gave it.
void setTexts(ChartModel &model, const frame::Fill &fill, int quantity, int mode)
{
    for (const PvTexts &t : kTexts)
        if (t.quantity == quantity && t.mode == mode) {
            model.ChartTitleText = fill(t.title);
            model.ChartAxisTitleText = fill(t.axis);
            model.ChartFootText = fill(t.foot);
            return;
        }
}

// Works like setTexts: the first matching row fills both legends, and a pair without a row, such
// as quantity 7 in mode 1, changes nothing. Calling it again with the same pair only writes the
// same texts again, which the monthly loop relies on.
void setLegend(ChartModel &model, const frame::Fill &fill, int quantity, int mode)
{
    for (const PvLegend &l : kLegends)
        if (l.quantity == quantity && l.mode == mode) {
            frame::setLegend(model, model.legend1, fill(l.text1), true);
            frame::setLegend(model, model.legend2, fill(l.text2), false);
            return;
        }
}

// The sums of a monthly chart over its matched records.
struct MonthSums
{
    // f adds up the figures of the records, q the values of the charted quantity as kwhOf returned
    // them, and n counts the records. For the price quantities q is therefore a sum of prices,
    // useful only once divided by n.
    Figures f;
    double q = 0;
    int n = 0;
};

// The two drawn series of a model with their colours and whether it draws lines.
struct Pens
{
    // The two series are references into the model, so a Pens must not outlive the model it was
    // made from. The colours are copies.
    ChartSeries &s1;
    ChartSeries &s2;
    QColor pos;
    QColor neg;
    bool lines;
};

// Callers unpack the result with const auto [...]. The const covers the unpacked struct and not
// the series behind its references, so add still writes into the model through s1 and s2.
Pens pensOf(ChartModel &model)
{
    return {model.first(), model.second(), model.colours.positive, model.colours.negative,
            model.form == ChartForm::Lines};
}

// Draws one matched record of mode 1. The caller has already added the record to sums, so where
// the second series reads sums.f it shows the running total including this record: incomes of 10
// and 15 give points at 10 and 25, while the first series shows each record's own kWh. With a
// single matched record both readings agree.
void addMode1(ChartModel &model, int q, const Figures &f, double value, const MonthSums &sums, const QString &label)
{
    const auto [s1, s2, pos, neg, lines] = pensOf(model);
    switch (q) {
    case 1:
        // A negative yield gets no point in the first series, but its money is still drawn, so the
        // two series can differ in length.
        if (value >= 0)
            add(s1, kWholeFormat, value, label, pos);
        add(s2, kMoneyFormat, moneyOf(1, f), label, neg);
        break;
    case 2:
        add(s1, kMoneyFormat, value, label, pos);
        add(s2, kMoneyFormat, sums.f.feedInIncome, label, neg);
        break;
    case 3:
        // In line form quantities 3 and 6 draw one line, coloured by the sign of the value. The
        // second series stays empty, and so moneyOnItsOwnAxis adds no second axis.
        add(s1, kMoneyFormat, value, label, lines ? signColour(model, value) : pos);
        if (!lines)
            add(s2, kMoneyFormat, sums.f.selfConsumptionValue, label, neg);
        break;
    case 4:
        add(s1, kMoneyFormat, value, label, pos);
        add(s2, kMoneyFormat, sums.f.gridCost, label, neg);
        break;
    case 5:
        add(s1, kWholeFormat, value, label, pos);
        add(s2, kMoneyFormat, f.selfConsumptionValue - sums.f.gridCost, label, neg);
        break;
    case 6:
        add(s1, kPriceFormat, value, label, lines ? signColour(model, value) : pos);
        if (!lines)
            add(s2, kMoneyFormat, f.selfConsumptionValue + f.feedInIncome - sums.f.gridCost, label, neg);
        break;
    case 7:
    case 8:
        add(s1, kPriceFormat, value, label, pos);
        break;
    }
}

// Mode 3 value formats, also taken by quantities 5 to 8 of mode 2.
QString mode3Format(int q, bool lines, bool second)
{
    // The order of the tests matters: prices are settled first, for both series and both forms.
    // Three places are used only for the kWh line of quantity 5; its money and its bars keep the
    // money format.
    if (q >= 7)
        return kPriceFormat;
    if (q == 5 && lines && !second)
        return kThreePlacesFormat;
    return kMoneyFormat;
}

QString mode2Format(int q, bool lines)
{
    // Mode 2 draws one series, so it always asks mode3Format for the format of the first one.
    return q == 1 ? kWholeFormat : q <= 4 ? kMoneyFormat : mode3Format(q, lines, false);
}

void addMode3(ChartModel &model, int q, const Figures &f, double value, const QString &label)
{
    const auto [s1, s2, pos, neg, lines] = pensOf(model);
    const QString f1 = mode3Format(q, lines, false);
    const QString f2 = mode3Format(q, lines, true);
    switch (q) {
    case 1:
    case 4:
        if (value >= 0)
            add(s1, f1, value, label, pos);
        add(s2, f2, moneyOf(q, f), label, neg);
        break;
    case 2:
        // A negative feed-in moves to the second series in line form and is left out in bar form.
        // The month's income is drawn in bar form only, and only when above zero.
        if (value >= 0)
            add(s1, f1, value, label, pos);
        else if (lines)
            add(s2, f2, value, label, neg);
        if (!lines && f.feedInIncome > 0)
            add(s2, f2, f.feedInIncome, label, neg);
        break;
    case 3:
        if (lines)
            add(s1, f1, value, label, signColour(model, value));
        else {
            // Each series tests its own value, so a month can show one bar without the other. Zero
            // passes both tests and keeps the month on the chart.
            if (value >= 0)
                add(s1, f1, value, label, pos);
            if (f.selfConsumptionValue >= 0)
                add(s2, f2, f.selfConsumptionValue, label, neg);
        }
        break;
    case 5:
        add(s1, f1, value, label, pos);
        add(s2, f2, moneyOf(5, f), label, neg);
        break;
    case 6:
        // The test looks at the yield and not at the difference that is drawn, so months that
        // bought more than they produced stay visible: a yield of 50 against a purchase of 80
        // gives a point at -30.
        if (f.consumption >= 0)
            add(s1, f1, value, label, pos);
        if (f.selfConsumptionValue >= 0 && f.gridCost >= 0)
            add(s2, f2, moneyOf(6, f), label, neg);
        break;
    case 7:
    case 8:
        add(s1, f1, value, label, pos);
        break;
    }
}

// The "Ø Monat" and "Gesamt" points of mode 3.
void addMode3Closing(ChartModel &model, int q, const MonthSums &sums, double average)
{
    const auto [s1, s2, pos, neg, lines] = pensOf(model);
    const QString f1 = mode3Format(q, lines, false);
    const QString f2 = mode3Format(q, lines, true);
    const Figures &t = sums.f;
    // The caller runs this even when no record matched, so n can be 0. The quotients are therefore
    // not formed here: addRatio gets the sum and the divisor as separate arguments.
    const double n = sums.n;
    const QString avg = QStringLiteral("Ø Monat");
    const QString total = QStringLiteral("Gesamt");
    const double earned = t.selfConsumptionValue + t.feedInIncome;
    switch (q) {
    case 1:
        // An average of exactly 0 is drawn as a bar but not as a line point. The money average
        // goes further in bar form and also shows a negative value.
        if (lines ? average > 0 : average >= 0)
            add(s1, f1, average, avg, pos);
        if (lines ? earned > 0 : earned != 0)
            addRatio(s2, f2, earned, n, avg, neg);
        add(s1, f1, t.consumption, total, pos);
        add(s2, f2, earned, total, neg);
        break;
    case 2:
        if (t.feedIn > 0)
            addRatio(s1, f1, t.feedIn, n, avg, pos);
        if (t.feedInIncome > 0)
            addRatio(s2, f2, t.feedInIncome, n, avg, neg);
        add(s1, f1, t.feedIn, total, pos);
        add(s2, f2, t.feedInIncome, total, neg);
        break;
    case 3:
        // Both branches give the same figure, since for quantity 3 the average is the summed
        // self-consumption divided by n. Only the way the point is added differs between the
        // forms.
        if (lines ? average >= 0 : t.selfConsumption >= 0) {
            if (lines)
                add(s1, f1, average, avg, pos);
            else
                addRatio(s1, f1, t.selfConsumption, n, avg, pos);
        }
        addRatio(s2, f2, t.selfConsumptionValue, n, avg, neg);
        if (t.selfConsumption >= 0)
            add(s1, f1, t.selfConsumption, total, pos);
        if (t.selfConsumptionValue >= 0)
            add(s2, f2, t.selfConsumptionValue, total, neg);
        break;
    case 4:
        if (average > 0)
            add(s1, f1, average, avg, pos);
        if (t.gridCost > 0)
            addRatio(s2, f2, t.gridCost, n, avg, neg);
        add(s1, f1, t.gridPurchase, total, pos);
        add(s2, f2, t.gridCost, total, neg);
        break;
    case 5:
        // The test is on the self-consumption alone, so a negative difference is still drawn: 100
        // kWh used against 140 kWh bought over two months gives -20 as the average and -40 as the
        // total.
        if (t.selfConsumption >= 0)
            addRatio(s1, f1, t.selfConsumption - t.gridPurchase, n, avg, pos);
        addRatio(s2, f2, t.selfConsumptionValue - t.gridCost, n, avg, neg);
        if (t.selfConsumption >= 0)
            add(s1, f1, t.selfConsumption - t.gridPurchase, total, pos);
        add(s2, f2, t.selfConsumptionValue - t.gridCost, total, neg);
        break;
    case 6: {
        // The yield is put together from its two parts, own use and feed-in, whereas the month
        // points read it from f.consumption. With 300 used, 500 fed in and 200 bought over four
        // months the total is 600 and the average 150.
        const double kwh = t.selfConsumption + t.feedIn - t.gridPurchase;
        // Every month's feed-in at its own tariff.
        const double money = t.selfConsumptionValue + t.feedInIncome - t.gridCost;
        if (t.selfConsumption + t.feedIn >= 0 && t.gridPurchase >= 0)
            addRatio(s1, f1, kwh, n, avg, pos);
        if (t.selfConsumptionValue >= 0)
            addRatio(s2, f2, money, n, avg, neg);
        if (t.selfConsumption >= 0)
            add(s1, f1, kwh, total, pos);
        if (t.selfConsumptionValue >= 0)
            add(s2, f2, money, total, neg);
        break;
    }
    // Prices get an average but no total, as a sum of prices says nothing. It is the plain mean of
    // the months, not weighted by kWh: 0.08 and 0.10 give 0.09.
    case 7:
    case 8:
        add(s1, f1, average, avg, pos);
        break;
    }
}

// The money of the second series against kWh of the first: an axis of its own.
void moneyOnItsOwnAxis(ChartModel &model, const frame::Fill &fill)
{
    // Decides by the points already in the model, so it has to run after the last add of a
    // builder. With only one series filled there is nothing to compare, and the chart keeps a
    // single axis.
    if (model.first().points.isEmpty() || model.second().points.isEmpty())
        return;
    model.secondOnOwnAxis = true;
    model.SecondAxisTitleText = fill("{C}");
}

} // namespace

ChartModel statistik_monat2(const QList<datafiles::BookRecord> &records, const ChartRequest &request)
{
    ChartModel model = frame::freshModel(request);
    const int mode = request.selectionMode;
    const int q = request.quantity;
    // A mode or quantity outside the tables returns the fresh model with no points, texts or
    // legend. Mode 4 belongs to statistik_jahr2 and is turned away here as well.
    if (mode < 1 || mode > 3 || q < 1 || q > 8)
        return model;
    const frame::Fill fill = pvFill(request);
    const bool lines = model.form == ChartForm::Lines;
    MonthSums sums;
    for (const calculation::MonthRow &row : frame::monthRows(records, request)) {
        const Figures &f = row.figures;
        const double value = kwhOf(q, f, row.feedInTariff, row.unitPrice);
        // The sums must be brought up to date before the points are added, because addMode1 reads
        // them as totals that include the current record.
        ++sums.n;
        sums.f += f;
        sums.q += value;
        const QString label = frame::monthLabel(row, mode, mode != 1);
        if (mode == 1) {
            addMode1(model, q, f, value, sums, label);
            // Set inside the loop, so a mode 1 chart without a matching record has no legend. Mode
            // 3 sets its legend after the loop, with or without records.
            setLegend(model, fill, q, 1);
        } else if (mode == 2) {
            add(model.first(), mode2Format(q, lines), value, label, signColour(model, value));
        } else {
            addMode3(model, q, f, value, label);
        }
    }
    // The test on n keeps an empty selection from dividing by zero; the average is then 0. Every
    // record counts the same, whatever its kWh.
    const double average = sums.q != 0 && sums.n > 0 ? sums.q / sums.n : 0;
    // Only quantity 4 closes a mode 1 chart with an extra point. It is labelled "Gesamt" but holds
    // the average over the matched records, which for a single record is that record's own amount.
    if (mode == 1 && q == 4) {
        if (average >= 0)
            add(model.first(), kMoneyFormat, average, QStringLiteral("Gesamt"), model.colours.positive);
        // The average grid cost of the matched months, each at its own price.
        addRatio(model.second(), kMoneyFormat, sums.f.gridCost, sums.n, QStringLiteral("Gesamt"),
                 model.colours.negative);
    } else if (mode == 2) {
        add(model.first(), mode2Format(q, lines), average, QStringLiteral("Ø Monat"), signColour(model, average));
    } else if (mode == 3) {
        addMode3Closing(model, q, sums, average);
        setLegend(model, fill, q, 3);
    }
    // Done whether or not a record matched, so an empty chart still has its title and axis texts.
    setTexts(model, fill, q, mode);
    moneyOnItsOwnAxis(model, fill);
    return model;
}

// Builds the chart with one point per year, then the averages and totals. It takes its texts and
// legend from the mode 4 rows and does not read selectionMode. They are set before the loop, so a
// chart without any year still carries them.
ChartModel statistik_jahr2(const QList<datafiles::BookRecord> &records, const ChartRequest &request)
{
    ChartModel model = frame::freshModel(request);
    const int q = request.quantity;
    if (q < 1 || q > 8)
        return model;
    const frame::Fill fill = pvFill(request);
    setLegend(model, fill, q, 4);
    setTexts(model, fill, q, 4);

    const auto [s1, s2, pos, neg, lines] = pensOf(model);
    // One format serves both series and the closing points, unlike in mode 3 of the monthly chart,
    // where each series has its own.
    const QString format = q >= 7 ? kPriceFormat : (q == 6 && lines ? kThreePlacesFormat : kMoneyFormat);

    Figures all;      // the sums over every year of the chart
    double x = 0;     // the year values so far
    int yearsDone = 0;
    for (const frame::YearFigures &y : frame::yearFigures(records, request)) {
        const Figures &f = y.figures;
        all += f;
        ++yearsDone;
        // For the prices z is the sum over the year's records and becomes a price only when it is
        // divided by a number of rows further down.
        const double z = q == 7 ? f.feedInTariffSum : q == 8 ? f.unitPriceSum : kwhOf(q, f, 0, 0);
        x += z;
        const QString label = QString::number(y.year);
        switch (q) {
        case 1:
            if (z >= 0)
                add(s1, format, z, label, pos);
            add(s2, format, lines ? f.selfConsumptionValue + f.feedInIncome : f.totalYield, label, neg);
            break;
        case 2:
        case 4:
            if (z >= 0)
                add(s1, format, z, label, pos);
            add(s2, format, moneyOf(q, f), label, neg);
            break;
        case 3:
            if (z >= 0)
                add(s1, format, z, label, pos);
            if (f.selfConsumptionValue > 0)
                add(s2, format, f.selfConsumptionValue, label, neg);
            break;
        case 5:
            if (z >= 0)
                add(s1, format, z, label, pos);
            if (!lines)
                add(s2, format, moneyOf(5, f), label, neg);
            break;
        case 6:
            add(s1, format, z, label, pos);
            if (!lines)
                add(s2, format, moneyOf(6, f), label, neg);
            break;
        // Both x and all.rows already include this year. Twelve records with tariffs adding up to
        // 1.20, then twelve adding up to 0.96, give points at 0.10 and 2.16 / 24 = 0.09.
        case 7:
            // The average tariff of every record from the first year up to this one.
            addRatio(s1, format, x, all.rows, label, pos);
            break;
        // Here each year stands alone, divided by its own rows: the same two sums would give 0.10
        // and 0.08.
        case 8:
            if (z >= 0)
                addRatio(s1, format, z, f.rows, label, pos);
            break;
        }
    }
    // Leaves before the averages, which would otherwise have a divisor of 0.
    if (yearsDone == 0)
        return model;

    const double years = yearsDone;
    const QString avg = QStringLiteral("Ø Jahre");
    const QString total = QStringLiteral("Gesamt");
    const double earned = all.totalYield;
    const double saved = all.selfConsumptionValue - all.gridCost;
    // Named again for the lambda: clang before 16 cannot capture structured bindings.
    const auto both = [&, &s1 = s1, &s2 = s2, pos = pos, neg = neg](bool first, double v1, bool second, double v2,
                                                                   double divisor, const QString &label) {
        // Each series has its own flag, so one can be left out without the other.
        if (first)
            addRatio(s1, format, v1, divisor, label, pos);
        if (second)
            addRatio(s2, format, v2, divisor, label, neg);
    };
    switch (q) {
    case 1:
    case 6:
        // The same call makes both closing points: with x at 900 over three years the divisor 3
        // gives the average 300, and the divisor 1 gives the total 900.
        both(x >= 0, x, q == 1 || earned >= 0, earned, years, avg);
        both(x >= 0, x, q == 1 || earned >= 0, earned, 1, total);
        break;
    case 2:
        both(x >= 0, x, true, all.feedInIncome, years, avg);
        both(x >= 0, x, true, all.feedInIncome, 1, total);
        break;
    case 3:
        both(all.selfConsumption >= 0, all.selfConsumption, all.selfConsumptionValue > 0, all.selfConsumptionValue,
             years, avg);
        both(all.selfConsumption >= 0, all.selfConsumption, all.selfConsumptionValue > 0, all.selfConsumptionValue, 1,
             total);
        break;
    case 4:
        both(x >= 0, x, true, all.gridCost, years, avg);
        // Every record's grid purchase at its own price, in both forms.
        both(lines || x >= 0, x, true, all.gridCost, 1, total);
        break;
    case 5:
        // In bar form a negative difference in kWh gets neither average nor total; in line form
        // the total is drawn regardless of sign.
        both(x >= 0, x, all.selfConsumptionValue >= 0, saved, years, avg);
        both(lines || x >= 0, x, lines || all.selfConsumptionValue >= 0, saved, 1, total);
        break;
    case 7:
        // Divided by the records and not by the years, so a year with more records weighs more.
        // The result repeats the last year's point, which has the same sum and divisor.
        both(all.feedInTariffSum >= 0, all.feedInTariffSum, false, 0, all.rows, avg);
        break;
    case 8:
        // Twelve records at 0.30 and six at 0.36 give 5.76 / 18 = 0.32, not the 0.33 that the mean
        // of the two years would be.
        both(all.unitPriceSum >= 0, all.unitPriceSum, false, 0, all.rows, avg);
        break;
    }
    moneyOnItsOwnAxis(model, fill);
    return model;
}

} // namespace kz::charts
