// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/caption_record.h"
#include "captions/layout_hooks.h"
#include "captions_test_support.h"

#include <QStringList>

using kz::datafiles::FieldFamily;

using namespace kz::captions;
using kz::test::captionBytes;

namespace {

// The texts of a fresh file of the electricity, gas, heating and water
// editors: the input captions and the print names of "Grundeinstellung",
// whose meter and price names differ by medium.
std::map<int, QString> standard(const QString &meterPrint, const QString &pricePrint)
{
    // Slots 1 to 10 caption the input fields, and their print names follow twelve slots later: 4
    // goes with 16 and 10 with 22. Slots 11 and 12 are absent and must stay zero in the file. The
    // first pair differs in wording, "Energiebuch" against "Energieart".
    return {
        {1, QStringLiteral("Energiebuch")},
        {2, QStringLiteral("Monat")},
        {3, QStringLiteral("Jahr")},
        {4, QStringLiteral("Zählerstand")},
        {5, QStringLiteral("Preis")},
        {6, QStringLiteral("Abschlag")},
        {7, QStringLiteral("Grundpreis")},
        {8, QStringLiteral("Guth./Nachz.")},
        {9, QStringLiteral("Anbieter")},
        {10, QStringLiteral("Bemerkung")},
        {13, QStringLiteral("Energieart")},
        {14, QStringLiteral("Monat")},
        {15, QStringLiteral("Jahr")},
        {16, meterPrint},
        {17, pricePrint},
        {18, QStringLiteral("Abschlag")},
        {19, QStringLiteral("Grundpreis")},
        {20, QStringLiteral("Guth./Nachz.")},
        {21, QStringLiteral("Anbieter")},
        {22, QStringLiteral("Bemerkung")},
    };
}
// Electricity and heating share this set. Gas differs from it only in slot 16, and water in slots
// 16 and 17.
const std::map<int, QString> kStandard = standard(QStringLiteral("Zählerstand"), QStringLiteral("Preis kWh"));
const std::map<int, QString> kGas = standard(QStringLiteral("Zähler"), QStringLiteral("Preis kWh"));
const std::map<int, QString> kWater = standard(QStringLiteral("Zähler"), QStringLiteral("Preis"));

// A water book's file also heads the waste-water columns and the fresh-water
// price, as "Grundeinstellung" does.
std::map<int, QString> waterBook()
{
    // insert() does not replace a key that is already there. Slots 23 to 29 are free in kWater, so
    // all seven texts are added and the shared constant itself stays unchanged.
    std::map<int, QString> texts = kWater;
    texts.insert({{23, QStringLiteral("€/m³ Schmutzwasser")},
                  {24, QStringLiteral("Sum. Schmutzwasser")},
                  {25, QStringLiteral("€/m² Niederschlagsfläche")},
                  {26, QStringLiteral("m² Niederschlagsfl.")},
                  {27, QStringLiteral("Sum. Niederschlagsfl.")},
                  {28, QStringLiteral("Sum. Abwasser")},
                  {29, QStringLiteral("€/m³ Frischwasser")}});
    return texts;
}

// The amount goes into slots 4 and 16 because input caption and print name follow the recording
// mode together. The other print names are not simply twelve slots further on: the note comes
// first, so slot 9 goes with 18, while 6, 7 and 8 go with 19, 20 and 21.
std::map<int, QString> oilPellet(const QString &amount)
{
    return {
        {1, QStringLiteral("Energiebuch")},
        {2, QStringLiteral("Monat")},
        {3, QStringLiteral("Jahr")},
        {4, amount},
        {5, QStringLiteral("Preis")},
        {6, QStringLiteral("Einkauf")},
        {7, QStringLiteral("Kosten")},
        {8, QStringLiteral("Datum")},
        {9, QStringLiteral("Bemerkung")},
        {10, QStringLiteral("Bestand")},
        {11, QStringLiteral("Anbieter")},
        {13, QStringLiteral("Energiebuch")},
        {14, QStringLiteral("Monat")},
        {15, QStringLiteral("Jahr")},
        {16, amount},
        {17, QStringLiteral("Preis")},
        {18, QStringLiteral("Bemerkung")},
        {19, QStringLiteral("Einkauf")},
        {20, QStringLiteral("Kosten")},
        {21, QStringLiteral("Datum")},
        {22, QStringLiteral("Bestand")},
        {23, QStringLiteral("Anbieter")},
    };
}

// The year stands before the month here, the reverse of the other families. Print names begin with
// the yield, so input slot 4 goes with 13 and slot 11 with 20; the first three captions have no
// separate print name.
const std::map<int, QString> kPhotovoltaics = {
    {1, QStringLiteral("Energieart")},
    {2, QStringLiteral("Jahr")},
    {3, QStringLiteral("Monat")},
    {4, QStringLiteral("Zähler Ertrag")},
    {5, QStringLiteral("2.8.0 Zähler Einspeisung")},
    {6, QStringLiteral("Vergütung Einspeisung")},
    {7, QStringLiteral("1.8.0 Zähler Netz")},
    {8, QStringLiteral("Kosten Netz")},
    {9, QStringLiteral("Sonstiges 1")},
    {10, QStringLiteral("Sonstiges 2")},
    {11, QStringLiteral("Bemerkung")},
    {13, QStringLiteral("Ertrag")},
    {14, QStringLiteral("Z.Einsp.")},
    {15, QStringLiteral("Verg.Einsp.")},
    {16, QStringLiteral("Z.Netz")},
    {17, QStringLiteral("K.Netz")},
    {18, QStringLiteral("Sonst1")},
    {19, QStringLiteral("Sonst2")},
    {20, QStringLiteral("Bemerk.")},
};

// One medium with the texts its newly created file must hold. The recording mode matters to the
// oil and pellet family, where it chooses the word for the amount.
struct FreshCase
{
    FieldFamily family;
    QString medium;
    int recordingMode;
    std::map<int, QString> texts;
};

// Adds nothing to the base fixture; it gives these tests a suite name of their own. A test that
// sets a layout hook therefore has to reset it itself.
class CaptionFiles : public kz::test::CaptionsTest
{
};

} // namespace

// Runs through media that share a family record one after the other, so defaults left over from
// the previous medium would show up as wrong bytes.
TEST_F(CaptionFiles, MissingFileIsCreatedWithTheFamilysDefaultsOnly)
{
    const FreshCase cases[] = {
        {FieldFamily::Energy, QStringLiteral("Strom"), 0, kStandard},
        {FieldFamily::Energy, QStringLiteral("Gas"), 0, kGas},
        {FieldFamily::Energy, QStringLiteral("Heizung"), 0, kStandard},
        {FieldFamily::Water, QStringLiteral("Wasser"), 0, waterBook()},
        {FieldFamily::Water, QStringLiteral("Abwasser"), 0, kWater},
        {FieldFamily::OilPellet, QStringLiteral("Heizöl"), 0, oilPellet(QStringLiteral("Verbrauch"))},
        {FieldFamily::OilPellet, QStringLiteral("Pellet"), 1, oilPellet(QStringLiteral("Zähler"))},
        {FieldFamily::Photovoltaics, QStringLiteral("Photovoltaik"), 0, kPhotovoltaics},
    };
    for (const FreshCase &c : cases) {
        SCOPED_TRACE(c.medium.toStdString());
        // Whatever the record held before (here another medium's print names)
        // must not reach the new file.
        auto &held = captionsState().captions(c.family);
        // All 31 slots are filled, including those without a default. The byte comparison below
        // then also proves that unused slots are cleared, not just that the named ones are set.
        for (int slot = 0; slot < 31; ++slot)
            held.setCaption(slot, QStringLiteral("alt %1").arg(slot));

        const CaptionRead r = Menuetexte_energie_lesen(c.family, c.medium, c.recordingMode);
        // "served" says that the family accepts the medium. It is separate from the outcome, which
        // here reports a file that was not read but written.
        ASSERT_TRUE(r.served);
        EXPECT_FALSE(r.outcome.read);
        EXPECT_TRUE(r.outcome.wrote);
        EXPECT_TRUE(r.outcome.write.ok);
        const QByteArray expected = captionBytes(c.texts);
        // The file, the returned record and the global record of the family must be identical,
        // since callers may use either record after a read.
        EXPECT_EQ(dir.read(c.medium + QStringLiteral(".Efk")), expected);
        EXPECT_EQ(r.record.bytes(), expected);
        EXPECT_EQ(captionsState().captions(c.family).bytes(), expected);
    }
    // The complete listing is compared, so a read that created a second file under another name
    // would fail here.
    QStringList expectedFiles;
    for (const FreshCase &c : cases)
        expectedFiles << c.medium + QStringLiteral(".Efk");
    expectedFiles.sort();
    EXPECT_EQ(dir.entries(), expectedFiles);
}

TEST_F(CaptionFiles, TheEditorsReadersServeOnlyTheirOwnMedia)
{
    EXPECT_TRUE(TForm25_Menuetexte_energie_lesen(QStringLiteral("Gas")).served);
    EXPECT_TRUE(TForm26_Menuetexte_energie_lesen(QStringLiteral("Wasser")).served);
    EXPECT_TRUE(TForm27_Menuetexte_energie_lesen(QStringLiteral("Pellet"), 0).served);
    EXPECT_TRUE(TPV_aen_Menuetexte_energie_lesen(QStringLiteral("Photovoltaik")).served);
    // The accepted reads above have created their files. This list is the reference for the
    // refusals below, which must not add to it.
    const QStringList created = dir.entries();

    // A record never loads another family's file, and no name is built
    // from free text or from an empty medium word.
    for (const QString &medium :
         {QStringLiteral("Wasser"), QStringLiteral(""), QStringLiteral("../Strom"), QStringLiteral("strom")})
        EXPECT_FALSE(TForm25_Menuetexte_energie_lesen(medium).served) << medium.toStdString();
    // "Strom" is a valid medium, only not one of this family, so the refusal depends on the
    // pairing and not on the word alone.
    EXPECT_FALSE(TForm27_Menuetexte_energie_lesen(QStringLiteral("Strom"), 0).served);
    EXPECT_FALSE(TPV_aen_Menuetexte_energie_lesen(QStringLiteral("Gas")).served);
    EXPECT_FALSE(readCaptionsOfMedium(QStringLiteral("Kohle")).served);
    EXPECT_EQ(dir.entries(), created);

    // The medium picks its family.
    const CaptionRead water = readCaptionsOfMedium(QStringLiteral("Abwasser"));
    EXPECT_TRUE(water.served);
    // The global water record held the captions of "Wasser" until this read. It is replaced by the
    // last medium read, since both share one record.
    EXPECT_EQ(captionsState().WaterCaptionRecord.bytes(), water.record.bytes());
    EXPECT_TRUE(dir.exists(QStringLiteral("Abwasser.Efk")));
}

TEST_F(CaptionFiles, StoredFileIsReadAndLeftAsItIs)
{
    QByteArray stored = captionBytes({{1, QStringLiteral("Buch")}, {4, QStringLiteral("Zähler HT")}});
    // The file is now longer than the 961 bytes of a record. The read must accept it and ignore
    // the rest.
    stored.append("tail of an older save");
    dir.write(QStringLiteral("Strom.Efk"), stored);

    const CaptionRead r = TForm25_Menuetexte_energie_lesen(QStringLiteral("Strom"));
    EXPECT_TRUE(r.outcome.read);
    EXPECT_FALSE(r.outcome.wrote);
    EXPECT_EQ(r.record.caption(4), QStringLiteral("Zähler HT"));
    // A file of full length is taken as it stands: an empty slot stays empty and is not filled
    // with the default "Monat".
    EXPECT_EQ(r.record.caption(2), QString());
    EXPECT_EQ(dir.read(QStringLiteral("Strom.Efk")), stored);

    // Saving writes the one record alone.
    EXPECT_TRUE(Menuetexte_energie_speichern(FieldFamily::Energy).ok);
    // The captions were not changed, so the saved file equals the first 961 bytes of the old one,
    // and the tail is gone.
    EXPECT_EQ(dir.read(QStringLiteral("Strom.Efk")), stored.left(961));
}

TEST_F(CaptionFiles, ShortOrEmptyFileIsRewrittenFromItsWholeCaptionsAndTheDefaults)
{
    // Slot 0 empty, slot 1 "Buch", and slot 2 cut off after four bytes.
    QByteArray shortFile = captionBytes({{1, QStringLiteral("Buch")}, {2, QStringLiteral("Monatsname")}}).left(66);
    // The 66 bytes are two whole slots of 31 bytes and four bytes of slot 2: its length byte and
    // three letters. Slot 1 is complete and can be kept; slot 2 is not and gets its default.
    dir.write(QStringLiteral("Gas.Efk"), shortFile);
    dir.write(QStringLiteral("Heizung.Efk"), QByteArray());
    // A text left in memory by another medium must not fill the gap: slot 16 has to come out as
    // the gas default "Zähler".
    captionsState().EnergyCaptionRecord.setCaption(16, QStringLiteral("vom Strom"));

    std::map<int, QString> expected = kGas;
    // Only the whole, non-empty caption survives from the short file. Slot 0 was empty and has no
    // default, so it stays empty.
    expected[1] = QStringLiteral("Buch");
    const CaptionRead gas = TForm25_Menuetexte_energie_lesen(QStringLiteral("Gas"));
    EXPECT_FALSE(gas.outcome.read);
    EXPECT_TRUE(gas.outcome.wrote);
    EXPECT_EQ(dir.read(QStringLiteral("Gas.Efk")), captionBytes(expected));
    EXPECT_EQ(gas.record.bytes(), captionBytes(expected));

    TForm25_Menuetexte_energie_lesen(QStringLiteral("Heizung"));
    // With an empty file nothing can be kept, so each slot gets its default. "Buch", read for gas
    // just before, must not reappear here.
    EXPECT_EQ(dir.read(QStringLiteral("Heizung.Efk")), captionBytes(kStandard));
}

TEST_F(CaptionFiles, SaveWritesTheFileTheRecordWasReadFrom)
{
    // No file of this family has been read yet, so the save has no target. It reports failure and
    // creates nothing.
    EXPECT_FALSE(Menuetexte_energie_speichern(FieldFamily::OilPellet).ok);
    EXPECT_TRUE(dir.entries().isEmpty());

    TForm27_Menuetexte_energie_lesen(QStringLiteral("Heizöl"), 0);
    // Both media share one record and the later read decides where a save goes, so the order of
    // these two calls matters.
    TForm27_Menuetexte_energie_lesen(QStringLiteral("Pellet"), 0);
    const QByteArray heatingOil = dir.read(QStringLiteral("Heizöl.Efk"));

    // The recording-mode change of the settings: the pellet record, slot 4.
    captionsState().OilPelletCaptionRecord.setCaption(4, QStringLiteral("Zähler"));
    // Forty characters do not fit a slot; the saved caption has the first thirty, as the expected
    // record below spells out.
    captionsState().OilPelletCaptionRecord.setCaption(9, QString(40, u'x'));
    ASSERT_TRUE(Menuetexte_energie_speichern(FieldFamily::OilPellet).ok);

    // Only the two changed slots may differ from the defaults. The print name in slot 16 keeps
    // "Verbrauch", as setting slot 4 does not carry over to it.
    auto expected = oilPellet(QStringLiteral("Verbrauch"));
    expected[4] = QStringLiteral("Zähler");
    expected[9] = QString(30, u'x');
    EXPECT_EQ(dir.read(QStringLiteral("Pellet.Efk")), captionBytes(expected));
    EXPECT_EQ(dir.read(QStringLiteral("Heizöl.Efk")), heatingOil);
}

TEST_F(CaptionFiles, FailedWritesAreReportedAndLeaveTheFileAlone)
{
    // With every write failing, the attempt is still reported as wrote, while write.ok and the
    // error text tell how it ended.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    const CaptionRead created = TPV_aen_Menuetexte_energie_lesen(QStringLiteral("Photovoltaik"));
    EXPECT_TRUE(created.outcome.wrote);
    EXPECT_FALSE(created.outcome.write.ok);
    EXPECT_FALSE(created.outcome.write.error.isEmpty());
    EXPECT_FALSE(dir.exists(QStringLiteral("Photovoltaik.Efk")));
    // The windows still get the defaults to label their fields.
    EXPECT_EQ(created.record.bytes(), captionBytes(kPhotovoltaics));

    kz::recordfile::setWriteFaultHook(nullptr);
    const QByteArray stored = captionBytes({{1, QStringLiteral("PV-Anlage")}});
    dir.write(QStringLiteral("Photovoltaik.Efk"), stored);
    // This read makes the stored file the target of the later save and loads its captions, so the
    // change below is made to the stored text.
    TPV_aen_Menuetexte_energie_lesen(QStringLiteral("Photovoltaik"));
    captionsState().PVCaptionRecord.setCaption(1, QStringLiteral("Dach"));
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    EXPECT_FALSE(Menuetexte_energie_speichern(FieldFamily::Photovoltaics).ok);
    // The failed save leaves the old file byte for byte, although the record in memory already
    // says "Dach".
    EXPECT_EQ(dir.read(QStringLiteral("Photovoltaik.Efk")), stored);
}

TEST_F(CaptionFiles, StoredCaptionsTouchNeitherFilesNorRecords)
{
    dir.write(QStringLiteral("Wasser.Efk"), captionBytes({{29, QStringLiteral("Frischwasser")}}));
    // The three cases in turn: a stored file gives its own texts, a missing one the defaults of
    // its medium, and an unknown medium a record of 961 zero bytes.
    EXPECT_EQ(storedCaptions(QStringLiteral("Wasser")).caption(29), QStringLiteral("Frischwasser"));
    EXPECT_EQ(storedCaptions(QStringLiteral("Strom")).bytes(), captionBytes(kStandard));
    EXPECT_EQ(storedCaptions(QStringLiteral("Kohle")).bytes(), QByteArray(961, '\0'));
    // The supplier defaults depend on the medium as well: slot 14 has a different name for
    // electricity than for gas.
    EXPECT_EQ(storedSupplierCaptions(QStringLiteral("Strom")).caption(14), QStringLiteral("Umrechnungsfaktor"));
    EXPECT_EQ(storedSupplierCaptions(QStringLiteral("Gas")).caption(14), QStringLiteral("Zustandszahl"));
    EXPECT_EQ(dir.entries(), QStringList{QStringLiteral("Wasser.Efk")});
    // No medium has been noted for the family and its record is still blank, so these lookups
    // cannot redirect a later save.
    EXPECT_TRUE(captionsState().captionMedium[std::size_t(FieldFamily::Water)].isEmpty());
    EXPECT_EQ(captionsState().WaterCaptionRecord.bytes(), QByteArray(961, '\0'));
}

TEST_F(CaptionFiles, EachStoredPhotovoltaicsReadHandsTheLayoutEditorTheWholeFieldList)
{
    QStringList fields;
    int offers = 0;
    // The lambda refers to local variables, so the hook must be reset before this test returns.
    // The checks are all EXPECT, which do not leave the function early and skip that reset.
    kz::captions::layoutHooks().photovoltaicsFields = [&](const QStringList &list) {
        fields = list; // the editor's lists are replaced, never appended to
        ++offers;
    };
    // A created file offers nothing: only a stored file is read.
    TPV_aen_Menuetexte_energie_lesen(QStringLiteral("Photovoltaik"));
    EXPECT_EQ(offers, 0);
    for (int i = 0; i < 3; ++i)
        TPV_aen_Menuetexte_energie_lesen(QStringLiteral("Photovoltaik"));
    EXPECT_EQ(offers, 3);
    // Twelve entries: the first three input captions, then the eight print names of slots 13 to
    // 20, and an empty one at the end. Three reads must still give twelve, not thirty-six.
    EXPECT_EQ(fields, (QStringList{"Energieart", "Jahr", "Monat", "Ertrag", "Z.Einsp.", "Verg.Einsp.", "Z.Netz",
                                   "K.Netz", "Sonst1", "Sonst2", "Bemerk.", ""}));
    // Other families offer nothing.
    TForm25_Menuetexte_energie_lesen(QStringLiteral("Strom"));
    // The first call creates the file and this one reads it, so both paths are covered for another
    // family.
    TForm25_Menuetexte_energie_lesen(QStringLiteral("Strom"));
    EXPECT_EQ(offers, 3);
    kz::captions::resetLayoutHooks();
}
