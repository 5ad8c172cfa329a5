// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/windows/color_button.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <array>
#include <qdrawutil.h>

namespace kz::grid {

namespace {

struct PaletteEntry
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// System colour index -> the palette role that plays its part on this desktop.
constexpr std::array<PaletteEntry, 31> kSystemColours{{
    {QPalette::Active, QPalette::Button},          // 0 scroll bar
    {QPalette::Active, QPalette::Dark},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Inactive, QPalette::Mid},           // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window background
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Button},          // 10 active border
    {QPalette::Inactive, QPalette::Button},        // 11 inactive border
    {QPalette::Active, QPalette::Dark},            // 12 application work space
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::WindowText},    // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 dark 3D shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 info text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 info background
    {QPalette::Active, QPalette::Window},          // 25 (unused)
    {QPalette::Active, QPalette::Link},            // 26 hot light
    {QPalette::Active, QPalette::Highlight},       // 27 gradient of the active caption
    {QPalette::Inactive, QPalette::Mid},           // 28 gradient of the inactive caption
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
}};

// A greyed caption: the highlight colour one pixel down and right, the
// shadow colour on top.
void drawDisabledText(QPainter &painter, const QRect &box, const QString &caption, const QPalette &palette)
{
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
    painter.setPen(toQColor(kSysButtonHighlight, palette));
    painter.drawText(box.translated(1, 1), flags, caption);
    painter.setPen(toQColor(kSysButtonShadow, palette));
    painter.drawText(box, flags, caption);
}

// Dotted focus frame: every other pixel of the frame inverted against the
// face below it, on the pattern of the drawing surface's origin.
void drawFocusFrame(QPainter &painter, const QRect &frame, const QColor &face)
{
    if (frame.width() <= 0 || frame.height() <= 0)
        return;
    painter.setPen(QColor(255 - face.red(), 255 - face.green(), 255 - face.blue()));
    auto dot = [&painter](int x, int y) {
        if ((x + y) % 2 == 0)
            painter.drawPoint(x, y);
    };
    for (int x = frame.left(); x <= frame.right(); ++x) {
        dot(x, frame.top());
        dot(x, frame.bottom());
    }
    for (int y = frame.top() + 1; y < frame.bottom(); ++y) {
        dot(frame.left(), y);
        dot(frame.right(), y);
    }
}

} // namespace

QColor toQColor(qint32 value, const QPalette &palette)
{
    if (value < 0) {
        const int index = value & 0xFF;
        const PaletteEntry entry = index < int(kSystemColours.size())
                                       ? kSystemColours[index]
                                       : PaletteEntry{QPalette::Active, QPalette::Window};
        return palette.color(entry.group, entry.role);
    }
    if (value == kColourNone)
        return QColor(Qt::transparent);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

qint32 toColourValue(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return qint32(rgb.red() + 256 * rgb.green() + 65536 * rgb.blue());
}

TColorButton::TColorButton(QWidget *parent) : QPushButton(parent) {}

TColorButton::TColorButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

void TColorButton::setColor(qint32 value)
{
    if (value == m_color)
        return;
    m_color = value;
    update();
}

void TColorButton::SetButtonStyle(bool aDefault)
{
    // The platform's own default look is never switched on: the frame is ours.
    if (aDefault == m_isFocused)
        return;
    m_isFocused = aDefault;
    update();
}

void TColorButton::setOnDrawButton(TDrawButtonEvent handler)
{
    m_onDrawButton = std::move(handler);
    update();
}

TColorButton::DrawState TColorButton::currentState() const
{
    DrawState state;
    if (isDown() || isChecked())
        state |= Selected;
    if (!isEnabled())
        state |= Disabled;
    if (hasFocus())
        state |= Focus;
    return state;
}

void TColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    // The canvas is only bound while the button draws itself.
    struct CanvasBinding
    {
        QPainter *&canvas;
        ~CanvasBinding() { canvas = nullptr; }
    } binding{m_canvas};
    m_canvas = &painter;
    painter.save();
    DrawButton(painter, rect(), currentState());
    painter.restore();
}

void TColorButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}

void TColorButton::focusInEvent(QFocusEvent *event)
{
    QPushButton::focusInEvent(event);
    SetButtonStyle(true);
}

void TColorButton::focusOutEvent(QFocusEvent *event)
{
    QPushButton::focusOutEvent(event);
    SetButtonStyle(false);
}

void TColorButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second click of a double click is a click of its own.
    if (event->button() == Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    QPushButton::mouseDoubleClickEvent(event);
}

void TColorButton::DrawButton(QPainter &painter, const QRect &itemRect, DrawState state)
{
    const QPalette &pal = palette();
    const QColor buttonFace = toQColor(kSysButtonFace, pal);
    const bool down = state.testFlag(Selected);
    QRect r = itemRect;

    // QRect's right and bottom are inside it, so a 1-pixel outline of r is
    // drawn on r shrunk by one at the right and bottom.
    auto outline = [&painter, &r](const QColor &pen, const QBrush &brush) {
        painter.setPen(QPen(pen, 1));
        painter.setBrush(brush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    };

    if (IsFocused() || state.testFlag(Focus))
        outline(toQColor(kSysWindowFrame, pal), Qt::NoBrush);
    if (down) {
        outline(toQColor(kSysButtonShadow, pal), buttonFace);
    } else {
        qDrawWinButton(&painter, r, pal, false, nullptr);
        r.adjust(2, 2, -2, -2);
    }
    if (down)
        r.translate(1, 1);

    const QColor face = toQColor(m_color, pal);
    painter.fillRect(r, face);

    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(toQColor(kSysButtonText, pal));
    const QString caption = text();
    if (state.testFlag(Disabled)) {
        // Placed from the surface's origin, not from the face's corner.
        const QSize size = painter.fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
        const QPoint at((r.width() - size.width()) / 2, (r.height() - size.height()) / 2);
        drawDisabledText(painter, QRect(at, size), caption, pal);
    } else {
        painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
    }

    if (m_onDrawButton)
        m_onDrawButton(this, r, state);

    if (IsFocused() && state.testFlag(Focus))
        drawFocusFrame(painter, itemRect.adjusted(4, 4, -4, -4), face);
}

} // namespace kz::grid
