// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kz::widgets {
class TToggleSwitch;
}

namespace kz::shell {

class PasswordField;

// The access-password gate: asked at start-up, before the main window has
// ever been visible, when an access password is set.
class TPasswort : public QDialog
{
    Q_OBJECT
public:
    explicit TPasswort(QWidget *parent = nullptr);

    // For the entry routine, last of all windows: runs the gate and returns
    // whether the program may go on (StartupGate is 1). No password: no dialog.
    static bool runGate(QWidget *parent = nullptr);

    // The gate (once, at start-up): StartupGate := 0, then open at once or ask
    // modally. True when StartupGate is 1 afterwards.
    bool FormCreate();

    void Button1Click(); // "Weiter >>"
    void Button2Click(); // "Beenden"
    void ToggleSwitch1Click();
    void FormShow();

    QFrame *Panel2 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label1 = nullptr;
    kz::widgets::TToggleSwitch *ToggleSwitch1 = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    // A click on Label1, Label2 or Panel2 puts the focus into Edit1.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // TypedPassword: the text behind Edit1.
    PasswordField *m_typed = nullptr;
};

} // namespace kz::shell
