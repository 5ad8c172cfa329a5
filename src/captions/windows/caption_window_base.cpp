// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption_window_base.h"

#include "captions/caption_hooks.h"
#include "captions/captions_state.h"
#include "platform/widgets/text_guard.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz::captions {

// Gives the caption editors a common frame and one way of closing. The constructor puts the group
// box above the button bar but connects no button; derived windows do that and give GroupBox1 its
// own layout. Closing runs through done(), which calls closed() the first time and not again until
// beginShowing() clears m_closing.
QPushButton *editorButton(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(95, 30);
    b->setAutoDefault(false);
    return b;
}

CaptionWindowBase::CaptionWindowBase(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *outer = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(QStringLiteral("Eingabefeldbeschriftung ändern/erstellen"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    outer->addWidget(GroupBox1);
    auto *bar = new QHBoxLayout;
    Button1 = editorButton("Button1", QStringLiteral("Speichern >>"), this);
    Button2 = editorButton("Button2", QStringLiteral("Beenden"), this);
    Button3 = editorButton("Button3", QStringLiteral("Grundeinstellung"), this);
    Button4 = editorButton("Button4", QStringLiteral("Hilfe"), this);
    bar->addStretch();
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        bar->addWidget(b);
    bar->addStretch();
    outer->addLayout(bar);
}

QLineEdit *CaptionWindowBase::makeEdit(const char *name, int maxLength)
{
    auto *e = new QLineEdit(GroupBox1);
    e->setObjectName(QLatin1String(name));
    e->setMinimumWidth(150);
    // 0 means no limit of its own.
    if (maxLength)
        e->setMaxLength(maxLength);
    kz::widgets::TextFieldGuard::install(e);
    return e;
}

QLabel *CaptionWindowBase::makeLabel(const char *name)
{
    auto *l = new QLabel(GroupBox1);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(120);
    return l;
}

void CaptionWindowBase::done(int result)
{
    // The flag is set before QDialog::done(), so a close event raised on the way finds it set and
    // does not start a second closing. closed() runs last, when the dialog is already hidden and
    // has its result.
    const bool first = !m_closing;
    m_closing = true;
    QDialog::done(result);
    if (first)
        closed(result);
}

void CaptionWindowBase::closeEvent(QCloseEvent *event)
{
    // The close box acts as "Beenden".
    event->accept();
    // Going through done() instead of the base handler makes the close box reach closed() as well.
    if (!m_closing)
        done(QDialog::Rejected);
}

void CaptionWindowBase::refreshUnlessFromDataWindow()
{
    auto &state = captionsState();
    // Copied before the flag is cleared: a value of 1 skips this refresh and leaves 0, so the next
    // closing refreshes again.
    const bool fromDataWindow = state.OpenedFromDataWindow != 0;
    state.OpenedFromDataWindow = 0;
    if (!fromDataWindow)
        refreshMainWindow();
}

} // namespace kz::captions
