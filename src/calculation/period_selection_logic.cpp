// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/period_selection_logic.h"

#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "platform/german_format.h"

#include <algorithm>
#include <array>

namespace kz::calculation {
namespace {

// Fixed refusals for a missing year box, blank fields and bounds in the wrong order. Text that was
// entered but cannot be read is quoted back by notAYear, notADate or notAMonth instead.
const QString kChooseYear = QStringLiteral(" Sie müssen erst noch ein Jahr auswählen.  ");
const QString kEnterYear = QStringLiteral(" Sie müssen erst noch ein Jahr eingeben.  ");
const QString kEnterDays = QStringLiteral(" Sie müssen erst noch den ersten und den letzten Tag eingeben.  ");
const QString kDaysReversed = QStringLiteral(" Der letzte Tag liegt vor dem ersten Tag.  ");
const QString kYearsReversed = QStringLiteral(" Das Jahr bis liegt vor dem Jahr von.  ");

QString notAYear(const QString &text)
{
    return QStringLiteral("\n  \"%1\" ist kein gültiges Jahr.  \n").arg(text.trimmed());
}

QString notADate(const QString &text)
{
    return QStringLiteral("\n  \"%1\" ist kein gültiges Datum.  \n").arg(text.trimmed());
}

QString notAMonth(const QString &text)
{
    return QStringLiteral("\n  \"%1\" ist kein Monat.  \n").arg(text.trimmed());
}

// Loops are impossible by the rules; the bound only keeps a faulty rule finite.
constexpr int kMaxCascadeDepth = 8;

// Without a message the refusal still has no selection, so ok() is false and the window has no
// text to show.
ChoiceResult refused(const QString &message = {})
{
    return {std::nullopt, message};
}

// A year field's text: a whole number from 1 to 9999.
std::optional<int> yearOf(const QString &text, QString &message)
{
    if (text.trimmed().isEmpty()) {
        message = kEnterYear;
        return std::nullopt;
    }
    const std::optional<qint64> year = de::parseInteger(text);
    // The range is checked on the 64-bit value, so the cast to int below cannot lose digits.
    if (!year || *year < 1 || *year > 9999) {
        message = notAYear(text);
        return std::nullopt;
    }
    return int(*year);
}

// Writes `message` only on failure, as yearOf does, so choosePeriod can pass one string through
// all its checks and return whatever the failing one left there.
std::optional<int> monthOfList(const QString &text, QString &message)
{
    const int month = de::monthNumber(text);
    if (month == 0) {
        message = notAMonth(text);
        return std::nullopt;
    }
    return month;
}

ChoiceResult dayExactChoice(const PeriodChoice &choice, const QString &account)
{
    // Blank fields are tested before parsing, so an empty field asks for both days instead of
    // being quoted as an invalid date.
    if (choice.firstDay.trimmed().isEmpty() || choice.lastDay.trimmed().isEmpty())
        return refused(kEnterDays);
    const std::optional<QDate> first = de::parseDate(choice.firstDay);
    if (!first)
        return refused(notADate(choice.firstDay));
    const std::optional<QDate> last = de::parseDate(choice.lastDay);
    if (!last)
        return refused(notADate(choice.lastDay));
    // Equal dates pass: a period of a single day is allowed.
    if (*last < *first)
        return refused(kDaysReversed);
    return {PeriodSelection::days(*first, *last).forAccount(account), {}};
}

// A month as the data screen leaves it: its name, or its number after the
// calculation commands turned it into "01".."12".
int monthOfText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (const int month = de::monthNumber(trimmed))
        return month;
    // Reached when the text is no month name. "07" gives 7, while "13" or an empty text gives 0,
    // which periodDefaults takes as unknown.
    bool isNumber = false;
    const int number = trimmed.toInt(&isNumber);
    return isNumber && number >= 1 && number <= 12 ? number : 0;
}

// The one registry that setPeriodOutput fills and dispatchPeriod reads, indexed by outputSlot. As
// a function-local static it is built on first use, so an output may be registered during static
// initialisation.
std::array<PeriodOutput, 4> &outputs()
{
    static std::array<PeriodOutput, 4> registered;
    return registered;
}

// A target whose number lies outside 0..3 shares slot 1, so the index always stays inside the
// array. A negative number becomes a huge one in the unsigned cast and ends there too.
std::size_t outputSlot(OutputTarget target)
{
    return std::size_t(target) < outputs().size() ? std::size_t(target) : 1;
}

} // namespace

namespace {

// The members in the order of the box numbers.
constexpr bool BoxStates::*kBoxMembers[] = {&BoxStates::days, &BoxStates::month, &BoxStates::monthRange,
                                            &BoxStates::year, &BoxStates::yearRange};

} // namespace

bool BoxStates::operator[](PeriodBox box) const
{
    // Box numbers start at 1 and the table at 0: Jahr = 4 reads entry 3, `year`. The order of
    // kBoxMembers must therefore match the values of PeriodBox.
    return this->*kBoxMembers[int(box) - 1];
}

bool &BoxStates::operator[](PeriodBox box)
{
    return this->*kBoxMembers[int(box) - 1];
}

PeriodBoxes::Change PeriodBoxes::setChecked(PeriodBox box, bool ticked)
{
    Change change;
    // Setting a box to the state it already has starts no cascade and reports no change.
    if (m_states[box] == ticked)
        return change;
    // The new state is stored before follow() runs, because the rules there read m_states.
    m_states[box] = ticked;
    change.changed = true;
    follow(box, ticked, box, change, 0);
    return change;
}

// One step of the cascade: it changes a box on behalf of `origin` and then applies that box's own
// rule. Stopping at an unchanged box is what normally ends the recursion. The origin test matters
// as well: ticking Zeitraum unticks Monat, whose rule unticks Zeitraum, and without the test the
// user's own tick would be lost.
void PeriodBoxes::set(PeriodBox box, bool ticked, PeriodBox origin, Change &change, int depth)
{
    // The box that was set keeps its state whatever the others do.
    if (box == origin || m_states[box] == ticked || depth > kMaxCascadeDepth)
        return;
    m_states[box] = ticked;
    follow(box, ticked, origin, change, depth + 1);
}

// Applies the rule of a box that has just changed. `origin` and `change` are handed down
// unchanged, so a Monat unticked as a side effect also sets resetLastMonth.
void PeriodBoxes::follow(PeriodBox box, bool ticked, PeriodBox origin, Change &change, int depth)
{
    const auto untick = [&](PeriodBox other) { set(other, false, origin, change, depth); };
    // Looks at the year boxes at the moment it is called, not when follow() starts, so it sees
    // what the preceding unticks did.
    const auto tickYearUnlessChosen = [&] {
        if (!m_states.year && !m_states.yearRange)
            set(PeriodBox::Jahr, true, origin, change, depth);
    };
    switch (box) {
    case PeriodBox::Monat:
    case PeriodBox::MonatVon:
        if (box == PeriodBox::Monat)
            change.resetLastMonth = true;
        if (ticked) {
            // The unticks must come before tickYearUnlessChosen. With Monat and Jahr ticked,
            // ticking MonatVon unticks Monat, which in turn unticks Jahr; the last step then finds
            // no year box and ticks Jahr again. In the reverse order MonatVon would be left
            // without a year.
            untick(box == PeriodBox::Monat ? PeriodBox::MonatVon : PeriodBox::Monat);
            untick(PeriodBox::Zeitraum);
            tickYearUnlessChosen();
        } else {
            // Unticking MonatVon leaves the year box alone, so the choice falls back to whole
            // years. Unticking Monat does the same with JahrVon but takes Jahr with it.
            if (box == PeriodBox::Monat)
                untick(PeriodBox::Jahr);
            untick(PeriodBox::Zeitraum);
        }
        break;
    case PeriodBox::Jahr:
    case PeriodBox::JahrVon:
        if (ticked)
            untick(box == PeriodBox::Jahr ? PeriodBox::JahrVon : PeriodBox::Jahr);
        untick(PeriodBox::Zeitraum);
        break;
    case PeriodBox::Zeitraum:
        for (PeriodBox other : kPeriodBoxes)
            untick(other); // the box itself keeps its state
        break;
    }
}

PeriodControls PeriodBoxes::controls() const
{
    PeriodControls c;
    c.monthList = m_states.month;
    c.monthRange = m_states.monthRange;
    c.yearField = m_states.year;
    c.yearRange = m_states.yearRange;
    c.dateParts = m_states.days;
    // A month box alone is enough to enable the button; choosePeriod then refuses the choice and
    // asks for a year.
    c.calculate = m_states.any();
    return c;
}

// The month and year pairs are tested before a year box alone, otherwise Monat with Jahr would
// count as the whole year. A month box without a year box gives nothing. Modes 9 and 10 do not
// appear here, since they depend on the order of the months.
std::optional<PeriodMode> PeriodBoxes::impliedMode() const
{
    const BoxStates &b = m_states;
    if (b.days)
        return PeriodMode::Days;
    if (b.month && b.year)
        return PeriodMode::MonthOfYear;
    if (b.month && b.yearRange)
        return PeriodMode::MonthInYears;
    if (b.monthRange && b.year)
        return PeriodMode::MonthsOfYear;
    if (b.monthRange && b.yearRange)
        return PeriodMode::MonthsInYears;
    if (b.year)
        return PeriodMode::Year;
    if (b.yearRange)
        return PeriodMode::YearRange;
    return std::nullopt;
}

ChoiceResult choosePeriod(const PeriodChoice &choice, const QString &account)
{
    const BoxStates &b = choice.boxes;
    if (b.days)
        return dayExactChoice(choice, account);
    // With no box ticked the refusal carries no text; with only a month box ticked it asks for a
    // year.
    if (!b.year && !b.yearRange)
        return refused(b.month || b.monthRange ? kChooseYear : QString());

    QString message;
    std::optional<int> from = yearOf(b.year ? choice.year : choice.yearFrom, message);
    if (!from)
        return refused(message);
    // Stays 0 for a single year, where the calls below do not use it.
    int to = 0;
    if (b.yearRange) {
        const std::optional<int> last = yearOf(choice.yearTo, message);
        if (!last)
            return refused(message);
        // Equal years pass, so 2020 to 2020 is a valid range.
        if (*last < *from)
            return refused(kYearsReversed);
        to = *last;
    }

    std::optional<PeriodSelection> selection;
    if (b.month) {
        if (const std::optional<int> month = monthOfList(choice.month, message))
            selection =
                b.year ? PeriodSelection::month(*month, *from) : PeriodSelection::monthInYears(*month, *from, to);
    } else if (b.monthRange) {
        const std::optional<int> first = monthOfList(choice.monthFrom, message);
        // The second month is read only when the first is valid, so the message names the first
        // wrong entry. A last month before the first is not refused.
        const std::optional<int> last = first ? monthOfList(choice.monthTo, message) : std::nullopt;
        if (first && last)
            selection = b.year ? PeriodSelection::months(*first, *last, *from)
                               : PeriodSelection::monthsInYears(*first, *last, *from, to);
    } else {
        selection = b.year ? PeriodSelection::year(*from) : PeriodSelection::years(*from, to);
    }
    // Only an unreadable month leads here, and monthOfList has already written the message.
    if (!selection)
        return refused(message);
    return {selection->forAccount(account), {}};
}

// Expects two valid dates in order, as dayExactChoice ensures.
DayExactRangeData dayExactRangeOf(const QDate &firstDay, const QDate &lastDay)
{
    DayExactRangeData r;
    r.StartDate = firstDay;
    r.EndDate = lastDay;
    r.StartDay = firstDay.day();
    r.StartMonth = firstDay.month();
    r.StartYear = firstDay.year();
    r.StartDaysInMonth = firstDay.daysInMonth();
    r.EndDay = lastDay.day();
    r.EndMonth = lastDay.month();
    r.EndYear = lastDay.year();
    r.EndDaysInMonth = lastDay.daysInMonth();
    r.EndDaysCounted = r.EndDay;
    const bool oneMonth = r.StartMonth == r.EndMonth && r.StartYear == r.EndYear;
    // Both end days count. From 10 March to 20 April the first month counts 31 − 9 = 22 days; from
    // 10 to 20 March it counts 20 − 9 = 11.
    r.StartDaysCounted = (oneMonth ? r.EndDay : r.StartDaysInMonth) - (r.StartDay - 1);
    return r;
}

void applySelection(const PeriodSelection &selection, CalculationState &state)
{
    state.SelectionMode = std::int32_t(selection.mode);
    state.YearFrom = selection.yearFrom;
    state.YearTo = selection.yearTo;
    state.MonthFrom = selection.monthFrom;
    state.MonthTo = selection.monthTo;
    state.MonthFromName = de::monthName(selection.monthFrom);
    state.MonthToName = de::monthName(selection.monthTo);
    // In the other modes the previous DayExactRange stays in place, so it describes the period
    // only while SelectionMode is 11.
    if (selection.mode == PeriodMode::Days)
        state.DayExactRange = dayExactRangeOf(selection.firstDay, selection.lastDay);
    state.ActiveAccount = selection.account;
}

// The reverse of applySelection. It rebuilds the period through the same factories as choosePeriod
// but does not check the years, months or dates found in the state.
std::optional<PeriodSelection> selectionFromState(const CalculationState &s)
{
    std::optional<PeriodSelection> selection;
    switch (s.SelectionMode) {
    case int(PeriodMode::Year):
        selection = PeriodSelection::year(s.YearFrom);
        break;
    case int(PeriodMode::YearRange):
        selection = PeriodSelection::years(s.YearFrom, s.YearTo);
        break;
    case int(PeriodMode::MonthOfYear):
        selection = PeriodSelection::month(s.MonthFrom, s.YearFrom);
        break;
    case int(PeriodMode::MonthInYears):
        selection = PeriodSelection::monthInYears(s.MonthFrom, s.YearFrom, s.YearTo);
        break;
    case int(PeriodMode::MonthsOfYear):
    case int(PeriodMode::AcrossYearEnd):
        selection = PeriodSelection::months(s.MonthFrom, s.MonthTo, s.YearFrom);
        break;
    case int(PeriodMode::MonthsInYears):
    case int(PeriodMode::MonthRun):
        selection = PeriodSelection::monthsInYears(s.MonthFrom, s.MonthTo, s.YearFrom, s.YearTo);
        break;
    case int(PeriodMode::Days):
        selection = PeriodSelection::days(s.DayExactRange.StartDate, s.DayExactRange.EndDate);
        break;
    default:
        return std::nullopt;
    }
    // A crossing mode set by its number runs across the year end whatever the months.
    if (s.SelectionMode == int(PeriodMode::AcrossYearEnd) || s.SelectionMode == int(PeriodMode::MonthRun))
        selection->mode = PeriodMode(s.SelectionMode);
    return selection->forAccount(s.ActiveAccount);
}

void takeActiveMedium(CalculationState &state)
{
    datafiles::FileHelpersState &files = datafiles::fileHelpers();
    // For an unknown extension the earlier medium and supplier extension stay, and ActiveAccount
    // below is still set from that earlier medium.
    if (const datafiles::MediumTraits *info = datafiles::mediumForExtension(files.ActiveBookExtension)) {
        files.ActiveMedium = info->medium;
        files.SupplierDataExtension = info->supplierExtension;
    }
    state.ActiveAccount = files.ActiveMedium.left(70);
}

// The book file is read only when at least one of the four values is missing; months already known
// are kept.
PeriodDefaults periodDefaults(const QString &firstMonth, const QString &lastMonth, int firstYear, int lastYear,
                              const QString &bookPath)
{
    int first = monthOfText(firstMonth);
    int last = monthOfText(lastMonth);
    if (first == 0 || last == 0 || firstYear <= 0 || lastYear <= 0) {
        // The data screen was not built in this run: the book itself tells.
        const QList<datafiles::BookRecord> records =
            datafiles::readBookRecords(bookPath).value_or(QList<datafiles::BookRecord>{});
        // Months follow file order: the first record with a real month name from the front, and
        // below from the back. Records with other names are skipped.
        for (auto r = records.cbegin(); first == 0 && r != records.cend(); ++r)
            first = de::monthNumber(r->monthName());
        for (auto r = records.crbegin(); last == 0 && r != records.crend(); ++r)
            last = de::monthNumber(r->monthName());
        // Years are the smallest and largest in the book, whatever the record order. A year passed
        // in can also be widened: with 2021 given and a record of 2019, the first year becomes
        // 2019.
        for (const datafiles::BookRecord &r : records) {
            if (!datafiles::isBookYear(r.year()))
                continue;
            if (firstYear <= 0 || r.year() < firstYear)
                firstYear = r.year();
            if (lastYear <= 0 || r.year() > lastYear)
                lastYear = r.year();
        }
    }
    PeriodDefaults d;
    d.firstYear = std::max(firstYear, 0);
    d.lastYear = std::max(lastYear, 0);
    first = first == 0 ? 1 : first;
    last = last == 0 ? 12 : last;
    // A year of 0 leaves the date invalid, which tells the window that the book gives no year.
    if (d.firstYear > 0)
        d.firstDay = QDate(d.firstYear, first, 1);
    if (d.lastYear > 0)
        d.lastDay = QDate(d.lastYear, last, de::daysInMonth(d.lastYear, last));
    return d;
}

QString periodWindowCaption(const QString &medium)
{
    // "Energieart " takes 11 of the 26 characters, so a medium is cut after 15. The ending adds
    // 10, which makes exactly 36 at most and keeps "berechnen" whole.
    return ((QStringLiteral("Energieart ") + medium).left(26) + QStringLiteral(" berechnen")).left(36);
}

PeriodOpening periodOpening(OutputTarget output, const QString &firstMonth, const QString &lastMonth)
{
    const datafiles::FileHelpersState &files = datafiles::fileHelpers();
    PeriodOpening opening;
    opening.output = output;
    const bool printer = output == OutputTarget::Printer;
    opening.caption = printer ? QStringLiteral("Daten berechnen") : periodWindowCaption(files.ActiveMedium);
    opening.bookText = printer ? files.ActiveMedium : files.ActiveBookName + files.ActiveBookExtension;
    // May read the book file when the file layer's years or the passed months are incomplete.
    opening.defaults =
        periodDefaults(firstMonth, lastMonth, files.FirstYear, files.YearTo, datafiles::activeBookPath());
    return opening;
}

// Replaces whatever the slot held before; there is one output per slot, not a list.
void setPeriodOutput(OutputTarget target, PeriodOutput output)
{
    outputs()[outputSlot(target)] = std::move(output);
}

bool dispatchPeriod(const PeriodRequest &request)
{
    // The function runs from its slot, not from a copy, so an output must not replace its own
    // registration while it is running.
    const PeriodOutput &output = outputs()[outputSlot(request.output)];
    if (!output)
        return false;
    output(request);
    // True says that an output was called, not that it succeeded.
    return true;
}

} // namespace kz::calculation
