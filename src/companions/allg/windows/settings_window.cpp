// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/allg/windows/settings_window.h"

#include "companions/allg/popup_program.h"
#include "companions/allg/windows/popup_window.h"
#include "datafiles/program_help.h"
#include "platform/qt/style_apply.h"
#include "platform/colour_dialog.h"
#include "companions/windows/label_look.h"
#include "platform/dialogs.h"
#include "platform/stored_colour.h"
#include "platform/widgets/spin_edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kz::allg {

using kz::companions::setLabelFont;
using kz::companions::setTextColour;

namespace {

// Lets the user change the pop-up's style, font, sizes, text colours and melody switch. The
// handlers work directly on allgState(), so a colour or switch changes in memory at once, while
// the options reach the disk only through opt_speichern in Button1Click and Button3Click. The
// choice field, 1 for styles and 2 for fonts, is set by Button5Click and Button6Click and decides
// how Button1Click reads Edit5. Button1Click and Button2Click also end the pop-up's wait through
// m_popup; activating a style from the list only closes this window.
constexpr int kHeight = 342;

std::int32_t colourOf(int field)
{
    const PopupOptionsRecord &o = allgState().PopupOptions;
    // The field numbers must mean the same here and in setColourOf; whatever is neither 0 nor 1
    // counts as the value colour.
    return field == 0 ? o.titleColour() : field == 1 ? o.captionColour() : o.valueColour();
}

void setColourOf(int field, std::int32_t colour)
{
    PopupOptionsRecord &o = allgState().PopupOptions;
    if (field == 0)
        o.setTitleColour(colour);
    else if (field == 1)
        o.setCaptionColour(colour);
    else
        o.setValueColour(colour);
}

} // namespace

// The pop-up is both the parent and the target of m_popup, so it outlives this window and the
// pointer stays valid.
TForm15::TForm15(Tanzeigen *popup)
    : StyleFontWindow(QStringLiteral("Schriften ändern"), kHeight, false, popup), m_popup(popup)
{
    setObjectName(QStringLiteral("Form15"));
    // Label and button are taken as references to pointers, so each call fills the members handed
    // to it.
    auto colourRow = [this](const QString &caption, int y, QLabel *&label, QPushButton *&button) {
        button = new QPushButton(this);
        button->setGeometry(16, y - 1, 20, 20);
        button->setAutoDefault(false);
        label = new QLabel(caption, this);
        label->setGeometry(42, y, 186, 18);
    };
    colourRow(QStringLiteral("Schriftfarbe Überschriften"), 180, Label4, SpeedButton1);
    colourRow(QStringLiteral("Schriftfarbe Überschriften Termin"), 202, Label5, SpeedButton2);
    colourRow(QStringLiteral("Schriftfarbe Termine"), 224, Label6, SpeedButton3);
    Label1->move(16, 246);
    Edit5->move(16, 266);
    CheckBox1 = new QCheckBox(QStringLiteral("Melodie abschalten"), this);
    CheckBox1->setGeometry(16, 88, 200, 22);
    Panel3 = new QLabel(this);
    Panel3->setGeometry(232, 16, 180, 24);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3->setAlignment(Qt::AlignCenter);
    // The height is 342 - 44 - 92 = 206, so the list ends at 250, just above Button7 at 258.
    ListBox1->setGeometry(232, 44, 180, kHeight - 44 - 92);
    ListBox1->setSortingEnabled(true);
    Button7 = new QPushButton(QStringLiteral("Style aktivieren"), this);
    Button7->setGeometry(232, kHeight - 84, 180, 25);
    Button7->setAutoDefault(false);

    connect(Button1, &QPushButton::clicked, this, &TForm15::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm15::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm15::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm15::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm15::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm15::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm15::Button7Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TForm15::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TForm15::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TForm15::SpeedButton3Click);
    // The clicked signal comes from the user only; setChecked in showOptions does not trigger it
    // and so cannot write the switch back.
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm15::CheckBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TForm15::ListBox1DblClick);
}

void TForm15::open()
{
    show();
    // Sets the choice to 1, so the window opens on the style list whichever list the stored
    // options name.
    Button5Click();
    Button5->setFocus();
    showOptions();
    Panel3->setText(allgState().StyleName);
    // Stays off until ListBox1Click has put a chosen entry into Panel3.
    Button7->setEnabled(false);
}

void TForm15::showOptions()
{
    const PopupOptionsRecord &o = allgState().PopupOptions;
    RxSpinEdit1->setValue(o.titleSize());
    RxSpinEdit2->setValue(o.textSize());
    showColours();
    CheckBox1->setChecked(o.melodySwitch() == 1);
    // The text names what a click will do, not the present state: with the switch at 1 it offers
    // to turn the melody off.
    CheckBox1->setText(o.melodySwitch() == 1 ? QStringLiteral("Melodie ausschalten")
                                             : QStringLiteral("Melodie einschalten"));
}

void TForm15::showColours()
{
    const PopupOptionsRecord &o = allgState().PopupOptions;
    setTextColour(Label4, o.titleColour());
    setTextColour(Label5, o.captionColour());
    setTextColour(Label6, o.valueColour());
    const std::pair<QPushButton *, std::int32_t> buttons[] = {
        {SpeedButton1, o.titleColour()}, {SpeedButton2, o.captionColour()}, {SpeedButton3, o.valueColour()}};
    // The stored colour is converted to RGB first; name() then gives the "#rrggbb" form that the
    // style sheet needs.
    for (const auto &[button, colour] : buttons)
        button->setStyleSheet(QStringLiteral("background-color: %1")
                                  .arg(QColor::fromRgb(kz::colours::storedToRgb(colour)).name()));
}

void TForm15::Button5Click()
{
    // Kept in memory for Button1Click, which then takes the text of Edit5 as a style name.
    allgState().PopupOptions.setChoice(1);
    showStyleChoice(allgState().StyleName);
}

void TForm15::Button6Click()
{
    // From here on Button1Click takes Edit5 as a font name and also reads the two size fields.
    allgState().PopupOptions.setChoice(2);
    showFontChoice(allgState().PopupOptions.fontName());
}

void TForm15::ListBox1Click()
{
    // A click can leave no current entry, and its text is read below.
    if (!ListBox1->currentItem())
        return;
    StyleFontWindow::ListBox1Click();
    Panel3->setText(ListBox1->currentItem()->text());
    Button7->setEnabled(true);
}

void TForm15::ListBox1DblClick()
{
    const QString style = applyStyleEntry(chosenOrFirstEntry());
    // With no name returned, the stored style is left alone and the window stays open for another
    // try.
    if (style.isEmpty())
        return;
    allgState().StyleName = style;
    const kz::recordfile::WriteResult written = style_speichern();
    // A failed save is only reported: the style is already applied, and the window closes all the
    // same.
    if (!written)
        kz::ui::warning(written.error, {}, this);
    close();
}

void TForm15::Button7Click()
{
    ListBox1DblClick();
}

void TForm15::colored(int field)
{
    const QString folder = allgState().ProgramFolder;
    kz::styles::CustomColours custom = kz::styles::readCustomColours(folder);
    std::int32_t colour = colourOf(field);
    // The dialog works on local copies. Unless it is accepted, the options, this window and the
    // pop-up keep their colours.
    if (kz::ui::colourDialog().choose(colour, custom.colours, this)) {
        setColourOf(field, colour);
        showColours();
        // The pop-up behind shows the new colour at once, although the options file is not written
        // here.
        m_popup->applyColours();
    }
    const kz::recordfile::WriteResult written = kz::styles::writeCustomColours(folder, custom.colours);
    if (!written)
        kz::ui::warning(written.error, {}, this);
}

void TForm15::SpeedButton1Click()
{
    colored(0);
}

void TForm15::SpeedButton2Click()
{
    colored(1);
}

void TForm15::SpeedButton3Click()
{
    colored(2);
}

void TForm15::CheckBox1Click()
{
    const bool on = CheckBox1->isChecked();
    allgState().PopupOptions.setMelodySwitch(on ? 1 : 0);
    CheckBox1->setText(on ? QStringLiteral("Melodie ausschalten") : QStringLiteral("Melodie einschalten"));
}

void TForm15::Button1Click()
{
    PopupOptionsRecord &o = allgState().PopupOptions;
    // The style name goes to its own file through style_speichern; the options are saved further
    // down for either choice.
    if (o.choice() == 1) {
        allgState().StyleName = Edit5->text();
        const kz::recordfile::WriteResult written = style_speichern();
        if (!written)
            kz::ui::warning(written.error, {}, this);
        m_popup->setWindowState(Qt::WindowNoState);
        // Lifts the fixed size set in the pop-up's constructor; from here on the pop-up can be
        // resized.
        m_popup->setMinimumSize(0, 0);
        m_popup->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else if (o.choice() == 2) {
        const auto sizes = sizesFromFields();
        // Without usable sizes nothing is stored, the window stays open and the pop-up goes on
        // waiting.
        if (!sizes)
            return;
        o.setTitleSize(sizes->first);
        o.setTextSize(sizes->second);
        o.setFontName(Edit5->text().left(30));
        // Both title lines in the title size until the next start.
        m_popup->applyFonts(0);
    }
    // Also writes the colours and the melody switch changed earlier in this window, whichever
    // choice is active.
    const kz::recordfile::WriteResult saved = opt_speichern();
    if (!saved)
        kz::ui::warning(saved.error, {}, this);
    close();
    // Moves on to the next appointment, or ends the run after the last one, even when a save has
    // failed.
    m_popup->continueWait();
}

void TForm15::Button2Click()
{
    // Nothing is written, but colours and the melody switch changed before stay in memory for the
    // rest of the run.
    close();
    m_popup->continueWait();
}

void TForm15::Button3Click()
{
    // The defaults are written once, by the save that tells a failure.
    allgState().PopupOptions.setDefaults();
    const kz::recordfile::WriteResult saved = opt_speichern();
    if (!saved)
        kz::ui::warning(saved.error, {}, this);
    // Brings sizes, colours and switch in line with the defaults; Edit5 is not covered by it and
    // is set separately.
    showOptions();
    Edit5->setText(allgState().PopupOptions.fontName());
    allgState().StyleName = kDefaultStyleName;
    const kz::recordfile::WriteResult written = style_speichern();
    if (!written)
        kz::ui::warning(written.error, {}, this);
    // Applied even when the style file could not be written, so the default look holds at least
    // for this run.
    kz::styles::applyStyle(kDefaultStyleName);
}

void TForm15::Button4Click()
{
    kz::datafiles::openProgramHelp(1600, this);
}

} // namespace kz::allg
