// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/windows/period_window.h"
#include "datafiles/program_help.h"

#include "datafiles/file_helpers.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"
#include "platform/main_window_link.h"
#include "platform/services.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/spin_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace kz::calculation {

using kz::widgets::TRxSpinEdit;
using kz::widgets::TRzDateTimeEdit;

namespace {

// The heights must add up to the client height: 44 for the book, twice 72 for months and years, 77
// for the day group and 44 for the buttons make 309. The button bar is placed from the bottom edge
// and the rest from the top, so a change to one height has to be carried into kClientHeight.
constexpr int kClientWidth = 338;
constexpr int kClientHeight = 309;
constexpr int kBookPanelHeight = 44;
constexpr int kChoicePanelHeight = 72;
constexpr int kGroupHeight = 77;
constexpr int kButtonBarHeight = 44;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 28;
constexpr int kFieldHeight = 24;
constexpr int kFieldLeft = 100;
constexpr int kSecondFieldLeft = 226;
constexpr int kScreenHelpContext = 500;
constexpr int kPrinterHelpContext = 800;

// Spans the full client width, so the caller picks only the vertical band. Child positions are
// relative to the frame and start again at 0 in each panel.
QFrame *panel(QWidget *parent, const char *name, int top, int height)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(0, top, kClientWidth, height);
    return frame;
}

// The widget belongs to its Qt parent, which deletes it; the window's members are plain pointers
// without ownership.
template <typename Widget> Widget *control(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    auto *box = control<QCheckBox>(parent, name, QRect(left, top, 130, 22));
    box->setText(caption);
    return box;
}

QLabel *label(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *text = control<QLabel>(parent, name, geometry);
    text->setText(caption);
    return text;
}

QComboBox *monthList(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *list = control<QComboBox>(parent, name, geometry);
    list->addItems(de::monthNames());
    // Qt shows ten entries by default; twelve let the whole year drop down without scrolling.
    list->setMaxVisibleItems(12);
    return list;
}

// Leaves the bounds open; prepare sets them from the years of each opening.
TRxSpinEdit *yearField(QWidget *parent, const char *name, int left, int top)
{
    auto *field = control<TRxSpinEdit>(parent, name, QRect(left, top, 90, kFieldHeight));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

// A year field's text for the check: what the field reads (inside its bounds),
// or empty when the user emptied it.
QString yearText(const TRxSpinEdit *field)
{
    return field->Text().trimmed().isEmpty() ? QString() : QString::number(field->AsInteger());
}

// A year being typed is taken once it is a number; an emptied field is told
// about only when "Berechnen" needs it.
void takeYear(const TRxSpinEdit *field, std::int32_t &year)
{
    const QString text = field->Text();
    if (text.trimmed().isEmpty())
        return;
    // Text that does not parse leaves the year taken last in place.
    if (const std::optional<qint64> typed = de::parseInteger(text))
        year = std::int32_t(*typed);
}

void setYearBounds(TRxSpinEdit *field, int firstYear, int lastYear, int value)
{
    // The bounds go in before the value. The window is reused, so a value set first would meet the
    // bounds of the previous opening.
    field->setMinValue(firstYear);
    field->setMaxValue(lastYear);
    field->setValue(value);
}

} // namespace

TForm5::TForm5(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Daten berechnen"));
    // Only the system menu in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    buildBookPanel();
    buildMonthPanel();
    buildYearPanel();
    buildDayGroup();
    buildButtonBar();
    // The size must be fixed before FormCreate, which centres the window and places the buttons
    // from width() and height().
    setFixedSize(kClientWidth, kClientHeight);

    // toggled also fires when code changes a box, not just on a click. prepare relies on that to
    // untick the boxes through boxChanged, while showBoxes has to shut it out with m_showing.
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm5::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm5::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm5::CheckBox3Click);
    connect(CheckBox4, &QCheckBox::toggled, this, &TForm5::CheckBox4Click);
    connect(CheckBox5, &QCheckBox::toggled, this, &TForm5::CheckBox5Click);
    // activated comes only from a choice by the user. Setting an index in prepare or boxChanged
    // therefore does not write MonthFrom or MonthTo.
    connect(ComboBox3, &QComboBox::activated, this, &TForm5::ComboBox3Click);
    connect(ComboBox4, &QComboBox::activated, this, &TForm5::ComboBox4Click);
    connect(RxSpinEdit1, &TRxSpinEdit::Change, this, &TForm5::RxSpinEdit1Change);
    connect(RxSpinEdit2, &TRxSpinEdit::Change, this, &TForm5::RxSpinEdit2Change);
    connect(RxSpinEdit3, &TRxSpinEdit::Change, this, &TForm5::RxSpinEdit3Change);
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
    FormCreate();
    showBoxes();
}

void TForm5::buildBookPanel()
{
    Panel5 = panel(this, "Panel5", 0, kBookPanelHeight);
    Label3 = label(Panel5, "Label3", QStringLiteral("Energiebuch"), QRect(12, 13, 84, 18));
    Edit1 = control<QLineEdit>(Panel5, "Edit1", QRect(kFieldLeft, 10, 226, kFieldHeight));
    QFont bold = Edit1->font();
    bold.setBold(true);
    Edit1->setFont(bold);
    Edit1->setReadOnly(true);
}

void TForm5::buildMonthPanel()
{
    Panel2 = panel(this, "Panel2", kBookPanelHeight, kChoicePanelHeight);
    CheckBox2 = checkBox(Panel2, "CheckBox2", QStringLiteral("Monat"), 12, 10);
    ComboBox2 = monthList(Panel2, "ComboBox2", QRect(kFieldLeft, 9, 110, kFieldHeight));
    CheckBox3 = checkBox(Panel2, "CheckBox3", QStringLiteral("Monat von"), 12, 41);
    // The default width of 130 would reach from 12 to 142 and into the list that starts at 100;
    // with 86 the box ends at 98. The two year boxes are narrowed for the same reason.
    CheckBox3->resize(86, 22);
    ComboBox3 = monthList(Panel2, "ComboBox3", QRect(kFieldLeft, 40, 100, kFieldHeight));
    Label1 = label(Panel2, "Label1", QStringLiteral("bis"), QRect(206, 43, 18, 18));
    ComboBox4 = monthList(Panel2, "ComboBox4", QRect(kSecondFieldLeft, 40, 100, kFieldHeight));
}

void TForm5::buildYearPanel()
{
    Panel3 = panel(this, "Panel3", kBookPanelHeight + kChoicePanelHeight, kChoicePanelHeight);
    CheckBox4 = checkBox(Panel3, "CheckBox4", QStringLiteral("Jahr"), 12, 10);
    CheckBox4->resize(86, 22);
    RxSpinEdit1 = yearField(Panel3, "RxSpinEdit1", kFieldLeft, 9);
    CheckBox5 = checkBox(Panel3, "CheckBox5", QStringLiteral("Jahr von"), 12, 41);
    CheckBox5->resize(86, 22);
    RxSpinEdit2 = yearField(Panel3, "RxSpinEdit2", kFieldLeft, 40);
    Label2 = label(Panel3, "Label2", QStringLiteral("bis"), QRect(206, 43, 18, 18));
    RxSpinEdit3 = yearField(Panel3, "RxSpinEdit3", kSecondFieldLeft, 40);
}

void TForm5::buildDayGroup()
{
    // The day group follows the three panels above it: 44 + 2 * 72 gives 188. The box itself runs
    // from 190 to 261 and so stays 4 pixels clear of the button bar, which begins at 265.
    const int top = kBookPanelHeight + 2 * kChoicePanelHeight;
    GroupBox1 = control<QGroupBox>(this, "GroupBox1", QRect(6, top + 2, kClientWidth - 12, kGroupHeight - 6));
    GroupBox1->setTitle(QStringLiteral("Tag genaue Berechnung"));
    QPalette maroon = GroupBox1->palette();
    maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
    GroupBox1->setPalette(maroon);
    CheckBox1 = checkBox(GroupBox1, "CheckBox1", QStringLiteral("Zeitraum berechnen"), 10, 18);
    CheckBox1->resize(160, 22);
    Label4 = label(GroupBox1, "Label4", QStringLiteral("von "), QRect(10, 46, 28, 18));
    RzDateTimeEdit1 = control<TRzDateTimeEdit>(GroupBox1, "RzDateTimeEdit1", QRect(40, 43, 118, kFieldHeight));
    Label5 = label(GroupBox1, "Label5", QStringLiteral("bis "), QRect(170, 46, 24, 18));
    RzDateTimeEdit2 = control<TRzDateTimeEdit>(GroupBox1, "RzDateTimeEdit2", QRect(196, 43, 118, kFieldHeight));
    // Only the first field's calendar offers "Tagesdatum" and "Löschen".
    RzDateTimeEdit2->setShowCalendarButtons(false);
}

void TForm5::buildButtonBar()
{
    Panel1 = panel(this, "Panel1", kClientHeight - kButtonBarHeight, kButtonBarHeight);
    const auto button = [this](const char *name, const QString &caption) {
        // The buttons all start at the left edge; FormCreate spreads them out.
        auto *b = control<QPushButton>(Panel1, name, QRect(0, 0, kButtonWidth, kButtonHeight));
        b->setText(caption);
        b->setAutoDefault(false); // Enter in a field must not calculate
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Berechnen"));
    Button2 = button("Button2", QStringLiteral("Beenden"));
    Button3 = button("Button3", QStringLiteral("Hilfe"));
}

void TForm5::FormCreate()
{
    const QSize screen = kz::services::screen().size();
    // Centred, then 50 pixels lower: on a 1920 x 1080 screen the window lands at x = 791 and y =
    // 385 + 50 = 435.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2 + 50);
    const int m = width() / 2;
    const int top = (kButtonBarHeight - kButtonHeight) / 2;
    // With a width of 338, m is 169 and the buttons start at 19, 114 and 209. Each is 90 wide,
    // which leaves gaps of 5 pixels; the offsets -15, -10 and -5 belong together.
    Button1->move(m - int(Button1->width() * 1.5) - 15, top);
    Button2->move(m - Button2->width() / 2 - 10, top);
    Button3->move(m + Button2->width() / 2 - 5, top);
}

void TForm5::prepare(const PeriodOpening &opening)
{
    CalculationState &state = calculationState();
    state.SelectionMode = 0;
    state.CalcOutput = opening.output;
    setWindowTitle(opening.caption);
    Edit1->setText(opening.bookText);

    // Each ticked box that is cleared here passes through boxChanged, so m_boxes follows the
    // widgets. Clearing them with m_showing set would leave the old ticks in m_boxes, and
    // showBoxes would bring them back.
    for (QCheckBox *box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5})
        box->setChecked(false);
    ComboBox2->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    // The month range starts out at its widest, from the first entry of the list to the twelfth.
    ComboBox4->setCurrentIndex(11);

    const PeriodDefaults &d = opening.defaults;
    // The single year and the end of the range start at the last year, the beginning of the range
    // at the first. For a book from 2019 to 2024 the fields read 2024, and 2019 to 2024.
    setYearBounds(RxSpinEdit1, d.firstYear, d.lastYear, d.lastYear);
    setYearBounds(RxSpinEdit2, d.firstYear, d.lastYear, d.firstYear);
    setYearBounds(RxSpinEdit3, d.firstYear, d.lastYear, d.lastYear);
    RzDateTimeEdit1->setDate(d.firstDay);
    RzDateTimeEdit2->setDate(d.lastDay);
    // QDate gives 0 days for an invalid date, so without a last day the earlier value is kept. A
    // last day in February 2024 gives 29, whichever day it is.
    if (d.lastDay.isValid())
        state.DayExactRange.EndDaysInMonth = d.lastDay.daysInMonth();
    // If no box was ticked before, no toggled signal has fired, so the enabled states are brought
    // up to date here.
    showBoxes();
}

int TForm5::openWindow(const PeriodOpening &opening)
{
    // The window is kept between openings, so it must be reset before it is shown, or the previous
    // choice would reappear.
    prepare(opening);
    if (MainWindowLink *main = kz::mainWindow())
        return main->showDialog(*this, DialogMode::Modal);
    return kz::ui::execModal(*this);
}

// Takes the ticks from m_boxes and the rest as displayed text. Disabled controls are read as well;
// which values count is left to choosePeriod.
PeriodChoice TForm5::currentChoice() const
{
    PeriodChoice c;
    c.boxes = m_boxes.states();
    c.month = ComboBox2->currentText();
    c.monthFrom = ComboBox3->currentText();
    c.monthTo = ComboBox4->currentText();
    c.year = yearText(RxSpinEdit1);
    c.yearFrom = yearText(RxSpinEdit2);
    c.yearTo = yearText(RxSpinEdit3);
    c.firstDay = RzDateTimeEdit1->Text();
    c.lastDay = RzDateTimeEdit2->Text();
    return c;
}

QCheckBox *TForm5::boxWidget(PeriodBox box) const
{
    const std::array<QCheckBox *, 5> widgets = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5};
    // Relies on PeriodBox counting from 1 in the order of CheckBox1 to CheckBox5: Zeitraum gives
    // index 0, JahrVon index 4. Reordering the enumerators without this array would tick the wrong
    // boxes.
    return widgets[std::size_t(box) - 1];
}

void TForm5::CheckBox1Click()
{
    boxChanged(PeriodBox::Zeitraum);
}

void TForm5::CheckBox2Click()
{
    boxChanged(PeriodBox::Monat);
}

void TForm5::CheckBox3Click()
{
    boxChanged(PeriodBox::MonatVon);
}

void TForm5::CheckBox4Click()
{
    boxChanged(PeriodBox::Jahr);
}

void TForm5::CheckBox5Click()
{
    boxChanged(PeriodBox::JahrVon);
}

void TForm5::boxChanged(PeriodBox box)
{
    // showBoxes sets the boxes itself and each change fires toggled again; without this exit the
    // rule would be fed its own result and call itself.
    if (m_showing)
        return;
    // The rule may change other boxes too, so the widgets are not trusted after this call:
    // showBoxes writes the whole result back.
    const PeriodBoxes::Change change = m_boxes.setChecked(box, boxWidget(box)->isChecked());
    if (change.resetLastMonth)
        ComboBox4->setCurrentIndex(11);
    showBoxes();
    ButtonCheck();
}

void TForm5::showBoxes()
{
    m_showing = true;
    for (PeriodBox box : kPeriodBoxes)
        boxWidget(box)->setChecked(m_boxes.checked(box));
    m_showing = false;

    // The enabled states come from the rule object alone, so a control cannot stay enabled for a
    // box that the rule has just cleared.
    const PeriodControls c = m_boxes.controls();
    ComboBox2->setEnabled(c.monthList);
    ComboBox3->setEnabled(c.monthRange);
    ComboBox4->setEnabled(c.monthRange);
    RxSpinEdit1->setEnabled(c.yearField);
    RxSpinEdit2->setEnabled(c.yearRange);
    RxSpinEdit3->setEnabled(c.yearRange);
    // The casts give labels and date fields one common pointer type, which the braced list needs.
    for (QWidget *part : {static_cast<QWidget *>(Label4), static_cast<QWidget *>(Label5),
                          static_cast<QWidget *>(RzDateTimeEdit1), static_cast<QWidget *>(RzDateTimeEdit2)})
        part->setEnabled(c.dateParts);
    Button1->setEnabled(c.calculate);
}

void TForm5::ButtonCheck()
{
    if (const std::optional<PeriodMode> mode = m_boxes.impliedMode())
        calculationState().SelectionMode = std::int32_t(*mode);
}

void TForm5::ComboBox3Click()
{
    // A result of 0 counts as no month and leaves MonthFrom as it was.
    if (const int month = de::monthNumber(ComboBox3->currentText()))
        calculationState().MonthFrom = month;
}

void TForm5::ComboBox4Click()
{
    if (const int month = de::monthNumber(ComboBox4->currentText()))
        calculationState().MonthTo = month;
}

void TForm5::RxSpinEdit1Change()
{
    takeYear(RxSpinEdit1, calculationState().EnteredYear);
}

void TForm5::RxSpinEdit2Change()
{
    // Shares EnteredYear with the single-year field, so the field edited last wins; the end of the
    // range has EnteredYearTo to itself. Button1Click passes on the fields' own texts through
    // currentChoice.
    takeYear(RxSpinEdit2, calculationState().EnteredYear);
}

void TForm5::RxSpinEdit3Change()
{
    takeYear(RxSpinEdit3, calculationState().EnteredYearTo);
}

void TForm5::Button1Click()
{
    CalculationState &state = calculationState();
    // Comes before the choice is checked, because choosePeriod is handed ActiveAccount from this
    // state.
    takeActiveMedium(state);
    const ChoiceResult result = choosePeriod(currentChoice(), state.ActiveAccount);
    // Whatever the choice, the status bar names the book and account it was made for.
    if (MainWindowLink *main = kz::mainWindow()) {
        const kz::datafiles::FileHelpersState &fh = kz::datafiles::fileHelpers();
        main->showStatusTexts(QStringLiteral(" Aktive Datendatei:  ") + fh.ActiveBookName,
                              QStringLiteral(" Aktives Energiekonto:  ") + fh.ActiveMedium);
    }
    if (!result.ok()) {
        // A refused choice always beeps; a message follows only where the check supplies one.
        QApplication::beep();
        if (!result.message.isEmpty())
            kz::ui::information(result.message, {}, this);
        return; // the dialog stays open with everything the user chose
    }
    // The state must be written before the period is handed on: the result window takes just the
    // medium from the request and calculates from the state. In the other order it would show the
    // previous period.
    applySelection(*result.selection, state);
    dispatchPeriod({*result.selection, kz::datafiles::fileHelpers().ActiveMedium, state.CalcOutput});
    // Closes only after the output has run, so a result window is already filled when the dialog
    // goes away.
    accept();
}

void TForm5::Button2Click()
{
    reject();
}

void TForm5::Button3Click()
{
    const OutputTarget output = calculationState().CalcOutput;
    // Only screen and printer have a help topic here; for another target the button does nothing.
    if (output != OutputTarget::Screen && output != OutputTarget::Printer)
        return;
    kz::datafiles::openProgramHelp(output == OutputTarget::Printer ? kPrinterHelpContext : kScreenHelpContext, this);
}

void TForm5::FormCloseQuery()
{
    if (MainWindowLink *main = kz::mainWindow())
        main->restoreView();
}

// accept, reject, Esc and the close button of the title bar all end in done, so this one override
// restores the main window's view on each way out. It does so before QDialog hides the dialog.
void TForm5::done(int result)
{
    FormCloseQuery();
    QDialog::done(result);
}

} // namespace kz::calculation
