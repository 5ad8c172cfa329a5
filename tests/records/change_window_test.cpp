// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_test_support.h"

#include "platform/german_format.h"
#include "platform/widgets/currency_edit.h"
#include "platform/widgets/spin_edit.h"
#include "records/windows/change_window.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>
#include <optional>

namespace kz::test {
namespace {

using kz::records::ChangeOutcome;
using kz::records::ChangeWindowBase;
using kz::records::Taend_gas;
using kz::records::Taend_s_w;

// Extensions for the tests of the power window Taend_s_w: kSeg names the book, kSts goes with its
// supplier bytes. The gas tests pass ".Geg" and ".Stg" in their place.
const QString kSeg = QStringLiteral(".Seg");
const QString kSts = QStringLiteral(".Sts");

// In calendar order, as the tests on moving and deleting rely on. Many tests open record 2, since
// it has a neighbour on both sides: "<" and ">" both lead somewhere, and damage to either
// neighbour would show.
QList<MonthBytes> threeMonths()
{
    return {MonthBytes(QStringLiteral("Januar")).reading(100), MonthBytes(QStringLiteral("Februar")).reading(150.7),
            MonthBytes(QStringLiteral("März")).reading(200)};
}

// The index counts from 0 while the windows count records from 1, so recordAt(book, 1) is the
// window's record 2. Past the end, mid() gives a short or empty array, which then fails the
// comparison.
QByteArray recordAt(const QByteArray &book, int index)
{
    return book.mid(index * kRecordSize, kRecordSize);
}

// The tests share one course: useBook lays down a book, prepare opens a record of it by number,
// the test edits fields and calls a button's handler, and book() gives the bytes to compare.
// Answers must be queued in dialogs.answers before the click that asks; what was asked or reported
// is then read from dialogs.messages.
class ChangeWindowTest : public RecordWindowTest
{
};

TEST_F(ChangeWindowTest, ShowsTheRecordAndTheBrowserByItsPlace)
{
    QList<MonthBytes> months;
    // Twenty months from January 2020 on, with readings 0, 10, 20 and so on. Record 8 is i = 7,
    // hence "August" and "70" below; i = 12 starts 2021 with "Januar" again.
    for (int i = 0; i < 20; ++i)
        months << MonthBytes(kz::de::monthName(i % 12 + 1), 2020 + i / 12).reading(10.0 * i);
    useBook(kSeg, bookOf(months), SupplierBytes{}, kSts);
    Taend_s_w w;
    w.prepare(8);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Daten für Strom ändern"));
    EXPECT_EQ(w.Label13->text(), QStringLiteral("8"));
    EXPECT_EQ(w.Label15->text(), QStringLiteral("20"));
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("August"));
    EXPECT_EQ(w.numberField("CurrencyEdit1")->Text(), QStringLiteral("70"));
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("Strom"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label12"))->text(), QStringLiteral("kWh"));

    // In the order first, previous, next, last. The window is captured by reference, so each call
    // reads the buttons as they are at that moment.
    const auto buttons = [&w] {
        return QList<bool>{w.Button8->isEnabled(), w.Button7->isEnabled(), w.Button6->isEnabled(),
                           w.Button5->isEnabled()};
    };
    EXPECT_EQ(buttons(), (QList<bool>{true, true, true, true}));
    w.Button8Click();
    EXPECT_EQ(w.CurrentRecordNumber(), 1);
    // On record 1 the two ways back are off, on record 20 the two ways forward.
    EXPECT_EQ(buttons(), (QList<bool>{false, false, true, true}));
    w.Button6Click();
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("Februar"));
    w.Button5Click();
    EXPECT_EQ(w.CurrentRecordNumber(), 20);
    EXPECT_EQ(buttons(), (QList<bool>{true, true, false, false}));
    w.Button7Click();
    EXPECT_EQ(w.CurrentRecordNumber(), 19);
}

// Leaving a record by "<", ">" or closing: an edit asks first, and only
// "Ja" writes it; "Abbrechen" stays on the record.
TEST_F(ChangeWindowTest, LeavingAChangedRecordAsksAndLosesNoEdit)
{
    using kz::ui::Answer;
    // The three ways out of a record; they share one table because the same question guards all of
    // them.
    enum class Leave { Previous, Next, Close };
    const struct
    {
        const char *caseName;
        Leave leave;
        bool changed;
        std::optional<Answer> answer; // nothing: no question expected
        bool written;
        bool stays;
    } cases[] = {
        {"< unchanged", Leave::Previous, false, std::nullopt, false, false},
        {"> unchanged", Leave::Next, false, std::nullopt, false, false},
        {"close unchanged", Leave::Close, false, std::nullopt, false, false},
        {"< Ja", Leave::Previous, true, Answer::Yes, true, false},
        {"< Nein", Leave::Previous, true, Answer::No, false, false},
        {"< Abbrechen", Leave::Previous, true, Answer::Cancel, false, true},
        {"> Ja", Leave::Next, true, Answer::Yes, true, false},
        {"> Nein", Leave::Next, true, Answer::No, false, false},
        {"> Abbrechen", Leave::Next, true, Answer::Cancel, false, true},
        {"close Ja", Leave::Close, true, Answer::Yes, true, false},
        {"close Nein", Leave::Close, true, Answer::No, false, false},
        {"close Abbrechen", Leave::Close, true, Answer::Cancel, false, true},
    };
    // The whole table runs for both windows, since each has a book extension and a medium of its
    // own.
    for (const bool gas : {false, true}) {
        const QString extension = gas ? QStringLiteral(".Geg") : kSeg;
        QList<MonthBytes> months = threeMonths();
        for (MonthBytes &m : months)
            m.medium(gas ? QStringLiteral("Gas") : QStringLiteral("Strom"));
        const QByteArray before = bookOf(months);
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << (gas ? "Taend_gas " : "Taend_s_w ") << c.caseName);
            // Laid down afresh for each case: a "Ja" changes the book, and the next case compares
            // with `before` again.
            useBook(extension, before, SupplierBytes{}, gas ? QStringLiteral(".Stg") : kSts);
            std::unique_ptr<ChangeWindowBase> w;
            if (gas)
                w = std::make_unique<Taend_gas>();
            else
                w = std::make_unique<Taend_s_w>();
            w->prepare(2);
            // Shown for real, because the checks on isVisible() below would tell nothing about a
            // window that had never been visible.
            w->show();
            // Leftovers of the previous case would spoil the count of messages or answer a
            // question that was not expected.
            dialogs.messages.clear();
            dialogs.answers.clear();
            if (c.answer)
                dialogs.answers.push_back(*c.answer);
            // The stored reading of record 2 is 150.7, so 160 is a real change, and it tells a
            // written record from an unwritten one below.
            if (c.changed)
                w->numberField("CurrencyEdit1")->setText(QStringLiteral("160"));

            switch (c.leave) {
            case Leave::Previous:
                w->Button7->click();
                break;
            case Leave::Next:
                w->Button6->click();
                break;
            case Leave::Close:
                w->close();
                break;
            }

            if (c.answer) {
                // Exactly one question: a second one would mean that leaving asks twice. The
                // assertion also guards the access to element 0.
                ASSERT_EQ(dialogs.messages.size(), 1u);
                EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::ConfirmYesNoCancel);
                EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Änderungen speichern?"));
            } else {
                EXPECT_TRUE(dialogs.messages.empty());
            }
            const QByteArray now = book(extension);
            EXPECT_EQ(recordAt(now, 0), recordAt(before, 0));
            EXPECT_EQ(recordAt(now, 2), recordAt(before, 2));
            // The reading is a double at byte 640 of the record. Exact comparison is right here,
            // as 160 and 150.7 are stored without any arithmetic on the way.
            EXPECT_EQ(doubleAt(recordAt(now, 1), 640), c.written ? 160.0 : 150.7);
            if (c.stays) {
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(w->CurrentRecordNumber(), 2);
                // After "Abbrechen" the typed value must still be in the field, or the user would
                // lose the edit that the question was there to protect.
                EXPECT_EQ(w->numberField("CurrencyEdit1")->Text(), QStringLiteral("160"));
            } else if (c.leave == Leave::Close) {
                EXPECT_FALSE(w->isVisible());
                // Closing with "Nein" counts as Cancelled, just like closing without a change.
                EXPECT_EQ(w->outcome(), c.written ? ChangeOutcome::Saved : ChangeOutcome::Cancelled);
            } else {
                EXPECT_EQ(w->CurrentRecordNumber(), c.leave == Leave::Previous ? 1 : 3);
                // The record stepped to is shown as stored and leaves without a question.
                dialogs.messages.clear();
                // No answer is queued for this. It shows that the change belonged to the record
                // left behind and is not carried over to the one stepped to, after "Ja" as well as
                // after "Nein".
                w->close();
                EXPECT_TRUE(dialogs.messages.empty());
            }
            // In the "Abbrechen" cases the window is still open with its edit. hide() sends no
            // close event, so it puts the window away without asking again.
            w->hide();
        }
    }
}

// Saying "Ja" does not get round the checks of a save. With the month empty, the question is
// followed by the message about the month, the step to record 3 does not happen and the book keeps
// its bytes.
TEST_F(ChangeWindowTest, AJaWhoseChecksRefuseTheSaveStaysOnTheRecord)
{
    const QByteArray before = bookOf(threeMonths());
    useBook(kSeg, before, SupplierBytes{}, kSts);
    Taend_s_w w;
    w.prepare(2);
    w.Edit2->clear();
    // One answer is enough: the second text is a message, not a question.
    dialogs.answers.push_back(kz::ui::Answer::Yes);
    w.Button6Click();
    EXPECT_EQ(dialogs.messageTexts(),
              (QStringList{QStringLiteral("Änderungen speichern?"), kz::records::kChooseMonthMessage}));
    EXPECT_EQ(w.CurrentRecordNumber(), 2);
    EXPECT_EQ(book(), before);
}

// Tests the rule without a window or a book. The values stand in the order first, previous, next,
// last, as in the button test above.
TEST(BrowserState, ByRecordAndCount)
{
    using kz::records::BrowserState;
    const struct
    {
        int number;
        int count;
        BrowserState state;
    } cases[] = {
        {8, 20, {true, true, true, true}},    {1, 20, {false, false, true, true}},
        {20, 20, {true, true, false, false}}, {1, 1, {true, true, false, false}}, // the last record's rule wins
        {0, 3, {false, false, true, true}},                                       // record 0 is record 1
    };
    for (const auto &c : cases)
        EXPECT_EQ((kz::records::browserState(c.number, c.count)), c.state) << c.number << " of " << c.count;
}

// The two ends of the book: deleting record 1 must leave February and March moved to the front,
// deleting record 3 must leave January and February where they were. Either way the book ends up
// two records long.
TEST_F(ChangeWindowTest, DeletingMovesLaterRecordsForwardOrCutsTheLast)
{
    const QByteArray all = bookOf(threeMonths());
    for (const int number : {1, 3}) {
        SCOPED_TRACE(number);
        useBook(kSeg, all, SupplierBytes{}, kSts);
        Taend_s_w w;
        w.prepare(number);
        dialogs.answers = {kz::ui::Answer::Yes};
        w.Button2Click();
        // value(0) gives an empty string when nothing was asked, so a missing question fails the
        // comparison instead of reading past the list.
        EXPECT_EQ(dialogs.messageTexts().value(0), kz::records::kDeleteQuestion);
        EXPECT_EQ(w.outcome(), ChangeOutcome::Deleted);
        const QByteArray left = book();
        ASSERT_EQ(left.size(), 2 * kRecordSize);
        EXPECT_EQ(left, number == 1 ? all.mid(kRecordSize) : all.left(2 * kRecordSize));
        // The dialogs outlive the round; without this the second round would find the first one's
        // question at index 0.
        dialogs.messages.clear();
    }
}

// A refused delete has the same outcome as a cancelled window, so a caller that looks at the
// outcome sees no change.
TEST_F(ChangeWindowTest, DeleteAnsweredNoKeepsTheBook)
{
    const QByteArray all = bookOf(threeMonths());
    useBook(kSeg, all, SupplierBytes{}, kSts);
    Taend_s_w w;
    w.prepare(2);
    dialogs.answers = {kz::ui::Answer::No};
    w.Button2Click();
    EXPECT_EQ(book(), all);
    EXPECT_EQ(w.outcome(), ChangeOutcome::Cancelled);
}

// A record as converted from the old layout, with odd bytes wherever no field
// is.
QByteArray oddRecord()
{
    // The month as an old version stored it, in lower case.
    QByteArray b =
        MonthBytes(QStringLiteral("mai"), 2024).reading(4321.5).price(0.28765).note(QStringLiteral("alt")).bytes();
    putText(b, 69, QStringLiteral("EVU"));
    // "Mai" takes bytes 0 to 3, so 4 is the first byte behind it. The values run from 0xA4 to
    // 0xAF, all different, so that bytes cleared or shifted by a save would show.
    for (int i = 4; i < 16; ++i) // behind "Mai"
        b[i] = char(0xA0 + i);
    // The seven bytes between the note, which ends at 214 + 251 = 465, and the price at 472.
    for (int i = 465; i < 472; ++i) // padding
        b[i] = char(0x5A);
    putText(b, 523, QStringLiteral("01.05.2024")); // DateText2
    putInt(b, 560, 77);                            // OldInt1
    putDouble(b, 608, 3.25);                       // Amount5
    putDouble(b, 616, 4.5);                        // Amount6
    putDouble(b, 656, 1.5);                        // Amount10
    // Four different bytes, so a partial or reordered copy cannot pass for the original.
    putInt(b, 664, 0x01020304);                    // Reserved1
    putInt(b, 668, -7);                            // Reserved2
    // One third has no finite decimal form: a save that wrote back the rounded text of a field
    // would change these bytes.
    putDouble(b, 496, 1.0 / 3.0);                  // ConversionFactor
    return b;
}

// Only the note is edited, so the record must otherwise come back byte for byte: the lower-case
// month, the bytes behind it, the padding and the price with its five places. A save that rebuilt
// the record from the shown fields would fail here.
TEST_F(ChangeWindowTest, ASaveKeepsEveryUntouchedByte)
{
    const QByteArray before = oddRecord();
    useBook(kSeg, before + MonthBytes(QStringLiteral("Juni")).reading(4400).bytes(), SupplierBytes{}, kSts);
    Taend_s_w w;
    w.prepare(1);
    // Shown with four places, stored with five.
    EXPECT_EQ(w.numberField("CurrencyEdit2")->Text(), QStringLiteral("0,2877"));
    w.Memo1->setPlainText(QStringLiteral("neu"));
    w.Button1Click();
    ASSERT_EQ(w.outcome(), ChangeOutcome::Saved);

    QByteArray expected = before;
    // The note field is 251 bytes long and is expected to be zero behind the new text, with
    // nothing left of the old one. Replacing it by the same length keeps the later offsets in
    // place.
    expected.replace(214, 251, QByteArray(251, '\0'));
    putText(expected, 214, QStringLiteral("neu"));
    const QByteArray saved = book();
    EXPECT_EQ(recordAt(saved, 0), expected);
    // The neighbour behind the saved record must be neither moved nor rewritten.
    EXPECT_EQ(recordAt(saved, 1), MonthBytes(QStringLiteral("Juni")).reading(4400).bytes());
}

TEST_F(ChangeWindowTest, ChangedNumbersAndAMeterWithADecimalCommaAreWritten)
{
    const QByteArray before = oddRecord();
    useBook(kSeg, before, SupplierBytes{}, kSts);
    Taend_s_w w;
    w.prepare(1);
    // The meter as a user corrects it: tabbed into, the old reading selected
    // and the new one typed over it, comma included.
    kz::widgets::TCurrencyEdit *meter = w.numberField("CurrencyEdit1");
    // sendEvent delivers at once and does not take ownership, so an event on the stack is right.
    // The Tab reason matters: it stands for entering by keyboard, where the old text gets selected
    // and the first key replaces it.
    QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(meter, &tabbedIn);
    // Qt's digit keys follow one another, so Key_0 plus the digit's value is its key: '3' gives
    // Key_3. The comma has no digit value and needs its own key.
    for (const QChar c : QStringLiteral("1234,5"))
        typeKey(meter, c == u',' ? Qt::Key_Comma : Qt::Key_0 + c.digitValue(), QString(c));
    EXPECT_EQ(meter->Text(), QStringLiteral("1234,5"));
    // Set directly, without typing, as a second changed number; it is stored at byte 480.
    w.numberField("CurrencyEdit4")->setText(QStringLiteral("60"));
    w.Button1Click();
    const QByteArray saved = book();
    EXPECT_EQ(doubleAt(saved, 640), 1234.5);
    EXPECT_EQ(doubleAt(saved, 480), 60.0);
    EXPECT_EQ(doubleAt(saved, 472),
              0.28765); // untouched price keeps its five places
    // These 16 bytes are Amount10 and the two reserved numbers, 8 + 4 + 4, which no step of this
    // test touches.
    EXPECT_EQ(saved.mid(656, 16), before.mid(656, 16));
}

// The record has 0 as its reading and 12345 in the older whole-number field at 552. The window
// shows the old number, and a save moves it even though nothing was typed: 552 becomes 0 and 640
// becomes 12345.0. All other bytes stay.
TEST_F(ChangeWindowTest, ALegacyReadingMovesIntoReading)
{
    const QByteArray before = MonthBytes(QStringLiteral("Januar")).reading(0).legacy(12345).bytes();
    useBook(kSeg, before, SupplierBytes{}, kSts);
    Taend_s_w w;
    w.prepare(1);
    EXPECT_EQ(w.numberField("CurrencyEdit1")->Text(), QStringLiteral("12345"));
    w.Button1Click();
    QByteArray expected = before;
    putInt(expected, 552, 0);
    putDouble(expected, 640, 12345);
    EXPECT_EQ(book(), expected);
}

// The book is kept in order of time, so a changed month or year changes the record's place.
// January turned into April goes behind March, and March put back to 2023 goes to the front. In
// the third case "januar" is also stored as "Januar".
TEST_F(ChangeWindowTest, AMonthOrYearChangeMovesTheRecordInOneRewrite)
{
    const struct
    {
        const char *caseName;
        int number;
        const char *month;
        const char *year;
        QStringList order;
    } cases[] = {
        {"month later", 1, "April", "2024", {"Februar", "März", "April"}},
        {"year earlier", 3, "März", "2023", {"März", "Januar", "Februar"}},
        {"month typed in lower case", 3, "januar", "2024", {"Januar", "Januar", "Februar"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caseName);
        useBook(kSeg, bookOf(threeMonths()), SupplierBytes{}, kSts);
        Taend_s_w w;
        w.prepare(c.number);
        w.Edit2->setText(QString::fromUtf8(c.month));
        w.RxSpinEdit1->setText(QString::fromUtf8(c.year));
        int writes = 0;
        // The hook serves as a counter here: returning false lets the write go on, where true
        // would make it fail. One write means the book is not left with the record missing or
        // doubled between two of them.
        kz::recordfile::setWriteFaultHook([&writes](const QString &) {
            ++writes;
            return false;
        });
        w.Button1Click();
        // The lambda refers to the local `writes`, so it must be gone before that variable is.
        kz::recordfile::setWriteFaultHook(nullptr);
        EXPECT_EQ(writes, 1);
        const QByteArray saved = book();
        ASSERT_EQ(saved.size(), 3 * kRecordSize);
        QStringList order;
        // The month's text stands at the very start of each record.
        for (int i = 0; i < 3; ++i)
            order << textAt(saved, i * kRecordSize);
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(ChangeWindowTest, AFailedWriteIsReportedAndTheWindowStays)
{
    const QByteArray all = bookOf(threeMonths());
    useBook(kSeg, all, SupplierBytes{}, kSts);
    Taend_s_w w;
    w.prepare(2);
    w.numberField("CurrencyEdit1")->setText(QStringLiteral("151"));
    // From here on each write that asks the hook fails, the save as well as the delete further
    // down.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    w.Button1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Error);
    // The outcome must not say Saved, or a caller would take the book for changed.
    EXPECT_EQ(w.outcome(), ChangeOutcome::Cancelled);
    EXPECT_EQ(book(), all);

    dialogs.answers = {kz::ui::Answer::Yes};
    w.Button2Click();
    // The delete asks first and fails afterwards, so the error is the last message, not the first.
    EXPECT_EQ(dialogs.messages.back().kind, kz::ui::MessageKind::Error);
    EXPECT_EQ(book(), all);
}

TEST_F(ChangeWindowTest, AMonthIsRequired)
{
    const QByteArray all = bookOf(threeMonths());
    useBook(kSeg, all, SupplierBytes{}, kSts);
    Taend_s_w w;
    w.prepare(1);
    // Both rounds use the same window: after a refusal it must still take a new month. An empty
    // field and an unknown text like "Jan." get different messages, the second naming what was
    // typed.
    for (const QString &month : {QString(), QStringLiteral("Jan.")}) {
        dialogs.messages.clear();
        w.Edit2->setText(month);
        w.Button1Click();
        EXPECT_EQ(dialogs.messageTexts(), QStringList{month.isEmpty() ? kz::records::kChooseMonthMessage
                                                                      : kz::records::unknownMonthMessage(month)});
        EXPECT_EQ(book(), all);
    }
}

TEST_F(ChangeWindowTest, GasValuesAreShownAndKeptUntouched)
{
    QByteArray gas = MonthBytes(QStringLiteral("Januar")).reading(900).medium(QStringLiteral("Gas")).bytes();
    // Byte 608 is the place that oddRecord fills as Amount5. The power window leaves it alone,
    // while the gas window shows it in CurrencyEdit3.
    putDouble(gas, 608, 0.95436);  // Zustandszahl
    putDouble(gas, 648, 11.23456); // Brennwert
    putDouble(gas, 496, 10.12345); // factor
    useBook(QStringLiteral(".Geg"), gas, SupplierBytes{}, QStringLiteral(".Stg"));
    Taend_gas w;
    w.prepare(1);
    EXPECT_EQ(w.numberField("CurrencyEdit3")->Text(), QStringLiteral("0,9544"));
    EXPECT_EQ(w.numberField("CurrencyEdit8")->Text(), QStringLiteral("11,2346"));
    EXPECT_EQ(w.numberField("CurrencyEdit7")->Text(), QStringLiteral("10,12345"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label12"))->text(), QStringLiteral("m ³"));
    // Only the reading changes, so the three factors must keep all their places: had the save
    // taken them from the fields, 0.95436 would come back as 0.9544.
    w.numberField("CurrencyEdit1")->setText(QStringLiteral("901"));
    w.Button1Click();
    QByteArray expected = gas;
    putDouble(expected, 640, 901);
    EXPECT_EQ(book(QStringLiteral(".Geg")), expected);
}

// The main window is restored and refreshed once whatever the outcome. The table returns after a
// save with search mode 0 and after a delete, here tried with search mode 1; a save with search
// mode 2 and a cancelled window do not bring it back.
TEST_F(ChangeWindowTest, OpeningFromTheTableRefreshesAndBringsTheTableBack)
{
    const QString gas = QStringLiteral("Gas");
    QList<MonthBytes> gasMonths = threeMonths();
    for (MonthBytes &m : gasMonths)
        m.medium(gas);
    const struct
    {
        const char *caseName;
        int button; // 1 save, 2 delete, 3 cancel, 0 close box
        std::int32_t searchMode;
        ChangeOutcome outcome;
        bool tableAgain;
        bool gasBook = false; // Taend_gas instead of Taend_s_w
    } cases[] = {
        {"save", 1, 0, ChangeOutcome::Saved, true},
        {"save from a search", 1, 2, ChangeOutcome::Saved, false},
        {"delete from a search", 2, 1, ChangeOutcome::Deleted, true},
        {"cancel", 3, 0, ChangeOutcome::Cancelled, false},
        {"close box", 0, 0, ChangeOutcome::Cancelled, false},
        {"gas save", 1, 0, ChangeOutcome::Saved, true, true},
        {"gas close box", 0, 0, ChangeOutcome::Cancelled, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caseName);
        const QString extension = c.gasBook ? QStringLiteral(".Geg") : kSeg;
        const QByteArray all = bookOf(c.gasBook ? gasMonths : threeMonths());
        useBook(extension, all, SupplierBytes{}, c.gasBook ? QStringLiteral(".Stg") : kSts);
        FakeMainWindow main;
        kz::setMainWindow(&main);
        int tables = 0;
        kz::records::recordWindowHooks().showRecordTable = [&tables] { ++tables; };
        // Meant for the delete question. Assigning instead of appending keeps unused answers of
        // the other cases from piling up.
        dialogs.answers = {kz::ui::Answer::Yes};
        bool gasWindow = false;
        // Runs in place of the dialog's own event loop, which would wait for a user. It presses
        // the button of the case and returns the dialog's result, as exec() would.
        dialogs.onExec = [&c, &gasWindow](QDialog &d) {
            auto &w = static_cast<ChangeWindowBase &>(d);
            gasWindow = qobject_cast<Taend_gas *>(&d) != nullptr;
            switch (c.button) {
            case 1:
                w.Button1Click();
                break;
            case 2:
                w.Button2Click();
                break;
            case 3:
                w.Button3Click();
                break;
            // The window has not been shown at this point, so it is shown first and then closed,
            // as by its close box.
            default:
                w.show();
                w.close();
            }
            return d.result();
        };
        const auto result = kz::records::openChangeWindowForActiveBook(nullptr, 2, c.searchMode);
        EXPECT_EQ(gasWindow, c.gasBook);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(main.restores, 1);
        EXPECT_EQ(main.refreshes, 1);
        EXPECT_EQ(tables, c.tableAgain ? 1 : 0);
        if (c.outcome == ChangeOutcome::Cancelled) {
            EXPECT_EQ(book(extension), all);
        }
        // `main` lives on the stack of this round, so the global pointer must be cleared before
        // the round ends.
        kz::setMainWindow(nullptr);
    }
}

// The records are the same valid ones that the other tests open, so it is the extension that
// decides. Both spellings are tried because the rule must not depend on upper or lower case.
TEST_F(ChangeWindowTest, MediaWithoutAChangeWindowOpenNothing)
{
    for (const QString &extension : {QStringLiteral(".Aeg"), QStringLiteral(".aeg")}) {
        useBook(extension, bookOf(threeMonths()), SupplierBytes{}, QStringLiteral(".Sta"));
        EXPECT_EQ(kz::records::openChangeWindowForActiveBook(nullptr, 1, 0).outcome, ChangeOutcome::NotOpened);
    }
    EXPECT_TRUE(dialogs.shownWindows.empty());
}

} // namespace
} // namespace kz::test
