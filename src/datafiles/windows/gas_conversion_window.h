// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/windows/book_window_parts.h"

#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kz::widgets {
class TRxSpinEdit;
}

namespace kz::datafiles {

// "Konvertieren der Gasdaten": fills the kWh prices of a month range of the
// active gas book from its supplier data, opened from the owner-data window.
class TForm10 : public BookDialog
{
    Q_OBJECT
public:
    explicit TForm10(QWidget *parent = nullptr);

    // The backup of the data folder run by "Datensicherung" (the owner window
    // hands in the household's automatic backup).
    std::function<void()> backup;

    void Button1Click(); // "Zurück"
    void Button2Click(); // "Datensicherung"
    void Button3Click(); // "Konvertieren"
    void Button4Click(); // "Noch nicht konvertierter Zeitraum"

    QPlainTextEdit *Memo1 = nullptr;
    QLabel *Label1 = nullptr; // "Zeitraum der Konvertierung einstellen."
    kz::widgets::TRxSpinEdit *RxSpinEdit1 = nullptr; // "Monat von"
    kz::widgets::TRxSpinEdit *RxSpinEdit2 = nullptr; // "bis"
    kz::widgets::TRxSpinEdit *RxSpinEdit3 = nullptr; // "Jahr"
    QListWidget *ListBox1 = nullptr;                  // months still without conversion factor
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
};

} // namespace kz::datafiles
