// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/col_info.h"

#include "grid/grid_core.h"

#include <QPainter>

namespace kz::grid {

// Keeps the look of one grid column and draws the sort triangle. A new column takes its title
// colour and width from the grid and its data colour from its position: with one fixed column,
// column 0 gets the fixed colour and column 1 the normal one. The triangle is sized by row 0 and
// painted in the canvas's colours.
TColInfo::TColInfo(const FilterGridCore &Grd, int aCol)
    : TitColor(Grd.FixedColor()), Width(Grd.DefaultColWidth()),
      DatColor(aCol < Grd.FixedCols() ? Grd.FixedColor() : Grd.Color())
{
}

// Copies field by field, so a field added to the type needs its own line here to be carried over.
void TColInfo::Assign(const TColInfo &Source)
{
    if (&Source == this)
        return;
    Titel = Source.Titel;
    TitAlign = Source.TitAlign;
    TitColor = Source.TitColor;
    Width = Source.Width;
    Typ = Source.Typ;
    Dez = Source.Dez;
    DatAlign = Source.DatAlign;
    DatColor = Source.DatColor;
    TitFont = Source.TitFont;
    DatFont = Source.DatFont;
}

QString TSortIcon::SizeStr() const
{
    return QString(int(Size) + 1, u' ');
}

// Places the triangle at the right edge, 2 pixels in. With a row height of 20 and a Size value of
// 1, d is 20 / 4 = 5 and h is 2; in a rectangle from 0,0 with width 100 the descending corners are
// 98,2, 96,7 and 93,2, pointing down. The Size value must stay below 5, or the division fails.
QPolygon TSortIcon::Triangle(int row0Height, const QRect &ARect, TSortDirection sd) const
{
    const int d = row0Height / (5 - int(Size));
    const int x = ARect.left() + ARect.width() - 2;
    const int y = ARect.top() + 2;
    const int h = d / 2;
    QPolygon triangle;
    if (sd == sdAbsteigend)
        triangle << QPoint(x, y) << QPoint(x - h, y + d) << QPoint(x - d, y);
    else
        triangle << QPoint(x, y + d) << QPoint(x - h, y) << QPoint(x - d, y + d);
    return triangle;
}

void TSortIcon::PaintIcon(const FilterGridCore &grd, TGridCanvas &can, const QRect &ARect, TSortDirection sd) const
{
    if (!can.Painter)
        return;
    QPainter &p = *can.Painter;
    // Saved and restored so that the pen and brush set here do not affect later drawing.
    p.save();
    const QColor pen = QColor::fromRgb(grd.ColorToRGB(can.FontColor));
    p.setPen(pen);
    if (Style == siStyle_Fill)
        p.setBrush(pen);
    else if (can.BrushClear)
        p.setBrush(Qt::NoBrush);
    else
        p.setBrush(QColor::fromRgb(grd.ColorToRGB(can.BrushColor)));
    p.drawPolygon(Triangle(grd.RowHeights(0), ARect, sd));
    p.restore();
}

} // namespace kz::grid
