// SPDX-License-Identifier: GPL-3.0-or-later
// The medium table: extensions, names and the unit texts of every place.
#include "datafiles/medium_table.h"
#include "datafiles/supplier_data.h"

#include <gtest/gtest.h>

using namespace kz::datafiles;

// Checks the table that ties each medium to its book extension, supplier file and unit texts. The
// tests reach a row by extension, by name and by enum value and expect the same row each way. The
// unit texts depend on the medium, on the place that shows them and, for heating and heating oil,
// on the choice stored in the supplier data. The expected texts are written out literally, since
// their blanks and spellings differ from place to place and must stay so.
TEST(MediumTable, ExtensionsNameTheirMediumAndSupplierFile)
{
    struct Case
    {
        const char *ext;
        const char *medium;
        const char *supplier;
    };
    // The supplier extension cannot be worked out from the book's letter: ".Feg" belongs to
    // ".Stz", not to an "f" form. The lower-case rows show that a small first letter finds the
    // same medium.
    const Case cases[] = {
        {".Seg", "Strom", ".Sts"},        {".Geg", "Gas", ".Stg"},     {".Weg", "Wasser", ".Stw"},
        {".Aeg", "Abwasser", ".Sta"},     {".Heg", "Heizöl", ".Sth"},  {".Peg", "Pellet", ".Stp"},
        {".Veg", "Photovoltaik", ".Stv"}, {".Feg", "Heizung", ".Stz"}, {".seg", "Strom", ".Sts"},
        {".feg", "Heizung", ".Stz"},
    };
    for (const auto &c : cases) {
        const MediumTraits *m = mediumForExtension(QString::fromUtf8(c.ext));
        // The row is dereferenced next, so a missing one has to end the test here.
        ASSERT_NE(m, nullptr) << c.ext;
        EXPECT_EQ(m->medium, QString::fromUtf8(c.medium)) << c.ext;
        EXPECT_EQ(m->supplierExtension, QString::fromUtf8(c.supplier)) << c.ext;
    }
    // Just the first letter may change its case, so ".SEG" finds nothing, and the dot and full
    // length are required.
    for (const char *bad : {".SEG", ".Xeg", ".Se", "Seg", ".Pel", ""})
        EXPECT_EQ(mediumForExtension(QString::fromUtf8(bad)), nullptr) << bad;
    EXPECT_EQ(canonicalExtension(QStringLiteral(".seg")), QStringLiteral(".Seg"));
}

// Every place spells the units its own way; these are the texts the windows,
// tables and printouts showed before they all read the table.
TEST(MediumTable, UnitTextsPerPlace)
{
    using P = UnitPlace;
    struct Case
    {
        const char *medium;
        UnitPlace place;
        int choice;       // the heating-oil or heating unit of the supplier data
        const char *unit; // nullptr: no unit
    };
    // An empty text and no unit are different answers: with choice 0 in the record table, heating
    // gives "" but heating oil gives none. Choices outside the known ones depend on the place too:
    // heating with 9 falls back to "kWh" in the period printout, while 5 in the entry field gives
    // no unit.
    const Case cases[] = {
        {"Strom", P::EntryField, 0, "kWh"},       {"Gas", P::EntryFieldSpaced, 0, "m ³"},
        {"Abwasser", P::EntryField, 0, "m³"},     {"Pellet", P::EntryField, 0, nullptr},
        {"Heizung", P::EntryField, 2, "kWh"},     {"Heizung", P::EntryField, 4, "Rm"},
        {"Heizung", P::EntryField, 5, nullptr},   {"Gas", P::RecordTable, 0, " m³"},
        {"Heizung", P::RecordTable, 1, " Ltr."},  {"Heizung", P::RecordTable, 0, ""},
        {"Heizöl", P::RecordTable, 2, "kW/h"},    {"Heizöl", P::RecordTable, 0, nullptr},
        {"Strom", P::PriceHeading, 0, " kw/h"},   {"Gas", P::PriceHeading, 0, " kW/h"},
        {"Heizöl", P::PriceHeading, 1, " Liter"}, {"Heizung", P::PriceHeading, 1, nullptr},
        {"Gas", P::DataScreen, 0, "kWh"},         {"Heizung", P::DataScreen, 3, "m³"},
        {"Heizung", P::DataScreen, 4, " Rm"},     {"Photovoltaik", P::DataScreen, 0, nullptr},
        {"Wasser", P::PeriodTable, 0, "m³"},      {"Heizöl", P::PeriodTable, 1, " Ltr"},
        {"Heizöl", P::PeriodTable, 7, ""},        {"Heizung", P::PeriodTable, 0, "kWh"},
        {"Heizung", P::PeriodTable, 1, " Ltr"},   {"Heizung", P::PeriodPrintout, 1, " Ltr."},
        {"Heizung", P::PeriodPrintout, 9, "kWh"}, {"Gas", P::PeriodPrintout, 0, "kWh"},
        {"Strom", P::AllYears, 0, " kWh"},        {"Heizöl", P::AllYears, 2, " kW/h"},
        {"Heizung", P::AllYears, 4, " Rm"},       {"Heizung", P::AllYears, 0, ""},
        {"Kohle", P::DataScreen, 0, nullptr},
    };
    for (const Case &c : cases) {
        SupplierDataRecord supplier;
        // Both units get the choice, so a case need not say which one its medium reads. The text
        // "Rm" shows up for heating with choice 4.
        supplier.setHeatingUnit(c.choice);
        supplier.setHeatingOilUnit(c.choice);
        supplier.setHeatingUnitText(QStringLiteral("Rm"));
        const auto unit = unitText(QString::fromUtf8(c.medium), c.place, supplier);
        const std::string where =
            std::string(c.medium) + " place " + std::to_string(int(c.place)) + " choice " + std::to_string(c.choice);
        // This has to be asked first: fromUtf8(nullptr) gives a null string that equals "", which
        // would blur the line between no unit and an empty one.
        if (!c.unit)
            EXPECT_FALSE(unit) << where;
        else
            EXPECT_EQ(unit.value_or(QStringLiteral("(none)")), QString::fromUtf8(c.unit)) << where;
    }
    // The own text of a heating book is cut with its blank to 15 characters.
    SupplierDataRecord own;
    own.setHeatingUnit(4);
    own.setHeatingUnitText(QStringLiteral("Raummeter Buche"));
    // The blank and the 15 letters make 16 characters, so the final "e" is dropped.
    EXPECT_EQ(unitText(QStringLiteral("Heizung"), P::PeriodTable, own), QStringLiteral(" Raummeter Buch"));
}

TEST(MediumTable, EveryMediumHasOneRowAndHeatingBooksShareTheElectricityFiles)
{
    for (const Medium m : {Medium::Electricity, Medium::Gas, Medium::Water, Medium::WasteWater, Medium::HeatingOil,
                           Medium::Pellet, Medium::Photovoltaics, Medium::Heating}) {
        const MediumTraits &t = traitsOf(m);
        // Catches a row that stands at the wrong place for its enum value.
        EXPECT_EQ(t.id, m);
        // Comparing addresses shows that the lookups return the table's own row and not an equal
        // copy.
        EXPECT_EQ(mediumForName(t.medium), &t);
        EXPECT_EQ(mediumForExtension(t.bookExtension), &t);
    }
    EXPECT_EQ(traitsOf(Medium::Heating).displayFile, Medium::Electricity);
    // Waste water shares the electricity display file as well, though it has neither a record
    // table nor a period table.
    EXPECT_EQ(traitsOf(Medium::WasteWater).displayFile, Medium::Electricity);
    EXPECT_FALSE(traitsOf(Medium::WasteWater).recordTable);
    EXPECT_FALSE(traitsOf(Medium::WasteWater).periodTable);
    EXPECT_TRUE(isMedium(QStringLiteral("Gas"), Medium::Gas));
    // Unlike the extensions, the names must match in case from the first letter on.
    EXPECT_FALSE(isMedium(QStringLiteral("gas"), Medium::Gas));
}
