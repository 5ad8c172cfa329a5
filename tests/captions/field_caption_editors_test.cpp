// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/caption_hooks.h"
#include "captions/field_caption_editors.h"
#include "captions_test_support.h"
#include "platform/cp1252.h"

#include <QStringList>

using namespace kz::captions;
using kz::test::captionBytes;

namespace {

QString slotOf(const QByteArray &file, int slot, int width = 31)
{
    // Slots count from 0 and start with a length byte. At the default width slot 11 lies at 341;
    // at width 21, used by the general-cost file, slot 7 lies at 147.
    const int at = width * slot;
    return kz::cp1252::decode(file.mid(at + 1, quint8(file.at(at))));
}

// A 357-byte general-cost caption file holding these texts by slot.
QByteArray generalBytes(const std::map<int, QString> &texts)
{
    // 357 = 17 * 21, which is room for slots 0 to 16; those not named in the map stay empty.
    QByteArray bytes(357, '\0');
    for (const auto &[slot, text] : texts)
        kz::test::putText(bytes, 21 * slot, text);
    return bytes;
}

// Cleans up the global hooks after each test, because the general-cost test installs one that
// refers to its local list.
class FieldCaptionEditors : public kz::test::CaptionsTest
{
protected:
    void TearDown() override
    {
        resetCaptionHooks();
        CaptionsTest::TearDown();
    }
    // Sets the active book that the helpers share. The tests do this before opening a session and
    // also pass the medium to open().
    void activate(const QString &medium) { kz::datafiles::fileHelpers().ActiveMedium = medium; }
};

} // namespace

TEST_F(FieldCaptionEditors, SupplierResetGivesEachMediumItsColumn)
{
    // The electricity captions the Strom column takes its price fields from.
    dir.write(QStringLiteral("Strom.Efk"), captionBytes({{5, QStringLiteral("Arbeitspreis")},
                                                         {6, QStringLiteral("Rate")},
                                                         {7, QStringLiteral("Grundgebühr")},
                                                         {8, QStringLiteral("Saldo")}}));
    // For electricity the captions are not copied in order: slots 5 and 8 go to 11 and 14, but 7
    // goes to 12 and 6 to 13. The distinct texts written above make a swap visible.
    const struct
    {
        QString medium;
        // Holds only the slots worth checking; others may change without failing the test.
        std::map<int, QString> expected;
    } cases[] = {
        {"Strom",
         {{11, "Arbeitspreis"}, {12, "Grundgebühr"}, {13, "Rate"}, {14, "Saldo"}, {15, ""}, {17, "Vertragslaufzeut bis"}}},
        {"Gas", {{11, "Preis per kWh"}, {14, "Zustandszahl"}, {15, "Brennwert"}, {22, "Umrechnungsfaktor"}}},
        // Photovoltaics: the amounts the entry window takes are named after its fields.
        {"Photovoltaik",
         {{11, "Kosten Netz"}, {12, "Monatlicher Grundpreis"}, {13, "Vergütung Einspeisung"}, {15, "Text Frei"}}},
        {"Wasser", {{10, "Kundennummer"}, {11, "alt 11"}, {14, "alt 14"}, {15, "Abschlag"}, {23, "Laufzeit"}}},
    };
    for (const auto &c : cases) {
        activate(c.medium);
        // Old texts in slots 11 and 14 tell an overwritten slot from one left alone: electricity
        // and gas replace both, while water keeps them.
        QByteArray stored = captionBytes({{11, QStringLiteral("alt 11")}, {14, QStringLiteral("alt 14")}});
        dir.write(c.medium + QStringLiteral(".Ese"), stored);
        SupplierCaptionSession session;
        ASSERT_TRUE(session.open(c.medium));
        // These media need neither a unit nor a caption editor, so 0 and an empty function are
        // passed.
        ASSERT_TRUE(session.reset(0, {}).ok);
        const QByteArray file = dir.read(c.medium + QStringLiteral(".Ese"));
        for (const auto &[slot, text] : c.expected) {
            // The reset stores at once and refreshes the labels as well, so file and window must
            // agree without a save.
            EXPECT_EQ(slotOf(file, slot), text) << c.medium.toStdString() << " " << slot;
            EXPECT_EQ(session.labels[slot], text) << c.medium.toStdString() << " " << slot;
        }
    }
}

TEST_F(FieldCaptionEditors, HeatingOilResetRunsItsCaptionEditorFirstThenTakesTheUnitsPrice)
{
    // Units 1 to 3 have a price text of their own. Unit 7 has none, and then the text typed into
    // field 11 is used.
    const struct
    {
        int unit;
        QString price;
    } cases[] = {{1, "Preis per Ltr."}, {2, "Preis per kWh"}, {3, "Preis per h"}, {7, "von Hand"}};
    for (const auto &c : cases) {
        activate(QStringLiteral("Heizöl"));
        dir.write(QStringLiteral("Heizöl.Ese"), captionBytes({{11, QStringLiteral("alt")}}));
        SupplierCaptionSession session;
        ASSERT_TRUE(session.open(QStringLiteral("Heizöl")));
        // Differs from the stored "alt", so the result for unit 7 shows that the typed text was
        // taken and not the one in the file.
        session.texts[11] = QStringLiteral("von Hand");
        int editorRuns = 0;
        // The editor may change the captions file meanwhile: the reset reads
        // the supplier captions again after it.
        ASSERT_TRUE(session.reset(c.unit, [&] { ++editorRuns; }).ok);
        EXPECT_EQ(editorRuns, 1);
        EXPECT_EQ(slotOf(dir.read(QStringLiteral("Heizöl.Ese")), 11), c.price) << c.unit;
        // Only slot 11 depends on the unit; slot 14 gets the same text in all four cases.
        EXPECT_EQ(session.labels[14], QStringLiteral("Text frei"));
    }
}

TEST_F(FieldCaptionEditors, SupplierResetForWasteWaterRewritesTheFileUnchanged)
{
    activate(QStringLiteral("Abwasser"));
    // Waste water has no default texts, so even its slots 1 and 30 must come through a reset byte
    // for byte. The reset still counts as successful.
    QByteArray stored = captionBytes({{1, QStringLiteral("Klärwerk")}, {30, QStringLiteral("x")}});
    dir.write(QStringLiteral("Abwasser.Ese"), stored);
    SupplierCaptionSession session;
    ASSERT_TRUE(session.open(QStringLiteral("Abwasser")));
    ASSERT_TRUE(session.reset(0, {}).ok);
    EXPECT_EQ(dir.read(QStringLiteral("Abwasser.Ese")), stored);
}

TEST_F(FieldCaptionEditors, SupplierOpeningCreatesAMissingFileAndASaveCutsTo30)
{
    activate(QStringLiteral("Gas"));
    SupplierCaptionSession session;
    // No file exists yet: opening writes the defaults and then shows them, so it succeeds on the
    // first call, unlike the general-cost session.
    ASSERT_TRUE(session.open(QStringLiteral("Gas")));
    ASSERT_TRUE(dir.exists(QStringLiteral("Gas.Ese")));
    EXPECT_EQ(session.labels[17], QStringLiteral("Vertragslaufzeit bis"));
    EXPECT_EQ(session.labels[14], QStringLiteral("Zustandszahl"));

    // A slot has a length byte and 30 characters, so the last three letters "gas" are lost.
    session.texts[16] = QStringLiteral("Beginn der Belieferung mit Erdgas"); // 33 characters
    ASSERT_TRUE(session.save().ok);
    EXPECT_EQ(slotOf(dir.read(QStringLiteral("Gas.Ese")), 16), QStringLiteral("Beginn der Belieferung mit Erd"));
}

TEST_F(FieldCaptionEditors, DisabledSupplierFieldsDependOnTheMediumAlone)
{
    const struct
    {
        QString medium;
        QList<int> disabled;
    } cases[] = {
        {"Gas", {11, 12, 13, 14, 15, 22}},     {"Wasser", {11, 12, 13, 14, 15, 22}}, {"Photovoltaik", {11, 12}},
        {"Strom", {11, 12, 13, 14}},           {"Heizung", {11, 12, 13, 14}},        {"Pellet", {11}},
        {"Heizöl", {11}},                      {"Abwasser", {}},
    };
    // Needs no session and no file. Waste water gives an empty list, meaning that no field is
    // locked.
    for (const auto &c : cases)
        EXPECT_EQ(disabledSupplierSlots(c.medium), c.disabled) << c.medium.toStdString();
}

TEST_F(FieldCaptionEditors, GeneralCostCommandCreatesAMissingFileFirstAndOpensOnTheNextRun)
{
    GeneralCostCaptionSession session;
    // The first call only creates the file and reports that, and the window is shown by the second
    // call. A caller that expects the window has to look at the result.
    EXPECT_EQ(session.open(), GeneralCostCaptionSession::Opened::Created);
    ASSERT_TRUE(dir.exists(QStringLiteral("allg_menue.alm")));
    // A created file has a blank after "Datum" and a reset writes it without one, so the two sets
    // of defaults can be told apart by this slot.
    EXPECT_EQ(slotOf(dir.read(QStringLiteral("allg_menue.alm")), 7, 21), QStringLiteral("Datum "));
    EXPECT_EQ(session.open(), GeneralCostCaptionSession::Opened::Shown);
    EXPECT_EQ(session.labels[1], QStringLiteral("Rubrik"));

    ASSERT_TRUE(session.reset().ok);
    const QByteArray file = dir.read(QStringLiteral("allg_menue.alm"));
    EXPECT_EQ(slotOf(file, 7, 21), QStringLiteral("Datum"));
    EXPECT_EQ(slotOf(file, 15, 21), QStringLiteral("Datum"));
}

TEST_F(FieldCaptionEditors, GeneralCostSaveCutsTo20AndHandsTheEntryWindowItsLabels)
{
    // With the file in place the first open() already reports Shown.
    dir.write(QStringLiteral("allg_menue.alm"), generalBytes({{1, QStringLiteral("Rubrik")}}));
    QStringList pushed;
    // Records each label handed over as "window.label=text", which lets the test check the target
    // and the text together.
    captionHooks().pushLabel = [&](const QString &window, const QString &label, const QString &text) {
        pushed << window + u'.' + label + u'=' + text;
    };
    GeneralCostCaptionSession session;
    ASSERT_EQ(session.open(), GeneralCostCaptionSession::Opened::Shown);
    session.texts[1] = QStringLiteral("Kategorie");
    session.texts[9] = QStringLiteral("Kategorie der Ausgaben."); // 23 characters
    ASSERT_TRUE(session.save().ok);
    const QByteArray file = dir.read(QStringLiteral("allg_menue.alm"));
    // A general-cost slot is 21 bytes, length byte included, so the 23 characters lose "en.".
    EXPECT_EQ(slotOf(file, 9, 21), QStringLiteral("Kategorie der Ausgab"));
    // Eight labels are handed over, fewer than the file has slots, and the first carries the new
    // text of slot 1.
    EXPECT_EQ(pushed.size(), 8);
    EXPECT_EQ(pushed.first(), QStringLiteral("TForm17.Label1=Kategorie"));
}

TEST_F(FieldCaptionEditors, FailedCaptionWritesAreReportedAndKeepTheFile)
{
    activate(QStringLiteral("Strom"));
    const QByteArray stored = captionBytes({{1, QStringLiteral("Stadtwerke")}});
    dir.write(QStringLiteral("Strom.Ese"), stored);
    const QByteArray general = generalBytes({{1, QStringLiteral("Rubrik")}});
    dir.write(QStringLiteral("allg_menue.alm"), general);
    SupplierCaptionSession supplier;
    GeneralCostCaptionSession costs;
    ASSERT_TRUE(supplier.open(QStringLiteral("Strom")));
    ASSERT_EQ(costs.open(), GeneralCostCaptionSession::Opened::Shown);
    supplier.texts[1] = QStringLiteral("Neu");
    costs.texts[1] = QStringLiteral("Neu");
    // Installed after both sessions are open, so only the two saves meet the failing writes.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    EXPECT_FALSE(supplier.save().ok);
    EXPECT_FALSE(costs.save().ok);
    kz::recordfile::setWriteFaultHook(nullptr);
    EXPECT_EQ(dir.read(QStringLiteral("Strom.Ese")), stored);
    EXPECT_EQ(dir.read(QStringLiteral("allg_menue.alm")), general);
    // The typed text stays in the session, so the user can save again without entering it a second
    // time.
    EXPECT_EQ(supplier.texts[1], QStringLiteral("Neu"));
}
