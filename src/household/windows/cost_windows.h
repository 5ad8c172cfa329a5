// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/caption_labels.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kz::household {

class CostFieldsPanel;

// Entry of general costs ("Allgemeine Kosten erfassen"): every "Speichern >>"
// appends one cost to "Allgemeine Kosten.kst".
class TForm17 : public QDialog, public kz::captions::CaptionLabelTarget
{
    Q_OBJECT
public:
    // The general-cost caption editor's new captions for Label1 to Label8.
    void setCaptionLabel(const QString &label, const QString &text) override;

    explicit TForm17(QWidget *parent = nullptr);

    // The main window's "Allgemeine Kosten erfassen": prepares the window and
    // shows it modally.
    void openWindow();

    void Button1Click(); // "Speichern >>"
    void Button2Click(); // "Beenden"
    void Button3Click(); // "Hilfe"
    void Button4Click(); // "Termin erfassen?"
    void Button5Click(); // "Konfigurieren"

    CostFieldsPanel *Fields = nullptr;
    QCheckBox *CheckBox2 = nullptr; // "Eingabefelder nach dem speichern nicht löschen."
    QFrame *Panel3 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;

protected:
    // The close box acts as "Beenden".
    void closeEvent(QCloseEvent *event) override;
};

// Change and delete of one general cost ("Allgemeine Kosten ändern"), with a
// record browser; after a change or a delete the cost table is shown again.
class Tk_aendern : public QDialog
{
    Q_OBJECT
public:
    explicit Tk_aendern(QWidget *parent = nullptr);

    // The table's "Bearbeiten ": shows record CurrentRecordNumber modally;
    // after a change or delete the table opens again with every record.
    void openWindow();
    // Shows record CurrentRecordNumber.
    void ausgeben();

    void Button1Click(); // "Speichern >>"
    void Button2Click(); // "Löschen !!"
    void Button3Click(); // "Beenden"
    void Button4Click(); // "Hilfe"
    void Button5Click(); // ">>"
    void Button6Click(); // ">"
    void Button7Click(); // "<"
    void Button8Click(); // "<<"
    void Button9Click(); // "Termin erfassen?"

    CostFieldsPanel *Fields = nullptr;
    QGroupBox *GroupBox3 = nullptr; // "Datensatz wählen"
    QLabel *Label13 = nullptr;      // the record shown
    QLabel *Label15 = nullptr;      // of how many
    QFrame *Panel3 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button7 = nullptr;
    QPushButton *Button8 = nullptr;
    QPushButton *Button9 = nullptr;

private:
    void setBrowseButtons();
    bool m_showTableAfter = false;
};

// The cost window's "Termin erfassen?": the appointment window's entry page
// takes the owner's name, Bezeichnung, Zahlung an and the date, and opens
// above the cost window, which stays open behind it.
void handCostToAppointment(QWidget *costWindow, const QString &description, const QString &payee,
                           const QString &date);

} // namespace kz::household
