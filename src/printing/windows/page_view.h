// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>
#include <QPoint>

#include "printing/page_model.h"

namespace kz::printing {

class PageDocument;

// The pages of a document on the screen: one page per row or two side by
// side, at actual size, fitted to the width or at a chosen zoom, scrolled by
// the bars, the wheel or by dragging with the mouse.
class PageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class Fit { ActualSize, TwoPage, Width, Zoom };

    explicit PageView(QWidget *parent = nullptr);

    // The document must outlive the view or be replaced first.
    void setDocument(const PageDocument *document);
    // The document's pages changed.
    void pagesChanged();

    void ViewActualSize();
    void ViewTwoPage();
    void ViewFitToWidth();
    void zoomIn();
    void zoomOut();
    Fit fit() const { return m_fit; }
    int columns() const { return m_columns; }
    // Screen pixels per page unit.
    double scale() const;

    // 0-based; the page at the top of the view.
    int currentPage() const;
    int pageCount() const;
    void goToPage(int index);

    // Left-button dragging moves the pages (on by default).
    void setDragEnabled(bool on);
    bool dragEnabled() const { return m_drag; }

    // Where page `index` lies in viewport coordinates.
    QRectF pageRect(int index) const;

signals:
    // The current page or the page count changed.
    void pageChanged(int current, int count);
    void scaleChanged(double scale);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setFit(Fit fit, int columns);
    void setZoom(double scale);
    void relayout();
    // The sheet of the document's pages: 816 x 1056, turned for a landscape printout.
    QSizeF sheet() const;
    QSizeF contentSize() const;
    double rowHeight() const;
    void notifyPage();

    const PageDocument *m_document = nullptr;
    // Kept between paints: scrolling shapes no text twice.
    TextShapes m_shapes;
    Fit m_fit = Fit::ActualSize;
    int m_columns = 1;
    double m_zoom = 1.0;
    bool m_drag = true;
    bool m_dragging = false;
    QPoint m_dragFrom;
    int m_lastPage = -1;
    int m_lastCount = -1;
};

} // namespace kz::printing
