// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/file_helpers.h"
#include "datafiles/record_test_support.h"
#include "household/household_state.h"
#include "platform/clock.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/record_file.h"
#include "support/temp_folder.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>

namespace kz::test {

// A length byte and Windows-1252 bytes at `offset`.
inline void putCp1252(QByteArray &record, int offset, const QByteArray &cp1252)
{
    // The text gets one length byte, so it can be at most 255 bytes long. replace() overwrites as
    // many bytes as it inserts, so the record keeps its size only while offset + 1 + size stays
    // within it. "Miete" at offset 16 puts 5 into byte 16 and the letters into 17 to 21.
    record[offset] = char(cp1252.size());
    record.replace(offset + 1, cp1252.size(), cp1252);
}

// One record of "Allgemeine Kosten.kst" from its field values.
struct Cost
{
    // Category comes first and has no default, so Cost{"Miete"} is already a complete record.
    QByteArray category, description = "", payee = "", date = "01.02.2024";
    double amount = 10;
    // The hex escape ends before "h", which is no hex digit, so \xE4 is one byte: the Windows-1252
    // a-umlaut.
    QByteArray interval = "J\xE4hrlich";
    QByteArray bytes() const
    {
        // Fields not put below stay zero.
        QByteArray r(1208, '\0');
        putCp1252(r, 0, interval);
        putCp1252(r, 16, category);
        putCp1252(r, 622, description);
        putCp1252(r, 723, payee);
        putDouble(r, 1080, amount);
        putCp1252(r, 1128, date);
        return r;
    }
};

// One record of "Termin.trm" from its field values.
struct Appointment
{
    // The default time is blanks around a colon, so its length byte is 5 and not 0.
    QByteArray date, name = "", title = "", note = "", time = "  :  ";
    qint32 lead = 0;
    QByteArray bytes() const
    {
        QByteArray r(896, '\0');
        putCp1252(r, 0, note);
        putCp1252(r, 81, name);
        putCp1252(r, 162, title);
        putCp1252(r, 801, date);
        putCp1252(r, 812, time);
        putInt(r, 856, lead);
        return r;
    }
};

// Records are joined without header or separator, so record n starts at n times the record size.
// An empty list gives an empty file.
template <typename T> QByteArray fileOf(std::initializer_list<T> records)
{
    QByteArray all;
    for (const T &r : records)
        all += r.bytes();
    return all;
}

// A data folder of its own, the household state reset, the dialogs scripted.
class HouseholdTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        kz::household::resetHouseholdState();
    }
    void TearDown() override
    {
        // The null date takes back any day a test has set, so that it can't reach the next test.
        kz::clock::setToday(QDate());
        DataFolderTest::TearDown();
    }
    void writeCosts(std::initializer_list<Cost> costs) { dir.write(QStringLiteral("Allgemeine Kosten.kst"), fileOf(costs)); }
    QByteArray costFile() const { return dir.read(QStringLiteral("Allgemeine Kosten.kst")); }
    void writeAppointments(std::initializer_list<Appointment> a) { dir.write(QStringLiteral("Termin.trm"), fileOf(a)); }
    QByteArray appointmentFile() const { return dir.read(QStringLiteral("Termin.trm")); }

    kz::ui::ScriptedDialogs dialogs;
};

} // namespace kz::test
