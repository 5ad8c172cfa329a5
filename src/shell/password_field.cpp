// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/password_field.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace kz::shell {

PasswordField::PasswordField(QLineEdit *edit) : QObject(edit), m_edit(edit)
{
    edit->setMaxLength(kPasswordEntryCapacity);
    edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                              Qt::ImhNoAutoUppercase);
    edit->setAcceptDrops(false);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this](const QString &now) {
        if (m_entry.masked())
            showEntry(); // an edit past the filter: the field goes back to its "#"
        else
            m_entry.follow(now);
    });
    setMasked(true);
}

void PasswordField::setMasked(bool masked)
{
    m_entry.setMasked(masked);
    if (!m_edit)
        return;
    // No input method may see a masked password; no menu may paste into one.
    m_edit->setAttribute(Qt::WA_InputMethodEnabled, !masked);
    m_edit->setContextMenuPolicy(masked ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    showEntry();
}

QString PasswordField::take()
{
    QString typed = m_entry.take();
    showEntry();
    return typed;
}

void PasswordField::clear()
{
    m_entry.clear();
    showEntry();
}

void PasswordField::showEntry()
{
    if (!m_edit)
        return;
    QString shown = m_entry.fieldText();
    m_edit->setText(shown); // also drops the field's undo history
    m_edit->setCursorPosition(int(shown.size()));
    kz::datafiles::wipeText(shown);
}

bool PasswordField::maskedKey(QKeyEvent &key)
{
    switch (key.key()) {
    case Qt::Key_Backspace:
        m_entry.backspace();
        showEntry();
        return true;
    // Keys that type nothing go on: Enter to the dialog, Tab and the arrows to the focus.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return false;
    default:
        break;
    }
    if (key.matches(QKeySequence::Paste)) {
        QString pasted = QApplication::clipboard()->text();
        m_entry.type(pasted);
        kz::datafiles::wipeText(pasted);
        showEntry();
        return true;
    }
    const bool command = key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!command && !key.text().isEmpty()) {
        m_entry.type(key.text());
        showEntry();
    }
    // Everything else (Delete, cursor keys, undo, cut) would let the field
    // drift from the kept text.
    return true;
}

bool PasswordField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || !m_entry.masked())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return maskedKey(*static_cast<QKeyEvent *>(event));
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection on X11.
        return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace kz::shell
