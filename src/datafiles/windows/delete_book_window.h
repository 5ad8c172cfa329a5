// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/windows/book_window_parts.h"

class QPushButton;

namespace kz::datafiles {

// Deletes a book with its companion files ("Kolvanderigbuch löschen !!").
class Tloeschen : public BookDialog
{
    Q_OBJECT
public:
    explicit Tloeschen(QWidget *parent = nullptr);

    void applyLook() override;
    void FileListBox1Click();
    void Button1Click(); // "Löschen !!"
    void Button2Click(); // "Abbrechen"
    void Button3Click(); // "Hilfe"

    QFrame *Panel1 = nullptr; // body
    QFrame *Panel3 = nullptr; // button bar
    FileListBox *FileListBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;

private:
    void chooseNewActiveBook();
};

} // namespace kz::datafiles
