// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/book_operations.h"
#include "platform/main_window_link.h"

#include <QDialog>
#include <QListWidget>
#include <QStringList>

class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// What the windows of the book menu share: their frame with a button bar,
// the list of book files, and the ways they reach the main window.
namespace kz::datafiles {

// The book files ("*.?eg") of one folder, in the order listBookFiles gives.
class FileListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit FileListBox(QWidget *parent = nullptr);
    // Lists the folder's book files; the data folder when `folder` is empty.
    void setDirectory(const QString &folder);
    QString directory() const { return m_folder; }
    // Reads the folder again; the selection goes.
    void Update();
    // The selected file name, empty when none is selected.
    QString FileName() const;

private:
    QString m_folder;
};

// A book window: a body panel above a bar of buttons laid out around the
// middle, placed on the screen centre moved down by `belowCentre` pixels.
class BookDialog : public QDialog
{
    Q_OBJECT
public:
    BookDialog(QWidget *parent, int belowCentre);

    // The body in the window colour, the button bar in the panel colour and
    // the window's lists in the list colours and font.
    virtual void applyLook();

protected:
    void applyLookWith(const QList<QWidget *> &lists, const QList<QWidget *> &boxes);
    // Names the body and the button bar as the window calls them.
    void namePanels(const char *body, const char *buttons);
    QPushButton *addButton(const char *name, const QString &caption);
    // Button1 `action`, Button2 "Abbrechen", Button3 "Hilfe".
    void addActionButtons(const QString &action, QPushButton *&button1, QPushButton *&button2, QPushButton *&button3);
    // Labels one below the other, named `Label<firstNumber>` on.
    QList<QLabel *> addLabels(QVBoxLayout *column, const QStringList &texts, int firstNumber);
    // The `prompt` labels (Label1 on), a gap and the legend of the
    // extensions (Label<legendNumber> on), in one column.
    QVBoxLayout *addPromptAndLegend(const QStringList &prompt, const QStringList &legend, int legendNumber,
                                    QList<QLabel *> *promptLabels = nullptr, QLabel **legendTitle = nullptr);
    // The body: the book files of the data folder, `beside` on their right.
    FileListBox *addBookList(QLayout *beside, int besideStretch = 0);
    // A book name field of at most 20 typed characters.
    QLineEdit *addBookNameField(QWidget *parent);
    void showEvent(QShowEvent *event) override;

    QFrame *m_body = nullptr;    // the window colour's panel
    QFrame *m_buttons = nullptr; // the panel colour's button bar

private:
    int m_belowCentre;
};

// Shows a window that a book window opens itself: through the main window's
// dialog protocol when there is one, else modally through the dialog seam or
// plainly. Returns the modal result (0 when not waited for).
int showBookWindow(QDialog &window, kz::DialogMode mode);
// The main window's refresh, when there is a main window.
void refreshMainWindow();
// The operation's message, when it has one.
void showNotice(const BookOperationResult &result, QWidget *parent);
void showBookHelp(int context, QWidget *parent);

// The legends of the book lists: which extension names which medium.
QStringList switchWindowLegend();
QStringList deleteWindowLegend();

} // namespace kz::datafiles
