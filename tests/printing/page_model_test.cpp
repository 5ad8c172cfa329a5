// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/page_model.h"

#include <QImage>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace kz::printing;

namespace {

// Paints the page into an image of the given size. The image starts black while renderPage paints
// the sheet white, so a black pixel in a result lies outside the sheet. At 816 x 1056 one page
// unit is one pixel; at another shape the page is fitted in and black margins remain.
QImage rendered(const Page &page, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    renderPage(page, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// The glyph runs of Qt's own layout of `text` as one line.
QList<QGlyphRun> shapedAsALine(const QString &text, const PageFont &font)
{
    // Serves as the reference for TextShapes and for drawn pages. The options have to keep the
    // text as one unbroken line with its trailing blanks, or the glyph count would differ from the
    // text under test.
    QTextLayout layout(text, font.toQFont());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    // Without wrapping, the one line created takes the whole text, and the width only has to be
    // larger than a test text. The line is never moved, so glyph positions count from the layout's
    // origin and a caller can draw the runs at a cell's top left corner.
    layout.createLine().setLineWidth(100000);
    layout.endLayout();
    return layout.glyphRuns();
}

} // namespace

TEST(PageModel, RecordsTextsWithFontAlignmentAndBackground)
{
    PageDocument doc;
    PageCanvas &c = doc.BeginPage();
    c.Font.Name = QStringLiteral("Verdana");
    c.Font.Size = 11;
    c.Font.Bold = true;
    c.Brush.Color = QColor(233, 231, 224);
    c.TextOut(100, 40, QStringLiteral("Kopf"));
    // Font, brush and alignment are plain state that a TextOut call copies into its operation.
    // Clearing the brush here must leave "Kopf" with the background it was drawn with, which the
    // checks on head confirm.
    c.Brush.Style = FillStyle::Clear;
    c.SetTextAlign(TextAlign::Right);
    c.TextOut(400, 60, QStringLiteral("1.234,56"));
    c.SetTextAlign(TextAlign::Center, TextAnchor::Baseline);
    c.TextOut(408, 80, QStringLiteral("Mitte"));
    doc.EndPage();

    ASSERT_EQ(doc.pageCount(), 1);
    const Page &page = doc.page(0);
    EXPECT_EQ(page.textList(), QStringList({"Kopf", "1.234,56", "Mitte"}));

    const TextOp *head = page.findText(QStringLiteral("Kopf"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->at, QPoint(100, 40));
    EXPECT_EQ(head->font.Name, QStringLiteral("Verdana"));
    EXPECT_EQ(head->font.Size, 11);
    EXPECT_TRUE(head->font.Bold);
    EXPECT_EQ(head->background, QColor(233, 231, 224));
    EXPECT_DOUBLE_EQ(head->cell.left(), 100);
    EXPECT_DOUBLE_EQ(head->cell.top(), 40);

    // A right-aligned text ends at its point; a clear brush fills nothing.
    const TextOp *number = page.findText(QStringLiteral("1.234,56"));
    EXPECT_EQ(number->align, TextAlign::Right);
    EXPECT_FALSE(number->background.has_value());
    EXPECT_DOUBLE_EQ(number->cell.right(), 400);

    // Centred on x, the baseline on y: the cell reaches above y only.
    const TextOp *middle = page.findText(QStringLiteral("Mitte"));
    // The left edge comes from the measured text width, so the centre is compared with a small
    // tolerance instead of exactly.
    EXPECT_NEAR(middle->cell.center().x(), 408, 0.01);
    // With the baseline at y 80 the cell starts above 80 and ends below it, since it also holds
    // the descent of the font.
    EXPECT_LT(middle->cell.top(), 80);
    EXPECT_GT(middle->cell.bottom(), 80);
}

// Each case draws something, then a probe text with an opaque or see-through background at (100,
// 100). The recorded backgroundShows flag is checked twice: against the expected value, and
// against pixels by rendering the page with the flag forced on and forced off. A new case
// therefore needs an expectation that the rendering bears out too.
TEST(PageModel, TextBackgroundsAreLeftOutOnlyWhereTheyHideNothing)
{
    const QColor band(233, 231, 224);
    struct Case
    {
        const char *name;
        // Draws what lies under the probe. It may leave pen and brush in any state, as the loop
        // sets both again, but a font it sets stays in force for the probe.
        std::function<void(PageCanvas &)> beneath;
        QColor background;
        bool shows;
    };
    const Case cases[] = {
        {"bare sheet, white", [](PageCanvas &) {}, Qt::white, false},
        {"bare sheet, coloured", [](PageCanvas &) {}, band, true},
        {"bare sheet, see-through", [](PageCanvas &) {}, QColor(255, 0, 0, 128), true},
        {"inside a band of its colour", [&](PageCanvas &c) {
             // Without an outline the band is one plain colour from (60, 80) to (400, 140), which
             // holds the whole probe cell. With a pen the edge would count as a drawing of its
             // own.
             c.Pen.Style = FillStyle::Clear;
             c.Brush.Color = band;
             c.Rectangle(60, 80, 400, 140);
         }, band, false},
        {"inside a band of another colour", [&](PageCanvas &c) {
             c.Pen.Style = FillStyle::Clear;
             c.Brush.Color = band;
             c.Rectangle(60, 80, 400, 140);
         }, Qt::white, true},
        {"reaching out of the band", [&](PageCanvas &c) {
             c.Pen.Style = FillStyle::Clear;
             c.Brush.Color = band;
             // The band ends at x 110 while the probe starts at 100 and runs on past it, so part
             // of the background falls on the white sheet and shows there.
             c.Rectangle(60, 80, 110, 140);
         }, band, true},
        {"on the band's outline", [&](PageCanvas &c) {
             c.Brush.Color = band;
             // The pen is still the default solid one, so the outline runs along y 100, just where
             // the probe cell begins, and the background covers part of it.
             c.Rectangle(60, 100, 400, 140);
         }, band, true},
        {"a line drawn over the band", [&](PageCanvas &c) {
             c.Pen.Style = FillStyle::Clear;
             c.Brush.Color = band;
             c.Rectangle(60, 80, 400, 140);
             c.Pen.Style = FillStyle::Solid;
             c.MoveTo(60, 106);
             c.LineTo(400, 106);
         }, band, true},
        {"an earlier text", [](PageCanvas &c) {
             c.Brush.Style = FillStyle::Clear;
             c.TextOut(104, 102, QStringLiteral("Zählerstand"));
         }, Qt::white, true},
        {"under the row above, two units below its cell", [](PageCanvas &c) {
             c.Font.Name = QStringLiteral("Verdana");
             c.Brush.Style = FillStyle::Clear;
             // The font is set before measuring, so the height fits both texts. The upper cell
             // ends at (100 - height - 2) + height = 98, two units short of the probe at 100.
             c.TextOut(100, 100 - c.TextHeight(QStringLiteral("Z")) - 2, QStringLiteral("Zählerstand"));
         }, Qt::white, false},
        {"beside earlier drawings", [](PageCanvas &c) {
             c.MoveTo(60, 300);
             c.LineTo(400, 300);
             c.TextOut(100, 200, QStringLiteral("Zählerstand"));
         }, Qt::white, false},
        {"in its band, drawn before something elsewhere", [&](PageCanvas &c) {
             c.Pen.Style = FillStyle::Clear;
             c.Brush.Color = band;
             c.Rectangle(60, 80, 400, 140);
             c.Brush.Style = FillStyle::Clear;
             // This text is the latest operation before the probe but lies far below it. The
             // answer has to come from what is under the cell, here the band, and not from
             // whatever was drawn last.
             c.TextOut(100, 400, QStringLiteral("Zählerstand"));
         }, band, false},
        {"a band ending a unit left of the cell", [&](PageCanvas &c) {
             c.Pen.Style = FillStyle::Clear;
             c.Brush.Color = band;
             c.Rectangle(60, 80, 99, 140);
         }, Qt::white, false},
        {"a band reaching two units into the cell", [&](PageCanvas &c) {
             c.Pen.Style = FillStyle::Clear;
             c.Brush.Color = band;
             // The strip from x 100 to 102 is band colour under a white background, so leaving the
             // background out would let it show. The case before ends at 99 and touches nothing.
             c.Rectangle(60, 80, 102, 140);
         }, Qt::white, true},
    };
    for (const Case &k : cases) {
        PageDocument doc;
        PageCanvas &c = doc.BeginPage();
        k.beneath(c);
        c.Pen = PagePen();
        c.Brush = {k.background, FillStyle::Solid};
        c.TextOut(100, 100, QStringLiteral("1.234,56 €"));
        doc.EndPage();
        const TextOp *probe = doc.page(0).texts().back();
        EXPECT_EQ(probe->backgroundShows, k.shows) << k.name;

        // Left out or not, the page looks the same only where it hides nothing.
        Page without = doc.page(0);
        // Works on a copy of the page, so the recorded operation keeps its flag. The probe was
        // drawn last, which makes ops.back() the same text as texts().back().
        std::get<TextOp>(without.ops.back()).backgroundShows = false;
        Page with = doc.page(0);
        std::get<TextOp>(with.ops.back()).backgroundShows = true;
        const QImage shown = rendered(with, QSize(816, 1056));
        // The page as recorded must look the same as with the background painted, whatever the
        // flag says. The next check makes the flag exact: dropping the background changes the
        // picture just in the cases where shows is true. A flag that was always true would pass
        // here but fail there.
        EXPECT_EQ(rendered(doc.page(0), QSize(816, 1056)), shown) << k.name;
        EXPECT_EQ(rendered(without, QSize(816, 1056)) == shown, !k.shows) << k.name;
    }
}

TEST(PageModel, PaddingBlanksDrawNothingAndHideNothing)
{
    // Each padded text on an opaque white brush over a column drawn before
    // it looks as its bare text does, and keeps the text it was given.
    const struct
    {
        TextAlign align;
        int x;
        QString padded;
        QString bare;
    } cases[] = {
        {TextAlign::Left, 100, QStringLiteral("Stadtwerk").leftJustified(40), QStringLiteral("Stadtwerk")},
        {TextAlign::Right, 300, QStringLiteral("12,50").rightJustified(20), QStringLiteral("12,50")},
        {TextAlign::Left, 100, QStringLiteral("  Juli  "), QStringLiteral("Juli")},
    };
    // Draws the probe over two earlier texts in the same row, one on either side, so that blanks
    // painted in white would wipe out part of them. The page is returned by value and outlives the
    // local document.
    const auto draw = [](const QString &text, TextAlign align, int x) {
        PageDocument doc;
        PageCanvas &c = doc.BeginPage();
        c.Font.Name = QStringLiteral("Verdana");
        c.Brush.Style = FillStyle::Clear;
        c.TextOut(200, 100, QStringLiteral("Bemerkung"));
        c.TextOut(20, 100, QStringLiteral("2023"));
        c.Brush = {Qt::white, FillStyle::Solid};
        c.SetTextAlign(align);
        c.TextOut(x, 100, text);
        doc.EndPage();
        return doc.page(0);
    };
    for (const auto &k : cases) {
        const Page padded = draw(k.padded, k.align, k.x);
        const Page bare = draw(k.bare, k.align, k.x);
        const TextOp *text = padded.texts().back();
        const TextOp *bareText = bare.texts().back();
        SCOPED_TRACE(k.padded.toStdString());
        EXPECT_EQ(text->text, k.padded);
        EXPECT_EQ(text->shown, k.bare);
        EXPECT_FALSE(text->backgroundShows);
        EXPECT_NEAR(text->cell.width(), bareText->cell.width(), 0.01);
        // Trailing blanks, and leading ones of a right-aligned text, leave the glyphs where the
        // bare text has them: "12,50" ends at 300 with or without its 15 blanks. Only leading
        // blanks of a left-aligned text shift the glyphs, so there the pictures cannot be equal.
        if (k.align == TextAlign::Right || !k.padded.startsWith(u' ')) {
            EXPECT_NEAR(text->cell.left(), bareText->cell.left(), 0.01);
            EXPECT_EQ(rendered(padded, QSize(816, 1056)), rendered(bare, QSize(816, 1056)));
        } else {
            // Leading blanks move the glyphs on by their width.
            EXPECT_GT(text->cell.left(), bareText->cell.left() + 1);
        }
    }
}

TEST(PageModel, PagesStartFreshAndClosedPagesDropDrawing)
{
    PageDocument doc;
    // Counts closed pages and clearings: one when the second BeginPage ends the first page, one
    // for EndPage, none for the EndPage without an open page, and a third for Clear.
    int changes = 0;
    doc.setChangeListener([&changes] { ++changes; });
    PageCanvas &first = doc.BeginPage();
    first.Font.Size = 20;
    first.Brush.Style = FillStyle::Clear;
    first.Rectangle(816, 120, 0, 90);     // corners in any order
    PageCanvas &second = doc.BeginPage(); // ends the first page
    EXPECT_EQ(second.Font.Size, 8);
    EXPECT_EQ(second.Brush.Style, FillStyle::Solid);
    second.MoveTo(10, 10);
    // The width is set between MoveTo and LineTo. MoveTo only stores the position, and the line
    // takes the pen in force at LineTo, so the page holds one operation with width 3.
    second.Pen.Width = 3;
    second.LineTo(200, 10);
    doc.EndPage();
    // The canvas reference is still usable after EndPage, but the text is dropped; the page must
    // keep only its line.
    second.TextOut(1, 1, QStringLiteral("zu spät"));
    doc.EndPage();

    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(changes, 2);
    const auto rects = doc.page(0).rects();
    ASSERT_EQ(rects.size(), 1u);
    // The corners (816, 120) and (0, 90) are put in order: left 0, top 90, width 816, height 120 -
    // 90 = 30.
    EXPECT_EQ(rects[0]->rect, QRect(0, 90, 816, 30));
    EXPECT_FALSE(rects[0]->fill.has_value());
    ASSERT_TRUE(rects[0]->outline.has_value());
    ASSERT_EQ(doc.page(1).ops.size(), 1u);
    const auto &line = std::get<LineOp>(doc.page(1).ops[0]);
    EXPECT_EQ(line.from, QPoint(10, 10));
    EXPECT_EQ(line.to, QPoint(200, 10));
    EXPECT_EQ(line.pen.Width, 3);
    EXPECT_TRUE(doc.page(1).texts().empty());

    doc.Clear();
    EXPECT_TRUE(doc.isEmpty());
    EXPECT_EQ(changes, 3);
}

TEST(PageModel, ReplayPaintsFilledRectanglesWherePlaced)
{
    PageDocument doc;
    PageCanvas &c = doc.BeginPage();
    c.Pen.Style = FillStyle::Clear;
    c.Brush.Color = Qt::red;
    c.Rectangle(0, 0, 408, 528); // the top left quarter of the page
    c.Brush.Color = Qt::blue;
    // A QRect made from two points includes both, so this one is 408 wide and 528 high and ends at
    // the page edge, 816 by 1056.
    c.FillRect(QRect(QPoint(408, 528), QPoint(815, 1055)));
    doc.EndPage();

    // Twice the page size: one unit is two pixels.
    const QImage image = rendered(doc.page(0), QSize(1632, 2112));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    // Pixel (810, 1050) is unit (405, 525), just inside the red quarter that ends at (408, 528).
    // The probes stay some pixels away from the edges, where antialiasing could mix colours.
    EXPECT_EQ(image.pixelColor(810, 1050), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(830, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 1070), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(830, 1070), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(1620, 2100), QColor(Qt::blue));
}

TEST(PageModel, ReplayKeepsTheAspectAndCentres)
{
    struct Case
    {
        QRectF target;
        QRectF sheet;
    };
    // The smaller of the two ratios sets the scale and the rest is split evenly. For the last
    // target 792 / 1056 = 0.75 gives a width of 816 * 0.75 = 612, and left is 100 + (1100 - 612) /
    // 2 = 344.
    const Case cases[] = {
        {QRectF(0, 0, 816, 1056), QRectF(0, 0, 816, 1056)},
        {QRectF(0, 0, 1632, 1056), QRectF(408, 0, 816, 1056)},   // wide: centred across
        {QRectF(0, 0, 408, 1056), QRectF(0, 264, 408, 528)},     // narrow: centred down
        {QRectF(100, 50, 1100, 792), QRectF(344, 50, 612, 792)}, // landscape sheet, offset target
    };
    for (const Case &c : cases) {
        const QRectF sheet = fitPage(c.target);
        EXPECT_NEAR(sheet.left(), c.sheet.left(), 0.01) << c.target.width();
        EXPECT_NEAR(sheet.top(), c.sheet.top(), 0.01) << c.target.width();
        EXPECT_NEAR(sheet.width(), c.sheet.width(), 0.01) << c.target.width();
        EXPECT_NEAR(sheet.height(), c.sheet.height(), 0.01) << c.target.width();
    }

    // A page filled red on a target twice as wide as high: red only in the middle.
    PageDocument doc;
    PageCanvas &c = doc.BeginPage();
    c.Brush.Color = Qt::red;
    c.FillRect(QRect(0, 0, PageWidth, PageHeight));
    doc.EndPage();
    const QImage image = rendered(doc.page(0), QSize(1000, 500));
    const int sheetWidth = 500 * 816 / 1056; // 386
    // (1000 - 386) / 2 = 307, so the columns probed are 304, 310, 690 and 696. The distance of 3
    // pixels absorbs the fractions lost in the integer division.
    const int left = (1000 - sheetWidth) / 2;
    EXPECT_EQ(image.pixelColor(left - 3, 250), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(left + 3, 250), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(left + sheetWidth - 3, 250), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(left + sheetWidth + 3, 250), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(500, 1), QColor(Qt::red));
}

TEST(PageModel, PicturesAreStretchedIntoTheirRectangle)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    PageDocument doc;
    // The rectangle covers 96 to 295 across and 96 to 195 down. Unstretched, the 4 x 4 picture
    // would end at 99, so green at (100, 100) already proves the stretching.
    doc.BeginPage().StretchDraw(QRect(96, 96, 200, 100), picture);
    doc.EndPage();
    const QImage image = rendered(doc.page(0), QSize(816, 1056));
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(290, 190), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(300, 100), QColor(Qt::white));
}

TEST(PageModel, TextsArePlacedAsAWholeLineShapesThem)
{
    // Kerning pairs, ligatures, umlauts, the euro sign, a tab and a character
    // from outside Latin-1: whichever way a text is put together, its glyphs
    // and their places are those of shaping the whole line.
    const QStringList texts = {QStringLiteral("1.234,56 €"), QStringLiteral("-0,25"),  QStringLiteral("Zählerstand"),
                               QStringLiteral("AVATAR To Wa"), QStringLiteral("office ffi fl"), QStringLiteral("Te.Yo,"),
                               QStringLiteral("a\tb"),         QStringLiteral("m³ ≈ 2"),   QStringLiteral("  Diff.  "),
                               QStringLiteral("1924")};
    PageFont plain;
    PageFont bold;
    bold.Name = QStringLiteral("Arial");
    bold.Size = 11;
    bold.Bold = true;
    PageFont serif;
    serif.Name = QStringLiteral("Times New Roman");
    serif.Size = 12;
    serif.Italic = true;
    serif.Underline = true;
    // Shared by all fonts and both passes, so that a stored shape handed out for the wrong font or
    // text would show up as a mismatch.
    TextShapes shapes;
    for (const PageFont &font : {plain, bold, serif}) {
        for (int pass = 0; pass < 2; ++pass) { // the second pass draws from what the first learnt
            for (const QString &text : texts) {
                // Runs are joined into flat lists before comparing, because the two sides may
                // split a text into runs differently. Only the glyphs, their order and their
                // places have to agree.
                QList<quint32> wantGlyphs, gotGlyphs;
                QList<QPointF> wantPlaces, gotPlaces;
                for (const QGlyphRun &run : shapedAsALine(text, font)) {
                    wantGlyphs += run.glyphIndexes();
                    wantPlaces += run.positions();
                }
                for (const QGlyphRun &run : shapes.of(font, text)) {
                    gotGlyphs += run.glyphIndexes();
                    gotPlaces += run.positions();
                    EXPECT_EQ(run.underline(), font.Underline) << text.toStdString();
                }
                EXPECT_EQ(gotGlyphs, wantGlyphs) << font.Name.toStdString() << ": " << text.toStdString();
                EXPECT_EQ(gotPlaces, wantPlaces) << font.Name.toStdString() << ": " << text.toStdString();
            }
        }
    }
}

// Texts next to each other are drawn as they are on their own: each in its
// colour and face, an underline no longer than its text, a line drawn
// across two texts above the first and beneath the second. The reference draws every text by
// itself, shaped by Qt's own layout of the line.
TEST(PageModel, NeighbouringTextsLookAsEachDrawnAlone)
{
    PageFont plain;
    plain.Size = 11;
    PageFont red = plain;
    red.Color = Qt::red;
    PageFont bold = plain;
    bold.Bold = true;
    PageFont underlined = plain;
    underlined.Underline = true;
    const struct
    {
        PageFont font;
        int x, y;
        const char *text;
    } texts[] = {
        {red, 10, 10, "Summe"},      {plain, 80, 10, "1.234,56 €"}, {plain, 200, 10, "Zählerstand"},
        {underlined, 10, 40, "Gas"}, {plain, 60, 40, "Strom"},      {underlined, 120, 40, "Wasser"},
        {bold, 10, 70, "Jahr"},      {plain, 60, 70, "1924"},       {bold, 120, 70, "Monat"},
        {plain, 10, 100, "oben"},    {plain, 10, 112, "unten"},     {plain, 80, 100, "rechts"},
    };
    PageDocument doc;
    PageCanvas &c = doc.BeginPage();
    // Without text backgrounds the overlapping rows at y 100 and 112 cannot cover each other, and
    // the reference need not paint any.
    c.Brush.Style = FillStyle::Clear;
    for (const auto &t : texts) {
        c.Font = t.font;
        c.TextOut(t.x, t.y, QString::fromUtf8(t.text));
        // Picks "oben", so the line is recorded after it and before "unten" and "rechts". It
        // crosses "oben" from above and passes beneath "rechts". Gathering texts of one font into
        // a single drawing step across the line would break this order.
        if (t.y == 100 && t.x == 10) { // a line across this text and a later one
            c.Pen.Color = Qt::blue;
            c.MoveTo(0, 106);
            c.LineTo(200, 106);
        }
    }
    doc.EndPage();
    const Page &page = doc.page(0);
    const QImage got = rendered(page, QSize(PageWidth, PageHeight));

    QImage want(got.size(), QImage::Format_RGB32);
    want.fill(Qt::white);
    QPainter painter(&want);
    // The comparison is pixel by pixel, so hints, pen width, cap and join have to match what
    // renderPage uses. The image has the page's own size, which spares the reference any scaling.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    for (const PageOp &op : page.ops) {
        if (const auto *line = std::get_if<LineOp>(&op)) {
            QPen pen(line->pen.Color);
            pen.setWidthF(line->pen.Width);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.drawLine(QPointF(line->from), QPointF(line->to));
            continue;
        }
        // The page holds only lines and texts; another kind of operation would make std::get
        // throw.
        const auto &text = std::get<TextOp>(op);
        painter.setPen(text.font.Color);
        for (const QGlyphRun &run : shapedAsALine(text.shown, text.font))
            painter.drawGlyphRun(text.cell.topLeft(), run);
    }
    painter.end();
    // Differences are counted first, so a failure reports one number of pixels.
    int differing = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            differing += got.pixel(x, y) != want.pixel(x, y);
    EXPECT_EQ(differing, 0);
}
