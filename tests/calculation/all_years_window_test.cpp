// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/windows/all_years_window.h"

#include "book_fixture.h"
#include "book_folder_fixture.h"
#include "grid/windows/filter_grid.h"
#include "table_test_support.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace kz::calculation;
using namespace Qt::Literals::StringLiterals;
using kz::test::book;
using kz::test::Month;

namespace {

// Drives the yearly totals window end to end: a book is built from records, written to a temporary
// data folder and made active, then the window is opened and its grid, table, export file and
// messages are checked. Opening reports by its return value whether there was anything to show, so
// each test checks that before it looks at the window. Questions, messages and file names go
// through the scripted dialogs of the base fixture, which collect messages until a test clears
// them. The window outlives a test body, so it is released after each test and the next one starts
// with a new one.
class AllYearsWindowTest : public kz::test::BookFolderTest
{
protected:
    void TearDown() override { releaseAllYearsWindow(); }
};

} // namespace

TEST_F(AllYearsWindowTest, YearsOfAnElectricityBookSortedTwice)
{
    // With no start reading the first month counts from zero, so the years use 300, 400 - 300 =
    // 100 and 600 - 400 = 200. Sorting by consumption therefore gives another order than sorting
    // by year.
    useBook(
        u"Haus"_s, u".Seg"_s,
        book({Month(u"Strom"_s, 2019, 1).reading(300).price(0.3), Month(u"Strom"_s, 2020, 1).reading(400).price(0.3),
              Month(u"Strom"_s, 2021, 1).reading(600).price(0.3)}));
    ASSERT_TRUE(openAllYearsTotals());
    TForm6 &w = allYearsWindow();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), u"Kolvanderigbuch >Strom Gesamt berechnen<"_s);
    EXPECT_EQ(kz::test::gridColumn(w, 0), QStringList({u"Jahr"_s, u"2019"_s, u"2020"_s, u"2021"_s, u"Summen"_s}));
    EXPECT_TRUE(w.Button4->isEnabled()); // "Dezimalstellen"

    kz::test::clickTitle(w, 3); // "Verbrauch": 300, 100, 200
    EXPECT_EQ(kz::test::gridColumn(w, 0), QStringList({u"Jahr"_s, u"2020"_s, u"2021"_s, u"2019"_s, u"Summen"_s}));
    kz::test::clickTitle(w, 3);
    EXPECT_EQ(kz::test::gridColumn(w, 0), QStringList({u"Jahr"_s, u"2019"_s, u"2021"_s, u"2020"_s, u"Summen"_s}));
    // The table's sums must still be the last grid row after both sorts, not just a row with the
    // right heading.
    EXPECT_EQ(w.gridRows().last(), w.table().sums);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AllYearsWindowTest, PhotovoltaicExportAndWhatCannotBeExported)
{
    useBook(u"Dach"_s, u".Veg"_s, book({Month(u"Photovoltaik"_s, 2021, 1).pv(100, 40, 10).gridPrice(0.3)}));
    ASSERT_TRUE(openAllYearsTotals());
    TForm6 &w = allYearsWindow();
    EXPECT_EQ(w.windowTitle(), u"Kolvanderigbuch >Photovoltaik< Gesamt berechnen"_s);
    // The file name is queued before the click because the export takes it from the scripted
    // dialog.
    dialogs.files.push_back(folder.file(u"Dach.CSV"_s));
    w.Button2Click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{u" Die Daten wurden exportiert.  "_s});
    EXPECT_FALSE(w.isVisible());
    const QByteArray bytes = folder.read(u"Dach.CSV"_s);
    EXPECT_TRUE(bytes.startsWith("Jahr#Monate#Erzeugung#Einspeisung#Eigenverbrauch#Netzbezug#Gesamtverbrauch#"
                                 "Einspeisung#Eigenverbrauch#Netzbezug#Gesamtertrag#\r\n2021#1#100,00  kWh#"));
    // Three line ends: the headings, the year 2021 and the sums.
    EXPECT_EQ(bytes.count("\r\n"), 3);

    // A heading the code page cannot hold: nothing is written, the user is
    // told and the table stays.
    ASSERT_TRUE(openAllYearsTotals());
    w.FilterGrid1->SetCells(0, 0, u"Jahr ✓"_s);
    // Drops the success message of the first export, so that the count below covers the failed one
    // alone.
    dialogs.messages.clear();
    dialogs.files.push_back(folder.file(u"Zweite"_s));
    w.Button2Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Error);
    EXPECT_FALSE(folder.exists(u"Zweite.csv"_s));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(AllYearsWindowTest, WasteWaterAndEmptyBooksAreTold)
{
    useBook(u"Keller"_s, u".Aeg"_s, book({Month(u"Abwasser"_s, 2021, 1).reading(10)}));
    EXPECT_FALSE(openAllYearsTotals());
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{
                  u" Für Kolvanderigbücher der Energieart >Abwasser< gibt es keine Gesamtberechnung nach Jahren.  "_s});

    // No records give a book file of zero bytes. The messages are not cleared in between, so this
    // refusal is the second entry.
    useBook(u"Leer"_s, u".Weg"_s, {});
    EXPECT_FALSE(openAllYearsTotals());
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[1].text.contains(u"keine Daten"_s));
}

TEST_F(AllYearsWindowTest, AFreshWaterBookHeadsItsWasteWaterColumns)
{
    // Sets the options before the window is opened: the currency text with its two blanks shows up
    // in the price heading, and the waste water switch belongs to the three columns checked here.
    useStoredOptions();
    useBook(u"Garten"_s, u".Weg"_s, book({Month(u"Wasser"_s, 2021, 1).reading(10).price(2).wasteWaterFee(3)}));
    ASSERT_TRUE(openAllYearsTotals());
    TForm6 &w = allYearsWindow();
    // Skips the first ten titles, leaving the percentage and the three waste water sums that
    // follow it.
    EXPECT_EQ(w.table().titles().mid(10),
              QStringList({u"% Diff."_s, u"Sum. Schmutzwasser"_s, u"Sum. Niederschlagsfl."_s, u"Sum. Abwasser"_s}));
    dialogs.files.push_back(folder.file(u"Garten.csv"_s));
    w.Button2Click();
    const QByteArray head = folder.read(u"Garten.csv"_s).split('\r').first();
    // The headings are compared as Windows-1252 bytes: \xD8 is Ø, \x80 is € and \xB3 is ³. A UTF-8
    // file would fail here.
    EXPECT_EQ(head, QByteArray("Jahr#Energiebuch#Monat#Verbrauch#\xD8  \x80/m\xB3#Grundpreis#Ges-Summe#Abschlag#"
                               "Guth./Nachz.#\x80/Diff.#% Diff.#Sum. Schmutzwasser#Sum. Niederschlagsfl.#Sum. Abwasser#"));
}

TEST_F(AllYearsWindowTest, APhotovoltaicStartTextThatIsNoNumberIsToldOnce)
{
    // Three start texts are no numbers: two in February 2021 and one in January 2022. Only the
    // first one met, the feed-in of February, is told.
    useBook(u"Dach"_s, u".Veg"_s,
            book({Month(u"Photovoltaik"_s, 2021, 1).pv(100, 40, 10),
                  Month(u"Photovoltaik"_s, 2021, 2).pvStarts(u"-1"_s, u"viel"_s, u"x"_s).pv(200, 60, 20),
                  Month(u"Photovoltaik"_s, 2022, 1).pvStarts(u"?"_s, u"-1"_s, u"-1"_s).pv(300, 80, 30)}));
    ASSERT_TRUE(openAllYearsTotals());
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{u" Der Startwert des Zählers >Einspeisung (2.8.0)< im Monat Februar 2021 ist keine Zahl.  \n"
                          " Er wird wie -1 gezählt: vom Zählerstand des Monats davor an.  "_s});
    // Counted as "-1": from the reading before.
    EXPECT_EQ(allYearsWindow().table().rows[0][3], u" 60,00  kWh"_s);

    dialogs.messages.clear();
    // Overwrites the same book with a readable one, so a message left from the first opening would
    // show.
    useBook(u"Dach"_s, u".Veg"_s, book({Month(u"Photovoltaik"_s, 2021, 1).pv(100, 40, 10)}));
    ASSERT_TRUE(openAllYearsTotals());
    EXPECT_TRUE(dialogs.messages.empty());
}
