// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/caption_record.h"
#include "captions/captions_state.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "platform/record_file.h"
#include "printing/layout_editor.h"
#include "printing_test_support.h"

#include <gtest/gtest.h>

using namespace kz::printing;
using kz::test::le32;

namespace {

// The label of `row` as stored: its length byte and its Windows-1252 bytes.
QByteArray storedLabel(const QByteArray &file, int row)
{
    // Labels lie in slots of 31 bytes from byte 112 on, one length byte and up to 30 characters:
    // row 1 at 112, row 2 at 143. Rows count from 1.
    const int at = 112 + 31 * (row - 1);
    // The length byte is read as unsigned, because a plain char may be negative from 128 on.
    return file.mid(at + 1, quint8(file[at]));
}

class LayoutEditorTest : public kz::test::PrintingTest
{
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        kz::captions::resetCaptionsState();
        // The water editor reads and stores its mode through these three functions. Here they lead
        // to members of the fixture, so a test can set the stored mode and the waste-water setting
        // beforehand and see what the editor stored. Returning true reports the storing as
        // successful.
        setWaterOptionsLink({[this] { return storedMode; },
                             [this](std::int32_t m) {
                                 storedMode = m;
                                 return true;
                             },
                             [this] { return wasteWater; }});
    }
    void TearDown() override
    {
        // The functions hold a pointer to this fixture, so they must be gone before the fixture is
        // destroyed.
        setWaterOptionsLink({});
        kz::captions::resetCaptionsState();
        PrintingTest::TearDown();
    }
    // `live` decides whether a change is written at once or waits for save(). The messages go to
    // the fixture's `told`; the function captures the fixture and not the model, so it stays valid
    // when the model is returned.
    LayoutEditorModel editor(LayoutEditorKind kind, const QString &medium, bool live)
    {
        LayoutEditorModel m(kind, medium, live);
        m.tell = [this](const QString &t) { told << t; };
        return m;
    }
    QByteArray file(const QString &name) const
    {
        // A file that cannot be read gives the text "missing", which differs from an empty file.
        // Comparing before and after a change therefore also notices a file that appears or
        // vanishes.
        return kz::recordfile::readBytes(dir.path() + name).value_or(QByteArray("missing"));
    }
    void store(const QString &name, const QByteArray &bytes) const { dir.write(name, bytes); }
    QString caption(const QString &medium, int slot) const
    {
        return kz::captions::storedCaptions(medium).caption(slot);
    }

    // Mode 1 with waste water switched on is the starting point; tests that need another
    // combination set both before load().
    std::int32_t storedMode = 1;
    bool wasteWater = true;
    QStringList told;
};

TEST_F(LayoutEditorTest, ResetWithBothSwitchesGivesTheDefaultsInTheFile)
{
    kz::datafiles::GeneralCostCaptionRecord costCaptions;
    costCaptions.setDefaults();
    // The eight names fill slots 9 to 16, the captions used for printing. Without them the reset
    // would have no text for these fields and would leave their rows empty, as the cost editor
    // test below shows.
    int slot = 9;
    for (const char *text : {"Rubrik", "Bezeichnung", "Zahlung an", "Sonstiges 1", "Sonstiges 2", "Betrag", "Datum",
                             "Bemerkung"})
        costCaptions.setCaption(slot++, QString::fromUtf8(text));
    store(QStringLiteral("allg_menue.alm"), costCaptions.bytes());
    const struct
    {
        LayoutEditorKind kind;
        const char *medium;
        const char *file;
        int firstSlot; // caption of row 1 (-1 "Zeitraum"), of the medium's captions
        // Offsets of rows 1 to 3. They are written out as numbers, so a changed default in the
        // program shows up as a failure here.
        std::array<int, 3> header;
        std::array<int, 3> data;
    } cases[] = {
        {LayoutEditorKind::Book, "Strom", "Strom.Ksd", 14, {3, 81, 56}, {3, 77, 90}},
        {LayoutEditorKind::Book, "Pellet", "Pellet.Ksd", 15, {3, 59, 61}, {3, 54, 127}},
        {LayoutEditorKind::Book, "Photovoltaik", "Photovoltaik.Ksd", 2, {3, 47, 92}, {3, 43, 146}},
        {LayoutEditorKind::Water, "Wasser", "Wasser.Ksd", 15, {3, 54, 75}, {3, 45, 116}},
        {LayoutEditorKind::GeneralCosts, "", "Allgemein_druck.ald", -1, {2, 80, 100}, {5, 55, 90}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // The layout state is shared by all editors, so each case starts from a fresh one and
        // cannot pass on what the case before it left.
        resetLayoutState();
        LayoutEditorModel m = editor(c.kind, QString::fromUtf8(c.medium), false);
        ASSERT_TRUE(m.load());
        // The status line says what the reset set and whether the file has it.
        EXPECT_EQ(m.reset(true, true), c.kind == LayoutEditorKind::GeneralCosts
                                           ? QStringLiteral("Grundeinstellung: Felder und Abstände gesetzt, gespeichert.")
                                           : QStringLiteral("Grundeinstellung: Felder und Abstände gesetzt; \"Speichern\" "
                                                            "übernimmt sie."));
        ASSERT_TRUE(m.save());
        const QByteArray b = file(QString::fromUtf8(c.file));
        const QString first = c.firstSlot < 0 ? QStringLiteral("Zeitraum") : caption(QString::fromUtf8(c.medium), c.firstSlot);
        // Without this, an empty caption and an empty stored label would count as agreement.
        EXPECT_FALSE(first.isEmpty());
        EXPECT_EQ(storedLabel(b, 1), first.toLatin1());
        for (int r = 1; r <= 3; ++r) {
            // Offsets are stored as 32-bit little-endian numbers, four bytes a row: the header
            // block begins at byte 608 and the data block at 48. Row 3 is therefore read at 616
            // and at 56.
            EXPECT_EQ(b.mid(608 + 4 * (r - 1), 4), le32(c.header[std::size_t(r - 1)])) << r;
            EXPECT_EQ(b.mid(48 + 4 * (r - 1), 4), le32(c.data[std::size_t(r - 1)])) << r;
        }
        EXPECT_EQ(m.redrawCount(), 1); // "Speichern" only
        if (c.kind != LayoutEditorKind::GeneralCosts) {
            // The book and water layouts also publish their labels in the shared state, where
            // index 0 is row 1. The cost layout is left out of this check.
            EXPECT_EQ(layoutState().LayoutLabelTexts[0], first);
        }
    }
    // Reset and save report success by their return values; `tell` is not called when all goes
    // well.
    EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
}

TEST_F(LayoutEditorTest, ANegativeOffsetAndTheOrientationSurviveALoad)
{
    PrintLayoutRecord stored;
    stored.setFieldLabel(1, QStringLiteral("Monat"));
    stored.setDataOffset(1, -5);
    stored.setHeaderOffset(2, -5);
    stored.setOrientation(0);
    store(QStringLiteral("Heizöl.Ksd"), stored.bytes());
    // The shared layout is given the other orientation first, so the 0 expected below can only
    // come from the file.
    layoutState().BookLayout.setOrientation(1); // a layout shown before
    LayoutEditorModel m = editor(LayoutEditorKind::Book, QStringLiteral("Heizöl"), false);
    ASSERT_TRUE(m.load());
    EXPECT_EQ(m.dataOffset(1), -5);
    EXPECT_EQ(m.headerOffset(2), -5);
    EXPECT_EQ(m.orientation(), 0);
    ASSERT_TRUE(m.finish());
    // Loading and finishing without a change must give back the same bytes, negative numbers
    // included.
    EXPECT_EQ(file(QStringLiteral("Heizöl.Ksd")), stored.bytes());
}

TEST_F(LayoutEditorTest, LiveChangesSaveAndRedrawOnceMenuChangesWaitForSave)
{
    const struct
    {
        const char *name;
        bool live;
        // Each change runs on a freshly loaded model. A live change is written and redrawn once,
        // except the reset, which is written without a redraw. From the menu neither happens.
        std::function<void(LayoutEditorModel &)> change;
        int redraws;
        bool written;
    } cases[] = {
        {"live pick", true, [](LayoutEditorModel &m) { m.pick(1, QStringLiteral("Jahr")); }, 1, true},
        {"live offset", true, [](LayoutEditorModel &m) { m.setOffset(1, false, QStringLiteral("40")); }, 1, true},
        {"live reset", true, [](LayoutEditorModel &m) { m.reset(true, true); }, 0, true},
        {"live orientation", true, [](LayoutEditorModel &m) { m.setOrientation(1); }, 1, true},
        {"menu pick", false, [](LayoutEditorModel &m) { m.pick(1, QStringLiteral("Jahr")); }, 0, false},
        {"menu offset", false, [](LayoutEditorModel &m) { m.setOffset(2, true, QStringLiteral("-7")); }, 0, false},
        {"menu reset", false, [](LayoutEditorModel &m) { m.reset(true, true); }, 0, false},
        {"menu orientation", false, [](LayoutEditorModel &m) { m.setOrientation(1); }, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetLayoutState();
        // A layout without columns, so that every change differs from it.
        store(QStringLiteral("Gas.Ksd"), PrintLayoutRecord().bytes());
        LayoutEditorModel m = editor(LayoutEditorKind::Book, QStringLiteral("Gas"), c.live);
        ASSERT_TRUE(m.load());
        // Read after load(), so that anything loading itself might write is not taken for an
        // effect of the change.
        const QByteArray before = file(QStringLiteral("Gas.Ksd"));
        c.change(m);
        EXPECT_EQ(m.redrawCount(), c.redraws);
        // The change is in the layout either way; the file takes it when live.
        EXPECT_EQ(file(QStringLiteral("Gas.Ksd")) == layoutState().BookLayout.bytes(), c.written);
        // The two comparisons work together. In a menu case the file equals its old bytes but not
        // the layout in memory, which proves that the change did reach the layout. In a live case
        // the file has left its old bytes and equals the layout.
        EXPECT_EQ(file(QStringLiteral("Gas.Ksd")) == before, !c.written);
    }
}

TEST_F(LayoutEditorTest, AnOffsetThatIsNoWholeNumberInRangeIsRefused)
{
    // Covers a lone sign, nothing at all, a fraction, a word, and two whole numbers that are
    // refused for their size, one on each side.
    for (const char *typed : {"-", "", "12,5", "501", "-201", "zehn"}) {
        SCOPED_TRACE(typed);
        told.clear();
        resetLayoutState();
        // The round before left a file with −12 in it. Removing it makes every input start from
        // the same state.
        QFile::remove(dir.path() + QStringLiteral("Strom.Ksd"));
        LayoutEditorModel m = editor(LayoutEditorKind::Book, QStringLiteral("Strom"), true);
        ASSERT_TRUE(m.load());
        // A valid offset goes first, so there is a value that the refused input could wrongly
        // replace. It also accounts for the single redraw expected at the end.
        ASSERT_TRUE(m.setOffset(3, true, QStringLiteral("-12")));
        const QByteArray before = file(QStringLiteral("Strom.Ksd"));
        EXPECT_FALSE(m.setOffset(3, true, QString::fromUtf8(typed)));
        EXPECT_EQ(told.size(), 1);
        // The refusal must leave the model as well as the file at −12, and it tells the user
        // exactly once.
        EXPECT_EQ(m.headerOffset(3), -12);
        EXPECT_EQ(file(QStringLiteral("Strom.Ksd")), before);
        EXPECT_EQ(m.redrawCount(), 1);
    }
}

TEST_F(LayoutEditorTest, WaterModesFollowTheWasteWaterSetting)
{
    PrintLayoutRecord mixed;
    // This label serves as a marker: finding it in row 1 later proves that mode 3 read this file
    // and not one of the other water layouts.
    mixed.setFieldLabel(1, QStringLiteral("Gemischt"));
    store(QStringLiteral("Gemischt.Ksd"), mixed.bytes());

    // Waste water off: mode 1 whatever was stored, and stored so.
    storedMode = 3;
    wasteWater = false;
    LayoutEditorModel off = editor(LayoutEditorKind::Water, QStringLiteral("Wasser"), false);
    ASSERT_TRUE(off.load());
    EXPECT_EQ(off.waterMode(), 1);
    // load() corrects the stored mode too, not only the one in the model: the 3 set above has
    // become 1.
    EXPECT_EQ(storedMode, 1);
    EXPECT_FALSE(off.wasteWaterModes());
    // With waste water off, a request for mode 3 has no effect and the editor stays in mode 1.
    off.switchWaterMode(3, true);
    EXPECT_EQ(off.waterMode(), 1);

    // On, stored mode 3: the mixed layout is read.
    storedMode = 3;
    wasteWater = true;
    LayoutEditorModel on = editor(LayoutEditorKind::Water, QStringLiteral("Wasser"), false);
    ASSERT_TRUE(on.load());
    EXPECT_EQ(on.waterMode(), 3);
    EXPECT_EQ(waterEditorCaption(on.waterMode()), QStringLiteral("Wasser/Abwasser konfigurieren"));
    EXPECT_EQ(on.label(1), QStringLiteral("Gemischt"));

    // Mode 2, reset of the fields: the waste-water captions in rows 1 to 6.
    on.switchWaterMode(2, true);
    // Switching stores the new mode at once through the link and redraws once, although this
    // editor is not live.
    EXPECT_EQ(storedMode, 2);
    EXPECT_EQ(on.redrawCount(), 1);
    on.reset(true, false);
    auto captions = kz::captions::storedCaptions(QStringLiteral("Wasser"));
    for (int r = 1; r <= 11; ++r) {
        // Rows 1 to 6 take the captions 23 to 28, that is 22 plus the row. Rows 7 to 11 must have
        // no label and a data offset of 0.
        EXPECT_EQ(on.label(r), r <= 6 ? captions.caption(22 + r) : QString()) << r;
        if (r > 6) {
            EXPECT_EQ(on.dataOffset(r), 0);
        }
    }
}

TEST_F(LayoutEditorTest, TheCostEditorWritesPicksAtOnceAndOffsetsWithTheNext)
{
    // Files of an older install: a layout without columns, captions without print names.
    store(QStringLiteral("Allgemein_druck.ald"), QByteArray(1180, '\0'));
    // Only slot 1 gets a text here, so the captions used for printing are empty when the reset
    // runs.
    kz::datafiles::GeneralCostCaptionRecord captions;
    captions.setCaption(1, QStringLiteral("Rubrik"));
    store(QStringLiteral("allg_menue.alm"), captions.bytes());
    LayoutEditorModel m = editor(LayoutEditorKind::GeneralCosts, QString(), false);
    ASSERT_TRUE(m.load());
    ASSERT_TRUE(m.setOffset(1, false, QStringLiteral("130")));
    // The offset is only in the model so far; the first data offset in the file is still 0. It
    // reaches the file together with the next pick, which writes the whole layout.
    EXPECT_EQ(file(QStringLiteral("Allgemein_druck.ald")).mid(48, 4), le32(0));
    m.pick(1, QStringLiteral("Zeitraum"));
    const QByteArray b = file(QStringLiteral("Allgemein_druck.ald"));
    // The rewritten file keeps the size of the old one.
    EXPECT_EQ(b.size(), 1180);
    EXPECT_EQ(storedLabel(b, 1), QByteArray("Zeitraum"));
    EXPECT_EQ(b.mid(48, 4), le32(130));
    EXPECT_EQ(m.redrawCount(), 0);
    EXPECT_TRUE(m.choices().startsWith(QStringLiteral("Zeitraum")));
    // The list of choices ends with an empty text, the entry that leaves a row without a field.
    EXPECT_EQ(m.choices().last(), QString());

    // Its reset reaches the file at once (the print captions are empty here:
    // only "Zeitraum" keeps a field and its offsets).
    m.reset(true, true);
    const QByteArray reset = file(QStringLiteral("Allgemein_druck.ald"));
    // Row 1 gets its usual offsets, 2 for the header and 5 for the data. Row 2 has no caption
    // here, so its data offset is 0 and not the 55 it gets when the print names are filled in.
    EXPECT_EQ(reset.mid(608, 4), le32(2));
    EXPECT_EQ(reset.mid(48, 4), le32(5));
    EXPECT_EQ(reset.mid(48 + 4, 4), le32(0));
    EXPECT_EQ(m.redrawCount(), 0);
}

TEST_F(LayoutEditorTest, AFailedWriteIsToldAndTheOldFileStays)
{
    LayoutEditorModel m = editor(LayoutEditorKind::Book, QStringLiteral("Strom"), true);
    ASSERT_TRUE(m.load());
    const QByteArray before = file(QStringLiteral("Strom.Ksd"));
    // The hook makes every write fail, whatever the path. It stays in force until it is cleared,
    // so it is removed right after the two attempts and cannot affect later tests.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    m.pick(1, QStringLiteral("Jahr"));
    EXPECT_FALSE(m.save());
    kz::recordfile::setWriteFaultHook(nullptr);
    // One message comes from the live pick, which tries to write at once, and one from save().
    EXPECT_EQ(told.size(), 2);
    // A redraw follows only a successful write.
    EXPECT_EQ(m.redrawCount(), 0);
    EXPECT_EQ(file(QStringLiteral("Strom.Ksd")), before);
    EXPECT_EQ(m.label(1), QStringLiteral("Jahr")); // nothing the user did is lost
}

} // namespace
