// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings_files.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>

// The list files of the data folder ("Termin.trm", "Allgemeine Kosten.kst",
// "Energierechner.enr") and the caption files of the supplier-data fields
// (medium + ".Ese") and of the general-cost fields ("allg_menue.alm").
namespace kz::datafiles {

// One appointment of "Termin.trm", which is kept sorted by date.
class AppointmentRecord : public FixedRecord<896>
{
public:
    // Note ("Hinweis").
    QString note() const { return textAt(0, 80); }
    bool setNote(const QString &v) { return setTextAt(0, 80, v); }
    // Name ("Name").
    QString name() const { return textAt(81, 80); }
    bool setName(const QString &v) { return setTextAt(81, 80, v); }
    // Appointment title ("Termin").
    QString title() const { return textAt(162, 80); }
    bool setTitle(const QString &v) { return setTextAt(162, 80, v); }
    // Date "dd.mm.yyyy", the sort key of the file.
    QString date() const { return textAt(801, 10); }
    bool setDate(const QString &v) { return setTextAt(801, 10, v); }
    // Time "hh:nn".
    QString time() const { return textAt(812, 10); }
    bool setTime(const QString &v) { return setTextAt(812, 10, v); }
    // Lead time in days: the appointment is announced this many days ahead.
    std::int32_t leadDays() const { return int32At(856); }
    void setLeadDays(std::int32_t v) { setInt32At(856, v); }
};

// One entry of "Allgemeine Kosten.kst".
class GeneralCostRecord : public FixedRecord<1208>
{
public:
    // Payment interval: "Monatlich" or "Jährlich".
    QString interval() const { return textAt(0, 15); }
    bool setInterval(const QString &v) { return setTextAt(0, 15, v); }
    // Category (slot 1 "Rubrik").
    QString category() const { return textAt(16, 100); }
    bool setCategory(const QString &v) { return setTextAt(16, 100, v); }
    // Free text (slot 4 "Sonstiges 1").
    QString other1() const { return textAt(117, 100); }
    bool setOther1(const QString &v) { return setTextAt(117, 100, v); }
    // Free text (slot 5 "Sonstiges 2").
    QString other2() const { return textAt(218, 100); }
    bool setOther2(const QString &v) { return setTextAt(218, 100, v); }
    // Reserved texts at 319, 420, 521 (index 0..2), written empty.
    QString reservedText(int index) const { return textAt(319 + 101 * index, 100); }
    bool setReservedText(int index, const QString &v) { return setTextAt(319 + 101 * index, 100, v); }
    // Description (slot 2 "Bezeichnung").
    QString description() const { return textAt(622, 100); }
    bool setDescription(const QString &v) { return setTextAt(622, 100, v); }
    // Payee (slot 3 "Zahlung an").
    QString payee() const { return textAt(723, 100); }
    bool setPayee(const QString &v) { return setTextAt(723, 100, v); }
    // Comment (slot 8 "Bemerkung").
    QString comment() const { return textAt(824, 255); }
    bool setComment(const QString &v) { return setTextAt(824, 255, v); }
    // Amount (slot 6 "Betrag").
    double amount() const { return doubleAt(1080); }
    void setAmount(double v) { setDoubleAt(1080, v); }
    // Reserved words at 1088 (index 0..9), written 0.
    std::int32_t reservedWord(int index) const { return int32At(1088 + 4 * index); }
    void setReservedWord(int index, std::int32_t v) { setInt32At(1088 + 4 * index, v); }
    // Date "dd.mm.yyyy" (slot 7 "Datum ").
    QString date() const { return textAt(1128, 10); }
    bool setDate(const QString &v) { return setTextAt(1128, 10, v); }
    // Reserved date texts at 1139, 1150, 1161 (index 0..2), written empty.
    QString reservedDate(int index) const { return textAt(1139 + 11 * index, 10); }
    bool setReservedDate(int index, const QString &v) { return setTextAt(1139 + 11 * index, 10, v); }
    // Reserved short text at 1172, written empty.
    QString reservedShortText() const { return textAt(1172, 7); }
    bool setReservedShortText(const QString &v) { return setTextAt(1172, 7, v); }
    // Reserved words at 1180 (index 0) and 1184 (index 1..5), written 0.
    std::int32_t reservedTailWord(int index) const { return int32At(1180 + 4 * index); }
    void setReservedTailWord(int index, std::int32_t v) { setInt32At(1180 + 4 * index, v); }
};

// One appliance of the energy calculator ("Energierechner.enr").
class ApplianceRecord : public FixedRecord<224>
{
public:
    // Appliance name ("Verbraucher").
    QString name() const { return textAt(0, 30); }
    bool setName(const QString &v) { return setTextAt(0, 30, v); }
    // Medium the appliance uses ("Energieart").
    QString medium() const { return textAt(31, 30); }
    bool setMedium(const QString &v) { return setTextAt(31, 30, v); }
    // Daily operation ("Tägl. Betrieb").
    double dailyOperation() const { return doubleAt(64); }
    void setDailyOperation(double v) { setDoubleAt(64, v); }
    // Price per unit ("Kosten").
    double unitPrice() const { return doubleAt(72); }
    void setUnitPrice(double v) { setDoubleAt(72, v); }
    // Power ("Leistung").
    double power() const { return doubleAt(80); }
    void setPower(double v) { setDoubleAt(80, v); }
};

// A caption file: `Slots` captions of up to `Capacity` characters, slot n at
// offset (Capacity + 1) * n.
template <int Slots, int Capacity> class CaptionRecord : public FixedRecord<Slots *(Capacity + 1)>
{
public:
    static constexpr int kSlots = Slots;
    static constexpr int kCapacity = Capacity;
    QString caption(int slot) const { return this->textAt(slot * (Capacity + 1), Capacity); }
    bool setCaption(int slot, const QString &v) { return this->setTextAt(slot * (Capacity + 1), Capacity, v); }
};

// Captions of the supplier-data fields of one medium; slots 1 to 25 are used.
class SupplierCaptionRecord : public CaptionRecord<31, 30>
{
public:
    // Slots 1 to 25 to the default captions of `medium`; the others keep
    // what they hold.
    void setDefaults(const QString &medium = QString());
    // The amount slots a medium names after what they hold: gas its
    // Zustandszahl, Brennwert and conversion factor, water and photovoltaics
    // the entry fields their amounts preset. Empty for the general names.
    static QList<QPair<int, QString>> mediumAmountCaptions(const QString &medium);
};

// Captions of the general-cost fields; slots 1 to 8 are used.
class GeneralCostCaptionRecord : public CaptionRecord<17, 20>
{
public:
    // Slots 1 to 8 to the default captions and slots 9 to 16 to the print
    // names the caption editor's "Grundeinstellung" gives, so the general-costs
    // printout of a new file has its headings; slot 0 empty.
    void setDefaults();
};

QString appointmentFilePath();
QString costFilePath();
QString applianceFilePath();
QString supplierCaptionPath(); // DataFolder + ActiveMedium + ".Ese"
QString generalCostCaptionPath();

// --- Appointments ------------------------------------------------------------

// Rewrites "Termin.trm" empty; when AppointmentInsertPending is 1 and an
// appointment is given, the new file holds that appointment.
kz::recordfile::WriteResult CreateAppointmentFile(const AppointmentRecord *pendingAppointment = nullptr);
// AppointmentCount := the appointments of the file (AppointmentInsertPending
// := 0); a missing file is created empty and counts 0.
ReadOutcome CountAppointments();
// Where `newAppointment` goes among `stored` (file order): behind every
// leading record not dated later; a stored date that does not convert, or a
// new date that does not, ends the search there.
std::int32_t appointmentInsertPosition(const QList<AppointmentRecord> &stored, const AppointmentRecord &newAppointment);
// Stores `newAppointment` in date order, behind those of the same date:
// sets AppointmentInsertPosition and RecordTotal and inserts. A missing file is
// created holding it. A stored date that does not convert ends the search there.
kz::recordfile::WriteResult FindAppointmentPosition(const AppointmentRecord &newAppointment);
// Inserts at AppointmentInsertPosition, or appends when it is not below
// RecordTotal, in one rewrite. A missing file is reported, not created.
kz::recordfile::WriteResult InsertAppointment(const AppointmentRecord &newAppointment);

// --- General costs -----------------------------------------------------------

kz::recordfile::WriteResult CreateCostFile();
// Appends the record (a missing file is created); on a failure the file stays
// as it was.
kz::recordfile::WriteResult AppendCostRecord(const GeneralCostRecord &record);

// The distinct texts of the cost file for the pick lists of the cost windows,
// in file order, and the years met.
struct CostPickLists
{
    QStringList categories;   // ListBox1
    QStringList descriptions; // ListBox2
    QStringList payees;       // ListBox3
    QStringList other1;       // ListBox4
    QStringList other2;       // ListBox5
    std::int32_t costRecordCount = 0;
    std::int32_t firstYear = 3000; // 3000 and 0 when no record has a year
    std::int32_t yearTo = 0;
    bool read = false; // the file was there and readable
};

// Reads every cost record; also sets BookRecordCount (0), RecordCounter,
// CostRecordCount, FirstYear and YearTo. A record whose date gives no year is
// left out of the years only.
CostPickLists ReadCostRecords();

// --- Appliances --------------------------------------------------------------

// Rewrites "Energierechner.enr" holding just `record`.
kz::recordfile::WriteResult CreateApplianceFile(const ApplianceRecord &record);
// Appends `record`; a missing file is created with it.
kz::recordfile::WriteResult AppendApplianceRecord(const ApplianceRecord &record);
// The names of the appliances of `applianceMedium`, each once, in file order.
QStringList ReadApplianceList(const QString &applianceMedium);

// --- Captions ----------------------------------------------------------------

kz::recordfile::WriteResult CreateSupplierCaptionFile(SupplierCaptionRecord &record);
kz::recordfile::WriteResult WriteSupplierCaptionFile(const SupplierCaptionRecord &record);
// Missing file: create. A file shorter than a record: its bytes go into the
// start of `record`, which is written back.
ReadOutcome ReadSupplierCaptionFile(SupplierCaptionRecord &record);

kz::recordfile::WriteResult CreateGeneralCostCaptionFile(GeneralCostCaptionRecord &record);
kz::recordfile::WriteResult WriteGeneralCostCaptionFile(const GeneralCostCaptionRecord &record);
ReadOutcome ReadGeneralCostCaptionFile(GeneralCostCaptionRecord &record);

} // namespace kz::datafiles
