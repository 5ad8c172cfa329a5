// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing of one cell of the table control and the automatic column widths.
#include "grid/grid_core.h"

#include "grid/grid_text.h"

#include <QLinearGradient>
#include <QPainter>

namespace kz::grid {

namespace {

QColor toColor(QRgb rgb)
{
    return QColor::fromRgb(rgb);
}

// The colour a step lighter, as the platform highlights a hot title.
QRgb highlightVariant(QRgb rgb, int luminanceStep)
{
    QColor colour = toColor(rgb).toHsl();
    const int lightness = std::min(255, colour.lightness() + luminanceStep * 255 / 240);
    colour.setHsl(colour.hslHue(), colour.hslSaturation(), lightness);
    return colour.rgb();
}

Qt::Alignment horizontalAlignment(int flags)
{
    if (flags & kAlignRight)
        return Qt::AlignRight;
    if (flags & kAlignCenter)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

} // namespace

QRgb FilterGridCore::GradientEndOf(TColor color) const
{
    const QRgb base = ColorToRGB(color);
    const QRgb start = ColorToRGB(m_gradientStart);
    const QRgb end = ColorToRGB(m_gradientEnd);
    const auto shift = [](int channel, int from, int to) { return std::clamp(channel + to - from, 0, 255); };
    return qRgb(shift(qRed(base), qRed(start), qRed(end)), shift(qGreen(base), qGreen(start), qGreen(end)),
                shift(qBlue(base), qBlue(start), qBlue(end)));
}

void FilterGridCore::fillGradient(TGridCanvas &can, const QRect &rect, QRgb top, QRgb bottom)
{
    if (!can.Painter)
        return;
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, toColor(top));
    gradient.setColorAt(1, toColor(bottom));
    can.Painter->fillRect(rect, gradient);
}

void FilterGridCore::DrawRect(TGridCanvas &can, QRect ARect, TGridDrawState AState, TColor GradientStartCl,
                              TColor GradientEndCl)
{
    if (m_drawingStyle != gdsGradient || (!(AState & gdFixed) && !m_gradientToAllCells)) {
        if (can.Painter && !can.BrushClear)
            can.Painter->fillRect(ARect, toColor(ColorToRGB(can.BrushColor)));
        return;
    }
    // Without lines between fixed cells the gradient covers where they would be.
    if (!(m_options & goFixedVertLine))
        ARect.setRight(ARect.right() + 1);
    if (!(m_options & goFixedHorzLine))
        ARect.setBottom(ARect.bottom() + 1);
    if (m_gradientToAllCells)
        fillGradient(can, ARect, ColorToRGB(can.BrushColor), GradientEndOf(can.BrushColor));
    else if (AState & gdPressed)
        fillGradient(can, ARect, ColorToRGB(GradientEndCl), ColorToRGB(GradientStartCl));
    else if (AState & gdHotTrack)
        fillGradient(can, ARect, highlightVariant(ColorToRGB(GradientStartCl), 19),
                     highlightVariant(ColorToRGB(GradientEndCl), 19));
    else
        fillGradient(can, ARect, ColorToRGB(GradientStartCl), ColorToRGB(GradientEndCl));
    can.BrushClear = true;
}

void FilterGridCore::DrawCell(QPainter &painter, int aCol, int aRow, const QRect &Rect, TGridDrawState State)
{
    if (m_defaultDrawing) {
        if (OnDrawCell)
            OnDrawCell(this, painter, aCol, aRow, Rect, State);
        return;
    }
    const bool fixedState = State & gdFixed;
    const TColor b0 = fixedState ? m_fixedColor : m_color;
    TColor gs = m_gradientStart;
    TColor ge = m_gradientEnd;
    const bool gradientToAll = m_gradientToAllCells;

    TGridCanvas can;
    can.Painter = &painter;
    can.Font = m_font.Font;
    can.FontColor = m_font.Color;
    can.BrushColor = b0;

    const QString cell = Cells(aCol, aRow);
    QString s = !cell.isEmpty() && cell[0].unicode() < 32 ? QStringLiteral(" ")
                                                          : blanks(m_distance) + cell + blanks(m_distance);
    QRect r = Rect;
    QChar type = u' ';
    int align = kDefaultAlign;
    const TSortFd *sortField = nullptr;

    if (const TColInfo *info = GetColInfo(aCol)) {
        type = info->Typ;
        if (aRow < m_fixedRows) {
            if (info->TitFont) {
                can.Font = info->TitFont->Font;
                can.FontColor = info->TitFont->Color;
            }
            align = info->TitAlign;
            can.BrushColor = info->TitColor;
            if (m_sortIcon.Show && (sortField = sortFieldOf(aCol))) {
                s += m_sortIcon.SizeStr();
                const int needed = m_metrics.Width(can.Font, s);
                // The wider column repaints the grid; this cell is drawn then.
                if (needed > ColWidths(aCol)) {
                    SetColWidths(aCol, needed);
                    return;
                }
            }
        } else {
            if (info->DatFont) {
                can.Font = info->DatFont->Font;
                can.FontColor = info->DatFont->Color;
            }
            align = info->DatAlign;
            if (State == TGridDrawState() || fixedState) {
                can.BrushColor = info->DatColor;
            } else {
                can.FontColor = clWindow;
                if (State & gdSelected)
                    can.BrushColor = m_selectRowColor;
            }
        }
    } else {
        can.BrushColor = aCol == m_fixedCols - 1 ? m_fixedColor : m_color;
        if (State & gdSelected) {
            can.BrushColor = m_selectRowColor;
            can.FontColor = rgbToColor(ColorToRGB(can.FontColor) ^ 0xFFFFFFu);
        }
    }

    if (RowColorProc) {
        const TColor b1 = can.BrushColor;
        RowColorProc(this, align, can, aCol, aRow, State);
        if (aCol <= m_fixedCols && can.BrushColor != b0)
            m_gradientToAllCells = true;
        if ((aCol < m_fixedCols || aRow < m_fixedRows) && can.BrushColor != b1) {
            gs = can.BrushColor;
            ge = rgbToColor(GradientEndOf(can.BrushColor));
        }
    }

    if (align & kWordBreak)
        s = trimText(s.replace(QChar(0x00AF), u'\n'));

    if (aRow >= m_fixedRows && type == u'O' && TypObjectProc) {
        DrawRect(can, r, State, gs, ge);
        TypObjectProc(this, align, can, aCol, aRow, r, s, State);
    } else {
        const QStringList lines = layoutText(m_metrics, can.Font, s, align, r.width());
        const int lineHeight = m_metrics.LineHeight(can.Font);
        const int h = int(lines.size()) * lineHeight;
        if (RowHeights(aRow) < h)
            SetRowHeights(aRow, h);
        r.setHeight(std::max(h, RowHeights(aRow)));
        r.setRight(Rect.right());
        DrawRect(can, r, State, gs, ge);

        painter.save();
        painter.setFont(can.Font);
        painter.setPen(toColor(ColorToRGB(can.FontColor)));
        int y = r.top();
        // Vertical centring holds for single-line texts only, as on the platform.
        const bool multiLine = (align & kWordBreak) || !(align & kSingleLine);
        if (!multiLine && (align & kAlignVCenter))
            y += (r.height() - h) / 2;
        for (const QString &line : lines) {
            painter.drawText(QRect(r.left(), y, r.width(), lineHeight),
                             int(horizontalAlignment(align) | Qt::AlignVCenter | Qt::TextSingleLine), line);
            y += lineHeight;
        }
        painter.restore();
    }

    if (sortField)
        m_sortIcon.PaintIcon(*this, can, r, sortField->Asc ? sdAufsteigend : sdAbsteigend);
    m_gradientToAllCells = gradientToAll;
    if (OnDrawCell)
        OnDrawCell(this, painter, aCol, aRow, Rect, State);
}

int FilterGridCore::ColSetMaxWidths(bool readColInfo, bool ChangeFixCol, bool Stretch)
{
    int base = ShowsVerticalScrollBar() ? 27 : 8;
    const int savedRow = m_row;
    const int savedCol = m_col;
    const int savedTop = m_topRow;
    const int savedFixedCols = m_fixedCols;
    UpdateScope batch(*this);
    if (ChangeFixCol)
        m_fixedCols = 0;

    const auto measured = [&](int c) {
        if (!readColInfo)
            return ColWidths(c) >= 0;
        const TColInfo *info = GetColInfo(c);
        return !info || info->Width == 0;
    };

    // A column font stays in force for the following columns until another replaces it.
    QFont font = m_font.Font;
    int n = 0;
    for (int c = readColInfo ? 0 : m_fixedCols; c < m_colCount; ++c) {
        if (!measured(c))
            continue;
        ++n;
        const TColInfo *info = GetColInfo(c);
        int widest = 0;
        for (int r = 0; r < RowCount(); ++r) {
            int align = 0;
            if (info) {
                const std::optional<ColFont> &columnFont = r < m_fixedRows ? info->TitFont : info->DatFont;
                align = r < m_fixedRows ? info->TitAlign : info->DatAlign;
                if (columnFont)
                    font = columnFont->Font;
            }
            QString text = Cells(c, r) + blanks(m_distance);
            int width = 0;
            if (align & kWordBreak) {
                text = trimText(text.replace(QChar(0x00AF), u'\n'));
                width = measureText(m_metrics, font, text, align | kCalcRect | kNoPrefix, 2).width;
            } else {
                width = m_metrics.Width(font, text);
            }
            widest = std::max(widest, width);
        }
        SetColWidths(c, widest);
    }

    int data = 0;
    for (int c = m_fixedCols; c < m_colCount; ++c)
        data += std::max(0, ColWidths(c));
    for (int c = 0; c < m_fixedCols; ++c)
        base += std::max(0, ColWidths(c));

    if (Stretch) {
        const int extra = StretchWidth() - base - data;
        if (n > 0 && extra > n) {
            const int add = extra / n;
            for (int c = m_fixedCols; c < m_colCount; ++c) {
                if (!measured(c))
                    continue;
                SetColWidths(c, ColWidths(c) + add);
                data += add;
            }
        }
    }

    m_fixedCols = savedFixedCols;
    SetTopRow(savedTop);
    m_row = savedRow;
    m_col = savedCol;
    return data;
}

} // namespace kz::grid
