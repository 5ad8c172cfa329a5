// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/record_bytes.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The records of a book file: one BookRecord per month, and the 232-byte
// OldBookRecord of books written before the current layout.
//
// Families in the comments: S = Strom, Heizung, Abwasser; G = Gas; W = Wasser;
// P = Heizöl, Pellet; V = Photovoltaik. A field that means different things
// per family has one accessor per meaning, all at the same offset. The name
// in brackets is the field's name in the rest of the program's documentation.
// Text setters return false (and write nothing) for a character Windows-1252
// cannot hold; longer texts are cut to the capacity.
namespace kz::datafiles {

// The years a book counts: those the entry windows accept. A record outside
// them stays in the file and in the record table as stored, but belongs to
// no year view and no calculation.
constexpr std::int32_t kFirstBookYear = 1;
constexpr std::int32_t kLastBookYear = 9999;
constexpr bool isBookYear(std::int32_t year)
{
    return year >= kFirstBookYear && year <= kLastBookYear;
}

class BookRecord : public FixedRecord<672>
{
public:
    using FixedRecord::FixedRecord;
    static BookRecord fromBytes(const QByteArray &bytes);

    // Month number 1..12 from the month name, 0 when it is none of them.
    int monthNumber() const;

    // 0 [Month] "Januar" to "Dezember".
    QString monthName() const { return textAt(0, 15); }
    bool setMonthName(const QString &v) { return setTextAt(0, 15, v); }
    // 16 [StartText1] V: initial yield reading as text, "-1" = none; others empty.
    QString initialYieldText() const { return textAt(16, 15); }
    bool setInitialYieldText(const QString &v) { return setTextAt(16, 15, v); }
    // 32 [StartText2] V: initial feed-in (2.8.0) reading as text, "-1" = none.
    QString initialFeedInText() const { return textAt(32, 15); }
    bool setInitialFeedInText(const QString &v) { return setTextAt(32, 15, v); }
    // 48 [StartText3] V: initial grid (1.8.0) reading as text, "-1" = none.
    QString initialGridText() const { return textAt(48, 20); }
    bool setInitialGridText(const QString &v) { return setTextAt(48, 20, v); }
    // 69 [Provider] S, G, W, P: supplier ("Anbieter") of the month; V: empty.
    QString supplier() const { return textAt(69, 20); }
    bool setSupplier(const QString &v) { return setTextAt(69, 20, v); }
    // 90 [Medium] medium name when saved; the period calculations select by it.
    QString medium() const { return textAt(90, 30); }
    bool setMedium(const QString &v) { return setTextAt(90, 30, v); }
    // 121 [Other1] V: "Sonstiges 1"; others empty.
    QString other1() const { return textAt(121, 30); }
    bool setOther1(const QString &v) { return setTextAt(121, 30, v); }
    // 152 [Other2] V: "Sonstiges 2"; others empty.
    QString other2() const { return textAt(152, 30); }
    bool setOther2(const QString &v) { return setTextAt(152, 30, v); }
    // 183 [Other3] reserved, written empty.
    QString other3() const { return textAt(183, 30); }
    bool setOther3(const QString &v) { return setTextAt(183, 30, v); }
    // 214 [Note] comment ("Bemerkung"), up to 250 characters.
    QString comment() const { return textAt(214, 250); }
    bool setComment(const QString &v) { return setTextAt(214, 250, v); }

    // 472 [Price] S, G: price per kWh; W: price per m³ fresh water.
    double price() const { return doubleAt(472); }
    void setPrice(double v) { setDoubleAt(472, v); }
    // 472 [Price] P: purchase cost ("Kosten Einkauf").
    double purchaseCost() const { return doubleAt(472); }
    void setPurchaseCost(double v) { setDoubleAt(472, v); }
    // 480 [Instalment] S, G, W: monthly instalment ("Abschlag").
    double instalment() const { return doubleAt(480); }
    void setInstalment(double v) { setDoubleAt(480, v); }
    // 488 [BaseFee] S, G, W: monthly base fee ("Grundpreis").
    double baseFee() const { return doubleAt(488); }
    void setBaseFee(double v) { setDoubleAt(488, v); }
    // 496 [ConversionFactor] G: m³ to kWh ("Umrechnungsfaktor").
    double conversionFactor() const { return doubleAt(496); }
    void setConversionFactor(double v) { setDoubleAt(496, v); }
    // 504 [CreditOrBackPayment] S, G, W: credit (positive) or back-payment (negative).
    double creditOrBackPayment() const { return doubleAt(504); }
    void setCreditOrBackPayment(double v) { setDoubleAt(504, v); }

    // 512 [PurchaseDate] P: purchase date "dd.mm.yyyy"; others empty.
    QString purchaseDate() const { return textAt(512, 10); }
    bool setPurchaseDate(const QString &v) { return setTextAt(512, 10, v); }
    // 523 [DateText2] reserved; only books converted from the old layout fill it.
    QString dateText2() const { return textAt(523, 10); }
    bool setDateText2(const QString &v) { return setTextAt(523, 10, v); }
    // 534 [DateText3] reserved, written empty.
    QString dateText3() const { return textAt(534, 10); }
    bool setDateText3(const QString &v) { return setTextAt(534, 10, v); }

    // 548 [Year] four digits.
    std::int32_t year() const { return int32At(548); }
    void setYear(std::int32_t v) { setInt32At(548, v); }
    // 552 [LegacyReading] meter reading of converted books; above 0 it wins over reading().
    std::int32_t legacyReading() const { return int32At(552); }
    void setLegacyReading(std::int32_t v) { setInt32At(552, v); }
    // 556 [StartReading] initial meter reading, P: initial stock; -1 = none.
    std::int32_t initialReading() const { return int32At(556); }
    void setInitialReading(std::int32_t v) { setInt32At(556, v); }
    // 560 [OldInt1] reserved; only the old-layout conversion fills it.
    std::int32_t oldInt1() const { return int32At(560); }
    void setOldInt1(std::int32_t v) { setInt32At(560, v); }
    // 564 [OldInt2] reserved; only the old-layout conversion fills it.
    std::int32_t oldInt2() const { return int32At(564); }
    void setOldInt2(std::int32_t v) { setInt32At(564, v); }

    // 568 [Price2] P: price per kg (litre, kWh or operating hour).
    double pricePerUnit() const { return doubleAt(568); }
    void setPricePerUnit(double v) { setDoubleAt(568, v); }
    // 568 [Price2] V: cost of grid electricity per kWh.
    double gridCostPerKwh() const { return doubleAt(568); }
    void setGridCostPerKwh(double v) { setDoubleAt(568, v); }
    // 576 [Amount1] V: yield meter reading.
    double yieldReading() const { return doubleAt(576); }
    void setYieldReading(double v) { setDoubleAt(576, v); }
    // 576 [Amount1] W: waste-water total (computed).
    double wasteWaterTotal() const { return doubleAt(576); }
    void setWasteWaterTotal(double v) { setDoubleAt(576, v); }
    // 584 [Amount2] P: amount (consumption, or the tank reading); old PV books: the old reading.
    double amount() const { return doubleAt(584); }
    void setAmount(double v) { setDoubleAt(584, v); }
    // 584 [Amount2] W: price per m² of area.
    double areaPrice() const { return doubleAt(584); }
    void setAreaPrice(double v) { setDoubleAt(584, v); }
    // 592 [Amount3] V: feed-in meter (2.8.0) reading.
    double feedInReading() const { return doubleAt(592); }
    void setFeedInReading(double v) { setDoubleAt(592, v); }
    // 592 [Amount3] W: area charge (computed).
    double areaCharge() const { return doubleAt(592); }
    void setAreaCharge(double v) { setDoubleAt(592, v); }
    // 600 [Amount4] W: consumption in m³ (computed).
    double waterConsumption() const { return doubleAt(600); }
    void setWaterConsumption(double v) { setDoubleAt(600, v); }
    // 608 [Amount5] G: "Zustandszahl".
    double stateNumber() const { return doubleAt(608); }
    void setStateNumber(double v) { setDoubleAt(608, v); }
    // 608 [Amount5] W: waste-water fee per m³ ("Gebührensatz").
    double wasteWaterFee() const { return doubleAt(608); }
    void setWasteWaterFee(double v) { setDoubleAt(608, v); }
    // 608 [Amount5] P: purchased amount ("Menge Einkauf").
    double purchasedAmount() const { return doubleAt(608); }
    void setPurchasedAmount(double v) { setDoubleAt(608, v); }
    // 616 [Amount6] W: waste-water sum (computed).
    double wasteWaterSum() const { return doubleAt(616); }
    void setWasteWaterSum(double v) { setDoubleAt(616, v); }
    // 616 [Amount6] P: current stock ("Aktueller Bestand").
    double currentStock() const { return doubleAt(616); }
    void setCurrentStock(double v) { setDoubleAt(616, v); }
    // 624 [Amount7] V: grid meter (1.8.0) reading.
    double gridReading() const { return doubleAt(624); }
    void setGridReading(double v) { setDoubleAt(624, v); }
    // 632 [Amount8] V: feed-in tariff ("Vergütung") per kWh.
    double feedInTariff() const { return doubleAt(632); }
    void setFeedInTariff(double v) { setDoubleAt(632, v); }
    // 640 [Reading] S, G, W: meter reading.
    double reading() const { return doubleAt(640); }
    void setReading(double v) { setDoubleAt(640, v); }
    // 648 [Amount9] G: "Brennwert".
    double calorificValue() const { return doubleAt(648); }
    void setCalorificValue(double v) { setDoubleAt(648, v); }
    // 648 [Amount9] W: area in m².
    double area() const { return doubleAt(648); }
    void setArea(double v) { setDoubleAt(648, v); }
    // 656 [Amount10] reserved, 0.
    double amount10() const { return doubleAt(656); }
    void setAmount10(double v) { setDoubleAt(656, v); }
    // 664 [Reserved1] V: data version of the program that entered the record; others 0.
    std::int32_t enteredByVersion() const { return int32At(664); }
    void setEnteredByVersion(std::int32_t v) { setInt32At(664, v); }
    // 668 [Reserved2] reserved, 0.
    std::int32_t reserved2() const { return int32At(668); }
    void setReserved2(std::int32_t v) { setInt32At(668, v); }
};

// A month of a book written before the current layout (232 bytes).
class OldBookRecord : public FixedRecord<232>
{
public:
    static OldBookRecord fromBytes(const QByteArray &bytes);

    QString monthName() const { return textAt(0, 15); }
    bool setMonthName(const QString &v) { return setTextAt(0, 15, v); }
    QString firstText() const { return textAt(16, 15); }
    bool setFirstText(const QString &v) { return setTextAt(16, 15, v); }
    QString secondText() const { return textAt(32, 15); }
    bool setSecondText(const QString &v) { return setTextAt(32, 15, v); }
    QString thirdText() const { return textAt(48, 20); }
    bool setThirdText(const QString &v) { return setTextAt(48, 20, v); }
    QString supplier() const { return textAt(69, 20); }
    bool setSupplier(const QString &v) { return setTextAt(69, 20, v); }
    QString medium() const { return textAt(90, 10); }
    bool setMedium(const QString &v) { return setTextAt(90, 10, v); }
    QString comment() const { return textAt(101, 40); }
    bool setComment(const QString &v) { return setTextAt(101, 40, v); }

    double price() const { return doubleAt(144); }
    void setPrice(double v) { setDoubleAt(144, v); }
    double instalment() const { return doubleAt(152); }
    void setInstalment(double v) { setDoubleAt(152, v); }
    double baseFee() const { return doubleAt(160); }
    void setBaseFee(double v) { setDoubleAt(160, v); }
    double conversionFactor() const { return doubleAt(168); }
    void setConversionFactor(double v) { setDoubleAt(168, v); }
    double creditOrBackPayment() const { return doubleAt(176); }
    void setCreditOrBackPayment(double v) { setDoubleAt(176, v); }

    QString dateText() const { return textAt(184, 10); }
    bool setDateText(const QString &v) { return setTextAt(184, 10, v); }
    QString secondDateText() const { return textAt(195, 10); }
    bool setSecondDateText(const QString &v) { return setTextAt(195, 10, v); }

    std::int32_t year() const { return int32At(208); }
    void setYear(std::int32_t v) { setInt32At(208, v); }
    // The whole-number meter reading (or amount) of the month.
    std::int32_t reading() const { return int32At(212); }
    void setReading(std::int32_t v) { setInt32At(212, v); }
    std::int32_t initialReading() const { return int32At(216); }
    void setInitialReading(std::int32_t v) { setInt32At(216, v); }
    std::int32_t reserved1() const { return int32At(220); }
    void setReserved1(std::int32_t v) { setInt32At(220, v); }
    std::int32_t reserved2() const { return int32At(224); }
    void setReserved2(std::int32_t v) { setInt32At(224, v); }
};

} // namespace kz::datafiles
