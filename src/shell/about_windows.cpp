// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/about_windows.h"

#include "datafiles/file_helpers.h"
#include "datafiles/program_help.h"
#include "grid/windows/widget_colour.h"
#include "platform/contact.h"
#include "platform/main_window_link.h"
#include "platform/services.h"
#include "shell/shell_state.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz::shell {

namespace {

// Builds and runs two small dialogs, one showing program and contact details, the other pointing
// to the web page. Each constructor creates the widgets and connects the buttons, while prepare()
// applies the current colours and, in TInv, the version and contact texts, so prepare() has to run
// before the window is shown. Three buttons of TInv close it and then run a command supplied by
// the caller as a std::function. TProgramm stays open when the web page is called up, and its
// closing button hands over to the main window.
constexpr int kProgramsHelpContext = 1350;
constexpr int kProgramsWidth = 534;
constexpr int kProgramsHeight = 390;
constexpr int kButtonBarHeight = 44;

// Adds the label at the end of the column, so the order of the calls is the order on screen. The
// parent owns the label.
QLabel *label(QWidget *parent, QVBoxLayout *column, const char *name, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    column->addWidget(l);
    return l;
}

// Only creates the button; TInv puts it into a layout, TProgramm places it by coordinates. With
// autoDefault off, QDialog does not pick one of these buttons to be pressed by the Enter key.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons, so just the title and the close button
// named here are requested.
TInv::TInv(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Inv"));
    setWindowTitle(QStringLiteral("Info"));
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *column = new QVBoxLayout(Panel1);
    column->setContentsMargins(20, 12, 20, 12);
    Label1 = label(Panel1, column, "Label1", QStringLiteral("Info"));
    // Works on a copy of the label's font and sets it back, so the heading follows the system
    // font: 9 points become 15.
    QFont heading = Label1->font();
    heading.setPointSize(heading.pointSize() + 6);
    heading.setBold(true);
    Label1->setFont(heading);
    Label2 = label(Panel1, column, "Label2");
    Label2->setAlignment(Qt::AlignHCenter);
    column->addSpacing(8);
    Label3 = label(Panel1, column, "Label3", QStringLiteral("Autor:"));
    Label4 = label(Panel1, column, "Label4");
    Label5 = label(Panel1, column, "Label5");
    Label6 = label(Panel1, column, "Label6");
    Label7 = label(Panel1, column, "Label7");
    Label9 = label(Panel1, column, "Label9");
    Label10 = label(Panel1, column, "Label10");
    column->addSpacing(8);
    Button2 = button(Panel1, "Button2", QStringLiteral("Homepage des Autors besuchen."));
    Button3 = button(Panel1, "Button3", QStringLiteral("Weitere Programme des Autors."));
    Button4 = button(Panel1, "Button4", QStringLiteral("Auf verfügbare Updates überprüfen."));
    Button1 = button(Panel1, "Button1", QStringLiteral("Beenden"));
    for (QPushButton *b : {Button2, Button3, Button4, Button1})
        column->addWidget(b);
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->addWidget(Panel1);

    connect(Button1, &QPushButton::clicked, this, &TInv::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TInv::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TInv::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TInv::Button4Click);
    // The layout's size has to be applied first, because the centring below reads width() and
    // height(). A window 400 wide on a screen 1920 wide lands at x = 760.
    adjustSize();
    const QSize screen = kz::services::screen().size();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void TInv::prepare()
{
    const kz::contact::ContactData &c = kz::contact::contactData();
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.panels = {Panel1}, .readableText = true});
    Label2->setText(QStringLiteral("Kolvanderig-Zentrix") + QStringLiteral(" Version ") +
                    kz::datafiles::fileHelpers().VersionText);
    Label4->setText(c.name);
    Label5->setText(c.street);
    Label6->setText(c.town);
    Label7->setText(QStringLiteral("Tel. ") + c.telephone);
    Label9->setText(QStringLiteral("Website: ") + c.webAddress);
    Label10->setText(QStringLiteral("E-Mail: ") + c.email);
}

// An exec() call returns only after the running slot has finished, so the command runs with this
// window already hidden but before the code that opened it goes on.
void TInv::closeThen(const std::function<void()> &command)
{
    accept();
    // Calling an empty std::function throws std::bad_function_call; a button without a command
    // therefore just closes the window.
    if (command)
        command();
}

void TInv::Button1Click()
{
    accept();
}

void TInv::Button2Click()
{
    closeThen(Internet1Click);
}

void TInv::Button3Click()
{
    closeThen(WeitereProgramme1Click);
}

void TInv::Button4Click()
{
    closeThen(AufverfgbareUpdatesprfen1Click);
}

TProgramm::TProgramm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Programm"));
    setWindowTitle(QStringLiteral("Weitere Software des Autors."));
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *column = new QVBoxLayout(Panel1);
    column->setContentsMargins(20, 16, 20, 16);
    auto *intro = new QLabel(
        QStringLiteral("Hier finden Sie weitere Software des Autors. Bitte besuchen Sie unsere Webseite."), Panel1);
    intro->setWordWrap(true);
    column->addWidget(intro);
    column->addStretch(1);
    auto *invitation = new QLabel(QStringLiteral("Probieren Sie unsere Programme in Ruhe aus.\n"
                                                 "Über \"Webseite\" gelangen Sie zu allen Programmen und Neuigkeiten."),
                                  Panel1);
    invitation->setWordWrap(true);
    column->addWidget(invitation);
    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(kButtonBarHeight);
    Panel4->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Button1 = button(Panel4, "Button1", QStringLiteral("Webseite"));
    Button2 = button(Panel4, "Button2", QStringLiteral("Beenden"));
    Button15 = button(Panel4, "Button15", QStringLiteral("Hilfe"));
    // The buttons are in no layout, so their size is fixed here; FormCreate computes the positions
    // from it.
    for (QPushButton *b : {Button1, Button2, Button15})
        b->setFixedSize(100, 28);
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    // The stretch gives Panel1 all the height the button bar leaves: 390 - 44 = 346.
    window->addWidget(Panel1, 1);
    window->addWidget(Panel4);
    setFixedSize(kProgramsWidth, kProgramsHeight);
    connect(Button1, &QPushButton::clicked, this, &TProgramm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TProgramm::Button2Click);
    connect(Button15, &QPushButton::clicked, this, &TProgramm::Button15Click);
    // Has to come after setFixedSize and the button sizes, since it reads both.
    FormCreate();
}

void TProgramm::FormCreate()
{
    const QSize screen = kz::services::screen().size();
    // Centred across, 70 pixels below the middle: a screen of 1920 x 1080 gives x = 693 and y =
    // 345 + 70 = 415.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2 + 70);
    // With a width of 534, m is 267 and top is (44 - 28) / 2 = 8. The buttons, each 100 wide,
    // start at 102, 207 and 312, which leaves gaps of 5 pixels. A change to the button width or
    // window width moves all three.
    const int m = width() / 2;
    const int top = (kButtonBarHeight - Button1->height()) / 2;
    Button1->move(m - (int(1.5 * Button1->width()) + 15), top);
    Button2->move(m - (Button2->width() / 2 + 10), top);
    Button15->move(m + Button15->width() / 2 - 5, top);
}

void TProgramm::prepare()
{
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {Panel4}, .panels = {Panel1}, .readableText = true});
}

void TProgramm::Button1Click()
{
    kz::services::shell().openUrl(kz::contact::webPage());
}

void TProgramm::Button2Click()
{
    // Closes first, then calls the main window, if there is one. The title bar's close button and
    // Escape go through reject() instead and do not make this call.
    accept();
    if (MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
}

void TProgramm::Button15Click()
{
    kz::datafiles::openProgramHelp(kProgramsHelpContext, this);
}

} // namespace kz::shell
