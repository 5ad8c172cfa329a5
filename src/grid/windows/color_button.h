// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <QPushButton>
#include <functional>

class QPainter;

namespace kz::grid {

// Colour values as the program stores them: red + 256 * green + 65536 * blue.
// A negative value (high byte FF, or 80 in older texts) names a system colour
// by its index in the low byte; it is turned into RGB only when drawn.
inline constexpr qint32 systemColour(int index)
{
    return qint32(0xFF000000u | quint32(index & 0xFF));
}
inline constexpr qint32 kColourNone = 0x1FFFFFFF; // nothing drawn
inline constexpr qint32 kSysWindow = systemColour(5);
inline constexpr qint32 kSysWindowFrame = systemColour(6);
inline constexpr qint32 kSysWindowText = systemColour(8);
inline constexpr qint32 kSysHighlight = systemColour(13);
inline constexpr qint32 kSysButtonFace = systemColour(15);
inline constexpr qint32 kSysButtonShadow = systemColour(16);
inline constexpr qint32 kSysButtonText = systemColour(18);
inline constexpr qint32 kSysButtonHighlight = systemColour(20);

// The colour a value stands for. System colours come from the palette's
// nearest role (window 5 -> Base, button face 15 -> Button, highlight 13 ->
// Highlight, grey text 17 -> disabled Text and so on; an unknown index gives
// the Window role); kColourNone is transparent; any other value is its RGB.
QColor toQColor(qint32 value, const QPalette &palette);
// The plain colour value of an RGB colour (alpha ignored).
qint32 toColourValue(const QColor &colour);

// Push button of the colour window whose face shows a colour of its own; it
// draws itself completely and offers a hook for drawing more.
class TColorButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(qint32 Color READ Color WRITE setColor)

public:
    // The owner-draw state of one drawing.
    enum DrawStateFlag {
        Selected = 0x01, // the button is down
        Disabled = 0x04,
        Focus = 0x10, // it has the keyboard focus
    };
    Q_DECLARE_FLAGS(DrawState, DrawStateFlag)

    // Called at the end of each drawing with the face rectangle inside the frame;
    // draw on control->Canvas().
    using TDrawButtonEvent = std::function<void(TColorButton *control, const QRect &rect, DrawState state)>;

    explicit TColorButton(QWidget *parent = nullptr);
    explicit TColorButton(const QString &caption, QWidget *parent = nullptr);

    // Face colour as a colour value; the button face system colour by default.
    qint32 Color() const { return m_color; }
    void setColor(qint32 value);

    // The drawing surface while the button draws itself, else nullptr.
    QPainter *Canvas() const { return m_canvas; }

    // The button is the default button of its window (it has the focus, or it
    // is the window's default button while no other button has it).
    bool IsFocused() const { return m_isFocused || isDefault(); }
    void SetButtonStyle(bool aDefault);

    const TDrawButtonEvent &OnDrawButton() const { return m_onDrawButton; }
    void setOnDrawButton(TDrawButtonEvent handler);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    DrawState currentState() const;
    void DrawButton(QPainter &painter, const QRect &itemRect, DrawState state);

    qint32 m_color = kSysButtonFace;
    bool m_isFocused = false;
    QPainter *m_canvas = nullptr;
    TDrawButtonEvent m_onDrawButton;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TColorButton::DrawState)

} // namespace kz::grid
