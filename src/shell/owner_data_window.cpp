// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/owner_data_window.h"
#include "datafiles/program_help.h"

#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/options_record.h"
#include "datafiles/owner_data.h"
#include "datafiles/windows/gas_conversion_window.h"
#include "grid/windows/widget_colour.h"
#include "household/windows/backup_window.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/services.h"
#include "platform/widgets/field_navigation.h"
#include "platform/widgets/text_guard.h"
#include "platform/widgets/toggle_switch.h"
#include "shell/panel_colour.h"
#include "shell/password_entry.h"
#include "shell/password_field.h"
#include "shell/shell_state.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace kz::shell {

using kz::widgets::TToggleSwitch;

namespace {

// Builds and runs a two-page dialog for the owner data of the active book and for the password.
// prepare reads the book settings and options and fills the fields, so it has to run before each
// showing; openWindow does this itself. Button1Click handles the password page if it is in front,
// then the owner data, and keeps the window open when those cannot be stored. Closing goes through
// done, which empties the password fields, resets DialogOpen and has the main window restore its
// view. m_settings carries the book settings from prepare to the save.
constexpr int kWindowWidth = 560;
constexpr int kWindowHeight = 390;
constexpr int kButtonBarHeight = 44;
constexpr int kButtonWidth = 100;
constexpr int kCaptionWidth = 170;
constexpr int kHelpContext = 950;
const QString kOwnerDataNeedABook =
    QStringLiteral("  Ihre Stammdaten werden im aktiven Kolvanderigbuch gespeichert.  \n"
                   "  Bitte legen Sie zuerst ein Kolvanderigbuch an.  \n");

QLineEdit *ownerField(QWidget *parent, const char *name, int capacity)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(capacity); // a pasted text is cut where the user sees it
    kz::widgets::TextFieldGuard::install(edit)->setTypingLimit(capacity);
    return edit;
}

QLabel *captionPanel(QWidget *parent, const char *name, const QString &caption)
{
    auto *panel = new QLabel(caption, parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The same width as in captionEditPanel, so plain and editable captions line up in one column.
    panel->setFixedWidth(kCaptionWidth);
    return panel;
}

// A caption panel whose caption the user types into its own field.
QFrame *captionEditPanel(QWidget *parent, const char *name, QLineEdit *edit)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedWidth(kCaptionWidth);
    // The field was made as a child of the page. It moves into the panel, so the grid places the
    // panel alone and the field goes with it.
    edit->setParent(panel);
    auto *inside = new QHBoxLayout(panel);
    inside->setContentsMargins(2, 2, 2, 2);
    inside->addWidget(edit);
    return panel;
}

void openHelp(int context, QWidget *parent)
{
    kz::datafiles::openProgramHelp(context, parent);
}

} // namespace

TPagesDlg::TPagesDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PagesDlg"));
    setWindowTitle(QStringLiteral("Stammdaten & Passwort"));
    // Replaces the default flags: the title bar keeps its title and close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    PageControl1 = new QTabWidget(Panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *frame = new QVBoxLayout(Panel1);
    frame->setContentsMargins(8, 8, 8, 8);
    frame->addWidget(PageControl1);
    // The builders come first because the layout, the key navigation and the connections below use
    // the widgets they make.
    buildOwnerPage();
    buildPasswordPage();
    buildButtonBar();

    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(Panel1, 1);
    window->addWidget(Panel2);
    setFixedSize(kWindowWidth, kWindowHeight);

    // Up and Down move between the fields of the page shown.
    auto *navigation = new kz::widgets::FieldNavigation(this);
    navigation->add({Edit1, Edit2, Edit5, Edit8, Edit7, Edit9, Edit6, Edit3, Edit4, ToggleSwitch1},
                    kz::widgets::FieldNavigation::Arrows);

    // Connected only after both pages exist: adding the first tab already emits currentChanged,
    // and PageControl1Change uses ToggleSwitch1, which buildPasswordPage makes later.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TPagesDlg::PageControl1Change);
    connect(ToggleSwitch1, &TToggleSwitch::Click, this, &TPagesDlg::ToggleSwitch1Click);
    connect(Button1, &QPushButton::clicked, this, &TPagesDlg::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TPagesDlg::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TPagesDlg::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TPagesDlg::Button4Click);
    // Comes last because it works with the final sizes of the window and the buttons.
    FormCreate();
}

void TPagesDlg::buildOwnerPage()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Stammdaten Inhaber"));

    // The numbers do not follow the rows: Edit5 is the third row, Edit8 and Edit7 are caption and
    // value of the fourth, Edit9 and Edit6 those of the fifth.
    Edit1 = ownerField(TabSheet1, "Edit1", kz::datafiles::OwnerDataCapacity::name);
    Edit2 = ownerField(TabSheet1, "Edit2", kz::datafiles::OwnerDataCapacity::street);
    Edit5 = ownerField(TabSheet1, "Edit5", kz::datafiles::OwnerDataCapacity::postCodeTown);
    Edit8 = ownerField(TabSheet1, "Edit8", kz::datafiles::OwnerDataCapacity::freeRowCaption);
    Edit7 = ownerField(TabSheet1, "Edit7", kz::datafiles::OwnerDataCapacity::freeRowValue);
    Edit9 = ownerField(TabSheet1, "Edit9", kz::datafiles::OwnerDataCapacity::secondRow);
    Edit6 = ownerField(TabSheet1, "Edit6", kz::datafiles::OwnerDataCapacity::secondRow);
    Panel3 = captionPanel(TabSheet1, "Panel3", QStringLiteral(" Name"));
    Panel4 = captionPanel(TabSheet1, "Panel4", QStringLiteral(" Strasse"));
    Panel5 = captionPanel(TabSheet1, "Panel5", QStringLiteral(" PLZ/Ort"));
    Panel10 = captionEditPanel(TabSheet1, "Panel10", Edit8);
    Panel9 = captionEditPanel(TabSheet1, "Panel9", Edit9);
    // Every save stores the second free row empty, so nothing may be typed
    // into it that would be lost.
    for (QLineEdit *second : {Edit9, Edit6}) {
        second->setEnabled(false);
        second->setToolTip(QStringLiteral("Diese Zeile wird nicht gespeichert."));
    }

    auto *rows = new QGridLayout(TabSheet1);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(8);
    // Left and right cell of each row from top to bottom. Edit8 and Edit9 are missing here because
    // they already sit inside Panel10 and Panel9.
    const QList<QPair<QWidget *, QWidget *>> order = {
        {Panel3, Edit1}, {Panel4, Edit2}, {Panel5, Edit5}, {Panel10, Edit7}, {Panel9, Edit6}};
    for (int row = 0; row < order.size(); ++row) {
        order[row].first->setMinimumHeight(28);
        rows->addWidget(order[row].first, row, 0);
        rows->addWidget(order[row].second, row, 1);
    }
    // The empty row 5 below the fields takes the spare height, so rows 0 to 4 stay together at the
    // top.
    rows->setRowStretch(int(order.size()), 1);
}

void TPagesDlg::buildPasswordPage()
{
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Passwort"));

    Label4 = new QLabel(TabSheet3);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    Label6 = new QLabel(TabSheet3);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label3 = new QLabel(QStringLiteral("Passwort eingeben            "), TabSheet3);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit3 = new QLineEdit(TabSheet3);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setToolTip(QStringLiteral("Passwort vergessen? Der Wiederherstellungscode, 2 x eingegeben, "
                                     "löscht das Passwort ebenfalls."));
    Label5 = new QLabel(QStringLiteral("Passwort wiederholen"), TabSheet3);
    Label5->setObjectName(QStringLiteral("Label5"));
    Edit4 = new QLineEdit(TabSheet3);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    // From here on the text and masking of Edit3 and Edit4 are handled through these two objects;
    // the other methods use Edit3 itself only to give it the focus.
    m_typed = new PasswordField(Edit3);
    m_repeat = new PasswordField(Edit4);
    Label12 = new QLabel(kPasswordLengthText, TabSheet3);
    Label12->setObjectName(QStringLiteral("Label12"));
    ToggleSwitch1 = new TToggleSwitch(TabSheet3);
    ToggleSwitch1->setObjectName(QStringLiteral("ToggleSwitch1"));
    ToggleSwitch1->setStateCaptions(QStringLiteral("Passwort offen eingeben"),
                                    QStringLiteral("Passwort verdeckt eingeben"));

    auto *page = new QGridLayout(TabSheet3);
    page->setContentsMargins(16, 16, 16, 16);
    page->setVerticalSpacing(10);
    page->addWidget(Label4, 0, 0, 1, 2);
    page->addWidget(Label6, 1, 0, 1, 2);
    page->addWidget(Label3, 2, 0);
    page->addWidget(Edit3, 2, 1);
    page->addWidget(Label5, 3, 0);
    page->addWidget(Edit4, 3, 1);
    page->addWidget(Label12, 4, 0, 1, 2);
    page->addWidget(ToggleSwitch1, 5, 0, 1, 2);
    page->setRowStretch(6, 1);
}

void TPagesDlg::buildButtonBar()
{
    // Panel2 gets no layout. FormCreate places its buttons by hand, so a further button must be
    // added to the list there too.
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(kButtonBarHeight);
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, Panel2);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false); // Enter in a field must not save and close
        b->setFixedSize(kButtonWidth, 28);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Speichern >>"));
    Button2 = button("Button2", QStringLiteral("Beenden"));
    Button3 = button("Button3", QStringLiteral("Hilfe"));
    Button4 = button("Button4", QStringLiteral("Gasdaten konvertieren"));
    // Overrides the common width of 100 for the longer caption; FormCreate adds up the real widths
    // and needs no change for this.
    Button4->setFixedWidth(150);
}

void TPagesDlg::FormCreate()
{
    const QSize screen = kz::services::screen().size();
    // Centred across, but 50 pixels below the middle: on a screen 1080 high, y = (1080 - 390) / 2
    // + 50 = 395.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2 + 50);
    // The four buttons of the bar side by side around the middle.
    const int top = (kButtonBarHeight - Button1->height()) / 2;
    constexpr int kGap = 5;
    const QList<QPushButton *> bar{Button1, Button2, Button3, Button4};
    // Three gaps of 5 and widths of 100, 100, 100 and 150 make 465, so the row starts at (560 -
    // 465) / 2 = 47 and the buttons stand at 47, 152, 257 and 362. With a height of 28 in a bar of
    // 44, top is 8.
    int total = kGap * int(bar.size() - 1);
    for (const QPushButton *b : bar)
        total += b->width();
    int left = (width() - total) / 2;
    for (QPushButton *b : bar) {
        b->move(left, top);
        left += b->width() + kGap;
    }
}

// Fills the window afresh before showing it. With a main window the showing is left to its
// showDialog; without one the dialog shows itself and comes to the front, which also helps when it
// was already open behind another window.
void TPagesDlg::openWindow()
{
    prepare();
    if (MainWindowLink *main = kz::mainWindow()) {
        main->showDialog(*this, DialogMode::Modeless);
        return;
    }
    show();
    raise();
    activateWindow();
}

void TPagesDlg::prepare()
{
    ShellState &state = shellState();
    state.DialogOpen = 1;
    // File errors stay with the readers; a book without ".Stm" shows what the buffer holds.
    kz::datafiles::ReadBookSettings(m_settings);
    // Must come before passwordPageTexts, which words the password page from these options.
    kz::datafiles::opt_lesen();
    setWindowTitle(QStringLiteral("Stammdaten & Passwort"));
    colourWindow();

    const kz::datafiles::OwnerData owner = kz::datafiles::ownerDataOf(m_settings);
    Edit1->setText(owner.name);
    Edit2->setText(owner.street);
    Edit5->setText(owner.postCodeTown);
    Edit9->setText(owner.secondRowCaption);
    Edit6->setText(owner.secondRowValue);
    Edit7->setText(owner.freeRowValue);
    Edit8->setText(owner.freeRowCaption);

    // The window can be opened again and again, so nothing typed at an earlier opening may still
    // stand here.
    m_typed->clear();
    m_repeat->clear();
    const PasswordPageTexts texts = passwordPageTexts(kz::datafiles::fileHelpers().Options);
    Label6->setText(texts.instruction);
    Label4->setText(texts.status);
    PageControl1->setCurrentWidget(TabSheet1);
    // Set explicitly because setCurrentWidget emits no change when the owner page is already in
    // front, and PageControl1Change would then not run.
    ToggleSwitch1->setState(TToggleSwitch::SwitchState::Off);
    // An extension that belongs to no medium gives a null pointer; the button then stays disabled,
    // as it does for media other than gas.
    const kz::datafiles::MediumTraits *medium =
        kz::datafiles::mediumForExtension(kz::datafiles::fileHelpers().ActiveBookExtension);
    Button4->setEnabled(medium && medium->id == kz::datafiles::Medium::Gas);
}

// Gives the window its common look first and then sets the five caption panels apart with the list
// box colours. prepare calls it at each opening, so changed colours show the next time.
void TPagesDlg::colourWindow()
{
    const kz::datafiles::TFarbRec &colours = kz::datafiles::fileHelpers().FarbRec;
    // The pages lie in the frame and share its colour, so their labels stay readable.
    kz::grid::applyWindowLook(
        kz::grid::windowLook(),
        {.window = {Panel2}, .panels = {Panel1, TabSheet1, TabSheet3}, .boxes = {Edit8, Edit9}, .readableText = true});
    // The tabs themselves are drawn by the style, in its own text colour.
    QPalette tabs = PageControl1->tabBar()->palette();
    tabs.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    PageControl1->tabBar()->setPalette(tabs);
    for (QWidget *panel : QList<QWidget *>{Panel3, Panel4, Panel5, Panel10, Panel9})
        colourPanel(panel, colours.listBoxColor(), colours.listBoxFontColor());
}

// Turning the page puts the switch back to Off, the position for masked entry, so a password page
// left open to view does not come back that way.
void TPagesDlg::PageControl1Change()
{
    ToggleSwitch1->setState(TToggleSwitch::SwitchState::Off);
    if (PageControl1->currentWidget() == TabSheet3)
        Edit3->setFocus();
}

void TPagesDlg::ToggleSwitch1Click()
{
    // On means plain text, Off means masked. Both fields get the same value, so the repeated
    // password never differs in visibility from the first.
    const bool masked = !ToggleSwitch1->IsOn();
    m_typed->setMasked(masked);
    m_repeat->setMasked(masked);
}

void TPagesDlg::Button1Click()
{
    // The password step starts from the options as the file has them, not from values left in
    // memory.
    kz::datafiles::opt_lesen();
    // Only the page in front counts: if the owner page is showing, the password fields are not
    // looked at, and closing empties them.
    if (PageControl1->currentWidget() == TabSheet3) {
        QString typed = m_typed->take();
        QString repeat = m_repeat->take();
        savePasswordPage(typed, repeat, this);
    }
    // The options in memory are those of the file again.
    kz::datafiles::opt_lesen();

    // The values go in by position: the caption of the free row (Edit8) stands before its value
    // (Edit7), and the two empty values at the end are the second free row.
    const kz::datafiles::OwnerData owner{
        Edit1->text(), Edit2->text(), Edit5->text(), Edit8->text(), Edit7->text(), {}, {}};
    // The owner data live in the active book's settings; without a book only
    // the password is kept. Typed owner data stay in the window with a hint.
    if (kz::datafiles::fileHelpers().ActiveBookName.isEmpty()) {
        // Blanks alone do not count as typed, because the joined text is trimmed. The caption in
        // Edit8 is left out, so a caption without any other entry does not hold the window open.
        const bool typed = !(owner.name + owner.street + owner.postCodeTown + owner.freeRowValue).trimmed().isEmpty();
        if (typed) {
            kz::ui::information(kOwnerDataNeedABook, {}, this);
            return;
        }
        accept();
        if (MainWindowLink *main = kz::mainWindow())
            main->Dateieneinlesen();
        return;
    }
    // Works on the settings that prepare read into m_settings, together with the owner data from
    // the fields.
    const auto written = kz::datafiles::saveOwnerData(m_settings, owner);
    if (!written) {
        // The window stays open, so nothing typed is lost.
        kz::ui::error(written.error, {}, this);
        return;
    }
    // accept runs done first, so DialogOpen is 0 and the view is restored before the main window
    // reads its files again.
    accept();
    if (MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
}

void TPagesDlg::Button2Click()
{
    // Drops what was typed without saving; the clean-up in done runs all the same.
    reject();
}

void TPagesDlg::Button3Click()
{
    openHelp(kHelpContext, this);
}

void TPagesDlg::Button4Click()
{
    // Made at the first opening and kept by the main window, so its fields
    // hold what was set last time; one for this opening when it stands alone.
    QWidget *main = kz::mainWidget();
    auto *made = main ? main->findChild<kz::datafiles::TForm10 *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    std::unique_ptr<kz::datafiles::TForm10> own;
    // Three cases: a window found under the main window is used again; if there is none yet, a new
    // one becomes a child of the main window, which then deletes it; without a main window the
    // code below makes one for this call.
    if (!made && main)
        made = new kz::datafiles::TForm10(main);
    if (!made) {
        // `own` deletes the window when this method ends, after execModal has returned. That takes
        // it out of the children of this dialog, so it is not deleted twice.
        own = std::make_unique<kz::datafiles::TForm10>(this);
        made = own.get();
    }
    // Set at each opening, for a window that was found as well as for a new one, and before
    // execModal because the window may need it while it runs.
    made->backup = [] { kz::household::runAutomaticBackup(); };
    kz::ui::execModal(*made);
}

// Called by done, while the dialog is still on screen. DialogOpen is already 0 and the passwords
// are gone when restoreView runs; without a main window that last step is left out.
void TPagesDlg::FormCloseQuery()
{
    shellState().DialogOpen = 0;
    m_typed->clear();
    m_repeat->clear();
    ToggleSwitch1->setState(TToggleSwitch::SwitchState::Off);
    if (MainWindowLink *main = kz::mainWindow())
        main->restoreView();
}

// QDialog leads accept, reject, the Escape key and the close button of the title bar here, so the
// clean-up stands in one place and a new button that closes the window needs none of its own.
void TPagesDlg::done(int result)
{
    FormCloseQuery();
    QDialog::done(result);
}

} // namespace kz::shell
