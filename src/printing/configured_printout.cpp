// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/configured_printout.h"

#include "calculation/book_context.h"
#include "captions/caption_record.h"
#include "captions/display_settings.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/book_record.h"
#include "datafiles/file_helpers.h"
#include "platform/cp1252.h"
#include "platform/german_format.h"
#include "printing/printout_run.h"

#include <QVariant>
#include <array>

namespace kz::printing {

using kz::datafiles::FieldFamily;
using V = ConfiguredValue;
// Prints the records of a book or of the general costs file as a table whose columns a layout
// record defines. A variant lists which caption slot or fixed label stands for which value, and an
// input bundles that variant with the captions, number patterns, unit and data path. For each
// printed column the layout's label is compared bytewise with the variant's entries, for the
// headings and again for the cells of every record. The input has to be filled before drawing,
// since one without a variant draws nothing.
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign R = TextAlign::Right;

const QString kConfiguredPrintoutTitle = QStringLiteral("Kolvanderigdatei drucken");
const QString kGeneralCostsTitle = QStringLiteral("Allgemeine Kosten");
const QString kConfiguredCaptionsNotice = QStringLiteral(
    "        Bei Ihnen fehlen wahrscheinlich einige Eingabefeldbezeichnungen.          \n"
    "  Wählen Sie im Menüpunkt >Sonstiges< \"Eingabefeldbezeichnung Kolvanderig\"     \n"
    "  ergänzen Sie fehlende Eingabefelder oder klicken Sie auf Grundeinstellung.    \n"
    "                           Lesen Sie bei Bedarf die entsprechende Hilfe.        \n");
const QString kGeneralCostCaptionsNotice = QStringLiteral(
    "        Bei Ihnen fehlen wahrscheinlich einige Eingabefeldbezeichnungen.          \n"
    "  Wählen Sie im Menüpunkt >Sonstiges< \"Eingabefeldbezeichnung Allgemne ... \"     \n"
    "  ergänzen Sie fehlende Eingabefelder oder klicken Sie auf Grundeinstellung.    \n"
    "                           Lesen Sie bei Bedarf die entsprechende Hilfe.        \n");
const QString kUnconfiguredColumnsPrompt =
    QStringLiteral("\n Ihre Spalten sind wahrscheinlich nicht konfiguriert.   \n     Möchten Sie Ihre Spalten jetzt "
                   "konfigurieren ?\n");

namespace {

// Held as UTF-8 and converted by fixedBytes before the comparison, because labels are matched as
// cp1252 bytes, where ä is one byte instead of two.
const char *const kInitialReading = "Anfangszählerstand";

// Photovoltaics: the month stands flush in columns 1 to 3, padded in front after.
const char *pvMonthPattern(int column)
{
    // "Mai" gets 17 blanks behind it in column 3 and 17 blanks in front of it in column 4.
    return column <= 3 ? "%-20s" : "%20s";
}
// Photovoltaics: the free texts and the note pad in front except in column 8.
const char *pvTextPattern(int column)
{
    return column == 8 ? "%-20s" : "%20s";
}

// Builds headings that take their text from the caption slot. The null label makes labelMatches
// look at the slot's caption, and the 0 makes headingsOf draw the entry instead of using it as an
// alignment rule.
QList<ConfiguredHeading> slotHeadings(std::initializer_list<int> captionSlots)
{
    QList<ConfiguredHeading> h;
    for (int s : captionSlots)
        h.append(ConfiguredHeading{s, nullptr, 0});
    return h;
}

// The first entries of the metered and stocked books: the initial reading,
// the record's medium, month and year.
QList<ConfiguredField> recordHead()
{
    return {
        {0, kInitialReading, V::InitialReading, "%-7d"},
        {13, nullptr, V::MediumName, "%7s"},
        {14, nullptr, V::MonthName, "%s"},
        {15, nullptr, V::Year, "%4d"},
    };
}

// Slots 16 to 20 of a metered book: the reading and four amounts, each with
// the places of its row of the section.
QList<ConfiguredField> meteredFields(const std::array<int, 5> &placesRows)
{
    QList<ConfiguredField> fields;
    const V values[] = {V::Reading, V::Price, V::Instalment, V::BaseFee, V::Credit};
    // Slot, value and places row advance together: with the rows {1, 3, 4, 5, 6}, i = 1 gives slot
    // 17, the price and row 3. The reading at i = 0 is the one entry of kind 'n'. A change in the
    // order of values therefore moves amounts to other captions.
    for (int i = 0; i < 5; ++i)
        fields.append({16 + i, nullptr, values[i], "", placesRows[std::size_t(i)], i == 0 ? 'n' : 'm', R});
    return fields;
}

QList<ConfiguredField> providerAndRemark()
{
    return {{21, nullptr, V::Supplier, "%-40s"}, {22, nullptr, V::Comment, "%-40s"}};
}

ConfiguredVariant energyVariant()
{
    ConfiguredVariant v;
    v.body = QStringLiteral("Drucken_konfiguriert");
    v.header = QStringLiteral("kopf_zeile_konfiguriert");
    v.headings = slotHeadings({13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
    v.fields = recordHead() + meteredFields({1, 2, 3, 4, 5}) + providerAndRemark();
    v.noticeSlots = {15, 16};
    // Lets bookValue print the legacy reading in place of the ordinary one where a record has it.
    v.legacyReading = true;
    return v;
}

ConfiguredVariant waterVariant()
{
    ConfiguredVariant v;
    v.body = QStringLiteral("Drucken_konfiguriert_W");
    v.header = QStringLiteral("kopf_zeile_konfiguriert_W");
    v.headings = slotHeadings({13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 29, 23, 24, 25, 26, 27, 28});
    v.fields = recordHead() + meteredFields({1, 3, 4, 5, 6});
    // Slot 29 prints the same price as slot 17, with the same places row 3. From slot 23 to 28 the
    // places row is the slot less 15, so slot 26 takes row 11.
    v.fields += {
        {29, nullptr, V::Price, "", 3, 'm', R},
        {23, nullptr, V::WasteWaterFee, "", 8, 'm', R},
        {24, nullptr, V::WasteWaterSum, "", 9, 'm', R},
        {25, nullptr, V::AreaPrice, "", 10, 'm', R},
        {26, nullptr, V::Area, "", 11, 'n', R},
        {27, nullptr, V::AreaCharge, "", 12, 'm', R},
        {28, nullptr, V::WasteWaterTotal, "", 13, 'm', R},
    };
    v.fields += providerAndRemark();
    v.noticeSlots = {15, 16};
    v.legacyReading = true;
    return v;
}

ConfiguredVariant oilPelletVariant()
{
    ConfiguredVariant v;
    v.body = QStringLiteral("Drucken_konfiguriert_PH");
    v.header = QStringLiteral("kopf_zeile_konfiguriert_PH");
    v.headings = slotHeadings({13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23});
    v.fields = recordHead();
    // The closing true marks quantities that get the unit text behind the number; prices and costs
    // go without it. Slots and values do not run in parallel here: the comment belongs to slot 18
    // and the supplier to slot 23.
    v.fields += {
        {16, nullptr, V::Amount, "", 1, 'n', R, true},
        {17, nullptr, V::PricePerUnit, "", 2, 'm', R},
        {19, nullptr, V::PurchaseAmount, "", 3, 'n', R, true},
        {20, nullptr, V::PurchaseCost, "", 4, 'm', R},
        {21, nullptr, V::PurchaseDate, "%10s", 0, 'n', R},
        {22, nullptr, V::Stock, "", 5, 'n', R, true},
        {23, nullptr, V::Supplier, "%-20s"},
        {18, nullptr, V::Comment, "%-20s"},
    };
    v.noticeSlots = {15, 13};
    return v;
}

ConfiguredVariant photovoltaicVariant()
{
    ConfiguredVariant v;
    v.body = QStringLiteral("Drucken_konfiguriert_PV");
    v.header = QStringLiteral("kopf_zeile_konfiguriert_PV");
    // The "Monat" entry with column 3 draws nothing itself; it only sets the alignment for entries
    // after it. It has to stand before slot 3, or the month heading would be appended with left
    // alignment.
    v.headings = {{0, "Energieart"}, {1}, {2}, {0, "Monat", 3}, {3}};
    v.headings += slotHeadings({13, 14, 15, 16, 17, 18, 19, 20});
    // Fields with a column function leave the pattern empty, because fieldText asks that function
    // first.
    v.fields = {
        {0, kInitialReading, V::InitialReading, "%-7d"},
        {1, nullptr, V::MediumName, "%7s"},
        {2, nullptr, V::Year, "%4d"},
        {3, nullptr, V::MonthName, "", 0, 'n', L, false, pvMonthPattern},
        {13, nullptr, V::Yield, "", 1, 'n', R, true},
        {14, nullptr, V::FeedIn, "", 2, 'n', R, true},
        {15, nullptr, V::FeedInTariff, "", 3, 'm', R},
        {16, nullptr, V::GridReading, "", 4, 'n', R, true},
        {17, nullptr, V::GridCost, "", 5, 'm', R},
        {18, nullptr, V::Other1, "", 0, 'n', L, false, pvTextPattern},
        {19, nullptr, V::Other2, "", 0, 'n', L, false, pvTextPattern},
        {20, nullptr, V::Comment, "", 0, 'n', L, false, pvTextPattern},
    };
    v.noticeSlots = {15, 16};
    v.promptWhenColumn3Empty = true;
    return v;
}

ConfiguredVariant costVariant()
{
    ConfiguredVariant v;
    v.body = QStringLiteral("Drucken_allgemein");
    v.header = QStringLiteral("kopf_zeile_allgemein");
    v.source = ConfiguredSource::GeneralCosts;
    v.headings = {{0, "Zeitraum"}};
    v.headings += slotHeadings({9, 10, 11, 12, 13, 14, 15, 16});
    // None of these fields has a places row, so the number format is fixed and generalCostsInput
    // can leave the places patterns empty.
    v.fields = {
        {0, "Zeitraum", V::CostInterval, "%s"},
        {9, nullptr, V::CostCategory, "%s"},
        {10, nullptr, V::CostDescription, "%s"},
        {11, nullptr, V::CostPayee, "%s"},
        {12, nullptr, V::CostOther1, "%s"},
        {13, nullptr, V::CostOther2, "%s"},
        {14, nullptr, V::CostAmount, "%10.2m"},
        {15, nullptr, V::CostDate, "%15s"},
        {16, nullptr, V::CostComment, "%s"},
    };
    v.noticeSlots = {13, 14};
    v.headerOffsetFromData = true;
    return v;
}

// Several values share one member of the record, because its meaning depends on the medium:
// wasteWaterFee is the fee in a water book and the purchase amount for oil and pellets. The
// variant decides which meaning applies, so a changed accessor here can affect more than one
// printout.
QVariant bookValue(V value, const kz::datafiles::BookRecord &r, bool legacy)
{
    switch (value) {
    case V::InitialReading:
        return r.initialReading();
    case V::MediumName:
        return r.medium();
    case V::MonthName:
        return r.monthName();
    case V::Year:
        return r.year();
    case V::Reading:
        // A legacy reading above 0 wins: with 1234 there, 1234 is printed whatever the ordinary
        // reading holds. With 0 the ordinary reading is used.
        return legacy && r.legacyReading() > 0 ? double(r.legacyReading()) : r.reading();
    case V::Price:
    case V::PurchaseCost:
        return r.price();
    case V::Instalment:
        return r.instalment();
    case V::BaseFee:
        return r.baseFee();
    case V::Credit:
        return r.creditOrBackPayment();
    case V::Supplier:
        return r.supplier();
    case V::Comment:
        return r.comment();
    case V::WasteWaterFee:
    case V::PurchaseAmount:
        return r.wasteWaterFee();
    case V::WasteWaterSum:
    case V::Stock:
        return r.wasteWaterSum();
    case V::AreaPrice:
    case V::Amount:
        return r.amount();
    case V::Area:
        return r.area();
    case V::AreaCharge:
    case V::FeedIn:
        return r.areaCharge();
    case V::WasteWaterTotal:
    case V::Yield:
        return r.yieldReading();
    case V::PricePerUnit:
    case V::GridCost:
        return r.pricePerUnit();
    case V::PurchaseDate:
        return r.purchaseDate();
    case V::Other1:
        return r.other1();
    case V::Other2:
        return r.other2();
    case V::FeedInTariff:
        return r.feedInTariff();
    case V::GridReading:
        return r.gridReading();
    default:
        // Values of the cost file end here and give an invalid QVariant; costValue does the same
        // for those of a book.
        return {};
    }
}

QVariant costValue(V value, const kz::datafiles::GeneralCostRecord &r)
{
    switch (value) {
    case V::CostInterval:
        return r.interval();
    case V::CostCategory:
        return r.category();
    case V::CostDescription:
        return r.description();
    case V::CostPayee:
        return r.payee();
    case V::CostOther1:
        return r.other1();
    case V::CostOther2:
        return r.other2();
    case V::CostAmount:
        return r.amount();
    case V::CostDate:
        return r.date();
    case V::CostComment:
        return r.comment();
    default:
        return {};
    }
}

QByteArray fixedBytes(const char *text)
{
    // Text that cp1252 cannot hold becomes an empty array, which matches no column since
    // labelMatches has already turned empty labels away.
    return kz::cp1252::encode(QString::fromUtf8(text)).value_or(QByteArray());
}

// An empty label shows no field, even where a caption is empty.
bool labelMatches(const QByteArray &label, const ConfiguredInput &input, int slot, const char *fixed)
{
    if (label.isEmpty())
        return false;
    // The fixed label takes precedence, so the slot of such an entry is not looked up and its 0
    // does not mean caption 0.
    if (fixed)
        return label == fixedBytes(fixed);
    return label == input.captionBytes.value(slot);
}

// Chooses the pattern in a fixed order: the column function, then the places row, then the field's
// own pattern. For a places row the stored start is completed by the kind, so a row with 3 places
// and kind 'm' gives "%6.3m". A row that is not there falls back to "%6." plus the kind.
QString fieldText(const ConfiguredField &f, const ConfiguredInput &input, const QVariant &value, int column)
{
    QString pattern;
    if (f.columnPattern)
        pattern = QString::fromLatin1(f.columnPattern(column));
    else if (f.placesRow > 0)
        pattern = input.placesPatterns.value(f.placesRow, QStringLiteral("%6.")) + QChar::fromLatin1(f.kind);
    else
        pattern = QString::fromLatin1(f.pattern);
    QString text = kz::de::format(pattern, {value});
    if (f.unit)
        text += input.unitText;
    return text;
}

// Offsets are steps from the previous column, and the left margin is added at each column, not
// once. With margin 10 and offsets 0, 100 and 80 the columns stand at 10, 120 and 210. Columns
// with an empty label still move x on. drawRow has to add up in the same way, or cells and
// headings drift apart.
QList<Heading> headingsOf(const ConfiguredInput &input, PrintLayoutRecord &layout, int leftMargin)
{
    const ConfiguredVariant &v = *input.variant;
    QList<Heading> headings;
    int x = 0;
    for (int c = 1; c <= kPrintedColumns; ++c) {
        // Writes to the caller's layout: a header offset of 0 takes over the data offset and keeps
        // it after the call. It must happen before x is advanced, so that this column already uses
        // it.
        if (v.headerOffsetFromData && layout.headerOffset(c) == 0)
            layout.setHeaderOffset(c, layout.dataOffset(c));
        x += layout.headerOffset(c) + leftMargin;
        const QByteArray label = layout.rawFieldLabel(c);
        TextAlign align = TextAlign::Left;
        // The search does not stop at a match, so two entries with the same label both append a
        // heading at this x.
        for (const ConfiguredHeading &h : v.headings) {
            if (!labelMatches(label, input, h.slot, h.fixed))
                continue;
            // An alignment rule: it turns later matches for this label to the right from the given
            // column on and draws no text.
            if (h.rightFromColumn > 0) {
                if (c >= h.rightFromColumn)
                    align = TextAlign::Right;
                continue;
            }
            const QString text = h.fixed ? QString::fromUtf8(h.fixed) : input.captionTexts.value(h.slot);
            headings.append({x, text, 0, align});
        }
    }
    return headings;
}

QList<InfoText> infoOf(const ConfiguredInput &input, const PrintoutRun &run)
{
    const int lm = run.settings().leftMargin();
    // The page number's position shrinks by the left margin; a margin of 20 gives 700.
    QList<InfoText> info{{720 - lm, 70, QStringLiteral("Seite ") + QString::number(run.PageNumber)}};
    if (input.variant->source == ConfiguredSource::GeneralCosts) {
        info += {{8, 55, QStringLiteral("Datendatei")}, {120, 55, QStringLiteral(": Allgemeine Kosten.kst")}};
    } else {
        info += {{8, 40, QStringLiteral("Energieart")},
                 {120, 40, QStringLiteral(": ") + input.infoMedium},
                 {8, 55, QStringLiteral("Kolvanderigbuch")},
                 {120, 55, QStringLiteral(": ") + input.infoBookName}};
    }
    info += {{8, 70, QStringLiteral("Erstellt am")}, {120, 70, QStringLiteral(": ") + run.PrintDateText}};
    return info;
}

// Prints one record: rowStep, the cells of the matching fields, then afterRecord. valueOf is
// called only for fields whose label a column carries, and it hides whether the record comes from
// a book or from the costs. A column without a matching field stays blank but still counts for x.
template <typename Value> void drawRow(PrintoutRun &run, const ConfiguredInput &input, const PrintLayoutRecord &layout,
                                       const Value &valueOf)
{
    run.rowStep();
    const int lm = run.settings().leftMargin();
    int x = 0;
    for (int c = 1; c <= kPrintedColumns; ++c) {
        x += layout.dataOffset(c) + lm;
        const QByteArray label = layout.rawFieldLabel(c);
        for (const ConfiguredField &f : input.variant->fields)
            if (labelMatches(label, input, f.slot, f.fixed))
                run.cell(x, fieldText(f, input, valueOf(f.value), c), f.align);
    }
    run.afterRecord();
}

// Appends each slot's caption twice, as raw bytes for matching and as text for drawing. Both lists
// must be empty beforehand, because the position in the list serves as the slot number. Slots lie
// Capacity + 1 bytes apart, so with a capacity of 30 slot 2 starts at byte 62.
template <int Slots, int Capacity>
void takeCaptions(ConfiguredInput &input, const kz::datafiles::CaptionRecord<Slots, Capacity> &record)
{
    for (int s = 0; s < Slots; ++s) {
        input.captionBytes.append(record.rawTextAt(s * (Capacity + 1), Capacity));
        input.captionTexts.append(record.caption(s));
    }
}

// The unit begins with a blank because fieldText appends it directly to the number. Only heating
// oil needs the supplier data of the active book; a unit number outside 1 to 3 gives no unit, as
// do media not named here.
QString unitTextOf(const QString &medium)
{
    using kz::datafiles::Medium;
    const auto *m = kz::datafiles::mediumForName(medium);
    if (!m)
        return {};
    if (m->id == Medium::Pellet)
        return QStringLiteral(" Kg");
    if (m->id == Medium::Photovoltaics)
        return QStringLiteral(" kWh");
    if (m->id != Medium::HeatingOil)
        return {};
    switch (kz::calculation::readActiveSupplierData().heatingOilUnit()) {
    case 1:
        return QStringLiteral(" Ltr.");
    case 2:
        return QStringLiteral(" kW/h");
    case 3:
        return QStringLiteral(" h");
    default:
        return {};
    }
}

} // namespace

const ConfiguredVariant &configuredVariant(FieldFamily family)
{
    // The array is indexed by the value of the family, so its order must follow the enumerators of
    // FieldFamily, and there is no range check. It is built once, which keeps the pointers held in
    // ConfiguredInput valid.
    static const ConfiguredVariant variants[] = {energyVariant(), waterVariant(), oilPelletVariant(),
                                                 photovoltaicVariant()};
    return variants[int(family)];
}

const ConfiguredVariant &generalCostsVariant()
{
    static const ConfiguredVariant v = costVariant();
    return v;
}

// Gives null for an unknown medium name and for waste water; callers have to check before they use
// the variant.
const ConfiguredVariant *configuredVariantForMedium(const QString &medium)
{
    const auto *m = kz::datafiles::mediumForName(medium);
    if (!m || m->id == kz::datafiles::Medium::WasteWater)
        return nullptr;
    return &configuredVariant(m->captionFamily);
}

ConfiguredInput configuredInputOfActiveBook(const kz::datafiles::PrinterSettingsBlock &settings,
                                            std::int32_t waterLayoutMode)
{
    const auto &fh = kz::datafiles::fileHelpers();
    ConfiguredInput input;
    input.settings = settings;
    input.variant = configuredVariantForMedium(fh.ActiveMedium);
    input.infoMedium = fh.ActiveMedium;
    input.infoBookName = fh.ActiveBookName + fh.ActiveBookExtension;
    input.dataPath = kz::datafiles::activeBookPath();
    // Leaves captions, patterns and unit empty when there is no variant. Past this point the
    // medium is known to exist, which is why m below is used without a null check.
    if (!input.variant)
        return input;
    const auto *m = kz::datafiles::mediumForName(fh.ActiveMedium);
    // The layout mode changes only the medium name shown in the header, not the columns; an empty
    // word keeps the name of the medium.
    if (m->id == kz::datafiles::Medium::Water && !waterLayoutWord(waterLayoutMode).isEmpty())
        input.infoMedium = waterLayoutWord(waterLayoutMode);
    takeCaptions(input, kz::captions::readCaptionsOfMedium(fh.ActiveMedium).record);
    const auto places = kz::captions::readDisplaySection(m->displaySection, fh.ActiveMedium);
    // The blank entry at index 0 makes the places rows count from 1, since a placesRow of 0 means
    // that a field has none.
    input.placesPatterns.append(QString());
    for (const auto &row : places.rows)
        input.placesPatterns.append(QStringLiteral("%6.") + row.places);
    input.unitText = unitTextOf(fh.ActiveMedium);
    return input;
}

ConfiguredInput generalCostsInput(const kz::datafiles::PrinterSettingsBlock &settings)
{
    ConfiguredInput input;
    input.settings = settings;
    input.variant = &generalCostsVariant();
    input.dataPath = kz::datafiles::costFilePath();
    kz::datafiles::GeneralCostCaptionRecord captions;
    kz::datafiles::ReadGeneralCostCaptionFile(captions);
    takeCaptions(input, captions);
    return input;
}

// One empty caption among the variant's notice slots is enough. A slot beyond the end of the list
// counts as empty too, while an input without a variant gives no notice.
bool captionsNoticeDue(const ConfiguredInput &input)
{
    if (!input.variant)
        return false;
    for (int slot : input.variant->noticeSlots)
        if (input.captionBytes.value(slot).isEmpty())
            return true;
    return false;
}

// Draws the whole printout. The layout is not const because headingsOf may fill in header offsets,
// and the same layout then places the cells of each row.
void drawConfiguredPrintout(PageDocument &pages, const ConfiguredInput &input, PrintLayoutRecord &layout)
{
    if (!input.variant)
        return;
    const bool costs = input.variant->source == ConfiguredSource::GeneralCosts;
    // The layout's "Druckrichtung": the sheet turns for "Quer", any other value keeps it.
    if (layout.orientation() == 0 || layout.orientation() == 1)
        pages.setLandscape(layout.orientation() == 1);
    PageGeometry geometry;
    geometry.headingGap = 53;
    // The callback captures by reference and works out the headings and info texts anew at each
    // call, so the page number is the run's current one. The unit text is set before the header is
    // drawn.
    PrintoutRun run(
        pages, input.settings, costs ? kGeneralCostsTitle : kConfiguredPrintoutTitle,
        [&](PrintoutRun &r) {
            r.UnitText = input.unitText;
            r.drawHeader(headingsOf(input, layout, r.settings().leftMargin()), infoOf(input, r));
        },
        geometry);
    run.start();
    if (costs) {
        const auto records = kz::recordfile::readAll(input.dataPath, kz::datafiles::GeneralCostRecord::kSize);
        // A failed read gives an empty list, so the run still starts and finishes, only without
        // rows.
        for (const QByteArray &bytes : records.value_or(QList<QByteArray>())) {
            const auto record = kz::recordFromBytes<kz::datafiles::GeneralCostRecord>(bytes);
            drawRow(run, input, layout, [&](V v) { return costValue(v, record); });
        }
    } else {
        const auto records = kz::recordfile::readAll(input.dataPath, kz::datafiles::BookRecord::kSize);
        for (const QByteArray &bytes : records.value_or(QList<QByteArray>())) {
            const auto record = kz::datafiles::BookRecord::fromBytes(bytes);
            // The flag comes from the variant, so oil, pellet and photovoltaic books do not look
            // at the legacy reading.
            const bool legacy = input.variant->legacyReading;
            drawRow(run, input, layout, [&](V v) { return bookValue(v, record, legacy); });
        }
    }
    run.finish();
}

} // namespace kz::printing
