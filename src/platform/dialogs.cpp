// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kz::ui {
namespace {

Dialogs *&installed()
{
    static Dialogs *seam = nullptr;
    return seam;
}

QString titleOr(const QString &title)
{
    if (!title.isEmpty())
        return title;
    return QApplication::applicationName().isEmpty() ? QStringLiteral("Kolvanderig") : QApplication::applicationName();
}

Answer ask(MessageKind kind, const QString &text, const QString &title, QWidget *parent)
{
    return dialogs().message({kind, title, text}, parent);
}

} // namespace

Dialogs &dialogs()
{
    static QtDialogs qt;
    return installed() ? *installed() : qt;
}

void setDialogs(Dialogs *seam)
{
    installed() = seam;
}

void information(const QString &text, const QString &title, QWidget *parent)
{
    ask(MessageKind::Information, text, title, parent);
}

void warning(const QString &text, const QString &title, QWidget *parent)
{
    ask(MessageKind::Warning, text, title, parent);
}

void error(const QString &text, const QString &title, QWidget *parent)
{
    ask(MessageKind::Error, text, title, parent);
}

bool confirmYesNo(const QString &text, const QString &title, QWidget *parent)
{
    return ask(MessageKind::ConfirmYesNo, text, title, parent) == Answer::Yes;
}

bool confirmYesAbort(const QString &text, const QString &title, QWidget *parent)
{
    return ask(MessageKind::ConfirmYesAbort, text, title, parent) == Answer::Yes;
}

bool confirmYesNoDefaultNo(const QString &text, const QString &title, QWidget *parent)
{
    return ask(MessageKind::ConfirmYesNoDefaultNo, text, title, parent) == Answer::Yes;
}

Answer askYesNoCancel(const QString &text, const QString &title, QWidget *parent)
{
    return ask(MessageKind::ConfirmYesNoCancel, text, title, parent);
}

void errorCancel(const QString &text, const QString &title, QWidget *parent)
{
    ask(MessageKind::ErrorCancel, text, title, parent);
}

QString openFile(const QString &caption, const QString &folder, const QString &filter, QWidget *parent)
{
    return dialogs().file({FileDialogKind::Open, caption, folder, filter}, parent);
}

QString saveFile(const QString &caption, const QString &folder, const QString &filter, QWidget *parent)
{
    return dialogs().file({FileDialogKind::Save, caption, folder, filter}, parent);
}

QString chooseFolder(const QString &caption, const QString &folder, QWidget *parent)
{
    return dialogs().file({FileDialogKind::Folder, caption, folder, {}}, parent);
}

int execModal(QDialog &dialog)
{
    return dialogs().exec(dialog);
}

QString qtFilter(const QString &pipeFilter)
{
    if (!pipeFilter.contains(u'|'))
        return pipeFilter;
    const QStringList parts = pipeFilter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        if (!label.contains(u'('))
            label += QStringLiteral(" (%1)").arg(patterns);
        out << label;
    }
    return out.join(QStringLiteral(";;"));
}

Answer QtDialogs::message(const MessageRequest &request, QWidget *parent)
{
    QMessageBox box(parent);
    box.setWindowTitle(titleOr(request.title));
    box.setText(request.text);
    struct Button
    {
        QString caption;
        Answer answer;
        QMessageBox::ButtonRole role;
    };
    std::vector<Button> buttons;
    std::size_t defaultButton = 0;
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
        defaultButton = 1;
        break;
    case MessageKind::ConfirmYesNoCancel:
        box.setIcon(QMessageBox::Question);
        buttons = {{QStringLiteral("&Ja"), Answer::Yes, QMessageBox::YesRole},
                   {QStringLiteral("&Nein"), Answer::No, QMessageBox::NoRole},
                   {QStringLiteral("Abbrechen"), Answer::Cancel, QMessageBox::RejectRole}};
        break;
    }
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

ScriptedDialogs::ScriptedDialogs() : m_previous(installed())
{
    setDialogs(this);
}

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
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    switch (request.kind) {
    case MessageKind::ConfirmYesNo:
    case MessageKind::ConfirmYesAbort:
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
    shownWindows.push_back(dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className())
                                                         : dialog.objectName());
    return onExec ? onExec(dialog) : 0;
}

} // namespace kz::ui
