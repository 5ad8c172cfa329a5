// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/cost_search.h"

#include "platform/german_format.h"

#include <optional>

namespace kz::household {

namespace {

// The year written in characters 7 to 10 of a "dd.mm.yyyy" text.
std::optional<int> yearOfDate(const QString &date)
{
    // In "05.03.2024" the year starts at index 6. An empty or short date leaves no digits here,
    // toInt fails and the result is empty.
    const QString year = date.mid(6, 4).trimmed();
    bool ok = false;
    const int value = year.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

template <typename T> bool compares(int mode, T value, T against)
{
    switch (mode) {
    case 1:
        return value >= against;
    case 2:
        return value <= against;
    // Mode 3 is equality and lands here.
    default:
        return value == against;
    }
}

QString fieldText(const GeneralCostRecord &record, int field)
{
    switch (field) {
    case 1:
        return record.category();
    case 2:
        return record.description();
    case 3:
        return record.payee();
    case 4:
        return record.other1();
    case 5:
        return record.other2();
    case 7:
        return record.date().mid(6, 4);
    // Field 6, the amount, has no text form here and gives an empty text like an unknown field.
    default:
        return {};
    }
}

} // namespace

bool costMatches(const GeneralCostRecord &record, const CostSearchCriteria &c)
{
    const std::optional<int> year = yearOfDate(record.date());
    if (!year)
        return false;
    // The year range counts only in selection mode 1, and both its bounds are included.
    const bool inYears = c.SelectionMode != 1 || (c.CostYearFrom <= *year && *year <= c.CostYearTo);

    // Without a comparison mode that suits the field, the search falls through to the text
    // comparison below.
    if (c.SearchField == 6 && c.CompareMode >= 1 && c.CompareMode <= 3)
        return inYears && compares(c.CompareMode, record.amount(), c.CompareAmount);
    if (c.SearchField == 7 && c.CompareMode >= 4 && c.CompareMode <= 6) {
        const std::optional<QDate> date = kz::de::parseDate(record.date());
        if (!date || c.SelectionMode == 1)
            return false;
        // Date modes 4 to 6 become 1 to 3, so 5 turns into "<=" in compares.
        return compares(c.CompareMode - 3, *date, c.CompareDate);
    }

    // The term is cut before it is trimmed, so blanks in front use up part of the permitted
    // length.
    const QString term = foldAsciiCase(c.ActiveAccount.left(kSearchTermLength).trimmed());
    const QString text = foldAsciiCase(fieldText(record, c.SearchField).trimmed());
    // The test for an empty term is needed because every text contains the empty one, which would
    // list all records. The year, field 7, is matched only as a whole.
    const bool occurs = !c.ExactSearch && c.SearchField >= 1 && c.SearchField <= 5 && !term.isEmpty() &&
                        text.contains(term, Qt::CaseSensitive);
    // An empty term still equals an empty field, so such a search finds the records where the
    // field is blank.
    return (term == text || occurs) && inYears;
}

QList<int> suchenlauf(const QList<GeneralCostRecord> &records, const CostSearchCriteria &criteria)
{
    QList<int> listed;
    for (int i = 0; i < records.size(); ++i)
        if (costMatches(records[i], criteria))
            listed.append(i);
    return listed;
}

int compareModeOf(const QString &operatorText, bool dateField)
{
    const QString op = operatorText.trimmed();
    // The date operators follow the amount ones by three, the offset costMatches takes off again.
    const int base = dateField ? 3 : 0;
    if (op == u">=")
        return base + 1;
    if (op == u"<=")
        return base + 2;
    if (op == u"=")
        return base + 3;
    return 0;
}

} // namespace kz::household
