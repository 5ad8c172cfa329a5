// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of printout at its default printer settings and reset layout,
// read back from its PDF: no word lies on another, and every label of a
// totals line is followed by its value.
#include "calculation/book_fixture.h"
#include "calculation/calculation_state.h"
#include "calculation/period_selection_logic.h"
#include "captions/caption_record.h"
#include "captions/captions_state.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/medium_table.h"
#include "datafiles/record_test_support.h"
#include "household/picture_page.h"
#include "platform/clock.h"
#include "printing/all_years_printout.h"
#include "printing/configured_printout.h"
#include "printing/layout_editor.h"
#include "printing/period_printout.h"
#include "printing/printing_test_support.h"
#include "printing/windows/all_years_printout.h"
#include "printing/windows/appointment_printout.h"
#include "printing/windows/period_printout.h"
#include "printing/windows/print_output.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using namespace kz::printing;
using kz::datafiles::Medium;
using kz::test::Month;
using kz::test::PdfWord;

namespace {

// A year of a book after the December before, with figures as wide as a
// household's get: five-digit readings, four-place prices, four-figure money.
QByteArray yearOfBook(const kz::datafiles::MediumTraits &m)
{
    using kz::datafiles::MediumFamily;
    QByteArray bytes;
    // Thirteen records: month 0 stands for December 2022, months 1 to 12 for 2023.
    for (int month = 0; month <= 12; ++month) {
        Month r(m.medium, month ? 2023 : 2022, month ? month : 12);
        // The opening reading lies one month's use before December's: water starts at 1188 and
        // reads 1200, gas at 11850 and reads 12000, electricity at 40650 and reads 41000.
        if (month == 0)
            r.initial(m.id == Medium::Water ? 1188 : m.id == Medium::Gas ? 11850 : 40650);
        switch (m.family) {
        case MediumFamily::OilPellet:
            // The stock falls by 300 a month, from 4500 to 900 in the last December. April's
            // purchase agrees with the price: 3000 times 1.0875 is 3262.5.
            r.amount(850 + month).pricePerKg(1.0875).stock(4500 - 300 * month).instalment(90);
            if (month == 4)
                r.purchase(3000, 3262.5).purchaseDate(QStringLiteral("12.04.2023"));
            break;
        case MediumFamily::Photovoltaics:
            r.pv(41200 + 410 * month, 20800 + 300 * month, 15000 + 120 * month).gridPrice(0.3125).tariff(0.0821);
            break;
        // The metered media share this branch; what is neither water nor gas gets the last set of
        // readings, Medium::Heating included if its family leads here.
        default:
            if (m.id == Medium::Water)
                r.reading(1200 + 12 * month).price(2.175).wasteWaterFee(2.35).areaPrice(0.45).area(120);
            else if (m.id == Medium::Gas)
                r.reading(12000 + 150 * month).price(0.1175).factor(10.3);
            else
                r.reading(41000 + 350 * month).price(0.2875);
            r.baseFee(12.5).instalment(90);
            // A negative amount in the last month makes the printouts find room for a minus sign
            // too.
            if (month == 12)
                r.credit(-123.45);
        }
        kz::datafiles::BookRecord record(r);
        record.setSupplier(QStringLiteral("Stadtwerke Nord"));
        record.setComment(QStringLiteral("abgelesen"));
        bytes += record.bytes();
    }
    return bytes;
}

// A word's box, a little smaller: glyphs of neighbouring words may touch.
QRectF inked(const PdfWord &w)
{
    // Takes 0.3 off every side, so boxes that overlap by less than 0.6 do not count as lying on
    // each other.
    return w.box.adjusted(0.3, 0.3, -0.3, -0.3);
}

// The words of each line, left to right, with the lines from the top.
QList<QList<PdfWord>> linesOf(const QList<PdfWord> &words)
{
    QList<QList<PdfWord>> lines;
    for (const PdfWord &w : words) {
        // A word joins a line on the same page if the vertical centres differ by less than 2: 100
        // and 101.5 share a line, 100 and 102 do not. The comparison is with the line's first
        // word, so a line cannot drift downwards word by word.
        auto line = std::find_if(lines.begin(), lines.end(), [&](const QList<PdfWord> &l) {
            return l.front().page == w.page && std::abs(l.front().box.center().y() - w.box.center().y()) < 2;
        });
        if (line == lines.end())
            lines.append({w});
        else
            line->append(w);
    }
    // Sorting is needed within the line because words are appended in the order they were read;
    // the lines themselves keep the order of their first words.
    for (QList<PdfWord> &line : lines)
        std::sort(line.begin(), line.end(), [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
    return lines;
}

QString lineText(const QList<PdfWord> &line)
{
    QStringList texts;
    for (const PdfWord &w : line)
        texts << w.text;
    return texts.join(u' ');
}

// A test prepares data on disk and in the shared state, draws into a PageDocument and passes it to
// expectReadable(), which writes a PDF and judges the words read back from it. Checking the file
// and not the drawing calls catches collisions that come from real glyph widths.
class PrintoutsOnPaper : public kz::test::PrintingTest
{
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        kz::calculation::resetCalculationState();
        kz::captions::resetCaptionsState();
        // A fixed day keeps the printed dates, and so the widths of the texts, the same on every
        // run.
        kz::clock::setToday(QDate(2024, 3, 9));
        kz::datafiles::PrinterSettingsRecord settings;
        settings.setDefaults();
        // The defaults go through the settings file, from which the configured printouts read them
        // back.
        ASSERT_TRUE(kz::datafiles::WritePrinterSettings(settings).ok);
    }
    void TearDown() override
    {
        // The clock and both states are shared by the whole program, so they are cleared before
        // the base class finishes; otherwise the fixed day would reach later tests.
        kz::clock::setToday(QDate());
        kz::captions::resetCaptionsState();
        kz::calculation::resetCalculationState();
        PrintingTest::TearDown();
    }

    // The book "Haus" of `medium` with a year of months and the family's default captions.
    void book(const kz::datafiles::MediumTraits &m)
    {
        // The active book, its captions and its records are in place before the year is selected.
        // The selection covers 2023 alone, so the December record before it serves as the past and
        // not as a month of the printout.
        kz::datafiles::setActiveBook(QStringLiteral("Haus"), m.bookExtension);
        dir.write(m.medium + QStringLiteral(".Efk"),
                  kz::captions::defaultCaptions(*kz::captions::captionFamilyForMedium(m.medium), 0, m.medium).bytes());
        dir.write(QStringLiteral("Haus") + m.bookExtension, yearOfBook(m));
        kz::calculation::applySelection(kz::calculation::PeriodSelection::year(2023).forAccount(m.medium),
                                        kz::calculation::calculationState());
    }

    // The words of the PDF of `pages`; a failed write fails the test.
    QList<PdfWord> wordsOf(const PageDocument &pages, const QString &name)
    {
        // Each printout overwrites the same file, so the words must be taken from it before the
        // next one is drawn.
        const QString pdf = dir.file(QStringLiteral("Ausdruck.pdf"));
        EXPECT_TRUE(writePdf(pages, pdf).ok) << name.toStdString();
        return kz::test::pdfWords(pdf);
    }

    // No two words of a page overlap; `totals`: every label of the lines
    // under the info block ("... :") is followed by a figure.
    void expectReadable(const QString &name, const PageDocument &pages, bool totals)
    {
        SCOPED_TRACE(name.toStdString());
        const QList<PdfWord> words = wordsOf(pages, name);
        // Without words the checks below would all pass, having nothing to compare. ASSERT ends
        // this helper, not the test that called it.
        ASSERT_FALSE(words.isEmpty());
        // Texts that touch read back as one word: each word must be one of a text's own.
        QSet<QString> drawn;
        // Collects the words that were meant to be printed. If "Name" and "Termin" touch, the PDF
        // gives back "NameTermin", which is not in the set. NFKC makes both sides alike where a
        // font joins letters: the single character "ﬁ" becomes "f" and "i".
        for (int p = 0; p < pages.pageCount(); ++p)
            for (const QString &text : pages.page(p).textList())
                for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
                    drawn.insert(word.normalized(QString::NormalizationForm_KC));
        QStringList merged;
        for (const PdfWord &w : words)
            if (!drawn.contains(w.text.normalized(QString::NormalizationForm_KC)) && !drawn.contains(w.text))
                merged << w.text;
        EXPECT_TRUE(merged.isEmpty()) << "words run together: " << merged.mid(0, 6).join(u", ").toStdString();
        QStringList overlaps;
        // Starting j after i compares each pair once and no word with itself. Boxes are measured
        // per page, so words of different pages are left out.
        for (qsizetype i = 0; i < words.size(); ++i)
            for (qsizetype j = i + 1; j < words.size(); ++j)
                if (words[i].page == words[j].page && inked(words[i]).intersects(inked(words[j])))
                    overlaps << QStringLiteral("\"%1\" and \"%2\" at x %3").arg(words[i].text, words[j].text).arg(words[i].box.left());
        EXPECT_TRUE(overlaps.isEmpty()) << overlaps.size() << " overlaps: " << overlaps.mid(0, 4).join(u", ").toStdString();
        // Lists without a totals block stop here, since a colon there need not announce a figure.
        if (!totals)
            return;
        const QList<QList<PdfWord>> lines = linesOf(words);
        // Ends up at the lowest bottom edge of the lines containing "Erstellt", with y growing
        // downwards. If there is none it stays 0, and the lines further down the page are examined
        // as well.
        qreal infoBottom = 0;
        for (const QList<PdfWord> &line : lines)
            if (lineText(line).contains(QStringLiteral("Erstellt")))
                infoBottom = std::max(infoBottom, line.front().box.bottom());
        bool anyTotals = false;
        for (const QList<PdfWord> &line : lines) {
            if (line.front().box.top() <= infoBottom)
                continue;
            for (qsizetype i = 0; i < line.size(); ++i) {
                // A label of several words is recognised by its last one, which carries the colon.
                if (!line[i].text.endsWith(u':'))
                    continue;
                anyTotals = true;
                // The next word on the line must contain a digit: "Summe: 12,50" passes, while
                // "Summe:" at the end of a line or before another label fails. The index is
                // checked first, so the last word does not read past the line.
                const bool figure = i + 1 < line.size() && line[i + 1].text.contains(QRegularExpression(u"\\d"_qs));
                EXPECT_TRUE(figure) << "no figure after \"" << line[i].text.toStdString() << "\" in \""
                                    << lineText(line).toStdString() << '"';
            }
        }
        // Guards against a pass without any label, for instance if the totals were missing
        // altogether.
        EXPECT_TRUE(anyTotals);
    }

    // Loads the layout before resetting it, as the editor works on a loaded model. The tests then
    // draw from layoutState(), so this has to run before the drawing.
    void resetLayout(LayoutEditorKind kind, const QString &medium)
    {
        LayoutEditorModel editor(kind, medium, false);
        editor.load();
        editor.reset(true, true);
    }
};

TEST_F(PrintoutsOnPaper, PeriodAndAllYearsPrintoutsOfEveryFamily)
{
    for (const Medium id : {Medium::Electricity, Medium::Gas, Medium::Water, Medium::HeatingOil, Medium::Pellet,
                            Medium::Photovoltaics, Medium::Heating}) {
        const auto &m = kz::datafiles::traitsOf(id);
        book(m);
        PageDocument period;
        // The period printout has a totals block and is checked with it; the printout of all years
        // is checked for collisions alone.
        drawPeriodPrintout(period, *periodVariantForMedium(m.medium, printoutOptions().waterWithWasteWater == 1));
        expectReadable(QStringLiteral("Zeitraum ") + m.medium, period, true);

        PageDocument allYears;
        const auto *variant = allYearsVariantForMedium(m.medium, printoutOptions().waterWithWasteWater == 1);
        // ASSERT stops the test before a missing variant is dereferenced.
        ASSERT_NE(variant, nullptr) << m.medium.toStdString();
        drawAllYearsPrintout(allYears, *variant);
        expectReadable(QStringLiteral("Gesamt ") + m.medium, allYears, false);
    }
}

TEST_F(PrintoutsOnPaper, ConfiguredBookOfEveryMediumAndGeneralCosts)
{
    for (const Medium id : {Medium::Electricity, Medium::Gas, Medium::Water, Medium::HeatingOil, Medium::Pellet,
                            Medium::Photovoltaics, Medium::Heating}) {
        const auto &m = kz::datafiles::traitsOf(id);
        book(m);
        // Water has a layout kind of its own; the other media share the book layout and differ by
        // the medium name.
        resetLayout(id == Medium::Water ? LayoutEditorKind::Water : LayoutEditorKind::Book, m.medium);
        kz::datafiles::PrinterSettingsRecord settings;
        kz::datafiles::ReadPrinterSettings(settings);
        PageDocument pages;
        drawConfiguredPrintout(pages, configuredInputOfActiveBook(settings.block(4), 1), layoutState().BookLayout);
        expectReadable(QStringLiteral("Kolvanderigdruck ") + m.medium, pages, false);
    }

    QByteArray costs;
    // Twelve entries that alternate between the two intervals, monthly first, with amounts from
    // 1234.5 to 1245.5, so four-figure sums stand beside long names in every row.
    for (int i = 0; i < 12; ++i) {
        kz::datafiles::GeneralCostRecord r;
        r.setInterval(i % 2 ? QStringLiteral("Jährlich") : QStringLiteral("Monatlich"));
        r.setCategory(QStringLiteral("Versicherung"));
        r.setDescription(QStringLiteral("Hausratversicherung %1").arg(i));
        r.setPayee(QStringLiteral("Musterversicherung AG"));
        r.setAmount(1234.5 + i);
        r.setDate(QStringLiteral("01.02.2024"));
        r.setComment(QStringLiteral("Lastschrift"));
        costs += r.bytes();
    }
    ASSERT_TRUE(kz::recordfile::writeBytes(kz::datafiles::costFilePath(), costs).ok);
    // The printout takes its headings from this file, so the default captions are written before
    // anything is drawn.
    kz::datafiles::GeneralCostCaptionRecord captions;
    captions.setDefaults();
    ASSERT_TRUE(kz::recordfile::writeBytes(kz::datafiles::generalCostCaptionPath(), captions.bytes()).ok);
    // General costs belong to no medium, hence the empty name.
    resetLayout(LayoutEditorKind::GeneralCosts, {});
    kz::datafiles::PrinterSettingsRecord settings;
    kz::datafiles::ReadPrinterSettings(settings);
    PageDocument pages;
    drawConfiguredPrintout(pages, generalCostsInput(settings.block(3)), layoutState().CostLayout);
    expectReadable(QStringLiteral("Allgemeine Kosten"), pages, false);
}

TEST_F(PrintoutsOnPaper, AppointmentsAndPicturePage)
{
    QByteArray appointments;
    // The day is built as "0" plus i, so 9 gives "09.04.2024". A tenth entry would give
    // "010.04.2024", which is why the loop ends at nine.
    for (int i = 1; i <= 9; ++i) {
        QByteArray r(896, '\0');
        kz::test::putText(r, 0, QStringLiteral("Heizungskeller"));
        kz::test::putText(r, 81, QStringLiteral("Schornsteinfeger %1").arg(i));
        kz::test::putText(r, 162, QStringLiteral("Zähler ablesen"));
        kz::test::putText(r, 801, QStringLiteral("0%1.04.2024").arg(i));
        kz::test::putText(r, 812, QStringLiteral("10:30"));
        kz::test::putInt(r, 856, 14);
        appointments += r;
    }
    dir.write(QStringLiteral("Termin.trm"), appointments);
    PageDocument list;
    drawAppointmentPrintout(list, {QStringLiteral("Name"), QStringLiteral("Termin"), QStringLiteral("Hinweis")});
    expectReadable(QStringLiteral("Termine"), list, false);

    QImage picture(600, 800, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The painter is a temporary and ends with this statement, so the image is no longer being
    // painted on when the page draws it.
    QPainter(&picture).fillRect(50, 50, 500, 700, Qt::darkGray);
    PageDocument page;
    // The picture itself holds no text; the words read back come from what the page prints around
    // it.
    kz::household::drawPicturePage(page, picture, QStringLiteral("Rechnung Stadtwerke 2023.jpg"));
    expectReadable(QStringLiteral("Bild"), page, false);
}

} // namespace
