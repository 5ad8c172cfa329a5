// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/windows/appliance_window.h"

#include "datafiles/file_helpers.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/widgets/currency_edit.h"
#include "support/temp_folder.h"
#include "table_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kz::calculation;
using namespace Qt::Literals::StringLiterals;
using kz::datafiles::ApplianceRecord;

// Checks the appliance calculator in three layers: the yearly consumption and cost per category,
// the stored list of appliances, and the window that joins both. The first tests call plain
// functions and need no folder. The later ones use a fixture with a temporary data folder and
// scripted dialogs, because saving, deleting and confirming go through global helpers. An
// appliance is identified by its name together with its category, and the window test relies on
// the same numbers as the calculation table.
TEST(ApplianceCalculatorTest, YearlyConsumptionAndCostByCategory)
{
    struct Case
    {
        QString category;
        double power, daily, price;
        QString consumption, cost;
    };
    // Electricity: 2000 W * 3 h * 365 days / 1000 = 2190 kWh, times 0.3 gives 657. Water is
    // divided by 1000 too, while oil, pellets and heating multiply directly: 2 * 3 * 365 = 2190.
    // Results are padded to eight characters, as in "  657,00", but a power of zero or a negative
    // daily use gives a bare "0,00".
    const Case cases[] = {
        {u"Strom"_s, 2000, 3, 0.3, u"2.190,00"_s, u"  657,00"_s},
        {u"Gas"_s, 2000, 3, 0.3, u"2.190.000,00"_s, u"657.000,00"_s}, // no division by 1000
        {u"Heizöl"_s, 2, 3, 1, u"2.190,00"_s, u"2.190,00"_s},
        {u"Photovoltaik"_s, 8, 1, 0.1, u"1.000,00"_s, u"  100,00"_s},
        {u"Wasser"_s, 2000, 3, 0.3, u"2.190,00"_s, u"  657,00"_s},
        {u"Pellet"_s, 2, 3, 1, u"2.190,00"_s, u"2.190,00"_s},
        {u"Heizung"_s, 2, 3, 1, u"2.190,00"_s, u"2.190,00"_s},
        {u"Strom"_s, 0, 3, 0.3, u"0,00"_s, u"0,00"_s},
        {u"Strom"_s, 2000, -1, 0.3, u"0,00"_s, u"0,00"_s},
    };
    for (const Case &c : cases) {
        // Names the category in a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.category.toStdString());
        const std::optional<ApplianceResult> r = berechnen(c.category, c.power, c.daily, c.price);
        // The result is optional and is read below, so a missing one must end the test first.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->consumption, c.consumption);
        EXPECT_EQ(r->cost, c.cost);
    }
    EXPECT_FALSE(berechnen(u"Kerzen"_s, 1, 1, 1)); // no formula: no result
}

TEST(ApplianceCalculatorTest, LabelsOfTheCategories)
{
    // The currency text is appended as it is given, so its two blanks appear inside the label.
    const CategoryLabels pv = categoryLabels(u"Photovoltaik"_s, 0, u"  €"_s);
    EXPECT_EQ(pv.resultGroup, u"Ergebnis Ø Wert"_s);
    EXPECT_EQ(pv.label7, u"Jährl. Ertrag   €"_s);
    EXPECT_EQ(pv.label8, u"kWp"_s);
    // The number selects the unit of heating: 3 gives m³ here, while 2 gives kWh in the next test.
    const CategoryLabels heating = categoryLabels(u"Heizung"_s, 3, u"€"_s);
    EXPECT_EQ(heating.label8, u"m³"_s);
    EXPECT_EQ(heating.label3, u"Verbrauck per h"_s);
    EXPECT_EQ(categoryLabels(u"Pellet"_s, 0, {}).label5, u"Kosten per Kg."_s);
    EXPECT_TRUE(categoryLabels(u"Kerzen"_s, 0, {}).label5.isEmpty());
}

TEST(ApplianceCalculatorTest, EveryCategorySetsItsOwnLabels)
{
    // Puts the labels into one list, in the order of the expected rows, so that one comparison
    // covers all ten and a label leaking from another category is noticed.
    const auto fields = [](const CategoryLabels &l) {
        return QStringList{l.resultGroup, l.name,   l.label2, l.label3, l.label5,
                           l.label6,      l.label7, l.label8, l.label9, l.label11};
    };
    // The trailing blank is part of the label and is compared too.
    const QString yearly = u"Jährl. verbrauch "_s;
    const struct
    {
        QString category;
        QStringList labels; // result group, name, labels 2, 3, 5, 6, 7, 8, 9, 11
    } cases[] = {
        {u"Strom"_s, {{}, {}, {}, {}, u"Kosten kWh"_s, yearly, yearly, u"Watt"_s, u"Std."_s, u"kWh"_s}},
        {u"Heizung"_s,
         {u"Ergebnis "_s,
          u"Haus"_s,
          {},
          u"Verbrauck per h"_s,
          u"Kosten "_s,
          yearly,
          yearly,
          u"kWh"_s,
          u"Std."_s,
          u"kWh"_s}},
        {u"Photovoltaik"_s,
         {u"Ergebnis Ø Wert"_s,
          u"Haus"_s,
          u"Verbraucher"_s,
          {},
          {},
          u"Jährl. Ertrag kWh"_s,
          u"Jährl. Ertrag   €"_s,
          u"kWp"_s,
          u"Std."_s,
          u"kWh"_s}},
        {u"Gas"_s, {{}, {}, {}, {}, u"Kosten kWh"_s, yearly, yearly, u"kWh"_s, u"Std."_s, u"kWh"_s}},
        {u"Wasser"_s, {{}, {}, {}, {}, u"Kosten per m³"_s, yearly, yearly, u"Ltr."_s, u"mal"_s, u"m³"_s}},
        {u"Heizöl"_s, {{}, {}, {}, {}, u"Kosten per Ltr."_s, yearly, yearly, u"Ltr./Std."_s, u"Std."_s, u"Ltr."_s}},
        {u"Pellet"_s, {{}, {}, {}, {}, u"Kosten per Kg."_s, yearly, yearly, u"Kg/Std."_s, u"Std."_s, u"Kg"_s}},
        {u"Abwasser"_s, QStringList(10, QString())},
    };
    // Unit 2 and the currency text are passed for every category, though only heating shows that
    // unit and only photovoltaics shows the currency. Waste water has no labels, so all ten stay
    // empty.
    for (const auto &c : cases)
        EXPECT_EQ(fields(categoryLabels(c.category, 2, u"  €"_s)), c.labels) << c.category.toStdString();
}

namespace {

// Gives each test an empty data folder and scripted dialogs. The folder is set after the helpers
// are reset, so that the setting is not lost.
class ApplianceStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kz::datafiles::resetFileHelpers();
        kz::datafiles::fileHelpers().DataFolder = folder.path();
    }
    void TearDown() override
    {
        // The fault hook is global: left in place, it would make writes of later tests fail. The
        // window is released here while the dialogs and the folder still exist, because members
        // are destroyed only after TearDown.
        kz::recordfile::setWriteFaultHook({});
        releaseApplianceWindow();
    }
    // Name, category and power are what the tests tell records apart by; daily use and price are
    // fixed.
    static ApplianceRecord appliance(const QString &name, const QString &category, double power)
    {
        ApplianceRecord r;
        r.setName(name);
        r.setMedium(category);
        r.setPower(power);
        r.setDailyOperation(2);
        r.setUnitPrice(0.3);
        return r;
    }
    // Reads the list back from the data folder on each call, in stored order, so the tests see
    // what was really written. A power of 8 is shown as "8", without decimals.
    static QStringList stored()
    {
        QStringList list;
        for (const ApplianceRecord &r : readAppliances())
            list << r.name() + u'/' + r.medium() + u'/' + QString::number(r.power());
        return list;
    }

    kz::test::TempFolder folder;
    kz::ui::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(ApplianceStoreTest, OneNameUnderTwoCategoriesKeptTwiceDeletedOnce)
{
    ASSERT_TRUE(saveAppliance(appliance(u"Herd"_s, u"Strom"_s, 2000)));
    ASSERT_TRUE(saveAppliance(appliance(u"Herd"_s, u"Gas"_s, 8)));
    ASSERT_TRUE(saveAppliance(appliance(u"Lampe"_s, u"Strom"_s, 60)));
    // Saving again replaces only that name in that category, at the end.
    ASSERT_TRUE(saveAppliance(appliance(u"Herd"_s, u"Strom"_s, 2500)));
    EXPECT_EQ(stored(), QStringList({u"Herd/Gas/8"_s, u"Lampe/Strom/60"_s, u"Herd/Strom/2500"_s}));
    // The electric stove was replaced, and the gas stove of the same name keeps its own power.
    EXPECT_EQ(loadAppliance(u"Herd"_s, u"Gas"_s)->power(), 8);

    ASSERT_TRUE(deleteAppliance(u"Herd"_s, u"Strom"_s));
    EXPECT_EQ(stored(), QStringList({u"Herd/Gas/8"_s, u"Lampe/Strom/60"_s}));
    // The record is already gone, so a second deletion reports failure and loading finds nothing.
    EXPECT_FALSE(deleteAppliance(u"Herd"_s, u"Strom"_s));
    EXPECT_FALSE(loadAppliance(u"Herd"_s, u"Strom"_s));

    // A name of blanks counts as missing. The save is refused with its own error and the two
    // stored records stay.
    const kz::recordfile::WriteResult unnamed = saveAppliance(appliance(u"  "_s, u"Strom"_s, 1));
    EXPECT_FALSE(unnamed);
    EXPECT_EQ(unnamed.error, kApplianceNameMissing);
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(ApplianceStoreTest, AFailedWriteLeavesTheFileAsItWas)
{
    ASSERT_TRUE(saveAppliance(appliance(u"Herd"_s, u"Strom"_s, 2000)));
    // Taken after a good save and before the hook is set, so there is real content that a failed
    // write could damage.
    const QByteArray before = folder.read(u"Energierechner.enr"_s);
    kz::recordfile::setWriteFaultHook([](const QString &path) { return path.endsWith(u".enr"_s); });
    EXPECT_FALSE(saveAppliance(appliance(u"Lampe"_s, u"Strom"_s, 60)));
    // Deleting rewrites the same file, so it meets the same fault and must leave the record in
    // place.
    EXPECT_FALSE(deleteAppliance(u"Herd"_s, u"Strom"_s));
    EXPECT_EQ(folder.read(u"Energierechner.enr"_s), before);
}

TEST_F(ApplianceStoreTest, WindowSavesLoadsAndDeletes)
{
    // The window starts with the category of the active book: an electricity book gives "Strom"
    // and watts.
    kz::datafiles::setActiveBook(u"Haus"_s, u".Seg"_s);
    // Runs in place of the modal loop, so everything the user would do happens in here. The lambda
    // returns a value, and gtest's ASSERT macros need a void function, hence EXPECT throughout.
    dialogs.onExec = [](QDialog &dialog) -> int {
        auto &f = static_cast<TEnerg_rech &>(dialog);
        EXPECT_EQ(f.ComboBox1->currentText(), u"Strom"_s);
        EXPECT_EQ(f.Label8->text(), u"Watt"_s);
        EXPECT_EQ(f.CurrencyEdit4->text(), u"0,00"_s);
        f.Edit10->setText(u"Herd"_s);
        f.CurrencyEdit1->setValue(2000);
        f.CurrencyEdit2->setValue(3);
        f.CurrencyEdit3->setValue(0.3);
        // The results follow the input fields without a calculate button: 2000 * 3 * 365 / 1000 =
        // 2190.
        EXPECT_EQ(f.CurrencyEdit4->text(), u"2.190,00"_s);
        EXPECT_EQ(f.CurrencyEdit5->text(), u"  657,00"_s);
        f.Button1->click();
        EXPECT_EQ(f.ListBox1->count(), 1);
        EXPECT_EQ(f.CurrencyEdit4->text(), u"0,00"_s); // the numbers start again

        f.ListBox1->setCurrentRow(0);
        // The click handler is called directly after the row is set; it fills the fields from the
        // stored record and calculates again.
        f.ListBox1Click();
        EXPECT_EQ(f.CurrencyEdit1->Value(), 2000);
        EXPECT_EQ(f.CurrencyEdit5->text(), u"  657,00"_s);
        EXPECT_TRUE(f.Button4->isEnabled());
        f.Button4->click(); // "No": nothing removed
        EXPECT_EQ(f.ListBox1->count(), 1);
        // The row is selected and loaded once more before the second attempt, which is answered
        // with "Yes".
        f.ListBox1->setCurrentRow(0);
        f.ListBox1Click();
        f.Button4->click();
        EXPECT_EQ(f.ListBox1->count(), 0);

        // A typed category takes effect when the field is left, not per key.
        f.CurrencyEdit1->setValue(5);
        f.ComboBox1->lineEdit()->setText(u"G"_s);
        EXPECT_EQ(f.CurrencyEdit1->Value(), 5);
        f.ComboBox1->lineEdit()->setText(u"Gas"_s);
        // Setting the text from code does not emit this Qt signal, so leaving the field is
        // imitated by hand. Only then does the category change and clear the numbers.
        emit f.ComboBox1->lineEdit()->editingFinished();
        EXPECT_EQ(f.CurrencyEdit1->Value(), 0);
        EXPECT_EQ(f.Label8->text(), u"kWh"_s);
        return 0;
    };
    // Used up in this order by the two deletions, so both must be queued before the window opens.
    dialogs.answers = {kz::ui::Answer::No, kz::ui::Answer::Yes};
    openApplianceCalculator(u"  €"_s);
    EXPECT_EQ(dialogs.messageTexts(), QStringList({u"Wollen Sie diesen Datensatz wirklich löschen ??"_s,
                                                   u"Wollen Sie diesen Datensatz wirklich löschen ??"_s}));
    // The list box was already empty; this confirms that the stored file is as well.
    EXPECT_TRUE(readAppliances().isEmpty());
}
