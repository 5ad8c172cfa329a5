// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/caption_record.h"
#include "captions/display_settings.h"
#include "datafiles/medium_table.h"
#include "platform/german_format.h"
#include "printing/printout_run.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <map>
#include <tuple>

// "Kolvanderigbuch berechnen" on paper: the rows of the chosen period of the
// active book as the period calculation gives them, with running sums, the
// closing band and the totals line. Every medium family is one descriptor of
// headings, cells and totals; one routine draws them all.
namespace kz::printing {

// The options the printouts take.
struct PrintoutOptions
{
    QString currencyText;                 // `CurrencyText` as stored, blanks included
    std::int32_t phRecordingMode = 0;     // `PHRecordingMode`
    std::int32_t waterWithWasteWater = 1; // `WaterWithWasteWater`: 1 with, 0 without; any other value is kept
    // The currency word of the headings: `currencyText` trimmed, "€" when empty.
    QString currencyWord() const;
};

// What a render leaves for the user to be told; the pages are drawn regardless.
struct PrintoutNotices
{
    bool missingCaptions = false; // kMissingCaptionsNotice
    QString unreadableBook;       // a book file that could not be read: the message
};

// Title of the window and of every page.
extern const QString kPeriodPrintoutTitle;
// Shown, with one OK button, when the medium's print captions are missing;
// the printout goes on with those headings empty.
extern const QString kMissingCaptionsNotice;

// A figure of a printed row, or summed over the period for the totals line.
enum class PeriodField {
    Year,
    MonthName,
    Reading,       // the effective meter reading
    Consumption,   // what the meter counted (gas: m³)
    Energy,        // gas: m³ × conversion factor; every other medium: the consumption
    RunningEnergy, // the energy of the printed rows so far
    UnitPrice,
    BaseFee,
    Total, // cost + base fee - credit
    Instalment,
    Credit,
    Difference, // instalment - total: positive when more was paid than owed
    // Water.
    WasteWaterCharge,
    AreaCharge,
    WasteWaterTotal,
    // Heating oil and pellets: the quantity is the consumption, the price per kg the unit price.
    Cost,
    PurchaseAmount,
    PurchaseCost,
    PurchaseDate,  // as stored with the record
    RecordedStock, // the stock entered with the record
    Comment,
    // Photovoltaics: the consumption is the generation, the unit price the grid price.
    FeedIn,
    FeedInTariff,
    FeedInIncome,
    GridPurchase,
    GridCost, // negative: what the grid took
    SelfConsumption,
    SelfConsumptionValue,
    TotalConsumption,
    Balance, // feed-in income + self-consumption value - grid cost
};

// What follows a number: nothing, the unit word, or a blank and the unit word.
enum class UnitSuffix { None, Unit, BlankUnit };

// How a number is written: "%6." + the decimal places of `row` of the
// variant's section + `kind` ('n' number, 'm' money), or `pattern` as it
// stands when `row` is -1 (text, years and the fixed money totals).
struct PeriodFormat
{
    int row = -1; // from 0, as the decimal-places window lists them
    char kind = 'n';
    const char *pattern = "";
};

// A column heading at RowOrigin + offset: caption `slot` of the medium, or
// `text` with the currency word before it and the unit word after it.
struct PeriodHeading
{
    int offset = 0;
    int slot = 0; // 0: not a caption
    QString text;
    bool currencyFirst = false;
    bool unitAfter = false;
    int line = 0;
};

// A cell of a printed row; numbers end at the offset.
struct PeriodCell
{
    int offset = 0;
    PeriodField field = PeriodField::Year;
    PeriodFormat format;
    TextAlign align = TextAlign::Right;
    UnitSuffix suffix = UnitSuffix::None;
};

// One entry of the totals line, left-aligned at RowOrigin + offset.
struct PeriodTotal
{
    enum class Kind {
        Label,           // `text` in `format`
        Balance,         // "Noch zu zahlen :" below 0, "Guthaben :" above, nothing at 0, for the sum of `field`
        Sum,             // the sum of `field` in `format`
        Average,         // the sum of `field` over the printed rows, 0 without a row
        PositiveAverage, // as Average, nothing when the sum is not above 0
    };
    enum class Weight { AsBand, Regular, Bold };
    int offset = 0;
    Kind kind = Kind::Label;
    QString text;
    PeriodField field = PeriodField::Difference;
    PeriodFormat format;
    int line = 0; // a second totals line stands totalsLineGap below the first
    Weight weight = Weight::AsBand;
    TextAlign align = TextAlign::Left;
    QString prefix; // before the formatted value ("Ø ")
    UnitSuffix suffix = UnitSuffix::None;
};

// How the right part of the info block names the period.
enum class PeriodInfoStyle {
    MonthAndYear, // "Monat" and "Jahr" with their texts
    Labelled,     // photovoltaics: labels by mode, "Datum von"/"Datum bis" for a day-exact period
};

// The number formats of one run, from the decimal places of a section.
class PrintoutFormats
{
public:
    explicit PrintoutFormats(const kz::captions::DisplayRead &places) : m_places(places) {}
    QString pattern(const PeriodFormat &f) const;
    // The decimals `f` rounds to (2 for a fixed pattern).
    int decimals(const PeriodFormat &f) const;
    QString text(const PeriodFormat &f, const QVariant &value) const;

private:
    const kz::captions::DisplayRead &m_places;
    // A printout formats thousands of cells in a handful of patterns, and
    // the same prices and fees month after month.
    mutable std::map<std::tuple<int, char, const char *>, QString> m_patterns;
    mutable kz::de::FormatMemo m_texts;
};

// `number` with what `suffix` says follows it.
QString withUnit(const QString &number, UnitSuffix suffix, const QString &unit);
// The headings of `columns` with the captions, `currency` and `unit` (also
// where a text names them as "{c}" and "{u}"); an empty heading is left out.
QList<Heading> printedHeadings(const QList<PeriodHeading> &columns, const kz::captions::MenuetexteRecord &captions,
                               const QString &currency, const QString &unit);

// Everything one variant of the period printout draws.
struct PeriodVariant
{
    kz::datafiles::PeriodTableKind kind; // the books it prints, by the medium table
    kz::datafiles::FieldFamily captions = kz::datafiles::FieldFamily::Energy;
    int secondCaptionSlot = 16; // tested with slot 15 for the missing-captions notice
    kz::datafiles::DisplaySection places = kz::datafiles::DisplaySection::ElectricityHeating;
    PageGeometry geometry;
    QList<PeriodHeading> headings;
    QList<PeriodCell> cells;
    QList<PeriodTotal> totals;
    int totalsLineGap = 18;
    // Water: the layout of `WaterWithWasteWater` 0 or 1; -1 for every other family.
    int wasteWaterLayout = -1;
    bool bookNameWithExtension = false;
    PeriodInfoStyle info = PeriodInfoStyle::MonthAndYear;
};

// The variants: electricity and heating, gas, water with and without waste
// water, heating oil and pellets, photovoltaics.
const QList<PeriodVariant> &periodVariants();
// The variant that prints books of `medium`, or nullptr; water books by
// `WaterWithWasteWater` (true: 1, with the waste-water columns).
const PeriodVariant *periodVariantForMedium(const QString &medium, bool withWasteWater);

// The unit word of the headings: "kWh" for Strom and Gas; a Heizung book
// names its unit in its supplier data (" Ltr.", " kWh", " m³" or its own
// text after a blank, at most 15 characters; any other value gives "kWh").
// Wasser "m³", Pellet " Kg", Photovoltaik " kWh"; Heizöl by its supplier
// data's `HeatingOilUnit` (" Ltr", " kWh", " h"; any other value none).
QString periodPrintoutUnitText(const QString &medium);
// The unit word of `place` for `medium`, chosen units from its supplier data.
QString printoutUnitText(const QString &medium, kz::datafiles::UnitPlace place);

// Draws the period printout of the active book for the period of the mode
// globals into `pages` with `settings` (block 0 of "Drucker.drk"): the rows
// the period calculation gives, LinesPerPage rows a page, the closing band and
// the totals on the last page. Without a book file only the first page's
// header is drawn. What the user must be told comes back in the notices.
PrintoutNotices composePeriodPrintout(PageDocument &pages, const PeriodVariant &variant,
                                      const kz::datafiles::PrinterSettingsBlock &settings,
                                      const PrintoutOptions &options);

} // namespace kz::printing
