// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QValidator>
#include <functional>

class QLineEdit;

// What a text field takes at input. Every text of the program lands in an
// 8-bit Windows-1252 field of a file, so a character the code page cannot hold
// is refused when it is typed, pasted or dropped, never replaced later.
namespace kz::widgets {

// A field's own typing rule on top of the code-page rule.
using TypingRule = std::function<QValidator::State(const QString &text)>;

// Invalid when the text holds a character the code page cannot hold, else
// what the rule says (Acceptable without a rule). The one check every field
// of this folder goes through.
QValidator::State checkTyping(const QString &text, const TypingRule &rule = {});

// Validator form of checkTyping for line edits.
class FieldValidator : public QValidator
{
    Q_OBJECT
public:
    explicit FieldValidator(TypingRule rule = {}, QObject *parent = nullptr);
    State validate(QString &input, int &pos) const override;

private:
    TypingRule m_rule;
};

// "\n  Es sind nur 200 Zeichen möglich.  \n" for a limit of 200.
QString lengthLimitMessage(int limit);

// Guards a free-text field (QLineEdit, QPlainTextEdit or QTextEdit) by the
// code-page rule, and optionally by a typing limit. Lives as the field's child.
class TextFieldGuard : public QObject
{
    Q_OBJECT
public:
    // A line edit keeps a validator it already has: its rule applies after the
    // code-page rule.
    static TextFieldGuard *install(QWidget *field);

    // A typed character that would make the text longer than `limit` (its
    // length plus one, whatever is selected) is dropped and `onLimit` runs;
    // Backspace and keys without a character always pass. Pasted text is not
    // measured. Without `onLimit` the information message of lengthLimitMessage
    // is shown. 0 turns the limit off.
    void setTypingLimit(int limit, std::function<void()> onLimit = {});
    int typingLimit() const { return m_limit; }

signals:
    // A typed, pasted or dropped text was refused for the code page.
    void refused(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TextFieldGuard(QWidget *field);
    bool refuses(const QString &text);
    int currentLength() const;

    QPointer<QWidget> m_field;
    int m_limit = 0;
    std::function<void()> m_onLimit;
};

} // namespace kz::widgets
