// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/allg/windows/popup_window.h"

#include "companions/allg/popup_program.h"
#include "companions/allg/windows/settings_window.h"
#include "companions/windows/label_look.h"
#include "platform/qt/style_apply.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/stored_colour.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>

namespace kz::allg {

using kz::companions::setLabelFont;
using kz::companions::setTextColour;

namespace {

// Shows the due appointments one at a time in a single window. After construction Daten_setzen
// applies the stored style, fonts and colours, then showAppointment and naechsten_abwarten are
// called in turn for each record. The wait runs a local event loop, which continueWait ends
// through ContinueFlag and the continued signal. The "Nächster" button, closing the window and the
// settings window go that way. Options, style name and flags live in allgState(), so the settings
// window and the calling loop see the same values.
constexpr int kClientWidth = 331;
constexpr int kClientHeight = 365;
constexpr int kButtonWidth = 75;

QLabel *centredLine(QWidget *parent, const QString &text, int y, int height)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(0, y, kClientWidth, height);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *valuePanel(QWidget *parent, int y)
{
    auto *panel = new QLabel(parent);
    // Centred by integer division: (331 - 297) / 2 leaves 17 pixels on both sides.
    panel->setGeometry((kClientWidth - 297) / 2, y, 297, 23);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    return panel;
}

} // namespace

Tanzeigen::Tanzeigen(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("anzeigen"));
    setFixedSize(kClientWidth, kClientHeight);
    Label1 = centredLine(this, QStringLiteral("Kolvanderig-Zentrix"), 4, 42);
    Label2 = centredLine(this, QStringLiteral("Fristenhut"), 44, 32);
    // Addresses of the members, not their values, so that the loop can assign the new labels to
    // the members themselves.
    QLabel **captions[] = {&Label3, &Label4, &Label5, &Label6};
    QLabel **values[] = {&Panel3, &Panel5, &Panel7, &Panel10};
    for (int i = 0; i < 4; ++i) {
        // Rows start at 80, 140, 200 and 260. The last value panel spans 290 to 313 and so ends
        // above the buttons, which begin at 365 - 45 + 8 = 328.
        const int top = 80 + 60 * i;
        *captions[i] = centredLine(this, QString(), top + 4, 24);
        *values[i] = valuePanel(this, top + 30);
    }
    const int m = kClientWidth / 2;
    constexpr int y = kClientHeight - 45 + 8;
    auto button = [this](const QString &caption, int x) {
        auto *b = new QPushButton(caption, this);
        b->setGeometry(x, y, kButtonWidth, 28);
        b->setAutoDefault(false);
        return b;
    };
    // With m = 165 the four buttons start at x = 0, 80, 160 and 240; at 75 wide this leaves 5
    // pixels between neighbours.
    Button1 = button(QStringLiteral("Nächster"), m - 2 * kButtonWidth - 15);
    Button2 = button(QStringLiteral("Ändern"), m - kButtonWidth - 10);
    Button4 = button(QStringLiteral("Style/Schrift"), m - 5);
    Button3 = button(QStringLiteral("Beenden"), m + kButtonWidth);
    connect(Button1, &QPushButton::clicked, this, &Tanzeigen::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tanzeigen::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tanzeigen::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tanzeigen::Button4Click);
    const QSize screen = kz::services::screen().size();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

Tanzeigen::~Tanzeigen() = default;

void Tanzeigen::Daten_setzen()
{
    // In any other state of the style file the current style and the window state stay as they
    // are.
    if (readStyle() == kz::styles::StyleFileState::Read) {
        kz::styles::applyStyle(allgState().StyleName);
        setWindowState(Qt::WindowNoState);
    }
    // Must come before the fonts and colours, which are both taken from PopupOptions.
    opt_lesen();
    // The first title line is 5 points larger here; the settings window passes 0 after a font
    // change.
    applyFonts(5);
    applyColours();
    const QSize screen = kz::services::screen().size();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void Tanzeigen::applyFonts(int firstTitleExtra)
{
    const PopupOptionsRecord &options = allgState().PopupOptions;
    const QString family = options.fontName();
    const PopupFontSizes sizes = popupFontSizes(options, firstTitleExtra);
    setLabelFont(Label1, family, sizes.firstTitle);
    setLabelFont(Label2, family, sizes.title);
    for (QLabel *caption : {Label3, Label4, Label5, Label6})
        setLabelFont(caption, family, sizes.text, true);
    for (QLabel *value : {Panel3, Panel5, Panel7, Panel10})
        setLabelFont(value, family, sizes.text);
}

void Tanzeigen::applyColours()
{
    const PopupOptionsRecord &options = allgState().PopupOptions;
    for (QLabel *title : {Label1, Label2})
        setTextColour(title, options.titleColour());
    for (QLabel *caption : {Label3, Label4, Label5, Label6})
        setTextColour(caption, options.captionColour());
    for (QLabel *value : {Panel3, Panel5, Panel7, Panel10})
        setTextColour(value, options.valueColour());
}

void Tanzeigen::showAppointment(const kz::datafiles::AppointmentRecord &record)
{
    const PopupTexts texts = popupTexts(record, allgState().TodayDate);
    setWindowTitle(texts.caption);
    QLabel *captions[] = {Label3, Label4, Label5, Label6};
    QLabel *values[] = {Panel3, Panel5, Panel7, Panel10};
    // Texts and labels are matched by position alone, so both arrays must keep the order of
    // popupTexts.
    for (int i = 0; i < 4; ++i) {
        captions[i]->setText(texts.captions[i]);
        values[i]->setText(texts.values[i]);
    }
}

std::function<void(Tanzeigen &)> &Tanzeigen::waitScript()
{
    // Empty until someone assigns to it, which selects the real wait; one script serves all
    // windows of the class.
    static std::function<void(Tanzeigen &)> script;
    return script;
}

void Tanzeigen::continueWait()
{
    // The flag is set before the signal because a signal sent while no loop runs is lost; the next
    // wait then finds the flag and returns at once.
    allgState().ContinueFlag = 1;
    emit continued();
}

void Tanzeigen::naechsten_abwarten()
{
    if (waitScript()) {
        waitScript()(*this);
    } else if (allgState().ContinueFlag != 1) {
        QEventLoop loop;
        // The loop is the receiver, so the connection disappears with it and cannot pile up from
        // one appointment to the next.
        connect(this, &Tanzeigen::continued, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Used up here in each case, or the next appointment would be passed over without a wait.
    allgState().ContinueFlag = 0;
}

void Tanzeigen::Button1Click()
{
    continueWait();
}

void Tanzeigen::Button2Click()
{
    const StartOutcome outcome = startMainProgram();
    // A successful start does not end the wait: the pop-up stays on the same appointment.
    if (!outcome.started)
        kz::ui::error(outcome.message, {}, this);
}

void Tanzeigen::Button3Click()
{
    close();
}

void Tanzeigen::Button4Click()
{
    // The pop-up is the parent and so owns the window; the list is there for closeEvent.
    auto *window = new TForm15(this);
    settingsWindows << window;
    window->open();
}

void Tanzeigen::closeEvent(QCloseEvent *event)
{
    // The close box ends the program as "Beenden" does.
    for (TForm15 *w : settingsWindows)
        w->close();
    // The loop over the appointments tests this after the wait returns; continueWait alone would
    // only bring up the next appointment.
    allgState().EndRequested = true;
    event->accept();
    continueWait();
}

} // namespace kz::allg
