// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/grid_types.h"

#include <QObject>
#include <QPointer>
#include <QPolygon>
#include <QRect>
#include <QVariant>

// Column settings, the sort arrow and the small records of sorting and
// filtering of the table control.
namespace kz::grid {

class FilterGridCore;

// Reads a bound component into a cell text.
using TGetCompProperty = std::function<QString(FilterGridCore *Sender, QObject *AComp)>;
// Writes a cell text into a bound component.
using TSetCompProperty = std::function<void(FilterGridCore *Sender, QObject *AComp, const QString &Value)>;

// Settings of one column: title, alignments, fonts, colours, fixed width and
// the type letter that decides how its cells are read, sorted and drawn.
class TColInfo
{
public:
    // The defaults for column aCol of the grid.
    TColInfo(const FilterGridCore &Grd, int aCol);
    TColInfo(const TColInfo &) = delete;
    TColInfo &operator=(const TColInfo &) = delete;

    // Copies every setting and deep-copies the fonts; the component binding stays.
    void Assign(const TColInfo &Source);

    QString Titel;
    int TitAlign = kDefaultAlign;
    std::optional<ColFont> TitFont; // none: the grid's font
    TColor TitColor = clBtnFace;
    int Width = 64; // 0: measured
    QChar Typ = u' ';
    int Dez = 0;
    int DatAlign = kDefaultAlign;
    std::optional<ColFont> DatFont;
    TColor DatColor = clWindow;

    // Component bound to the column (an editor beside the grid).
    QPointer<QObject> Componente;
    TSetCompProperty CellToCompProc;
    TGetCompProperty CompToCellProc;
};

enum TSortDirection { sdAbsteigend, sdAufsteigend };

enum TSortIconSize { siSize_S, siSize_M, siSize_L };

enum TSortIconStyle { siStyle_Line, siStyle_Fill };

// The arrow a sorted column shows in its title.
class TSortIcon
{
public:
    bool Show = true;
    TSortIconSize Size = siSize_M;
    TSortIconStyle Style = siStyle_Line;

    // The room the arrow needs behind a title: Size + 1 blanks.
    QString SizeStr() const;
    // The triangle for a title row `row0Height` pixels high, in the top right
    // corner of ARect (Right as one past the last pixel).
    QPolygon Triangle(int row0Height, const QRect &ARect, TSortDirection sd) const;
    // Draws the arrow with the canvas font colour as pen; filled with it for
    // siStyle_Fill, else with the canvas brush (nothing after a gradient).
    void PaintIcon(const FilterGridCore &grd, TGridCanvas &can, const QRect &ARect, TSortDirection sd) const;
};

// One column of the last sort.
struct TSortFd
{
    qint32 Col = 0;
    QChar Typ = u' ';
    bool Asc = true;
};

// Comparisons of a filter condition, in the order a condition is searched for them.
enum TFiltOp { cOpNot, cOpUngleich, cOpGrGleich, cOpKlGleich, cOpGleich, cOpPos, cOpGroesser, cOpKleiner };

// One filter condition.
struct TFiltRec
{
    int c = -1;
    TFiltOp op = cOpNot;
    bool NotOp = false;
    QVariant w;
};

} // namespace kz::grid
