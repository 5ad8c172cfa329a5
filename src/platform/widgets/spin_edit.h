// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractSpinBox>

namespace kz::widgets {

// The spin field both spin controls are made of: a number text with up and
// down buttons. Minimum and maximum both 0 mean no bounds. The text may be
// emptied while the user types; on leaving the field an empty or unreadable
// text returns to the last value, and a value out of bounds is brought inside.
class SpinField : public QAbstractSpinBox
{
    Q_OBJECT
public:
    explicit SpinField(QWidget *parent = nullptr);

    QString Text() const;
    // A number text ("12", "-3", "2,5") is brought inside the bounds and shown
    // with the field's places; an empty text empties the field; anything else
    // leaves the field as it was and returns false.
    bool setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

signals:
    // Every change of the text, typed, stepped or set by the program.
    void Change();

protected:
    double number() const;
    void setNumber(double value);
    void setBounds(double minimum, double maximum);
    void setStep(double step) { m_step = step; }
    void setPlaces(int places);
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    double step() const { return m_step; }
    int places() const { return m_places; }

    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent *event) override;
    // Up (steps > 0) or down after a step by button, key or wheel.
    virtual void stepped(int steps) = 0;

private:
    QString textOf(double value) const;
    void commit();

    double m_min = 0.0;
    double m_max = 0.0;
    double m_step = 1.0;
    int m_places = 0;
    double m_last = 0.0;
};

// Spin field of the data and settings windows (year, font size, offsets, ...),
// whole numbers unless DecimalPlaces is set.
class TRxSpinEdit : public SpinField
{
    Q_OBJECT
public:
    explicit TRxSpinEdit(QWidget *parent = nullptr) : SpinField(parent) {}

    double MinValue() const { return minimum(); }
    void setMinValue(double value) { setBounds(value, maximum()); }
    double MaxValue() const { return maximum(); }
    void setMaxValue(double value) { setBounds(minimum(), value); }
    double Value() const { return number(); }
    void setValue(double value) { setNumber(value); }
    int AsInteger() const;
    double Increment() const { return step(); }
    void setIncrement(double value) { setStep(value); }
    int DecimalPlaces() const { return places(); }
    void setDecimalPlaces(int value) { setPlaces(value); }

signals:
    void TopClick();
    void BottomClick();

protected:
    void stepped(int steps) override;
};

// Small whole-number spinner (the start-picture size of the settings window).
class TRzSpinner : public SpinField
{
    Q_OBJECT
public:
    explicit TRzSpinner(QWidget *parent = nullptr);

    int Min() const { return int(minimum()); }
    void setMin(int value) { setBounds(value, maximum()); }
    int Max() const { return int(maximum()); }
    void setMax(int value) { setBounds(minimum(), value); }
    int Value() const;
    void setValue(int value) { setNumber(value); }
    int Increment() const { return int(step()); }
    void setIncrement(int value) { setStep(value); }

signals:
    void Incremented();
    void Decremented();

protected:
    void stepped(int steps) override;
};

} // namespace kz::widgets
