// SPDX-License-Identifier: GPL-3.0-or-later
#include "supplier_data.h"

#include "file_helpers.h"

namespace kz::datafiles {

namespace rf = kz::recordfile;

namespace {

QString companionPath(const QString &bookName, const QString &suffix)
{
    const auto &s = fileHelpers();
    const QString name = bookName.isEmpty() ? s.ActiveBookName : bookName;
    if (name.isEmpty() || suffix.isEmpty())
        return {};
    return dataPath(name + suffix);
}

// Without a book there is no file to write: a save must not land in a file
// named only by its extension.
rf::WriteResult writeCompanion(const QString &path, const RecordBytes &record)
{
    if (path.isEmpty())
        return {false, QStringLiteral("Es ist kein Kolvanderigbuch aktiv. Die Daten wurden nicht gespeichert.")};
    return rf::writeBytes(path, record.bytes());
}

SingleRead readCompanion(const QString &path, RecordBytes &record)
{
    return path.isEmpty() ? SingleRead::Missing : readSingleRecord(path, record);
}

} // namespace

QString supplierDataPath(const QString &bookName)
{
    return companionPath(bookName, fileHelpers().SupplierDataExtension);
}

QString bookSettingsPath(const QString &bookName)
{
    return companionPath(bookName, QStringLiteral(".Stm"));
}

bool ReadSupplierData(SupplierDataRecord &record)
{
    const SingleRead r = readCompanion(supplierDataPath(), record);
    if (r != SingleRead::Missing && record.heatingOilUnit() == 0)
        record.setHeatingOilUnit(1);
    return r == SingleRead::Read;
}

bool ReadSupplierDataCopy(SupplierDataRecord &takeOver, const QString &bookName)
{
    return readCompanion(supplierDataPath(bookName), takeOver) == SingleRead::Read;
}

rf::WriteResult WriteSupplierData(const SupplierDataRecord &record)
{
    return writeCompanion(supplierDataPath(), record);
}

ReadOutcome ReadBookSettings(BookSettingsRecord &record)
{
    const SingleRead r = readCompanion(bookSettingsPath(), record);
    ReadOutcome out;
    out.read = r == SingleRead::Read;
    if (r == SingleRead::Missing || record.chartForm() == 1 || record.chartForm() == 2)
        return out;
    record.setChartForm(1);
    // A file that could not be read is not overwritten with what the buffer
    // still holds from another book; the correction stays in memory then.
    if (out.read) {
        out.wrote = true;
        out.write = WriteBookSettings(record);
    }
    return out;
}

rf::WriteResult WriteBookSettings(const BookSettingsRecord &record)
{
    return writeCompanion(bookSettingsPath(), record);
}

} // namespace kz::datafiles
