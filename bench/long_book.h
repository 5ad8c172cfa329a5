// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/book_files.h"
#include "datafiles/book_record.h"
#include "platform/german_format.h"

#include <QList>
#include <QString>

// The long books the benchmarks run over: twelve records a year from kFirstYear on.
namespace kz::bench {

inline constexpr int kFirstYear = 1900;

// A book whose records fill the fields of every family, its records sharing
// one block of bytes as the program's reader gives them.
inline QList<kz::datafiles::BookRecord> longBook(int years, const QString &medium)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(years) * 12 * kz::datafiles::BookRecord::kSize);
    double reading = 0;
    for (int y = 0; y < years; ++y)
        for (int m = 1; m <= 12; ++m) {
            kz::datafiles::BookRecord r;
            r.setMedium(medium);
            r.setMonthName(kz::de::monthName(m));
            r.setYear(kFirstYear + y);
            r.setInitialReading(-1);
            r.setInitialYieldText(QStringLiteral("-1"));
            r.setInitialFeedInText(QStringLiteral("-1"));
            r.setInitialGridText(QStringLiteral("-1"));
            reading += 250.5 + m;
            r.setReading(reading);
            r.setPrice(0.3);
            r.setBaseFee(10);
            r.setInstalment(90);
            r.setConversionFactor(10.3);
            r.setWasteWaterFee(m % 3 == 0 ? 0 : 2.1);
            r.setArea(120);
            if (medium == QLatin1String("Heizöl") || medium == QLatin1String("Pellet") ||
                medium == QLatin1String("Photovoltaik")) {
                r.setAmount(100 + m);
                r.setPricePerUnit(0.9);
                r.setPurchasedAmount(m == 9 ? 1500 : 0);
                r.setYieldReading(reading);
                r.setFeedInReading(reading * 0.6);
                r.setGridReading(reading * 0.3);
                r.setFeedInTariff(0.08);
            }
            bytes += r.bytes();
        }
    return kz::datafiles::bookRecordsOf(bytes);
}

} // namespace kz::bench
