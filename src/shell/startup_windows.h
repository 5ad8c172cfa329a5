// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The dialog windows the entry routine creates once, in a fixed order, so
// their creation handlers run at start-up in that order. The access-password
// window comes last: creating it runs the gate.
namespace kz::shell {

struct StartupWindowRow
{
    int number;
    const char *className;
    const char *role;
    // Creates the window, owned by `owner`; empty while the window is not
    // built yet (the row is then skipped). May return nullptr for a row that
    // only runs its creation step.
    std::function<QObject *(QWidget *owner)> create;
    // Made by the code that first shows it, not at the start: nothing reads
    // its state before then.
    bool onFirstUse = false;
};

// The 55 rows, TPasswort last.
const QList<StartupWindowRow> &startupWindowTable();

// The windows made at start-up. They live until the program ends.
class StartupWindows
{
public:
    // The window of a class, or nullptr when it was not created.
    QObject *find(const QString &className) const;
    // Class names of the rows that ran, in creation order.
    const QStringList &ran() const { return m_ran; }

private:
    friend StartupWindows createStartupWindows(QWidget *, const QList<StartupWindowRow> &);
    QStringList m_ran;
    QList<QPair<QString, QPointer<QObject>>> m_windows;
};

// Runs every row that has a window, in table order.
StartupWindows createStartupWindows(QWidget *owner, const QList<StartupWindowRow> &rows = startupWindowTable());

// Row 55, the start-up gate: creating the password window decides
// StartupGate (no password: open without asking).
QObject *createTPasswort(QWidget *owner);

} // namespace kz::shell
