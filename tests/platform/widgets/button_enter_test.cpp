// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/button_enter.h"

#include "key_input.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A window like the book and period windows: no button may be the default,
// so Enter in the name field must not press one.
struct ButtonForm : QDialog
{
    // Any press of the button, by key or by Qt itself, ends in clicked, so presses counts them
    // whatever route they took.
    ButtonForm() : name(new QLineEdit(this)), save(new QPushButton(QStringLiteral("Speichern >>"), this))
    {
        name->setGeometry(10, 10, 150, 24);
        save->setGeometry(10, 40, 150, 24);
        QObject::connect(save, &QPushButton::clicked, [this] { ++presses; });
    }
    QLineEdit *name;
    QPushButton *save;
    int presses = 0;
};

} // namespace

TEST(EnterOnAFocusedButton, PressesItOnceAndLeavesFieldsAlone)
{
    kz::widgets::pressFocusedButtonsOnEnter(*qApp);
    // The cases below expect exactly 1 press, so a press doubled by the second install would show.
    kz::widgets::pressFocusedButtonsOnEnter(*qApp); // a second install changes nothing
    const struct
    {
        const char *what;
        bool autoDefault;
        bool enabled;
        bool inField;
        int key;
        Qt::KeyboardModifiers modifiers;
        int presses;
    } cases[] = {
        {"Return on the button", false, true, false, Qt::Key_Return, Qt::NoModifier, 1},
        {"keypad Enter on the button", false, true, false, Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"a button that presses itself", true, true, false, Qt::Key_Return, Qt::NoModifier, 1},
        {"a disabled button", false, false, false, Qt::Key_Return, Qt::NoModifier, 0},
        {"Shift+Return", false, true, false, Qt::Key_Return, Qt::ShiftModifier, 0},
        {"another key", false, true, false, Qt::Key_A, Qt::NoModifier, 0},
        {"Return in the field", false, true, true, Qt::Key_Return, Qt::NoModifier, 0},
    };
    for (const auto &c : cases) {
        ButtonForm form;
        // Qt makes push buttons inside a QDialog autoDefault, and such a button already answers
        // Enter by itself. The cases with false therefore need it switched off, and the one with
        // true checks that the two ways do not add up to 2 presses.
        form.save->setAutoDefault(c.autoDefault);
        form.show();
        // The window has to be active before setFocus, or the field or button would not really
        // hold the focus.
        QApplication::setActiveWindow(&form);
        (c.inField ? static_cast<QWidget *>(form.name) : form.save)->setFocus(Qt::TabFocusReason);
        // Disabled only after the focus was set, since a disabled button would not accept it. The
        // key is then sent to the button directly, wherever the focus has gone.
        form.save->setEnabled(c.enabled);
        kz::test::pressKey(c.inField ? static_cast<QWidget *>(form.name) : form.save, c.key, c.modifiers);
        EXPECT_EQ(form.presses, c.presses) << c.what;
    }
}
