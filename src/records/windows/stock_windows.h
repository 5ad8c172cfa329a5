// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/stock_logic.h"
#include "records/windows/change_window.h"
#include "records/windows/entry_window.h"

class QPushButton;

namespace kz::records {

// Entry of a month for heating-oil and pellet books, beside the main
// window: amount, price, purchase and the running stock.
class Teing_P_H : public EntryWindowBase
{
    Q_OBJECT
public:
    explicit Teing_P_H(QWidget *parent = nullptr);

    // The active book changed while the window is open: prepared again for a
    // heating-oil or pellet book, closed for any other.
    void followActiveBook();
    const RunningStock &stock() const { return m_stock; }

    void Button6Click(); // "Übernehmen"

    QPushButton *Button6 = nullptr;
    QPushButton *TodayButton = nullptr; // "Tagesdatum"
    QPushButton *ClearDateButton = nullptr;

protected:
    void afterPrepare() override;
    void afterSave() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startStock();
    void showStock(double value);
    std::optional<double> openingStock() const;

    RunningStock m_stock;
    bool m_settingStock = false;
};

// Change window of heating-oil and pellet books; "Übernehmen" adds the
// purchase to the stock and prices it.
class Taend_p_h : public ChangeWindowBase
{
    Q_OBJECT
public:
    explicit Taend_p_h(QWidget *parent = nullptr);

    void Button10Click(); // "Übernehmen"

    QPushButton *Button10 = nullptr;
    QPushButton *TodayButton = nullptr;
    QPushButton *ClearDateButton = nullptr;

private:
    double m_stockValue = 0;
    double m_acceptedPurchase = 0;
};

} // namespace kz::records
