// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small books for the calculation tests, built from field values: one Month
// per record, with only the fields a case needs.

#include "datafiles/book_record.h"
#include "platform/german_format.h"

#include <QList>
#include <QString>
#include <initializer_list>

namespace kz::test {

// Builds book records for tests by chained setters: a constructor fills in medium, year, month and
// neutral start values, each call changes one aspect and returns the same object, and a conversion
// hands out the finished record. `book()` collects several of them into the list that the fixtures
// write to disk. Values are passed on unchecked, so tests can also build unusual records.
class Month
{
public:
    // The month is given as a number and stored as its German name.
    Month(const QString &medium, int year, int month)
    {
        m_record.setMedium(medium);
        m_record.setYear(year);
        m_record.setMonthName(de::monthName(month));
        // -1 marks a month without its own start reading, which then counts from the reading
        // before it. Zero would be a real start value, so it cannot serve as the default.
        m_record.setInitialReading(-1);
        m_record.setInitialYieldText(QStringLiteral("-1"));
        m_record.setInitialFeedInText(QStringLiteral("-1"));
        m_record.setInitialGridText(QStringLiteral("-1"));
    }

    // Meters, gas and water.
    Month &reading(double v) { return set(&datafiles::BookRecord::setReading, v); }
    Month &initial(int v)
    {
        m_record.setInitialReading(v);
        return *this;
    }
    Month &legacy(int v)
    {
        m_record.setLegacyReading(v);
        return *this;
    }
    Month &price(double v) { return set(&datafiles::BookRecord::setPrice, v); }
    Month &instalment(double v) { return set(&datafiles::BookRecord::setInstalment, v); }
    Month &baseFee(double v) { return set(&datafiles::BookRecord::setBaseFee, v); }
    Month &factor(double v) { return set(&datafiles::BookRecord::setConversionFactor, v); }
    Month &credit(double v) { return set(&datafiles::BookRecord::setCreditOrBackPayment, v); }
    Month &wasteWaterFee(double v) { return set(&datafiles::BookRecord::setWasteWaterFee, v); }
    Month &areaPrice(double v) { return set(&datafiles::BookRecord::setAreaPrice, v); }
    Month &area(double v) { return set(&datafiles::BookRecord::setArea, v); }

    // Heating oil and pellets.
    Month &amount(double v) { return set(&datafiles::BookRecord::setAmount, v); }
    Month &pricePerKg(double v) { return set(&datafiles::BookRecord::setPricePerUnit, v); }
    // Sets amount and cost of one purchase together; the date is set separately.
    Month &purchase(double amount, double cost)
    {
        m_record.setPurchasedAmount(amount);
        m_record.setPurchaseCost(cost);
        return *this;
    }
    Month &stock(double v) { return set(&datafiles::BookRecord::setCurrentStock, v); }
    Month &purchaseDate(const QString &date)
    {
        m_record.setPurchaseDate(date);
        return *this;
    }

    // Photovoltaics: yield, feed-in (2.8.0) and grid (1.8.0) meters.
    Month &pv(double yield, double feedIn, double grid)
    {
        m_record.setYieldReading(yield);
        m_record.setFeedInReading(feedIn);
        m_record.setGridReading(grid);
        return *this;
    }
    // Takes texts, unlike the other start value, so that a test can store something like "viel"
    // that is no number.
    Month &pvStarts(const QString &yield, const QString &feedIn, const QString &grid)
    {
        m_record.setInitialYieldText(yield);
        m_record.setInitialFeedInText(feedIn);
        m_record.setInitialGridText(grid);
        return *this;
    }
    Month &gridPrice(double v) { return set(&datafiles::BookRecord::setGridCostPerKwh, v); }
    Month &tariff(double v) { return set(&datafiles::BookRecord::setFeedInTariff, v); }
    Month &version(int v)
    {
        m_record.setEnteredByVersion(v);
        return *this;
    }
    // Replaces the name made by the constructor, for names that no month number yields.
    Month &monthName(const QString &name)
    {
        m_record.setMonthName(name);
        return *this;
    }

    // Implicit on purpose: `book()` appends a Month directly to a list of records. The caller gets
    // a copy.
    operator datafiles::BookRecord() const { return m_record; }

private:
    // Shared by the setters with one double: the member pointer names the record's setter, and
    // returning the object keeps the chain going.
    Month &set(void (datafiles::BookRecord::*setter)(double), double v)
    {
        (m_record.*setter)(v);
        return *this;
    }

    datafiles::BookRecord m_record;
};

// Keeps the order given, which matters because readings count from the record before. The chained
// calls return references to temporaries, but these are copied into the initializer list before
// they end. An empty list gives an empty book.
inline QList<datafiles::BookRecord> book(std::initializer_list<Month> months)
{
    QList<datafiles::BookRecord> records;
    for (const Month &m : months)
        records.append(m);
    return records;
}

} // namespace kz::test
