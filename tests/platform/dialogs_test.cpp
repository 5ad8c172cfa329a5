// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_dialogs.h"

#include <QDialog>
#include <gtest/gtest.h>

using namespace kz::ui;

namespace {

// Drives the free dialog functions while a ScriptedDialogs object stands in for the real seam.
// Constructing it installs it and destroying it puts the previous one back, so each test only
// needs a local variable. Calls are recorded in order and answered from queues; an empty queue
// gives the first button for a message and a cancel for a file dialog. The last test covers the
// translation of pipe filters to Qt's form.
TEST(ScriptedDialogs, RecordsEveryMessageWithKindTitleAndText)
{
    ScriptedDialogs script;
    information(QStringLiteral("Daten gespeichert"));
    warning(QStringLiteral("Kein Buch gewählt"), QStringLiteral("Achtung"));
    error(QStringLiteral("Datei fehlt"));
    errorCancel(QStringLiteral(" Zum speichern \n"));

    ASSERT_EQ(script.messages.size(), 4u);
    EXPECT_EQ(script.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(script.messages[0].title, QString());
    EXPECT_EQ(script.messages[1].kind, MessageKind::Warning);
    EXPECT_EQ(script.messages[1].title, QStringLiteral("Achtung"));
    EXPECT_EQ(script.messages[2].kind, MessageKind::Error);
    EXPECT_EQ(script.messages[3].kind, MessageKind::ErrorCancel);
    EXPECT_EQ(script.messageTexts(),
              (QStringList{QStringLiteral("Daten gespeichert"), QStringLiteral("Kein Buch gewählt"),
                           QStringLiteral("Datei fehlt"), QStringLiteral(" Zum speichern \n")}));
}

TEST(ScriptedDialogs, AnswersFromTheQueueThenWithTheFirstButton)
{
    ScriptedDialogs script;
    // Answers are taken from the front, one per question. No and Abort both become false.
    script.answers = {Answer::No, Answer::Abort};
    EXPECT_FALSE(confirmYesNo(QStringLiteral("Löschen?")));
    EXPECT_FALSE(confirmYesAbort(QStringLiteral("Überschreiben?")));
    // The queue is empty now: the first button answers.
    EXPECT_TRUE(confirmYesNo(QStringLiteral("Löschen?")));
    EXPECT_TRUE(confirmYesAbort(QStringLiteral("Überschreiben?")));
    // Asked of the seam itself, so that the plain Answer can be checked. The first button of
    // ErrorCancel is Cancel, so an unanswered one counts as cancelled.
    EXPECT_EQ(dialogs().message({MessageKind::Information, {}, QStringLiteral("x")}, nullptr), Answer::Ok);
    EXPECT_EQ(dialogs().message({MessageKind::ErrorCancel, {}, QStringLiteral("x")}, nullptr), Answer::Cancel);
    EXPECT_EQ(script.messages.size(), 6u);
    EXPECT_EQ(script.messages[0].kind, MessageKind::ConfirmYesNo);
    EXPECT_EQ(script.messages[1].kind, MessageKind::ConfirmYesAbort);
}

TEST(ScriptedDialogs, FileDialogsTakeQueuedPathsAndCancelWhenEmpty)
{
    ScriptedDialogs script;
    // One path for three dialogs: the save dialog takes it and the other two find the queue empty.
    script.files = {QStringLiteral("/daten/export.csv")};
    const QString filter = QStringLiteral("CSV-Dateien (*.csv)|*.CSV");
    EXPECT_EQ(saveFile(QStringLiteral("Export"), QStringLiteral("/daten"), filter),
              QStringLiteral("/daten/export.csv"));
    // An empty string is how a cancelled file dialog reports itself.
    EXPECT_EQ(openFile(QStringLiteral("Import"), QStringLiteral("/daten"), filter), QString());
    EXPECT_EQ(chooseFolder(QStringLiteral("Ordner"), QStringLiteral("/")), QString());

    // Cancelled dialogs are recorded as well.
    ASSERT_EQ(script.fileRequests.size(), 3u);
    EXPECT_EQ(script.fileRequests[0].kind, FileDialogKind::Save);
    EXPECT_EQ(script.fileRequests[0].caption, QStringLiteral("Export"));
    EXPECT_EQ(script.fileRequests[0].folder, QStringLiteral("/daten"));
    EXPECT_EQ(script.fileRequests[0].filter, filter);
    EXPECT_EQ(script.fileRequests[1].kind, FileDialogKind::Open);
    EXPECT_EQ(script.fileRequests[2].kind, FileDialogKind::Folder);
}

TEST(ScriptedDialogs, ModalWindowsAreRecordedNotShown)
{
    ScriptedDialogs script;
    QDialog named;
    named.setObjectName(QStringLiteral("TDisplay"));
    QDialog plain;
    // Without a hook the result is 0, the value of QDialog::Rejected.
    EXPECT_EQ(execModal(named), 0);
    // Once set, the hook decides the result. The 7 would show that it was handed the named window
    // instead of the plain one.
    script.onExec = [](QDialog &d) { return d.objectName().isEmpty() ? int(QDialog::Accepted) : 7; };
    EXPECT_EQ(execModal(plain), int(QDialog::Accepted));
    // A window is listed under its object name or, if it has none, under its class name.
    EXPECT_EQ(script.shownWindows, (std::vector<QString>{QStringLiteral("TDisplay"), QStringLiteral("QDialog")}));
}

TEST(ScriptedDialogs, NestedScriptsRestoreThePreviousSeam)
{
    Dialogs *const real = &dialogs();
    {
        ScriptedDialogs outer;
        {
            ScriptedDialogs inner;
            // Only the innermost script sees this message; the outer list below must stay without
            // it.
            information(QStringLiteral("innen"));
            EXPECT_EQ(inner.messages.size(), 1u);
        }
        information(QStringLiteral("außen"));
        EXPECT_EQ(outer.messageTexts(), QStringList{QStringLiteral("außen")});
    }
    // Compared by address: the very same object must be back, not another of its kind.
    EXPECT_EQ(&dialogs(), real);
}

TEST(DialogFilters, PipeFiltersBecomeQtFilters)
{
    // A filter is a row of description and mask pairs. A description that already shows its mask
    // in brackets is kept and the mask dropped, so "*.CSV" vanishes in the first case; otherwise
    // the mask is added in brackets with blanks for semicolons. Pairs are joined by two
    // semicolons.
    const std::pair<const char *, const char *> cases[] = {
        {"CSV-Dateien (*.csv)|*.CSV", "CSV-Dateien (*.csv)"},
        {"Textdateien|*.txt;*.TXT", "Textdateien (*.txt *.TXT)"},
        {"Bilder (*.bmp)|*.bmp|Alle Dateien (*.*)|*.*", "Bilder (*.bmp);;Alle Dateien (*.*)"},
        {"Alle (*)", "Alle (*)"},
        {"", ""},
    };
    for (const auto &[pipe, qt] : cases)
        EXPECT_EQ(qtFilter(QString::fromUtf8(pipe)), QString::fromUtf8(qt)) << pipe;
}

} // namespace
