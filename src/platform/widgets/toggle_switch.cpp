// SPDX-License-Identifier: GPL-3.0-or-later
#include "toggle_switch.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>

namespace kz::widgets {
namespace {

// Draws a checkable button as a track with a sliding knob and a caption beside it. The state is
// the checked flag of QAbstractButton; when it changes, toggled first refreshes the caption and
// then emits Click, so a listener already finds the new Caption(). sizeHint() and paintEvent()
// share these three measures, so a change here moves the requested size and the drawing together.
constexpr int kTrackWidth = 40;
constexpr int kTrackHeight = 20;
constexpr int kGap = 8;

} // namespace

TToggleSwitch::TToggleSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::toggled, this, [this] {
        showCaption();
        emit Click();
    });
    // toggled does not fire for the initial Off state, so the first caption is set by hand.
    showCaption();
}

void TToggleSwitch::setStateCaptions(const QString &on, const QString &off)
{
    m_captionOn = on;
    m_captionOff = off;
    showCaption();
}

void TToggleSwitch::showCaption()
{
    setText(isChecked() ? m_captionOn : m_captionOff);
    // New captions can change sizeHint(), and the layout has to be told to ask again.
    updateGeometry();
    update();
}

QRect TToggleSwitch::track() const
{
    // The track starts at 1, not 0, because the focus frame is drawn one pixel outside it.
    return QRect(1, (height() - kTrackHeight) / 2, kTrackWidth, kTrackHeight);
}

QSize TToggleSwitch::sizeHint() const
{
    // Room for the longer caption, so the switch does not jump when it flips.
    const QFontMetrics metrics = fontMetrics();
    const int captionWidth = std::max(metrics.horizontalAdvance(m_captionOn), metrics.horizontalAdvance(m_captionOff));
    // A longest caption of 50 pixels gives 40 + 2 + 8 + 50 + 2 = 102; without captions the width
    // is 42.
    const int width = kTrackWidth + 2 + (captionWidth > 0 ? kGap + captionWidth + 2 : 0);
    return QSize(width, std::max(kTrackHeight + 4, metrics.height() + 4));
}

bool TToggleSwitch::hitButton(const QPoint &pos) const
{
    // The whole widget reacts, so a click on the caption flips the switch too.
    return rect().contains(pos);
}

void TToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter paint(this);
    paint.setRenderHint(QPainter::Antialiasing);
    const QPalette &colours = palette();
    const bool enabled = isEnabled();
    const QRect bar = track();

    QColor fill = isChecked() ? colours.color(QPalette::Highlight) : colours.color(QPalette::Mid);
    if (!enabled)
        fill = colours.color(QPalette::Disabled, QPalette::Mid);
    paint.setPen(QPen(colours.color(QPalette::Dark), 1));
    paint.setBrush(fill);
    // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps it sharp with
    // antialiasing. A radius of half the height makes the ends round.
    paint.drawRoundedRect(QRectF(bar).adjusted(0.5, 0.5, -0.5, -0.5), kTrackHeight / 2.0, kTrackHeight / 2.0);

    const int knob = kTrackHeight - 6;
    // QRect::right() is the last pixel inside, here 40. The knob is 14 wide, so it covers 24 to 37
    // when on and 4 to 17 when off, three pixels from either end.
    const int knobX = isChecked() ? bar.right() - 2 - knob : bar.left() + 3;
    paint.setPen(Qt::NoPen);
    paint.setBrush(enabled ? colours.color(QPalette::Base) : colours.color(QPalette::Disabled, QPalette::Button));
    paint.drawEllipse(QRect(knobX, bar.top() + 3, knob, knob));

    const QRect caption(bar.right() + kGap, 0, width() - bar.right() - kGap, height());
    paint.setPen(colours.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    paint.drawText(caption, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = bar.adjusted(-1, -1, 1, 1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &paint, this);
    }
}

} // namespace kz::widgets
