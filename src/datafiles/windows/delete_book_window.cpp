// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/windows/delete_book_window.h"

#include "datafiles/windows/switch_book_window.h"
#include "platform/dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz::datafiles {

namespace {
// Shows the list of books, lets one be picked and deletes it after a confirmation. A click in the
// list only switches the delete button on or off; the button's handler reads the pick again,
// closes this window and then asks. If the deleted book was the active one, the window for
// switching books follows before the main window is refreshed.
constexpr int kBelowCentre = 50;
constexpr int kHelpContext = 350;
constexpr int kWindowWidth = 470;
constexpr int kWindowHeight = 400;
const QColor kWarningRed(0xFF, 0x00, 0x00);

// Sets two colour roles because a list draws its items with Text and a button its caption with
// ButtonText, so one helper serves both.
void paintTextRed(QWidget *widget)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Text, kWarningRed);
    p.setColor(QPalette::ButtonText, kWarningRed);
    widget->setPalette(p);
}
} // namespace

Tloeschen::Tloeschen(QWidget *parent) : BookDialog(parent, kBelowCentre)
{
    setObjectName(QStringLiteral("loeschen"));
    setWindowTitle(QStringLiteral("Kolvanderigbuch löschen !!"));
    namePanels("Panel1", "Panel3");
    Panel1 = m_body;
    Panel3 = m_buttons;
    FileListBox1 = addBookList(addPromptAndLegend({QStringLiteral("Welches"), QStringLiteral("Kolvanderigbuch "),
                                                   QStringLiteral("möchten Sie "), QStringLiteral("löschen ?")},
                                                  deleteWindowLegend(), 5));
    paintTextRed(FileListBox1);
    addActionButtons(QStringLiteral("Löschen !!"), Button1, Button2, Button3);
    paintTextRed(Button1);
    Button1->setEnabled(false);
    resize(kWindowWidth, kWindowHeight);

    connect(FileListBox1, &QListWidget::itemClicked, this, &Tloeschen::FileListBox1Click);
    connect(Button1, &QPushButton::clicked, this, &Tloeschen::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tloeschen::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tloeschen::Button3Click);
}

void Tloeschen::applyLook()
{
    // Comes before the red is set, so that the red has the last word over the shared look.
    applyLookWith({FileListBox1}, {});
    // The books offered for deletion stay in red.
    QPalette palette = FileListBox1->palette();
    palette.setColor(QPalette::Text, kWarningRed);
    FileListBox1->setPalette(palette);
}

void Tloeschen::FileListBox1Click()
{
    Button1->setEnabled(!FileListBox1->FileName().isEmpty());
}

void Tloeschen::Button1Click()
{
    // Read before the window closes; an empty name ends the handler with the window still open.
    const QString file = FileListBox1->FileName();
    if (file.isEmpty())
        return;
    // The window is gone before the question appears, so the question and the notice take the
    // parent as their owner.
    accept();
    if (kz::ui::confirmYesAbort(deleteQuestion(file), {}, parentWidget())) {
        const DeleteBookResult deleted = deleteBook(file);
        showNotice(deleted, parentWidget());
        if (deleted.activeBookDeleted)
            chooseNewActiveBook();
    }
    // Also reached when the question is answered with no, since the window has closed by then
    // either way.
    refreshMainWindow();
}

void Tloeschen::chooseNewActiveBook()
{
    // Lives on the stack, so it has to be shown modally: it is destroyed as soon as this method
    // returns.
    TWechseln window(TWechseln::Mode::Switch, parentWidget());
    window.setWindowTitle(QStringLiteral("Bitte eine neue Datendatei auswählen."));
    window.applyLook();
    showBookWindow(window, kz::DialogMode::Modal);
}

void Tloeschen::Button2Click()
{
    reject();
}

void Tloeschen::Button3Click()
{
    showBookHelp(kHelpContext, this);
}

} // namespace kz::datafiles
