// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/period_selection_logic.h"

#include "book_fixture.h"
#include "datafiles/file_helpers.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kz::calculation;
using namespace Qt::Literals::StringLiterals;
using kz::test::book;
using kz::test::Month;

namespace {

// Used as medium name and as account name alike: the records, the book context and the selections
// share it, so the account filter never drops a record here.
const QString kStrom = QStringLiteral("Strom");

// Ticked boxes written as "M J": Z "Zeitraum berechnen", M "Monat",
// MV "Monat von", J "Jahr", JV "Jahr von".
BoxStates ticked(const char *text)
{
    BoxStates b;
    // Skipping empty parts matters for the empty text: splitting it would otherwise give one empty
    // word, which would end in the failure branch below. This way "" means that no box is ticked.
    for (const QString &word : QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts)) {
        // Whole words are compared, so "M" and "MV" cannot be confused. An unknown word fails the
        // test but does not stop it; the remaining words are still read.
        if (word == u"Z")
            b.days = true;
        else if (word == u"M")
            b.month = true;
        else if (word == u"MV")
            b.monthRange = true;
        else if (word == u"J")
            b.year = true;
        else if (word == u"JV")
            b.yearRange = true;
        else
            ADD_FAILURE() << "unknown box " << word.toStdString();
    }
    return b;
}

// Writes the states in a fixed order, so two states are equal exactly when their texts are. Month
// and year ticked give "{M J}", and a failed comparison shows the boxes by name.
std::string show(const BoxStates &b)
{
    std::string s;
    // std::pair deduces const char * from each literal, so all five pairs have one type although
    // "Z" and "MV" are arrays of different length. The initializer list needs that single type.
    for (const auto &[on, name] : {std::pair{b.days, "Z"}, std::pair{b.month, "M"}, std::pair{b.monthRange, "MV"},
                                   std::pair{b.year, "J"}, std::pair{b.yearRange, "JV"}})
        if (on)
            s += (s.empty() ? "" : " ") + std::string(name);
    return "{" + s + "}";
}

// A state reached by clicks from the opening (all unticked).
struct StartState
{
    // The expected state in the notation of ticked(). It repeats what the clicks should lead to,
    // and the click test checks that both agree.
    const char *boxes;
    // Applied from left to right by reach(); an empty list leaves the boxes as they open.
    std::vector<PeriodBox> clicks;
};

// The ten states the click tests start from. The result table in EveryBoxClickedFromEveryState is
// matched to this list by index, so a new or moved entry here needs the same change there.
const std::vector<StartState> &startStates()
{
    using B = PeriodBox;
    // A month alone takes two clicks: "Monat" brings "Jahr" with it and gives {M J}, then a click
    // on "Jahr" unticks only the year and leaves {M}. "Monat" and then "Jahr von" swaps the year
    // box and gives {M JV}.
    static const std::vector<StartState> states = {
        {"", {}},
        {"J", {B::Jahr}},
        {"JV", {B::JahrVon}},
        {"M J", {B::Monat}},
        {"M JV", {B::Monat, B::JahrVon}},
        {"MV J", {B::MonatVon}},
        {"MV JV", {B::MonatVon, B::JahrVon}},
        {"Z", {B::Zeitraum}},
        {"M", {B::Monat, B::Jahr}},
        {"MV", {B::MonatVon, B::Jahr}},
    };
    return states;
}

// Builds a new object on each call, so a test can click on its result without touching that of
// another case.
PeriodBoxes reach(const StartState &start)
{
    PeriodBoxes boxes;
    // The order counts: "Monat" and then "Jahr" ends in {M}, while "Jahr" and then "Monat" ends in
    // {M J}.
    for (PeriodBox box : start.clicks)
        boxes.click(box);
    return boxes;
}

// Fills every field with a usable value, whichever boxes are ticked. A test of a refusal then
// spoils a single field and knows that no other one can have caused the message.
PeriodChoice choiceOf(const char *boxes)
{
    PeriodChoice c;
    c.boxes = ticked(boxes);
    c.month = QStringLiteral("Januar");
    c.monthFrom = QStringLiteral("Januar");
    c.monthTo = QStringLiteral("Dezember");
    c.year = QStringLiteral("2022");
    c.yearFrom = QStringLiteral("2020");
    c.yearTo = QStringLiteral("2022");
    c.firstDay = QStringLiteral("01.01.2020");
    c.lastDay = QStringLiteral("31.12.2022");
    return c;
}

// The calculation state and the file helpers are shared by the whole process. Resetting both
// before each test keeps the results independent of the order in which the tests run.
class PeriodSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetCalculationState();
        kz::datafiles::resetFileHelpers();
    }
    // An empty function removes the output of a target. OutputsByTarget registers a lambda that
    // refers to a local vector, and that lambda must not stay registered once the test has ended.
    void TearDown() override
    {
        setPeriodOutput(OutputTarget::Screen, {});
        setPeriodOutput(OutputTarget::Printer, {});
    }
};

} // namespace

TEST_F(PeriodSelectionTest, EveryBoxClickedFromEveryState)
{
    // The states after a click of Z, M, MV, J, JV, for each start state.
    struct Row
    {
        const char *from;
        // One result for each box, in the order of kPeriodBoxes; the inner loop uses the same
        // index for both.
        const char *after[5];
    };
    // The two year boxes behave differently when "Monat" is unticked: {M J} becomes empty, but {M
    // JV} keeps "JV". Unticking "Monat von" in {MV J} keeps the year as well. A click on Z clears
    // all the others.
    const Row rows[] = {
        {"", {"Z", "M J", "MV J", "J", "JV"}},        {"J", {"Z", "M J", "MV J", "", "JV"}},
        {"JV", {"Z", "M JV", "MV JV", "J", ""}},      {"M J", {"Z", "", "MV J", "M", "M JV"}},
        {"M JV", {"Z", "JV", "MV JV", "M J", "M"}},   {"MV J", {"Z", "M J", "J", "MV", "MV JV"}},
        {"MV JV", {"Z", "M JV", "JV", "MV J", "MV"}}, {"Z", {"", "M J", "MV J", "J", "JV"}},
        {"M", {"Z", "", "MV J", "M J", "M JV"}},      {"MV", {"Z", "M J", "", "MV J", "MV JV"}},
    };
    const auto &order = kPeriodBoxes;
    // Has to stop the test, because the loop below uses one index for both lists and would read
    // past the end of the shorter one.
    ASSERT_EQ(std::size(rows), startStates().size());
    for (std::size_t s = 0; s < std::size(rows); ++s) {
        const StartState &start = startStates()[s];
        // Compares the characters and not the pointers, and so proves that the row and the start
        // state at this index belong together.
        ASSERT_STREQ(start.boxes, rows[s].from);
        // Makes sure the clicks really lead to the named start state; otherwise the results below
        // would be judged from a wrong beginning.
        ASSERT_EQ(show(reach(start).states()), show(ticked(start.boxes)));
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(std::string("from {") + rows[s].from + "} click " + std::to_string(int(order[i])));
            // Each of the five clicks starts again from the start state, so no click sees the
            // effect of the one before.
            PeriodBoxes boxes = reach(start);
            boxes.click(order[i]);
            const BoxStates &b = boxes.states();
            EXPECT_EQ(show(b), show(ticked(rows[s].after[i])));
            // The box the user clicked keeps the state the click gave it.
            EXPECT_NE(b[order[i]], ticked(rows[s].from)[order[i]]);
            // Each box's controls follow it exactly; "Berechnen" follows any box.
            const PeriodControls c = boxes.controls();
            // The comparison is with the boxes after the click, including those that changed only
            // because another box was clicked.
            EXPECT_EQ(c.monthList, b.month);
            EXPECT_EQ(c.monthRange, b.monthRange);
            EXPECT_EQ(c.yearField, b.year);
            EXPECT_EQ(c.yearRange, b.yearRange);
            EXPECT_EQ(c.dateParts, b.days);
            EXPECT_EQ(c.calculate, b.any());
        }
    }
}

// Runs a click and a change from code side by side on two equal objects. Both must end in the same
// state and give the same answer about the last month.
TEST_F(PeriodSelectionTest, BoxesSetFromCodeFollowTheSameRule)
{
    using B = PeriodBox;
    for (const StartState &start : startStates()) {
        for (B box : kPeriodBoxes) {
            SCOPED_TRACE(std::string("from {") + start.boxes + "} box " + std::to_string(int(box)));
            PeriodBoxes clicked = reach(start);
            PeriodBoxes set = reach(start);
            // Read before either object changes: a click toggles the box, so the matching call
            // from code has to ask for the opposite of this value.
            const bool wasTicked = set.checked(box);
            const PeriodBoxes::Change byClick = clicked.click(box);
            const PeriodBoxes::Change byCode = set.setChecked(box, !wasTicked);
            EXPECT_EQ(show(set.states()), show(clicked.states()));
            EXPECT_EQ(byCode.resetLastMonth, byClick.resetLastMonth);
            // Setting a box to the state it has changes nothing.
            const BoxStates before = set.states();
            // The box already has this value from the call above, so the repeated call must report
            // no change and no reset, and must leave the other boxes alone.
            const PeriodBoxes::Change none = set.setChecked(box, !wasTicked);
            EXPECT_FALSE(none.changed);
            EXPECT_FALSE(none.resetLastMonth);
            EXPECT_EQ(show(set.states()), show(before));
        }
    }

    // Every change of "Monat", also one that follows another box, puts the
    // last month of the range back to "Dezember".
    PeriodBoxes boxes;
    // The four calls build on each other: {} becomes {M J}, then {Z}, then {MV J}, then {MV JV}.
    // "Monat" changes in the first two steps, the second time only because Z clears it, and stays
    // unticked in the last two.
    EXPECT_TRUE(boxes.click(B::Monat).resetLastMonth);
    EXPECT_TRUE(boxes.click(B::Zeitraum).resetLastMonth);
    EXPECT_FALSE(boxes.click(B::MonatVon).resetLastMonth);
    EXPECT_FALSE(boxes.click(B::JahrVon).resetLastMonth);
}

// The mode is derived from the boxes alone. A range of months that runs over the end of the year
// is therefore still MonthsOfYear or MonthsInYears here; choosePeriod() tells the crossing modes
// apart once it knows the months.
TEST_F(PeriodSelectionTest, ModeOfTheTickedBoxes)
{
    using B = PeriodBox;
    // A month without a year and the empty state have no mode. These are box states that
    // choosePeriod() refuses as well.
    const std::pair<StartState, std::optional<PeriodMode>> cases[] = {
        {{"J", {B::Jahr}}, PeriodMode::Year},
        {{"JV", {B::JahrVon}}, PeriodMode::YearRange},
        {{"M J", {B::Monat}}, PeriodMode::MonthOfYear},
        {{"M JV", {B::Monat, B::JahrVon}}, PeriodMode::MonthInYears},
        {{"MV J", {B::MonatVon}}, PeriodMode::MonthsOfYear},
        {{"MV JV", {B::MonatVon, B::JahrVon}}, PeriodMode::MonthsInYears},
        {{"Z", {B::Zeitraum}}, PeriodMode::Days},
        {{"M", {B::Monat, B::Jahr}}, std::nullopt},
        {{"", {}}, std::nullopt},
    };
    for (const auto &[start, mode] : cases) {
        SCOPED_TRACE(start.boxes);
        EXPECT_EQ(reach(start).impliedMode(), mode);
    }
}

// Messages are compared character by character, so their leading and trailing blanks and line
// breaks are part of what is expected.
TEST_F(PeriodSelectionTest, RefusedChoicesAndTheirMessages)
{
    struct Case
    {
        const char *name;
        PeriodChoice choice;
        QString message; // empty: the beep alone
    };
    const QString chooseYear = QStringLiteral(" Sie müssen erst noch ein Jahr auswählen.  ");
    // These three are refused because of the boxes alone, with all fields filled. A missing year
    // box asks the user to choose a year ("auswählen"), while an emptied year field further down
    // asks to enter one ("eingeben").
    std::vector<Case> cases = {
        {"month without a year", choiceOf("M"), chooseYear},
        {"range of months without a year", choiceOf("MV"), chooseYear},
        {"no box", choiceOf(""), {}},
    };
    // Takes a valid choice, lets the callable spoil it and stores the result. The callable is a
    // generic parameter, so each lambda can be passed as it is.
    auto add = [&cases](const char *name, const char *boxes, auto change, const QString &message) {
        PeriodChoice c = choiceOf(boxes);
        change(c);
        cases.push_back({name, c, message});
    };
    add(
        "empty first day", "Z", [](PeriodChoice &c) { c.firstDay.clear(); },
        QStringLiteral(" Sie müssen erst noch den ersten und den letzten Tag eingeben.  "));
    // A field that holds only a blank counts as empty and gets the same message as a cleared one,
    // not the one about an invalid date.
    add(
        "empty last day", "Z", [](PeriodChoice &c) { c.lastDay = QStringLiteral(" "); },
        QStringLiteral(" Sie müssen erst noch den ersten und den letzten Tag eingeben.  "));
    // Correctly written but not in the calendar, so checking the form of the text is not enough.
    // The message repeats the text as entered.
    add(
        "no possible date", "Z", [](PeriodChoice &c) { c.firstDay = QStringLiteral("31.02.2023"); },
        QStringLiteral("\n  \"31.02.2023\" ist kein gültiges Datum.  \n"));
    // The day number alone would look right, since 15 is greater than 10; only the month shows
    // that the range is reversed.
    add(
        "last day before the first", "Z",
        [](PeriodChoice &c) {
            c.firstDay = QStringLiteral("10.05.2023");
            c.lastDay = QStringLiteral("15.03.2023");
        },
        QStringLiteral(" Der letzte Tag liegt vor dem ersten Tag.  "));
    add(
        "years reversed", "JV",
        [](PeriodChoice &c) {
            c.yearFrom = QStringLiteral("2022");
            c.yearTo = QStringLiteral("2020");
        },
        QStringLiteral(" Das Jahr bis liegt vor dem Jahr von.  "));
    add(
        "emptied year", "M J", [](PeriodChoice &c) { c.year.clear(); },
        QStringLiteral(" Sie müssen erst noch ein Jahr eingeben.  "));
    // Only the second year is empty here, so both ends of a range of years have to be checked.
    add(
        "emptied last year", "JV", [](PeriodChoice &c) { c.yearTo.clear(); },
        QStringLiteral(" Sie müssen erst noch ein Jahr eingeben.  "));
    add(
        "year no number", "J", [](PeriodChoice &c) { c.year = QStringLiteral("20x1"); },
        QStringLiteral("\n  \"20x1\" ist kein gültiges Jahr.  \n"));
    // The other month is still valid, and the message names the one that was not recognised.
    add(
        "no month", "MV J", [](PeriodChoice &c) { c.monthTo = QStringLiteral("Jänner"); },
        QStringLiteral("\n  \"Jänner\" ist kein Monat.  \n"));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ChoiceResult result = choosePeriod(c.choice, kStrom);
        EXPECT_FALSE(result.ok());
        // For "no box" the expected text is a null string. Qt treats null and empty strings as
        // equal, so either of them passes.
        EXPECT_EQ(result.message, c.message);
    }
}

// Follows a choice through all steps: choosePeriod() makes the selection, applySelection() writes
// it to the globals, and selectionFromState() has to read the same period back.
TEST_F(PeriodSelectionTest, EachCombinationMakesItsPeriodAndModeGlobals)
{
    struct Case
    {
        const char *name;
        const char *boxes;
        QString monthFrom; // ComboBox2 or ComboBox3
        QString monthTo;   // ComboBox4
        QString yearFrom;  // RxSpinEdit1 or RxSpinEdit2
        QString yearTo;    // RxSpinEdit3
        // Written as a plain number because the globals store the mode as an int; renumbering the
        // enum would change the meaning of that value and fails here.
        int mode;
        // Zero marks a member the mode does not use. Mode 9 keeps YearTo at 0 although its period
        // ends in the following year.
        int globals[4]; // YearFrom, YearTo, MonthFrom, MonthTo
        const char *fromName;
        const char *toName;
    };
    // The boxes do not decide the mode alone. With MV and J, March to June gives 7 but November to
    // February gives 9; with MV and JV the same months give 8 and 10. June to June is no crossing
    // and stays 7.
    const Case cases[] = {
        {"one year", "J", {}, {}, u"2023"_s, {}, 3, {2023, 0, 0, 0}, "", ""},
        {"years", "JV", {}, {}, u"2020"_s, u"2022"_s, 4, {2020, 2022, 0, 0}, "", ""},
        {"March of 2023", "M J", u"März"_s, {}, u"2023"_s, {}, 5, {2023, 0, 3, 0}, "März", ""},
        {"May of every year", "M JV", u"Mai"_s, {}, u"2020"_s, u"2022"_s, 6, {2020, 2022, 5, 0}, "Mai", ""},
        {"March to June", "MV J", u"März"_s, u"Juni"_s, u"2023"_s, {}, 7, {2023, 0, 3, 6}, "März", "Juni"},
        {"June to June", "MV J", u"Juni"_s, u"Juni"_s, u"2023"_s, {}, 7, {2023, 0, 6, 6}, "Juni", "Juni"},
        {"November to February crosses into the next year",
         "MV J",
         u"November"_s,
         u"Februar"_s,
         u"2020"_s,
         {},
         9,
         {2020, 0, 11, 2},
         "November",
         "Februar"},
        {"March to June of every year",
         "MV JV",
         u"März"_s,
         u"Juni"_s,
         u"2020"_s,
         u"2022"_s,
         8,
         {2020, 2022, 3, 6},
         "März",
         "Juni"},
        {"November to February over the years is one run",
         "MV JV",
         u"November"_s,
         u"Februar"_s,
         u"2020"_s,
         u"2022"_s,
         10,
         {2020, 2022, 11, 2},
         "November",
         "Februar"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PeriodChoice choice = choiceOf(c.boxes);
        // One column of the table feeds both fields, as the boxes decide which of them is read.
        // The fields without a value in the table are emptied, which shows that an unused field is
        // no reason for a refusal.
        choice.month = choice.monthFrom = c.monthFrom;
        choice.monthTo = c.monthTo;
        choice.year = choice.yearFrom = c.yearFrom;
        choice.yearTo = c.yearTo;
        const ChoiceResult result = choosePeriod(choice, kStrom);
        // Stops the test on a refusal, because the selection is dereferenced right below.
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(int(result.selection->mode), c.mode);
        EXPECT_EQ(result.selection->account, kStrom);

        // Clears what the case before has written, so a zero expected below cannot be hidden by an
        // old value.
        resetCalculationState();
        CalculationState &state = calculationState();
        applySelection(*result.selection, state);
        EXPECT_EQ(state.SelectionMode, c.mode);
        EXPECT_EQ(state.YearFrom, c.globals[0]);
        EXPECT_EQ(state.YearTo, c.globals[1]);
        EXPECT_EQ(state.MonthFrom, c.globals[2]);
        EXPECT_EQ(state.MonthTo, c.globals[3]);
        // The names are stored as UTF-8 bytes; reading them as Latin-1 would spoil the umlaut of
        // "März".
        EXPECT_EQ(state.MonthFromName, QString::fromUtf8(c.fromName));
        EXPECT_EQ(state.MonthToName, QString::fromUtf8(c.toName));
        EXPECT_EQ(state.ActiveAccount, kStrom);
        // Modes of whole months or years leave the day-exact data at its default.
        EXPECT_EQ(state.DayExactRange, DayExactRangeData{});

        // The globals describe the same period again.
        const std::optional<PeriodSelection> back = selectionFromState(state);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->mode, result.selection->mode);
        EXPECT_EQ(back->yearFrom, result.selection->yearFrom);
        EXPECT_EQ(back->yearTo, result.selection->yearTo);
        EXPECT_EQ(back->monthFrom, result.selection->monthFrom);
        EXPECT_EQ(back->monthTo, result.selection->monthTo);
        EXPECT_EQ(back->account, kStrom);
    }
}

TEST_F(PeriodSelectionTest, DayExactRangeMembers)
{
    struct Case
    {
        QDate first;
        QDate last;
        // The days counted run from the first day to the end of its month, both included: for 15
        // March that is 31 − 15 + 1 = 17.
        int start[5]; // StartDay, StartMonth, StartYear, StartDaysInMonth, StartDaysCounted
        // The days counted in the last month are those from the 1st to the last day, so 10 May
        // gives 10.
        int end[5];   // EndDay, EndMonth, EndYear, EndDaysInMonth, EndDaysCounted
    };
    // Inside one month the start count ends at the last day: 10 to 20 March is 20 − 10 + 1 = 11,
    // not 22. February has 29 days in 2024 and 28 in 2025, so 20 February 2024 counts 10.
    const Case cases[] = {
        {QDate(2023, 3, 15), QDate(2023, 5, 10), {15, 3, 2023, 31, 17}, {10, 5, 2023, 31, 10}},
        {QDate(2023, 3, 10), QDate(2023, 3, 20), {10, 3, 2023, 31, 11}, {20, 3, 2023, 31, 20}},
        {QDate(2024, 2, 20), QDate(2025, 2, 3), {20, 2, 2024, 29, 10}, {3, 2, 2025, 28, 3}},
        // The same month of another year is no range inside one month.
        {QDate(2022, 3, 10), QDate(2023, 3, 20), {10, 3, 2022, 31, 22}, {20, 3, 2023, 31, 20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first.toString(Qt::ISODate).toStdString());
        const DayExactRangeData r = dayExactRangeOf(c.first, c.last);
        EXPECT_EQ(r.StartDate, c.first);
        EXPECT_EQ(r.EndDate, c.last);
        EXPECT_EQ((std::vector<int>{r.StartDay, r.StartMonth, r.StartYear, r.StartDaysInMonth, r.StartDaysCounted}),
                  (std::vector<int>(std::begin(c.start), std::end(c.start))));
        EXPECT_EQ((std::vector<int>{r.EndDay, r.EndMonth, r.EndYear, r.EndDaysInMonth, r.EndDaysCounted}),
                  (std::vector<int>(std::begin(c.end), std::end(c.end))));
    }

    // The same range as the first case, this time from the entered texts to the globals and back.
    PeriodChoice choice = choiceOf("Z");
    choice.firstDay = QStringLiteral("15.03.2023");
    choice.lastDay = QStringLiteral("10.05.2023");
    const ChoiceResult result = choosePeriod(choice, kStrom);
    ASSERT_TRUE(result.ok());
    CalculationState &state = calculationState();
    applySelection(*result.selection, state);
    EXPECT_EQ(state.SelectionMode, 11);
    // The year of the first day is written as well, next to the day-exact data.
    EXPECT_EQ(state.YearFrom, 2023);
    EXPECT_EQ(state.DayExactRange, dayExactRangeOf(QDate(2023, 3, 15), QDate(2023, 5, 10)));
    const std::optional<PeriodSelection> back = selectionFromState(state);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->mode, PeriodMode::Days);
    EXPECT_EQ(back->firstDay, QDate(2023, 3, 15));
    EXPECT_EQ(back->lastDay, QDate(2023, 5, 10));
}

TEST_F(PeriodSelectionTest, ChosenPeriodsSelectTheRightMonthsAndDays)
{
    // January 2020 to December 2021, 31 kWh a month.
    QList<BookRecord> records;
    // Meter readings add up from month to month: 31, 62, 93 and so on. The consumption of a month
    // is the difference to the reading before, hence 31 kWh each.
    double reading = 0;
    for (int year = 2020; year <= 2021; ++year)
        for (int month = 1; month <= 12; ++month)
            records.append(Month(kStrom, year, month).reading(reading += 31).price(0.5).instalment(31));
    const BookContext context = *contextForMedium(kStrom);

    // "Monat von" November bis Februar with "Jahr" 2020 runs into 2021.
    PeriodChoice across = choiceOf("MV J");
    across.monthFrom = QStringLiteral("November");
    across.monthTo = QStringLiteral("Februar");
    across.year = QStringLiteral("2020");
    const PeriodResult run = calculatePeriod(records, context, *choosePeriod(across, kStrom).selection);
    std::vector<std::pair<int, int>> months;
    for (const MonthRow &row : run.rows)
        months.emplace_back(row.year, row.month);
    // Four months in calendar order and no others, although January and February of 2020 and
    // November and December of 2021 are in the book too.
    EXPECT_EQ(months, (std::vector<std::pair<int, int>>{{2020, 11}, {2020, 12}, {2021, 1}, {2021, 2}}));

    // Ten days of March and the first five of April; eleven days inside March.
    struct DayCase
    {
        const char *first;
        const char *last;
        int rows;
        double energy;
        double instalment;
    };
    // March has 31 days and 31 kWh, so its ten days give 10. April spreads 31 kWh over 30 days, so
    // five days give about 5.17. The instalment of 31 is shared in the same way.
    const DayCase days[] = {
        {"22.03.2021", "05.04.2021", 2, 10 + 31.0 * 5 / 30, 10 + 31.0 * 5 / 30},
        {"10.03.2021", "20.03.2021", 1, 11, 11},
    };
    for (const DayCase &d : days) {
        SCOPED_TRACE(d.first);
        PeriodChoice choice = choiceOf("Z");
        choice.firstDay = QString::fromLatin1(d.first);
        choice.lastDay = QString::fromLatin1(d.last);
        const PeriodResult result = calculatePeriod(records, context, *choosePeriod(choice, kStrom).selection);
        EXPECT_EQ(result.totals.rows, d.rows);
        // The share of April has no exact binary form, so a small tolerance is allowed.
        EXPECT_NEAR(result.totals.energy, d.energy, 1e-9);
        EXPECT_NEAR(result.totals.instalment, d.instalment, 1e-9);
    }
}

TEST_F(PeriodSelectionTest, GlobalsLeftByOtherWindows)
{
    // The data screen's double-click: one year for the active medium.
    CalculationState &state = calculationState();
    // Only three members are set. The others still have their values from the reset in SetUp, as
    // the year mode does not need them.
    state.SelectionMode = 3;
    state.YearFrom = 2021;
    state.ActiveAccount = kStrom;
    std::optional<PeriodSelection> s = selectionFromState(state);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->mode, PeriodMode::Year);
    EXPECT_EQ(s->yearFrom, 2021);
    EXPECT_EQ(s->account, kStrom);

    // A crossing mode keeps its number even when the months do not cross.
    state.SelectionMode = 9;
    state.MonthFrom = 3;
    state.MonthTo = 5;
    // The stored number decides and the months are not looked at again; March to May would
    // otherwise be read as MonthsOfYear.
    EXPECT_EQ(selectionFromState(state)->mode, PeriodMode::AcrossYearEnd);

    // The numbers in use run from 3 to 11. Values on both sides of them give no selection, even
    // though years, months and account are still filled in.
    for (int mode : {0, 1, 2, 12}) {
        state.SelectionMode = mode;
        EXPECT_FALSE(selectionFromState(state)) << mode;
    }
}

TEST_F(PeriodSelectionTest, DefaultDatesFromTheDataScreenOrTheBook)
{
    kz::test::TempFolder folder;
    // The first record's month is misspelt: the first month comes from the
    // first record that names one.
    QByteArray bytes;
    // The lower-case "märz" is not recognised as a month, so the first day comes from the second
    // record, 1 April 2019. The last record, February 2024, ends on the 29th.
    for (const BookRecord &r : book({Month(kStrom, 2019, 3).monthName(QStringLiteral("märz")), Month(kStrom, 2019, 4),
                                     Month(kStrom, 2020, 6), Month(kStrom, 2024, 2)}))
        bytes += r.bytes();
    folder.write(QStringLiteral("Haus.Seg"), bytes);
    const QString bookPath = folder.file(QStringLiteral("Haus.Seg"));
    // Never written, so the cases with this path have to manage with the months and years they are
    // given.
    const QString missing = folder.file(QStringLiteral("Fehlt.Seg"));

    struct Case
    {
        const char *name;
        QString firstMonth;
        QString lastMonth;
        int firstYear;
        int lastYear;
        QString path;
        QDate firstDay;
        QDate lastDay;
    };
    // Values that are passed in come first, with months as names or as two-digit numbers. Missing
    // ones are taken from the book, and if that gives no month either, the years are used from
    // January to December. Without a year there is no date at all.
    const Case cases[] = {
        {"month names of the data screen", u"März"_s, u"Oktober"_s, 2020, 2022, missing, QDate(2020, 3, 1),
         QDate(2022, 10, 31)},
        {"month numbers after an earlier command", u"03"_s, u"10"_s, 2020, 2022, missing, QDate(2020, 3, 1),
         QDate(2022, 10, 31)},
        {"no data screen in this run: the book tells",
         {},
         {},
         2019,
         2024,
         bookPath,
         QDate(2019, 4, 1),
         QDate(2024, 2, 29)},
        {"no data screen and no statistics", {}, {}, 0, 0, bookPath, QDate(2019, 4, 1), QDate(2024, 2, 29)},
        {"no month anywhere: January to December", {}, {}, 2020, 2022, missing, QDate(2020, 1, 1), QDate(2022, 12, 31)},
        {"no year anywhere: no date", {}, {}, 0, 0, missing, QDate(), QDate()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PeriodDefaults d = periodDefaults(c.firstMonth, c.lastMonth, c.firstYear, c.lastYear, c.path);
        EXPECT_EQ(d.firstDay, c.firstDay);
        EXPECT_EQ(d.lastDay, c.lastDay);
        // The years are compared only when a date is expected; the case without a date makes no
        // statement about them.
        if (c.firstDay.isValid()) {
            EXPECT_EQ(d.firstYear, c.firstDay.year());
            EXPECT_EQ(d.lastYear, c.lastDay.year());
        }
    }
}

TEST_F(PeriodSelectionTest, OpeningsForScreenAndPrinter)
{
    kz::test::TempFolder folder;
    QByteArray bytes;
    for (const BookRecord &r : book({Month(kStrom, 2021, 5), Month(kStrom, 2022, 9)}))
        bytes += r.bytes();
    folder.write(QStringLiteral("Haus.Seg"), bytes);
    kz::datafiles::FileHelpersState &files = kz::datafiles::fileHelpers();
    files.DataFolder = folder.path();
    // Name and extension together give "Haus.Seg", the file written above, so the opening finds
    // these records in the data folder.
    kz::datafiles::setActiveBook(QStringLiteral("Haus"), QStringLiteral(".Seg"));
    files.FirstYear = 2021;
    files.YearTo = 2022;

    // No month names are passed, so May and September have to come from the first and last record
    // of the book.
    const PeriodOpening screen = periodOpening(OutputTarget::Screen, {}, {});
    EXPECT_EQ(screen.caption, u"Energieart Strom berechnen"_s);
    EXPECT_EQ(screen.bookText, u"Haus.Seg"_s);
    EXPECT_EQ(screen.defaults.firstDay, QDate(2021, 5, 1));
    EXPECT_EQ(screen.defaults.lastDay, QDate(2022, 9, 30));

    // The printer opening has a general caption and shows the medium where the screen opening
    // shows the file name.
    const PeriodOpening printer = periodOpening(OutputTarget::Printer, u"Mai"_s, u"September"_s);
    EXPECT_EQ(printer.caption, u"Daten berechnen"_s);
    EXPECT_EQ(printer.bookText, kStrom);
    EXPECT_EQ(printer.defaults.lastDay, QDate(2022, 9, 30));

    // The medium part of the caption is cut so the title stays readable.
    EXPECT_EQ(periodWindowCaption(u"Photovoltaik"_s), u"Energieart Photovoltaik berechnen"_s);
    // Fifteen letters are kept, A to O. "Photovoltaik" has twelve and stays whole.
    EXPECT_EQ(periodWindowCaption(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s), u"Energieart ABCDEFGHIJKLMNO berechnen"_s);
}

TEST_F(PeriodSelectionTest, MediumAndAccountFromTheActiveBook)
{
    kz::datafiles::FileHelpersState &files = kz::datafiles::fileHelpers();
    CalculationState &state = calculationState();
    files.ActiveBookExtension = QStringLiteral(".geg");
    // One call updates both shared states: medium and supplier extension in the file helpers, and
    // the account in the calculation state.
    takeActiveMedium(state);
    EXPECT_EQ(files.ActiveMedium, u"Gas"_s);
    EXPECT_EQ(files.SupplierDataExtension, u".Stg"_s);
    EXPECT_EQ(state.ActiveAccount, u"Gas"_s);

    // An extension the table does not know keeps the medium.
    files.ActiveBookExtension = QStringLiteral(".xyz");
    // Relies on the first half of the test: "Gas" is still set from there and must survive the
    // unknown extension.
    takeActiveMedium(state);
    EXPECT_EQ(files.ActiveMedium, u"Gas"_s);
    EXPECT_EQ(state.ActiveAccount, u"Gas"_s);
}

TEST_F(PeriodSelectionTest, OutputsByTarget)
{
    std::vector<PeriodRequest> shown;
    // The lambda keeps a reference to the local vector, which is why the output is removed again
    // before the vector goes out of scope.
    setPeriodOutput(OutputTarget::Screen, [&shown](const PeriodRequest &r) { shown.push_back(r); });
    PeriodRequest request{PeriodSelection::year(2021).forAccount(kStrom), kStrom, OutputTarget::Screen};
    EXPECT_TRUE(dispatchPeriod(request));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].selection.yearFrom, 2021);
    EXPECT_EQ(shown[0].medium, kStrom);

    request.output = OutputTarget::Printer;
    // Only the screen has an output so far. A printer request must be reported as not handled and
    // must not reach the screen instead.
    EXPECT_FALSE(dispatchPeriod(request));
    setPeriodOutput(OutputTarget::Screen, {});
    request.output = OutputTarget::Screen;
    EXPECT_FALSE(dispatchPeriod(request));
    // Still one request, so neither of the two refused calls reached the old output.
    EXPECT_EQ(shown.size(), 1u);
}
