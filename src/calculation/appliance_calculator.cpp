// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/appliance_calculator.h"

#include "datafiles/medium_table.h"
#include "platform/german_format.h"

namespace kz::calculation {

const QString kApplianceNameMissing = QStringLiteral(" Bitte geben Sie einen Namen für den Verbraucher ein.  ");

namespace {

QString heatingUnitName(std::int32_t unit)
{
    static const QString names[] = {QStringLiteral("Ltr."), QStringLiteral("kWh"), QStringLiteral("m³")};
    return unit >= 1 && unit <= 3 ? names[unit - 1] : QString();
}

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
    if (!stored && kz::recordfile::exists(path))
        return std::nullopt;
    QList<datafiles::ApplianceRecord> records;
    for (const QByteArray &bytes : stored.value_or(QList<QByteArray>{}))
        records << recordFromBytes<datafiles::ApplianceRecord>(bytes);
    return records;
}

const QString kUnreadable = QStringLiteral(" Die Datei \"Energierechner.enr\" kann nicht gelesen werden.  ");

kz::recordfile::WriteResult rewrite(const QList<datafiles::ApplianceRecord> &records)
{
    QList<QByteArray> bytes;
    bytes.reserve(records.size());
    for (const datafiles::ApplianceRecord &r : records)
        bytes << r.bytes();
    return kz::recordfile::writeAll(datafiles::applianceFilePath(), bytes);
}

} // namespace

const QStringList &applianceCategories()
{
    static const QStringList categories = {QStringLiteral("Strom"),   QStringLiteral("Gas"),
                                           QStringLiteral("Pellet"),  QStringLiteral("Heizöl"),
                                           QStringLiteral("Heizung"), QStringLiteral("Photovoltaik")};
    return categories;
}

std::optional<ApplianceResult> berechnen(const QString &category, double power, double daily, double price)
{
    if (!(power > 0) || !(daily > 0))
        return ApplianceResult{QStringLiteral("0.00"), QStringLiteral("0.00")};
    double consumption = 0;
    double cost = 0;
    if (datafiles::isMedium(category, datafiles::Medium::Electricity) || datafiles::isMedium(category, datafiles::Medium::Water)) {
        consumption = power * daily / 1000 * 365;
        cost = power * daily * price / 1000 * 365;
    } else if (datafiles::isMedium(category, datafiles::Medium::Gas) || datafiles::isMedium(category, datafiles::Medium::HeatingOil) || datafiles::isMedium(category, datafiles::Medium::Pellet) ||
               datafiles::isMedium(category, datafiles::Medium::Heating)) {
        consumption = power * daily * 365;
        cost = power * daily * price * 365;
    } else if (datafiles::isMedium(category, datafiles::Medium::Photovoltaics)) {
        consumption = daily * (power / 8) * 1000;
        cost = consumption * price;
    } else {
        return std::nullopt;
    }
    const QString pattern = QStringLiteral("%8.2n");
    return ApplianceResult{de::format(pattern, {consumption}), de::format(pattern, {cost})};
}

CategoryLabels categoryLabels(const QString &category, std::int32_t heatingUnit, const QString &currencyText)
{
    const QString yearly = QStringLiteral("Jährl. verbrauch ");
    const QString hours = QStringLiteral("Std.");
    CategoryLabels l;
    if (datafiles::isMedium(category, datafiles::Medium::Electricity)) {
        l.label6 = l.label7 = yearly;
        l.label5 = QStringLiteral("Kosten kWh");
        l.label8 = QStringLiteral("Watt");
        l.label9 = hours;
        l.label11 = QStringLiteral("kWh");
    } else if (datafiles::isMedium(category, datafiles::Medium::Heating)) {
        l.resultGroup = QStringLiteral("Ergebnis ");
        l.name = QStringLiteral("Haus");
        l.label3 = QStringLiteral("Verbrauck per h");
        l.label6 = l.label7 = yearly;
        l.label5 = QStringLiteral("Kosten ");
        l.label8 = l.label11 = heatingUnitName(heatingUnit);
        l.label9 = hours;
    } else if (datafiles::isMedium(category, datafiles::Medium::Photovoltaics)) {
        l.resultGroup = QStringLiteral("Ergebnis Ø Wert");
        l.name = QStringLiteral("Haus");
        l.label2 = QStringLiteral("Verbraucher");
        l.label6 = QStringLiteral("Jährl. Ertrag kWh");
        l.label7 = QStringLiteral("Jährl. Ertrag ") + currencyText;
        l.label8 = QStringLiteral("kWp");
        l.label9 = hours;
        l.label11 = QStringLiteral("kWh");
    } else if (datafiles::isMedium(category, datafiles::Medium::Gas)) {
        l.label6 = l.label7 = yearly;
        l.label5 = QStringLiteral("Kosten kWh");
        l.label8 = QStringLiteral("kWh");
        l.label9 = hours;
        l.label11 = QStringLiteral("kWh");
    } else if (datafiles::isMedium(category, datafiles::Medium::Water)) {
        l.label6 = l.label7 = yearly;
        l.label5 = QStringLiteral("Kosten per m³");
        l.label8 = QStringLiteral("Ltr.");
        l.label9 = QStringLiteral("mal");
        l.label11 = QStringLiteral("m³");
    } else if (datafiles::isMedium(category, datafiles::Medium::HeatingOil)) {
        l.label6 = l.label7 = yearly;
        l.label5 = QStringLiteral("Kosten per Ltr.");
        l.label8 = QStringLiteral("Ltr./Std.");
        l.label9 = hours;
        l.label11 = QStringLiteral("Ltr.");
    } else if (datafiles::isMedium(category, datafiles::Medium::Pellet)) {
        l.label6 = l.label7 = yearly;
        l.label5 = QStringLiteral("Kosten per Kg.");
        l.label8 = QStringLiteral("Kg/Std.");
        l.label9 = hours;
        l.label11 = QStringLiteral("Kg");
    }
    return l;
}

QList<datafiles::ApplianceRecord> readAppliances()
{
    return storedAppliances().value_or(QList<datafiles::ApplianceRecord>{});
}

std::optional<datafiles::ApplianceRecord> loadAppliance(const QString &name, const QString &category)
{
    std::optional<datafiles::ApplianceRecord> found;
    for (const datafiles::ApplianceRecord &r : readAppliances())
        if (isAppliance(r, name, category))
            found = r;
    return found;
}

kz::recordfile::WriteResult saveAppliance(const datafiles::ApplianceRecord &appliance)
{
    if (appliance.name().trimmed().isEmpty())
        return kz::recordfile::WriteResult{false, kApplianceNameMissing};
    std::optional<QList<datafiles::ApplianceRecord>> records = storedAppliances();
    if (!records)
        return kz::recordfile::WriteResult{false, kUnreadable};
    records->removeIf([&](const datafiles::ApplianceRecord &r) {
        return isAppliance(r, appliance.name(), appliance.medium());
    });
    *records << appliance;
    return rewrite(*records);
}

kz::recordfile::WriteResult deleteAppliance(const QString &name, const QString &category)
{
    std::optional<QList<datafiles::ApplianceRecord>> records = storedAppliances();
    if (!records)
        return kz::recordfile::WriteResult{false, kUnreadable};
    if (records->removeIf([&](const datafiles::ApplianceRecord &r) { return isAppliance(r, name, category); }) == 0)
        return kz::recordfile::WriteResult{false, QStringLiteral(" Der Verbraucher >%1< ist nicht gespeichert.  ").arg(name)};
    return rewrite(*records);
}

} // namespace kz::calculation
