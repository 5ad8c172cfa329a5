// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/table_look.h"
#include "grid/windows/filter_grid.h"
#include "household/windows/window_parts.h"
#include "records/windows/record_table.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <list>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace kz::widgets {
class TCurrencyEdit;
class TRxSpinEdit;
class TRzDateTimeEdit;
} // namespace kz::widgets

namespace kz::household {

// The table of the general costs: every cost, or the costs a search listed,
// sortable by a click on a heading, the note of the row picked below it, the
// opening of a cost for change and the CSV export.
class Tk_bearbeiten : public QDialog
{
    Q_OBJECT
public:
    explicit Tk_bearbeiten(QWidget *parent = nullptr);

    // The look of the table and the caption "Allgem. Kosten bearbeiten".
    void prepare();
    // Every cost; false when none was listed.
    bool daten_ansehen();
    // The costs the search criteria of the household state list.
    bool suchenlauf();
    // Shows the note of record CurrentRecordNumber.
    void datei_einlesen();

    void FilterGrid1Click();
    void FilterGrid1DblClick();
    void FilterGrid1RowColorProc(int &Ausr, kz::grid::TGridCanvas &Can, int ACol, int ARow,
                                 kz::grid::TGridDrawState State);
    void Button1Click(); // "Bearbeiten "
    void Button2Click(); // "Beenden"
    void Button3Click(); // "Hilfe"
    void Button4Click(); // "Export nach *.csv"

    // Every grid row from the headings on.
    QList<QStringList> gridTexts() const;

    kz::grid::TFilterGrid *FilterGrid1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;

private:
    bool fill(bool search);
    void takeCurrentRow();

    kz::grid::TableLook m_look;
    QString m_pickedNumber;
    bool m_filling = false;
};

// The search dialog of the general costs ("Daten suchen").
class TForm20 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm20(QWidget *parent = nullptr);

    // The main window's "Allgem. Kosten suchen": prepares and shows it modally.
    void openWindow();

    void Button1Click();         // "Suchen >>"
    void Button2Click();         // "Beenden"
    void Button3Click();         // "Hilfe"
    void fieldChosen(int field); // RadioButton1Click to RadioButton7Click
    void CheckBox2Click();       // "Jahr"

    QList<QRadioButton *> RadioButtons; // RadioButton1 to RadioButton7
    QComboBox *ComboBox1 = nullptr;     // amount operator
    kz::widgets::TCurrencyEdit *CurrencyEdit1 = nullptr;
    QLabel *Label2 = nullptr;       // currency
    QComboBox *ComboBox3 = nullptr; // date operator
    kz::widgets::TRzDateTimeEdit *RzDateTimeEdit1 = nullptr;
    QCheckBox *CheckBox2 = nullptr; // "Jahr"
    kz::widgets::TRxSpinEdit *RxSpinEdit1 = nullptr;
    kz::widgets::TRxSpinEdit *RxSpinEdit2 = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;     // the term
    QCheckBox *CheckBox1 = nullptr; // "Exakte suche."
    QGroupBox *GroupBox1 = nullptr;
    QList<QListWidget *> ListBoxes; // ListBox1 to ListBox5
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;

private:
    QStringList m_captions;
    std::list<GrowingPickList> m_fills; // one per list box
};

// "\n  Bitte geben Sie ein gültiges Datum ein.  \n"
extern const QString kInvalidSearchDateMessage;

} // namespace kz::household
