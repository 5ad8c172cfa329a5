// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace kz::widgets {

// Number field of the data windows. Away from the focus it shows its value in
// the display format (",0.00;-,0.00" style) and nothing for zero; while focused
// the plain number ("1234,5") is edited. Typing takes digits, one decimal
// comma with at most DecimalPlaces digits behind it, a leading minus and blanks.
// The program reads and writes it as text or value; both hold the value
// rounded to DecimalPlaces.
//
// QLineEdit::text() is what the field shows; use Text() for its number.
// Use the members of this class to set text and length limit: the base
// class's setText and setMaxLength would bypass the formatting.
class TCurrencyEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget *parent = nullptr);

    // The plain number text of the value ("1234,5", "-12", "" for zero); also
    // while the user types, so it always converts.
    QString Text() const;
    // Text(), but a number left unfinished in the field (a lone "-" or ","
    // or "-,") as it stands, so a save can refuse it instead of storing 0.
    QString EnteredText() const;
    // Takes a German number text, thousands points allowed ("1.234,56", "12,5",
    // blanks removed); an empty text is zero. A text that is no number leaves
    // the field as it was and returns false.
    bool setText(const QString &text);

    double Value() const;
    void setValue(double value);

    // FormatFloat pattern; empty shows the value with thousands points and
    // DecimalPlaces places.
    QString DisplayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format);
    int DecimalPlaces() const { return m_decimals; }
    void setDecimalPlaces(int places);
    // Zero shown as an empty field (on unless a window turns it off).
    bool ZeroEmpty() const { return m_zeroEmpty; }
    void setZeroEmpty(bool on);
    // Longest plain text the user may type; 0: no limit.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);

signals:
    // Every change of Text(): typed or set by the program.
    void Change();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void present(bool editing);
    void typed();
    void announce();

    double m_value = 0.0;
    QString m_displayFormat;
    int m_decimals = 2;
    bool m_zeroEmpty = true;
    int m_maxLength = 0;
    bool m_editing = false;
    QString m_lastText;
};

} // namespace kz::widgets
