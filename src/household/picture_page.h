// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace kz::printing {
class PageDocument;
}

// The page of one scanned document: the picture as large as the printable
// area allows, whole and centred both ways, its file name optionally above it.
namespace kz::household {

// Where a picture of that size lies on the page: scaled by
// min(printable width / width, printable height / height).
QRect picturePageRect(QSize picture);
// Clears the document and draws the one page; an empty caption draws none.
void drawPicturePage(kz::printing::PageDocument &pages, const QImage &picture, const QString &caption);

} // namespace kz::household
