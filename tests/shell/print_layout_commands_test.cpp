// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands of the configured printouts and their layouts.
#include "main_window_fixture.h"
#include "printing/windows/layout_editors.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/printing_state.h"

#include <QAction>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Printing state outlives a single window, so it is reset before and after each test, and a live
// flag or preview cannot reach the next one.
class PrintLayoutCommandsTest : public kz::test::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        kz::printing::resetPrintingState();
    }
    void TearDown() override
    {
        // The preview is closed while the main window's fixture still stands, and the state is
        // reset last.
        kz::printing::closeCurrentPreview();
        MainWindowTest::TearDown();
        kz::printing::resetPrintingState();
    }
};

TEST_F(PrintLayoutCommandsTest, TheMenuOpensTheEditorsNeverLiveAndThePreviewAlways)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s, false));
    dir.write(u"Haus.Seg"_s, {});
    kz::shell::TForm1 &w = makeForm();
    w.Dateieneinlesen();
    QStringList opened;
    // Notes the layout editors by object name, with " live" added when their model says so; other
    // dialogs pass unrecorded.
    dialogs.onExec = [&opened](QDialog &shown) {
        if (auto *editor = qobject_cast<kz::printing::LayoutEditorBase *>(&shown))
            opened << shown.objectName() + (editor->model().live() ? u" live"_s : u""_s);
        return 0;
    };
    // The general costs' print leaves the live flag set; the menu still opens the editors for editing.
    w.menuAction(u"AllgemeineKostendrucken1"_s)->trigger();
    w.menuAction(u"Kolvanderig_druckkonfigurieren1"_s)->trigger();
    w.menuAction(u"Allgemeindruckkonfigurieren1"_s)->trigger();
    // Button7 opens the editor of the printout in the preview: first the general costs, then,
    // after the next menu command, the book. That gives the last two entries.
    kz::printing::Form14()->Button7->click();
    w.menuAction(u"KolvanderigAllgemeindruck1"_s)->trigger();
    kz::printing::Form14()->Button7->click();
    EXPECT_EQ(opened, QStringList({u"k_druck"_s, u"a_druck"_s, u"a_druck live"_s, u"k_druck live"_s}));
}

} // namespace
