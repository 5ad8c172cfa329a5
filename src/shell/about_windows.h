// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace kz::shell {

// "Info": program title and version, the maker's contact lines and the
// ways into the web, other-programs and update commands.
class TInv : public QDialog
{
    Q_OBJECT
public:
    explicit TInv(QWidget *parent = nullptr);

    // Fills the labels from the contact data and VersionText.
    void prepare();

    // The main window's commands the buttons run after closing the window.
    std::function<void()> Internet1Click;
    std::function<void()> WeitereProgramme1Click;
    std::function<void()> AufverfgbareUpdatesprfen1Click;

    void Button1Click(); // "Beenden"
    void Button2Click(); // "Homepage des Autors besuchen."
    void Button3Click(); // "Weitere Programme des Autors."
    void Button4Click(); // "Auf verfügbare Updates überprüfen."

    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;

private:
    void closeThen(const std::function<void()> &command);
};

// "Weitere Software des Autors.": the maker's other programs (none are
// listed) and the way to the web site.
class TProgramm : public QDialog
{
    Q_OBJECT
public:
    explicit TProgramm(QWidget *parent = nullptr);

    void prepare();
    void FormCreate();
    void Button1Click();  // "Webseite"
    void Button2Click();  // "Beenden"
    void Button15Click(); // "Hilfe"

    QFrame *Panel1 = nullptr;
    QFrame *Panel4 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button15 = nullptr;
};

} // namespace kz::shell
