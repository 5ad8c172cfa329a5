// SPDX-License-Identifier: GPL-3.0-or-later
// The command registry: what a menu row finds under its object name, and
// when a command counts as enabled.
#include "platform/command_registry.h"

#include "platform/main_window_link.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Looks commands up by object name and asks whether they may run. Being enabled takes three
// things: a registered row, a function to run, and a rule that is either absent or returns true.
// The second test shows that the object name is the key, so registering it again replaces the row.
TEST(CommandRegistry, ARowFindsItsCommandAndIsEnabledOnlyWhenRegisteredAndAllowed)
{
    bool allowed = false;
    kz::CommandRegistry registry;
    registry.add({u"Diagrammaufrufen1"_s, u"Diagrammaufrufen1Click"_s, [](kz::MainWindowLink &) {}, {}});
    registry.add({u"Datenbearbeiten1"_s, u"Datenbearbeiten1Click"_s, [](kz::MainWindowLink &) {},
                  [&allowed] { return allowed; }});
    // With neither function nor rule the row can still be found, which keeps "found" and "enabled"
    // apart.
    registry.add({u"Leer1"_s, u"Leer1Click"_s, {}, {}});

    struct Case
    {
        QString objectName;
        bool found;
        bool enabled;
    };
    const Case cases[] = {
        {u"Diagrammaufrufen1"_s, true, true}, // no rule: always
        {u"Datenbearbeiten1"_s, true, false}, // its rule says no
        {u"Leer1"_s, true, false},            // nothing to run
        {u"Farbeneinstellen1"_s, false, false},
        {u"diagrammaufrufen1"_s, false, false}, // names are matched exactly
    };
    for (const Case &c : cases) {
        EXPECT_EQ(registry.find(c.objectName) != nullptr, c.found) << c.objectName.toStdString();
        EXPECT_EQ(registry.isEnabled(c.objectName), c.enabled) << c.objectName.toStdString();
    }
    // The rule is called at each query and captures the flag by reference, so the change counts
    // without registering again.
    allowed = true;
    EXPECT_TRUE(registry.isEnabled(u"Datenbearbeiten1"));
}

TEST(CommandRegistry, ASecondRegistrationOfARowReplacesTheFirst)
{
    QStringList ran;
    kz::CommandRegistry registry;
    registry.add({u"Info1"_s, u"Info1Click"_s, [&ran](kz::MainWindowLink &) { ran << u"first"_s; }, {}});
    registry.add({u"Info1"_s, u"Info1Click"_s, [&ran](kz::MainWindowLink &) { ran << u"second"_s; }, {}});
    // The list must not grow, or a row could have two commands.
    ASSERT_EQ(registry.commands().size(), 1u);
    // run() needs a main window link; these commands ignore it, so empty overrides are enough.
    struct NoWindow : kz::MainWindowLink
    {
        void Dateieneinlesen() override {}
        void opt_speichern() override {}
        int showDialog(QDialog &, kz::DialogMode) override { return 0; }
        void restoreView() override {}
        QWidget *widget() override { return nullptr; }
    } link;
    registry.find(u"Info1")->run(link);
    // The first function must not run, neither instead of the second nor before it.
    EXPECT_EQ(ran, QStringList{u"second"_s});
}

} // namespace
