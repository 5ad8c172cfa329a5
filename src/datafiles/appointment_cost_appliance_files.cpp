// SPDX-License-Identifier: GPL-3.0-or-later
#include "appointment_cost_appliance_files.h"

#include "datafiles/medium_table.h"

#include "file_helpers.h"
#include "platform/german_format.h"

#include <optional>

namespace kz::datafiles {

namespace rf = kz::recordfile;

// Keeps the appointment, general-cost and appliance lists and the caption files, handing whole
// fixed-size records to the record-file functions. Paths are worked out at each call, and results
// that other code needs also go into the shared state of fileHelpers(). Storing an appointment
// takes two steps: FindAppointmentPosition puts the position and the record total into that state,
// and InsertAppointment reads them from there, so the insert relies on both matching the file.
// Cost records are collected into pick lists and kept per thread for the next read. The caption
// readers create a missing file with defaults and write a short one back whole.
QString appointmentFilePath()
{
    return dataPath(QStringLiteral("Termin.trm"));
}

QString costFilePath()
{
    return dataPath(QStringLiteral("Allgemeine Kosten.kst"));
}

QString applianceFilePath()
{
    return dataPath(QStringLiteral("Energierechner.enr"));
}

// Follows ActiveMedium at the moment of the call: if the medium changes between reading and
// writing a caption record, the write goes to the other medium's file.
QString supplierCaptionPath()
{
    return mediumFilePath(fileHelpers().ActiveMedium, QStringLiteral(".Ese"));
}

QString generalCostCaptionPath()
{
    return dataPath(QStringLiteral("allg_menue.alm"));
}

// --- Appointments ------------------------------------------------------------

rf::WriteResult CreateAppointmentFile(const AppointmentRecord *pendingAppointment)
{
    auto &s = fileHelpers();
    // Both conditions count: without an appointment to hand, as in the call from
    // CountAppointments, the file is created empty even while an insertion is pending.
    if (s.AppointmentInsertPending == 1 && pendingAppointment) {
        // Creating the empty file and inserting into it is one rewrite.
        s.AppointmentInsertPosition = 0;
        s.RecordTotal = 0;
        return rf::writeBytes(appointmentFilePath(), pendingAppointment->bytes());
    }
    return rf::writeBytes(appointmentFilePath(), {});
}

ReadOutcome CountAppointments()
{
    auto &s = fileHelpers();
    ReadOutcome out;
    const qsizetype n = rf::count(appointmentFilePath(), AppointmentRecord::kSize);
    if (n >= 0) {
        s.AppointmentInsertPending = 0;
        s.AppointmentCount = std::int32_t(n);
        out.read = true;
        return out;
    }
    // A file that exists but cannot be counted is not replaced: the result then says neither read
    // nor wrote, and AppointmentCount keeps its earlier value.
    if (!rf::exists(appointmentFilePath())) {
        s.AppointmentCount = 0;
        out.wrote = true;
        out.write = CreateAppointmentFile();
    }
    return out;
}

rf::WriteResult FindAppointmentPosition(const AppointmentRecord &newAppointment)
{
    auto &s = fileHelpers();
    // Reset before anything can fail, so an early return leaves 0 and 0 and not the values of an
    // earlier insertion.
    s.AppointmentInsertPosition = 0;
    s.RecordTotal = 0;
    const QString path = appointmentFilePath();
    if (!rf::exists(path))
        return rf::writeBytes(path, newAppointment.bytes());

    // Without the stored dates there is no position to work out, so an unreadable file ends the
    // call before anything is written.
    const auto records = rf::readAll(path, AppointmentRecord::kSize);
    if (!records)
        return {false, (rf::tooLarge(path) ? rf::tooLargeText(path)
                                           : QStringLiteral("Die Datei \"Termin.trm\" ist nicht lesbar.")) +
                           QStringLiteral(" Der Termin wurde nicht gespeichert.")};
    // InsertAppointment compares the position with this total, so it has to be set before that
    // call.
    s.RecordTotal = std::int32_t(records->size());
    QList<AppointmentRecord> stored;
    stored.reserve(records->size());
    for (const QByteArray &bytes : *records)
        stored.append(recordFromBytes<AppointmentRecord>(bytes));
    s.AppointmentInsertPosition = appointmentInsertPosition(stored, newAppointment);
    return InsertAppointment(newAppointment);
}

std::int32_t appointmentInsertPosition(const QList<AppointmentRecord> &stored, const AppointmentRecord &newAppointment)
{
    // With 01.03.2024, 15.03.2024 and 20.03.2024 stored, a new 15.03.2024 passes the first two and
    // stops at the third: position 2. A new date that does not convert stops at the first record
    // and gives 0.
    const std::optional<QDate> newDate = kz::de::parseDate(newAppointment.date());
    std::int32_t position = 0;
    for (const AppointmentRecord &record : stored) {
        const std::optional<QDate> date = kz::de::parseDate(record.date());
        if (!newDate || !date || *date > *newDate)
            break;
        ++position;
    }
    return position;
}

rf::WriteResult InsertAppointment(const AppointmentRecord &newAppointment)
{
    const auto &s = fileHelpers();
    const QString path = appointmentFilePath();
    // Checked here because appending would create the missing file.
    if (!rf::exists(path))
        return {false,
                QStringLiteral("Die Datei \"Termin.trm\" ist nicht vorhanden. Der Termin wurde nicht gespeichert.")};
    // Counted afresh because the position in the shared state may come from an earlier look at the
    // file. With position 4 of 5 but only 3 records left, the record is appended; a negative
    // count, meaning the file could not be counted, also leads to the append.
    const qsizetype stored = rf::count(path, AppointmentRecord::kSize);
    if (s.AppointmentInsertPosition >= 0 && s.AppointmentInsertPosition < s.RecordTotal &&
        s.AppointmentInsertPosition <= stored)
        return rf::insert(path, AppointmentRecord::kSize, s.AppointmentInsertPosition, newAppointment.bytes());
    return rf::append(path, AppointmentRecord::kSize, newAppointment.bytes());
}

// --- General costs -----------------------------------------------------------

rf::WriteResult CreateCostFile()
{
    return rf::writeBytes(costFilePath(), {});
}

rf::WriteResult AppendCostRecord(const GeneralCostRecord &record)
{
    // A missing file counts as empty: it is created holding the record.
    return rf::append(costFilePath(), GeneralCostRecord::kSize, record.bytes());
}

namespace {

// The year of a "dd.mm.yyyy" text: its four characters from the seventh on.
std::optional<std::int32_t> costYear(const QString &date)
{
    // "05.11.2023" gives "2023"; a shorter text gives fewer than four characters and so no year.
    // Day and month are not checked.
    const QString year = date.mid(6, 4);
    if (year.size() != 4)
        return std::nullopt;
    // toInt alone would also take a sign or leading blanks, so "+123" would pass as the year 123.
    for (const QChar c : year)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return year.toInt();
}

CostPickLists collectCostLists(const QList<QByteArray> &records)
{
    CostPickLists lists;
    lists.read = true;
    PickListCollector categories(lists.categories), descriptions(lists.descriptions), payees(lists.payees),
        other1(lists.other1), other2(lists.other2);
    for (const QByteArray &bytes : records) {
        const auto record = recordFromBytes<GeneralCostRecord>(bytes);
        ++lists.costRecordCount;
        if (const auto year = costYear(record.date())) {
            // The starting values 3000 and 0 give way to the first ordinary year: 2021 makes both
            // bounds 2021.
            lists.firstYear = std::min(lists.firstYear, *year);
            lists.yearTo = std::max(lists.yearTo, *year);
        }
        categories.addByThreshold(record.category());
        descriptions.addByThreshold(record.description());
        payees.addByThreshold(record.payee());
        other1.addByThreshold(record.other1());
        other2.addByThreshold(record.other2());
    }
    return lists;
}

} // namespace

CostPickLists ReadCostRecords()
{
    auto &s = fileHelpers();
    CostPickLists lists;
    // Set before the read, so that after a failed one the shared state shows no records and the
    // year bounds 3000 and 0.
    s.BookRecordCount = 0;
    s.RecordCounter = 0;
    s.CostRecordCount = 0;
    s.FirstYear = lists.firstYear;
    s.YearTo = lists.yearTo;

    const auto records = rf::readAll(costFilePath(), GeneralCostRecord::kSize);
    if (!records)
        return lists;
    // The cost windows read the file at each opening: the same records give the
    // lists of the last read.
    struct Collected
    {
        QList<QByteArray> records;
        CostPickLists lists;
    };
    // One copy per thread, holding the records themselves: they are compared by content, so a
    // changed file is noticed without looking at its time stamp.
    thread_local Collected before;
    // The test for empty is needed: before the first collection the kept records are empty too,
    // and an empty file would match them and get lists whose read flag is still false.
    if (records->isEmpty() || *records != before.records)
        before = {*records, collectCostLists(*records)};
    lists = before.lists;
    s.RecordCounter = lists.costRecordCount;
    s.CostRecordCount = lists.costRecordCount;
    s.FirstYear = lists.firstYear;
    s.YearTo = lists.yearTo;
    return lists;
}

// --- Appliances --------------------------------------------------------------

rf::WriteResult CreateApplianceFile(const ApplianceRecord &record)
{
    return rf::writeBytes(applianceFilePath(), record.bytes());
}

rf::WriteResult AppendApplianceRecord(const ApplianceRecord &record)
{
    return rf::append(applianceFilePath(), ApplianceRecord::kSize, record.bytes());
}

QStringList ReadApplianceList(const QString &applianceMedium)
{
    QStringList names;
    const auto records = rf::readAll(applianceFilePath(), ApplianceRecord::kSize);
    if (!records)
        return names;
    for (const QByteArray &bytes : *records) {
        const auto record = recordFromBytes<ApplianceRecord>(bytes);
        // Medium and name are compared exactly, including case, so "Lampe" and "lampe" are two
        // entries.
        if (record.medium() == applianceMedium && !names.contains(record.name()))
            names.append(record.name());
    }
    return names;
}

// --- Captions ----------------------------------------------------------------

void SupplierCaptionRecord::setDefaults(const QString &medium)
{
    // The order gives the slot numbers, the first text being slot 1. A text added in between would
    // shift the ones behind it away from the slots that mediumAmountCaptions addresses.
    static const char *const kDefaults[] = {
        "Anbieter",
        "Strasse",
        "Plz/Ort",
        "Telefon/Fax",
        "Mobiltelefon",
        "E-Mail",
        "Internet",
        "Tarif",
        "Vertragsnummer",
        "Kundennummer",
        "Preis per",
        "Monatlicher Grundpreis",
        "Abschlagsbetrag",
        "Umrechnungsfaktor",
        "Bonus",
        "Lieferbeginn",
        "Vertragslaufzeit bis",
        "Laufzeit für Bonus",
        "Preisgarantie bis",
        "Kündigen am",
        "Kündigungszeit",
        "Vertragsverlängerung",
        "Rechnungsversand",
        "Sonstiges 1",
        "Sonstiges 2",
    };
    int slot = 1;
    for (const char *text : kDefaults)
        setCaption(slot++, QString::fromUtf8(text));
    // Where a medium keeps an amount the entry window presets, the slot names
    // that entry field.
    for (const auto &[amountSlot, caption] : mediumAmountCaptions(medium))
        setCaption(amountSlot, caption);
}

// These replace general captions already set, so setDefaults applies them last. For gas,
// "Umrechnungsfaktor" thereby moves from slot 14 to slot 22, where it takes the place of
// "Vertragsverlängerung".
QList<QPair<int, QString>> SupplierCaptionRecord::mediumAmountCaptions(const QString &medium)
{
    if (isMedium(medium, Medium::Gas))
        return {{14, QStringLiteral("Zustandszahl")},
                {15, QStringLiteral("Brennwert")},
                {22, QStringLiteral("Umrechnungsfaktor")}};
    if (isMedium(medium, Medium::Water))
        return {{11, QStringLiteral("€/m³ Frischwasser")},
                {12, QStringLiteral("€/m³ Schmutzwasser")},
                {13, QStringLiteral("€/m² Niederschlagsfläche")},
                {14, QStringLiteral("m² Niederschlagsfl.")},
                {15, QStringLiteral("Abschlag")},
                {22, QStringLiteral("Grundpreis")}};
    if (isMedium(medium, Medium::Photovoltaics))
        return {{11, QStringLiteral("Kosten Netz")}, {13, QStringLiteral("Vergütung Einspeisung")}};
    return {};
}

void GeneralCostCaptionRecord::setDefaults()
{
    static const char *const kDefaults[] = {
        "Rubrik", "Bezeichnung", "Zahlung an", "Sonstiges 1", "Sonstiges 2", "Betrag", "Datum ", "Bemerkung",
    };
    setCaption(0, QString());
    int slot = 1;
    for (const char *text : kDefaults)
        setCaption(slot++, QString::fromUtf8(text));
    // The slot number runs on from 9, so each print name sits 8 slots behind its caption: slot 7
    // holds "Datum " with its blank, slot 15 "Datum" without it.
    for (const char *text : kDefaults)
        setCaption(slot++, QString::fromUtf8(text).trimmed());
}

namespace {

// Both caption files: a missing file is created by `create`; a file too
// short for a record gives what it holds and is written back whole.
template <typename Record, typename Create>
ReadOutcome readCaptionFile(const QString &path, Record &record, const Create &create)
{
    ReadOutcome out;
    if (!rf::exists(path)) {
        out.wrote = true;
        out.write = create(record);
        return out;
    }
    const auto bytes = rf::readBytes(path);
    // Taken over before the length is checked, so the captions a short file does hold are part of
    // what is written back.
    if (bytes)
        record.assign(*bytes);
    // A supplier caption record has 31 slots of 31 bytes, 961 in all; a file of that length or
    // longer counts as read and is left untouched.
    if (bytes && bytes->size() >= record.size()) {
        out.read = true;
        return out;
    }
    out.wrote = true;
    out.write = rf::writeBytes(path, record.bytes());
    return out;
}

} // namespace

rf::WriteResult CreateSupplierCaptionFile(SupplierCaptionRecord &record)
{
    // The defaults go into the caller's record, so after a missing file has been created the
    // caller can use the captions without reading again.
    record.setDefaults(fileHelpers().ActiveMedium);
    return rf::writeBytes(supplierCaptionPath(), record.bytes());
}

rf::WriteResult WriteSupplierCaptionFile(const SupplierCaptionRecord &record)
{
    return rf::writeBytes(supplierCaptionPath(), record.bytes());
}

ReadOutcome ReadSupplierCaptionFile(SupplierCaptionRecord &record)
{
    // The create function gets only the record and works out the path itself; both paths agree
    // because both come from the same ActiveMedium.
    return readCaptionFile(supplierCaptionPath(), record, CreateSupplierCaptionFile);
}

rf::WriteResult CreateGeneralCostCaptionFile(GeneralCostCaptionRecord &record)
{
    return createWithDefaults(generalCostCaptionPath(), record);
}

rf::WriteResult WriteGeneralCostCaptionFile(const GeneralCostCaptionRecord &record)
{
    return rf::writeBytes(generalCostCaptionPath(), record.bytes());
}

ReadOutcome ReadGeneralCostCaptionFile(GeneralCostCaptionRecord &record)
{
    return readCaptionFile(generalCostCaptionPath(), record, CreateGeneralCostCaptionFile);
}

} // namespace kz::datafiles
