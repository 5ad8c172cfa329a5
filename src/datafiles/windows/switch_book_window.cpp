// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/windows/switch_book_window.h"

#include "platform/qt/wait_cursor.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz::datafiles {

namespace {
// Lets the user pick a book and, depending on the mode, makes it the active one or takes over its
// supplier data. A click in the list, Enter, a double click and the button all end in
// Button1Click, which does the work once. A success closes the window and refreshes the main
// window; a failure leaves it open for another pick.
constexpr int kBelowCentre = 50;
constexpr int kHelpContext = 250;
constexpr int kWindowWidth = 470;
constexpr int kWindowHeight = 390;
} // namespace

TWechseln::TWechseln(Mode mode, QWidget *parent) : BookDialog(parent, kBelowCentre), m_mode(mode)
{
    setObjectName(QStringLiteral("Wechseln"));
    setWindowTitle(QStringLiteral("Kolvanderigbuch wechseln"));
    namePanels("Panel1", "Panel3");
    Panel1 = m_body;
    Panel3 = m_buttons;
    QList<QLabel *> prompt;
    // The call also fills prompt and Label7 through the pointers, so the labels can be read from
    // prompt only after it.
    FileListBox1 = addBookList(addPromptAndLegend(
        {QStringLiteral("Bitte wählen"), QStringLiteral("Sie eine"), QStringLiteral("Kostenstelle aus.")},
        switchWindowLegend(), 7, &prompt, &Label7));
    Label1 = prompt[0];
    Label2 = prompt[1];
    Label3 = prompt[2];
    addActionButtons(mode == Mode::TakeOver ? QStringLiteral("Übernehmen") : QStringLiteral("Wechseln >>"), Button1,
                     Button2, Button3);
    Button1->setEnabled(false);
    resize(kWindowWidth, kWindowHeight);

    // A double click sends both signals, itemClicked first; m_picked keeps the second from
    // repeating the work.
    connect(FileListBox1, &QListWidget::itemClicked, this, &TWechseln::FileListBox1Click);
    connect(FileListBox1, &QListWidget::itemActivated, this, &TWechseln::FileListBox1DblClick);
    connect(Button1, &QPushButton::clicked, this, &TWechseln::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TWechseln::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TWechseln::Button3Click);
}

void TWechseln::applyLook()
{
    applyLookWith({FileListBox1}, {});
}

void TWechseln::FileListBox1Click()
{
    Button1->setEnabled(true);
    Button1Click();
}

void TWechseln::FileListBox1DblClick()
{
    // Mostly the click before it has picked already.
    Button1Click();
}

void TWechseln::Button1Click()
{
    const QString file = FileListBox1->FileName();
    // Without m_picked, the activation that follows a click would switch or take over a second
    // time.
    if (file.isEmpty() || m_picked)
        return;
    {
        // The block limits the wait cursor to the work itself; it ends before the main window is
        // refreshed.
        const kz::ui::WaitCursor wait;
        // Called before the outcome is known, so it also runs when the operation then fails.
        if (const auto &hook = bookOperationHooks().energyViewChosen)
            hook();
        const BookOperationResult done = m_mode == Mode::TakeOver ? BookOperationResult(takeOverSupplierData(file))
                                                                  : BookOperationResult(switchBook(file));
        if (!done) {
            // Nothing changed: the user may pick another book or cancel.
            showNotice(done, this);
            // m_picked is still false here, so the next click in the list starts a new attempt.
            FileListBox1->Update();
            Button1->setEnabled(false);
            return;
        }
        // Set before the window closes, so that a late activation finds it.
        m_picked = true;
        accept();
        if (const auto &hook = bookOperationHooks().loadInputCaptions)
            hook(fileHelpers().ActiveMedium);
    }
    refreshMainWindow();
}

void TWechseln::Button2Click()
{
    reject();
}

void TWechseln::Button3Click()
{
    showBookHelp(kHelpContext, this);
}

} // namespace kz::datafiles
