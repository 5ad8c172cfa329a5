// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/settings_window.h"

#include "datafiles/file_helpers.h"
#include "datafiles/options_record.h"
#include "datafiles/program_help.h"
#include "grid/windows/widget_colour.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/services.h"
#include "platform/widgets/field_navigation.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/text_guard.h"
#include "shell/main_window.h"
#include "shell/settings_logic.h"
#include "shell/shell_state.h"
#include "shell/splash.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kz::shell {

namespace {

// Every save of the options tells the user when it failed.
void saveOptions(QWidget *parent)
{
    // A failed write does not undo the change in memory and does not stop the caller; the message
    // is its one effect here.
    if (const auto saved = kz::datafiles::opt_speichern(); !saved)
        kz::ui::error(saved.error, {}, parent);
}

constexpr int kHelpContext = 960;
constexpr int kButtonBarHeight = 44;
constexpr int kDefaultPictureWidth = 650;
constexpr int kDefaultPictureHeight = 450;

const QString kNoPicture = QStringLiteral("    Keine Bilddatei vorhanden. \n Bitte wählen Sie eine Datei aus. \n  ");
const QString kResetQuestion = QStringLiteral("Durch die Grundeinstellung werden von Ihnen bereits geänderte    \n"
                                              " Einstellungen gelöscht und die vordefinierten Werte eingestellt.\n"
                                              "        Möchten Sie die Grundeinstellung vornehmen??             \n");

// Hands the widget back with its own type, so creating, naming and assigning fit into one
// expression.
template <typename W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

kz::widgets::TRxSpinEdit *spin(QWidget *parent, const char *name, double min, double max)
{
    auto *s = named(new kz::widgets::TRxSpinEdit(parent), name);
    s->setMinValue(min);
    s->setMaxValue(max);
    return s;
}

// A spin field's whole number, nothing when its text is none.
std::optional<int> wholeNumber(const kz::widgets::SpinField *field)
{
    bool ok = false;
    // " 12 " gives 12, while "" and "12a" give nothing. Callers can thus tell a typed 0 from a
    // field without a number.
    const int n = field->Text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// 0 stands for "none checked", so this suits only groups whose values start at 1.
int checkedIndex(std::initializer_list<std::pair<QRadioButton *, int>> buttons)
{
    for (const auto &[button, value] : buttons)
        if (button->isChecked())
            return value;
    return 0;
}

void check(std::initializer_list<std::pair<QRadioButton *, int>> buttons, int value)
{
    for (const auto &[button, v] : buttons) {
        // Qt does not let the checked button of an exclusive group be unchecked directly.
        // Exclusivity is lifted for each button in turn, so a value that matches none, such as 0
        // or -1, leaves the whole group empty.
        button->setAutoExclusive(false);
        button->setChecked(v == value);
        button->setAutoExclusive(true);
    }
}

} // namespace

// Builds the window; prepare then fills it for an opening. Values leave it by two ways. Plain
// fields wait for Button1Click, while the data-screen controls, the tool-button width and the
// picture chooser change the shared options at once, several of them saving straight away. Closing
// with Button2 does not take back what has been saved by then.
TEinst::TEinst(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Einst"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // The pages come before the connections, which need their widgets. The order of these calls is
    // also the order of the tabs, and prepare relies on the general page being index 0.
    buildGeneralPage();
    buildAppointmentPage();
    buildPicturePage();
    buildUnitPages();

    Panel1 = named(new QFrame(this), "Panel1");
    Panel1->setFixedHeight(kButtonBarHeight);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = named(new QPushButton(caption, Panel1), name);
        // Keeps Enter in a field from pressing a button of the bar, since dialog buttons are
        // auto-default otherwise.
        b->setAutoDefault(false);
        b->setFixedSize(100, 28);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Speichern >>"));
    Button2 = button("Button2", QStringLiteral("Beenden"));
    Button3 = button("Button3", QStringLiteral("Hilfe"));
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(PageControl1, 1);
    window->addWidget(Panel1);
    // The size is fixed before FormCreate runs, because the centring and the button positions are
    // worked out from it.
    setFixedSize(560, 470);

    connect(Button1, &QPushButton::clicked, this, &TEinst::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TEinst::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TEinst::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TEinst::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TEinst::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TEinst::Button6Click);
    // clicked fires for the user's clicks but not for setChecked. Code that ticks one of these
    // boxes and wants the effect has to call the handler itself, as prepare does for CheckBox4.
    connect(CheckBox3, &QCheckBox::clicked, this, &TEinst::CheckBox3Click);
    connect(CheckBox4, &QCheckBox::clicked, this, &TEinst::CheckBox4Click);
    connect(CheckBox5, &QCheckBox::clicked, this, &TEinst::CheckBox5Click);
    connect(CheckBox8, &QCheckBox::clicked, this, &TEinst::CheckBox8Click);
    // Connected after the pages were added, because adding the first tab already changes the
    // current page and would run the handler on a half-built window.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TEinst::PageControl1Change);
    connect(RxSpinEdit2, &kz::widgets::SpinField::Change, this, &TEinst::RxSpinEdit2Change);
    // The height reacts to its two arrows, not to Change. A typed height therefore waits for
    // Button1Click, unlike the width, which is followed through Change.
    connect(RxSpinEdit4, &kz::widgets::TRxSpinEdit::TopClick, this, &TEinst::RxSpinEdit4Step);
    connect(RxSpinEdit4, &kz::widgets::TRxSpinEdit::BottomClick, this, &TEinst::RxSpinEdit4Step);
    connect(RxSpinEdit5, &kz::widgets::SpinField::Change, this, &TEinst::RxSpinEdit5Change);
    // The step handler reads the spinner's value itself, so one slot serves both directions.
    connect(RzSpinner1, &kz::widgets::TRzSpinner::Incremented, this, &TEinst::RzSpinner1Step);
    connect(RzSpinner1, &kz::widgets::TRzSpinner::Decremented, this, &TEinst::RzSpinner1Step);
    connect(RzSpinner2, &kz::widgets::TRzSpinner::Incremented, this, &TEinst::RzSpinner2Step);
    connect(RzSpinner2, &kz::widgets::TRzSpinner::Decremented, this, &TEinst::RzSpinner2Step);
    connect(SpeedButton1, &QToolButton::clicked, this, &TEinst::SpeedButton1Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TEinst::SpeedButton5Click);
    // Up and Down move between the fields; the spin fields keep their arrows.
    auto *navigation = new kz::widgets::FieldNavigation(this);
    navigation->add({Edit2, CheckBox2, CheckBox7, CheckBox5, CheckBox3, CheckBox4, CheckBox8, CheckBox1, Edit3, Edit4,
                     Edit5, Edit1, CheckBox6, Edit6},
                    kz::widgets::FieldNavigation::Arrows);
    // Runs last, when the buttons it places exist and the window has its size.
    FormCreate();
}

// Defined here, where TSplash is a complete type, because deleting the owned preview needs its
// full definition.
TEinst::~TEinst() = default;

void TEinst::buildGeneralPage()
{
    // Created without a parent: the tab widget takes ownership when the page is added.
    TabSheet1 = named(new QWidget, "TabSheet1");
    PageControl1->addTab(TabSheet1, QStringLiteral("Einstellungen"));
    auto *page = new QGridLayout(TabSheet1);
    page->addWidget(new QLabel(QStringLiteral("Währungsbezeichnung"), TabSheet1), 0, 0);
    Edit2 = named(new QLineEdit(TabSheet1), "Edit2");
    // Three characters, the same length applySettingsForm cuts the currency to.
    Edit2->setMaxLength(3);
    kz::widgets::TextFieldGuard::install(Edit2);
    page->addWidget(Edit2, 0, 1);
    Button4 = named(new QPushButton(QStringLiteral("€"), TabSheet1), "Button4");
    Button4->setAutoDefault(false);
    page->addWidget(Button4, 0, 2);
    page->addWidget(new QLabel(QStringLiteral("Spaltenhöhe in Tabellen"), TabSheet1), 1, 0);
    RxSpinEdit1 = spin(TabSheet1, "RxSpinEdit1", 0, 100);
    page->addWidget(RxSpinEdit1, 1, 1);
    CheckBox2 = named(new QCheckBox(QStringLiteral("Minuswerte mit Farbe markieren."), TabSheet1), "CheckBox2");
    page->addWidget(CheckBox2, 2, 0, 1, 3);
    // The doubled ampersand shows as a single one; alone it would mark a shortcut key.
    CheckBox7 =
        named(new QCheckBox(QStringLiteral("Beim \"Berechnen nach Jahr && Monaten\" die Verbrauchsspalte  in Farbe."),
                            TabSheet1),
              "CheckBox7");
    page->addWidget(CheckBox7, 3, 0, 1, 3);

    GroupBox5 = named(new QGroupBox(QStringLiteral("Datenbildschirm ändern"), TabSheet1), "GroupBox5");
    auto *box = new QGridLayout(GroupBox5);
    box->addWidget(new QLabel(QStringLiteral("Datenbildschirm in der Breite ändern"), GroupBox5), 0, 0);
    RxSpinEdit2 = spin(GroupBox5, "RxSpinEdit2", 0, 100000);
    box->addWidget(RxSpinEdit2, 0, 1);
    box->addWidget(new QLabel(QStringLiteral("Datenbildschirm in der Höhe ändern."), GroupBox5), 1, 0);
    RxSpinEdit4 = spin(GroupBox5, "RxSpinEdit4", 0, 0);
    box->addWidget(RxSpinEdit4, 1, 1);
    Button6 = named(new QPushButton(QStringLiteral("Grundeinstellung"), GroupBox5), "Button6");
    Button6->setAutoDefault(false);
    box->addWidget(Button6, 0, 2, 2, 1);
    CheckBox5 = named(new QCheckBox(QStringLiteral("Datenbildschirm ausschalten"), GroupBox5), "CheckBox5");
    CheckBox3 =
        named(new QCheckBox(QStringLiteral("Schnellauswahl im Datenbildschirm ausblenden."), GroupBox5), "CheckBox3");
    CheckBox4 =
        named(new QCheckBox(QStringLiteral("Datenbildschirm an Hauptbildschirm anpassen."), GroupBox5), "CheckBox4");
    box->addWidget(CheckBox5, 2, 0, 1, 3);
    box->addWidget(CheckBox3, 3, 0, 1, 3);
    box->addWidget(CheckBox4, 4, 0, 1, 3);
    CheckBox8 = named(new QCheckBox(QStringLiteral("Weite der Programmbutton anpassen."), GroupBox5), "CheckBox8");
    // The range starts at 41, one above the widths that toolButtonWidthAfterSwitch replaces.
    RxSpinEdit5 = spin(GroupBox5, "RxSpinEdit5", 41, 119);
    box->addWidget(CheckBox8, 5, 0);
    box->addWidget(RxSpinEdit5, 5, 1);
    page->addWidget(GroupBox5, 4, 0, 1, 3);
    // Row 5 holds nothing and takes the spare height, which keeps the controls at the top.
    page->setRowStretch(5, 1);
}

void TEinst::buildAppointmentPage()
{
    TabSheet2 = named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet2, QStringLiteral("Termine"));
    auto *page = new QGridLayout(TabSheet2);
    auto *days = new QHBoxLayout;
    days->addWidget(new QLabel(QStringLiteral("Termine bis "), TabSheet2));
    RxSpinEdit3 = spin(TabSheet2, "RxSpinEdit3", 0, 500);
    days->addWidget(RxSpinEdit3);
    days->addWidget(new QLabel(QStringLiteral("Tage nach dem Termin im Datenbildschirm anzeigen."), TabSheet2));
    days->addStretch(1);
    page->addLayout(days, 0, 0, 1, 2);
    CheckBox1 =
        named(new QCheckBox(QStringLiteral("Termine je nach Nähe des Termins mit Farben hinterlegen."), TabSheet2),
              "CheckBox1");
    page->addWidget(CheckBox1, 1, 0, 1, 2);
    auto *labels = named(new QGroupBox(QStringLiteral("Terminbezeichnungen"), TabSheet2), "GroupBox3");
    auto *grid = new QGridLayout(labels);
    const auto field = [labels, grid](int row, const QString &caption, const char *name) {
        grid->addWidget(new QLabel(caption, labels), row, 0);
        auto *edit = named(new QLineEdit(labels), name);
        // Matches the 40 characters to which applySettingsForm cuts the three appointment labels;
        // the two numbers have to change together.
        edit->setMaxLength(40);
        kz::widgets::TextFieldGuard::install(edit);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    Edit3 = field(0, QStringLiteral("Wer hat den Termin"), "Edit3");
    Edit4 = field(1, QStringLiteral("Wo ist der Termin"), "Edit4");
    Edit5 = field(2, QStringLiteral("Terminbezeichnung"), "Edit5");
    page->addWidget(labels, 2, 0, 1, 2);
    page->setRowStretch(3, 1);
}

void TEinst::buildPicturePage()
{
    TabSheet3 = named(new QWidget, "TabSheet3");
    PageControl1->addTab(TabSheet3, QStringLiteral("Startbild"));
    auto *page = new QGridLayout(TabSheet3);
    page->addWidget(new QLabel(QStringLiteral("Startbild"), TabSheet3), 0, 0);
    Edit1 = named(new QLineEdit(TabSheet3), "Edit1");
    Edit1->setMaxLength(40);
    kz::widgets::TextFieldGuard::install(Edit1);
    page->addWidget(Edit1, 0, 1);
    SpeedButton1 = named(new QToolButton(TabSheet3), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Startbild auswählen"));
    SpeedButton5 = named(new QToolButton(TabSheet3), "SpeedButton5");
    SpeedButton5->setText(QStringLiteral("X"));
    SpeedButton5->setToolTip(QStringLiteral("Startbild entfernen"));
    page->addWidget(SpeedButton1, 0, 2);
    page->addWidget(SpeedButton5, 0, 3);
    auto *size = named(new QGroupBox(QStringLiteral("Startbild Größe"), TabSheet3), "GroupBox4");
    auto *grid = new QGridLayout(size);
    grid->addWidget(new QLabel(QStringLiteral("Breite"), size), 0, 0);
    RzSpinner1 = named(new kz::widgets::TRzSpinner(size), "RzSpinner1");
    RzSpinner1->setMin(0);
    RzSpinner1->setMax(2000);
    grid->addWidget(RzSpinner1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Höhe"), size), 1, 0);
    RzSpinner2 = named(new kz::widgets::TRzSpinner(size), "RzSpinner2");
    grid->addWidget(RzSpinner2, 1, 1);
    Button5 = named(new QPushButton(QStringLiteral("Grundeinstellung"), size), "Button5");
    Button5->setAutoDefault(false);
    grid->addWidget(Button5, 0, 2, 2, 1);
    page->addWidget(size, 1, 0, 1, 4);
    page->setRowStretch(2, 1);
}

void TEinst::buildUnitPages()
{
    // The parent matters: radio buttons exclude each other among siblings, so each group box forms
    // a choice of its own and the oil unit does not disturb the recording mode.
    const auto radio = [](QWidget *parent, QVBoxLayout *column, const QString &caption, const char *name) {
        auto *b = named(new QRadioButton(caption, parent), name);
        column->addWidget(b);
        return b;
    };
    TabSheet4 = named(new QWidget, "TabSheet4");
    PageControl1->addTab(TabSheet4, QStringLiteral("Heizöl/Pellet"));
    auto *page4 = new QVBoxLayout(TabSheet4);
    auto *oil = named(new QGroupBox(QStringLiteral("Heizöl"), TabSheet4), "GroupBox1");
    auto *oilColumn = new QVBoxLayout(oil);
    RadioButton1 = radio(oil, oilColumn, QStringLiteral("Erfassen und Berechnen per Liter"), "RadioButton1");
    RadioButton2 = radio(oil, oilColumn, QStringLiteral("Erfassen und Berechnen per kWh"), "RadioButton2");
    RadioButton3 =
        radio(oil, oilColumn, QStringLiteral("Erfassen und Berechnen nach Betriebsstunden (h)"), "RadioButton3");
    auto *mode = named(new QGroupBox(QStringLiteral("Heizöl oder Pellet erfassen"), TabSheet4), "GroupBox2");
    auto *modeColumn = new QVBoxLayout(mode);
    RadioButton4 = radio(mode, modeColumn, QStringLiteral("Erfassen und Berechnen nach Verbrauch"), "RadioButton4");
    RadioButton5 = radio(mode, modeColumn, QStringLiteral("Erfassen und Berechnen nach Zähler"), "RadioButton5");
    page4->addWidget(oil);
    page4->addWidget(mode);
    page4->addStretch(1);

    TabSheet5 = named(new QWidget, "TabSheet5");
    PageControl1->addTab(TabSheet5, QStringLiteral("Wasser/Abwasser"));
    auto *page5 = new QVBoxLayout(TabSheet5);
    CheckBox6 = named(
        new QCheckBox(QStringLiteral("Wasserdaten in Tabellen und Berechnungen mit Abwasser anzeigen."), TabSheet5),
        "CheckBox6");
    page5->addWidget(CheckBox6);
    page5->addStretch(1);

    TabSheet6 = named(new QWidget, "TabSheet6");
    PageControl1->addTab(TabSheet6, QStringLiteral("Heizung"));
    auto *page6 = new QVBoxLayout(TabSheet6);
    auto *heating = named(new QGroupBox(QStringLiteral("Heizung"), TabSheet6), "GroupBox6");
    auto *heatingColumn = new QVBoxLayout(heating);
    // The buttons stand in the order 8, 6, 7, 9 for the stored units 1 to 4. prepare and
    // Button1Click each repeat that mapping, so a change here has to be made in both.
    RadioButton8 = radio(heating, heatingColumn, QStringLiteral("Erfassen und Berechnen per Liter"), "RadioButton8");
    RadioButton6 = radio(heating, heatingColumn, QStringLiteral("Erfassen und Berechnen per kWh"), "RadioButton6");
    RadioButton7 = radio(heating, heatingColumn, QStringLiteral("Erfassen und Berechnen nach m³"), "RadioButton7");
    RadioButton9 = radio(heating, heatingColumn, QStringLiteral("Andere Energiekurzbezeichnung"), "RadioButton9");
    Edit6 = named(new QLineEdit(heating), "Edit6");
    // Tighter than the 40 characters allowed for this text in applySettingsForm, so text typed
    // here is not cut again on saving.
    Edit6->setMaxLength(4);
    kz::widgets::TextFieldGuard::install(Edit6);
    heatingColumn->addWidget(Edit6);
    page6->addWidget(heating);
    page6->addStretch(1);
}

void TEinst::FormCreate()
{
    const QSize screen = kz::services::screen().size();
    // Centred, then moved 50 pixels down. On a 1920 by 1080 screen the 560 by 470 window lands at
    // 680, 355.
    move(qRound((screen.width() - width()) / 2.0), qRound((screen.height() - height()) / 2.0) + 50);
    // The bar has no layout, so its buttons are placed by hand. With the window 560 wide and
    // buttons of 100 by 28, x is 280 and the left edges are 115, 220 and 325, which leaves gaps of
    // 5; the top is (44 - 28) / 2 = 8.
    const double x = width() / 2.0;
    const int top = (kButtonBarHeight - Button1->height()) / 2;
    Button1->move(qRound(x) - qRound(1.5 * Button1->width()) - 15, top);
    Button2->move(qRound(x) - qRound(Button2->width() / 2.0) - 10, top);
    Button3->move(qRound(x) + qRound(Button2->width() / 2.0) - 5, top);
}

TForm1 *TEinst::main() const
{
    // Gives null when no main window is registered or when it is of another type, so callers test
    // the result before using it.
    return dynamic_cast<TForm1 *>(kz::mainWindow());
}

// Reads the files afresh and sets every page from them. The order counts: the fit switch is
// handled before the quick-selection one, because its handler can change the option that the
// latter reads.
void TEinst::prepare()
{
    ShellState &st = shellState();
    st.DialogOpen = 1;
    kz::datafiles::opt_lesen();
    kz::datafiles::ReadBookSettings(m_bookSettings);
    kz::datafiles::ReadSupplierData(m_supplier);
    // A reference to the shared record, not a copy: what the handlers called further down store
    // there is seen through it at once.
    const kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {this}, .panels = {Panel1}, .readableText = true});

    RxSpinEdit1->setValue(o.tableRowHeight());
    Edit2->setText(o.currencyText());
    Edit3->setText(o.appointmentLabelWho());
    Edit4->setText(o.appointmentLabelWhere());
    Edit5->setText(o.appointmentLabelTitle());
    RxSpinEdit3->setValue(o.appointmentDaysAfter());
    {
        // Without the blocker, filling the field would count as an edit and resize the main
        // window's data screen.
        const QSignalBlocker quiet(RxSpinEdit2);
        RxSpinEdit2->setValue(o.dataScreenWidth());
    }
    // No blocker is needed, since only the arrow clicks of this field are connected.
    RxSpinEdit4->setValue(o.dataScreenHeight());
    Edit6->setText(m_supplier.heatingUnitText());
    CheckBox2->setChecked(o.negativeValuesInColour() == 1);
    CheckBox1->setChecked(o.appointmentNearnessColours() == 1);
    CheckBox7->setChecked(o.consumptionColumnInColour() == 1);
    CheckBox6->setChecked(o.waterWithWasteWater() == 1);
    check({{RadioButton1, 1}, {RadioButton2, 2}, {RadioButton3, 3}}, m_supplier.heatingOilUnit());
    check({{RadioButton8, 1}, {RadioButton6, 2}, {RadioButton7, 3}, {RadioButton9, 4}}, m_supplier.heatingUnit());
    // A stored mode other than 0 or 1 leaves both buttons unchecked. Saving then passes -1 on,
    // which keeps the mode and the captions as they are.
    check({{RadioButton4, 0}, {RadioButton5, 1}},
          o.phRecordingMode() == 0 || o.phRecordingMode() == 1 ? o.phRecordingMode() : -1);
    // The width stays locked until CheckBox8 is clicked. The blocker below keeps the fill from
    // being applied as a new width.
    RxSpinEdit5->setEnabled(false);
    {
        const QSignalBlocker quiet(RxSpinEdit5);
        RxSpinEdit5->setValue(o.toolButtonWidth());
    }
    CheckBox8->setChecked(false);

    TForm1 *form = main();
    if (o.fitDataScreen() == 1) {
        CheckBox4->setChecked(true);
        // Called by hand because setChecked does not emit clicked. The handler also ticks
        // CheckBox3 and stores the hidden quick selection, so the test after this block takes its
        // first branch.
        CheckBox4Click();
    } else {
        CheckBox4->setChecked(false);
        kz::datafiles::fileHelpers().Options.setFitDataScreen(0);
        if (form)
            form->setDataScreenFitted(false);
    }
    if (o.hideQuickSelect() == 1) {
        CheckBox3->setChecked(true);
        if (form)
            form->Panel5->hide();
    } else {
        CheckBox3->setChecked(false);
        // Panel5 returns only when the data screen is not fitted, as fitting hides it.
        if (form && o.fitDataScreen() == 0)
            form->Panel5->show();
    }
    {
        // A window last left on another page would otherwise report a page change here, and that
        // handler saves the options.
        const QSignalBlocker quiet(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    // With the page signal blocked, nothing else would remove a preview left over from the last
    // use.
    closePreview();
    const bool on = o.dataScreenOn() == 1;
    CheckBox5->setChecked(on);
    CheckBox3->setEnabled(on);
    CheckBox4->setEnabled(on);
    CheckBox5->setText(on ? QStringLiteral("Datenbildschirm ausschalten")
                          : QStringLiteral("Datenbildschirm einschalten"));
    Edit1->setText(o.startPictureFile());
}

// Collects the fields, applies them to the records, then writes the captions, book settings,
// options and supplier data one after another. A failed write is reported and the next one still
// runs; the window closes in either case.
void TEinst::Button1Click()
{
    SettingsForm form;
    form.currency = Edit2->text();
    form.tableRowHeight = wholeNumber(RxSpinEdit1);
    form.nearnessColours = CheckBox1->isChecked();
    form.negativeInColour = CheckBox2->isChecked();
    form.waterWithWasteWater = CheckBox6->isChecked();
    form.consumptionInColour = CheckBox7->isChecked();
    form.dataScreenWidth = wholeNumber(RxSpinEdit2);
    form.dataScreenHeight = wholeNumber(RxSpinEdit4);
    form.appointmentDaysAfter = wholeNumber(RxSpinEdit3);
    form.heatingOilUnit = checkedIndex({{RadioButton1, 1}, {RadioButton2, 2}, {RadioButton3, 3}});
    form.heatingUnit = checkedIndex({{RadioButton8, 1}, {RadioButton6, 2}, {RadioButton7, 3}, {RadioButton9, 4}});
    form.heatingUnitText = Edit6->text();
    form.labelWho = Edit3->text();
    form.labelWhere = Edit4->text();
    form.labelTitle = Edit5->text();
    // These two always carry a number. One of 0 or below is passed over by applySettingsForm, so
    // the stored size survives.
    form.startPictureWidth = RzSpinner1->Value();
    form.startPictureHeight = RzSpinner2->Value();
    // Written out instead of using checkedIndex, whose 0 for "none" would be taken as recording by
    // consumption.
    form.recordingMode = RadioButton4->isChecked() ? 0 : RadioButton5->isChecked() ? 1 : -1;
    form.startPictureFile = Edit1->text();
    applySettingsForm(kz::datafiles::fileHelpers().Options, m_supplier, form);
    // The sizes come from the record, not from the form: a field without a number has left the
    // earlier size there, and that is the one to show.
    if (TForm1 *main = this->main())
        main->setDataScreenSize(kz::datafiles::fileHelpers().Options.dataScreenWidth(),
                                kz::datafiles::fileHelpers().Options.dataScreenHeight());
    if (form.recordingMode >= 0)
        if (const auto written = storeRecordingModeCaptions(form.recordingMode); !written)
            kz::ui::error(written.error, {}, this);

    if (const auto written = kz::datafiles::WriteBookSettings(m_bookSettings); !written)
        kz::ui::error(written.error, {}, this);
    saveOptions(this);
    // Supplier data belongs to the active book, so without one there is nothing to write it to.
    if (!kz::datafiles::fileHelpers().ActiveBookName.isEmpty())
        if (const auto written = kz::datafiles::WriteSupplierData(m_supplier); !written)
            kz::ui::error(written.error, {}, this);
    // Closing comes before the refresh, so the preview is already gone when the main window reads
    // its data again.
    accept();
    if (MainWindowLink *link = kz::mainWindow())
        link->Dateieneinlesen();
}

void TEinst::Button2Click()
{
    // The main window is refreshed on this way out too, because several controls have already
    // acted on it or on the options.
    reject();
    if (MainWindowLink *link = kz::mainWindow())
        link->Dateieneinlesen();
}

void TEinst::Button3Click()
{
    kz::datafiles::openProgramHelp(kHelpContext, this);
}

void TEinst::Button4Click()
{
    // Two blanks fill the sign up to the three characters of the field.
    Edit2->setText(QStringLiteral("€  "));
}

void TEinst::Button6Click()
{
    if (!kz::ui::confirmYesNo(kResetQuestion, {}, this))
        return;
    // The record is set directly, so the width field is filled under a blocker. The main window
    // follows through the refresh at the end, after the save.
    kz::datafiles::fileHelpers().Options.setDataScreenHeight(500);
    kz::datafiles::fileHelpers().Options.setDataScreenWidth(850);
    {
        const QSignalBlocker quiet(RxSpinEdit2);
        RxSpinEdit2->setText(QStringLiteral("850"));
    }
    RxSpinEdit4->setText(QStringLiteral("500"));
    saveOptions(this);
    if (MainWindowLink *link = kz::mainWindow())
        link->Dateieneinlesen();
}

void TEinst::RxSpinEdit2Change()
{
    const auto width = wholeNumber(RxSpinEdit2);
    // A field that is empty in the middle of typing has no number; the last width then stays in
    // force.
    if (!width)
        return;
    kz::datafiles::fileHelpers().Options.setDataScreenWidth(*width);
    // The height is the panel's present one, so changing the width alone does not bring in a
    // height typed but not yet applied.
    if (TForm1 *form = main())
        form->setDataScreenSize(*width, form->Panel1->height());
}

void TEinst::RxSpinEdit4Step()
{
    const auto height = wholeNumber(RxSpinEdit4);
    if (!height)
        return;
    // Kept in memory and shown at once; a later save of the options writes it to disk.
    kz::datafiles::fileHelpers().Options.setDataScreenHeight(*height);
    if (TForm1 *form = main())
        form->setDataScreenSize(form->Panel1->width(), *height);
}

void TEinst::CheckBox5Click()
{
    TForm1 *form = main();
    // clicked arrives after the box has changed, so isChecked is the new state, here "switched
    // off".
    if (!CheckBox5->isChecked()) {
        // The quick selection and the fitting are parts of the data screen and cannot be switched
        // while it is off.
        CheckBox3->setEnabled(false);
        CheckBox4->setEnabled(false);
        CheckBox5->setText(QStringLiteral("Datenbildschirm einschalten"));
        kz::datafiles::fileHelpers().Options.setDataScreenOn(0);
        if (form)
            form->showDataScreen(false);
    } else {
        CheckBox5->setText(QStringLiteral("Datenbildschirm ausschalten"));
        CheckBox3->setEnabled(true);
        CheckBox4->setEnabled(true);
        // The read has to precede the setter: the other way round, the stored flag would replace
        // the one just set. It also replaces other changes that were only in memory.
        kz::datafiles::opt_lesen();
        kz::datafiles::fileHelpers().Options.setDataScreenOn(1);
        if (form) {
            if (!CheckBox4->isChecked())
                form->setDataScreenFitted(false);
            form->forgetDataScreen();
            form->showDataScreen(true);
        }
    }
    // Saved before it is read back, or the new flag would be lost.
    saveOptions(this);
    kz::datafiles::opt_lesen();
}

void TEinst::CheckBox3Click()
{
    TForm1 *form = main();
    // The panel is shown only while the data screen is switched on, so this box cannot bring back
    // one that is off.
    if (form && CheckBox5->isChecked())
        form->Panel1->show();
    const bool hide = CheckBox3->isChecked();
    kz::datafiles::fileHelpers().Options.setHideQuickSelect(hide ? 1 : 0);
    // The caption names what the next click will do, not the present state.
    CheckBox3->setText(hide ? QStringLiteral("Schnellauswahl im Datenbildschirm einblenden.")
                            : QStringLiteral("Schnellauswahl im Datenbildschirm ausblenden."));
    if (form) {
        form->Panel5->setVisible(!hide);
        // Fitted after Panel5 has been shown or hidden, so the columns are worked out for the new
        // arrangement.
        form->fitGridColumns();
    }
    saveOptions(this);
}

void TEinst::CheckBox4Click()
{
    TForm1 *form = main();
    if (CheckBox4->isChecked()) {
        kz::datafiles::fileHelpers().Options.setFitDataScreen(1);
        // Fitting forces the quick selection to be hidden. The box is ticked first because the
        // handler reads its state, and it is locked afterwards so that the two options cannot
        // part.
        CheckBox3->setChecked(true);
        CheckBox3Click();
        CheckBox3->setEnabled(false);
        CheckBox4->setText(QStringLiteral("Datenbildschirm nicht an Hauptbildschirm anpassen."));
        if (form)
            form->setDataScreenFitted(true);
        saveOptions(this);
    } else {
        kz::datafiles::fileHelpers().Options.setFitDataScreen(0);
        CheckBox4->setText(QStringLiteral("Datenbildschirm an Hauptbildschirm anpassen."));
        // CheckBox3 is unlocked but keeps its tick: the quick selection stays hidden until the
        // user unticks it.
        CheckBox3->setEnabled(true);
        if (form)
            form->setDataScreenFitted(false);
    }
}

void TEinst::CheckBox8Click()
{
    // Each click unlocks the field, whichever way the tick goes; prepare locks it again.
    RxSpinEdit5->setEnabled(true);
    // Text without a number counts as 0 and so leads to 70. A shown 85 is left alone, and no
    // change is signalled. When the value is replaced, the Change handler stores it and passes it
    // to the main window.
    const auto shown = wholeNumber(RxSpinEdit5).value_or(0);
    if (toolButtonWidthAfterSwitch(shown) != shown)
        RxSpinEdit5->setValue(toolButtonWidthAfterSwitch(shown));
}

void TEinst::RxSpinEdit5Change()
{
    const auto width = wholeNumber(RxSpinEdit5);
    if (!width)
        return;
    // Takes effect in the main window at once, while the file gets it with the next save.
    kz::datafiles::fileHelpers().Options.setToolButtonWidth(*width);
    if (TForm1 *form = main())
        form->setToolButtonWidth(*width);
}

void TEinst::closePreview()
{
    // Does nothing when no preview is open, so callers need not check.
    m_preview.reset();
}

// Expects the old preview to be closed already, as PageControl1Change does. It may change the
// stored picture folder, which that caller saves afterwards.
void TEinst::openPreview()
{
    kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
    if (o.startPictureWidth() > 0 && o.startPictureHeight() > 0)
        RzSpinner1->setValue(o.startPictureWidth());
    if (o.startPictureHeight() > 0)
        RzSpinner2->setValue(o.startPictureHeight());
    m_preview = std::make_unique<TSplash>();
    // Each side is chosen separately: a stored 800 by 0 gives a width of 800 and the preview's own
    // height.
    m_preview->resize(o.startPictureWidth() > 0 ? o.startPictureWidth() : m_preview->width(),
                      o.startPictureHeight() > 0 ? o.startPictureHeight() : m_preview->height());
    // A picture of that name in the data folder wins over the stored folder. isFile also turns
    // away a directory, so a path that names just a folder does not count.
    const QString inData = kz::datafiles::dataPath(o.startPictureFile());
    if (!inData.isEmpty() && QFileInfo(inData).isFile())
        o.setStartPictureFolder(kz::datafiles::fileHelpers().DataFolder);
    // Joined without a separator, so the stored folder has to end in a slash. The path is cut to
    // 240 characters.
    const QString file = (o.startPictureFolder() + o.startPictureFile()).left(240);
    // The name is tested first, because with an empty one the path would be the folder alone. When
    // loading fails, the preview object stays but is not shown.
    if (!o.startPictureFile().isEmpty() && m_preview->loadPicture(file)) {
        m_preview->Panel1->show();
        m_preview->show();
    } else {
        kz::ui::information(kNoPicture, {}, this);
    }
    // Brings this window back to the front of the preview just opened.
    raise();
}

// The preview lives only while "Startbild" is shown: leaving it for any
// page closes it.
void TEinst::PageControl1Change(int index)
{
    closePreview();
    // Compared by widget and not by number, so the tabs can be reordered without touching this.
    if (PageControl1->widget(index) == TabSheet3)
        openPreview();
    saveOptions(this);
}

void TEinst::RzSpinner1Step()
{
    // The preview exists only on the picture page. The new size reaches the options when
    // Button1Click collects the spinners.
    if (m_preview)
        m_preview->resize(RzSpinner1->Value(), m_preview->height());
}

void TEinst::RzSpinner2Step()
{
    if (m_preview)
        m_preview->resize(m_preview->width(), RzSpinner2->Value());
}

void TEinst::Button5Click()
{
    kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
    // Unlike the spinner steps, the reset writes the options immediately and saves them, so it
    // holds even if the window is then closed without saving.
    o.setStartPictureWidth(kDefaultPictureWidth);
    o.setStartPictureHeight(kDefaultPictureHeight);
    RzSpinner1->setValue(kDefaultPictureWidth);
    RzSpinner2->setValue(kDefaultPictureHeight);
    if (m_preview)
        m_preview->resize(kDefaultPictureWidth, kDefaultPictureHeight);
    saveOptions(this);
}

void TEinst::SpeedButton1Click()
{
    // Read again so that the chooser starts from the stored folder; changes held only in memory
    // are replaced by this.
    kz::datafiles::opt_lesen();
    kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
    const QString chosen = kz::ui::openFile(QStringLiteral("Startbild auswählen"), o.startPictureFolder(),
                                            QStringLiteral("Bilder (*.jpg *.jpeg *.bmp *.png)"), this);
    // A cancelled chooser returns an empty path. The record and the preview then stay as they are,
    // and the field shows the stored name again.
    if (!chosen.isEmpty()) {
        const QFileInfo info(chosen);
        o.setStartPictureFile(info.fileName());
        // The path is kept in two parts: "C:/Bilder/haus.jpg" gives "haus.jpg" and "C:/Bilder/".
        // absolutePath leaves out the final slash, which the later joining needs.
        o.setStartPictureFolder(info.absolutePath() + u'/');
    }
    Edit1->setText(o.startPictureFile());
    if (m_preview && !chosen.isEmpty())
        m_preview->loadPicture(o.startPictureFolder() + o.startPictureFile());
    saveOptions(this);
}

void TEinst::SpeedButton5Click()
{
    // Clears just the field. The options keep the picture until Button1Click stores the empty
    // name.
    Edit1->clear();
}

// Every way of closing: the preview goes with the window.
void TEinst::done(int result)
{
    // accept and reject both pass through here. The preview was created without a parent, so it
    // would otherwise stay on the screen after this window closes.
    closePreview();
    QDialog::done(result);
}

} // namespace kz::shell
