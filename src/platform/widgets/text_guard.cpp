// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_guard.h"

#include "platform/cp1252.h"
#include "platform/dialogs.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kz::widgets {
namespace {

// Keeps text that Windows-1252 cannot hold out of text fields. A line edit gets a validator built
// on checkTyping(), which also asks the validator it had before. TextFieldGuard's event filter
// looks at keys and input-method text for its field, and at paste, drop, middle click and context
// menu for multi-line edits, before the widget sees them; returning true swallows the event. The
// typing limit is tested on key presses, after the code-page check. A key counts as a character
// unless its text is empty or starts with a control code, as with Backspace.
bool typesCharacter(const QKeyEvent &event)
{
    const QString text = event.text();
    return !text.isEmpty() && text.front().unicode() >= 0x20 && text.front().unicode() != 0x7F;
}

QString clipboardText(QClipboard::Mode mode)
{
    const QMimeData *data = QApplication::clipboard()->mimeData(mode);
    // The clipboard may have no data for this mode, or data without text such as an image; both
    // give an empty string.
    return data && data->hasText() ? data->text() : QString();
}

// The two edit classes do not derive from each other, so each needs its own cast. The caller owns
// the returned menu and must delete it.
QMenu *standardMenu(QWidget *field)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return plain->createStandardContextMenu();
    if (auto *rich = qobject_cast<QTextEdit *>(field))
        return rich->createStandardContextMenu();
    return nullptr;
}

} // namespace

QValidator::State checkTyping(const QString &text, const TypingRule &rule)
{
    // The code page comes first, so a rule is never asked about text that cannot be stored.
    // Invalid, unlike Intermediate, makes a line edit reject the change at once.
    if (!cp1252::canEncode(text))
        return QValidator::Invalid;
    return rule ? rule(text) : QValidator::Acceptable;
}

FieldValidator::FieldValidator(TypingRule rule, QObject *parent) : QValidator(parent), m_rule(std::move(rule)) {}

QValidator::State FieldValidator::validate(QString &input, int &) const
{
    return checkTyping(input, m_rule);
}

QString lengthLimitMessage(int limit)
{
    return QStringLiteral("\n  Es sind nur %1 Zeichen möglich.  \n").arg(limit);
}

TextFieldGuard::TextFieldGuard(QWidget *field) : QObject(field), m_field(field)
{
    field->installEventFilter(this);
    // A scroll area receives mouse, drop and context-menu events at its viewport but keys at the
    // widget itself, so both need the filter.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(field))
        area->viewport()->installEventFilter(this);
}

TextFieldGuard *TextFieldGuard::install(QWidget *field)
{
    auto *guard = new TextFieldGuard(field);
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        // setValidator() does not take ownership, so the earlier validator can be deleted while
        // the field lives on. The QPointer then turns null and the code-page rule stands alone.
        QPointer<const QValidator> own = edit->validator();
        edit->setValidator(new FieldValidator(
            [own](const QString &text) {
                if (!own)
                    return QValidator::Acceptable;
                // validate() takes a reference it may alter, so it works on a copy; just its
                // verdict is used.
                QString copy = text;
                int pos = 0;
                return own->validate(copy, pos);
            },
            guard));
    }
    return guard;
}

void TextFieldGuard::setTypingLimit(int limit, std::function<void()> onLimit)
{
    m_limit = limit;
    m_onLimit = std::move(onLimit);
}

bool TextFieldGuard::refuses(const QString &text)
{
    if (cp1252::canEncode(text))
        return false;
    // The signal goes out before the event is swallowed, and the result doubles as the filter's
    // return value.
    emit refused(text);
    return true;
}

// Counts UTF-16 units, with one unit for each line break. Other widget types give 0.
int TextFieldGuard::currentLength() const
{
    if (auto *edit = qobject_cast<QLineEdit *>(m_field))
        return int(edit->text().size());
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_field))
        return int(plain->toPlainText().size());
    if (auto *rich = qobject_cast<QTextEdit *>(m_field))
        return int(rich->toPlainText().size());
    return 0;
}

bool TextFieldGuard::eventFilter(QObject *, QEvent *event)
{
    // The QPointer clears itself when the field is destroyed; later events pass untouched.
    if (!m_field)
        return false;
    // A line edit's validator already sees every paste and drop; the
    // multi-line edits have no validator, so those ways in are watched here.
    const bool multiLine = !qobject_cast<QLineEdit *>(m_field);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Has to stand before the typesCharacter() test, because a paste shortcut carries no
        // printable text and would leave there unchecked.
        if (multiLine && key->matches(QKeySequence::Paste))
            return refuses(clipboardText(QClipboard::Clipboard));
        if (!typesCharacter(*key))
            return false;
        if (refuses(key->text()))
            return true;
        // With a limit of 200, a key at length 199 passes and one at length 200 is dropped.
        if (m_limit > 0 && currentLength() + 1 > m_limit) {
            if (m_onLimit)
                m_onLimit();
            else
                ui::information(lengthLimitMessage(m_limit), {}, m_field);
            return true;
        }
        return false;
    }
    case QEvent::InputMethod:
        // Text composed by an input method arrives as a commit string, not as a key press. Text
        // still being composed is not checked.
        return refuses(static_cast<QInputMethodEvent *>(event)->commitString());
    case QEvent::Drop:
        if (multiLine && refuses(static_cast<QDropEvent *>(event)->mimeData()->text())) {
            event->ignore();
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    // A middle click pastes the selection clipboard on X11. Press and release are judged alike, so
    // the edit does not normally get one without the other.
    case QEvent::MouseButtonRelease:
        return multiLine && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
               !cp1252::canEncode(clipboardText(QClipboard::Selection));
    case QEvent::ContextMenu: {
        if (!multiLine)
            return false;
        QMenu *menu = standardMenu(m_field);
        if (!menu)
            return false;
        if (!cp1252::canEncode(clipboardText(QClipboard::Clipboard)))
            for (QAction *action : menu->actions())
                if (action->objectName() == u"edit-paste")
                    action->setEnabled(false);
        // exec() returns once the menu is closed, so it can be deleted right after. Returning true
        // keeps the edit from opening a second menu of its own.
        menu->exec(static_cast<QContextMenuEvent *>(event)->globalPos());
        delete menu;
        return true;
    }
    default:
        return false;
    }
}

} // namespace kz::widgets
