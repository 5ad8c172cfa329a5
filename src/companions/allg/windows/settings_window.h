// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "companions/windows/style_font_window.h"

#include <cstdint>

class QCheckBox;

namespace kz::allg {

class Tanzeigen;

// The pop-up's settings window: style, font and sizes, the three text
// colours and the melody switch.
class TForm15 : public kz::companions::StyleFontWindow
{
    Q_OBJECT
public:
    explicit TForm15(Tanzeigen *popup);

    QLabel *Label4; // "Schriftfarbe Überschriften"
    QLabel *Label5; // "Schriftfarbe Überschriften Termin"
    QLabel *Label6; // "Schriftfarbe Termine"
    QPushButton *SpeedButton1;
    QPushButton *SpeedButton2;
    QPushButton *SpeedButton3;
    QCheckBox *CheckBox1;
    QLabel *Panel3;       // the chosen name
    QPushButton *Button7; // "Style aktivieren"

    // Shown with the style list and the options' sizes, colours and switch.
    void open();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void CheckBox1Click();
    void ListBox1Click() override;
    void ListBox1DblClick();

private:
    // The colour dialog on a field of the options with the custom colours of
    // "farb.txt", which are written back also when the dialog is cancelled.
    // field 0 the title colour, 1 the caption colour, 2 the value colour.
    void colored(int field);
    // The sizes, colours and switch of the options into the window.
    void showOptions();
    void showColours();

    Tanzeigen *m_popup;
};

} // namespace kz::allg
