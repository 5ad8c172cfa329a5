// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/record_table_logic.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kz::widgets {
class TRxSpinEdit;
}

namespace kz::records {

class Tbearbeiten;

// The search in the active book ("Daten suchen."): by month, note or the
// second field of the medium, exactly or as a part, in a year range if
// wished. "Suchen >>" closes the window with the search chosen.
class TForm11 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm11(QWidget *parent = nullptr);

    // Readies the window for the active book: choices captioned by the
    // medium's captions, the book's notes and providers in the lists, the
    // year fields at the book's first and last year.
    void prepare();
    // What "Suchen >>" chose; nothing after "Beenden" or the close box.
    const std::optional<RecordSearch> &chosen() const { return m_chosen; }

    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void CheckBox2Click();
    void Button1Click(); // "Suchen >>"
    void Button2Click(); // "Beenden"
    void Button3Click(); // "Hilfe"

    QGroupBox *RadioGroup1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit2 = nullptr; // the active book
    QCheckBox *CheckBox2 = nullptr;
    kz::widgets::TRxSpinEdit *RxSpinEdit1 = nullptr;
    QLabel *Label4 = nullptr;
    kz::widgets::TRxSpinEdit *RxSpinEdit2 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr; // the term
    QCheckBox *CheckBox1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QListWidget *ListBox1 = nullptr; // months
    QListWidget *ListBox2 = nullptr; // notes
    QListWidget *ListBox3 = nullptr; // providers ("Sonstiges 1" of photovoltaics)
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;

private:
    void captionChoices();
    void showList(QListWidget *list, const QString &caption);

    std::optional<RecordSearch> m_chosen;
    QString m_secondCaption;
    QString m_noteCaption;
};

// Runs a chosen search: an empty book is told, a book without a table
// (waste water) shows nothing, otherwise the table shows the hits or the
// no-hit message. The main window is restored whenever no table is shown.
bool runRecordSearch(Tbearbeiten &table, const RecordSearch &search);

} // namespace kz::records
