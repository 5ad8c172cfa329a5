// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/caption_hooks.h"
#include "captions/windows/caption_editor_window.h"
#include "captions/windows/decimal_places_window.h"
#include "captions/windows/field_caption_windows.h"
#include "captions_test_support.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/widgets/key_input.h"

#include "platform/widgets/currency_edit.h"
#include "platform/widgets/spin_edit.h"

#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTabWidget>

using namespace kz::captions;
using kz::test::captionBytes;
using kz::ui::Answer;

namespace {

// Drives the caption and decimal place windows through their own widgets, with scripted dialogs in
// place of real ones. A test sets the active medium, stores a file if it needs one and assigns
// onExec, which then does the user's typing and clicking while a window is being shown. Results
// are checked in the widgets, in the data folder and in the list of messages. The refresh counter
// shows whether closing a window reached the main window.
class CaptionWindows : public kz::test::CaptionsTest
{
protected:
    void SetUp() override
    {
        CaptionsTest::SetUp();
        captionHooks().refreshMainWindow = [this] { ++refreshes; };
    }
    void TearDown() override
    {
        // The refresh hook holds this fixture's pointer, so it must be gone before the fixture is.
        resetCaptionHooks();
        CaptionsTest::TearDown();
    }
    void activate(const QString &medium) { kz::datafiles::fileHelpers().ActiveMedium = medium; }
    // Sends one key press per character, so the length checks of a field apply. setText() would
    // get past the checks made on key presses.
    static void type(QWidget *field, const QString &text)
    {
        for (const QChar ch : text)
            kz::test::pressKey(field, ch.unicode(), Qt::NoModifier, QString(ch));
    }

    kz::ui::ScriptedDialogs dialogs;
    int refreshes = 0;
};

} // namespace

TEST_F(CaptionWindows, ElectricityEditorAsksBeforeItsResetAndRefreshesTheMainWindowOnlyFromTheMenu)
{
    activate(QStringLiteral("Strom"));
    const QByteArray stored = captionBytes({{4, QStringLiteral("Zähler")}});
    dir.write(QStringLiteral("Strom.Efk"), stored);
    TForm25 window;
    dialogs.onExec = [&](QDialog &) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Eingabefeldbeschriftung für Strom ändern/erstellen"));
        EXPECT_EQ(window.Panel2->text(), QStringLiteral("Energieart Strom"));
        // The answer must be queued before the click, because the question is asked while click()
        // is still running.
        dialogs.answers = {Answer::No};
        window.Button3->click();
        EXPECT_EQ(dir.read(QStringLiteral("Strom.Efk")), stored);
        type(window.edit(QStringLiteral("Edit3")), QStringLiteral("J"));
        EXPECT_EQ(window.label(QStringLiteral("Label3"))->text(), QStringLiteral("J"));
        window.Button2->click(); // "Beenden" drops the typing
        return 0;
    };
    ASSERT_TRUE(window.Menuetexte_einlesen());
    EXPECT_EQ(dialogs.messageTexts(), QStringList{captionResetQuestion()});
    EXPECT_EQ(dir.read(QStringLiteral("Strom.Efk")), stored);
    // Opened from the menu, the window refreshes the main window once on closing, even though
    // nothing was saved.
    EXPECT_EQ(refreshes, 1);

    // From a data window: Yes writes at once, and the close leaves the main window.
    captionsState().OpenedFromDataWindow = 1;
    dialogs.onExec = [&](QDialog &) {
        dialogs.answers = {Answer::Yes};
        window.Button3->click();
        EXPECT_EQ(window.label(QStringLiteral("Label1"))->text(), QStringLiteral("Energieart"));
        window.close();
        return 0;
    };
    ASSERT_TRUE(window.Menuetexte_einlesen());
    EXPECT_NE(dir.read(QStringLiteral("Strom.Efk")), stored);
    EXPECT_EQ(refreshes, 1);
    // Closing clears the flag, so it counts for one opening only and the next one is treated as
    // coming from the menu again.
    EXPECT_EQ(captionsState().OpenedFromDataWindow, 0);

    // A waste-water book has no editor: nothing is shown.
    activate(QStringLiteral("Abwasser"));
    EXPECT_FALSE(window.Menuetexte_einlesen());
}

TEST_F(CaptionWindows, WasteWaterCaptionsDropA36thCharacterSilentlyAndASaveFailureKeepsTheWindowOpen)
{
    activate(QStringLiteral("Wasser"));
    TForm26 window;
    dialogs.onExec = [&](QDialog &) {
        QLineEdit *edit = window.edit(QStringLiteral("Edit21"));
        edit->clear(); // a new file holds the caption of "Grundeinstellung"
        // The field takes 35 of the 36 characters and shows no message. The single message counted
        // below therefore belongs to the failed save.
        type(edit, QString(36, u'x'));
        EXPECT_EQ(edit->text().size(), 35);
        // The fault covers the first click only. The second click, in the same open window, then
        // saves the text that was kept.
        kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
        window.Button1->click();
        kz::recordfile::setWriteFaultHook(nullptr);
        EXPECT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(edit->text().size(), 35);
        window.Button1->click();
        return 0;
    };
    ASSERT_TRUE(window.Menuetexte_einlesen());
    EXPECT_EQ(dialogs.messages.size(), 1u);
    const QByteArray file = dir.read(QStringLiteral("Wasser.Efk"));
    // The field allows 35 characters but the slot only 30, so the file has the length byte 30
    // followed by thirty letters.
    EXPECT_EQ(file.mid(31 * 23, 31), QByteArray(1, char(30)) + QByteArray(30, 'x'));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(CaptionWindows, SupplierCaptionEditorTellsTheLimitAndEnablesByTheMediumOfEachOpening)
{
    // The same window is loaded twice, so the enabled state has to be set in both directions and
    // not just switched off.
    TForm19 window;
    activate(QStringLiteral("Gas"));
    ASSERT_TRUE(window.load());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Stammdaten Energie Beschreibung für Gas ändern/erstellen"));
    for (const int slot : {11, 12, 13, 14, 15, 22})
        EXPECT_FALSE(window.Edit[slot]->isEnabled()) << slot;

    // setText() fills the field to its limit without a key press, so the message comes from the
    // one typed character.
    window.Edit[16]->setText(QString(35, u'a'));
    type(window.Edit[16], QStringLiteral("b"));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{supplierLengthMessage()});
    EXPECT_EQ(window.Edit[16]->text().size(), 35);
    // Fields without the check refuse the character without a word.
    window.Edit[14]->setEnabled(true);
    window.Edit[14]->setText(QString(35, u'a'));
    type(window.Edit[14], QStringLiteral("b"));
    EXPECT_EQ(dialogs.messages.size(), 1u);

    activate(QStringLiteral("Pellet"));
    ASSERT_TRUE(window.load());
    // Field 11 stays disabled for pellets too, while the other five, disabled for gas, are
    // enabled.
    EXPECT_FALSE(window.Edit[11]->isEnabled());
    for (const int slot : {12, 13, 14, 15, 22})
        EXPECT_TRUE(window.Edit[slot]->isEnabled()) << slot;
}

TEST_F(CaptionWindows, GeneralCostEditorFirstCreatesItsFileThenLimitsTheWindowCaptionsTo18)
{
    TForm16 window;
    // The first opening creates the file, tells the user and returns false without showing a
    // window; the user has to open it again.
    EXPECT_FALSE(window.openWindow());
    EXPECT_EQ(dialogs.messageTexts(), QStringList{generalCostFileCreatedMessage()});
    EXPECT_TRUE(dialogs.shownWindows.empty());
    EXPECT_TRUE(dir.exists(QStringLiteral("allg_menue.alm")));

    dialogs.onExec = [&](QDialog &) {
        window.Edit[1]->setText(QString(18, u'r'));
        type(window.Edit[1], QStringLiteral("s"));
        EXPECT_EQ(window.Edit[1]->text().size(), 18);
        window.Button2->click();
        return 0;
    };
    EXPECT_TRUE(window.openWindow());
    // The list still holds the message about the created file, so only its last entry is compared.
    EXPECT_EQ(dialogs.messageTexts().last(), generalCostLengthMessage());
    EXPECT_EQ(refreshes, 1);
}

TEST_F(CaptionWindows, DecimalPlacesWindowDisablesThePhotovoltaicsPageForElectricityAndFormatsTheSample)
{
    TDisplay window;
    window.load(QStringLiteral("Strom"));
    EXPECT_FALSE(window.PageControl1->isTabEnabled(0));
    EXPECT_EQ(window.PageControl1->currentIndex(), 1);
    // Both indexes count from zero: this is the second row of the second page.
    const auto &row = window.rows(1).at(1); // the price
    row.spin->setText(QStringLiteral("3"));
    EXPECT_EQ(row.sample->DisplayFormat(), QStringLiteral(",0.000;-,0.000"));
    // Three places turn the sample into "1.234,568". The format string uses a comma for grouping
    // and a point for decimals, while the shown text has the German separators.
    EXPECT_EQ(row.sample->text(), QStringLiteral("1.234,568"));

    window.load(QStringLiteral("Photovoltaik"));
    // Loading another medium enables the page again and also moves the selection back to it.
    EXPECT_TRUE(window.PageControl1->isTabEnabled(0));
    EXPECT_EQ(window.PageControl1->currentIndex(), 0);
}
