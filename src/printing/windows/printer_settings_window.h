// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/settings_files.h"

#include <QDialog>
#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace kz::widgets {
class TRxSpinEdit;
}

namespace kz::printing {

// The printer settings "Druckereinstellung": font, sizes, lines per page,
// margin and line spacing of each printout kind, kept in "Drucker.drk".
// Non-modal and on top, so a change can be watched in the preview:
// "Speichern >>" stores and draws the last printout again.
class TForm15 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm15(QWidget *parent = nullptr);

    // Reads or creates "Drucker.drk", lists the fonts, places the window.
    void FormCreate();
    // The main window's printer-settings command: "Drucker.drk" read, the
    // fields filled with block 1, "Berechnen" performed (block 1 stored,
    // block 0 shown), the window shown without waiting.
    void openWindow();
    // The block button of a printout kind, performed and focused (the
    // preview's "Druckeinstellungen ändern"); other kinds stay on block 0.
    void showBlockOfPrintKind(std::int32_t printKind);

    // Block buttons.
    void Button5Click(); // "Berechnen": stores the shown block first, then block 0
    void Button6Click(); // "Gesamt Berechnen ": block 2
    void Button8Click(); // "Kolvanderigdruck": block 4
    void Button4Click(); // "Allgemeine Kosten": block 3
    void Button9Click(); // "Allgemeine Termine": block 5
    // Stores the fields into the selected block and writes "Drucker.drk".
    // Every field is checked before any is taken; a field that is no whole
    // number or a failed write is told to the user and gives false.
    bool Button11();
    void Button1Click();  // "Speichern >>"
    void Button2Click();  // "Grundeinstellung"
    void Button3Click();  // "Hilfe"
    void Button10Click(); // "Beenden"
    // Every way of closing: the main window's view back.
    void FormCloseQuery();

    // The block shown and stored (0 to 5), from PrinterBlockSelector.
    int SelectedSettingsBlock() const;

    QLabel *Label1 = nullptr;
    kz::widgets::TRxSpinEdit *RxSpinEdit1 = nullptr; // "Zeichengröße"
    kz::widgets::TRxSpinEdit *RxSpinEdit2 = nullptr; // "Linienstärke"
    kz::widgets::TRxSpinEdit *RxSpinEdit3 = nullptr; // "Anzahl Zeilen"
    kz::widgets::TRxSpinEdit *RxSpinEdit4 = nullptr; // "Zeilenabstand"
    kz::widgets::TRxSpinEdit *RxSpinEdit5 = nullptr; // "Linker Rand"
    QComboBox *ComboBox1 = nullptr;                  // font name
    QPushButton *Button5 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button8 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button9 = nullptr;
    QFrame *Panel1 = nullptr; // the bottom buttons
    QPushButton *Button1 = nullptr;
    QPushButton *Button10 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOutButtons();
    void buildFields();
    void buildButtons();
    void showBlock(int block);
    void fillFields(const kz::datafiles::PrinterSettingsBlock &block);
    void listFonts();
};

// The printer settings window of the run (created on first use), and the
// latest one created.
TForm15 &printerSettingsWindow();
TForm15 *Form15();

// "Drucker.drk" read, or created with the defaults (a failed write told over
// `parent`): the start does this without the window, which is made when first
// opened (listing the fonts is costly).
void readOrCreatePrinterSettings(QWidget *parent);

} // namespace kz::printing
