// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/appliance_calculator.h"

#include <QDialog>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kz::widgets {
class TCurrencyEdit;
}

namespace kz::calculation {

// The appliance energy calculator ("Energieverbrauchsrechner"): the yearly
// consumption and cost of one appliance, and the appliances of a category.
class TEnerg_rech : public QDialog
{
    Q_OBJECT
public:
    explicit TEnerg_rech(QWidget *parent = nullptr);

    // The active book's `HeatingUnit`, its unit price and the currency text,
    // taken by the next category change.
    void setMasterData(std::int32_t heatingUnit, double unitPrice, const QString &currencyText);

    void ComboBox1Change();
    void ListBox1Click();
    void berechnen();
    void Button1Click(); // "Speichern "
    void Button2Click(); // "Beenden"
    void Button3Click(); // "Hilfe"
    void Button4Click(); // "Verbraucher löschen"

    QComboBox *ComboBox1 = nullptr;
    QLineEdit *Edit10 = nullptr;
    kz::widgets::TCurrencyEdit *CurrencyEdit1 = nullptr; // power or quantity per use
    kz::widgets::TCurrencyEdit *CurrencyEdit2 = nullptr; // hours or uses per day
    kz::widgets::TCurrencyEdit *CurrencyEdit3 = nullptr; // unit price
    QLineEdit *CurrencyEdit4 = nullptr;                  // yearly consumption
    QLineEdit *CurrencyEdit5 = nullptr;                  // yearly cost
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label11 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;

private:
    void listAppliances();
    void resetNumbers();
    void applyLabels(const CategoryLabels &labels);

    QString m_category; // the category the fields and the list belong to
    std::int32_t m_heatingUnit = 0;
    double m_unitPrice = 0;
    QString m_currencyText = QStringLiteral("  €");
};

TEnerg_rech &applianceWindow();
QObject *createTEnerg_rech(QWidget *owner);
void releaseApplianceWindow();

// "Energierechner": the calculator for the active book's medium, modal.
void openApplianceCalculator(const QString &currencyText);

} // namespace kz::calculation
