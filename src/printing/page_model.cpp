// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_model.h"

#include "platform/plain_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>

namespace kz::printing {

namespace {

// The entry of `font`'s face in a list of per-face entries, looked up from
// the one used last; nullptr when the face has none yet.
template <typename Entry> Entry *entryOfFace(std::vector<Entry> &entries, std::size_t &last, const PageFont &font)
{
    // The entry takes over the caller's copy of the name, so the next
    // comparison finds the same text and stops there.
    const auto found = [&](std::size_t i) {
        last = i;
        Entry &entry = entries[i];
        if (entry.face.Name.constData() != font.Name.constData())
            entry.face.Name = font.Name;
        return &entry;
    };
    if (last < entries.size() && entries[last].face.sameFace(font))
        return found(last);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].face.sameFace(font))
            return found(i);
    return nullptr;
}

// Bounded: a printout of many distinct texts starts a face's list again.
constexpr qsizetype kMostTexts = 50000;

QPen qPen(const PagePen &pen)
{
    QPen p(pen.Color);
    p.setStyle(Qt::SolidLine);
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    if (pen.Width <= 0) {
        p.setWidth(0);
        p.setCosmetic(true);
    } else {
        p.setWidthF(pen.Width);
    }
    return p;
}

// The painter a replay draws with and the texts it has shaped. The glyphs of
// texts drawn one after another on one line, in one font and colour, go out
// as one run: they land where they did, but a PDF gets one text object for
// them all instead of one each.
struct Replay
{
    QPainter &painter;
    TextShapes &shapes;
    QRawFont font;
    QColor color;
    QList<quint32> glyphs;
    QList<QPointF> positions;

    void add(const QColor &textColor, const QPointF &at, const QGlyphRun &run)
    {
        // A run that draws lines of its own (underline) keeps them its own length.
        if (run.flags() != QGlyphRun::GlyphRunFlags() || run.positions().isEmpty()) {
            flush();
            painter.setPen(textColor);
            painter.drawGlyphRun(at, run);
            return;
        }
        const qreal baseline = at.y() + run.positions().front().y();
        if (!glyphs.isEmpty() && (run.rawFont() != font || textColor != color || baseline != positions.back().y()))
            flush();
        font = run.rawFont();
        color = textColor;
        glyphs += run.glyphIndexes();
        for (const QPointF &p : run.positions())
            positions << at + p;
    }
    void flush()
    {
        if (glyphs.isEmpty())
            return;
        {
            QGlyphRun run;
            run.setRawFont(font);
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            painter.setPen(color);
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
        // The run is gone: the lists keep their room for the next one.
        glyphs.resize(0);
        positions.resize(0);
    }
};

void draw(Replay &replay, const TextOp &op)
{
    if (op.background && op.backgroundShows) {
        replay.flush();
        replay.painter.fillRect(op.cell, *op.background);
    }
    // The cell lies where the alignment put the text, its top the top of the
    // text's line: the glyphs are placed from there, no text is laid out again.
    if (op.shown.isEmpty()) {
        replay.flush();
        replay.painter.setPen(op.font.Color);
        return;
    }
    for (const QGlyphRun &run : replay.shapes.of(op.font, op.shown))
        replay.add(op.font.Color, op.cell.topLeft(), run);
}

void draw(Replay &replay, const LineOp &op)
{
    replay.flush();
    QPainter &painter = replay.painter;
    painter.setPen(qPen(op.pen));
    painter.drawLine(QPointF(op.from), QPointF(op.to));
}

void draw(Replay &replay, const RectOp &op)
{
    replay.flush();
    QPainter &painter = replay.painter;
    const QRectF area(op.rect);
    if (op.fill)
        painter.fillRect(area, *op.fill);
    if (op.outline) {
        // The outline lies inside the rectangle, as the platform draws it.
        const qreal inset = std::max(op.outline->Width, 0) / 2.0;
        painter.setPen(qPen(*op.outline));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.adjusted(inset, inset, -inset, -inset));
    }
}

void draw(Replay &replay, const PictureOp &op)
{
    replay.flush();
    QPainter &painter = replay.painter;
    painter.drawImage(QRectF(op.target), op.picture);
}

void draw(Replay &replay, const VectorPictureOp &op)
{
    if (op.source.isEmpty() || op.target.isEmpty())
        return;
    replay.flush();
    // The painter's state comes back afterwards.
    QPainter &painter = replay.painter;
    painter.save();
    painter.translate(QRectF(op.target).topLeft());
    painter.scale(op.target.width() / op.source.width(), op.target.height() / op.source.height());
    painter.translate(-op.source.topLeft());
    // A picture replays itself scaled by the device's resolution over its
    // own; the page transform already maps page units onto the device.
    if (const QPaintDevice *device = painter.device(); device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        painter.scale(qreal(op.picture.logicalDpiX()) / device->logicalDpiX(),
                      qreal(op.picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, op.picture);
    painter.restore();
}

} // namespace

QFont PageFont::toQFont() const
{
    QFont font(Name);
    font.setPixelSize(std::max(1, int(std::lround(std::max(Size, 1) * 96.0 / 72.0))));
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    // Unhinted outlines keep text widths alike on screen, printer and PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

namespace {

QRectF boundsOf(const TextOp &op)
{
    return op.cell;
}

QRectF boundsOf(const LineOp &op)
{
    const qreal half = std::max(op.pen.Width, 1) / 2.0;
    return QRectF(QPointF(op.from), QPointF(op.to)).normalized().adjusted(-half, -half, half, half);
}

QRectF boundsOf(const RectOp &op)
{
    const qreal half = op.outline ? std::max(op.outline->Width, 1) / 2.0 : 0.0;
    return QRectF(op.rect).adjusted(-half, -half, half, half);
}

QRectF boundsOf(const PictureOp &op)
{
    return QRectF(op.target);
}

QRectF boundsOf(const VectorPictureOp &op)
{
    return QRectF(op.target);
}

QRectF boundsOfOp(const PageOp &op)
{
    return std::visit([](const auto &o) { return boundsOf(o); }, op);
}

// Where a drawing leaves paint: a text's glyphs may reach a little past its
// cell, sideways by their bearings, up and down barely (the cell's ascent
// and descent hold accents and descenders), so rows set close together do
// not count as lying on one another.
QRectF paintedArea(const PageOp &op)
{
    if (const auto *text = std::get_if<TextOp>(&op)) {
        const qreal dx = text->cell.height() / 4;
        const qreal dy = text->cell.height() / 16;
        return text->cell.adjusted(-dx, -dy, dx, dy);
    }
    return boundsOfOp(op);
}

} // namespace

// ---- Page -------------------------------------------------------------------

QSizeF Page::size() const
{
    return landscape ? QSizeF(PageHeight, PageWidth) : QSizeF(PageWidth, PageHeight);
}

namespace {

// The operations of one kind on a page, in drawing order.
template <typename Op> std::vector<const Op *> opsOfKind(const std::vector<PageOp> &ops)
{
    std::vector<const Op *> out;
    for (const PageOp &op : ops)
        if (const auto *o = std::get_if<Op>(&op))
            out.push_back(o);
    return out;
}

} // namespace

std::vector<const TextOp *> Page::texts() const
{
    return opsOfKind<TextOp>(ops);
}

QStringList Page::textList() const
{
    QStringList out;
    for (const TextOp *t : texts())
        out << t->text;
    return out;
}

const TextOp *Page::findText(const QString &text) const
{
    for (const TextOp *t : texts())
        if (t->text == text)
            return t;
    return nullptr;
}

std::vector<const RectOp *> Page::rects() const
{
    return opsOfKind<RectOp>(ops);
}

// ---- PageCanvas -------------------------------------------------------------

void PageCanvas::begin(Page *page)
{
    m_page = page;
    Font = PageFont();
    Brush = PageBrush();
    Pen = PagePen();
    m_align = TextAlign::Left;
    m_anchor = TextAnchor::Top;
    m_penPos = QPoint();
    m_drawn.clear();
}

void PageCanvas::record(PageOp op)
{
    if (!m_page)
        return;
    m_drawn.add(paintedArea(op));
    m_page->ops.push_back(std::move(op));
}

// ---- what lies beneath --------------------------------------------------------

namespace {

// Buckets of 64 x 32 page units over the sheet and a rim around it; drawings
// further out fall into the outermost buckets.
constexpr int kBucketWidth = 64;
constexpr int kBucketHeight = 32;
constexpr int kBucketOrigin = -256;
constexpr int kBucketColumns = (PageHeight - 2 * kBucketOrigin) / kBucketWidth;
constexpr int kBucketRows = (PageHeight - 2 * kBucketOrigin) / kBucketHeight;

// The bucket of coordinate `v`, the outermost beyond the rim; a positive
// quotient truncates to its floor, so no rounding function is called.
inline int bucketOf(qreal v, int size, int count)
{
    const qreal q = (v - kBucketOrigin) / size;
    if (!(q > 0))
        return 0;
    if (q >= count)
        return count - 1;
    return int(q);
}

struct Span
{
    int left;
    int right;
    int top;
    int bottom;
};

// The buckets a rectangle (as QRectF's left(), right(), top() and bottom()
// name its edges) falls into.
inline Span bucketsOf(const QRectF &area)
{
    return {bucketOf(area.left(), kBucketWidth, kBucketColumns), bucketOf(area.right(), kBucketWidth, kBucketColumns),
            bucketOf(area.top(), kBucketHeight, kBucketRows), bucketOf(area.bottom(), kBucketHeight, kBucketRows)};
}

} // namespace

// The edges of `r` with a negative width or height turned round.
PageCanvas::DrawnIndex::Edges PageCanvas::DrawnIndex::edgesOf(const QRectF &r)
{
    Edges e{r.x(), r.y(), r.x(), r.y()};
    (r.width() < 0 ? e.left : e.right) += r.width();
    (r.height() < 0 ? e.top : e.bottom) += r.height();
    return e;
}

// As QRectF::intersects: an empty rectangle meets nothing, touching edges
// do not overlap.
bool PageCanvas::DrawnIndex::overlap(const Edges &a, const Edges &b)
{
    if (a.left == a.right || a.top == a.bottom || b.left == b.right || b.top == b.bottom)
        return false;
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void PageCanvas::DrawnIndex::clear()
{
    m_bounds.clear();
    for (std::vector<int> &bucket : m_buckets)
        bucket.clear();
}

void PageCanvas::DrawnIndex::add(const QRectF &bounds)
{
    if (m_buckets.empty())
        m_buckets.resize(std::size_t(kBucketColumns) * kBucketRows);
    const int index = int(m_bounds.size());
    m_bounds.push_back(edgesOf(bounds));
    const Span span = bucketsOf(bounds);
    for (int row = span.top; row <= span.bottom; ++row)
        for (int column = span.left; column <= span.right; ++column)
            m_buckets[std::size_t(row) * kBucketColumns + std::size_t(column)].push_back(index);
}

int PageCanvas::DrawnIndex::lastOverlapping(const QRectF &area) const
{
    if (m_buckets.empty() || m_bounds.empty())
        return -1;
    const Edges edges = edgesOf(area);
    // Cells set side by side mostly touch the one drawn just before.
    if (overlap(m_bounds.back(), edges))
        return int(m_bounds.size()) - 1;
    int latest = -1;
    const Span span = bucketsOf(area);
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right; ++column) {
            const std::vector<int> &bucket = m_buckets[std::size_t(row) * kBucketColumns + std::size_t(column)];
            for (auto i = bucket.rbegin(); i != bucket.rend() && *i > latest; ++i) {
                if (overlap(m_bounds[std::size_t(*i)], edges)) {
                    latest = *i;
                    break;
                }
            }
        }
    }
    return latest;
}

bool PageCanvas::coversSomething(const QRectF &cell, const QColor &background) const
{
    if (background.alpha() != 255)
        return true;
    // A unit of room for the smoothed edges of both.
    const QRectF area = cell.adjusted(-1, -1, 1, 1);
    const int below = m_drawn.lastOverlapping(area);
    if (below < 0) {
        static const QColor white(Qt::white);
        return background != white;
    }
    const auto *rect = std::get_if<RectOp>(&m_page->ops[std::size_t(below)]);
    if (!rect || !rect->fill || *rect->fill != background)
        return true;
    const qreal outline = rect->outline ? std::max(rect->outline->Width, 1) : 0;
    return !QRectF(rect->rect).adjusted(outline, outline, -outline, -outline).contains(area);
}

void PageCanvas::SetTextAlign(TextAlign align, TextAnchor anchor)
{
    m_align = align;
    m_anchor = anchor;
}

PageCanvas::FaceMetrics &PageCanvas::face() const
{
    if (FaceMetrics *known = entryOfFace(m_faces, m_lastFace, Font))
        return *known;
    const QFont font = Font.toQFont();
    const QFontMetricsF metrics(font);
    m_faces.push_back({Font, metrics, metrics.height(), metrics.ascent(), {}, &kz::text::plainTextOf(font)});
    m_lastFace = m_faces.size() - 1;
    return m_faces.back();
}

qreal PageCanvas::widthOf(const QString &text) const
{
    return widthIn(face(), text);
}

qreal PageCanvas::widthIn(FaceMetrics &f, const QString &text)
{
    const auto known = f.widths.constFind(text);
    if (known != f.widths.constEnd())
        return *known;
    if (f.widths.size() >= kMostTexts)
        f.widths.clear();
    const std::optional<qreal> plain = f.plain->width(text);
    const qreal width = plain ? *plain : f.metrics.horizontalAdvance(text);
    f.widths.insert(text, width);
    return width;
}

void PageCanvas::TextOut(int x, int y, const QString &text)
{
    if (!m_page)
        return;
    // Blanks that pad a text to its column draw nothing but their
    // background, and that background would hide the next column: the text
    // is recorded without them, its glyphs where they stood. The blanks are
    // measured on their own, so a padded text costs one measure as a bare
    // one does.
    qsizetype first = 0;
    qsizetype end = text.size();
    while (!Font.Underline && first < end && text.at(first) == u' ')
        ++first;
    while (!Font.Underline && end > first && text.at(end - 1) == u' ')
        --end;
    const bool padded = first > 0 || end < text.size();
    FaceMetrics &f = face();
    const QString shown = padded ? text.mid(first, end - first) : text;
    const qreal shownWidth = widthIn(f, shown);
    const qreal lead = first > 0 ? widthIn(f, text.left(first)) : 0;
    const qreal trail = end < text.size() && end > first ? widthIn(f, text.mid(end)) : 0;
    const qreal width = first == end && padded ? widthIn(f, text) : lead + shownWidth + trail;

    const qreal height = f.height;
    qreal left = x;
    if (m_align == TextAlign::Right)
        left = x - width;
    else if (m_align == TextAlign::Center)
        left = x - width / 2;
    qreal top = y;
    if (m_anchor == TextAnchor::Baseline)
        top = y - f.ascent;
    else if (m_anchor == TextAnchor::Bottom)
        top = y - height;

    // Built where it is kept: a text is the most frequent drawing by far.
    const std::size_t index = m_page->ops.size();
    TextOp &op = std::get<TextOp>(m_page->ops.emplace_back(std::in_place_type<TextOp>));
    op.at = QPoint(x, y);
    op.text = text;
    op.shown = shown;
    op.font = Font;
    op.align = m_align;
    op.anchor = m_anchor;
    op.cell = QRectF(left + lead, top, shown.isEmpty() ? 0 : shownWidth, height);
    // The index holds the drawings before this one only.
    if (Brush.Style == FillStyle::Solid && !shown.isEmpty()) {
        op.background = Brush.Color;
        op.backgroundShows = coversSomething(op.cell, Brush.Color);
    }
    m_drawn.add(paintedArea(m_page->ops[index]));
}

int PageCanvas::TextWidth(const QString &text) const
{
    return int(std::lround(widthOf(text)));
}

int PageCanvas::TextHeight(const QString &) const
{
    return int(std::lround(face().height));
}

void PageCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    RectOp op;
    op.rect = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QSize(std::abs(x2 - x1), std::abs(y2 - y1)));
    if (Brush.Style == FillStyle::Solid)
        op.fill = Brush.Color;
    if (Pen.Style == FillStyle::Solid)
        op.outline = Pen;
    record(std::move(op));
}

void PageCanvas::FillRect(const QRect &rect)
{
    if (Brush.Style != FillStyle::Solid)
        return;
    RectOp op;
    op.rect = rect.normalized();
    op.fill = Brush.Color;
    record(std::move(op));
}

void PageCanvas::MoveTo(int x, int y)
{
    m_penPos = QPoint(x, y);
}

void PageCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    if (Pen.Style == FillStyle::Solid)
        record(LineOp{m_penPos, to, Pen});
    m_penPos = to;
}

void PageCanvas::StretchDraw(const QRect &target, const QImage &picture)
{
    record(PictureOp{target.normalized(), picture});
}

void PageCanvas::DrawPicture(const QRect &target, const QPicture &picture, const QRectF &source)
{
    record(VectorPictureOp{target.normalized(), picture, source});
}

// ---- PageDocument -----------------------------------------------------------

PageCanvas &PageDocument::BeginPage()
{
    EndPage();
    m_open = Page();
    m_open.landscape = m_landscape;
    m_open.ops.reserve(m_lastPageOps);
    m_canvas.begin(&m_open);
    return m_canvas;
}

void PageDocument::EndPage()
{
    if (!m_canvas.isOpen())
        return;
    m_canvas.end();
    m_lastPageOps = m_open.ops.size();
    m_pages.push_back(std::move(m_open));
    m_open = Page();
    changed();
}

void PageDocument::Clear()
{
    m_canvas.end();
    m_open = Page();
    m_pages.clear();
    changed();
}

void PageDocument::changed()
{
    if (m_changed)
        m_changed();
}

// ---- replay -----------------------------------------------------------------

const QList<QGlyphRun> &TextShapes::of(const PageFont &font, const QString &text)
{
    Face *face = entryOfFace(m_faces, m_lastFace, font);
    if (!face) {
        const QFont qfont = font.toQFont();
        m_faces.push_back({font, qfont, &kz::text::plainTextOf(qfont), {}});
        m_lastFace = m_faces.size() - 1;
        face = &m_faces.back();
    }
    if (const auto known = face->runs.constFind(text); known != face->runs.constEnd())
        return *known;
    if (face->runs.size() >= kMostTexts)
        face->runs.clear();
    if (std::optional<QGlyphRun> plain = face->plain->run(text))
        return *face->runs.insert(text, {*plain});
    return *face->runs.insert(text, kz::text::shapeLine(face->font, text).runs);
}

namespace {

QRectF fitInto(const QRectF &target, const QSizeF &region)
{
    const qreal scale = std::min(target.width() / region.width(), target.height() / region.height());
    const QSizeF size(region.width() * scale, region.height() * scale);
    return QRectF(target.left() + (target.width() - size.width()) / 2,
                  target.top() + (target.height() - size.height()) / 2, size.width(), size.height());
}

} // namespace

QRectF fitPage(const QRectF &target)
{
    return fitInto(target, QSizeF(PageWidth, PageHeight));
}

void renderPage(const Page &page, QPainter &painter, const QRectF &target, TextShapes *shapes)
{
    renderRegion(page, painter, target, QRectF(QPointF(0, 0), page.size()), shapes);
}

QRectF drawnBounds(const PageDocument &pages)
{
    QRectF bounds(0, 0, PageWidth, PageHeight);
    if (pages.pageCount() > 0)
        bounds = QRectF(QPointF(0, 0), pages.page(0).size());
    for (int i = 0; i < pages.pageCount(); ++i)
        for (const PageOp &op : pages.page(i).ops)
            bounds |= boundsOfOp(op);
    return bounds;
}

void renderRegion(const Page &page, QPainter &painter, const QRectF &target, const QRectF &region, TextShapes *shapes)
{
    if (region.isEmpty())
        return;
    const QRectF sheet = fitInto(target, region.size());
    if (sheet.isEmpty())
        return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(sheet, Qt::white);
    painter.setClipRect(sheet, Qt::IntersectClip);
    painter.translate(sheet.topLeft());
    painter.scale(sheet.width() / region.width(), sheet.height() / region.height());
    painter.translate(-region.topLeft());
    TextShapes pageShapes;
    Replay replay{painter, shapes ? *shapes : pageShapes, {}, {}, {}, {}};
    for (const PageOp &op : page.ops)
        std::visit([&replay](const auto &o) { draw(replay, o); }, op);
    replay.flush();
    painter.restore();
}

} // namespace kz::printing
