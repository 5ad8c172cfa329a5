// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/cost_logic.h"
#include "household/cost_search.h"
#include "household/cost_table.h"
#include "household_fixture.h"

#include "platform/csv_export.h"

using namespace kz::household;
using namespace kz::test;
using namespace Qt::StringLiterals;

namespace {

using CostLogicTest = HouseholdTest;

// Sets only the two inputs that decide whether costRecordFromFields accepts an entry. Everything
// else keeps its default, so the interval comes out as "Jährlich".
CostFields fields(const QString &category, const QString &amount)
{
    CostFields f;
    f.category = category;
    f.amountText = amount;
    return f;
}

} // namespace

// Compares the whole record with one built by hand, so a shifted field, a changed encoding or a
// stray byte between two fields fails here.
TEST(CostSave, EveryFieldAtItsOffsetTheRestZero)
{
    CostFields f;
    f.monthly = true;
    f.category = u"Versicherung"_s;
    f.description = u"Kfz"_s;
    f.payee = u"Stadtwerke"_s;
    f.other1 = u"A"_s;
    f.other2 = u"B"_s;
    f.amountText = u"1.234,50"_s;
    f.date = u"01.02.2024"_s;
    f.comment = u"Büro €"_s;
    const auto record = costRecordFromFields(f);
    ASSERT_TRUE(record);
    // A record is 1208 bytes. Starting from zeros makes the comparison cover the unused tail of
    // each text and the gaps between fields as well.
    QByteArray expected(1208, '\0');
    putCp1252(expected, 0, "Monatlich");
    putCp1252(expected, 16, "Versicherung");
    // The slots do not follow the order of the assignments above: the two extra fields (117 and
    // 218) come before the description (622) and the payee (723). Neighbouring text slots start
    // 101 bytes apart, for example 16 + 101 = 117.
    putCp1252(expected, 117, "A");
    putCp1252(expected, 218, "B");
    putCp1252(expected, 622, "Kfz");
    putCp1252(expected, 723, "Stadtwerke");
    // In Windows-1252 "ü" is the byte FC and "€" is 80. A \x escape swallows every hex digit after
    // it, so a letter from a to f directly behind one would change the byte; the "r" here ends it.
    putCp1252(expected, 824, "B\xFCro \x80");
    // The point is the thousands separator and the comma the decimal one, so "1.234,50" is stored
    // as the double 1234.5.
    putDouble(expected, 1080, 1234.5);
    putCp1252(expected, 1128, "01.02.2024");
    EXPECT_EQ(record->bytes(), expected);

    // Shown again, the amount keeps its thousands point and saves back unchanged.
    const CostFields shown = costFieldsOfRecord(*record);
    EXPECT_EQ(shown.amountText, u"1.234,50"_s);
    EXPECT_EQ(costRecordFromFields(shown)->bytes(), expected);
    // With monthly left unset the record says "Jährlich", the counterpart of the "Monatlich"
    // expected above.
    EXPECT_EQ(costRecordFromFields(fields(u"x"_s, u"5"_s))->interval(), u"Jährlich"_s);
}

TEST(CostSave, EmptyRubrikOrAZeroOrNoAmountIsRefused)
{
    // Each pair breaks one rule: an empty Rubrik with a valid amount, then a valid Rubrik with an
    // amount that is missing, zero in several spellings (blanks around it included) or not a
    // number.
    const std::pair<QString, QString> refused[] = {
        {u""_s, u"12,00"_s}, {u"Kfz"_s, u""_s}, {u"Kfz"_s, u"0"_s}, {u"Kfz"_s, u"0,00"_s},
        {u"Kfz"_s, u" 0 "_s}, {u"Kfz"_s, u"abc"_s},
    };
    for (const auto &[category, amount] : refused)
        EXPECT_FALSE(costRecordFromFields(fields(category, amount))) << amount.toStdString();
    EXPECT_TRUE(kCostSaveRefusedMessage.contains(u"Bezeichnung"_s));
    // Only zero is refused, not a negative amount, and a blank between the sign and the digits is
    // accepted: "- 12,5" gives -12.5.
    EXPECT_DOUBLE_EQ(costRecordFromFields(fields(u"Kfz"_s, u"- 12,5"_s))->amount(), -12.5);
}

// Records are addressed by their position in the file, counted from 1. A change removes the old
// record and appends the new one, so every later record moves up by one.
TEST_F(CostLogicTest, AChangedCostMovesLastTheOthersKeepTheirOrder)
{
    writeCosts({{"A"}, {"B"}, {"C"}, {"D"}, {"E"}});
    const auto changed = costRecordFromFields(fields(u"B2"_s, u"7"_s));
    ASSERT_TRUE(changeCost(2, *changed));
    // B was number 2. After the change C, D and E are numbers 2 to 4 and B2 is number 5, which is
    // why the next delete uses 5.
    EXPECT_EQ(costFile(), fileOf<Cost>({{"A"}, {"C"}, {"D"}, {"E"}}) + changed->bytes());

    // Delete the last, then the rest one by one down to an empty file.
    ASSERT_TRUE(deleteCost(5));
    EXPECT_EQ(costFile(), fileOf<Cost>({{"A"}, {"C"}, {"D"}, {"E"}}));
    // Deleting the first record shows that the remaining ones close up without changing their
    // order.
    ASSERT_TRUE(deleteCost(1));
    EXPECT_EQ(costFile(), fileOf<Cost>({{"C"}, {"D"}, {"E"}}));
    writeCosts({{"only"}});
    ASSERT_TRUE(deleteCost(1));
    EXPECT_TRUE(costFile().isEmpty());
    // Deleting the only record leaves a file of zero length in place; the file itself is not
    // removed.
    EXPECT_TRUE(dir.exists(u"Allgemeine Kosten.kst"_s));
}

TEST_F(CostLogicTest, AFailedChangeOrDeleteLeavesTheFileByteIdentical)
{
    writeCosts({{"A"}, {"B"}, {"C"}});
    const QByteArray before = costFile();
    // A hook that returns true makes the write of any path fail, so the change and the delete
    // below both run into a write error.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    const auto changedResult = changeCost(1, *costRecordFromFields(fields(u"Z"_s, u"1"_s)));
    EXPECT_FALSE(changedResult);
    // The result of a change tests false on failure and also carries the text of the error, which
    // a caller can show.
    EXPECT_FALSE(changedResult.error.isEmpty());
    EXPECT_FALSE(deleteCost(2));
    EXPECT_EQ(costFile(), before);
}

TEST(CostBrowse, ButtonsByPosition)
{
    // The expected flags stand in the order two backward buttons, then two forward buttons. Being
    // on the last record decides before being on the first does: 1 of 1 gives the same as 5 of 5,
    // while 1 of 5 turns backward off.
    struct Case
    {
        int current, count;
        BrowseButtons expected;
    };
    const Case cases[] = {
        {1, 1, {true, true, false, false}}, // one record: backward on, forward off
        {1, 5, {false, false, true, true}},
        {3, 5, {true, true, true, true}},
        {8, 20, {true, true, true, true}},
        {5, 5, {true, true, false, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(browseButtons(c.current, c.count), c.expected) << c.current << " of " << c.count;
}

TEST(CostPickLists, ASavedValueIsListedACaseVariantNotTwice)
{
    QStringList list{u"Versicherung"_s};
    // The spelling that is already listed wins, so "VERSICHERUNG" adds nothing. "miete" is
    // compared with the "Miete" added in this same call, and the empty text is skipped.
    addPickItems(list, {u"Miete"_s, u"VERSICHERUNG"_s, u""_s, u"miete"_s, u"Strom"_s});
    EXPECT_EQ(list, (QStringList{u"Versicherung"_s, u"Miete"_s, u"Strom"_s}));
    // Letters beyond ASCII match their other case too.
    addPickItems(list, {u"\u00C4rger"_s, u"\u00E4RGER"_s, u"Stra\u00DFe"_s, u"STRASSE"_s});
    // "ä" and "Ä" count as the same letter here, but "ß" is not expanded to "SS", so "Straße" and
    // "STRASSE" both stay.
    EXPECT_EQ(list, (QStringList{u"Versicherung"_s, u"Miete"_s, u"Strom"_s, u"\u00C4rger"_s, u"Stra\u00DFe"_s,
                                 u"STRASSE"_s}));
}

TEST(CostSearch, CriteriaTable)
{
    // The expected results below are positions in this list, so inserting or reordering records
    // means renumbering them. Position 2 has no date and is in none of the results, although its
    // 500 would pass the test for at least 100.
    const QList<GeneralCostRecord> records = {
        kz::recordFromBytes<GeneralCostRecord>(Cost{"Versicherung", "", "", "01.02.2022", 150}.bytes()),
        kz::recordFromBytes<GeneralCostRecord>(Cost{"Versand", "", "", "03.04.2023", 20}.bytes()),
        kz::recordFromBytes<GeneralCostRecord>(Cost{"vErS", "", "", "", 500}.bytes()), // no date
        kz::recordFromBytes<GeneralCostRecord>(Cost{"VERS", "", "", "05.06.2024", 100}.bytes()),
        kz::recordFromBytes<GeneralCostRecord>(Cost{"\xE4rger", "", "", "07.08.2023", 99.99}.bytes()),
        kz::recordFromBytes<GeneralCostRecord>(Cost{"vers", "", "", "09.10.2021", 12.5}.bytes()),
    };
    auto search = [](int field, const QString &term) {
        CostSearchCriteria c;
        c.SearchField = field;
        c.ActiveAccount = term;
        return c;
    };
    CostSearchCriteria exact = search(1, u"vers"_s);
    exact.ExactSearch = true;
    CostSearchCriteria amountYears = search(6, u""_s);
    // The second argument of compareModeOf is false for the amount operators and true for the date
    // operator further down.
    amountYears.CompareMode = compareModeOf(u"  >="_s, false);
    amountYears.CompareAmount = 100;
    // The copy has to be taken before the years are set. It therefore also finds the 100 from 2024
    // at position 3, which amountYears leaves out.
    CostSearchCriteria amountAll = amountYears;
    amountYears.SelectionMode = 1;
    amountYears.CostYearFrom = 2022;
    amountYears.CostYearTo = 2023;
    CostSearchCriteria lessOrEqual = search(6, u""_s);
    lessOrEqual.CompareMode = compareModeOf(u"  <="_s, false);
    lessOrEqual.CompareAmount = 20;
    CostSearchCriteria dateFrom = search(7, u""_s);
    dateFrom.CompareMode = compareModeOf(u" >="_s, true);
    // The limit itself is included: the record dated 03.04.2023 matches, those from 2022 and 2021
    // do not.
    dateFrom.CompareDate = QDate(2023, 4, 3);
    CostSearchCriteria equalAmount = search(6, u""_s);
    equalAmount.CompareMode = compareModeOf(u"  ="_s, false);
    equalAmount.CompareAmount = 12.5;

    // Search ignores case for a to z only, unlike the pick lists, where "ä" and "Ä" are one
    // letter. The last term is 4 + 66 = 70 characters followed by ten more, and its first seventy
    // occur in no record.
    const std::pair<CostSearchCriteria, QList<int>> cases[] = {
        {search(1, u"vers"_s), {0, 1, 3, 5}},    // occurs in any a-z case; the undated one is passed over
        {exact, {3, 5}},                         // equal in any a-z case
        {search(1, u"\xE4"_s), {4}},             // "ä" matches "ä" ...
        {search(1, u"\xC4"_s), {}},              // ... and "Ä" does not
        {amountYears, {0}},                      // >= 100 in 2022 to 2023
        {amountAll, {0, 3}},                     // >= 100 in every year
        {lessOrEqual, {1, 5}},                   // an operator with blanks in front
        {equalAmount, {5}},
        {search(6, u""_s), {0, 1, 3, 4, 5}},     // Betrag without operator, empty term: every dated record
        {search(6, u"12"_s), {}},                //   ... and with a term none
        {search(7, u"2023"_s), {1, 4}},          // the year of Datum, past the undated record
        {dateFrom, {1, 3, 4}},
        {search(1, u"vers"_s + QString(66, u'x') + u"yyyyyyyyyy"_s), {}},
    };
    for (const auto &[criteria, expected] : cases)
        EXPECT_EQ(suchenlauf(records, criteria), expected)
            << criteria.SearchField << " " << criteria.ActiveAccount.toStdString();
}

TEST(CostSearch, AnEightyCharacterTermIsSearchedWithItsFirstSeventy)
{
    // One "v" and 69 times "e" make exactly 70 characters. The term adds ten digits, and since the
    // search is exact, the record is found only if precisely those ten are cut off.
    const QString seventy = u"v"_s + QString(69, u'e');
    const QList<GeneralCostRecord> records = {
        kz::recordFromBytes<GeneralCostRecord>(Cost{seventy.toLatin1(), "", "", "01.01.2024", 1}.bytes())};
    CostSearchCriteria c;
    c.ActiveAccount = seventy + u"0123456789"_s;
    c.ExactSearch = true;
    EXPECT_EQ(suchenlauf(records, c), QList<int>{0});
}

TEST_F(CostLogicTest, TableRowsAndTheCsvBytesOfTheExport)
{
    kz::datafiles::GeneralCostCaptionRecord captions;
    captions.setDefaults();
    const QList<GeneralCostRecord> records = {
        kz::recordFromBytes<GeneralCostRecord>(Cost{"Versicherung", "Kfz", "Stadtwerke", "01.02.2024", 123.45}.bytes()),
        kz::recordFromBytes<GeneralCostRecord>(Cost{"Miete", "", "", "", 1500}.bytes()),
    };
    // The second argument lists the positions of the records to show. The number in the first
    // column is that position plus 1.
    const CostTable table = buildCostTable(records, {0, 1}, captions);
    // Nine columns are the running number and the eight cost columns, which puts the amount at
    // index 7 and the date at index 8.
    ASSERT_EQ(table.columns.size(), 9);
    EXPECT_EQ(table.columns[7].type, u'C');
    EXPECT_EQ(table.columns[8].type, u'D');
    // The number is padded with blanks to four characters.
    EXPECT_EQ(table.rows[1][0], u"   2"_s);
    EXPECT_EQ(table.rows[1][7], u"1.500,00 €"_s);

    QList<QStringList> grid;
    QStringList headings;
    for (const CostTableColumn &c : table.columns)
        headings << c.heading;
    // Appending one list of rows to another adds its rows one by one, so the grid is the heading
    // row followed by the data rows.
    grid << headings << table.rows;
    const auto bytes = kz::csv::csvBytes(costCsvRows(grid), kCostCsvCells);
    ASSERT_TRUE(bytes);
    // The number column is left out of the export. Each of the eight cells is followed by "#", the
    // last one too, so empty cells show as consecutive separators: after "Miete" come five, its
    // own and those of four empty cells.
    EXPECT_EQ(*bytes, QByteArray("Zeitraum#Rubrik#Bezeichnung#Zahlung an#Sonstiges 1#Sonstiges 2#Betrag#Datum#\r\n"
                                 "J\xE4hrlich#Versicherung#Kfz#Stadtwerke###123,45 \x80#01.02.2024#\r\n"
                                 "J\xE4hrlich#Miete#####1.500,00 \x80##\r\n"));
}
