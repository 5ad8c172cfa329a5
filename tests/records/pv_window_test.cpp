// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_test_support.h"

#include "platform/widgets/currency_edit.h"
#include "platform/widgets/text_guard.h"
#include "records/windows/change_window.h"
#include "records/windows/entry_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kz::test {
namespace {

using kz::records::ChangeOutcome;
using kz::records::ChangeWindowBase;
using kz::records::Taend_pv;
using kz::records::Teing_pv;

// Drives the photovoltaics entry and change windows through their widgets and compares the book
// they write with records assembled field by field at byte offsets. A window test first calls
// useBook with the starting bytes and the supplier data, then prepares a window, fills its fields
// and calls Button1Click; the saved bytes come back through book(kVeg). Messages collect in the
// fixture's dialogs, so an empty list there means the save raised no complaint. One test skips the
// windows and calls the record builder directly, to check which numbers it accepts.
const QString kVeg = QStringLiteral(".Veg");
const QString kStv = QStringLiteral(".Stv");

// One month of a photovoltaics book.
struct PvMonth
{
    QString month = {};
    int year = 2024;
    // The numbers behind the three meters are the offsets at which bytes() places them.
    double yield = 0;  // 576
    double feedIn = 0; // 592
    double grid = 0;   // 624
    // Left empty by default, unlike the "-1" that the entry window stores; the change test depends
    // on that difference.
    QString start1 = {}, start2 = {}, start3 = {};
    QString other1 = {}, other2 = {};

    QByteArray bytes() const
    {
        return recordBytes({{0, month},
                            {16, start1},
                            {32, start2},
                            {48, start3},
                            {90, QStringLiteral("Photovoltaik")},
                            {121, other1},
                            {152, other2},
                            {548, year},
                            {576, yield},
                            {592, feedIn},
                            {624, grid},
                            {664, 703}});
    }
};

// The price is expected in CurrencyEdit5 and at offset 568, the factor in CurrencyEdit3 and at
// offset 632. Swapping the two here breaks the entry test in both places.
SupplierBytes pvSupplier()
{
    SupplierBytes s;
    s.price = 0.32;  // grid cost per kWh
    s.factor = 0.08; // feed-in tariff
    return s;
}

class PvWindowTest : public RecordWindowTest
{
};

TEST_F(PvWindowTest, EntryStoresTheThreeInitialTextsAndTheFieldMap)
{
    const struct
    {
        const char *caseName;
        // These row numbers index both the buttons and the edits below, so the two lists must keep
        // the same order.
        QList<int> switchedOn; // rows 0 yield, 1 feed-in, 2 grid
        // Indexed by position in switchedOn, not by row: in "on and set" the second text, "300",
        // goes to row 2 and so to the third stored text, while row 1 keeps "-1".
        QStringList typed;     // per switched-on row
        QStringList stored;
    } cases[] = {
        {"all off", {}, {}, {"-1", "-1", "-1"}},
        {"on and left", {0, 1, 2}, {"-1", "-1", "-1"}, {"-1", "-1", "-1"}},
        {"on and set", {0, 2}, {"12000", "300"}, {"12000", "-1", "300"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caseName);
        // Starts each case with an empty book, because the whole book is later compared with a
        // single record.
        useBook(kVeg, {}, pvSupplier(), kStv);
        Teing_pv w;
        ASSERT_TRUE(w.prepare(supplierRecord(pvSupplier())));
        EXPECT_EQ(w.numberField("CurrencyEdit3")->Text(), QStringLiteral("0,08"));
        EXPECT_EQ(w.numberField("CurrencyEdit5")->Text(), QStringLiteral("0,32"));
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label16"))->text(), QStringLiteral(" kWh"));
        const QList<QPushButton *> buttons = {w.InitialButton, w.findChild<QPushButton *>(QStringLiteral("Button12")),
                                              w.findChild<QPushButton *>(QStringLiteral("Button13"))};
        const QList<QLineEdit *> edits = {w.InitialEdit, w.MoreInitialEdits[0], w.MoreInitialEdits[1]};
        for (qsizetype i = 0; i < c.switchedOn.size(); ++i) {
            // The click comes first because it enables the edit; a row that is not clicked has to
            // store "-1".
            buttons[c.switchedOn[i]]->click();
            EXPECT_TRUE(edits[c.switchedOn[i]]->isEnabled());
            edits[c.switchedOn[i]]->setText(c.typed[i]);
        }
        w.numberField("CurrencyEdit1")->setText(QStringLiteral("12345"));
        w.numberField("CurrencyEdit2")->setText(QStringLiteral("8000"));
        // The comma is the decimal sign, so this meter is stored as 2500.5.
        w.numberField("CurrencyEdit4")->setText(QStringLiteral("2500,5"));
        w.TextEdits[0]->setText(QStringLiteral("Dach Süd"));
        w.TextEdits[1]->setText(QStringLiteral("Wechselrichter"));
        w.Button1Click();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(u'|').toStdString();

        // Month and year are not typed in this test: "Juni" and 2025 are what the window has to
        // supply itself. After the save it moves on to "Juli", ready for the next entry.
        const QByteArray expected = recordBytes({{0, QStringLiteral("Juni")},
                                                 {16, c.stored[0]},
                                                 {32, c.stored[1]},
                                                 {48, c.stored[2]},
                                                 {90, QStringLiteral("Photovoltaik")},
                                                 {121, QStringLiteral("Dach Süd")},
                                                 {152, QStringLiteral("Wechselrichter")},
                                                 {548, 2025},
                                                 {568, 0.32},
                                                 {576, 12345.0},
                                                 {592, 8000.0},
                                                 {624, 2500.5},
                                                 {632, 0.08},
                                                 {664, 703}});
        EXPECT_EQ(book(kVeg), expected);
        // The yield meter and the tariffs keep their texts; the other meters are emptied.
        EXPECT_EQ(w.numberField("CurrencyEdit1")->Text(), QStringLiteral("12345"));
        EXPECT_EQ(w.numberField("CurrencyEdit2")->Text(), QString());
        EXPECT_EQ(w.numberField("CurrencyEdit3")->Text(), QStringLiteral("0,08"));
        EXPECT_EQ(w.numberField("CurrencyEdit5")->Text(), QStringLiteral("0,32"));
        EXPECT_EQ(w.Edit2->text(), QStringLiteral("Juli"));
        for (QLineEdit *edit : edits)
            EXPECT_EQ(edit->text(), QStringLiteral("-1"));
    }
}

// Months entered one after the other keep the tariffs typed for the first:
// each record is priced, not only the first.
TEST_F(PvWindowTest, TheTariffsStayForTheNextMonths)
{
    useBook(kVeg, {}, pvSupplier(), kStv);
    Teing_pv w;
    ASSERT_TRUE(w.prepare(supplierRecord(pvSupplier())));
    // Replaces the supplier's 0,08 and 0,32, so a window that fell back to the supplier data after
    // a save would show up in the second or third record.
    w.numberField("CurrencyEdit3")->setText(QStringLiteral("0,0812"));
    w.numberField("CurrencyEdit5")->setText(QStringLiteral("0,3150"));
    const struct
    {
        QString yield, feedIn, grid;
    } months[] = {{"1000", "600", "50"}, {"1400", "850", "90"}, {"1700", "1000", "150"}};
    for (const auto &m : months) {
        w.numberField("CurrencyEdit1")->setText(m.yield);
        w.numberField("CurrencyEdit2")->setText(m.feedIn);
        w.numberField("CurrencyEdit4")->setText(m.grid);
        w.Button1Click();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(u'|').toStdString();
    }
    const QByteArray saved = book(kVeg);
    // Stops here if a record is missing, since the loop cuts the book into slices of kRecordSize;
    // the third month starts at 2 * kRecordSize.
    ASSERT_EQ(saved.size(), 3 * kRecordSize);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(doubleAt(saved.mid(i * kRecordSize), 632), 0.0812) << i;
        EXPECT_EQ(doubleAt(saved.mid(i * kRecordSize), 568), 0.315) << i;
    }
}

TEST_F(PvWindowTest, WholeNumberMetersAreReadByValue)
{
    kz::datafiles::setActiveBook(QStringLiteral("Haus"), kVeg);
    const auto &config = kz::records::teingPvConfig();
    // Only the first two of the five numbers are filled, in the order yield, feed-in. The other
    // three stay empty and must not cause a refusal.
    const auto texts = [](const QString &yield, const QString &feedIn) {
        kz::records::RecordTexts t;
        t.month = QStringLiteral("Mai");
        t.year = QStringLiteral("2025");
        t.initial = QStringLiteral("-1");
        t.numbers = {yield, feedIn, {}, {}, {}};
        return t;
    };
    // What counts is the value, not the spelling: "12.345,00" has decimals but is the whole number
    // 12345, while "12345,5" and "0,25" are refused with the name of their field. An empty yield
    // gets the message about month and yield instead of the one about whole numbers.
    const struct
    {
        QString yield;
        QString feedIn;
        bool ok;
        QString message;
    } cases[] = {
        {QStringLiteral("12.345,00"), QStringLiteral("7"), true, {}},
        {QStringLiteral("12345,5"), QStringLiteral("7"), false,
         QStringLiteral("  \"12345,5\" ist keine ganze Zahl.  \n"
                        "  Im Feld \"Zähler Ertrag\" sind nur ganze Zahlen möglich.  \n")},
        {QStringLiteral("12345"), QStringLiteral("0,25"), false,
         QStringLiteral("  \"0,25\" ist keine ganze Zahl.  \n"
                        "  Im Feld \"2.8.0 Zähler Einspeisung\" sind nur ganze Zahlen möglich.  \n")},
        {QString(), QStringLiteral("7"), false, kz::records::kMonthAndYieldMessage},
    };
    for (const auto &c : cases) {
        const auto b = kz::records::buildEntryRecord(config, texts(c.yield, c.feedIn), kVeg, {});
        EXPECT_EQ(b.ok, c.ok) << c.yield.toStdString();
        EXPECT_EQ(b.message, c.message);
        // The record is looked at only after a success; a refused input is judged by its message.
        if (c.ok) {
            EXPECT_EQ(b.record.yieldReading(), 12345.0);
            EXPECT_EQ(b.record.feedInReading(), 7.0);
        }
    }
}

TEST_F(PvWindowTest, TheNoteTakesAtMost150Characters)
{
    useBook(kVeg, {}, pvSupplier(), kStv);
    Teing_pv w;
    ASSERT_TRUE(w.prepare(supplierRecord(pvSupplier())));
    // Fills the note exactly to the limit, and the cursor goes to the end so that the typed key
    // would be character 151. The text must stay unchanged and the limit message must appear once.
    w.Memo1->setPlainText(QString(150, u'x'));
    w.Memo1->moveCursor(QTextCursor::End);
    typeKey(w.Memo1, Qt::Key_Y, QStringLiteral("y"));
    EXPECT_EQ(w.Memo1->toPlainText(), QString(150, u'x'));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kz::widgets::lengthLimitMessage(150)});
}

TEST_F(PvWindowTest, ChangeShowsStartTextsAndFreeTextsAsStored)
{
    // The second and third start texts are left out on purpose: they are stored empty, and the
    // window has to show them as "-1".
    const QByteArray all = PvMonth{.month = QStringLiteral("Januar"),
                                   .yield = 1000,
                                   .feedIn = 15234,
                                   .grid = 40,
                                   .start1 = QStringLiteral("900"),
                                   .other1 = QStringLiteral("Balkon")}
                               .bytes();
    useBook(kVeg, all, pvSupplier(), kStv);
    Taend_pv w;
    w.prepare(1);
    EXPECT_EQ(w.InitialEdit->text(), QStringLiteral("900"));
    EXPECT_EQ(w.MoreInitialEdits[0]->text(), QStringLiteral("-1")); // empty shows "-1"
    EXPECT_EQ(w.TextEdits[0]->text(), QStringLiteral("Balkon"));    // not padded to 12
    // The cast reaches QLineEdit's own text(), the string on display with its thousands dot and
    // decimals, rather than the widget's Text().
    EXPECT_EQ(static_cast<QLineEdit *>(w.numberField("CurrencyEdit2"))->text(),
              QStringLiteral("15.234,00")); // the places of its display row
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label110"))->text(), QStringLiteral("kWh"));

    // Saves without any edit. The two empty start texts are still rewritten as "-1", and the
    // comparison of the whole record shows that no other byte moved.
    w.Button1Click();
    const QByteArray saved = book(kVeg);
    EXPECT_EQ(textAt(saved, 32), QStringLiteral("-1"));
    EXPECT_EQ(textAt(saved, 48), QStringLiteral("-1"));
    // Everything else stays as it was.
    QByteArray expected = all;
    putText(expected, 32, QStringLiteral("-1"));
    putText(expected, 48, QStringLiteral("-1"));
    EXPECT_EQ(saved, expected);
}

TEST_F(PvWindowTest, AfterAChangeSaveTheMainWindowShowsTheBookNotTheTable)
{
    useBook(kVeg, PvMonth{.month = QStringLiteral("Januar"), .yield = 1000}.bytes(), pvSupplier(), kStv);
    FakeMainWindow main;
    kz::setMainWindow(&main);
    int tables = 0;
    kz::records::recordWindowHooks().showRecordTable = [&tables] { ++tables; };
    // Runs in place of the modal loop: it edits and saves as a user would, then hands back the
    // dialog's result. The cast relies on the change window being the dialog that is executed.
    dialogs.onExec = [](QDialog &d) {
        auto &w = static_cast<ChangeWindowBase &>(d);
        w.numberField("CurrencyEdit1")->setText(QStringLiteral("1100"));
        w.Button1Click();
        return d.result();
    };
    const auto result = kz::records::openChangeWindowForActiveBook(nullptr, 1, 0);
    EXPECT_EQ(result.outcome, ChangeOutcome::Saved);
    EXPECT_EQ(doubleAt(book(kVeg), 576), 1100.0);
    // The hook counts requests for the record table. None may come after the save, while the main
    // window must be refreshed at least once.
    EXPECT_EQ(tables, 0);
    EXPECT_GE(main.refreshes, 1);
}

} // namespace
} // namespace kz::test
