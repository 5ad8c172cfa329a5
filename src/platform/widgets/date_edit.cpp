// SPDX-License-Identifier: GPL-3.0-or-later
#include "date_edit.h"

#include "platform/field_text.h"
#include "text_guard.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kz::widgets {
namespace {

// Date field that keeps its last accepted text in m_text while the line edit may hold an
// unfinished one. Accepted input, whether typed, set by the program or picked in the calendar,
// ends in take(), which sets both texts and announces the change. Leaving the field, Return and
// opening the calendar run commit(), which normalises the typed text or falls back to m_text. The
// calendar popup is built at its first opening and then reused.
constexpr int kDateLength = 10;

// A popup closes on Escape like a menu does.
class CalendarFrame : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // close() only hides the frame, so the next opening finds it still built.
        if (event->key() == Qt::Key_Escape)
            close();
        else
            QFrame::keyPressEvent(event);
    }
};

// A small calendar sheet for the drop-down button, in the field's colours.
QIcon calendarIcon(const QPalette &palette)
{
    QPixmap sheet(16, 16);
    sheet.fill(Qt::transparent);
    QPainter paint(&sheet);
    const QColor ink = palette.color(QPalette::Text);
    paint.setPen(ink);
    paint.setBrush(palette.color(QPalette::Base));
    // The outline's pen adds one pixel to the given width, so the 13 wide frame and the 14 wide
    // band below both span x 1 to 14.
    paint.drawRect(1, 2, 13, 12);
    paint.fillRect(1, 2, 14, 3, palette.color(QPalette::Highlight));
    // Twelve day marks of 2 by 1 pixels at x 3, 6, 9, 12 and y 7, 9, 11.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            paint.fillRect(3 + col * 3, 7 + row * 2, 2, 1, ink);
    return QIcon(sheet);
}

QString refusedMessage(const QString &typed)
{
    return QStringLiteral("\n  \"%1\" ist kein gültiges Datum.  \n").arg(typed);
}

} // namespace

TRzDateTimeEdit::TRzDateTimeEdit(QWidget *parent) : QLineEdit(parent)
{
    // Unfinished dates count as Acceptable, not Intermediate: QLineEdit holds back editingFinished
    // for input that is not acceptable, and commit() would then never see a broken date.
    setValidator(new FieldValidator(
        [](const QString &text) {
            return text.size() <= kDateLength && fieldtext::dateTypingAllowed(text) ? QValidator::Acceptable
                                                                                    : QValidator::Invalid;
        },
        this));
    QAction *drop = addAction(calendarIcon(palette()), QLineEdit::TrailingPosition);
    drop->setToolTip(QStringLiteral("Kalender"));
    connect(drop, &QAction::triggered, this, &TRzDateTimeEdit::showCalendar);
    connect(this, &QLineEdit::textEdited, this, &TRzDateTimeEdit::announce);
    // Also sent on Return, and not while the calendar of this field is open.
    connect(this, &QLineEdit::editingFinished, this, [this] { commit(true); });
}

QString TRzDateTimeEdit::Text() const
{
    const QString shown = QLineEdit::text();
    if (shown.trimmed().isEmpty())
        return {};
    // An unfinished text reads as m_text, so a valid typed date that is broken again by further
    // typing brings the old date back, and announce() reports that as a change too.
    return fieldtext::normalDate(shown).value_or(m_text);
}

bool TRzDateTimeEdit::setText(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        take(QString());
        return true;
    }
    const auto date = fieldtext::normalDate(text);
    if (!date)
        return false;
    take(*date);
    return true;
}

QDate TRzDateTimeEdit::Date() const
{
    return de::parseDate(Text()).value_or(QDate());
}

void TRzDateTimeEdit::setDate(const QDate &date)
{
    take(date.isValid() ? de::formatDate(date) : QString());
}

void TRzDateTimeEdit::setShowCalendarButtons(bool on)
{
    m_calendarButtons = on;
    // Before the first opening there are no buttons to switch; buildPopup() applies the flag
    // later.
    if (m_popup) {
        m_todayButton->setVisible(on);
        m_clearButton->setVisible(on);
    }
}

void TRzDateTimeEdit::take(const QString &text)
{
    // Both texts must be in place before announce(), because Text() reads the shown text first and
    // falls back to m_text. Leaving an equal text alone spares the cursor position.
    m_text = text;
    if (QLineEdit::text() != text)
        QLineEdit::setText(text);
    announce();
}

void TRzDateTimeEdit::commit(bool tell)
{
    // Copied now, as take() overwrites the field and the message still has to quote what was
    // typed.
    const QString typed = QLineEdit::text();
    if (typed.trimmed().isEmpty()) {
        take(QString());
        return;
    }
    // "1.2.2024" passes here and is shown and stored as "01.02.2024".
    if (const auto date = fieldtext::normalDate(typed)) {
        take(*date);
        return;
    }
    // Restored before the message appears, so the focus change it causes finds a valid or empty
    // text and does not report the same input twice.
    take(m_text);
    if (!tell)
        return;
    // Told after the focus has settled, not from inside its change.
    QMetaObject::invokeMethod(
        this, [this, typed] { ui::information(refusedMessage(typed), {}, this); }, Qt::QueuedConnection);
}

void TRzDateTimeEdit::announce()
{
    if (fieldtext::takeIfChanged(m_lastText, Text()))
        emit Change();
}

void TRzDateTimeEdit::keyPressEvent(QKeyEvent *event)
{
    // Modifiers are compared exactly, so Shift+F4 or Alt+Shift+Down stay with the line edit.
    const bool altDown = event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier;
    if (altDown || (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TRzDateTimeEdit::buildPopup()
{
    // The field is the parent and destroys the popup with itself; Qt::Popup still makes it a
    // window of its own.
    auto *frame = new CalendarFrame(this, Qt::Popup);
    frame->setObjectName(QStringLiteral("calendarPopup"));
    frame->setFrameShape(QFrame::StyledPanel);
    m_calendar = new QCalendarWidget(frame);
    m_calendar->setLocale(QLocale(QLocale::German, QLocale::Germany));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Wide enough for every weekday heading ("Mo." .. "So.") in the field's font.
    m_calendar->setMinimumWidth(m_calendar->fontMetrics().horizontalAdvance(QStringLiteral("Mo.")) * 7 + 80);
    m_todayButton = new QPushButton(QStringLiteral("Tagesdatum"), frame);
    m_clearButton = new QPushButton(QStringLiteral("Löschen"), frame);
    // With auto default off, the filter of pressFocusedButtonsOnEnter, where installed, handles
    // Enter on these buttons.
    m_todayButton->setAutoDefault(false);
    m_clearButton->setAutoDefault(false);
    m_todayButton->setVisible(m_calendarButtons);
    m_clearButton->setVisible(m_calendarButtons);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_todayButton);
    buttons->addStretch();
    buttons->addWidget(m_clearButton);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_calendar);
    layout->addLayout(buttons);

    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate date) {
        setDate(date);
        closeCalendar();
    });
    // Enter or a double click arrives as activated. If clicked came first for the same date,
    // setting it again changes nothing and sends no second Change.
    connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate date) {
        setDate(date);
        closeCalendar();
    });
    connect(m_todayButton, &QPushButton::clicked, this, [this] {
        setDate(clock::today());
        closeCalendar();
    });
    connect(m_clearButton, &QPushButton::clicked, this, [this] {
        setDate(QDate());
        closeCalendar();
    });
    m_popup = frame;
}

void TRzDateTimeEdit::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    // A date typed so far counts; a broken one gives way to the calendar.
    commit(false);
    if (!m_popup)
        buildPopup();
    const QDate shown = Date();
    // An empty field opens on today, but stays empty until a date is chosen: setSelectedDate sends
    // neither clicked nor activated.
    m_calendar->setSelectedDate(shown.isValid() ? shown : clock::today());
    // The size must be settled before the placement below reads height and width; the buttons may
    // have been shown or hidden since the last opening.
    m_popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *display = screen()) {
        // Below the field if there is room, else above it. With the screen's bottom at 1039, a
        // field at y 1000 of height 24 and a popup of height 220, 1024 + 220 is too low, so the
        // popup goes to 1000 - 220 = 780.
        const QRect room = display->availableGeometry();
        if (at.y() + m_popup->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        // The inner max keeps the upper bound from falling below the lower one when the popup is
        // wider than the screen; std::clamp is undefined for crossed bounds.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - m_popup->width())));
    }
    m_popup->move(at);
    m_popup->show();
    // The popup reason keeps the field from sending editingFinished as it loses the focus.
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void TRzDateTimeEdit::closeCalendar()
{
    if (m_popup)
        m_popup->hide();
    setFocus(Qt::PopupFocusReason);
}

} // namespace kz::widgets
