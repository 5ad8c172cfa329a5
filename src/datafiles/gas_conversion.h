// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/supplier_data.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Gas books recorded before prices were kept per kWh get price, instalment,
// base fee and conversion factor of a month range from their supplier data.
namespace kz::datafiles {

struct GasConversionRange
{
    int fromMonth = 1;
    int toMonth = 12;
    int year = 0;
};

// Status text the supplier data carries after a conversion.
extern const QString kGasConvertedStatus;

// The converted bytes of a gas book: inside the range (year and month name)
// the four fields take the supplier's values, every other byte stays. A cut
// last record stays as it is. `withoutFactor` gets "<month>     <year>" of
// every record whose conversion factor is 0 afterwards.
QByteArray convertGasRecords(const QByteArray &book, const SupplierDataRecord &supplier,
                             const GasConversionRange &range, QStringList *withoutFactor = nullptr);

struct GasConversionResult
{
    bool ok = false;
    QString error; // German text when nothing changed
    QStringList withoutFactor;
    explicit operator bool() const { return ok; }
};

// Converts the active gas book for ConvertFromMonth..ConvertToMonth of
// ConvertYear. The book's bytes go to DataFolder + ActiveBookName + ".old"
// first (replacing the copy of an earlier run), then the book is rewritten
// and the supplier data gets kGasConvertedStatus. A failure at any step
// leaves book, ".old" copy and supplier data as they were.
GasConversionResult ConvertGasBook();

} // namespace kz::datafiles
