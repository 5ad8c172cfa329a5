// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock.h"
#include "printing/printout_run.h"
#include "printing_test_support.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace kz::printing;
using kz::datafiles::PrinterSettingsBlock;

namespace {

// Font, font size and line width are fixed here, so the blocks of two calls differ by the three
// arguments only. A test that needs other values sets them on the returned block, as the one with
// the unusable numbers does.
PrinterSettingsBlock settings(int linesPerPage, int leftMargin = 0, int lineSpacing = 4)
{
    PrinterSettingsBlock b;
    b.setFontSize(8);
    b.setLineWidth(1);
    b.setLinesPerPage(linesPerPage);
    b.setLeftMargin(leftMargin);
    b.setLineSpacing(lineSpacing);
    b.setFontName(QStringLiteral("Verdana"));
    return b;
}

// A small printout in the manner of the real ones: one row per accepted
// record, the page break rule after every record, a totals line at the end.
void demoPrintout(PageDocument &doc, const PrinterSettingsBlock &block, const std::vector<int> &records,
                  bool (*accept)(int))
{
    // The header goes in as a callback because its texts change from page to page: PageNumber is
    // read when the callback runs, which gives ": 1" on the first page and ": 2" on the second.
    // UnitText has to be set before drawHeader, as the third heading takes its text from it.
    PrintoutRun run(doc, block, QStringLiteral("Kolvanderigbuch berechnen"), [](PrintoutRun &r) {
        r.UnitText = QStringLiteral("kWh");
        r.drawHeader({{10, QStringLiteral("Jahr")}, {65, QStringLiteral("Monat")}, {235, r.UnitText}},
                     {{8, 40, QStringLiteral("Erstellt am")},
                      {120, 40, QStringLiteral(": ") + r.PrintDateText},
                      {600, 70, QStringLiteral("Seite")},
                      {650, 70, QStringLiteral(": %1").arg(r.PageNumber)}});
    });
    run.start();
    int sum = 0;
    for (int value : records) {
        if (accept(value)) {
            // The step comes before the cells: both cells of a row share the line it moves to, and
            // the first row stands one step below the header.
            run.rowStep();
            run.cell(10, QStringLiteral("Zeile %1").arg(value));
            run.cell(235, QString::number(value), TextAlign::Right);
            sum += value;
        }
        // Rejected records come here too, so the call stands outside the if. After the last record
        // it may already open a new page: with 3 records and 3 lines per page the totals below
        // land on page 2.
        run.afterRecord();
    }
    run.closingBand();
    run.cell(0, QStringLiteral("Zahlbar Gesamt : "));
    run.cell(120, QString::number(sum));
    run.finish();
}

bool all(int)
{
    return true;
}

// Meant for values from 0 up, such as the records 1 to 6: for a negative odd number C++ gives the
// remainder -1, which is not 1.
bool odd(int v)
{
    return v % 2 == 1;
}

// Keeps the order of the page's texts and drops title, headings and totals by the prefix. A page
// that holds only the totals gives an empty list, the {} of the table below.
QStringList rowsOf(const Page &page)
{
    QStringList rows;
    for (const QString &t : page.textList())
        if (t.startsWith(QStringLiteral("Zeile")))
            rows << t;
    return rows;
}

class PrintoutRunTest : public ::testing::Test
{
protected:
    // The header prints the clock's date, so a fixed day makes its text predictable: ":
    // 09.03.2024".
    void SetUp() override { kz::clock::setToday(QDate(2024, 3, 9)); }
    void TearDown() override { kz::clock::setToday(QDate()); }
};

} // namespace

TEST_F(PrintoutRunTest, PageBreaksAfterLinesPerPageRecords)
{
    struct Case
    {
        const char *what;
        std::vector<int> records;
        bool (*accept)(int);
        int linesPerPage;
        std::vector<QStringList> rowsPerPage; // the totals always stand on the last page
    };
    // A page that is exactly full is followed by one with just the header and the totals. In the
    // fourth case 2, 4 and 6 print nothing: rows 1, 3 and 5 stand on page 1 and the totals on page
    // 2. With 0 lines both records end their page, which makes three pages.
    const Case cases[] = {
        {"no record", {}, all, 3, {{}}},
        {"fewer rows than a page", {1, 2}, all, 3, {{"Zeile 1", "Zeile 2"}}},
        {"exactly a page: totals on a new page", {1, 2, 3}, all, 3, {{"Zeile 1", "Zeile 2", "Zeile 3"}, {}}},
        {"unprinted records count for the break", {1, 2, 3, 4, 5, 6}, odd, 3, {{"Zeile 1", "Zeile 3", "Zeile 5"}, {}}},
        {"no lines per page: a page after every record", {1, 2}, all, 0, {{"Zeile 1"}, {"Zeile 2"}, {}}},
    };
    for (const Case &c : cases) {
        PageDocument doc;
        demoPrintout(doc, settings(c.linesPerPage), c.records, c.accept);
        // Has to hold before the loop, which uses the page index on rowsPerPage as well: with more
        // pages than expected it would read past the end.
        ASSERT_EQ(doc.pageCount(), int(c.rowsPerPage.size())) << c.what;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const Page &page = doc.page(p);
            SCOPED_TRACE(std::string(c.what) + ", page " + std::to_string(p + 1));
            EXPECT_EQ(rowsOf(page), c.rowsPerPage[std::size_t(p)]);
            // Every page has its fresh header with its own number.
            EXPECT_NE(page.findText(QStringLiteral("Kolvanderigbuch berechnen")), nullptr);
            EXPECT_NE(page.findText(QStringLiteral("Jahr")), nullptr);
            EXPECT_NE(page.findText(QStringLiteral(": %1").arg(p + 1)), nullptr);
            // Both sides are truth values, so this checks that the last page has the totals and
            // also that no earlier page has them.
            EXPECT_EQ(page.findText(QStringLiteral("Zahlbar Gesamt : ")) != nullptr, p == doc.pageCount() - 1);
        }
    }
}

TEST_F(PrintoutRunTest, NumbersNoPageCanUsePrintWithTheDefaults)
{
    // The largest and the smallest int. The smallest is written as a subtraction because the
    // literal 2147483648 does not fit a 32-bit int.
    PrinterSettingsBlock wild = settings(2147483647, -2147483647 - 1, 2147483647);
    wild.setFontSize(2147483647);
    wild.setLineWidth(-2147483647 - 1);
    PageDocument expected;
    PageDocument doc;
    demoPrintout(expected, settings(50, 0, 2), {1, 2, 3}, all);
    demoPrintout(doc, wild, {1, 2, 3}, all);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(rowsOf(doc.page(0)), (QStringList{"Zeile 1", "Zeile 2", "Zeile 3"}));
    // textList() yields strings, so this compares which texts are printed and in what order, not
    // their positions or fonts.
    EXPECT_EQ(doc.page(0).textList(), expected.page(0).textList());
}

TEST_F(PrintoutRunTest, HeaderCentresTheTitleAndSpansTheBand)
{
    PageDocument doc;
    demoPrintout(doc, settings(50, 20), {1, 2}, all);
    ASSERT_EQ(doc.pageCount(), 1);
    const Page &page = doc.page(0);
    EXPECT_EQ(doc.Title(), QStringLiteral("Kolvanderigbuch berechnen"));

    const TextOp *title = page.findText(QStringLiteral("Kolvanderigbuch berechnen"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.Bold);
    EXPECT_EQ(title->font.Size, 11);
    EXPECT_EQ(title->font.Name, QStringLiteral("Verdana"));
    EXPECT_EQ(title->at.y(), 26);
    // Centred on the page width, whatever the margin: the two sides differ by
    // the rounding of the halved width only.
    const double leftSpace = title->cell.left();
    const double rightSpace = PageWidth - title->cell.right();
    EXPECT_NEAR(leftSpace, rightSpace, 1.5);

    const auto rects = page.rects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0]->rect, QRect(0, 90, PageWidth, 30));
    EXPECT_EQ(rects[0]->fill, bandColor());
    EXPECT_EQ(rects[0]->outline->Color, QColor(Qt::black));

    // Headings and cells count from RowOrigin = 6 + LeftMargin; the info block from LeftMargin.
    const TextOp *year = page.findText(QStringLiteral("Jahr"));
    EXPECT_EQ(year->at.x(), 26 + 10);
    EXPECT_EQ(year->background, bandColor());
    EXPECT_EQ(year->font.Size, 8);
    EXPECT_FALSE(year->font.Bold);
    // The text height depends on the font in use, so it is worked back from a drawn heading
    // instead of being written as a number. A heading at y = 98, say, gives 98 - 26 - 55 = 17,
    // where 26 is the title's y; the positions below build on that.
    const int titleHeight = year->at.y() - 26 - 55;
    EXPECT_GT(titleHeight, 0);
    EXPECT_EQ(page.findText(QStringLiteral("Erstellt am"))->at, QPoint(28, 40));
    EXPECT_NE(page.findText(QStringLiteral(": 09.03.2024")), nullptr);
    EXPECT_EQ(page.findText(QStringLiteral("Erstellt am"))->background, QColor(Qt::white));

    // The first row stands a line step under the header, numbers end at their offset.
    const int headerBottom = MarginTop + titleHeight;
    // Line spacing 4 plus the text height less 4: at this spacing the two cancel out, and a height
    // of 17 gives a step of 17.
    const int step = 4 + titleHeight - 4;
    EXPECT_EQ(page.findText(QStringLiteral("Zeile 1"))->at, QPoint(26 + 10, headerBottom + step));
    // The two records add up to 3, so the text "2" is the number of the second row and cannot be
    // the total.
    const TextOp *number = page.findText(QStringLiteral("2"));
    EXPECT_EQ(number->at, QPoint(26 + 235, headerBottom + 2 * step));
    EXPECT_EQ(number->align, TextAlign::Right);

    // The closing band a line step under the last row, the totals bold inside it.
    EXPECT_EQ(rects[1]->rect, QRect(0, headerBottom + 3 * step, PageWidth, 30));
    const TextOp *totals = page.findText(QStringLiteral("Zahlbar Gesamt : "));
    EXPECT_TRUE(totals->font.Bold);
    EXPECT_EQ(totals->at, QPoint(26, headerBottom + 3 * step + 10));
    EXPECT_EQ(totals->background, bandColor());
}

TEST_F(PrintoutRunTest, GeometryDeparturesOfAVariant)
{
    PageGeometry tall;
    // The band's top stays at 90, so a bottom of 130 makes it 40 high, where the header test above
    // has 30.
    tall.bandBottom = 130;
    tall.headingGap = 52;
    tall.closingBandHeight = 40;
    tall.afterClosingBand = 2;
    tall.boldTotals = false;
    PageDocument doc;
    PrintoutRun run(
        doc, settings(50), QStringLiteral("Titel"),
        [](PrintoutRun &r) {
            r.drawHeader({{10, QStringLiteral("oben")}, {150, QStringLiteral("unten"), 1}}, {});
        },
        tall);
    run.start();
    run.closingBand();
    run.cell(0, QStringLiteral("Gesamt : "));
    run.finish();

    const Page &page = doc.page(0);
    EXPECT_EQ(page.rects()[0]->rect, QRect(0, 90, PageWidth, 40));
    // The third value of "unten" is 1 and puts it 15 lower; "oben" leaves that value out and stays
    // on the upper line.
    EXPECT_EQ(page.findText(QStringLiteral("unten"))->at.y(), page.findText(QStringLiteral("oben"))->at.y() + 15);
    EXPECT_EQ(page.rects()[1]->rect.height(), 40);
    // The 2 is afterClosingBand; in the header test above the totals stand 10 below the band's
    // top.
    EXPECT_EQ(page.findText(QStringLiteral("Gesamt : "))->at.y(), page.rects()[1]->rect.top() + 2);
    EXPECT_FALSE(page.findText(QStringLiteral("Gesamt : "))->font.Bold);
}
