// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/display_settings.h"
#include "captions_test_support.h"

#include "platform/german_format.h"

#include <QStringList>

using kz::datafiles::DisplaySection;

using namespace kz::captions;
using kz::test::captionBytes;
using kz::test::putText;

namespace {

// Size in bytes of a whole .dsp file. Each file has room for all sections, whichever one its
// medium uses.
constexpr int kRecord = 3350;

// First Formats, Places and Captions offset of each section, from the file
// layout; -1: the section stores no captions.
struct Layout
{
    // Formats and Places step by 11 bytes per row and Captions by 31, so these first offsets and
    // the row count are enough to find any slot.
    DisplaySection section;
    int formats;
    int places;
    int captions;
    int rows;
};
// The first four sections start 530 bytes apart, which is room for ten rows: 10 * 11 + 10 * 11 +
// 10 * 31. `rows` counts those in use. The water section has 13 rows and its own spacing, with the
// places 143 = 13 * 11 bytes after the formats.
constexpr Layout kLayouts[] = {
    {DisplaySection::Photovoltaics, 0, 110, 220, 6},
    {DisplaySection::Gas, 530, 640, 750, 9},
    {DisplaySection::ElectricityHeating, 1060, 1170, 1280, 6},
    {DisplaySection::OilPellet, 1590, 1700, -1, 6},
    {DisplaySection::Water, 2120, 2263, 2417, 13},
};

const Layout &layoutOf(DisplaySection s)
{
    for (const Layout &l : kLayouts)
        if (l.section == s)
            return l;
    // The function returns a reference and has no "not found" value, so a section without an entry
    // ends the test instead of yielding wrong offsets.
    throw std::logic_error("no layout");
}

// A record with one section filled by hand: places, short formats and captions.
QByteArray sectionBytes(DisplaySection s, const QList<int> &places, const QStringList &captions)
{
    const Layout &l = layoutOf(s);
    // Zero bytes everywhere else: an unused slot reads as an empty text, and a comparison of whole
    // files also catches a stray write outside the section.
    QByteArray bytes(kRecord, '\0');
    for (int i = 0; i < places.size(); ++i) {
        putText(bytes, l.places + 11 * i, QString::number(places[i]));
        // The short format has one zero per decimal and no point when there are none: 4 gives
        // "0.0000" and 0 gives "0". These fit the ten characters of a slot, unlike the two-part
        // display format.
        putText(bytes, l.formats + 11 * i,
                places[i] == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(places[i], u'0'));
        // value(i) gives an empty text past the end of the list, so a test can pass {} when it
        // does not care about captions.
        if (l.captions >= 0)
            putText(bytes, l.captions + 31 * i, captions.value(i));
    }
    return bytes;
}

// Adds nothing to CaptionsTest; it gives these tests their own group name.
class DisplayFiles : public kz::test::CaptionsTest
{
};

} // namespace

TEST_F(DisplayFiles, EverySectionReadsItsRowsAtTheirOffsets)
{
    for (const Layout &l : kLayouts) {
        const QString first = QStringLiteral("erste");
        const QString last = QStringLiteral("letzte Zeile");
        // Only the first and last rows are filled. The first checks the section's start and the
        // last checks the step between rows: the last water format lies at 2120 + 132 = 2252 and
        // the last water caption at 2417 + 372 = 2789.
        QByteArray bytes(kRecord, '\0');
        putText(bytes, l.formats, QStringLiteral("0.0"));
        putText(bytes, l.places, QStringLiteral("1"));
        putText(bytes, l.formats + 11 * (l.rows - 1), QStringLiteral("0.000"));
        putText(bytes, l.places + 11 * (l.rows - 1), QStringLiteral("3"));
        // With -1 as the offset, putText would be given a position before the start of the record.
        if (l.captions >= 0) {
            putText(bytes, l.captions, first);
            putText(bytes, l.captions + 31 * (l.rows - 1), last);
        }
        DisplaySettingsRecord record;
        record.assign(bytes);
        SCOPED_TRACE(int(l.section));
        EXPECT_EQ(displaySection(l.section).rows.size(), l.rows);
        EXPECT_EQ(record.format(l.section, 1), QStringLiteral("0.0"));
        EXPECT_EQ(record.places(l.section, 1), QStringLiteral("1"));
        EXPECT_EQ(record.format(l.section, l.rows), QStringLiteral("0.000"));
        EXPECT_EQ(record.places(l.section, l.rows), QStringLiteral("3"));
        // A section without captions answers with an empty text and does not throw, unlike a row
        // number outside the section.
        EXPECT_EQ(record.caption(l.section, 1), l.captions >= 0 ? first : QString());
        EXPECT_EQ(record.caption(l.section, l.rows), l.captions >= 0 ? last : QString());
        // Rows count from 1, so l.rows is the last valid one and the next must throw, even where
        // the file has spare room behind it.
        EXPECT_THROW(record.places(l.section, l.rows + 1), std::out_of_range);
    }
    DisplaySettingsRecord record;
    // The refusal must also leave the record alone; a fresh record is 3350 zero bytes, which the
    // next check compares in full.
    EXPECT_FALSE(record.setCaption(DisplaySection::OilPellet, 1, QStringLiteral("Menge")));
    EXPECT_EQ(record.bytes(), QByteArray(kRecord, '\0'));
}

TEST_F(DisplayFiles, MissingFileIsCreatedForItsOwnMediumWithTheDefaultsOfItsSection)
{
    // The first five rows shared by the electricity and gas sections. "Berechnungen" is kept apart
    // because gas puts three more rows before it.
    const QStringList standard = {QStringLiteral("Zählerstand"), QStringLiteral("Preis"), QStringLiteral("Abschlag"),
                                  QStringLiteral("Grundpreis"), QStringLiteral("Guth./Nachz.")};
    const QString calc = QStringLiteral("Berechnungen");
    // One medium with the file it must use and the row values a new file must contain. An empty
    // caption list stands for a section that stores none.
    struct Case
    {
        QString medium;
        QString file;
        DisplaySection section;
        QList<int> places;
        QStringList captions;
    };
    const Case cases[] = {
        {QStringLiteral("Strom"),
         QStringLiteral("Strom.dsp"),
         DisplaySection::ElectricityHeating,
         {2, 4, 2, 2, 2, 2},
         standard + QStringList{calc}},
        {QStringLiteral("Heizung"),
         QStringLiteral("Strom.dsp"),
         DisplaySection::ElectricityHeating,
         {2, 4, 2, 2, 2, 2},
         standard + QStringList{calc}},
        {QStringLiteral("Abwasser"),
         QStringLiteral("Strom.dsp"),
         DisplaySection::ElectricityHeating,
         {2, 4, 2, 2, 2, 2},
         standard + QStringList{calc}},
        // Rows 6 to 8 are named by the gas supplier-data captions 14, 15 and 22;
        // where a fresh file holds a general default there, the row keeps its name.
        {QStringLiteral("Gas"),
         QStringLiteral("Gas.dsp"),
         DisplaySection::Gas,
         {2, 4, 2, 2, 2, 5, 5, 5, 2},
         standard + QStringList{QStringLiteral("Zustandszahl"), QStringLiteral("Brennwert"),
                                QStringLiteral("Umrechn. Faktor"), calc}},
        // A fresh water caption file holds the waste-water captions of its editor.
        {QStringLiteral("Wasser"),
         QStringLiteral("Wasser.dsp"),
         DisplaySection::Water,
         {2, 2, 4, 2, 2, 2, 2, 4, 2, 2, 2, 2, 2},
         {QStringLiteral("Zählerstand"), QStringLiteral("Preis"), QStringLiteral("€/m³ Frischwasser"),
          QStringLiteral("Abschlag"), QStringLiteral("Grundpreis"), QStringLiteral("Guth./Nachz."), calc,
          QStringLiteral("€/m³ Schmutzwasser"), QStringLiteral("Sum. Schmutzwasser"),
          QStringLiteral("€/m² Niederschlagsfläche"), QStringLiteral("m² Niederschlagsfl."),
          QStringLiteral("Sum. Niederschlagsfl."), QStringLiteral("Sum. Abwasser")}},
        {QStringLiteral("Heizöl"), QStringLiteral("Heizöl.dsp"), DisplaySection::OilPellet, {2, 2, 2, 2, 2, 2}, {}},
        {QStringLiteral("Pellet"), QStringLiteral("Pellet.dsp"), DisplaySection::OilPellet, {2, 2, 2, 2, 2, 2}, {}},
        {QStringLiteral("Photovoltaik"),
         QStringLiteral("Photovoltaik.dsp"),
         DisplaySection::Photovoltaics,
         {2, 2, 4, 2, 4, 2},
         {QStringLiteral("Zähler Ertrag"), QStringLiteral("2.8.0 Zähler Einspeisung"),
          QStringLiteral("Vergütung Einspeisung"), QStringLiteral("1.8.0 Zähler Netz"), QStringLiteral("Kosten Netz"),
          calc}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.medium.toStdString());
        // A folder for each case lets the test demand that exactly one file appears, which also
        // rules out caption files being created along the way.
        kz::test::TempFolder folder;
        // The reader looks in this global folder, so it has to be switched before the call below.
        kz::datafiles::fileHelpers().DataFolder = folder.path();
        // Another medium's settings in memory must not reach the new file.
        captionsState().DisplaySettings.assign(QByteArray(kRecord, '\x07'));

        const DisplayRead r = readDisplaySettings(c.medium);
        ASSERT_TRUE(r.served);
        EXPECT_EQ(r.section, c.section);
        EXPECT_TRUE(r.outcome.wrote);
        EXPECT_TRUE(r.outcome.write.ok);
        EXPECT_EQ(folder.entries(), QStringList{c.file});
        // Compares the complete record, so the other sections must be zero and nothing of the 07
        // bytes in memory may have got through.
        const QByteArray expected = sectionBytes(c.section, c.places, c.captions);
        EXPECT_EQ(folder.read(c.file), expected);
        EXPECT_EQ(captionsState().DisplaySettings.bytes(), expected);
        // The base name is that of the file, not of the medium: after reading "Heizung" it is
        // "Strom".
        EXPECT_EQ(captionsState().CaptionFileBase + QStringLiteral(".dsp"), c.file);
        ASSERT_EQ(r.rows.size(), c.places.size());
        // Row 2 is checked because its default differs by section: 4 places for electricity and
        // gas, 2 for the others. The part after the semicolon is the format for negative numbers.
        EXPECT_EQ(r.rows[1].displayFormat,
                  c.places[1] == 4 ? QStringLiteral(",0.0000;-,0.0000") : QStringLiteral(",0.00;-,0.00"));
    }
}

TEST_F(DisplayFiles, NewFileTakesTheUsersOwnCaptionsWithoutWritingThem)
{
    // Slot 4 of the caption file names row 1 and slot 8 names row 5.
    const QByteArray captions = captionBytes({{4, QStringLiteral("Zähler HT")}, {8, QStringLiteral("Saldo")}});
    dir.write(QStringLiteral("Strom.Efk"), captions);
    const DisplayRead r = Menuetexte_SW_lesen();
    EXPECT_EQ(r.rows[0].caption, QStringLiteral("Zähler HT"));
    // Slot 5 is empty in the user's file, so row 2 stays without a name. The default "Preis" must
    // not fill it, since the caption file does exist.
    EXPECT_EQ(r.rows[1].caption, QString());
    EXPECT_EQ(r.rows[4].caption, QStringLiteral("Saldo"));
    EXPECT_EQ(dir.read(QStringLiteral("Strom.Efk")), captions);
    EXPECT_EQ(dir.entries(), (QStringList{QStringLiteral("Strom.Efk"), QStringLiteral("Strom.dsp")}));
}

TEST_F(DisplayFiles, DisplayFormatsComeFromThePlacesAndACutFormatIsIgnored)
{
    const Layout &l = layoutOf(DisplaySection::ElectricityHeating);
    QByteArray bytes(kRecord, '\0');
    // Row 1: places 3 beside a format cut to ten characters.
    putText(bytes, l.formats, QStringLiteral(",0.0000;-,"));
    // Places win over a stored format: the row's format text shows four decimals, the places say
    // 3, and 3 is used.
    putText(bytes, l.places, QStringLiteral("3"));
    // Row 2: the cut format alone; row 3: a short format alone; row 4: 6 places.
    putText(bytes, l.formats + 11, QStringLiteral(",0.0000;-,"));
    putText(bytes, l.formats + 22, QStringLiteral("0.0"));
    putText(bytes, l.places + 33, QStringLiteral("6"));
    // Row 5: places that are no number of decimals.
    putText(bytes, l.places + 44, QStringLiteral("x"));
    dir.write(QStringLiteral("Strom.dsp"), bytes);

    // Read through the heating book, which shares Strom.dsp with electricity.
    const DisplayRead r = readDisplaySettings(QStringLiteral("Heizung"));
    EXPECT_TRUE(r.outcome.read);
    EXPECT_FALSE(r.outcome.wrote);
    // Row 2 gives nothing because ",0.0000;-," was cut in its negative part and there are no
    // places to rebuild it from. The short "0.0" of row 3 is complete and is widened to both
    // parts. Row 5 has unusable places and no format, and row 6 is empty.
    const QStringList expected = {QStringLiteral(",0.000;-,0.000"),       QString(), QStringLiteral(",0.0;-,0.0"),
                                  QStringLiteral(",0.000000;-,0.000000"), QString(), QString()};
    QStringList formats;
    for (const DisplayRow &row : r.rows)
        formats << row.displayFormat;
    EXPECT_EQ(formats, expected);
    EXPECT_EQ(r.rows[0].decimals, 3);
    // "x" gives no value at all rather than 0, which would be a valid choice of no decimals.
    EXPECT_EQ(r.rows[4].decimals, std::nullopt);
    // Runs the rebuilt format on a negative number: the second part supplies the minus sign, the
    // comma turns into the German thousands point and .000 pads 0.5 to three decimals.
    EXPECT_EQ(kz::de::formatFloat(r.rows[0].displayFormat, -1234.5), QStringLiteral("-1.234,500"));
    // Reading must not repair the file; the cut formats and the "x" are still in it afterwards.
    EXPECT_EQ(dir.read(QStringLiteral("Strom.dsp")), bytes);
}

TEST_F(DisplayFiles, WaterReaderSetsTheNumberFormats)
{
    const Layout &l = layoutOf(DisplaySection::Water);
    QByteArray bytes(kRecord, '\0');
    // Values by row, with 0 in row 5 and no value in row 9 as the two edge cases.
    const char *places[] = {"3", "1", "4", "2", "0", "2", "2", "5", "", "2", "2", "2", "1"};
    for (int i = 0; i < 13; ++i)
        putText(bytes, l.places + 11 * i, QString::fromLatin1(places[i]));
    dir.write(QStringLiteral("Wasser.dsp"), bytes);

    Menuetexte_W_lesen();
    // Rows 1, 2 and 5 are plain numbers and end in n, the others are amounts and end in m. The
    // digits are copied from the places, so the empty row 9 yields "%6.m" without any.
    const QStringList expected = {"%6.3n", "%6.1n", "%6.4m", "%6.2m", "%6.0n", "%6.2m", "%6.2m",
                                  "%6.5m", "%6.m",  "%6.2m", "%6.2m", "%6.2m", "%6.1m"};
    // A reference to the shared state, so the last check below sees whatever the gas reader may
    // have done to it.
    auto &state = captionsState();
    EXPECT_EQ(QStringList(state.NumberFormats.begin(), state.NumberFormats.end()), expected);
    // CalcFormat counts from 1, so 1 and 13 are the first and last entries of NumberFormats.
    EXPECT_EQ(state.CalcFormat(1), QStringLiteral("%6.3n"));
    EXPECT_EQ(state.CalcFormat(13), QStringLiteral("%6.1m"));
    // A point without digits counts as no decimals: 1234.56 is rounded to 1.235, and the m adds
    // the euro sign.
    EXPECT_EQ(kz::de::format(state.CalcFormat(9), {1234.56}), QStringLiteral("1.235 €"));

    // The other readers leave them alone.
    Menuetexte_G_lesen();
    EXPECT_EQ(state.CalcFormat(1), QStringLiteral("%6.3n"));
}

TEST_F(DisplayFiles, EmptyFileOfAnOlderVersionIsWrittenNew)
{
    dir.write(QStringLiteral("Pellet.dsp"), QByteArray());
    // Heating oil shares the section with pellets but has its own file. Its 100 bytes are also too
    // short for a record, yet they must survive because only the medium being read is renewed.
    dir.write(QStringLiteral("Heizöl.dsp"), QByteArray(100, '\x01'));
    const DisplayRead r = Menuetexte_HP_lesen(QStringLiteral("Pellet"));
    EXPECT_TRUE(r.outcome.wrote);
    EXPECT_EQ(dir.read(QStringLiteral("Pellet.dsp")), sectionBytes(DisplaySection::OilPellet, {2, 2, 2, 2, 2, 2}, {}));
    EXPECT_EQ(dir.read(QStringLiteral("Heizöl.dsp")), QByteArray(100, '\x01'));
    EXPECT_EQ(captionsState().CaptionFileBase, QStringLiteral("Pellet"));
}

TEST_F(DisplayFiles, ReadersAndWritersRefuseMediaOfOtherSections)
{
    // "Strom" is a known medium but belongs to another section; the two calls after it try an
    // empty and an unknown name.
    EXPECT_FALSE(Menuetexte_HP_lesen(QStringLiteral("Strom")).served);
    EXPECT_FALSE(readDisplaySettings(QString()).served);
    EXPECT_FALSE(readDisplaySettings(QStringLiteral("Kohle")).served);
    EXPECT_FALSE(readDisplaySection(DisplaySection::Gas, QStringLiteral("Wasser")).served);
    // Six rows is the right number for the oil and pellet section, so the medium is the only thing
    // here that does not fit.
    EXPECT_FALSE(Menuetexte_HP_speichern(QStringLiteral("Photovoltaik"), QList<DisplayRowValues>(6)).ok);
    EXPECT_FALSE(Menuetexte_anlegen(QStringLiteral("Kohle")).ok);
    // A refusal comes before any side effect: no file is created and the base name in memory stays
    // empty.
    EXPECT_TRUE(dir.entries().isEmpty());
    EXPECT_TRUE(captionsState().CaptionFileBase.isEmpty());
}

TEST_F(DisplayFiles, WriterStoresItsSectionAndKeepsTheRestOfItsOwnFile)
{
    // Strom.dsp holds something in its gas section; memory holds Gas.dsp.
    QByteArray strom = sectionBytes(DisplaySection::ElectricityHeating, {1, 1, 1, 1, 1, 1}, {});
    // 530 is the first format slot of the gas section, which the electricity writer has no
    // business changing.
    putText(strom, 530, QStringLiteral("0.0"));
    dir.write(QStringLiteral("Strom.dsp"), strom);
    // Creates Gas.dsp and leaves its content in memory. A writer that stored the record in memory
    // instead of first reading its own file would now carry gas data into Strom.dsp.
    Menuetexte_G_lesen();
    const QByteArray gas = dir.read(QStringLiteral("Gas.dsp"));

    // Row 4 has 40 characters and must come back cut to 30, the most a caption slot can hold. The
    // rows carry places and captions only; the short formats are derived by the writer, such as
    // "0.000" from 3.
    const QList<DisplayRowValues> rows = {
        {QStringLiteral("0"), QStringLiteral("Zähler")},   {QStringLiteral("3"), QStringLiteral("Preis")},
        {QStringLiteral("2"), QStringLiteral("Abschlag")}, {QStringLiteral("2"), QString(40, u'g')},
        {QStringLiteral("1"), QStringLiteral("Saldo")},    {QStringLiteral("2"), QStringLiteral("Berechnungen")},
    };
    ASSERT_TRUE(Menuetexte_SW_speichern(rows).ok);
    QByteArray expected = sectionBytes(DisplaySection::ElectricityHeating, {0, 3, 2, 2, 1, 2},
                                       {QStringLiteral("Zähler"), QStringLiteral("Preis"), QStringLiteral("Abschlag"),
                                        QString(30, u'g'), QStringLiteral("Saldo"), QStringLiteral("Berechnungen")});
    putText(expected, 530, QStringLiteral("0.0"));
    EXPECT_EQ(dir.read(QStringLiteral("Strom.dsp")), expected);
    // After the write, memory holds the electricity file and no longer the gas file, and the base
    // name has moved with it.
    EXPECT_EQ(captionsState().DisplaySettings.bytes(), expected);
    EXPECT_EQ(dir.read(QStringLiteral("Gas.dsp")), gas);
    EXPECT_EQ(captionsState().CaptionFileBase, QStringLiteral("Strom"));

    // "Grundeinstellung" stores the defaults at once, keeping the gas bytes.
    ASSERT_TRUE(resetDisplaySection(DisplaySection::ElectricityHeating, QStringLiteral("Heizung")).ok);
    // The offsets checked next are the places of rows 1 and 2 at 1170 and 1181, their formats at
    // 1060 and 1071, and the gas format at 530 that the reset must keep.
    const QByteArray reset = dir.read(QStringLiteral("Strom.dsp"));
    // The literal is split because a hex escape takes in every hex digit that follows: "\x012"
    // would be one character, not a length byte of 1 and the digit 2.
    EXPECT_EQ(reset.mid(1170, 2), QByteArray("\x01"
                                             "2"));
    EXPECT_EQ(reset.mid(1181, 2), QByteArray("\x01"
                                             "4"));
    EXPECT_EQ(reset.mid(1060, 5), QByteArray("\x04"
                                             "0.00"));
    EXPECT_EQ(reset.mid(1071, 7), QByteArray("\x06"
                                             "0.0000"));
    EXPECT_EQ(reset.mid(530, 4), QByteArray("\x03"
                                            "0.0"));
}

TEST_F(DisplayFiles, FailedWritesAreReportedAndLoseNothing)
{
    // Fails only the display settings files, so any other write would succeed and show up in the
    // folder listing.
    kz::recordfile::setWriteFaultHook([](const QString &path) { return path.endsWith(QStringLiteral(".dsp")); });
    const DisplayRead created = Menuetexte_PV_lesen();
    // `wrote` means that a write was tried; whether it worked is told by write.ok.
    EXPECT_TRUE(created.outcome.wrote);
    EXPECT_FALSE(created.outcome.write.ok);
    EXPECT_FALSE(created.outcome.write.error.isEmpty());
    EXPECT_TRUE(dir.entries().isEmpty());
    // The windows still format with the defaults.
    EXPECT_EQ(created.rows[2].displayFormat, QStringLiteral(",0.0000;-,0.0000"));

    kz::recordfile::setWriteFaultHook(nullptr);
    // One decimal in every row, which differs from both the defaults and the 3 written next, so
    // the file shows clearly which version it holds.
    const QByteArray stored = sectionBytes(DisplaySection::Photovoltaics, {1, 1, 1, 1, 1, 1}, {});
    dir.write(QStringLiteral("Photovoltaik.dsp"), stored);
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    // Six equal rows with 3 places and no caption.
    const auto written = Menuetexte_PV_speichern(QList<DisplayRowValues>(6, {QStringLiteral("3"), QString()}));
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(dir.read(QStringLiteral("Photovoltaik.dsp")), stored);
    // The user's choice stays in memory for the rest of the run.
    EXPECT_EQ(captionsState().DisplaySettings.places(DisplaySection::Photovoltaics, 1), QStringLiteral("3"));

    // A caption the code page cannot hold is refused before anything is written.
    kz::recordfile::setWriteFaultHook(nullptr);
    // The hook is off by now, so the refusal below can only come from the text itself.
    QList<DisplayRowValues> rows(6, {QStringLiteral("2"), QStringLiteral("Ertrag")});
    // U+2211 has no place in Windows-1252. It stands in the last row, so that a writer storing row
    // by row would already have changed the first five.
    rows[5].caption = QStringLiteral("Summe \u2211");
    const auto refused = Menuetexte_PV_speichern(rows);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(dir.read(QStringLiteral("Photovoltaik.dsp")), stored);
}
