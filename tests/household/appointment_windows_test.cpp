// SPDX-License-Identifier: GPL-3.0-or-later
// The appointment window and table as the user drives them.
#include "household/windows/appointment_windows.h"
#include "household/windows/cost_fields.h"
#include "household/windows/cost_windows.h"
#include "household/windows/household_commands.h"
#include "household/windows/household_hooks.h"
#include "household_fixture.h"

#include "grid/grid_types.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/spin_edit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace kz::household;
using namespace kz::test;
using namespace Qt::StringLiterals;

namespace {

// Drives the appointment entry window, its edit page and the table by calling their click handlers
// directly, then checks the record file and the widgets. A saved entry goes from the fields into
// Termin.trm and from there into the table. Windows, hooks and the current record number are
// reached through global functions, so the fixture puts windows and hooks back after a test.
// Message boxes and modal windows are answered by scripted dialogs, whose answers must be queued
// before the click that asks.
class AppointmentWindowsTest : public HouseholdTest
{
protected:
    void SetUp() override
    {
        HouseholdTest::SetUp();
        // The labels come through a hook here, so these tests need no stored options for them.
        householdHooks().appointmentLabels = [] { return AppointmentLabels{u"Wer"_s, u"Wo"_s, u"Was"_s}; };
    }
    void TearDown() override
    {
        // Windows go first, while the hooks and the base fixture they may still use are in place.
        // Without the reset, the labels set above would carry over into the next test.
        releaseHouseholdWindows();
        resetHouseholdHooks();
        HouseholdTest::TearDown();
    }
};

} // namespace

TEST_F(AppointmentWindowsTest, EntryCreatesTheFileSavesAndOpensTheTable)
{
    ermineerfassen1Click();
    // Opening the entry page already creates the file, still with no record in it.
    EXPECT_TRUE(dir.exists(u"Termin.trm"_s));
    EXPECT_TRUE(appointmentFile().isEmpty());
    TTermi &w = appointmentWindow();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.PageControl1->currentWidget(), w.Entry.page);
    // The second label over Termin, the third over Hinweis.
    EXPECT_EQ(w.Entry.labels[1]->text(), u"Wo"_s);
    // Label 1 and text 1 must belong to the same field, because the table takes its headings from
    // the same labels.
    EXPECT_EQ(w.Entry.texts[1]->objectName(), u"ComboBox2"_s);

    w.Entry.texts[0]->setCurrentText(u"Anna"_s);
    w.Entry.texts[1]->setCurrentText(u"Arzt"_s);
    w.Entry.texts[2]->setCurrentText(u"Praxis"_s);
    w.Entry.date->setText(u"05.03.2024"_s);
    // A lead that is no whole number: told, nothing stored.
    w.Entry.lead->setText(QString());
    w.Button1Click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kLeadNotWholeMessage});
    EXPECT_TRUE(appointmentFile().isEmpty());
    w.Entry.lead->setText(u"2"_s);
    w.Button1Click();
    // The time was never filled in and is stored as its empty mask, two blanks on either side of
    // the colon. The values run date, name, title, note, time, lead days.
    EXPECT_EQ(appointmentFile(), Appointment({"05.03.2024", "Anna", "Arzt", "Praxis", "  :  ", 2}).bytes());
    // A successful save hides the window, clears its fields and opens the table. After the
    // rejected lead above, the fields kept their contents, so correcting the lead was enough.
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Entry.texts[0]->currentText().isEmpty());
    TTerm_anz &t = appointmentTableWindow();
    ASSERT_TRUE(t.isVisible());
    // In the table each label heads the text it captions in the window.
    EXPECT_EQ(t.FilterGrid1->Cells(4, 0), u"Wo"_s);
    EXPECT_EQ(t.FilterGrid1->Cells(4, 1).trimmed(), u"Arzt"_s);
    EXPECT_EQ(t.FilterGrid1->Cells(5, 0), u"Was"_s);
    EXPECT_EQ(t.FilterGrid1->Cells(5, 1).trimmed(), u"Praxis"_s);
}

TEST_F(AppointmentWindowsTest, EditPageChangesTheDateAndDeletesShowingTheNext)
{
    writeAppointments({{"01.03.2024", "a"}, {"05.03.2024", "b"}, {"09.03.2024", "c"}});
    // Opens the record by its place in the file, counted from 1: here "a" of 01.03.
    openAppointmentOfOverview(1);
    TTermi &w = appointmentWindow();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.Edit.page);
    EXPECT_EQ(w.Label17->text(), u"3"_s);
    // At the first of three records one of the two buttons is off and the other on.
    EXPECT_FALSE(w.Button7->isEnabled());
    EXPECT_TRUE(w.Button10->isEnabled());
    w.Edit.date->setText(u"07.03.2024"_s);
    w.Button1Click();
    // Saving keeps the file in date order: moving "a" from 01.03. to 07.03. puts it behind "b", so
    // it is now record 2.
    EXPECT_EQ(appointmentFile(), fileOf<Appointment>({{"05.03.2024", "b"}, {"07.03.2024", "a"}, {"09.03.2024", "c"}}));

    openAppointmentOfOverview(2);
    // The answer has to be queued before the click, because deleting asks first.
    dialogs.answers.push_back(kz::ui::Answer::Yes);
    w.Button4Click();
    EXPECT_EQ(appointmentFile(), fileOf<Appointment>({{"05.03.2024", "b"}, {"09.03.2024", "c"}}));
    // "c" moved up into the place of the deleted record, so the page now shows record 2 of 2.
    EXPECT_EQ(w.Label15->text(), u"2"_s);
    EXPECT_EQ(w.Edit.texts[0]->currentText(), u"c"_s);
    EXPECT_EQ(w.Label20->text(), u"2"_s);
}

TEST_F(AppointmentWindowsTest, TableHighlightsDueDatesSortsByDateAndOpensThePickedRecord)
{
    kz::clock::setToday(QDate(2024, 6, 15));
    kz::datafiles::fileHelpers().Options.setAppointmentNearnessColours(1);
    kz::datafiles::fileHelpers().FarbRec.setExpiredColor(0x0000FF);
    // The file order is deliberately not a date order, which lets the sort and the record number
    // below be told apart. No record has a lead time.
    writeAppointments({{"15.06.2023", "last year"},
                       {"abc", "no date"},
                       {"15.06.2024", "today"},
                       {"16.06.2024", "tomorrow"},
                       {"02.07.2024", "july"}});
    ermineanzeigenbearbeiten1Click();
    TTerm_anz &t = appointmentTableWindow();
    ASSERT_TRUE(t.isVisible());
    t.FilterGrid1->SelectCells(1, 4); // away from the rows looked at
    // Runs the row colour procedure on a canvas that starts in another colour, so 0x0000FF in the
    // result means that the procedure set it.
    auto brushOf = [&t](int col, int row) {
        kz::grid::TGridCanvas canvas;
        canvas.BrushColor = 0x123456;
        int ausr = 0;
        t.FilterGrid1RowColorProc(ausr, canvas, col, row, {});
        return canvas.BrushColor;
    };
    // A past date, a text that is no date and today's date all count as due.
    const std::pair<int, bool> rows[] = {{1, true}, {2, true}, {3, true}};
    for (const auto &[row, due] : rows)
        EXPECT_EQ(brushOf(1, row) == 0x0000FF, due) << row;
    // The selection moves to row 1 because row 4 is examined next.
    t.FilterGrid1->SelectCells(1, 1);
    EXPECT_NE(brushOf(1, 4), 0x0000FF); // tomorrow
    EXPECT_NE(brushOf(2, 3), 0x0000FF); // only the date cell

    // The date column sorts by date, not by its text; a double-click opens that row's record.
    t.FilterGrid1->Sortiere(u"1;"_s, false, 0, true);
    // Sorting moves the rows, so they are looked up by name, in column 3; -1 means not found.
    auto rowOf = [&t](const QString &name) {
        for (int r = 1; r < t.FilterGrid1->RowCount(); ++r)
            if (t.FilterGrid1->Cells(3, r).trimmed() == name)
                return r;
        return -1;
    };
    // As text, "02.07.2024" would come before "15.06.2023"; as dates, July 2024 comes last.
    EXPECT_LT(rowOf(u"last year"_s), rowOf(u"july"_s));
    EXPECT_LT(rowOf(u"tomorrow"_s), rowOf(u"july"_s));
    t.FilterGrid1->SelectCells(1, rowOf(u"tomorrow"_s));
    t.FilterGrid1DblClick();
    // 4 is the record's place in the file, whatever row the sort gave it.
    EXPECT_EQ(householdState().CurrentRecordNumber, 4);
    EXPECT_EQ(appointmentWindow().Edit.texts[0]->currentText(), u"tomorrow"_s);

    // The export: columns 1 to 6 and eight empty fields.
    ermineanzeigenbearbeiten1Click();
    // The name is given without a suffix; the export adds .csv.
    dialogs.files.push_back(dir.file(u"termine"_s));
    t.Button3Click();
    // Splitting at the line feed leaves the carriage return at the end of each line, so the
    // expected texts include it.
    const QList<QByteArray> lines = dir.read(u"termine.csv"_s).split('\n');
    // A # closes every field instead of separating them: six columns and eight empty fields make
    // 14 of them.
    EXPECT_EQ(lines[0], QByteArray("Datum#Zeit#Wer#Wo#Was#Vorlauf#########\r"));
    // The empty time mask shrinks to a bare colon, and the lead time is written with its unit.
    EXPECT_EQ(lines[1], QByteArray("15.06.2023#:#last year###0 Tage#########\r"));
}

TEST_F(AppointmentWindowsTest, TerminErfassenFromACostPrefillsTheEntryPage)
{
    householdHooks().ownerName = [] { return u"Familie Muster"_s; };
    // Runs in place of the cost window's modal loop, so it must be set before openWindow. The cast
    // holds because the cost window is the one dialog executed here.
    dialogs.onExec = [](QDialog &d) {
        auto &w = static_cast<TForm17 &>(d);
        w.Fields->Edits[1]->setText(u"Kfz"_s);
        w.Fields->Edits[2]->setText(u"Stadtwerke"_s);
        w.Fields->RzDateTimeEdit1->setText(u"01.02.2024"_s);
        w.Button4Click();
        return 0;
    };
    costEntryWindow().openWindow();
    TTermi &a = appointmentWindow();
    ASSERT_TRUE(a.isVisible());
    EXPECT_EQ(a.windowModality(), Qt::ApplicationModal); // takes input above the cost window
    // The person comes from the owner hook, the other texts and the date from the cost fields.
    EXPECT_EQ(a.Entry.texts[0]->currentText(), u"Familie Muster"_s);
    EXPECT_EQ(a.Entry.texts[1]->currentText(), u"Kfz"_s);
    EXPECT_EQ(a.Entry.texts[2]->currentText(), u"Stadtwerke"_s);
    EXPECT_EQ(a.Entry.date->Text(), u"01.02.2024"_s);
}
