// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

// The main window's commands. The menu and tool-bar tables of the shell give
// the layout (captions, object names, order); each windows library registers
// the commands whose windows it owns, by the menu row's object name, through
// its own register…Commands(registry) function the shell calls at start. A
// menu row without a registered command stays disabled.
namespace kz {

class MainWindowLink;

struct Command
{
    // The menu row's object name ("Datenerweitern1").
    QString objectName;
    // The handler's name the command keeps ("Datenerweitern1Click").
    QString handler;
    // What the command does; it reaches the main window only through the link.
    std::function<void(MainWindowLink &)> run;
    // Whether the command can be chosen now, asked by every refresh of the
    // main window; empty: always.
    std::function<bool()> enabled;
};

class CommandRegistry
{
public:
    // Registers a command; a second one for the same object name replaces the first.
    void add(Command command);
    const Command *find(QStringView objectName) const;
    // Whether the command is registered and its rule allows it now.
    bool isEnabled(QStringView objectName) const;
    const std::vector<Command> &commands() const { return m_commands; }

private:
    std::vector<Command> m_commands;
};

} // namespace kz
