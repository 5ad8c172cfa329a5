// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing of one cell of the table control and the automatic column widths.
#include "grid/grid_core.h"

#include "grid/grid_text.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <deque>
#include <vector>

namespace kz::grid {

namespace {

// The alpha byte of the QRgb is ignored by fromRgb, so the result is opaque.
QColor toColor(QRgb rgb)
{
    return QColor::fromRgb(rgb);
}

// The colour a step lighter, as the platform highlights a hot title.
QRgb highlightVariant(QRgb rgb, int luminanceStep)
{
    // The step is counted on a scale of 240 and converted to Qt's 0..255: a step of 19 adds 19 *
    // 255 / 240 = 20. The cap at 255 keeps a nearly white colour valid for setHsl. Hue and
    // saturation stay as they were; a grey has hue -1, which setHsl accepts.
    QColor colour = toColor(rgb).toHsl();
    const int lightness = std::min(255, colour.lightness() + luminanceStep * 255 / 240);
    colour.setHsl(colour.hslHue(), colour.hslSaturation(), lightness);
    return colour.rgb();
}

Qt::Alignment horizontalAlignment(int flags)
{
    // Right is tested first, so it wins when both flags are set; with neither flag the text goes
    // left.
    if (flags & kAlignRight)
        return Qt::AlignRight;
    if (flags & kAlignCenter)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// The widths of cell texts in one font during one measuring pass: one font
// measure, and each distinct text measured once.
class FontMeasure
{
public:
    FontMeasure(const TextMetrics &metrics, const QFont &f) : font(f), m_metrics(metrics)
    {
        // This function captures this, so the object must stay at one address; hence the deleted
        // move, which also rules out copying. It ignores the font it is handed and measures in the
        // object's own font.
        m_bound.Width = [this](const QFont &, const QString &line) { return width(line); };
        m_bound.LineHeight = metrics.LineHeight;
    }
    FontMeasure(FontMeasure &&) = delete;

    // The cell's text with the distance behind it; word-break cells by their
    // widest line, with every word on a line of its own.
    int cellWidth(const QString &cell, const QString &distance, int align)
    {
        const bool wrapped = align & kWordBreak;
        // The key is the cell text alone. One object must therefore see the same distance for its
        // whole life, while wrapped and plain widths of the same text need separate tables.
        QHash<QString, int> &cache = wrapped ? m_wrapped : m_plain;
        const auto known = cache.constFind(cell);
        if (known != cache.constEnd())
            return *known;
        int width = 0;
        if (wrapped) {
            QString text = cell + distance;
            text = trimText(text.replace(QChar(0x00AF), u'\n'));
            // A layout width of 2 leaves no room for two words side by side, so the width that
            // comes back is that of the widest single word or line.
            width = measureText(m_bound, font, text, align | kCalcRect | kNoPrefix, 2).width;
        } else {
            // Put together in the room of the last one: most texts of a long
            // table are measured once each.
            m_line.resize(0);
            m_line.append(cell).append(distance);
            // The local variable hides the member function of the same name, hence the explicit
            // this.
            width = this->width(m_line);
        }
        cache.insert(cell, width);
        return width;
    }

    // Readable from outside because ColSetMaxWidths looks for an existing measure by comparing
    // fonts.
    const QFont font;

private:
    // Made at the first text, so a pass that measures nothing makes none.
    int width(const QString &line)
    {
        if (!m_width)
            m_width = widthInFont(m_metrics, font);
        return m_width(line);
    }

    // Held by reference, so the metrics must outlive this object.
    const TextMetrics &m_metrics;
    std::function<int(const QString &)> m_width;
    TextMetrics m_bound;
    QHash<QString, int> m_plain;
    QHash<QString, int> m_wrapped;
    QString m_line;
};

} // namespace

// Applies the step between the configured start and end colours to another colour, channel by
// channel. With a start of 200 and an end of 150, a channel of 220 becomes 170, and one of 30
// would be -20 and is held at 0.
QRgb FilterGridCore::GradientEndOf(TColor color) const
{
    const QRgb base = ColorToRGB(color);
    const QRgb start = ColorToRGB(m_gradientStart);
    const QRgb end = ColorToRGB(m_gradientEnd);
    const auto shift = [](int channel, int from, int to) { return std::clamp(channel + to - from, 0, 255); };
    return qRgb(shift(qRed(base), qRed(start), qRed(end)), shift(qGreen(base), qGreen(start), qGreen(end)),
                shift(qBlue(base), qBlue(start), qBlue(end)));
}

// The gradient runs straight down from the top edge to the bottom edge; without a painter nothing
// is drawn.
void FilterGridCore::fillGradient(TGridCanvas &can, const QRect &rect, QRgb top, QRgb bottom)
{
    if (!can.Painter)
        return;
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, toColor(top));
    gradient.setColorAt(1, toColor(bottom));
    can.Painter->fillRect(rect, gradient);
}

// Fills the background of a cell, flat or as a gradient. The rectangle is a copy, so widening it
// here does not move the caller's text area.
void FilterGridCore::DrawRect(TGridCanvas &can, QRect ARect, TGridDrawState AState, TColor GradientStartCl,
                              TColor GradientEndCl)
{
    // A gradient needs the gradient style and either a fixed cell or the setting for all cells.
    // Everything else gets the flat brush colour, unless the brush is clear.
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
    // The first match decides: with the gradient on all cells the brush colour is used and the two
    // passed colours are ignored, so pressed and hot look the same as normal. A pressed cell swaps
    // start and end, a hot one lightens both.
    if (m_gradientToAllCells)
        fillGradient(can, ARect, ColorToRGB(can.BrushColor), GradientEndOf(can.BrushColor));
    else if (AState & gdPressed)
        fillGradient(can, ARect, ColorToRGB(GradientEndCl), ColorToRGB(GradientStartCl));
    else if (AState & gdHotTrack)
        fillGradient(can, ARect, highlightVariant(ColorToRGB(GradientStartCl), 19),
                     highlightVariant(ColorToRGB(GradientEndCl), 19));
    else
        fillGradient(can, ARect, ColorToRGB(GradientStartCl), ColorToRGB(GradientEndCl));
    // A later flat fill with this canvas would cover the gradient; the clear brush makes it a
    // no-op.
    can.BrushClear = true;
}

// Settles font, colours and alignment from the column info, lets RowColorProc adjust them, then
// paints background, text and sort icon. Painting can itself widen the column or raise the row
// when the text does not fit.
void FilterGridCore::DrawCell(QPainter &painter, int aCol, int aRow, const QRect &Rect, TGridDrawState State)
{
    // In this mode the cell is left entirely to the handler.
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
    // A text that starts with a control character is shown as one blank; other texts get the
    // distance on both sides.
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
            // The assignment inside the condition is intended: sortField stays null except for the
            // title of a sorted column, and the icon is drawn at the end only when it is set.
            if (m_sortIcon.Show && (sortField = sortFieldOf(aCol))) {
                // The appended string reserves room for the icon, both in the width check and in
                // the laid out text.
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
            // Cells without any state and fixed cells take the column's data colour. Any other
            // state switches the font to the window colour, but the background changes only for a
            // selected cell.
            if (State == TGridDrawState() || fixedState) {
                can.BrushColor = info->DatColor;
            } else {
                can.FontColor = clWindow;
                if (State & gdSelected)
                    can.BrushColor = m_selectRowColor;
            }
        }
    } else {
        // Without column info, just the last fixed column takes the fixed colour.
        can.BrushColor = aCol == m_fixedCols - 1 ? m_fixedColor : m_color;
        if (State & gdSelected) {
            can.BrushColor = m_selectRowColor;
            // Flips the 24 colour bits so the text contrasts with its former colour: 0x000000
            // becomes 0xFFFFFF.
            can.FontColor = rgbToColor(ColorToRGB(can.FontColor) ^ 0xFFFFFFu);
        }
    }

    if (RowColorProc) {
        // Two reference colours are in play: b0 is the grid's own colour for this kind of cell, b1
        // the brush just before the callback. The first test compares with b0, so a colour from
        // the column info counts too; the second reacts only to a change made by the callback.
        const TColor b1 = can.BrushColor;
        RowColorProc(this, align, can, aCol, aRow, State);
        // Switched on for this one cell so that DrawRect builds the gradient from the brush
        // colour; the saved value is put back before the method ends.
        if (aCol <= m_fixedCols && can.BrushColor != b0)
            m_gradientToAllCells = true;
        if ((aCol < m_fixedCols || aRow < m_fixedRows) && can.BrushColor != b1) {
            gs = can.BrushColor;
            ge = rgbToColor(GradientEndOf(can.BrushColor));
        }
    }

    if (align & kWordBreak)
        s = trimText(s.replace(QChar(0x00AF), u'\n'));

    // Data cells of type 'O' get their background here and their content from TypObjectProc; the
    // row height is not adjusted for them.
    if (aRow >= m_fixedRows && type == u'O' && TypObjectProc) {
        DrawRect(can, r, State, gs, ge);
        TypObjectProc(this, align, can, aCol, aRow, r, s, State);
    } else {
        const QStringList lines = layoutText(m_metrics, can.Font, s, align, r.width());
        const int lineHeight = m_metrics.LineHeight(can.Font);
        const int h = int(lines.size()) * lineHeight;
        // The row grows but does not shrink here. Three lines of 16 in a row of 20 raise it to 48,
        // and drawing goes on at once with the greater height.
        if (RowHeights(aRow) < h)
            SetRowHeights(aRow, h);
        r.setHeight(std::max(h, RowHeights(aRow)));
        r.setRight(Rect.right());
        DrawRect(can, r, State, gs, ge);

        // Keeps the cell's font and pen from leaking into the icon, the handler and later cells.
        painter.save();
        painter.setFont(can.Font);
        painter.setPen(toColor(ColorToRGB(can.FontColor)));
        int y = r.top();
        // Vertical centring holds for single-line texts only, as on the platform.
        const bool multiLine = (align & kWordBreak) || !(align & kSingleLine);
        // With a row height of 24 and one line of 16, the text starts 4 below the top.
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
    // Must come before the handler, which then sees the configured setting rather than the one
    // forced for this cell. The early return above needs no restoring, as nothing has been changed
    // by then.
    m_gradientToAllCells = gradientToAll;
    if (OnDrawCell)
        OnDrawCell(this, painter, aCol, aRow, Rect, State);
}

// Sets columns to the width of their widest text and returns the summed width of the non-fixed
// columns, stretching included. It plans fonts per column, measures what the cache does not cover,
// applies the widths and then shares out spare room.
int FilterGridCore::ColSetMaxWidths(bool readColInfo, bool ChangeFixCol, bool Stretch)
{
    int base = ShowsVerticalScrollBar() ? 27 : 8;
    const int savedRow = m_row;
    const int savedCol = m_col;
    const int savedTop = m_topRow;
    const int savedFixedCols = m_fixedCols;
    // Lives until the method returns, so it spans every width change and the restoring at the end.
    UpdateScope batch(*this);
    // With no fixed columns for the time being, the loops below treat the former fixed ones as
    // data: they are measured, stretched and counted in the result.
    if (ChangeFixCol)
        m_fixedCols = 0;

    const auto measured = [&](int c) {
        // Without column info the current width decides, and columns of negative width are left
        // alone. With it, columns that have a preset width other than 0 keep it.
        if (!readColInfo)
            return ColWidths(c) >= 0;
        const TColInfo *info = GetColInfo(c);
        return !info || info->Width == 0;
    };

    // Which font and alignment measure the titles and the data of each column.
    // A column font stays in force for the following columns until another
    // replaces it, in the order of the columns.
    struct Plan
    {
        int col;
        int titleMeasure;
        int titleAlign;
        int dataMeasure;
        int dataAlign;
    };
    // A deque builds new elements in place and leaves the old ones where they are; a vector would
    // have to move them, which FontMeasure forbids.
    std::deque<FontMeasure> measures;
    const auto measureOf = [&measures, this](const QFont &f) {
        for (std::size_t i = 0; i < measures.size(); ++i)
            if (measures[i].font == f)
                return int(i);
        measures.emplace_back(m_metrics, f);
        return int(measures.size()) - 1;
    };
    const int rows = RowCount();
    // The grid may hold fewer rows than are fixed: with 2 fixed rows and 1 row in all, there is
    // one title row and no data.
    const int titleRows = std::clamp(m_fixedRows, 0, rows);
    std::vector<Plan> plan;
    // Carried through the loop on purpose. If column 0 has just a title font, its data and the
    // next columns are measured in that font too. Skipped columns do not contribute their fonts.
    QFont font = m_font.Font;
    for (int c = readColInfo ? 0 : m_fixedCols; c < m_colCount; ++c) {
        if (!measured(c))
            continue;
        const TColInfo *info = GetColInfo(c);
        // A measure of -1 means there are no rows of that kind; the walk below then has no row
        // that would use it as an index.
        Plan p{c, -1, info ? info->TitAlign : 0, -1, info ? info->DatAlign : 0};
        if (titleRows > 0) {
            if (info && info->TitFont)
                font = info->TitFont->Font;
            p.titleMeasure = measureOf(font);
        }
        if (rows > titleRows) {
            if (info && info->DatFont)
                font = info->DatFont->Font;
            p.dataMeasure = measureOf(font);
        }
        plan.push_back(p);
    }

    // Columns measured before in the same texts, fonts and alignments keep
    // their width; the others are measured in one walk over the cells in the
    // order they are stored, each distinct text once per font.
    if (m_measured.size() != std::size_t(m_colCount))
        m_measured.resize(std::size_t(m_colCount));
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const Plan &p = plan[i];
        MeasuredColumn &known = m_measured[std::size_t(p.col)];
        MeasuredColumn now;
        now.generation = m_textsGeneration;
        now.titleRows = titleRows;
        now.rows = rows;
        now.distance = m_distance;
        now.titleAlign = p.titleAlign;
        now.dataAlign = p.dataAlign;
        if (p.titleMeasure >= 0)
            now.titleFont = measures[std::size_t(p.titleMeasure)].font;
        if (p.dataMeasure >= 0)
            now.dataFont = measures[std::size_t(p.dataMeasure)].font;
        now.width = 0;
        // The width is left out of the comparison because it is the result. Changed texts are
        // noticed solely through the generation number, so it has to differ whenever a cell text
        // does.
        const bool same = known.generation == now.generation && known.titleRows == now.titleRows &&
                          known.rows == now.rows && known.distance == now.distance &&
                          known.titleAlign == now.titleAlign && known.dataAlign == now.dataAlign &&
                          known.titleFont == now.titleFont && known.dataFont == now.dataFont;
        if (!same) {
            // Stores the new key with width 0, the starting value for the maximum built up in the
            // walk.
            known = now;
            open.push_back(i);
        }
    }
    if (!open.empty()) {
        const QString distance = blanks(m_distance);
        for (int r = 0; r < rows; ++r) {
            const QStringList &row = m_cells[r];
            const bool title = r < titleRows;
            // Each row must hold an entry for every open column, since it is indexed without a
            // check.
            for (const std::size_t i : open) {
                const Plan &p = plan[i];
                FontMeasure &m = measures[std::size_t(title ? p.titleMeasure : p.dataMeasure)];
                int &widest = m_measured[std::size_t(p.col)].width;
                widest = std::max(widest, m.cellWidth(row[p.col], distance, title ? p.titleAlign : p.dataAlign));
            }
        }
    }
    const int n = int(plan.size());
    for (const Plan &p : plan)
        SetColWidths(p.col, m_measured[std::size_t(p.col)].width);

    int data = 0;
    // Negative widths count as 0, so they do not reduce the sums.
    for (int c = m_fixedCols; c < m_colCount; ++c)
        data += std::max(0, ColWidths(c));
    for (int c = 0; c < m_fixedCols; ++c)
        base += std::max(0, ColWidths(c));

    if (Stretch) {
        const int extra = StretchWidth() - base - data;
        // Integer division drops the remainder: 103 spare over 5 columns adds 20 to each and
        // leaves 3 unused. An extra of n or less is not shared out.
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

    // The fixed columns are put back before the top row is set, so SetTopRow works with the real
    // layout. Row and column follow as plain field writes, after any change SetTopRow might make
    // to them.
    m_fixedCols = savedFixedCols;
    SetTopRow(savedTop);
    m_row = savedRow;
    m_col = savedCol;
    return data;
}

} // namespace kz::grid
