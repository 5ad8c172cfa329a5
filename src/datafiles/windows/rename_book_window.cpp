// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/windows/rename_book_window.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz::datafiles {

namespace {
// Renames a book picked from a list to the name typed by the user. Picking fills m_oldFileName,
// typing controls the button, and Button1Click joins the two in renameBook(). After a success the
// fields are reset and the window stays open for the next book; after a failure everything stays
// as it was. The active book cannot be picked, which m_activePicked remembers so that the refusal
// can give its reason.
constexpr int kBelowCentre = 45;
constexpr int kWindowWidth = 520;
constexpr int kWindowHeight = 400;
} // namespace

TForm23::TForm23(QWidget *parent) : BookDialog(parent, kBelowCentre)
{
    setObjectName(QStringLiteral("Form23"));
    setWindowTitle(QStringLiteral("Kolvanderigbuch umbenennen"));
    namePanels("Panel2", "Panel1");
    Panel2 = m_body;
    Panel1 = m_buttons;

    auto *fields = new QVBoxLayout;
    fields->setSpacing(4);
    Label1 = addLabels(fields, {QStringLiteral("Alter Energiename")}, 1).front();
    Edit2 = new QLineEdit(Panel2);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    // A read-only field would still take the focus; without it the Tab key passes over this one.
    Edit2->setFocusPolicy(Qt::NoFocus);
    fields->addWidget(Edit2);
    fields->addSpacing(12);
    const QList<QLabel *> newName =
        addLabels(fields, {QStringLiteral("Neuer Energiename"), QStringLiteral("Bitte ohne Dateiendung eingeben.")}, 2);
    Label2 = newName[0];
    Label3 = newName[1];
    Edit1 = addBookNameField(Panel2);
    fields->addWidget(Edit1);
    fields->addSpacing(12);
    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setPlainText(deleteWindowLegend().join(u'\n'));
    fields->addWidget(Memo1, 1);

    FileListBox1 = addBookList(fields, 1);

    Button1 = addButton("Button1", QStringLiteral("Umbenennen"));
    // Edit1Change switches it on once a name has been typed.
    Button1->setEnabled(false);
    Button2 = addButton("Button2", QStringLiteral("Beenden"));
    resize(kWindowWidth, kWindowHeight);

    connect(FileListBox1, &QListWidget::itemClicked, this, &TForm23::FileListBox1Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm23::Edit1Change);
    connect(Button1, &QPushButton::clicked, this, &TForm23::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm23::Button2Click);
}

void TForm23::applyLook()
{
    applyLookWith({FileListBox1, Memo1}, {Edit2});
}

void TForm23::FileListBox1Click()
{
    const QString file = FileListBox1->FileName();
    const BookFileName picked = splitBookFileName(file);
    // The active book keeps its name: its files are in use.
    const bool active = isActiveBook(picked);
    m_activePicked = active;
    // The active book leaves this empty, just as no pick does; m_activePicked tells the two cases
    // apart.
    m_oldFileName = active ? QString() : file;
    Edit2->setText(active ? QString() : picked.name);
    Edit1->setFocus();
}

void TForm23::Edit1Change()
{
    // Compares as strings: an empty text and a single blank are not greater than one blank and
    // keep the button off, while "Haus" switches it on. The pick plays no part here, so
    // Button1Click has to test it.
    Button1->setEnabled(Edit1->text() > QStringLiteral(" "));
}

// renameBook() is reached only with a picked book. Otherwise a failed result is built on the spot,
// so that a refused pick, a missing pick and a failed renaming all leave through the same branch
// below.
void TForm23::Button1Click()
{
    // A refused pick says why rather than asking for a pick.
    const BookOperationResult renamed =
        m_oldFileName.isEmpty() ? BookOperationResult{false, Notice::Information,
                                                      m_activePicked ? kActiveBookRenameMessage : kMarkBookMessage}
                                : renameBook(m_oldFileName, Edit1->text());
    if (!renamed) {
        // What the user typed stays, to be put right.
        QApplication::beep();
        showNotice(renamed, this);
        return;
    }
    // Runs before the main window is refreshed and forgets the old file name, which no longer
    // exists after the renaming.
    startOver();
    refreshMainWindow();
}

void TForm23::startOver()
{
    // Points the list at the data folder again, now that a file in it has a new name.
    FileListBox1->setDirectory(fileHelpers().DataFolder);
    m_oldFileName.clear();
    m_activePicked = false;
    Edit2->clear();
    Edit1->clear();
    Edit1->setFocus();
    // Clearing Edit1 already does this through Edit1Change, but only if the field held text, as
    // textChanged is not sent otherwise.
    Button1->setEnabled(false);
}

void TForm23::Button2Click()
{
    accept();
    refreshMainWindow();
}

} // namespace kz::datafiles
