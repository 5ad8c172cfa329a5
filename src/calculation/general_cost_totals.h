// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/appointment_cost_appliance_files.h"

#include <QList>
#include <QString>
#include <QStringList>

// The totals of the general household costs per item ("Rubrik"), apart from
// any window: the yearly and monthly amounts, the months and the total of
// each item and the "Summen" row.
namespace kz::calculation {

struct CostItemTotal
{
    QString item; // the first spelling met in the file
    double yearly = 0;
    double monthly = 0;
    double total = 0;
    int months = 0; // 13 − the month of the item's last dated record
};

struct GeneralCostTotals
{
    QList<CostItemTotal> items; // in case-insensitive order
    double yearly = 0;
    double monthly = 0;
    double total = 0;
};

// The items of the records, each once whatever its letter case (the first
// spelling), in case-insensitive order; empty items are none.
QStringList datei_einlesen(const QList<datafiles::GeneralCostRecord> &records);

// Sums every record into its item, letter case ignored. "Jährlich" and
// "Monatlich" pick the amount's column; every amount counts in the total. A
// record whose date gives no month counts in the amounts, not in the months.
GeneralCostTotals daten_berechnen(const QList<datafiles::GeneralCostRecord> &records);

// Headings, one row per item and the "Summen" row, as the window shows them;
// `itemCaption` is slot 1 of the general-cost captions.
QList<QStringList> generalCostRows(const GeneralCostTotals &totals, const QString &itemCaption);

// The records of "Allgemeine Kosten.kst"; none when the file is missing.
QList<datafiles::GeneralCostRecord> readGeneralCosts();

} // namespace kz::calculation
