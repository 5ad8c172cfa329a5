// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kz::ui {

// Puts two implementations behind the Dialogs interface: real Qt windows, and a scripted one that
// answers from queues and shows nothing itself. QtDialogs turns a request into a message box or
// file dialog and maps the outcome back to an Answer or a path. ScriptedDialogs installs itself
// through setDialogs while it lives, logs what it is asked and takes its replies from the front of
// its queues. The order in which a test fills these queues must therefore match the order in which
// the questions come.
Answer QtDialogs::message(const MessageRequest &request, QWidget *parent)
{
    QMessageBox box(parent);
    box.setWindowTitle(messageTitle(request.title));
    box.setText(request.text);
    // Caption, answer and role stay together in one entry, because the answer is later found by
    // the button's position in this list.
    struct Button
    {
        QString caption;
        Answer answer;
        QMessageBox::ButtonRole role;
    };
    std::vector<Button> buttons;
    std::size_t defaultButton = 0;
    // A new MessageKind needs a case here: without one the list stays empty and made.at(0) throws
    // before the box is shown.
    switch (request.kind) {
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        buttons = {{QStringLiteral("OK"), Answer::Ok, QMessageBox::AcceptRole}};
        break;
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        buttons = {{QStringLiteral("OK"), Answer::Ok, QMessageBox::AcceptRole}};
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        buttons = {{QStringLiteral("OK"), Answer::Ok, QMessageBox::AcceptRole}};
        break;
    case MessageKind::ConfirmYesNo:
        box.setIcon(QMessageBox::Question);
        buttons = {{QStringLiteral("&Ja"), Answer::Yes, QMessageBox::YesRole},
                   {QStringLiteral("&Nein"), Answer::No, QMessageBox::NoRole}};
        break;
    case MessageKind::ConfirmYesAbort:
        box.setIcon(QMessageBox::Question);
        buttons = {{QStringLiteral("&Ja"), Answer::Yes, QMessageBox::YesRole},
                   {QStringLiteral("&Abbrechen"), Answer::Abort, QMessageBox::RejectRole}};
        break;
    case MessageKind::ErrorCancel:
        box.setIcon(QMessageBox::Critical);
        buttons = {{QStringLiteral("Abbrechen"), Answer::Cancel, QMessageBox::RejectRole}};
        break;
    case MessageKind::ConfirmYesNoDefaultNo:
        box.setIcon(QMessageBox::Question);
        buttons = {{QStringLiteral("&Ja"), Answer::Yes, QMessageBox::YesRole},
                   {QStringLiteral("&Nein"), Answer::No, QMessageBox::NoRole}};
        // Return alone must not confirm here, so the default moves from index 0 (Ja) to index 1
        // (Nein).
        defaultButton = 1;
        break;
    case MessageKind::ConfirmYesNoCancel:
        box.setIcon(QMessageBox::Question);
        buttons = {{QStringLiteral("&Ja"), Answer::Yes, QMessageBox::YesRole},
                   {QStringLiteral("&Nein"), Answer::No, QMessageBox::NoRole},
                   {QStringLiteral("Abbrechen"), Answer::Cancel, QMessageBox::RejectRole}};
        break;
    }
    // Runs parallel to `buttons`: made[i] is the widget for buttons[i], so both must keep the same
    // order and length.
    std::vector<QPushButton *> made;
    for (const auto &b : buttons)
        made.push_back(box.addButton(b.caption, b.role));
    box.setDefaultButton(made.at(defaultButton));
    box.exec();
    for (std::size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i])
            return buttons[i].answer;
    // Closed with Escape or the close box: the last (declining) button.
    return buttons.back().answer;
}

QString QtDialogs::file(const FileRequest &request, QWidget *parent)
{
    // Qt returns an empty string when the user cancels, so an empty path means that nothing was
    // chosen.
    switch (request.kind) {
    case FileDialogKind::Open:
        return QFileDialog::getOpenFileName(parent, request.caption, request.folder, qtFilter(request.filter));
    case FileDialogKind::Save:
        return QFileDialog::getSaveFileName(parent, request.caption, request.folder, qtFilter(request.filter));
    case FileDialogKind::Folder:
        return QFileDialog::getExistingDirectory(parent, request.caption, request.folder);
    }
    return {};
}

int QtDialogs::exec(QDialog &dialog)
{
    return dialog.exec();
}

// What setDialogs returns is kept for the destructor. Nested instances must end in reverse order
// of creation, or the outer pointer put back would belong to an object already gone.
ScriptedDialogs::ScriptedDialogs() : m_previous(setDialogs(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogs(m_previous);
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList out;
    for (const auto &m : messages)
        out << m.text;
    return out;
}

Answer ScriptedDialogs::message(const MessageRequest &request, QWidget *)
{
    messages.push_back(request);
    // A queued answer is used whatever the kind of the question; nothing checks that the real box
    // would offer such a button.
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    switch (request.kind) {
    case MessageKind::ConfirmYesNo:
    case MessageKind::ConfirmYesAbort:
    // Yes even for the kind whose real box preselects Nein: a test that wants the refusal has to
    // queue Answer::No.
    case MessageKind::ConfirmYesNoDefaultNo:
    case MessageKind::ConfirmYesNoCancel:
        return Answer::Yes;
    case MessageKind::ErrorCancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

QString ScriptedDialogs::file(const FileRequest &request, QWidget *)
{
    fileRequests.push_back(request);
    if (files.empty())
        return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

int ScriptedDialogs::exec(QDialog &dialog)
{
    // An object name wins; without one the class name from the meta-object identifies the window.
    shownWindows.push_back(dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className())
                                                         : dialog.objectName());
    // The handler gets the live dialog and can fill in or press its controls. Without a handler
    // the result is 0, which is QDialog::Rejected.
    return onExec ? onExec(dialog) : 0;
}

} // namespace kz::ui
