// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/general_cost_totals.h"

#include "platform/german_format.h"
#include "platform/record_file.h"

#include <algorithm>

namespace kz::calculation {

namespace {

// The month of a "dd.mm.yyyy" date: characters 4 and 5; nothing when they are
// no month.
std::optional<int> monthOfDate(const QString &date)
{
    // Index 3 with length 2 picks the month out of the fixed layout: "05.11.2023" gives "11". The
    // range check keeps 0 and 13 from reaching the month count.
    const std::optional<qint64> month = de::parseInteger(date.mid(3, 2).trimmed());
    if (!month || *month < 1 || *month > 12)
        return std::nullopt;
    return int(*month);
}

// Must ignore case just as datei_einlesen does, or a record spelled differently from its item
// would drop out of the sums.
bool sameItem(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList datei_einlesen(const QList<datafiles::GeneralCostRecord> &records)
{
    QStringList items;
    for (const datafiles::GeneralCostRecord &r : records) {
        const QString item = r.category();
        // Skipping later spellings is what keeps the first one: "Strom" followed by "STROM" leaves
        // "Strom".
        if (item.isEmpty() || items.contains(item, Qt::CaseInsensitive))
            continue;
        items << item;
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return items;
}

// Walks all records once per item found by datei_einlesen. Records with an empty category match no
// item, so their amounts are missing from the totals as well.
GeneralCostTotals daten_berechnen(const QList<datafiles::GeneralCostRecord> &records)
{
    GeneralCostTotals totals;
    for (const QString &item : datei_einlesen(records)) {
        CostItemTotal row;
        row.item = item;
        for (const datafiles::GeneralCostRecord &r : records) {
            if (!sameItem(r.category(), item))
                continue;
            // Later dated records overwrite earlier ones, so record order decides, not the latest
            // date. March gives 13 - 3 = 10, the months March to December.
            if (const std::optional<int> month = monthOfDate(r.date()))
                row.months = 13 - *month;
            // An interval that is neither text goes into the total alone, so the total can exceed
            // yearly plus monthly. A monthly amount is added once, not multiplied by the months.
            // The u prefix keeps the umlaut one character, which QLatin1String would not do with
            // UTF-8 bytes.
            if (r.interval() == u"Jährlich")
                row.yearly += r.amount();
            else if (r.interval() == QLatin1String("Monatlich"))
                row.monthly += r.amount();
            row.total += r.amount();
        }
        totals.yearly += row.yearly;
        totals.monthly += row.monthly;
        totals.total += row.total;
        totals.items << row;
    }
    return totals;
}

QList<QStringList> generalCostRows(const GeneralCostTotals &totals, const QString &itemCaption)
{
    const auto money = [](const char *pattern, double value) { return de::format(QString::fromLatin1(pattern), {value}); };
    QList<QStringList> rows;
    rows << QStringList{itemCaption, QStringLiteral("Jährliche Beträge"), QStringLiteral("Monatliche Beträge"),
                        QStringLiteral("Anz. Monate"), QStringLiteral("Gesamt")};
    for (const CostItemTotal &item : totals.items)
        rows << QStringList{de::format(QStringLiteral("%-20s"), {item.item}), money("%8.2m", item.yearly),
                            money("%8.2m", item.monthly), de::format(QStringLiteral("%4d"), {item.months}),
                            money("%8.2m", item.total)};
    // The months cell stays empty because the items' month counts are not summed.
    rows << QStringList{QStringLiteral("Summen"), money("%10.2m", totals.yearly), money("%10.2m", totals.monthly),
                        QString(), money("%10.2m", totals.total)};
    return rows;
}

QList<datafiles::GeneralCostRecord> readGeneralCosts()
{
    QList<datafiles::GeneralCostRecord> records;
    const auto stored = kz::recordfile::readAll(datafiles::costFilePath(), datafiles::GeneralCostRecord::kSize);
    // A failed read gives an empty list, so callers cannot tell it from a file without records.
    if (!stored)
        return records;
    for (const QByteArray &bytes : *stored)
        records << recordFromBytes<datafiles::GeneralCostRecord>(bytes);
    return records;
}

} // namespace kz::calculation
