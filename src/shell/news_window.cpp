// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/news_window.h"

#include "platform/contact.h"
#include "platform/services.h"
#include "shell/news_loader.h"
#include "shell/web_commands.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kz::shell {

namespace {

// Builds and drives a dialog that shows two downloaded texts, a fixed help text and a picture.
// Which of the three memos is hidden serves as the page state: showOnly sets it, and the page
// buttons read it to decide whether to switch. The three loads run in turn on the built window;
// each records its error text and changes the widgets only on success. This pointer leads to the
// instance built last, for as long as that one exists.
TWebs *g_current = nullptr;

const QString kCaption = QStringLiteral("Neues aus der Redaktion.");
const QString kHelpText = QStringLiteral(
    "Hinweise zu Updates\n\n"
    "Neue Versionen von Kolvanderig-Zentrix finden Sie auf unserer Download-Seite. Ihre Kolvanderigbücher "
    "und Einstellungen liegen im Programmordner und bleiben bei einem Update erhalten; sichern Sie Ihre "
    "Daten trotzdem vorher (\"Datensicherung\").\n\n"
    "Unsere Programme können Sie kostenlos ausprobieren. Über \"Website\" gelangen Sie zu unserer Seite, "
    "über \"Download\" zur Download-Seite.");

QPlainTextEdit *memo(QWidget *parent, const char *name)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

} // namespace

// CustomizeWindowHint with the title hint alone gives a title bar without a close button, so the
// window is left through "Schliessen" or the Escape key.
TWebs::TWebs(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Webs"));
    setWindowTitle(kCaption);
    g_current = this;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Heading = new QLabel(QStringLiteral("Aktuelles aus der Redaktion."), Panel1);
    QFont big = Heading->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Heading->setFont(big);
    Heading->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(Panel1))->addWidget(Heading);
    column->addWidget(Panel1);

    Memo1 = memo(this, "Memo1");
    Memo2 = memo(this, "Memo2");
    Memo3 = memo(this, "Memo3");
    Memo3->setPlainText(kHelpText);
    // All three memos share one column with equal stretch. A hidden widget takes no room in a
    // layout, so the one visible memo gets the whole space.
    for (QPlainTextEdit *m : {Memo1, Memo2, Memo3})
        column->addWidget(m, 1);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is stretched to the label, 220 high and as wide as the column, without keeping
    // its proportions.
    Image1->setScaledContents(true);
    Image1->setFixedHeight(220);
    column->addWidget(Image1);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *pages = new QHBoxLayout(Panel3);
    SpeedButton1 = new QToolButton(Panel3);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("  Programmversionen"));
    SpeedButton2 = new QToolButton(Panel3);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Angebot"));
    pages->addStretch(1);
    pages->addWidget(SpeedButton1);
    pages->addWidget(SpeedButton2);
    pages->addStretch(1);
    column->addWidget(Panel3);

    GroupBox1 = new QGroupBox(QStringLiteral("Hier können Sie unsere neusten Programme kostenlos herunterladen. "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *offer = new QVBoxLayout(GroupBox1);
    offer->addWidget(new QLabel(QStringLiteral("Alle Programme finden Sie auf unserer Download-Seite:\n")
                                    + kz::contact::contactData().downloadPage,
                                GroupBox1));
    column->addWidget(GroupBox1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *bar = new QHBoxLayout(Panel2);
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, Panel2);
        b->setObjectName(QLatin1String(name));
        // Keeps the Enter key from pressing one of these buttons by default, which QDialog would
        // otherwise arrange.
        b->setAutoDefault(false);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Website"));
    Button3 = button("Button3", QStringLiteral("Schliessen"));
    Button4 = button("Button4", QStringLiteral("Hilfe"));
    Button2 = button("Button2", QStringLiteral("Download"));
    for (QPushButton *b : {Button1, Button3, Button4, Button2})
        bar->addWidget(b);
    column->addWidget(Panel2);

    connect(SpeedButton1, &QToolButton::clicked, this, &TWebs::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TWebs::SpeedButton2Click);
    connect(Button1, &QPushButton::clicked, this, &TWebs::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TWebs::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TWebs::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TWebs::Button4Click);

    // Has to follow the making of the memos and Image1, since showOnly touches each of them.
    showOnly(Memo1, false);
    setFixedSize(499, 756);
    // The fixed size is set first because centring uses it: on a 1920 x 1080 screen the window
    // goes to x = (1920 - 499) / 2 = 710 and y = (1080 - 756) / 2 = 162.
    const QSize screen = kz::services::screen().size();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

TWebs::~TWebs()
{
    // If a second window was built meanwhile, the pointer belongs to that one and must survive the
    // end of this one.
    if (g_current == this)
        g_current = nullptr;
}

TWebs *TWebs::current()
{
    return g_current;
}

// `shown` must be one of the three memos; with another pointer all three would be hidden. The
// picture is set separately because not every page has it.
void TWebs::showOnly(QPlainTextEdit *shown, bool picture)
{
    for (QPlainTextEdit *m : {Memo1, Memo2, Memo3})
        m->setVisible(m == shown);
    Image1->setVisible(picture);
}

bool TWebs::ladeNachrichten()
{
    const NewsText news = loadNewsText(QStringLiteral("Testtext.txt"));
    // Stored before the check, so a successful load also clears the error of an earlier one.
    m_error = news.error;
    if (!news)
        return false;
    Memo1->setPlainText(news.text);
    setWindowTitle(kCaption);
    // isHidden() tells whether the label itself was hidden, even while the dialog is not on screen
    // yet; isVisible() would be false for every child then. The picture thus stays as it was.
    showOnly(Memo1, !Image1->isHidden());
    return true;
}

bool TWebs::ladeNachrichten2()
{
    const NewsText news = loadNewsText(QStringLiteral("Testtext2.txt"));
    m_error = news.error;
    if (!news)
        return false;
    Memo2->setPlainText(news.text);
    setWindowTitle(kCaption);
    // Turns to the second text but leaves the picture as it is: hidden after the constructor,
    // until ladeNachrichten3 or the "Angebot" button shows it.
    showOnly(Memo2, !Image1->isHidden());
    return true;
}

bool TWebs::ladeNachrichten3()
{
    const NewsPicture news = loadNewsPicture(QStringLiteral("TestBild.jpg"));
    m_error = news.error;
    if (!news)
        return false;
    Image1->setPixmap(QPixmap::fromImage(news.picture));
    // After the three loads the window shows the "Angebot" page.
    showOnly(Memo2, true);
    return true;
}

// Acts only while Memo2 is the page. On the help page Memo2 is hidden and the click does nothing,
// so the caption of Button4 keeps matching what is shown.
void TWebs::SpeedButton1Click()
{
    if (!Memo2->isHidden())
        showOnly(Memo1, false);
}

// The counterpart of SpeedButton1Click: it acts only from Memo1, and brings the picture back along
// with Memo2.
void TWebs::SpeedButton2Click()
{
    if (!Memo1->isHidden())
        showOnly(Memo2, true);
}

void TWebs::Button4Click()
{
    // The caption is the only record of whether the help is open, so a changed wording must be
    // changed here as well. The way back leads to Memo1 without the picture, even if the help was
    // opened from Memo2.
    if (Button4->text() == u"Hilfe") {
        showOnly(Memo3, false);
        Button4->setText(QStringLiteral("Zurück"));
    } else {
        showOnly(Memo1, false);
        Button4->setText(QStringLiteral("Hilfe"));
    }
}

void TWebs::Button1Click()
{
    askAndOpenWebsite(this);
}

void TWebs::Button2Click()
{
    openDownloadPage();
}

// The exit sequence goes on with its remaining steps and closes the main window.
void TWebs::Button3Click()
{
    accept();
    Memo1->hide();
}

} // namespace kz::shell
