// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_dialogs.h"
#include "printing/windows/print_output.h"
#include "printing_test_support.h"

#include <QDir>
#include <QPrinter>
#include <gtest/gtest.h>

using namespace kz::printing;

namespace {

// Pages with a text each, "Seite 1" ... and a band, as a printout draws them.
void drawPages(PageDocument &doc, int count)
{
    // PrintAll passes this title on to the printer, where the first test reads it back as
    // docName().
    doc.setTitle(QStringLiteral("Kolvanderigbuch berechnen"));
    for (int i = 1; i <= count; ++i) {
        PageCanvas &c = doc.BeginPage();
        c.Brush.Color = QColor(233, 231, 224);
        c.Rectangle(0, 90, PageWidth, 120);
        // The band needs the fill, so the brush turns clear after the rectangle and before the
        // texts.
        c.Brush.Style = FillStyle::Clear;
        c.Font.Name = QStringLiteral("Verdana");
        c.Font.Size = 10;
        c.TextOut(100, 200, QStringLiteral("Seite %1 Zahlbar Gesamt").arg(i));
        // From here x names the right end of a text, so the amount ends at 700 instead of starting
        // there.
        c.SetTextAlign(TextAlign::Right);
        c.TextOut(700, 240, QStringLiteral("1.234,56 €"));
        doc.EndPage();
    }
}

// Adds nothing to the base fixture but a suite name; the tests work in its folder `dir`.
class PrintOutput : public kz::test::PrintingTest
{
};

} // namespace

// Prints into a PDF and reads the file back, so that count, paper size, text and order are taken
// from what was written and not just from the returned result.
TEST_F(PrintOutput, PrintAllWritesEveryPageWithItsText)
{
    PageDocument doc;
    drawPages(doc, 3);
    QPrinter printer(QPrinter::HighResolution);
    preparePdfPrinter(printer, dir.file(QStringLiteral("drei.pdf")));
    const PrintResult printed = PrintAll(doc, printer);
    // The checks below read the file, so a failed print ends the test here and shows its error
    // text.
    ASSERT_TRUE(printed.ok) << printed.error.toStdString();
    EXPECT_EQ(printed.pages, 3);
    EXPECT_EQ(printer.docName(), QStringLiteral("Kolvanderigbuch berechnen"));

    const QString path = dir.file(QStringLiteral("drei.pdf"));
    EXPECT_EQ(kz::test::pdfPageCount(path), 3);
    // No page size was given to preparePdfPrinter, so this also fixes its default: A4 upright, 210
    // x 297 mm, is 595 x 842 points. startsWith leaves open what follows the numbers.
    EXPECT_TRUE(kz::test::pdfPageSize(path).startsWith(QStringLiteral("595 x 842")))
        << kz::test::pdfPageSize(path).toStdString();
    const QString text = kz::test::pdfText(path);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 Zahlbar Gesamt").arg(i))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1.234,56 €")));
    // Pages come in their order.
    EXPECT_LT(text.indexOf(QStringLiteral("Seite 1")), text.indexOf(QStringLiteral("Seite 3")));
}

// The drawing code is the same as for upright paper; the orientation is a matter of the printer
// alone.
TEST_F(PrintOutput, LandscapeTurnsTheSheetNotThePage)
{
    PageDocument doc;
    drawPages(doc, 1);
    QPrinter printer(QPrinter::HighResolution);
    preparePdfPrinter(printer, dir.file(QStringLiteral("quer.pdf")));
    // The orientation has to be set before PrintAll starts the job, so that the first page already
    // has it.
    setPaperOrientation(printer, true);
    ASSERT_TRUE(PrintAll(doc, printer).ok);
    EXPECT_TRUE(kz::test::pdfPageSize(dir.file(QStringLiteral("quer.pdf"))).startsWith(QStringLiteral("842 x 595")));
    EXPECT_TRUE(kz::test::pdfText(dir.file(QStringLiteral("quer.pdf"))).contains(QStringLiteral("Seite 1")));
}

// A printout row as the period printout draws it with `leftMargin`: the
// year at the row origin, the difference right-aligned at the last column.
void drawMarginRow(PageDocument &doc, int leftMargin)
{
    PageCanvas &c = doc.BeginPage();
    c.Brush.Color = QColor(233, 231, 224);
    // The band spans the page width whatever the margin is, while the two texts below move with
    // it.
    c.Rectangle(0, 90, PageWidth, 120);
    c.Brush.Style = FillStyle::Clear;
    c.Font.Name = QStringLiteral("Verdana");
    c.Font.Size = 8;
    // Both texts hang on this origin, so the row moves as a whole: with a margin of 120 the amount
    // ends 120 units further right than with 0, at the origin plus 795.
    const int rowOrigin = MarginLeft - 90 + leftMargin;
    c.TextOut(rowOrigin + 10, 200, QStringLiteral("2023 Januar"));
    c.SetTextAlign(TextAlign::Right);
    c.TextOut(rowOrigin + 795, 200, QStringLiteral("-1.234,56 €"));
    doc.EndPage();
}

// Runs one row through papers, margins and orientations and measures the PDF twice, by the boxes
// of its words and by its painted pixels. The words alone would miss the band, which has no text.
TEST_F(PrintOutput, NothingLeavesThePaperWhateverTheMarginAndOrientation)
{
    struct Case
    {
        QPageSize::PageSizeId paper;
        int leftMargin;
        bool landscape;
    };
    // The margin of 120 is the hard case: it pushes the right-aligned amount far beyond its usual
    // place, and it must still end inside the rim.
    const Case cases[] = {
        {QPageSize::A4, 0, false},     {QPageSize::A4, 15, false},    {QPageSize::A4, 0, true},
        {QPageSize::A4, 15, true},     {QPageSize::Letter, 0, false}, {QPageSize::Letter, 15, false},
        {QPageSize::Letter, 15, true}, {QPageSize::A4, 120, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "paper " << int(c.paper) << ", margin " << c.leftMargin << ", landscape "
                                        << c.landscape);
        PageDocument doc;
        drawMarginRow(doc, c.leftMargin);
        // Each case writes to the same name, so the file read below is the one just printed.
        const QString pdf = dir.file(QStringLiteral("rand.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        preparePdfPrinter(printer, pdf, QPageSize(c.paper));
        setPaperOrientation(printer, c.landscape);
        ASSERT_TRUE(PrintAll(doc, printer).ok);

        // Every word and every painted pixel at least 10 mm inside the sheet.
        constexpr qreal rim = 10 / 25.4 * 72;
        const QList<kz::test::PdfWord> words = kz::test::pdfWords(pdf);
        QStringList texts;
        for (const kz::test::PdfWord &w : words) {
            texts << w.text;
            // The rim is 10 / 25.4 * 72, about 28.3 points. On upright A4 a word box must
            // therefore lie between about 28.3 and 566.7 across and 28.3 and 813.7 down.
            const QRectF inside = QRectF(QPointF(0, 0), w.page).adjusted(rim, rim, -rim, -rim);
            EXPECT_TRUE(inside.contains(w.box))
                << w.text.toStdString() << " from " << w.box.left() << " to " << w.box.right() << " of "
                << w.page.width();
        }
        // At 72 dots per inch a pixel is one point, so the bounds compare directly with the rim
        // and the page size.
        const QRect painted = kz::test::pdfPaintedBounds(pdf, 72);
        ASSERT_FALSE(painted.isEmpty());
        // Pixels are whole numbers: ink that begins at 28.3 falls into pixel 28, which the
        // allowance of one lets pass.
        EXPECT_GE(painted.left(), rim - 1);
        EXPECT_GE(painted.top(), rim - 1);
        // The page size is taken from the first word, so an empty list must stop the test before
        // front() is called.
        ASSERT_FALSE(words.isEmpty());
        EXPECT_LE(painted.right(), words.front().page.width() - rim + 1);
        EXPECT_LE(painted.bottom(), words.front().page.height() - rim + 1);
        // Being inside the rim is not enough, since a text that was cut away would also satisfy
        // it. The exact list shows that nothing is missing; each text counts as two words because
        // it is split at its space.
        EXPECT_EQ(texts, QStringList({"2023", "Januar", "-1.234,56", "€"}));
        // QPageSize gives the upright size, so landscape swaps the sides: Letter, 612 x 792
        // points, becomes 792 x 612.
        QSizeF sheet = QPageSize(c.paper).size(QPageSize::Point);
        if (c.landscape)
            sheet.transpose();
        EXPECT_NEAR(words.front().page.width(), sheet.width(), 1);
        EXPECT_NEAR(words.front().page.height(), sheet.height(), 1);
    }
}

// An empty document counts as success with zero pages, in printing as well as in writing a PDF,
// and leaves the disk untouched.
TEST_F(PrintOutput, NothingIsPrintedWithoutPages)
{
    PageDocument doc;
    QPrinter printer(QPrinter::HighResolution);
    preparePdfPrinter(printer, dir.file(QStringLiteral("leer.pdf")));
    const PrintResult printed = PrintAll(doc, printer);
    EXPECT_TRUE(printed.ok);
    EXPECT_EQ(printed.pages, 0);
    // A PDF job that had been started would have left a file, so its absence shows that PrintAll
    // returned before that.
    EXPECT_FALSE(dir.exists(QStringLiteral("leer.pdf")));

    EXPECT_TRUE(writePdf(doc, dir.file(QStringLiteral("leer.pdf"))).ok);
    EXPECT_FALSE(dir.exists(QStringLiteral("leer.pdf")));

    // "PDF erstellen" on no page asks for no file.
    kz::ui::ScriptedDialogs dialogs;
    EXPECT_EQ(createPdf(doc, dir.path(), nullptr), PdfOutcome::NoPages);
    EXPECT_TRUE(dialogs.fileRequests.empty());
}

// Runs createPdf three times against scripted answers: a name without suffix, one with its own
// suffix, and a cancelled dialog.
TEST_F(PrintOutput, PdfGoesToTheChosenFileWithItsSuffix)
{
    PageDocument doc;
    drawPages(doc, 2);
    kz::ui::ScriptedDialogs dialogs;
    // The answers are taken in this order, one for each createPdf call.
    dialogs.files.push_back(dir.file(QStringLiteral("Abrechnung")));
    dialogs.files.push_back(dir.file(QStringLiteral("Zweite.PDF")));
    dialogs.files.push_back(QString()); // cancelled

    EXPECT_EQ(createPdf(doc, dir.path(), nullptr), PdfOutcome::Written);
    EXPECT_EQ(createPdf(doc, dir.path(), nullptr), PdfOutcome::Written);
    EXPECT_EQ(createPdf(doc, dir.path(), nullptr), PdfOutcome::Cancelled);

    // The requests are indexed below, so their number has to be right first.
    ASSERT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_EQ(dialogs.fileRequests[0].kind, kz::ui::FileDialogKind::Save);
    EXPECT_EQ(dialogs.fileRequests[0].filter, QStringLiteral("PDF-Dateien (*.pdf)|*.PDF"));
    // "Abrechnung" gets ".pdf" added, while "Zweite.PDF" stays as typed because its suffix counts
    // in capitals too. The exact list also shows that cancelling left nothing behind.
    EXPECT_EQ(dir.entries(), QStringList({"Abrechnung.pdf", "Zweite.PDF"}));
    EXPECT_EQ(kz::test::pdfPageCount(dir.file(QStringLiteral("Abrechnung.pdf"))), 2);
    EXPECT_TRUE(dialogs.messages.empty());
}

// Covers two ways to fail: a target that cannot be opened, through createPdf with its message, and
// a write that breaks off, through writePdf with its result alone.
TEST_F(PrintOutput, AFailedPdfWriteIsReportedAndLeavesNoFile)
{
    PageDocument doc;
    drawPages(doc, 1);
    kz::ui::ScriptedDialogs dialogs;
    // The folder "fehlt" is never created, so no file can be opened in it.
    const QString missing = dir.file(QStringLiteral("fehlt/Abrechnung.pdf"));
    dialogs.files.push_back(missing);
    EXPECT_EQ(createPdf(doc, dir.path(), nullptr), PdfOutcome::Failed);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Error);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Die PDF-Datei konnte nicht erstellt werden.")));
    EXPECT_FALSE(QFileInfo::exists(missing));

    // A write that fails on the way keeps an older file whole.
    const QString older = dir.file(QStringLiteral("alt.pdf"));
    dir.write(QStringLiteral("alt.pdf"), QByteArray("%PDF-alt"));
    // The hook answers true for a path whose write shall fail; other files are still written.
    kz::recordfile::setWriteFaultHook([older](const QString &path) { return path == older; });
    const PrintResult written = writePdf(doc, older);
    EXPECT_FALSE(written.ok);
    // The old bytes need not be a valid PDF; they are a mark that would be lost if the target were
    // emptied before the new content was complete.
    EXPECT_EQ(dir.read(QStringLiteral("alt.pdf")), QByteArray("%PDF-alt"));
}

// PrintAll puts the reason into its result and leaves showing it to the caller, unlike createPdf,
// which raises the message itself.
TEST_F(PrintOutput, PrinterThatCannotStartIsReported)
{
    PageDocument doc;
    drawPages(doc, 1);
    QPrinter printer(QPrinter::HighResolution);
    preparePdfPrinter(printer, dir.file(QStringLiteral("fehlt/x.pdf")));
    const PrintResult printed = PrintAll(doc, printer);
    EXPECT_FALSE(printed.ok);
    EXPECT_TRUE(printed.error.contains(QStringLiteral("Der Druckauftrag konnte nicht gestartet werden.")));
}
