// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's caption and decimal-place commands.
#include "main_window_fixture.h"

#include "captions/caption_hooks.h"
#include "captions/captions_state.h"
#include "captions/windows/caption_editor_window.h"
#include "captions/windows/decimal_places_window.h"
#include "captions/windows/field_caption_windows.h"
#include "household/windows/household_commands.h"
#include "records/windows/entry_dispatch.h"
#include "records/windows/entry_hooks.h"

#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks which window a caption command opens, which flags it leaves and which file it creates.
// The options are written before the form is made, since the active book's medium decides the
// editor. Hooks and caption state are shared by the whole process and are reset after the base
// class has finished, so that no label or flag reaches the next test.
class CaptionCommandsTest : public kz::test::MainWindowTest
{
protected:
    void TearDown() override
    {
        MainWindowTest::TearDown();
        kz::captions::resetCaptionHooks();
        kz::captions::resetCaptionsState();
    }
};

} // namespace

TEST_F(CaptionCommandsTest, DecimalPlacesFollowTheBookAndLeaveNoFlagBehind)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    kz::shell::TForm1 &w = makeForm();
    // Starts as true, so the check below also fails if the window is not shown at all.
    bool photovoltaics = true;
    dialogs.onExec = [&](QDialog &dialog) {
        if (auto *display = qobject_cast<kz::captions::TDisplay *>(&dialog)) {
            photovoltaics = display->PageControl1->isTabEnabled(0);
            // Checked while the window is open, for the menu and for the entry window's way alike.
            // The flag has to be 1 during the dialog and 0 again after it.
            EXPECT_EQ(state().DialogOpen, 1);
        }
        return 0;
    };
    action("EinstellungNachkommastellen1")->trigger();
    EXPECT_FALSE(photovoltaics);
    EXPECT_EQ(state().DialogOpen, 0);
    EXPECT_EQ(state().NestedDialog, 0);

    // From an entry window's "Dezimalstellen": the flag returns to 0 on close.
    kz::records::recordWindowHooks().openDecimalPlaces();
    EXPECT_EQ(state().NestedDialog, 0);
    // Both calls really opened a window; without this count the flags would also be 0 if the
    // second had done nothing.
    EXPECT_EQ(dialogs.shownWindows.size(), 2u);
    (void)w;
}

TEST_F(CaptionCommandsTest, SupplierCaptionCommandCreatesAMissingFileAndOpensTheEditorAtOnce)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    makeForm();
    // Makes sure that the file found below was created by the command. Its name comes from the
    // medium, "Strom", and not from the book, "Haus".
    ASSERT_FALSE(dir.exists(u"Strom.Ese"_s));
    action("EingabefeldbeschreibungEnergie1")->trigger();
    EXPECT_TRUE(dir.exists(u"Strom.Ese"_s));
    // One trigger is enough: creating the file must not use up the command and leave the editor
    // for a second try.
    ASSERT_EQ(dialogs.shownWindows.size(), 1u);
    EXPECT_EQ(dialogs.shownWindows[0], u"TForm19"_s);
    EXPECT_EQ(state().DialogOpen, 0);
}

TEST_F(CaptionCommandsTest, WasteWaterBooksOpenNoCaptionEditorAndLeaveTheMainWindowAsItWas)
{
    writeOptions(optionsFor(u"Klär"_s, u".Aeg"_s, u"Abwasser"_s));
    makeForm();
    action("EingabefeldbeschreibungKolvanderig1")->trigger();
    EXPECT_TRUE(dialogs.shownWindows.empty());
    EXPECT_EQ(state().DialogOpen, 0);
    // The command has to give up before it creates a caption file, not just before it shows the
    // window.
    EXPECT_FALSE(dir.exists(u"Abwasser.Efk"_s));

    // An entry window's "Konfigurieren" of such a book leaves no flag up either.
    kz::records::recordWindowHooks().openCaptionEditor(u"Abwasser"_s);
    // The flag would otherwise stay up with no editor there to close and take it down.
    EXPECT_EQ(kz::captions::captionsState().OpenedFromDataWindow, 0);
}

TEST_F(CaptionCommandsTest, TheCaptionCommandOpensTheEditorOfTheBooksMedium)
{
    // Strom and Gas share an editor, while the other three media have their own. The class name of
    // the shown window tells them apart.
    const struct
    {
        QString name, ext, medium, editor;
    } cases[] = {
        {u"Haus"_s, u".Seg"_s, u"Strom"_s, u"TForm25"_s},   {u"Gas"_s, u".Geg"_s, u"Gas"_s, u"TForm25"_s},
        {u"Brunnen"_s, u".Weg"_s, u"Wasser"_s, u"TForm26"_s}, {u"Tank"_s, u".Heg"_s, u"Heizöl"_s, u"TForm27"_s},
        {u"Dach"_s, u".Veg"_s, u"Photovoltaik"_s, u"TPV_aen"_s},
    };
    for (const auto &c : cases) {
        // A new form is made for each case after its options are written, so that no book of the
        // case before stays active.
        writeOptions(optionsFor(c.name, c.ext, c.medium));
        makeForm();
        // Cleared so that the count of 1 belongs to this case alone.
        dialogs.shownWindows.clear();
        action("EingabefeldbeschreibungKolvanderig1")->trigger();
        ASSERT_EQ(dialogs.shownWindows.size(), 1u) << c.medium.toStdString();
        EXPECT_EQ(dialogs.shownWindows[0], c.editor) << c.medium.toStdString();
        EXPECT_EQ(state().DialogOpen, 0);
    }
}

TEST_F(CaptionCommandsTest, ASavedCaptionReachesTheLabelOfAnEntryWindowBehindTheEditor)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    kz::shell::TForm1 &w = makeForm();
    // Window and label are later addressed by their names as text, so "Teing_strom" here must
    // match the name given to pushLabel.
    QObject *entry = kz::records::createRecordWindow(u"Teing_strom"_s, &w);
    ASSERT_TRUE(entry);
    kz::captions::captionHooks().pushLabel(u"Teing_strom"_s, u"Label4"_s, u"Stand HT"_s);
    // Read from the window itself, which shows that the text reached the open window and not
    // merely the stored captions.
    auto *label = entry->findChild<QLabel *>(u"Label4"_s);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), u"Stand HT"_s);
    // A window that is not there takes nothing, and nothing breaks.
    kz::captions::captionHooks().pushLabel(u"Teing_pv"_s, u"Label4"_s, u"Ertrag"_s);

    // The general-cost entry takes its eight field captions the same way.
    QObject *costs = kz::household::createTForm17(&w);
    ASSERT_TRUE(costs);
    kz::captions::captionHooks().pushLabel(u"TForm17"_s, u"Label1"_s, u"Kategorie"_s);
    auto *category = costs->findChild<QLabel *>(u"Label1"_s);
    ASSERT_TRUE(category);
    EXPECT_EQ(category->text(), u"Kategorie"_s);
}
