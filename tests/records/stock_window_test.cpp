// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_test_support.h"

#include "platform/widgets/currency_edit.h"
#include "platform/widgets/text_guard.h"
#include "records/windows/stock_windows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kz::test {
namespace {

using kz::records::RunningStock;
using kz::records::StockUnits;
using kz::records::Taend_p_h;
using kz::records::Teing_P_H;

// The extension tells the kind of book: .Peg for pellets and .Heg for heating oil. Their supplier
// files in these tests end in .Stp and .Sth.
const QString kPeg = QStringLiteral(".Peg");
const QString kHeg = QStringLiteral(".Heg");

// One month of a heating-oil or pellet book.
struct StockMonth
{
    QString month = {};
    int year = 2025;
    QString medium = QStringLiteral("Pellet");
    // The numbers behind the fields are byte offsets in the stored record. They have to agree with
    // the list in bytes() and with the offsets the tests read back, such as 616 for the stock.
    double amount = 0;   // 584
    double price = 0;    // 568
    double purchase = 0; // 608
    double cost = 0;     // 472
    double stock = 0;    // 616
    // -1 stands for no initial stock. A stored 0 is a value of its own and is shown as such.
    std::int32_t initial = -1;
    QString date = {};
    QString note = {};

    // Builds the record from offsets and values instead of through the record class, so the tests
    // check the file layout independently of the code that writes it.
    QByteArray bytes() const
    {
        return recordBytes({{0, month},
                            {90, medium},
                            {214, note},
                            {472, cost},
                            {512, date},
                            {548, year},
                            {556, initial},
                            {568, price},
                            {584, amount},
                            {608, purchase},
                            {616, stock}});
    }
};

// The labels depend on the medium first. Both pellet cases give Kg although their units differ,
// and the meter mode empties only the first label. For heating oil the unit number chooses the
// texts.
TEST(StockUnits, ByMediumUnitAndMode)
{
    const struct
    {
        QString medium;
        std::int32_t unit;
        bool meter;
        // Empty where there are no labels to show, as for heating oil with unit 4 or for a medium
        // without a stock.
        std::optional<StockUnits> units;
    } cases[] = {
        {QStringLiteral("Pellet"), 1, false, StockUnits{"Kg", "Kg", "Kg", "Kg", {}}},
        {QStringLiteral("Pellet"), 2, true, StockUnits{{}, "Kg", "Kg", "Kg", {}}},
        {QStringLiteral("Heizöl"), 0, false, StockUnits{"Ltr.", "Ltr.", "Ltr.", "Ltr.", "Preis per Ltr."}},
        {QStringLiteral("Heizöl"), 2, true, StockUnits{"kWh", "kWh", "kW/h", "per kW/h", "Preis per kW/h"}},
        {QStringLiteral("Heizöl"), 3, false, StockUnits{"h", "h", "h", "per h", "Preis per h"}},
        {QStringLiteral("Heizöl"), 4, false, std::nullopt},
        {QStringLiteral("Strom"), 1, false, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kz::records::stockUnits(c.medium, c.unit, c.meter), c.units) << c.medium.toStdString() << c.unit;
}

// The steps share one object and build on each other, so their order matters. The base is the
// stock before the month's amount is taken off, and the shown stock is the base less the amount.
// Each event must leave the base such that the amount counts once.
TEST(RunningStock, FollowsAmountPurchaseAndBackspace)
{
    RunningStock s;
    s.start(500);                           // the last record's stock
    EXPECT_EQ(s.amountChanged(100.0), 400); // the first amount after a stock
    EXPECT_EQ(s.amountClicked(100.0), 400); // a click counts it once, however often
    EXPECT_EQ(s.amountClicked(100.0), 400);
    // The purchase is added to the stock shown: 400 + 1000 = 1400.
    EXPECT_EQ(s.acceptPurchase(400.0, 1000.0, 100.0), 1400); // "Übernehmen"
    // The amount of 100 is already off the 1400, so the base is 1400 + 100. Without adding it
    // back, the next change of the amount would take it off twice.
    EXPECT_EQ(s.base(), 1500);
    // Counted from the base, 1500 - 120, and not from the 1400 shown before.
    EXPECT_EQ(s.amountChanged(120.0), 1380); // a changed amount after it
    EXPECT_EQ(s.amountErased(1000.0), 1500); // Backspace in the amount
    // An empty amount takes nothing off, so the base itself is shown.
    EXPECT_EQ(s.amountChanged(std::nullopt), 1500);
    // The purchase of 1000 leaves the base again, 1500 - 1000 = 500, and the amount of 50 comes
    // off that.
    EXPECT_EQ(s.purchaseErased(50.0), 450); // Backspace in the purchase
    EXPECT_EQ(s.amountChanged(50.0), 450);  // the amount is not counted twice
    // A typed-over stock takes the purchase.
    EXPECT_EQ(s.acceptPurchase(300.0, 200.0, 50.0), 500);
    s.start(700); // after a save
    // start drops everything entered before, including the purchase of 200.
    EXPECT_EQ(s.amountChanged(std::nullopt), 700);
    EXPECT_EQ(kz::records::purchaseCost(1000, 0.289), 289.0);
    // 3 * 0.335 is 1.005, rounded to 1.01.
    EXPECT_EQ(kz::records::purchaseCost(3, 0.335), 1.01); // cents, not a whole number
    // Without a purchase there is no cost at all, which differs from a cost of 0.
    EXPECT_EQ(kz::records::purchaseCost(0, 0.3), std::nullopt);
}

class StockWindowTest : public RecordWindowTest
{
protected:
    // Finds the label by its object name. The name must exist in the window, since findChild
    // returns null otherwise and the result is used at once.
    QString unit(const QWidget &w, const char *label) const
    {
        return w.findChild<QLabel *>(QLatin1String(label))->text();
    }
};

// Follows one month from the fields to the file: 2000 in stock less 150 used is 1850, and taking
// over a purchase of 333 makes it 2183. The purchase costs 333 * 0.31 = 103.23.
TEST_F(StockWindowTest, EntryStoresAmountPurchaseAndTheStockShown)
{
    const QByteArray may = StockMonth{.month = QStringLiteral("Mai"), .amount = 100, .stock = 2000}.bytes();
    SupplierBytes supplier;
    supplier.price = 0.31;
    supplier.name = QStringLiteral("Holzhof");
    useBook(kPeg, may, supplier, QStringLiteral(".Stp"));
    Teing_P_H w;
    ASSERT_TRUE(w.prepare(supplierRecord(supplier)));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dateneingabe für Pellet"));
    EXPECT_EQ(w.numberField("CurrencyEdit5")->Value(), 2000.0);
    EXPECT_EQ(unit(w, "Label11"), QStringLiteral("Kg"));
    EXPECT_EQ(unit(w, "Label16"), QStringLiteral("Kg"));
    EXPECT_EQ(w.TextEdits[0]->text(), QStringLiteral("15.06.2025"));

    w.numberField("CurrencyEdit3")->setText(QStringLiteral("150"));
    EXPECT_EQ(w.numberField("CurrencyEdit5")->Value(), 1850.0);
    w.numberField("CurrencyEdit2")->setText(QStringLiteral("333"));
    typeKey(w.numberField("CurrencyEdit2"), Qt::Key_Right); // a key in the purchase prices it
    EXPECT_EQ(w.numberField("CurrencyEdit4")->Value(), 103.23);
    // click() does nothing on a disabled button, so the test stops here instead of failing later
    // with a wrong stock.
    ASSERT_TRUE(w.Button6->isEnabled());
    w.Button6->click();
    // Only now does the purchase count towards the stock; typing it set just the cost.
    EXPECT_EQ(w.numberField("CurrencyEdit5")->Value(), 2183.0);
    w.Button1Click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(u'|').toStdString();

    // The whole record is compared, so a value written to a wrong offset shows up as well. The
    // initial stock is -1 because its field was never switched on.
    const QByteArray expected = recordBytes({{0, QStringLiteral("Juni")},
                                             {69, QStringLiteral("Holzhof")},
                                             {90, QStringLiteral("Pellet")},
                                             {472, 103.23},
                                             {512, QStringLiteral("15.06.2025")},
                                             {548, 2025},
                                             {556, -1},
                                             {568, 0.31},
                                             {584, 150.0},
                                             {608, 333.0},
                                             {616, 2183.0}});
    // The new month is appended and the bytes of May stay as they were.
    EXPECT_EQ(book(kPeg), may + expected);
    // After the save the stock starts from the saved month's stock.
    EXPECT_EQ(w.numberField("CurrencyEdit3")->Text(), QString());
    EXPECT_EQ(w.numberField("CurrencyEdit5")->Value(), 2183.0);
    // The base equals the stock shown because the amount is empty again.
    EXPECT_EQ(w.stock().base(), 2183.0);
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("Juli"));
}

// The initial stock is where the month's stock starts, and only a month
// that buys something keeps the date the date field starts with.
TEST_F(StockWindowTest, EntryCountsTheInitialStockAndDatesOnlyAPurchase)
{
    // May's stock of 800 is the start wherever no initial stock is given: 800 - 620 = 180.
    const QByteArray may = StockMonth{.month = QStringLiteral("Mai"), .amount = 100, .stock = 800}.bytes();
    const struct
    {
        const char *name;
        QByteArray before;
        QString initial; // empty: left switched off
        // True if the purchase is taken over before the initial stock is typed. The later input
        // must not lose it: 3000 + 1000 - 620 = 3380.
        bool purchaseFirst;
        // An initial stock replaces the stock of the month before and is not added to it: with May
        // in the book it is still 3000 - 620 = 2380.
        double stock;
        std::int32_t storedInitial;
        QString date;
    } cases[] = {
        {"first month, initial stock", {}, QStringLiteral("3000"), false, 2380, 3000, {}},
        {"initial stock after a month", may, QStringLiteral("3000"), false, 2380, 3000, {}},
        {"switched on and left", may, QStringLiteral("-1"), false, 180, -1, {}},
        {"switched off", may, {}, false, 180, -1, {}},
        {"purchase taken over before", {}, QStringLiteral("3000"), true, 3380, 3000, QStringLiteral("15.06.2025")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        useBook(kPeg, c.before, {}, QStringLiteral(".Stp"));
        // A new window for each case, so no running stock carries over.
        Teing_P_H w;
        ASSERT_TRUE(w.prepare({}));
        w.numberField("CurrencyEdit3")->setText(QStringLiteral("620"));
        if (c.purchaseFirst) {
            w.numberField("CurrencyEdit2")->setText(QStringLiteral("1000"));
            w.Button6->click();
        }
        if (!c.initial.isEmpty()) {
            // The button switches the field on. Leaving -1 in it afterwards counts as no initial
            // stock.
            w.InitialButton->click();
            w.InitialEdit->setText(c.initial);
        }
        EXPECT_EQ(w.numberField("CurrencyEdit5")->Value(), c.stock);
        w.Button1Click();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(u'|').toStdString();
        // A record has 672 bytes, so this is the last one, whether or not May stands before it.
        const QByteArray saved = book(kPeg).right(672);
        EXPECT_EQ(doubleAt(saved, 616), c.stock);
        EXPECT_EQ(intAt(saved, 556), c.storedInitial);
        // The date field was not touched in any case, so an empty date here means that saving
        // dropped the one it started with.
        EXPECT_EQ(textAt(saved, 512), c.date);
        // The next month starts from the stock just saved.
        EXPECT_EQ(w.numberField("CurrencyEdit5")->Value(), c.stock);
    }
}

// With unit 2 the labels show kWh and kW/h. The refused inputs then go through one window, and
// after each the message must be the only one, the book still empty and the amount still as typed.
TEST_F(StockWindowTest, EntryRefusalsAndUnitLabels)
{
    SupplierBytes oil;
    oil.price = 1.1;
    useBook(kHeg, {}, oil, QStringLiteral(".Sth"));
    // Replaces the supplier file useBook has just written with the same record, but with the unit
    // set at offset 84.
    dir.write(QStringLiteral("Haus.Sth"), [&] {
        QByteArray b = oil.bytes();
        putInt(b, 84, 2); // kWh
        return b;
    }());
    kz::datafiles::SupplierDataRecord supplier;
    ASSERT_TRUE(kz::datafiles::ReadSupplierData(supplier));
    // Has to be set before prepare, which chooses the label texts.
    kz::datafiles::fileHelpers().Options.setPhRecordingMode(1);
    Teing_P_H w;
    ASSERT_TRUE(w.prepare(supplier));
    EXPECT_EQ(unit(w, "Label11"), QStringLiteral("kWh"));
    EXPECT_EQ(unit(w, "Label10"), QStringLiteral("kW/h"));
    EXPECT_EQ(unit(w, "Label16"), QStringLiteral("per kW/h"));
    EXPECT_EQ(unit(w, "Label15"), QStringLiteral("kWh"));
    EXPECT_EQ(unit(w, "Label5"), QStringLiteral("Preis per kW/h"));
    EXPECT_EQ(unit(w, "Label4"), QStringLiteral("Zähler"));

    // A purchase does not make up for a missing amount, the amount must be whole, and a date in
    // the right form is refused if the calendar does not have it.
    const struct
    {
        QString amount;
        QString purchase;
        QString date;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("500"), {}, kz::records::kMonthAndAmountMessage},
        {QStringLiteral("12,5"),
         {},
         {},
         QStringLiteral("  \"12,5\" ist keine ganze Zahl.  \n  Im Feld \"Menge\" sind nur ganze Zahlen möglich.  \n")},
        {QStringLiteral("12"),
         {},
         QStringLiteral("31.02.2025"),
         QStringLiteral("  \"31.02.2025\" ist kein gültiges Datum.  \n"
                        "  Bitte geben Sie das Datum als TT.MM.JJJJ ein.  \n")},
    };
    for (const auto &c : cases) {
        // The same window serves all cases, so the message of the case before must not count.
        dialogs.messages.clear();
        w.numberField("CurrencyEdit3")->setText(c.amount);
        w.numberField("CurrencyEdit2")->setText(c.purchase);
        w.TextEdits[0]->setText(c.date);
        w.Button1Click();
        EXPECT_EQ(dialogs.messageTexts(), QStringList{c.message});
        EXPECT_EQ(book(kHeg), QByteArray());
        EXPECT_EQ(w.numberField("CurrencyEdit3")->Text(), c.amount); // typed values stay
    }
}

// From the pellet book to a heating-oil book the window stays open and loads the new book's name
// and stock. An electricity book has no stock to enter, so the window closes.
TEST_F(StockWindowTest, ABookSwitchPreparesAgainOrCloses)
{
    useBook(kPeg, StockMonth{.month = QStringLiteral("Mai"), .stock = 800}.bytes(), {}, QStringLiteral(".Stp"));
    dir.write(QStringLiteral("Tank.Heg"), StockMonth{.month = QStringLiteral("Mai"), .stock = 3000}.bytes());
    dir.write(QStringLiteral("Haus.Seg"), {});
    Teing_P_H w;
    ASSERT_TRUE(w.prepare({}));
    // Shown first, so that the visibility checks below tell staying open from closing.
    w.show();
    kz::datafiles::setActiveBook(QStringLiteral("Tank"), kHeg);
    kz::records::followActiveBookInEntryWindows(); // not a window of the dispatch: nothing
    w.followActiveBook();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.ComboBox1->currentText(), QStringLiteral("Tank.Heg"));
    EXPECT_EQ(w.numberField("CurrencyEdit5")->Value(), 3000.0);
    kz::datafiles::setActiveBook(QStringLiteral("Haus"), QStringLiteral(".Seg"));
    w.followActiveBook();
    EXPECT_FALSE(w.isVisible());
}

// Loads record 1 with a 0 as initial stock, an impossible date and a note over the limit, then
// saves after taking over a purchase. Only the purchase, cost, stock and date may differ in the
// file.
TEST_F(StockWindowTest, ChangeKeepsWhatItShowsAndEmptiesAnInvalidDate)
{
    const QByteArray all = StockMonth{.month = QStringLiteral("Mai"),
                                      .medium = QStringLiteral("Heizöl"),
                                      .amount = 300,
                                      .price = 1.05,
                                      .stock = 1200,
                                      .initial = 0,
                                      .date = QStringLiteral("32.13.20"),
                                      .note = QString(45, u'n')}
                               .bytes();
    SupplierBytes oil;
    QByteArray supplier = oil.bytes();
    putInt(supplier, 84, 2);
    useBook(kHeg, all, oil, QStringLiteral(".Sth"));
    dir.write(QStringLiteral("Haus.Sth"), supplier);
    Taend_p_h w;
    w.prepare(1);
    EXPECT_EQ(w.InitialEdit->text(), QStringLiteral("0")); // a stored 0 is no "-1"
    // The stored "32.13.20" is no date, so the field comes up empty, and saving writes that empty
    // text back.
    EXPECT_EQ(w.TextEdits[0]->text(), QString());
    EXPECT_EQ(w.Memo1->toPlainText(), QString(45, u'n')); // loads in full
    EXPECT_EQ(unit(w, "Label12"), QStringLiteral("kWh"));
    EXPECT_EQ(unit(w, "Label11"), QStringLiteral("kW/h"));
    EXPECT_EQ(unit(w, "Label17"), QStringLiteral("per kW/h"));
    EXPECT_EQ(unit(w, "Label19"), QStringLiteral("kWh"));
    EXPECT_TRUE(w.Edit1->isReadOnly());

    // No character can be added to a note of 40 or more.
    w.Memo1->moveCursor(QTextCursor::End);
    // The limit of 40 acts on typing, not on loading, so the longer note is neither cut nor
    // extended.
    typeKey(w.Memo1, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(w.Memo1->toPlainText(), QString(45, u'n'));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kz::widgets::lengthLimitMessage(40)});

    w.numberField("CurrencyEdit2")->setText(QStringLiteral("500"));
    // Takes the purchase over: 1200 + 500 = 1700 in stock, at a cost of 500 * 1.05 = 525. The
    // amount of 300 is already in the stored stock and is not taken off again.
    w.Button10->click();
    EXPECT_EQ(w.numberField("CurrencyEdit5")->Value(), 1700.0);
    EXPECT_EQ(w.numberField("CurrencyEdit4")->Value(), 525.0);
    w.Button1Click();
    const QByteArray saved = book(kHeg);
    EXPECT_EQ(textAt(saved, 512), QString()); // the invalid date is gone
    // Starts from the stored bytes, so whatever is not changed below has to come back unaltered,
    // the 45-character note and the initial 0 among it.
    QByteArray expected = all;
    putDouble(expected, 608, 500);
    putDouble(expected, 472, 525);
    putDouble(expected, 616, 1700);
    // Every other byte as it was.
    EXPECT_EQ(saved.left(512) + saved.mid(523), expected.left(512) + expected.mid(523));
}

} // namespace
} // namespace kz::test
