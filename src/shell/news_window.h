// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kz::shell {

// The news window "Neues aus der Redaktion.", made by the exit sequence that
// shows it, at most once a day, after its two texts and its picture have been
// loaded from the news folder.
class TWebs : public QDialog
{
    Q_OBJECT

public:
    explicit TWebs(QWidget *parent = nullptr);
    ~TWebs() override;

    // The news window of the running program, or nullptr.
    static TWebs *current();

    // The three loads of the exit sequence, in this order; each returns
    // false (and keeps what was shown) on the first failure, naming it in
    // lastError().
    bool ladeNachrichten();
    bool ladeNachrichten2();
    bool ladeNachrichten3();
    QString lastError() const { return m_error; }

    void SpeedButton1Click(); // "  Programmversionen"
    void SpeedButton2Click(); // "Angebot"
    void Button1Click();      // "Website"
    void Button2Click();      // "Download"
    void Button3Click();      // "Schliessen"
    void Button4Click();      // "Hilfe" / "Zurück"

    QFrame *Panel1 = nullptr;
    QLabel *Heading = nullptr;
    QPlainTextEdit *Memo1 = nullptr; // first news text, page "Programmversionen"
    QPlainTextEdit *Memo2 = nullptr; // second news text, page "Angebot"
    QPlainTextEdit *Memo3 = nullptr; // the fixed help text
    QLabel *Image1 = nullptr;        // the news picture, on the "Angebot" page
    QFrame *Panel3 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QFrame *Panel2 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button2 = nullptr;

private:
    void showOnly(QPlainTextEdit *memo, bool picture);
    QString m_error;
};

} // namespace kz::shell
