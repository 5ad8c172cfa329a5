// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace kz::datafiles {
class AppointmentRecord;
}

namespace kz::allg {

class TForm15;

// The pop-up of one due appointment, shown one after another.
class Tanzeigen : public QWidget
{
    Q_OBJECT
public:
    explicit Tanzeigen(QWidget *parent = nullptr);
    ~Tanzeigen() override;

    QLabel *Label1; // "Kolvanderig-Zentrix"
    QLabel *Label2; // "Fristenhut"
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label6;
    QLabel *Panel3;
    QLabel *Panel5;
    QLabel *Panel7;
    QLabel *Panel10;
    QPushButton *Button1; // "Nächster"
    QPushButton *Button2; // "Ändern"
    QPushButton *Button3; // "Beenden"
    QPushButton *Button4; // "Style/Schrift"

    // The settings windows opened so far; each "Style/Schrift" makes one.
    QList<TForm15 *> settingsWindows;

    // Prepares the new pop-up: style, options, fonts, sizes, colours, position.
    void Daten_setzen();
    // Fonts and sizes of the options: the first title line `firstTitleExtra`
    // points above the title size.
    void applyFonts(int firstTitleExtra);
    // Colours of the options: title lines, captions, values.
    void applyColours();
    // Shows an appointment of today.
    void showAppointment(const kz::datafiles::AppointmentRecord &record);

    // Lets the wait go on to the next appointment.
    void continueWait();
    // Waits until a command moves on. Tests replace the wait by a script.
    void naechsten_abwarten();
    static std::function<void(Tanzeigen &)> &waitScript();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

signals:
    void continued();

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace kz::allg
