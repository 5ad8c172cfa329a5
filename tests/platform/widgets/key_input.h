// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Keys as the user types them, sent to a field of a shown, active window so
// that focus moves as it does on the screen.
namespace kz::test {

inline void pressKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Each character of `text` as one key press to the widget that has the focus.
inline void typeText(const QString &text)
{
    for (QChar ch : text) {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            return;
        const int key = ch.isLetterOrNumber() ? ch.toUpper().unicode() : ch.unicode();
        pressKey(target, key, Qt::NoModifier, QString(ch));
    }
}

// A top-level window for the fields of one test. It is shown and made active
// when a field first takes the focus; fields added later are shown then too.
class Form : public QWidget
{
public:
    Form() { resize(400, 300); }
    void activate()
    {
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                child->show();
        if (!isVisible()) {
            show();
            QApplication::setActiveWindow(this);
        }
    }
    void focus(QWidget *field)
    {
        activate();
        // Tabbing into a field selects its text, also when it had the focus.
        if (field->hasFocus())
            field->clearFocus();
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

} // namespace kz::test
