// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/period_selection_logic.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kz::widgets {
class TRxSpinEdit;
class TRzDateTimeEdit;
} // namespace kz::widgets

namespace kz::calculation {

// Choice of the period to calculate or print ("Daten berechnen"): a month, a
// range of months, a year, a range of years, or an exact range of days. It
// lives for the whole run; the calculation commands prepare it and show it
// modally. "Berechnen" writes the mode globals and hands the period to the
// output of the chosen target (setPeriodOutput).
class TForm5 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

    // Resets boxes, lists, year and date fields to the opening's values, all
    // disabled and unticked; SelectionMode := 0, CalcOutput := the target.
    void prepare(const PeriodOpening &opening);
    // prepare, then shows the window modally by the main window's protocol.
    int openWindow(const PeriodOpening &opening);

    // What the controls hold now.
    PeriodChoice currentChoice() const;
    const PeriodBoxes &boxes() const { return m_boxes; }

    void FormCreate();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    // SelectionMode from the ticked boxes (kept while none is ticked).
    void ButtonCheck();
    void ComboBox3Click();
    void ComboBox4Click();
    void RxSpinEdit1Change();
    void RxSpinEdit2Change();
    void RxSpinEdit3Change();
    void Button1Click(); // "Berechnen"
    void Button2Click(); // "Beenden"
    void Button3Click(); // "Hilfe"
    void FormCloseQuery();

    void done(int result) override;

    QFrame *Panel5 = nullptr; // the book
    QLabel *Label3 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QFrame *Panel2 = nullptr; // months
    QCheckBox *CheckBox2 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QComboBox *ComboBox3 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QFrame *Panel3 = nullptr; // years
    QCheckBox *CheckBox4 = nullptr;
    kz::widgets::TRxSpinEdit *RxSpinEdit1 = nullptr;
    QCheckBox *CheckBox5 = nullptr;
    kz::widgets::TRxSpinEdit *RxSpinEdit2 = nullptr;
    QLabel *Label2 = nullptr;
    kz::widgets::TRxSpinEdit *RxSpinEdit3 = nullptr;
    QGroupBox *GroupBox1 = nullptr; // "Tag genaue Berechnung"
    QCheckBox *CheckBox1 = nullptr;
    QLabel *Label4 = nullptr;
    kz::widgets::TRzDateTimeEdit *RzDateTimeEdit1 = nullptr;
    QLabel *Label5 = nullptr;
    kz::widgets::TRzDateTimeEdit *RzDateTimeEdit2 = nullptr;
    QFrame *Panel1 = nullptr; // button bar
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;

private:
    void buildBookPanel();
    void buildMonthPanel();
    void buildYearPanel();
    void buildDayGroup();
    void buildButtonBar();
    QCheckBox *boxWidget(PeriodBox box) const;
    // A box changed, by a click or from code: the others follow, then the
    // controls show the result.
    void boxChanged(PeriodBox box);
    void showBoxes();

    PeriodBoxes m_boxes;
    bool m_showing = false; // while the boxes are set to the rule's result
};

} // namespace kz::calculation
