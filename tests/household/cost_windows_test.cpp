// SPDX-License-Identifier: GPL-3.0-or-later
// The cost windows as the user drives them: the entry window's save, typing
// limits and pick lists, the change window's browse buttons, change, delete
// and a failed write, the table's export and the search dialog.
#include "household/windows/cost_fields.h"
#include "household/windows/cost_table_window.h"
#include "household/windows/cost_windows.h"
#include "household/windows/household_commands.h"
#include "household/windows/household_hooks.h"
#include "household_fixture.h"

#include "calculation/calculation_state.h"
#include "records/record_table_logic.h"
#include "platform/widgets/currency_edit.h"
#include "platform/widgets/date_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace kz::household;
using namespace kz::test;
using namespace Qt::StringLiterals;

namespace {

// Drives the windows without a user: dialogs.onExec takes the place of the modal loop, and files
// and answers queued in dialogs stand for what the user would choose.
class CostWindowsTest : public HouseholdTest
{
protected:
    // The windows are obtained through functions and outlive a single test body, so they and the
    // hooks are released here before the base fixture cleans up. Otherwise field contents could
    // carry over into the next test.
    void TearDown() override
    {
        releaseHouseholdWindows();
        resetHouseholdHooks();
        HouseholdTest::TearDown();
    }

    // Opens the entry window; `drive` runs while it is up.
    void withEntryWindow(const std::function<void(TForm17 &)> &drive)
    {
        // The callable is stored in dialogs beyond this call, so it holds drive by value. The cast
        // is unchecked: the entry window must be the only dialog executed while this handler is
        // set.
        dialogs.onExec = [drive](QDialog &d) {
            drive(static_cast<TForm17 &>(d));
            return 0;
        };
        costEntryWindow().openWindow();
    }
    // Edits[0] is the Rubrik. Other fields keep what they hold, so a test can set them before or
    // after.
    static void fill(CostFieldsPanel &f, const QString &category, const QString &amount)
    {
        f.Edits[0]->setText(category);
        f.CurrencyEdit1->setText(amount);
    }
    static QStringList items(const QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // Sends the key press straight to the field, through its event filters and key handler.
    // setText would bypass the check on typing. sendEvent returns after the event is handled, so
    // the event can live on the stack.
    static void type(QWidget *field, int key, const QString &text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(field, &press);
    }
};

} // namespace

TEST_F(CostWindowsTest, EntrySavesWhatPassesAndRefusesAnEmptyRubrik)
{
    withEntryWindow([this](TForm17 &w) {
        EXPECT_FALSE(w.Button1->isEnabled()); // until the amount is touched
        // The amount is valid, so only the empty Rubrik can cause the refusal.
        fill(*w.Fields, QString(), u"12,00"_s);
        w.Fields->Edits[1]->setText(u"Kfz"_s);
        w.Button1Click();
        EXPECT_EQ(dialogs.messageTexts(), QStringList{kCostSaveRefusedMessage});
        // A refused entry does not even create the file.
        EXPECT_FALSE(dir.exists(u"Allgemeine Kosten.kst"_s));
        EXPECT_EQ(w.Fields->Edits[1]->text(), u"Kfz"_s); // the input stays

        fill(*w.Fields, u"Versicherung"_s, u"1.234,50"_s);
        w.Fields->RzDateTimeEdit1->setText(u"01.02.2024"_s);
        w.Button1Click();
        // The file consists of exactly this one record, so the refused attempt before it left
        // nothing behind.
        EXPECT_EQ(costFile(), Cost({"Versicherung", "Kfz", "", "01.02.2024", 1234.5}).bytes());
        EXPECT_TRUE(w.Fields->Edits[0]->text().isEmpty());
        // A successful save empties the fields and puts the button back to its initial state,
        // disabled until an amount is entered again.
        EXPECT_FALSE(w.Button1->isEnabled());
        // The saved value is listed; a case variant is not listed twice.
        EXPECT_EQ(items(w.Fields->ListBoxes[0]), QStringList{u"Versicherung"_s});
        // With this box ticked the input survives the save, which the next checks rely on.
        w.CheckBox2->setChecked(true);
        fill(*w.Fields, u"VERSICHERUNG"_s, u"5"_s);
        w.Button1Click();
        EXPECT_EQ(w.Fields->Edits[0]->text(), u"VERSICHERUNG"_s); // kept when ticked
        EXPECT_EQ(items(w.Fields->ListBoxes[0]), QStringList{u"Versicherung"_s});
        // 2 * 1208 bytes are two records: the case variant was saved as a cost of its own even
        // though the pick list did not grow.
        EXPECT_EQ(costFile().size(), 2 * 1208);
    });
}

TEST_F(CostWindowsTest, TypingStopsAtTheLimitWithItsMessageBackspacePasses)
{
    withEntryWindow([this](TForm17 &w) {
        QLineEdit *edit = w.Fields->Edits[2];
        // setText fills the field right up to its limit of 40, so the next typed character is the
        // first one too many.
        edit->setText(QString(40, u'x'));
        edit->setCursorPosition(40);
        type(edit, Qt::Key_Y, u"y"_s);
        EXPECT_EQ(edit->text(), QString(40, u'x'));
        EXPECT_EQ(dialogs.messageTexts(), QStringList{u"\n  Es sind nur 40 Zeichen möglich.  \n"_s});
        // Backspace has to get through at the limit, or a full field could not be corrected by
        // keyboard: 40 characters become 39.
        type(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), QString(39, u'x'));
    });
}

TEST_F(CostWindowsTest, ChangeWindowBrowsesChangesAndDeletes)
{
    writeCosts({{"A"}, {"B"}, {"C"}});
    Tk_aendern &w = costChangeWindow();
    // Reads the buttons in the order BrowseButtons expects, the two backward ones (8 and 7) before
    // the two forward ones (6 and 5).
    auto buttons = [&w] {
        return BrowseButtons{w.Button8->isEnabled(), w.Button7->isEnabled(), w.Button6->isEnabled(),
                             w.Button5->isEnabled()};
    };
    // The window loads the record with this number, counted from 1, so it must be set before
    // openWindow.
    householdState().CurrentRecordNumber = 2;
    // Runs inside openWindow below, while the locals captured by reference are still alive.
    dialogs.onExec = [&](QDialog &) {
        EXPECT_EQ(w.Label13->text(), u"2"_s);
        EXPECT_EQ(w.Label15->text(), u"3"_s);
        EXPECT_EQ(w.Fields->Edits[0]->text(), u"B"_s);
        EXPECT_EQ(buttons(), (BrowseButtons{true, true, true, true}));
        w.Fields->Edits[0]->setText(u"B2"_s);
        w.Button1Click();
        return 0;
    };
    w.openWindow();
    // As in the logic test, the changed record moves to the end of the file instead of staying in
    // second place.
    EXPECT_EQ(costFile(), fileOf<Cost>({{"A"}, {"C"}, {"B2"}}));
    // Afterwards the table shows every cost again.
    EXPECT_TRUE(costTableWindow().isVisible());
    // Four rows are the heading row and three costs.
    EXPECT_EQ(costTableWindow().FilterGrid1->RowCount(), 4);

    // The only record: backward buttons on, forward off; deleting it empties the file.
    writeCosts({{"only"}});
    householdState().CurrentRecordNumber = 1;
    dialogs.onExec = [&](QDialog &) {
        EXPECT_EQ(buttons(), (BrowseButtons{true, true, false, false}));
        // The answer has to be queued before the click, because the delete asks for confirmation
        // while Button2Click is running.
        dialogs.answers.push_back(kz::ui::Answer::Yes);
        w.Button2Click();
        return 0;
    };
    w.openWindow();
    EXPECT_TRUE(costFile().isEmpty());
    EXPECT_EQ(dialogs.messageTexts().last(), kNoCostsMessage);
}

TEST_F(CostWindowsTest, AFailedOrRefusedChangeKeepsTheFileAndTheInput)
{
    writeCosts({{"A"}, {"B"}});
    const QByteArray before = costFile();
    Tk_aendern &w = costChangeWindow();
    householdState().CurrentRecordNumber = 1;
    dialogs.onExec = [&](QDialog &) {
        w.Fields->Edits[0]->setText(u"Neu"_s);
        // The fault is active for the first click only. Clearing it afterwards ensures that the
        // second refusal comes from the empty Rubrik and not from the write.
        kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
        w.Button1Click();
        kz::recordfile::setWriteFaultHook({});
        EXPECT_EQ(dialogs.messages.back().kind, kz::ui::MessageKind::Error);
        EXPECT_FALSE(dialogs.messages.back().text.isEmpty());
        EXPECT_EQ(w.Fields->Edits[0]->text(), u"Neu"_s);
        // A refused change keeps the window with the input, too.
        w.Fields->Edits[0]->clear();
        w.Button1Click();
        EXPECT_EQ(dialogs.messages.back().text, kCostSaveRefusedMessage);
        return 0;
    };
    w.openWindow();
    EXPECT_EQ(costFile(), before);
    // The table appears after a successful change, so a hidden table confirms that neither click
    // was taken as one.
    EXPECT_FALSE(costTableWindow().isVisible());
}

TEST_F(CostWindowsTest, TableExportWritesColumnsOneToEightAndKeepsAnUpperCaseName)
{
    writeCosts({{"Versicherung", "Kfz", "Stadtwerke", "01.02.2024", 123.45}, {"Miete", "", "", "01.01.2024", 500}});
    AllgemeineKostenbearbeiten1Click();
    Tk_bearbeiten &t = costTableWindow();
    ASSERT_TRUE(t.isVisible());
    // Sorted by date; the number stays with its record.
    EXPECT_EQ(t.FilterGrid1->Cells(0, 1).trimmed(), u"2"_s);
    // Queued as the answer to the file dialog that the export opens. The ending is already there
    // in upper case, so no second one may be appended.
    dialogs.files.push_back(dir.file(u"Kosten.CSV"_s));
    t.Button4Click();
    // The rows follow the order of the table, sorted by date, not that of the file. The number
    // column is left out.
    EXPECT_EQ(dir.read(u"Kosten.CSV"_s),
              QByteArray("Zeitraum#Rubrik#Bezeichnung#Zahlung an#Sonstiges 1#Sonstiges 2#Betrag#Datum#\r\n"
                         "J\xE4hrlich#Miete#####500,00 \x80#01.01.2024#\r\n"
                         "J\xE4hrlich#Versicherung#Kfz#Stadtwerke###123,45 \x80#01.02.2024#\r\n"));
    EXPECT_EQ(dialogs.messageTexts().last(), u" Die Daten wurden exportiert.  "_s);
    EXPECT_FALSE(t.isVisible());
}

TEST_F(CostWindowsTest, SearchListsTheMatchesAndLeavesThePeriodOfThePrintoutAlone)
{
    writeCosts({{"Versicherung"}, {"Miete"}, {"Versand"}});
    auto &calc = kz::calculation::calculationState();
    // The calculation state has a selection mode and an account of its own. They get values here
    // that the search would visibly overwrite if it wrote to the wrong state.
    calc.SelectionMode = 3;
    calc.ActiveAccount = u"Strom"_s;
    TForm20 &s = costSearchWindow();
    dialogs.onExec = [&](QDialog &) {
        s.Edit1->setText(u"vers"_s);
        s.Button1Click();
        return 0;
    };
    s.openWindow();
    Tk_bearbeiten &t = costTableWindow();
    ASSERT_TRUE(t.isVisible());
    EXPECT_EQ(t.windowTitle(), u"Allgemeine Kosten >Suchergebnis<"_s);
    // Three rows are the heading and the two matches, "Versicherung" and "Versand". The search
    // passes over undated costs, so a Cost given only a Rubrik must carry a date by default.
    EXPECT_EQ(t.FilterGrid1->RowCount(), 3);
    EXPECT_EQ(calc.SelectionMode, 3);
    EXPECT_EQ(calc.ActiveAccount, u"Strom"_s);
    EXPECT_EQ(householdState().Search.ActiveAccount, u"vers"_s);

    // A date search with no date keeps the dialog open and says so.
    t.hide();
    dialogs.onExec = [&](QDialog &) {
        // The buttons are indexed from 0 and the fields numbered from 1, so index 6 and field 7
        // are the same choice, the date. setChecked does not emit clicked, hence the direct call
        // of fieldChosen.
        s.RadioButtons[6]->setChecked(true);
        s.fieldChosen(7);
        s.RzDateTimeEdit1->setText(QString());
        s.Button1Click();
        return 0;
    };
    s.openWindow();
    EXPECT_EQ(dialogs.messageTexts().last(), kInvalidSearchDateMessage);
    // The table was hidden before this second search, so it would be visible again had the search
    // gone through.
    EXPECT_FALSE(t.isVisible());
}

TEST_F(CostWindowsTest, TheTotalsDoubleClickSearchesTheItemWithCriteriaOfItsOwn)
{
    writeCosts({{"Versicherung"}, {"Miete"}, {"Versicherung Haus"}});
    // A comparison left over from the dialog would alter the result if searchCostsOfItem reused
    // the shared criteria.
    householdState().Search.CompareMode = 1; // the dialog's last criteria play no part
    searchCostsOfItem(u"VERSICHERUNG"_s);
    Tk_bearbeiten &t = costTableWindow();
    ASSERT_TRUE(t.isVisible());
    EXPECT_EQ(t.windowTitle(), u"Allgemeine Kosten >Suchergebnis<"_s);
    // The heading and one match: the item is compared as a whole and in any case, so "Versicherung
    // Haus" is not found.
    EXPECT_EQ(t.FilterGrid1->RowCount(), 2);
    t.hide();
    // No cost has this Rubrik, so the user gets the message about missing data and the table stays
    // hidden.
    searchCostsOfItem(u"Summen"_s);
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(dialogs.messageTexts().last(), kz::records::kNoDataMessage);
}
