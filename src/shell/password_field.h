// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/password_entry.h"

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QLineEdit;

namespace kz::shell {

// A password entry on the screen. While masked the field shows one "#" per
// typed character and the text itself is kept only in the MaskedEntry; while
// plain the field shows it and the entry follows the field. Lives as the
// field's child.
class PasswordField : public QObject
{
    Q_OBJECT
public:
    explicit PasswordField(QLineEdit *edit);

    bool masked() const { return m_entry.masked(); }
    // The toggle switch: plain shows the kept text, masked turns it into "#".
    void setMasked(bool masked);
    const QString &text() const { return m_entry.text(); }
    // The kept text for a check (which wipes it); the field is emptied.
    QString take();
    void clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool maskedKey(QKeyEvent &key);
    void showEntry();

    QPointer<QLineEdit> m_edit;
    MaskedEntry m_entry;
};

} // namespace kz::shell
