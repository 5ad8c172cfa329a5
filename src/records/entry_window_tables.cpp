// SPDX-License-Identifier: GPL-3.0-or-later
// The entry and change windows of every medium family as data: their number
// fields in filling order, text rows, initial texts and the settings that set
// one family's window apart. The rules that walk them are in entry_logic.cpp.
#include "records/entry_logic.h"

using kz::datafiles::DisplaySection;
using kz::datafiles::Medium;

namespace kz::records {

using kz::datafiles::BookPickLists;

namespace {

using datafiles::BookRecord;

// The fields of each window, in the order they are filled and read.
constexpr NumberField kStromEntryFields[] = {
    {.control = "CurrencyEdit3",
     .label = "Label4",
     .designCaption = "Zählerstand",
     .captionSlot = 4,
     .unitLabel = "Label11",
     .unit = FieldUnit::Meter,
     .formatRow = 1,
     .designDecimals = 2,
     .designFormat = ",0.00;-,0.00",
     .get = &BookRecord::reading,
     .set = &BookRecord::setReading,
     .meter = true,
     .required = true},
    {.control = "CurrencyEdit1",
     .label = "Label5",
     .designCaption = "Preis/KW/h",
     .captionSlot = 5,
     .unitLabel = "Label17",
     .unit = FieldUnit::Currency,
     .formatRow = 2,
     .designDecimals = 4,
     .designFormat = "0.0000;-0.0000",
     .get = &BookRecord::price,
     .set = &BookRecord::setPrice,
     .supplier = &SupplierDataRecord::unitPrice,
     .preset = true,
     .supplierButton = "SpeedButton1",
     .arrows = true},
    {.control = "CurrencyEdit2",
     .label = "Label6",
     .designCaption = "Abschlagsbetrag",
     .captionSlot = 6,
     .unitLabel = "Label10",
     .unit = FieldUnit::Currency,
     .formatRow = 3,
     .designFormat = "0.00;-0.00",
     .get = &BookRecord::instalment,
     .set = &BookRecord::setInstalment,
     .supplier = &SupplierDataRecord::instalment,
     .preset = true,
     .arrows = true},
    {.control = "CurrencyEdit4",
     .label = "Label7",
     .designCaption = "Grundpreis",
     .captionSlot = 7,
     .unitLabel = "Label13",
     .unit = FieldUnit::Currency,
     .formatRow = 4,
     .designFormat = "0.00;-0.00",
     .get = &BookRecord::baseFee,
     .set = &BookRecord::setBaseFee,
     .supplier = &SupplierDataRecord::baseFee,
     .preset = true,
     .arrows = true},
    {.control = "CurrencyEdit5",
     .label = "Label8",
     .designCaption = "Guthaben/Nachz.",
     .captionSlot = 8,
     .unitLabel = "Label16",
     .unit = FieldUnit::Currency,
     .formatRow = 5,
     .designFormat = "0.00;-0.00",
     .get = &BookRecord::creditOrBackPayment,
     .set = &BookRecord::setCreditOrBackPayment,
     .supplier = &SupplierDataRecord::electricitySlot14,
     .preset = true,
     .arrows = true,
     .clearAfterSave = true},
};

// A row with members changed, so the gas and water tables start from rows
// before them.
template <typename T, typename V, typename... More>
constexpr NumberField with(NumberField f, T NumberField::*member, V value, More... more)
{
    // The row comes in by value, so the table it was copied from keeps its own settings. The
    // members left unnamed carry over, which means a later edit to a base row also reaches the
    // tables derived from it. If the same member is named twice in one call, the later value wins.
    f.*member = value;
    // Each pass uses up one member and its value and hands the rest on: three pairs take three
    // passes. The test has to be constexpr, because with an empty rest the call with(f) matches no
    // overload and would not compile. A member given without a value is refused at compile time
    // for the same reason.
    if constexpr (sizeof...(more) > 0)
        return with(f, more...);
    else
        return f;
}

// The first five rows are the electricity rows in the same order. The price row gives up its
// button because SpeedButton1 belongs to the Zustandszahl field here. The meter row drops its
// required flag, while Zustandszahl and Brennwert carry it. The credit row keeps its supplier
// getter but is no longer preset from it. The last three rows go to the column beside the main
// one, and their captionSlot of 0 keeps the design captions.
constexpr NumberField kGasEntryFields[] = {
    with(with(kStromEntryFields[0], &NumberField::required, false), &NumberField::arrows, true),
    with(kStromEntryFields[1], &NumberField::supplierButton, nullptr),
    kStromEntryFields[2],
    kStromEntryFields[3],
    with(kStromEntryFields[4], &NumberField::preset, false),
    {.control = "CurrencyEdit6",
     .label = "Label20",
     .designCaption = "Zustandszahl",
     .formatRow = 6,
     .designDecimals = 6,
     .designFormat = ",0.000000;-,0.000000",
     .get = &BookRecord::stateNumber,
     .set = &BookRecord::setStateNumber,
     .required = true,
     .column = 1,
     .supplier = &SupplierDataRecord::stateNumber,
     .preset = true,
     .supplierButton = "SpeedButton1"},
    {.control = "CurrencyEdit7",
     .label = "Label18",
     .designCaption = "Brennwert",
     .formatRow = 7,
     .designDecimals = 4,
     .designFormat = ",0.0000;-,0.0000",
     .get = &BookRecord::calorificValue,
     .set = &BookRecord::setCalorificValue,
     .required = true,
     .column = 1,
     .supplier = &SupplierDataRecord::calorificValue,
     .preset = true,
     .supplierButton = "SpeedButton2"},
    {.control = "CurrencyEdit8",
     .label = "Label19",
     .designCaption = "Umrechnungsfaktor",
     .formatRow = 8,
     .designDecimals = 5,
     .designFormat = ",0.00000;-,0.00000",
     .get = &BookRecord::conversionFactor,
     .set = &BookRecord::setConversionFactor,
     .column = 1,
     .supplier = &SupplierDataRecord::conversionFactorOrFeedIn,
     .preset = true,
     .supplierButton = "SpeedButton3"},
};

// The meter keeps two places at least, so a reading such as 1234,5 can be
// corrected.
constexpr NumberField kStromChangeFields[] = {
    {.control = "CurrencyEdit1",
     .label = "Label5",
     .designCaption = "Zählerstand",
     .captionSlot = 4,
     .unitLabel = "Label12",
     .unit = FieldUnit::Meter,
     .formatRow = 1,
     .designDecimals = 0,
     .designFormat = ",0.;-,0.",
     .get = &BookRecord::reading,
     .set = &BookRecord::setReading,
     .meter = true,
     .handedDecimals = 4,
     .minDecimals = 2,
     .arrows = true},
    {.control = "CurrencyEdit2",
     .label = "Label6",
     .designCaption = "Preis per KW/h",
     .captionSlot = 5,
     .unitLabel = "Label10",
     .unit = FieldUnit::Currency,
     .formatRow = 2,
     .designDecimals = 4,
     .designFormat = ",0.0000;-,0.0000",
     .get = &BookRecord::price,
     .set = &BookRecord::setPrice,
     .supplier = &SupplierDataRecord::unitPrice,
     .supplierButton = "SpeedButton1",
     .handedDecimals = 4,
     .arrows = true},
    {.control = "CurrencyEdit4",
     .label = "Label7",
     .designCaption = "Abschlagsbetrag",
     .captionSlot = 6,
     .unitLabel = "Label11",
     .unit = FieldUnit::Currency,
     .formatRow = 3,
     .designFormat = ",0.00;-,0.00",
     .get = &BookRecord::instalment,
     .set = &BookRecord::setInstalment,
     .arrows = true},
    {.control = "CurrencyEdit5",
     .label = "Label8",
     .designCaption = "Grundpreis",
     .captionSlot = 7,
     .unitLabel = "Label17",
     .unit = FieldUnit::Currency,
     .formatRow = 4,
     .designFormat = ",0.00;-,0.00",
     .get = &BookRecord::baseFee,
     .set = &BookRecord::setBaseFee},
    {.control = "CurrencyEdit6",
     .label = "Label9",
     .designCaption = "Guthaben/Nachz.",
     .captionSlot = 8,
     .unitLabel = "Label21",
     .unit = FieldUnit::Currency,
     .formatRow = 5,
     .designFormat = ",0.00;-,0.00",
     .get = &BookRecord::creditOrBackPayment,
     .set = &BookRecord::setCreditOrBackPayment},
};

// As in the entry table, the price row loses SpeedButton1 to the Zustandszahl field. The three
// rows of the second column name neither a caption slot nor a format row, so their design captions
// and design formats stay. The conversion factor is handed over as its shortest text (-1) instead
// of with a fixed number of places.
constexpr NumberField kGasChangeFields[] = {
    kStromChangeFields[0],
    with(kStromChangeFields[1], &NumberField::supplierButton, nullptr),
    kStromChangeFields[2],
    with(kStromChangeFields[3], &NumberField::arrows, true),
    with(kStromChangeFields[4], &NumberField::arrows, true),
    {.control = "CurrencyEdit3",
     .label = "Label23",
     .designCaption = "Zustandszahl",
     .designDecimals = 5,
     .designFormat = ",0.000000;-,0.000000",
     .get = &BookRecord::stateNumber,
     .set = &BookRecord::setStateNumber,
     .column = 1,
     .supplier = &SupplierDataRecord::stateNumber,
     .supplierButton = "SpeedButton1",
     .handedDecimals = 4,
     .arrows = true},
    {.control = "CurrencyEdit8",
     .label = "Label22",
     .designCaption = "Brennwert",
     .designDecimals = 4,
     .designFormat = ",0.0000;-,0.0000",
     .get = &BookRecord::calorificValue,
     .set = &BookRecord::setCalorificValue,
     .column = 1,
     .supplier = &SupplierDataRecord::calorificValue,
     .supplierButton = "SpeedButton2",
     .handedDecimals = 4},
    {.control = "CurrencyEdit7",
     .label = "Label20",
     .designCaption = "Umrechnungsfaktor",
     .designDecimals = 5,
     .designFormat = ",0.00000;-,0.00000",
     .get = &BookRecord::conversionFactor,
     .set = &BookRecord::setConversionFactor,
     .column = 1,
     .supplier = &SupplierDataRecord::conversionFactorOrFeedIn,
     .supplierButton = "SpeedButton3",
     .handedDecimals = -1},
};

// A water row: money in the main column unless `side`.
constexpr NumberField waterField(const char *control, const char *label, const char *caption, int slot,
                                 const char *unitLabel, FieldUnit unit, int row, int places,
                                 double (BookRecord::*get)() const, void (BookRecord::*set)(double), int column)
{
    // Flags that have no parameter here, such as meter, required, preset and derived, start at
    // their defaults. The tables switch them on per row through with().
    NumberField f;
    f.control = control;
    f.label = label;
    f.designCaption = caption;
    f.captionSlot = slot;
    f.unitLabel = unitLabel;
    f.unit = unit;
    f.formatRow = row;
    f.designDecimals = places;
    // Just 4 and 5 places have a format of their own; any other count, 0 included, gets the
    // two-place format. Helpers that need a format without places therefore have to set
    // designFormat again after calling this one.
    f.designFormat = places == 4 ? ",0.0000;-,0.0000" : places == 5 ? ",0.00000;-,0.00000" : ",0.00;-,0.00";
    f.get = get;
    f.set = set;
    f.column = column;
    // The member's default is 2, which would shorten the finer fields before they are shown: an
    // area of 12.34567 has to be handed over with 5 places to keep its digits, a fee with 4.
    f.handedDecimals = places;
    return f;
}

using F = NumberField;
constexpr auto kMoney = FieldUnit::Currency;

// The change table picks these rows by index, 0 to 11, so a row inserted or moved here must be
// followed there. Water reuses supplier getters named for gas: calorificValue presets the
// waste-water fee, conversionFactorOrFeedIn the price per area and stateNumber the area. The four
// derived rows have no supplier value, since they are computed from the others. Format row 7 is
// not used by this table.
constexpr NumberField kWasserEntryFields[] = {
    with(waterField("CurrencyEdit3", "Label4", "Zählerstand", 4, "Label11", FieldUnit::Meter, 1, 2,
                    &BookRecord::reading, &BookRecord::setReading, 0),
         &F::meter, true, &F::required, true, &F::arrows, true),
    with(waterField("CurrencyEdit9", "Verbrauch", "Verbrauch", 0, "Label17", FieldUnit::Meter, 2, 2,
                    &BookRecord::waterConsumption, &BookRecord::setWaterConsumption, 0),
         &F::derived, true),
    with(waterField("CurrencyEdit10", "Label33", "€/m³ Frischwasser", 0, "Label32", kMoney, 3, 2, &BookRecord::price,
                    &BookRecord::setPrice, 0),
         &F::supplier, &SupplierDataRecord::unitPrice, &F::preset, true),
    with(waterField("CurrencyEdit2", "Label6", "Abschlagsbetrag", 6, "Label10", kMoney, 4, 2, &BookRecord::instalment,
                    &BookRecord::setInstalment, 0),
         &F::supplier, &SupplierDataRecord::instalment, &F::preset, true, &F::arrows, true),
    with(waterField("CurrencyEdit4", "Label7", "Grundpreis", 7, "Label13", kMoney, 5, 2, &BookRecord::baseFee,
                    &BookRecord::setBaseFee, 0),
         &F::supplier, &SupplierDataRecord::baseFee, &F::preset, true, &F::arrows, true),
    with(waterField("CurrencyEdit5", "Label8", "Guthaben/Nachz.", 8, "Label16", kMoney, 6, 2,
                    &BookRecord::creditOrBackPayment, &BookRecord::setCreditOrBackPayment, 0),
         &F::arrows, true, &F::clearAfterSave, true),
    with(waterField("CurrencyEdit1", "Label5", "€/m³ Schmutzwasser", 23, "Label28", kMoney, 8, 4,
                    &BookRecord::wasteWaterFee, &BookRecord::setWasteWaterFee, 1),
         &F::supplier, &SupplierDataRecord::calorificValue, &F::preset, true, &F::required, true, &F::arrows, true),
    with(waterField("CurrencyEdit6", "Label20", "Sum. Schmutzwasser", 24, "Label27", kMoney, 9, 2,
                    &BookRecord::wasteWaterSum, &BookRecord::setWasteWaterSum, 1),
         &F::derived, true),
    with(waterField("CurrencyEdit7", "Label19", "€/m² Niederschlagsfläche", 25, "Label29", kMoney, 10, 2,
                    &BookRecord::areaPrice, &BookRecord::setAreaPrice, 1),
         &F::supplier, &SupplierDataRecord::conversionFactorOrFeedIn, &F::preset, true),
    with(waterField("CurrencyEdit8", "Label18", "m² Niederschlagsfl.", 26, "Label30", FieldUnit::None, 11, 5,
                    &BookRecord::area, &BookRecord::setArea, 1),
         &F::supplier, &SupplierDataRecord::stateNumber, &F::preset, true, &F::unitText, "m²"),
    with(waterField("CurrencyEdit11", "Label25", "Sum. Niederschlagsfl.", 27, "Label26", kMoney, 12, 2,
                    &BookRecord::areaCharge, &BookRecord::setAreaCharge, 1),
         &F::derived, true),
    with(waterField("CurrencyEdit12", "Label23", "Sum. Abwasser", 28, "Label24", kMoney, 13, 2,
                    &BookRecord::wasteWaterTotal, &BookRecord::setWasteWaterTotal, 1),
         &F::derived, true),
};

// The change window shows the same fields under other names; the speed
// buttons put the supplier's value in, 0 included.
constexpr NumberField kWasserChangeFields[] = {
    with(kWasserEntryFields[0], &F::control, "CurrencyEdit1", &F::label, "Label5", &F::unitLabel, "Label12",
         &F::required, false, &F::handedDecimals, 4, &F::minDecimals, 2),
    with(kWasserEntryFields[1], &F::control, "CurrencyEdit10", &F::unitLabel, "Label36", &F::pickedConsumption, true),
    with(kWasserEntryFields[2], &F::control, "CurrencyEdit2", &F::label, "Label6", &F::captionSlot, 29, &F::unitLabel,
         "Label10", &F::designDecimals, 4, &F::designFormat, ",0.0000;-,0.0000", &F::handedDecimals, 4, &F::preset,
         false, &F::supplierButton, "SpeedButton4", &F::supplierEvenZero, true, &F::arrows, true),
    with(kWasserEntryFields[3], &F::control, "CurrencyEdit4", &F::label, "Label7", &F::captionSlot, 0, &F::unitLabel,
         "Label11", &F::preset, false),
    with(kWasserEntryFields[4], &F::control, "CurrencyEdit5", &F::label, "Label8", &F::captionSlot, 0, &F::unitLabel,
         "Label17", &F::preset, false, &F::arrows, false),
    with(kWasserEntryFields[5], &F::control, "CurrencyEdit6", &F::label, "Label9", &F::captionSlot, 0, &F::unitLabel,
         "Label21", &F::arrows, false),
    with(kWasserEntryFields[6], &F::control, "CurrencyEdit9", &F::label, "Label35", &F::preset, false, &F::required,
         false, &F::supplierButton, "SpeedButton1", &F::supplierEvenZero, true),
    with(kWasserEntryFields[7], &F::control, "CurrencyEdit3", &F::label, "Label34"),
    with(kWasserEntryFields[8], &F::label, "Label32", &F::preset, false, &F::supplierButton, "SpeedButton2",
         &F::supplierEvenZero, true),
    with(kWasserEntryFields[9], &F::label, "Label33", &F::preset, false, &F::supplierButton, "SpeedButton3",
         &F::supplierEvenZero, true, &F::unitText, " m²"),
    kWasserEntryFields[10],
    kWasserEntryFields[11],
};

// Photovoltaics: three meters in kWh, the two tariffs beside them; like the
// price of the other media, the tariffs stay for the next month after a save.
constexpr NumberField pvField(const char *control, const char *label, int slot, const char *unitLabel, int row,
                              int places, double (BookRecord::*get)() const, void (BookRecord::*set)(double))
{
    // The caption is left empty because each photovoltaic row sets its own designCaption through
    // with(). The column is 0 here, and the two tariff rows move themselves to column 1.
    NumberField f = waterField(control, label, "", slot, unitLabel, FieldUnit::None, row, places, get, set, 0);
    // This replaces the format waterField chose, which would show a whole-number meter (places 0)
    // with two decimals.
    f.designFormat = places == 4 ? ",0.0000;-,0.0000" : places == 0 ? ",0.;-,0." : ",0.00;-,0.00";
    // The kWh text is the default for the meters. A tariff row has to clear unitText and set a
    // currency unit as well, since it is a price and not a reading.
    f.unitText = " kWh";
    f.arrows = true;
    return f;
}

// The flags decide what the next month starts with: the yield meter keeps its text after a save,
// the feed-in and grid meters are emptied, and the tariffs have neither flag. The yield and
// feed-in meters take whole numbers only, while the grid meter has two places. The feed-in tariff
// is preset from conversionFactorOrFeedIn, the grid cost from unitPrice.
constexpr NumberField kPvEntryFields[] = {
    with(
        pvField("CurrencyEdit1", "Label4", 4, "Label12", 1, 0, &BookRecord::yieldReading, &BookRecord::setYieldReading),
        &F::designCaption, "Zähler Ertrag", &F::whole, true, &F::required, true, &F::meter, true, &F::keepAfterSave,
        true),
    with(pvField("CurrencyEdit2", "Label5", 5, "Label66", 2, 0, &BookRecord::feedInReading,
                 &BookRecord::setFeedInReading),
         &F::designCaption, "2.8.0 Zähler Einspeisung", &F::whole, true, &F::clearAfterSave, true),
    with(
        pvField("CurrencyEdit3", "Label6", 6, "Label77", 3, 4, &BookRecord::feedInTariff, &BookRecord::setFeedInTariff),
        &F::designCaption, "Vergütung", &F::unit, kMoney, &F::unitText, nullptr, &F::column, 1, &F::supplier,
        &SupplierDataRecord::conversionFactorOrFeedIn, &F::preset, true, &F::supplierButton, "SpeedButton1"),
    with(pvField("CurrencyEdit4", "Label7", 7, "Label88", 4, 2, &BookRecord::gridReading, &BookRecord::setGridReading),
         &F::designCaption, "1.8.0 Zähler Netz", &F::clearAfterSave, true),
    with(pvField("CurrencyEdit5", "Label8", 8, "Label18", 5, 4, &BookRecord::gridCostPerKwh,
                 &BookRecord::setGridCostPerKwh),
         &F::designCaption, "Kosten Netz", &F::unit, kMoney, &F::unitText, nullptr, &F::column, 1, &F::supplier,
         &SupplierDataRecord::unitPrice, &F::preset, true, &F::supplierButton, "SpeedButton2"),
};

// The rows build on the entry rows by index. The yield meter drops its whole-number rule and is
// handed over with 2 places instead of 0, so a stored fraction is not cut off at that step; the
// feed-in meter keeps both as they were. The two supplier buttons trade places: SpeedButton2
// serves the feed-in tariff here and SpeedButton1 the grid cost, the reverse of the entry window.
constexpr NumberField kPvChangeFields[] = {
    with(kPvEntryFields[0], &F::unitLabel, "Label110", &F::unitText, "kWh", &F::whole, false, &F::required, false,
         &F::meter, false, &F::handedDecimals, 2),
    with(kPvEntryFields[1], &F::unitLabel, "Label100", &F::unitText, "kWh"),
    with(kPvEntryFields[2], &F::unitLabel, "Label25", &F::preset, false, &F::supplierButton, "SpeedButton2"),
    with(kPvEntryFields[3], &F::unitLabel, "Label12", &F::arrows, false),
    with(kPvEntryFields[4], &F::unitLabel, "Label17", &F::preset, false, &F::supplierButton, "SpeedButton1", &F::arrows,
         false),
};

// Caption slot 9 is free for the first text because these windows show no supplier box, whose
// label has slot 9 by default. The second text takes slot 10, the default of the note label, so
// usePvRows moves the note to slot 11.
constexpr TextRow kPvEntryTexts[] = {
    {"Edit4", "Label9", "Sonstiges 1", 9, "ListBox3", &BookRecord::other1, &BookRecord::setOther1,
     &kz::datafiles::BookPickLists::pvOther1},
    {"Edit5", "Label10", "Sonstiges 2", 10, "ListBox4", &BookRecord::other2, &BookRecord::setOther2,
     &kz::datafiles::BookPickLists::pvOther2},
};
// The first text sits in Edit3 because Edit4 holds the initial reading in a change window. The
// second row has the same control names in both windows and is shared, so an edit to it in the
// entry table applies here too.
constexpr TextRow kPvChangeTexts[] = {
    {"Edit3", "Label9", "Sonstiges 1", 9, "ListBox3", &BookRecord::other1, &BookRecord::setOther1,
     &kz::datafiles::BookPickLists::pvOther1},
    kPvEntryTexts[1],
};

// These two rows cover the feed-in and grid meters. The initial reading of the yield meter is not
// among them: it goes through initialTextGet and initialTextSet of the config.
constexpr InitialText kPvEntryInitials[] = {
    {"Edit7", "Label80", "Anfangszählerstand Zähler Einspeisung", "Label16", "Button12", &BookRecord::initialFeedInText,
     &BookRecord::setInitialFeedInText},
    {"Edit8", "Label70", "Anfangszählerstand Zähler Netz", "Label22", "Button13", &BookRecord::initialGridText,
     &BookRecord::setInitialGridText},
};
// Only the caption labels differ from the entry table. There Label66 and Label77 are the unit
// labels of number fields; here those fields use other unit labels, which leaves both names free.
constexpr InitialText kPvChangeInitials[] = {
    {"Edit7", "Label66", "Anfangszählerstand Zähler Einspeisung", "Label16", "Button12", &BookRecord::initialFeedInText,
     &BookRecord::setInitialFeedInText},
    {"Edit8", "Label77", "Anfangszählerstand Zähler Netz", "Label22", "Button13", &BookRecord::initialGridText,
     &BookRecord::setInitialGridText},
};

// Heating oil and pellets: amount, price, purchase and stock in one column.
constexpr NumberField stockField(const char *control, const char *label, const char *caption, int slot,
                                 const char *unitLabel, FieldUnit unit, int row, int places,
                                 double (BookRecord::*get)() const, void (BookRecord::*set)(double))
{
    // The last argument puts every stock field in the main column.
    NumberField f = waterField(control, label, caption, slot, unitLabel, unit, row, places, get, set, 0);
    // As with the photovoltaic meters, the format is set again for fields without places: a
    // purchase of 1500 would otherwise carry two decimals.
    f.designFormat = places == 0 ? ",0.;-,0." : ",0.00;-,0.00";
    f.arrows = true;
    // This overrides the places waterField filled in. With -1 the stored value is handed over as
    // its shortest text, so the digits it has do not depend on the design places of the field.
    f.handedDecimals = -1;
    return f;
}

// The amount is shown with two places but holds a whole number: "12,00" is accepted, "12,50" is
// refused. Amount, purchase and purchase cost are emptied after a save because they belong to one
// record, while price and current stock keep their text. Only the price has a supplier value,
// taken over with SpeedButton2.
constexpr NumberField kPHEntryFields[] = {
    with(stockField("CurrencyEdit3", "Label4", "Menge", 0, "Label11", FieldUnit::StockAmount, 1, 2, &BookRecord::amount,
                    &BookRecord::setAmount),
         &F::whole, true, &F::required, true, &F::clearAfterSave, true),
    with(stockField("CurrencyEdit1", "Label5", "Preis per Kg", 5, "Label17", kMoney, 2, 2, &BookRecord::pricePerUnit,
                    &BookRecord::setPricePerUnit),
         &F::supplier, &SupplierDataRecord::unitPrice, &F::preset, true, &F::supplierButton, "SpeedButton2"),
    with(stockField("CurrencyEdit2", "Label6", "Menge Einkauf", 6, "Label10", FieldUnit::StockPurchase, 3, 0,
                    &BookRecord::purchasedAmount, &BookRecord::setPurchasedAmount),
         &F::whole, true, &F::clearAfterSave, true),
    with(stockField("CurrencyEdit4", "Label12", "Kosten Einkauf", 7, "Label13", kMoney, 4, 2, &BookRecord::purchaseCost,
                    &BookRecord::setPurchaseCost),
         &F::clearAfterSave, true),
    with(stockField("CurrencyEdit5", "Label8", "Aktueller Bestand", 10, "Label16", FieldUnit::StockCurrent, 5, 0,
                    &BookRecord::currentStock, &BookRecord::setCurrentStock),
         &F::whole, true, &F::arrows, false),
};

// The labels are numbered differently in this window, so the rows are renamed one by one. The cost
// row also gives up its caption slot and keeps the design caption, and the stock row is captioned
// "Lagerbestand" unless slot 10 supplies a text. The amount is no longer required, since that flag
// concerns entry saves.
constexpr NumberField kPHChangeFields[] = {
    with(kPHEntryFields[0], &F::unitLabel, "Label12", &F::required, false, &F::clearAfterSave, false),
    with(kPHEntryFields[1], &F::unitLabel, "Label10"),
    with(kPHEntryFields[2], &F::label, "Label7", &F::unitLabel, "Label11", &F::clearAfterSave, false),
    with(kPHEntryFields[3], &F::label, "Label16", &F::captionSlot, 0, &F::unitLabel, "Label21", &F::clearAfterSave,
         false),
    with(kPHEntryFields[4], &F::label, "Label9", &F::designCaption, "Lagerbestand", &F::unitLabel, "Label17"),
};

// The last value marks the row as a date, which limits the text to "dd.mm.yyyy" or nothing. A date
// has no pick list, so both the list box and the list are null.
constexpr TextRow kPHEntryTexts[] = {
    {"RzDateTimeEdit1", "Label7", "Datum", 8, nullptr, &BookRecord::purchaseDate, &BookRecord::setPurchaseDate, nullptr,
     true},
};
// Only the label differs from the entry row: Label7 names the purchased amount in this window, so
// the date uses Label8. In the entry window it is the other way round, with Label8 at the current
// stock.
constexpr TextRow kPHChangeTexts[] = {
    {"RzDateTimeEdit1", "Label8", "Datum", 8, nullptr, &BookRecord::purchaseDate, &BookRecord::setPurchaseDate, nullptr,
     true},
};

// Builds the settings the entry windows share; each window's function then overrides what is
// different. The config keeps only a view of `fields` and pointers to the names, so they must
// outlive it. The tables above and string literals do, a local array would not.
RecordWindowConfig entryConfig(const char *className, const char *formName, int width, int height, MediumFamily family,
                               std::span<const NumberField> fields, DisplaySection section, Medium displayMedium,
                               int helpContext)
{
    // Members not named here take the defaults from the struct, for instance note slot 10,
    // supplier slot 9 and no derive hook. The initialisers have to stay in the order in which the
    // struct declares its members, or the code does not compile.
    return {.kind = WindowKind::Entry,
            .className = className,
            .formName = formName,
            .clientWidth = width,
            .clientHeight = height,
            .family = family,
            .fields = fields,
            .section = section,
            .displayMedium = displayMedium,
            .helpContext = helpContext,
            .required = RequiredFields::MonthAndReading,
            .factorFromSupplier = false,
            .supplierFromDialog = false,
            .warnWithoutFactor = false,
            .bookOrMedium = "ComboBox1",
            .bookOrMediumLabel = "Label1",
            .monthLabel = "Label2",
            .yearLabel = "Label3",
            .provider = "ComboBox2",
            .providerLabel = "Label12",
            .noteLabel = "Label9",
            .initialEdit = "Edit1",
            .initialLabel = "Label14",
            .initialUnit = "Label15",
            .initialButton = "Button4",
            .explanationLabel = "Label18",
            .listGroup = "GroupBox1",
            .configureButton = "Button5",
            .sideHeader1 = nullptr,
            .sideHeader1Text = nullptr,
            .sideHeader2 = nullptr,
            .sideHeader2Text = nullptr,
            .notes = &BookPickLists::commentsByThreshold,
            .spacedCubicMetre = false,
            .askBeforeUnusual = true};
}

// Produces a change window by starting from the entry settings and replacing what differs. A new
// default in entryConfig therefore reaches the change windows too, unless it is overridden below.
RecordWindowConfig changeConfig(const char *className, const char *formName, int width, int height, MediumFamily family,
                                std::span<const NumberField> fields, DisplaySection section, Medium displayMedium,
                                int helpContext)
{
    RecordWindowConfig s =
        entryConfig(className, formName, width, height, family, fields, section, displayMedium, helpContext);
    // Without this line the window would still count as an entry window, because the copy comes
    // from entryConfig.
    s.kind = WindowKind::Change;
    // Edit1 shows the medium in a change window, whereas in an entry window it holds the initial
    // reading. That is why initialEdit moves to Edit4 below; the two must not name the same
    // control.
    s.bookOrMedium = "Edit1";
    s.bookOrMediumLabel = "Label2";
    s.monthLabel = "Label3";
    s.yearLabel = "Label4";
    // ComboBox1 is the book box of an entry window. A change window shows the medium in an edit
    // field, which leaves that name to the supplier box.
    s.provider = "ComboBox1";
    s.providerLabel = "Label16";
    s.noteLabel = "Label88";
    s.initialEdit = "Edit4";
    s.initialLabel = "Label18";
    s.initialUnit = "Label19";
    s.initialButton = "Button9";
    s.explanationLabel = "Label20";
    s.listGroup = "GroupBox3";
    s.configureButton = "Button10";
    // The notes come from another pick list than in the entry windows. The photovoltaic and the
    // oil and pellet windows set the list again afterwards.
    s.notes = &BookPickLists::commentsNonEmpty;
    s.spacedCubicMetre = true;
    return s;
}


// Read together, the two texts label the second column with the formula "Zustandszahl x Brennwert
// = Umrechnungsfaktor". The label names are parameters because the entry and change windows number
// them differently. Nothing is computed here, and no derive hook is set.
void useGasColumn(RecordWindowConfig &s, const char *header1, const char *header2)
{
    s.sideHeader1 = header1;
    s.sideHeader1Text = "Zustandszahl x Brennwert =";
    s.sideHeader2 = header2;
    s.sideHeader2Text = "Umrechnungsfaktor";
}

} // namespace

// Like the functions after it, this one builds its config once, on the first call, and hands out a
// reference that stays valid until the program ends. Callers can keep the reference and compare
// addresses, and C++ makes the first call safe to run from several threads.
const RecordWindowConfig &teingStromConfig()
{
    // The lambda lets the config be changed step by step and still end up const.
    static const RecordWindowConfig config = [] {
        RecordWindowConfig s =
            entryConfig("Teing_strom", "eing_strom", 587, 457, MediumFamily::Electricity, kStromEntryFields,
                        DisplaySection::ElectricityHeating, Medium::Electricity, 200);
        // The electricity table has no field for the conversion factor, so an entry takes it from
        // the supplier data. Gas leaves this off because its window has a field for the factor.
        s.factorFromSupplier = true;
        // Electricity entries offer the notes in sorted order, unlike the list set by entryConfig.
        s.notes = &BookPickLists::commentsByThresholdSorted;
        return s;
    }();
    return config;
}

const RecordWindowConfig &teingGasConfig()
{
    static const RecordWindowConfig config = [] {
        RecordWindowConfig s = entryConfig("Teing_gas", "eing_gas", 631, 436, MediumFamily::Gas, kGasEntryFields,
                                           DisplaySection::Gas, Medium::Gas, 202);
        // Replaces the default check for month and reading, because a gas entry also depends on
        // the values in the second column.
        s.required = RequiredFields::GasValues;
        s.supplierFromDialog = true;
        // The factor field is preset from the supplier data, so a missing factor is reported while
        // the window is being prepared.
        s.warnWithoutFactor = true;
        // Label18, the default for this hint, is the caption of the Brennwert field in the gas
        // entry window.
        s.explanationLabel = "Label23";
        useGasColumn(s, "Label21", "Label22");
        return s;
    }();
    return config;
}

// The settings of changeConfig fit electricity without any override, so there is no step-by-step
// construction here.
const RecordWindowConfig &taendSwConfig()
{
    static const RecordWindowConfig config =
        changeConfig("Taend_s_w", "aend_s_w", 596, 501, MediumFamily::Electricity, kStromChangeFields,
                     DisplaySection::ElectricityHeating, Medium::Electricity, 1050);
    return config;
}

const RecordWindowConfig &taendGasConfig()
{
    static const RecordWindowConfig config = [] {
        RecordWindowConfig s = changeConfig("Taend_gas", "aend_gas", 614, 492, MediumFamily::Gas, kGasChangeFields,
                                            DisplaySection::Gas, Medium::Gas, 202);
        s.provider = "ComboBox2";
        // Label20, the change windows' default, captions the Umrechnungsfaktor field here, so the
        // hint needs another label.
        s.explanationLabel = "Label26";
        s.configureButton = "Button11";
        useGasColumn(s, "Label24", "Label25");
        return s;
    }();
    return config;
}

namespace {

// The three labels spell out how the waste-water sum comes about: consumption of fresh water times
// the price per m³. The label names are passed in because they differ between the two windows.
void useWaterColumn(RecordWindowConfig &s, const char *header1, const char *header2, const char *header3)
{
    s.sideHeader1 = header1;
    s.sideHeader1Text = "Verbrauch Frischwasser x";
    s.sideHeader2 = header2;
    s.sideHeader2Text = "€/m³ Schmutzwasser =";
    s.sideHeader3 = header3;
    s.sideHeader3Text = " Schmutzwasser";
    // Both water windows use the same hook. It receives the config as an argument and names its
    // results by field index, so it does not depend on the control names, which differ between the
    // windows.
    s.derive = deriveWaterAmounts;
}

} // namespace

const RecordWindowConfig &teingWasserConfig()
{
    static const RecordWindowConfig config = [] {
        RecordWindowConfig s = entryConfig("Teing_wasser", "eing_wasser", 665, 471, MediumFamily::Water,
                                           kWasserEntryFields, DisplaySection::Water, Medium::Water, 202);
        s.required = RequiredFields::WaterValues;
        // Label18 already captions the area field in this window, so the initial-reading hint
        // moves to Label34.
        s.explanationLabel = "Label34";
        useWaterColumn(s, "Label21", "Label31", "Label22");
        return s;
    }();
    return config;
}

const RecordWindowConfig &taendWasserConfig()
{
    static const RecordWindowConfig config = [] {
        // In the change table the area price and the area are captioned by Label32 and Label33,
        // because changeConfig gives Label19 and Label18 to the initial reading.
        RecordWindowConfig s = changeConfig("Taend_wasser", "aend_wasser", 728, 544, MediumFamily::Water,
                                            kWasserChangeFields, DisplaySection::Water, Medium::Water, 1050);
        // The default Label20 becomes the first header of the waste-water column on the next line,
        // so the hint must not keep it.
        s.explanationLabel = "Label37";
        useWaterColumn(s, "Label20", "Label31", "Label22");
        return s;
    }();
    return config;
}

namespace {

// Applies what both photovoltaic windows share. It has to run after entryConfig or changeConfig,
// whose label names, note list and slots it overwrites.
void usePvRows(RecordWindowConfig &s)
{
    // Month and year trade labels compared with an entry window, in step with the year standing
    // first. In the change window this also frees Label4, which captions the yield meter.
    s.monthLabel = "Label3";
    s.yearLabel = "Label2";
    s.yearFirst = true;
    s.provider = "Anbieter"; // no supplier box: the free texts stand there
    s.providerLabel = "AnbieterLabel";
    s.noteLabel = "Label11";
    s.noteSlot = 11;
    // With these two set, the first initial reading is read from and written to a text member of
    // the record. The windows of the other families leave both null.
    s.initialTextGet = &BookRecord::initialYieldText;
    s.initialTextSet = &BookRecord::setInitialYieldText;
    s.supplierReread = true;
    s.initialUnitText = " kWh";
    // This switches off the supplier box and with it the need for caption slot 9, which the first
    // free text uses.
    s.providerRow = false;
    // For the entry window this repeats the default. For the change window it replaces the list of
    // non-empty comments.
    s.notes = &BookPickLists::commentsByThreshold;
}

} // namespace

const RecordWindowConfig &teingPvConfig()
{
    static const RecordWindowConfig config = [] {
        RecordWindowConfig s = entryConfig("Teing_pv", "eing_pv", 684, 481, MediumFamily::Photovoltaics, kPvEntryFields,
                                           DisplaySection::Photovoltaics, Medium::Photovoltaics, 200);
        usePvRows(s);
        s.required = RequiredFields::MonthAndYield;
        // The default Label18 is the unit label of the grid cost in this window.
        s.explanationLabel = "Label17";
        s.moreInitials = kPvEntryInitials;
        s.textRows = kPvEntryTexts;
        // Shorter than the general limit of 200. The photovoltaic change window keeps the general
        // limit, so a note of 180 characters fits there but cannot be typed here.
        s.noteLimit = 150;
        // An entry save writes this number into Reserved1 of the new record. The change window
        // leaves it at 0, so no version is stamped from there.
        s.dataVersion = 703;
        return s;
    }();
    return config;
}

const RecordWindowConfig &taendPvConfig()
{
    static const RecordWindowConfig config = [] {
        RecordWindowConfig s =
            changeConfig("Taend_pv", "aend_pv", 668, 536, MediumFamily::Photovoltaics, kPvChangeFields,
                         DisplaySection::Photovoltaics, Medium::Photovoltaics, 1050);
        usePvRows(s);
        // The default Label2 now captions the year, set by usePvRows, so the medium takes Label1.
        s.bookOrMediumLabel = "Label1";
        s.moreInitials = kPvChangeInitials;
        s.textRows = kPvChangeTexts;
        // The other change windows keep the default and show the record table again after a save.
        s.tableAfterSave = false;
        return s;
    }();
    return config;
}

namespace {

// Applies what the oil and pellet windows share. The slots shift because the note takes 9 and the
// current stock already uses 10, which leaves 11 for the supplier label. The initial value is a
// stock and not a meter reading, hence its own caption and hint.
void usePHRows(RecordWindowConfig &s)
{
    s.providerSlot = 11;
    s.noteSlot = 9;
    s.initialCaption = "Lagerbestand";
    s.explanationText = "Hier nur bei dem ersten Datensatz einschalten.";
    s.notes = &BookPickLists::commentsByThreshold;
}

} // namespace

const RecordWindowConfig &teingPHConfig()
{
    static const RecordWindowConfig config = [] {
        // The window serves the whole oil and pellet family but reads its display settings from
        // the pellet file.
        RecordWindowConfig s = entryConfig("Teing_P_H", "eing_P_H", 600, 476, MediumFamily::OilPellet, kPHEntryFields,
                                           DisplaySection::OilPellet, Medium::Pellet, 200);
        usePHRows(s);
        s.required = RequiredFields::MonthAndAmount;
        // The default Label12 captions the purchase cost here, so the supplier label becomes
        // Label18. That name was the default for the hint, which moves on to Label19.
        s.providerLabel = "Label18";
        // Overrides the 11 set by usePHRows, so it has to come after that call. With 0 the
        // supplier label keeps its design caption.
        s.providerSlot = 0;
        s.noteLabel = "Label9";
        s.explanationLabel = "Label19";
        s.textRows = kPHEntryTexts;
        // The only window here that leaves the main window usable while it is open.
        s.modeless = true;
        return s;
    }();
    return config;
}

const RecordWindowConfig &taendPHConfig()
{
    static const RecordWindowConfig config = [] {
        RecordWindowConfig s = changeConfig("Taend_p_h", "aend_p_h", 600, 530, MediumFamily::OilPellet, kPHChangeFields,
                                            DisplaySection::OilPellet, Medium::Pellet, 1050);
        usePHRows(s);
        // Label4 captions the amount in this window, so medium, month and year each use a label
        // one number lower than changeConfig gives them.
        s.bookOrMediumLabel = "Label1";
        s.monthLabel = "Label2";
        s.yearLabel = "Label3";
        s.provider = "ComboBox2";
        // Label16 captions the purchase cost here. The supplier label takes Label20 instead, which
        // in turn pushes the hint to Label22.
        s.providerLabel = "Label20";
        s.noteLabel = "Label6";
        // Much shorter than the 200 characters of the matching entry window, so a longer note can
        // be entered there than can be typed here.
        s.noteLimit = 40;
        s.explanationLabel = "Label22";
        s.textRows = kPHChangeTexts;
        return s;
    }();
    return config;
}

// Finds a field by the record member it shows, which works across windows whose control names
// differ. The result indexes config.fields, and RecordTexts::numbers has the same order. The
// conversion factor gives 7 in both gas windows and -1 in the electricity windows, which have no
// such field, so callers must test for -1 before using it.
int fieldIndex(const RecordWindowConfig &config, double (BookRecord::*get)() const)
{
    for (std::size_t i = 0; i < config.fields.size(); ++i)
        if (config.fields[i].get == get)
            return int(i);
    return -1;
}

// A control name has meaning only within its own window: "CurrencyEdit1" gives 1 in the
// electricity entry window, the price, but 0 in the change window, the meter. The names are
// compared as text and with case, because equal literals need not share an address. If a name
// occurred twice, the first row would win.
int fieldIndex(const RecordWindowConfig &config, const char *control)
{
    for (std::size_t i = 0; i < config.fields.size(); ++i)
        if (qstrcmp(config.fields[i].control, control) == 0)
            return int(i);
    return -1;
}

} // namespace kz::records
