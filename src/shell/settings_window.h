// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/settings_files.h"
#include "datafiles/supplier_data.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace kz::widgets {
class TRxSpinEdit;
class TRzSpinner;
} // namespace kz::widgets

namespace kz::shell {

class TForm1;
class TSplash;

// "Einstellungen": currency, table and data-screen look, appointment
// display, the start picture and the units of heating oil, pellets, water
// and district heating. Several fields act on the main window at once.
class TEinst : public QDialog
{
    Q_OBJECT
public:
    explicit TEinst(QWidget *parent = nullptr);
    ~TEinst() override;

    // Fills the pages from the options, the book settings and the active
    // book's supplier data (the main window's Einstellungen1Click).
    void prepare();

    void FormCreate();
    void Button1Click(); // "Speichern >>"
    void Button2Click(); // "Beenden"
    void Button3Click(); // "Hilfe"
    void Button4Click(); // "€"
    void Button5Click(); // start-picture "Grundeinstellung"
    void Button6Click(); // data-screen "Grundeinstellung"
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    void CheckBox8Click();
    void PageControl1Change(int index);
    void RxSpinEdit2Change();
    void RxSpinEdit4Step();
    void RxSpinEdit5Change();
    void RzSpinner1Step();
    void RzSpinner2Step();
    void SpeedButton1Click(); // choose a start picture
    void SpeedButton5Click(); // clear it

    // The start-picture preview while the page "Startbild" is in use.
    TSplash *preview() const { return m_preview.get(); }

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr; // "Einstellungen"
    QWidget *TabSheet2 = nullptr; // "Termine"
    QWidget *TabSheet3 = nullptr; // "Startbild"
    QWidget *TabSheet4 = nullptr; // "Heizöl/Pellet"
    QWidget *TabSheet5 = nullptr; // "Wasser/Abwasser"
    QWidget *TabSheet6 = nullptr; // "Heizung"
    QLineEdit *Edit2 = nullptr;
    QPushButton *Button4 = nullptr;
    kz::widgets::TRxSpinEdit *RxSpinEdit1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox7 = nullptr;
    QGroupBox *GroupBox5 = nullptr;
    kz::widgets::TRxSpinEdit *RxSpinEdit2 = nullptr;
    kz::widgets::TRxSpinEdit *RxSpinEdit4 = nullptr;
    QPushButton *Button6 = nullptr;
    QCheckBox *CheckBox5 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QCheckBox *CheckBox8 = nullptr;
    kz::widgets::TRxSpinEdit *RxSpinEdit5 = nullptr;
    kz::widgets::TRxSpinEdit *RxSpinEdit3 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    kz::widgets::TRzSpinner *RzSpinner1 = nullptr;
    kz::widgets::TRzSpinner *RzSpinner2 = nullptr;
    QPushButton *Button5 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QRadioButton *RadioButton4 = nullptr;
    QRadioButton *RadioButton5 = nullptr;
    QCheckBox *CheckBox6 = nullptr;
    QRadioButton *RadioButton8 = nullptr;
    QRadioButton *RadioButton6 = nullptr;
    QRadioButton *RadioButton7 = nullptr;
    QRadioButton *RadioButton9 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;

protected:
    void done(int result) override;

private:
    void buildGeneralPage();
    void buildAppointmentPage();
    void buildPicturePage();
    void buildUnitPages();
    void closePreview();
    void openPreview();
    TForm1 *main() const;

    std::unique_ptr<TSplash> m_preview;
    kz::datafiles::BookSettingsRecord m_bookSettings;
    kz::datafiles::SupplierDataRecord m_supplier;
};

} // namespace kz::shell
