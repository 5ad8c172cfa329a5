// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/medium_table.h"
#include "datafiles/windows/book_window_parts.h"
#include "datafiles/windows/switch_book_window.h"

#include <QPointer>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kz::datafiles {

class TForm13;

// Creates a new, empty book of one medium and makes it the active book
// ("Neues Kolvanderigbuch anlegen").
class TAnlegen : public BookDialog
{
    Q_OBJECT
public:
    explicit TAnlegen(QWidget *parent = nullptr);

    // What the main window's command does before showing the window: no
    // medium chosen, the name emptied, the first caption.
    void prepare();

    // RadioButton1Click to RadioButton7Click; `index` 0 to 6.
    void RadioButtonClick(int index);
    void Button1Click(); // "Speichern >>"
    void Button2Click(); // "Abbrechen"
    void Button3Click(); // "Hilfe"
    // Escape and the close box close as "Abbrechen" does.
    void reject() override;

    // The take-over window opened after the last creation, while it is up.
    TWechseln *takeOverWindow() const { return m_takeOver; }

    QFrame *Panel1 = nullptr; // body
    QFrame *Panel3 = nullptr; // button bar
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *Edit1 = nullptr;
    std::array<QRadioButton *, 7> RadioButtons{}; // RadioButton1 to RadioButton7
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    TForm13 *Form13 = nullptr; // the recording-mode choice of pellet books

private:
    void openTakeOver();

    const MediumTraits *m_medium = nullptr;
    QPointer<TWechseln> m_takeOver;
};

} // namespace kz::datafiles
