// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands of the general costs and appointments.
#include "main_window_fixture.h"

#include "calculation/book_fixture.h"
#include "calculation/calculation_state.h"
#include "calculation/period_selection_logic.h"
#include "household/windows/cost_table_window.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/printer_settings_window.h"
#include "printing/windows/printing_state.h"

#include "calculation/windows/general_cost_window.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "grid/windows/filter_grid.h"
#include "household/household_state.h"
#include "household/windows/appointment_windows.h"
#include "household/windows/cost_table_window.h"
#include "household/windows/household_commands.h"
#include "household/windows/household_hooks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using kz::test::putInt;
using kz::test::putText;

namespace {

// The tests write record files into the test folder, build the main window and trigger its menu
// actions, then look at the window that opened, at the files and at state().DialogOpen, which is 1
// while such a window is up and 0 again after it. The household and totals windows are reached
// through global accessors and outlive a single command, so TearDown has to release them as well
// as reset the state they share.
class HouseholdCommandsTest : public kz::test::MainWindowTest
{
protected:
    void TearDown() override
    {
        // Windows are released before the base TearDown destroys the main window, and the hooks
        // and the state are reset last, when no window is left to use them.
        kz::household::releaseHouseholdWindows();
        kz::calculation::releaseGeneralCostTotalsWindow();
        MainWindowTest::TearDown();
        kz::household::resetHouseholdHooks();
        kz::household::resetHouseholdState();
    }
};

} // namespace

TEST_F(HouseholdCommandsTest, TheCommandsAreOnAndEnteringAppointmentsCreatesTheirFile)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    makeForm();
    for (const char *name :
         {"Erfassenweitererjhrlicherkosten1", "AllgemeineKostenlschen1", "AllgemeineKostenbearbeiten1",
          "ermineerfassen1", "ermineanzeigenbearbeiten1", "AllgemKostensuchen1"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    // Without this check the file found after the command could have been there from the start.
    ASSERT_FALSE(dir.exists(u"Termin.trm"_s));
    action("ermineerfassen1")->trigger();
    EXPECT_TRUE(dir.exists(u"Termin.trm"_s));
    EXPECT_TRUE(kz::household::appointmentWindow().isVisible());
    EXPECT_EQ(state().DialogOpen, 1);
    // Closing by the window's own button has to give the count back, or the main window would go
    // on as if a dialog were up.
    kz::household::appointmentWindow().Button2Click();
    EXPECT_EQ(state().DialogOpen, 0);
}

TEST_F(HouseholdCommandsTest, DeletingTheCostsAsksAbortKeepsYesEmpties)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    // Two records' worth of filler: the content is never interpreted here, it only has to be
    // recognised as unchanged after the refusal.
    const QByteArray costs(2 * 1208, 'x');
    dir.write(u"Allgemeine Kosten.kst"_s, costs);
    makeForm();
    // The answer is queued before the trigger, because the question is asked and answered inside
    // the command.
    dialogs.answers.push_back(kz::ui::Answer::Abort);
    action("AllgemeineKostenlschen1")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::ConfirmYesAbort);
    EXPECT_EQ(dialogs.messages[0].text,
              u"Wollen Sie die Datei  >  Allgemeine Kosten.kst  <  wirklich  l ö s c h e n  ??"_s);
    EXPECT_EQ(dir.read(u"Allgemeine Kosten.kst"_s), costs);
    EXPECT_EQ(state().DialogOpen, 0);
    dialogs.answers.push_back(kz::ui::Answer::Yes);
    action("AllgemeineKostenlschen1")->trigger();
    // Deleting empties the file and leaves it in place: it must still exist, with no bytes in it.
    EXPECT_TRUE(dir.exists(u"Allgemeine Kosten.kst"_s));
    EXPECT_TRUE(dir.read(u"Allgemeine Kosten.kst"_s).isEmpty());
    EXPECT_EQ(state().DialogOpen, 0);
}

TEST_F(HouseholdCommandsTest, AnOverviewDoubleClickOpensThatAppointment)
{
    QByteArray options = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s);
    putInt(options, 8, 2); // the appointment overview
    writeOptions(options);
    // Two records of 896 bytes each, written back to back; the record count of 2 expected at the
    // end comes from this file size.
    QByteArray first(896, '\0'), second(896, '\0');
    putText(first, 81, u"Anna"_s);
    putText(first, 801, u"10.03.2024"_s);
    putText(second, 81, u"Ben"_s);
    putText(second, 801, u"20.03.2024"_s);
    dir.write(u"Termin.trm"_s, first + second);
    kz::shell::TForm1 &w = makeForm();
    w.Dateieneinlesen();
    int row = -1;
    // The row is looked up by the record number in column 0, so the test does not depend on how
    // the overview sorts. Row 0 is passed over, and -1 remains if no row carries the number 2.
    for (int r = 1; r < w.FilterGrid1->RowCount(); ++r)
        if (w.FilterGrid1->Cells(0, r).trimmed() == u"2"_s)
            row = r;
    ASSERT_GT(row, 0);
    // SelectCells takes the column first, then the row, like Cells.
    w.FilterGrid1->SelectCells(1, row);
    w.FilterGrid1DblClick();
    kz::household::TTermi &a = kz::household::appointmentWindow();
    ASSERT_TRUE(a.isVisible());
    EXPECT_EQ(a.PageControl1->currentWidget(), a.Edit.page);
    // "Ben" stands in the second record alone, so the window must have gone to the clicked record
    // and not to the first.
    EXPECT_EQ(a.Edit.texts[0]->currentText(), u"Ben"_s);
    EXPECT_EQ(kz::household::householdState().AppointmentCount, 2);
}

TEST_F(HouseholdCommandsTest, CostTotalsDoubleClickOpensTheCostTableOfTheItem)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    QByteArray costs;
    // "Auto" and "auto" differ in case alone and are meant to be one item in the totals, with
    // "Miete" between them so that they are not neighbours in the file.
    for (const auto &[item, amount] :
         {std::pair{u"Auto"_s, 300.0}, std::pair{u"Miete"_s, 700.0}, std::pair{u"auto"_s, 20.0}}) {
        kz::datafiles::GeneralCostRecord r;
        r.setCategory(item);
        r.setInterval(u"Jährlich"_s);
        r.setAmount(amount);
        r.setDate(u"01.04.2024"_s);
        costs += r.bytes();
    }
    dir.write(u"Allgemeine Kosten.kst"_s, costs);
    makeForm();
    action("AllgemeinGesamtberechnen1")->trigger();
    kz::calculation::TAll_berech &totals = kz::calculation::generalCostTotalsWindow();
    EXPECT_TRUE(totals.isVisible());
    EXPECT_EQ(state().DialogOpen, 1);
    // The first row adds up both spellings: 300 + 20 = 320, without the 700 of "Miete".
    EXPECT_EQ(totals.FilterGrid1->Cells(4, 1).trimmed(), u"320,00 €"_s);
    totals.Button1Click(); // "Beenden"
    EXPECT_EQ(state().DialogOpen, 0);
    // The window was closed by "Beenden", so it is opened afresh before a row is chosen.
    action("AllgemeinGesamtberechnen1")->trigger();

    totals.FilterGrid1->SelectCells(0, 1); // "Auto"
    totals.FilterGrid1DblClick();
    EXPECT_FALSE(totals.isVisible());
    kz::household::Tk_bearbeiten &table = kz::household::costTableWindow();
    EXPECT_TRUE(table.isVisible());
    // "Miete" is filtered out, which leaves one heading row and two records.
    EXPECT_EQ(table.gridTexts().size(), 3); // the headings and both spellings
    EXPECT_EQ(kz::household::householdState().Search.ActiveAccount, u"Auto"_s);
}

TEST_F(HouseholdCommandsTest, ACostSearchLeavesThePeriodThatThePrinterSettingsRedraw)
{
    // The fixture's TearDown does not reset the calculation and printing states, so this test does
    // it itself, at its start and at its end.
    kz::calculation::resetCalculationState();
    kz::printing::resetPrintingState();
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s, false));
    QByteArray book;
    // January 2023 is the one month inside the year selected below; a month from each neighbouring
    // year makes a change of period show in the printed text.
    for (const auto &r : kz::test::book({kz::test::Month(u"Strom"_s, 2022, 12).reading(1000),
                                         kz::test::Month(u"Strom"_s, 2023, 1).reading(1200).price(0.3),
                                         kz::test::Month(u"Strom"_s, 2024, 1).reading(1500).price(0.3)}))
        book += r.bytes();
    dir.write(u"Haus.Seg"_s, book);
    QByteArray cost(1208, '\0');
    putText(cost, 16, u"Versicherung"_s);
    cost[1080 + 6] = char(0x24);
    cost[1080 + 7] = char(0x40);
    putText(cost, 1128, u"01.02.2020"_s);
    dir.write(u"Allgemeine Kosten.kst"_s, cost);
    kz::shell::TForm1 &w = makeForm();
    w.Dateieneinlesen();

    const auto year = kz::calculation::PeriodSelection::year(2023).forAccount(u"Strom"_s);
    // The selection is put into the shared calculation state and also handed over with the
    // request. The shared state is what a later search could disturb.
    kz::calculation::applySelection(year, kz::calculation::calculationState());
    ASSERT_TRUE(kz::calculation::dispatchPeriod({year, u"Strom"_s, kz::calculation::OutputTarget::Printer}));
    ASSERT_NE(kz::printing::Form14(), nullptr);
    // The texts of the first page are copied into a list of their own, so they can still be
    // compared after the preview has been replaced.
    auto textsOf = [](const kz::printing::TForm14 *preview) {
        QStringList texts;
        for (const auto *t : preview->pages().page(0).texts())
            texts << t->text;
        return texts;
    };
    const QStringList printed = textsOf(kz::printing::Form14());

    // A search of the general costs in between: every year, another term.
    kz::household::TForm20 &search = kz::household::costSearchWindow();
    // The handler sees each dialog that is executed, so it compares addresses and fills in the
    // search window alone; other dialogs return at once.
    dialogs.onExec = [&search](QDialog &d) {
        if (&d == &search) {
            search.Edit1->setText(u"Versicherung"_s);
            search.Button1Click();
        }
        return 0;
    };
    action("AllgemKostensuchen1")->trigger();
    // The table being open shows that the search really ran; otherwise the comparison below would
    // prove nothing.
    ASSERT_TRUE(kz::household::costTableWindow().isVisible());

    auto settings = std::make_unique<kz::printing::TForm15>();
    settings->openWindow();
    settings->Button1->click();
    // Objects given to deleteLater wait for an event loop, which a test does not run. Delivering
    // their deletion here makes sure that Form14() is asked after an old preview is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(kz::printing::Form14(), nullptr);
    EXPECT_EQ(textsOf(kz::printing::Form14()), printed);
    // The settings window is destroyed before the states are reset, not after.
    settings.reset();
    kz::calculation::resetCalculationState();
    kz::printing::resetPrintingState();
}
