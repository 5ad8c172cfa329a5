// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's book commands: the quick-select lists, the create,
// switch, delete and rename windows opened from the menu, and the view the
// refresh rebuilds afterwards.
#include "calculation/book_fixture.h"
#include "captions/captions_state.h"
#include "datafiles/windows/create_book_window.h"
#include "datafiles/windows/delete_book_window.h"
#include "datafiles/windows/recording_mode_window.h"
#include "datafiles/windows/rename_book_window.h"
#include "datafiles/windows/switch_book_window.h"
#include "grid/windows/filter_grid.h"
#include "household/appointment_overview.h"
#include "main_window_fixture.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;
using kz::test::book;
using kz::test::Month;
using kz::test::putInt;

namespace {

// Runs the book commands against real files in the test's folder. A test writes options and books,
// makes the form and refreshes it, starts a command, and then compares the options file read back,
// the shared state in memory and the cells of the grid. Modal windows do not wait for a user: the
// handler in dialogs.onExec operates them while they are open, so it has to be set before the
// command is triggered.
class BookCommandsTest : public kz::test::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        kz::captions::resetCaptionsState();
        kz::datafiles::resetBookOperationHooks();
    }
    void TearDown() override
    {
        // The base class goes first, while hooks and captions are still as the test left them. The
        // two resets then clear state that lives outside the fixture and would otherwise reach the
        // next test.
        MainWindowTest::TearDown();
        kz::datafiles::resetBookOperationHooks();
        kz::captions::resetCaptionsState();
    }

    // Haus.Seg active with the data screen on and chosen; Garten.Weg beside it.
    kz::shell::TForm1 &twoBooks(int mainViewMode = 1)
    {
        // Options and books have to be in the folder before Dateieneinlesen, which fills the lists
        // and the grid from them. Offset 0 switches the data screen on; offset 8 holds the chosen
        // view, where 1 stands for the book's data.
        QByteArray options = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s, false);
        putInt(options, 0, 1);
        putInt(options, 8, mainViewMode);
        writeOptions(options);
        // Both books start at 0, so the reading is also the amount: 100 for Haus.Seg, 7 for
        // Garten.Weg.
        writeBook(u"Haus.Seg"_s, book({Month(u"Strom"_s, 2024, 1).initial(0).reading(100)}));
        writeBook(u"Garten.Weg"_s, book({Month(u"Wasser"_s, 2024, 1).initial(0).reading(7)}));
        kz::shell::TForm1 &w = makeForm();
        w.Dateieneinlesen();
        return w;
    }
    void writeBook(const QString &fileName, const QList<kz::datafiles::BookRecord> &records)
    {
        QByteArray bytes;
        for (const auto &r : records)
            bytes += r.bytes();
        dir.write(fileName, bytes);
    }
    // A window shown modally: `act` on it when it is of type W.
    template <typename W> void whenShown(std::function<void(W &)> act)
    {
        // The handler keeps its own copy of `act` and replaces the one set before. For a window of
        // another type it returns 0 without running `act` and without a failure, so a test must
        // check some effect of the window.
        dialogs.onExec = [act](QDialog &shown) {
            if (auto *window = qobject_cast<W *>(&shown))
                act(*window);
            return 0;
        };
    }
    static void pick(kz::datafiles::FileListBox *list, const QString &fileName)
    {
        // A failed ASSERT leaves just this function and the caller carries on. Callers follow up
        // with FileListBox1Click, because setCurrentItem emits no click signal.
        const QList<QListWidgetItem *> found = list->findItems(fileName, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << fileName.toStdString();
        list->setCurrentItem(found.front());
    }
    QString storedText(int offset) const
    {
        // A text field is a length byte followed by Latin-1 characters: for "Garten" at 84 the
        // byte is 6 and the letters lie at 85 to 90. Without quint8 a length above 127 would turn
        // negative where char is signed, and mid would then return everything up to the end.
        const QByteArray o = storedOptions();
        return QString::fromLatin1(o.mid(offset + 1, quint8(o[offset])));
    }
    // Column first, then row. Row 0 holds the titles, and the tests find a book's first values in
    // row 2. The form must exist already.
    QString gridCell(int col, int row) const { return form->FilterGrid1->Cells(col, row); }
};

} // namespace

TEST_F(BookCommandsTest, AQuickSelectClickMakesThatBookActiveAndRefreshes)
{
    kz::shell::TForm1 &w = twoBooks();
    EXPECT_EQ(gridCell(2, 0), u"Strom"_s);
    ASSERT_EQ(w.ListBox1->count(), 2);
    QListWidgetItem *garden = w.ListBox1->item(0);
    ASSERT_EQ(garden->text(), u"Garten.Weg"_s);
    w.ListBox1->setCurrentItem(garden);
    // setCurrentItem emits no itemClicked, so the signal is sent by hand; this also tests that the
    // list is connected to its handler. The refresh fills the list again, so `garden` must not be
    // used after this line.
    emit w.ListBox1->itemClicked(garden);

    EXPECT_EQ(kz::datafiles::fileHelpers().ActiveBookName, u"Garten"_s);
    // Name, extension and medium are separate fields of the options at 84, 110 and 739. All three
    // have to change together, or the next start would open a book that does not exist or read it
    // as the wrong medium.
    EXPECT_EQ(storedText(84), u"Garten"_s);
    EXPECT_EQ(storedText(110), u".Weg"_s);
    EXPECT_EQ(storedText(739), u"Wasser"_s);
    EXPECT_EQ(w.StatusPanels[0]->text(), u" Aktives Kolvanderigbuch:  Garten.Weg"_s);
    EXPECT_EQ(w.Panel2->text(), u"Daten Ihrer Energiedatei Garten"_s);
    EXPECT_EQ(gridCell(2, 0), u"Wasser"_s);
    // Reading 7 less the initial 0, right-aligned to six characters before the unit.
    EXPECT_EQ(gridCell(2, 2), u"  7,00 m³"_s);
    EXPECT_EQ(kz::captions::captionsState().medium(kz::datafiles::FieldFamily::Water), u"Wasser"_s);
    // Two entries and not four: the list is emptied before it is filled again.
    EXPECT_EQ(w.ListBox1->count(), 2) << "the lists are filled again";
}

TEST_F(BookCommandsTest, AQuickSelectEntryOfNoMediumIsRefused)
{
    kz::shell::TForm1 &w = twoBooks();
    // An empty file is enough, as the refusal turns on the extension. The refresh that follows
    // brings the new file into the list.
    dir.write(u"Alt.Xeg"_s, {});
    w.Dateieneinlesen();
    const QList<QListWidgetItem *> odd = w.ListBox1->findItems(u"Alt.Xeg"_s, Qt::MatchExactly);
    ASSERT_EQ(odd.size(), 1);
    w.ListBox1->setCurrentItem(odd.front());
    w.ListBox1Click();
    // The refusal must come before anything is changed: memory and options still name Haus.Seg,
    // and the one message names the refused file.
    EXPECT_EQ(kz::datafiles::fileHelpers().ActiveBookName, u"Haus"_s);
    EXPECT_EQ(storedText(110), u".Seg"_s);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages.front().text.contains(u"Alt.Xeg"_s));
}

TEST_F(BookCommandsTest, ABookTheOptionsCannotKeepStaysInactive)
{
    kz::shell::TForm1 &w = twoBooks();
    // The item is looked up at each click, since a refresh in between replaces the list's items.
    const auto click = [&w](const QString &fileName) {
        const QList<QListWidgetItem *> found = w.ListBox1->findItems(fileName, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << fileName.toStdString();
        w.ListBox1->setCurrentItem(found.front());
        w.ListBox1Click();
    };
    // 26 characters before the extension: the options keep 25.
    const QString longName = u"Ferienwohnung am Bergsee 1.Seg"_s;
    writeBook(longName, book({Month(u"Strom"_s, 2024, 1).reading(5)}));
    w.Dateieneinlesen();
    click(longName);
    EXPECT_EQ(kz::datafiles::fileHelpers().ActiveBookName, u"Haus"_s);
    // The name field starts at 84 with its length byte and has room for 25 characters, 85 to 109.
    // A 26th would fall on 110, where the length byte of the extension is stored.
    EXPECT_EQ(storedText(84), u"Haus"_s);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages.front().text.contains(u"länger als 25 Zeichen"_s));

    // A failed options save leaves the book before active, in memory too.
    dialogs.messages.clear();
    // Fails writes to the options file alone; other files can still be written.
    kz::recordfile::setWriteFaultHook([](const QString &path) { return path.endsWith(u"Kolvanderig.Kfg"_s); });
    click(u"Garten.Weg"_s);
    // The hook is global, so it is removed right after the click. A failed ASSERT inside `click`
    // returns from the lambda only, so this line is reached even then.
    kz::recordfile::setWriteFaultHook({});
    // Name, medium and the options record in memory are checked one by one: a command that set
    // them before saving would have to put back each of them.
    EXPECT_EQ(kz::datafiles::fileHelpers().ActiveBookName, u"Haus"_s);
    EXPECT_EQ(kz::datafiles::fileHelpers().ActiveMedium, u"Strom"_s);
    EXPECT_EQ(kz::datafiles::fileHelpers().Options.activeBookName(), u"Haus"_s);
    EXPECT_EQ(storedText(84), u"Haus"_s);
    EXPECT_FALSE(dialogs.messages.empty());
}

TEST_F(BookCommandsTest, CreatingABookThroughTheMenuMakesItActive)
{
    kz::shell::TForm1 &w = twoBooks();
    dialogs.answers.push_back(kz::ui::Answer::No); // no supplier data taken over
    // The handler runs inside the trigger below, so the file, the options and the view can be
    // checked as soon as trigger returns.
    whenShown<kz::datafiles::TAnlegen>([](kz::datafiles::TAnlegen &window) {
        window.RadioButtons[6]->click(); // "Fernheizung"
        window.Edit1->setText(u"Wohnung"_s);
        window.Button1Click();
    });
    action("Dateianlegen1")->trigger();
    // The file name joins the typed name and the extension of the chosen medium, "Wohnung" and
    // ".Feg".
    EXPECT_TRUE(dir.exists(u"Wohnung.Feg"_s));
    EXPECT_EQ(storedText(84), u"Wohnung"_s);
    EXPECT_EQ(storedText(110), u".Feg"_s);
    EXPECT_EQ(w.Panel2->text(), u"Daten Ihrer Energiedatei Wohnung"_s);
    EXPECT_EQ(gridCell(0, 2), u"2024"_s) << "a book without records shows the current year";
    EXPECT_EQ(state().DialogOpen, 0);
    EXPECT_FALSE(w.Panel1->isHidden());
}

TEST_F(BookCommandsTest, APelletBookAsksHowItIsRecordedAndCaptionsTheAmount)
{
    twoBooks();
    // A caption file from a book recorded by consumption: caption and print name.
    QByteArray stored(31 * 31, '\0');
    // A slot is 31 bytes, a length byte and up to 30 characters. Slot 4 starts at 124 and slot 16
    // at 496. Ten bytes replace ten, 9 for the length and the nine letters of "Verbrauch", so the
    // later slots do not move.
    for (int slot : {4, 16})
        stored.replace(slot * 31, 10, QByteArray("\x09Verbrauch"));
    dir.write(u"Pellet.Efk"_s, stored);
    dialogs.answers.push_back(kz::ui::Answer::No);
    // Two types of window open during this one command, so a single handler has to serve both;
    // whenShown knows just one type.
    dialogs.onExec = [](QDialog &shown) {
        if (auto *mode = qobject_cast<kz::datafiles::TForm13 *>(&shown)) {
            mode->RadioButton5->setChecked(true); // by meter
            mode->Button1Click();
        } else if (auto *create = qobject_cast<kz::datafiles::TAnlegen *>(&shown)) {
            create->RadioButtons[4]->click(); // "Pellet"
            create->Edit1->setText(u"Keller"_s);
            create->Button1Click();
        }
        return 0;
    };
    action("Dateianlegen1")->trigger();
    // This 496 is an offset in the options file and has nothing to do with slot 16 of the caption
    // file, which happens to start at the same number.
    EXPECT_EQ(kz::test::intAt(storedOptions(), 496), 1);
    const QByteArray captions = dir.read(u"Pellet.Efk"_s);
    ASSERT_GE(captions.size(), 5 * 31);
    // Seven bytes: the length 6 and "Zähler" in Latin-1, with ä as E4. The stored "Verbrauch" had
    // to give way because the book is recorded by meter.
    EXPECT_EQ(captions.mid(4 * 31, 7), QByteArray("\x06Z\xE4hler"));
    EXPECT_EQ(captions.mid(16 * 31, 7), QByteArray("\x06Z\xE4hler")) << "the print name follows";
}

TEST_F(BookCommandsTest, SwitchingThroughTheMenuChoosesTheDataScreen)
{
    kz::shell::TForm1 &w = twoBooks(2);
    EXPECT_EQ(gridCell(0, 0), u"  Nr.  "_s);
    // Filled by the handler while the window exists. If the window is not shown, the colour stays
    // invalid and the comparison below fails. The handler refers to this local, so it may run only
    // during this test.
    QColor body;
    whenShown<kz::datafiles::TWechseln>([&body](kz::datafiles::TWechseln &window) {
        body = window.Panel1->palette().color(QPalette::Window);
        pick(window.FileListBox1, u"Garten.Weg"_s);
        // The click on the list makes the switch by itself; unlike deleting and renaming, no
        // button follows.
        window.FileListBox1Click();
    });
    action("Dateiwechseln1")->trigger();
    EXPECT_EQ(body, kz::datafiles::toQColor(kz::datafiles::fileHelpers().FarbRec.windowColor()));
    EXPECT_EQ(storedText(84), u"Garten"_s);
    // The view was 2 at the start. Switching stores 1, which is why the grid's first title changes
    // from "Nr." to "Jahr".
    EXPECT_EQ(kz::test::intAt(storedOptions(), 8), 1);
    EXPECT_EQ(w.Panel2->text(), u"Daten Ihrer Energiedatei Garten"_s);
    EXPECT_EQ(gridCell(0, 0), u"  Jahr  "_s);
}

TEST_F(BookCommandsTest, DeletingAndRenamingThroughTheMenu)
{
    kz::shell::TForm1 &w = twoBooks();
    whenShown<kz::datafiles::Tloeschen>([](kz::datafiles::Tloeschen &window) {
        pick(window.FileListBox1, u"Garten.Weg"_s);
        window.FileListBox1Click();
        window.Button1Click();
    });
    action("Datendateilschen1")->trigger();
    EXPECT_FALSE(dir.exists(u"Garten.Weg"_s));
    EXPECT_EQ(w.ListBox1->count(), 1);

    // Written without a refresh of the main window, so the rename window has to find the file
    // itself. The new handler replaces the one for deleting.
    writeBook(u"Laube.Weg"_s, {});
    whenShown<kz::datafiles::TForm23>([](kz::datafiles::TForm23 &window) {
        pick(window.FileListBox1, u"Laube.Weg"_s);
        window.FileListBox1Click();
        window.Edit1->setText(u"Schuppen"_s);
        window.Button1Click();
        window.Button2Click();
    });
    action("Energielisteumbenennen1")->trigger();
    EXPECT_TRUE(dir.exists(u"Schuppen.Weg"_s));
    EXPECT_FALSE(dir.exists(u"Laube.Weg"_s));
    EXPECT_EQ(state().DialogOpen, 0);
}

TEST_F(BookCommandsTest, EnergieAndTermineSwitchTheViewForEveryBook)
{
    QByteArray options = optionsFor(u"Kanal"_s, u".Aeg"_s, u"Abwasser"_s, false);
    putInt(options, 0, 1);
    writeOptions(options);
    writeBook(u"Kanal.Aeg"_s, book({Month(u"Abwasser"_s, 2024, 1).initial(0).reading(12)}));
    kz::shell::TForm1 &w = makeForm();
    w.Dateieneinlesen();
    // Button6 shows the appointments and Button5 the active book's data; the panel's caption and
    // the grid have to change together.
    w.Button6->click();
    EXPECT_EQ(w.Panel2->text(), kz::household::kAppointmentOverviewCaption);
    EXPECT_EQ(gridCell(7, 0), u"Anz. Tage"_s);
    // A waste-water book has its data screen too, by "Energie" as by the refresh.
    w.Button5->click();
    EXPECT_EQ(w.Panel2->text(), u"Daten Ihrer Energiedatei Kanal"_s);
    EXPECT_EQ(gridCell(2, 2), u" 12,00 m³"_s);
}

TEST_F(BookCommandsTest, AFreshInstallShowsTheLetteringUntilTheDataScreenIsSwitchedOn)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    kz::shell::TForm1 &w = makeForm();
    w.Dateieneinlesen();
    // isHidden asks for the widget's own flag. isVisible would also be false whenever a parent is
    // not shown.
    EXPECT_FALSE(w.Label1->isHidden());
    EXPECT_TRUE(w.Panel1->isHidden());
    // The action's name speaks of switching off, but from the off state it switches the data
    // screen on.
    action("Datenbildschirmausschalten1")->trigger();
    EXPECT_FALSE(w.Panel1->isHidden());
    EXPECT_EQ(gridCell(0, 0), u"  Jahr  "_s) << "filled at once, without pressing \"Energie\"";
    EXPECT_EQ(gridCell(0, 2), u"2024"_s);
    EXPECT_EQ(kz::test::intAt(storedOptions(), 8), 1) << "the book's data are the chosen view";
}
