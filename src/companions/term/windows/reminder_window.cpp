// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/term/windows/reminder_window.h"

#include "companions/term/reminder_program.h"
#include "companions/term/windows/settings_window.h"
#include "companions/term/windows/text_window.h"
#include "datafiles/program_help.h"
#include "platform/qt/style_apply.h"
#include "platform/clock.h"
#include "platform/contact.h"
#include "companions/windows/label_look.h"
#include "platform/dialogs.h"
#include "platform/services.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace kz::term {

using kz::companions::setLabelFont;

namespace {

// Builds the fixed-size main window of the reminder and handles what is started from it. The
// constructor lays out labels and buttons and takes the fonts from the shared termState(); copy1
// fills the labels from its datei record and ends by loading the style. The text window calls
// copy1 again after saving, and a settings window calls applySizes, makeSizeable and Form1_Starten
// on this object. Closing it closes the other windows and ends the event loop, and a successful
// restart takes the same way out.
constexpr int kClientWidth = 385;
constexpr int kClientHeight = 264;

QLabel *navyLine(QWidget *parent, int y, int height)
{
    auto *label = new QLabel(parent);
    // (385 - 355) / 2 gives x = 15, so 15 pixels stay free on either side of the line.
    label->setGeometry((kClientWidth - 355) / 2, y, 355, height);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(p);
    return label;
}

// A status bar text that opens the web page when clicked.
class LinkLabel : public QLabel
{
public:
    LinkLabel(TForm1 *window) : QLabel(window), m_window(window) { setAlignment(Qt::AlignCenter); }

protected:
    // QLabel has no clicked signal, so the press is caught here; the event is not looked at, so
    // any mouse button counts.
    void mousePressEvent(QMouseEvent *) override { m_window->StatusBar1Click(); }

private:
    TForm1 *m_window;
};

} // namespace

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    auto *client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    Label6 = navyLine(client, 0, 65);
    Label6->setText(QStringLiteral("Termin-Erinnerung"));
    Label1 = navyLine(client, 70, 50);
    Label2 = navyLine(client, 122, 45);
    Label4 = navyLine(client, 168, 45);

    // 264 - 45 + 7 = 226: the 30 pixel high buttons end at 256, 8 pixels above the client's lower
    // edge.
    constexpr int y = kClientHeight - 45 + 7;
    auto button = [client](const QString &caption, int x) {
        auto *b = new QPushButton(caption, client);
        b->setGeometry(x, y, 80, 30);
        b->setAutoDefault(false);
        return b;
    };
    // (385 - 320) / 5 = 13, which puts the buttons at x = 13, 106, 199 and 292 with the same gap
    // at both ends.
    const int gap = (kClientWidth - 4 * 80) / 5;
    Button2 = button(QStringLiteral("Beenden"), gap);
    Button1 = button(QStringLiteral("Ändern"), 2 * gap + 80);
    Button3 = button(QStringLiteral("Style/Schrift"), 3 * gap + 160);
    Button4 = button(QStringLiteral("Hilfe"), 4 * gap + 240);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);

    StatusPanel = new LinkLabel(this);
    StatusPanel->setCursor(Qt::PointingHandCursor);
    statusBar()->addWidget(StatusPanel, 1);
    statusBar()->setSizeGripEnabled(false);

    // The window first takes the size its fixed client and status bar need; only then can that
    // size be frozen and used for centring.
    adjustSize();
    setFixedSize(size());
    const QSize screen = kz::services::screen().size();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    applyFonts();
}

TForm1::~TForm1() = default;

void TForm1::applyFonts()
{
    // Size 0 leaves the point size alone. The family has to be set first, because applySizes reads
    // it back from each label.
    for (QLabel *label : {Label6, Label1, Label2, Label4})
        setLabelFont(label, termState().opti.fontName(), 0);
    applySizes();
}

void TForm1::applySizes()
{
    const ReminderFontSizes sizes = reminderFontSizes(termState().opti);
    setLabelFont(Label6, Label6->font().family(), sizes.title);
    setLabelFont(Label1, Label1->font().family(), sizes.line1);
    setLabelFont(Label2, Label2->font().family(), sizes.text);
    setLabelFont(Label4, Label4->font().family(), sizes.text);
}

void TForm1::copy1()
{
    hupen();
    const ReminderTexts texts = reminderTexts(termState().datei, kz::clock::today());
    setWindowTitle(texts.caption);
    StatusPanel->setText(kz::contact::contactData().statusText);
    // line1 may hold no value; Label1 then keeps the text it had.
    if (texts.line1)
        Label1->setText(*texts.line1);
    Label2->setText(texts.line2);
    Label4->setText(texts.line3);
    style_lesen();
}

void TForm1::style_lesen()
{
    QString error;
    // A message appears only when a style was read and its application failed with a text;
    // otherwise the window carries on silently.
    if (readStyle() == kz::styles::StyleFileState::Read && !kz::styles::applyStyle(termState().Style, &error) &&
        !error.isEmpty())
        kz::ui::error(error, {}, this);
    // Clears just these three bits, so other state flags such as the active one survive.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void TForm1::Form1_Starten()
{
    const QString program = termState().lpf + kProgramName;
    if (kz::services::shell().startProgram(program, {}, termState().lpf))
        close();
}

void TForm1::makeSizeable()
{
    // setFixedSize had set both the minimum and the maximum, so both limits must be lifted.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    statusBar()->setSizeGripEnabled(true);
}

void TForm1::Button1Click()
{
    // Made when first asked for: the reminder's first window does not show it.
    if (!Form6)
        Form6 = new TForm6(this);
    Form6->open();
}

void TForm1::Button2Click()
{
    close();
}

void TForm1::Button3Click()
{
    // A closed settings window is only hidden, not deleted, so the pointers in settingsWindows
    // stay valid until this window destroys its children.
    auto *window = new TForm15(this);
    settingsWindows << window;
    window->open();
}

void TForm1::Button4Click()
{
    kz::datafiles::openProgramHelp(1550, this);
}

void TForm1::StatusBar1Click()
{
    kz::services::shell().openUrl(kz::contact::webPage());
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // The reminder window is the program: its other windows go with it.
    if (Form6)
        Form6->close();
    for (TForm15 *w : settingsWindows)
        w->close();
    event->accept();
    QCoreApplication::exit(0);
}

} // namespace kz::term
