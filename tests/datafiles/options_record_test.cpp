// SPDX-License-Identifier: GPL-3.0-or-later
// "Kolvanderig.Kfg": the record's layout, the first start, the derivations of
// opt_lesen and the saves of opt_speichern.
#include "datafiles/options_record.h"

#include "datafiles/appointment_cost_appliance_files.h"

#include "record_test_support.h"

#include "platform/qt/qt_dialogs.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace {

using kz::datafiles::fileHelpers;
using kz::datafiles::OptionsRecord;
using kz::test::intAt;
using kz::test::putInt;
using kz::test::putText;

// Checks a 1248-byte options record as plain bytes and through the file that opt_lesen and
// opt_speichern exchange with it. The layout tests place bytes by hand and compare them with what
// OptionsRecord reads and writes, driven by two tables of member pointers. The file tests store
// bytes in a temporary data folder, call opt_lesen or opt_speichern, and then look at the outcome,
// the fileHelpers() globals, the file and the collected messages. Those globals are reset around
// each file test but carry over from call to call within one.
const QString kNoBookText = QStringLiteral("            Es ist keine aktive Datendatei vorhanden.        \n"
                                           "  Wählen Sie im Menüpunkt >Datei< \"Kolvanderigbuch wechseln\" \n"
                                           "  eine Datendatei aus oder legen Sie im Menüpunkt >Datei<    \n"
                                           "  \" Neues Kolvanderigbuch anlegen\" eine neue Datendatei an.  \n"
                                           "        Lesen Sie bei Bedarf die entsprechende Hilfe.        \n");

// Data folder, write fault hook and globals come from the base class. The helpers here address the
// options file in the top of the temporary folder; a test that moves DataFolder to a subfolder has
// to write and read the file there itself.
class OptionsTest : public kz::test::DataFolderTest
{
protected:
    // A stored options file naming a book, with the book's file present or not.
    QByteArray storedOptions(const QString &name, const QString &ext, const QString &medium)
    {
        // Fields not set below stay 0 or empty. That includes the row height at 4 and the currency
        // at 475, the two values opt_lesen corrects, so a record from here always exercises both
        // corrections unless the test fills them.
        QByteArray b(1248, '\0');
        // A name such as "Haus" becomes the length byte 4 at 84 and its letters at 85 to 88. The
        // book's own file is not created here; a test that wants it present writes it separately.
        putText(b, 84, name);
        putText(b, 110, ext);
        putText(b, 739, medium);
        return b;
    }
    void writeOptions(const QByteArray &b) { dir.write(QStringLiteral("Kolvanderig.Kfg"), b); }
    QByteArray fileBytes() { return dir.read(QStringLiteral("Kolvanderig.Kfg")); }

    // Collects the messages shown during a test. It is emptied only by the test itself, so a loop
    // that expects one message per round has to clear it first.
    kz::ui::ScriptedDialogs dialogs;
};

struct IntField
{
    int offset;
    std::int32_t (OptionsRecord::*get)() const;
    void (OptionsRecord::*set)(std::int32_t);
};

// The capacity counts characters without the length byte, so a field takes capacity + 1 bytes: the
// name at 84 with 25 characters ends before 84 + 1 + 25 = 110, where the extension starts.
struct TextField
{
    int offset;
    int capacity;
    QString (OptionsRecord::*get)() const;
    // Returns false when the text is refused. A text that is merely too long is cut and still
    // gives true.
    bool (OptionsRecord::*set)(const QString &);
};

// Little-endian 32-bit values, listed by rising offset. A new field belongs here with its byte
// offset; the layout test then covers its getter and its setter without further code.
const IntField kIntFields[] = {
    {0, &OptionsRecord::dataScreenOn, &OptionsRecord::setDataScreenOn},
    {4, &OptionsRecord::tableRowHeight, &OptionsRecord::setTableRowHeight},
    {8, &OptionsRecord::mainViewMode, &OptionsRecord::setMainViewMode},
    {80, &OptionsRecord::autoBackupOnExit, &OptionsRecord::setAutoBackupOnExit},
    {480, &OptionsRecord::appointmentDaysAfter, &OptionsRecord::setAppointmentDaysAfter},
    {484, &OptionsRecord::appointmentNearnessColours, &OptionsRecord::setAppointmentNearnessColours},
    {488, &OptionsRecord::negativeValuesInColour, &OptionsRecord::setNegativeValuesInColour},
    {496, &OptionsRecord::phRecordingMode, &OptionsRecord::setPhRecordingMode},
    {500, &OptionsRecord::tableAltRowsOn, &OptionsRecord::setTableAltRowsOn},
    {504, &OptionsRecord::dataScreenAltRowsOn, &OptionsRecord::setDataScreenAltRowsOn},
    {508, &OptionsRecord::startPictureWidth, &OptionsRecord::setStartPictureWidth},
    {512, &OptionsRecord::startPictureHeight, &OptionsRecord::setStartPictureHeight},
    {516, &OptionsRecord::autoBackupChecked, &OptionsRecord::setAutoBackupChecked},
    {520, &OptionsRecord::hideQuickSelect, &OptionsRecord::setHideQuickSelect},
    {524, &OptionsRecord::fitDataScreen, &OptionsRecord::setFitDataScreen},
    {532, &OptionsRecord::waterWithWasteWater, &OptionsRecord::setWaterWithWasteWater},
    {988, &OptionsRecord::dataScreenWidth, &OptionsRecord::setDataScreenWidth},
    {992, &OptionsRecord::dataScreenHeight, &OptionsRecord::setDataScreenHeight},
    {1204, &OptionsRecord::waterLayoutMode, &OptionsRecord::setWaterLayoutMode},
    {1208, &OptionsRecord::consumptionColumnInColour, &OptionsRecord::setConsumptionColumnInColour},
    {1216, &OptionsRecord::toolButtonWidth, &OptionsRecord::setToolButtonWidth},
};

// For the two start picture fields the capacity is the room in the record, not what the setters
// accept: they cut at 40 and 200 characters although 207 and 203 would fit.
const TextField kTextFields[] = {
    {16, 30, &OptionsRecord::lastRunDateText, &OptionsRecord::setLastRunDateText},
    {84, 25, &OptionsRecord::activeBookName, &OptionsRecord::setActiveBookName},
    {110, 4, &OptionsRecord::activeBookExtension, &OptionsRecord::setActiveBookExtension},
    {115, 4, &OptionsRecord::supplierDataExtension, &OptionsRecord::setSupplierDataExtension},
    {120, 120, &OptionsRecord::backupFolder, &OptionsRecord::setBackupFolder},
    {241, 120, &OptionsRecord::documentsFolder, &OptionsRecord::setDocumentsFolder},
    {362, 50, &OptionsRecord::fixedTextA, &OptionsRecord::setFixedTextA},
    {413, 50, &OptionsRecord::fixedTextB, &OptionsRecord::setFixedTextB},
    {464, 10, &OptionsRecord::accessPassword, &OptionsRecord::setAccessPassword},
    {475, 3, &OptionsRecord::currencyText, &OptionsRecord::setCurrencyText},
    {616, 40, &OptionsRecord::appointmentLabelWho, &OptionsRecord::setAppointmentLabelWho},
    {657, 40, &OptionsRecord::appointmentLabelWhere, &OptionsRecord::setAppointmentLabelWhere},
    {698, 40, &OptionsRecord::appointmentLabelTitle, &OptionsRecord::setAppointmentLabelTitle},
    {739, 40, &OptionsRecord::activeMedium, &OptionsRecord::setActiveMedium},
    {780, 207, &OptionsRecord::startPictureFile, &OptionsRecord::setStartPictureFile},
    {1000, 203, &OptionsRecord::startPictureFolder, &OptionsRecord::setStartPictureFolder},
};

// A text of `n` characters that shows where it was cut.
QString sample(int n)
{
    // The alphabet repeats after 26 letters: sample(30) ends in "zabcd" and sample(25) in "y", so
    // comparing with a shorter sample shows the exact place of the cut.
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'a' + i % 26);
    return s;
}

} // namespace

TEST(OptionsRecordLayout, FieldsSitAtTheirOffsets)
{
    QByteArray b(1248, '\0');
    // A value derived from the offset makes each number different, so a getter that reads a
    // neighbouring field gives a wrong number instead of passing by chance.
    for (const auto &f : kIntFields)
        putInt(b, f.offset, 1000 + f.offset);
    // Long fields get 40 letters here, short ones are filled to their capacity. The expected value
    // further down is built with the same expression, and the two have to change together.
    for (const auto &f : kTextFields)
        putText(b, f.offset, sample(std::min(f.capacity, 40)));
    const auto r = OptionsRecord::fromBytes(b);
    for (const auto &f : kIntFields) {
        EXPECT_EQ((r.*f.get)(), 1000 + f.offset) << "offset " << f.offset;
        // A fresh record for each field keeps the values of other setters out of the check. A
        // negative number also shows that the sign survives in the stored bytes.
        OptionsRecord w;
        (w.*f.set)(-7);
        EXPECT_EQ(intAt(w.bytes(), f.offset), -7) << "offset " << f.offset;
    }
    for (const auto &f : kTextFields) {
        EXPECT_EQ((r.*f.get)(), sample(std::min(f.capacity, 40))) << "offset " << f.offset;
        OptionsRecord w;
        ASSERT_TRUE((w.*f.set)(QStringLiteral("Xy")));
        // Three bytes are compared: the length 2, then the two letters. This proves that the
        // setter writes the length byte at the field's offset and the text right behind it.
        EXPECT_EQ(w.bytes().mid(f.offset, 3), QByteArray("\x02Xy")) << "offset " << f.offset;
    }
}

TEST(OptionsRecordLayout, TextsAreCutAndTheStartPictureKeepsItsRoom)
{
    OptionsRecord r;
    // Cutting counts as success: 30 letters go in, the setter returns true and 25 remain. A 26th
    // letter would land on 110, the first byte of the extension.
    ASSERT_TRUE(r.setActiveBookName(sample(30)));
    EXPECT_EQ(r.activeBookName(), sample(25));
    EXPECT_EQ(r.bytes()[84 + 26], '\0'); // the extension's length byte is untouched
    ASSERT_TRUE(r.setStartPictureFile(sample(60)));
    EXPECT_EQ(r.startPictureFile(), sample(40));
    ASSERT_TRUE(r.setStartPictureFolder(QString(250, u'x')));
    EXPECT_EQ(r.startPictureFolder().size(), 200);
    EXPECT_FALSE(r.setActiveMedium(QStringLiteral("Strom ☀"))); // not in the code page: refused
    EXPECT_EQ(r.activeMedium(), QString());
}

// The block covers bytes 536 to 615, since 536 + 80 = 616 is where the next text begins. One byte
// less is refused rather than padded, and the bytes on both sides must come out unchanged.
TEST(OptionsRecordLayout, HashBlockTakesExactlyTheReservedBytes)
{
    QByteArray b(1248, '\0');
    putInt(b, 532, 1);         // WaterWithWasteWater, just before
    putText(b, 616, u"Wer"_s); // AppointmentLabelWho, just after
    auto r = OptionsRecord::fromBytes(b);
    EXPECT_FALSE(r.setHashBlock(QByteArray(79, 'x')));
    ASSERT_TRUE(r.setHashBlock(QByteArray(80, char(0xAB))));
    EXPECT_EQ(r.bytes().mid(536, 80), QByteArray(80, char(0xAB)));
    EXPECT_EQ(r.waterWithWasteWater(), 1);
    EXPECT_EQ(r.appointmentLabelWho(), u"Wer"_s);
    EXPECT_EQ(r.bytes().left(536), b.left(536));
    EXPECT_EQ(r.bytes().mid(616), b.mid(616));
}

TEST(OptionsRecordLayout, LastRunDateIsGermanWhateverTheLocale)
{
    // A default-constructed QLocale is a copy of the current default, kept to restore it below.
    // The default is global to the process, so leaving the American one set would reach the tests
    // that run later. The checks in between are EXPECT and cannot leave the test before the
    // restore.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    OptionsRecord r;
    r.setLastRunDate(QDate(2024, 3, 5));
    // The length 10 and ten characters make 11 bytes. The literal is split because the digits of
    // the date would otherwise be read as part of the hex escape.
    EXPECT_EQ(r.bytes().mid(16, 11), QByteArray("\x0a"
                                                "05.03.2024"));
    EXPECT_EQ(r.lastRunDate(), QDate(2024, 3, 5));
    QLocale::setDefault(previous);

    // Only a real day written as dd.MM.yyyy is read back. "31.02.2024" has the right form but
    // names no day, so it gives no date, just like empty text or another notation.
    const struct
    {
        const char *stored;
        std::optional<QDate> expected;
    } cases[] = {
        {"31.12.2023", QDate(2023, 12, 31)}, {"", std::nullopt},        {"3/5/2024", std::nullopt},
        {"31.02.2024", std::nullopt},        {"gestern", std::nullopt},
    };
    for (const auto &c : cases) {
        QByteArray b(1248, '\0');
        putText(b, 16, QString::fromLatin1(c.stored));
        EXPECT_EQ(OptionsRecord::fromBytes(b).lastRunDate(), c.expected) << c.stored;
    }
}

TEST_F(OptionsTest, FirstStartCreatesTheFileThenTheSecondReadCorrectsAndTellsOnce)
{
    // With no file there, the call creates one and stays silent about the missing book. The new
    // file holds the documents folder and zeros; the corrections for row height and currency are
    // not in it yet.
    const auto first = kz::datafiles::opt_lesen();
    EXPECT_TRUE(first.created);
    ASSERT_TRUE(first.write.ok);
    QByteArray expected(1248, '\0');
    putText(expected, 241, dir.path() + u"Dokumente/"_s);
    EXPECT_EQ(fileBytes(), expected);
    EXPECT_TRUE(dialogs.messages.empty());

    // Now the file is read. Its book name is empty, which brings the message, and the stored 0 and
    // empty currency become 22 and "  €" in memory.
    const auto second = kz::datafiles::opt_lesen();
    EXPECT_TRUE(second.read);
    EXPECT_TRUE(second.noActiveBook);
    ASSERT_EQ(dialogs.messageTexts(), QStringList{kNoBookText});
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Information);
    EXPECT_EQ(kz::datafiles::fileHelpers().Options.tableRowHeight(), 22);
    EXPECT_EQ(kz::datafiles::fileHelpers().Options.currencyText(), u"  €"_s);
    // The save for the missing book carries the corrections to the file.
    putInt(expected, 4, 22);
    // Four bytes for four, so the record keeps its length: the length 3, two spaces and 0x80, the
    // euro sign in Windows-1252.
    expected.replace(475, 4, QByteArray("\x03  \x80", 4));
    EXPECT_EQ(fileBytes(), expected);
}

TEST_F(OptionsTest, DerivesTheActiveBookGlobalsFromTheMediumTable)
{
    // The stored medium is "Strom" in each row, yet the supplier extension differs: the book's
    // extension decides it. The upper and lower case of the extensions is part of the match data
    // and must be kept as written.
    const struct
    {
        const char *ext;
        const char *supplier;
    } cases[] = {
        {".Seg", ".Sts"}, {".geg", ".Stg"}, {".Weg", ".Stw"}, {".Aeg", ".Sta"}, {".heg", ".Sth"},
        {".Peg", ".Stp"}, {".veg", ".Stv"}, {".Feg", ".Stz"}, {".txt", ".Alt"}, // not a book: left as it was
    };
    for (const auto &c : cases) {
        const QString ext = QString::fromLatin1(c.ext);
        writeOptions(storedOptions(u"Haus"_s, ext, u"Strom"_s));
        // The book's file has to exist, or opt_lesen would clear the name and show the message
        // instead of deriving the globals.
        dir.write(u"Haus"_s + ext, QByteArray(672, '\0'));
        // Set anew in each round, so a value left by the previous row cannot satisfy the check,
        // and the ".txt" row can show that nothing was assigned.
        fileHelpers().SupplierDataExtension = u".Alt"_s;
        kz::datafiles::opt_lesen();
        EXPECT_EQ(fileHelpers().ActiveBookName, u"Haus"_s) << c.ext;
        EXPECT_EQ(fileHelpers().ActiveBookExtension, ext) << c.ext;
        EXPECT_EQ(fileHelpers().SupplierDataExtension, QString::fromLatin1(c.supplier)) << c.ext;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(OptionsTest, CorrectionsStayInMemoryWhileTheBookExists)
{
    QByteArray b = storedOptions(u"Haus"_s, u".Seg"_s, u"Photovoltaik-Anlage"_s);
    putInt(b, 4, -3); // a stored row height other than 0 is kept, negative too
    putText(b, 475, u" $"_s);
    writeOptions(b);
    // An empty file is enough: the book counts as present by its existence, whatever its content.
    dir.write(u"Haus.Seg"_s, {});
    auto out = kz::datafiles::opt_lesen();
    EXPECT_TRUE(out.read);
    EXPECT_FALSE(out.noActiveBook);
    EXPECT_EQ(kz::datafiles::fileHelpers().Options.tableRowHeight(), -3);
    EXPECT_EQ(kz::datafiles::fileHelpers().Options.currencyText(), u" $"_s);
    // Cut to 15, "Photovoltaik-An" is no medium of the table: it counts as none.
    EXPECT_EQ(fileHelpers().ActiveMedium, QString());
    EXPECT_EQ(out.inputCaptionMenuText, u"Eingabefeldbeschreibung für Photovoltaik-Anlage"_s);
    // The file still has its empty documents folder, which a save would have filled in, so this
    // comparison also proves that opt_lesen did not save.
    EXPECT_EQ(fileBytes(), b);

    putInt(b, 4, 0);
    // Only the length byte becomes 0; the old " $" stays behind it in the bytes. The field must be
    // read as empty by its length alone, and then gets the default currency.
    putText(b, 475, QString());
    putText(b, 739, QString(40, u'M'));
    writeOptions(b);
    out = kz::datafiles::opt_lesen();
    EXPECT_EQ(kz::datafiles::fileHelpers().Options.tableRowHeight(), 22);
    EXPECT_EQ(kz::datafiles::fileHelpers().Options.currencyText(), u"  €"_s);
    // The caption's fixed part has 28 characters and the medium fills its 40, which gives 68: the
    // menu text uses the stored medium uncut, while the global is limited to 15.
    EXPECT_EQ(out.inputCaptionMenuText.size(), 68);
    EXPECT_EQ(fileBytes(), b) << "the corrections reach the file only with the next save";
}

TEST_F(OptionsTest, AMissingOrEscapingBookIsClearedSavedAndTold)
{
    const QString cases[] = {u"Haus"_s, u"../Haus"_s, u"..\\Haus"_s};
    // A book file one folder up, which a stored "../Haus" would reach.
    QDir(dir.path()).mkdir(u"daten"_s);
    // With DataFolder one level down, "../Haus" plus ".Seg" would reach a file that really exists.
    // The name must therefore be turned down for its path, not because the file is missing.
    fileHelpers().DataFolder = dir.path() + u"daten/"_s;
    dir.write(u"Haus.Seg"_s, {});
    for (const QString &name : cases) {
        dialogs.messages.clear();
        dir.write(u"daten/Kolvanderig.Kfg"_s, storedOptions(name, u".Seg"_s, u"Strom"_s));
        const auto out = kz::datafiles::opt_lesen();
        EXPECT_TRUE(out.noActiveBook) << name.toStdString();
        EXPECT_EQ(dialogs.messageTexts(), QStringList{kNoBookText});
        EXPECT_EQ(fileHelpers().ActiveBookName, QString());
        const QByteArray saved = dir.read(u"daten/Kolvanderig.Kfg"_s);
        ASSERT_EQ(saved.size(), 1248);
        // A zero length byte makes the name empty. The extension is a separate field and is
        // compared with its own length byte below.
        EXPECT_EQ(saved[84], '\0');
        EXPECT_EQ(saved.mid(110, 5), QByteArray("\x04.Seg")) << "the extension stays";
    }
}

TEST_F(OptionsTest, AStoredMediumOutsideTheTableNamesNoFile)
{
    // "Haus.Xeg" matches the book mask, but no medium carries ".Xeg", so the
    // stored medium would have decided the supplier-data caption file.
    QDir(dir.path()).mkdir(u"daten"_s);
    QDir(dir.path()).mkdir(u"escape"_s);
    fileHelpers().DataFolder = dir.path() + u"daten/"_s;
    dir.write(u"escape/M.Ese"_s, "outside");
    dir.write(u"daten/Haus.Xeg"_s, {});
    dir.write(u"daten/Kolvanderig.Kfg"_s, storedOptions(u"Haus"_s, u".Xeg"_s, u"../escape/M"_s));
    kz::datafiles::opt_lesen();
    EXPECT_EQ(fileHelpers().ActiveBookName, u"Haus"_s);
    EXPECT_EQ(fileHelpers().ActiveMedium, QString());

    kz::datafiles::SupplierCaptionRecord captions;
    kz::datafiles::ReadSupplierCaptionFile(captions);
    // Without a medium there is no file name to build, so the save has to fail. The checks after
    // it show that the outside file kept its bytes and that neither folder gained a listed file.
    EXPECT_FALSE(kz::datafiles::WriteSupplierCaptionFile(captions).ok);
    EXPECT_EQ(dir.read(u"escape/M.Ese"_s), QByteArray("outside"));
    EXPECT_EQ(QDir(dir.path() + u"escape"_s).entryList(QDir::Files), QStringList{u"M.Ese"_s});
    EXPECT_EQ(QDir(dir.path() + u"daten"_s).entryList(QDir::Files), (QStringList{u"Haus.Xeg"_s, u"Kolvanderig.Kfg"_s}));
}

TEST_F(OptionsTest, AShortFileKeepsWhatWasReadAndSkipsTheCorrections)
{
    // The file ends at byte 100, inside the name field of 84 to 109 but behind the letters of
    // "Haus". The first number and the name are therefore read, while the extension at 110 is not.
    QByteArray b(100, '\0');
    putInt(b, 0, 1);
    putText(b, 84, u"Haus"_s);
    writeOptions(b);
    const auto out = kz::datafiles::opt_lesen();
    EXPECT_FALSE(out.read);
    EXPECT_EQ(kz::datafiles::fileHelpers().Options.dataScreenOn(), 1);
    // A complete record with 0 here would have been corrected to 22. After a short read the 0
    // stays.
    EXPECT_EQ(kz::datafiles::fileHelpers().Options.tableRowHeight(), 0);
    EXPECT_TRUE(out.noActiveBook);
    // The short file is kept beside the record that replaces it.
    EXPECT_EQ(dialogs.messageTexts(),
              (QStringList{u"Die beschädigte Datei \"Kolvanderig.Kfg\" wurde als \"Kolvanderig.Kfg.defekt\" "
                           u"aufbewahrt und durch die Voreinstellungen ersetzt."_s,
                           kNoBookText}));
    EXPECT_EQ(dir.read(u"Kolvanderig.Kfg.defekt"_s), b);
    const QByteArray saved = fileBytes();
    ASSERT_EQ(saved.size(), 1248);
    // The replacement is a full record that still carries the value read from the short file.
    EXPECT_EQ(intAt(saved, 0), 1);
}

TEST_F(OptionsTest, EverySaveSetsTheDocumentsFolderAndAFailedSaveIsReported)
{
    // This folder must not reach the file: the save puts the one below the data folder in its
    // place.
    kz::datafiles::fileHelpers().Options.setDocumentsFolder(u"C:\\Scans\\"_s);
    kz::datafiles::fileHelpers().Options.setMainViewMode(2);
    ASSERT_TRUE(kz::datafiles::opt_speichern().ok);
    QByteArray expected(1248, '\0');
    putInt(expected, 8, 2);
    putText(expected, 241, dir.path() + u"Dokumente/"_s);
    EXPECT_EQ(fileBytes(), expected);

    // Returning true makes the write fail, here for whatever path. TearDown removes the hook
    // again.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    kz::datafiles::fileHelpers().Options.setMainViewMode(1);
    const auto failed = kz::datafiles::opt_speichern();
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.isEmpty());
    // Memory already holds view mode 1, but the file keeps the 2 of the last good save, byte for
    // byte.
    EXPECT_EQ(fileBytes(), expected);
}

TEST(OptionsPaths, StartPictureStaysInItsFolder)
{
    // Just the last part of the file name counts, split at both kinds of slash, and the folder may
    // lack its final slash. An empty folder falls back to the data folder passed in; ".." or an
    // empty name gives an empty path.
    const struct
    {
        QString file;
        QString folder;
        QString expected;
    } cases[] = {
        {u"bild.jpg"_s, u"/bilder/"_s, u"/bilder/bild.jpg"_s},
        {u"bild.jpg"_s, u"/bilder"_s, u"/bilder/bild.jpg"_s},
        {u"../../etc/passwd"_s, u"/bilder/"_s, u"/bilder/passwd"_s},
        {u"..\\..\\boot.ini"_s, u"/bilder/"_s, u"/bilder/boot.ini"_s},
        {u"/etc/x.png"_s, QString(), u"/daten/x.png"_s},
        {u".."_s, u"/bilder/"_s, QString()},
        {QString(), u"/bilder/"_s, QString()},
    };
    for (const auto &c : cases) {
        OptionsRecord r;
        r.setStartPictureFile(c.file);
        r.setStartPictureFolder(c.folder);
        EXPECT_EQ(kz::datafiles::startPicturePath(r, u"/daten/"_s), c.expected) << c.file.toStdString();
    }
}
