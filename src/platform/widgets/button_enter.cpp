// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/button_enter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace kz::widgets {
namespace {

// One event filter on the application object turns a plain Enter or Return on a focused push
// button into a click and consumes the key. Everything else returns false and goes its normal way.
class EnterOnButton : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // An application filter gets the events of all kinds of objects; the cast leaves only push
        // buttons.
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the keypad carries KeypadModifier, so that bit is masked out. A held key clicks
        // once, its repeats are ignored.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
            return false;
        // A default-capable button presses itself on Enter.
        if (button->autoDefault() || button->isDefault() || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        return true;
    }
};

} // namespace

void pressFocusedButtonsOnEnter(QApplication &app)
{
    const QString name = QStringLiteral("kzEnterOnButton");
    // The named child of `app` is the only record that the filter is installed.
    if (app.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new EnterOnButton(&app);
    filter->setObjectName(name);
    app.installEventFilter(filter);
}

} // namespace kz::widgets
