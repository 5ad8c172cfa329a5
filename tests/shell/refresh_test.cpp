// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's refresh: captions, status bar, window caption and the
// place of the data screen, per medium of the active book.
#include "main_window_fixture.h"

#include "calculation/book_fixture.h"
#include "grid/windows/filter_grid.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

using kz::test::MainWindowTest;
using kz::test::putInt;
using kz::test::Month;

// Each test writes hand-patched options bytes into the fixture's folder, builds the form with
// makeForm(), runs Dateieneinlesen() and then reads the result off the form's own widgets and menu
// actions. The options have to be on disk before that call, because they decide which book is
// active and whether the data screen shows. putInt patches single switches at fixed offsets, such
// as 0 for the data screen, while bookBytes joins records end to end into the contents of a book
// file. Tests that count reads or look for a rebuild act on the same form after it is made.
QByteArray bookBytes(const QList<kz::datafiles::BookRecord> &records)
{
    QByteArray bytes;
    for (const auto &r : records)
        bytes += r.bytes();
    return bytes;
}

// The extension is the input of a row and the two other texts are what the refresh must make of
// it.
struct MediumCase
{
    // Includes the dot, and case matters for the expected status text: ".veg" is the one row with
    // a small letter.
    QString extension;
    QString medium; // what the refresh derives
    // Spelled out in full because it can't be built from the medium: "Strom" gives "Stromdaten
    // erfassen", but "Photovoltaik" and "Heizung" take no "daten".
    QString entryCaption;
};

const MediumCase kMedia[] = {
    {u".Seg"_s, u"Strom"_s, u"Stromdaten erfassen"_s},          {u".Geg"_s, u"Gas"_s, u"Gasdaten erfassen"_s},
    {u".Weg"_s, u"Wasser"_s, u"Wasserdaten erfassen"_s},        {u".Aeg"_s, u"Abwasser"_s, u"Abwasserdaten erfassen"_s},
    {u".Heg"_s, u"Heizöl"_s, u"Heizöldaten erfassen"_s},        {u".Peg"_s, u"Pellet"_s, u"Pelletdaten erfassen"_s},
    {u".veg"_s, u"Photovoltaik"_s, u"Photovoltaik erfassen"_s}, {u".Feg"_s, u"Heizung"_s, u"Heizung erfassen"_s},
};

TEST_F(MainWindowTest, TheRefreshNamesTheActiveBookAndItsMediumEverywhere)
{
    for (const MediumCase &c : kMedia) {
        // The stored medium is stale on purpose: the extension decides.
        writeOptions(optionsFor(u"Haus"_s, c.extension, u"Alt"_s));
        kz::shell::TForm1 &w = makeForm();
        w.Dateieneinlesen();
        // Every row runs inside one test, so the extension is attached to each check to tell which
        // row failed.
        const std::string at = c.extension.toStdString();
        EXPECT_EQ(action("Datenerweitern1")->text(), c.entryCaption) << at;
        EXPECT_EQ(w.Panel2->text(), u"Haus  > "_s + c.medium + u" <"_s) << at;
        EXPECT_EQ(w.StatusPanels[0]->text(), u" Aktives Kolvanderigbuch:  Haus"_s + c.extension) << at;
        // The expected text is cut to 39 characters. The lead-in takes 24, so even "Photovoltaik"
        // with its 12 ends at 36 and comes through whole.
        EXPECT_EQ(w.StatusPanels[1]->text(), (u" Aktives Energiekonto:  "_s + c.medium).left(39)) << at;
        EXPECT_EQ(action("StammdatenEnergie1")->text(), u"Stammdaten für "_s + c.medium + u" ändern"_s) << at;
        EXPECT_EQ(action("EingabefeldbeschreibungEnergie1")->text(),
                  u"Eingabefeldbeschreibung Stammdaten "_s + c.medium + u" ändern"_s)
            << at;
        EXPECT_EQ(action("EingabefeldbeschreibungKolvanderig1")->text(),
                  u"Eingabefeldbeschreibung für "_s + c.medium + u" ändern"_s)
            << at;
        for (const QLabel *panel : w.StatusPanels)
            EXPECT_EQ(panel->width(), 533) << at;
    }
}

// The date is compared as a literal, so this holds only while the fixture keeps today at 4 March
// 2024.
TEST_F(MainWindowTest, TheCaptionNamesVersionAndTodayInGerman)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    kz::shell::TForm1 &w = makeForm();
    w.Dateieneinlesen();
    EXPECT_EQ(w.windowTitle(), u"Kolvanderig-Zentrix V  7.03      -      Heute ist  Montag der  04.03.2024"_s);
    EXPECT_EQ(state().CurrentYearText, u"2024"_s);
    EXPECT_TRUE(w.StatusPanels[2]->text().contains(u"2024"_s));

    // Called directly, the refresh puts 104 spaces before the caption; through Dateieneinlesen()
    // the same caption starts at the left edge. Both forms are compared exactly.
    w.RefreshMainWindow();
    EXPECT_EQ(w.windowTitle(),
              QString(104, u' ') + u"Kolvanderig-Zentrix V  7.03      -      Heute ist  Montag der  04.03.2024"_s);
}

TEST_F(MainWindowTest, TheWasteWaterTotalIsOfferedForWaterBooksWithWasteWaterOnly)
{
    struct Case
    {
        QString extension;
        int wasteWater;
        bool visible;
    };
    // The extension and the switch must both agree: a water book without waste water fails on the
    // switch, an electricity book with the switch set fails on the extension.
    const Case cases[] = {{u".Weg"_s, 1, true}, {u".Weg"_s, 0, false}, {u".Seg"_s, 1, false}};
    for (const Case &c : cases) {
        // The stored medium is "Wasser" for the ".Seg" row too, so an action shown on the strength
        // of the stored medium would fail there.
        QByteArray options = optionsFor(u"Haus"_s, c.extension, u"Wasser"_s);
        putInt(options, 532, c.wasteWater);
        writeOptions(options);
        makeForm().Dateieneinlesen();
        EXPECT_EQ(action("GesamtberechnungnachJahrundMonatenfrAbwasser1")->isVisible(), c.visible)
            << c.extension.toStdString() << c.wasteWater;
    }
}

TEST_F(MainWindowTest, AFirstStartCentresAn850By450DataScreen)
{
    QByteArray options = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s);
    putInt(options, 0, 1);
    writeOptions(options);
    kz::shell::TForm1 &w = makeForm();
    w.Dateieneinlesen();
    // Centring leaves the same margin on both sides: 375 + 850 + 375 is 1600 across and 275 + 450
    // + 275 is 1000 down.
    EXPECT_EQ(w.Panel1->geometry(), QRect(375, 275, 850, 450));
    EXPECT_FALSE(w.Panel1->isHidden());
    EXPECT_TRUE(w.Label1->isHidden());
    EXPECT_FALSE(w.Panel5->isHidden());
    // The two buttons sit around the middle of their panel.
    const int middle = qRound(w.Panel8->width() / 2.0);
    // The left edges lie 80 apart, 85 and 5 before the middle. A panel 201 wide has its middle at
    // qRound(100.5) = 101, which puts the buttons at 16 and 96.
    EXPECT_EQ(w.Button5->x(), middle - (75 + 10));
    EXPECT_EQ(w.Button6->x(), middle - 5);
}

TEST_F(MainWindowTest, AFittedDataScreenFillsTheWindowAndTheQuickSelectFollowsItsOption)
{
    struct Case
    {
        int hideQuickSelect;
        bool quickSelectShown;
    };
    for (const Case &c : {Case{0, true}, Case{1, false}}) {
        QByteArray options = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s);
        putInt(options, 0, 1);
        putInt(options, 520, c.hideQuickSelect);
        // This switch asks for the fitted size; without it the data screen keeps a size of its
        // own, as in the centring test.
        putInt(options, 524, 1);
        writeOptions(options);
        kz::shell::TForm1 &w = makeForm();
        w.Dateieneinlesen();
        EXPECT_EQ(w.Panel5->isHidden(), !c.quickSelectShown);
        // The window has to be shown and its pending events handled before measuring, since
        // resizing and layout reach the child widgets only then.
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.Panel1->geometry(), w.centralWidget()->rect());
        // Rules out a pass where window and data screen both merely happen to have the unfitted
        // width of 850.
        EXPECT_GT(w.Panel1->width(), 850);
    }
}

TEST_F(MainWindowTest, ARefreshReadsTheBookOnce)
{
    QByteArray options = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s);
    putInt(options, 0, 1); // the data screen on,
    putInt(options, 8, 1); // built with the main view
    writeOptions(options);
    kz::shell::TForm1 &w = makeForm();
    int reads = 0;
    const QString book = dir.file(u"Haus.Seg"_s);
    // The hook serves as a counter here: it adds one for each read of this book's path and returns
    // false, so no read is made to fail. It is set after makeForm(), which keeps reads made during
    // construction out of the count.
    kz::recordfile::setReadFaultHook([&reads, book](const QString &path) {
        reads += path == book;
        return false;
    });
    w.Dateieneinlesen();
    // The hook holds a reference to the local counter, so it must be gone before the test returns.
    kz::recordfile::setReadFaultHook(nullptr);
    EXPECT_EQ(reads, 1);
    // Shows that the single read was enough to bring up the data screen as well, not just the
    // captions.
    EXPECT_FALSE(w.Panel1->isHidden());
}

TEST_F(MainWindowTest, WithTheDataScreenOffTheRefreshShowsTheLettering)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    kz::shell::TForm1 &w = makeForm();
    w.Dateieneinlesen();
    EXPECT_FALSE(w.Label1->isHidden());
    EXPECT_FALSE(w.Label2->isHidden());
    EXPECT_TRUE(w.Panel1->isHidden());
    // The caption names what a click would do next, so with the screen off it offers to switch it
    // on, whatever the action's object name says.
    EXPECT_EQ(action("Datenbildschirmausschalten1")->text(), u"Datenbildschirm einschalten"_s);
    EXPECT_EQ(w.Label1->palette().color(QPalette::WindowText), QColor(224, 236, 237));
}

// A cell written over by hand shows whether a refresh built the grid again.
TEST_F(MainWindowTest, TheDataScreenIsBuiltAgainOnlyWhenWhatItShowsChanged)
{
    const QString strom = u"Strom"_s;
    QByteArray options = optionsFor(u"Haus"_s, u".Seg"_s, strom);
    putInt(options, 0, 1); // the data screen on,
    putInt(options, 8, 1); // showing the book's data
    writeOptions(options);
    dir.write(u"Haus.Seg"_s, bookBytes(kz::test::book({Month(strom, 2023, 1).initial(100).reading(150)})));
    kz::shell::TForm1 &w = makeForm();
    // The same form seen through its link interface, so that restoreView() and Dateieneinlesen()
    // are reached the way other windows reach them.
    kz::MainWindowLink &link = w;
    w.Dateieneinlesen();
    // This reference is used to the end of the test, so a rebuild has to refill this grid object;
    // replacing it would leave the reference dangling.
    kz::grid::FilterGridCore &grid = *w.FilterGrid1;
    // Cells takes the column first and then the row. Row 2 is the first one with book data, and
    // column 0 holds the year.
    ASSERT_EQ(grid.Cells(0, 2), u"2023"_s);
    // Overwrites the first year cell. As long as "Marke" stands there nothing has refilled the
    // grid; a rebuild puts the year back.
    const auto mark = [&grid] { grid.SetCells(0, 2, u"Marke"_s); };
    const auto kept = [&grid] { return grid.Cells(0, 2) == u"Marke"_s; };

    // A preview closing without a write, the data screen switched off: the grid stays.
    mark();
    link.restoreView();
    link.Dateieneinlesen();
    EXPECT_TRUE(kept());
    EXPECT_EQ(w.Panel2->text(), u"Daten Ihrer Energiedatei Haus"_s);
    QAction *item = action("Datenbildschirmausschalten1");
    item->trigger();
    ASSERT_TRUE(w.Panel1->isHidden());
    EXPECT_TRUE(kept());

    // Switched on, it is built again.
    item->trigger();
    ASSERT_FALSE(w.Panel1->isHidden());
    EXPECT_EQ(grid.Cells(0, 2), u"2023"_s);

    // The book written: the new year shows.
    mark();
    dir.write(u"Haus.Seg"_s, bookBytes(kz::test::book({Month(strom, 2023, 1).initial(100).reading(150),
                                                        Month(strom, 2024, 2).reading(190)})));
    w.Dateieneinlesen();
    EXPECT_EQ(grid.Cells(0, 2), u"2023"_s);
    EXPECT_EQ(grid.Cells(0, 3), u"2024"_s);
    // The consumption is the difference between successive readings: 190 - 150 = 40, shown with a
    // decimal comma and the unit.
    EXPECT_EQ(grid.Cells(2, 3).trimmed(), u"40,00 kWh"_s);

    // The data screen's colours changed: built again in them.
    mark();
    // Changed in memory only, with the book file left alone, so the colour has to be part of what
    // the refresh compares.
    kz::datafiles::fileHelpers().FarbRec.setDataScreenDataColor(0x00FF00);
    w.Dateieneinlesen();
    EXPECT_FALSE(kept());

    // Another book: its data and its name.
    mark();
    dir.write(u"Garten.Seg"_s, bookBytes(kz::test::book({Month(strom, 2020, 5).initial(10).reading(30)})));
    // The options file still names "Haus"; the switch to the other book is made in the shared
    // state alone.
    kz::datafiles::setActiveBook(u"Garten"_s, u".Seg"_s);
    w.Dateieneinlesen();
    EXPECT_EQ(grid.Cells(0, 2), u"2020"_s);
    EXPECT_EQ(w.Panel2->text(), u"Daten Ihrer Energiedatei Garten"_s);

    // The appointment overview between: the data screen comes back.
    w.Button6->click();
    w.Button5->click();
    EXPECT_EQ(grid.Cells(0, 2), u"2020"_s);
    EXPECT_EQ(w.Panel2->text(), u"Daten Ihrer Energiedatei Garten"_s);
}

} // namespace
