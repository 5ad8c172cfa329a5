// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/password_gate.h"

#include "grid/windows/widget_colour.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/widgets/toggle_switch.h"
#include "shell/password_entry.h"
#include "shell/password_field.h"
#include "shell/shell_state.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz::shell {

using kz::widgets::TToggleSwitch;

// Asks for the access password in a modal window with a single entry. runGate skips the window
// when gateNeedsEntry finds nothing to ask; otherwise FormCreate shows it and reads the answer
// from StartupGate in shellState(), not from the dialog's result code. Button1Click takes the text
// out of the PasswordField and lets acceptGateEntry set that state, while closing in another way
// leaves it at 0.
TPasswort::TPasswort(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Passwort"));
    setWindowTitle(QStringLiteral("Kolvanderig-Zentrix Zugangskontrolle"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Label2 = new QLabel(QStringLiteral("Passwort vorhanden."), Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label2->setFixedWidth(300);
    Label2->setAlignment(Qt::AlignCenter);
    Edit1 = new QLineEdit(Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(300);
    Edit1->setToolTip(QStringLiteral("Passwort vergessen? Dann hier den Wiederherstellungscode eingeben."));
    // Becomes a child of Edit1 and is freed with it. It starts masked and filters the keys of
    // Edit1 itself.
    m_typed = new PasswordField(Edit1);
    Label1 = new QLabel(QStringLiteral("Bitte geben Sie das Passwort ein."), Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    ToggleSwitch1 = new TToggleSwitch(Panel2);
    ToggleSwitch1->setObjectName(QStringLiteral("ToggleSwitch1"));
    ToggleSwitch1->setStateCaptions(QStringLiteral("Passworteingabe sichtbar anzeigen"),
                                    QStringLiteral("Passworteingabe verdeckt anzeigen"));

    auto *content = new QVBoxLayout(Panel2);
    content->setContentsMargins(20, 16, 20, 16);
    content->setSpacing(8);
    content->addWidget(Label2, 0, Qt::AlignHCenter);
    content->addWidget(Edit1, 0, Qt::AlignHCenter);
    content->addWidget(Label1, 0, Qt::AlignHCenter);
    content->addWidget(ToggleSwitch1, 0, Qt::AlignHCenter);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Button1 = new QPushButton(QStringLiteral("Weiter >>"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Enter in the entry presses this button, since PasswordField lets that key through to the
    // dialog.
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Beenden"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Otherwise "Beenden" would become the default button whenever it has the focus.
    Button2->setAutoDefault(false);
    auto *bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(8, 8, 8, 8);
    bar->addStretch();
    bar->addWidget(Button1);
    bar->addWidget(Button2);
    bar->addStretch();

    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(Panel2, 1);
    window->addWidget(Panel1);
    // Needs the finished layouts, as the size comes from their hint, with a width of at least 380.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));

    connect(Button1, &QPushButton::clicked, this, &TPasswort::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TPasswort::Button2Click);
    connect(ToggleSwitch1, &TToggleSwitch::Click, this, &TPasswort::ToggleSwitch1Click);
    // Clicks on these reach eventFilter, which passes the focus to the entry.
    for (QWidget *w : QList<QWidget *>{Label1, Label2, Panel2})
        w->installEventFilter(this);
}

bool TPasswort::runGate(QWidget *parent)
{
    // Without a password to ask for, the gate opens without its window.
    if (!gateNeedsEntry(shellState()))
        return true;
    TPasswort gate(parent);
    return gate.FormCreate();
}

bool TPasswort::FormCreate()
{
    ShellState &state = shellState();
    m_typed->clear();
    // After runGate this is the second check; it puts StartupGate back to 0, the value that
    // remains if the window closes without a right entry.
    if (!gateNeedsEntry(state))
        return true;

    // The main window is still hidden; DialogOpen is already 1 from the data start-up.
    state.DialogOpen = 1;
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {Panel1}, .panels = {Panel2}, .readableText = true});
    const QRect desktop = kz::services::screen().workArea();
    // An invalid work area leaves the placing to the window system. On an area starting at 0 and
    // 1920 wide, a window 380 wide gets x = 959 - 189 = 770.
    if (desktop.isValid())
        move(desktop.center() - rect().center());
    kz::ui::execModal(*this);
    return state.StartupGate == 1;
}

void TPasswort::Button1Click()
{
    // Empties the field at once; the check then wipes this remaining copy.
    QString typed = m_typed->take();
    if (acceptGateEntry(shellState(), typed)) {
        accept();
        return;
    }
    // Closing comes first, so the entry window is already hidden when the warning appears.
    reject();
    // One attempt only; the entry routine then ends without the main window.
    kz::ui::warning(kWrongGatePasswordMessage);
}

void TPasswort::Button2Click()
{
    // StartupGate stays 0: the entry routine ends the program.
    reject();
}

void TPasswort::ToggleSwitch1Click()
{
    Edit1->setFocus();
    // Switched on means readable, hence the negation. The typed text survives the change, because
    // the PasswordField keeps it apart from what the field shows.
    m_typed->setMasked(!ToggleSwitch1->IsOn());
}

void TPasswort::FormShow()
{
    Edit1->setFocus();
}

// accept() and reject() both end here, as do Escape and the title bar's close button through
// reject(). After "Weiter >>" the entry is already empty; for the other ways this call wipes it.
void TPasswort::done(int result)
{
    // However the window closes, the typed text does not stay behind.
    m_typed->clear();
    QDialog::done(result);
}

void TPasswort::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

bool TPasswort::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == Label1 || watched == Label2 || watched == Panel2))
        Edit1->setFocus();
    // The click is passed on and not consumed, so the labels and the panel still handle it as
    // usual.
    return QDialog::eventFilter(watched, event);
}

} // namespace kz::shell
