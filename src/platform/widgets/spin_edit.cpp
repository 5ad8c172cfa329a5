// SPDX-License-Identifier: GPL-3.0-or-later
#include "spin_edit.h"

#include "platform/field_text.h"
#include "text_guard.h"

#include "platform/german_format.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace kz::widgets {

// Turns typed text, steps and program values into one bounded number and shows it with the set
// number of places. number() reads the text and falls back to m_last when it is blank or
// unreadable; setNumber() clamps, rounds, stores m_last and writes the text. Stepping, leaving the
// field and changing the places all run number() and then setNumber(), and the subclasses turn
// steps into their own signals. The constructor writes the first text before connecting
// textChanged, so creating a field emits no Change.
SpinField::SpinField(QWidget *parent) : QAbstractSpinBox(parent)
{
    lineEdit()->setText(textOf(0.0));
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinField::Change);
}

// Wide enough for the widest number of the bounds, as a user expects to read it.
QSize SpinField::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    // With both bounds 0 the width of "0000" counts alone. Otherwise both bounds are measured,
    // since a minus sign can make the minimum the wider text, as with -100 and 50.
    const bool unbounded = m_min == 0.0 && m_max == 0.0;
    int text = metrics.horizontalAdvance(QStringLiteral("0000"));
    for (const double bound : {m_min, m_max})
        if (!unbounded)
            text = std::max(text, metrics.horizontalAdvance(textOf(bound)));
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QSize contents(text + metrics.horizontalAdvance(QLatin1Char(' ')) + 4, lineEdit()->sizeHint().height());
    // The style adds the frame and the buttons around the text area.
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, contents, this);
}

QSize SpinField::minimumSizeHint() const
{
    return sizeHint();
}

QString SpinField::Text() const
{
    return lineEdit()->text();
}

bool SpinField::setText(const QString &text)
{
    // m_last is left alone here, so number() still gives the last value for the emptied field and
    // leaving it brings that value back.
    if (text.trimmed().isEmpty()) {
        lineEdit()->setText(QString());
        return true;
    }
    const auto value = fieldtext::readNumber(text);
    if (!value)
        return false;
    setNumber(*value);
    return true;
}

double SpinField::number() const
{
    const QString text = Text();
    const auto typed = text.trimmed().isEmpty() ? std::nullopt : fieldtext::readNumber(text);
    // m_last is clamped again on reading, because the bounds may have changed since it was stored.
    return fieldtext::clampToBounds(typed.value_or(m_last), m_min, m_max);
}

void SpinField::setNumber(double value)
{
    // NaN and infinity become 0 before the clamp, so with bounds 1 to 10 the field ends up at 1.
    if (!std::isfinite(value))
        value = 0.0;
    value = fieldtext::clampToBounds(value, m_min, m_max);
    // m_last takes the rounded value and so agrees with the shown text: with 0 places, 2.5 is
    // stored and shown as 3.
    m_last = m_places == 0 ? std::round(value) : de::roundHalfAway(value, m_places);
    const QString text = textOf(m_last);
    // QLineEdit::setText moves the cursor and clears the undo history, so equal text is not
    // written again.
    if (text != Text())
        lineEdit()->setText(text);
}

void SpinField::setBounds(double minimum, double maximum)
{
    // The shown text is not clamped here: windows set the two bounds one after
    // the other, and an interim pair would cut the value. Reading clamps.
    m_min = minimum;
    m_max = maximum;
}

void SpinField::setPlaces(int places)
{
    m_places = std::clamp(places, 0, 15);
    // An emptied field stays empty; any other text is shown anew, so going from 2 places to 0
    // turns 2,50 into 3.
    if (!Text().trimmed().isEmpty())
        setNumber(number());
}

void SpinField::stepBy(int steps)
{
    // The sum is clamped, so 9 plus a step of 5 stops at a maximum of 10. stepped() runs even when
    // the number did not move.
    setNumber(number() + steps * m_step);
    stepped(steps);
}

QValidator::State SpinField::validate(QString &input, int &) const
{
    // The bounds decide only whether negative numbers may be typed. They are not enforced per key,
    // because the 1 of 15 would already fail a minimum of 10.
    const bool negatives = fieldtext::unbounded(m_min, m_max) || m_min < 0.0;
    return checkTyping(input, [this, negatives](const QString &text) {
        return fieldtext::numberTypingAllowed(text, m_places, negatives) ? QValidator::Acceptable : QValidator::Invalid;
    });
}

void SpinField::fixup(QString &) const {}

QAbstractSpinBox::StepEnabled SpinField::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    // Without this case the comparisons below would run against 0 and 0 and block both buttons at
    // the value 0.
    if (fieldtext::unbounded(m_min, m_max))
        return StepUpEnabled | StepDownEnabled;
    const double value = number();
    StepEnabled enabled = StepNone;
    if (value < m_max)
        enabled |= StepUpEnabled;
    if (value > m_min)
        enabled |= StepDownEnabled;
    return enabled;
}

void SpinField::focusOutEvent(QFocusEvent *event)
{
    QAbstractSpinBox::focusOutEvent(event);
    // A popup such as the context menu borrows the focus for a moment, so half-typed text must
    // survive it.
    if (event->reason() != Qt::PopupFocusReason)
        commit();
}

QString SpinField::textOf(double value) const
{
    if (m_places == 0)
        return QString::number(qint64(std::llround(value)));
    return de::formatFixed(value, m_places);
}

void SpinField::commit()
{
    setNumber(number());
}

int TRxSpinEdit::AsInteger() const
{
    // Rounds instead of cutting: 2.5 gives 3 and -2.5 gives -3.
    return int(std::llround(Value()));
}

void TRxSpinEdit::stepped(int steps)
{
    if (steps > 0)
        emit TopClick();
    else if (steps < 0)
        emit BottomClick();
}

TRzSpinner::TRzSpinner(QWidget *parent) : SpinField(parent)
{
    setAlignment(Qt::AlignCenter);
}

int TRzSpinner::Value() const
{
    return int(std::llround(number()));
}

void TRzSpinner::stepped(int steps)
{
    if (steps > 0)
        emit Incremented();
    else if (steps < 0)
        emit Decremented();
}

} // namespace kz::widgets
