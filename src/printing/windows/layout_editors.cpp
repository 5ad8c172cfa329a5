// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/layout_editors.h"

#include "datafiles/program_help.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/services.h"
#include "platform/widgets/toggle_switch.h"
#include "printing/windows/printer_settings_window.h"
#include "printing/windows/printing_state.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace kz::printing {

namespace {

// Builds the windows in which the columns, offsets and paper direction of a print layout are
// edited, for books, water books and general costs. The shared base class lays out the controls
// from positions given by each derived constructor. Edits go to a LayoutEditorModel, and fill()
// writes the model's values back into the controls, so the model holds the state and the controls
// only show it. While m_filling is set, the row, offset and water mode handlers ignore their
// signals. openFor has to run before each showing, because it makes a new model and loads it.
constexpr int kHelpContext = 860;
constexpr int kButtonPanelHeight = 46;
constexpr int kStatusLineHeight = 36; // two lines

// The length of these lists sets the number of rows that buildWindow makes: eleven for the book
// and water editors, ten for the general costs.
const QList<int> kBookRowTops{25, 49, 73, 97, 122, 146, 170, 195, 219, 243, 268};
const QList<int> kCostRowTops{25, 49, 73, 97, 121, 145, 169, 194, 217, 241};

QLabel *label(QWidget *parent, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    // Gives the label its real height at once; buildWindow reads that height back when it
    // stretches the notes across the window.
    l->adjustSize();
    return l;
}

} // namespace

// The model made here has no medium and is not loaded. It only ensures that model() has an object
// behind it before the first openFor.
LayoutEditorBase::LayoutEditorBase(LayoutEditorKind kind, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_model(std::make_unique<LayoutEditorModel>(kind, QString(), false))
{
}

LayoutEditorBase::~LayoutEditorBase() = default;

void LayoutEditorBase::buildWindow(int width, int upperHeight, const QList<int> &rowTops, int dataX, int switchesY,
                                   int notesY, const QString &firstNote, int printerX, int printerWidth, int printerY,
                                   int radioY, int radioQuerX, int radioHochX)
{
    // The notes stand on one line each, whatever the font.
    width = std::max(width, fontMetrics().horizontalAdvance(firstNote) + 24);
    // `upperHeight` covers Panel1 alone. The button panel and the status line are added here, so a
    // caller that starts from a height including the buttons must subtract kButtonPanelHeight
    // first.
    setFixedSize(width, upperHeight + kButtonPanelHeight + kStatusLineHeight);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, width, upperHeight);
    Panel1->setFrameShape(QFrame::StyledPanel);
    label(Panel1, QStringLiteral("Nr."), 8, 8);
    label(Panel1, QStringLiteral("Bezeichnung"), 96, 8);
    label(Panel1, QStringLiteral("Überschr."), 279, 8);
    label(Panel1, QStringLiteral("Daten"), dataX, 8);
    for (int i = 0; i < rowTops.size(); ++i) {
        const int row = i + 1;
        const int y = rowTops[i];
        auto *n = new QLineEdit(QString::number(row), Panel1);
        // The case of the name changes after the eighth row: row 8 is "N8", row 9 is "n9". A
        // lookup by object name has to match this.
        n->setObjectName(row <= 8 ? QStringLiteral("N%1").arg(row) : QStringLiteral("n%1").arg(row));
        n->setGeometry(18, y, 24, 21);
        n->setReadOnly(true);
        // The number fields are read-only and serve as stops for the arrow keys, which eventFilter
        // handles.
        n->installEventFilter(this);
        N.append(n);
        auto *c = new QComboBox(Panel1);
        c->setObjectName(QStringLiteral("C%1").arg(row));
        c->setGeometry(48, y, 225, 21);
        c->setMaxVisibleItems(11);
        // `activated` is emitted for a choice by the user, not for setCurrentIndex, so filling the
        // list does not count as a pick. `row` is captured by value and counts from 1.
        connect(c, &QComboBox::activated, this, [this, row] { pickRow(row); });
        C.append(c);
        const auto offsetField = [&](int x, bool heading) {
            auto *e = new QLineEdit(Panel1);
            e->setGeometry(x, y, 50, 21);
            e->setAlignment(Qt::AlignRight);
            // Emitted on Enter and on loss of focus, even if nothing was typed; offsetEdited sorts
            // out the unchanged case.
            connect(e, &QLineEdit::editingFinished, this, [this, row, heading] { offsetEdited(row, heading); });
            return e;
        };
        Headers.append(offsetField(279, true));
        Offsets.append(offsetField(dataX, false));
    }
    // The spin fields keep the numbering of the book editor: data 1-11, headings 12-22;
    // the cost editor numbers its headings first.
    const bool costs = m_kind == LayoutEditorKind::GeneralCosts;
    // With eleven rows, row 1 gets RxSpinEdit1 for data and RxSpinEdit12 for the heading. With the
    // ten cost rows it is RxSpinEdit1 for the heading and RxSpinEdit11 for data, ending at 20.
    for (int i = 0; i < rowTops.size(); ++i) {
        const int n = int(rowTops.size());
        Headers[i]->setObjectName(QStringLiteral("RxSpinEdit%1").arg(costs ? i + 1 : i + 1 + n));
        Offsets[i]->setObjectName(QStringLiteral("RxSpinEdit%1").arg(costs ? i + 1 + n : i + 1));
    }
    ToggleSwitch2 = new kz::widgets::TToggleSwitch(Panel1);
    ToggleSwitch2->setObjectName(QStringLiteral("ToggleSwitch2"));
    ToggleSwitch2->setStateCaptions(QStringLiteral("Felder"), QStringLiteral("Felder"));
    ToggleSwitch2->move(110, switchesY);
    ToggleSwitch2->resize(ToggleSwitch2->sizeHint());
    ToggleSwitch1 = new kz::widgets::TToggleSwitch(Panel1);
    ToggleSwitch1->setObjectName(QStringLiteral("ToggleSwitch1"));
    ToggleSwitch1->setStateCaptions(QStringLiteral("Abstände"), QStringLiteral("Abstände"));
    ToggleSwitch1->move(290, switchesY);
    ToggleSwitch1->resize(ToggleSwitch1->sizeHint());
    for (const QString &note : {firstNote, QStringLiteral("sondern nur über die Auswahlfelder.")}) {
        QLabel *l = label(Panel1, note, 0, notesY);
        // Stretched to the full width, since a label only as wide as its text would have nothing
        // to centre in.
        l->setGeometry(0, notesY, width, l->height());
        l->setAlignment(Qt::AlignHCenter);
        notesY += 19;
    }
    Button5 = new QPushButton(QStringLiteral("Druckereinstellung aufrufen"), Panel1);
    Button5->setObjectName(QStringLiteral("Button5"));
    // The button grows if its text needs more than the planned width, and is then centred instead
    // of placed at printerX. With a window of 399, a plan of 153 and a need of 180, x becomes (399
    // - 180) / 2 = 109.
    const int printerFit = std::max(printerWidth, Button5->sizeHint().width());
    Button5->setGeometry(printerFit > printerWidth ? (width - printerFit) / 2 : printerX, printerY, printerFit, 25);
    connect(Button5, &QPushButton::clicked, this, &LayoutEditorBase::Button5Click);
    RadioButton1 = new QRadioButton(QStringLiteral("Druckrichtung Quer"), Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->move(radioQuerX, radioY);
    RadioButton1->adjustSize();
    RadioButton2 = new QRadioButton(QStringLiteral("Druckrichtung Hoch"), Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->move(radioHochX, radioY);
    RadioButton2->adjustSize();
    // `clicked` is not emitted by setChecked, so fill() can show the stored direction without
    // writing it to the model again.
    connect(RadioButton1, &QRadioButton::clicked, this, &LayoutEditorBase::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &LayoutEditorBase::RadioButton2Click);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, upperHeight, width, kButtonPanelHeight);
    const auto button = [this](const char *name, const QString &text, void (LayoutEditorBase::*slot)()) {
        auto *b = new QPushButton(text, Panel2);
        b->setObjectName(QString::fromLatin1(name));
        b->resize(80, 30);
        // Push buttons in a QDialog are auto-default; without this, Enter in an offset field could
        // press one of these four.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Speichern"), &LayoutEditorBase::Button1Click);
    Button2 = button("Button2", QStringLiteral("Beenden"), &LayoutEditorBase::Button2Click);
    Button3 = button("Button3", QStringLiteral("Hilfe"), &LayoutEditorBase::Button3Click);
    Button4 = button("Button4", QStringLiteral("Grundeinst."), &LayoutEditorBase::Button4Click);
    // Positions run from the middle because the width may have grown with the font. For 399, m is
    // 199 and the buttons start at 24, 109, 194 and 279, each 80 wide with gaps of 5.
    const int m = width / 2;
    const int top = (kButtonPanelHeight - 30) / 2;
    Button1->move(m - (2 * 80 + 15), top);
    Button2->move(m - (80 + 10), top);
    Button3->move(m - 5, top);
    Button4->move(m + 80, top);
    // Under the buttons: what the last reset set.
    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setGeometry(8, upperHeight + kButtonPanelHeight, width - 16, kStatusLineHeight);
    StatusLine->setFrameShape(QFrame::NoFrame);
    StatusLine->setWordWrap(true);
}

bool LayoutEditorBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // The cast gives null for an object that is not a line edit, and N holds no null, so
        // anything but a number field yields -1 and passes through.
        const int row = int(N.indexOf(qobject_cast<QLineEdit *>(watched)));
        if (row >= 0) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Down) {
                // Moves along the tab order, and returning true keeps the key from the field. Up
                // in the first row is not taken and goes to the base class.
                focusNextChild();
                return true;
            }
            if (key == Qt::Key_Up && row > 0) {
                focusPreviousChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LayoutEditorBase::openFor(const QString &medium, bool live)
{
    // A new model for each opening: edits not saved and callbacks set on the previous one are
    // dropped, so a caller sets `redraw` after this function.
    m_model = std::make_unique<LayoutEditorModel>(m_kind, medium, live);
    // In place before load(), so that a message raised while loading can be shown.
    m_model->tell = [this](const QString &text) { kz::ui::warning(text, {}, this); };
    m_filling = true;
    ToggleSwitch1->setState(kz::widgets::TToggleSwitch::SwitchState::Off);
    ToggleSwitch2->setState(kz::widgets::TToggleSwitch::SwitchState::Off);
    m_filling = false;
    StatusLine->clear();
    m_model->load();
    fill();
    const QSize screen = kz::services::screen().size();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2 + 30);
}

void LayoutEditorBase::fill()
{
    m_filling = true;
    const QStringList &choices = model().choices();
    for (int i = 0; i < C.size(); ++i) {
        const int row = i + 1;
        QComboBox *c = C[i];
        c->clear();
        c->addItems(choices);
        // A stored label the list does not offer is shown as it stands.
        const QString text = model().label(row);
        // Without the extra entry findText would return -1 and the box would be blank although the
        // layout holds a label. The entry lasts until the next fill(), which clears the list.
        if (!choices.contains(text))
            c->addItem(text);
        c->setCurrentIndex(c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        Headers[i]->setText(QString::number(model().headerOffset(row)));
        Offsets[i]->setText(QString::number(model().dataOffset(row)));
        N[i]->setText(QString::number(row));
    }
    // Values other than 0 and 1 check neither button, so the buttons stay as they were.
    const std::int32_t o = model().orientation();
    if (o == 0)
        RadioButton2->setChecked(true);
    else if (o == 1)
        RadioButton1->setChecked(true);
    m_filling = false;
}

void LayoutEditorBase::pickRow(int row)
{
    if (m_filling)
        return;
    model().pick(row, C[row - 1]->currentText());
}

void LayoutEditorBase::offsetEdited(int row, bool heading)
{
    if (m_filling)
        return;
    QLineEdit *field = (heading ? Headers : Offsets)[row - 1];
    const std::int32_t current = heading ? model().headerOffset(row) : model().dataOffset(row);
    // Compared as text against the stored number: leaving "12" untouched ends here, while "012"
    // goes on to the model and is rewritten below.
    if (field->text() == QString::number(current))
        return;
    // The field may be left again while the message is up: one answer is enough.
    m_filling = true;
    model().setOffset(row, heading, field->text());
    // Shows what the model holds after the call, so text it did not take over does not stay in the
    // field.
    field->setText(QString::number(heading ? model().headerOffset(row) : model().dataOffset(row)));
    m_filling = false;
}

void LayoutEditorBase::Button1Click()
{
    model().save();
}

void LayoutEditorBase::Button2Click()
{
    model().finish();
    PrintingState &st = printingState();
    // Books and water books clear the flag; for the general costs the value 2 set by
    // printGeneralCosts is left standing.
    if (model().kind() != LayoutEditorKind::GeneralCosts)
        st.LayoutRerender = 0;
    accept();
    if (MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
}

void LayoutEditorBase::Button3Click()
{
    kz::datafiles::openProgramHelp(kHelpContext, this);
}

void LayoutEditorBase::Button4Click()
{
    // The fields switch goes first and the offsets switch second, the reverse of their numbers.
    // reset() changes only the model, hence the fill() that follows.
    StatusLine->setText(model().reset(ToggleSwitch2->IsOn(), ToggleSwitch1->IsOn()));
    fill();
    // The book editors start the next reset from scratch; the cost editor keeps the switches.
    if (model().kind() == LayoutEditorKind::Book) {
        m_filling = true;
        ToggleSwitch2->setState(kz::widgets::TToggleSwitch::SwitchState::Off);
        ToggleSwitch1->setState(kz::widgets::TToggleSwitch::SwitchState::Off);
        m_filling = false;
    }
}

void LayoutEditorBase::Button5Click()
{
    TForm15 &settings = printerSettingsWindow();
    settings.openWindow();
    // Book and water layouts share the settings block of PrintConfiguredBook.
    settings.showBlockOfPrintKind(model().kind() == LayoutEditorKind::GeneralCosts ? PrintGeneralCosts
                                                                                    : PrintConfiguredBook);
}

void LayoutEditorBase::RadioButton1Click()
{
    // 1 is landscape and 0 portrait, the same coding that fill() and applyLayoutOrientation read.
    model().setOrientation(1);
}

void LayoutEditorBase::RadioButton2Click()
{
    model().setOrientation(0);
}

// ---- the three editors ------------------------------------------------------

Tk_druck::Tk_druck(QWidget *parent) : LayoutEditorBase(LayoutEditorKind::Book, parent)
{
    setObjectName(QStringLiteral("k_druck"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // 483 is the height with the button panel: 437 goes in as the upper part, and with 46 and 36
    // added the window is 519 high.
    buildWindow(399, 483 - kButtonPanelHeight, kBookRowTops, 335, 300, 337,
                QStringLiteral("Die Texte der Felder dürfen nicht Manuell geändert werden,"), 119, 153, 375, 410, 40,
                209);
}

void Tk_druck::openFor(const QString &medium, bool live)
{
    setWindowTitle(QStringLiteral("Kolvanderigdruck ") + medium + QStringLiteral(" konfigurieren."));
    LayoutEditorBase::openFor(medium, live);
}

Tk_druck_w::Tk_druck_w(QWidget *parent) : LayoutEditorBase(LayoutEditorKind::Water, parent)
{
    setObjectName(QStringLiteral("k_druck_w"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The upper part is 520 here, 83 more than in the book editor, which makes room below the
    // radio buttons for the waste-water label and the three mode switches.
    buildWindow(399, 566 - kButtonPanelHeight, kBookRowTops, 335, 300, 337,
                QStringLiteral("Die Texte der Felder dürfen nicht Manuell geändert werden,"), 119, 153, 375, 411, 53,
                222);
    Label1 = label(Panel1, QString(), 121, 445);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    const auto modeSwitch = [this](const char *name, const QString &caption, int captionX, int x) {
        label(Panel1, caption, captionX, 468 + 4);
        auto *sw = new kz::widgets::TToggleSwitch(Panel1);
        sw->setObjectName(QString::fromLatin1(name));
        // The switches carry no text of their own; the label above each one names its mode.
        sw->setStateCaptions(QString(), QString());
        sw->move(x, 468 + 23);
        sw->resize(sw->sizeHint());
        return sw;
    };
    ToggleSwitch3 = modeSwitch("ToggleSwitch3", QStringLiteral("Wasser"), 51, 41);
    ToggleSwitch4 = modeSwitch("ToggleSwitch4", QStringLiteral("Abwasser"), 168, 163);
    ToggleSwitch5 = modeSwitch("ToggleSwitch5", QStringLiteral("Gemischt"), 283, 277);
    connect(ToggleSwitch3, &kz::widgets::TToggleSwitch::Click, this, &Tk_druck_w::ToggleSwitch3Click);
    connect(ToggleSwitch4, &kz::widgets::TToggleSwitch::Click, this, &Tk_druck_w::ToggleSwitch4Click);
    connect(ToggleSwitch5, &kz::widgets::TToggleSwitch::Click, this, &Tk_druck_w::ToggleSwitch5Click);
}

void Tk_druck_w::openFor(const QString &, bool live)
{
    // The medium passed in is ignored, as this editor serves water alone. showMode() comes second
    // because it reads the mode from the model that openFor has just made and loaded.
    LayoutEditorBase::openFor(QStringLiteral("Wasser"), live);
    showMode();
}

void Tk_druck_w::showMode()
{
    // Keeps a Click raised by the setChecked calls from reaching modeClicked as if the user had
    // switched. With mode 2, ToggleSwitch4 ends on and the other two off.
    m_filling = true;
    const std::int32_t mode = model().waterMode();
    ToggleSwitch3->setChecked(mode == 1);
    ToggleSwitch4->setChecked(mode == 2);
    ToggleSwitch5->setChecked(mode == 3);
    const bool waste = model().wasteWaterModes();
    ToggleSwitch4->setEnabled(waste);
    ToggleSwitch5->setEnabled(waste);
    Label1->setText(waste ? QStringLiteral("Abwasser eingeschaltet.") : QStringLiteral("Abwasser ausgeschaltet."));
    Label1->adjustSize();
    setWindowTitle(waterEditorCaption(mode));
    m_filling = false;
}

void Tk_druck_w::modeClicked(std::int32_t mode, kz::widgets::TToggleSwitch *sw)
{
    if (m_filling)
        return;
    model().switchWaterMode(mode, sw->IsOn());
    // The model decides which mode results, so the switches are set from it again, including the
    // one just clicked. fill() then shows the rows that belong to that mode.
    showMode();
    fill();
}

void Tk_druck_w::ToggleSwitch3Click()
{
    modeClicked(1, ToggleSwitch3);
}

void Tk_druck_w::ToggleSwitch4Click()
{
    modeClicked(2, ToggleSwitch4);
}

void Tk_druck_w::ToggleSwitch5Click()
{
    modeClicked(3, ToggleSwitch5);
}

Ta_druck::Ta_druck(QWidget *parent) : LayoutEditorBase(LayoutEditorKind::GeneralCosts, parent)
{
    setObjectName(QStringLiteral("a_druck"));
    // No close box: the editor is left through "Beenden", which writes the file.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Allgemeindruck konfigurieren"));
    // Here 400 is already the upper part without the buttons, so nothing is subtracted and the
    // window is 482 high.
    buildWindow(398, 400, kCostRowTops, 338, 270, 300,
                QStringLiteral("Die Texte der Felder Bezeichnung dürfen nicht Manuell geändert werden,"), 72, 233, 340,
                370, 55, 223);
}

void Ta_druck::openFor(const QString &, bool live)
{
    LayoutEditorBase::openFor(QString(), live);
    // From the preview every change is saved and drawn at once.
    Button1->setEnabled(!live);
}

} // namespace kz::printing
