// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/medium_table.h"
#include "datafiles/settings_files.h"
#include "printing/page_model.h"
#include "printing/print_layout.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

// The configured printouts: every record of the active book (or every
// general cost), one printed line each, in the up to ten columns of a
// layout. A column shows each field whose caption equals its label byte for
// byte; the printout computes nothing. One routine draws every variant from
// its field table.
namespace kz::printing {

extern const QString kConfiguredPrintoutTitle; // "Kolvanderigdatei drucken"
extern const QString kGeneralCostsTitle;       // "Allgemeine Kosten"
// Told, with one OK button, when the variant's key captions are empty; the
// printout goes on.
extern const QString kConfiguredCaptionsNotice;
extern const QString kGeneralCostCaptionsNotice;
// Told before a photovoltaic printout whose third column shows no field.
extern const QString kUnconfiguredColumnsPrompt;

// A stored field a column can show.
enum class ConfiguredValue {
    InitialReading,
    MediumName,
    MonthName,
    Year,
    Reading, // the legacy reading where the variant says so
    Price,
    Instalment,
    BaseFee,
    Credit,
    Supplier,
    Comment,
    WasteWaterFee,
    WasteWaterSum,
    AreaPrice,
    Area,
    AreaCharge,
    WasteWaterTotal,
    Amount,
    PricePerUnit,
    PurchaseAmount,
    PurchaseCost,
    PurchaseDate,
    Stock,
    Other1,
    Other2,
    Yield,
    FeedIn,
    FeedInTariff,
    GridReading,
    GridCost,
    // General costs.
    CostInterval,
    CostCategory,
    CostDescription,
    CostPayee,
    CostOther1,
    CostOther2,
    CostAmount,
    CostDate,
    CostComment,
};

// One entry of a field table: the caption `slot` (or the `fixed` label)
// a column label must equal, and how its value is written: "%6." + the
// places of `placesRow` of the variant's section + `kind`, or `pattern`
// when `placesRow` is 0 (`columnPattern`, when set, by the column 1..10).
struct ConfiguredField
{
    int slot = 0;
    const char *fixed = nullptr;
    ConfiguredValue value = ConfiguredValue::Year;
    const char *pattern = "";
    int placesRow = 0;
    char kind = 'n';
    TextAlign align = TextAlign::Left;
    bool unit = false; // the unit text follows the number
    const char *(*columnPattern)(int column) = nullptr;
};

// A heading of the page header: the caption `slot`, or the `fixed` text,
// when it equals the column's label. `rightFromColumn` above 0 makes a
// heading entry of that fixed label turn the rest of the column's headings
// right-aligned from that column on.
struct ConfiguredHeading
{
    int slot = 0;
    const char *fixed = nullptr;
    int rightFromColumn = 0;
};

enum class ConfiguredSource { Book, GeneralCosts };

struct ConfiguredVariant
{
    QString body;   // "Drucken_konfiguriert"
    QString header; // "kopf_zeile_konfiguriert"
    ConfiguredSource source = ConfiguredSource::Book;
    QList<ConfiguredHeading> headings;
    QList<ConfiguredField> fields;
    QList<int> noticeSlots; // the notice when any of them is empty
    bool legacyReading = false;
    bool promptWhenColumn3Empty = false;
    // General costs: a heading offset of 0 takes the row's data offset in the layout.
    bool headerOffsetFromData = false;
};

// The book variants, by caption family, and the general costs.
const ConfiguredVariant &configuredVariant(kz::datafiles::FieldFamily family);
const ConfiguredVariant &generalCostsVariant();
// The variant printing books of `medium`; nullptr for a medium without one
// (waste-water books, unknown names).
const ConfiguredVariant *configuredVariantForMedium(const QString &medium);

// Everything one run reads besides the layout.
struct ConfiguredInput
{
    const ConfiguredVariant *variant = nullptr;
    kz::datafiles::PrinterSettingsBlock settings;
    // Raw caption bytes and their texts by slot (index 0 unused).
    QList<QByteArray> captionBytes;
    QStringList captionTexts;
    QStringList placesPatterns; // "%6.2" by places row, index 0 unused: kind is added
    QString unitText;
    QString infoMedium;   // after "Energieart"
    QString infoBookName; // after "Kolvanderigbuch"
    QString dataPath;     // the book or cost file
};

// The input of the active book (DataFolder, ActiveBookName, ActiveMedium):
// its captions and decimal places read (missing files created by their
// readers), its unit text; `waterLayoutMode` names the water mode in the
// info block. `variant` is nullptr for a medium without a configured printout.
ConfiguredInput configuredInputOfActiveBook(const kz::datafiles::PrinterSettingsBlock &settings,
                                            std::int32_t waterLayoutMode);
// The input of the general costs: "allg_menue.alm" read.
ConfiguredInput generalCostsInput(const kz::datafiles::PrinterSettingsBlock &settings);

// Whether the variant's notice is due for these captions.
bool captionsNoticeDue(const ConfiguredInput &input);

// Draws the printout into `pages` from `layout` (the general costs write
// their heading offsets of 0 into it), on a sheet turned by the layout's
// orientation (1 landscape, 0 portrait, another value as the pages were).
// Reads the records of the input's file: without one only the first page's
// header is drawn.
void drawConfiguredPrintout(PageDocument &pages, const ConfiguredInput &input, PrintLayoutRecord &layout);

} // namespace kz::printing
