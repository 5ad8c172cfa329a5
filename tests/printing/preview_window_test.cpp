// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_dialogs.h"
#include "platform/main_window_link.h"
#include "platform/widgets/toggle_switch.h"
#include "printing/windows/page_view.h"
#include "printing/windows/preview_window.h"
#include "printing_test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kz::printing;

namespace {

// Stands in for the main window: counts what a closing preview asks of it.
class FakeMainWindow : public kz::MainWindowLink
{
public:
    // Registers itself as the global main window link, so a test declares it before it opens a
    // preview.
    FakeMainWindow() { kz::setMainWindow(this); }
    // The link is cleared before the members go. A preview still parented to the widget is then
    // deleted as its child, at a time when no link is set any more.
    ~FakeMainWindow() override { kz::setMainWindow(nullptr); }

    void Dateieneinlesen() override { ++refreshes; }
    void opt_speichern() override {}
    // Shows the dialog without running an event loop and returns at once, so the test goes on
    // while the window is open and can check the recorded mode.
    int showDialog(QDialog &dialog, kz::DialogMode mode) override
    {
        modes.push_back(mode);
        dialog.show();
        return 0;
    }
    void restoreView() override { ++restores; }
    // The preview takes this widget as its parent.
    QWidget *widget() override { return &main; }

    int refreshes = 0;
    int restores = 0;
    std::vector<kz::DialogMode> modes;
    QWidget main;
};

void drawPages(PageDocument &doc, int count)
{
    // The title is what showPreview() later puts on the window in place of "Drucken".
    doc.setTitle(QStringLiteral("Kolvanderigbuch berechnen"));
    for (int i = 1; i <= count; ++i) {
        // The number is written one-based, so page index 1 carries "Seite 2", which the PDF text
        // check searches for.
        doc.BeginPage().TextOut(100, 100, QStringLiteral("Seite %1").arg(i));
        doc.EndPage();
    }
}

void processDeletes()
{
    // A window that goes through deleteLater() is destroyed only when its DeferredDelete event is
    // delivered. No event loop runs in these tests, so the events are sent by hand, with nullptr
    // meaning for all receivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class PreviewWindow : public kz::test::PrintingTest
{
protected:
    void TearDown() override
    {
        // GoogleTest calls TearDown() even when an ASSERT has ended the test early, so a preview
        // left current is closed here. Its pending deletion is carried out before the base fixture
        // is torn down.
        closeCurrentPreview();
        processDeletes();
        kz::test::PrintingTest::TearDown();
    }
    // Answers file dialogs from its files list and keeps the requests and messages for checking.
    // Being a fixture member, it starts empty for each test.
    kz::ui::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(PreviewWindow, ANewPreviewBecomesCurrentAndShowsItsPrintout)
{
    FakeMainWindow main;
    TForm14 &preview = newPreview();
    EXPECT_EQ(Form14(), &preview);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Drucken"));
    EXPECT_EQ(preview.parentWidget(), &main.main);
    drawPages(preview.pages(), 3);
    showPreview(preview);

    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Kolvanderigbuch berechnen"));
    EXPECT_TRUE(preview.isVisible());
    EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
    // Fatal on purpose, because the next line indexes the list.
    ASSERT_EQ(main.modes.size(), 1u);
    EXPECT_EQ(main.modes[0], kz::DialogMode::Modeless);
    EXPECT_FALSE(preview.isModal());
    EXPECT_EQ(preview.PageLabel->text(), QStringLiteral("Seite 1 von 3"));
    EXPECT_EQ(preview.ToggleSwitch1->Caption(), QStringLiteral("Hoch"));

    // A second print command leaves the first window open but not current.
    TForm14 &second = newPreview();
    EXPECT_EQ(Form14(), &second);
    EXPECT_TRUE(preview.isVisible());
    // Closing the current window sets Form14() to null. It does not fall back to the older
    // preview, although that one is still visible.
    second.close();
    processDeletes();
    EXPECT_EQ(Form14(), nullptr);
    // Form14() no longer leads to this window, so it is closed through its reference.
    preview.close();
}

TEST_F(PreviewWindow, BeendenLeavesThePreviewAndRefreshesTheMainWindow)
{
    FakeMainWindow main;
    // Set to 1 first, so that the 0 expected after closing can only come from the closing itself.
    printingState().LayoutPreviewOpen = 1;
    TForm14 &preview = newPreview();
    // The reference dangles once the window is deleted. The QPointer turns null at that moment and
    // can still be asked.
    QPointer<TForm14> watched(&preview);
    showPreview(preview);
    preview.Button3->click();
    processDeletes();
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(Form14(), nullptr);
    EXPECT_EQ(printingState().LayoutPreviewOpen, 0);
    EXPECT_EQ(main.restores, 1);
    EXPECT_EQ(main.refreshes, 1);

    // The close box does the same.
    printingState().LayoutPreviewOpen = 1;
    TForm14 &other = newPreview();
    showPreview(other);
    other.close();
    processDeletes();
    EXPECT_EQ(Form14(), nullptr);
    EXPECT_EQ(printingState().LayoutPreviewOpen, 0);
    // The counter runs on over both windows: one refresh from Button3, one from close().
    EXPECT_EQ(main.refreshes, 2);
}

TEST_F(PreviewWindow, PageButtonsSwapInPlaceAndSwitchTheView)
{
    // Lives on the stack and is shown directly, without newPreview() or showPreview(), so no fake
    // main window is needed.
    TForm14 preview;
    drawPages(preview.pages(), 3);
    preview.resize(1400, 900);
    preview.show();
    EXPECT_TRUE(preview.Button1->isVisible());
    EXPECT_FALSE(preview.Button4->isVisible());
    EXPECT_EQ(preview.Button1->text(), QStringLiteral("Mehr Seiten"));
    // Both buttons occupy one spot and exactly one of them is visible, so a click seems to change
    // the button's text.
    EXPECT_EQ(preview.Button1->pos(), preview.Button4->pos());

    // The print group around the middle of the panel.
    const int m = preview.Panel1->width() / 2;
    const int w = preview.Button2->width();
    // With a panel 1400 wide and buttons 150 wide, m is 700 and the four x values are 385, 540,
    // 695 and 850. Buttons of equal width thus stand 5 pixels apart, whatever that width is.
    EXPECT_EQ(preview.Button1->x(), m - 2 * w - 15);
    EXPECT_EQ(preview.Button2->x(), m - w - 10);
    EXPECT_EQ(preview.Button3->x(), m - 5);
    EXPECT_EQ(preview.Button8->x(), m + w);
    EXPECT_EQ(preview.Button8->text(), QStringLiteral("PDF erstellen"));

    preview.Button1->click();
    EXPECT_FALSE(preview.Button1->isVisible());
    EXPECT_TRUE(preview.Button4->isVisible());
    EXPECT_EQ(preview.Button4->text(), QStringLiteral("1 Seite"));
    EXPECT_EQ(preview.NicePreview1->fit(), PageView::Fit::TwoPage);
    EXPECT_EQ(preview.NicePreview1->columns(), 2);
    // Two pages stand side by side.
    EXPECT_DOUBLE_EQ(preview.NicePreview1->pageRect(0).top(), preview.NicePreview1->pageRect(1).top());
    EXPECT_LT(preview.NicePreview1->pageRect(0).right(), preview.NicePreview1->pageRect(1).left());

    preview.Button4->click();
    EXPECT_TRUE(preview.Button1->isVisible());
    EXPECT_FALSE(preview.Button4->isVisible());
    EXPECT_EQ(preview.NicePreview1->fit(), PageView::Fit::ActualSize);
    EXPECT_EQ(preview.Button1->pos(), preview.Button4->pos());
}

TEST_F(PreviewWindow, ToolBarNavigatesZoomsAndFitsTheWidth)
{
    TForm14 preview;
    drawPages(preview.pages(), 3);
    preview.resize(1200, 900);
    preview.show();
    // Kept for the last check, after all tool bar actions have run.
    const QPoint printAt = preview.Button2->pos();

    preview.NextPageAction->trigger();
    // currentPage() counts from zero while the label counts from one.
    EXPECT_EQ(preview.NicePreview1->currentPage(), 1);
    EXPECT_EQ(preview.PageLabel->text(), QStringLiteral("Seite 2 von 3"));
    preview.LastPageAction->trigger();
    EXPECT_EQ(preview.PageLabel->text(), QStringLiteral("Seite 3 von 3"));
    EXPECT_FALSE(preview.NextPageAction->isEnabled());
    preview.FirstPageAction->trigger();
    EXPECT_EQ(preview.PageLabel->text(), QStringLiteral("Seite 1 von 3"));
    EXPECT_FALSE(preview.PreviousPageAction->isEnabled());

    // Read from the view instead of written as a number, so the zoom checks compare only ratios.
    const double actual = preview.NicePreview1->scale();
    preview.ZoomInAction->trigger();
    EXPECT_NEAR(preview.NicePreview1->scale(), actual * 1.25, 1e-9);
    EXPECT_EQ(preview.ZoomLabel->text(), QStringLiteral("125 %"));
    preview.ZoomOutAction->trigger();
    // Two steps out from 125 % pass through 100 % and end at 1 / 1.25, which is 80 % of the
    // starting scale.
    preview.ZoomOutAction->trigger();
    EXPECT_NEAR(preview.NicePreview1->scale(), actual / 1.25, 1e-9);

    preview.FitWidthAction->trigger();
    const QRectF sheet = preview.NicePreview1->pageRect(0);
    // Fitting leaves 32 pixels of the viewport's width free, within one pixel. A viewport 1182
    // wide gives a sheet about 1150 wide, and the ratio below then makes it about 1488 high.
    EXPECT_NEAR(sheet.width(), preview.NicePreview1->viewport()->width() - 32, 1.0);
    EXPECT_NEAR(sheet.height() / sheet.width(), 1056.0 / 816.0, 1e-9);

    preview.DragAction->trigger();
    EXPECT_FALSE(preview.NicePreview1->dragEnabled());
    // The tool bar moves none of the window's buttons.
    EXPECT_EQ(preview.Button2->pos(), printAt);
}

TEST_F(PreviewWindow, PrintAndPdfButtonsWriteThePages)
{
    // Must be set before the PDF button is clicked, as the file dialog is expected to open in this
    // folder.
    kz::datafiles::fileHelpers().DataFolder = dir.path();
    TForm14 preview;
    drawPages(preview.pages(), 2);

    // Queued before the click, which asks for the name straight away. It has no extension, and the
    // file is expected with ".pdf" added.
    dialogs.files.push_back(dir.file(QStringLiteral("Ausdruck")));
    preview.Button8->click();
    EXPECT_EQ(kz::test::pdfPageCount(dir.file(QStringLiteral("Ausdruck.pdf"))), 2);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].folder, dir.path());

    // "Drucken" with "Quer" turns the printer's sheet.
    preview.printer().setOutputFormat(QPrinter::PdfFormat);
    // Sends the print job to a PDF file, so the print button works without a real printer and its
    // pages can be counted.
    preview.printer().setOutputFileName(dir.file(QStringLiteral("Drucker.pdf")));
    preview.ToggleSwitch1->setState(kz::widgets::TToggleSwitch::SwitchState::On);
    EXPECT_EQ(preview.ToggleSwitch1->Caption(), QStringLiteral("Quer"));
    preview.Button2->click();
    EXPECT_EQ(kz::test::pdfPageCount(dir.file(QStringLiteral("Drucker.pdf"))), 2);
    // Checked after the click, since printing is what must carry the switch's setting over to the
    // printer.
    EXPECT_EQ(preview.printer().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(kz::test::pdfText(dir.file(QStringLiteral("Drucker.pdf"))).contains(QStringLiteral("Seite 2")));
    // Nothing has been reported up to here, so the single message expected below belongs to the
    // failing job.
    EXPECT_TRUE(dialogs.messages.empty());

    // A printer that cannot start is told to the user.
    preview.printer().setOutputFileName(dir.file(QStringLiteral("fehlt/Drucker.pdf")));
    // The folder "fehlt" was not created, so the output file cannot be opened.
    preview.Button2->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Druckauftrag")));
}

TEST_F(PreviewWindow, SpaltenKonfigurierenWaitsForALayoutEditor)
{
    {
        TForm14 preview;
        EXPECT_EQ(preview.Button7->text(), QStringLiteral("Spalten konfigurieren"));
        // Neither a layout kind nor an editor hook has been set by this test yet.
        EXPECT_FALSE(preview.Button7->isEnabled());
    }

    struct Case
    {
        bool editorClearsFlag;
        std::int32_t kindAfter;
    };
    // Closed by "Beenden" or by its close box, the editor opens again.
    for (const Case c : {Case{true, 1}, Case{false, 1}}) {
        // Drops the flags of the previous round, so each case starts alike.
        resetPrintingState();
        printingState().PreviewLayoutKind = 1;
        // The value -1 stands for a hook that was never called, which 0 could not show.
        std::int32_t seenKind = -1;
        std::int32_t seenLive = -1;
        // Plays the layout editor. It runs inside the click, so the captured locals are filled
        // when click() returns, and LayoutRerender must already be 1 when it starts.
        setLayoutEditorHook([&](std::int32_t kind) {
            seenKind = kind;
            seenLive = printingState().LiveLayoutPreview;
            EXPECT_EQ(printingState().LayoutRerender, 1);
            if (c.editorClearsFlag)
                printingState().LayoutRerender = 0; // the book editor's "Beenden"
        });
        TForm14 preview;
        // Kind and hook were set before the window was built, and the button is then enabled from
        // the start.
        ASSERT_TRUE(preview.Button7->isEnabled());
        preview.Button7->click();
        EXPECT_EQ(seenKind, 1);
        EXPECT_EQ(seenLive, 1);
        // The flag is 1 only while the editor runs: the hook saw 1, and afterwards it is back to
        // 0.
        EXPECT_EQ(printingState().LiveLayoutPreview, 0);
        EXPECT_EQ(printingState().PreviewLayoutKind, c.kindAfter);
    }
}
