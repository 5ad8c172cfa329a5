// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/field_navigation.h"

#include "platform/widgets/currency_edit.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/spin_edit.h"

#include "key_input.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using kz::widgets::FieldNavigation;

namespace {

// Checks where the focus goes when Enter or an arrow key is pressed in a window whose fields are
// registered with a FieldNavigation. NavigationForm registers name, amount and date in that order
// and leaves the save button out. press sends its key to the widget holding the focus, so a series
// of keys walks on from wherever the previous one led, and saves tells whether the button was
// pressed on the way.
struct NavigationForm : kz::test::Form
{
    NavigationForm()
        : name(new QLineEdit(this)), amount(new kz::widgets::TCurrencyEdit(this)),
          date(new kz::widgets::TRzDateTimeEdit(this)), save(new QPushButton(QStringLiteral("Speichern >>"), this)),
          navigation(this)
    {
        int y = 10;
        for (QWidget *w : QList<QWidget *>{name, amount, date, save}) {
            w->setGeometry(10, y, 150, 24);
            y += 30;
        }
        navigation.add({name, amount, date});
        QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
    }
    void press(int key) { kz::test::pressKey(QApplication::focusWidget(), key); }
    QLineEdit *name;
    kz::widgets::TCurrencyEdit *amount;
    kz::widgets::TRzDateTimeEdit *date;
    QPushButton *save;
    FieldNavigation navigation;
    int saves = 0;
};

} // namespace

TEST(FieldNavigation, EnterAndDownGoToTheNextFieldUpToThePrevious)
{
    NavigationForm form;
    form.focus(form.name);
    // Each step starts where the one before ended, so their order matters. Up on the first field
    // and Down on the last stay put, while Enter on the last goes on to the button, although that
    // was not registered.
    const struct
    {
        int key;
        QWidget *expected;
    } steps[] = {
        {Qt::Key_Return, form.amount}, {Qt::Key_Enter, form.date}, {Qt::Key_Up, form.amount},
        {Qt::Key_Up, form.name},       {Qt::Key_Up, form.name},    {Qt::Key_Down, form.amount},
        {Qt::Key_Down, form.date},     {Qt::Key_Down, form.date},  {Qt::Key_Return, form.save},
    };
    int n = 0;
    for (const auto &step : steps) {
        form.press(step.key);
        EXPECT_EQ(QApplication::focusWidget(), step.expected) << "step " << n;
        ++n;
    }
    EXPECT_EQ(form.saves, 0) << "Enter moves on and is not passed to the button";
}

TEST(FieldNavigation, PassesOverDisabledFieldsAndKeepsTheKeysAFieldDidNotGive)
{
    NavigationForm form;
    form.amount->setEnabled(false);
    form.focus(form.name);
    form.press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.date);
    form.amount->setEnabled(true);

    // A spin field given only Enter keeps stepping with its arrows; a memo
    // given only the arrows keeps Enter for a new line.
    auto *year = new kz::widgets::TRxSpinEdit(&form);
    auto *note = new QPlainTextEdit(&form);
    year->setGeometry(200, 10, 80, 24);
    note->setGeometry(200, 40, 150, 60);
    // A second navigation on the same window, with only these two fields. Return in year must lead
    // to note and Up in note back to year, not into the fields of the form's own navigation.
    FieldNavigation own(&form);
    own.add(year, FieldNavigation::Enter);
    own.add(note, FieldNavigation::Arrows);
    year->setValue(2024);
    form.focus(year);
    form.press(Qt::Key_Up);
    EXPECT_EQ(year->Value(), 2025.0);
    EXPECT_EQ(QApplication::focusWidget(), year);
    form.press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), note);
    // Calls pressKey directly because press passes no text with its key.
    kz::test::pressKey(note, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("\n"));
    form.press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), year);
}
