// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

// The one table of the media: everything the program knows about a medium,
// one row each. A new medium is a new row; a new view of all media is a new
// column that every row fills in.
namespace kz::datafiles {

class SupplierDataRecord;

// The eight media of the book extensions.
enum class Medium { Electricity, Gas, Water, WasteWater, HeatingOil, Pellet, Photovoltaics, Heating };

// Entry, change and calculation families: the media whose records the same
// rules read.
enum class MediumFamily { Electricity, Gas, Water, OilPellet, Photovoltaics };
// The input-field caption editors and the record table's column tables.
enum class FieldFamily { Energy, Water, OilPellet, Photovoltaics };
// The sections of the display-settings record (decimal places per row).
enum class DisplaySection { Photovoltaics, Gas, ElectricityHeating, OilPellet, Water };
// The layouts of the period result table and of the period printout.
enum class PeriodTableKind {
    ElectricityHeating, // "Strom", "Heizung": 11 columns
    Gas,                // "Gas": 12 columns, m³ and kWh side by side
    Water,              // "Wasser": volume, fees and the waste water
    OilPellet,          // "Heizöl", "Pellet": purchases, stock and consumption
    Photovoltaics,      // "Photovoltaik": yield, feed-in and grid purchase
};

// The layouts of the all-years totals table.
enum class AllYearsKind {
    ElectricityHeating, // "Strom", "Heizung": 11 columns
    Gas,                // 13 columns
    Water,              // 14 columns, 11 without waste water
    OilPellet,          // "Heizöl", "Pellet": 10 columns
    Photovoltaics,      // 11 columns
};

// The layouts of the year-and-month comparison table.
enum class YearMonthKind {
    Metered,       // "Strom", "Gas", "Wasser", "Heizung": 55 columns
    OilPellet,     // "Heizöl", "Pellet": 29 columns
    Photovoltaics, // 69 columns
    WasteWater,    // the waste-water view of a water book: 53 columns
};

// The places that show a unit; each spells the units its own way.
enum class UnitPlace {
    EntryField,       // behind the meter fields of the entry windows
    EntryFieldSpaced, // the same in the change windows ("m ³")
    RecordTable,      // behind readings and quantities of the record table
    PriceHeading,     // the record table's price per unit, behind the currency
    DataScreen,       // the data screen's quantity columns
    PeriodTable,      // the period result table
    PeriodPrintout,   // the headings of the period printout
    AllYears,         // the all-years totals table
    YearMonth,        // the year-and-month comparison table, behind a blank
};
inline constexpr int kUnitPlaces = 9;

// How a place spells the unit of a medium: a fixed text, or the unit chosen
// in the book's supplier data, where `text` is what an unset choice gives.
struct UnitSpelling
{
    const char *text = nullptr; // nullptr: no unit
    bool chosen = false;
};

struct MediumTraits
{
    Medium id;
    QString bookExtension;     // ".Seg"
    QString medium;            // "Strom"
    QString supplierExtension; // ".Sts"
    MediumFamily family;
    bool creatable; // offered by the create-book window
    FieldFamily captionFamily;
    std::optional<FieldFamily> recordTable = {}; // nothing: no record table of its own
    DisplaySection displaySection;
    Medium displayFile; // the medium whose name names the ".dsp" file
    // The data-entry command as the refresh and as a quick-select click word it.
    QString entryCaption;
    QString quickSelectEntryCaption;
    // The windows and layouts the medium has; empty while none is built.
    const char *entryWindow = nullptr;  // "Teing_strom"
    const char *changeWindow = nullptr; // "Taend_s_w"
    std::optional<PeriodTableKind> periodTable = {};
    std::optional<PeriodTableKind> periodPrintout = {};
    std::optional<AllYearsKind> allYears = {};
    std::optional<YearMonthKind> yearMonth = {};
    const char *chartWindow = nullptr;
    // Whether the unit can be chosen in the supplier data, and by which field.
    enum class UnitChoice { None, HeatingOil, Heating } unitChoice = UnitChoice::None;
    std::array<UnitSpelling, kUnitPlaces> units{};
};

const QList<MediumTraits> &mediumTable();
const MediumTraits &traitsOf(Medium medium);
// Looks an extension up, the dot included; the first letter after the dot
// may be lower case (".seg" is ".Seg"). Nothing for any other extension.
const MediumTraits *mediumForExtension(const QString &extension);
// The row of a medium name as books and options store it ("Strom").
const MediumTraits *mediumForName(const QString &name);
// Whether the name is that medium's.
bool isMedium(const QString &name, Medium medium);
// One trait of the row of a medium name; nothing for a name the table does
// not know (or, for a trait that may be empty, a medium without it).
template <class T> std::optional<T> traitOf(const QString &name, T MediumTraits::*trait)
{
    const MediumTraits *m = mediumForName(name);
    return m ? std::optional<T>(m->*trait) : std::nullopt;
}
template <class T> std::optional<T> traitOf(const QString &name, std::optional<T> MediumTraits::*trait)
{
    const MediumTraits *m = mediumForName(name);
    return m ? m->*trait : std::nullopt;
}
// The extension as the table spells it (".seg" gives ".Seg"), or the input
// unchanged when it names no medium.
QString canonicalExtension(const QString &extension);

// The unit text a place shows for a book of the medium, from the table and,
// for a unit chosen there, the book's supplier data. Nothing where the place
// shows no unit for the medium.
std::optional<QString> unitText(const MediumTraits &medium, UnitPlace place, const SupplierDataRecord &supplier);
std::optional<QString> unitText(const QString &medium, UnitPlace place, const SupplierDataRecord &supplier);

} // namespace kz::datafiles
