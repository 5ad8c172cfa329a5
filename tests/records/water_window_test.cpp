// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_test_support.h"

#include "platform/widgets/currency_edit.h"
#include "records/record_table_logic.h"
#include "records/windows/change_window.h"
#include "records/windows/entry_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace kz::test {
namespace {

using kz::records::Taend_wasser;
using kz::records::Teing_wasser;

// Checks how a water book's amounts are computed, entered and changed, from the bare calculation
// up to the bytes in the file. The first test calls waterAmounts directly with a table of cases.
// The others write a book and its supplier data, prepare an entry or change window on it, set
// fields as a user would, and compare the shown texts and the saved records. WaterMonth builds the
// records at their raw offsets, so the expected bytes do not depend on the code under test. Fresh
// water appears only as a stored price; the totals consist of waste water and the charge for
// sealed area.
const QString kWeg = QStringLiteral(".Weg");
const QString kStw = QStringLiteral(".Stw");

// One month of a water book with its waste-water fields.
struct WaterMonth
{
    // The members have defaults so that a test names only the values it cares about. Designated
    // initializers must keep the order of declaration.
    QString month = {};
    int year = 2024;
    double reading = 0;
    // An older whole-number reading. When the record before has one, it is the base for the
    // consumption, as the case "legacy 1200 then 1250" shows.
    std::int32_t legacy = 0;
    double consumption = 0; // 600
    double price = 0;
    double credit = 0;
    double fee = 0;        // 608
    double sum = 0;        // 616
    double areaPrice = 0;  // 584
    double area = 0;       // 648
    double areaCharge = 0; // 592
    double total = 0;      // 576

    QByteArray bytes() const
    {
        // Places each value at its offset in one book record. The amounts are written as given and
        // not computed, so a test can also store values that do not fit together.
        return recordBytes({{0, month},
                            {90, QStringLiteral("Wasser")},
                            {472, price},
                            {504, credit},
                            {548, year},
                            {552, legacy},
                            {556, -1},
                            {576, total},
                            {584, areaPrice},
                            {592, areaCharge},
                            {600, consumption},
                            {608, fee},
                            {616, sum},
                            {640, reading},
                            {648, area}});
    }
};

QByteArray waterBook(const QList<WaterMonth> &months)
{
    return bookOf(months);
}

// The supplier data most tests share. The area charge follows from them alone: 0.5 × 120 = 60,
// which is why 60 appears in tests without any consumption.
SupplierBytes waterSupplier()
{
    SupplierBytes s;
    s.price = 2.05; // fresh water per m³
    s.factor = 0.5; // price per m² of sealed area
    s.instalment = 40;
    s.baseFee = 8;
    s.calorificValue = 2.1; // waste-water fee per m³
    s.stateNumber = 120;    // m² of sealed area
    s.name = QStringLiteral("Wasserwerk");
    return s;
}

QString textOf(const kz::records::RecordFormBase &w, const char *control)
{
    // Returns the shown text and not the value, because an empty field and a 0 mean different
    // things in these tests.
    return w.numberField(control)->Text();
}

TEST(WaterAmounts, FollowTheEntryRules)
{
    using kz::datafiles::BookRecord;
    // Builds the record before the current month with both kinds of reading, so a case can check
    // which one counts.
    const auto previous = [](double reading, std::int32_t legacy) {
        BookRecord r;
        r.setReading(reading);
        r.setLegacyReading(legacy);
        return std::optional<BookRecord>(r);
    };
    const struct
    {
        const char *caseName;
        double reading;
        // Without a value no initial reading was entered, and the record before supplies the base,
        // if there is one.
        std::optional<double> initial;
        std::optional<BookRecord> before;
        double fee, areaPrice, area;
        // The expected results. In the second case 150 - 100 = 50, 50 × 2.1 = 105, 0.5 × 120 = 60
        // and the total is 165. A reading below the one before gives consumption 0 and not a
        // negative number, while the area charge of 60 remains.
        double consumption, sum, areaCharge, total;
    } cases[] = {
        {"first month without initial reading", 150, std::nullopt, std::nullopt, 2.1, 0.5, 120, 0, 0, 60, 60},
        {"initial reading 100, reading 150", 150, 100.0, std::nullopt, 2.1, 0.5, 120, 50, 105, 60, 165},
        {"price per m² 0", 150, 100.0, std::nullopt, 2.1, 0, 120, 50, 105, 0, 105},
        {"legacy 1200 then 1250", 1250, std::nullopt, previous(999, 1200), 2.1, 0, 0, 50, 105, 0, 105},
        {"initial reading wins", 150, 100.0, previous(1000, 0), 2, 0, 0, 50, 100, 0, 100},
        {"below the reading before", 900, std::nullopt, previous(1000, 0), 2.1, 0.5, 120, 0, 0, 60, 60},
        {"consumption rounded as shown", 100.004, std::nullopt, previous(50, 0), 2, 0, 0, 50, 100, 0, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caseName);
        // The final 2 is the number of decimal places for the consumption. In the last case
        // 100.004 - 50 = 50.004 becomes 50 before it is multiplied, so the sum is 100 and not
        // 100.008.
        const auto a = kz::records::waterAmounts(c.reading, c.initial, c.before, c.fee, c.areaPrice, c.area, 2);
        EXPECT_DOUBLE_EQ(a.consumption, c.consumption);
        EXPECT_DOUBLE_EQ(a.wasteWaterSum, c.sum);
        EXPECT_DOUBLE_EQ(a.areaCharge, c.areaCharge);
        EXPECT_DOUBLE_EQ(a.total, c.total);
    }
}

class WaterWindowTest : public RecordWindowTest
{
};

TEST_F(WaterWindowTest, EntryComputesWhileTypingAndStoresTheFieldMap)
{
    // May is the last month held, so the window proposes June and counts from the reading 1000.
    const QByteArray before = waterBook({{.month = QStringLiteral("Mai"), .year = 2025, .reading = 1000}});
    useBook(kWeg, before, waterSupplier(), kStw);
    Teing_wasser w;
    ASSERT_TRUE(w.prepare(supplierRecord(waterSupplier())));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("Juni"));
    EXPECT_EQ(textOf(w, "CurrencyEdit11"), QStringLiteral("60")); // 0,5 × 120 at once
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label30"))->text(), QStringLiteral("m²"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label11"))->text(), QStringLiteral("m³"));

    // Setting the reading alone updates all dependent fields: 1050 - 1000 = 50, 50 × 2,1 = 105,
    // and 105 + 60 = 165.
    w.numberField("CurrencyEdit3")->setText(QStringLiteral("1050"));
    EXPECT_EQ(textOf(w, "CurrencyEdit9"), QStringLiteral("50"));
    EXPECT_EQ(textOf(w, "CurrencyEdit6"), QStringLiteral("105"));
    EXPECT_EQ(textOf(w, "CurrencyEdit12"), QStringLiteral("165"));
    // A credit may be negative. It is stored with the record but does not change the total of 165.
    w.numberField("CurrencyEdit5")->setText(QStringLiteral("-3,5"));
    w.Memo1->setPlainText(QStringLiteral("Garten"));
    w.Button1Click();
    EXPECT_TRUE(dialogs.messages.empty());

    // The complete record, with zero at each place not listed. Price, instalment and base fee come
    // from the supplier data without being typed.
    const QByteArray expected = recordBytes({{0, QStringLiteral("Juni")},
                                             {69, QStringLiteral("Wasserwerk")},
                                             {90, QStringLiteral("Wasser")},
                                             {214, QStringLiteral("Garten")},
                                             {472, 2.05},
                                             {480, 40.0},
                                             {488, 8.0},
                                             {504, -3.5},
                                             {548, 2025},
                                             {556, -1},
                                             {576, 165.0},
                                             {584, 0.5},
                                             {592, 60.0},
                                             {600, 50.0},
                                             {608, 2.1},
                                             {616, 105.0},
                                             {640, 1050.0},
                                             {648, 120.0}});
    // The new record goes behind the old one, whose bytes stay the same.
    EXPECT_EQ(book(kWeg), before + expected);
    // Ready for the next month: reading and consumption emptied, fees kept.
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("Juli"));
    EXPECT_EQ(textOf(w, "CurrencyEdit3"), QString());
    EXPECT_EQ(textOf(w, "CurrencyEdit9"), QString());
    EXPECT_EQ(textOf(w, "CurrencyEdit1"), QStringLiteral("2,1"));
}

TEST_F(WaterWindowTest, WithoutAFreshWaterPriceTheSupplierDataOpenAndPresetTheMonth)
{
    // Neither the file nor the record given to prepare has a price, which makes the window ask for
    // the supplier data.
    useBook(kWeg, {}, SupplierBytes{}, kStw);
    // Plays the part of the user who fills in the supplier window: it only writes the file. The
    // window must read that file after the hook returns, or the fields checked below would stay
    // empty.
    kz::records::recordWindowHooks().openSupplierData = [this](bool) {
        dir.write(QStringLiteral("Haus") + kStw, waterSupplier().bytes()); // what the user saves there
    };
    Teing_wasser w;
    ASSERT_TRUE(w.prepare({}));
    // The message appears once, so the prices found after the hook ended the question.
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kz::records::kWaterPricesMessage});
    EXPECT_EQ(textOf(w, "CurrencyEdit10"), QStringLiteral("2,05"));
    EXPECT_EQ(textOf(w, "CurrencyEdit1"), QStringLiteral("2,1"));
    EXPECT_EQ(w.Provider->currentText(), QStringLiteral("Wasserwerk"));
}

TEST_F(WaterWindowTest, EntryChecksAndQuestions)
{
    const WaterMonth may{.month = QStringLiteral("Mai"), .year = 2025, .reading = 1000};
    // Readings in the question have two decimals and a point for the thousands, whatever way they
    // were typed.
    const QString lower = QStringLiteral("Der Zählerstand 900,00 ist kleiner als der vorige Zählerstand "
                                         "1.000,00.\nTrotzdem speichern?");
    const struct
    {
        const char *caseName;
        QString month;
        QString reading;
        QString fee;
        // Answers handed out to the questions in turn. The cases without any expect either no
        // message or a plain notice.
        std::deque<kz::ui::Answer> answers;
        QStringList messages;
        bool saved;
        // Expected consumption of the saved record. The second record for May counts from the one
        // already there: 1010 - 1000 = 10.
        double consumption;
    } cases[] = {
        {"consumption 0 is saved",
         QStringLiteral("Juni"),
         QStringLiteral("1000"),
         QStringLiteral("2,1"),
         {},
         {},
         true,
         0},
        {"no fee",
         QStringLiteral("Juni"),
         QStringLiteral("1050"),
         QString(),
         {},
         {kz::records::kWaterValuesMessage},
         false,
         0},
        {"no reading",
         QStringLiteral("Juni"),
         QString(),
         QStringLiteral("2,1"),
         {},
         {kz::records::kMonthAndReadingMessage},
         false,
         0},
        {"lower reading, Nein",
         QStringLiteral("Juni"),
         QStringLiteral("900"),
         QStringLiteral("2,1"),
         {kz::ui::Answer::No},
         {lower},
         false,
         0},
        {"lower reading, Ja",
         QStringLiteral("Juni"),
         QStringLiteral("900"),
         QStringLiteral("2,1"),
         {kz::ui::Answer::Yes},
         {lower},
         true,
         0},
        {"month held already, Ja",
         QStringLiteral("Mai"),
         QStringLiteral("1010"),
         QStringLiteral("2,1"),
         {kz::ui::Answer::Yes},
         {QStringLiteral("Für Mai 2025 ist schon ein Datensatz vorhanden. Trotzdem speichern?")},
         true,
         10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caseName);
        useBook(kWeg, may.bytes(), waterSupplier(), kStw);
        Teing_wasser w;
        ASSERT_TRUE(w.prepare(supplierRecord(waterSupplier())));
        // Messages from preparing the window are dropped, so only those of the save are compared.
        dialogs.messages.clear();
        w.Edit2->setText(c.month);
        w.numberField("CurrencyEdit1")->setText(c.fee);
        w.numberField("CurrencyEdit3")->setText(c.reading);
        // The answers must be in place before the click, because the questions are asked during
        // the save.
        dialogs.answers = c.answers;
        w.Button1Click();
        EXPECT_EQ(dialogs.messageTexts(), c.messages);
        const QByteArray after = book(kWeg);
        // The size shows whether a record was added, and it guards the cut at kRecordSize below.
        ASSERT_EQ(after.size(), (c.saved ? 2 : 1) * kRecordSize);
        if (!c.saved) {
            // Nothing written, nothing typed lost.
            EXPECT_EQ(textOf(w, "CurrencyEdit3"), c.reading);
            continue;
        }
        const QByteArray saved = after.mid(kRecordSize); // a held month goes behind the one there
        EXPECT_EQ(doubleAt(saved, 600), c.consumption);
        // The same multiplication as in the window, so an exact comparison works: 10 × 2.1 for the
        // second May, 0 where nothing was used.
        EXPECT_EQ(doubleAt(saved, 616), c.consumption * 2.1);
        // The area charge is due even in a month with consumption 0.
        EXPECT_EQ(doubleAt(saved, 592), 60.0);
    }
}

TEST_F(WaterWindowTest, ChangeKeepsUntouchedRecordsBitIdentical)
{
    // February has an area but a price of 0 per m², unlike the supplier data with 0.5. A window
    // that filled in the supplier's price by itself would change the record.
    const QByteArray all = waterBook({
        {.month = QStringLiteral("Januar"), .reading = 100, .consumption = 0, .fee = 2.1},
        {.month = QStringLiteral("Februar"),
         .reading = 123.5,
         .consumption = 23.5,
         .price = 2.05,
         .credit = -35.2,
         .fee = 2.1,
         .sum = 49.35,
         .areaPrice = 0,
         .area = 120,
         .areaCharge = 0,
         .total = 49.35},
    });
    useBook(kWeg, all, waterSupplier(), kStw);
    Taend_wasser w;
    // Record numbers start at 1, so this opens February.
    w.prepare(2);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Daten für Wasser ändern"));
    EXPECT_EQ(textOf(w, "CurrencyEdit6"), QStringLiteral("-35,2"));
    // The field numbers differ from the entry window: the reading is CurrencyEdit1 here and
    // CurrencyEdit3 there.
    EXPECT_EQ(textOf(w, "CurrencyEdit1"), QStringLiteral("123,5"));
    EXPECT_EQ(textOf(w, "CurrencyEdit7"), QString());               // the stored 0, not the supplier's 0,5
    EXPECT_EQ(textOf(w, "CurrencyEdit10"), QStringLiteral("23,5")); // browsed to, not picked: its own
    w.Button1Click();
    EXPECT_TRUE(dialogs.messages.empty());
    // The save goes through the fields and back. Amounts such as 49.35 have no exact binary form,
    // so they must return to the very same bytes.
    EXPECT_EQ(book(kWeg), all);

    // The speed button brings the supplier's price per m².
    Taend_wasser again;
    again.prepare(2);
    again.findChild<QToolButton *>(QStringLiteral("SpeedButton2"))->click();
    EXPECT_EQ(textOf(again, "CurrencyEdit7"), QStringLiteral("0,5"));
    // With the fetched price the charge is computed at once from the record's own area: 0,5 × 120
    // = 60.
    EXPECT_EQ(textOf(again, "CurrencyEdit11"), QStringLiteral("60"));
}

TEST_F(WaterWindowTest, ChangeStoresThePickedConsumptionOnlyInThePickedRecord)
{
    // March holds a consumption of 7 although its readings give 170 - 130 = 40. If the window
    // computed it again without a change by the user, the 7 would be gone.
    const QByteArray all = waterBook({
        {.month = QStringLiteral("Januar"), .reading = 100, .fee = 2},
        {.month = QStringLiteral("Februar"), .reading = 130, .consumption = 0, .fee = 2},
        {.month = QStringLiteral("März"), .reading = 170, .consumption = 7, .fee = 2, .sum = 14, .total = 14},
    });
    useBook(kWeg, all, waterSupplier(), kStw);
    auto &table = kz::records::recordTableState();
    // The picked consumption is tied to a record number, counted from 1. It may only be used for
    // this record.
    table.PickedConsumptionRecord = 2;
    table.PickedConsumption = 30;
    Taend_wasser w;
    w.prepare(2);
    // The picked 30 takes the place of the stored 0 as soon as the window is prepared.
    EXPECT_EQ(textOf(w, "CurrencyEdit10"), QStringLiteral("30"));
    w.Button1Click();
    QByteArray saved = book(kWeg);
    // The second record begins at kRecordSize, so its consumption is 600 bytes after that.
    EXPECT_EQ(doubleAt(saved, kRecordSize + 600), 30.0);
    EXPECT_EQ(saved.mid(2 * kRecordSize), all.mid(2 * kRecordSize));

    // Browsed on to record 3: its own consumption, saved as it was.
    Taend_wasser next;
    next.prepare(2);
    // Moves from record 2 to record 3 while the picked value still belongs to record 2. The field
    // must show the 7 and not the 30.
    next.Button6Click();
    EXPECT_EQ(textOf(next, "CurrencyEdit10"), QStringLiteral("7"));
    next.Button1Click();
    EXPECT_EQ(book(kWeg).mid(2 * kRecordSize), all.mid(2 * kRecordSize));
    // The table state is global, and a picked value left there would appear in later tests that
    // open record 2.
    kz::records::resetRecordTableState();
}

TEST_F(WaterWindowTest, ChangedReadingComputesTheFourAmountsAgain)
{
    // The stored area is 10 and not the supplier's 120, so the results show which of the two the
    // window uses.
    const QByteArray all = waterBook({
        {.month = QStringLiteral("Januar"), .reading = 100, .fee = 2},
        {.month = QStringLiteral("Februar"),
         .reading = 130,
         .consumption = 30,
         .fee = 2,
         .sum = 60,
         .areaPrice = 0.5,
         .area = 10,
         .areaCharge = 5,
         .total = 65},
    });
    useBook(kWeg, all, waterSupplier(), kStw);
    Taend_wasser w;
    w.prepare(2);
    // Typing a new reading starts the calculation, with January's 100 as the base: 140 - 100 = 40.
    w.numberField("CurrencyEdit1")->setText(QStringLiteral("140"));
    EXPECT_EQ(textOf(w, "CurrencyEdit10"), QStringLiteral("40"));
    w.Button1Click();
    const QByteArray saved = book(kWeg).mid(kRecordSize);
    EXPECT_EQ(doubleAt(saved, 640), 140.0);
    EXPECT_EQ(doubleAt(saved, 600), 40.0);
    // 40 × 2 = 80 for waste water. The area charge stays at 0.5 × 10 = 5, and the total becomes
    // 85.
    EXPECT_EQ(doubleAt(saved, 616), 80.0);
    EXPECT_EQ(doubleAt(saved, 592), 5.0);
    EXPECT_EQ(doubleAt(saved, 576), 85.0);
}

} // namespace
} // namespace kz::test
