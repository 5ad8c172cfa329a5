// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

// The seams through which the program asks the user: message boxes, file and
// folder dialogs, and every modal window. Production shows the real Qt
// dialogs; tests install a ScriptedDialogs that records what was asked and
// answers from a queue, so no test blocks on a dialog.
namespace kz::ui {

enum class MessageKind {
    Information,
    Warning,
    Error,
    ConfirmYesNo,
    ConfirmYesAbort,
    ErrorCancel,
    ConfirmYesNoDefaultNo, // "Nein" is the default button
    ConfirmYesNoCancel,
};
enum class Answer { Ok, Yes, No, Abort, Cancel };

struct MessageRequest
{
    MessageKind kind;
    QString title; // empty: the program's name
    QString text;
};

enum class FileDialogKind { Open, Save, Folder };

struct FileRequest
{
    FileDialogKind kind;
    QString caption;
    QString folder;
    QString filter; // "CSV-Dateien (*.csv)|*.CSV" style pairs are converted by the caller
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual Answer message(const MessageRequest &request, QWidget *parent) = 0;
    // The chosen path, or an empty text when the user cancelled.
    virtual QString file(const FileRequest &request, QWidget *parent) = 0;
    // Runs a window modally and returns its result code.
    virtual int exec(QDialog &dialog) = 0;
};

// Installed seam (the Qt one unless a test installed another).
Dialogs &dialogs();
// Installs a seam; nullptr returns to the Qt one. The caller keeps ownership.
void setDialogs(Dialogs *seam);

// Shorthands with the program's German buttons and the fitting icon.
void information(const QString &text, const QString &title = {}, QWidget *parent = nullptr);
void warning(const QString &text, const QString &title = {}, QWidget *parent = nullptr);
void error(const QString &text, const QString &title = {}, QWidget *parent = nullptr);
bool confirmYesNo(const QString &text, const QString &title = {}, QWidget *parent = nullptr);
// true for "Ja", false for "Abbrechen".
bool confirmYesAbort(const QString &text, const QString &title = {}, QWidget *parent = nullptr);
// "Ja" and "Nein" with "Nein" as the default button: true for "Ja".
bool confirmYesNoDefaultNo(const QString &text, const QString &title = {}, QWidget *parent = nullptr);
// "Ja", "Nein" and "Abbrechen": Yes, No or Cancel (also for Escape).
Answer askYesNoCancel(const QString &text, const QString &title = {}, QWidget *parent = nullptr);
// An error box with only a "Abbrechen" button.
void errorCancel(const QString &text, const QString &title = {}, QWidget *parent = nullptr);
QString openFile(const QString &caption, const QString &folder, const QString &filter, QWidget *parent = nullptr);
QString saveFile(const QString &caption, const QString &folder, const QString &filter, QWidget *parent = nullptr);
QString chooseFolder(const QString &caption, const QString &folder, QWidget *parent = nullptr);
int execModal(QDialog &dialog);

// Converts the program's "Text (*.a)|*.A|..." filters into Qt's form.
QString qtFilter(const QString &pipeFilter);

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
