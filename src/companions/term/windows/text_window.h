// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kz::widgets {
class FieldNavigation;
class TRxSpinEdit;
} // namespace kz::widgets

namespace kz::term {

class TForm1;

// The reminder's texts and due day ("Termintexte und -tag eingeben").
class TForm6 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm6(TForm1 *reminder);

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QCheckBox *CheckBox1; // "Datum an 1. Zeile anhängen"
    QCheckBox *CheckBox2; // "Immer am Monatsende"
    QLabel *OrOnLabel;    // "oder am"
    kz::widgets::TRxSpinEdit *RxSpinEdit1;
    QLabel *OfMonthLabel; // "des Monats"
    QPushButton *Button2; // "Speichern >>"
    QPushButton *Button3; // "Beenden"
    QPushButton *Button4; // "Hilfe"

    // Re-reads "Daten.cfg", fills the fields and shows the window.
    void open();

    void CheckBox2Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

private:
    TForm1 *m_reminder;
    kz::widgets::FieldNavigation *m_navigation;
};

} // namespace kz::term
