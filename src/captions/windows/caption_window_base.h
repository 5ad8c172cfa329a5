// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kz::captions {

// A button of the caption editors (95 x 30, never the default button).
QPushButton *editorButton(const char *name, const QString &text, QWidget *parent);

// What every caption editor shares: the group box of its fields, the bottom
// bar with "Speichern >>", "Beenden", "Grundeinstellung" and "Hilfe", and a
// closing that runs once per showing, the close box acting as "Beenden".
class CaptionWindowBase : public QDialog
{
    Q_OBJECT
public:
    explicit CaptionWindowBase(QWidget *parent = nullptr);

    QPushButton *Button1 = nullptr; // "Speichern >>"
    QPushButton *Button2 = nullptr; // "Beenden"
    QPushButton *Button3 = nullptr; // "Grundeinstellung"
    QPushButton *Button4 = nullptr; // "Hilfe"
    QGroupBox *GroupBox1 = nullptr;

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Runs once per showing, whichever way the window closes.
    virtual void closed(int result) = 0;
    QLineEdit *makeEdit(const char *name, int maxLength);
    QLabel *makeLabel(const char *name);
    void beginShowing() { m_closing = false; }
    // The main window is refreshed unless a data window opened the editor;
    // the flag returns to 0 either way.
    static void refreshUnlessFromDataWindow();

private:
    bool m_closing = false;
};

} // namespace kz::captions
