// SPDX-License-Identifier: GPL-3.0-or-later
#include "book_test_support.h"

#include "datafiles/windows/create_book_window.h"
#include "datafiles/windows/delete_book_window.h"
#include "datafiles/windows/recording_mode_window.h"
#include "datafiles/windows/rename_book_window.h"
#include "datafiles/windows/switch_book_window.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/widgets/key_input.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace kz::datafiles;
using kz::test::settingsFile;
using kz::test::supplierFile;
using kz::ui::Answer;
using kz::ui::MessageKind;
using kz::ui::ScriptedDialogs;

namespace {

// Drives the windows that create, switch, delete and rename books by clicks and keys, then checks
// the files in the test's data folder, the active book and the recorded hook calls. Where a window
// asks a question or opens another one, ScriptedDialogs supplies the answer and runs the onExec
// callback with the shown window. The callback plays the user and returns the window's result.
// Message texts are compared exactly, so their padding spaces and line breaks count.
const QString kTakeOverQuestion = QStringLiteral("  Möchten Sie die Energie-Stammdaten von einer\n"
                                                 "         anderen Datei übernehmen?         \n");

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class BookWindows : public kz::test::BookFolderTest
{
};

// Keeps the row order, so comparing the result checks the sorting of the list as well as its
// contents.
QStringList listed(const FileListBox *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// A mouse click on a file of the list, its window shown as the user sees it.
void clickFile(FileListBox *list, const QString &file)
{
    // The list must be laid out before an item has a usable rectangle, hence showing the window
    // and handling pending events first.
    list->window()->show();
    QApplication::processEvents();
    const QList<QListWidgetItem *> found = list->findItems(file, Qt::MatchExactly);
    // A failed assertion leaves only this helper; the calling test goes on without the click.
    ASSERT_EQ(found.size(), 1) << file.toStdString();
    const QPointF at = list->visualItemRect(found.front()).center();
    // Item rectangles are in viewport coordinates, so the viewport, not the list, does the
    // conversion and later receives the events.
    const QPointF global = list->viewport()->mapToGlobal(at);
    // A click needs both halves. On release the left button is still the one that caused the
    // event, but it no longer counts as held down.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so whatever the click sets off has happened when the helper
        // returns.
        QApplication::sendEvent(list->viewport(), &event);
    }
}

// The window is made active before the field gets the focus, because keyboard focus only takes
// effect in the active window.
void focusInWindow(QWidget *field)
{
    field->window()->show();
    QApplication::setActiveWindow(field->window());
    field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// The take-over question is answered with No, so creating the book ends there and no take-over
// window may exist afterwards. The name field stays disabled until a medium is chosen, since the
// choice settles the extension.
TEST_F(BookWindows, CreateWindowMakesTheChosenBook)
{
    TAnlegen window;
    EXPECT_EQ(window.windowTitle(), "Neues Kolvanderigbuch anlegen");
    EXPECT_FALSE(window.Edit1->isEnabled());
    ScriptedDialogs dialogs;
    dialogs.answers = {Answer::No};
    // The cast needs no check because this test opens no other modal window.
    dialogs.onExec = [](QDialog &shown) {
        auto &create = static_cast<TAnlegen &>(shown);
        create.RadioButtons[6]->click(); // "Fernheizung"
        EXPECT_EQ(create.windowTitle(), "Neues Kolvanderigbuch für Heizung anlegen");
        EXPECT_EQ(create.Label1->text(), "Bitte einen Dateinamen mit maximal 20 Zeichen");
        EXPECT_EQ(create.Label2->text(), "ohne Dateiendung, für ein Kolvanderigbuch");
        EXPECT_EQ(create.Label4->text(), "der Energieart Heizung eingeben.");
        EXPECT_EQ(create.Label5->text(), ".Feg");
        EXPECT_TRUE(create.Edit1->isEnabled());
        create.Edit1->setText("Wohnung");
        create.Button1->click();
        return create.result();
    };

    EXPECT_EQ(kz::ui::execModal(window), QDialog::Accepted);

    // Creating one book writes three files: the book itself, its settings in ".Stm" and its
    // supplier data in ".Stz".
    EXPECT_EQ(dir.entries(), (QStringList{"Wohnung.Feg", "Wohnung.Stm", "Wohnung.Stz"}));
    EXPECT_EQ(active(), "Wohnung.Feg");
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kTakeOverQuestion});
    EXPECT_EQ(window.takeOverWindow(), nullptr);
}

// The limit of 20 characters is enforced twice, while typing and again on saving, because a name
// can reach the field without key presses.
TEST_F(BookWindows, CreateWindowAsksForAMediumAndStopsTheTwentyFirstCharacter)
{
    TAnlegen window;
    ScriptedDialogs dialogs;
    window.show();
    window.Button1->click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"Wählen Sie bitte zuerst eine Energieart aus. \n"
                                                  "                                              \n"});

    window.RadioButtons[0]->click();
    focusInWindow(window.Edit1);
    // The first 20 characters go in silently and the last one is dropped with a message. Together
    // with the earlier request for a medium that makes two messages.
    kz::test::typeText(QString(21, u'a'));

    EXPECT_EQ(window.Edit1->text(), QString(20, u'a'));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.messages[1].title, "Hinweis");
    EXPECT_EQ(dialogs.messages[1].text, "Es sind nur 20 Zeichen zugelassen.");

    // A pasted name is measured when saved.
    window.Edit1->setText(QString(21, u'a'));
    // setText does not go through the key handling, so 21 characters stand in the field until the
    // button is pressed. The refusal leaves the window open and writes no file.
    window.Button1->click();
    EXPECT_EQ(dialogs.messageTexts().back(), "Es sind nur 20 Zeichen zugelassen.");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(dir.entries().isEmpty());
}

// Clicking the medium opens the recording-mode window at once, before any name is entered or book
// created. Every click on the medium asks again.
TEST_F(BookWindows, APelletBookAsksHowItIsRecorded)
{
    TAnlegen window;
    ScriptedDialogs dialogs;
    // Counts how often the window was shown, so that the missing choice is tried only on the first
    // pass.
    int shown = 0;
    dialogs.onExec = [&](QDialog &dialog) {
        auto &mode = static_cast<TForm13 &>(dialog);
        EXPECT_EQ(mode.windowTitle(), "Efassen nach Zähler oder Verbrauch.");
        if (shown++ == 0) {
            mode.Button1->click(); // no choice yet: the window stays
            // A result of 0 means the window has not been accepted, so the first press only
            // produced the message.
            EXPECT_EQ(mode.result(), 0);
            mode.RadioButton5->setChecked(true);
        }
        // The second pass presses the button without choosing, and mode 1 is still reported: the
        // selection outlives the closing of the window.
        mode.Button1->click();
        return mode.result();
    };

    window.RadioButtons[4]->click();
    window.RadioButtons[4]->click(); // the choice stayed and is written again

    EXPECT_EQ(dialogs.shownWindows, (std::vector<QString>{"Form13", "Form13"}));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{" Bitte markieren Sie ein Auswahlfeld. "});
    EXPECT_EQ(recordingModes, (QStringList{"1 Pellet", "1 Pellet"}));
    EXPECT_EQ(captionLoads, (QStringList{"Pellet", "Pellet"}));
}

// The create window offers the take-over after writing the new book. The window for it stays open
// after execModal has returned and is therefore clicked from the test itself, not from the
// callback.
TEST_F(BookWindows, ANewBookTakesOverThePricesOfAnotherWithOneClick)
{
    const QByteArray old = supplierFile("", 2, 0.0871, "Gaswerk");
    dir.write("Alt.Geg", {});
    dir.write("Alt.Stg", old);
    dir.write("Alt.Stm", settingsFile("Erika Muster", 1));
    activate("Alt", ".Geg");
    TAnlegen window;
    ScriptedDialogs dialogs; // the take-over question is answered "Ja"
    dialogs.onExec = [](QDialog &shown) {
        auto &create = static_cast<TAnlegen &>(shown);
        create.RadioButtons[1]->click();
        create.Edit1->setText("Neu");
        create.Button1->click();
        return create.result();
    };
    kz::ui::execModal(window);

    TWechseln *takeOver = window.takeOverWindow();
    ASSERT_NE(takeOver, nullptr);
    EXPECT_TRUE(takeOver->isVisible());
    EXPECT_EQ(takeOver->Button1->text(), "Übernehmen");
    // Nothing is picked yet. The click on the file below is enough and the button is never
    // pressed.
    EXPECT_FALSE(takeOver->Button1->isEnabled());
    // The new book is already on disk and is listed beside the old one; the ".Stg" and ".Stm"
    // companions are not offered.
    EXPECT_EQ(listed(takeOver->FileListBox1), (QStringList{"Alt.Geg", "Neu.Geg"}));
    clickFile(takeOver->FileListBox1, "Alt.Geg");

    // The new book began with Alt's address and now has its prices too.
    EXPECT_EQ(dir.read("Neu.Stg"), old);
    // In this mode the pick copies data from the chosen book and does not switch to it.
    EXPECT_EQ(active(), "Neu.Geg");
    EXPECT_EQ(captionLoads, QStringList{"Gas"});
    // The window is deleted by a posted event, which is delivered here by hand because no event
    // loop is running. Only then does the pointer go back to null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.takeOverWindow(), nullptr);
}

// Only book files are listed, so the text file is missing. A single click switches and closes the
// window while the button was still disabled.
TEST_F(BookWindows, OneClickInTheSwitchWindowSwitches)
{
    dir.write("Haus.Seg", {});
    dir.write("Keller.Aeg", {});
    dir.write("Notizen.txt", {});
    activate("Haus", ".Seg");
    TWechseln window;
    EXPECT_EQ(window.windowTitle(), "Kolvanderigbuch wechseln");
    EXPECT_EQ(window.Button1->text(), "Wechseln >>");
    EXPECT_FALSE(window.Button1->isEnabled());
    EXPECT_EQ(listed(window.FileListBox1), (QStringList{"Haus.Seg", "Keller.Aeg"}));

    clickFile(window.FileListBox1, "Keller.Aeg");

    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(active(), "Keller.Aeg");
    // The companion extension follows the book's own: ".Aeg" leads to ".Sta".
    EXPECT_EQ(fileHelpers().SupplierDataExtension, ".Sta");
    EXPECT_EQ(energyViews, 1);
    EXPECT_EQ(captionLoads, QStringList{"Abwasser"});
    // Making "Haus" active during the preparation is not reported, so the one recorded change
    // comes from the click.
    ASSERT_EQ(changes.size(), 1u);
}

// Deleting removes the book with its companions. As the deleted book was the active one, a second
// window must then supply a new one.
TEST_F(BookWindows, DeletingTheActiveBookAsksForANewOne)
{
    for (const char *file : {"Wohnung.Seg", "Wohnung.Sts", "Wohnung.Stm", "Garten.Weg"})
        dir.write(file, {});
    activate("Wohnung", ".Seg");
    Tloeschen window;
    EXPECT_EQ(window.windowTitle(), "Kolvanderigbuch löschen !!");
    EXPECT_EQ(window.Button1->text(), "Löschen !!");
    ScriptedDialogs dialogs;
    // Both windows pass through this callback, so the cast tells them apart: first the deletion,
    // then the choice of the next book.
    dialogs.onExec = [](QDialog &shown) {
        if (auto *del = qobject_cast<Tloeschen *>(&shown)) {
            EXPECT_FALSE(del->Button1->isEnabled());
            clickFile(del->FileListBox1, "Wohnung.Seg");
            // Here a click only selects. Deleting needs the button and a confirmation as well.
            EXPECT_TRUE(del->Button1->isEnabled());
            del->Button1->click();
            return del->result();
        }
        auto &pick = static_cast<TWechseln &>(shown);
        EXPECT_EQ(pick.windowTitle(), "Bitte eine neue Datendatei auswählen.");
        // The deleted book is no longer offered, so its file is gone before the new choice is
        // made.
        EXPECT_EQ(listed(pick.FileListBox1), QStringList{"Garten.Weg"});
        clickFile(pick.FileListBox1, "Garten.Weg");
        return pick.result();
    };

    kz::ui::execModal(window);

    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{"Wollen Sie die Datei  >  Wohnung.Seg  <  wirklich  l ö s c h e n  ??"});
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::ConfirmYesAbort);
    EXPECT_EQ(dialogs.shownWindows, (std::vector<QString>{"loeschen", "Wechseln"}));
    EXPECT_EQ(dir.entries(), QStringList{"Garten.Weg"});
    EXPECT_EQ(active(), "Garten.Weg");
}

// The confirmation is answered with Abort: the book and its settings stay, and no window for a new
// book follows.
TEST_F(BookWindows, AnAbortedDeletionDeletesNothing)
{
    dir.write("Wohnung.Seg", {});
    dir.write("Wohnung.Stm", {});
    Tloeschen window;
    ScriptedDialogs dialogs;
    dialogs.answers = {Answer::Abort};
    clickFile(window.FileListBox1, "Wohnung.Seg");
    window.Button1->click();
    EXPECT_EQ(dir.entries(), (QStringList{"Wohnung.Seg", "Wohnung.Stm"}));
    EXPECT_TRUE(dialogs.shownWindows.empty());
}

// Two books share the name "Haus" and therefore the settings file "Haus.Stm". The test tries three
// renames that are refused, then one that works.
TEST_F(BookWindows, RenameWindowRefusesTheActiveBookAndAnExtension)
{
    for (const char *file : {"Haus.Seg", "Haus.Geg", "Haus.Stg", "Haus.Stm"})
        dir.write(file, {});
    activate("Haus", ".Seg");
    TForm23 window;
    ScriptedDialogs dialogs;
    EXPECT_FALSE(window.Button1->isEnabled());
    window.Edit1->setText("Laube");
    window.Button1->click(); // nothing picked yet

    clickFile(window.FileListBox1, "Haus.Seg");
    // The active book is not taken over into the field for the old name.
    EXPECT_EQ(window.Edit2->text(), QString());
    // A lone space does not count as a name and disables the button again.
    window.Edit1->setText(" ");
    EXPECT_FALSE(window.Button1->isEnabled());
    window.Edit1->setText("Laube");
    EXPECT_TRUE(window.Button1->isEnabled());
    window.Button1->click();

    clickFile(window.FileListBox1, "Haus.Geg");
    EXPECT_EQ(window.Edit2->text(), "Haus");
    window.Edit1->setText("Laube.peg");
    window.Button1->click();
    EXPECT_EQ(window.Edit1->text(), "Laube.peg"); // kept to be put right
    EXPECT_EQ(dialogs.messageTexts(),
              (QStringList{" Bitte markieren Sie ein Kolvanderigbuch.  ",
                           " Das geöffnete Kolvanderigbuch kann nicht umbenannt werden,  \n"
                           " denn seine Dateien sind in Gebrauch.  \n"
                           " Wechseln Sie zuerst zu einem anderen Kolvanderigbuch.  ",
                           " Sie dürfen keine Dateiendung anfügen.  \n    Dies wird vom Programm erledigt.  "}));
    // After the refused tries the folder is as it was at the start.
    EXPECT_EQ(dir.entries(), (QStringList{"Haus.Geg", "Haus.Seg", "Haus.Stg", "Haus.Stm"}));

    window.Edit1->setText("Laube");
    window.Button1->click();
    // The book and its ".Stg" move to the new name, but "Haus.Stm" remains beside "Laube.Stm"
    // because "Haus.Seg" still needs it.
    EXPECT_EQ(dir.entries(), (QStringList{"Haus.Seg", "Haus.Stm", "Laube.Geg", "Laube.Stg", "Laube.Stm"}));
    EXPECT_EQ(listed(window.FileListBox1), (QStringList{"Haus.Seg", "Laube.Geg"}));
    EXPECT_EQ(window.Edit1->text(), QString());
    EXPECT_EQ(window.Edit2->text(), QString());
    EXPECT_FALSE(window.Button1->isEnabled());
    // The window is reset for the next rename, and the success itself adds no message to the three
    // refusals.
    EXPECT_EQ(dialogs.messages.size(), 3u);
}

// The colours come from the shared record, so it is set to its defaults before applyLook is
// called. The expected values are written out as numbers and do not come from the record under
// test.
TEST_F(BookWindows, EachBookWindowTakesTheColourRecordsLook)
{
    kz::datafiles::TFarbRec &c = kz::datafiles::fileHelpers().FarbRec;
    c.setDefaults();
    const QColor window(207, 218, 163), panel(222, 230, 193), list(210, 225, 227), listText(128, 128, 255);
    Tloeschen deletion;
    TForm23 rename;
    deletion.applyLook();
    rename.applyLook();
    // The panel numbers do not match between the windows: the window colour belongs to Panel1 here
    // but to Panel2 in the rename window.
    EXPECT_EQ(deletion.Panel1->palette().color(QPalette::Window), window);
    EXPECT_EQ(deletion.Panel3->palette().color(QPalette::Window), panel);
    EXPECT_EQ(rename.Panel2->palette().color(QPalette::Window), window);
    EXPECT_EQ(rename.Panel1->palette().color(QPalette::Window), panel);
    // The casts give the list one common element type, which the loop needs to deduce it.
    for (QWidget *w : {static_cast<QWidget *>(deletion.FileListBox1), static_cast<QWidget *>(rename.FileListBox1),
                       static_cast<QWidget *>(rename.Memo1), static_cast<QWidget *>(rename.Edit2)})
        EXPECT_EQ(w->palette().color(QPalette::Base), list) << w->objectName().toStdString();
    // The books offered for deletion stay red; the other lists take the list font.
    EXPECT_EQ(deletion.FileListBox1->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(rename.FileListBox1->palette().color(QPalette::Text), listText);
    EXPECT_EQ(rename.Memo1->font().family(), QStringLiteral("Verdana"));
    // Edit2 takes the list's background but not its font, unlike Memo1.
    EXPECT_NE(rename.Edit2->font().family(), QStringLiteral("Verdana"));
}

} // namespace
