// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/dialogs.h"

// The Qt dialogs behind the asking seam, and the scripted stand-in tests
// install (it names each modal window it is handed).
namespace kz::ui {

// The real dialogs.
class QtDialogs : public Dialogs
{
public:
    Answer message(const MessageRequest &request, QWidget *parent) override;
    QString file(const FileRequest &request, QWidget *parent) override;
    int exec(QDialog &dialog) override;
};

// For tests: records every request and answers from queues. An empty queue
// answers messages with the first button's answer (Ok or Yes), files with an
// empty path (cancelled), and modal windows with a handler or 0.
class ScriptedDialogs : public Dialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    std::vector<MessageRequest> messages;
    std::vector<FileRequest> fileRequests;
    std::vector<QString> shownWindows; // objectName or class name of each modal window
    std::deque<Answer> answers;
    std::deque<QString> files;
    // Called for a modal window instead of showing it; its return is exec's.
    std::function<int(QDialog &)> onExec;

    QStringList messageTexts() const;

    Answer message(const MessageRequest &request, QWidget *parent) override;
    QString file(const FileRequest &request, QWidget *parent) override;
    int exec(QDialog &dialog) override;

private:
    Dialogs *m_previous;
};

} // namespace kz::ui
