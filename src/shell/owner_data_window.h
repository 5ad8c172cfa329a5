// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/supplier_data.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace kz::widgets {
class TToggleSwitch;
}

namespace kz::shell {

class PasswordField;

// Owner data of the active book and the program's access password, on two
// pages ("Sonstiges" > "Stammdaten & Passwort"). Shown without waiting.
class TPagesDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TPagesDlg(QWidget *parent = nullptr);

    // What the main window's Stammdaten1Click does: prepare the window and
    // show it by the dialog protocol without waiting.
    void openWindow();
    // The opening without the showing: the owner data of the active book,
    // the options, colours, emptied password entries, the owner page active.
    void prepare();

    void FormCreate();
    void PageControl1Change();
    void ToggleSwitch1Click();
    void Button1Click(); // "Speichern >>"
    void Button2Click(); // "Beenden"
    void Button3Click(); // "Hilfe"
    // "Gasdaten konvertieren": the gas conversion of the active gas book, modal.
    void Button4Click();
    // Every way of closing: DialogOpen := 0, the main window's view back.
    void FormCloseQuery();

    QFrame *Panel1 = nullptr; // the pages' frame
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr; // "Stammdaten Inhaber"
    QWidget *TabSheet3 = nullptr; // "Passwort"
    QLabel *Panel3 = nullptr;     // caption panels of name, street, town
    QLabel *Panel4 = nullptr;
    QLabel *Panel5 = nullptr;
    QFrame *Panel10 = nullptr; // caption panel of the free row, holding Edit8
    QFrame *Panel9 = nullptr;  // caption panel of the second free row, holding Edit9
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit8 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QLineEdit *Edit9 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLabel *Label12 = nullptr;
    kz::widgets::TToggleSwitch *ToggleSwitch1 = nullptr;
    QFrame *Panel2 = nullptr; // button bar
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr; // enabled only while a gas book is active

    void done(int result) override;

private:
    void buildOwnerPage();
    void buildPasswordPage();
    void buildButtonBar();
    void colourWindow();

    // TypedPassword and TypedPasswordRepeat: the texts behind Edit3 and Edit4.
    PasswordField *m_typed = nullptr;
    PasswordField *m_repeat = nullptr;
    // BookSettingsRecord: the owner data as last read or written.
    kz::datafiles::BookSettingsRecord m_settings;
};

} // namespace kz::shell
