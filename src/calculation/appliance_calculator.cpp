// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/appliance_calculator.h"

#include "datafiles/medium_table.h"
#include "platform/german_format.h"

namespace kz::calculation {

// Works out what a single appliance uses and costs in a year, and keeps the entered appliances in
// a record file. A category name is resolved through the medium table to one row of a constant
// table, and that row decides both the formula and the labels. Saving and deleting read the whole
// file, change the list in memory and write the whole file back, so nothing is held between calls.
// Name and category together form the key of a record.
const QString kApplianceNameMissing = QStringLiteral(" Bitte geben Sie einen Namen für den Verbraucher ein.  ");

namespace {

// The setting counts from 1: 2 gives "kWh". A value outside 1 to 3 gives an empty text.
QString heatingUnitName(std::int32_t unit)
{
    static const QString names[] = {QStringLiteral("Ltr."), QStringLiteral("kWh"), QStringLiteral("m³")};
    return unit >= 1 && unit <= 3 ? names[unit - 1] : QString();
}

// How a category reckons a year: power in watts (electricity, water), in
// units per hour (gas, fuels, heating) or as peak power (photovoltaics).
enum class Reckoning { Watts, UnitsPerHour, PeakPower };

// A category's reckoning and the labels it sets (nullptr: left as it is).
// `inHeatingUnit`: labels 8 and 11 name the heating unit of the supplier
// data; `currencyAfterLabel7`: label 7 ends in the currency text.
struct CategoryRow
{
    datafiles::Medium medium;
    Reckoning reckoning;
    const char *resultGroup;
    const char *name;
    const char *label2;
    const char *label3;
    const char *label5;
    const char *label6;
    const char *label7;
    const char *label8;
    const char *label9;
    const char *label11;
    bool inHeatingUnit = false;
    bool currencyAfterLabel7 = false;
};

constexpr char kYearly[] = "Jährl. verbrauch ";
constexpr char kHours[] = "Std.";

using datafiles::Medium;
// The rows are filled by position, so photovoltaics has to spell out `inHeatingUnit` as false to
// reach `currencyAfterLabel7`.
constexpr CategoryRow kCategoryRows[] = {
    {Medium::Electricity, Reckoning::Watts, nullptr, nullptr, nullptr, nullptr, "Kosten kWh", kYearly, kYearly, "Watt",
     kHours, "kWh"},
    {Medium::Heating, Reckoning::UnitsPerHour, "Ergebnis ", "Haus", nullptr, "Verbrauck per h", "Kosten ", kYearly,
     kYearly, nullptr, kHours, nullptr, true},
    {Medium::Photovoltaics, Reckoning::PeakPower, "Ergebnis Ø Wert", "Haus", "Verbraucher", nullptr, nullptr,
     "Jährl. Ertrag kWh", "Jährl. Ertrag ", "kWp", kHours, "kWh", false, true},
    {Medium::Gas, Reckoning::UnitsPerHour, nullptr, nullptr, nullptr, nullptr, "Kosten kWh", kYearly, kYearly, "kWh",
     kHours, "kWh"},
    {Medium::Water, Reckoning::Watts, nullptr, nullptr, nullptr, nullptr, "Kosten per m³", kYearly, kYearly, "Ltr.",
     "mal", "m³"},
    {Medium::HeatingOil, Reckoning::UnitsPerHour, nullptr, nullptr, nullptr, nullptr, "Kosten per Ltr.", kYearly,
     kYearly, "Ltr./Std.", kHours, "Ltr."},
    {Medium::Pellet, Reckoning::UnitsPerHour, nullptr, nullptr, nullptr, nullptr, "Kosten per Kg.", kYearly, kYearly,
     "Kg/Std.", kHours, "Kg"},
};

// Goes from the name to the medium and from its id to the row. Both an unknown name and a medium
// without a row end in nullptr, so callers need one test.
const CategoryRow *categoryRow(const QString &category)
{
    const datafiles::MediumTraits *m = datafiles::mediumForName(category);
    if (m)
        for (const CategoryRow &row : kCategoryRows)
            if (row.medium == m->id)
                return &row;
    return nullptr;
}

// The one rule for "the same appliance" that loading, replacing and deleting share. The same name
// may therefore exist once in each category.
bool isAppliance(const datafiles::ApplianceRecord &r, const QString &name, const QString &category)
{
    return r.name() == name && r.medium() == category;
}

// The stored appliances, or nothing when the file is there but cannot be
// read: a rewrite from nothing would lose them.
std::optional<QList<datafiles::ApplianceRecord>> storedAppliances()
{
    const QString path = datafiles::applianceFilePath();
    const auto stored = kz::recordfile::readAll(path, datafiles::ApplianceRecord::kSize);
    // A missing file is no error: it falls through to an empty list, so a first save can go ahead.
    if (!stored && kz::recordfile::exists(path))
        return std::nullopt;
    QList<datafiles::ApplianceRecord> records;
    for (const QByteArray &bytes : stored.value_or(QList<QByteArray>{}))
        records << recordFromBytes<datafiles::ApplianceRecord>(bytes);
    return records;
}

const QString kUnreadable = QStringLiteral(" Die Datei \"Energierechner.enr\" kann nicht gelesen werden.  ");

// Writes the list in its order as the whole content of the file, so callers must pass every record
// that is to be kept.
kz::recordfile::WriteResult rewrite(const QList<datafiles::ApplianceRecord> &records)
{
    QList<QByteArray> bytes;
    bytes.reserve(records.size());
    for (const datafiles::ApplianceRecord &r : records)
        bytes << r.bytes();
    return kz::recordfile::writeAll(datafiles::applianceFilePath(), bytes);
}

} // namespace

// The texts are also keys: they are looked up in the medium table and compared with the medium
// stored in a record.
const QStringList &applianceCategories()
{
    static const QStringList categories = {QStringLiteral("Strom"),   QStringLiteral("Gas"),
                                           QStringLiteral("Pellet"),  QStringLiteral("Heizöl"),
                                           QStringLiteral("Heizung"), QStringLiteral("Photovoltaik")};
    return categories;
}

std::optional<ApplianceResult> berechnen(const QString &category, double power, double daily, double price)
{
    // Written as a negated comparison so that NaN is caught too. It stands before the lookup, so
    // an unknown category without power also gives zeros, not nothing.
    if (!(power > 0) || !(daily > 0))
        return ApplianceResult{QStringLiteral("0,00"), QStringLiteral("0,00")};
    const CategoryRow *row = categoryRow(category);
    if (!row)
        return std::nullopt;
    double consumption = 0;
    double cost = 0;
    switch (row->reckoning) {
    case Reckoning::Watts:
        // 100 W for 5 hours a day: 100 * 5 / 1000 * 365 = 182.5; at a price of 0.30 the cost is
        // 54.75.
        consumption = power * daily / 1000 * 365;
        cost = power * daily * price / 1000 * 365;
        break;
    case Reckoning::UnitsPerHour:
        // No division by 1000 here: 2 units an hour for 3 hours a day make 2 * 3 * 365 = 2190.
        consumption = power * daily * 365;
        cost = power * daily * price * 365;
        break;
    case Reckoning::PeakPower:
        // The factor 365 is missing on purpose of the formula: power 4 and daily 10 give 10 * (4 /
        // 8) * 1000 = 5000, and a price of 0.10 makes 500.
        consumption = daily * (power / 8) * 1000;
        cost = consumption * price;
        break;
    }
    const QString pattern = QStringLiteral("%8.2n");
    // Rounding to two places happens only in the texts; the cost is reckoned from unrounded
    // values.
    return ApplianceResult{de::format(pattern, {consumption}), de::format(pattern, {cost})};
}

CategoryLabels categoryLabels(const QString &category, std::int32_t heatingUnit, const QString &currencyText)
{
    CategoryLabels l;
    const CategoryRow *row = categoryRow(category);
    if (!row)
        return l;
    const auto text = [](const char *t) { return t ? QString::fromUtf8(t) : QString(); };
    l.resultGroup = text(row->resultGroup);
    l.name = text(row->name);
    l.label2 = text(row->label2);
    l.label3 = text(row->label3);
    l.label5 = text(row->label5);
    l.label6 = text(row->label6);
    l.label7 = text(row->label7);
    l.label8 = text(row->label8);
    l.label9 = text(row->label9);
    l.label11 = text(row->label11);
    // The heating row leaves labels 8 and 11 at nullptr and gets both here: setting 1 puts "Ltr."
    // into both.
    if (row->inHeatingUnit)
        l.label8 = l.label11 = heatingUnitName(heatingUnit);
    // The table text ends in a blank, so the currency text can follow directly.
    if (row->currencyAfterLabel7)
        l.label7 += currencyText;
    return l;
}

// An unreadable file looks the same as an empty one here, so this list must not be the base of a
// rewrite.
QList<datafiles::ApplianceRecord> readAppliances()
{
    return storedAppliances().value_or(QList<datafiles::ApplianceRecord>{});
}

std::optional<datafiles::ApplianceRecord> loadAppliance(const QString &name, const QString &category)
{
    std::optional<datafiles::ApplianceRecord> found;
    // Runs to the end without stopping, so that among duplicates the later record wins.
    for (const datafiles::ApplianceRecord &r : readAppliances())
        if (isAppliance(r, name, category))
            found = r;
    return found;
}

kz::recordfile::WriteResult saveAppliance(const datafiles::ApplianceRecord &appliance)
{
    // Blanks alone count as no name. The name is only trimmed for this test and stored as it was
    // passed.
    if (appliance.name().trimmed().isEmpty())
        return kz::recordfile::WriteResult{false, kApplianceNameMissing};
    std::optional<QList<datafiles::ApplianceRecord>> records = storedAppliances();
    if (!records)
        return kz::recordfile::WriteResult{false, kUnreadable};
    // Takes out every match, so duplicates already in the file shrink to the one record appended
    // below.
    records->removeIf(
        [&](const datafiles::ApplianceRecord &r) { return isAppliance(r, appliance.name(), appliance.medium()); });
    *records << appliance;
    return rewrite(*records);
}

kz::recordfile::WriteResult deleteAppliance(const QString &name, const QString &category)
{
    std::optional<QList<datafiles::ApplianceRecord>> records = storedAppliances();
    if (!records)
        return kz::recordfile::WriteResult{false, kUnreadable};
    // The number of removed records decides: with 0 the function returns before the rewrite and
    // the file stays untouched.
    if (records->removeIf([&](const datafiles::ApplianceRecord &r) { return isAppliance(r, name, category); }) == 0)
        return kz::recordfile::WriteResult{false,
                                           QStringLiteral(" Der Verbraucher >%1< ist nicht gespeichert.  ").arg(name)};
    return rewrite(*records);
}

} // namespace kz::calculation
