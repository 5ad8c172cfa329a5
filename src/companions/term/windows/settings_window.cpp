// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/term/windows/settings_window.h"

#include "companions/term/reminder_program.h"
#include "companions/term/windows/reminder_window.h"
#include "datafiles/program_help.h"
#include "platform/dialogs.h"
#include "platform/widgets/spin_edit.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kz::term {

// Lets the user pick a style, a font with its sizes or a melody, and stores the pick.
// Button5Click, Button6Click and Button7Click record the kind of choice (1 style, 2 font, 3
// melody), fill the shared list and show the current value in Edit5; Button1Click reads that
// number back to decide what to save. The values live in termState(), which other open settings
// windows use too. A new style restarts the program through the reminder window, while new sizes
// are applied to it in place.
TForm15::TForm15(TForm1 *reminder)
    : StyleFontWindow(QStringLiteral("Schrift ändern"), 281, true, reminder), m_reminder(reminder)
{
    setObjectName(QStringLiteral("Form15"));
    Button7 = new QPushButton(QStringLiteral("Melodie ändern"), this);
    Button7->setGeometry(16, 80, 130, 25);
    Button7->setAutoDefault(false);
    setTabOrder(Button6, Button7);
    connect(Button1, &QPushButton::clicked, this, &TForm15::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm15::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm15::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm15::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm15::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm15::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm15::Button7Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TForm15::ListBox1DblClick);
    fillFonts();
}

void TForm15::open()
{
    show();
    // Makes the style the active choice, so saving straight after opening acts on the style and
    // not on the last choice made.
    Button5Click();
    // Replaces the caption Button5Click has just set, so it must come after that call.
    Label1->setText(QStringLiteral("Aktiver Style > "));
    Edit5->setText(termState().Style);
    Button3->setFocus();
    RxSpinEdit1->setValue(termState().opti.titleSize());
    RxSpinEdit2->setValue(termState().opti.textSize());
}

void TForm15::Button5Click()
{
    termState().opti.setChoice(1);
    showStyleChoice(termState().Style);
}

void TForm15::Button6Click()
{
    termState().opti.setChoice(2);
    showFontChoice(termState().opti.fontName());
}

void TForm15::Button7Click()
{
    termState().opti.setChoice(3);
    fillList(melodyFiles(termState().lpf));
    Label1->setText(QStringLiteral("Aktive Melodie"));
    Edit5->setText(termState().opti.melody());
}

void TForm15::ListBox1DblClick()
{
    activateStyle(chosenOrFirstEntry());
}

void TForm15::activateStyle(const QString &entry)
{
    const QString style = applyStyleEntry(entry);
    if (style.isEmpty())
        return;
    // style_speichern takes no argument, so the new name has to be in termState() before the call.
    termState().Style = style;
    const kz::recordfile::WriteResult written = style_speichern();
    if (!written) {
        kz::ui::warning(written.error, {}, this);
        return; // a restart would come up in the old style
    }
    m_reminder->setWindowState(Qt::WindowNoState);
    m_reminder->makeSizeable();
    // If the new instance cannot be started, the reminder window stays open, now in its normal
    // state and sizeable.
    m_reminder->Form1_Starten();
}

void TForm15::Button1Click()
{
    ReminderStyleRecord &opti = termState().opti;
    switch (opti.choice()) {
    case 1: {
        termState().Style = Edit5->text();
        const kz::recordfile::WriteResult written = style_speichern();
        if (!written)
            kz::ui::warning(written.error, {}, this);
        activateStyle(chosenOrFirstEntry());
        break;
    }
    case 2: {
        // Both sizes are checked before anything changes: an invalid number leaves opti as it was
        // and skips the save.
        const auto sizes = sizesFromFields();
        if (!sizes)
            return;
        opti.setTitleSize(sizes->first);
        opti.setTextSize(sizes->second);
        // A longer name is cut: one of 35 characters loses its last 5.
        opti.setFontName(Edit5->text().left(30));
        // The sizes show at once; the font itself takes effect at the next start.
        m_reminder->applySizes();
        break;
    }
    case 3:
        opti.setMelody(Edit5->text().left(50));
        break;
    default:
        break;
    }
    // Also reached after a restart was requested, since exit() only ends the event loop once
    // control has returned to it.
    save();
}

void TForm15::save()
{
    const kz::recordfile::WriteResult written = Cfg_speichern();
    if (!written)
        kz::ui::warning(written.error, {}, this);
}

void TForm15::Button2Click()
{
    close();
}

void TForm15::Button3Click()
{
    // close() only hides the window, so save() can still run and use it as the parent of a
    // warning.
    close();
    // The defaults are written once, by the save that tells a failure.
    termState().opti.setDefaults();
    save();
}

void TForm15::Button4Click()
{
    kz::datafiles::openProgramHelp(1600, this);
}

} // namespace kz::term
