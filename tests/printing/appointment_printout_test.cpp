// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/appointment_printout.h"

#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/options_record.h"
#include "datafiles/record_test_support.h"
#include "platform/clock.h"
#include "platform/qt/qt_dialogs.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/print_output.h"
#include "printing/windows/printer_settings_window.h"
#include "printing_test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kz::printing;

namespace {

// Writes appointment files byte by byte, draws the appointment printout from them and compares
// rows, headings and page breaks by their position on the page. Some tests draw straight into a
// document, others go through the print command, its redraw hook and the settings window. Both
// ways read the file again for each drawing, so a test can change it in between. Texts of one
// height are joined untrimmed, so the padding of the cells is part of what is compared.
QString lineAt(const Page &page, int y)
{
    QStringList parts;
    for (const TextOp *t : page.texts())
        if (t->at.y() == y)
            parts << t->text;
    return parts.join(u'|');
}

// The rows: lines under the band that start at the row origin with a number.
QStringList rowsOf(const Page &page)
{
    // Each row begins at x 6 with its number, padded on the left and so trimmed before it is
    // converted. The band ends at 90, so the height limit of 100 keeps the column headings out.
    QStringList rows;
    for (const TextOp *t : page.texts())
        if (t->at.y() > 100 && t->at.x() == 6 && t->text.trimmed().toInt() > 0)
            rows << lineAt(page, t->at.y());
    return rows;
}

// Every test runs with the day fixed and two lines a page in settings block 5, the block that the
// settings window selects for this printout. Two lines let a page break show with three records.
class AppointmentPrintout : public kz::test::PrintingTest
{
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        kz::clock::setToday(QDate(2024, 3, 9));
        kz::datafiles::PrinterSettingsRecord record;
        record.setDefaults();
        auto block = record.block(5);
        block.setLinesPerPage(2);
        record.setBlock(5, block);
        ASSERT_TRUE(kz::datafiles::WritePrinterSettings(record).ok);
    }
    void TearDown() override
    {
        // The preview is closed and its deferred deletion delivered before the hooks are cleared
        // and the clock is given a null date, so no window stays behind for the next test.
        closeCurrentPreview();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clearPrintingHooks();
        kz::clock::setToday(QDate());
        PrintingTest::TearDown();
    }
    // `count` appointments written byte by byte at their field offsets.
    void writeAppointments(int count)
    {
        QByteArray bytes;
        for (int i = 1; i <= count; ++i) {
            // Each record is 896 zero bytes with only the printed fields filled in. The date
            // pattern has a fixed leading 0 and so fits counts up to 9: appointment 3 falls on
            // 03.04.2024.
            QByteArray r(896, '\0');
            kz::test::putText(r, 0, QStringLiteral("Keller"));
            kz::test::putText(r, 81, QStringLiteral("Müller %1").arg(i));
            kz::test::putText(r, 162, QStringLiteral("Zähler ablesen"));
            kz::test::putText(r, 801, QStringLiteral("0%1.04.2024").arg(i));
            kz::test::putText(r, 812, QStringLiteral("10:30"));
            kz::test::putInt(r, 856, 5);
            bytes += r;
        }
        dir.write(QStringLiteral("Termin.trm"), bytes);
    }

    kz::ui::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(AppointmentPrintout, RowsNumberedOnAcrossPages)
{
    const QStringList labels = {QStringLiteral("Wer"), QStringLiteral("Wo"), QStringLiteral("Was")};
    struct Case
    {
        int records;
        QList<int> rowsPerPage;
    };
    // Two records fill the first page exactly, and a second page with header and band but no rows
    // still follows. Both cases therefore end on page 2.
    for (const Case &c : {Case{2, {2, 0}}, Case{3, {2, 1}}}) {
        writeAppointments(c.records);
        PageDocument doc;
        drawAppointmentPrintout(doc, labels);
        QList<int> rows;
        for (int p = 0; p < doc.pageCount(); ++p)
            rows << int(rowsOf(doc.page(p)).size());
        EXPECT_EQ(rows, c.rowsPerPage) << c.records;
        const Page &last = doc.page(doc.pageCount() - 1);
        EXPECT_EQ(lineAt(last, 40), QStringLiteral("Seite 2|Erstellt am:|09.03.2024")) << c.records;
        EXPECT_TRUE(last.rects().size() == 1u) << "band only, no closing band";
    }
    PageDocument doc;
    drawAppointmentPrintout(doc, labels);
    EXPECT_EQ(doc.Title(), kAppointmentPrintoutTitle);
    // The number goes on from the first page, so the only row of page 2 is 3. Each text is padded
    // to 30 characters, and the integer 5 of the record ends the row as days.
    EXPECT_EQ(rowsOf(doc.page(1)),
              QStringList{"    3|03.04.2024|10:30|" + QStringLiteral("Müller 3").leftJustified(30) + u'|' +
                          QStringLiteral("Zähler ablesen").leftJustified(30) + u'|' +
                          QStringLiteral("Keller").leftJustified(30) + "|     5 Tage"});
    const RectOp *band = doc.page(0).rects().front();
    EXPECT_EQ(band->rect.top(), 60);
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height. Adding
    // 1 gives the true lower edge, so the band runs from 60 to 90.
    EXPECT_EQ(band->rect.bottom() + 1, 90);
    EXPECT_NE(doc.page(0).findText(QStringLiteral("  Nr  ")), nullptr);
    EXPECT_EQ(doc.page(0).findText(QStringLiteral("Wo"))->at.x(), 6 + 405);

    const QString pdf = dir.file(QStringLiteral("Termine.pdf"));
    ASSERT_TRUE(writePdf(doc, pdf).ok);
    EXPECT_EQ(kz::test::pdfPageCount(pdf), 2);
    EXPECT_TRUE(kz::test::pdfText(pdf).contains(QStringLiteral("Seite 2")));
}

TEST_F(AppointmentPrintout, WithoutLabelsEachTextStandsUnderItsDefaultCaption)
{
    writeAppointments(1);
    PageDocument doc;
    drawAppointmentPrintout(doc, kz::datafiles::OptionsRecord().appointmentCaptions());
    const Page &page = doc.page(0);
    const struct
    {
        const char *heading;
        int headingAt;
        int cellAt;
        const char *value;
    } cases[] = {{"Name", 245, 210, "Müller 1"}, {"Termin", 405, 350, "Zähler ablesen"}, {"Hinweis", 585, 540, "Keller"}};
    // The row number gives the height of the row. Each cell is then looked up by that height and
    // its own x, which differs from the x of its heading, for example 210 against 245 in the first
    // column.
    const TextOp *number = page.findText(QStringLiteral("    1"));
    ASSERT_NE(number, nullptr);
    for (const auto &c : cases) {
        const TextOp *heading = page.findText(QString::fromUtf8(c.heading));
        ASSERT_NE(heading, nullptr) << c.heading;
        EXPECT_EQ(heading->at.x(), 6 + c.headingAt) << c.heading;
        QString cell;
        for (const TextOp *t : page.texts())
            if (t->at.y() == number->at.y() && t->at.x() == 6 + c.cellAt)
                cell = t->text.trimmed();
        EXPECT_EQ(cell, QString::fromUtf8(c.value)) << c.heading;
    }
}

TEST_F(AppointmentPrintout, CommandCreatesAMissingFileAndRedraws)
{
    registerAppointmentPrintout([] { return QStringList{}; });
    ASSERT_FALSE(QFile::exists(dir.file(QStringLiteral("Termin.trm"))));
    ASSERT_TRUE(openAppointmentPrintout());
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("Termin.trm"))));
    EXPECT_EQ(printingState().PrintKind, PrintAppointments);
    EXPECT_EQ(printingState().LayoutRerender, 0);
    ASSERT_NE(Form14(), nullptr);
    EXPECT_EQ(Form14()->pages().pageCount(), 1);
    EXPECT_TRUE(rowsOf(Form14()->pages().page(0)).isEmpty());

    writeAppointments(1);
    // The file gained a record after the preview was opened. The hook is called without a preview,
    // and the current one must then show that record, so the hook cannot reuse the pages drawn
    // before.
    ASSERT_NE(redrawHook(PrintAppointments), nullptr);
    (*redrawHook(PrintAppointments))(nullptr);
    ASSERT_NE(Form14(), nullptr);
    EXPECT_EQ(rowsOf(Form14()->pages().page(0)).size(), 1);
}

TEST_F(AppointmentPrintout, SettingsOfTheClosedPreviewRedrawIt)
{
    registerAppointmentPrintout([] { return QStringList{}; });
    writeAppointments(1);
    ASSERT_TRUE(openAppointmentPrintout());
    ASSERT_NE(Form14(), nullptr);
    Form14()->Button6->click(); // "Druckeinstellungen ändern"
    TForm15 *settings = Form15();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->SelectedSettingsBlock(), 5);
    EXPECT_EQ(settings->Label1->text(), QStringLiteral("Einstellungen für >Termindruck<"));

    closeCurrentPreview();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Form14(), nullptr);
    // The file grows from one record to three while no preview is open. Saving the settings must
    // open a new one with two pages, 2 rows and 1 row, which proves that the file was read again.
    writeAppointments(3);
    settings->Button1->click(); // "Speichern >>"
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(Form14(), nullptr);
    EXPECT_EQ(Form14()->pages().pageCount(), 2);
    EXPECT_EQ(rowsOf(Form14()->pages().page(1)).size(), 1);
    delete Form15();
}
