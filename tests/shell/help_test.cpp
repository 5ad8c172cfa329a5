// SPDX-License-Identifier: GPL-3.0-or-later
// "Hilfe" in the windows a household uses most opens the page of that
// window from the installed help, in the desktop's browser.
#include "calculation/book_fixture.h"
#include "calculation/calculation_state.h"
#include "calculation/windows/result_window.h"
#include "household/household_state.h"
#include "main_window_fixture.h"
#include "records/windows/entry_hooks.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using kz::test::book;
using kz::test::Month;

namespace {

// Each test starts from houseBook, which leaves an active book, an installed help folder and an
// empty message list. Menu actions then open the windows, and dialogs.onExec stands in for the
// user: it receives the opened window, presses its help button through pressHelp and returns. The
// pages asked for collect in help, the complaints in dialogs.
class HelpTest : public kz::test::MainWindowTest
{
protected:
    void TearDown() override
    {
        // The period windows go while the main window still exists; the base TearDown destroys it.
        kz::calculation::releasePeriodWindows();
        MainWindowTest::TearDown();
        kz::records::resetRecordWindowHooks();
        kz::calculation::resetCalculationState();
        kz::household::resetHouseholdState();
    }

    // A Strom book "Haus" with two months, active, and the help installed.
    kz::shell::TForm1 &houseBook()
    {
        writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s, false));
        QByteArray bytes;
        for (const auto &r : book({Month(u"Strom"_s, 2024, 1).initial(1000).reading(1250).price(0.3).instalment(80),
                                   Month(u"Strom"_s, 2024, 2).reading(1490).price(0.3).instalment(80)}))
            bytes += r.bytes();
        dir.write(u"Haus.Seg"_s, bytes);
        dir.installHelp();
        kz::shell::TForm1 &w = makeForm();
        w.Dateieneinlesen();
        // Start-up messages are dropped, so that a test can compare the message list with the help
        // message alone.
        dialogs.messages.clear();
        return w;
    }

    // Presses the shown window's help button, found by its caption.
    static void pressHelp(QDialog &shown)
    {
        // isVisibleTo asks whether the button would show if the dialog did. The search therefore
        // works on a dialog that was never shown, and it skips buttons on a tab page that is not
        // in front.
        for (QPushButton *b : shown.findChildren<QPushButton *>())
            if (b->text().startsWith(u"Hilfe"_s) && b->isVisibleTo(&shown)) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no help button in " << shown.metaObject()->className();
    }
};

TEST_F(HelpTest, HilfeInTheEntryPeriodAndBackupWindowsOpensTheirPages)
{
    houseBook();
    dialogs.onExec = [](QDialog &shown) {
        shown.show();
        pressHelp(shown);
        if (auto *pages = shown.findChild<QTabWidget *>()) {
            pages->setCurrentIndex(1); // the restore page
            pressHelp(shown);
        }
        shown.hide();
        return 0;
    };
    action("Datenerweitern1")->trigger();
    action("Daten_berechnen")->trigger();
    action("Datensicherung1")->trigger();
    EXPECT_EQ(help.pages(), QStringList({u"monat-erfassen.html"_s, u"zeitraum.html"_s, u"datensicherung.html#sichern"_s,
                                         u"datensicherung.html#wiederherstellen"_s}));
    // toLocalFile leaves out the fragment, so both anchors of datensicherung.html are checked
    // against the same file.
    for (const QUrl &url : help.urls)
        EXPECT_TRUE(QFileInfo::exists(url.toLocalFile())) << url.toString().toStdString();
    for (const QString &text : dialogs.messageTexts())
        EXPECT_FALSE(text.contains(u"Hilfe"_s)) << text.toStdString();
}

TEST_F(HelpTest, AMissingHelpFolderIsNamedAndNothingOpens)
{
    houseBook();
    // The folder goes after the start, so its absence has to be noticed when help is asked for.
    QDir(dir.file(u"Kolvanderig-Hilfe"_s)).removeRecursively();
    dialogs.onExec = [](QDialog &shown) {
        pressHelp(shown);
        return 0;
    };
    action("Daten_berechnen")->trigger();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{u"Hilfe-Datei nicht gefunden\r"_s + dir.file(u"Kolvanderig-Hilfe"_s)});
    EXPECT_TRUE(help.urls.empty());
}

} // namespace
