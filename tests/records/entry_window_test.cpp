// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_test_support.h"

#include "platform/widgets/currency_edit.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/text_guard.h"
#include "records/windows/entry_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

namespace kz::test {
namespace {

using kz::records::EntryWindowBase;
using kz::records::Teing_gas;
using kz::records::Teing_strom;

// Drives the electricity and gas entry windows from the preset fields to the bytes in the book
// file. A test first writes a book and its supplier data and makes the book active, then prepares
// a window with the supplier record, fills fields and calls the button handlers directly. Results
// are read back from three places: the file, the recorded dialogs and the status texts. The active
// book, the hooks and the clock are global, so the fixture's set-up must run before a window is
// prepared. The last tests go through the dispatch, which chooses the window from the active book.
const QString kSeg = QStringLiteral(".Seg");
const QString kGeg = QStringLiteral(".Geg");

// The values all differ and none is zero, so a value saved at the wrong offset is noticed.
SupplierBytes stromSupplier()
{
    SupplierBytes s;
    s.price = 0.3125;
    s.factor = 2.5;
    s.instalment = 55;
    s.baseFee = 9.9;
    s.extra1 = -12.5;
    s.name = QStringLiteral("Stadtwerke");
    return s;
}

// State number times calorific value is 0.9531 x 11.3 = 10.77003, while the factor is 10.7. A
// window that calculated the factor instead of taking it over would therefore show a different
// number.
SupplierBytes gasSupplier()
{
    SupplierBytes s;
    s.price = 0.11;
    s.factor = 10.7;
    s.instalment = 80;
    s.baseFee = 12;
    s.calorificValue = 11.3;
    s.stateNumber = 0.9531;
    s.name = QStringLiteral("Gaswerk");
    return s;
}

// Puts the text in without key events, so what the field does on a key press is not covered by
// tests that use this.
void setNumber(EntryWindowBase &w, const char *control, const QString &text)
{
    w.numberField(control)->setText(text);
}

class EntryWindowTest : public RecordWindowTest
{
protected:
    // An empty electricity or gas book "Haus" and its entry window, prepared;
    // nothing when the preparation failed.
    std::unique_ptr<EntryWindowBase> openEmptyBook(bool gas)
    {
        // Both media get the gas supplier's values, so one table of cases can serve both windows.
        // The record given to prepare below has the same content as the file written here.
        useBook(gas ? kGeg : kSeg, {}, gasSupplier(), gas ? QStringLiteral(".Stg") : QStringLiteral(".Sts"));
        std::unique_ptr<EntryWindowBase> w;
        if (gas)
            w = std::make_unique<Teing_gas>();
        else
            w = std::make_unique<Teing_strom>();
        // Callers must check the pointer before they use it, since a failed preparation leaves it
        // empty.
        if (!w->prepare(supplierRecord(gasSupplier())))
            w.reset();
        return w;
    }
};

// Follows one save from the presets through the stored bytes to the fields proposed for the next
// month.
TEST_F(EntryWindowTest, ElectricityRecordHoldsTheFieldsAndNothingElse)
{
    useBook(kSeg, {}, stromSupplier(), QStringLiteral(".Sts"));
    Teing_strom w;
    ASSERT_TRUE(w.prepare(supplierRecord(stromSupplier())));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dateneingabe für Energieart Strom"));
    // An empty book proposes today's month and year.
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("Juni"));
    // The month and year are fixed because the set-up pins the clock to 15 June 2025.
    EXPECT_EQ(w.RxSpinEdit1->Text(), QStringLiteral("2025"));
    EXPECT_EQ(w.Provider->currentText(), QStringLiteral("Stadtwerke"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label11"))->text(), QStringLiteral("kWh"));
    // The currency option is set with two leading blanks; the label must show the sign without
    // them.
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label17"))->text(), QStringLiteral("€"));

    setNumber(w, "CurrencyEdit3", QStringLiteral("1.234,5"));
    w.Memo1->setPlainText(QStringLiteral("abgelesen"));
    w.Button1Click();

    // Bytes not named here are 0 in the expected record, so comparing the whole file also catches
    // anything written outside the listed fields.
    const QByteArray expected = recordBytes({{0, QStringLiteral("Juni")},
                                             {69, QStringLiteral("Stadtwerke")},
                                             {90, QStringLiteral("Strom")},
                                             {214, QStringLiteral("abgelesen")},
                                             {472, 0.3125},
                                             {480, 55.0},
                                             {488, 9.9},
                                             {496, 2.5}, // the supplier's factor
                                             {504, -12.5},
                                             {548, 2025},
                                             {556, -1}, // initial reading switched off
                                             {640, 1234.5}});
    EXPECT_EQ(book(), expected);
    EXPECT_EQ(statusTexts, QStringList{QStringLiteral("Datensatz erfolgreich gespeichert.")});

    // Ready for the next month: meter and note emptied, tariffs kept.
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("Juli"));
    EXPECT_EQ(w.numberField("CurrencyEdit3")->Text(), QString());
    EXPECT_EQ(w.Memo1->toPlainText(), QString());
    EXPECT_EQ(w.numberField("CurrencyEdit1")->Text(), QStringLiteral("0,3125"));
    // With the button disabled after a save, a second click on it cannot write another record
    // straight away.
    EXPECT_FALSE(w.Button1->isEnabled());
    EXPECT_FALSE(w.initialReadingOn());
}

TEST_F(EntryWindowTest, InitialReadingAndTheBookBoxPickedMediumAreStored)
{
    dir.write(QStringLiteral("Keller.Feg"), {});
    // Keller is the book switched to below, so it gets supplier data of its own, all zero. The
    // other two extra books only have to appear, or not appear, in the list.
    dir.write(QStringLiteral("Keller.Stz"), SupplierBytes{}.bytes());
    dir.write(QStringLiteral("Garten.Weg"), {});
    // The extension is in lower case and the book must still be listed, so extensions have to be
    // matched without regard to case.
    dir.write(QStringLiteral("Klaer.aeg"), {});
    useBook(kSeg, {}, stromSupplier(), QStringLiteral(".Sts"));
    Teing_strom w;
    ASSERT_TRUE(w.prepare(supplierRecord(stromSupplier())));
    // Electricity, heating and waste-water books; never water books.
    QStringList listed;
    for (int i = 0; i < w.ComboBox1->count(); ++i)
        listed << w.ComboBox1->itemText(i);
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("Haus.Seg"), QStringLiteral("Keller.Feg"), QStringLiteral("Klaer.aeg")}));

    w.ComboBox1->setCurrentText(QStringLiteral("Keller.Feg"));
    // Picking a book changes the global active book, and the save further down goes to that book
    // instead of the one the window was prepared for.
    w.ComboBox1Click();
    EXPECT_EQ(kz::datafiles::fileHelpers().ActiveBookName, QStringLiteral("Keller"));
    // The initial reading starts switched off. Without this click the record would hold -1 at
    // offset 556, as in the test above.
    w.Button4Click();
    ASSERT_TRUE(w.initialReadingOn());
    w.InitialEdit->setText(QStringLiteral("4711"));
    setNumber(w, "CurrencyEdit3", QStringLiteral("5000"));
    w.Button1Click();

    const QByteArray saved = dir.read(QStringLiteral("Keller.Feg"));
    // The size is asserted first because the reads below use fixed offsets and must not run past
    // the end of a short file.
    ASSERT_EQ(saved.size(), kRecordSize);
    EXPECT_EQ(textAt(saved, 90), QStringLiteral("Heizung"));
    EXPECT_EQ(intAt(saved, 556), 4711);
    // The medium follows the extension of the picked book, both in the stored record and in the
    // global state.
    EXPECT_EQ(kz::datafiles::fileHelpers().ActiveMedium, QStringLiteral("Heizung"));
    EXPECT_EQ(book(), QByteArray()); // the first book is untouched
}

TEST_F(EntryWindowTest, GasRecordStoresTheFactorAsEntered)
{
    useBook(kGeg, {}, gasSupplier(), QStringLiteral(".Stg"));
    Teing_gas w;
    ASSERT_TRUE(w.prepare(supplierRecord(gasSupplier())));
    EXPECT_EQ(w.numberField("CurrencyEdit6")->Text(), QStringLiteral("0,9531"));
    EXPECT_EQ(w.numberField("CurrencyEdit7")->Text(), QStringLiteral("11,3"));
    EXPECT_EQ(w.numberField("CurrencyEdit8")->Text(), QStringLiteral("10,7"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label11"))->text(), QStringLiteral("m³"));

    setNumber(w, "CurrencyEdit3", QStringLiteral("812,25"));
    setNumber(w, "CurrencyEdit6", QStringLiteral("0,9542"));
    setNumber(w, "CurrencyEdit7", QStringLiteral("11,2"));
    // The product would be 0.9542 x 11.2 = 10.68704. Finding 10.5 at offset 496 shows that the
    // typed factor is stored and not recalculated.
    setNumber(w, "CurrencyEdit8", QStringLiteral("10,5")); // not 0,9542 x 11,2
    w.Button1Click();

    const QByteArray saved = book(kGeg);
    ASSERT_EQ(saved.size(), kRecordSize);
    EXPECT_EQ(textAt(saved, 90), QStringLiteral("Gas"));
    // Exact comparison works here because the typed text and the literal stand for the same
    // decimal number and convert to the same double.
    EXPECT_EQ(doubleAt(saved, 640), 812.25);
    EXPECT_EQ(doubleAt(saved, 608), 0.9542);
    EXPECT_EQ(doubleAt(saved, 648), 11.2);
    EXPECT_EQ(doubleAt(saved, 496), 10.5);
    EXPECT_EQ(doubleAt(saved, 472), 0.11);
    // Offset 504 takes CurrencyEdit5, which was left empty, so it holds 0.
    EXPECT_EQ(doubleAt(saved, 504), 0.0);
}

// The first button replaces the typed 1 with the supplier's 0,9531. The second finds a calorific
// value of 0 and must leave the typed 9 alone.
TEST_F(EntryWindowTest, GasSupplierButtonsTakeOnlyPositiveValues)
{
    SupplierBytes s = gasSupplier();
    s.calorificValue = 0;
    useBook(kGeg, {}, s, QStringLiteral(".Stg"));
    Teing_gas w;
    ASSERT_TRUE(w.prepare(supplierRecord(s)));
    setNumber(w, "CurrencyEdit6", QStringLiteral("1"));
    setNumber(w, "CurrencyEdit7", QStringLiteral("9"));
    w.findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
    w.findChild<QToolButton *>(QStringLiteral("SpeedButton2"))->click();
    EXPECT_EQ(w.numberField("CurrencyEdit6")->Text(), QStringLiteral("0,9531"));
    EXPECT_EQ(w.numberField("CurrencyEdit7")->Text(), QStringLiteral("9"));
}

// One entry that must be refused, with the single message expected for it. The last two number
// texts are used only when gas is set.
struct Refusal
{
    const char *caseName;
    bool gas;
    const char *month;
    const char *meter;
    const char *stateNumber;
    const char *calorificValue;
    QString message;
};

TEST_F(EntryWindowTest, IncompleteEntriesAreRefusedAndKeepWhatWasTyped)
{
    const QString unknown = kz::records::unknownMonthMessage(QStringLiteral("Marz"));
    // The same gap can bring different messages: without a month the electricity window asks for
    // month and reading together, the gas window asks to choose a month. A missing reading gives
    // the same message in both.
    const Refusal cases[] = {
        {"no month", false, "", "100", "", "", kz::records::kMonthAndReadingMessage},
        {"no reading", false, "März", "", "", "", kz::records::kMonthAndReadingMessage},
        {"no month name", false, "Marz", "100", "", "", unknown},
        {"no Zustandszahl", true, "März", "100", "", "11", kz::records::kGasValuesMessage},
        {"no Brennwert", true, "März", "100", "0,95", "", kz::records::kGasValuesMessage},
        {"gas without month", true, "", "100", "0,95", "11", kz::records::kChooseMonthMessage},
        {"gas month no name", true, "Marz", "100", "0,95", "11", unknown},
        {"gas without reading", true, "März", "", "0,95", "11", kz::records::kMonthAndReadingMessage},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.caseName);
        dialogs.messages.clear();
        const QString extension = c.gas ? kGeg : kSeg;
        const std::unique_ptr<EntryWindowBase> w = openEmptyBook(c.gas);
        ASSERT_TRUE(w);
        // Cleared a second time so that messages shown while the window was being prepared are not
        // counted as the refusal.
        dialogs.messages.clear();
        w->Edit2->setText(QString::fromUtf8(c.month));
        setNumber(*w, "CurrencyEdit3", QString::fromUtf8(c.meter));
        // The gas presets must be overwritten even with empty text. Otherwise 0,9531 and 11,3
        // would still be in the fields and the cases with a missing value would be complete
        // entries.
        if (c.gas) {
            setNumber(*w, "CurrencyEdit6", QString::fromUtf8(c.stateNumber));
            setNumber(*w, "CurrencyEdit7", QString::fromUtf8(c.calorificValue));
        }
        w->Memo1->setPlainText(QStringLiteral("bleibt"));
        w->Button1Click();
        // Exactly one message may appear, so checking must stop at the first gap.
        EXPECT_EQ(dialogs.messageTexts(), QStringList{c.message});
        EXPECT_EQ(book(extension), QByteArray());
        // A refusal must not reset the window, or the user would have to type the reading and the
        // note again.
        EXPECT_EQ(w->numberField("CurrencyEdit3")->Text(), QString::fromUtf8(c.meter));
        EXPECT_EQ(w->Memo1->toPlainText(), QStringLiteral("bleibt"));
    }
}

TEST_F(EntryWindowTest, AfterASaveOneOffsAreEmptiedAndTariffsKept)
{
    struct Field
    {
        const char *control;
        const char *typed;
        const char *after; // what the field holds for the next month
    };
    // The meter reading and CurrencyEdit5, the credit, belong to one month and are emptied. The
    // other fields are tariffs or conversion values and stay as typed, not as the supplier data
    // had them.
    const struct
    {
        bool gas;
        std::vector<Field> fields;
    } windows[] = {
        {false,
         {{"CurrencyEdit3", "1000", ""},
          {"CurrencyEdit1", "0,3", "0,3"},
          {"CurrencyEdit2", "60", "60"},
          {"CurrencyEdit4", "9,5", "9,5"},
          {"CurrencyEdit5", "-25", ""}}},
        {true,
         {{"CurrencyEdit3", "500", ""},
          {"CurrencyEdit1", "0,1", "0,1"},
          {"CurrencyEdit2", "70", "70"},
          {"CurrencyEdit4", "12", "12"},
          {"CurrencyEdit5", "40", ""},
          {"CurrencyEdit6", "0,95", "0,95"},
          {"CurrencyEdit7", "11,2", "11,2"},
          {"CurrencyEdit8", "10,64", "10,64"}}},
    };
    for (const auto &c : windows) {
        SCOPED_TRACE(c.gas ? "Teing_gas" : "Teing_strom");
        const QString extension = c.gas ? kGeg : kSeg;
        const std::unique_ptr<EntryWindowBase> w = openEmptyBook(c.gas);
        ASSERT_TRUE(w);
        // The year differs from the pinned 2025, so the check after the save can tell whether the
        // next proposal follows the saved record or the clock.
        w->RxSpinEdit1->setText(QStringLiteral("2024"));
        for (const Field &f : c.fields)
            setNumber(*w, f.control, QString::fromUtf8(f.typed));
        w->Button1Click();
        ASSERT_EQ(book(extension).size(), kRecordSize);
        EXPECT_EQ(doubleAt(book(extension), 504), c.gas ? 40.0 : -25.0);
        for (const Field &f : c.fields)
            EXPECT_EQ(w->numberField(f.control)->Text(), QString::fromUtf8(f.after)) << f.control;
        EXPECT_EQ(w->RxSpinEdit1->Text(), QStringLiteral("2024"));

        // The next month stores no credit unless one is typed again.
        setNumber(*w, "CurrencyEdit3", QStringLiteral("1200"));
        // No question interrupts this save: the month has moved on by one, and 1200 is above both
        // first readings, 1000 and 500.
        w->Button1Click();
        ASSERT_EQ(book(extension).size(), 2 * kRecordSize);
        // The second record starts at byte 672, so its credit lies at 672 + 504 = 1176.
        EXPECT_EQ(doubleAt(book(extension), kRecordSize + 504), 0.0);
    }
}

TEST_F(EntryWindowTest, ADuplicateMonthOrALowerReadingIsSavedOnlyAfterJa)
{
    const QByteArray before =
        bookOf({MonthBytes(QStringLiteral("Januar")).reading(200), MonthBytes(QStringLiteral("Februar")).reading(300)});
    const QString duplicate = QStringLiteral("Für Februar 2024 ist schon ein Datensatz vorhanden. Trotzdem speichern?");
    const QString lower =
        QStringLiteral("Der Zählerstand 250,00 ist kleiner als der vorige Zählerstand 300,00.\nTrotzdem speichern?");
    // Each case lists the answers in the order they are used up. With both problems present, Nein
    // to the duplicate ends the save before the lower reading is asked about, so only one question
    // is recorded.
    const struct
    {
        const char *caseName;
        const char *month;
        const char *meter;
        std::vector<kz::ui::Answer> answers;
        QStringList asked;
        bool saved;
    } cases[] = {
        {"duplicate, Nein", "Februar", "350", {kz::ui::Answer::No}, {duplicate}, false},
        {"duplicate, Ja", "Februar", "350", {kz::ui::Answer::Yes}, {duplicate}, true},
        {"lower, Nein", "März", "250", {kz::ui::Answer::No}, {lower}, false},
        {"lower, Ja", "März", "250", {kz::ui::Answer::Yes}, {lower}, true},
        {"both, Nein to the first", "Februar", "250", {kz::ui::Answer::No}, {duplicate}, false},
        {"both, Ja then Nein", "Februar", "250", {kz::ui::Answer::Yes, kz::ui::Answer::No}, {duplicate, lower}, false},
        {"both, Ja to each", "Februar", "250", {kz::ui::Answer::Yes, kz::ui::Answer::Yes}, {duplicate, lower}, true},
        {"neither", "März", "310", {}, {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caseName);
        // Written anew for every case, because a case that saves leaves a third record in the
        // book.
        useBook(kSeg, before, stromSupplier(), QStringLiteral(".Sts"));
        Teing_strom w;
        ASSERT_TRUE(w.prepare(supplierRecord(stromSupplier())));
        dialogs.messages.clear();
        dialogs.answers.assign(c.answers.begin(), c.answers.end());
        w.Edit2->setText(QString::fromUtf8(c.month));
        w.RxSpinEdit1->setText(QStringLiteral("2024"));
        setNumber(w, "CurrencyEdit3", QString::fromUtf8(c.meter));
        w.Button1Click();
        EXPECT_EQ(dialogs.messageTexts(), c.asked);
        // Nein has to be the default button, so that pressing Enter without reading does not store
        // a doubtful record.
        for (const auto &m : dialogs.messages)
            EXPECT_EQ(m.kind, kz::ui::MessageKind::ConfirmYesNoDefaultNo);
        // Three records make 2016 bytes, two make 1344.
        EXPECT_EQ(book().size(), (c.saved ? 3 : 2) * kRecordSize);
        // After Nein the book is unchanged and the reading stays in its field, ready to be
        // corrected.
        if (!c.saved) {
            EXPECT_EQ(book(), before);
            EXPECT_EQ(w.numberField("CurrencyEdit3")->Text(), QString::fromUtf8(c.meter));
        }
    }
}

TEST_F(EntryWindowTest, AnUnfinishedNumberIsRefusedNotStoredAsZero)
{
    for (const char *typed : {",", "-"}) {
        SCOPED_TRACE(typed);
        useBook(kSeg, {}, stromSupplier(), QStringLiteral(".Sts"));
        Teing_strom w;
        ASSERT_TRUE(w.prepare(supplierRecord(stromSupplier())));
        dialogs.messages.clear();
        // A valid reading is needed so that the price is the only thing left to refuse.
        setNumber(w, "CurrencyEdit3", QStringLiteral("100"));
        auto *price = w.numberField("CurrencyEdit1");
        price->setFocus();
        // The preset 0,3125 is selected so that the typed character replaces it instead of being
        // added to it.
        price->selectAll();
        typeKey(price, typed[0] == ',' ? Qt::Key_Comma : Qt::Key_Minus, QString::fromLatin1(typed));
        // Makes sure the lone character really reached the field. If the key were swallowed, the
        // refusal below would be tested on some other text.
        ASSERT_EQ(price->QLineEdit::text(), QString::fromLatin1(typed));
        w.Button1Click();
        EXPECT_EQ(
            dialogs.messageTexts(),
            QStringList{QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(QString::fromLatin1(typed))});
        EXPECT_EQ(book(), QByteArray());
    }
}

// The leading blank and the small m must not reach the file: the stored text is the month's proper
// name, with the umlaut as a single Latin-1 byte.
TEST_F(EntryWindowTest, MonthTypedInAnyCaseIsStoredByItsName)
{
    useBook(kSeg, {}, stromSupplier(), QStringLiteral(".Sts"));
    Teing_strom w;
    ASSERT_TRUE(w.prepare(supplierRecord(stromSupplier())));
    w.Edit2->setText(QStringLiteral(" märz"));
    setNumber(w, "CurrencyEdit3", QStringLiteral("1"));
    w.Button1Click();
    EXPECT_EQ(textAt(book(), 0), QStringLiteral("März"));
}

TEST_F(EntryWindowTest, DecemberIsFollowedByJanuaryOfTheNextYearInEveryWindow)
{
    for (const bool gas : {false, true}) {
        SCOPED_TRACE(gas ? "Teing_gas" : "Teing_strom");
        const QString extension = gas ? kGeg : kSeg;
        const QString medium = gas ? QStringLiteral("Gas") : QStringLiteral("Strom");
        // The book ends in November 2023 while the clock stands at June 2025, so a proposal of
        // December 2023 can only come from the last record.
        useBook(extension, bookOf({MonthBytes(QStringLiteral("November"), 2023).medium(medium)}), gasSupplier(),
                gas ? QStringLiteral(".Stg") : QStringLiteral(".Sts"));
        std::unique_ptr<EntryWindowBase> w;
        if (gas)
            w = std::make_unique<Teing_gas>();
        else
            w = std::make_unique<Teing_strom>();
        ASSERT_TRUE(w->prepare(supplierRecord(gasSupplier())));
        // The proposal comes from the book itself.
        EXPECT_EQ(w->Edit2->text(), QStringLiteral("Dezember"));
        EXPECT_EQ(w->RxSpinEdit1->Text(), QStringLiteral("2023"));
        setNumber(*w, "CurrencyEdit3", QStringLiteral("300"));
        w->Button1Click();
        EXPECT_EQ(book(extension).size(), 2 * kRecordSize);
        // Both parts must change together: after December 2023 the month starts again at Januar
        // and the year goes up to 2024.
        EXPECT_EQ(w->Edit2->text(), QStringLiteral("Januar"));
        EXPECT_EQ(w->RxSpinEdit1->Text(), QStringLiteral("2024"));
    }
}

TEST_F(EntryWindowTest, MonthInTheMiddleGoesToItsPlaceAndTheProposalFollowsTheLastRecord)
{
    useBook(kSeg,
            bookOf({MonthBytes(QStringLiteral("Januar")).reading(10), MonthBytes(QStringLiteral("März")).reading(30)}),
            stromSupplier(), QStringLiteral(".Sts"));
    Teing_strom w;
    ASSERT_TRUE(w.prepare(supplierRecord(stromSupplier())));
    w.Edit2->setText(QStringLiteral("Februar"));
    // A reading of 20 fits behind January's 10, so no question comes up. March's 30 lies after the
    // new place and is not what it is compared with.
    setNumber(w, "CurrencyEdit3", QStringLiteral("20"));
    w.Button1Click();
    const QByteArray saved = book();
    ASSERT_EQ(saved.size(), 3 * kRecordSize);
    // Offset 672 is the second record, so February was inserted between the two and not appended.
    EXPECT_EQ(textAt(saved, kRecordSize), QStringLiteral("Februar"));
    EXPECT_EQ(doubleAt(saved, kRecordSize + 640), 20.0);
    // The proposal follows March, the last record in the book. Counting on from the February just
    // saved would offer März, which already exists.
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("April"));
}

TEST_F(EntryWindowTest, TheTwoHundredFirstNoteCharacterIsRefusedWithTheMessage)
{
    useBook(kSeg, {}, stromSupplier(), QStringLiteral(".Sts"));
    Teing_strom w;
    ASSERT_TRUE(w.prepare(supplierRecord(stromSupplier())));
    w.Memo1->setPlainText(QString(200, u'a'));
    // The cursor has to stand at the end: at the start of the text the Backspace below would have
    // nothing to delete.
    w.Memo1->moveCursor(QTextCursor::End);
    typeKey(w.Memo1, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(w.Memo1->toPlainText().size(), 200);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("\n  Es sind nur 200 Zeichen möglich.  \n")});
    // At the limit only additions are refused. Deleting must still work, or a full note could not
    // be shortened.
    typeKey(w.Memo1, Qt::Key_Backspace);
    EXPECT_EQ(w.Memo1->toPlainText().size(), 199);
}

TEST_F(EntryWindowTest, AFailedInsertIsReportedAndTheBookStaysAsItWas)
{
    const QByteArray before = bookOf({MonthBytes(QStringLiteral("Mai"), 2025).reading(7)});
    useBook(kSeg, before, stromSupplier(), QStringLiteral(".Sts"));
    Teing_strom w;
    ASSERT_TRUE(w.prepare(supplierRecord(stromSupplier())));
    // The proposal is June 2025 and 8 is above May's 7, so no question is asked and the only
    // message can be the write error.
    setNumber(w, "CurrencyEdit3", QStringLiteral("8"));
    // The hook makes every write fail from here on. The fixture's tear-down removes it, so it does
    // not reach the next test.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    w.Button1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Error);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Der Datensatz wurde nicht gespeichert.")));
    // The success text must not appear when nothing was written.
    EXPECT_TRUE(statusTexts.isEmpty());
    EXPECT_EQ(book(), before);
    // The typed reading is kept, so the save can be tried again.
    EXPECT_EQ(w.numberField("CurrencyEdit3")->Text(), QStringLiteral("8"));
}

TEST_F(EntryWindowTest, HeatingUnitsIncludingTheOwnText)
{
    // Units 1 to 3 have fixed texts and 4 shows the supplier's own. The own text is Rm in every
    // case, so the first three also prove that it is ignored there.
    const struct
    {
        std::int32_t unit;
        QString text;
    } cases[] = {
        {1, QStringLiteral("Ltr.")}, {2, QStringLiteral("kWh")}, {3, QStringLiteral("m³")}, {4, QStringLiteral("Rm")}};
    for (const auto &c : cases) {
        SupplierBytes s;
        s.heatingUnit = c.unit;
        s.heatingUnitText = QStringLiteral("Rm");
        useBook(QStringLiteral(".Feg"), {}, s, QStringLiteral(".Stz"));
        Teing_strom w;
        ASSERT_TRUE(w.prepare(supplierRecord(s)));
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label11"))->text(), c.text);
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label15"))->text(), c.text);
    }
}

TEST_F(EntryWindowTest, ButtonsOfLaterWindowsWaitForTheirHooks)
{
    useBook(kSeg, {}, stromSupplier(), QStringLiteral(".Sts"));
    Teing_strom w;
    ASSERT_TRUE(w.prepare(supplierRecord(stromSupplier())));
    EXPECT_EQ(w.Button5->text(), QStringLiteral("Konfigurieren"));
    // The set-up clears the hooks, and a button without its hook stays disabled.
    EXPECT_FALSE(w.Button5->isEnabled());
    EXPECT_FALSE(w.Button6->isEnabled());
    EXPECT_FALSE(w.Button7->isEnabled());

    // Starts as true so that the false checked at the end proves that the hook was called and was
    // given false.
    bool fromDialog = true;
    kz::records::recordWindowHooks().openSupplierData = [&](bool nested) { fromDialog = nested; };
    // Prepared a second time because the hook was set after the first preparation, when the button
    // had been disabled.
    ASSERT_TRUE(w.prepare(supplierRecord(stromSupplier())));
    ASSERT_TRUE(w.Button7->isEnabled());
    w.Button7Click();
    EXPECT_FALSE(fromDialog); // the electricity window lets the supplier window
                              // refresh the main window
}

// ---- the dispatch -----------------------------------------------------------

TEST_F(EntryWindowTest, DispatchOpensTheWindowOfTheMediumAndRefreshesAfterBeenden)
{
    useBook(kSeg, {}, stromSupplier(), QStringLiteral(".Sts"));
    FakeMainWindow main;
    kz::setMainWindow(&main);
    QString title;
    // Runs in place of the dialog's event loop. The cast relies on the dispatch showing nothing
    // but an entry window here.
    dialogs.onExec = [&](QDialog &d) {
        title = d.windowTitle();
        static_cast<EntryWindowBase &>(d).Button2Click();
        return d.result();
    };
    EXPECT_TRUE(kz::records::openEntryWindowForActiveBook(nullptr));
    EXPECT_EQ(dialogs.shownWindows, std::vector<QString>{QStringLiteral("eing_strom")});
    EXPECT_EQ(title, QStringLiteral("Dateneingabe für Energieart Strom"));
    // One refresh for one Beenden, although no record was saved.
    EXPECT_EQ(main.refreshes, 1);

    // The close box leaves the main window as it is while nothing was written.
    dialogs.onExec = [](QDialog &d) {
        // Stands for the close box. The count of 1 checked afterwards comes from the first window,
        // so this one added nothing.
        d.reject();
        return d.result();
    };
    EXPECT_TRUE(kz::records::openEntryWindowForActiveBook(nullptr));
    EXPECT_EQ(main.refreshes, 1);
}

TEST_F(EntryWindowTest, DispatchRefusesOrOpensNothing)
{
    // The two refusals differ: a missing book file is reported, while a waste-water book with both
    // files present opens no window and shows no message.
    const struct
    {
        const char *caseName;
        QString extension;
        bool bookFile;
        bool supplierFile;
        QStringList messages;
    } cases[] = {
        {"no book file", kSeg, false, true, {kz::records::kNoActiveBookMessage}},
        {"waste water", QStringLiteral(".Aeg"), true, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caseName);
        // Each case has a folder of its own, so a book file from another case cannot be found by
        // mistake.
        TempFolder folder;
        kz::datafiles::fileHelpers().DataFolder = folder.path();
        // The data folder is set before the book is made active, and the supplier extension is
        // read from the shared helpers only after that.
        kz::datafiles::setActiveBook(QStringLiteral("Haus"), c.extension);
        if (c.bookFile)
            folder.write(QStringLiteral("Haus") + c.extension, {});
        if (c.supplierFile)
            folder.write(QStringLiteral("Haus") + kz::datafiles::fileHelpers().SupplierDataExtension,
                         SupplierBytes{}.bytes());
        dialogs.messages.clear();
        dialogs.shownWindows.clear();
        EXPECT_FALSE(kz::records::openEntryWindowForActiveBook(nullptr));
        EXPECT_EQ(dialogs.messageTexts(), c.messages);
        EXPECT_TRUE(dialogs.shownWindows.empty());
    }
}

TEST_F(EntryWindowTest, MissingSupplierDataAreToldAndTheWindowOpensWithoutPresets)
{
    kz::datafiles::fileHelpers().DataFolder = dir.path();
    // The book is set up by hand because useBook would also write the supplier file that has to be
    // missing here.
    kz::datafiles::setActiveBook(QStringLiteral("Haus"), kSeg);
    dir.write(QStringLiteral("Haus") + kSeg, {});
    // Missing supplier data is a notice and not a refusal: the result is true and the window is
    // shown after the message.
    EXPECT_TRUE(kz::records::openEntryWindowForActiveBook(nullptr));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kz::records::kNoSupplierDataMessage});
    EXPECT_EQ(dialogs.shownWindows, std::vector<QString>{QStringLiteral("eing_strom")});
}

TEST_F(EntryWindowTest, GasDispatchWarnsAboutAMissingFactorAndOpensAnyway)
{
    SupplierBytes s = gasSupplier();
    // Only the factor is missing, so the warning about it is the one message expected. The gas
    // window must still open, since the factor can be typed there.
    s.factor = 0;
    useBook(kGeg, {}, s, QStringLiteral(".Stg"));
    EXPECT_TRUE(kz::records::openEntryWindowForActiveBook(nullptr));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kz::records::kGasFactorZeroMessage});
    EXPECT_EQ(dialogs.shownWindows, std::vector<QString>{QStringLiteral("eing_gas")});
}

} // namespace
} // namespace kz::test
