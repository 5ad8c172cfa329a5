// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/settings_files.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kz::widgets {
class TRxSpinEdit;
}

namespace kz::shell {

// "Terminerinnerung für's Zählerablesen": the lines and due day of the
// meter-reading reminder that Kolvanderig_Term shows.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    // The opening of the main window's command: "Daten.cfg" read (created
    // with its defaults when missing) into the fields.
    void prepare();

    void Button2Click(); // "Speichern >>"
    void Button3Click(); // "Beenden"
    void Button4Click(); // "Hilfe"
    void CheckBox2Click();

    QFrame *Panel2 = nullptr;
    QFrame *Panel1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QCheckBox *CheckBox2 = nullptr; // "Immer am Monatsende"
    QLabel *Label5 = nullptr;       // "oder am"
    kz::widgets::TRxSpinEdit *RxSpinEdit1 = nullptr;
    QLabel *Label3 = nullptr; // "des Monats"
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;

private:
    kz::datafiles::ReminderRecord m_record;
};

} // namespace kz::shell
