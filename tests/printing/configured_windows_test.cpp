// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/caption_record.h"
#include "captions/captions_state.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/book_record.h"
#include "platform/clock.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/german_format.h"
#include "platform/widgets/toggle_switch.h"
#include "printing/configured_printout.h"
#include "printing/windows/configured_commands.h"
#include "printing/windows/layout_editors.h"
#include "printing/windows/page_view.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/print_output.h"
#include "printing/windows/printer_settings_window.h"
#include "printing_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace kz::printing;
using kz::widgets::TToggleSwitch;

namespace {

// Runs the preview and the layout editors without a user. Scripted dialogs stand in for modal
// runs, so a click that opens an editor returns after the test's steps. Current preview, layouts,
// clock and captions are process-wide and are put back between tests.
class ConfiguredWindows : public kz::test::PrintingTest
{
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        kz::captions::resetCaptionsState();
        kz::clock::setToday(QDate(2024, 3, 9));
        registerConfiguredPrintouts();
    }
    // The windows go first, while the state they were drawn from still exists; the shared state is
    // reset after them and the base comes last.
    void TearDown() override
    {
        closeCurrentPreview();
        // Objects given to `deleteLater` are normally destroyed by the event loop, and none is
        // running here. Sending the deferred deletions by hand destroys them within this test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The water test installs functions that refer to its local variables. Replacing them with
        // an empty link keeps later tests from calling into a stack frame that is gone.
        setWaterOptionsLink({});
        kz::clock::setToday(QDate());
        kz::captions::resetCaptionsState();
        PrintingTest::TearDown();
    }
    // Writes a book with the first `months` months of 2023 and no captions file. The readings rise
    // by 10 a month, so a value identifies its row: February has 1020 and prints as "1.020,00".
    void book(const QString &extension, int months)
    {
        kz::datafiles::setActiveBook(QStringLiteral("Haus"), extension);
        QByteArray bytes;
        for (int m = 1; m <= months; ++m) {
            kz::datafiles::BookRecord r;
            r.setMonthName(kz::de::monthName(m));
            r.setYear(2023);
            r.setInitialReading(-1);
            r.setReading(1000 + 10 * m);
            bytes += r.bytes();
        }
        dir.write(QStringLiteral("Haus") + extension, bytes);
    }
    // The editor the next modal run shows gets `steps`; the run returns at once.
    void onEditor(std::function<void(LayoutEditorBase &)> steps)
    {
        // The steps are copied into the handler because it runs later, after `onEditor` has
        // returned. What the steps themselves capture by reference must still exist when the
        // editor opens.
        dialogs.onExec = [this, steps](QDialog &shown) {
            // Counted before the cast, so any dialog that is run counts, not just a layout editor.
            // A stray dialog therefore shows up as a wrong number of runs.
            ++editorRuns;
            if (auto *editor = qobject_cast<LayoutEditorBase *>(&shown))
                steps(*editor);
            // 0 is the value of `QDialog::Rejected`, so the caller sees the same result as after
            // the close box.
            return 0;
        };
    }
    // "Grundeinst." resets just the parts whose switch is on. With both off it sets nothing, so
    // tests that want the full defaults call this before they click `Button4`.
    static void bothSwitchesOn(LayoutEditorBase &e)
    {
        e.ToggleSwitch1->setState(TToggleSwitch::SwitchState::On);
        e.ToggleSwitch2->setState(TToggleSwitch::SwitchState::On);
    }
    // `setText` does not emit `editingFinished`, which a line edit sends on Enter or when it loses
    // the focus. The signal is emitted by hand so that the editor takes the value over.
    static void typeOffset(QLineEdit *field, const QString &text)
    {
        field->setText(text);
        emit field->editingFinished();
    }
    // Returns -1 when the text is not on the page, so one comparison can check for absence as well
    // as for a position.
    static int xOf(const Page &page, const QString &text)
    {
        const TextOp *t = page.findText(text);
        return t ? t->at.x() : -1;
    }

    kz::ui::ScriptedDialogs dialogs;
    // Adds up over the whole test and is not reset by `onEditor`, so an expected 2 can mean one
    // run under each of two handlers.
    int editorRuns = 0;
};

// The editor works on the layout that the open preview draws from. A reset fills the editor's
// fields without drawing, while a typed offset is drawn at once, together with the columns that
// the reset has set.
TEST_F(ConfiguredWindows, TheColumnButtonResetsAndMovesAColumnLive)
{
    book(QStringLiteral(".Seg"), 3);
    // A layout file of an older install, without columns.
    dir.write(QStringLiteral("Strom.Ksd"), PrintLayoutRecord().bytes());
    printConfiguredBook();
    ASSERT_NE(Form14(), nullptr);
    TForm14 &preview = *Form14();
    EXPECT_TRUE(preview.Button7->isEnabled());
    EXPECT_EQ(preview.pages().pageCount(), 1);
    EXPECT_EQ(xOf(preview.pages().page(0), QStringLiteral("Januar")), -1); // no columns yet

    // Set from within the editor steps and checked after the click. If the steps never ran, it
    // would still be -1 and the check would fail.
    int januaryX = -1;
    onEditor([&](LayoutEditorBase &e) {
        bothSwitchesOn(e);
        e.Button4->click();
        // The reset is not drawn: the preview keeps its empty columns.
        EXPECT_EQ(xOf(Form14()->pages().page(0), QStringLiteral("Januar")), -1);
        EXPECT_EQ(e.C[0]->currentText(), QStringLiteral("Monat"));
        EXPECT_EQ(e.Offsets[0]->text(), QStringLiteral("3"));
        // This one change brings the reset columns onto the page too: "Januar" was missing before
        // and now stands at 46.
        typeOffset(e.Offsets[0], QStringLiteral("40"));
        januaryX = xOf(Form14()->pages().page(0), QStringLiteral("Januar"));
    });
    preview.Button7->click();
    EXPECT_EQ(editorRuns, 1);
    // Row origin 6 plus the new offset and the block's left margin (0).
    EXPECT_EQ(januaryX, 6 + 40);
    EXPECT_EQ(layoutState().BookLayout.dataOffset(1), 40);

    // Closed by its close box, the editor opens again.
    onEditor([](LayoutEditorBase &) {});
    // A second click has to run an editor again, although the first one was left without any of
    // its own buttons.
    preview.Button7->click();
    EXPECT_EQ(editorRuns, 2);
}

// Saving redraws the current preview if it shows the configured printout. With a different preview
// current, the layout is still edited but that window stays untouched.
TEST_F(ConfiguredWindows, SpeichernRedrawsOnlyAnOpenConfiguredPreview)
{
    book(QStringLiteral(".Seg"), 2);
    onEditor([](LayoutEditorBase &e) {
        bothSwitchesOn(e);
        e.Button4->click();
        e.Button1->click();
    });
    // From the menu with the configured preview current: "Speichern" draws it.
    printConfiguredBook();
    // The editor is opened from the menu command here and not from the preview's button, so it has
    // to find the current preview by itself.
    configureBookLayout();
    EXPECT_NE(Form14()->pages().page(0).findText(QStringLiteral("Januar")), nullptr);
    // Another printout's preview is never drawn into.
    TForm14 &other = newPreview();
    configureBookLayout();
    // Two runs prove that the second editor really opened and saved. Without this check the empty
    // preview below could simply mean that nothing had happened.
    EXPECT_EQ(editorRuns, 2);
    EXPECT_TRUE(other.pages().isEmpty());
}

// Qt blocks input to other windows while an application-modal window is shown. The settings opened
// from such an editor have to be modal themselves, or they would be visible but unusable.
TEST_F(ConfiguredWindows, ThePrinterSettingsTakeInputAboveAModalEditor)
{
    Tk_druck editor;
    // The editor is shown and not run with `exec`, which keeps it modal while the test goes on.
    // The assertion below makes sure that Qt really regards it as the active modal window.
    editor.setWindowModality(Qt::ApplicationModal);
    editor.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &editor);
    editor.Button5->click();
    TForm15 &settings = printerSettingsWindow();
    EXPECT_TRUE(settings.isVisible());
    EXPECT_EQ(settings.windowModality(), Qt::ApplicationModal);
    // Both windows are hidden before the settings are opened again. Qt applies a changed modality
    // when a window is shown, and the editor must no longer count as active modal window.
    settings.hide();
    editor.hide();
    // Opened with no modal window running, it is an ordinary window again.
    settings.openWindow();
    EXPECT_EQ(settings.windowModality(), Qt::NonModal);
    // The window is a heap object reached through a reference, and the test destroys it itself;
    // `settings` must not be used after this.
    delete &settings;
}

// The two hooks differ in how they use their argument. The one for the book draws into the preview
// it is given, while the one for the general costs accepts null and makes its own window current.
TEST_F(ConfiguredWindows, SavedPrinterSettingsRedrawBothKindsAgain)
{
    book(QStringLiteral(".Seg"), 2);
    printConfiguredBook();
    EXPECT_EQ(printingState().PrintKind, PrintConfiguredBook);
    // The new window starts empty, so the one page it has afterwards can come from nothing but the
    // hook.
    TForm14 &fresh = newPreview();
    ASSERT_NE(redrawHook(PrintConfiguredBook), nullptr);
    (*redrawHook(PrintConfiguredBook))(&fresh);
    EXPECT_EQ(fresh.pages().pageCount(), 1);
    EXPECT_EQ(fresh.pages().Title(), kConfiguredPrintoutTitle);
    EXPECT_TRUE(fresh.Button7->isEnabled());

    // The general costs build and show their own window.
    closeCurrentPreview();
    ASSERT_NE(redrawHook(PrintGeneralCosts), nullptr);
    (*redrawHook(PrintGeneralCosts))(nullptr);
    ASSERT_NE(Form14(), nullptr);
    EXPECT_EQ(Form14()->pages().Title(), kGeneralCostsTitle);
    EXPECT_EQ(printingState().PrintKind, PrintGeneralCosts);
    EXPECT_EQ(printingState().PreviewLayoutKind, 2);
}

// The row numbers serve as handles for the keyboard. From row 2, Down goes to that row's field
// choice and Up to the data offset of row 1. Row 1 has nothing above it, so Up leaves the focus
// where it is.
TEST_F(ConfiguredWindows, ArrowKeysOnARowNumberMoveThroughTheRows)
{
    Tk_druck editor;
    editor.show();
    editor.activateWindow();
    // `sendEvent` delivers at once and does not take ownership, so the event may live on the stack
    // and the focus can be checked right after the call.
    const auto press = [](QWidget *w, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    };
    editor.N[1]->setFocus();
    press(editor.N[1], Qt::Key_Down);
    EXPECT_EQ(editor.focusWidget(), editor.C[1]);
    editor.N[1]->setFocus();
    press(editor.N[1], Qt::Key_Up);
    EXPECT_EQ(editor.focusWidget(), editor.Offsets[0]);
    editor.N[0]->setFocus();
    press(editor.N[0], Qt::Key_Up); // row 1: Down only
    EXPECT_EQ(editor.focusWidget(), editor.N[0]);
    // Typing changes no row number.
    press(editor.N[0], Qt::Key_7);
    EXPECT_EQ(editor.N[0]->text(), QStringLiteral("1"));
}

// A text that is not a whole number is answered with one message, and the field goes back to its
// last valid value. A lone minus sign and an empty field are tried because both are common halfway
// states of typing.
TEST_F(ConfiguredWindows, AnOffsetThatIsNoNumberIsToldAndKept)
{
    book(QStringLiteral(".Seg"), 1);
    for (const QString &typed : {QStringLiteral("-"), QString()}) {
        // The messages of the first round are removed so that exactly one is expected in each
        // round.
        dialogs.messages.clear();
        onEditor([&](LayoutEditorBase &e) {
            // A valid 25 goes in first, so that there is a known value to return to. `Headers[1]`
            // is the second row, hence `headerOffset(2)` in the layout, which counts from 1.
            typeOffset(e.Headers[1], QStringLiteral("25"));
            typeOffset(e.Headers[1], typed);
            EXPECT_EQ(e.Headers[1]->text(), QStringLiteral("25"));
        });
        configureBookLayout();
        ASSERT_EQ(dialogs.messageTexts().size(), 1);
        EXPECT_TRUE(dialogs.messageTexts()[0].contains(QStringLiteral("ganze Zahl")));
        EXPECT_EQ(layoutState().BookLayout.headerOffset(2), 25);
    }
}

// One stored value has to reach the switch, its caption, the page view, the PDF and the editor's
// radio buttons. The layout file is written before each print, because printing takes the
// orientation from there.
TEST_F(ConfiguredWindows, ThePreviewSwitchStartsAtTheLayoutsOrientation)
{
    book(QStringLiteral(".Geg"), 1);
    for (std::int32_t orientation : {1, 0}) {
        PrintLayoutRecord stored;
        stored.setOrientation(orientation);
        dir.write(QStringLiteral("Gas.Ksd"), stored.bytes());
        printConfiguredBook();
        EXPECT_EQ(Form14()->ToggleSwitch1->IsOn(), orientation == 1);
        EXPECT_EQ(Form14()->ToggleSwitch1->Caption(), orientation == 1 ? QStringLiteral("Quer") : QStringLiteral("Hoch"));
        // The preview shows the sheet as it lies.
        const QRectF sheet = Form14()->NicePreview1->pageRect(0);
        EXPECT_EQ(sheet.width() > sheet.height(), orientation == 1);
        // "PDF erstellen" writes the sheet the layout lies on.
        const QString pdf = dir.path() + QStringLiteral("gas.pdf");
        ASSERT_TRUE(writePdf(Form14()->pages(), pdf));
        // The size text is split at blanks, with the width in part 0 and the height in part 2. The
        // assertion on three parts protects these two accesses. A sheet is landscape when the
        // first number is the larger one.
        const QStringList size = kz::test::pdfPageSize(pdf).split(u' ');
        ASSERT_GE(size.size(), 3) << kz::test::pdfPageSize(pdf).toStdString();
        EXPECT_EQ(size[0].toDouble() > size[2].toDouble(), orientation == 1) << size.join(u' ').toStdString();
    }
    // Every editor shows the stored orientation; "Grundeinst." says in its
    // status line what it set.
    onEditor([](LayoutEditorBase &e) {
        EXPECT_TRUE(e.RadioButton2->isChecked());
        EXPECT_FALSE(e.RadioButton1->isChecked());
        EXPECT_TRUE(e.StatusLine->text().isEmpty());
        e.Button4->click();
        EXPECT_EQ(e.StatusLine->text(),
                  QStringLiteral("Grundeinstellung: nichts gesetzt. Schalten Sie \"Felder\" und/oder \"Abstände\" ein."));
        e.ToggleSwitch2->setState(TToggleSwitch::SwitchState::On);
        e.Button4->click();
        EXPECT_EQ(e.StatusLine->text(),
                  QStringLiteral("Grundeinstellung: Felder gesetzt, Abstände unverändert; \"Speichern\" übernimmt sie."));
    });
    configureBookLayout();
    EXPECT_EQ(editorRuns, 1);
}

// The check looks at the third column. If it is empty, the user is asked and the editor runs
// before the first page is drawn, so the page already shows the columns chosen there.
TEST_F(ConfiguredWindows, APhotovoltaicLayoutWithoutAThirdColumnAsksOnceBeforeDrawing)
{
    book(QStringLiteral(".Veg"), 2);
    // A layout file of an older install, without columns.
    dir.write(QStringLiteral("Photovoltaik.Ksd"), PrintLayoutRecord().bytes());
    // Installed before printing, since the editor opens in the middle of `printConfiguredBook` and
    // not after a click in the preview.
    onEditor([](LayoutEditorBase &e) {
        bothSwitchesOn(e);
        e.Button4->click();
        e.Button2->click(); // "Beenden"
    });
    printConfiguredBook();
    EXPECT_EQ(editorRuns, 1);
    // The book has two months; a count of 1 shows that the question is not repeated for each row.
    EXPECT_EQ(dialogs.messageTexts().count(kUnconfiguredColumnsPrompt), 1);
    // Both pages' rows come from the layout the editor left.
    const Page &page = Form14()->pages().page(0);
    EXPECT_NE(page.findText(QStringLiteral("Ertrag")), nullptr);
    EXPECT_NE(page.findText(QStringLiteral("Januar").leftJustified(20)), nullptr);

    // With a third column and none in column 1 nobody is asked.
    dialogs.messages.clear();
    // Column 1 is emptied while column 3 stays, which shows that an empty column elsewhere raises
    // no question. The change is saved because the next print takes its layout from the file.
    layoutState().BookLayout.setFieldLabel(1, QString());
    saveBookLayout(QStringLiteral("Photovoltaik"));
    printConfiguredBook();
    EXPECT_EQ(editorRuns, 1);
    EXPECT_FALSE(dialogs.messageTexts().contains(kUnconfiguredColumnsPrompt));
}

// The question belongs to the start of a print. Emptying the third column while the editor is open
// just removes it from the preview, without a message or a second editor.
TEST_F(ConfiguredWindows, AThirdColumnEmptiedInTheOpenEditorAsksNothing)
{
    book(QStringLiteral(".Veg"), 1);
    // The model loads, resets and saves the default layout without a window. Printing then finds a
    // third column and asks nothing, so the one editor run counted below comes from the button.
    LayoutEditorModel reset(LayoutEditorKind::Book, QStringLiteral("Photovoltaik"), false);
    ASSERT_TRUE(reset.load());
    reset.reset(true, true);
    ASSERT_TRUE(reset.finish());
    printConfiguredBook();
    onEditor([](LayoutEditorBase &e) {
        // The list index counts from 0 and `pickRow` from 1, so both lines mean the third row.
        // Setting the index in code does not emit the combo box's `activated` signal, so the
        // choice is reported by hand.
        e.C[2]->setCurrentIndex(e.C[2]->count() - 1); // the empty entry
        e.pickRow(3);
    });
    Form14()->Button7->click();
    EXPECT_EQ(editorRuns, 1);
    EXPECT_FALSE(dialogs.messageTexts().contains(kUnconfiguredColumnsPrompt));
    EXPECT_EQ(Form14()->pages().page(0).findText(QStringLiteral("Ertrag")), nullptr);
}

// In mode 3 the layout is kept under "Gemischt", while the active medium remains "Wasser". Saving
// has to reach the layout file of the mode and redraw the same window, without opening another
// preview.
TEST_F(ConfiguredWindows, TheWaterEditorRedrawsInMixedModeIntoItsPreview)
{
    std::int32_t mode = 3;
    // Connects the printing code with the local `mode`: the first function reads it and the second
    // changes it. It has to be set before printing, which takes the layout's name from the mode.
    setWaterOptionsLink({[&] { return mode; },
                         [&](std::int32_t m) {
                             mode = m;
                             return true;
                         },
                         [] { return true; }});
    book(QStringLiteral(".Weg"), 2);
    auto captions = kz::captions::defaultCaptions(kz::datafiles::FieldFamily::Water);
    // Seven texts go into slots 23 to 29. They have to equal the field names in the reset layout,
    // or the redrawn page would lack the "€/m³ Schmutzwasser" checked at the end.
    int slot = 23;
    for (const char *text : {"€/m³ Schmutzwasser", "Sum. Schmutzwasser", "€/m² Niederschlagsfläche",
                             "m² Niederschlagsfl.", "Sum. Niederschlagsfl.", "Sum. Abwasser", "€/m³ Frischwasser"})
        captions.setCaption(slot++, QString::fromUtf8(text));
    dir.write(QStringLiteral("Wasser.Efk"), captions.bytes());
    printConfiguredBook();
    TForm14 *preview = Form14();
    EXPECT_NE(preview->pages().page(0).findText(QStringLiteral(": Gemischt")), nullptr);
    onEditor([&](LayoutEditorBase &e) {
        // The cast is unchecked and relies on a water book opening a `Tk_druck_w`; for another
        // editor type, reading `ToggleSwitch5` would be undefined behaviour.
        auto &water = static_cast<Tk_druck_w &>(e);
        EXPECT_EQ(water.windowTitle(), QStringLiteral("Wasser/Abwasser konfigurieren"));
        EXPECT_TRUE(water.ToggleSwitch5->IsOn());
        water.ToggleSwitch1->setState(TToggleSwitch::SwitchState::On);
        water.ToggleSwitch2->setState(TToggleSwitch::SwitchState::On);
        water.Button4->click();
        water.Button1->click(); // "Speichern" redraws the preview it came from
    });
    preview->Button7->click();
    EXPECT_EQ(Form14(), preview);
    EXPECT_EQ(kz::datafiles::fileHelpers().ActiveMedium, QStringLiteral("Wasser"));
    const QByteArray file = *kz::recordfile::readBytes(dir.path() + QStringLiteral("Gemischt.Ksd"));
    // The first data offset lies at byte 48 as a little-endian 32-bit number, here 7. The other
    // media's default seen above for "Strom" is 3, so the value also shows which set of defaults
    // was used.
    EXPECT_EQ(file.mid(48, 4), QByteArray("\x07\0\0\0", 4)); // mode 3's first data offset
    EXPECT_NE(preview->pages().page(0).findText(QStringLiteral("€/m³ Schmutzwasser")), nullptr);
}

// Opened from the preview, this editor has no use for "Speichern". The second click comes without
// a new print, so the preview's button must still work after the first editor has closed.
TEST_F(ConfiguredWindows, TheGeneralCostsPrintAndTheirEditorOpensAgain)
{
    onEditor([](LayoutEditorBase &e) {
        EXPECT_FALSE(e.Button1->isEnabled()); // from the preview every change is drawn
        bothSwitchesOn(e);
        e.Button4->click();
    });
    printGeneralCosts();
    TForm14 &preview = *Form14();
    preview.Button7->click();
    preview.Button7->click();
    EXPECT_EQ(editorRuns, 2);
    EXPECT_EQ(kz::recordfile::readBytes(costLayoutPath())->size(), 1180);
}

// Follows both printouts through to the text of the finished PDF. The costs use files with set
// values for captions, layout and printer settings; the book uses the layout that a reset
// produces.
TEST_F(ConfiguredWindows, PdfsOfTheGeneralCostsAndOfAStromBookAfterTheReset)
{
    kz::datafiles::PrinterSettingsRecord settings;
    settings.setDefaults();
    // Block 3 holds the settings of the general costs. The changed block is put back with
    // `setBlock` before the record is written. Five lines a page split the seven items into 5 and
    // 2, hence two pages.
    auto costBlock = settings.block(3);
    costBlock.setLinesPerPage(5);
    settings.setBlock(3, costBlock);
    dir.write(QStringLiteral("Drucker.drk"), settings.bytes());
    QByteArray costs;
    for (int i = 1; i <= 7; ++i) {
        kz::datafiles::GeneralCostRecord r;
        r.setInterval(QStringLiteral("Monatlich"));
        r.setCategory(QStringLiteral("Posten%1").arg(i));
        costs += r.bytes();
    }
    dir.write(QStringLiteral("Allgemeine Kosten.kst"), costs);
    kz::datafiles::GeneralCostCaptionRecord captions;
    captions.setDefaults();
    // Slot 9 gets the text that the second layout column uses as its label; this match is what
    // brings "Posten1" to "Posten7" onto the page.
    captions.setCaption(9, QStringLiteral("Rubrik"));
    dir.write(QStringLiteral("allg_menue.alm"), captions.bytes());
    PrintLayoutRecord costLayout;
    costLayout.setFieldLabel(1, QStringLiteral("Zeitraum"));
    costLayout.setDataOffset(1, 5);
    costLayout.setFieldLabel(2, QStringLiteral("Rubrik"));
    costLayout.setDataOffset(2, 100);
    // The cost layout file holds just the first 1180 bytes of the record, the same size that the
    // editor leaves behind in the test above.
    dir.write(QStringLiteral("Allgemein_druck.ald"), costLayout.bytes().left(1180));
    printGeneralCosts();
    const QString costPdf = dir.path() + QStringLiteral("kosten.pdf");
    ASSERT_TRUE(writePdf(Form14()->pages(), costPdf));
    EXPECT_EQ(kz::test::pdfPageCount(costPdf), 2);
    const QString costText = kz::test::pdfText(costPdf);
    // The first and last item together with "Seite 2" show that no row is lost at the page break.
    for (const QString &t : {QStringLiteral("Allgemeine Kosten"), QStringLiteral("Rubrik"), QStringLiteral("Posten1"),
                             QStringLiteral("Posten7"), QStringLiteral("Seite 2")})
        EXPECT_TRUE(costText.contains(t)) << t.toStdString();

    book(QStringLiteral(".Seg"), 2);
    // Resets the layout through the model, as the editor's button would with both switches on, and
    // saves it before printing reads it.
    LayoutEditorModel reset(LayoutEditorKind::Book, QStringLiteral("Strom"), false);
    ASSERT_TRUE(reset.load());
    reset.reset(true, true);
    ASSERT_TRUE(reset.finish());
    printConfiguredBook();
    const QString bookPdf = dir.path() + QStringLiteral("strom.pdf");
    ASSERT_TRUE(writePdf(Form14()->pages(), bookPdf));
    const QString bookText = kz::test::pdfText(bookPdf);
    // "1.020,00" is the February reading, 1000 + 10 * 2, so the check covers the number format as
    // well as the last row.
    for (const QString &t : {QStringLiteral("Kolvanderigdatei drucken"), QStringLiteral("Monat"), QStringLiteral("Jahr"),
                             QStringLiteral("Zählerstand"), QStringLiteral("Januar"), QStringLiteral("Februar"),
                             QStringLiteral("1.020,00")})
        EXPECT_TRUE(bookText.contains(t)) << t.toStdString() << bookText.toStdString();
}

} // namespace
