// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/reminder_setup_window.h"

#include "datafiles/program_help.h"
#include "grid/windows/widget_colour.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/services.h"
#include "platform/widgets/field_navigation.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/text_guard.h"
#include "shell/reminder_setup.h"
#include "shell/shell_state.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz::shell {

namespace {
// Edits one reminder record that stays in a member from opening to saving. The constructor builds
// and wires the widgets but leaves them empty; prepare reads the record and must run before the
// window is used, because saving writes that same record back with the edited parts replaced. A
// save closes the window only after the write has succeeded and the main window has been
// refreshed.
constexpr int kHelpContext = 1000;
} // namespace

TForm3::TForm3(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Terminerinnerung für's Zählerablesen"));
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *grid = new QGridLayout(Panel2);
    grid->setContentsMargins(12, 12, 12, 12);
    // The row counts from 0 for the grid and from 1 for the caption, so row 0 reads "Termintext
    // 1". The field spans columns 1 to 4, the width of the four day widgets below.
    const auto line = [this, grid](int row, const char *name) {
        grid->addWidget(new QLabel(QStringLiteral("Termintext %1").arg(row + 1), Panel2), row, 0);
        auto *edit = new QLineEdit(Panel2);
        edit->setObjectName(QLatin1String(name));
        edit->setMinimumWidth(260);
        // The guard uses the same constant as the cut in applyReminderForm, so the limit told to
        // the user and the stored length stay equal.
        kz::widgets::TextFieldGuard::install(edit)->setTypingLimit(kReminderLineLength, [] {
            kz::ui::error(QStringLiteral("Es sind nur 30 Zeichen möglich."), QStringLiteral("Hinweis"));
        });
        grid->addWidget(edit, row, 1, 1, 4);
        return edit;
    };
    Edit1 = line(0, "Edit1");
    Edit2 = line(1, "Edit2");
    Edit3 = line(2, "Edit3");
    grid->addWidget(new QLabel(QStringLiteral("Melden am "), Panel2), 3, 0);
    CheckBox2 = new QCheckBox(QStringLiteral("Immer am Monatsende"), Panel2);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    Label5 = new QLabel(QStringLiteral("oder am"), Panel2);
    RxSpinEdit1 = new kz::widgets::TRxSpinEdit(Panel2);
    RxSpinEdit1->setObjectName(QStringLiteral("RxSpinEdit1"));
    // 0 is the stored default: it never matches a day.
    RxSpinEdit1->setMinValue(0);
    RxSpinEdit1->setMaxValue(31);
    RxSpinEdit1->setMinimumWidth(56);
    Label3 = new QLabel(QStringLiteral("des Monats"), Panel2);
    grid->addWidget(CheckBox2, 3, 1);
    grid->addWidget(Label5, 3, 2);
    grid->addWidget(RxSpinEdit1, 3, 3);
    grid->addWidget(Label3, 3, 4);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *bar = new QHBoxLayout(Panel1);
    const auto button = [this, bar](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, Panel1);
        b->setObjectName(QLatin1String(name));
        // Dialog buttons are auto-default in Qt; without this, Enter in a text field could press
        // one of them.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    bar->addStretch(1);
    Button2 = button("Button2", QStringLiteral("Speichern >>"));
    Button3 = button("Button3", QStringLiteral("Beenden"));
    Button4 = button("Button4", QStringLiteral("Hilfe"));
    bar->addStretch(1);

    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(Panel2, 1);
    window->addWidget(Panel1);

    auto *navigation = new kz::widgets::FieldNavigation(this);
    navigation->add({Edit1, Edit2, Edit3, CheckBox2});
    navigation->add(RxSpinEdit1, kz::widgets::FieldNavigation::Enter);

    // toggled also fires for changes made in code, but not when setChecked leaves the state as it
    // was.
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm3::CheckBox2Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm3::Button4Click);
    // The size has to be final before the window is centred: at 400 wide on a 1920 screen the left
    // edge is 760.
    adjustSize();
    const QSize screen = kz::services::screen().size();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void TForm3::prepare()
{
    kz::datafiles::Text_lesen(m_record);
    const ReminderForm form = reminderFormOf(m_record);
    CheckBox2->setChecked(form.monthEnd);
    // A box that already had the stored state emits no signal, so the day widgets are brought into
    // line here.
    CheckBox2Click();
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {Panel1}, .panels = {Panel2}, .readableText = true});
    Edit1->setText(form.line1);
    Edit2->setText(form.line2);
    Edit3->setText(form.line3);
    RxSpinEdit1->setText(form.dayText);
}

void TForm3::CheckBox2Click()
{
    // The day is only disabled, not cleared: its text is still stored and comes back when the
    // month-end box is unticked.
    const bool dayUsed = !CheckBox2->isChecked();
    for (QWidget *w :
         {static_cast<QWidget *>(Label5), static_cast<QWidget *>(RxSpinEdit1), static_cast<QWidget *>(Label3)})
        w->setEnabled(dayUsed);
}

void TForm3::Button2Click()
{
    applyReminderForm(m_record,
                      {Edit1->text(), Edit2->text(), Edit3->text(), CheckBox2->isChecked(), RxSpinEdit1->Text()});
    // A failed write leaves the window open with its input, and another click builds the record
    // again from the fields.
    if (const auto written = kz::datafiles::Text_speichern(m_record); !written) {
        kz::ui::error(written.error, {}, this);
        return;
    }
    // The link can be null, as the running program clears it when it ends.
    if (MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
    accept();
}

void TForm3::Button3Click()
{
    reject();
}

void TForm3::Button4Click()
{
    kz::datafiles::openProgramHelp(kHelpContext, this);
}

} // namespace kz::shell
