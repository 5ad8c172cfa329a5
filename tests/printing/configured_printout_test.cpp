// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/caption_record.h"
#include "captions/captions_state.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/book_record.h"
#include "datafiles/supplier_data.h"
#include "platform/clock.h"
#include "platform/german_format.h"
#include "printing/configured_printout.h"
#include "printing_test_support.h"

#include <gtest/gtest.h>

using namespace kz::printing;
using kz::datafiles::BookRecord;
using kz::datafiles::FieldFamily;

namespace {

// One column of a print layout as a test states it. The zero defaults allow `{label}` alone, and a
// bare `{}` stands for an unused column that still takes up its number.
struct Column
{
    QString label;
    int header = 0;
    int data = 0;
};

// One drawn text as the tests compare it. The height is left out because `lineOf` has already
// selected on it; the defaulted comparison covers position, text and alignment together.
struct Cell
{
    int x;
    QString text;
    TextAlign align;
    bool operator==(const Cell &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `Cell`. A failed comparison then reads like 31:"April", with an R behind the quotes for a
// right-aligned text.
void PrintTo(const Cell &c, std::ostream *out)
{
    *out << c.x << ":\"" << c.text.toStdString() << '"' << (c.align == TextAlign::Right ? "R" : "");
}

// Takes a printout from files to drawn texts: `book` writes the captions and the book, `drawBook`
// fills the shared layout and draws into `pages`, and `lineOf` or `rowsOn` read the result back.
// `book` has to run before `drawBook`, because the input is built from the active book.
class ConfiguredPrintoutTest : public kz::test::PrintingTest
{
protected:
    // The base fixture is set up first, then the process-wide captions and clock are put into a
    // known state. The fixed day matters to `FieldsByTheirLabels`, which looks for ": 09.03.2024"
    // to find the end of the info block.
    void SetUp() override
    {
        PrintingTest::SetUp();
        kz::captions::resetCaptionsState();
        kz::clock::setToday(QDate(2024, 3, 9));
    }
    // Undoes `SetUp` in reverse order, with the base last, so that neither the fixed day nor
    // loaded captions reach the next test in the same process.
    void TearDown() override
    {
        kz::clock::setToday(QDate());
        kz::captions::resetCaptionsState();
        PrintingTest::TearDown();
    }

    // The active book "Haus" with these months; its captions file holds the
    // family's defaults with `changes` over them.
    void book(const QString &extension, const QList<BookRecord> &records,
              const QList<std::pair<int, QString>> &changes = {})
    {
        // The book has to be active before the medium is read: the medium follows from the
        // extension, as ".Weg" gives "Wasser", and it names the captions file.
        kz::datafiles::setActiveBook(QStringLiteral("Haus"), extension);
        const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
        auto captions = kz::captions::defaultCaptions(*kz::captions::captionFamilyForMedium(medium), 0, medium);
        // The changes go over a full set of defaults, so a test names just the slots it cares
        // about. An empty text is a valid change and blanks that caption.
        for (const auto &[slot, text] : changes)
            captions.setCaption(slot, text);
        dir.write(medium + QStringLiteral(".Efk"), captions.bytes());
        QByteArray bytes;
        // The book file is the plain concatenation of its records in list order. An empty list
        // writes a book without months, which differs from having no book file at all.
        for (const BookRecord &r : records)
            bytes += r.bytes();
        dir.write(QStringLiteral("Haus") + extension, bytes);
    }
    // A record with a month, a year and an initial reading of -1. Fields a test leaves alone keep
    // the record's defaults; an unset instalment, for example, prints as "0,00 €".
    static BookRecord month(int m, int year = 2023)
    {
        BookRecord r;
        r.setMonthName(kz::de::monthName(m));
        r.setYear(year);
        r.setInitialReading(-1);
        return r;
    }
    // Replaces the whole layout. Clearing first keeps columns of an earlier, longer list from
    // staying behind the new ones.
    static void columns(PrintLayoutRecord &layout, const QList<Column> &cols)
    {
        layout.clear();
        // List positions count from 0 and layout columns from 1. Entries with an empty label are
        // written too, so the columns after them keep their numbers.
        for (int i = 0; i < cols.size(); ++i) {
            layout.setFieldLabel(i + 1, cols[i].label);
            layout.setHeaderOffset(i + 1, cols[i].header);
            layout.setDataOffset(i + 1, cols[i].data);
        }
    }
    // The printer settings for one printout. Tests vary the lines per page, which decide the page
    // breaks, and the left margin, which enters each column's position; the rest stays fixed so
    // that results are comparable.
    static kz::datafiles::PrinterSettingsBlock block(int linesPerPage, int leftMargin = 0)
    {
        kz::datafiles::PrinterSettingsBlock b;
        b.setFontSize(8);
        b.setLinesPerPage(linesPerPage);
        b.setLeftMargin(leftMargin);
        b.setLineSpacing(2);
        b.setFontName(QStringLiteral("Verdana"));
        return b;
    }
    // The columns go into the shared `BookLayout`, not into a local copy, so a test can look at
    // the layout after drawing. `waterMode` is passed on for all media; the water test is the one
    // that sets it to something other than 1.
    void drawBook(const QList<Column> &cols, int linesPerPage = 50, int leftMargin = 0, int waterMode = 1)
    {
        columns(layoutState().BookLayout, cols);
        const auto input = configuredInputOfActiveBook(block(linesPerPage, leftMargin), waterMode);
        drawConfiguredPrintout(pages, input, layoutState().BookLayout);
    }
    // The texts drawn at the height of `anchor` on `page`, left to right.
    QList<Cell> lineOf(const QString &anchor, int page = 0) const
    {
        const Page &p = pages.page(page);
        const TextOp *a = p.findText(anchor);
        // A missing anchor gives an empty list, so the comparison in the test fails with a
        // readable message instead of following a null pointer.
        if (!a)
            return {};
        QList<Cell> cells;
        // Texts belong to a line when their heights are exactly equal. They are collected in the
        // order `texts()` holds them and not sorted by x: a column with a negative offset can
        // follow with a smaller x, as in 31, 118, 108.
        for (const TextOp *t : p.texts())
            if (t->at.y() == a->at.y())
                cells.append({t->at.x(), t->text, t->align});
        return cells;
    }
    // Counts the texts that `monthNumber` recognises as a month name. This equals the number of
    // records on the page just when the layout has one month column whose texts are not padded
    // beyond recognition.
    static int rowsOn(const Page &page)
    {
        int rows = 0;
        for (const QString &t : page.textList())
            rows += kz::de::monthNumber(t) > 0 ? 1 : 0;
        return rows;
    }

    // The drawing target that the tests read back. GoogleTest builds a new fixture object for each
    // test, so it starts out empty.
    PageDocument pages;
};

// Ten records at five lines a page fill two pages exactly. The break comes right after the fifth
// record and again after the tenth, without checking whether another record follows, so a third
// page exists with its page number but no row.
TEST_F(ConfiguredPrintoutTest, APageBreaksAfterTheRecordThatFillsIt)
{
    QList<BookRecord> records;
    for (int m = 1; m <= 10; ++m)
        records.append(month(m));
    book(QStringLiteral(".Seg"), records);
    drawBook({{QStringLiteral("Monat"), 3, 3}}, 5);
    ASSERT_EQ(pages.pageCount(), 3);
    EXPECT_EQ(rowsOn(pages.page(0)), 5);
    EXPECT_EQ(rowsOn(pages.page(1)), 5);
    EXPECT_EQ(rowsOn(pages.page(2)), 0);
    EXPECT_NE(pages.page(2).findText(QStringLiteral("Seite 3")), nullptr);
    EXPECT_EQ(pages.Title(), QStringLiteral("Kolvanderigdatei drucken"));
}

// Positions run on from column to column. For the data: 16 + 5 + 10 = 31, then 31 + 77 + 10 = 118.
// The empty third column draws nothing but still adds its margin, giving 128, and the fourth ends
// at 128 - 30 + 10 = 108.
TEST_F(ConfiguredPrintoutTest, OffsetsAccumulateWithTheLeftMarginOncePerColumn)
{
    book(QStringLiteral(".Seg"), {month(4)});
    drawBook({{QStringLiteral("Monat"), 3, 5}, {QStringLiteral("Jahr"), 81, 77}, {QString(), 0, 0},
              {QStringLiteral("Abschlag"), -20, -30}},
             50, 10);
    // Row origin 6 + 10; each column adds its offset and the margin.
    EXPECT_EQ(lineOf(QStringLiteral("April")),
              (QList<Cell>{{31, QStringLiteral("April"), TextAlign::Left},
                           {118, QStringLiteral("2023"), TextAlign::Left},
                           {108, QStringLiteral("0,00 €"), TextAlign::Right}}));
    // The headings run through their own offsets from the same origin: 16 + 3 + 10 = 29, then 29 +
    // 81 + 10 = 120, 130 after the empty column, and 130 - 20 + 10 = 120. Unlike the amount below
    // it, the last heading is left-aligned.
    const QList<Cell> headings = lineOf(QStringLiteral("Monat"));
    EXPECT_EQ(headings,
              (QList<Cell>{{29, QStringLiteral("Monat"), TextAlign::Left},
                           {120, QStringLiteral("Jahr"), TextAlign::Left},
                           {120, QStringLiteral("Abschlag"), TextAlign::Left}}));
}

// A column finds its field by comparing its label with the captions. Each case draws one row from
// the same record and compares the row's texts and the headings separately, since a field may
// print a value without a heading.
TEST_F(ConfiguredPrintoutTest, FieldsByTheirLabels)
{
    BookRecord r = month(1);
    r.setReading(99.5);
    // The two readings differ on purpose: "1.234,00" under "Zählerstand" shows that the column
    // takes the legacy reading and not the 99.5.
    r.setLegacyReading(1234);
    r.setInitialReading(-1);
    r.setSupplier(QStringLiteral("Stadtwerk"));
    const struct
    {
        const char *name;
        QList<Column> cols;
        QStringList expected; // the row's texts
        QStringList headings;
    } cases[] = {
        {"legacy reading", {{QStringLiteral("Zählerstand")}}, {QStringLiteral("1.234,00")}, {QStringLiteral("Zählerstand")}},
        {"initial reading, no heading", {{QStringLiteral("Anfangszählerstand")}}, {QStringLiteral("-1     ")}, {}},
        {"equal labels print twice",
         {{QStringLiteral("Jahr")}, {QStringLiteral("Jahr"), 50, 50}},
         {QStringLiteral("2023"), QStringLiteral("2023")},
         {QStringLiteral("Jahr"), QStringLiteral("Jahr")}},
        {"an empty label shows nothing though a caption is empty", {{QString()}, {QStringLiteral("x")}}, {}, {}},
        {"provider padded", {{QStringLiteral("Anbieter")}}, {QStringLiteral("Stadtwerk").leftJustified(40)},
         {QStringLiteral("Anbieter")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pages.Clear();
        // Slot 21 is renamed so that the label "Anbieter" matches it. Slot 10 is emptied so that
        // an empty caption meets an empty column label, which must not count as a match.
        book(QStringLiteral(".Seg"), {r}, {{21, QStringLiteral("Anbieter")}, {10, QString()}});
        drawBook(c.cols);
        const Page &p = pages.page(0);
        // Everything drawn after the info block's last text is the row.
        QStringList texts = p.textList();
        // The fixed date closes the info block, and the row's texts follow it. Without the date
        // the index is -1 and the assertion ends the test before the texts are cut at a wrong
        // place.
        const qsizetype info = texts.lastIndexOf(QStringLiteral(": 09.03.2024"));
        ASSERT_GE(info, 0);
        EXPECT_EQ(texts.mid(info + 1), c.expected);
        // The headings stand between the first text of the page and "Seite 1". With "Seite 1" at
        // index 3, `mid(1, 2)` returns the two texts at 1 and 2; at index 1 the list is empty.
        QStringList headings = texts.mid(1, texts.indexOf(QStringLiteral("Seite 1")) - 1);
        EXPECT_EQ(headings, c.headings);
    }
}

// Slot 19 gets the same caption as the instalment, so one column label matches two fields. Both
// values are drawn at the same point, 6 + 100 = 106, one over the other; the search does not stop
// at the first match.
TEST_F(ConfiguredPrintoutTest, EqualCaptionsDrawBothValuesInOneColumn)
{
    BookRecord r = month(2);
    r.setInstalment(50);
    r.setBaseFee(8);
    book(QStringLiteral(".Seg"), {r}, {{19, QStringLiteral("Abschlag")}});
    drawBook({{QStringLiteral("Abschlag"), 0, 100}});
    EXPECT_EQ(lineOf(QStringLiteral("50,00 €")),
              (QList<Cell>{{106, QStringLiteral("50,00 €"), TextAlign::Right},
                           {106, QStringLiteral("8,00 €"), TextAlign::Right}}));
}

// Mode 2 changes the name shown in the info block to "Abwasser", while the active medium has to
// stay "Wasser", since the book and its captions are found through it.
TEST_F(ConfiguredPrintoutTest, WaterNamesItsLayoutModeAndKeepsTheMedium)
{
    BookRecord r = month(5);
    r.setPrice(2.5);
    r.setArea(1234.5);
    // The labels of the second and third column are given to slots 29 and 26, because a column
    // whose label equals no caption would print nothing.
    book(QStringLiteral(".Weg"), {r}, {{29, QStringLiteral("€/m³ Frischwasser")}, {26, QStringLiteral("m² Niederschlagsfl.")}});
    drawBook({{QStringLiteral("Preis")}, {QStringLiteral("€/m³ Frischwasser"), 80, 80}, {QStringLiteral("m² Niederschlagsfl."), 80, 80}},
             50, 0, 2);
    const Page &p = pages.page(0);
    EXPECT_NE(p.findText(QStringLiteral(": Abwasser")), nullptr);
    EXPECT_EQ(kz::datafiles::fileHelpers().ActiveMedium, QStringLiteral("Wasser"));
    // The price and the fresh-water price are one field in one format.
    const QStringList texts = p.textList();
    EXPECT_EQ(texts.count(QStringLiteral("2,5000 €")), 2);
    EXPECT_TRUE(texts.contains(QStringLiteral("1.234,50")));
}

// The unit behind consumption and stock depends on the medium, and for ".Heg" also on the unit
// stored in the supplier data: 2 gives " kW/h" and 1 gives " Ltr.". The price keeps its plain "€"
// in all three cases.
TEST_F(ConfiguredPrintoutTest, UnitTextsFollowTheAmounts)
{
    BookRecord r = month(6);
    r.setAmount(12.5);
    r.setCurrentStock(300);
    r.setPricePerUnit(0.3);
    const struct
    {
        const char *extension;
        int heatingOilUnit;
        const char *unit;
    } cases[] = {{".Peg", 0, " Kg"}, {".Heg", 2, " kW/h"}, {".Heg", 1, " Ltr."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.extension);
        pages.Clear();
        book(QString::fromLatin1(c.extension), {r});
        kz::datafiles::SupplierDataRecord supplier;
        supplier.setHeatingOilUnit(c.heatingOilUnit);
        // The supplier data has to be on disk before drawing, because the unit text comes from
        // there. It is written again for each case so that the previous unit does not carry over.
        writeSupplierData(supplier.bytes());
        drawBook({{QStringLiteral("Verbrauch")}, {QStringLiteral("Bestand"), 90, 90}, {QStringLiteral("Preis"), 90, 90}});
        const QStringList texts = pages.page(0).textList();
        const QString unit = QString::fromUtf8(c.unit);
        // Amounts are padded to six characters before the unit: 12.5 becomes " 12,50" with a
        // leading blank, while "300,00" already fills the width.
        EXPECT_TRUE(texts.contains(QStringLiteral(" 12,50") + unit)) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("300,00") + unit));
        EXPECT_TRUE(texts.contains(QStringLiteral("0,30 €")));
    }
}

// For photovoltaics the column number decides the padding, not the field. The two empty entries
// hold places 6 and 7, so that the notes really land in columns 8 and 9.
TEST_F(ConfiguredPrintoutTest, PhotovoltaicTextsPadByColumn)
{
    BookRecord r = month(7);
    r.setYieldReading(4321);
    r.setComment(QStringLiteral("Hagel"));
    book(QStringLiteral(".Veg"), {r});
    // The month in column 2 and 5, the note in column 8 and 9.
    drawBook({{QStringLiteral("Jahr"), 3, 3},
              {QStringLiteral("Monat"), 40, 40},
              {QStringLiteral("Ertrag"), 90, 90},
              {QStringLiteral("Monat"), 90, 90},
              {QStringLiteral("Monat"), 90, 90},
              {},
              {},
              {QStringLiteral("Bemerk."), 40, 40},
              {QStringLiteral("Bemerk."), 90, 90}});
    const QStringList texts = pages.page(0).textList();
    // Padding is to 20 characters: "Juli" gets 16 blanks behind it in column 2 and 16 in front of
    // it in column 5.
    EXPECT_TRUE(texts.contains(QStringLiteral("Juli").leftJustified(20)));
    EXPECT_TRUE(texts.contains(QStringLiteral("Juli").rightJustified(20)));
    EXPECT_TRUE(texts.contains(QStringLiteral("Hagel").leftJustified(20)));
    EXPECT_TRUE(texts.contains(QStringLiteral("Hagel").rightJustified(20)));
    EXPECT_TRUE(texts.contains(QStringLiteral("4.321,00 kWh")));
    // "Monat" in column 2 starts at its point, from column 3 on it ends there.
    QList<TextAlign> monthHeadings;
    for (const TextOp *t : pages.page(0).texts())
        if (t->text == QStringLiteral("Monat"))
            monthHeadings.append(t->align);
    EXPECT_EQ(monthHeadings, (QList<TextAlign>{TextAlign::Left, TextAlign::Right, TextAlign::Right}));
}

// Which empty caption calls for the notice depends on the medium: slot 16 matters for ".Seg" and
// ".Veg" but not for ".Peg", slot 13 the other way round for ".Seg" and ".Peg".
TEST_F(ConfiguredPrintoutTest, CaptionNoticeByVariant)
{
    const struct
    {
        const char *extension;
        int emptied;
        bool due;
    } cases[] = {{".Seg", 15, true}, {".Seg", 16, true}, {".Seg", 13, false},
                 {".Peg", 13, true}, {".Peg", 16, false}, {".Veg", 16, true}};
    for (const auto &c : cases) {
        // The captions file is rebuilt from the defaults in each round, so the slot emptied by the
        // previous case is filled again. The book needs no months, as the notice is decided from
        // the input without drawing.
        book(QString::fromLatin1(c.extension), {}, {{c.emptied, QString()}});
        EXPECT_EQ(captionsNoticeDue(configuredInputOfActiveBook(block(50), 1)), c.due) << c.extension << c.emptied;
    }
}

TEST_F(ConfiguredPrintoutTest, AFreshDataFolderPrintsEveryColumnUnderItsHeading)
{
    // No caption file and no layout file: both are created with their defaults.
    const struct
    {
        const char *extension;
        const char *headings;
    } cases[] = {
        {".Seg", "Monat|Jahr|Zählerstand|Preis kWh|Abschlag|Grundpreis|Guth./Nachz.|Anbieter|Bemerkung"},
        {".Geg", "Monat|Jahr|Zähler|Preis kWh|Abschlag|Grundpreis|Guth./Nachz.|Anbieter|Bemerkung"},
        {".Feg", "Monat|Jahr|Zählerstand|Preis kWh|Abschlag|Grundpreis|Guth./Nachz.|Anbieter|Bemerkung"},
        {".Weg", "Jahr|Monat|Zähler|€/m³ Frischwasser|Abschlag|Grundpreis|Guth./Nachz.|Anbieter|Bemerkung"},
        {".Heg", "Jahr|Monat|Verbrauch|Preis|Einkauf|Kosten|Datum|Bestand|Bemerkung|Anbieter"},
        {".Peg", "Jahr|Monat|Verbrauch|Preis|Einkauf|Kosten|Datum|Bestand|Bemerkung|Anbieter"},
        {".Veg", "Jahr|Monat|Ertrag|Z.Einsp.|Verg.Einsp.|Z.Netz|K.Netz|Sonst1|Sonst2|Bemerk."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.extension);
        // Captions and layout are shared state. Without both resets the second medium would start
        // with what the first one loaded, and the defaults would not be put to the test.
        kz::captions::resetCaptionsState();
        resetLayoutState();
        kz::datafiles::setActiveBook(QStringLiteral("Haus"), QString::fromLatin1(c.extension));
        const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
        // The book file is written directly and not through `book`, which would also create a
        // captions file.
        dir.write(QStringLiteral("Haus") + QString::fromLatin1(c.extension), month(1).bytes());
        // The layout has to be read before drawing, because drawing takes whatever `BookLayout`
        // holds at that moment.
        ASSERT_TRUE(readBookLayout(layoutWord(medium, 1)).ok());
        const auto input = configuredInputOfActiveBook(block(50), 1);
        EXPECT_FALSE(captionsNoticeDue(input));
        drawConfiguredPrintout(pages, input, layoutState().BookLayout);
        const QString headings = QString::fromUtf8(c.headings);
        QStringList drawn;
        // The first heading serves as the anchor for the heading line. Joining the drawn texts
        // with the same separator checks their wording, number and order in one comparison.
        for (const Cell &cell : lineOf(headings.section(u'|', 0, 0)))
            drawn << cell.text;
        EXPECT_EQ(drawn.join(u'|'), headings);
        // One value under every heading.
        EXPECT_EQ(lineOf(QStringLiteral("2023")).size(), drawn.size());
    }
}

// Orientation 1 turns the sheet to landscape and 0 to portrait, whatever it was before. With 2 the
// sheet stays as it was, which is why that value is tried from both starting positions.
TEST_F(ConfiguredPrintoutTest, ALandscapeLayoutTurnsTheSheet)
{
    book(QStringLiteral(".Seg"), {month(1)});
    const struct
    {
        std::int32_t orientation;
        bool before;
        bool landscape;
    } cases[] = {{1, false, true}, {0, true, false}, {2, true, true}, {2, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.orientation);
        pages.setLandscape(c.before);
        columns(layoutState().BookLayout, {{QStringLiteral("Monat"), 3, 3}});
        layoutState().BookLayout.setOrientation(c.orientation);
        // `pages` is not cleared between the cases. The page count of 1 afterwards shows that
        // drawing starts the document over and does not append to it.
        drawConfiguredPrintout(pages, configuredInputOfActiveBook(block(50), 1), layoutState().BookLayout);
        ASSERT_EQ(pages.pageCount(), 1);
        EXPECT_EQ(pages.page(0).landscape, c.landscape);
        // The band spans the sheet it lies on.
        EXPECT_EQ(pages.page(0).rects().front()->rect.width(), c.landscape ? PageHeight : PageWidth);
    }
}

TEST_F(ConfiguredPrintoutTest, WithoutABookFileOnlyTheHeaderIsDrawn)
{
    book(QStringLiteral(".Geg"), {});
    // `book` has just written an empty file, so it is removed again afterwards. The folder path
    // already ends with its separator, which allows the name to be appended directly.
    QFile::remove(dir.path() + QStringLiteral("Haus.Geg"));
    drawBook({{QStringLiteral("Monat"), 3, 3}});
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(rowsOn(pages.page(0)), 0);
    EXPECT_NE(pages.page(0).findText(QStringLiteral(": Haus.Geg")), nullptr);
}

// Reuses the clock, captions and reading helpers for the general costs. These have their own
// layout, `CostLayout`, and their own input, so no active book is needed.
class GeneralCostsPrintoutTest : public ConfiguredPrintoutTest
{
protected:
    // Each pair gives interval and amount; category and date are the same for all items. The
    // captions file is written along with the costs, as columns find their fields through it.
    void costs(const QList<std::pair<QString, double>> &items)
    {
        QByteArray bytes;
        for (const auto &[interval, amount] : items) {
            kz::datafiles::GeneralCostRecord r;
            r.setInterval(interval);
            r.setCategory(QStringLiteral("Versicherung"));
            r.setAmount(amount);
            r.setDate(QStringLiteral("01.02.2024"));
            bytes += r.bytes();
        }
        dir.write(QStringLiteral("Allgemeine Kosten.kst"), bytes);
        kz::datafiles::GeneralCostCaptionRecord captions;
        captions.setDefaults();
        // The eight texts go into slots 9 to 16 in this order. The slots before them keep their
        // defaults, among them the "Zeitraum" that the tests use as a label.
        int slot = 9;
        for (const char *text : {"Rubrik", "Bezeichnung", "Zahlung an", "Sonstiges 1", "Sonstiges 2", "Betrag", "Datum",
                                 "Bemerkung"})
            captions.setCaption(slot++, QString::fromUtf8(text));
        dir.write(QStringLiteral("allg_menue.alm"), captions.bytes());
    }
    void drawCosts(const QList<Column> &cols, int linesPerPage = 60)
    {
        columns(layoutState().CostLayout, cols);
        drawConfiguredPrintout(pages, generalCostsInput(block(linesPerPage)), layoutState().CostLayout);
    }
};

// Amounts are padded to eight characters before the " €": 12.5 has three leading blanks and -45
// has two, as its sign takes one place. The date has five blanks in front of its ten characters.
TEST_F(GeneralCostsPrintoutTest, ItemsPrintAsStored)
{
    costs({{QStringLiteral("Monatlich"), 12.5}, {QStringLiteral("Jährlich"), -45}});
    drawCosts({{QStringLiteral("Zeitraum"), 2, 5}, {QStringLiteral("Betrag"), 80, 55}, {QStringLiteral("Datum"), 100, 90}});
    EXPECT_EQ(pages.Title(), QStringLiteral("Allgemeine Kosten"));
    const QStringList texts = pages.page(0).textList();
    for (const QString &t : {QStringLiteral("Monatlich"), QStringLiteral("Jährlich"), QStringLiteral("   12,50 €"),
                             QStringLiteral("  -45,00 €"), QStringLiteral("     01.02.2024"),
                             QStringLiteral(": Allgemeine Kosten.kst"), QStringLiteral("Zeitraum")})
        EXPECT_TRUE(texts.contains(t)) << t.toStdString() << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Energieart")));
}

// `costs` is not used here because it would write captions. With just the interval set, the row
// still has as many texts as there are headings, so unset fields are drawn as well.
TEST_F(GeneralCostsPrintoutTest, AFreshDataFolderPrintsEveryColumnUnderItsHeading)
{
    kz::datafiles::GeneralCostRecord r;
    r.setInterval(QStringLiteral("Monatlich"));
    dir.write(QStringLiteral("Allgemeine Kosten.kst"), r.bytes());
    ASSERT_TRUE(readCostLayout().ok());
    const auto input = generalCostsInput(block(60));
    EXPECT_FALSE(captionsNoticeDue(input));
    drawConfiguredPrintout(pages, input, layoutState().CostLayout);
    QStringList drawn;
    for (const Cell &cell : lineOf(QStringLiteral("Zeitraum")))
        drawn << cell.text;
    EXPECT_EQ(drawn.join(u'|'),
              QStringLiteral("Zeitraum|Rubrik|Bezeichnung|Zahlung an|Betrag|Datum|Bemerkung|Sonstiges 1|Sonstiges 2"));
    EXPECT_EQ(lineOf(QStringLiteral("Monatlich")).size(), drawn.size());
}

// A heading offset of 0 means "same as the data", so heading and value both stand at 136. The
// replacement is written into the layout itself and is therefore stored by the next save.
TEST_F(GeneralCostsPrintoutTest, AHeadingOffsetOfZeroTakesTheDataOffset)
{
    costs({{QStringLiteral("Monatlich"), 1}});
    drawCosts({{QStringLiteral("Zeitraum"), 0, 130}});
    // `value(0)` returns a default `Cell` for an empty list, so a missing text fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(lineOf(QStringLiteral("Zeitraum")).value(0).x, 6 + 130);
    EXPECT_EQ(lineOf(QStringLiteral("Monatlich")).value(0).x, 6 + 130);
    EXPECT_EQ(layoutState().CostLayout.headerOffset(1), 130);
    ASSERT_TRUE(saveCostLayout().ok());
    const QByteArray b = *kz::recordfile::readBytes(costLayoutPath());
    // The first heading offset lies at byte 608 as a little-endian 32-bit number; 130 is 0x82. The
    // length 4 has to be given, since the array would otherwise end at the first zero byte.
    EXPECT_EQ(b.mid(608, 4), QByteArray("\x82\0\0\0", 4));
}

// With three lines a page, three items fill the first page and leave a second one without rows; a
// fourth item goes onto that second page. Both cases therefore have two pages and differ just in
// the row count.
TEST_F(GeneralCostsPrintoutTest, TheLastPageMayHoldTheHeaderOnly)
{
    for (int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        pages.Clear();
        QList<std::pair<QString, double>> items(3 + extra, {QStringLiteral("Monatlich"), 1.0});
        costs(items);
        drawCosts({{QStringLiteral("Zeitraum"), 2, 5}}, 3);
        ASSERT_EQ(pages.pageCount(), 2);
        EXPECT_EQ(pages.page(1).textList().count(QStringLiteral("Monatlich")), extra);
    }
}

} // namespace
