// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_files.h"

#include "file_helpers.h"

#include "platform/dialogs.h"

#include <QFileInfo>
#include <stdexcept>

namespace kz::datafiles {

namespace rf = kz::recordfile;

// Reads, creates and rewrites four one-record settings files in the data folder. Reading tells a
// missing file from one that yields no whole record, and each reading routine that can create its
// file chooses which of the two cases leads to defaults. Before a damaged file is replaced, its
// bytes are set aside; if that fails, the file stays as it is. Writing either replaces the whole
// file or overwrites just its first record, keeping the bytes behind it.
SingleRead readSingleRecord(const QString &path, RecordBytes &record)
{
    if (!rf::exists(path))
        return SingleRead::Missing;
    const auto bytes = rf::readOne(path, record.size(), 0);
    if (!bytes)
        return SingleRead::Failed;
    // Reached only with a complete record in hand, so a failed read never leaves the caller's
    // record half filled.
    record.assign(*bytes);
    return SingleRead::Read;
}

bool keepDamagedSettings(const QString &path)
{
    if (!rf::exists(path) || QFileInfo(path).size() == 0)
        return true;
    // The user sees the text whether or not the copy succeeded; only the return value tells the
    // caller if replacing the file may go ahead.
    const rf::KeptCopy kept = rf::keepDamaged(path);
    kz::ui::information(kept.text);
    return kept.ok;
}

rf::WriteResult overwriteFirstRecord(const QString &path, const RecordBytes &record)
{
    if (!rf::exists(path))
        return rf::writeBytes(path, record.bytes());
    return rf::overwrite(path, record.size(), 0, record.bytes());
}

namespace {

// Reads a one-record file and, for a missing or a failed read as asked, runs
// `create`, which fills the record and writes the file.
template <typename Record, typename Create>
ReadOutcome readOrCreate(const QString &path, Record &record, bool onMissing, bool onFailure, Create create)
{
    const SingleRead r = readSingleRecord(path, record);
    ReadOutcome out;
    out.read = r == SingleRead::Read;
    // The order of the tests matters: keepDamagedSettings shows a message and makes a copy, so it
    // runs only for a failed read that may be replaced, and before `create` overwrites the file.
    // After defaults are created, `read` stays false and `wrote` is true, which is how a caller
    // tells defaults from stored values.
    if ((r == SingleRead::Missing && onMissing) ||
        (r == SingleRead::Failed && onFailure && keepDamagedSettings(path))) {
        out.wrote = true;
        out.write = create(record);
    }
    return out;
}

} // namespace

// --- Version.ver -------------------------------------------------------------

QString versionFilePath()
{
    return dataPath(QStringLiteral("Version.ver"));
}

bool ReadVersionFile(VersionRecord &record)
{
    return readSingleRecord(versionFilePath(), record) == SingleRead::Read;
}

rf::WriteResult WriteVersionFile(VersionRecord &record, std::int32_t dataVersion)
{
    record.setDataVersion(dataVersion);
    return overwriteFirstRecord(versionFilePath(), record);
}

rf::WriteResult CreateVersionFile(VersionRecord &record, std::int32_t dataVersion)
{
    // Emptying the file and writing its first record is one rewrite here.
    record.setDataVersion(dataVersion);
    // Replaces the whole file, unlike WriteVersionFile, which keeps the bytes after the first
    // record.
    return rf::writeBytes(versionFilePath(), record.bytes());
}

// --- Datenbild.dtb -----------------------------------------------------------

void DataScreenGeometry::setDefaults()
{
    // Each row is one block of ten, and the position in the table is the value's index: the -9 in
    // the third row is index 22 and lands at byte 88. With fewer than 40 entries the rest would
    // silently become 0.
    static constexpr std::int32_t kDefaults[kValues] = {
        900, 800, 740, 650, 850, 650, 870, 830, 900, 900, //
        460, 430, 420, 380, 480, 460, 500, 460, 650, 650, //
        15,  15,  -9,  10,  15,  5,   15,  0,   15,  -10, //
        -25, -25, -3,  -15, -7,  -10, -20, -12, -12, -10,
    };
    for (int i = 0; i < kValues; ++i)
        setValue(i, kDefaults[i]);
}

QString dataScreenGeometryPath()
{
    return dataPath(QStringLiteral("Datenbild.dtb"));
}

ReadOutcome ReadDataScreenGeometry(DataScreenGeometry &record)
{
    return readOrCreate(dataScreenGeometryPath(), record, true, true, CreateDataScreenGeometry);
}

rf::WriteResult CreateDataScreenGeometry(DataScreenGeometry &record)
{
    return createWithDefaults(dataScreenGeometryPath(), record);
}

// --- Daten.cfg ---------------------------------------------------------------

void ReminderRecord::setDefaults()
{
    // The record is filled in memory only; Text_anlegen writes it to the file.
    setLine1(QStringLiteral("Heute ist der"));
    setLine2(QStringLiteral("Bitte nicht vergessen heute"));
    setLine3(QStringLiteral("die Zählerstände zu erfassen."));
    for (int i = 0; i < 3; ++i)
        setReservedText(i, QString());
    setReservedShortText(QString());
    // Day "0" matches no day of the month; the flag for the last day, set next, decides the due
    // date instead.
    setDueDay(QStringLiteral("0"));
    setDueOnLastDay(1);
    setShowDateAfterLine1(1);
    setReservedWord(0, 0);
    setReservedWord(1, 0);
}

QString reminderFilePath()
{
    return dataPath(QStringLiteral("Daten.cfg"));
}

rf::WriteResult Text_anlegen(ReminderRecord &record)
{
    // The lambda captures nothing, so it converts to the plain function pointer ReminderDefaults
    // and selects the two-argument overload.
    return Text_anlegen(record, [](ReminderRecord &r) { r.setDefaults(); });
}

ReadOutcome Text_lesen(ReminderRecord &record)
{
    // Only a missing file is created here. One that fails to read stays untouched on disk, and the
    // outcome then has both `read` and `wrote` false.
    return readOrCreate(reminderFilePath(), record, true, false,
                        [](ReminderRecord &r) { return Text_anlegen(r); });
}

rf::WriteResult Text_anlegen(ReminderRecord &record, ReminderDefaults setDefaults)
{
    setDefaults(record);
    return rf::writeBytes(reminderFilePath(), record.bytes());
}

ReadOutcome Text_lesen(ReminderRecord &record, ReminderDefaults setDefaults)
{
    // Unlike the overload without a defaults function, this one also replaces a file that fails to
    // read, once its bytes have been kept.
    return readOrCreate(reminderFilePath(), record, true, true,
                        [setDefaults](ReminderRecord &r) { return Text_anlegen(r, setDefaults); });
}

rf::WriteResult Text_speichern(const ReminderRecord &record)
{
    return overwriteFirstRecord(reminderFilePath(), record);
}

// --- Drucker.drk -------------------------------------------------------------

PrinterSettingsBlock PrinterSettingsRecord::block(int index) const
{
    if (index < 0 || index >= kBlocks)
        throw std::out_of_range("printer settings block outside the record");
    // Blocks lie back to back, 52 bytes each: index 3 covers bytes 156 to 207, and eight blocks
    // fill the 416 bytes. The result is a copy, so changes to it reach the record only through
    // setBlock.
    return recordFromBytes<PrinterSettingsBlock>(
        bytes().mid(index * PrinterSettingsBlock::kSize, PrinterSettingsBlock::kSize));
}

void PrinterSettingsRecord::setBlock(int index, const PrinterSettingsBlock &block)
{
    if (index < 0 || index >= kBlocks)
        throw std::out_of_range("printer settings block outside the record");
    QByteArray all = bytes();
    // Exactly one block's length is swapped for another of the same length, so the total size and
    // the neighbouring blocks stay as they are.
    all.replace(index * PrinterSettingsBlock::kSize, PrinterSettingsBlock::kSize, block.bytes());
    assign(all);
}

void PrinterSettingsRecord::setDefaults()
{
    struct Default
    {
        std::int32_t linesPerPage;
        std::int32_t lineSpacing;
        const char *fontName;
    };
    // Font size 8, line width 1 and left margin 0 in every printout kind.
    static constexpr Default kDefaults[] = {
        {50, 4, "Verdana"}, {50, 2, "Verdana"}, {50, 0, "Verdana"},
        {60, 2, "Tahoma"},  {55, 2, "Verdana"}, {50, 3, "Verdana"},
    };
    int index = 0;
    for (const Default &d : kDefaults) {
        PrinterSettingsBlock b;
        b.setFontSize(8);
        b.setLineWidth(1);
        b.setLinesPerPage(d.linesPerPage);
        b.setLeftMargin(0);
        b.setLineSpacing(d.lineSpacing);
        b.setFontName(QString::fromLatin1(d.fontName));
        // Six rows fill blocks 0 to 5. Whatever blocks 6 and 7 held in the caller's record goes
        // into the file when CreatePrinterSettingsFile writes it.
        setBlock(index++, b);
    }
}

QString printerSettingsPath()
{
    return dataPath(QStringLiteral("Drucker.drk"));
}

rf::WriteResult CreatePrinterSettingsFile(PrinterSettingsRecord &record)
{
    return createWithDefaults(printerSettingsPath(), record);
}

ReadOutcome ReadPrinterSettings(PrinterSettingsRecord &record)
{
    // A missing file is not created: `read` and `wrote` both stay false and the caller goes on
    // with the values already in `record`.
    return readOrCreate(printerSettingsPath(), record, false, true, CreatePrinterSettingsFile);
}

rf::WriteResult WritePrinterSettings(const PrinterSettingsRecord &record)
{
    // Replaces the whole file, so unlike Text_speichern nothing behind the record is kept.
    return rf::writeBytes(printerSettingsPath(), record.bytes());
}

} // namespace kz::datafiles
