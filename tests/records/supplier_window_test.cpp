// SPDX-License-Identifier: GPL-3.0-or-later
// The supplier and tariff data window: every field from and back to its
// place in the supplier-data file, per medium family.
#include "records/windows/supplier_window.h"

#include "calculation/period_engine.h"
#include "datafiles/book_files.h"
#include "datafiles/supplier_data.h"
#include "records/windows/entry_window.h"

#include "captions/captions_state.h"
#include "datafiles/file_helpers.h"
#include "datafiles/record_test_support.h"
#include "platform/german_format.h"
#include "platform/main_window_link.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/widgets/currency_edit.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/spin_edit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace kz::records;
using kz::test::putDouble;
using kz::test::putInt;
using kz::test::putText;

// Drives the supplier window TForm18 with files in a test folder and checks both what it shows and
// what it writes. A typical test activates a book, places a supplier file byte by byte, loads the
// form, edits fields and calls Button1Click, then reads the file again at raw offsets. The book
// has to be active before load, since its extension decides the layout and the captions. The main
// window link and the window hooks are global, so the fixture sets and clears them around each
// test. Two tests carry the saved data on into the entry windows, one of them up to the period
// calculation.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Size in bytes of a whole supplier file, which holds a single record. The hand-made files have
// this size and a saved file must have it again.
constexpr int kRecord = 1976;

QString u8(const char *text)
{
    // The literals are UTF-8, so umlauts and the euro sign need this conversion before they are
    // compared with widget texts.
    return QString::fromUtf8(text);
}

// A stored Windows-1252 text: Latin-1 plus the euro sign.
QString textAt(const QByteArray &bytes, int offset)
{
    // The byte at the offset is the length and the characters follow it. The cast to quint8 keeps
    // a length above 127 from turning negative where char is signed. Latin-1 turns byte 0x80 into
    // a control character, so the euro sign is put in afterwards.
    return QString::fromLatin1(bytes.mid(offset + 1, quint8(bytes[offset]))).replace(QChar(0x80), u'€');
}

double doubleAt(const QByteArray &bytes, int offset)
{
    // Amounts are stored as 8-byte little-endian doubles. The conversion gives the same value on a
    // big-endian machine and does not need an aligned address.
    return qFromLittleEndian<double>(bytes.constData() + offset);
}

// The thirteen text fields and six date fields by offset, in window order.
struct Placed
{
    // Position of the length byte; the first character is one byte further on.
    int offset;
    const char *value;
};
// The index is the link to the window: entry i belongs to Edit[i]. The offsets therefore do not
// simply rise, for example Edit[6] is at 587 and Edit[7] at 526. The ß, Ö and ä also check that
// non-ASCII letters survive the one-byte encoding.
const Placed kTexts[] = {{160, "Stadtwerke Nord"}, {221, "Hafenstraße 4"}, {282, "24103 Kiel"},
                         {343, "0431 1234"},       {404, "0170 5555"},     {465, "kunde@sw-nord.de"},
                         {587, "www.sw-nord.de"},  {526, "Öko 24"},        {1849, "V-778"},
                         {1910, "K-12"},           {1297, "per E-Mail"},   {1175, "Zähler im Keller"},
                         {1399, "Bonus 50 EUR"}};
// Entry i belongs to RzDateTimeEdit[i]. Dates are stored as texts, so one takes 11 bytes: the
// length and ten characters. The first five follow each other in steps of 11, the sixth lies apart
// at 1544.
const Placed kDates[] = {{1120, "01.01.2023"}, {1131, "31.12.2024"}, {1142, "30.06.2023"},
                         {1153, "31.12.2023"}, {1164, "30.09.2024"}, {1544, "15.10.2024"}};

// A supplier file placed by hand: the texts and dates above, the amounts at
// their offsets, and fields the window does not show.
QByteArray supplierFile(const std::array<std::pair<int, double>, 6> &amounts)
{
    // Whatever is not placed below stays zero, which reads as an empty text or the number 0.
    QByteArray bytes(kRecord, '\0');
    for (const Placed &p : kTexts)
        putText(bytes, p.offset, QString::fromUtf8(p.value));
    for (const Placed &p : kDates)
        putText(bytes, p.offset, QString::fromUtf8(p.value));
    for (const auto &[offset, value] : amounts)
        putDouble(bytes, offset, value);
    // These values have no field in the window. They are not zero, so a save that rebuilt the
    // record from the fields alone would lose them and be noticed.
    putText(bytes, 41, QStringLiteral("GJ"));
    putInt(bytes, 84, 2);
    putInt(bytes, 88, 4);
    putInt(bytes, 1524, 703);
    putText(bytes, 1236, QStringLiteral("reserviert"));
    return bytes;
}

// Where CurrencyEdit1 to CurrencyEdit6 keep their amounts.
struct MediumCase
{
    const char *medium;
    const char *extension;
    const char *supplierFile;
    // Entry i is the offset of CurrencyEdit[i], and the order differs between the media.
    std::array<int, 6> offsets;
};
// The same offset can belong to different fields: 1088 is the fifth amount for electricity and
// heating but the fourth for gas, water and photovoltaics. A save with the wrong row would still
// write six valid numbers, only in the wrong places, so the tests check each medium against its
// own row.
const MediumCase kMedia[] = {
    {"Strom", ".Seg", "Haus.Sts", {104, 136, 128, 144, 1088, 112}},
    {"Heizung", ".Feg", "Haus.Stz", {104, 136, 128, 144, 1088, 112}},
    {"Gas", ".Geg", "Haus.Stg", {104, 136, 128, 1088, 1080, 112}},
    {"Wasser", ".Weg", "Haus.Stw", {104, 1080, 112, 1088, 128, 136}},
    {"Photovoltaik", ".Veg", "Haus.Stv", {104, 136, 112, 1088, 128, 1080}},
};
// Values every field's decimal places can show.
constexpr std::array<double, 6> kLoaded = {0.3012, 12.5, 80, 1.25, 2.75, 3.5};
// Each value differs from the loaded one at the same index, so an amount that was not saved shows
// up. The 0 replaces a loaded 1.25 and checks that a typed zero is stored too.
constexpr std::array<double, 6> kTyped = {0.2876, 9.95, 75, 0, 4.5, 6.25};

// Pairs offset and value by index. With the gas offsets and kLoaded, for example, entry 3 becomes
// {1088, 1.25}.
std::array<std::pair<int, double>, 6> placedAmounts(const std::array<int, 6> &offsets,
                                                    const std::array<double, 6> &values)
{
    std::array<std::pair<int, double>, 6> out;
    for (std::size_t i = 0; i < 6; ++i)
        out[i] = {offsets[i], values[i]};
    return out;
}

// Counts the two calls the supplier window makes on the main window, so that a test can tell
// whether a save or a close reported back. Nested dialogs are not run: showDialog returns 0, the
// value of QDialog::Rejected.
class FakeMainWindow : public kz::MainWindowLink
{
public:
    void Dateieneinlesen() override { ++refreshes; }
    void opt_speichern() override { ++optionSaves; }
    int showDialog(QDialog &, kz::DialogMode) override { return 0; }
    void restoreView() override {}
    QWidget *widget() override { return nullptr; }
    int refreshes = 0;
    int optionSaves = 0;
};

// Gives each test a fake main window and scripted dialogs, and puts the global state the window
// depends on into a known condition.
class SupplierWindow : public kz::test::DataFolderTest
{
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        kz::captions::resetCaptionsState();
        // Without hooks the buttons for the nested windows are disabled, which the first test
        // expects. A test that needs them sets its own.
        resetSupplierWindowHooks();
        // The currency text as the program's settings file has it.
        kz::datafiles::fileHelpers().Options.setCurrencyText(QStringLiteral("  \u20AC"));
        // The link points at a member of this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        kz::setMainWindow(&main);
    }
    void TearDown() override
    {
        kz::setMainWindow(nullptr);
        // A hook set by a test may capture that test's local variables by reference, and must not
        // outlive them.
        resetSupplierWindowHooks();
        DataFolderTest::TearDown();
    }
    // The base name is fixed, so tests find their files as "Haus" plus an extension. The extension
    // tells the medium and must be set before a form is loaded.
    void activate(const char *extension) { kz::datafiles::setActiveBook(QStringLiteral("Haus"), u8(extension)); }

    // Records the messages the window would show, so a test can check their number, kind and text
    // without a user.
    kz::ui::ScriptedDialogs dialogs;
    FakeMainWindow main;
};

} // namespace

TEST_F(SupplierWindow, ShowsEveryFieldWithTheMediumsCaptions)
{
    activate(".Seg");
    // The electricity offsets have to go with the .Seg book activated above.
    dir.write(QStringLiteral("Haus.Sts"), supplierFile(placedAmounts(kMedia[0].offsets, kLoaded)));
    TForm18 form;
    form.load();

    EXPECT_EQ(form.windowTitle(), u8("Stammdaten für Strom"));
    for (std::size_t i = 0; i < 13; ++i)
        EXPECT_EQ(form.Edit[i]->text(), u8(kTexts[i].value)) << "Edit" << i + 1;
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(form.RzDateTimeEdit[i]->Text(), u8(kDates[i].value)) << "RzDateTimeEdit" << i + 1;
    // Amounts appear with a decimal comma, without trailing zeros and without the currency, which
    // has its own label.
    const char *amounts[] = {"0,3012", "12,5", "80", "1,25", "2,75", "3,5"};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(form.CurrencyEdit[i]->Text(), u8(amounts[i])) << "CurrencyEdit" << i + 1;
    // Captions follow the defaults of a new caption file: slot 12 the base fee, 13 the instalment.
    EXPECT_EQ(form.Label[1]->text(), u8("Anbieter"));
    EXPECT_EQ(form.Label[12]->text(), u8("Monatlicher Grundpreis"));
    EXPECT_EQ(form.Label[13]->text(), u8("Abschlagsbetrag"));
    EXPECT_EQ(form.Label[25]->text(), u8("Sonstiges 2"));
    // The test wrote no caption file, so this one was created by load.
    EXPECT_TRUE(dir.exists(QStringLiteral("Strom.Ese")));
    // The currency text set in SetUp begins with two blanks, but the labels show the bare sign.
    for (const QLabel *unit : form.UnitLabel)
        EXPECT_EQ(unit->text(), u8("€"));
    EXPECT_EQ(form.CurrencyEdit[3]->toolTip(), u8("Umrechnungfaktor = Brennwert*Zustandszahl"));
    EXPECT_EQ(form.HintLabel->text(), u8("Energiepreise bitte als Bruttopreise eingeben."));
    // The caption editor and the decimal-places window are not there yet.
    EXPECT_FALSE(form.Button4->isEnabled());
    EXPECT_FALSE(form.Button5->isEnabled());
}

TEST_F(SupplierWindow, SavesEveryFieldAtItsOffsetAndKeepsTheOthers)
{
    for (const MediumCase &c : kMedia) {
        SCOPED_TRACE(c.medium);
        activate(c.extension);
        // The starting bytes are kept, because the expected file is later made from them and not
        // from what the window reports.
        const QByteArray before = supplierFile(placedAmounts(c.offsets, kLoaded));
        dir.write(QString::fromLatin1(c.supplierFile), before);
        TForm18 form;
        form.load();
        // The shown text is parsed back, so this covers the formatting as well. A text that is no
        // number becomes -1, which none of the loaded values is.
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(kz::de::parseNumber(form.CurrencyEdit[i]->Text()).value_or(-1), kLoaded[i]) << i + 1;

        form.Edit[0]->setText(u8("Nordstrom AG"));
        form.Edit[12]->setText(u8("neu"));
        form.RzDateTimeEdit[1]->setText(u8("31.12.2026"));
        // A date the user empties must be stored as an empty text. A date the field could not show
        // in the first place is treated differently, see ADateTheFieldCannotShowIsKeptOnSave.
        form.RzDateTimeEdit[4]->setText(QString());
        for (std::size_t i = 0; i < 6; ++i)
            form.CurrencyEdit[i]->setValue(kTyped[i]);
        form.Button1Click();
        EXPECT_TRUE(dialogs.messages.empty());

        // Only the edited fields are changed in the copy, so each difference beyond them is a
        // fault of the save.
        QByteArray expected = before;
        putText(expected, 160, u8("Nordstrom AG"));
        putText(expected, 1399, u8("neu"));
        putText(expected, 1131, u8("31.12.2026"));
        putText(expected, 1164, QString());
        for (std::size_t i = 0; i < 6; ++i)
            putDouble(expected, c.offsets[i], kTyped[i]);
        const QByteArray after = dir.read(QString::fromLatin1(c.supplierFile));
        // Stops here on a wrong size, since the reads below would go past the end of a shorter
        // file.
        ASSERT_EQ(after.size(), kRecord);
        // Texts are compared by their length and characters: the bytes behind a text are undefined.
        for (const Placed &p : kTexts)
            EXPECT_EQ(textAt(after, p.offset), textAt(expected, p.offset)) << p.offset;
        for (const Placed &p : kDates)
            EXPECT_EQ(textAt(after, p.offset), textAt(expected, p.offset)) << p.offset;
        // The raw 8 bytes are compared, so the stored doubles must match bit for bit.
        for (const int offset : c.offsets)
            EXPECT_EQ(after.mid(offset, 8), expected.mid(offset, 8)) << offset;
        // The starts of the fields the window does not show. Twelve bytes are enough for the
        // longest of them, "reserviert" with its length byte, which takes 11.
        for (const int offset : {41, 84, 88, 1236, 1524})
            EXPECT_EQ(after.mid(offset, 12), expected.mid(offset, 12)) << offset;
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // The fake main window lives for the whole test, so the counts add up: one refresh and one
    // option save for each of the five media.
    EXPECT_EQ(main.refreshes, 5);
    EXPECT_EQ(main.optionSaves, 5);
}

TEST_F(SupplierWindow, HeatingOilAndPelletBooksStoreTextsAndDatesButNoAmounts)
{
    const std::pair<const char *, const char *> books[] = {{".Heg", "Haus.Sth"}, {".Peg", "Haus.Stp"}};
    for (const auto &[extension, supplierFileName] : books) {
        activate(extension);
        const QString file = QString::fromLatin1(supplierFileName);
        // The amounts are filled although these books show none. Being different from zero, they
        // reveal a save that clears or overwrites them.
        const QByteArray before = supplierFile(placedAmounts({104, 136, 128, 144, 1088, 112}, kLoaded));
        dir.write(file, before);
        TForm18 form;
        form.load();
        // Nothing typed there would be kept, so nothing can be typed.
        for (const auto *amount : form.CurrencyEdit) {
            EXPECT_TRUE(amount->Text().isEmpty());
            EXPECT_FALSE(amount->isEnabled());
        }
        EXPECT_FALSE(form.Label[11]->isEnabled());
        EXPECT_FALSE(form.UnitLabel[0]->isEnabled());
        // A disabled field can still be set from code. The 9.99 must not reach the file, which the
        // byte comparisons below confirm.
        form.CurrencyEdit[0]->setValue(9.99);
        form.Edit[1]->setText(u8("Lagerweg 1"));
        form.Button1Click();
        const QByteArray after = dir.read(file);
        EXPECT_EQ(textAt(after, 221), u8("Lagerweg 1"));
        EXPECT_EQ(textAt(after, 1120), u8("01.01.2023"));
        // The 48 bytes from 104 to 151 cover five of the amounts, and the 16 bytes from 1080 cover
        // the remaining place at 1088.
        EXPECT_EQ(after.mid(104, 48), before.mid(104, 48));
        EXPECT_EQ(after.mid(1080, 16), before.mid(1080, 16));
    }
}

TEST_F(SupplierWindow, ABookWithoutSupplierDataOpensEmptyAndSavingCreatesTheFile)
{
    activate(".Seg");
    TForm18 form;
    form.load();
    EXPECT_TRUE(form.Edit[0]->text().isEmpty());
    EXPECT_TRUE(form.CurrencyEdit[0]->Text().isEmpty());
    form.Edit[0]->setText(u8("Neu"));
    // The text goes in with a decimal comma, as a user types it, and must come out as the double
    // 0.31.
    form.CurrencyEdit[0]->setText(u8("0,31"));
    form.Button1Click();
    const QByteArray written = dir.read(QStringLiteral("Haus.Sts"));
    ASSERT_EQ(written.size(), kRecord);
    EXPECT_EQ(textAt(written, 160), u8("Neu"));
    EXPECT_DOUBLE_EQ(doubleAt(written, 104), 0.31);
    // 144 belongs to the fourth amount, which was left empty: an empty amount is stored as 0.
    EXPECT_DOUBLE_EQ(doubleAt(written, 144), 0.0);
}

TEST_F(SupplierWindow, SaveSetsTheSupplierExtensionOfTheBooksMediumOnly)
{
    // The first two extensions lead to the supplier extension of their medium, and ".seg" shows
    // that upper and lower case do not matter. For the last two the save keeps the extension that
    // is already set.
    const std::pair<const char *, const char *> cases[] = {
        {".seg", "Haus.Sts"}, {".Geg", "Haus.Stg"}, {".Feg", "Haus.Stx"}, {".Aeg", "Haus.Stx"}};
    for (const auto &[extension, file] : cases) {
        activate(extension);
        // Set after activate, so that the loop's own value is in force when the form saves. The
        // name of the written file then tells whether the save replaced it.
        kz::datafiles::fileHelpers().SupplierDataExtension = QStringLiteral(".Stx");
        TForm18 form;
        form.load();
        form.Button1Click();
        EXPECT_TRUE(dir.exists(QString::fromLatin1(file))) << extension;
    }
}

TEST_F(SupplierWindow, AFailedWriteIsReportedAndTheWindowStaysOpen)
{
    activate(".Seg");
    const QByteArray before = supplierFile(placedAmounts(kMedia[0].offsets, kLoaded));
    dir.write(QStringLiteral("Haus.Sts"), before);
    TForm18 form;
    form.load();
    form.Edit[0]->setText(u8("Anders"));
    // The hook makes each record file write fail, whatever its path.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    form.Button1Click();
    // The hook is global and would break later writes. It is removed before the first ASSERT,
    // which could leave the test early.
    kz::recordfile::setWriteFaultHook(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Error);
    // Only the beginning of the message is compared; what follows the line break is left open.
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(u8(" Die Stammdaten wurden nicht gespeichert.  \n")));
    // The failed save must leave the old file as it was, byte for byte. The window also must not
    // count as accepted, so the typed text can be saved again.
    EXPECT_EQ(dir.read(QStringLiteral("Haus.Sts")), before);
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(main.refreshes, 0);
    EXPECT_EQ(main.optionSaves, 0);
}

TEST_F(SupplierWindow, ConversionFactorIsTheProductOfTheFourthAndFifthAmounts)
{
    // Only gas keeps a product in the sixth amount: water keeps its base fee
    // there, electricity a value of its own.
    for (const char *extension : {".Weg", ".Seg", ".Veg"}) {
        activate(extension);
        TForm18 other;
        other.load();
        // The sixth amount is filled first. If these media computed a product as well, 120 × 45 =
        // 5400 would replace the 7,5.
        other.CurrencyEdit[5]->setText(u8("7,5"));
        other.CurrencyEdit[3]->setText(u8("120"));
        other.CurrencyEdit[4]->setText(u8("45"));
        EXPECT_EQ(other.CurrencyEdit[5]->Text(), u8("7,5")) << extension;
        for (const auto *amount : other.CurrencyEdit)
            EXPECT_TRUE(amount->isEnabled()) << extension;
    }
    activate(".Geg");
    TForm18 form;
    form.load();
    form.CurrencyEdit[4]->setText(u8("2,5")); // the fifth alone computes nothing
    // With the other factor still empty the product field stays empty and does not show 0.
    EXPECT_TRUE(form.CurrencyEdit[5]->Text().isEmpty());
    // Now both factors are there: 4 × 2,5 = 10. Changing the fifth to 3 below gives 4 × 3 = 12.
    form.CurrencyEdit[3]->setText(u8("4"));
    EXPECT_EQ(form.CurrencyEdit[5]->Text(), u8("10"));
    // Either factor typed last gives the product.
    form.CurrencyEdit[4]->setText(u8("3"));
    EXPECT_EQ(form.CurrencyEdit[5]->Text(), u8("12"));
}

// A fresh gas book from its supplier data to the kWh of the period
// calculation: the slots that hold Zustandszahl, Brennwert and the factor
// carry their names, and the entry window fetches the three values.
TEST_F(SupplierWindow, GasSupplierDataReachTheEntryWindowAndTheKilowattHours)
{
    activate(".Geg");
    // An empty book, so the two months entered later are its only records.
    dir.write(QStringLiteral("Haus.Geg"), {});
    TForm18 form;
    form.load();
    // The label index is the caption slot. The fourth, fifth and sixth amounts have the slots 14,
    // 15 and 22.
    EXPECT_EQ(form.Label[14]->text(), u8("Zustandszahl"));
    EXPECT_EQ(form.Label[15]->text(), u8("Brennwert"));
    EXPECT_EQ(form.Label[22]->text(), u8("Umrechnungsfaktor"));
    EXPECT_EQ(form.Label[13]->text(), u8("Abschlagsbetrag"));
    EXPECT_EQ(form.CurrencyEdit[5]->toolTip(), u8("Umrechnungsfaktor = Brennwert * Zustandszahl"));
    EXPECT_TRUE(form.CurrencyEdit[3]->toolTip().isEmpty());
    // The factors are no money.
    for (std::size_t i = 3; i < 6; ++i)
        EXPECT_TRUE(form.UnitLabel[i]->text().isEmpty()) << i;
    EXPECT_EQ(form.UnitLabel[2]->text(), u8("€"));
    const QByteArray captions = dir.read(QStringLiteral("Gas.Ese"));
    // A caption takes 31 bytes, the length byte and up to 30 characters, so slot 14 begins at 434.
    // The names must be in the created file too, not just on the labels.
    EXPECT_EQ(textAt(captions, 31 * 14), u8("Zustandszahl"));
    EXPECT_EQ(textAt(captions, 31 * 15), u8("Brennwert"));
    EXPECT_EQ(textAt(captions, 31 * 22), u8("Umrechnungsfaktor"));

    form.CurrencyEdit[0]->setText(u8("0,12"));
    form.CurrencyEdit[3]->setText(u8("0,95"));
    form.CurrencyEdit[4]->setText(u8("11,2"));
    // 0,95 × 11,2 = 10,64, computed by the window from the two factors.
    EXPECT_EQ(form.CurrencyEdit[5]->Text(), u8("10,64"));
    form.Button1Click();
    const QByteArray supplier = dir.read(QStringLiteral("Haus.Stg"));
    EXPECT_EQ(doubleAt(supplier, 1088), 0.95);
    EXPECT_EQ(doubleAt(supplier, 1080), 11.2);
    // The typed factors are compared exactly, but the product may differ from the literal 10.64 in
    // its last bits.
    EXPECT_DOUBLE_EQ(doubleAt(supplier, 112), 10.64);

    kz::datafiles::SupplierDataRecord record;
    // From here on the data are read from the saved file by the program's own reader, not taken
    // from the form.
    ASSERT_TRUE(kz::datafiles::ReadSupplierData(record));
    Teing_gas entry;
    ASSERT_TRUE(entry.prepare(record));
    // The fields are emptied first, so the values checked below can only come from the three
    // buttons.
    for (const char *field : {"CurrencyEdit6", "CurrencyEdit7", "CurrencyEdit8"})
        entry.numberField(field)->setText(QString());
    for (const char *button : {"SpeedButton1", "SpeedButton2", "SpeedButton3"})
        entry.findChild<QToolButton *>(QString::fromLatin1(button))->click();
    EXPECT_EQ(entry.numberField("CurrencyEdit6")->Text(), u8("0,95"));
    EXPECT_EQ(entry.numberField("CurrencyEdit7")->Text(), u8("11,2"));
    EXPECT_EQ(entry.numberField("CurrencyEdit8")->Text(), u8("10,64"));

    entry.Edit2->setText(u8("Januar"));
    entry.RxSpinEdit1->setText(u8("2025"));
    entry.Button4Click();
    // The first month has no earlier record, so its consumption needs this initial reading: 1000 -
    // 900 = 100. The second month counts from the first: 1150 - 1000 = 150.
    entry.InitialEdit->setText(u8("900"));
    entry.numberField("CurrencyEdit3")->setText(u8("1000"));
    entry.Button1Click();
    entry.numberField("CurrencyEdit3")->setText(u8("1150"));
    entry.Button1Click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(u'|').toStdString();

    const auto book = kz::datafiles::readBookRecords(kz::datafiles::activeBookPath());
    ASSERT_TRUE(book && book->size() == 2);
    const auto result =
        kz::calculation::calculatePeriod(*book, *kz::calculation::contextForMedium(u8("Gas")),
                                         kz::calculation::PeriodSelection::year(2025).forAccount(u8("Gas")));
    ASSERT_EQ(result.rows.size(), 2);
    EXPECT_DOUBLE_EQ(result.totals.consumption, 250);
    // 100 + 150 = 250, and 250 × 10.64 = 2660 kWh.
    EXPECT_DOUBLE_EQ(result.totals.energy, 250 * 10.64);
}

// Each amount of a water or photovoltaics book carries the name of the entry
// field it presets, and the entry window shows it there.
TEST_F(SupplierWindow, WaterAndPhotovoltaicAmountsAreNamedAfterTheEntryFieldsTheyFill)
{
    const struct
    {
        const char *extension;
        const char *captionFile;
        // A factory, because each medium has its own entry window type and the window is to be
        // made after the supplier data are saved.
        std::function<std::unique_ptr<EntryWindowBase>()> entry;
        std::map<std::size_t, const char *> fills; // amount field -> entry field
        std::map<int, const char *> captions;      // slot -> caption of a new caption file
        std::array<const char *, 6> units;
    } cases[] = {
        {".Weg",
         "Wasser.Ese",
         [] { return std::make_unique<Teing_wasser>(); },
         {{0, "CurrencyEdit10"},
          {1, "CurrencyEdit1"},
          {2, "CurrencyEdit7"},
          {3, "CurrencyEdit8"},
          {4, "CurrencyEdit2"},
          {5, "CurrencyEdit4"}},
         {{11, "€/m³ Frischwasser"},
          {12, "€/m³ Schmutzwasser"},
          {13, "€/m² Niederschlagsfläche"},
          {14, "m² Niederschlagsfl."},
          {15, "Abschlag"},
          {22, "Grundpreis"}},
         {"€", "€", "€", "m²", "€", "€"}},
        {".Veg",
         "Photovoltaik.Ese",
         [] { return std::make_unique<Teing_pv>(); },
         {{0, "CurrencyEdit5"}, {2, "CurrencyEdit3"}},
         {{11, "Kosten Netz"}, {12, "Monatlicher Grundpreis"}, {13, "Vergütung Einspeisung"}, {15, "Bonus"}},
         {"€", "€", "€", "€", "€", "€"}},
    };
    // Caption slot of each amount by its index. The sixth has slot 22, so the slot cannot be
    // computed from the index.
    constexpr std::array<int, 6> kSlots = {11, 12, 13, 14, 15, 22};
    // All six differ, so two swapped fields are noticed. They are exact in binary, which allows
    // the plain comparison further down.
    constexpr std::array<double, 6> kValues = {2.25, 3.5, 0.75, 120, 45, 8};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.extension);
        activate(c.extension);
        dir.write(QStringLiteral("Haus") + u8(c.extension), {});
        TForm18 form;
        form.load();
        // Read after load, which creates the caption file.
        const QByteArray captions = dir.read(u8(c.captionFile));
        for (const auto &[slot, caption] : c.captions) {
            EXPECT_EQ(form.Label[std::size_t(slot)]->text(), u8(caption)) << slot;
            EXPECT_EQ(textAt(captions, 31 * slot), u8(caption)) << slot;
        }
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(form.UnitLabel[i]->text(), u8(c.units[i])) << i;
            form.CurrencyEdit[i]->setValue(kValues[i]);
        }
        form.Button1Click();

        kz::datafiles::SupplierDataRecord record;
        ASSERT_TRUE(kz::datafiles::ReadSupplierData(record));
        const std::unique_ptr<EntryWindowBase> entry = c.entry();
        ASSERT_TRUE(entry->prepare(record));
        for (const auto &[amount, control] : c.fills) {
            // The index is negative when the entry window has no field of that name, so it is
            // checked before it is used on the arrays.
            const int field = fieldIndex(entry->config(), control);
            ASSERT_GE(field, 0) << control;
            EXPECT_EQ(entry->Numbers[field]->Value(), kValues[amount]) << control;
            // Both windows must call the amount by the same name. For water, amount 3 has slot 14,
            // "m² Niederschlagsfl.", and fills CurrencyEdit8 with 120.
            EXPECT_EQ(entry->NumberLabels[field]->text(), form.Label[std::size_t(kSlots[amount])]->text()) << control;
        }
    }
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(u'|').toStdString();
}

TEST_F(SupplierWindow, ADateTheFieldCannotShowIsKeptOnSave)
{
    activate(".Seg");
    QByteArray before = supplierFile(placedAmounts(kMedia[0].offsets, kLoaded));
    // A text that is no date. The field stays empty, and a save that simply wrote the field back
    // would erase it.
    putText(before, 1544, u8("3 Monate"));
    dir.write(QStringLiteral("Haus.Sts"), before);
    TForm18 form;
    form.load();
    EXPECT_TRUE(form.RzDateTimeEdit[5]->Text().isEmpty());
    form.Button1Click();
    EXPECT_EQ(textAt(dir.read(QStringLiteral("Haus.Sts")), 1544), u8("3 Monate"));
}

TEST_F(SupplierWindow, CaptionsComeFromTheMediumsCaptionFile)
{
    activate(".Geg");
    // Room for 31 captions of 31 bytes. Only the slots 11 and 14 are filled.
    QByteArray captions(961, '\0');
    putText(captions, 31 * 11, u8("Arbeitspreis"));
    putText(captions, 31 * 14, u8("Zustandszahl"));
    dir.write(QStringLiteral("Gas.Ese"), captions);
    TForm18 form;
    form.load();
    EXPECT_EQ(form.Label[11]->text(), u8("Arbeitspreis"));
    EXPECT_EQ(form.Label[14]->text(), u8("Zustandszahl"));
    // Slot 1 is empty in the file and stays empty: the defaults are for a new caption file and do
    // not fill gaps in an existing one.
    EXPECT_EQ(form.Label[1]->text(), QString());
}

TEST_F(SupplierWindow, BeendenRefreshesUnlessANestedWindowSaved)
{
    activate(".Seg");
    TForm18 form;
    form.load();
    form.Button2Click();
    EXPECT_EQ(main.refreshes, 1);

    int editorOpened = 0;
    supplierWindowHooks().openCaptionEditor = [&] { ++editorOpened; };
    // Returning true tells the window that the nested window has saved.
    supplierWindowHooks().openDecimalPlaces = [] { return true; }; // its "Speichern" keeps the flag
    // Loading again lets the form see the hooks and enable the buttons.
    form.load();
    EXPECT_TRUE(form.Button4->isEnabled());
    EXPECT_TRUE(form.Button5->isEnabled());
    form.Button5Click();
    form.Button2Click();
    // Still the one refresh from the first Button2Click, as the nested save suppresses the second.
    EXPECT_EQ(main.refreshes, 1);
    form.Button4Click();
    EXPECT_EQ(editorOpened, 1);
    EXPECT_TRUE(dialogs.messages.empty());
}
