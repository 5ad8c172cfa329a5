// SPDX-License-Identifier: GPL-3.0-or-later
#include "medium_table.h"

#include "supplier_data.h"

namespace kz::datafiles {

namespace {

using Choice = MediumTraits::UnitChoice;

// Describes every medium in one constant table and answers lookups by id, name or book extension.
// mediumTable converts the raw rows once, on first use, and the lookups search that list and hand
// out references or pointers into it. unitText finds the unit a medium shows at a given place: a
// fixed text comes straight from the row, while a chosen one combines the supplier data's choice
// with the spelling tables of choiceSpelling. Units and both spelling tables are indexed by
// UnitPlace, so a change to that enum's order must be repeated in all of them.
constexpr UnitSpelling fixed(const char *text)
{
    return {text, false};
}
// A unit chosen in the supplier data; `unset` is what no valid choice gives.
constexpr UnitSpelling chosen(const char *unset = nullptr)
{
    // A null `unset` makes unitText return no value, whereas "" makes it return an empty text;
    // callers can tell the two apart.
    return {unset, true};
}
constexpr UnitSpelling none{};

// The places in the order of UnitPlace.
using Units = std::array<UnitSpelling, kUnitPlaces>;

// How a place spells the choice of a unit: the names of choices 1, 2 and 3,
// what stands before them, what stands before the book's own text (choice
// 4, heating books only), and the length the whole is cut to (0: not cut).
struct ChoiceSpelling
{
    // Choice n is stored at index n - 1. A null name means the place does not spell that choice,
    // and unitText falls back to the unset text.
    std::array<const char *, 3> names;
    const char *before;
    const char *beforeOwnText;
    // Counts the text in front as well as the unit.
    int cut;
};

// Returns a pointer into a static table, valid for the whole run, or null for a medium without a
// unit choice. Rows are picked by the number of the place, so their order matters.
const ChoiceSpelling *choiceSpelling(Choice choice, UnitPlace place)
{
    // The entry and change rows have null names, in step with the heating oil row of kMediumRows,
    // which has no unit at these two places.
    static const ChoiceSpelling heatingOil[kUnitPlaces] = {
        {{nullptr, nullptr, nullptr}, "", "", 0}, // entry
        {{nullptr, nullptr, nullptr}, "", "", 0}, // change
        {{"Ltr.", "kW/h", "h"}, "", "", 0},       // record table
        {{"Liter", "kW/h", "h"}, " ", "", 0},     // price heading
        {{"Ltr.", "kW/h", "h"}, "", "", 0},       // data screen
        {{"Ltr", "kWh", "h"}, " ", "", 0},        // period table
        {{"Ltr", "kWh", "h"}, " ", "", 0},        // period printout
        {{"Ltr.", "kW/h", "h"}, " ", "", 0},      // all years
        {{"Ltr.", "kWh", "h"}, "", "", 0},        // year and month
    };
    // Places without a row here are zero-filled, so their names are null as in the fourth row.
    // Only the last three rows cut, because the book's own text can be of a length that the fixed
    // names never reach.
    static const ChoiceSpelling heating[kUnitPlaces] = {
        {{"Ltr.", "kWh", "m³"}, "", "", 0},    {{"Ltr.", "kWh", "m³"}, "", "", 0},
        {{"Ltr.", "kWh", "m³"}, " ", " ", 0},  {{nullptr, nullptr, nullptr}, "", "", 0},
        {{"Ltr.", "kWh", "m³"}, "", " ", 0},   {{"Ltr", "kWh", "m³"}, " ", " ", 15},
        {{"Ltr.", "kWh", "m³"}, " ", " ", 15}, {{"Ltr.", "kWh", "m³"}, " ", " ", 15},
    };
    switch (choice) {
    case Choice::HeatingOil:
        return &heatingOil[int(place)];
    case Choice::Heating:
        return &heating[int(place)];
    case Choice::None:
        break;
    }
    return nullptr;
}

// One row of the table: what a medium is and which windows and tables it has.
struct MediumRow
{
    Medium id;
    // Written with a dot, a capital and "eg"; mediumForExtension derives the lower-case spelling
    // from the capital.
    const char *extension;
    const char *name;
    // Compared case for case by isOwnDataFileName and copied into the shared state by
    // setActiveBook.
    const char *supplierExtension;
    MediumFamily family;
    // False for waste water alone, which has no books of its own.
    bool creatable;
    FieldFamily captions;
    // Empty where the medium has no record table, as for waste water; periodTable and allYears
    // follow the same rule.
    std::optional<FieldFamily> recordTable;
    DisplaySection section;
    // Need not be the row's own id: waste water and heating both name Electricity here.
    Medium displayFile;
    const char *entryCaption;
    const char *quickSelectCaption;
    // Null for waste water, which has neither an entry nor a change window; several media share
    // one window name.
    const char *entryWindow;
    const char *changeWindow;
    std::optional<PeriodTableKind> periodTable; // the period printout's layout too
    std::optional<AllYearsKind> allYears;
    YearMonthKind yearMonth;
    // Decides which supplier field unitText reads and which spelling table applies. It takes
    // effect only at places marked chosen(), so a row with chosen() places needs a value other
    // than None.
    Choice unitChoice;
    // One entry for each UnitPlace, in the order of that enum.
    Units units;
};

using F = FieldFamily;
using S = DisplaySection;
using P = PeriodTableKind;
using A = AllYearsKind;
using Y = YearMonthKind;

// The lookups return the first match, so ids, names and extensions must stay unique. A Medium
// value also needs a row here before traitsOf may be asked for it. Blanks inside the unit texts
// are part of what is shown: gas has "kWh" on the data screen but " kWh" for all years.
const MediumRow kMediumRows[] = {
    {Medium::Electricity, ".Seg", "Strom", ".Sts", MediumFamily::Electricity, true, F::Energy, F::Energy,
     S::ElectricityHeating, Medium::Electricity, "Stromdaten erfassen", "Stromdaten erfassen", "Teing_strom",
     "Taend_s_w", P::ElectricityHeating, A::ElectricityHeating, Y::Metered, Choice::None,
     Units{fixed("kWh"), fixed("kWh"), fixed(" kWh"), fixed(" kw/h"), fixed("kWh"), fixed("kWh"), fixed("kWh"),
           fixed(" kWh"), fixed("kWh")}},
    // The record table shows the metered volume, the other views the energy.
    {Medium::Gas, ".Geg", "Gas", ".Stg", MediumFamily::Gas, true, F::Energy, F::Energy, S::Gas, Medium::Gas,
     "Gasdaten erfassen", "Gasdaten erfassen", "Teing_gas", "Taend_gas", P::Gas, A::Gas, Y::Metered, Choice::None,
     Units{fixed("m³"), fixed("m ³"), fixed(" m³"), fixed(" kW/h"), fixed("kWh"), fixed("kWh"), fixed("kWh"),
           fixed(" kWh"), fixed("kWh")}},
    {Medium::Water, ".Weg", "Wasser", ".Stw", MediumFamily::Water, true, F::Water, F::Water, S::Water, Medium::Water,
     "Wasserdaten erfassen", "Wasserdaten erfassen", "Teing_wasser", "Taend_wasser", P::Water, A::Water, Y::Metered,
     Choice::None,
     Units{fixed("m³"), fixed("m ³"), fixed(" m³"), fixed(" m³"), fixed("m³"), fixed("m³"), fixed("m³"), fixed(" m³"),
           fixed("m³")}},
    // Waste water is kept in water books; its own extension only names files.
    {Medium::WasteWater, ".Aeg", "Abwasser", ".Sta", MediumFamily::Electricity, false, F::Water, std::nullopt,
     S::ElectricityHeating, Medium::Electricity, "Abwasserdaten erfassen", "Abwasserdaten erfassen", nullptr, nullptr,
     std::nullopt, std::nullopt, Y::WasteWater, Choice::None,
     Units{fixed("m³"), fixed("m ³"), none, none, fixed("m³"), none, none, none, none}},
    {Medium::HeatingOil, ".Heg", "Heizöl", ".Sth", MediumFamily::OilPellet, true, F::OilPellet, F::OilPellet,
     S::OilPellet, Medium::HeatingOil, "Heizöldaten erfassen", "Heizöldaten erfassen", "Teing_P_H", "Taend_p_h",
     P::OilPellet, A::OilPellet, Y::OilPellet, Choice::HeatingOil,
     Units{none, none, chosen(), chosen(), chosen(""), chosen(""), chosen(""), chosen(""), chosen("")}},
    {Medium::Pellet, ".Peg", "Pellet", ".Stp", MediumFamily::OilPellet, true, F::OilPellet, F::OilPellet, S::OilPellet,
     Medium::Pellet, "Pelletdaten erfassen", "Pelletdaten erfassen", "Teing_P_H", "Taend_p_h", P::OilPellet,
     A::OilPellet, Y::OilPellet, Choice::None,
     Units{none, none, fixed("Kg"), fixed(" Kg"), fixed("Kg"), fixed(" Kg"), fixed(" Kg"), fixed(" Kg"), fixed("kg")}},
    {Medium::Photovoltaics, ".Veg", "Photovoltaik", ".Stv", MediumFamily::Photovoltaics, true, F::Photovoltaics,
     F::Photovoltaics, S::Photovoltaics, Medium::Photovoltaics, "Photovoltaik erfassen", "Photovoltaikdaten erfassen",
     "Teing_pv", "Taend_pv", P::Photovoltaics, A::Photovoltaics, Y::Photovoltaics, Choice::None,
     Units{none, none, fixed("kWh"), none, none, fixed(" kWh"), fixed(" kWh"), fixed(" kWh"), fixed("kWh")}},
    {Medium::Heating, ".Feg", "Heizung", ".Stz", MediumFamily::Electricity, true, F::Energy, F::Energy,
     S::ElectricityHeating, Medium::Electricity, "Heizung erfassen", "Heizungsdaten erfassen", "Teing_strom",
     "Taend_s_w", P::ElectricityHeating, A::ElectricityHeating, Y::Metered, Choice::Heating,
     Units{chosen(), chosen(), chosen(""), none, chosen(""), chosen("kWh"), chosen("kWh"), chosen(""), none}},
};

// The braces fill the leading members of MediumTraits by position, so their order must match that
// struct; the remaining members are assigned by name. fromUtf8 is needed for names such as
// "Heizöl".
QList<MediumTraits> buildTable()
{
    QList<MediumTraits> table;
    for (const MediumRow &r : kMediumRows) {
        MediumTraits t{r.id,
                       QString::fromUtf8(r.extension),
                       QString::fromUtf8(r.name),
                       QString::fromUtf8(r.supplierExtension),
                       r.family,
                       r.creatable,
                       r.captions,
                       r.recordTable,
                       r.section,
                       r.displayFile,
                       QString::fromUtf8(r.entryCaption),
                       QString::fromUtf8(r.quickSelectCaption)};
        t.entryWindow = r.entryWindow;
        t.changeWindow = r.changeWindow;
        // The printout takes the same layout as the table on screen; the row has one entry for
        // both.
        t.periodTable = t.periodPrintout = r.periodTable;
        t.allYears = r.allYears;
        t.yearMonth = r.yearMonth;
        t.unitChoice = r.unitChoice;
        t.units = r.units;
        table << t;
    }
    return table;
}

} // namespace

const QList<MediumTraits> &mediumTable()
{
    // Built on the first call and constant afterwards, so pointers and references to its entries
    // stay valid for the whole run.
    static const QList<MediumTraits> table = buildTable();
    return table;
}

const MediumTraits &traitsOf(Medium medium)
{
    for (const MediumTraits &m : mediumTable())
        if (m.id == medium)
            return m;
    // A Medium without a row breaks the precondition: reaching this point is undefined behaviour,
    // not an error a caller could handle.
    Q_UNREACHABLE();
}

const MediumTraits *mediumForExtension(const QString &extension)
{
    // The length test protects the index accesses below and rejects the empty extension.
    if (extension.size() != 4 || extension[0] != u'.')
        return nullptr;
    for (const auto &m : mediumTable()) {
        // Only the letter after the dot may be in either case: ".Seg" and ".seg" find electricity,
        // ".SEG" finds nothing because "EG" differs from "eg".
        if (extension.mid(2) == m.bookExtension.mid(2) &&
            (extension[1] == m.bookExtension[1] || extension[1] == m.bookExtension[1].toLower()))
            return &m;
    }
    return nullptr;
}

const MediumTraits *mediumForName(const QString &name)
{
    // Compares the full name with exact case, so "Gas" is found and "gas" is not.
    for (const auto &m : mediumTable())
        if (m.medium == name)
            return &m;
    return nullptr;
}

bool isMedium(const QString &name, Medium medium)
{
    const MediumTraits *m = mediumForName(name);
    // An unknown name gives false for whichever medium is asked about.
    return m && m->id == medium;
}

QString canonicalExtension(const QString &extension)
{
    const MediumTraits *m = mediumForExtension(extension);
    // ".seg" becomes ".Seg"; an extension the table does not know comes back unchanged.
    return m ? m->bookExtension : extension;
}

// Example: heating oil in the period table with choice 2 gives " kWh", the blank in front plus the
// name. With choice 0 the row's chosen("") applies and the result is an empty text, while heating
// at the same place falls back to "kWh".
std::optional<QString> unitText(const MediumTraits &medium, UnitPlace place, const SupplierDataRecord &supplier)
{
    const UnitSpelling &spelling = medium.units[std::size_t(place)];
    // The fallback for places that are not chosen and for choices without a spelling; a null text
    // becomes no value.
    const auto unset = [&]() -> std::optional<QString> {
        return spelling.text ? std::optional<QString>(QString::fromUtf8(spelling.text)) : std::nullopt;
    };
    if (!spelling.chosen)
        return unset();
    const ChoiceSpelling *choice = choiceSpelling(medium.unitChoice, place);
    if (!choice)
        return unset();
    const bool heating = medium.unitChoice == MediumTraits::UnitChoice::Heating;
    // Heating and heating oil keep their choice in separate supplier fields; reading the wrong one
    // would show another medium's setting.
    const std::int32_t value = heating ? supplier.heatingUnit() : supplier.heatingOilUnit();
    QString text;
    // The range is tested before the index is formed, since the value comes from stored data and
    // may be anything. Choice 4 exists for heating alone; for heating oil it ends at the unset
    // text.
    if (value >= 1 && value <= 3 && choice->names[value - 1])
        text = QString::fromUtf8(choice->before) + QString::fromUtf8(choice->names[value - 1]);
    else if (heating && value == 4)
        text = QString::fromUtf8(choice->beforeOwnText) + supplier.heatingUnitText();
    else
        return unset();
    // The cut comes last and includes the blank in front: at 15, an own text keeps at most 14
    // characters.
    return choice->cut > 0 ? text.left(choice->cut) : text;
}

std::optional<QString> unitText(const QString &medium, UnitPlace place, const SupplierDataRecord &supplier)
{
    const MediumTraits *m = mediumForName(medium);
    // A medium name the table does not know gives no value, the same answer as a place without a
    // unit.
    return m ? unitText(*m, place, supplier) : std::nullopt;
}

} // namespace kz::datafiles
