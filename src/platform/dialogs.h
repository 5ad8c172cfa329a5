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
// folder dialogs, and every modal window. Programs install the Qt dialogs
// (platform/qt); tests install a ScriptedDialogs that records what was asked and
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

// Installed seam: a test's, else the desktop's (the Qt dialogs once a
// program installed them), else one that shows nothing and answers each
// question cautiously (No, Abort or Cancel).
Dialogs &dialogs();
// Installs a seam and returns the one it replaces; nullptr returns to the
// desktop's. The caller keeps ownership.
Dialogs *setDialogs(Dialogs *seam);
// The desktop's seam, installed once at a program's start.
void setDesktopDialogs(Dialogs *seam);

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

// A message box's title: `title`, else the program's name.
QString messageTitle(const QString &title);

// Converts the program's "Text (*.a)|*.A|..." filters into Qt's form.
QString qtFilter(const QString &pipeFilter);

} // namespace kz::ui
