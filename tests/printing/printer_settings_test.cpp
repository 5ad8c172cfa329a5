// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_dialogs.h"
#include "platform/widgets/spin_edit.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/printer_settings_window.h"
#include "printing_test_support.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace kz::printing;

namespace {

// "Drucker.drk" as the program first writes it, byte by byte: eight blocks
// of 52 bytes (size, line width, lines, left margin, line spacing, font).
QByteArray defaultPrinterFile()
{
    struct Block
    {
        int lines;
        int spacing;
        const char *font;
    };
    const Block blocks[6] = {{50, 4, "Verdana"}, {50, 2, "Verdana"}, {50, 0, "Verdana"},
                             {60, 2, "Tahoma"},  {55, 2, "Verdana"}, {50, 3, "Verdana"}};
    // 8 * 52 = 416 bytes. The loop below fills six blocks, so the last two stay zero.
    QByteArray bytes(416, '\0');
    const auto put = [&bytes](int at, int value) {
        // Lowest byte first: 50 is written as 32 00 00 00 in hexadecimal.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xff);
    };
    for (int b = 0; b < 6; ++b) {
        // Block 2, for example, starts at byte 104, with its lines per page at 112 and its font at
        // 124.
        const int at = 52 * b;
        put(at, 8);
        put(at + 4, 1);
        put(at + 8, blocks[b].lines);
        put(at + 12, 0);
        put(at + 16, blocks[b].spacing);
        const QByteArray font(blocks[b].font);
        // The font is stored as a length byte followed by its characters, so "Verdana" is a 7 and
        // seven letters; the rest of its space stays zero.
        bytes[at + 20] = char(font.size());
        bytes.replace(at + 21, font.size(), font);
    }
    return bytes;
}

// Reads the font size straight from the file bytes, so that a test can tell what was stored from
// what the program holds in memory.
int fileFontSize(const QByteArray &file, int block)
{
    // Without the unsigned type a byte from 0x80 up would turn negative and spoil the bits above
    // it.
    const auto b = [&file](int i) { return std::uint8_t(file.at(i)); };
    const int at = 52 * block;
    return int(b(at) | b(at + 1) << 8 | b(at + 2) << 16 | b(at + 3) << 24);
}

// The order is that of the window: size, line width, lines, line spacing, left margin, font. The
// file has the last two numbers the other way round.
QStringList fields(const TForm15 &w)
{
    return {w.RxSpinEdit1->Text(), w.RxSpinEdit2->Text(), w.RxSpinEdit3->Text(),
            w.RxSpinEdit4->Text(), w.RxSpinEdit5->Text(), w.ComboBox1->currentText()};
}

// deleteLater() waits for an event loop, which does not run between the steps of a test, so the
// pending deletions are carried out here.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class PrinterSettings : public kz::test::PrintingTest
{
protected:
    // The window goes first and its pending deletions follow, while the base fixture is still set
    // up; the base is torn down last.
    void TearDown() override
    {
        window.reset();
        processDeletes();
        kz::test::PrintingTest::TearDown();
    }
    // A second call builds the new window before the old one is destroyed, and references from the
    // earlier call are then no longer valid.
    TForm15 &open()
    {
        window = std::make_unique<TForm15>();
        window->openWindow();
        return *window;
    }
    QByteArray file() const { return dir.read(QStringLiteral("Drucker.drk")); }

    // Declared before `window`, so it outlives the window, which may still ask for dialogs.
    kz::ui::ScriptedDialogs dialogs;
    std::unique_ptr<TForm15> window;
};

} // namespace

// Walks through the block buttons and compares the shown values with the default file. Nothing is
// edited, so any store on the way must leave the bytes unchanged.
TEST_F(PrinterSettings, DefaultFileRoundTripsThroughTheWindow)
{
    TForm15 &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Druckereinstellung"));
    // Opening the window is enough to write the file; no button has been clicked yet.
    EXPECT_EQ(file(), defaultPrinterFile());
    // Opened from the main window: block 1 stored back, block 0 shown.
    EXPECT_EQ(w.SelectedSettingsBlock(), 0);
    // The selector has its own numbering: here 4 goes with the shown block 0.
    EXPECT_EQ(printingState().PrinterBlockSelector, 4);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Einstellungen für >Zeiträume berechnen drucken<"));

    struct Shown
    {
        QPushButton *TForm15::*button;
        const char *caption;
        int block;
        const char *label;
        QStringList fields;
    };
    // The list ends with "Berechnen", so block 0 is also reached by a click from another block and
    // not just by opening.
    const Shown shown[] = {
        {&TForm15::Button6,
         "Gesamt Berechnen ",
         2,
         "Einstellungen für >Gesamt berechnen<",
         {"8", "1", "50", "0", "0", "Verdana"}},
        {&TForm15::Button8,
         "Kolvanderigdruck",
         4,
         "Einstellungen für >Kolvanderigdruck<",
         {"8", "1", "55", "2", "0", "Verdana"}},
        {&TForm15::Button4,
         "Allgemeine Kosten",
         3,
         "Einstellungen für >Allgemeindruck<",
         {"8", "1", "60", "2", "0", "Tahoma"}},
        {&TForm15::Button9,
         "Allgemeine Termine",
         5,
         "Einstellungen für >Termindruck<",
         {"8", "1", "50", "3", "0", "Verdana"}},
        {&TForm15::Button5,
         "Berechnen",
         0,
         "Einstellungen für >Zeiträume berechnen drucken<",
         {"8", "1", "50", "4", "0", "Verdana"}},
    };
    for (const Shown &s : shown) {
        QPushButton *button = w.*s.button;
        EXPECT_EQ(button->text(), QString::fromUtf8(s.caption));
        button->click();
        EXPECT_EQ(w.SelectedSettingsBlock(), s.block) << s.caption;
        EXPECT_EQ(w.Label1->text(), QString::fromUtf8(s.label));
        EXPECT_EQ(fields(w), s.fields) << s.caption;
    }
    w.Button1->click(); // "Speichern >>" before any printout only stores
    EXPECT_EQ(file(), defaultPrinterFile());
    EXPECT_TRUE(dialogs.messages.empty());
    // No printout has been made, so there is nothing to draw and no preview may appear.
    EXPECT_EQ(Form14(), nullptr);
}

// Does the same edit twice in block 2 and leaves it by different buttons: one discards the entry,
// the other stores it before it changes the block.
TEST_F(PrinterSettings, BlockButtonsDropOrStoreTheShownChanges)
{
    TForm15 &w = open();
    w.Button6->click(); // block 2
    w.RxSpinEdit1->setText(QStringLiteral("12"));
    w.Button8->click(); // "Kolvanderigdruck" drops the change
    // Memory and file are checked apart, since a dropped change must reach neither.
    EXPECT_EQ(printingState().PrinterSettings.block(2).fontSize(), 8);
    EXPECT_EQ(fileFontSize(file(), 2), 8);

    w.Button6->click();
    w.RxSpinEdit1->setText(QStringLiteral("12"));
    w.Button5->click(); // "Berechnen" stores into block 2 first
    EXPECT_EQ(printingState().PrinterSettings.block(2).fontSize(), 12);
    EXPECT_EQ(fileFontSize(file(), 2), 12);
    EXPECT_EQ(w.SelectedSettingsBlock(), 0);
    // The field has been loaded from block 0 again; the 12 typed for block 2 must not carry over.
    EXPECT_EQ(w.RxSpinEdit1->Text(), QStringLiteral("8"));
}

// Spoils one field at a time next to two valid changes. The store has to be refused as a whole,
// with one warning that names the field.
TEST_F(PrinterSettings, StoreChecksEveryFieldBeforeChangingAny)
{
    struct Case
    {
        const char *what;
        // Null means that the font name is the bad entry and the number fields stay filled.
        kz::widgets::TRxSpinEdit *TForm15::*field;
        QString fontName;
        QString messagePart;
    };
    const Case cases[] = {
        {"empty line spacing", &TForm15::RxSpinEdit4, {}, QStringLiteral(">Zeilenabstand<")},
        {"empty font size", &TForm15::RxSpinEdit1, {}, QStringLiteral(">Zeichengröße<")},
        {"empty left margin", &TForm15::RxSpinEdit5, {}, QStringLiteral(">Linker Rand<")},
        {"font name outside the code page", nullptr, QStringLiteral("Schrift ☃"), QStringLiteral("Schriftart")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The dialogs belong to the fixture and last through the loop, so the messages of the case
        // before would be counted too.
        dialogs.messages.clear();
        TForm15 &w = open();
        const QByteArray before = file();
        int redraws = 0;
        printingState().PrintKind = PrintPeriod;
        // A kind and a hook are set so that a successful store would redraw; without them a count
        // of zero would prove nothing.
        setRedrawHook(PrintPeriod, [&redraws](TForm14 *) { ++redraws; });
        // Font size and lines come before line spacing: neither may be taken.
        w.RxSpinEdit1->setText(QStringLiteral("12"));
        w.RxSpinEdit3->setText(QStringLiteral("40"));
        if (c.field)
            (w.*c.field)->setText(QString());
        else
            w.ComboBox1->setEditText(c.fontName);
        w.Button1->click();

        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Warning);
        EXPECT_TRUE(dialogs.messages[0].text.contains(c.messagePart)) << dialogs.messages[0].text.toStdString();
        const auto block = printingState().PrinterSettings.block(0);
        EXPECT_EQ(block.fontSize(), 8);
        EXPECT_EQ(block.linesPerPage(), 50);
        EXPECT_EQ(file(), before);
        EXPECT_EQ(redraws, 0);
        // "Berechnen" stops on the same check and stays on the block.
        w.Button6->click();
        // Block 2 is shown now, because the button before it dropped the bad entries of block 0.
        // One empty field is enough to fail the store again.
        w.RxSpinEdit4->setText(QString());
        w.Button5->click();
        EXPECT_EQ(w.SelectedSettingsBlock(), 2);
        // The hook holds a reference to `redraws`, which ends with this turn of the loop, so it
        // must be gone before then.
        clearPrintingHooks();
    }
}

// The typed name has 36 characters; the first 30 end exactly after "mit", so no space is left at
// the end.
TEST_F(PrinterSettings, FontNamesAreCutToThirtyCharacters)
{
    TForm15 &w = open();
    w.ComboBox1->setEditText(QStringLiteral("Eine sehr lange Schriftart mit Namen"));
    w.Button1->click();
    EXPECT_EQ(printingState().PrinterSettings.block(0).fontName(), QStringLiteral("Eine sehr lange Schriftart mit"));
    // Byte 20 of block 0 is the length, 0x1e = 30, and the 30 characters follow it, which makes 31
    // bytes.
    EXPECT_EQ(file().mid(20, 31), QByteArray("\x1e") + QByteArray("Eine sehr lange Schriftart mit"));
}

// Asks the question twice, with No and then Yes, starting from a changed file so that a reset can
// be seen.
TEST_F(PrinterSettings, GrundeinstellungResetsTheFileButNotTheFields)
{
    TForm15 &w = open();
    w.RxSpinEdit1->setText(QStringLiteral("12"));
    w.Button1->click();
    ASSERT_EQ(fileFontSize(file(), 0), 12);

    dialogs.answers.push_back(kz::ui::Answer::No);
    w.Button2->click();
    EXPECT_EQ(fileFontSize(file(), 0), 12);

    dialogs.answers.push_back(kz::ui::Answer::Yes);
    w.Button2->click();
    EXPECT_EQ(file(), defaultPrinterFile());
    EXPECT_EQ(printingState().PrinterSettings.block(0).fontSize(), 8);
    // Both questions are recorded as messages, the declined one as well; index 1 is the confirmed
    // one.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].kind, kz::ui::MessageKind::ConfirmYesNo);
    EXPECT_TRUE(dialogs.messages[1].text.startsWith(
        QStringLiteral("Durch die Grundeinstellung werden von Ihnen bereits geänderten\nDruckereinstellungen")));
    // The fields still show 12; "Speichern >>" writes them back.
    EXPECT_EQ(w.RxSpinEdit1->Text(), QStringLiteral("12"));
    w.Button1->click();
    EXPECT_EQ(fileFontSize(file(), 0), 12);
}

// A store that fails keeps the typed value in memory but does not redraw. Once writing works
// again, the same button finishes both.
TEST_F(PrinterSettings, AFailedWriteKeepsTheValuesAndIsReported)
{
    TForm15 &w = open();
    const QByteArray before = file();
    int redraws = 0;
    printingState().PrintKind = PrintPeriod;
    setRedrawHook(PrintPeriod, [&redraws](TForm14 *) { ++redraws; });
    const QString path = dir.file(QStringLiteral("Drucker.drk"));
    // Just the printer file fails, so the error cannot come from another write.
    kz::recordfile::setWriteFaultHook([path](const QString &p) { return p == path; });

    w.RxSpinEdit1->setText(QStringLiteral("14"));
    w.Button1->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Error);
    EXPECT_EQ(file(), before);
    EXPECT_EQ(printingState().PrinterSettings.block(0).fontSize(), 14);
    EXPECT_EQ(printingState().PrinterSettings.block(2).fontSize(), 8); // not the defaults' doing
    EXPECT_EQ(redraws, 0);

    // "Grundeinstellung" that cannot write changes nothing either.
    dialogs.answers.push_back(kz::ui::Answer::Yes);
    w.Button2->click();
    EXPECT_EQ(printingState().PrinterSettings.block(0).fontSize(), 14);
    // One error from the store, then the question, then the error of the reset.
    EXPECT_EQ(dialogs.messages.size(), 3u);

    kz::recordfile::setWriteFaultHook(nullptr);
    w.Button1->click();
    // The field still shows 14, so a plain second click stores it, and this first successful store
    // brings the single redraw.
    EXPECT_EQ(fileFontSize(file(), 0), 14);
    EXPECT_EQ(redraws, 1);
}

// Follows one printout through two stores, first with its preview open and then after it was
// closed. Each time the page must be drawn with the newly stored font size.
TEST_F(PrinterSettings, SpeichernRedrawsTheLastPrintoutInAFreshPreview)
{
    int calls = 0;
    const auto draw = [&calls](TForm14 *preview) {
        ++calls;
        ASSERT_NE(preview, nullptr);
        // The new preview is already the current one when drawing starts, and it comes without
        // pages from the replaced one.
        EXPECT_EQ(Form14(), preview);
        EXPECT_TRUE(preview->pages().isEmpty());
        // The size is read at drawing time, so the text on the page shows whether the store came
        // before the redraw.
        const auto block = readPrinterSettingsBlock(0);
        PageCanvas &c = preview->pages().BeginPage();
        c.TextOut(100, 100, QStringLiteral("Größe %1").arg(block.fontSize()));
        preview->pages().EndPage();
    };
    // The hook gets a copy of the lambda, but `calls` is held by reference, so direct calls and
    // redraws share one counter.
    setRedrawHook(PrintPeriod, draw);
    printingState().PrintKind = PrintPeriod;
    printingState().LayoutPreviewOpen = 1;

    TForm15 &w = open();
    TForm14 &first = newPreview();
    // Draws the first preview by hand. This is call one, so the store below must bring the count
    // to two.
    draw(&first);
    showPreview(first);
    // A QPointer turns null when its object is deleted, which makes the end of the old preview
    // visible without touching it.
    QPointer<TForm14> old(&first);

    w.RxSpinEdit1->setText(QStringLiteral("12"));
    w.Button1->click();
    // The old preview is deleted later and not at once, so the pointer can be checked only after
    // this.
    processDeletes();
    EXPECT_TRUE(old.isNull()); // the replaced preview is gone
    ASSERT_NE(Form14(), nullptr);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(Form14()->isVisible());
    EXPECT_EQ(Form14()->pages().page(0).textList(), QStringList({"Größe 12"}));
    EXPECT_EQ(printingState().LayoutPreviewOpen, 0);
    EXPECT_TRUE(w.isVisible()); // the settings stay open

    // After the preview's "Beenden" the last printout is drawn again all the same.
    Form14()->Button3->click();
    processDeletes();
    EXPECT_EQ(Form14(), nullptr);
    w.RxSpinEdit1->setText(QStringLiteral("9"));
    w.Button1->click();
    ASSERT_NE(Form14(), nullptr);
    EXPECT_EQ(Form14()->pages().page(0).textList(), QStringList({"Größe 9"}));
    // The preview is closed and deleted within the test, so none is left for the next one.
    Form14()->close();
    processDeletes();
}

// For these two kinds the hook gets no preview: the shown one is closed, and the command has to
// make its own.
TEST_F(PrinterSettings, AppointmentsAndCostsRunTheirOwnCommand)
{
    for (std::int32_t kind : {PrintGeneralCosts, PrintAppointments}) {
        SCOPED_TRACE(kind);
        // A mark that is not null and is never dereferenced. If the hook did not run it would
        // stay, so the null found below proves the call.
        TForm14 *given = reinterpret_cast<TForm14 *>(1);
        setRedrawHook(kind, [&given](TForm14 *preview) { given = preview; });
        printingState().PrintKind = kind;
        printingState().LayoutPreviewOpen = 1;
        TForm14 &shown = newPreview();
        QPointer<TForm14> old(&shown);
        showPreview(shown);

        TForm15 &w = open();
        w.Button1->click();
        processDeletes();
        EXPECT_EQ(given, nullptr);
        EXPECT_TRUE(old.isNull());
        // The hook here just notes its argument and makes no preview, so none exists afterwards.
        EXPECT_EQ(Form14(), nullptr);
        // Closing the shown preview cleared the flag; the command sets it anew.
        EXPECT_EQ(printingState().LayoutPreviewOpen, 0);
    }
}

// Clicks the settings button of a preview for each kind of printout and checks the block and the
// focused button.
TEST_F(PrinterSettings, PreviewOpensTheSettingsOnTheBlockOfItsPrintout)
{
    struct Case
    {
        std::int32_t kind;
        int block;
        // Null leaves the focus unchecked, for kind 0, which belongs to no printout and falls back
        // to block 0.
        QPushButton *TForm15::*focused;
    };
    // Kind 0 follows the case of block 5, so its block 0 has to be chosen anew and cannot be left
    // over from the turn before.
    const Case cases[] = {{PrintPeriod, 0, &TForm15::Button5},         {PrintAllYears, 2, &TForm15::Button6},
                          {PrintConfiguredBook, 4, &TForm15::Button8}, {PrintGeneralCosts, 3, &TForm15::Button4},
                          {PrintAppointments, 5, &TForm15::Button9},   {0, 0, nullptr}};
    TForm14 preview;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        printingState().PrintKind = c.kind;
        preview.Button6->click();
        TForm15 *settings = Form15();
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->isVisible());
        EXPECT_EQ(settings->SelectedSettingsBlock(), c.block);
        if (c.focused) {
            // focusWidget() names the child that has the focus within its window, so this does not
            // need the window to be active on the desktop.
            EXPECT_EQ(settings->focusWidget(), settings->*c.focused);
        }
    }
    EXPECT_EQ(Form15()->Label1->text(), QStringLiteral("Einstellungen für >Zeiträume berechnen drucken<"));
    // The preview opened this window, not open(), so the fixture takes it over and TearDown
    // deletes it.
    window.reset(Form15());
}
