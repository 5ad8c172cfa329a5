// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/medium_table.h"
#include "datafiles/windows/book_window_parts.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace kz::datafiles {

// Choice between recording heating-oil and pellet books by consumption or by
// a meter, asked when a pellet book is created. The choice stays selected
// between showings.
class TForm13 : public BookDialog
{
    Q_OBJECT
public:
    explicit TForm13(QWidget *parent = nullptr);

    // The medium whose captions take the choice ("Pellet").
    void setMedium(const QString &medium) { m_medium = medium; }
    QString medium() const { return m_medium; }

    void Button1Click(); // "Schliessen"
    // The close box and Escape close only with a choice, as "Schliessen" does.
    void reject() override;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QRadioButton *RadioButton4 = nullptr; // by consumption
    QRadioButton *RadioButton5 = nullptr; // by meter
    QPushButton *Button1 = nullptr;

private:
    QString m_medium = traitsOf(Medium::Pellet).medium;
};

} // namespace kz::datafiles
