// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/appointment_cost_appliance_files.h"
#include "platform/record_file.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The appliance energy calculator apart from its window: the yearly
// consumption and cost of an appliance, the labels of each category and the
// appliances of "Energierechner.enr", kept per name and category.
namespace kz::calculation {

// The categories of the category box.
const QStringList &applianceCategories();

// The two result texts ("%8.2n"), or "0.00" for both when the power or the
// daily use is not above 0. Nothing for a category without a formula.
struct ApplianceResult
{
    QString consumption;
    QString cost;
};
std::optional<ApplianceResult> berechnen(const QString &category, double power, double daily, double price);

// The labels a category sets; an empty text leaves the label as it is.
struct CategoryLabels
{
    QString resultGroup; // "Ergebnis"
    QString name;        // preset name of the appliance
    QString label2, label3, label5, label6, label7, label8, label9, label11;
};
// `heatingUnit` is the `HeatingUnit` of the active book's supplier data.
CategoryLabels categoryLabels(const QString &category, std::int32_t heatingUnit, const QString &currencyText);

// The appliances of the file; none when it is missing.
QList<datafiles::ApplianceRecord> readAppliances();
// The last record of `name` in `category`.
std::optional<datafiles::ApplianceRecord> loadAppliance(const QString &name, const QString &category);
// Stores the appliance in one rewrite: a record of the same name and
// category is replaced, the appliance goes to the end of the file. An empty
// name is refused with a message and writes nothing.
kz::recordfile::WriteResult saveAppliance(const datafiles::ApplianceRecord &appliance);
// Removes `name` of `category` in one rewrite; false (nothing written) when
// there is no such appliance.
kz::recordfile::WriteResult deleteAppliance(const QString &name, const QString &category);

// "Bitte geben Sie einen Namen für den Verbraucher ein."
extern const QString kApplianceNameMissing;

} // namespace kz::calculation
