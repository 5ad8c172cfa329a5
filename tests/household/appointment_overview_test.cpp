// SPDX-License-Identifier: GPL-3.0-or-later
// The appointment overview on a fixed today: which appointments are listed,
// their numbers and days left, the nearest first, and the date cells whose
// lead time has begun.
#include "household/appointment_overview.h"

#include "calculation/data_screen.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "grid/grid_fixture.h"
#include "household_fixture.h"
#include "platform/clock.h"

using namespace Qt::Literals::StringLiterals;
using kz::datafiles::AppointmentRecord;

namespace {

// Writes a small appointment file, has Dir_lesen_term list it into a grid, and compares the rows
// read back as text. Today is pinned to 04.03.2024, and dates are given as offsets from it, so
// expected day counts do not depend on the real clock. The fixture owns the grid and sets shared
// options before a test writes its records. The last test calls the grid's colour procedure itself
// instead of painting.
const QDate kToday(2024, 3, 4);

// Name, note and time are the same in each record, so rows differ by date, title and lead time. In
// the listing the title comes between the name and the note.
AppointmentRecord appointment(const QString &date, const QString &title, int leadDays = 0)
{
    AppointmentRecord r;
    r.setName(u"Frau Berg"_s);
    r.setNote(u"Praxis"_s);
    r.setTitle(title);
    r.setDate(date);
    r.setTime(u"09:30"_s);
    r.setLeadDays(leadDays);
    return r;
}

// Counts from the pinned day and may go backwards: day(10) is "14.03.2024", and day(-4) is
// "29.02.2024", as 2024 is a leap year.
QString day(int fromToday)
{
    return kToday.addDays(fromToday).toString(u"dd.MM.yyyy"_s);
}

class AppointmentOverviewTest : public kz::test::HouseholdTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the steps after it change shared state such as the
        // clock and the options.
        HouseholdTest::SetUp();
        kz::clock::setToday(kToday);
        grid.SetTextMetrics(kz::test::tenPixelsPerChar());
        kz::calculation::installMainViewHooks(grid);
        // The three labels differ from the default captions, so a heading shows which source it
        // came from.
        kz::datafiles::fileHelpers().Options.setAppointmentLabelWho(u"Wer"_s);
        kz::datafiles::fileHelpers().Options.setAppointmentLabelWhere(u"Wo"_s);
        kz::datafiles::fileHelpers().Options.setAppointmentLabelTitle(u"Was"_s);
    }
    void appointments(const QList<AppointmentRecord> &records)
    {
        // Records are joined with nothing between them. Their order here is their order in the
        // file, which gives the numbers in the first column.
        QByteArray bytes;
        for (const AppointmentRecord &r : records)
            bytes += r.bytes();
        dir.write(u"Termin.trm"_s, bytes);
    }
    QStringList shown()
    {
        // Refills the grid from the file and the current options, so a test can change an option
        // and call this again.
        kz::household::Dir_lesen_term(grid);
        return kz::test::rows(grid);
    }

    kz::grid::FilterGridCore grid;
};

} // namespace

TEST_F(AppointmentOverviewTest, TheComingAppointmentsNearestFirstWithTheirPlaceInTheFile)
{
    // Yesterday's record and the impossible 31 February are left out but still hold places 1 and
    // 2. The others therefore show as 4 and 3, with today ahead of day 10. A lead time of 2 does
    // not hide an appointment 10 days off.
    appointments({
        appointment(day(-1), u"Gestern"_s),
        appointment(u"31.02.2024"_s, u"Kein Datum"_s),
        appointment(day(10), u"Zahnarzt"_s, 2),
        appointment(day(0), u"Heute"_s),
    });
    const QStringList expected = {
        u"  Nr.  |Wer|Wo|Was|Datum|Uhrzeit|Vorlauf|Anz. Tage"_s,
        u"4|Frau Berg|Heute     |Praxis|"_s + day(0) + u"|     09:30|  0|         0"_s,
        u"3|Frau Berg|Zahnarzt  |Praxis|"_s + day(10) + u"|     09:30|  2|        10"_s,
    };
    EXPECT_EQ(shown(), expected);
}

TEST_F(AppointmentOverviewTest, WithoutLabelsTheDefaultCaptionsHeadTheirOwnTexts)
{
    // A fresh options record drops the labels that SetUp stored.
    kz::datafiles::fileHelpers().Options = kz::datafiles::OptionsRecord();
    appointments({appointment(day(1), u"Zahnarzt"_s)});
    const QStringList rows = shown();
    // Stops the test here on a wrong row count, because rows[1] is read below.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], u"  Nr.  |Name|Termin|Hinweis|Datum|Uhrzeit|Vorlauf|Anz. Tage"_s);
    EXPECT_TRUE(rows[1].startsWith(u"1|Frau Berg|Zahnarzt  |Praxis|"_s)) << rows[1].toStdString();
}

TEST_F(AppointmentOverviewTest, DaysAfterKeepPastAppointmentsListed)
{
    appointments({appointment(day(-4), u"Vorgestern"_s), appointment(day(-3), u"Vor drei"_s),
                  appointment(day(-1), u"Gestern"_s)});
    struct Case
    {
        int daysAfter;
        QStringList daysLeft;
    };
    // The limit is inclusive: with 3 days after, the appointment of three days ago is listed and
    // the one of four days ago is not. The oldest comes first, so -3 stands before -1.
    const Case cases[] = {{0, {}}, {1, {u"        -1"_s}}, {3, {u"        -3"_s, u"        -1"_s}}};
    for (const Case &c : cases) {
        kz::datafiles::fileHelpers().Options.setAppointmentDaysAfter(c.daysAfter);
        shown();
        QStringList left = kz::test::column(grid, 7);
        // With nothing to list, one empty row remains, and its blank cell must not count as a day
        // value.
        left.removeAll(QString());
        EXPECT_EQ(left, c.daysLeft) << c.daysAfter;
    }
}

TEST_F(AppointmentOverviewTest, WithoutAppointmentsTheTitlesAndOneEmptyRowRemain)
{
    // The grid showed the data screen before, with two title rows.
    kz::test::fillGrid(grid, {u"  Jahr  |Anzahl"_s, u"|Monate"_s, u"2024|     1"_s, u"Summen|     1"_s});
    // The listing has to go back to one title row, or the empty row would be taken for a second
    // title.
    grid.SetFixedRows(2);
    const QStringList rows = shown();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], u"  Nr.  |Wer|Wo|Was|Datum|Uhrzeit|Vorlauf|Anz. Tage"_s);
    // Seven bars separate the eight empty cells.
    EXPECT_EQ(rows[1], u"|||||||"_s);
}

TEST_F(AppointmentOverviewTest, DateCellsOfBegunLeadTimesAreHighlighted)
{
    kz::datafiles::fileHelpers().Options.setMainViewMode(2);
    kz::datafiles::fileHelpers().Options.setAppointmentNearnessColours(1);
    kz::datafiles::fileHelpers().FarbRec.setDefaults();
    // Both are 10 days away. A lead of 10 begins today, while a lead of 9 begins tomorrow, which
    // puts the boundary between the two rows.
    appointments({appointment(day(10), u"Begonnen"_s, 10), appointment(day(10), u"Noch nicht"_s, 9)});
    shown();
    // Asks for the colours of one cell on a fresh canvas, so nothing carries over from the cell
    // before. Column 4 is the date.
    const auto drawn = [this](int row) {
        kz::grid::TGridCanvas can;
        int align = 0;
        grid.RowColorProc(&grid, align, can, 4, row, {});
        return std::pair{can.BrushColor, can.Font.bold()};
    };
    const std::int32_t expired = kz::datafiles::fileHelpers().FarbRec.expiredColor();
    // The two records share a date, so this makes sure that row 1 is the one whose lead time has
    // begun.
    ASSERT_EQ(grid.Cells(2, 1).trimmed(), u"Begonnen"_s);
    EXPECT_EQ(drawn(1), std::pair(expired, true));
    EXPECT_NE(drawn(2).first, expired);
    EXPECT_FALSE(drawn(2).second);

    // The grid is not filled again: the switch takes effect when a cell is drawn, not when the
    // list is built.
    kz::datafiles::fileHelpers().Options.setAppointmentNearnessColours(0);
    EXPECT_FALSE(drawn(1).second);
}
