// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/windows/book_window_parts.h"

class QLabel;
class QPushButton;

namespace kz::datafiles {

// The list of books from which the user picks the active book ("Kolvanderigbuch
// wechseln"), or, after creating a book, the book whose units and prices the
// new one takes over.
class TWechseln : public BookDialog
{
    Q_OBJECT
public:
    // SupplierDataTakeOver 0 and 1, fixed for the life of the window.
    enum class Mode { Switch, TakeOver };

    explicit TWechseln(Mode mode = Mode::Switch, QWidget *parent = nullptr);
    Mode mode() const { return m_mode; }

    // One click picks: the button comes on and does its work at once.
    void applyLook() override;
    void FileListBox1Click();
    // Enter or a double click on a file picks it as well.
    void FileListBox1DblClick();
    void Button1Click(); // "Wechseln >>" or "Übernehmen"
    void Button2Click(); // "Abbrechen"
    void Button3Click(); // "Hilfe"

    QFrame *Panel1 = nullptr; // body
    QFrame *Panel3 = nullptr; // button bar
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label7 = nullptr; // "Dateiendung", the legend below it
    FileListBox *FileListBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;

private:
    Mode m_mode;
    bool m_picked = false; // a book was picked; the window has closed
};

} // namespace kz::datafiles
