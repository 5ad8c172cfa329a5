// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/metered_charts.h"

#include "calculation/period_engine.h"
#include "charts/chart_frame.h"
#include "calculation/year_summary.h"

#include <QHash>
#include <cmath>

namespace kz::charts {

using calculation::Figures;
using datafiles::BookRecord;

namespace {

using frame::add;
using frame::heatingUnitText;
using frame::kMoneyFormat;
using frame::kPriceFormat;
using frame::signColour;
// Builds the charts of the metered books and the monthly frame that other families can use with
// their own tables. Texts and legends come from tables keyed by quantity and mode bit, and the
// medium picks the column. Each month or year becomes a PointValues, which addPoints turns into
// points on the model's first and second series. Its return value is summed for the average point
// that follows the loop. Texts are set before any records are needed, so a chart without data
// still has its titles.
const QString &kEnergyFormat = frame::kWholeFormat;

// The medium word that picks a column of the text tables.
enum Word { NoWord = -1, Strom, Gas, Wasser };
// The order must match both Word and the three columns of the text rows: gas is at index 1, which
// is Gas and the second text.
constexpr datafiles::Medium kMeteredMedia[] = {datafiles::Medium::Electricity, datafiles::Medium::Gas,
                                               datafiles::Medium::Water};

// columnOf gives -1 for a medium outside the table, which is NoWord.
Word wordOfMedium(const QString &medium)
{
    return Word(frame::columnOf(datafiles::mediumForName(medium), kMeteredMedia));
}

// Used by the yearly chart, which goes by the book's extension, while the monthly chart goes by
// the name of the active medium.
Word wordOfExtension(const QString &extension)
{
    return Word(frame::columnOf(frame::mediumOfExtension(extension), kMeteredMedia));
}

// Either sign is enough: the active medium's name or the book's extension.
bool isHeating(const QString &medium, const QString &extension)
{
    return datafiles::isMedium(medium, datafiles::Medium::Heating) ||
           frame::isBookOf(extension, datafiles::Medium::Heating);
}

using frame::Fill;
using frame::kAllModes;
using frame::kMode1;
using frame::kMode2;
using frame::kMode3;
using frame::LegendRow;
using frame::lookUp;
using frame::TextRow;

// Monthly texts.
const TextRow kMonthTitles[] = {
    {1, kMode1, {"Berechnungen für {M} im Monat {Mon} {Y}"}},
    {2, kMode1, {"Berechnungen für {M} im Monat {Mon} {Y}"}},
    {3, kMode1, {"Berechnungen für {M} im Monat {Mon} {Y}"}},
    {4, kMode1, {"Berechnungen für {M} im Monat {Mon} {Y}"}},
    {5, kMode1, {"Berechnungen für {M} monatlich im Jahr {Y}."}},
    {6, kMode1, {"Berechnungen für {M} monatlich im Jahr {Y}."}},
    {7, kMode1, {"Berechnungen für {M} monatlich im Jahr {Y}."}},
    {1, kMode2, {"Berechnungen für {M} für Monat {Mon} von Jahr {Y1} bis {Y2}"}},
    {2, kMode2, {"Berechnungen für {M} für Monat {Mon} von Jahr {Y1} bis {Y2}"}},
    {3, kMode2, {"Berechnungen für {M} für Monat {Mon} von Jahr {Y1} bis {Y2}"}},
    {4, kMode2, {"Berechnungen für {M} für Monat {Mon} von Jahr {Y1} bis {Y2}"}},
    {5, kMode2, {"Berechnungen für {M} für Monat {Mon} von Jahr {Y1} bis {Y2}"}},
    {6, kMode2, {"Berechnungen für {M} für Monat {Mon} von Jahr {Y1} bis {Y2}"}},
    {7, kMode2, {"Berechnungen für {M} für Monat {Mon} von Jahr {Y1} bis {Y2}"}},
    {1, kMode3, {"Berechnungen für {M} monatlich im Jahr {Y}."}},
    {2, kMode3, {"Berechnungen für {M} monatlich im Jahr {Y}."}},
    {3, kMode3, {"Berechnungen für {M} monatlich im Jahr {Y}."}},
    {4, kMode3, {"Berechnungen für {M} monatlich im Jahr {Y}."}},
    {5, kMode3, {"Berechnungen für {M} monatlich im Jahr {Y}."}},
    {6, kMode3, {"Berechnungen für {M} monatlich im Jahr {Y}."}},
    {7, kMode3, {"Berechnungen für {M} monatlich im Jahr {Y}."}},
    {8, kMode3, {"Berechnungen für {M} monatlich im Jahr {Y}."}},
};

// Each row has a single text, so the medium column plays no part here; a medium's unit enters
// through {U}. Rows of one quantity have disjoint mode bits, since lookUp stops at the first
// match.
const TextRow kMonthAxes[] = {
    {1, kMode1 | kMode2, {"{U} Monat"}},
    {1, kMode3, {"{U} / Monat"}},
    {2, kMode1 | kMode2, {"Werte in  {C} im Monat"}},
    {2, kMode3, {"Werte in  {C} per Monat"}},
    {3, kAllModes, {"Differenz in {C} im Monat."}},
    {4, kAllModes, {"Differenz in %  per Monat."}},
    {5, kMode1 | kMode2, {"Darstellung Verbrauch in kWh & Kosten in  {C} per Monat."}},
    {5, kMode3, {"Verbrauch in kWh & Kosten in  {C} per Monat."}},
    {6, kMode1 | kMode2, {"{C} per {U}"}},
    {6, kMode3, {"{C} per kWh"}},
    {7, kMode1 | kMode3, {"Abschlag & Kosten in  {C} per Monat."}},
    {7, kMode2, {"Kosten & Abschlag in  {C} per Monat."}},
    {8, kMode3, {"Werte in {C}"}},
};

// The texts stand in the order electricity, gas, water. A medium with column -1, such as heating,
// finds none of them and its foot stays empty.
const TextRow kMonthFeet[] = {
    {1, kAllModes,
     {"Monatlicher Stromverbrauch in kWh.", "Monatlicher Gasverbrauch in kWh.", "Monatlicher Wasserverbrauch in m³."}},
    {2, kAllModes,
     {"Monatliche Kosten in  {C} für Stromverbrauch.", "Monatliche Kosten in  {C} für Gasverbrauch.",
      "Monatliche Kosten in {C} für Wasserverbrauch."}},
    {3, kMode1 | kMode2,
     {"Differenz in {C}zwischen Kosten für monatlichen Stromverbrauch und gezahltem Abschlag.",
      "Differenz in {C}zwischen Kosten für monatlichen Gasverbrauch und gezahltem Abschlag.",
      "Differenz in {C}zwischen Kosten für monatlichen Wasserverbrauch und gezahltem Abschlag."}},
    {3, kMode3,
     {"Differenz in {C} zwischen Kosten für monatlichen Stromverbrauch und gezahltem Abschlag ohne "
      "Berücksichtigung von Guthaben oder Nachzahlung.",
      "Differenz in {C} zwischen Kosten für monatlichen Gasverbrauch und gezahltem Abschlag ohne "
      "Berücksichtigung von Guthaben oder Nachzahlung.",
      "Differenz in {C} zwischen Kosten für monatlichen Wasserverbrauch und gezahltem Abschlag ohne "
      "Berücksichtigung von Guthaben oder Nachzahlung."}},
    {4, kMode1 | kMode2,
     {"Differenz in % zwischen Kosten für monatlichen Stromverbrauch und gezahltem Abschlag.",
      "Differenz in % zwischen Kosten für monatlichen Gasverbrauch und gezahltem Abschlag.",
      "Differenz in % zwischen Kosten für monatlichen Wasserverbrauch und gezahltem Abschlag."}},
    {4, kMode3,
     {"Differenz in % zwischen Kosten für monatlichen Stromverbrauch und gezahltem Abschlag ohne "
      "Berücksichtigung von Guthaben oder Nachzahlung.",
      "Differenz in % zwischen Kosten für monatlichen Gasverbrauch und gezahltem Abschlag ohne "
      "Berücksichtigung von Guthaben oder Nachzahlung.",
      "Differenz in % zwischen Kosten für monatlichen Wasserverbrauch und gezahltem Abschlag ohne "
      "Berücksichtigung von Guthaben oder Nachzahlung."}},
    {5, kAllModes,
     {"Darstellung von monatlichen Stromverbrauch und den monatlichen Kosten.",
      "Darstellung von monatlichen Gasverbrauch und den monatlichen Kosten.",
      "Darstellung von monatlichen Wasserverbrauch und den monatlichen Kosten."}},
    {6, kMode1 | kMode2,
     {"Preisdarstellung {C} per kWh Strom.", "Preisdarstellung {C} per kWh Gas.",
      "Preisdarstellung {C} per m³ Wasser."}},
    {6, kMode3,
     {"Preisentwicklung {C} per kWh Strom.", "Preisentwicklung {C} per kWh Gas.",
      "Preisentwicklung {C} per m³ Wasser."}},
    {7, kMode1,
     {"Darstellung von monatlichen Abschlag und monatlichem Abschlag.",
      "Darstellung von monatlichen Gaskosten und monatlichem Abschlag.",
      "Darstellung von monatlichen Wasserkosten und monatlichem Abschlag."}},
    {7, kMode2,
     {"Darstellung von monatlichen Stromkosten und monatlichem Abschlag.",
      "Darstellung von monatlichen Gaskosten und monatlichem Abschlag.",
      "Darstellung von monatlichen Wasserkosten und monatlichem Abschlag."}},
    {7, kMode3,
     {"Darstellung von monatlichen Abschlag und monatlichem Stromkosten.",
      "Darstellung von monatlichen Gaskosten und monatlichem Abschlag.",
      "Darstellung von monatlichen Wasserkosten und monatlichem Abschlag."}},
    {8, kMode3,
     {"Monatliche Guthaben oder Nachzahlungen in {C} für Stromverbrauch von Jahr {Y}",
      "Monatliche Guthaben oder Nachzahlungen in  {C} für Gasverbrauch von Jahr {Y}",
      "Monatliche Guthaben oder Nachzahlungen in {C} für Wasserverbrauch von Jahr {Y}"}},
};

// Yearly texts (one table row covers every year range).
const TextRow kYearAxes[] = {
    {1, kMode1, {"{U} Jahr"}},
    {2, kMode1, {"Werte in {C}"}},
    {3, kMode1, {"Werte in {C}"}},
    {8, kMode1, {"Werte in {C}"}},
    {4, kMode1, {"% Differenz Kosten/Abschlag"}},
    {5, kMode1, {"Verbrauch in {U} & Kosten in  {C} per Jahr."}},
    {6, kMode1, {"{C} per kWh"}},
    {7, kMode1, {"Kosten & Abschlag in  {C} per Jahr."}},
};

// Yearly rows carry kMode1 only because the yearly chart looks them up with that bit, although its
// range mode is 4.
const TextRow kYearFeet[] = {
    {1, kMode1,
     {"Jährlicher Stromverbrauch in {U} von Jahr {Y1} bis {Y2}", "Jährlicher Gasverbrauch in {U} von Jahr {Y1} bis {Y2}",
      "Jährlicher Wasserverbrauch in {U} von Jahr {Y1} bis {Y2}"}},
    {2, kMode1,
     {"Jährliche Kosten in {C} für Stromverbrauch von Jahr {Y1} bis {Y2}",
      "Jährliche Kosten in  {C} für Gasverbrauch von Jahr {Y1} bis {Y2}",
      "Jährliche Kosten in {C} für Wasserverbrauch von Jahr {Y1} bis {Y2}"}},
    {3, kMode1,
     {"Differenz in {C} zwischen Kosten für jährlichen Stromverbrauch und gezahltem Abschlag inkl. Guthaben oder "
      "Nachzahlung von Jahr {Y1} bis {Y2}",
      "Differenz in {C} zwischen Kosten für jährlichen Gasverbrauch und gezahltem Abschlag inkl. Guthaben oder "
      "Nachzahlung von Jahr {Y1} bis {Y2}",
      "Differenz {C} zwischen Kosten für jährlichen Wasserverbrauch und gezahltem Abschlag inkl. Guthaben oder "
      "Nachsczahlung von Jahr {Y1} bis {Y2}"}},
    {4, kMode1,
     {"Differenz in % zwischen Kosten für jährlichen Stromverbrauch und gezahltem Abschlag inkl. Guthaben oder "
      "Nachzahlung von Jahr {Y1} bis {Y2}",
      "Differenz in % zwischen Kosten für jährlichen Gasverbrauch und gezahltem Abschlag inkl. Guthaben oder "
      "Nachzahlung von Jahr {Y1} bis {Y2}",
      "Differenz in % zwischen Kosten für jährlichen Wasserverbrauch und gezahltem Abschlag inkl. Guthaben oder "
      "Nachzahlung von Jahr {Y1} bis {Y2}"}},
    {5, kMode1,
     {"Entwicklung von jährlichem Stromverbrauch und den jährlichen Kosten.",
      "Entwicklung von jährlichem Gasverbrauch und den jährlichen Kosten.",
      "Entwicklung von jährlichem Wasserverbrauch und den jährlichen Kosten."}},
    {6, kMode1,
     {"Preisentwicklung {C} per kWh Strom.", "Preisentwicklung {C} per kWh Gas.",
      "Preisentwicklung {C} per m³ Wasser."}},
    {7, kMode1,
     {"Entwicklung von jährlichen Stromkosten und jährlichem Abschlag.",
      "Entwicklung von jährlichen Gaskosten und jährlichem Abschlag.",
      "Entwicklung von jährlichen Wasserkosten und jährlichem Abschlag."}},
    {8, kMode1,
     {"Jährliche Guthaben oder Nachzahlungen in {C} für Stromverbrauch von Jahr {Y1} bis {Y2}",
      "Jährliche Guthaben oder Nachzahlungen in  {C} für Gasverbrauch von Jahr {Y1} bis {Y2}",
      "Jährliche Guthaben oder Nachzahlungen in {C} für Wasserverbrauch von Jahr {Y1} bis {Y2}"}},
};

// Pairs without a row, such as those of mode 2, show no legend. The rows of mode 1 wait for a
// drawn record, while those of mode 3 appear without one. The flags repeat the colours addPoints
// uses: for quantity 7 the instalment is negative and the cost positive.
const LegendRow kMonthLegends[] = {
    {1, kMode1, "Verbrauch", true, nullptr, false, true},
    {2, kMode1, "Kosten", true, nullptr, false, true},
    {3, kMode1, "Verbrauch", true, nullptr, false, true},
    {5, kMode1, "Verbrauch", true, "Kosten", false, true},
    {3, kMode3, "Abschlag", true, "Verbrauch", false},
    {4, kMode3, "Abschlag", true, "Verbrauch", false},
    {7, kMode3, "Abschlag", false, "Verbrauch", true},
    {8, kMode3, "Guthaben", true, "Nachzahlung", false},
};

// The null first text of quantity 2 hides the first line, so the costs stand on the second in the
// negative colour. Quantity 6 has no legend.
const LegendRow kYearLegends[] = {
    {1, kMode1, "Verbrauch", true, nullptr, false},
    {2, kMode1, nullptr, false, "Kosten", false},
    {3, kMode1, "Differenz € Plus", true, "Differenz € Minus", false},
    {4, kMode1, "Differenz % Plus", true, "Differenz % Minus", false},
    {5, kMode1, "Verbrauch", true, "Kosten", false},
    {7, kMode1, "Kosten", true, "Abschlag", false},
    {8, kMode1, "Guthaben", true, "Nachzahlungen", false},
};

using frame::applyLegend;

// The figures a point of a month or a year can show.
struct PointValues
{
    double energy = 0;
    // The cost with its sign turned, so a total of 100 is drawn as -100.
    double negatedTotal = 0;
    // Instalment minus total; above 0 means more was paid than used. The yearly builder also adds
    // the credit.
    double difference = 0;
    double percent = 0;
    double price = 0;
    double instalment = 0;
    double credit = 0;
};

// How a builder varies the shared points.
struct PointRules
{
    // The defaults of these rules are those of the yearly chart, which passes an untouched
    // PointRules.
    bool signedPrice = false;     // the price in sign colour, else in the positive colour
    bool instalmentFirst = false; // quantity 7: the instalment on the first series
    bool credits = true;          // quantity 8 draws the credits
    QString consumptionFormat = frame::kWholeFormat;
};

// Adds the points of one month or year for the quantity; returns the value
// that counts toward the average.
double addPoints(ChartModel &model, int quantity, const PointValues &v, const QString &label, const PointRules &rules)
{
    ChartSeries &s1 = model.first();
    ChartSeries &s2 = model.second();
    // For quantities with one series, where the sign of the value alone decides the colour.
    const auto signedPoint = [&](const QString &format, double value) {
        add(s1, format, value, label, signColour(model, value));
        return value;
    };
    switch (quantity) {
    case 1:
        return signedPoint(rules.consumptionFormat, v.energy);
    case 2:
        return signedPoint(kMoneyFormat, v.negatedTotal);
    case 3:
        return signedPoint(kMoneyFormat, v.difference);
    case 4:
        return signedPoint(kMoneyFormat, v.percent);
    case 5:
        // The colours are fixed here, because they tell consumption from cost instead of plus from
        // minus.
        add(s1, kEnergyFormat, v.energy, label, model.colours.positive);
        add(s2, kMoneyFormat, v.negatedTotal, label, model.colours.negative);
        // Only the cost is returned; the monthly chart sums the energy separately to average the
        // first series too.
        return v.negatedTotal;
    case 6:
        add(s1, kPriceFormat, v.price, label, rules.signedPrice ? signColour(model, v.price) : model.colours.positive);
        return v.price;
    case 7:
        // Only the series are swapped. The instalment keeps the negative colour and the cost the
        // positive one, so the legend fits both orders.
        if (rules.instalmentFirst) {
            add(s1, kMoneyFormat, v.instalment, label, model.colours.negative);
            add(s2, kMoneyFormat, v.negatedTotal, label, model.colours.positive);
        } else {
            add(s1, kMoneyFormat, v.negatedTotal, label, model.colours.positive);
            add(s2, kMoneyFormat, v.instalment, label, model.colours.negative);
        }
        // Quantities 7 and 8 have no average, so they add nothing to the sum.
        return 0;
    case 8:
        // Without this rule quantity 8 leaves the series empty, as in the monthly modes 1 and 2.
        if (rules.credits)
            add(s1, kMoneyFormat, v.credit, label, signColour(model, v.credit));
        return 0;
    default:
        return 0;
    }
}

} // namespace

QString shortMonthLabel(const QString &monthName)
{
    static const QHash<QString, QString> shortened = {
        {QStringLiteral("September"), QStringLiteral("Sept.")},
        {QStringLiteral("Oktober"), QStringLiteral("Okt.")},
        {QStringLiteral("November"), QStringLiteral("Nov.")},
        {QStringLiteral("Dezember"), QStringLiteral("Dez.")},
    };
    // Names outside the table come back unchanged: "August" stays, "Oktober" becomes "Okt.".
    return shortened.value(monthName, monthName);
}

// Works in a fixed order: texts, records, points, legend, averages. The family supplies whatever
// differs between media. Its cost function has no default and must be set before a chart with
// records is built, since each row calls it.
ChartModel frame::monthlyChart(const QList<BookRecord> &records, const ChartRequest &request,
                               const frame::MonthlyFamily &family)
{
    ChartModel model = frame::freshModel(request);
    const int mode = request.selectionMode;
    // Other modes have no bit in the tables; they get a model with only form and colours.
    if (mode < 1 || mode > 3)
        return model;
    // Modes 1, 2 and 3 become the bits 1, 2 and 4 of the table rows.
    const int modeBit = 1 << (mode - 1);
    const int q = request.quantity;
    // With 0x1fe the quantities 1 to 8 are drawn, while 0 and 9 are not. A quantity that is not
    // drawn still gets its texts.
    const bool drawn = (family.quantities >> q) & 1;

    const Fill &fill = family.fill;
    model.ChartTitleText = fill(lookUp(family.titles, q, modeBit));
    model.ChartAxisTitleText = fill(lookUp(family.axes, q, modeBit, family.column));
    model.ChartFootText = fill(lookUp(family.feet, q, modeBit, family.column));

    // Skipping the calculation also leaves the count at 0, so legends that wait for a record stay
    // hidden.
    const QList<calculation::MonthRow> rows = drawn ? frame::monthRows(records, request) : QList<calculation::MonthRow>{};
    PointRules rules;
    rules.signedPrice = (family.signedPriceModes & modeBit) != 0;
    // Bars in mode 3 put the instalment on the first series; line charts keep the cost there.
    rules.instalmentFirst = request.form == ChartForm::Bars && mode == 3;
    rules.credits = mode == 3;
    rules.consumptionFormat = mode == 3 ? family.consumptionFormatMode3 : frame::kWholeFormat;
    double sum = 0;
    double energySum = 0;
    for (const calculation::MonthRow &row : rows) {
        const Figures &f = row.figures;
        PointValues v;
        v.energy = f.energy;
        v.negatedTotal = -family.cost(f);
        // The monthly difference leaves credits and back-payments out.
        v.difference = f.instalment - f.total;
        // An instalment of 80 and a total of 100 give -20 / 80 * 100 = -25. Without an instalment
        // the fixed -100 avoids a division by zero.
        v.percent = f.instalment != 0 ? v.difference / f.instalment * 100 : -100;
        v.price = row.unitPrice;
        v.instalment = f.instalment;
        v.credit = f.credit;
        sum += addPoints(model, q, v, frame::monthLabel(row, mode), rules);
        // Summed for every quantity, as the second average of quantity 5 and the "Gesamt" point
        // need it.
        energySum += f.energy;
    }
    const int count = int(rows.size());
    // Has to follow the loop's row count, because some legend rows depend on whether a record was
    // found.
    applyLegend(model, family.legends, q, modeBit, count > 0);
    if (!drawn)
        return model;

    const QString averageLabel = QStringLiteral("Ø Monat");
    // Divides by the records found, not by the months asked for: 300 over three records of a
    // longer range is 100. Without records the average is 0 and its point is still drawn.
    const double average = sum != 0 && count > 0 ? sum / count : 0;
    // A sum of 0 or less is not divided: it becomes 0, or stays as it is for a family that keeps
    // it.
    const double averageEnergy = energySum > 0 && count > 0 ? energySum / count : family.keepsEnergySum ? energySum : 0;
    ChartSeries &s1 = model.first();
    if (q >= 1 && q <= 4)
        add(s1, q == 1 ? rules.consumptionFormat : kMoneyFormat, average, averageLabel, signColour(model, average));
    else if (q == 5) {
        // Both series get an average point, so they stay equally long and their labels keep lining
        // up.
        add(s1, kEnergyFormat, averageEnergy, averageLabel, model.colours.positive);
        add(model.second(), kMoneyFormat, average, averageLabel, model.colours.negative);
    } else if (q == 6)
        add(s1, kPriceFormat, average, averageLabel, model.colours.positive);
    // Follows the average as the last point, and its money format then applies to the whole first
    // series.
    if (family.totalInMode3 && mode == 3 && q == 1)
        add(s1, kMoneyFormat, energySum, QStringLiteral("Gesamt"), signColour(model, energySum));
    return model;
}

// Describes the metered books as a MonthlyFamily and leaves the drawing to monthlyChart. The
// family holds views of the static tables, which outlive the call.
ChartModel statistik_monat(const QList<BookRecord> &records, const ChartRequest &request)
{
    const bool heating = isHeating(request.activeMedium, request.bookExtension);
    const Word word = wordOfMedium(request.activeMedium);
    frame::MonthlyFamily family;
    family.titles = kMonthTitles;
    family.axes = kMonthAxes;
    family.feet = kMonthFeet;
    family.legends = kMonthLegends;
    // NoWord passes on as -1, which blanks the foot but not the titles and axes.
    family.column = word;
    family.quantities = 0x1fe;
    // In mode 2 the price points keep the positive colour whatever their sign.
    family.signedPriceModes = kMode1 | kMode3;
    family.cost = [](const Figures &f) { return f.total; };
    Fill &fill = family.fill;
    fill = frame::fillOf(request);
    // Heating comes first because its unit is a setting of the book, not a property of the medium.
    // A medium that is neither heating nor metered gets an empty unit.
    fill.U = heating ? heatingUnitText(request.heatingUnit)
                     : (word == Wasser ? QStringLiteral("m³") : word == NoWord ? QString() : QStringLiteral("kWh"));
    return frame::monthlyChart(records, request, family);
}

// Draws one point per year of the range, with or without records, from the yearly summary. Unlike
// the monthly chart it sets the legend before looking at the data, so an unusable range still
// returns texts and legend.
ChartModel statistik_jahr(const QList<BookRecord> &records, const ChartRequest &request)
{
    ChartModel model = frame::freshModel(request);
    const int q = request.quantity;
    const Word word = wordOfExtension(request.bookExtension);
    const bool heating = frame::isBookOf(request.bookExtension, datafiles::Medium::Heating);

    Fill fill = frame::fillOf(request);
    fill.U = heating        ? heatingUnitText(request.heatingUnit)
             : word == Wasser ? QStringLiteral("m ³")
             : word == NoWord ? QString()
                              : QStringLiteral("kWh");
    model.ChartTitleText = fill("Berechnungen für >{S}< jährlich");
    model.ChartAxisTitleText = fill(lookUp(kYearAxes, q, kMode1));
    model.ChartFootText = fill(lookUp(kYearFeet, q, kMode1, word));
    applyLegend(model, kYearLegends, q, kMode1);

    // Only a book that exists and a range that runs forward draws years.
    if (!request.bookFound || request.yearFrom > request.yearTo)
        return model;

    // The summary is bounded only by the last year here; the loop below picks the years from
    // yearFrom on.
    const calculation::YearSummary summary =
        calculation::summariseYears(records, frame::contextOf(request), request.yearTo);
    QHash<int, Figures> byYear;
    for (const calculation::YearRow &row : summary.years)
        byYear.insert(row.year, row.figures);

    double sum = 0;
    int years = 0;
    for (int year = request.yearFrom; year <= request.yearTo; ++year) {
        // A year missing from the summary yields default figures, so the axis has no gaps.
        const Figures f = byYear.value(year);
        PointValues v;
        // The rounded value also enters the average: two years of 10.4 average 10, not 10.4.
        v.energy = std::round(f.energy); // halves away from zero
        v.negatedTotal = -f.total;
        // With an instalment of 960, a total of 1000 and a credit of 50 this is 10, where the
        // monthly formula would give -40.
        v.difference = f.instalment - f.total + f.credit; // the year counts its credits
        v.percent = calculation::differencePercent(f);
        // The plain mean of the unit prices, not weighted by consumption: a sum of 0.90 over three
        // rows gives 0.30. A year without rows gets 0.
        v.price = f.rows > 0 ? f.unitPriceSum / f.rows : 0;
        v.instalment = f.instalment;
        v.credit = f.credit;
        const double value = addPoints(model, q, v, QString::number(year), PointRules{});
        // Only the single-series quantities average their years.
        sum += q == 5 ? 0 : value;
        // Counts empty years as well, so they pull the average down: 300, 0 and 600 average 300.
        ++years;
    }
    if (q >= 1 && q <= 4 && years > 0) {
        const double average = sum / years;
        // Resets the format of the whole series, so an average of 10.5 shows its decimal even for
        // the consumption, whose points are whole numbers.
        add(model.first(), kMoneyFormat, average, QStringLiteral("Ø Jahre"), signColour(model, average));
    }
    return model;
}

} // namespace kz::charts
