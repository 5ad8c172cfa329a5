// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/windows/general_cost_window.h"

#include "datafiles/file_helpers.h"
#include "platform/qt/qt_dialogs.h"
#include "support/temp_folder.h"
#include "table_test_support.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace kz::calculation;
using namespace Qt::Literals::StringLiterals;
using kz::datafiles::GeneralCostRecord;

namespace {

// Checks how general cost records are summed per item and how the totals window shows, exports and
// searches those sums. One list of records serves both halves: the plain test passes it straight
// to the calculation, while the window fixture writes it to a data file from which the window's
// rows come. The window and its search callback are shared state that outlives a test body, so the
// fixture releases the one and clears the other afterwards.
GeneralCostRecord cost(const QString &item, const QString &interval, double amount, const QString &date)
{
    GeneralCostRecord r;
    r.setCategory(item);
    r.setInterval(interval);
    r.setAmount(amount);
    r.setDate(date);
    return r;
}

// Two items; "versicherung" is the same item as "Versicherung". The record
// without a date and the one without a period count in "Gesamt" only; the
// record without an item belongs to none.
QList<GeneralCostRecord> costs()
{
    return {
        cost(u"Versicherung"_s, u"Jährlich"_s, 120, u"15.01.2021"_s),
        cost(u"Versicherung"_s, u"Monatlich"_s, 10, u"01.03.2021"_s),
        cost(u"versicherung"_s, u""_s, 5, u""_s),
        cost(u"Auto"_s, u"Jährlich"_s, 300, u"10.06.2020"_s),
        cost(u""_s, u"Jährlich"_s, 999, u"10.06.2020"_s),
    };
}

} // namespace

TEST(GeneralCostTotalsTest, ItemsIgnoringCaseWithTheirMonthsAndSums)
{
    EXPECT_EQ(datei_einlesen(costs()), QStringList({u"Auto"_s, u"Versicherung"_s}));
    const QList<QStringList> rows = generalCostRows(daten_berechnen(costs()), u"Rubrik"_s);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], QStringList({u"Rubrik"_s, u"Jährliche Beträge"_s, u"Monatliche Beträge"_s, u"Anz. Monate"_s,
                                    u"Gesamt"_s}));
    // June: 13 − 6 = 7 months; March, the item's last dated record: 10.
    EXPECT_EQ(rows[1],
              QStringList({u"Auto                "_s, u"300,00 €"_s, u"  0,00 €"_s, u"   7"_s, u"300,00 €"_s}));
    // The total is 120 + 10 + 5 = 135; the 5 comes from the lower-case record without a period, so
    // neither amount column shows it.
    EXPECT_EQ(rows[2],
              QStringList({u"Versicherung        "_s, u"120,00 €"_s, u" 10,00 €"_s, u"  10"_s, u"135,00 €"_s}));
    // Yearly 300 + 120 = 420 and overall 300 + 135 = 435, without the 999 that has no item. Sums
    // are padded to ten characters, item amounts to eight.
    EXPECT_EQ(rows[3], QStringList({u"Summen"_s, u"  420,00 €"_s, u"   10,00 €"_s, u""_s, u"  435,00 €"_s}));

    const QList<QStringList> empty = generalCostRows(daten_berechnen({}), u"Rubrik"_s);
    ASSERT_EQ(empty.size(), 2);
    EXPECT_EQ(empty[1][4], u"    0,00 €"_s);
}

namespace {

class GeneralCostWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kz::datafiles::resetFileHelpers();
        kz::datafiles::fileHelpers().DataFolder = folder.path();
        QByteArray bytes;
        for (const GeneralCostRecord &r : costs())
            bytes += r.bytes();
        folder.write(u"Allgemeine Kosten.kst"_s, bytes);
    }
    void TearDown() override
    {
        // Teardown runs before the fixture's members are destroyed, so the window goes while the
        // folder and the scripted dialogs still exist.
        releaseGeneralCostTotalsWindow();
        // A test's callback may capture a local list by reference, so it must not stay set after
        // the test body.
        setGeneralCostSearch({});
    }

    kz::test::TempFolder folder;
    kz::ui::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(GeneralCostWindowTest, ExportNeedsNoBookAndWritesElevenFields)
{
    openGeneralCostTotals();
    TAll_berech &w = generalCostTotalsWindow();
    EXPECT_EQ(w.windowTitle(), u"Versicherung"_s); // the last item summed
    EXPECT_EQ(kz::test::gridColumn(w, 0),
              QStringList({u"Rubrik"_s, u"Auto                "_s, u"Versicherung        "_s, u"Summen"_s}));
    dialogs.files.push_back(folder.file(u"Kosten"_s));
    w.Button2Click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{u" Die Daten wurden exportiert.  "_s});
    const QByteArray bytes = folder.read(u"Kosten.csv"_s);
    // Each column ends in '#', giving eleven fields: five filled, six empty. The bytes are
    // Windows-1252, where E4 is ä and 80 is the euro sign.
    EXPECT_TRUE(bytes.startsWith("Rubrik#J\xE4hrliche Betr\xE4ge#Monatliche Betr\xE4ge#Anz. Monate#Gesamt#######\r\n"));
    EXPECT_TRUE(bytes.endsWith("Summen#420,00 \x80#10,00 \x80##435,00 \x80#######\r\n"));
}

TEST_F(GeneralCostWindowTest, DoubleClickSearchesTheItem)
{
    openGeneralCostTotals();
    TAll_berech &w = generalCostTotalsWindow();
    w.FilterGrid1->SelectCells(0, 2);
    w.FilterGrid1DblClick(); // no general-cost table yet: nothing happens
    EXPECT_TRUE(w.isVisible());

    QStringList searched;
    setGeneralCostSearch([&searched](const QString &item) { searched << item; });
    w.FilterGrid1DblClick();
    openGeneralCostTotals();
    w.FilterGrid1->SelectCells(0, 3);
    w.FilterGrid1DblClick();
    // Row 2 arrives without the grid's padding, and the sum row is passed on like an item.
    EXPECT_EQ(searched, QStringList({u"Versicherung"_s, u"Summen"_s}));
    EXPECT_FALSE(w.isVisible());
}
