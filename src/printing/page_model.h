// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPicture>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

class QPainter;

namespace kz::text {
class PlainText;
}

// The pages of a printout as recorded drawings on a fixed sheet of 816 x 1056
// units of 1/96 inch (8.5 x 11 inches), whatever the printer; a landscape
// document turns the sheet to 1056 x 816.
// A printout draws each page through the canvas BeginPage returns; the pages
// are replayed through QPainter onto the screen, a printer or a PDF file.
namespace kz::printing {

inline constexpr int PageWidth = 816;
inline constexpr int PageHeight = 1056;
inline constexpr int MarginLeft = 96;
inline constexpr int MarginTop = 96;
inline constexpr int MarginRight = 96;
inline constexpr int MarginBottom = 96;

// Which point of the text TextOut's position names: horizontally the left
// edge, the right edge or the middle; vertically the top of the text cell,
// the baseline or the bottom of the cell.
enum class TextAlign { Left, Right, Center };
enum class TextAnchor { Top, Baseline, Bottom };

struct PageFont
{
    QString Name = QStringLiteral("Tahoma");
    int Size = 8; // points; below 1 draws at 1
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;

    // The font in page units: Size points at 96 units per inch, rounded to
    // whole units as the platform's font height is.
    QFont toQFont() const;
    bool operator==(const PageFont &) const = default;
    // The same face, size and style: the same QFont whatever the colour.
    bool sameFace(const PageFont &other) const
    {
        // Most calls compare a name with a copy of itself: the shared text
        // answers without comparing characters.
        return Size == other.Size && Bold == other.Bold && Italic == other.Italic && Underline == other.Underline &&
               ((Name.constData() == other.Name.constData() && Name.size() == other.Name.size()) ||
                Name == other.Name);
    }
};

enum class FillStyle { Solid, Clear };

struct PageBrush
{
    QColor Color = Qt::white;
    FillStyle Style = FillStyle::Solid;
};

struct PagePen
{
    QColor Color = Qt::black;
    int Width = 1; // page units; 0 is the thinnest line the device draws
    FillStyle Style = FillStyle::Solid;
    bool operator==(const PagePen &) const = default;
};

// One TextOut. `text` is what the printout wrote; `shown` the same less
// the blanks that padded it (an underlined text keeps them), which is all a
// replay draws; `cell` the box of those glyphs in page units as measured
// when it was drawn; an opaque brush filled it.
struct TextOp
{
    QPoint at;
    QString text;
    QString shown;
    PageFont font;
    TextAlign align = TextAlign::Left;
    TextAnchor anchor = TextAnchor::Top;
    std::optional<QColor> background;
    QRectF cell;
    // False when the background only repeats what lies beneath the cell
    // (the white sheet, or a rectangle filled in its colour), so a replay
    // leaves it out.
    bool backgroundShows = true;
};

struct LineOp
{
    QPoint from;
    QPoint to;
    PagePen pen;
};

// A rectangle from its left/top corner to its right/bottom corner, those two
// edges outside it; filled when `fill` is set, outlined when `outline` is.
struct RectOp
{
    QRect rect;
    std::optional<QColor> fill;
    std::optional<PagePen> outline;
};

// A picture stretched into a rectangle of the page (charts, scanned documents).
struct PictureOp
{
    QRect target;
    QImage picture;
};

// A vector drawing (a chart) recorded in its own units: `source` of the
// picture is drawn into `target`, so text stays text on paper and in a PDF.
struct VectorPictureOp
{
    QRect target;
    QPicture picture;
    QRectF source;
};

using PageOp = std::variant<TextOp, LineOp, RectOp, PictureOp, VectorPictureOp>;

struct Page
{
    std::vector<PageOp> ops;
    bool landscape = false;

    // PageWidth x PageHeight, turned for a landscape page.
    QSizeF size() const;

    std::vector<const TextOp *> texts() const;
    // Every text in drawing order.
    QStringList textList() const;
    // The first text that equals `text`, or nullptr.
    const TextOp *findText(const QString &text) const;
    std::vector<const RectOp *> rects() const;
};

// The drawing surface of the page being recorded, named after the platform
// canvas the printouts were written against: Font, Brush and Pen are set
// directly, TextOut draws with the text alignment of SetTextAlign.
class PageCanvas
{
public:
    PageFont Font;
    PageBrush Brush;
    PagePen Pen;

    void SetTextAlign(TextAlign align, TextAnchor anchor = TextAnchor::Top);
    TextAlign textAlign() const { return m_align; }
    TextAnchor textAnchor() const { return m_anchor; }

    void TextOut(int x, int y, const QString &text);
    // Measured in the canvas font, in page units.
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;

    // Filled with the brush and outlined with the pen; the corners may come
    // in any order.
    void Rectangle(int x1, int y1, int x2, int y2);
    // Filled with the brush only.
    void FillRect(const QRect &rect);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    QPoint PenPos() const { return m_penPos; }
    void StretchDraw(const QRect &target, const QImage &picture);
    // Replays `source` of a recorded drawing into `target`.
    void DrawPicture(const QRect &target, const QPicture &picture, const QRectF &source);

    // False after EndPage: drawing on a closed page is dropped.
    bool isOpen() const { return m_page != nullptr; }

private:
    friend class PageDocument;
    void begin(Page *page);
    void end() { m_page = nullptr; }
    void record(PageOp op);

    // The metrics of each face the printout used, made once per face, and
    // each text's width in it measured once.
    struct FaceMetrics;
    FaceMetrics &face() const;
    qreal widthOf(const QString &text) const;
    static qreal widthIn(FaceMetrics &face, const QString &text);

    // Where the drawings of the open page lie, to tell whether a text's
    // background covers anything.
    class DrawnIndex
    {
    public:
        void clear();
        void add(const QRectF &bounds);
        // The latest drawing whose bounds overlap `area`, or -1.
        int lastOverlapping(const QRectF &area) const;

        // A rectangle by its edges, left and top the smaller; empty when two
        // edges coincide. Kept so, a test for overlap is a few comparisons.
        struct Edges
        {
            qreal left;
            qreal top;
            qreal right;
            qreal bottom;
        };

    private:
        static Edges edgesOf(const QRectF &r);
        static bool overlap(const Edges &a, const Edges &b);
        std::vector<Edges> m_bounds;
        std::vector<std::vector<int>> m_buckets;
    };
    bool coversSomething(const QRectF &cell, const QColor &background) const;

    Page *m_page = nullptr;
    DrawnIndex m_drawn;
    TextAlign m_align = TextAlign::Left;
    TextAnchor m_anchor = TextAnchor::Top;
    QPoint m_penPos;
    struct FaceMetrics
    {
        PageFont face;
        QFontMetricsF metrics;
        // Asked once: the metrics look the font engine up on every call.
        qreal height;
        qreal ascent;
        QHash<QString, qreal> widths;
        kz::text::PlainText *plain;
    };
    mutable std::vector<FaceMetrics> m_faces;
    mutable std::size_t m_lastFace = 0;
};

// The recorded pages of one preview.
class PageDocument
{
public:
    PageDocument() = default;
    PageDocument(const PageDocument &) = delete;
    PageDocument &operator=(const PageDocument &) = delete;

    // Name of the print job and of the PDF; "Printing ..." until a printout names it.
    QString Title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    // Pages begun from now on lie on their long side.
    void setLandscape(bool landscape) { m_landscape = landscape; }
    bool landscape() const { return m_landscape; }

    // Starts a new page (ending an open one) and returns its canvas, reset to
    // the default font, a solid white brush and a black pen.
    PageCanvas &BeginPage();
    // Closes the open page; nothing when no page is open.
    void EndPage();
    // Drops every page.
    void Clear();

    // Finished pages only.
    int pageCount() const { return int(m_pages.size()); }
    bool isEmpty() const { return m_pages.empty(); }
    const Page &page(int index) const { return m_pages.at(std::size_t(index)); }
    bool pageOpen() const { return m_canvas.isOpen(); }

    // Told after every EndPage and Clear, so a view can repaint.
    void setChangeListener(std::function<void()> listener) { m_changed = std::move(listener); }

private:
    void changed();

    QString m_title = QStringLiteral("Printing ...");
    bool m_landscape = false;
    std::vector<Page> m_pages;
    Page m_open;
    PageCanvas m_canvas;
    // The size of the page finished last: the next page reserves as much.
    std::size_t m_lastPageOps = 0;
    std::function<void()> m_changed;
};

// The glyphs of each text a replay draws, shaped once per face and text: a
// printout repeats many texts (years, months, fees), and shaping is most of
// what drawing a text costs.
class TextShapes
{
public:
    const QList<QGlyphRun> &of(const PageFont &font, const QString &text);

private:
    struct Face
    {
        PageFont face;
        QFont font;
        kz::text::PlainText *plain;
        QHash<QString, QList<QGlyphRun>> runs;
    };
    std::vector<Face> m_faces;
    std::size_t m_lastFace = 0;
};

// The page rectangle scaled uniformly into `target`, centred in it.
QRectF fitPage(const QRectF &target);
// Paints a white sheet with the page's drawings, scaled uniformly into
// `target` and centred (a portrait page as fitPage says).
// Pages replayed one after another share `shapes`; without it the replay
// shapes for this page only.
void renderPage(const Page &page, QPainter &painter, const QRectF &target, TextShapes *shapes = nullptr);

// The page rectangle together with everything drawn on the pages: a printout
// with a left margin draws past the page's right edge.
QRectF drawnBounds(const PageDocument &pages);
// Paints the page's `region` (page units) scaled uniformly into `target`,
// centred, on white; nothing of the region is cut.
void renderRegion(const Page &page, QPainter &painter, const QRectF &target, const QRectF &region,
                  TextShapes *shapes = nullptr);

} // namespace kz::printing
