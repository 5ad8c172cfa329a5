// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/supplier_data.h"

#include <QDialog>
#include <array>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kz::widgets {
class TCurrencyEdit;
class TRzDateTimeEdit;
} // namespace kz::widgets

namespace kz::records {

// What the window asks of the windows above it; each may be left empty.
struct SupplierWindowHooks
{
    // "Ändern": the caption editor of the supplier-data fields. The button is
    // disabled while this is empty.
    std::function<void()> openCaptionEditor;
    // "Dezimalstellen": the decimal-places window on the active medium's page;
    // returns whether the nested-dialog flag is still up afterwards (its
    // "Speichern" leaves it up). The button is disabled while this is empty.
    std::function<bool()> openDecimalPlaces;
    // The supplier data were written (the shell keeps its copy).
    std::function<void(const kz::datafiles::SupplierDataRecord &)> supplierDataWritten;
};
SupplierWindowHooks &supplierWindowHooks();
void resetSupplierWindowHooks();

// The supplier and tariff data of the active book ("Stammdaten für ..."):
// address and contract texts, the tariff amounts that the entry windows
// offer as defaults, and the contract dates. The captions beside the fields
// come from the medium's supplier-data caption file.
class TForm18 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm18(QWidget *parent = nullptr);

    // The main window's command "Stammdaten Energie": fills the window from
    // the active book's files and shows it modally.
    int openWindow();
    // The filling of openWindow without showing the window.
    void load();
    // Number formats of the amount fields from the medium's decimal places.
    void applyFormats();

    // The supplier data as loaded or last saved.
    const kz::datafiles::SupplierDataRecord &record() const { return m_record; }

    void Button1Click(); // "Speichern >>"
    void Button2Click(); // "Beenden"
    void Button3Click(); // "Hilfe"
    void Button4Click(); // "Ändern"
    void Button5Click(); // "Dezimalstellen"
    void CurrencyEdit4Change();

    QGroupBox *GroupBox1 = nullptr;
    // Label[n] shows caption slot n (1 to 25); Label[0] is not used.
    std::array<QLabel *, 26> Label{};
    std::array<QLineEdit *, 13> Edit{};                             // Edit1 to Edit13
    std::array<kz::widgets::TRzDateTimeEdit *, 6> RzDateTimeEdit{}; // RzDateTimeEdit1 to 6
    std::array<kz::widgets::TCurrencyEdit *, 6> CurrencyEdit{};     // CurrencyEdit1 to 6
    std::array<QLabel *, 6> UnitLabel{}; // Label26, Label27, Label28, Label30, Label31, Label32
    QLabel *HintLabel = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void placeButtons();
    void storeFields();

    kz::datafiles::SupplierDataRecord m_record;
    // Stored date texts a date field cannot show; kept unless the user fills the field.
    std::array<QString, 6> m_hiddenDates;
    bool m_nested = false;
    // The factors of the conversion-factor product live as long as the window.
    double m_factor1 = 0;
    double m_factor2 = 0;
};

} // namespace kz::records
