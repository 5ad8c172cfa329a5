// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/caption_hooks.h"
#include "captions/decimal_places.h"
#include "captions_test_support.h"
#include "platform/cp1252.h"

using kz::datafiles::DisplaySection;

using namespace kz::captions;

namespace {

// Places[row] and Captions[row] of a section in a 3350-byte file, from the
// layout: Places at `places` + 11 * (row - 1), Captions at `captions` + 31 * (row - 1).
QString textAt(const QByteArray &file, int at)
{
    // The byte at `at` holds the length and the text follows it, so the bytes 01 '2' read as "2"
    // and a zero length byte gives an empty string. The quint8 cast keeps a length above 127 from
    // turning negative, which mid() would take as "up to the end".
    return kz::cp1252::decode(file.mid(at + 1, quint8(file.at(at))));
}
QString placesOf(const QByteArray &file, int placesAt, int row)
{
    // Rows count from 1: row 3 of a Places array at 1170 starts at 1170 + 11 * 2 = 1192. A slot is
    // one length byte plus up to ten characters.
    return textAt(file, placesAt + 11 * (row - 1));
}
QString captionOf(const QByteArray &file, int captionsAt, int row)
{
    // A caption slot is one length byte plus up to 30 characters; row 8 of the captions at 750
    // starts at 750 + 31 * 7 = 967.
    return textAt(file, captionsAt + 31 * (row - 1));
}

// Indexes into the session's pages. The order is not that of the sections in the file, where the
// gas places at 640 come before the 1170 of page SH.
constexpr int kPage_PV = 0, kPage_SH = 1, kPage_Gas = 2, kPage_HP = 3, kPage_W = 4;

class DecimalPlaces : public kz::test::CaptionsTest
{
protected:
    void TearDown() override
    {
        // The water test installs lambdas that capture its local counters by reference. They have
        // to go once the test body has ended, or a later call would reach dead variables.
        resetCaptionHooks();
        CaptionsTest::TearDown();
    }
};

} // namespace

TEST_F(DecimalPlaces, ASpinSetsTheSampleFormatOnlyWhereItsRowsListCoversTheValue)
{
    const struct
    {
        int page, row, value;
        bool accepted;
        QString format; // empty: the format before
    } cases[] = {
        {kPage_SH, 2, 3, true, ",0.000;-,0.000"},
        {kPage_SH, 2, 0, false, ""}, // limits 1 to 4
        {kPage_SH, 1, 0, true, ",0;-,0"},
        {kPage_Gas, 5, 6, true, ""}, // allowed, but not in the list
        {kPage_PV, 1, 6, true, ""},  // no limits, list 5 to 0
        {kPage_PV, 1, 5, true, ",0.00000;-,0.00000"},
        {kPage_HP, 2, 5, true, ",0.00000;-,0.00000"},
        {kPage_W, 3, 6, false, ""},
    };
    for (const auto &c : cases) {
        // A new session for each case, never opened, so an accepted value cannot leak into the
        // next comparison with the earlier format.
        DecimalPlacesSession session;
        // setPlaces counts rows from 1 and the rows list from 0, hence the - 1.
        const QString before = session.pages[c.page].rows[c.row - 1].sampleFormat;
        EXPECT_EQ(session.setPlaces(c.page, c.row, c.value), c.accepted) << c.page << "/" << c.row;
        const DecimalRowState &row = session.pages[c.page].rows[c.row - 1];
        // Accepting a value and changing the sample are separate results. Gas row 5 takes 6, so
        // its places and sample decimals become 6, but its format stays as it was; SH row 2
        // refuses 0 and keeps everything.
        EXPECT_EQ(row.sampleFormat, c.format.isEmpty() ? before : c.format) << c.page << "/" << c.row;
        if (c.accepted) {
            EXPECT_EQ(row.places, QString::number(c.value));
            EXPECT_EQ(row.sampleDecimals, c.value);
        }
    }
}

TEST_F(DecimalPlaces, EachResetStoresItsPageAtOnce)
{
    const struct
    {
        int page;
        QString file;
        int placesAt;
        QStringList places;
    } cases[] = {
        {kPage_PV, "Photovoltaik.dsp", 110, {"2", "2", "4", "2", "4", "2"}},
        {kPage_SH, "Strom.dsp", 1170, {"2", "4", "2", "2", "2", "2"}},
        {kPage_Gas, "Gas.dsp", 640, {"2", "4", "2", "2", "2", "5", "5", "5", "2"}},
        {kPage_HP, "Pellet.dsp", 1700, {"2", "2", "2", "2", "2", "2"}},
        {kPage_W, "Wasser.dsp", 2263, {"2", "2", "4", "2", "2", "2", "2", "4", "2", "2", "2", "2", "2"}},
    };
    for (const auto &c : cases) {
        // The electricity book stays active for all five cases, so the file written has to follow
        // from the page being reset. For page HP under this book that is Pellet.dsp.
        kz::datafiles::fileHelpers().ActiveMedium = QStringLiteral("Strom");
        DecimalPlacesSession session;
        session.open(QStringLiteral("Strom"));
        ASSERT_TRUE(session.reset(c.page).ok);
        session.cancel(); // "Beenden" does not undo a reset
        const QByteArray file = dir.read(c.file);
        // Stops before the slots are read: the water places alone reach past offset 2400, and at()
        // must not be called beyond the end of a shorter file.
        ASSERT_EQ(file.size(), 3350) << c.file.toStdString();
        for (int r = 1; r <= c.places.size(); ++r)
            EXPECT_EQ(placesOf(file, c.placesAt, r), c.places[r - 1]) << c.file.toStdString() << " " << r;
    }
    // The gas factor rows of a gas book without supplier captions.
    const QByteArray gas = dir.read(QStringLiteral("Gas.dsp"));
    // Rows 8 and 9 start at 967 and 998. Row 9 closes the section, so its caption also confirms
    // the 31-byte step.
    EXPECT_EQ(captionOf(gas, 750, 8), QStringLiteral("Umrechn. Faktor"));
    EXPECT_EQ(captionOf(gas, 750, 9), QStringLiteral("Berechnungen"));
}

TEST_F(DecimalPlaces, SpeichernStoresEveryChangedPageAndBeendenDropsTheChanges)
{
    DecimalPlacesSession session;
    session.open(QStringLiteral("Gas"));
    EXPECT_EQ(session.activePage, kPage_Gas);
    ASSERT_TRUE(session.setPlaces(kPage_Gas, 1, 3));
    // Changing the page with an unsaved value on the gas page must neither store nor drop it; the
    // session keeps the edits of each page until save() or cancel().
    session.selectPage(kPage_SH);
    ASSERT_TRUE(session.setPlaces(kPage_SH, 2, 3));
    session.selectPage(kPage_Gas); // back: the change is still there
    EXPECT_EQ(session.pages[kPage_Gas].rows[0].places, QStringLiteral("3"));
    // One save writes both changed pages, each to its own file: gas row 1 at 640 and electricity
    // row 2 at 1170 + 11 = 1181.
    ASSERT_TRUE(session.save().ok);
    EXPECT_EQ(placesOf(dir.read(QStringLiteral("Gas.dsp")), 640, 1), QStringLiteral("3"));
    EXPECT_EQ(placesOf(dir.read(QStringLiteral("Strom.dsp")), 1170, 2), QStringLiteral("3"));

    // A new showing: changed, then "Beenden".
    const QByteArray before = dir.read(QStringLiteral("Gas.dsp"));
    DecimalPlacesSession again;
    again.open(QStringLiteral("Gas"));
    EXPECT_EQ(again.pages[kPage_Gas].rows[0].places, QStringLiteral("3"));
    // A copy, not a reference, so that it still shows the state before the edit when it is
    // compared after cancel(). Together with the file check it proves that an unsaved change lives
    // in the session alone.
    const DisplaySettingsRecord inMemory = captionsState().DisplaySettings;
    ASSERT_TRUE(again.setPlaces(kPage_Gas, 1, 1));
    again.cancel();
    EXPECT_EQ(dir.read(QStringLiteral("Gas.dsp")), before);
    EXPECT_EQ(captionsState().DisplaySettings.bytes(), inMemory.bytes());
}

TEST_F(DecimalPlaces, PagesFollowTheActiveBook)
{
    const struct
    {
        QString medium;
        int page;
        bool photovoltaics;
        QString file; // the file the page's change stores
    } cases[] = {
        {"Strom", kPage_SH, false, "Strom.dsp"},  {"Heizung", kPage_SH, false, "Strom.dsp"},
        {"Abwasser", kPage_SH, true, "Strom.dsp"}, {"Heizöl", kPage_HP, true, "Heizöl.dsp"},
        {"Pellet", kPage_HP, true, "Pellet.dsp"},  {"Photovoltaik", kPage_PV, true, "Photovoltaik.dsp"},
    };
    for (const auto &c : cases) {
        DecimalPlacesSession session;
        session.open(c.medium);
        EXPECT_EQ(session.activePage, c.page) << c.medium.toStdString();
        EXPECT_EQ(session.photovoltaicsEnabled, c.photovoltaics) << c.medium.toStdString();
        ASSERT_TRUE(session.setPlaces(c.page, 2, 2));
        ASSERT_TRUE(session.save().ok);
        EXPECT_TRUE(dir.exists(c.file)) << c.medium.toStdString();
        // The photovoltaics controls start disabled for the electricity and heating books, and
        // choosing their page enables them.
        if (!c.photovoltaics) {
            session.selectPage(kPage_PV);
            EXPECT_TRUE(session.photovoltaicsEnabled);
        }
    }
    // All cases share one folder, so these checks after the loop cover every save: heating and
    // waste water keep their settings in Strom.dsp and get no file of their own.
    EXPECT_FALSE(dir.exists(QStringLiteral("Heizung.dsp")));
    EXPECT_FALSE(dir.exists(QStringLiteral("Abwasser.dsp")));
}

TEST_F(DecimalPlaces, WaterPageNamesTheFreshWaterPriceInTheCurrencyAndRerunsTheFlaggedWindowsOnce)
{
    // The blanks around the currency are deliberate: the caption expected below starts with
    // "EUR/", so the text has to be trimmed before it is joined.
    captionHooks().currencyText = [] { return QStringLiteral(" EUR "); };
    int periodRuns = 0, totalsRuns = 0;
    captionHooks().rerunPeriodCalculation = [&] { ++periodRuns; };
    captionHooks().rerunAllYearsTotals = [&] { ++totalsRuns; };
    // Only the period calculation is flagged for a rerun; the totals hook is installed to show
    // that an unflagged window is left alone.
    captionsState().ReopenPeriodCalculation = 1;

    DecimalPlacesSession session;
    session.open(QStringLiteral("Wasser"));
    EXPECT_EQ(session.pages[kPage_W].rows[2].caption, QStringLiteral("EUR/m³ Frischwasser"));
    ASSERT_TRUE(session.setPlaces(kPage_W, 3, 3));
    ASSERT_TRUE(session.save().ok);
    // Row 3 of the water captions lies at 2417 + 62 = 2479. The currency text becomes part of the
    // stored caption, not just of the one on screen.
    EXPECT_EQ(captionOf(dir.read(QStringLiteral("Wasser.dsp")), 2417, 3), QStringLiteral("EUR/m³ Frischwasser"));
    EXPECT_EQ(periodRuns, 1);
    EXPECT_EQ(totalsRuns, 0);
    // The save clears the flag after the rerun. That is why the reset further down, which also
    // stores the page, leaves the count at 1.
    EXPECT_EQ(captionsState().ReopenPeriodCalculation, 0);
    // Saving refreshes the calculation format in memory too: three places in row 3 give "%6.3m".
    EXPECT_EQ(captionsState().CalcFormat(3), QStringLiteral("%6.3m"));

    ASSERT_TRUE(session.reset(kPage_W).ok);
    EXPECT_EQ(periodRuns, 1);
}

TEST_F(DecimalPlaces, AFailedWriteIsReportedAndKeepsTheChange)
{
    DecimalPlacesSession session;
    session.open(QStringLiteral("Strom"));
    ASSERT_TRUE(session.setPlaces(kPage_SH, 2, 3));
    const QByteArray before = dir.read(QStringLiteral("Strom.dsp"));
    // A hook that returns true makes the write fail, here for every path.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    const auto result = session.save();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    // The hook is global, so it has to be removed before the second save can succeed.
    kz::recordfile::setWriteFaultHook(nullptr);
    EXPECT_EQ(dir.read(QStringLiteral("Strom.dsp")), before);
    // The page must stay marked as changed after the failure, because the repeated save relies on
    // it to write the 3 without the user entering it again.
    EXPECT_TRUE(session.pages[kPage_SH].changed);
    EXPECT_TRUE(session.save().ok);
    EXPECT_EQ(placesOf(dir.read(QStringLiteral("Strom.dsp")), 1170, 2), QStringLiteral("3"));
}
