// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/period_printout.h"

#include "calculation/book_context.h"
#include "calculation/calculation_state.h"
#include "calculation/period_engine.h"
#include "calculation/period_selection_logic.h"
#include "captions/captions_state.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/supplier_data.h"
#include "platform/german_format.h"
#include "platform/record_file.h"

#include <QVariant>
#include <utility>

using kz::datafiles::DisplaySection;
using kz::datafiles::FieldFamily;
using kz::datafiles::PeriodTableKind;

namespace kz::printing {

using kz::calculation::Figures;
using kz::calculation::MonthRow;

const QString kPeriodPrintoutTitle = QStringLiteral("Kolvanderigbuch berechnen");
const QString kMissingCaptionsNotice =
    QStringLiteral("        Bei Ihnen fehlen wahrscheinlich einige Eingabefeldbezeichnungen.          \n"
                   "  Wählen Sie im Menüpunkt >Sonstiges< \"Eingabefeldbezeichnung Kolvanderig\"     \n"
                   "  ergänzen Sie fehlende Eingabefelder oder klicken Sie auf Grundeinstellung.    \n"
                   "                           Lesen Sie bei Bedarf die entsprechende Hilfe.        \n");

namespace {

using F = PeriodField;
using T = PeriodTotal::Kind;

// The number of decimals comes from entry `row` of the display section read for the variant, so
// `row` must match the numbering of the variant's own section. `kind` is handed to numberPattern
// when the pattern is built. The empty literal is not read for these formats.
constexpr PeriodFormat places(int row, char kind)
{
    return {row, kind, ""};
}

// Row -1 marks a format whose pattern is used as it stands, whatever the display settings say.
// PrintoutFormats::text keys its cache on the pointer, so `pattern` must stay valid for as long as
// formats are used; the string literals passed here do.
constexpr PeriodFormat fixed(const char *pattern)
{
    return {-1, 'n', pattern};
}

constexpr PeriodFormat kYear = fixed("%4d");
constexpr PeriodFormat kMonth = fixed("%-9s");
constexpr PeriodFormat kLabel = fixed("%-20s");
constexpr PeriodFormat kMoneyTotal = fixed("%8.2m");
constexpr TextAlign kLeft = TextAlign::Left;

// Offsets are distances within the totals line, and `line` counts the totals lines from 0. Weight
// AsBand follows the variant's boldTotals, while Regular and Bold overrule it for this one entry.
// A label carries its words in `text`; the other kinds take their value from `field`.
PeriodTotal total(int offset, PeriodTotal::Kind kind, const QString &text, PeriodField field,
                  const PeriodFormat &format, int line = 0, PeriodTotal::Weight weight = PeriodTotal::Weight::AsBand,
                  TextAlign align = TextAlign::Left, const QString &prefix = {}, UnitSuffix suffix = UnitSuffix::None)
{
    return {offset, kind, text, field, format, line, weight, align, prefix, suffix};
}

// A slot above 0 makes printedHeadings take the words from the caption record. The offset 0 is a
// placeholder that placeLayout or the loop in fuelVariant replaces.
PeriodHeading caption(int slot)
{
    return {0, slot, {}, false, false, 0};
}

// Slot 0 makes printedHeadings use the literal text. With `unitAfter` the unit follows directly:
// "Gesamt/" and the unit "kWh" give "Gesamt/kWh", so the slash belongs in the text.
PeriodHeading text(const QString &text, bool unitAfter = false)
{
    return {0, 0, text, false, unitAfter, 0};
}

// Aligned right by default, so the offset names the right edge of a number column, whereas the
// headings carry their own, smaller offsets. Text columns pass Left instead. The offset 0 is
// replaced by placeLayout.
PeriodCell cell(PeriodField field, const PeriodFormat &format, TextAlign align = TextAlign::Right)
{
    return {0, field, format, align};
}

// Both flags are set around a bare slash, so currency "€" and unit "kWh" print as "€/kWh".
PeriodHeading currencyPerUnit()
{
    return {0, 0, QStringLiteral("/"), true, true, 0};
}

// The offset of a heading or cell in a family's two layouts; -1: not in that layout.
struct At
{
    int first;
    int second;
    int of(bool inSecond) const { return inSecond ? second : first; }
};

// The headings and cells of `layout` (false: the first, true: the second) into `v`.
template <std::size_t H, std::size_t C>
void placeLayout(PeriodVariant &v, const std::pair<At, PeriodHeading> (&headings)[H],
                 const std::pair<At, PeriodCell> (&cells)[C], bool layout)
{
    // The binding copies each pair, so writing the offset leaves the shared table untouched. An
    // entry such as {-1, 185} is skipped in the first layout and lands at 185 in the second;
    // offset 0 would count as present. The order of the table is kept.
    for (auto [at, heading] : headings)
        if ((heading.offset = at.of(layout)) >= 0)
            v.headings.append(heading);
    for (auto [at, c] : cells)
        if ((c.offset = at.of(layout)) >= 0)
            v.cells.append(c);
}

// A variant for the books of `kind`: their field captions, the caption slot
// of the second heading and the display section of their decimal places.
PeriodVariant variantOf(PeriodTableKind kind, FieldFamily captions, int secondCaptionSlot, DisplaySection places)
{
    // Geometry, info style, waste-water layout and the extension flag keep the defaults of
    // PeriodVariant here. The callers change what differs for their books after this returns.
    PeriodVariant v;
    v.kind = kind;
    v.captions = captions;
    v.secondCaptionSlot = secondCaptionSlot;
    v.places = places;
    return v;
}

// The fuel and photovoltaics books name their book with its extension and
// print two regular-weight totals lines in a deeper closing band.
PeriodVariant twoTotalsLinesVariant(PeriodTableKind kind, FieldFamily captions, int secondCaptionSlot,
                                    DisplaySection places)
{
    PeriodVariant v = variantOf(kind, captions, secondCaptionSlot, places);
    v.bookNameWithExtension = true;
    v.geometry.closingBandHeight = 40;
    v.geometry.afterClosingBand = 2;
    // Reaches only the totals entries of weight AsBand. Entries marked Bold or Regular keep their
    // own weight, which is how the second totals line can show bold figures beside plain labels.
    v.geometry.boldTotals = false;
    return v;
}

// Electricity and heating books share one layout; gas books add the
// consumption in m³ before the energy in kWh, which moves the columns right.
PeriodVariant energyVariant(bool gas)
{
    // Gas books keep their calculation decimals in another row of their display section. Total,
    // difference and the balance in the totals all use this index, so they round alike.
    const int calc = gas ? 8 : 5; // the row of "Berechnungen"
    // Each pair holds the offset for electricity and heating first, then the one for gas. The
    // energy column is worded differently in the two layouts, so it takes two entries, each with
    // -1 on the side where it does not appear.
    const std::pair<At, PeriodHeading> headings[] = {
        {{10, 10}, caption(15)},
        {{65, 65}, caption(14)},
        {{125, 125}, caption(16)},
        {{-1, 185}, text(QStringLiteral("Verbr. m³"))},
        {{195, -1}, text(QStringLiteral("Verbrauch/"), true)},
        {{-1, 245}, text(QStringLiteral("Verbr./"), true)},
        {{290, 325}, text(QStringLiteral("Gesamt/"), true)},
        {{390, 405}, currencyPerUnit()},
        {{460, 475}, caption(19)},
        {{540, 555}, text(QStringLiteral("Gesamt"))},
        {{605, 620}, caption(18)},
        {{670, 680}, caption(20)},
        {{765, 765}, text(QStringLiteral("Diff."))},
    };
    // Number format rows: 0 meter, 1 price, 2 instalment, 3 base fee, 4 credit; the
    // comments name the offsets of the book record fields shown as they stand.
    const std::pair<At, PeriodCell> cells[] = {
        {{10, 10}, cell(F::Year, kYear, kLeft)},        // 548
        {{45, 45}, cell(F::MonthName, kMonth, kLeft)},  // 0
        {{165, 165}, cell(F::Reading, places(0, 'n'))}, // 640, or the legacy reading at 552
        {{-1, 225}, cell(F::Consumption, places(0, 'n'))},
        {{235, 295}, cell(F::Energy, places(0, 'n'))},
        {{325, 375}, cell(F::RunningEnergy, places(0, 'n'))},
        {{415, 445}, cell(F::UnitPrice, places(1, 'm'))}, // 472
        {{495, 515}, cell(F::BaseFee, places(3, 'm'))},   // 488
        {{565, 595}, cell(F::Total, places(calc, 'm'))},
        {{635, 665}, cell(F::Instalment, places(2, 'm'))}, // 480
        {{705, 725}, cell(F::Credit, places(4, 'm'))},     // 504
        {{785, 795}, cell(F::Difference, places(calc, 'm'))},
    };

    // 16 is the caption slot of the meter column. composePeriodPrintout reports missing captions
    // when it or slot 15 is empty, so the number has to name a slot the headings really use.
    PeriodVariant v = variantOf(gas ? PeriodTableKind::Gas : PeriodTableKind::ElectricityHeating, FieldFamily::Energy,
                                16, gas ? DisplaySection::Gas : DisplaySection::ElectricityHeating);
    placeLayout(v, headings, cells, gas);
    // The balance wording at 480 and the figure at 600 read the same field with the same format.
    // They must stay paired: the wording is chosen from the rounded value, so a different format
    // could put "Guthaben :" beside a zero.
    v.totals = {
        total(0, T::Label, QStringLiteral("Zahlbar Gesamt : "), F::Total, kLabel),
        total(120, T::Sum, {}, F::Total, kMoneyTotal),
        total(240, T::Label, QStringLiteral("Bereits gezahlt : "), F::Instalment, kLabel),
        total(360, T::Sum, {}, F::Instalment, places(2, 'm')),
        total(480, T::Balance, {}, F::Difference, places(calc, 'm')),
        total(600, T::Sum, {}, F::Difference, places(calc, 'm')),
    };
    return v;
}

// Water books with and without the waste-water columns.
PeriodVariant waterVariant(bool waste)
{
    // The second offset of each pair belongs to the layout with waste water. It squeezes the
    // shared columns to the left, the last of them from 725 to 599, to make room for the three
    // headings that exist only there.
    const std::pair<At, PeriodHeading> headings[] = {
        {{10, 10}, caption(15)},
        {{65, 65}, caption(14)},
        {{125, 115}, caption(16)},
        {{205, 165}, text(QStringLiteral("Verbrauch"))},
        {{295, 235}, text(QStringLiteral("Gesamt"))},
        {{375, 300}, currencyPerUnit()},
        {{430, 345}, caption(19)},
        {{510, 410}, text(QStringLiteral("Gesamt"))},
        {{568, 470}, caption(18)},
        {{630, 524}, caption(20)},
        {{725, 599}, text(QStringLiteral("Diff."))},
        {{-1, 626}, {0, 0, QStringLiteral("/Schmutzw."), true, false, 0}},
        {{-1, 700}, {0, 0, QStringLiteral("/Fläche"), true, false, 0}},
        {{-1, 750}, {0, 0, QStringLiteral("/Abwasser"), true, false, 0}},
    };
    // Rows: 0 meter, 2 price, 3 instalment, 4 base fee, 5 credit, 6 calculations,
    // 9, 11, 12 the waste-water figures.
    auto withUnit = [](PeriodField f) {
        // Quantities of water carry their unit in the cell, set off by a blank, as in "12 m³". The
        // plain cell helper sets no suffix, hence the full initialiser.
        return PeriodCell{0, f, places(0, 'n'), TextAlign::Right, UnitSuffix::BlankUnit};
    };
    const std::pair<At, PeriodCell> cells[] = {
        {{10, 10}, cell(F::Year, kYear, kLeft)},           {{45, 45}, cell(F::MonthName, kMonth, kLeft)},
        {{165, 162}, cell(F::Reading, places(0, 'n'))},    {{245, 218}, withUnit(F::Consumption)},
        {{335, 286}, withUnit(F::RunningEnergy)},          {{405, 340}, cell(F::UnitPrice, places(2, 'm'))},
        {{465, 390}, cell(F::BaseFee, places(4, 'm'))},    {{545, 450}, cell(F::Total, places(6, 'm'))},
        {{615, 515}, cell(F::Instalment, places(3, 'm'))}, {{675, 575}, cell(F::Credit, places(5, 'm'))},
        {{755, 634}, cell(F::Difference, places(6, 'm'))}, {{-1, 680}, cell(F::WasteWaterCharge, places(9, 'm'))},
        {{-1, 740}, cell(F::AreaCharge, places(11, 'm'))}, {{-1, 800}, cell(F::WasteWaterTotal, places(12, 'm'))},
    };
    PeriodVariant v = variantOf(PeriodTableKind::Water, FieldFamily::Water, 16, DisplaySection::Water);
    // Both water variants have the same kind, so this value is what periodVariantForMedium tells
    // them apart by: 1 with the waste-water columns, 0 without.
    v.wasteWaterLayout = waste ? 1 : 0;
    placeLayout(v, headings, cells, waste);
    v.totals = {
        total(0, T::Label, QStringLiteral("Zahlbar Wasser : "), F::Total, kLabel),
        total(109, T::Sum, {}, F::Total, kMoneyTotal),
        total(200, T::Label, QStringLiteral("Bereits gezahlt : "), F::Instalment, kLabel),
        total(307, T::Sum, {}, F::Instalment, kMoneyTotal),
        total(420, T::Balance, {}, F::Difference, kMoneyTotal),
        total(526, T::Sum, {}, F::Difference, kMoneyTotal),
    };
    // These two entries stay on the first totals line, to the right of the figure at 526, and so
    // need the width that the squeezed layout leaves free.
    if (waste)
        v.totals += {
            total(620, T::Label, QStringLiteral("Abwasser : "), F::WasteWaterTotal, kLabel),
            total(700, T::Sum, {}, F::WasteWaterTotal, kMoneyTotal),
        };
    return v;
}

using W = PeriodTotal::Weight;

// Heating-oil and pellet books: quantity, price per kg and cost of the
// month, the purchase, the recorded stock and the comment; two totals lines
// with the averages over the printed rows.
PeriodVariant fuelVariant()
{
    const auto unit = UnitSuffix::Unit;
    PeriodVariant v =
        twoTotalsLinesVariant(PeriodTableKind::OilPellet, FieldFamily::OilPellet, 4, DisplaySection::OilPellet);
    // The headings are listed without offsets, which come from headingAt by position. Both lists
    // hold ten entries in the same order; a heading added here needs its offset there, since the
    // loop below runs over the headings.
    v.headings = {caption(15), caption(14), caption(4),  currencyPerUnit(), text(QStringLiteral("Kosten")),
                  caption(19), caption(20), caption(21), caption(22),       caption(18)};
    const int headingAt[] = {10, 65, 125, 215, 285, 365, 445, 525, 600, 665};
    for (qsizetype i = 0; i < v.headings.size(); ++i)
        v.headings[i].offset = headingAt[i];
    // Rows: 0 quantity, 1 price per kg, 2 purchased amount, 3 purchase cost,
    // 4 stock, 5 calculations.
    v.cells = {
        {10, F::Year, kYear, kLeft},
        {50, F::MonthName, fixed("%-10s"), kLeft},
        {180, F::Consumption, places(0, 'n'), TextAlign::Right, unit},
        {250, F::UnitPrice, places(1, 'm')},
        {320, F::Cost, places(5, 'm')},
        {410, F::PurchaseAmount, places(2, 'n'), TextAlign::Right, unit},
        {490, F::PurchaseCost, places(3, 'm')},
        {565, F::PurchaseDate, fixed("%10s")},
        {645, F::RecordedStock, places(4, 'n'), TextAlign::Right, unit},
        {665, F::Comment, kLabel, kLeft},
    };
    v.totals = {
        total(0, T::Label, QStringLiteral("Gesamt  : "), {}, kLabel),
        total(120, T::Sum, {}, F::Consumption, places(0, 'n'), 0, W::AsBand, kLeft, {}, unit),
        total(207, T::Average, {}, F::UnitPrice, places(1, 'm'), 0, W::AsBand, kLeft, QStringLiteral("Ø ")),
        total(280, T::Sum, {}, F::Cost, places(5, 'm')),
        total(353, T::Sum, {}, F::PurchaseAmount, places(2, 'n'), 0, W::AsBand, kLeft, {}, unit),
        total(441, T::Sum, {}, F::PurchaseCost, places(3, 'm')),
        total(0, T::Label, QStringLiteral("Ø  Monatsverbrauch : "), {}, kLabel, 1, W::Regular),
        total(130, T::Average, {}, F::Consumption, fixed("%8.2n"), 1, W::Bold, kLeft, {}, unit),
        total(230, T::Label, QStringLiteral("Ø Monatskosten  : "), {}, kLabel, 1, W::Regular),
        total(333, T::Average, {}, F::Cost, fixed("%8.2m"), 1, W::Bold),
    };
    return v;
}

// Photovoltaics books: generation, feed-in and grid of the month with their
// money, between vertical rules; two heading lines in a deeper band.
PeriodVariant photovoltaicsVariant()
{
    const TextAlign right = TextAlign::Right;
    PeriodVariant v = twoTotalsLinesVariant(PeriodTableKind::Photovoltaics, FieldFamily::Photovoltaics, 14,
                                            DisplaySection::Photovoltaics);
    // Labelled makes infoBlock hand the period to labelledPeriod, which words it by selection mode
    // instead of using the fixed month and year lines.
    v.info = PeriodInfoStyle::Labelled;
    v.geometry.bandBottom = 130;
    v.geometry.headingGap = 52;
    v.geometry.afterHeadings = 20;
    // The rules stand between groups of right-aligned columns: 195 between the right edges 180 and
    // 255, 395 between 385 and 445, 570 between 560 and 630. Moving a column across one of these
    // values means moving the rule as well.
    v.geometry.separators = {195, 395, 570};
    // A heading with a slot drops its literal, since printedHeadings would take the caption
    // anyway. `onLine` chooses between the two heading lines, so a column's two words are two
    // entries with offsets of their own. fromUtf8 keeps any non-ASCII letters of the literals
    // intact.
    auto line = [](int offset, int slot, const char *t, int onLine) {
        return PeriodHeading{offset, slot, slot ? QString() : QString::fromUtf8(t), false, false, onLine};
    };
    v.headings = {
        line(10, 2, "", 0),
        line(65, 3, "", 0),
        line(145, 0, "Ertrag", 0),
        line(150, 0, "kWh", 1),
        line(220, 0, "Einsp.", 0),
        line(220, 0, "kWh", 1),
        line(275, 15, "", 0),
        line(285, 0, "Einsp.", 1),
        line(345, 0, "Summe", 0),
        line(350, 0, "Einsp.", 1),
        line(405, 0, "Netzbez.", 0),
        line(415, 0, "kWh", 1),
        line(465, 17, "", 0),
        line(465, 0, "Netz", 1),
        line(520, 0, "Summe", 0),
        line(525, 0, "Netz", 1),
        line(580, 0, "Eigenverbr.", 1),
        line(595, 0, "kWh", 0),
        line(645, 0, "Eigenverbr.", 1),
        line(655, 0, "Summe", 0),
        line(725, 0, "Eigenverbr.", 0),
        line(725, 0, "- Netzbez", 1),
    };
    // Rows: 0 generation, 1 feed-in meter, 5 calculations.
    v.cells = {
        {10, F::Year, kYear, kLeft},
        {50, F::MonthName, fixed("%-10s"), kLeft},
        {180, F::Consumption, places(0, 'n')},
        {255, F::FeedIn, places(1, 'n')},
        {315, F::FeedInTariff, fixed("%8.3m")},
        {385, F::FeedInIncome, kMoneyTotal},
        {445, F::GridPurchase, fixed("%8.2n")},
        {500, F::UnitPrice, fixed("%8.3m")},
        {560, F::GridCost, kMoneyTotal},
        {630, F::SelfConsumption, places(0, 'n')},
        {700, F::SelfConsumptionValue, kMoneyTotal},
        {780, F::Balance, kMoneyTotal},
    };
    const auto unit = UnitSuffix::Unit;
    const QString avg = QStringLiteral("Ø ");
    v.totals = {
        total(0, T::Label, QStringLiteral("Gesamt : "), {}, kLabel),
        total(178, T::Sum, {}, F::Consumption, places(0, 'n'), 0, W::AsBand, right),
        total(255, T::Sum, {}, F::FeedIn, places(0, 'n'), 0, W::AsBand, right),
        total(315, T::Average, {}, F::FeedInTariff, fixed("%8.3m"), 0, W::AsBand, right),
        total(385, T::Sum, {}, F::FeedInIncome, places(5, 'm'), 0, W::AsBand, right),
        total(445, T::Sum, {}, F::GridPurchase, fixed("%8.2n"), 0, W::AsBand, right),
        total(500, T::Average, {}, F::UnitPrice, fixed("%8.3m"), 0, W::AsBand, right),
        total(560, T::Sum, {}, F::GridCost, places(5, 'm'), 0, W::AsBand, right),
        total(630, T::Sum, {}, F::SelfConsumption, places(0, 'n'), 0, W::AsBand, right),
        total(700, T::Sum, {}, F::SelfConsumptionValue, kMoneyTotal, 0, W::AsBand, right),
        total(780, T::Sum, {}, F::Balance, places(5, 'm'), 0, W::AsBand, right),
        total(100, T::Label, QStringLiteral("Monat Ertrag : "), {}, kLabel, 1, W::Bold, kLeft, avg),
        total(207, T::PositiveAverage, {}, F::Consumption, places(0, 'n'), 1, W::Bold, kLeft, {}, unit),
        total(285, T::Label, QStringLiteral("Monat Gesamtverbrauch : "), {}, kLabel, 1, W::Bold, kLeft, avg),
        total(464, T::PositiveAverage, {}, F::TotalConsumption, places(0, 'n'), 1, W::Bold, kLeft, {}, unit),
        total(565, T::Label, QStringLiteral("Monats Gewinn : "), {}, kLabel, 1, W::Bold, kLeft, avg),
        total(686, T::PositiveAverage, {}, F::Balance, places(5, 'm'), 1, W::Bold),
    };
    return v;
}

} // namespace

QString PrintoutOptions::currencyWord() const
{
    // A currency text made of blanks counts as unset and falls back to the default, so headings
    // such as "€/kWh" never begin with a bare slash for that reason.
    const QString word = currencyText.trimmed();
    return word.isEmpty() ? kz::de::kCurrency : word;
}

namespace {

// What a cell or a totals entry reads: one printed row, or the period's sums.
struct Printed
{
    // A null `row` marks the sums of the period, and `record` is null with it. `figures` is a
    // reference, so the row or result it comes from must outlive this object.
    const MonthRow *row = nullptr;
    const Figures &figures;
    double runningEnergy = 0;
    const kz::datafiles::BookRecord *record = nullptr;
    int printedRows = 0; // for the averages of the totals
};

QVariant valueOf(PeriodField field, const Printed &p)
{
    // Fields that belong to a single month give an invalid QVariant when the sums are asked for,
    // because there is no row to read them from. Fields kept in Figures work for a row and for the
    // sums alike.
    const Figures &f = p.figures;
    switch (field) {
    case F::Year:
        return p.row ? QVariant(p.row->year) : QVariant();
    case F::MonthName:
        return p.row ? QVariant(p.row->monthName) : QVariant();
    case F::Reading:
        return p.row ? QVariant(p.row->reading) : QVariant();
    case F::UnitPrice:
        return p.row ? QVariant(p.row->unitPrice) : QVariant();
    case F::Consumption:
        return f.consumption;
    case F::Energy:
        return f.energy;
    case F::RunningEnergy:
        return p.runningEnergy;
    case F::BaseFee:
        return f.baseFee;
    case F::Total:
        // The credit is taken off before printing, in the rows and in the totals: a total of 100
        // with a credit of 15 shows 85, beside the 15 in the credit column.
        return f.total - f.credit;
    case F::Instalment:
        return f.instalment;
    case F::Credit:
        return f.credit;
    case F::Difference:
        return f.difference;
    case F::WasteWaterCharge:
        return f.wasteWaterCharge;
    case F::AreaCharge:
        return f.areaCharge;
    case F::WasteWaterTotal:
        return f.wasteWaterTotal;
    case F::Cost:
        return f.cost;
    case F::PurchaseAmount:
        return f.purchaseAmount;
    case F::PurchaseCost:
        return f.purchaseCost;
    case F::PurchaseDate:
        return p.record ? QVariant(p.record->purchaseDate()) : QVariant();
    case F::RecordedStock:
        return p.row ? QVariant(p.row->recordedStock) : QVariant();
    case F::Comment:
        return p.record ? QVariant(p.record->comment()) : QVariant();
    case F::FeedIn:
        return f.feedIn;
    case F::FeedInTariff:
        // For the sums this yields the tariffs added up row by row, not a tariff. It becomes
        // meaningful once totalText divides it by the number of printed rows.
        return p.row ? QVariant(p.row->feedInTariff) : QVariant(f.feedInTariffSum);
    case F::FeedInIncome:
        return f.feedInIncome;
    case F::GridPurchase:
        return f.gridPurchase;
    case F::GridCost:
        // The sign is turned so that grid cost reads as an expense: a stored 40 prints as -40, in
        // the cells and in the totals.
        return -f.gridCost;
    case F::SelfConsumption:
        return f.selfConsumption;
    case F::SelfConsumptionValue:
        return f.selfConsumptionValue;
    case F::TotalConsumption:
        return f.totalConsumption;
    case F::Balance:
        return f.totalYield;
    }
    return {};
}

// The sum of a field over the period, for the averages; prices are summed row by row.
double sumOf(PeriodField field, const Printed &sums)
{
    if (field == F::UnitPrice)
        return sums.figures.unitPriceSum;
    return valueOf(field, sums).toDouble();
}

// The month and year texts of the info block for the period of the mode globals.
struct PeriodTexts
{
    QString month;
    QString year;
};

PeriodTexts periodTexts(const kz::calculation::CalculationState &s)
{
    const QString bis = QStringLiteral(" bis ");
    const QString allMonths = QStringLiteral("Alle Monate");
    const QString year = QString::number(s.YearFrom);
    const QString years = year + bis + QString::number(s.YearTo);
    const QString months = s.MonthFromName + bis + s.MonthToName;
    using Mode = kz::calculation::PeriodMode;
    // SelectionMode is a plain number, hence the casts in the cases. A value outside the listed
    // modes ends in the default with both texts empty.
    switch (s.SelectionMode) {
    case int(Mode::Year):
        return {allMonths, year};
    case int(Mode::YearRange):
        return {allMonths, years};
    case int(Mode::MonthOfYear):
        return {s.MonthFromName, year};
    case int(Mode::MonthInYears):
        return {s.MonthFromName, years};
    case int(Mode::MonthsOfYear):
        return {months, year};
    case int(Mode::MonthsInYears):
    case int(Mode::MonthRun): // one run of months from the first year to the last
        return {months, years};
    // The second year is derived from the first and YearTo is not consulted: a YearFrom of 2023
    // gives "2023 bis 2024".
    case int(Mode::AcrossYearEnd): // on into the next year
        return {months, year + bis + QString::number(s.YearFrom + 1)};
    case int(Mode::Days): {
        // Selection by days puts the full dates where the other modes show months, and takes the
        // years from the day range rather than from YearFrom and YearTo.
        const auto &d = s.DayExactRange;
        return {kz::de::formatDate(d.StartDate) + bis + kz::de::formatDate(d.EndDate),
                QString::number(d.StartYear) + bis + QString::number(d.EndYear)};
    }
    default:
        return {};
    }
}

// The right part of the photovoltaics info block: a label and a text at y 40 and y 55.
QList<InfoText> labelledPeriod(const kz::calculation::CalculationState &s, const PeriodTexts &period)
{
    using Mode = kz::calculation::PeriodMode;
    const QString colon = QStringLiteral(": ");
    const QString year = QString::number(s.YearFrom);
    // An empty first label leaves out the whole upper line, so a single year shows just "Jahr" at
    // y 55. Labels start at 590 and their texts at 650, the latter led by a colon.
    auto pair = [&](const QString &l40, const QString &t40, const QString &l55, const QString &t55) {
        QList<InfoText> info;
        if (!l40.isEmpty())
            info += {{590, 40, l40}, {650, 40, colon + t40}};
        info += {{590, 55, l55}, {650, 55, colon + t55}};
        return info;
    };
    switch (s.SelectionMode) {
    case int(Mode::Year):
        return pair({}, {}, QStringLiteral("Jahr"), year);
    case int(Mode::YearRange):
        return pair(QStringLiteral("Von Jahr"), year, QStringLiteral("bis Jahr"), QString::number(s.YearTo));
    case int(Mode::Days):
        return pair(QStringLiteral("Datum von"), kz::de::formatDate(s.DayExactRange.StartDate),
                    QStringLiteral("Datum bis"), kz::de::formatDate(s.DayExactRange.EndDate));
    default:
        // The remaining modes reuse the texts of periodTexts. An empty month, as an unknown mode
        // gives, leaves this part of the block out instead of printing labels without values.
        if (period.month.isEmpty())
            return {};
        return pair(QStringLiteral("Monat"), period.month, QStringLiteral("Jahr"), period.year);
    }
}

QList<InfoText> infoBlock(const PrintoutRun &run, const PeriodVariant &variant,
                          const kz::calculation::CalculationState &state, const PeriodTexts &period)
{
    const auto &files = kz::datafiles::fileHelpers();
    const QString colon = QStringLiteral(": ");
    const QString book = files.ActiveBookName + (variant.bookNameWithExtension ? files.ActiveBookExtension : QString());
    // Read from the run at the moment the header is drawn. The block therefore has to be built
    // anew for each header; one built in advance would repeat the same page number.
    const QString page = colon + QString::number(run.PageNumber);
    QList<InfoText> info = {
        {8, 40, QStringLiteral("Energieart")},      {120, 40, colon + files.ActiveMedium},
        {8, 55, QStringLiteral("Kolvanderigbuch")}, {120, 55, colon + book},
        {8, 70, QStringLiteral("Erstellt am")},     {120, 70, colon + run.PrintDateText},
    };
    if (variant.info == PeriodInfoStyle::Labelled)
        return info + labelledPeriod(state, period) +
               QList<InfoText>{{590, 70, QStringLiteral("Seite")}, {650, 70, page}};
    return info + QList<InfoText>{
                      {600, 40, QStringLiteral("Monat")}, {650, 40, colon + period.month},
                      {600, 55, QStringLiteral("Jahr")},  {650, 55, colon + period.year},
                      {600, 70, QStringLiteral("Seite")}, {650, 70, page},
                  };
}

} // namespace

QList<Heading> printedHeadings(const QList<PeriodHeading> &columns, const kz::captions::MenuetexteRecord &captions,
                               const QString &currency, const QString &unit)
{
    QList<Heading> headings;
    for (const PeriodHeading &h : columns) {
        // The steps build on each other: choose the text, add currency and unit around it, then
        // fill the placeholders. Since the placeholders come last, they also work inside captions:
        // "{c} je {u}" with "€" and "kWh" becomes "€ je kWh".
        QString text = h.slot > 0 ? captions.caption(h.slot) : h.text;
        if (h.currencyFirst)
            text.prepend(currency);
        if (h.unitAfter)
            text += unit;
        text.replace(QLatin1String("{c}"), currency).replace(QLatin1String("{u}"), unit);
        // A caption slot without text gives no heading, unless currency or unit was added to it.
        // The other headings keep their offsets, so nothing moves up to fill the gap.
        if (!text.isEmpty())
            headings.append({h.offset, text, h.line});
    }
    return headings;
}

QString withUnit(const QString &number, UnitSuffix suffix, const QString &unit)
{
    // The unit is added after the number has been formatted, so it does not count towards the
    // width of the pattern. With an empty unit, BlankUnit still leaves its trailing blank.
    switch (suffix) {
    case UnitSuffix::None:
        return number;
    case UnitSuffix::Unit:
        return number + unit;
    case UnitSuffix::BlankUnit:
        return number + u' ' + unit;
    }
    return number;
}

namespace {

QString totalText(const PeriodTotal &t, const PrintoutFormats &formats, const Printed &sums, const QString &unit)
{
    // Guards against dividing by zero when the selection printed no row; the average is then 0. It
    // counts printed rows, not calendar months or records read.
    const auto average = [&] { return sums.printedRows > 0 ? sumOf(t.field, sums) / sums.printedRows : 0.0; };
    QString text;
    switch (t.kind) {
    case T::Label:
        text = formats.text(t.format, t.text);
        break;
    case T::Sum:
        text = withUnit(formats.text(t.format, valueOf(t.field, sums)), t.suffix, unit);
        break;
    case T::Average:
        text = withUnit(formats.text(t.format, average()), t.suffix, unit);
        break;
    case T::PositiveAverage:
        // The empty result makes the caller skip the entry, prefix and unit included.
        if (sumOf(t.field, sums) <= 0)
            return {};
        text = withUnit(formats.text(t.format, average()), t.suffix, unit);
        break;
    case T::Balance: {
        // Judged as the sum is printed, so a rounding rest never reads "Noch zu zahlen :" beside 0,00.
        const double sum = kz::de::roundHalfAway(valueOf(t.field, sums).toDouble(), formats.decimals(t.format));
        // A negative difference means money is still owed, a positive one is a credit. With two
        // decimals a sum of -0.004 rounds to 0 and prints no wording, while -0.30 gives "Noch zu
        // zahlen :".
        if (sum < 0)
            text = formats.text(kLabel, QStringLiteral("Noch zu zahlen :"));
        else if (sum > 0)
            text = formats.text(kLabel, QStringLiteral("Guthaben :"));
        else
            return {};
        break;
    }
    }
    return t.prefix + text;
}

} // namespace

const QList<PeriodVariant> &periodVariants()
{
    // Built once, on the first call, and kept from then on. periodVariantForMedium hands out
    // pointers into this list, so it must not be changed or rebuilt afterwards.
    static const QList<PeriodVariant> variants = {energyVariant(false), energyVariant(true), waterVariant(false),
                                                  waterVariant(true),   fuelVariant(),       photovoltaicsVariant()};
    return variants;
}

const PeriodVariant *periodVariantForMedium(const QString &medium, bool withWasteWater)
{
    const auto *m = kz::datafiles::mediumForName(medium);
    // An unknown medium and one without a period printout both give nullptr, so callers have to
    // test the result before composing.
    if (!m || !m->periodPrintout)
        return nullptr;
    // A negative wasteWaterLayout fits either choice. Otherwise the layout must match: with waste
    // water asked for, the water variant holding 0 is passed over and the one holding 1 is
    // returned.
    for (const PeriodVariant &v : periodVariants())
        if (v.kind == *m->periodPrintout && (v.wasteWaterLayout < 0 || (v.wasteWaterLayout == 1) == withWasteWater))
            return &v;
    return nullptr;
}

QString periodPrintoutUnitText(const QString &medium)
{
    return printoutUnitText(medium, kz::datafiles::UnitPlace::PeriodPrintout);
}

QString printoutUnitText(const QString &medium, kz::datafiles::UnitPlace place)
{
    namespace df = kz::datafiles;
    // Without readable supplier data no unit is chosen: the table's unset unit.
    df::SupplierDataRecord supplier;
    const auto *m = df::mediumForName(medium);
    // Supplier data is read only when the medium's unit depends on a choice stored there. After a
    // failed read the record is replaced by a fresh one, so nothing left in it by that attempt can
    // decide the unit.
    if (m && m->unitChoice != df::MediumTraits::UnitChoice::None && !df::ReadSupplierData(supplier))
        supplier = df::SupplierDataRecord{};
    return df::unitText(medium, place, supplier).value_or(QString());
}

// Draws the active book's period into `pages`. Captions, number formats and period texts are
// prepared first, because the header needs them as soon as the run starts; then come the records,
// the closing band and the totals. Problems are returned as notices rather than stopping the
// drawing: a book that is absent or unreadable still gives a finished printout with its header.
// The period is taken from the global calculation state, so that must be set before the call.
PrintoutNotices composePeriodPrintout(PageDocument &pages, const PeriodVariant &variant,
                                      const kz::datafiles::PrinterSettingsBlock &settings,
                                      const PrintoutOptions &options)
{
    namespace calc = kz::calculation;
    const auto &files = kz::datafiles::fileHelpers();
    const QString medium = files.ActiveMedium;
    PrintoutNotices notices;

    const std::int32_t phRecordingMode = options.phRecordingMode;
    const auto captions = kz::captions::Menuetexte_energie_lesen(variant.captions, medium, phRecordingMode).record;
    // Slot 15 and the variant's second slot stand for the whole set of captions. The notice is
    // only recorded; printing goes on with the captions there are.
    if (captions.caption(15).isEmpty() || captions.caption(variant.secondCaptionSlot).isEmpty())
        notices.missingCaptions = true;
    const kz::captions::DisplayRead places = kz::captions::readDisplaySection(variant.places, medium);
    const PrintoutFormats formats(places);

    const QString unit = periodPrintoutUnitText(medium);
    const QList<Heading> headings = printedHeadings(variant.headings, captions, options.currencyWord(), unit);
    const calc::CalculationState &state = calc::calculationState();
    const PeriodTexts period = periodTexts(state);

    // The callback holds references to headings, variant, state, period and unit, all of which
    // exist before the run and outlive it. infoBlock is called inside so that it sees the current
    // page number.
    PrintoutRun run(
        pages, settings, kPeriodPrintoutTitle,
        [&](PrintoutRun &r) {
            r.UnitText = unit;
            r.drawHeader(headings, infoBlock(r, variant, state, period));
        },
        variant.geometry);
    run.start();

    const QString path = kz::datafiles::activeBookPath();
    // A book file that does not exist counts as an empty book: the header is printed and no notice
    // is set. A file that exists but cannot be read is reported below.
    if (!kz::recordfile::exists(path)) {
        run.finish();
        return notices;
    }
    const auto records = kz::datafiles::readBookRecords(path);
    if (!records) {
        run.finish();
        notices.unreadableBook = kz::datafiles::unreadableBookMessage(path);
        return notices;
    }

    // Stays empty when the state gives no selection or the medium has no calculation context. The
    // loop then prints no rows, and the totals are formed from the default figures.
    calc::PeriodResult result;
    const auto selection = calc::selectionFromState(state);
    // The context the result table takes: the book's own supplier data and recording mode.
    const calc::BookContext context = calc::activeBookContext(phRecordingMode, options.waterWithWasteWater == 1);
    if (selection && calc::contextForMedium(medium))
        result = calc::calculatePeriod(*records, context, *selection);

    // The page break counts every record read, printed or not.
    qsizetype next = 0;
    double runningEnergy = 0;
    for (qsizetype i = 0; i < records->size(); ++i) {
        // Walks records and result rows side by side, which needs the rows in ascending order of
        // recordIndex. With five records and rows for 1 and 3, rows print at i = 1 and i = 3. A
        // row out of order would never match and would hold back all rows after it.
        if (next < result.rows.size() && result.rows[next].recordIndex == i) {
            const MonthRow &row = result.rows[next++];
            // Added before the cells are drawn, so the running column includes the month itself:
            // months of 100 and 50 show 100 and 150.
            runningEnergy += row.figures.energy;
            const Printed printed{&row, row.figures, runningEnergy, &records->at(i)};
            run.rowStep();
            for (const PeriodCell &c : variant.cells)
                run.cell(c.offset, withUnit(formats.text(c.format, valueOf(c.field, printed)), c.suffix, unit),
                         c.align);
            run.separators();
        }
        // Outside the condition on purpose of the page count: skipped records advance it too.
        // Moving it into the branch would change where pages break.
        run.afterRecord();
    }

    run.closingBand();
    // The null row and record switch valueOf to the sums. The running energy of the whole period
    // is its total, and the row count is the divisor for the averages.
    const Printed sums{nullptr, result.totals, result.totals.energy, nullptr, int(result.rows.size())};
    // Taken after the closing band has set the position. Each entry computes its height from this
    // base, not from the entry before it, so the order of entries in a variant does not affect
    // where they stand.
    const int totalsY = run.PrintY;
    for (const PeriodTotal &t : variant.totals) {
        const QString text = totalText(t, formats, sums, unit);
        if (text.isEmpty())
            continue;
        run.PrintY = totalsY + t.line * variant.totalsLineGap;
        // The font stays set on the canvas between entries, so the weight is assigned for each
        // one. Without the second branch an entry would inherit the boldness of its predecessor.
        if (t.weight != PeriodTotal::Weight::AsBand)
            run.Canvas->Font.Bold = t.weight == PeriodTotal::Weight::Bold;
        else
            run.Canvas->Font.Bold = variant.geometry.boldTotals;
        run.cell(t.offset, text, t.align);
    }
    run.finish();
    return notices;
}

QString PrintoutFormats::pattern(const PeriodFormat &f) const
{
    if (f.row < 0)
        return QString::fromLatin1(f.pattern);
    // A row the display section does not hold yields a default entry instead of failing, and
    // numberPattern then decides from that.
    return kz::captions::numberPattern(m_places.rows.value(f.row).places, QChar::fromLatin1(f.kind));
}

int PrintoutFormats::decimals(const PeriodFormat &f) const
{
    // Fixed patterns are not parsed; two decimals are assumed. That fits "%8.2m", the fixed
    // pattern the balance entries use. A balance with another precision would be judged at a
    // different rounding than it prints.
    if (f.row < 0)
        return 2;
    return m_places.rows.value(f.row).decimals.value_or(0);
}

QString PrintoutFormats::text(const PeriodFormat &f, const QVariant &value) const
{
    // The pattern is compared by address, not by its characters. Equal literals at different
    // addresses merely get an entry each. Rows from the display section put nullptr there, since
    // row and kind already identify them.
    const auto key = std::make_tuple(f.row, f.kind, f.row < 0 ? f.pattern : nullptr);
    auto known = m_patterns.find(key);
    // The pattern for a key is built on its first use and then reused, which counts because each
    // cell of each printed row passes through here.
    if (known == m_patterns.end())
        known = m_patterns.emplace(key, pattern(f)).first;
    return m_texts(known->second, value);
}

} // namespace kz::printing
