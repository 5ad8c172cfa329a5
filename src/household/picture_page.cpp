// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/picture_page.h"

#include "printing/page_model.h"

#include <algorithm>
#include <cmath>

namespace kz::household {

namespace pm = kz::printing;

// Fits a picture onto a page and draws it, with an optional caption just above. drawPicturePage
// takes its rectangle from picturePageRect and discards the pages already in the document.
QRect picturePageRect(QSize picture)
{
    const int printableWidth = pm::PageWidth - pm::MarginLeft - pm::MarginRight;
    const int printableHeight = pm::PageHeight - pm::MarginTop - pm::MarginBottom;
    // An empty picture gives a null rectangle before anything is divided by zero; drawPicturePage
    // then skips the drawing.
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    // The smaller ratio keeps the whole picture inside: 2000 x 800 in an area of 1000 x 800 gives
    // min(0.5, 1), so 1000 x 400.
    const double scale = std::min(double(printableWidth) / picture.width(), double(printableHeight) / picture.height());
    const int w = int(std::lround(picture.width() * scale));
    const int h = int(std::lround(picture.height() * scale));
    return QRect((pm::PageWidth - w) / 2, (pm::PageHeight - h) / 2, w, h);
}

void drawPicturePage(pm::PageDocument &pages, const QImage &picture, const QString &caption)
{
    pages.Clear();
    pm::PageCanvas &canvas = pages.BeginPage();
    const QRect target = picturePageRect(picture.size());
    if (!target.isEmpty())
        canvas.StretchDraw(target, picture);
    if (!caption.isEmpty()) {
        canvas.Font = pm::PageFont{QStringLiteral("Arial"), 20, false, false, false, Qt::black};
        canvas.Brush.Style = pm::FillStyle::Clear;
        const int x = (pm::PageWidth - canvas.TextWidth(caption)) / 2;
        canvas.TextOut(x, target.top() - canvas.TextHeight(caption) - 5, caption);
    }
    pages.EndPage();
}

} // namespace kz::household
