// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/windows/cost_windows.h"

#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/program_help.h"
#include "grid/windows/widget_colour.h"
#include "household/cost_logic.h"
#include "household/household_state.h"
#include "household/windows/appointment_windows.h"
#include "household/windows/cost_fields.h"
#include "household/windows/household_commands.h"
#include "household/windows/household_hooks.h"
#include "household/windows/window_parts.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/qt/wait_cursor.h"
#include "platform/widgets/currency_edit.h"
#include "platform/widgets/date_edit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kz::household {

namespace df = kz::datafiles;

namespace {

constexpr int kEntryHelp = 210;
constexpr int kChangeHelp = 1050;

// Captions, look and pick lists as both cost windows open with them.
void prepareFields(CostFieldsPanel &fields)
{
    df::GeneralCostCaptionRecord captions;
    df::ReadGeneralCostCaptionFile(captions);
    fields.setCaptions(captions);
    fields.applyLook(kz::grid::windowLook());
    fields.showList(1);
}

// Reads the cost file afresh and offers its texts in the pick lists. The entry window calls this
// again after a save, so a text just typed can be picked for the next cost.
void readPickLists(CostFieldsPanel &fields)
{
    fields.addPickLists(df::ReadCostRecords());
}

// With Qt::NoFocus neither Tab nor a click moves the focus to the widget, so pressing it leaves
// the cursor in the field being edited. The widget is handed back to allow use inside an
// expression.
QWidget *cancelFocus(QWidget *w)
{
    w->setFocusPolicy(Qt::NoFocus);
    return w;
}

} // namespace

// ---- TForm17 ------------------------------------------------------------------------

TForm17::TForm17(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(QStringLiteral("Allgemeine Kosten erfassen"));
    auto *layout = new QVBoxLayout(this);
    Fields = new CostFieldsPanel(CostFieldsPanel::Variant::Entry, this);
    CheckBox2 = new QCheckBox(QStringLiteral("Eingabefelder nach dem speichern nicht löschen."), Fields->GroupBox2);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    Fields->footer()->addWidget(CheckBox2);
    layout->addWidget(Fields, 1);
    Panel3 = buttonBar(this, "Panel3");
    Button1 = barButton(Panel3, "Button1", QStringLiteral("Speichern >>"));
    Button2 = barButton(Panel3, "Button2", QStringLiteral("Beenden"));
    Button3 = barButton(Panel3, "Button3", QStringLiteral("Hilfe"));
    Button5 = barButton(Panel3, "Button5", QStringLiteral("Konfigurieren"));
    Button4 = barButton(Panel3, "Button4", QStringLiteral("Termin erfassen?"));
    finishBar(Panel3);
    layout->addWidget(Panel3);
    Fields->setFocusOrder({CheckBox2, Fields->RadioButton1, Fields->RadioButton2});
    // Push buttons in a QDialog are auto-default, so Enter in an input field could otherwise press
    // one of them, for instance save a cost that is only half typed.
    for (QPushButton *b : {Button1, Button2, Button3, Button4, Button5})
        b->setAutoDefault(false);
    // Saving stays off until the panel reports a touched amount. Button1Click turns it off again
    // after each attempt, so the next save needs the amount touched once more.
    Button1->setEnabled(false);
    connect(Fields, &CostFieldsPanel::amountTouched, this, [this] { Button1->setEnabled(true); });
    connect(Button1, &QPushButton::clicked, this, &TForm17::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm17::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm17::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm17::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm17::Button5Click);
}

void TForm17::openWindow()
{
    householdState().MemoEditing = 0;
    // The owner's name that Button4 passes on comes from these settings. The hook is tested first
    // because calling an empty std::function throws.
    if (const auto &read = householdHooks().readBookSettings)
        read();
    prepareFields(*Fields);
    Fields->setListCaption(QStringLiteral("Rubrik"));
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {Panel3}});
    // The same window object is shown again on later openings, so the amount and the radio choice
    // are put back to their starting values each time.
    Fields->CurrencyEdit1->setValue(0);
    Fields->RadioButton2->setChecked(true);
    // Decided at each opening and not in the constructor, because the hook may be filled after the
    // window was made.
    Button5->setEnabled(bool(householdHooks().openCaptionEditor));
    readPickLists(*Fields);
    showModal(*this);
}

// Ends in one of three ways: the fields give no record, the write fails, or the cost is appended.
// The window stays open in each case, so several costs can be entered in a row.
void TForm17::Button1Click()
{
    const std::optional<GeneralCostRecord> record = costRecordFromFields(Fields->fields());
    if (!record) {
        kz::ui::information(kCostSaveRefusedMessage, {}, this);
    } else if (const auto written = df::AppendCostRecord(*record); !written) {
        // Nothing was stored: the input stays for another try.
        kz::ui::error(written.error, {}, this);
    } else {
        // With the box ticked the texts stay, so a cost that recurs next month needs little more
        // than a new date and amount.
        if (!CheckBox2->isChecked())
            Fields->clearTexts();
        readPickLists(*Fields);
    }
    // Runs after a refused or failed save too: the panel returns to its first list, and Button1
    // waits for the next touch of the amount.
    Fields->showList(1);
    Fields->setListCaption(Fields->caption(1));
    Button1->setEnabled(false);
    householdState().MemoEditing = 0;
}

// QDialog::done() ends the modal showing without passing through closeEvent, so MemoEditing has to
// be cleared here as well.
void TForm17::Button2Click()
{
    householdState().MemoEditing = 0;
    hide();
    done(QDialog::Rejected);
}

void TForm17::Button3Click()
{
    df::openProgramHelp(kEntryHelp, this);
}

// Passes on the fields as they stand on the screen, whether or not the cost was saved. Nothing is
// stored here, and the amount is not handed over.
void TForm17::Button4Click()
{
    const CostFields f = Fields->fields();
    handCostToAppointment(this, f.description, f.payee, f.date);
}

void TForm17::Button5Click()
{
    // Tested again although openWindow disables the button for an empty hook, since
    // resetHouseholdHooks can empty it in between.
    if (const auto &open = householdHooks().openCaptionEditor)
        open();
}

// The close box arrives here and not in Button2Click. The base class then rejects the dialog,
// which ends the modal showing.
void TForm17::closeEvent(QCloseEvent *event)
{
    householdState().MemoEditing = 0;
    QDialog::closeEvent(event);
}

// ---- Tk_aendern ---------------------------------------------------------------------

Tk_aendern::Tk_aendern(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("k_aendern"));
    setWindowTitle(QStringLiteral("Allgemeine Kosten ändern"));
    auto *layout = new QVBoxLayout(this);
    Fields = new CostFieldsPanel(CostFieldsPanel::Variant::Change, this);
    GroupBox3 = new QGroupBox(QStringLiteral("Datensatz wählen"), Fields->GroupBox2);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto *browse = new QHBoxLayout(GroupBox3);
    // Both numbers are placeholders; openWindow calls ausgeben, which replaces them before the
    // window is shown.
    Label13 = new QLabel(QStringLiteral("1"), GroupBox3);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label15 = new QLabel(QStringLiteral("1"), GroupBox3);
    Label15->setObjectName(QStringLiteral("Label15"));
    browse->addWidget(new QLabel(QStringLiteral("Datensatz "), GroupBox3));
    browse->addWidget(Label13);
    browse->addWidget(new QLabel(QStringLiteral("von"), GroupBox3));
    browse->addWidget(Label15);
    auto browseButton = [this, browse](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, GroupBox3);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setFixedWidth(32);
        browse->addWidget(b);
        return b;
    };
    // Buttons enter the row in the order they are made, so the numbers run backwards from left to
    // right: Button8 goes to the first record, Button5 to the last.
    Button8 = browseButton("Button8", QStringLiteral("<<"));
    Button7 = browseButton("Button7", QStringLiteral("<"));
    Button6 = browseButton("Button6", QStringLiteral(">"));
    Button5 = browseButton("Button5", QStringLiteral(">>"));
    Fields->footer()->addWidget(GroupBox3);
    layout->addWidget(Fields, 1);
    Panel3 = buttonBar(this, "Panel3");
    Button1 = barButton(Panel3, "Button1", QStringLiteral("Speichern >>"));
    Button2 = barButton(Panel3, "Button2", QStringLiteral("Löschen !!"));
    Button3 = barButton(Panel3, "Button3", QStringLiteral("Beenden"));
    Button4 = barButton(Panel3, "Button4", QStringLiteral("Hilfe"));
    Button9 = barButton(Panel3, "Button9", QStringLiteral("Termin erfassen?"));
    cancelFocus(Button9);
    finishBar(Panel3);
    layout->addWidget(Panel3);
    Fields->setFocusOrder({Fields->RadioButton1, Fields->RadioButton2, Button5, Button6, Button7, Button8});
    for (QPushButton *b : {Button1, Button2, Button3, Button4, Button9})
        b->setAutoDefault(false);
    // ausgeben already enables Button1 for each record shown, so this matters after a refused
    // save, which turns it off.
    connect(Fields, &CostFieldsPanel::amountTouched, this, [this] { Button1->setEnabled(true); });
    connect(Button1, &QPushButton::clicked, this, &Tk_aendern::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tk_aendern::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tk_aendern::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tk_aendern::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &Tk_aendern::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &Tk_aendern::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &Tk_aendern::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &Tk_aendern::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &Tk_aendern::Button9Click);
}

// The caller must have chosen the record through CurrentRecordNumber. Everything after showModal
// runs once the window has closed, and relies on that call blocking.
void Tk_aendern::openWindow()
{
    prepareFields(*Fields);
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {Panel3}, .panels = {GroupBox3}});
    readPickLists(*Fields);
    ausgeben();
    // The window object is reused, so a true left by an earlier save or delete would reopen the
    // table even after a plain "Beenden".
    m_showTableAfter = false;
    showModal(*this);
    householdState().MemoEditing = 0;
    // The button handlers only set the flag. Opening the table here keeps it out of the modal
    // showing of this window.
    if (m_showTableAfter)
        AllgemeineKostenbearbeiten1Click();
    else if (MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
}

// Works from the record count left by the last read of the cost file; openWindow does such a read
// through readPickLists before the first call.
void Tk_aendern::setBrowseButtons()
{
    const int count = df::fileHelpers().CostRecordCount;
    const BrowseButtons b = browseButtons(householdState().CurrentRecordNumber, count);
    Button8->setEnabled(b.first);
    Button7->setEnabled(b.previous);
    Button6->setEnabled(b.next);
    Button5->setEnabled(b.last);
}

// Fills the window from the file for the current record, so edits that were not saved are
// replaced. Each browse button ends here after setting the number.
void Tk_aendern::ausgeben()
{
    auto &state = householdState();
    Button1->setEnabled(true);
    // Record numbers count from 1, and 0 means that none was chosen yet.
    if (state.CurrentRecordNumber == 0)
        state.CurrentRecordNumber = 1;
    Label13->setText(QString::number(state.CurrentRecordNumber));
    setBrowseButtons();
    const auto records = readCostFile();
    Label15->setText(QString::number(df::fileHelpers().CostRecordCount));
    // Record 3 of 5 is element 2 of the list. When the read fails, or the number lies past the end
    // as with 1 in an empty file, the fields keep what they showed.
    if (records && state.CurrentRecordNumber <= records->size())
        Fields->setFields(costFieldsOfRecord((*records)[state.CurrentRecordNumber - 1]));
}

void Tk_aendern::Button1Click()
{
    const std::optional<GeneralCostRecord> record = costRecordFromFields(Fields->fields());
    if (!record) {
        // The window stays with the input, so the user can complete it.
        kz::ui::information(kCostSaveRefusedMessage, {}, this);
        // Comes back on when the amount is touched or another record is shown.
        Button1->setEnabled(false);
        return;
    }
    const auto written = changeCost(householdState().CurrentRecordNumber, *record);
    // A failed write leaves the input and Button1 as they are, so the user can try again at once.
    if (!written) {
        kz::ui::error(written.error, {}, this);
        return;
    }
    Fields->clearTexts();
    readPickLists(*Fields);
    Fields->Edits[0]->setFocus();
    Button1->setEnabled(false);
    // Must be set before the window closes, because openWindow looks at it as soon as showModal
    // returns.
    m_showTableAfter = true;
    accept();
}

void Tk_aendern::Button2Click()
{
    if (!kz::ui::confirmYesNo(kDeleteRecordQuestion, {}, this))
        return;
    // Made after the question, so the user answers it with the normal cursor; the destructor ends
    // the wait on either way out.
    kz::ui::WaitCursor wait;
    const auto written = deleteCost(householdState().CurrentRecordNumber);
    if (!written) {
        kz::ui::error(written.error, {}, this);
        return;
    }
    m_showTableAfter = true;
    accept();
}

// m_showTableAfter stays false, so openWindow does not bring the table back.
void Tk_aendern::Button3Click()
{
    householdState().MemoEditing = 0;
    reject();
}

void Tk_aendern::Button4Click()
{
    df::openProgramHelp(kChangeHelp, this);
}

void Tk_aendern::Button5Click()
{
    // With no records this sets 0, which ausgeben raises to 1.
    householdState().CurrentRecordNumber = df::fileHelpers().CostRecordCount;
    ausgeben();
}

void Tk_aendern::Button6Click()
{
    auto &state = householdState();
    // Stops at the end: of 5 records, number 4 moves on to 5, and at 5 nothing happens and the
    // fields are not reloaded.
    if (state.CurrentRecordNumber < df::fileHelpers().CostRecordCount) {
        ++state.CurrentRecordNumber;
        ausgeben();
    }
}

void Tk_aendern::Button7Click()
{
    auto &state = householdState();
    // Keeps the number from falling to 0, which would give index -1 in the record list.
    if (state.CurrentRecordNumber > 1) {
        --state.CurrentRecordNumber;
        ausgeben();
    }
}

void Tk_aendern::Button8Click()
{
    householdState().CurrentRecordNumber = 1;
    ausgeben();
}

void Tk_aendern::Button9Click()
{
    const CostFields f = Fields->fields();
    handCostToAppointment(this, f.description, f.payee, f.date);
}

void TForm17::setCaptionLabel(const QString &label, const QString &text)
{
    // The search by object name covers all descendants, so labels inside nested panels are found
    // as well. An unknown name changes nothing.
    if (auto *l = findChild<QLabel *>(label))
        l->setText(text);
}

} // namespace kz::household
