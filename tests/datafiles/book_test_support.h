// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the tests of the book operations and their windows: a data
// folder of its own, the hooks recorded, and companion files placed by hand.

#include "datafiles/book_operations.h"
#include "record_test_support.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace kz::test {

inline constexpr int kSupplierSize = 1976;
inline constexpr int kSettingsSize = 476;

// A supplier-data file: status text, Heizöl unit and price per unit in the
// area a take-over copies, the supplier's name behind it.
inline QByteArray supplierFile(const QString &status, std::int32_t oilUnit, double unitPrice, const QString &supplier)
{
    QByteArray b(kSupplierSize, '\0');
    putText(b, 0, status);
    putText(b, 41, QStringLiteral("Einheit"));
    putInt(b, 84, oilUnit);
    putInt(b, 88, 3);
    putDouble(b, 104, unitPrice);
    putDouble(b, 112, 0.5);
    putDouble(b, 120, 1.5);
    putDouble(b, 128, 60.0);
    putDouble(b, 136, 9.5);
    putDouble(b, 144, 2.25);
    putDouble(b, 152, 7.75);
    putText(b, 160, supplier);
    putText(b, 1120, QStringLiteral("01.01.2024"));
    return b;
}

// A ".Stm" file with the owner's name and the chart form.
inline QByteArray settingsFile(const QString &owner, std::int32_t chartForm)
{
    QByteArray b(kSettingsSize, '\0');
    putText(b, 4, owner);
    putInt(b, 224, chartForm);
    return b;
}

// Fresh file-layer globals and hooks; what the hooks were called with.
class BookFolderTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        kz::datafiles::resetBookOperationHooks();
        auto &hooks = kz::datafiles::bookOperationHooks();
        hooks.activeBookChanged = [this](const kz::datafiles::ActiveBookChange &c) { changes.push_back(c); };
        hooks.supplierDataWritten = [this](const kz::datafiles::SupplierDataRecord &) { ++supplierWrites; };
        hooks.energyViewChosen = [this] { ++energyViews; };
        hooks.loadInputCaptions = [this](const QString &medium) { captionLoads << medium; };
        hooks.recordingModeChosen = [this](std::int32_t mode, const QString &medium) {
            recordingModes << QStringLiteral("%1 %2").arg(mode).arg(medium);
        };
    }
    void TearDown() override
    {
        kz::datafiles::resetBookOperationHooks();
        DataFolderTest::TearDown();
    }

    // Makes a book active as the options would at start-up.
    void activate(const QString &name, const QString &extension) { kz::datafiles::setActiveBook(name, extension); }
    QString active() const
    {
        const auto &s = kz::datafiles::fileHelpers();
        return s.ActiveBookName + s.ActiveBookExtension;
    }

    std::vector<kz::datafiles::ActiveBookChange> changes;
    int supplierWrites = 0;
    int energyViews = 0;
    QStringList captionLoads;
    QStringList recordingModes;
};

} // namespace kz::test
