// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog protocol: whatever way a window opened from the main window
// closes, the flag returns and the data screen or the lettering is back.
#include "main_window_fixture.h"

#include <QDialog>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

using kz::DialogMode;
using kz::test::MainWindowTest;

// Opens dialogs through the main form's showDialog() and closes them in each way a user or the
// code can. While a dialog that follows the protocol is open, the DialogOpen flag is 1 and both
// the data screen panel and the two labels are hidden. Once the last one has closed, the flag is 0
// and either the panel or the labels are back, depending on the DataScreenOn option. Modal dialogs
// are closed from inside the onExec hook, modeless ones after showDialog() has returned.
enum class Closing { Accept, Reject, CloseBox, Escape, Delete };

const char *name(Closing way)
{
    switch (way) {
    case Closing::Accept:
        return "accept";
    case Closing::Reject:
        return "reject";
    case Closing::CloseBox:
        return "close box";
    case Closing::Escape:
        return "Escape";
    case Closing::Delete:
        return "delete";
    }
    // Reached just for a value outside the list; the switch has no default, so compilers can warn
    // when a new way is added without a text.
    return "";
}

// After Delete the caller's pointer is dangling, so that way is meant for dialogs made with new
// and must not be used on one on the stack.
void closeBy(QDialog *dialog, Closing way)
{
    switch (way) {
    case Closing::Accept:
        dialog->accept();
        break;
    case Closing::Reject:
        dialog->reject();
        break;
    case Closing::CloseBox:
        dialog->close();
        break;
    case Closing::Escape: {
        // Sent straight to the dialog, so it works without keyboard focus; QDialog answers Escape
        // with reject().
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog, &escape);
        break;
    }
    case Closing::Delete:
        delete dialog;
        break;
    }
}

class DialogProtocolTest : public MainWindowTest
{
protected:
    // The option is set before Dateieneinlesen(), so that the form sets up its view for it. The
    // flag is cleared last, which gives every round of the loops the same start.
    kz::shell::TForm1 &formWithView(int dataScreenOn)
    {
        kz::shell::TForm1 &w = makeForm();
        kz::datafiles::fileHelpers().Options.setDataScreenOn(dataScreenOn);
        w.Dateieneinlesen();
        state().DialogOpen = 0;
        return w;
    }
    void expectHidden(const kz::shell::TForm1 &w, const std::string &at)
    {
        // The same for both option values: neither the panel nor the labels may show. isHidden()
        // looks at the widget's own state, so the form itself need not be on screen.
        EXPECT_EQ(state().DialogOpen, 1) << at;
        EXPECT_TRUE(w.Panel1->isHidden()) << at;
        EXPECT_TRUE(w.Label1->isHidden()) << at;
        EXPECT_TRUE(w.Label2->isHidden()) << at;
    }
    void expectRestored(const kz::shell::TForm1 &w, int dataScreenOn, const std::string &at)
    {
        EXPECT_EQ(state().DialogOpen, 0) << at;
        // With 1 the panel shows and the labels are hidden, with 0 it is the other way round.
        EXPECT_EQ(w.Panel1->isHidden(), dataScreenOn != 1) << at;
        EXPECT_EQ(w.Label1->isHidden(), dataScreenOn != 0) << at;
        EXPECT_EQ(w.Label2->isHidden(), dataScreenOn != 0) << at;
    }
};

TEST_F(DialogProtocolTest, AModalWindowRestoresOnEveryWayOfClosing)
{
    for (int on : {0, 1}) {
        // Delete is left out, because the dialog lives on the stack here.
        for (Closing way : {Closing::Accept, Closing::Reject, Closing::CloseBox, Closing::Escape}) {
            const std::string at = std::string(name(way)) + " / DataScreenOn " + std::to_string(on);
            kz::shell::TForm1 &w = formWithView(on);
            QDialog dialog(&w);
            dialog.setObjectName(u"TTest"_s);
            // Runs in place of exec(), so the hidden view is checked while showDialog() is still
            // waiting. The hook holds references to this round's variables and is therefore set
            // anew in every round.
            dialogs.onExec = [&](QDialog &shown) {
                expectHidden(w, at);
                shown.show();
                closeBy(&shown, way);
                return shown.result();
            };
            const int result = w.showDialog(dialog, DialogMode::Modal);
            // The close box and Escape both end in reject(), so Accept alone gives Accepted.
            EXPECT_EQ(result, way == Closing::Accept ? QDialog::Accepted : QDialog::Rejected) << at;
            EXPECT_FALSE(dialog.isVisible()) << at;
            expectRestored(w, on, at);
        }
    }
    EXPECT_EQ(dialogs.shownWindows.back(), u"TTest"_s);
}

TEST_F(DialogProtocolTest, AModelessWindowRestoresWhenItCloses)
{
    for (int on : {0, 1}) {
        for (Closing way : {Closing::Accept, Closing::Reject, Closing::CloseBox, Closing::Escape, Closing::Delete}) {
            const std::string at = std::string(name(way)) + " / DataScreenOn " + std::to_string(on);
            kz::shell::TForm1 &w = formWithView(on);
            auto *dialog = new QDialog(&w);
            w.showDialog(*dialog, DialogMode::Modeless);
            EXPECT_TRUE(dialog->isVisible()) << at;
            expectHidden(w, at);
            closeBy(dialog, way);
            expectRestored(w, on, at);
            // A closed dialog still exists, so showDialog() must not have it delete itself. Its
            // later deletion is a second end of the same window, and the repeated check makes sure
            // that it is not counted twice.
            if (way != Closing::Delete)
                delete dialog;
            expectRestored(w, on, at);
        }
    }
}

TEST_F(DialogProtocolTest, TheViewReturnsWhenTheLastOfTwoWindowsCloses)
{
    kz::shell::TForm1 &w = formWithView(1);
    QDialog outer(&w);
    QDialog inner(&w);
    w.showDialog(outer, DialogMode::Modeless);
    w.showDialog(inner, DialogMode::Modeless);
    // One of two is closed, so the view must stay away; a plain switch that every closing window
    // resets would fail here.
    inner.reject();
    expectHidden(w, "inner closed");
    outer.accept();
    expectRestored(w, 1, "outer closed");
    // Shown again later, it follows the protocol again.
    w.showDialog(outer, DialogMode::Modeless);
    expectHidden(w, "shown again");
    outer.close();
    expectRestored(w, 1, "closed again");
}

// A window that asks for the view back itself (as the period window does
// when it closes) waits for the others: a preview it opened stays alone.
TEST_F(DialogProtocolTest, AnEarlyRestoreWaitsForTheWindowsStillOpen)
{
    kz::shell::TForm1 &w = formWithView(1);
    QDialog preview(&w);
    w.showDialog(preview, DialogMode::Modeless);
    // With the preview still open this call must change nothing; closing the preview then brings
    // the view back without another call.
    w.restoreView();
    expectHidden(w, "preview open");
    preview.close();
    expectRestored(w, 1, "preview closed");
}

TEST_F(DialogProtocolTest, TheOtherModesLeaveFlagAndViewAlone)
{
    kz::shell::TForm1 &w = formWithView(1);
    QDialog dialog(&w);
    dialogs.onExec = [](QDialog &shown) {
        shown.show();
        shown.accept();
        return shown.result();
    };
    // Returns the dialog's result like the plain modal mode. The helper's name is misleading here,
    // as nothing was hidden: it just confirms that flag and view are as before.
    EXPECT_EQ(w.showDialog(dialog, DialogMode::ModalKeepView), QDialog::Accepted);
    expectRestored(w, 1, "modal keeping the view");

    w.showDialog(dialog, DialogMode::ModelessNoFlag);
    EXPECT_TRUE(dialog.isVisible());
    // Checked once while the dialog is open and again after it closed, since a close that counts
    // down without having counted up would also be wrong.
    expectRestored(w, 1, "modeless without flag");
    dialog.close();
    expectRestored(w, 1, "modeless without flag closed");
}

} // namespace
