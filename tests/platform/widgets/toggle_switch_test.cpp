// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/toggle_switch.h"

#include "key_input.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

using kz::widgets::TToggleSwitch;
using State = TToggleSwitch::SwitchState;

namespace {

// Checks that a toggle switch changes its state, its caption and its click signal together,
// whether by mouse, by space bar or from code. A mouse click is a press and a release sent
// straight to the widget at its centre, without the event loop, so the result can be read on the
// next line.
void clickOn(QWidget *widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace

TEST(ToggleSwitch, ShowsTheCaptionOfItsStateAndFlipsOnClickAndSpace)
{
    kz::test::Form form;
    auto *toggle = new TToggleSwitch(&form);
    toggle->setGeometry(10, 10, 250, 24);
    // The caption for On comes first and the one for Off second. A new switch is Off and so shows
    // the second.
    toggle->setStateCaptions(QStringLiteral("Passwort offen eingeben"), QStringLiteral("Passwort verdeckt eingeben"));
    int clicks = 0;
    QObject::connect(toggle, &TToggleSwitch::Click, [&] { ++clicks; });

    EXPECT_EQ(toggle->State(), State::Off);
    EXPECT_EQ(toggle->Caption(), QStringLiteral("Passwort verdeckt eingeben"));
    clickOn(toggle);
    EXPECT_EQ(toggle->State(), State::On);
    EXPECT_EQ(toggle->Caption(), QStringLiteral("Passwort offen eingeben"));
    form.focus(toggle);
    kz::test::pressKey(toggle, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(toggle->State(), State::Off);
    EXPECT_EQ(clicks, 2);

    // The disabled switch is still sent both mouse events, yet neither the state nor the count of
    // 2 (one click, one space) may move.
    toggle->setEnabled(false);
    clickOn(toggle);
    EXPECT_EQ(toggle->State(), State::Off);
    EXPECT_EQ(clicks, 2);
}

TEST(ToggleSwitch, SettingTheStateRunsClickOnlyWhenItChanges)
{
    kz::test::Form form;
    // The water layout's three mode switches: turning one on turns the
    // others off, and each of them runs its own handler.
    TToggleSwitch *modes[3];
    int handled[3] = {};
    for (int i = 0; i < 3; ++i) {
        modes[i] = new TToggleSwitch(&form);
        // The index is captured by value because the handler runs after the loop variable is gone,
        // while the arrays are shared by reference.
        QObject::connect(modes[i], &TToggleSwitch::Click, [&, i] {
            ++handled[i];
            if (modes[i]->IsOn())
                for (int other = 0; other < 3; ++other)
                    if (other != i)
                        modes[other]->setState(State::Off);
        });
    }
    EXPECT_EQ(modes[0]->Caption(), QStringLiteral("Aus"));
    modes[0]->setState(State::On);
    // Turning on switch 1 runs its handler, which turns off switch 0. That runs switch 0's handler
    // a second time, where IsOn() is false and the chain ends. Switch 0 has then counted on and
    // off, 2 in all, and switch 1 has counted 1.
    modes[1]->setState(State::On);
    EXPECT_EQ(modes[0]->State(), State::Off);
    EXPECT_EQ(modes[1]->State(), State::On);
    EXPECT_EQ(modes[1]->Caption(), QStringLiteral("Ein"));
    EXPECT_EQ(handled[0], 2);
    EXPECT_EQ(handled[1], 1);
    EXPECT_EQ(handled[2], 0) << "a switch already off runs nothing";
}
