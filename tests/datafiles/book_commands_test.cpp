// SPDX-License-Identifier: GPL-3.0-or-later
// The book commands against a main window that only records what it is
// asked: each window styled, its action button off until a book is picked,
// shown modally by the protocol; the create window made once.
#include "datafiles/windows/book_commands.h"

#include "book_test_support.h"
#include "datafiles/windows/create_book_window.h"
#include "platform/qt/qt_dialogs.h"
#include "support/registered_commands.h"

#include <QDialog>
#include <QFrame>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

struct RecordingMain : kz::MainWindowLink
{
    QWidget window;
    QStringList asked;

    void Dateieneinlesen() override {}
    void opt_speichern() override {}
    int showDialog(QDialog &dialog, kz::DialogMode mode) override
    {
        const auto *button = dialog.findChild<QPushButton *>(u"Button1"_s);
        // Styled: a panel of it is filled with the colour record's window colour.
        const QList<QFrame *> frames = dialog.findChildren<QFrame *>();
        const bool styled = std::any_of(frames.begin(), frames.end(), [](const QFrame *frame) {
            return frame->autoFillBackground() && frame->palette().color(QPalette::Window) == QColor(0, 255, 0);
        });
        asked << u"%1 %2 %3 button %4%5"_s.arg(QString::fromLatin1(dialog.metaObject()->className()))
                     .arg(dialog.windowTitle())
                     .arg(mode == kz::DialogMode::Modal ? u"modal"_s : u"other"_s)
                     .arg(button && button->isEnabled() ? u"on"_s : u"off"_s)
                     .arg(styled ? u" styled"_s : QString());
        return 0;
    }
    void restoreView() override {}
    void readActiveBookSettings() override { asked << u"settings"_s; }
    QWidget *widget() override { return &window; }
};

class BookCommandsTest : public kz::test::BookFolderTest
{
protected:
    void SetUp() override
    {
        BookFolderTest::SetUp();
        kz::datafiles::fileHelpers().FarbRec.setWindowColor(0x00FF00);
        kz::datafiles::registerBookCommands(registry);
    }
    void run(const char *objectName) { kz::test::runRegistered(registry, objectName, main); }

    kz::CommandRegistry registry;
    RecordingMain main;
    kz::ui::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(BookCommandsTest, EachBookWindowIsStyledAndShownModallyWithItsButtonOff)
{
    const struct
    {
        const char *command;
        QStringList asked;
    } cases[] = {
        {"Dateiwechseln1", {u"kz::datafiles::TWechseln Kolvanderigbuch wechseln modal button off styled"_s}},
        {"Datendateilschen1", {u"kz::datafiles::Tloeschen Kolvanderigbuch löschen !! modal button off styled"_s}},
        {"Energielisteumbenennen1", {u"kz::datafiles::TForm23 Kolvanderigbuch umbenennen modal button off styled"_s}},
        // The create window reads the book settings first; its button waits for a medium.
        {"Dateianlegen1",
         {u"settings"_s, u"kz::datafiles::TAnlegen Neues Kolvanderigbuch anlegen modal button on styled"_s}},
    };
    for (const auto &c : cases) {
        main.asked.clear();
        run(c.command);
        EXPECT_EQ(main.asked.join(u"\n"_s).toStdString(), c.asked.join(u"\n"_s).toStdString()) << c.command;
    }
    // Made new at every call, except the create window, which stays for the next one.
    run("Dateianlegen1");
    EXPECT_EQ(main.window.findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_NE(main.window.findChild<kz::datafiles::TAnlegen *>(), nullptr);
}
