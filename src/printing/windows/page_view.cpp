// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/page_view.h"

#include "printing/page_model.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kz::printing {

namespace {

// Shows the pages of a PageDocument in a scroll area and turns scroll positions into page indexes
// and back. Only the fit mode, column count and zoom are kept as layout state; scale(),
// contentSize() and pageRect() work out the rest at each call from the viewport, the first page's
// size and the scroll bars. A new document, fit or widget size therefore runs relayout() first,
// which renews the scroll ranges, and then notifyPage(), which signals just when the current page
// or the count differs from the last report.
constexpr int kGap = 16;
constexpr double kMinScale = 0.05;
constexpr double kMaxScale = 8.0;
constexpr double kZoomStep = 1.25;

} // namespace

PageView::PageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("NicePreview1"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::OpenHandCursor);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void PageView::setDocument(const PageDocument *document)
{
    m_document = document;
    pagesChanged();
}

void PageView::pagesChanged()
{
    relayout();
    viewport()->update();
    notifyPage();
}

int PageView::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

// A viewport 848 wide and a sheet 816 wide give (848 - 32) / 816 = 1.0 for Fit::Width.
// Fit::TwoPage takes the smaller of the two ratios, so a whole row stays in view. The clamp also
// keeps the result positive when the viewport is narrower than the gaps, which rowHeight() as a
// divisor relies on.
double PageView::scale() const
{
    const double width = viewport()->width();
    const double height = viewport()->height();
    double s = 1.0;
    switch (m_fit) {
    case Fit::ActualSize:
        s = logicalDpiX() / 96.0;
        break;
    case Fit::Width:
        s = (width - 2 * kGap) / sheet().width();
        break;
    case Fit::TwoPage:
        s = std::min((width - 3 * kGap) / (2.0 * sheet().width()), (height - 2 * kGap) / sheet().height());
        break;
    case Fit::Zoom:
        s = m_zoom;
        break;
    }
    return std::clamp(s, kMinScale, kMaxScale);
}

// `columns` must be at least 1, as the row arithmetic divides by it.
void PageView::setFit(Fit fit, int columns)
{
    m_fit = fit;
    m_columns = columns;
    relayout();
    viewport()->update();
    emit scaleChanged(scale());
    notifyPage();
}

void PageView::ViewActualSize()
{
    // The page has to be read before setFit(): afterwards the same scroll value would stand for
    // another page.
    const int page = currentPage();
    setFit(Fit::ActualSize, 1);
    goToPage(page);
}

void PageView::ViewTwoPage()
{
    const int page = currentPage();
    setFit(Fit::TwoPage, 2);
    goToPage(page);
}

void PageView::ViewFitToWidth()
{
    const int page = currentPage();
    setFit(Fit::Width, 1);
    goToPage(page);
}

void PageView::setZoom(double s)
{
    QScrollBar *v = verticalScrollBar();
    const double height = contentSize().height();
    // The middle of the view as a share of the content height, taken at the old scale. With a
    // content height of 2000, a viewport of 500 and a scroll value of 250 it is 0.25; if the
    // content grows to 4000, the new value is 1000 - 250 = 750.
    const double at = height > 0 ? (v->value() + viewport()->height() / 2.0) / height : 0.0;
    m_zoom = std::clamp(s, kMinScale, kMaxScale);
    setFit(Fit::Zoom, m_columns);
    // The middle of the view stays on the same spot of the pages.
    v->setValue(int(std::lround(at * contentSize().height() - viewport()->height() / 2.0)));
}

void PageView::zoomIn()
{
    // Starts from the scale in effect, not from m_zoom, so zooming goes on smoothly from a fitted
    // view.
    setZoom(scale() * kZoomStep);
}

void PageView::zoomOut()
{
    setZoom(scale() / kZoomStep);
}

QSizeF PageView::sheet() const
{
    // The first page's size stands for the whole document. Without pages a default sheet keeps
    // scale() from dividing by zero.
    if (m_document && m_document->pageCount() > 0)
        return m_document->page(0).size();
    return QSizeF(PageWidth, PageHeight);
}

QSizeF PageView::contentSize() const
{
    const int count = pageCount();
    if (count == 0)
        return {};
    const double s = scale();
    // Rounds up: 5 pages in 2 columns make (5 + 1) / 2 = 3 rows.
    const int rows = (count + m_columns - 1) / m_columns;
    return QSizeF(m_columns * sheet().width() * s + (m_columns + 1) * kGap,
                  rows * sheet().height() * s + (rows + 1) * kGap);
}

double PageView::rowHeight() const
{
    return sheet().height() * scale() + kGap;
}

void PageView::relayout()
{
    const QSizeF content = contentSize();
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    h->setRange(0, std::max(0, int(std::ceil(content.width())) - viewport()->width()));
    h->setPageStep(viewport()->width());
    v->setRange(0, std::max(0, int(std::ceil(content.height())) - viewport()->height()));
    v->setPageStep(viewport()->height());
}

QRectF PageView::pageRect(int index) const
{
    const double s = scale();
    const QSizeF content = contentSize();
    // Content narrower than the viewport is centred; wider content starts at 0 and moves with the
    // scroll bar. The gaps are fixed pixels and do not grow with the scale.
    const double left = std::max(0.0, (viewport()->width() - content.width()) / 2) - horizontalScrollBar()->value();
    const int row = index / m_columns;
    const int column = index % m_columns;
    return QRectF(left + kGap + column * (sheet().width() * s + kGap),
                  kGap + row * rowHeight() - verticalScrollBar()->value(), sheet().width() * s, sheet().height() * s);
}

int PageView::currentPage() const
{
    const int count = pageCount();
    if (count == 0)
        return 0;
    const int rows = (count + m_columns - 1) / m_columns;
    // Half a row is added so that the nearer row wins: with a row height of 1072, value 535 still
    // gives row 0 and 536 gives row 1. The result is the first page of that row, so with two
    // columns it is an even index.
    const int row = std::clamp(int((verticalScrollBar()->value() + rowHeight() / 2) / rowHeight()), 0, rows - 1);
    return row * m_columns;
}

void PageView::goToPage(int index)
{
    const int count = pageCount();
    if (count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    // Page tops lie one gap below a multiple of rowHeight(), so the gap stays visible above the
    // page.
    verticalScrollBar()->setValue(int(std::lround((index / m_columns) * rowHeight())));
    notifyPage();
}

void PageView::setDragEnabled(bool on)
{
    m_drag = on;
    m_dragging = false;
    viewport()->setCursor(on ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void PageView::notifyPage()
{
    const int current = currentPage();
    const int count = pageCount();
    // Both remembered values start at -1, so the first call gets past this test even for an empty
    // document.
    if (current == m_lastPage && count == m_lastCount)
        return;
    m_lastPage = current;
    m_lastCount = count;
    emit pageChanged(current, count);
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    if (!m_document)
        return;
    const QRectF visible(viewport()->rect());
    for (int i = 0; i < pageCount(); ++i) {
        const QRectF sheet = pageRect(i);
        if (!sheet.intersects(visible))
            continue;
        // The shadow is painted first; the page then covers all of it but a strip at the right and
        // bottom.
        painter.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));
        renderPage(m_document->page(i), painter, sheet, &m_shapes);
    }
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
    // The other two modes do not depend on the viewport size, so their scale stays the same.
    if (m_fit == Fit::Width || m_fit == Fit::TwoPage)
        emit scaleChanged(scale());
    notifyPage();
}

void PageView::scrollContentsBy(int, int)
{
    viewport()->update();
    notifyPage();
}

void PageView::mousePressEvent(QMouseEvent *event)
{
    if (m_drag && event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragFrom = event->position().toPoint();
        viewport()->setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void PageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - m_dragFrom;
    // Each move is measured from the previous one, so after a scroll bar reaches its end, dragging
    // back takes effect at once.
    m_dragFrom = at;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - moved.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - moved.y());
    event->accept();
}

void PageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        m_dragging = false;
        viewport()->setCursor(Qt::OpenHandCursor);
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void PageView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->angleDelta().y() > 0)
            zoomIn();
        else if (event->angleDelta().y() < 0)
            zoomOut();
        // Accepted even without a vertical delta, so a wheel turn with Ctrl held never scrolls.
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PageView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        goToPage(currentPage() + m_columns);
        break;
    case Qt::Key_PageUp:
        goToPage(currentPage() - m_columns);
        break;
    case Qt::Key_Home:
        goToPage(0);
        break;
    case Qt::Key_End:
        // Without pages this passes -1, but goToPage() returns before using it.
        goToPage(pageCount() - 1);
        break;
    case Qt::Key_Plus:
        zoomIn();
        break;
    case Qt::Key_Minus:
        zoomOut();
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace kz::printing
