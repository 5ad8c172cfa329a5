// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs.h"

#include <QCoreApplication>
#include <QDebug>

namespace kz::ui {
namespace {

// Routes message boxes, file dialogs and modal windows to one Dialogs object. It is looked up anew
// for each request: the installed seam, else the desktop's, else a headless one, so a changed seam
// takes effect with the next request. The shorthands only build a request and pass it on, and the
// confirm functions reduce the answer to a bool. Neither pointer is owned here, so a seam must
// outlive its registration.
Dialogs *&installed()
{
    static Dialogs *seam = nullptr;
    return seam;
}

// An empty title is passed on empty; a seam that wants the program's name in its place gets it
// from messageTitle.
Answer ask(MessageKind kind, const QString &text, const QString &title, QWidget *parent)
{
    return dialogs().message({kind, title, text}, parent);
}

Dialogs *&desktop()
{
    static Dialogs *seam = nullptr;
    return seam;
}

// Without a desktop (a program that installed none): nothing is shown, every
// question is answered with its cautious answer, so nothing is done unasked.
class HeadlessDialogs : public Dialogs
{
public:
    Answer message(const MessageRequest &request, QWidget *) override
    {
        qWarning().noquote() << request.text;
        // Each question is declined with a button its kind offers: yes/abort with Abort, not with
        // No. Kinds that only inform reach the default.
        switch (request.kind) {
        case MessageKind::ConfirmYesNo:
        case MessageKind::ConfirmYesNoDefaultNo:
            return Answer::No;
        case MessageKind::ConfirmYesAbort:
            return Answer::Abort;
        case MessageKind::ConfirmYesNoCancel:
        case MessageKind::ErrorCancel:
            return Answer::Cancel;
        default:
            return Answer::Ok;
        }
    }
    QString file(const FileRequest &, QWidget *) override { return {}; }
    // 0 is QDialog::Rejected, so the caller sees a cancelled window although it never ran.
    int exec(QDialog &) override { return 0; }
};

} // namespace

Dialogs &dialogs()
{
    static HeadlessDialogs headless;
    if (installed())
        return *installed();
    return desktop() ? *desktop() : headless;
}

// Handing the returned pointer back later restores the former state, also when it is nullptr
// because no seam was installed.
Dialogs *setDialogs(Dialogs *seam)
{
    Dialogs *previous = installed();
    installed() = seam;
    return previous;
}

void setDesktopDialogs(Dialogs *seam)
{
    desktop() = seam;
}

QString messageTitle(const QString &title)
{
    if (!title.isEmpty())
        return title;
    return QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Kolvanderig") : QCoreApplication::applicationName();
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
    // Any answer other than Yes counts as a refusal.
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
    // A text without a bar is taken to be in Qt's form already.
    if (!pipeFilter.contains(u'|'))
        return pipeFilter;
    const QStringList parts = pipeFilter.split(u'|');
    QStringList out;
    // Label and pattern are read in pairs; a last label without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        // A label with a bracket is kept and its pattern ignored: "CSV-Dateien (*.csv)|*.CSV"
        // gives "CSV-Dateien (*.csv)". Otherwise the patterns are added, as Qt reads them from the
        // brackets: "Bilder|*.png;*.jpg" gives "Bilder (*.png *.jpg)".
        if (!label.contains(u'('))
            label += QStringLiteral(" (%1)").arg(patterns);
        out << label;
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace kz::ui
