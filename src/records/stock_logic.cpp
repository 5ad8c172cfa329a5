// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/stock_logic.h"

#include "datafiles/medium_table.h"
#include "platform/german_format.h"

namespace kz::records {

// Works out the unit texts and amounts that the stock fields show, without touching a window.
// RunningStock keeps a base, the stock before the month's amount is taken off, and most steps
// return that base less the amount. Its start has to run first, because the later steps shift or
// rebuild the base from the values it sets. stockUnits and purchaseCost keep no state between
// calls.
std::optional<StockUnits> stockUnits(const QString &medium, std::int32_t heatingOilUnit, bool meterMode)
{
    using kz::datafiles::Medium;
    if (kz::datafiles::isMedium(medium, Medium::Pellet)) {
        const QString kg = QStringLiteral("Kg");
        return StockUnits{meterMode ? QString() : kg, kg, kg, kg, {}};
    }
    if (!kz::datafiles::isMedium(medium, Medium::HeatingOil))
        return std::nullopt;
    static const StockUnits oil[] = {
        {QStringLiteral("Ltr."), QStringLiteral("Ltr."), QStringLiteral("Ltr."), QStringLiteral("Ltr."),
         QStringLiteral("Preis per Ltr.")},
        {QStringLiteral("kWh"), QStringLiteral("kWh"), QStringLiteral("kW/h"), QStringLiteral("per kW/h"),
         QStringLiteral("Preis per kW/h")},
        {QStringLiteral("h"), QStringLiteral("h"), QStringLiteral("h"), QStringLiteral("per h"),
         QStringLiteral("Preis per h")},
    };
    const std::int32_t unit = heatingOilUnit == 0 ? 1 : heatingOilUnit;
    if (unit < 1 || unit > 3)
        return std::nullopt;
    return oil[unit - 1];
}

void RunningStock::start(double lastStock)
{
    m_recordStock = lastStock;
    m_lastStock = lastStock;
    m_base = lastStock;
}

double RunningStock::openingChanged(std::optional<double> opening, std::optional<double> amount)
{
    const double now = opening.value_or(m_recordStock);
    // Only the difference to the previous opening moves the base, so a purchase already in it
    // survives: with a last stock of 1000 and a base of 1500, an opening of 800 gives 1300, and
    // clearing it gives 1500 again.
    m_base += now - m_lastStock;
    m_lastStock = now;
    return m_base - amount.value_or(0.0);
}

double RunningStock::amountChanged(std::optional<double> amount)
{
    // The base itself stays untouched, so typing 1, 12, 120 on a base of 1000 shows 999, 988, 880
    // and the deductions do not pile up.
    return m_base - amount.value_or(0.0);
}

double RunningStock::amountClicked(std::optional<double> amount) const
{
    return m_base - amount.value_or(0.0);
}

double RunningStock::amountErased(std::optional<double> purchase)
{
    return m_lastStock + purchase.value_or(0.0);
}

double RunningStock::acceptPurchase(std::optional<double> stockField, std::optional<double> purchase,
                                    std::optional<double> amount)
{
    // The base is the stock before this month's amount, so a later change of
    // the amount counts it once.
    if (stockField)
        m_base = *stockField + amount.value_or(0.0);
    if (purchase)
        m_accepted = *purchase;
    if (m_accepted > 0)
        m_base += m_accepted;
    return m_base - amount.value_or(0.0);
}

double RunningStock::purchaseErased(std::optional<double> amount)
{
    m_base = m_lastStock;
    return m_base - amount.value_or(0.0);
}

std::optional<double> purchaseCost(double purchase, double price)
{
    if (purchase > 0 && price > 0)
        return de::roundHalfAway(purchase * price, 2);
    return std::nullopt;
}

} // namespace kz::records
