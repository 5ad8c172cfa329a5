// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "settings_files.h"

#include <QString>
#include <cstdint>

// The two companion files of a book: the supplier data (book name + the
// medium's supplier-data extension) and the book settings (book name + ".Stm").
namespace kz::datafiles {

// Supplier, contract and tariff data of one book. Number fields mean different
// things per medium family (S Strom/Heizung, G Gas, W Wasser, V Photovoltaik);
// the caption slot shown beside each field is named in its comment.
class SupplierDataRecord : public FixedRecord<1976>
{
public:
    // Status text; the gas conversion notes "Der gewählte Zeitraum wurde konvertiert." here.
    QString statusText() const { return textAt(0, 40); }
    bool setStatusText(const QString &v) { return setTextAt(0, 40, v); }
    // Own unit text of a Heizung book, used when heatingUnit() is 4.
    QString heatingUnitText() const { return textAt(41, 40); }
    bool setHeatingUnitText(const QString &v) { return setTextAt(41, 40, v); }
    // Heizöl unit: 1 litre, 2 kWh, 3 operating hours (a stored 0 is read as 1).
    std::int32_t heatingOilUnit() const { return int32At(84); }
    void setHeatingOilUnit(std::int32_t v) { setInt32At(84, v); }
    // Heizung unit: 1 litre, 2 kWh, 3 m³, 4 heatingUnitText(); each place spells
    // them by the medium table (unitText).
    std::int32_t heatingUnit() const { return int32At(88); }
    void setHeatingUnit(std::int32_t v) { setInt32At(88, v); }
    // Reserved words at 92, 96, 100 (index 0..2), carried over by the take-over.
    std::int32_t reservedWord(int index) const { return int32At(92 + 4 * index); }
    void setReservedWord(int index, std::int32_t v) { setInt32At(92 + 4 * index, v); }
    // Price per unit (slot 11); W: per m³ fresh water; V: grid cost per kWh.
    double unitPrice() const { return doubleAt(104); }
    void setUnitPrice(double v) { setDoubleAt(104, v); }
    // S, G: slot 22 (G: conversion factor); W, V: slot 13 (V: feed-in tariff).
    double conversionFactorOrFeedIn() const { return doubleAt(112); }
    void setConversionFactorOrFeedIn(double v) { setDoubleAt(112, v); }
    // Reserved value at 120, carried over by the take-over.
    double reservedValue120() const { return doubleAt(120); }
    void setReservedValue120(double v) { setDoubleAt(120, v); }
    // S, G: monthly instalment (slot 13); W, V: slot 15.
    double instalment() const { return doubleAt(128); }
    void setInstalment(double v) { setDoubleAt(128, v); }
    // S, G, V: monthly base fee (slot 12); W: slot 22.
    double baseFee() const { return doubleAt(136); }
    void setBaseFee(double v) { setDoubleAt(136, v); }
    // S: slot 14.
    double electricitySlot14() const { return doubleAt(144); }
    void setElectricitySlot14(double v) { setDoubleAt(144, v); }
    // Reserved value at 152, carried over by the take-over.
    double reservedValue152() const { return doubleAt(152); }
    void setReservedValue152(double v) { setDoubleAt(152, v); }
    // Supplier name (slot 1 "Anbieter").
    QString supplierName() const { return textAt(160, 60); }
    bool setSupplierName(const QString &v) { return setTextAt(160, 60, v); }
    // Street (slot 2).
    QString street() const { return textAt(221, 60); }
    bool setStreet(const QString &v) { return setTextAt(221, 60, v); }
    // Post code and town (slot 3).
    QString postCodeTown() const { return textAt(282, 60); }
    bool setPostCodeTown(const QString &v) { return setTextAt(282, 60, v); }
    // Telephone and fax (slot 4).
    QString phoneFax() const { return textAt(343, 60); }
    bool setPhoneFax(const QString &v) { return setTextAt(343, 60, v); }
    // Mobile telephone (slot 5).
    QString mobilePhone() const { return textAt(404, 60); }
    bool setMobilePhone(const QString &v) { return setTextAt(404, 60, v); }
    // E-mail address (slot 6).
    QString email() const { return textAt(465, 60); }
    bool setEmail(const QString &v) { return setTextAt(465, 60, v); }
    // Tariff name (slot 8).
    QString tariff() const { return textAt(526, 60); }
    bool setTariff(const QString &v) { return setTextAt(526, 60, v); }
    // Web address (slot 7).
    QString webAddress() const { return textAt(587, 120); }
    bool setWebAddress(const QString &v) { return setTextAt(587, 120, v); }
    // Reserved words at 1072 and 1076 (index 0, 1), stored 0 by the supplier-data window.
    std::int32_t reservedFlag(int index) const { return int32At(1072 + 4 * index); }
    void setReservedFlag(int index, std::int32_t v) { setInt32At(1072 + 4 * index, v); }
    // G: calorific value "Brennwert" (slot 15); W: slot 12; V: slot 22.
    double calorificValue() const { return doubleAt(1080); }
    void setCalorificValue(double v) { setDoubleAt(1080, v); }
    // G: state number "Zustandszahl"; G, W, V: slot 14; S: slot 15.
    double stateNumber() const { return doubleAt(1088); }
    void setStateNumber(double v) { setDoubleAt(1088, v); }
    // Delivery start "dd.mm.yyyy" (slot 16).
    QString deliveryStart() const { return textAt(1120, 10); }
    bool setDeliveryStart(const QString &v) { return setTextAt(1120, 10, v); }
    // Contract end (slot 17).
    QString contractEnd() const { return textAt(1131, 10); }
    bool setContractEnd(const QString &v) { return setTextAt(1131, 10, v); }
    // Bonus period (slot 18).
    QString bonusPeriod() const { return textAt(1142, 10); }
    bool setBonusPeriod(const QString &v) { return setTextAt(1142, 10, v); }
    // Price guarantee until (slot 19).
    QString priceGuaranteeUntil() const { return textAt(1153, 10); }
    bool setPriceGuaranteeUntil(const QString &v) { return setTextAt(1153, 10, v); }
    // Date to give notice on (slot 20).
    QString noticeDate() const { return textAt(1164, 10); }
    bool setNoticeDate(const QString &v) { return setTextAt(1164, 10, v); }
    // Free text "Sonstiges 1" (slot 24).
    QString other1() const { return textAt(1175, 60); }
    bool setOther1(const QString &v) { return setTextAt(1175, 60, v); }
    // Reserved text at 1236, stored empty by the supplier-data window.
    QString reservedText1236() const { return textAt(1236, 60); }
    bool setReservedText1236(const QString &v) { return setTextAt(1236, 60, v); }
    // How bills are sent (slot 23).
    QString billingDispatch() const { return textAt(1297, 60); }
    bool setBillingDispatch(const QString &v) { return setTextAt(1297, 60, v); }
    // Free text "Sonstiges 2" (slot 25).
    QString other2() const { return textAt(1399, 40); }
    bool setOther2(const QString &v) { return setTextAt(1399, 40, v); }
    // V: data version of the supplier data (703 for a new book).
    std::int32_t supplierDataVersion() const { return int32At(1524); }
    void setSupplierDataVersion(std::int32_t v) { setInt32At(1524, v); }
    // Period of notice (slot 21).
    QString noticePeriod() const { return textAt(1544, 60); }
    bool setNoticePeriod(const QString &v) { return setTextAt(1544, 60, v); }
    // Contract number (slot 9).
    QString contractNumber() const { return textAt(1849, 60); }
    bool setContractNumber(const QString &v) { return setTextAt(1849, 60, v); }
    // Customer number (slot 10).
    QString customerNumber() const { return textAt(1910, 60); }
    bool setCustomerNumber(const QString &v) { return setTextAt(1910, 60, v); }
};

// Owner data and chart form of one book.
class BookSettingsRecord : public FixedRecord<476>
{
public:
    // Owner name (" Name").
    QString ownerName() const { return textAt(4, 30); }
    bool setOwnerName(const QString &v) { return setTextAt(4, 30, v); }
    // Owner street (" Strasse").
    QString ownerStreet() const { return textAt(35, 30); }
    bool setOwnerStreet(const QString &v) { return setTextAt(35, 30, v); }
    // Owner post code and town (" PLZ/Ort").
    QString ownerPostCodeTown() const { return textAt(66, 30); }
    bool setOwnerPostCodeTown(const QString &v) { return setTextAt(66, 30, v); }
    // Caption of the free row the user types.
    QString freeRowCaption() const { return textAt(97, 20); }
    bool setFreeRowCaption(const QString &v) { return setTextAt(97, 20, v); }
    // Value of the free row.
    QString freeRowValue() const { return textAt(118, 20); }
    bool setFreeRowValue(const QString &v) { return setTextAt(118, 20, v); }
    // Caption of a second free row (stored empty by the owner-data window).
    QString secondRowCaption() const { return textAt(139, 40); }
    bool setSecondRowCaption(const QString &v) { return setTextAt(139, 40, v); }
    // Value of the second free row (stored empty).
    QString secondRowValue() const { return textAt(180, 40); }
    bool setSecondRowValue(const QString &v) { return setTextAt(180, 40, v); }
    // Chart form: 1 bar chart, 2 line chart.
    std::int32_t chartForm() const { return int32At(224); }
    void setChartForm(std::int32_t v) { setInt32At(224, v); }
    // Reserved word at 228, kept 0.
    std::int32_t reservedWord228() const { return int32At(228); }
    void setReservedWord228(std::int32_t v) { setInt32At(228, v); }
};

// DataFolder + book + supplier-data extension / + ".Stm"; the active book when
// `bookName` is empty. Empty when no book is named or the extension is unknown.
QString supplierDataPath(const QString &bookName = {});
QString bookSettingsPath(const QString &bookName = {});

// The active book's supplier data into `record` (true when read); a Heizöl unit
// of 0 becomes 1 in memory only. A missing or short file leaves `record` unchanged.
bool ReadSupplierData(SupplierDataRecord &record);
// The same file, or that of `bookName` with the active supplier-data
// extension, uncorrected, for the take-over into a new book.
bool ReadSupplierDataCopy(SupplierDataRecord &takeOver, const QString &bookName = {});
// Rewrites the active book's supplier-data file (created when missing).
kz::recordfile::WriteResult WriteSupplierData(const SupplierDataRecord &record);

// The active book's settings into `record`; a missing file leaves it unchanged
// (it keeps the previous book's). A chart form other than 1 or 2 becomes 1, and
// a file read with such a value is rewritten.
ReadOutcome ReadBookSettings(BookSettingsRecord &record);
kz::recordfile::WriteResult WriteBookSettings(const BookSettingsRecord &record);

} // namespace kz::datafiles
