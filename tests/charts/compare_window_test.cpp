// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/windows/compare_window.h"

#include "calculation/book_fixture.h"
#include "captions/captions_state.h"
#include "datafiles/file_helpers.h"
#include "grid/windows/filter_grid.h"
#include "platform/dialogs.h"
#include "support/temp_folder.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace kz::charts;
using namespace Qt::Literals::StringLiterals;
using kz::test::book;
using kz::test::Month;

namespace {

class CompareWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kz::captions::resetCaptionsState();
        kz::datafiles::resetFileHelpers();
        kz::datafiles::fileHelpers().DataFolder = folder.path();
    }
    void TearDown() override { releaseCompareWindow(); }

    void writeBook(const QString &fileName, const QList<kz::datafiles::BookRecord> &records)
    {
        QByteArray bytes;
        for (const kz::datafiles::BookRecord &r : records)
            bytes += r.bytes();
        folder.write(fileName, bytes);
    }
    void switchTo(Tallesvergleichen &w, const QString &fileName)
    {
        w.ComboBox1->setCurrentText(fileName);
        w.ComboBox1Click();
    }
    kz::test::TempFolder folder;
    kz::ui::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(CompareWindowTest, OpensTheActiveBookAndSwitchesBooks)
{
    writeBook(u"Haus.Seg"_s, book({Month(u"Strom"_s, 2020, 1).reading(100), Month(u"Strom"_s, 2021, 2).reading(150)}));
    writeBook(u"Test.seg"_s, book({Month(u"Strom"_s, 2019, 3).reading(10)}));
    writeBook(u"Fern.Feg"_s, book({Month(u"Heizung"_s, 2022, 1).reading(12)}));
    writeBook(u"Dach.Veg"_s, book({Month(u"Photovoltaik"_s, 2022, 1).pv(100, 40, 10)}));
    writeBook(u"Fremd.xeg"_s, book({Month(u"Strom"_s, 2022, 1).reading(1)}));
    kz::datafiles::setActiveBook(u"Haus"_s, u".Seg"_s);
    ASSERT_TRUE(openYearMonthComparison(false));
    Tallesvergleichen &w = compareWindow();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), u"Alle Jahre vergleichen für Datei Haus"_s);
    EXPECT_EQ(w.ComboBox1->count(), 5);
    EXPECT_EQ(w.ComboBox1->currentText(), u"Haus.Seg"_s);
    const kz::grid::TFilterGrid &g = *w.FilterGrid1;
    EXPECT_EQ(g.ColCount(), 55);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.Cells(1, 1), u"Verbrauch"_s);
    EXPECT_EQ(g.Cells(5, 3).trimmed(), u"50,00 kWh"_s);

    // A row click stores the row's year.
    w.FilterGrid1->SelectCells(0, 3);
    w.FilterGrid1Click();
    EXPECT_EQ(w.CurrentRecordNumber, 2021);

    const auto &files = kz::datafiles::fileHelpers();
    switchTo(w, u"Test.seg"_s);
    EXPECT_EQ(files.ActiveBookName, u"Test"_s);
    EXPECT_EQ(files.ActiveBookExtension, u".seg"_s);
    EXPECT_EQ(files.ActiveMedium, u"Strom"_s);
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cells(0, 2).trimmed(), u"2019"_s);

    switchTo(w, u"Fern.Feg"_s);
    EXPECT_EQ(files.ActiveMedium, u"Heizung"_s);
    EXPECT_EQ(files.SupplierDataExtension, u".Stz"_s);
    EXPECT_EQ(g.Cells(1, 2), u" 12,00 "_s);

    switchTo(w, u"Dach.Veg"_s);
    EXPECT_EQ(g.ColCount(), 69);
    EXPECT_EQ(w.windowTitle(), u"Alle Jahre vergleichen für Datei Dach"_s);
    EXPECT_TRUE(dialogs.messages.empty());

    // An extension of no medium builds nothing: the grid is emptied, the user told.
    switchTo(w, u"Fremd.xeg"_s);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(u"Fremd.xeg"_s));
    EXPECT_EQ(g.Cells(0, 2), QString());
    EXPECT_EQ(g.Cells(1, 0), QString());
    w.FilterGrid1->SelectCells(0, 2);
    w.FilterGrid1Click();
    EXPECT_EQ(w.CurrentRecordNumber, 0);
}

TEST_F(CompareWindowTest, ExportWritesEveryColumnAndReportsAFailedWrite)
{
    writeBook(u"Holz.Peg"_s, book({Month(u"Pellet"_s, 2020, 1).amount(3).pricePerKg(1),
                                   Month(u"Pellet"_s, 2021, 1).amount(5).pricePerKg(1)}));
    kz::datafiles::setActiveBook(u"Holz"_s, u".Peg"_s);
    ASSERT_TRUE(openYearMonthComparison(false));
    Tallesvergleichen &w = compareWindow();
    EXPECT_EQ(w.FilterGrid1->ColCount(), 29);
    // The file holds the rows as the grid shows them (in the user's order):
    // the grid's rows, not the table built.
    w.FilterGrid1->SetCells(0, 2, u"  2099"_s);

    // A write that cannot succeed is told; the window and its table stay.
    dialogs.files.push_back(folder.file(u"fehlt/Daten"_s));
    w.Button2Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Error);
    EXPECT_TRUE(w.isVisible());

    dialogs.messages.clear();
    dialogs.files.push_back(folder.file(u"Daten"_s));
    w.Button2Click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{u" Die Daten wurden exportiert.  "_s});
    EXPECT_FALSE(w.isVisible());
    const QList<QByteArray> lines = folder.read(u"Daten.csv"_s).split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Jahr#Januar#Januar#"));
    EXPECT_EQ(lines[0].count('#'), 55);
    EXPECT_TRUE(lines[1].startsWith("#Verbrauch#Kosten#"));
    EXPECT_TRUE(lines[2].startsWith("2099#"));
    EXPECT_EQ(lines[2].count('#'), 55);
}

TEST_F(CompareWindowTest, WasteWaterViewOnlyForWaterBooks)
{
    writeBook(u"Haus.Seg"_s, book({Month(u"Strom"_s, 2020, 1).reading(100)}));
    writeBook(u"Brunnen.Weg"_s, book({Month(u"Wasser"_s, 2020, 1).reading(10).wasteWaterFee(2)}));
    kz::datafiles::setActiveBook(u"Haus"_s, u".Seg"_s);
    EXPECT_FALSE(openYearMonthComparison(true));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(u"Abwasser"_s));

    kz::datafiles::setActiveBook(u"Brunnen"_s, u".Weg"_s);
    ASSERT_TRUE(openYearMonthComparison(true));
    Tallesvergleichen &w = compareWindow();
    EXPECT_EQ(w.FilterGrid1->ColCount(), 53);
    EXPECT_EQ(w.FilterGrid1->Cells(2, 2).trimmed(), u"20,00 €"_s);
    ASSERT_TRUE(openYearMonthComparison(false));
    EXPECT_EQ(w.FilterGrid1->ColCount(), 55);
}
