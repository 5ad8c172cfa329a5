// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up without its message loop: the files of a first
// start, the creation order of the windows, the gate, start picture and style.
#include "main_window_fixture.h"

#include "calculation/calculation_state.h"
#include "datafiles/access_password.h"
#include "datafiles/options_record.h"
#include "shell/program_start.h"
#include "shell/splash.h"
#include "shell/startup_windows.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;

namespace {

using kz::test::intAt;
using kz::test::MainWindowTest;
using kz::test::putInt;
using kz::test::putText;

// The windows of the start-up in the order their creation handlers run.
const QStringList kCreationOrder = {
    u"TForm21"_s,      u"TDisplay"_s,        u"Teing_wasser"_s, u"TForm26"_s,
    u"Taend_wasser"_s, u"TForm13"_s,         u"TForm2"_s,       u"Taend_pv"_s,
    u"Taend_p_h"_s,    u"Taend_s_w"_s,       u"Tbearbeiten"_s,  u"Taend_gas"_s,
    u"TForm27"_s,      u"TPV_aen"_s,         u"Teing_P_H"_s,    u"Teing_pv"_s,
    u"Teing_gas"_s,    u"Teing_strom"_s,     u"TBack5"_s,       u"TAnlegen"_s,
    u"Tloeschen"_s,    u"TDatensicherung"_s, u"TFarbe"_s,       u"TPagesDlg"_s,
    u"TForm15"_s,      u"TForm11"_s,         u"TForm7"_s,       u"TForm5"_s,
    u"TForm6"_s,       u"TWechseln"_s,       u"TForm9"_s,       u"Tallesvergleichen"_s,
    u"TForm3"_s,       u"TForm10"_s,         u"TForm12"_s,      u"TInv"_s,
    u"TEnerg_rech"_s,  u"TProgramm"_s,       u"TF_Hb"_s,        u"TTerm_anz"_s,
    u"TTermi"_s,       u"TEinst"_s,          u"Ta_druck"_s,     u"TForm16"_s,
    u"TForm17"_s,      u"Tk_bearbeiten"_s,   u"Tk_aendern"_s,   u"TAll_berech"_s,
    u"TForm18"_s,      u"TForm19"_s,         u"TForm20"_s,      u"Tk_druck"_s,
    u"TForm25"_s,      u"TForm23"_s,         u"TPasswort"_s,
};

// Gives the tests a place to keep the running program, so that it is destroyed at a fixed point in
// the tear-down.
class StartupTest : public MainWindowTest
{
protected:
    // The program goes first, while the shell and calculation state its windows may use is still
    // as the test left it; the base tear-down comes afterwards. Left to the member's own
    // destructor, it would outlive that step.
    void TearDown() override
    {
        program.reset();
        MainWindowTest::TearDown();
    }
    std::unique_ptr<kz::shell::RunningProgram> program;
};

TEST(StartupWindows, TheTableCreatesItsWindowsInOrderWithThePasswordGateLast)
{
    QStringList order;
    int number = 1;
    for (const kz::shell::StartupWindowRow &row : kz::shell::startupWindowTable()) {
        // The numbers must run from 1 without a gap, in the same order as the rows.
        EXPECT_EQ(row.number, number++);
        order << QString::fromLatin1(row.className);
    }
    EXPECT_EQ(order, kCreationOrder);
    // The last row is the password gate, and it must have a creation function, or the start would
    // pass it by.
    EXPECT_TRUE(kz::shell::startupWindowTable().back().create);
}

TEST(StartupWindows, RowsRunInTableOrderAndRowsWithoutAWindowAreSkipped)
{
    QStringList calls;
    QObject owner;
    auto made = [&](const char *name) {
        // The name is captured by value because the outer call has returned by the time the row is
        // run; the list and the owner outlive it and are taken by reference.
        return [&calls, &owner, name](QWidget *) -> QObject * {
            calls << QString::fromLatin1(name);
            auto *window = new QObject(&owner);
            window->setObjectName(QString::fromLatin1(name));
            return window;
        };
    };
    // One row for each way through: a row that makes a window, one without a function, one whose
    // function runs but returns null, and one flagged to wait for its first use.
    const QList<kz::shell::StartupWindowRow> rows = {
        {1, "TFirst", "", made("TFirst")},
        {2, "TLater", "", {}},
        {3, "TGate", "",
         [&](QWidget *) -> QObject * {
             calls << u"TGate"_s;
             return nullptr;
         }},
        {4, "TLast", "", made("TLast")},
        {5, "TOnFirstUse", "", made("TOnFirstUse"), true},
    };
    const kz::shell::StartupWindows windows = kz::shell::createStartupWindows(nullptr, rows);
    EXPECT_EQ(calls, QStringList({u"TFirst"_s, u"TGate"_s, u"TLast"_s}));
    // A row counts as run once its function was called, so "TGate" is listed here although find()
    // has no window for it.
    EXPECT_EQ(windows.ran(), calls);
    ASSERT_TRUE(windows.find(u"TLast"_s));
    EXPECT_EQ(windows.find(u"TLast"_s)->objectName(), u"TLast"_s);
    EXPECT_EQ(windows.find(u"TLater"_s), nullptr);
    EXPECT_EQ(windows.find(u"TOnFirstUse"_s), nullptr);
    EXPECT_EQ(windows.find(u"TGate"_s), nullptr);
}

TEST_F(StartupTest, AFirstStartCreatesTheSettingsAndTellsOnceThatNoBookIsActive)
{
    program = kz::shell::startProgram(dir.path());
    ASSERT_TRUE(program->gateOpen);

    const QByteArray options = storedOptions();
    ASSERT_EQ(options.size(), 1248);
    EXPECT_EQ(intAt(options, 4), 22);                         // row height
    // Length 3, two spaces, then byte 0x80, which is the euro sign in Windows-1252; Latin-1 has no
    // euro sign.
    EXPECT_EQ(options.mid(475, 4), QByteArray("\x03  \x80")); // currency "  €"
    EXPECT_EQ(intAt(options, 1216), 70);                      // tool-button width
    const QByteArray documents = (dir.path() + u"Dokumente/"_s).toLatin1();
    // Paths are stored with a length byte in front, so the expected bytes are built from the
    // folder of this run. The folder's path already ends in a slash, which is why "Dokumente/" is
    // simply appended.
    EXPECT_EQ(options.mid(241, 1 + documents.size()), char(documents.size()) + documents);
    const QByteArray folder = dir.path().toLatin1();
    EXPECT_EQ(options.mid(1000, 1 + folder.size()), char(folder.size()) + folder); // start-picture folder

    const QByteArray colours = dir.read(u"farben.frb"_s);
    ASSERT_EQ(colours.size(), 1976);
    // The length is passed because the fourth byte is zero: without it the text would end after
    // three bytes and the comparison would fail.
    EXPECT_EQ(colours.mid(0, 4), QByteArray("\xde\xe6\xc1\x00", 4)); // main screen 222, 230, 193

    // Comparing the whole list proves both the text and that it was told just once.
    EXPECT_EQ(dialogs.messageTexts(), QStringList({kz::datafiles::kNoActiveBookMessage}));
    EXPECT_TRUE(dialogs.shownWindows.empty());

    // Refreshed once, still hidden: the message loop shows it.
    const kz::shell::TForm1 &w = *program->form;
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.windowTitle().startsWith(u"Kolvanderig-Zentrix V  7.03"_s));
    EXPECT_FALSE(w.Label1->isHidden());
    EXPECT_TRUE(w.Panel1->isHidden());
    EXPECT_EQ(state().DialogOpen, 1);
    EXPECT_EQ(kz::mainWindow(), program->form.get());
    // The start runs the printer settings' file step and the gate, in table
    // order; every window is made by the code that first shows it.
    EXPECT_EQ(program->windows.ran(), QStringList({u"TForm15"_s, u"TPasswort"_s}));
    EXPECT_EQ(dir.read(u"Drucker.drk"_s).size(), 416);
    // The dialogs would be direct children of the main form, so an empty list shows that none has
    // been built yet.
    EXPECT_TRUE(w.findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    EXPECT_EQ(program->windows.find(u"TPagesDlg"_s), nullptr);
}

TEST_F(StartupTest, WhatTheDataStartupCouldNotDoIsToldInOneErrorBeforeAnyWindow)
{
    // One old-format record: month "Januar", year 2001.
    QByteArray oldBook(232, '\0');
    putText(oldBook, 0, u"Januar"_s);
    putInt(oldBook, 208, 2001);
    struct Case
    {
        const char *what;
        // Plain file names; the error text must contain each in quotes, one after the other.
        QStringList failing; // writes that fail; each is named, in this order
    };
    const Case cases[] = {
        {"a book not converted", {u"Alt.Seg"_s}},
        {"two books not converted", {u"Alt.Seg"_s, u"Zweit.Weg"_s}},
        {"version file not written", {u"Version.ver"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case keeps the files converted or left over in one pass out of the
        // next.
        kz::test::TempFolder folder;
        QByteArray version(168, '\0');
        // Version 450 makes the start-up treat the books as old-format and convert them, so there
        // are writes that can fail.
        putInt(version, 16, 450);
        folder.write(u"Version.ver"_s, version);
        folder.write(kz::test::kOptionsFile, optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s, false));
        folder.write(u"Haus.Seg"_s, {});
        for (const QString &file : c.failing)
            if (file.endsWith(u"eg"_s))
                folder.write(file, oldBook);
        QStringList paths;
        // The write hook is given full paths, so the names are turned into paths of this folder.
        for (const QString &file : c.failing)
            paths << folder.file(file);
        kz::recordfile::setWriteFaultHook([paths](const QString &path) { return paths.contains(path); });
        dialogs.messages.clear();

        program = kz::shell::startProgram(folder.path());
        kz::recordfile::setWriteFaultHook(nullptr);
        // One message even where two files failed: the failures are gathered and told together.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const kz::ui::MessageRequest &told = dialogs.messages.front();
        EXPECT_EQ(told.kind, kz::ui::MessageKind::Error);
        qsizetype at = 0;
        for (const QString &file : c.failing) {
            // Each search starts where the previous name was found, so names in the wrong order
            // fail as surely as missing ones.
            at = told.text.indexOf(u'"' + file + u'"', at);
            EXPECT_NE(at, -1) << file.toStdString() << " in " << told.text.toStdString();
        }
        EXPECT_FALSE(program->form->isVisible());

        // Repeats the tear-down between passes: the program is destroyed before the state is reset
        // and before its folder goes out of scope.
        program.reset();
        kz::shell::resetShellState();
        kz::calculation::resetCalculationState();
    }
}

TEST_F(StartupTest, AStartAfterTheFirstWritesNoFile)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    program = kz::shell::startProgram(dir.path());
    ASSERT_TRUE(program->gateOpen);
    // Destroyed and reset to imitate a new process, so the second start knows only what the first
    // left on disk.
    program.reset();
    kz::shell::resetShellState();
    kz::calculation::resetCalculationState();

    // The first start wrote what was missing and what it corrected; the next
    // finds all of it in place and neither writes nor tells anything.
    QStringList tried;
    // Returning true makes every write fail, so an attempt is recorded by name and could also
    // surface as an error message.
    kz::recordfile::setWriteFaultHook([&tried](const QString &path) {
        tried << QFileInfo(path).fileName();
        return true;
    });
    dialogs.messages.clear();
    program = kz::shell::startProgram(dir.path());
    kz::recordfile::setWriteFaultHook(nullptr);
    EXPECT_TRUE(program->gateOpen);
    EXPECT_EQ(tried, QStringList());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StartupTest, WithoutAPasswordTheGateOpensWithoutAsking)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    // Set to 0 beforehand so that the 1 found afterwards must come from this start.
    state().StartupGate = 0;
    program = kz::shell::startProgram(dir.path());
    EXPECT_TRUE(program->gateOpen);
    EXPECT_EQ(state().StartupGate, 1);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.shownWindows.empty());
}

TEST_F(StartupTest, AStoredPasswordAsksAtTheGateAndAClosedGateShowsNoMainWindow)
{
    QByteArray options = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s);
    kz::datafiles::OptionsRecord record;
    // The record takes over the prepared options before the password is set, so the active book
    // and the other fields stay as they were.
    record.assign(options);
    QString password = u"geheim"_s;
    ASSERT_TRUE(kz::datafiles::setAccessPassword(record, password));
    writeOptions(record.bytes());
    program = kz::shell::startProgram(dir.path());
    // The gate asked (and was closed without an entry), nothing else did.
    EXPECT_EQ(dialogs.shownWindows, std::vector<QString>({u"Passwort"_s}));
    // A closed gate still returns a program with its form; the caller has to look at gateOpen
    // before showing anything.
    EXPECT_FALSE(program->gateOpen);
    EXPECT_FALSE(program->form->isVisible());
}

TEST_F(StartupTest, TheStoredStyleIsAppliedAndMaximisesTheWindow)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    // The file holds nothing but the name of the style.
    dir.write(u"Styledat.txt"_s, "Carbon");
    program = kz::shell::startProgram(dir.path());
    EXPECT_EQ(state().ActiveStyleName, u"Carbon"_s);
    EXPECT_TRUE(program->form->windowState() & Qt::WindowMaximized);
}

TEST_F(StartupTest, WithoutStyleFileTheStartStyleStays)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    program = kz::shell::startProgram(dir.path());
    EXPECT_TRUE(state().ActiveStyleName.isEmpty());
    // Maximising depends on a stored style, so without the file the window keeps its normal state.
    EXPECT_FALSE(program->form->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(QApplication::style()->name(), u"fusion"_s);
}

TEST_F(MainWindowTest, TheStartPictureShowsOnlyWhenItCanBeRead)
{
    kz::datafiles::OptionsRecord options;
    // With no picture named there is no splash window at all.
    EXPECT_EQ(kz::shell::showStartPicture(options, dir.path()), nullptr);

    options.setStartPictureFile(u"start.png"_s);
    options.setStartPictureWidth(300);
    options.setStartPictureHeight(200);
    const auto missing = kz::shell::showStartPicture(options, dir.path());
    // A name whose file is missing gives a window that stays hidden, so callers must tell this
    // apart from the null result above.
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->isVisible());

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.file(u"start.png"_s)));
    // Only the name's last part counts: the picture stays in its folder.
    options.setStartPictureFile(u"../elsewhere/start.png"_s);
    const auto shown = kz::shell::showStartPicture(options, dir.path());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    // The size comes from the options, not from the picture, which is only 40 by 30.
    EXPECT_EQ(shown->size(), QSize(300, 200));
    EXPECT_FALSE(shown->Panel1->isHidden());
    EXPECT_EQ(shown->Panel2->text(), u"  Bitte warten... Die Daten werden geladen."_s);
}

} // namespace
