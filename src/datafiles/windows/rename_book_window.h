// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/windows/book_window_parts.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kz::datafiles {

// Gives a book that is not the active one a new name, its companion files
// with it ("Kolvanderigbuch umbenennen").
class TForm23 : public BookDialog
{
    Q_OBJECT
public:
    explicit TForm23(QWidget *parent = nullptr);

    void applyLook() override;
    void FileListBox1Click();
    void Edit1Change();
    void Button1Click(); // "Umbenennen"
    void Button2Click(); // "Beenden"

    // The book picked for renaming; empty when none is or the pick was the active book.
    QString oldFileName() const { return m_oldFileName; }

    QFrame *Panel2 = nullptr; // body
    QFrame *Panel1 = nullptr; // button bar
    QLabel *Label1 = nullptr; // "Alter Energiename"
    QLineEdit *Edit2 = nullptr;
    QLabel *Label2 = nullptr; // "Neuer Energiename"
    QLabel *Label3 = nullptr; // "Bitte ohne Dateiendung eingeben."
    QLineEdit *Edit1 = nullptr;
    FileListBox *FileListBox1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

private:
    void startOver();

    QString m_oldFileName;
    bool m_activePicked = false; // the last pick was the active book
};

} // namespace kz::datafiles
