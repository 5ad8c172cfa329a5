// SPDX-License-Identifier: GPL-3.0-or-later
#include "currency_edit.h"

#include "platform/field_text.h"
#include "text_guard.h"

#include "platform/german_format.h"

#include <QFocusEvent>
#include <algorithm>
#include <cmath>

namespace kz::widgets {

// Number field that keeps its number in m_value and derives each shown text from it. Typing passes
// the validator and reaches typed(), which reads the number back; the program's setters change the
// value or its format and call present() to rewrite the field. m_editing chooses between the plain
// text and the display format and follows the focus. Changes of the number or its rounding end in
// announce(), which compares texts.
TCurrencyEdit::TCurrencyEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new FieldValidator(
        [this](const QString &text) {
            if (m_maxLength > 0 && text.size() > m_maxLength)
                return QValidator::Invalid;
            return fieldtext::numberTypingAllowed(text, m_decimals) ? QValidator::Acceptable : QValidator::Invalid;
        },
        this));
    // textEdited comes from user edits only, so the setText in present() does not loop back into
    // typed().
    connect(this, &QLineEdit::textEdited, this, &TCurrencyEdit::typed);
    present(false);
}

QString TCurrencyEdit::Text() const
{
    return fieldtext::plainNumber(m_value, m_decimals, m_zeroEmpty);
}

QString TCurrencyEdit::EnteredText() const
{
    QString shown = QLineEdit::text();
    // Blanks may be typed anywhere, so "- ," counts as "-," too.
    shown.remove(u' ');
    if (shown == u"-" || shown == u"," || shown == u"-,")
        return shown;
    return Text();
}

bool TCurrencyEdit::setText(const QString &text)
{
    const auto value = fieldtext::readNumber(text);
    if (!value)
        return false;
    setValue(*value);
    return true;
}

double TCurrencyEdit::Value() const
{
    // m_value itself stays unrounded: 1.236 reads as 1.24 with two places and as 1.236 again after
    // setDecimalPlaces(3).
    return de::roundHalfAway(m_value, m_decimals);
}

void TCurrencyEdit::setValue(double value)
{
    m_value = std::isfinite(value) ? value : 0.0;
    present(m_editing);
    announce();
}

void TCurrencyEdit::setDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    present(m_editing);
}

void TCurrencyEdit::setDecimalPlaces(int places)
{
    m_decimals = std::clamp(places, 0, 15);
    present(m_editing);
    announce();
}

void TCurrencyEdit::setZeroEmpty(bool on)
{
    m_zeroEmpty = on;
    present(m_editing);
    announce();
}

void TCurrencyEdit::setMaxLength(int length)
{
    m_maxLength = std::max(length, 0);
}

void TCurrencyEdit::focusInEvent(QFocusEvent *event)
{
    // Coming back from the field's own context menu keeps what is being typed.
    if (!m_editing)
        present(true);
    QLineEdit::focusInEvent(event);
}

void TCurrencyEdit::focusOutEvent(QFocusEvent *event)
{
    // The base class goes first, so slots on editingFinished still see the typed text before
    // present() replaces it.
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        present(false);
}

void TCurrencyEdit::present(bool editing)
{
    m_editing = editing;
    // Zero is judged after rounding: 0.004 with two places counts as zero and leaves the field
    // empty if m_zeroEmpty is set.
    const double value = Value();
    QString shown;
    if (editing)
        shown = Text();
    else if (value != 0.0 || !m_zeroEmpty)
        shown =
            m_displayFormat.isEmpty() ? de::formatNumber(value, m_decimals) : de::formatFloat(m_displayFormat, value);
    if (shown != QLineEdit::text())
        QLineEdit::setText(shown);
}

void TCurrencyEdit::typed()
{
    // The typing rule lets only number texts through, so this always reads.
    m_value = fieldtext::readNumber(QLineEdit::text()).value_or(m_value);
    announce();
}

void TCurrencyEdit::announce()
{
    // With two places, a step from 1.23 to 1.231 leaves Text() alike and sends nothing.
    if (fieldtext::takeIfChanged(m_lastText, Text()))
        emit Change();
}

} // namespace kz::widgets
