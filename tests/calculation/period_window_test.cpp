// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/windows/period_window.h"

#include "datafiles/file_helpers.h"
#include "platform/main_window_link.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/services.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/spin_edit.h"
#include "support/recording_help.h"
#include "support/temp_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <vector>

using namespace kz::calculation;
using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the period window through its real controls and checks what it shows, what it writes to
// the global calculation state and which request it hands on. The fixture resets that state,
// activates an electricity book in a temporary folder and registers an output that collects
// requests instead of showing a table. prepare() sets the window up without running it, while
// openWindow() also runs it, with a scripted onExec standing in for the user. Box states and
// enabled controls are compared as strings of 0 and 1.
class PeriodWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The state and the file helpers are global, so both are reset before the folder and the
        // active book are set. In the reverse order the reset would wipe out these settings.
        resetCalculationState();
        kz::datafiles::resetFileHelpers();
        kz::datafiles::fileHelpers().DataFolder = folder.path();
        kz::datafiles::setActiveBook(u"Haus"_s, u".Seg"_s);
        // The callback captures the fixture, which makes requests the record of what the window
        // handed on. An empty list means that nothing was calculated.
        setPeriodOutput(OutputTarget::Screen, [this](const PeriodRequest &r) { requests.push_back(r); });
    }
    void TearDown() override
    {
        // Removes the callback again, because it points into a fixture that is destroyed after the
        // test.
        setPeriodOutput(OutputTarget::Screen, {});
    }

    // The defaults span 2020 to 2022 with different days at both ends, so a test can tell whether
    // a field took the first or the last value.
    static PeriodOpening opening(OutputTarget output = OutputTarget::Screen)
    {
        PeriodOpening o;
        o.output = output;
        o.caption = u"Energieart Strom berechnen"_s;
        o.bookText = u"Haus.Seg"_s;
        o.defaults = {2020, 2022, QDate(2020, 4, 1), QDate(2022, 9, 30)};
        return o;
    }

    // Which of the boxes Z, M, MV, J, JV are ticked, and which controls enabled.
    static std::string ticks(const TForm5 &w)
    {
        std::string s;
        for (QCheckBox *box : {w.CheckBox1, w.CheckBox2, w.CheckBox3, w.CheckBox4, w.CheckBox5})
            s += box->isChecked() ? '1' : '0';
        return s;
    }
    // One digit per control in the order of the list: three month lists, three year fields, two
    // date fields, their two labels, then the button "Berechnen". "10010000001" therefore means
    // first month list, first year field and button.
    static std::string enabled(const TForm5 &w)
    {
        std::string s;
        for (QWidget *c : std::initializer_list<QWidget *>{w.ComboBox2, w.ComboBox3, w.ComboBox4, w.RxSpinEdit1,
                                                           w.RxSpinEdit2, w.RxSpinEdit3, w.RzDateTimeEdit1,
                                                           w.RzDateTimeEdit2, w.Label4, w.Label5, w.Button1})
            s += c->isEnabled() ? '1' : '0';
        return s;
    }

    kz::test::TempFolder folder;
    kz::ui::ScriptedDialogs dialogs;
    std::vector<PeriodRequest> requests;
};

} // namespace

// A window can be prepared more than once, so prepare() has to undo whatever the last use left
// behind.
TEST_F(PeriodWindowTest, OpensWithEverythingUntickedAndTheBooksDefaults)
{
    TForm5 w;
    EXPECT_EQ(w.size(), QSize(338, 309));
    // Box, month list and mode are changed first. On a fresh window the checks below could pass
    // without prepare() resetting anything.
    w.CheckBox2->click();
    w.ComboBox4->setCurrentIndex(2);
    calculationState().SelectionMode = 7;

    w.prepare(opening());
    EXPECT_EQ(w.windowTitle(), u"Energieart Strom berechnen"_s);
    EXPECT_EQ(w.Edit1->text(), u"Haus.Seg"_s);
    EXPECT_EQ(ticks(w), "00000");
    EXPECT_EQ(enabled(w), "00000000000");
    EXPECT_EQ(w.ComboBox2->currentText(), u"Januar"_s);
    EXPECT_EQ(w.ComboBox3->currentText(), u"Januar"_s);
    EXPECT_EQ(w.ComboBox4->currentText(), u"Dezember"_s);
    // The single year field starts with the last year of the book, 2022. The other two take the
    // first and last year as a range.
    EXPECT_EQ(w.RxSpinEdit1->Text(), u"2022"_s);
    EXPECT_EQ(w.RxSpinEdit2->Text(), u"2020"_s);
    EXPECT_EQ(w.RxSpinEdit3->Text(), u"2022"_s);
    EXPECT_EQ(w.RzDateTimeEdit1->Text(), u"01.04.2020"_s);
    EXPECT_EQ(w.RzDateTimeEdit2->Text(), u"30.09.2022"_s);
    EXPECT_EQ(calculationState().SelectionMode, 0);
    // The end date 30.09.2022 lies in September, so the month length is worked out when the window
    // is prepared, before any date is touched.
    EXPECT_EQ(calculationState().DayExactRange.EndDaysInMonth, 30);
    for (const auto &[label, caption] :
         {std::pair{w.Label3, "Energiebuch"}, std::pair{w.Label1, "bis"}, std::pair{w.Label2, "bis"},
          std::pair{w.Label4, "von "}, std::pair{w.Label5, "bis "}})
        EXPECT_EQ(label->text(), QString::fromUtf8(caption));
    EXPECT_EQ(w.Button1->text(), u"Berechnen"_s);
    EXPECT_EQ(w.Button2->text(), u"Beenden"_s);
    EXPECT_EQ(w.Button3->text(), u"Hilfe"_s);
}

// The boxes depend on one another, and the rules must hold for a click as well as for setChecked()
// from code. The steps build on each other, so their order matters.
TEST_F(PeriodWindowTest, ClicksAndBoxesSetFromCodeCascadeAlike)
{
    TForm5 w;
    w.prepare(opening());

    // "Monat" ticks "Jahr" and enables the month list and the year field.
    w.CheckBox2->click();
    EXPECT_EQ(ticks(w), "01010");
    EXPECT_EQ(enabled(w), "10010000001");
    EXPECT_EQ(calculationState().SelectionMode, 5);

    // Set from code, "Monat von" takes the place of "Monat".
    w.ComboBox4->setCurrentIndex(1);
    w.CheckBox3->setChecked(true);
    EXPECT_EQ(ticks(w), "00110");
    EXPECT_EQ(enabled(w), "01110000001");
    EXPECT_EQ(w.ComboBox4->currentText(), u"Dezember"_s); // "Monat" was unticked

    // "Zeitraum berechnen" while "Jahr" is ticked stays ticked alone.
    w.CheckBox1->click();
    EXPECT_EQ(ticks(w), "10000");
    EXPECT_EQ(enabled(w), "00000011111");
    EXPECT_EQ(calculationState().SelectionMode, 11);

    // "Jahr von" unticks the day range and enables the second and third year field. The click that
    // follows unticks it again, leaving no choice and therefore a disabled button.
    w.CheckBox5->setChecked(true);
    EXPECT_EQ(ticks(w), "00001");
    EXPECT_EQ(enabled(w), "00001100001");
    w.CheckBox5->click();
    EXPECT_EQ(enabled(w), "00000000000");
    // With no box ticked the mode stays.
    EXPECT_EQ(calculationState().SelectionMode, 4);
}

// Covers the way from the controls to both results, the global state and the request, for a month
// range and for a day range.
TEST_F(PeriodWindowTest, BerechnenWritesTheGlobalsAndHandsThePeriodOn)
{
    dialogs.onExec = [](QDialog &dialog) {
        auto &window = static_cast<TForm5 &>(dialog);
        // The box is clicked before the lists are set, since a change of boxes can put the month
        // lists back to their defaults.
        window.CheckBox3->click();
        window.ComboBox3->setCurrentIndex(10); // November
        window.ComboBox4->setCurrentIndex(1);  // Februar
        window.RxSpinEdit1->setValue(2021);
        window.Button1->click();
        return window.result();
    };
    TForm5 w;
    EXPECT_EQ(w.openWindow(opening()), int(QDialog::Accepted));
    EXPECT_TRUE(dialogs.messages.empty());
    ASSERT_EQ(requests.size(), 1u);
    // November to Februar runs backwards within one year, so the period is taken to cross the year
    // end: it starts in November 2021 and ends in the following February.
    EXPECT_EQ(requests[0].selection.mode, PeriodMode::AcrossYearEnd);
    EXPECT_EQ(requests[0].selection.yearFrom, 2021);
    EXPECT_EQ(requests[0].selection.account, u"Strom"_s);
    EXPECT_EQ(requests[0].medium, u"Strom"_s);
    // A reference to the global state, so the last check of this test sees the values of the
    // second calculation.
    const CalculationState &state = calculationState();
    EXPECT_EQ(state.SelectionMode, 9);
    EXPECT_EQ(state.YearFrom, 2021);
    // List positions count from 0 and months from 1: position 10 becomes month 11, position 1
    // becomes month 2.
    EXPECT_EQ(state.MonthFrom, 11);
    EXPECT_EQ(state.MonthTo, 2);
    EXPECT_EQ(state.MonthFromName, u"November"_s);
    EXPECT_EQ(state.MonthToName, u"Februar"_s);
    EXPECT_EQ(state.ActiveAccount, u"Strom"_s);

    // A day-exact range from the date fields.
    dialogs.onExec = [](QDialog &dialog) {
        auto &window = static_cast<TForm5 &>(dialog);
        window.CheckBox1->click();
        window.RzDateTimeEdit1->setText(u"10.03.2021"_s);
        window.RzDateTimeEdit2->setText(u"20.03.2021"_s);
        window.Button1->click();
        return window.result();
    };
    EXPECT_EQ(w.openWindow(opening()), int(QDialog::Accepted));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].selection.mode, PeriodMode::Days);
    EXPECT_EQ(requests[1].selection.firstDay, QDate(2021, 3, 10));
    EXPECT_EQ(requests[1].selection.lastDay, QDate(2021, 3, 20));
    // Both end days count: the 10th to the 20th of March are 11 days.
    EXPECT_EQ(state.DayExactRange.StartDaysCounted, 11);
}

// A refused choice brings a message, no request and no result, and the user's entries stay as they
// were.
TEST_F(PeriodWindowTest, RefusedChoiceKeepsTheWindowOpen)
{
    TForm5 w;
    w.prepare(opening());
    w.CheckBox2->click();
    w.ComboBox2->setCurrentIndex(2);
    // "Monat" had ticked "Jahr" along with it, so this click takes the year away again. The button
    // stays enabled, which means the missing year is noticed when "Berechnen" is pressed.
    w.CheckBox4->click(); // "Monat" without a year
    EXPECT_TRUE(w.Button1->isEnabled());
    w.Button1->click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{u" Sie müssen erst noch ein Jahr auswählen.  "_s});
    EXPECT_TRUE(requests.empty());
    // A result of 0 means the window was neither accepted nor left by this click.
    EXPECT_EQ(w.result(), 0);
    EXPECT_EQ(w.ComboBox2->currentText(), u"März"_s);

    // An emptied date field is told, not calculated.
    w.CheckBox1->click();
    w.RzDateTimeEdit2->setText({});
    w.Button1->click();
    EXPECT_EQ(dialogs.messageTexts().last(), u" Sie müssen erst noch den ersten und den letzten Tag eingeben.  "_s);
    EXPECT_TRUE(requests.empty());
}

// The output target given to prepare() decides which help page opens. The first click happens
// before the help is installed, so it must bring the message and add no page to the list checked
// at the end.
TEST_F(PeriodWindowTest, HelpByTarget)
{
    kz::test::RecordingHelp help;
    TForm5 w;
    w.prepare(opening());
    w.Button3->click();
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{u"Hilfe-Datei nicht gefunden\r"_s + folder.file(u"Kolvanderig-Hilfe"_s)});

    folder.installHelp();
    w.Button3->click();
    w.prepare(opening(OutputTarget::Printer));
    w.Button3->click();
    EXPECT_EQ(help.pages(), QStringList({u"zeitraum.html"_s, u"ausdrucke.html#zeitraum"_s}));
}

namespace {

// Keeps the latest pair of status texts and answers the other calls with nothing. A second call
// replaces the first pair.
class StatusRecordingMainWindow : public kz::MainWindowLink
{
public:
    void Dateieneinlesen() override {}
    void opt_speichern() override {}
    int showDialog(QDialog &, kz::DialogMode) override { return 0; }
    void restoreView() override {}
    void showStatusTexts(const QString &first, const QString &second) override { panels = {first, second}; }
    QWidget *widget() override { return nullptr; }
    QStringList panels;
};

} // namespace

// The status bar is set before the choice is judged, so the book is named although no request
// follows.
TEST_F(PeriodWindowTest, BerechnenNamesTheBookInTheStatusBarEvenWhenRefused)
{
    StatusRecordingMainWindow main;
    kz::setMainWindow(&main);
    TForm5 w;
    w.prepare(opening());
    w.CheckBox2->click(); // "Monat" without a year: refused
    w.CheckBox4->click();
    w.Button1->click();
    // Taken back before the local object goes out of scope, since the link is a global pointer.
    kz::setMainWindow(nullptr);
    EXPECT_EQ(main.panels, (QStringList{u" Aktive Datendatei:  Haus"_s, u" Aktives Energiekonto:  Strom"_s}));
    EXPECT_TRUE(requests.empty());
}
