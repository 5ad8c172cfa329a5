// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

class QLabel;
class QPushButton;

namespace kz::term {

class TForm6;
class TForm15;

// The reminder window of the meter-reading reminder: title, the three
// reminder lines, the buttons and a status bar with the makers' web page.
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    QLabel *Label6; // "Termin-Erinnerung"
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label4;
    QPushButton *Button1; // "Ändern"
    QPushButton *Button2; // "Beenden"
    QPushButton *Button3; // "Style/Schrift"
    QPushButton *Button4; // "Hilfe"
    QLabel *StatusPanel;

    // The text window, made when first opened, and a settings window per opening.
    TForm6 *Form6 = nullptr;
    QList<TForm15 *> settingsWindows;

    // Fonts from opti: title size, line 1 two points above the text size.
    void applyFonts();
    // The sizes of opti alone, the fonts' families as they are.
    void applySizes();
    // Fills the window from datei, plays the melody and applies the style.
    void copy1();
    // "Styledat2.txt" into Style, applied; the window state becomes normal.
    void style_lesen();
    // Starts this program once more from its folder; this instance then ends.
    // When the start fails the window stays.
    void Form1_Starten();
    // The border becomes sizeable.
    void makeSizeable();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void StatusBar1Click();

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace kz::term
