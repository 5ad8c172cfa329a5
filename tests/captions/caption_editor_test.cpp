// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/caption_editor.h"
#include "captions/caption_hooks.h"
#include "captions/layout_hooks.h"
#include "captions_test_support.h"
#include "platform/cp1252.h"

#include <QStringList>

using namespace kz::captions;
using kz::test::captionBytes;

namespace {

// Slot `slot` of a 961-byte caption file as the user reads it.
QString slotOf(const QByteArray &file, int slot)
{
    // A slot is 31 bytes: one length byte, then up to 30 bytes of text. Slot 4 therefore has its
    // length at offset 124 and its text from 125. The quint8 cast stops a length byte above 127
    // from turning into a negative count.
    const int at = 31 * slot;
    return kz::cp1252::decode(file.mid(at + 1, quint8(file.at(at))));
}

// Replaces the label and layout hooks with recorders, so a test can tell which window labels a
// save reached and whether the print layout was read or written. Googletest builds a new fixture
// for each test, so the list and both counters start empty.
class CaptionEditors : public kz::test::CaptionsTest
{
protected:
    void SetUp() override
    {
        // The base class prepares the data folder and clears the caption globals before a test
        // touches either.
        CaptionsTest::SetUp();
        captionHooks().pushLabel = [this](const QString &window, const QString &label, const QString &text) {
            pushed << window + u'.' + label + u'=' + text;
        };
        layoutHooks().reloadLayout = [this] { ++layoutReads; };
        layoutHooks().saveLayout = [this] { ++layoutSaves; };
    }
    void TearDown() override
    {
        // The hooks are global and their lambdas hold this fixture's pointer. Without the reset a
        // later test could call into a destroyed object.
        resetCaptionHooks();
        resetLayoutHooks();
        CaptionsTest::TearDown();
    }
    // Sets only the global active medium. The medium an editor session works on is the one passed
    // to open().
    void activate(const QString &medium) { kz::datafiles::fileHelpers().ActiveMedium = medium; }

    // One entry per pushed label in the form "window.label=text", in the order of the calls.
    QStringList pushed;
    int layoutReads = 0;
    int layoutSaves = 0;
};

} // namespace

// Pairs each of the four tables with each of the eight media. A refused open() returns false but
// still sets CaptionFileBase, so that name alone does not show that an editor is open.
TEST_F(CaptionEditors, EachEditorOpensOnlyForItsOwnMediaAndAlwaysNamesTheFileBase)
{
    const struct
    {
        const CaptionEditorTable &table;
        QStringList opens;
    } cases[] = {
        {TForm25Table(), {"Strom", "Gas", "Heizung"}},
        {TForm26Table(), {"Wasser"}},
        {TForm27Table(), {"Heizöl", "Pellet"}},
        {TPV_aenTable(), {"Photovoltaik"}},
    };
    // No table opens "Abwasser". That makes it the medium to check for stray files, because each
    // of the other seven is accepted by one of the editors.
    const QStringList media = {"Strom", "Gas", "Heizung", "Wasser", "Abwasser", "Heizöl", "Pellet", "Photovoltaik"};
    for (const auto &c : cases)
        for (const QString &medium : media) {
            // A new session for each pair keeps an earlier successful open() from influencing the
            // next answer.
            CaptionEditSession session(c.table);
            EXPECT_EQ(session.open(medium), c.opens.contains(medium)) << c.table.className << " " << medium.toStdString();
            EXPECT_EQ(captionsState().CaptionFileBase, medium);
        }
    // Nothing was created for the media an editor refused.
    EXPECT_FALSE(dir.exists(QStringLiteral("Abwasser.Efk")));
}

// Follows one edit from the text field through the live label and the stored slot to the labels of
// the other windows.
TEST_F(CaptionEditors, ElectricitySaveCutsPushesTheThreeWindowsAndReadsTheLayoutOnce)
{
    dir.write(QStringLiteral("Strom.Efk"), captionBytes({{4, QStringLiteral("Zählerstand")}}));
    activate(QStringLiteral("Strom"));
    CaptionEditSession session(TForm25Table());
    ASSERT_TRUE(session.open(QStringLiteral("Strom")));

    // fieldOf() gives an index shared by texts and labels. It is checked before use because a
    // negative index would read outside both.
    const int meter = session.fieldOf(QStringLiteral("Edit4"));
    ASSERT_GE(meter, 0);
    EXPECT_EQ(session.texts[meter], QStringLiteral("Zählerstand"));
    session.texts[meter] = QStringLiteral("Zählerstand Hochtarif und Niedertarif");
    // Assigning to texts does not touch the label; typed() has to follow to carry the text over,
    // uncut at this stage.
    session.typed(meter);
    EXPECT_EQ(session.labels[meter], session.texts[meter]);
    // The note's edit has no live preview.
    const int note = session.fieldOf(QStringLiteral("Edit20"));
    session.texts[note] = QStringLiteral("Notiz");
    session.typed(note);
    EXPECT_EQ(session.labels[note], QString());

    // The typed text has 37 characters and a slot holds 30. "Zählerstand Hochtarif und " takes 26
    // of them, so four letters of the last word remain: "Nied".
    ASSERT_TRUE(session.save().ok);
    const QByteArray file = dir.read(QStringLiteral("Strom.Efk"));
    EXPECT_EQ(slotOf(file, 4), QStringLiteral("Zählerstand Hochtarif und Nied"));
    EXPECT_EQ(slotOf(file, 10), QStringLiteral("Notiz"));
    // One read serves the whole save, however many labels it pushes, and this editor does not
    // write the layout back.
    EXPECT_EQ(layoutReads, 1);
    EXPECT_EQ(layoutSaves, 0);
    // The windows receive the cut text, as the file now holds it, not the longer text still typed
    // in the session. The label number depends on the window: the same caption is Label4 in two of
    // them and Label5 in the third.
    for (const char *label : {"Teing_strom.Label4=", "Teing_gas.Label4=", "Taend_gas.Label5="})
        EXPECT_TRUE(pushed.contains(QString::fromUtf8(label) + QStringLiteral("Zählerstand Hochtarif und Nied")))
            << label;
    EXPECT_TRUE(pushed.contains(QStringLiteral("Taend_gas.Label88=Notiz")));
    // The exact total catches an additional or doubled push, which the contains() checks above
    // would let through.
    EXPECT_EQ(pushed.size(), 30);
}

// Changing texts writes nothing by itself; the bytes on disk stay equal to the stored record until
// save() or a writing reset is called.
TEST_F(CaptionEditors, AnEditorLeftWithoutSavingLeavesTheFile)
{
    const QByteArray stored = captionBytes({{4, QStringLiteral("Zähler")}});
    dir.write(QStringLiteral("Gas.Efk"), stored);
    CaptionEditSession session(TForm25Table());
    ASSERT_TRUE(session.open(QStringLiteral("Gas")));
    session.texts[session.fieldOf(QStringLiteral("Edit4"))] = QStringLiteral("Gaszähler");
    EXPECT_EQ(dir.read(QStringLiteral("Gas.Efk")), stored);
}

TEST_F(CaptionEditors, ElectricityResetWritesTheMediumsDefaultsAtOnce)
{
    // The default print name of the meter in slot 16 depends on the medium: gas has the short
    // form, electricity and heating the long one.
    const struct
    {
        QString medium;
        QString meterPrint;
    } cases[] = {{"Strom", "Zählerstand"}, {"Heizung", "Zählerstand"}, {"Gas", "Zähler"}};
    for (const auto &c : cases) {
        // Slot 1 starts with a text of the user's, so finding "Energieart" there afterwards proves
        // that the reset replaced it. A newly created file has "Energiebuch" in that slot instead.
        dir.write(c.medium + QStringLiteral(".Efk"), captionBytes({{1, QStringLiteral("Mein Buch")}}));
        CaptionEditSession session(TForm25Table());
        ASSERT_TRUE(session.open(c.medium));
        ASSERT_TRUE(session.reset().ok);
        const QByteArray file = dir.read(c.medium + QStringLiteral(".Efk"));
        EXPECT_EQ(slotOf(file, 1), QStringLiteral("Energieart")) << c.medium.toStdString();
        EXPECT_EQ(slotOf(file, 16), c.meterPrint) << c.medium.toStdString();
        EXPECT_EQ(slotOf(file, 17), QStringLiteral("Preis kWh"));
        // The reset also refreshes the session's labels, so the window and the file agree without
        // another open().
        EXPECT_EQ(session.labels[session.fieldOf(QStringLiteral("Edit1"))], QStringLiteral("Energieart"));
    }
}

TEST_F(CaptionEditors, WaterColumnResetStaysInMemoryUntilTheSaveWhichCopiesFourSupplierCaptions)
{
    activate(QStringLiteral("Wasser"));
    const QByteArray stored = captionBytes({{4, QStringLiteral("Wasseruhr")}});
    dir.write(QStringLiteral("Wasser.Efk"), stored);
    // Slot 11 holds an old text that the save must replace, while slots 1, 15 and 30 hold texts
    // that it must leave alone.
    QByteArray supplier = captionBytes({{1, QStringLiteral("Stadtwerke")}, {11, QStringLiteral("alt")},
                                        {15, QStringLiteral("Abschlag")}, {30, QStringLiteral("Rest")}});
    dir.write(QStringLiteral("Wasser.Ese"), supplier);

    CaptionEditSession session(TForm26Table());
    ASSERT_TRUE(session.open(QStringLiteral("Wasser")));
    // Naming a column limits the reset to that column and, in this editor, leaves the writing to
    // save().
    ASSERT_TRUE(session.reset({CaptionColumn::WasteWater}).ok);
    // Edit numbers are not slot numbers: Edit21 holds the caption that is stored in slot 23.
    EXPECT_EQ(session.labels[session.fieldOf(QStringLiteral("Edit21"))], QStringLiteral("€/m³ Schmutzwasser"));
    // The input column keeps what the file holds.
    EXPECT_EQ(session.texts[session.fieldOf(QStringLiteral("Edit4"))], QStringLiteral("Wasseruhr"));
    EXPECT_EQ(dir.read(QStringLiteral("Wasser.Efk")), stored);

    ASSERT_TRUE(session.save().ok);
    const QByteArray file = dir.read(QStringLiteral("Wasser.Efk"));
    const std::pair<int, const char *> waste[] = {
        {29, "€/m³ Frischwasser"},        {23, "€/m³ Schmutzwasser"},  {24, "Sum. Schmutzwasser"},
        {25, "€/m² Niederschlagsfläche"}, {26, "m² Niederschlagsfl."}, {27, "Sum. Niederschlagsfl."},
        {28, "Sum. Abwasser"},
    };
    for (const auto &[slot, text] : waste)
        EXPECT_EQ(slotOf(file, slot), QString::fromUtf8(text)) << slot;
    EXPECT_EQ(slotOf(file, 4), QStringLiteral("Wasseruhr"));
    // "€" is stored as the code page's 0x80.
    EXPECT_EQ(quint8(file.at(31 * 29 + 1)), 0x80);

    const QByteArray captions = dir.read(QStringLiteral("Wasser.Ese"));
    // The save copies caption slots 29, 23, 25 and 26 to supplier slots 11, 12, 13 and 14, in that
    // order.
    EXPECT_EQ(slotOf(captions, 11), QStringLiteral("€/m³ Frischwasser"));
    EXPECT_EQ(slotOf(captions, 12), QStringLiteral("€/m³ Schmutzwasser"));
    EXPECT_EQ(slotOf(captions, 13), QStringLiteral("€/m² Niederschlagsfläche"));
    EXPECT_EQ(slotOf(captions, 14), QStringLiteral("m² Niederschlagsfl."));
    // Whole 31-byte slots are compared, so a changed length byte or padding byte would show as
    // well as a changed text.
    for (const int slot : {1, 15, 30})
        EXPECT_EQ(captions.mid(31 * slot, 31), supplier.mid(31 * slot, 31)) << slot;
    EXPECT_TRUE(pushed.contains(QStringLiteral("Teing_wasser.Label4=Wasseruhr")));
}

TEST_F(CaptionEditors, OilPelletEditorShowsTheRecordingModeAndWritesOnlyItsMediumsFile)
{
    // The heating oil file is stored too, so that a save to the wrong file of this shared editor
    // would be noticed.
    const QByteArray oil = captionBytes({{4, QStringLiteral("Verbrauch")}, {16, QStringLiteral("Verbrauch")}});
    const QByteArray pellet = captionBytes({{4, QStringLiteral("Verbrauch")}, {16, QStringLiteral("Verbrauch")},
                                            {9, QStringLiteral("Notiz")}});
    dir.write(QStringLiteral("Heizöl.Efk"), oil);
    dir.write(QStringLiteral("Pellet.Efk"), pellet);

    CaptionEditSession session(TForm27Table());
    // Recording mode 1 makes the editor show "Zähler" in the input caption and in the print name,
    // slots 4 and 16, although the file says "Verbrauch" in both.
    ASSERT_TRUE(session.open(QStringLiteral("Pellet"), 1));
    for (const char *edit : {"Edit4", "Edit14"})
        EXPECT_EQ(session.texts[session.fieldOf(QLatin1String(edit))], QStringLiteral("Zähler")) << edit;
    EXPECT_EQ(session.labels[session.fieldOf(QStringLiteral("Edit4"))], QStringLiteral("Zähler"));
    // Shown only: the file keeps its word until a save.
    EXPECT_EQ(dir.read(QStringLiteral("Pellet.Efk")), pellet);

    ASSERT_TRUE(session.save().ok);
    const QByteArray saved = dir.read(QStringLiteral("Pellet.Efk"));
    EXPECT_EQ(slotOf(saved, 4), QStringLiteral("Zähler"));
    EXPECT_EQ(slotOf(saved, 16), QStringLiteral("Zähler"));
    EXPECT_EQ(slotOf(saved, 9), QStringLiteral("Notiz"));
    EXPECT_EQ(dir.read(QStringLiteral("Heizöl.Efk")), oil);
    EXPECT_EQ(layoutReads, 0);
    // A label whose caption is empty is still pushed, with an empty text, so an old caption cannot
    // remain in the window.
    EXPECT_TRUE(pushed.contains(QStringLiteral("Teing_P_H.Label18=")));
    EXPECT_TRUE(pushed.contains(QStringLiteral("Teing_P_H.Label9=Notiz")));

    // The reset writes at once, the print names in the editor's row order.
    ASSERT_TRUE(session.reset().ok);
    const QByteArray reset = dir.read(QStringLiteral("Pellet.Efk"));
    const QStringList prints = {"Bemerkung", "Einkauf", "Kosten", "Datum", "Bestand", "Anbieter"};
    for (int i = 0; i < prints.size(); ++i)
        EXPECT_EQ(slotOf(reset, 18 + i), prints[i]) << 18 + i;
    // The reset keeps to the recording mode given to open(): the default for slot 4 is "Zähler",
    // not "Verbrauch".
    EXPECT_EQ(slotOf(reset, 4), QStringLiteral("Zähler"));
}

TEST_F(CaptionEditors, PhotovoltaicsResetWritesTheDefaultsAndASaveWritesTheLayoutBack)
{
    dir.write(QStringLiteral("Photovoltaik.Efk"), captionBytes({{1, QStringLiteral("PV Dach")}}));
    CaptionEditSession session(TPV_aenTable());
    ASSERT_TRUE(session.open(QStringLiteral("Photovoltaik")));
    EXPECT_EQ(session.labels[session.fieldOf(QStringLiteral("Edit1"))], QStringLiteral("PV Dach"));
    ASSERT_TRUE(session.reset().ok);
    const QByteArray file = dir.read(QStringLiteral("Photovoltaik.Efk"));
    EXPECT_EQ(slotOf(file, 1), QStringLiteral("Energieart"));
    EXPECT_EQ(slotOf(file, 14), QStringLiteral("Z.Einsp."));
    EXPECT_EQ(slotOf(file, 20), QStringLiteral("Bemerk."));
    // Neither counter can go below zero, so a sum of zero shows that the reset neither read nor
    // saved the layout.
    EXPECT_EQ(layoutReads + layoutSaves, 0);

    ASSERT_TRUE(session.save().ok);
    EXPECT_EQ(layoutReads, 1);
    EXPECT_EQ(layoutSaves, 1);
    // The window label takes the input caption from slot 11, not the shorter print name "Bemerk."
    // from slot 20.
    EXPECT_TRUE(pushed.contains(QStringLiteral("Teing_pv.Label11=Bemerkung")));
}

TEST_F(CaptionEditors, AFailedWriteIsReportedAndNeitherPushesNorLosesTheEdits)
{
    const QByteArray stored = captionBytes({{4, QStringLiteral("Zähler")}});
    dir.write(QStringLiteral("Strom.Efk"), stored);
    CaptionEditSession session(TForm25Table());
    ASSERT_TRUE(session.open(QStringLiteral("Strom")));
    const int meter = session.fieldOf(QStringLiteral("Edit4"));
    session.texts[meter] = QStringLiteral("Hauptzähler");
    // While this hook returns true, every write through the record file layer fails. It is global,
    // so it has to be cleared before the second save.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    const auto result = session.save();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(pushed.isEmpty());
    EXPECT_EQ(layoutReads, 0);
    // The edits survive the failure, so the user can save again without retyping; the last save
    // below does that with the same session.
    EXPECT_EQ(session.texts[meter], QStringLiteral("Hauptzähler"));
    kz::recordfile::setWriteFaultHook(nullptr);
    EXPECT_EQ(dir.read(QStringLiteral("Strom.Efk")), stored);
    EXPECT_TRUE(session.save().ok);
}
