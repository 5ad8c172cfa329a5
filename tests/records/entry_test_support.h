// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the entry and change window tests: a data folder of its own with
// an active book, books and supplier files written byte by byte, and readers
// of the fields that landed on disk.

#include "captions/captions_state.h"
#include "datafiles/file_helpers.h"
#include "datafiles/record_test_support.h"
#include "datafiles/supplier_data.h"
#include "platform/clock.h"
#include "platform/main_window_link.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/record_file.h"
#include "records/windows/entry_dispatch.h"
#include "records/windows/entry_hooks.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QKeyEvent>
#include <QList>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <variant>

namespace kz::test {

inline constexpr int kRecordSize = 672;
inline constexpr int kSupplierSize = 1976;

inline QString textAt(const QByteArray &bytes, int offset)
{
    return QString::fromLatin1(bytes.mid(offset + 1, quint8(bytes[offset])));
}
inline double doubleAt(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<double>(bytes.constData() + offset);
}

// One field of a book record at its offset: a text with its length byte, a
// whole number or a double, both little-endian.
struct FieldAt
{
    int offset;
    std::variant<QString, std::int32_t, double> value;
};

// A book record written field by field; every other byte is 0.
inline QByteArray recordBytes(std::initializer_list<FieldAt> fields)
{
    QByteArray b(kRecordSize, '\0');
    for (const FieldAt &f : fields) {
        if (const auto *text = std::get_if<QString>(&f.value))
            putText(b, f.offset, *text);
        else if (const auto *whole = std::get_if<std::int32_t>(&f.value))
            putInt(b, f.offset, *whole);
        else
            putDouble(b, f.offset, std::get<double>(f.value));
    }
    return b;
}

// One month of a meter book, built from its fields.
class MonthBytes
{
public:
    explicit MonthBytes(const QString &month, int year = 2024) : m_month(month), m_year(year) {}
    MonthBytes &reading(double v) { return set(m_reading, v); }
    MonthBytes &medium(const QString &v) { return set(m_medium, v); }
    MonthBytes &price(double v) { return set(m_price, v); }
    MonthBytes &note(const QString &v) { return set(m_note, v); }
    MonthBytes &legacy(std::int32_t v) { return set(m_legacy, v); }

    QByteArray bytes() const
    {
        return recordBytes({{0, m_month},
                            {90, m_medium},
                            {214, m_note},
                            {472, m_price},
                            {548, m_year},
                            {552, m_legacy},
                            {556, -1},
                            {640, m_reading}});
    }

private:
    template <typename T, typename V> MonthBytes &set(T &field, const V &v)
    {
        field = v;
        return *this;
    }

    QString m_month;
    int m_year;
    double m_reading = 0;
    QString m_medium = QStringLiteral("Strom");
    double m_price = 0;
    QString m_note;
    std::int32_t m_legacy = 0;
};

// The records of a book one after the other, from any month type with bytes().
template <typename Month = MonthBytes> QByteArray bookOf(const QList<Month> &months)
{
    QByteArray all;
    for (const Month &m : months)
        all += m.bytes();
    return all;
}

// Supplier data with the values the entry windows preset.
struct SupplierBytes
{
    double price = 0;
    double factor = 0; // 112: gas conversion factor, the electricity save's ConversionFactor
    double instalment = 0;
    double baseFee = 0;
    double extra1 = 0; // 144: the electricity window's credit
    QString name;
    double calorificValue = 0; // 1080
    double stateNumber = 0;    // 1088
    std::int32_t heatingUnit = 0;
    QString heatingUnitText;

    QByteArray bytes() const
    {
        QByteArray b(kSupplierSize, '\0');
        putText(b, 41, heatingUnitText);
        putInt(b, 84, 1);
        putInt(b, 88, heatingUnit);
        putDouble(b, 104, price);
        putDouble(b, 112, factor);
        putDouble(b, 128, instalment);
        putDouble(b, 136, baseFee);
        putDouble(b, 144, extra1);
        putText(b, 160, name);
        putDouble(b, 1080, calorificValue);
        putDouble(b, 1088, stateNumber);
        return b;
    }
};

inline kz::datafiles::SupplierDataRecord supplierRecord(const SupplierBytes &s)
{
    kz::datafiles::SupplierDataRecord r;
    r.assign(s.bytes());
    return r;
}

// A main window that shows dialogs through the dialog seam and counts its
// refreshes.
class FakeMainWindow : public kz::MainWindowLink
{
public:
    int refreshes = 0;
    int restores = 0;
    void Dateieneinlesen() override { ++refreshes; }
    void opt_speichern() override {}
    int showDialog(QDialog &dialog, kz::DialogMode) override
    {
        const int result = kz::ui::execModal(dialog);
        ++restores;
        return result;
    }
    void restoreView() override { ++restores; }
    QWidget *widget() override { return nullptr; }
};

// Fresh globals with the data folder in a temporary folder; the book
// "Haus" + `extension` active.
class RecordWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kz::datafiles::resetFileHelpers();
        kz::captions::resetCaptionsState();
        kz::records::resetRecordWindowHooks();
        kz::datafiles::fileHelpers().DataFolder = dir.path();
        // The currency text as the program's settings file has it.
        kz::datafiles::fileHelpers().Options.setCurrencyText(QStringLiteral("  \u20AC"));
        kz::clock::setToday(QDate(2025, 6, 15));
        kz::records::recordWindowHooks().showStatus = [this](const QString &text, bool) { statusTexts << text; };
    }
    void TearDown() override
    {
        kz::records::deleteOwnerlessRecordWindows();
        kz::setMainWindow(nullptr);
        kz::recordfile::setWriteFaultHook(nullptr);
        kz::records::resetRecordWindowHooks();
        kz::clock::setToday(QDate());
        kz::datafiles::resetFileHelpers();
    }

    // Writes the book and its supplier data and makes the book active.
    void useBook(const QString &extension, const QByteArray &records, const SupplierBytes &supplier,
                 const QString &supplierExtension)
    {
        dir.write(QStringLiteral("Haus") + extension, records);
        dir.write(QStringLiteral("Haus") + supplierExtension, supplier.bytes());
        kz::datafiles::setActiveBook(QStringLiteral("Haus"), extension);
    }
    QByteArray book(const QString &extension = QStringLiteral(".Seg")) const
    {
        return dir.read(QStringLiteral("Haus") + extension);
    }

    TempFolder dir;
    kz::ui::ScriptedDialogs dialogs;
    QStringList statusTexts;
};

// A typed character as the keyboard delivers it.
inline void typeKey(QWidget *target, int key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace kz::test
