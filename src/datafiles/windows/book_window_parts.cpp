// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/windows/book_window_parts.h"
#include "datafiles/program_help.h"

#include "datafiles/book_files.h"
#include "grid/windows/widget_colour.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/widgets/text_guard.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kz::datafiles {

namespace {
// Builds the common frame of the book windows and gives them their shared ways out to messages,
// help and the main window. A derived window fills the body through the label, list and field
// helpers, adds its buttons to the bar below, and passes its lists and boxes to applyLookWith for
// colouring. The book list reads its folder only when told to, so a change on disk shows after the
// next Update. The free functions at the end work with or without a main window, falling back to
// plain dialogs or doing nothing.
constexpr int kButtonBarHeight = 44;
constexpr int kButtonWidth = 100;
} // namespace

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileListBox::setDirectory(const QString &folder)
{
    m_folder = folder;
    Update();
}

void FileListBox::Update()
{
    clear();
    // An empty folder is resolved on every call, so such a list follows a later change of the data
    // folder, while a folder set by name stays fixed.
    addItems(listBookFiles(m_folder.isEmpty() ? fileHelpers().DataFolder : m_folder));
}

QString FileListBox::FileName() const
{
    // The selection is asked and not the current item, because Qt can have a current item that is
    // not selected. Single selection mode keeps this list at one entry or none.
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

BookDialog::BookDialog(QWidget *parent, int belowCentre) : QDialog(parent), m_belowCentre(belowCentre)
{
    // CustomizeWindowHint switches off the default title bar buttons, so the window gets just the
    // title and the close button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_body = new QFrame(this);
    m_buttons = new QFrame(this);
    m_buttons->setFixedHeight(kButtonBarHeight);
    m_buttons->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A child widget does not paint its own background by default; both panels fill theirs so that
    // each can show its own colour.
    m_body->setAutoFillBackground(true);
    m_buttons->setAutoFillBackground(true);
    auto *bar = new QHBoxLayout(m_buttons);
    bar->setContentsMargins(8, 4, 8, 4);
    // Two stretches with nothing between them: addButton puts the buttons in the gap, and the
    // equal stretches keep the group in the middle.
    bar->addStretch(1);
    bar->addStretch(1);
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(m_body, 1);
    window->addWidget(m_buttons);
}

void BookDialog::applyLook()
{
    applyLookWith({}, {});
}

void BookDialog::applyLookWith(const QList<QWidget *> &lists, const QList<QWidget *> &boxes)
{
    // The two panels are coloured in every window. Lists and boxes come from the caller, since the
    // base class does not know which ones a derived window has; applyLook passes none.
    kz::grid::applyWindowLook(
        kz::grid::windowLook(),
        {.window = {m_body}, .panels = {m_buttons}, .lists = lists, .boxes = boxes, .readableText = true});
}

void BookDialog::namePanels(const char *body, const char *buttons)
{
    m_body->setObjectName(QLatin1String(body));
    m_buttons->setObjectName(QLatin1String(buttons));
}

void BookDialog::addActionButtons(const QString &action, QPushButton *&button1, QPushButton *&button2,
                                  QPushButton *&button3)
{
    button1 = addButton("Button1", action);
    button2 = addButton("Button2", QStringLiteral("Abbrechen"));
    button3 = addButton("Button3", QStringLiteral("Hilfe"));
}

QVBoxLayout *BookDialog::addPromptAndLegend(const QStringList &prompt, const QStringList &legend, int legendNumber,
                                            QList<QLabel *> *promptLabels, QLabel **legendTitle)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    // The prompt takes numbers from 1, so legendNumber must lie beyond it for distinct names: with
    // two prompt lines and a legend from 3, eight legend entries become Label3 to Label10.
    const QList<QLabel *> asked = addLabels(column, prompt, 1);
    column->addSpacing(16);
    const QList<QLabel *> legendLabels = addLabels(column, legend, legendNumber);
    column->addStretch(1);
    if (promptLabels)
        *promptLabels = asked;
    if (legendTitle)
        *legendTitle = legendLabels.front();
    // The labels already belong to the body, but the column has no owner until the caller puts it
    // into a layout, as addBookList does with `beside`.
    return column;
}

FileListBox *BookDialog::addBookList(QLayout *beside, int besideStretch)
{
    auto *list = new FileListBox(m_body);
    list->setObjectName(QStringLiteral("FileListBox1"));
    // This becomes the body's one layout, so a window calls addBookList once at most and must not
    // lay out the body itself as well.
    auto *body = new QHBoxLayout(m_body);
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(14);
    body->addWidget(list, 1);
    body->addLayout(beside, besideStretch);
    list->setDirectory(fileHelpers().DataFolder);
    return list;
}

QLineEdit *BookDialog::addBookNameField(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("Edit1"));
    // The guard calls back when typing passes the limit, and the user gets a message with this
    // dialog as its parent.
    kz::widgets::TextFieldGuard::install(edit)->setTypingLimit(
        kBookNameMaxLength, [this] { kz::ui::error(kNameTooLongMessage, QStringLiteral("Hinweis"), this); });
    return edit;
}

QPushButton *BookDialog::addButton(const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, m_buttons);
    button->setObjectName(QLatin1String(name));
    button->setMinimumWidth(kButtonWidth);
    // Push buttons in a QDialog are auto-default otherwise, and Enter in a name field would press
    // one of them.
    button->setAutoDefault(false);
    auto *bar = static_cast<QHBoxLayout *>(m_buttons->layout());
    // The bar starts with two stretches, so the first button goes to index 1, the second to 2 and
    // the third to 3, which keeps the order of the calls from left to right.
    bar->insertWidget(bar->count() - 1, button); // in front of the closing stretch
    return button;
}

QList<QLabel *> BookDialog::addLabels(QVBoxLayout *column, const QStringList &texts, int firstNumber)
{
    QList<QLabel *> labels;
    for (const QString &text : texts) {
        auto *label = new QLabel(text, m_body);
        label->setObjectName(QStringLiteral("Label%1").arg(firstNumber++));
        column->addWidget(label);
        labels << label;
    }
    return labels;
}

void BookDialog::showEvent(QShowEvent *event)
{
    const QSize screen = kz::services::screen().size();
    // Placed anew at every show, using the size the window has by then. A screen 1080 high, a
    // window 340 high and an offset of 50 give 370 + 50 = 420 as the top edge. Without a valid
    // screen size the position is left alone.
    if (screen.isValid())
        move(qRound((screen.width() - width()) / 2.0), qRound((screen.height() - height()) / 2.0) + m_belowCentre);
    QDialog::showEvent(event);
}

int showBookWindow(QDialog &window, kz::DialogMode mode)
{
    // With a main window its own protocol handles every mode; the rest of the function applies
    // only when there is none.
    if (kz::MainWindowLink *main = kz::mainWindow())
        return main->showDialog(window, mode);
    if (mode == kz::DialogMode::Modal || mode == kz::DialogMode::ModalKeepView)
        return kz::ui::execModal(window);
    // Returns at once with the window still open, so a window shown this way must outlive the
    // caller's scope.
    window.show();
    return 0;
}

void refreshMainWindow()
{
    if (kz::MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
}

void showNotice(const BookOperationResult &result, QWidget *parent)
{
    switch (result.notice) {
    // A result without a notice shows nothing, so callers can pass any result on without checking
    // it first.
    case Notice::None:
        break;
    case Notice::Information:
        kz::ui::information(result.message, {}, parent);
        break;
    case Notice::Error:
        kz::ui::error(result.message, {}, parent);
        break;
    }
}

void showBookHelp(int context, QWidget *parent)
{
    // A hook that is set replaces the built-in help entirely and does not receive the parent
    // window.
    if (const auto &hook = bookOperationHooks().showHelp) {
        hook(context);
        return;
    }
    openProgramHelp(context, parent);
}

QStringList switchWindowLegend()
{
    // The first entry is the heading; addPromptAndLegend hands out its label as the legend title.
    return {QStringLiteral("Dateiendung"),        QStringLiteral("- Seg = Srom"),     QStringLiteral("- Geg = Gas"),
            QStringLiteral("- Weg = Wasser"),     QStringLiteral("- Heg=Heizöl"),     QStringLiteral("- Peg= Pellet"),
            QStringLiteral("- Veg=Photovoltaik"), QStringLiteral("- Feg=Fernheizung")};
}

QStringList deleteWindowLegend()
{
    // Photovoltaik stands before Pellet here and after it in the switch window's list.
    return {QStringLiteral("Dateiendung"),    QStringLiteral("- Seg = Strom"),    QStringLiteral("- Geg = Gas"),
            QStringLiteral("- Weg = Wasser"), QStringLiteral("- Heg = Heizöl"),   QStringLiteral("- Veg=Photovoltaik"),
            QStringLiteral("- Peg= Pellet"),  QStringLiteral("- Feg=Fernheizung")};
}

} // namespace kz::datafiles
