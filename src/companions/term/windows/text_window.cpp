// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/term/windows/text_window.h"

#include "companions/term/reminder_program.h"
#include "companions/term/windows/reminder_window.h"
#include "datafiles/program_help.h"
#include "platform/dialogs.h"
#include "platform/widgets/field_navigation.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/text_guard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kz::term {

// Edits the three reminder lines and the day they are due. open() re-reads the stored texts and
// copies them from termState().datei into the fields; Button2Click goes the other way, collecting
// the fields in a ReminderEntry, applying it to datei and writing the file. It then lets the
// reminder window refill itself through copy1, so the change shows without a restart. CheckBox2
// chooses between the month's end and a fixed day; it only greys out the day field, which keeps
// its value.
TForm6::TForm6(TForm1 *reminder)
    : QWidget(reminder, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_reminder(reminder)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Termintexte und -tag eingeben"));
    setFixedSize(494, 192);
    move(243, 184);

    auto label = [this](const QString &text, int x, int y, int w) {
        auto *l = new QLabel(text, this);
        l->setGeometry(x, y, w, 22);
        return l;
    };
    auto edit = [this](int y) {
        auto *e = new QLineEdit(this);
        e->setGeometry(100, y, 200, 24);
        // The limit stands here as a number and again in the message text; both have to change
        // together.
        kz::widgets::TextFieldGuard::install(e)->setTypingLimit(30, [this] {
            kz::ui::error(QStringLiteral("Es sind nur 30 Zeichen möglich."), QStringLiteral("Hinweis"), this);
        });
        return e;
    };
    label(QStringLiteral("Termintext 1"), 12, 12, 85);
    Edit1 = edit(12);
    label(QStringLiteral("+"), 308, 12, 12);
    CheckBox1 = new QCheckBox(QStringLiteral("Datum an 1. Zeile anhängen"), this);
    CheckBox1->setGeometry(324, 12, 165, 22);
    label(QStringLiteral("Termintext 2"), 12, 42, 85);
    Edit2 = edit(42);
    label(QStringLiteral("Termintext 3"), 12, 72, 85);
    Edit3 = edit(72);

    label(QStringLiteral("Melden am "), 12, 108, 80);
    CheckBox2 = new QCheckBox(QStringLiteral("Immer am Monatsende"), this);
    CheckBox2->setGeometry(100, 108, 150, 22);
    OrOnLabel = label(QStringLiteral("oder am"), 256, 108, 55);
    RxSpinEdit1 = new kz::widgets::TRxSpinEdit(this);
    RxSpinEdit1->setGeometry(314, 107, 50, 24);
    OfMonthLabel = label(QStringLiteral("des Monats"), 372, 108, 80);

    auto button = [this](const QString &caption, int x) {
        auto *b = new QPushButton(caption, this);
        b->setGeometry(x, 150, 90, 28);
        b->setAutoDefault(false);
        return b;
    };
    // 247 is half the window's width. The 90 pixel wide buttons start at 107, 202 and 297, 5
    // pixels apart, and are centred as a group.
    Button2 = button(QStringLiteral("Speichern >>"), 247 - 140);
    Button3 = button(QStringLiteral("Beenden"), 247 - 45);
    Button4 = button(QStringLiteral("Hilfe"), 247 + 50);

    // toggled also fires when code changes the box, so setChecked in open() reaches the handler as
    // well.
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm6::CheckBox2Click);
    connect(Button2, &QPushButton::clicked, this, &TForm6::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm6::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm6::Button4Click);
    m_navigation = new kz::widgets::FieldNavigation(this);
    m_navigation->add({Edit1, CheckBox1, Edit2, Edit3, CheckBox2, RxSpinEdit1, Button2, Button3, Button4});
}

void TForm6::open()
{
    // Refreshes datei, so it has to run before any field is filled from it; texts typed earlier
    // but not saved are then overwritten.
    Text_lesen();
    const auto &datei = termState().datei;
    // The append box is only ever ticked here, never cleared.
    if (datei.showDateAfterLine1() == 1)
        CheckBox1->setChecked(true);
    CheckBox2->setChecked(datei.dueOnLastDay() == 1);
    // setChecked sends no signal when the box already has that state, so the handler is called
    // directly to bring the day controls in line.
    CheckBox2Click();
    Edit1->setText(datei.line1());
    Edit2->setText(datei.line2());
    Edit3->setText(datei.line3());
    RxSpinEdit1->setText(datei.dueDay());
    show();
    raise();
}

void TForm6::CheckBox2Click()
{
    const bool dayWanted = !CheckBox2->isChecked();
    OrOnLabel->setEnabled(dayWanted);
    RxSpinEdit1->setEnabled(dayWanted);
    OfMonthLabel->setEnabled(dayWanted);
}

void TForm6::Button2Click()
{
    ReminderEntry entry;
    entry.appendDate = CheckBox1->isChecked();
    entry.monthEnd = CheckBox2->isChecked();
    entry.line1 = Edit1->text();
    entry.line2 = Edit2->text();
    entry.line3 = Edit3->text();
    // The day is taken over even when the month's end is ticked and the field is greyed out.
    entry.day = RxSpinEdit1->Text();
    // datei changes in memory before the file is written. When writing fails, the warning appears
    // and the reminder window still shows the new texts.
    applyEntry(termState().datei, entry);
    const kz::recordfile::WriteResult written = Text_speichern();
    if (!written)
        kz::ui::warning(written.error, {}, this);
    // Goes through the whole filling again, so the melody sounds and the style is read once more.
    m_reminder->copy1();
    close();
}

void TForm6::Button3Click()
{
    close();
}

void TForm6::Button4Click()
{
    kz::datafiles::openProgramHelp(1650, this);
}

} // namespace kz::term
