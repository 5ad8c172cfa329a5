// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/entry_logic.h"

#include "calculation/period_engine.h"
#include "platform/field_text.h"
#include "platform/german_format.h"
#include "platform/record_file.h"

#include <cmath>
#include <limits>

using kz::datafiles::DisplaySection;
using kz::datafiles::Medium;

namespace kz::records {

using kz::datafiles::BookPickLists;

const QString kMissingCaptionsMessage = QStringLiteral("        Bei Ihnen fehlen wahrscheinlich einige "
                                                       "Eingabefeldbezeichnungen.          \n"
                                                       "  Wählen Sie im Menüpunkt >Sonstiges< "
                                                       "\"Eingabefeldbezeichnung Kolvanderig\"     \n"
                                                       "  ergänzen Sie fehlende Eingabefelder oder klicken Sie auf "
                                                       "Grundeinstellung.    \n"
                                                       "                           Lesen Sie bei Bedarf die "
                                                       "entsprechende Hilfe.        \n");
const QString kNoSupplierDataMessage =
    QStringLiteral("  Für dieses Kolvanderigbuch sind keine Stammdaten vorhanden.  \n"
                   "  Bitte geben Sie im Menüpunkt >Stammdaten Energie<   \n"
                   "  die Daten Ihres Energieversorgers ein und speichern Sie sie.  \n");
const QString kGasFactorZeroMessage =
    QStringLiteral("  Bitte geben Sie im Menüpunkt >Stammdaten Energie<        \n"
                   "  die Daten für die Zustandszahl und den Brennwert oder.\n"
                   "  den Umrechnungsfaktor ein. Diese Daten müssen mit   \n"
                   "  gespeichert werden, um Ihre Daten berechnen zu können.       \n");
const QString kMonthAndReadingMessage = QStringLiteral(" Zum speichern der Daten muss mindestens ein Monat   \n"
                                                       "       und der Zählerstand eingegeben werden. \n");
const QString kGasValuesMessage = QStringLiteral("     Zum speichern der Gas Daten muss im Menüpunkt       \n"
                                                 " <SONSTGES> -Stammdaten Energie- der Umrechnungsfaktor   \n"
                                                 "      laut Ihres Energieunternehmens eingegeben werden. \n");
const QString kMonthAndAmountMessage = QStringLiteral(" Zum speichern der Daten muss mindestens ein Monat   \n"
                                                      "   und die verbrauchte Menge eingegeben werden. \n");
const QString kMonthAndYieldMessage = QStringLiteral(" Zum speichern der Daten muss mindestens ein Monat   \n"
                                                     "       und der Ertrag eingegeben werden. \n");
const QString kChooseMonthMessage = QStringLiteral("  Es muss ein Monat ausgewählt werden. \n");
const QString kSaveChangesQuestion = QStringLiteral("Änderungen speichern?");
const QString kDeleteQuestion = QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ??");
const QString kWaterValuesMessage =
    QStringLiteral("       Zum speichern der Wasser Daten müssen im Menüpunkt       \n"
                   " <SONSTGES> -Stammdaten Energie- die Kosten für Frischwasser  \n"
                   " und Schmutzwasser Ihres Energieunternehmens eingegeben werden. \n");
const QString kWaterPricesMessage = QStringLiteral("  Bitte geben Sie im Menüpunkt >Stammdaten Energie<   \n"
                                                   "  die Gebührensätze für Frischwasser und Abwasser ein.\n"
                                                   "  Diese Daten müssen mit gespeichert werden,um Ihre   \n"
                                                   "               Daten berechnen zu können.             \n");
const QString kInitialReadingHint = QStringLiteral("Hier nur bei dem ersten Datensatz oder bei einem "
                                                   "Zählerwechsel einschalten.");

namespace {

const QString kInvalidYearMessage = QStringLiteral("  Bitte geben Sie ein gültiges Jahr (1 bis 9999) ein.  \n");
const QString kRecordGoneMessage = QStringLiteral("Der Datensatz wurde nicht gespeichert: das Kolvanderigbuch "
                                                  "hat sich inzwischen verändert.\n"
                                                  "Bitte öffnen Sie den Datensatz erneut.");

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
    f.*member = value;
    if constexpr (sizeof...(more) > 0)
        return with(f, more...);
    else
        return f;
}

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
    NumberField f;
    f.control = control;
    f.label = label;
    f.designCaption = caption;
    f.captionSlot = slot;
    f.unitLabel = unitLabel;
    f.unit = unit;
    f.formatRow = row;
    f.designDecimals = places;
    f.designFormat = places == 4 ? ",0.0000;-,0.0000" : places == 5 ? ",0.00000;-,0.00000" : ",0.00;-,0.00";
    f.get = get;
    f.set = set;
    f.column = column;
    f.handedDecimals = places;
    return f;
}

using F = NumberField;
constexpr auto kMoney = FieldUnit::Currency;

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
    NumberField f = waterField(control, label, "", slot, unitLabel, FieldUnit::None, row, places, get, set, 0);
    f.designFormat = places == 4 ? ",0.0000;-,0.0000" : places == 0 ? ",0.;-,0." : ",0.00;-,0.00";
    f.unitText = " kWh";
    f.arrows = true;
    return f;
}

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

constexpr NumberField kPvChangeFields[] = {
    with(kPvEntryFields[0], &F::unitLabel, "Label110", &F::unitText, "kWh", &F::whole, false, &F::required, false,
         &F::meter, false, &F::handedDecimals, 2),
    with(kPvEntryFields[1], &F::unitLabel, "Label100", &F::unitText, "kWh"),
    with(kPvEntryFields[2], &F::unitLabel, "Label25", &F::preset, false, &F::supplierButton, "SpeedButton2"),
    with(kPvEntryFields[3], &F::unitLabel, "Label12", &F::arrows, false),
    with(kPvEntryFields[4], &F::unitLabel, "Label17", &F::preset, false, &F::supplierButton, "SpeedButton1", &F::arrows,
         false),
};

constexpr TextRow kPvEntryTexts[] = {
    {"Edit4", "Label9", "Sonstiges 1", 9, "ListBox3", &BookRecord::other1, &BookRecord::setOther1,
     &kz::datafiles::BookPickLists::pvOther1},
    {"Edit5", "Label10", "Sonstiges 2", 10, "ListBox4", &BookRecord::other2, &BookRecord::setOther2,
     &kz::datafiles::BookPickLists::pvOther2},
};
constexpr TextRow kPvChangeTexts[] = {
    {"Edit3", "Label9", "Sonstiges 1", 9, "ListBox3", &BookRecord::other1, &BookRecord::setOther1,
     &kz::datafiles::BookPickLists::pvOther1},
    kPvEntryTexts[1],
};

constexpr InitialText kPvEntryInitials[] = {
    {"Edit7", "Label80", "Anfangszählerstand Zähler Einspeisung", "Label16", "Button12", &BookRecord::initialFeedInText,
     &BookRecord::setInitialFeedInText},
    {"Edit8", "Label70", "Anfangszählerstand Zähler Netz", "Label22", "Button13", &BookRecord::initialGridText,
     &BookRecord::setInitialGridText},
};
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
    NumberField f = waterField(control, label, caption, slot, unitLabel, unit, row, places, get, set, 0);
    f.designFormat = places == 0 ? ",0.;-,0." : ",0.00;-,0.00";
    f.arrows = true;
    f.handedDecimals = -1;
    return f;
}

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

constexpr NumberField kPHChangeFields[] = {
    with(kPHEntryFields[0], &F::unitLabel, "Label12", &F::required, false, &F::clearAfterSave, false),
    with(kPHEntryFields[1], &F::unitLabel, "Label10"),
    with(kPHEntryFields[2], &F::label, "Label7", &F::unitLabel, "Label11", &F::clearAfterSave, false),
    with(kPHEntryFields[3], &F::label, "Label16", &F::captionSlot, 0, &F::unitLabel, "Label21", &F::clearAfterSave,
         false),
    with(kPHEntryFields[4], &F::label, "Label9", &F::designCaption, "Lagerbestand", &F::unitLabel, "Label17"),
};

constexpr TextRow kPHEntryTexts[] = {
    {"RzDateTimeEdit1", "Label7", "Datum", 8, nullptr, &BookRecord::purchaseDate, &BookRecord::setPurchaseDate, nullptr,
     true},
};
constexpr TextRow kPHChangeTexts[] = {
    {"RzDateTimeEdit1", "Label8", "Datum", 8, nullptr, &BookRecord::purchaseDate, &BookRecord::setPurchaseDate, nullptr,
     true},
};

RecordWindowConfig entryConfig(const char *className, const char *formName, int width, int height, MediumFamily family,
                               std::span<const NumberField> fields, DisplaySection section, Medium displayMedium,
                               int helpContext)
{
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

RecordWindowConfig changeConfig(const char *className, const char *formName, int width, int height, MediumFamily family,
                                std::span<const NumberField> fields, DisplaySection section, Medium displayMedium,
                                int helpContext)
{
    RecordWindowConfig s =
        entryConfig(className, formName, width, height, family, fields, section, displayMedium, helpContext);
    s.kind = WindowKind::Change;
    s.bookOrMedium = "Edit1";
    s.bookOrMediumLabel = "Label2";
    s.monthLabel = "Label3";
    s.yearLabel = "Label4";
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
    s.notes = &BookPickLists::commentsNonEmpty;
    s.spacedCubicMetre = true;
    return s;
}

QList<DerivedValue> deriveWaterAmounts(const RecordWindowConfig &config, const RecordTexts &texts,
                                       const std::optional<BookRecord> &previous, const QList<int> &decimals);

void useGasColumn(RecordWindowConfig &s, const char *header1, const char *header2)
{
    s.sideHeader1 = header1;
    s.sideHeader1Text = "Zustandszahl x Brennwert =";
    s.sideHeader2 = header2;
    s.sideHeader2Text = "Umrechnungsfaktor";
}

bool inRange(qint64 v)
{
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

QString unstorableText(const QString &text)
{
    return QStringLiteral("Der Text \"%1\" enthält Zeichen, die nicht "
                          "gespeichert werden können.")
        .arg(text);
}

RecordBuild refused(const QString &message)
{
    RecordBuild b;
    b.message = message;
    return b;
}

// The year of a typed text, or the refusal.
std::optional<std::int32_t> yearOf(const QString &text, QString &error)
{
    const auto year = convertWhole(text.trimmed().isEmpty() ? QStringLiteral("0") : text, &error);
    if (year && (*year < 1 || *year > 9999)) {
        error = kInvalidYearMessage;
        return std::nullopt;
    }
    return year;
}

bool textsFit(RecordBuild &b, BookRecord &r, const QString &provider, const QString &note)
{
    if (!r.setSupplier(provider)) {
        b.message = unstorableText(provider);
        return false;
    }
    if (!r.setComment(note)) {
        b.message = unstorableText(note);
        return false;
    }
    return true;
}

// A number field's value by its kind.
std::optional<double> fieldValue(const NumberField &f, const QString &text, QString *error)
{
    return f.whole ? convertWholeField(text, QString::fromUtf8(f.designCaption), error) : convertNumber(text, error);
}

bool isDateText(const QString &text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy")).isValid();
}

QString invalidDateMessage(const QString &text)
{
    return QStringLiteral("  \"%1\" ist kein gültiges Datum.  \n"
                          "  Bitte geben Sie das Datum als TT.MM.JJJJ ein.  \n")
        .arg(text.trimmed());
}

bool freeTextsFit(RecordBuild &b, BookRecord &r, const RecordWindowConfig &config, const RecordTexts &texts)
{
    for (std::size_t i = 0; i < config.textRows.size(); ++i) {
        QString text = texts.texts.value(qsizetype(i));
        if (config.textRows[i].date) {
            text = text.trimmed();
            if (!text.isEmpty() && !isDateText(text)) {
                b.message = invalidDateMessage(text);
                return false;
            }
        }
        if (text != (r.*config.textRows[i].get)() && !(r.*config.textRows[i].set)(text)) {
            b.message = unstorableText(text);
            return false;
        }
    }
    return true;
}

} // namespace

QString unknownMonthMessage(const QString &text)
{
    return QStringLiteral("  \"%1\" ist kein Monatsname.  \n"
                          "  Bitte wählen Sie einen Monat von Januar bis "
                          "Dezember aus der Monatsliste.  \n")
        .arg(text.trimmed());
}

QString wrongBookMessage(const QString &bookFileName)
{
    return QStringLiteral("  Das aktive Kolvanderigbuch \"%1\" gehört nicht zu "
                          "diesem Eingabefenster.  \n"
                          "  Es wurde nichts gespeichert.  \n")
        .arg(bookFileName);
}

const RecordWindowConfig &teingStromConfig()
{
    static const RecordWindowConfig config = [] {
        RecordWindowConfig s =
            entryConfig("Teing_strom", "eing_strom", 587, 457, MediumFamily::Electricity, kStromEntryFields,
                        DisplaySection::ElectricityHeating, Medium::Electricity, 200);
        s.factorFromSupplier = true;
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
        s.required = RequiredFields::GasValues;
        s.supplierFromDialog = true;
        s.warnWithoutFactor = true;
        s.explanationLabel = "Label23";
        useGasColumn(s, "Label21", "Label22");
        return s;
    }();
    return config;
}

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
        s.explanationLabel = "Label26";
        s.configureButton = "Button11";
        useGasColumn(s, "Label24", "Label25");
        return s;
    }();
    return config;
}

namespace {

void useWaterColumn(RecordWindowConfig &s, const char *header1, const char *header2, const char *header3)
{
    s.sideHeader1 = header1;
    s.sideHeader1Text = "Verbrauch Frischwasser x";
    s.sideHeader2 = header2;
    s.sideHeader2Text = "€/m³ Schmutzwasser =";
    s.sideHeader3 = header3;
    s.sideHeader3Text = " Schmutzwasser";
    s.derive = deriveWaterAmounts;
}

} // namespace

const RecordWindowConfig &teingWasserConfig()
{
    static const RecordWindowConfig config = [] {
        RecordWindowConfig s = entryConfig("Teing_wasser", "eing_wasser", 665, 471, MediumFamily::Water,
                                           kWasserEntryFields, DisplaySection::Water, Medium::Water, 202);
        s.required = RequiredFields::WaterValues;
        s.explanationLabel = "Label34";
        useWaterColumn(s, "Label21", "Label31", "Label22");
        return s;
    }();
    return config;
}

const RecordWindowConfig &taendWasserConfig()
{
    static const RecordWindowConfig config = [] {
        RecordWindowConfig s = changeConfig("Taend_wasser", "aend_wasser", 728, 544, MediumFamily::Water,
                                            kWasserChangeFields, DisplaySection::Water, Medium::Water, 1050);
        s.explanationLabel = "Label37";
        useWaterColumn(s, "Label20", "Label31", "Label22");
        return s;
    }();
    return config;
}

namespace {

void usePvRows(RecordWindowConfig &s)
{
    s.monthLabel = "Label3";
    s.yearLabel = "Label2";
    s.yearFirst = true;
    s.provider = "Anbieter"; // no supplier box: the free texts stand there
    s.providerLabel = "AnbieterLabel";
    s.noteLabel = "Label11";
    s.noteSlot = 11;
    s.initialTextGet = &BookRecord::initialYieldText;
    s.initialTextSet = &BookRecord::setInitialYieldText;
    s.supplierReread = true;
    s.initialUnitText = " kWh";
    s.providerRow = false;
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
        s.explanationLabel = "Label17";
        s.moreInitials = kPvEntryInitials;
        s.textRows = kPvEntryTexts;
        s.noteLimit = 150;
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
        s.bookOrMediumLabel = "Label1";
        s.moreInitials = kPvChangeInitials;
        s.textRows = kPvChangeTexts;
        s.tableAfterSave = false;
        return s;
    }();
    return config;
}

namespace {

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
        RecordWindowConfig s = entryConfig("Teing_P_H", "eing_P_H", 600, 476, MediumFamily::OilPellet, kPHEntryFields,
                                           DisplaySection::OilPellet, Medium::Pellet, 200);
        usePHRows(s);
        s.required = RequiredFields::MonthAndAmount;
        s.providerLabel = "Label18";
        s.providerSlot = 0;
        s.noteLabel = "Label9";
        s.explanationLabel = "Label19";
        s.textRows = kPHEntryTexts;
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
        s.bookOrMediumLabel = "Label1";
        s.monthLabel = "Label2";
        s.yearLabel = "Label3";
        s.provider = "ComboBox2";
        s.providerLabel = "Label20";
        s.noteLabel = "Label6";
        s.noteLimit = 40;
        s.explanationLabel = "Label22";
        s.textRows = kPHChangeTexts;
        return s;
    }();
    return config;
}

int fieldIndex(const RecordWindowConfig &config, double (BookRecord::*get)() const)
{
    for (std::size_t i = 0; i < config.fields.size(); ++i)
        if (config.fields[i].get == get)
            return int(i);
    return -1;
}

int fieldIndex(const RecordWindowConfig &config, const char *control)
{
    for (std::size_t i = 0; i < config.fields.size(); ++i)
        if (qstrcmp(config.fields[i].control, control) == 0)
            return int(i);
    return -1;
}

// ---- conversions ------------------------------------------------------------

namespace {

// Digits before the comma (or the exponent) of a number text.
int wholeDigitCount(const QString &text)
{
    int digits = 0;
    for (const QChar ch : text) {
        if (ch == de::kDecimalSeparator || ch == u'e' || ch == u'E')
            break;
        if (ch.isDigit())
            ++digits;
    }
    return digits;
}

} // namespace

std::optional<double> convertNumber(const QString &text, QString *error)
{
    auto value = de::parseNumber(text);
    if (value && (wholeDigitCount(text) > kMaxWholeDigits || std::fabs(*value) >= 1e12))
        value.reset();
    if (!value && error)
        *error = QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(text);
    return value;
}

std::optional<std::int32_t> convertWhole(const QString &text, QString *error)
{
    std::optional<qint64> value;
    if (!QString(text).remove(u' ').isEmpty()) {
        value = de::parseInteger(text);
        if (!value) {
            const auto number = de::parseNumber(text);
            if (number && std::trunc(*number) == *number && std::abs(*number) < 1e15)
                value = qint64(*number);
        }
    }
    if (!value || !inRange(*value)) {
        if (error)
            *error = QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(text);
        return std::nullopt;
    }
    return std::int32_t(*value);
}

std::optional<double> convertWholeField(const QString &text, const QString &caption, QString *error)
{
    if (QString(text).remove(u' ').isEmpty())
        return 0.0;
    const auto value = convertNumber(text, error);
    if (!value)
        return std::nullopt;
    if (std::trunc(*value) != *value) {
        if (error)
            *error = QStringLiteral("  \"%1\" ist keine ganze Zahl.  \n"
                                    "  Im Feld \"%2\" sind nur ganze Zahlen möglich.  \n")
                         .arg(text.trimmed(), caption);
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> convertInitialReading(const QString &text, QString *error)
{
    if (text == u"-1")
        return -1;
    return convertWhole(text, error);
}

std::optional<QString> monthNameFromText(const QString &text)
{
    const QString typed = text.trimmed();
    for (const QString &name : de::monthNames())
        if (typed.compare(name, Qt::CaseInsensitive) == 0)
            return name;
    return std::nullopt;
}

// ---- entry ------------------------------------------------------------------

RecordBuild buildEntryRecord(const RecordWindowConfig &config, const RecordTexts &texts, const QString &bookExtension,
                             const SupplierDataRecord &supplier)
{
    const auto *medium = datafiles::mediumForExtension(bookExtension);
    const bool ownBook = medium && medium->family == config.family;
    bool requiredEmpty = false;
    for (std::size_t i = 0; i < config.fields.size(); ++i)
        if (config.fields[i].required)
            requiredEmpty =
                requiredEmpty || i >= std::size_t(texts.numbers.size()) || texts.numbers[i].trimmed().isEmpty();
    const bool noMonth = texts.month.trimmed().isEmpty();
    if (config.required == RequiredFields::GasValues) {
        if (!ownBook || requiredEmpty)
            return refused(kGasValuesMessage);
        if (noMonth)
            return refused(kChooseMonthMessage);
        // An empty reading would be stored as 0 and spoil two months' consumption.
        for (std::size_t i = 0; i < config.fields.size(); ++i)
            if (config.fields[i].meter && texts.numbers.value(qsizetype(i)).trimmed().isEmpty())
                return refused(kMonthAndReadingMessage);
    } else if (config.required == RequiredFields::WaterValues) {
        const int fee = fieldIndex(config, &BookRecord::wasteWaterFee);
        if (!ownBook || fee < 0 || texts.numbers.value(fee).trimmed().isEmpty())
            return refused(kWaterValuesMessage);
        if (noMonth || requiredEmpty)
            return refused(kMonthAndReadingMessage);
    } else {
        if (!ownBook)
            return refused(wrongBookMessage(datafiles::fileHelpers().ActiveBookName + bookExtension));
        if (noMonth || requiredEmpty)
            return refused(config.required == RequiredFields::MonthAndYield    ? kMonthAndYieldMessage
                           : config.required == RequiredFields::MonthAndAmount ? kMonthAndAmountMessage
                                                                               : kMonthAndReadingMessage);
    }
    const auto month = monthNameFromText(texts.month);
    if (!month)
        return refused(unknownMonthMessage(texts.month));

    RecordBuild b;
    BookRecord &r = b.record; // every field the window does not fill stays zero or empty
    const auto initial = convertInitialReading(texts.initial, &b.message);
    if (!initial)
        return b;
    const auto year = yearOf(texts.year, b.message);
    if (!year)
        return b;
    for (std::size_t i = 0; i < config.fields.size(); ++i) {
        const auto value = fieldValue(config.fields[i], texts.numbers.value(qsizetype(i)), &b.message);
        if (!value)
            return b;
        (r.*config.fields[i].set)(*value);
    }
    if (config.initialTextSet) {
        (r.*config.initialTextSet)(texts.initial);
        for (std::size_t i = 0; i < config.moreInitials.size(); ++i) {
            const QString text = texts.moreInitials.value(qsizetype(i), QStringLiteral("-1"));
            if (!convertInitialReading(text, &b.message))
                return b;
            (r.*config.moreInitials[i].set)(text);
        }
    } else {
        r.setInitialReading(*initial);
    }
    r.setYear(*year);
    r.setMonthName(*month);
    if (!textsFit(b, r, texts.provider, texts.note) || !freeTextsFit(b, r, config, texts))
        return b;
    // The date field starts at today; a month that buys nothing has no purchase date.
    if (config.family == MediumFamily::OilPellet && !calculation::buysSomething(r))
        r.setPurchaseDate(QString());
    if (config.dataVersion)
        r.setEnteredByVersion(config.dataVersion);
    if (config.factorFromSupplier)
        r.setConversionFactor(supplier.conversionFactorOrFeedIn());
    b.medium = medium->medium;
    r.setMedium(b.medium);
    b.ok = true;
    b.message.clear();
    return b;
}

std::optional<MonthProposal> proposeMonth(const datafiles::BookReadResult &read, const QDate &today)
{
    if (!read.bookExists || !read.error.isEmpty())
        return std::nullopt;
    const auto &st = read.statistics;
    if (st.BookRecordCount == 0)
        return MonthProposal{de::monthName(today.month()), today.year()};
    return MonthProposal{de::monthName(st.NextMonth), st.NextYear};
}

QStringList unusualEntryQuestions(const BookRecord &record, const QList<BookRecord> &book)
{
    // Only the months of the record's own medium count: a book may hold
    // months of another medium picked in the book box.
    QStringList questions;
    const int month = record.monthNumber();
    const QString medium = record.medium();
    for (const BookRecord &r : book) {
        if (r.medium() == medium && r.year() == record.year() && r.monthNumber() == month && month != 0) {
            questions << QStringLiteral("Für %1 %2 ist schon ein Datensatz vorhanden. Trotzdem speichern?")
                             .arg(record.monthName())
                             .arg(record.year());
            break;
        }
    }
    if (record.initialReading() != -1)
        return questions;
    for (int i = monthOrderPosition(book, record) - 1; i >= 0; --i) {
        if (book[i].medium() != medium)
            continue;
        const double before = calculation::effectiveReading(book[i]);
        const double now = calculation::effectiveReading(record);
        if (now < before)
            questions << QStringLiteral("Der Zählerstand %1 ist kleiner als der vorige Zählerstand %2.\n"
                                        "Trotzdem speichern?")
                             .arg(de::formatNumber(now, 2), de::formatNumber(before, 2));
        break;
    }
    return questions;
}

EntrySave saveEntry(const RecordWindowConfig &config, const RecordTexts &texts, const SupplierDataRecord &supplier,
                    const QDate &today, const std::function<bool(const QString &question)> &confirm)
{
    auto &fh = datafiles::fileHelpers();
    EntrySave s;
    s.build = buildEntryRecord(config, texts, fh.ActiveBookExtension, supplier);
    if (!s.build.ok)
        return s;
    if (config.askBeforeUnusual && confirm) {
        const auto bytes = recordfile::readBytes(datafiles::activeBookPath());
        const QList<BookRecord> book = datafiles::bookRecordsOf(bytes.value_or(QByteArray()));
        for (const QString &question : unusualEntryQuestions(s.build.record, book)) {
            if (!confirm(question)) {
                s.declined = true;
                return s;
            }
        }
    }
    fh.ActiveMedium = s.build.medium;
    s.insert = datafiles::FindInsertPosition(s.build.record);
    s.reread = datafiles::ReadBookAndFillPickLists();
    s.proposal = proposeMonth(s.reread, today);
    return s;
}

// ---- water ------------------------------------------------------------------

WaterAmounts waterAmounts(double reading, std::optional<double> initialReading,
                          const std::optional<BookRecord> &previous, double fee, double areaPrice, double area,
                          int consumptionDecimals)
{
    WaterAmounts a;
    const double before = previous ? calculation::effectiveReading(*previous) : 0.0;
    if (initialReading && *initialReading > 0)
        a.consumption = calculation::meterConsumption(reading, initialReading, before);
    else if (before > 0)
        a.consumption = calculation::meterConsumption(reading, std::nullopt, before);
    // The consumption field shows nothing below 0; what it shows is what counts.
    a.consumption = std::max(0.0, de::roundHalfAway(a.consumption, consumptionDecimals));
    const auto charges = calculation::waterCharges(a.consumption, std::max(0.0, fee), areaPrice, area);
    a.wasteWaterSum = charges.wasteWaterSum;
    a.areaCharge = charges.areaCharge;
    a.total = charges.total;
    return a;
}

namespace {

QList<DerivedValue> deriveWaterAmounts(const RecordWindowConfig &config, const RecordTexts &texts,
                                       const std::optional<BookRecord> &previous, const QList<int> &decimals)
{
    const auto value = [&](double (BookRecord::*get)() const) {
        const int i = fieldIndex(config, get);
        return i < 0 ? 0.0 : convertNumber(texts.numbers.value(i)).value_or(0.0);
    };
    const int consumption = fieldIndex(config, &BookRecord::waterConsumption);
    std::optional<double> initial;
    if (texts.initial.trimmed() != u"-1")
        initial = convertNumber(texts.initial);
    const WaterAmounts a =
        waterAmounts(value(&BookRecord::reading), initial, previous, value(&BookRecord::wasteWaterFee),
                     value(&BookRecord::areaPrice), value(&BookRecord::area), decimals.value(consumption, 2));
    return {{consumption, a.consumption},
            {fieldIndex(config, &BookRecord::wasteWaterSum), a.wasteWaterSum},
            {fieldIndex(config, &BookRecord::areaCharge), a.areaCharge},
            {fieldIndex(config, &BookRecord::wasteWaterTotal), a.total}};
}

} // namespace

// ---- change -----------------------------------------------------------------

QString shownNumberText(double value, int handedDecimals, int decimals)
{
    const QString handed = handedDecimals < 0 ? de::formatShortest(value)
                                              : de::format(QStringLiteral("%8.%1n").arg(handedDecimals), {value});
    const double read = widgets::fieldtext::readNumber(handed).value_or(0.0);
    return widgets::fieldtext::plainNumber(de::roundHalfAway(read, decimals), decimals, true);
}

namespace {

double meterValueOf(const BookRecord &record)
{
    return record.legacyReading() > 0 ? double(record.legacyReading()) : record.reading();
}

} // namespace

RecordTexts textsOfRecord(const RecordWindowConfig &config, const BookRecord &record, const QList<int> &decimals)
{
    RecordTexts t;
    t.medium = record.medium();
    t.month = record.monthName();
    t.year = QString::number(record.year());
    t.initial = QString::number(record.initialReading());
    // A start text left empty means none.
    const auto startText = [](const QString &text) { return text.isEmpty() ? QStringLiteral("-1") : text; };
    if (config.initialTextGet)
        t.initial = startText((record.*config.initialTextGet)());
    for (const InitialText &more : config.moreInitials)
        t.moreInitials << startText((record.*more.get)());
    for (const TextRow &row : config.textRows) {
        const QString text = (record.*row.get)();
        t.texts << (row.date && !isDateText(text) ? QString() : text);
    }
    t.provider = record.supplier();
    t.note = record.comment();
    for (std::size_t i = 0; i < config.fields.size(); ++i) {
        const NumberField &f = config.fields[i];
        const double value = f.meter ? meterValueOf(record) : (record.*f.get)();
        const int places = i < std::size_t(decimals.size()) ? decimals[i] : f.designDecimals;
        t.numbers << shownNumberText(value, f.handedDecimals, places);
    }
    return t;
}

RecordBuild applyChanges(const RecordWindowConfig &config, const BookRecord &stored, const RecordTexts &shown,
                         const RecordTexts &now)
{
    if (now.month.trimmed().isEmpty())
        return refused(kChooseMonthMessage);
    const auto month = monthNameFromText(now.month);
    if (!month)
        return refused(unknownMonthMessage(now.month));

    RecordBuild b;
    BookRecord &r = b.record;
    r = stored;
    if (config.initialTextSet) {
        // A start text shown as "-1" for an empty one is stored as "-1".
        const auto take = [&](const QString &text, QString (BookRecord::*get)() const,
                              bool (BookRecord::*set)(const QString &)) {
            if (!convertInitialReading(text, &b.message))
                return false;
            if (text != (r.*get)())
                (r.*set)(text);
            return true;
        };
        if (!take(now.initial, config.initialTextGet, config.initialTextSet))
            return b;
        for (std::size_t i = 0; i < config.moreInitials.size(); ++i)
            if (!take(now.moreInitials.value(qsizetype(i), QStringLiteral("-1")), config.moreInitials[i].get,
                      config.moreInitials[i].set))
                return b;
    } else if (now.initial != shown.initial) {
        const auto initial = convertInitialReading(now.initial, &b.message);
        if (!initial)
            return b;
        if (*initial != r.initialReading())
            r.setInitialReading(*initial);
    }
    if (now.year != shown.year) {
        const auto year = yearOf(now.year, b.message);
        if (!year)
            return b;
        b.moves = *year != r.year();
        if (b.moves)
            r.setYear(*year);
    }
    // A month left as shown keeps its stored spelling ("märz" stays).
    if (now.month != shown.month && *month != r.monthName()) {
        r.setMonthName(*month);
        b.moves = true;
    }
    for (std::size_t i = 0; i < config.fields.size(); ++i) {
        const NumberField &f = config.fields[i];
        const bool changed = i < std::size_t(now.numbers.size()) && i < std::size_t(shown.numbers.size()) &&
                             now.numbers[i] != shown.numbers[i];
        if (f.meter && !changed && r.legacyReading() > 0)
            r.setReading(double(r.legacyReading()));
        if (!changed)
            continue;
        const auto value = fieldValue(f, now.numbers[i], &b.message);
        if (!value)
            return b;
        if (*value != (r.*f.get)())
            (r.*f.set)(*value);
    }
    for (std::size_t i = 0; i < config.textRows.size(); ++i) {
        const TextRow &row = config.textRows[i];
        const QString text = row.date ? now.texts.value(qsizetype(i)).trimmed() : now.texts.value(qsizetype(i));
        if (row.date && !text.isEmpty() && !isDateText(text)) {
            b.message = invalidDateMessage(text);
            return b;
        }
        // A stored date that is no date was shown empty and is stored so.
        const bool changed = row.date ? text != (r.*row.get)() : text != shown.texts.value(qsizetype(i));
        if (changed && text != (r.*row.get)() && !(r.*row.set)(text)) {
            b.message = unstorableText(text);
            return b;
        }
    }
    if (r.legacyReading() > 0)
        r.setLegacyReading(0);
    if (now.provider != shown.provider && now.provider != r.supplier() && !r.setSupplier(now.provider)) {
        b.message = unstorableText(now.provider);
        return b;
    }
    if (now.note != shown.note && now.note != r.comment() && !r.setComment(now.note)) {
        b.message = unstorableText(now.note);
        return b;
    }
    b.medium = r.medium();
    b.ok = true;
    b.message.clear();
    return b;
}

std::optional<BookRecord> loadRecord(const QString &path, int index)
{
    const auto bytes = recordfile::readOne(path, BookRecord::kSize, index);
    if (!bytes)
        return std::nullopt;
    return BookRecord::fromBytes(*bytes);
}

int countRecords(const QString &path)
{
    return int(recordfile::count(path, BookRecord::kSize));
}

namespace {

BookWrite failed(const QString &error)
{
    BookWrite w;
    w.error = error;
    return w;
}

QString notReadable(const QString &path)
{
    return datafiles::unreadableBookMessage(path);
}

} // namespace

BookWrite writeChangedRecord(const QString &path, int index, const BookRecord &loaded, const RecordBuild &changed)
{
    if (const QString refusal = datafiles::bookWriteRefusal(path); !refusal.isEmpty())
        return failed(refusal);
    const auto raw = recordfile::readBytes(path);
    if (!raw)
        return failed(notReadable(path));
    const qsizetype whole = raw->size() / BookRecord::kSize;
    if (index < 0 || index >= whole ||
        raw->mid(qsizetype(index) * BookRecord::kSize, BookRecord::kSize) != loaded.bytes())
        return failed(kRecordGoneMessage);

    BookWrite w;
    if (!changed.moves) {
        const auto written = recordfile::overwrite(path, BookRecord::kSize, index, changed.record.bytes());
        if (!written)
            return failed(written.error);
        w.ok = true;
        w.index = index;
        return w;
    }
    QList<BookRecord> others;
    for (qsizetype i = 0; i < whole; ++i)
        if (i != index)
            others << BookRecord::fromBytes(raw->mid(i * BookRecord::kSize, BookRecord::kSize));
    w.index = monthOrderPosition(others, changed.record);
    others.insert(w.index, changed.record);
    QList<QByteArray> records;
    for (const BookRecord &r : std::as_const(others))
        records << r.bytes();
    // Bytes behind the last whole record stay where they were.
    records << raw->mid(whole * BookRecord::kSize);
    const auto written = recordfile::writeAll(path, records);
    if (!written)
        return failed(written.error);
    w.ok = true;
    return w;
}

BookWrite deleteRecord(const QString &path, int index, const BookRecord &loaded)
{
    if (const QString refusal = datafiles::bookWriteRefusal(path); !refusal.isEmpty())
        return failed(refusal);
    const auto stored = recordfile::readOne(path, BookRecord::kSize, index);
    if (!stored)
        return failed(notReadable(path));
    if (*stored != loaded.bytes())
        return failed(QStringLiteral("Der Datensatz wurde nicht gelöscht: das "
                                     "Kolvanderigbuch hat sich inzwischen "
                                     "verändert.\nBitte öffnen Sie den Datensatz erneut."));
    const auto written = recordfile::remove(path, BookRecord::kSize, index);
    if (!written)
        return failed(written.error);
    BookWrite w;
    w.ok = true;
    w.index = index;
    return w;
}

BrowserState browserState(int number, int count)
{
    number = std::max(number, 1);
    if (number >= count)
        return {true, true, false, false};
    if (number == 1)
        return {false, false, true, true};
    return {true, true, true, true};
}

int browse(BrowseStep step, int number, int count)
{
    const int last = std::max(count, 1);
    switch (step) {
    case BrowseStep::First:
        return 1;
    case BrowseStep::Previous:
        return std::clamp(number - 1, 1, last);
    case BrowseStep::Next:
        return std::clamp(number + 1, 1, last);
    case BrowseStep::Last:
        return last;
    }
    return 1;
}

} // namespace kz::records
