// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// What the heating-oil and pellet windows work out apart from the windows:
// the unit texts by medium, unit and recording mode, and the running stock
// that the stock field follows while the user types.
namespace kz::records {

// The unit labels of a heating-oil or pellet book.
struct StockUnits
{
    QString amount;       // behind the amount ("Menge")
    QString initial;      // behind the initial stock
    QString purchase;     // behind the purchase amount
    QString stock;        // behind the current stock
    QString priceCaption; // caption of the price; empty: the caption record's
    bool operator==(const StockUnits &) const = default;
};
// "Heizöl" by its unit (1 litre, 2 kWh, 3 operating hours; 0 reads as 1),
// "Pellet" in kg, its amount without a unit when recorded by meter
// (`meterMode`). Nothing for another medium or unit.
std::optional<StockUnits> stockUnits(const QString &medium, std::int32_t heatingOilUnit, bool meterMode);

// The running stock of the entry window. Empty fields are nullopt; each
// step returns what the stock field shows afterwards (nullopt: it keeps its
// text).
class RunningStock
{
public:
    // At each preparation and save: the stock of the book's last record.
    void start(double lastStock);
    double base() const { return m_base; }

    // The initial stock ("Lagerbestand") was typed, switched off or left:
    // the month starts from it instead of the last record's stock, and what
    // was already accepted stays counted.
    double openingChanged(std::optional<double> opening, std::optional<double> amount);

    // The amount text changed (typed, or emptied by the window).
    double amountChanged(std::optional<double> amount);
    // A click into the amount field shows the stock after the amount again.
    double amountClicked(std::optional<double> amount) const;
    // Backspace in the amount: the field is emptied; the stock shows the
    // last record's stock plus the purchase.
    double amountErased(std::optional<double> purchase);
    // "Übernehmen": the stock shown (typed over or not) takes the purchase.
    double acceptPurchase(std::optional<double> stockField, std::optional<double> purchase,
                          std::optional<double> amount);
    // Backspace in the purchase amount: the purchase is dropped; the stock
    // shows the last record's stock after the amount.
    double purchaseErased(std::optional<double> amount);

private:
    double m_recordStock = 0; // the last record's
    double m_lastStock = 0;   // the month's opening stock
    double m_base = 0;
    double m_accepted = 0;
};

// The purchase cost of a purchase amount at a price, when both are above 0.
std::optional<double> purchaseCost(double purchase, double price);

} // namespace kz::records
