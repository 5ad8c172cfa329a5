// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/record_bytes.h"
#include "platform/record_file.h"

#include <QString>
#include <cstdint>

// The single-record settings files of the data folder ("Version.ver",
// "Datenbild.dtb", "Daten.cfg", "Drucker.drk") and the small read helpers the
// other one-record files of the file layer share.
namespace kz::datafiles {

// What a reading routine did: whether it took the stored record, and how a
// write it made on the way went (defaults created, a correction saved).
// `write` is ok when nothing had to be written.
struct ReadOutcome
{
    bool read = false;
    bool wrote = false;
    kz::recordfile::WriteResult write;
};

using kz::recordFromBytes;

enum class SingleRead { Missing, Read, Failed };

// Reads the first record of a one-record file into `record`. A file that is
// missing, unreadable or shorter than one record leaves `record` unchanged.
SingleRead readSingleRecord(const QString &path, RecordBytes &record);

// A settings file that is there but holds no whole record is about to be
// replaced by defaults: its bytes are kept as "<file>.defekt" and the user is
// told so once. False when they could not be kept: the caller then leaves
// the file as it is. An empty file has nothing to keep.
bool keepDamagedSettings(const QString &path);

// Reads the first record of a one-record file; one that is missing or does
// not hold a whole record is made anew by `create`, which fills the record
// and writes the file (a damaged one kept beside it first).
template <typename R, typename Create> ReadOutcome readOrRecreate(const QString &path, R &record, Create create)
{
    ReadOutcome out;
    const SingleRead r = readSingleRecord(path, record);
    out.read = r == SingleRead::Read;
    if (!out.read && (r == SingleRead::Missing || keepDamagedSettings(path))) {
        out.wrote = true;
        out.write = create();
    }
    return out;
}

// Sets the record's defaults and rewrites the file with it alone.
template <typename R> kz::recordfile::WriteResult createWithDefaults(const QString &path, R &record)
{
    record.setDefaults();
    return kz::recordfile::writeBytes(path, record.bytes());
}

// Overwrites the first record of an existing file, keeping whatever follows
// it; a missing file is created holding just this record.
kz::recordfile::WriteResult overwriteFirstRecord(const QString &path, const RecordBytes &record);

// "Version.ver": the data version of the program that started last.
class VersionRecord : public FixedRecord<168>
{
public:
    // Data version (703 in this build); below 500 old books are converted at start-up.
    std::int32_t dataVersion() const { return int32At(16); }
    void setDataVersion(std::int32_t v) { setInt32At(16, v); }
};

// "Datenbild.dtb": 40 geometry values of the data screen in four blocks of ten.
class DataScreenGeometry : public FixedRecord<160>
{
public:
    static constexpr int kValues = 40;
    // Value `index` (0..39); block b holds the indexes 10 * b to 10 * b + 9.
    std::int32_t value(int index) const { return int32At(4 * index); }
    void setValue(int index, std::int32_t v) { setInt32At(4 * index, v); }
    void setDefaults();
};

// "Daten.cfg": the monthly meter-reading reminder, shared with the reminder program.
class ReminderRecord : public FixedRecord<240>
{
public:
    // Reminder line 1, followed by today's date when showDateAfterLine1() is 1.
    QString line1() const { return textAt(0, 30); }
    bool setLine1(const QString &v) { return setTextAt(0, 30, v); }
    // Reminder line 2.
    QString line2() const { return textAt(31, 30); }
    bool setLine2(const QString &v) { return setTextAt(31, 30, v); }
    // Reminder line 3.
    QString line3() const { return textAt(62, 30); }
    bool setLine3(const QString &v) { return setTextAt(62, 30, v); }
    // Reserved texts, kept empty: index 0..2 at 93, 134, 175 (capacity 40).
    QString reservedText(int index) const { return textAt(93 + 41 * index, 40); }
    bool setReservedText(int index, const QString &v) { return setTextAt(93 + 41 * index, 40, v); }
    // Reserved short text at 216 (capacity 4), kept empty.
    QString reservedShortText() const { return textAt(216, 4); }
    bool setReservedShortText(const QString &v) { return setTextAt(216, 4, v); }
    // Due day of the month as two-digit text ("01".."31"), compared with today's day.
    QString dueDay() const { return textAt(221, 2); }
    bool setDueDay(const QString &v) { return setTextAt(221, 2, v); }
    // 1: due on the last day of every month instead of dueDay().
    std::int32_t dueOnLastDay() const { return int32At(224); }
    void setDueOnLastDay(std::int32_t v) { setInt32At(224, v); }
    // 1: line 1 is followed by a blank and today's date.
    std::int32_t showDateAfterLine1() const { return int32At(228); }
    void setShowDateAfterLine1(std::int32_t v) { setInt32At(228, v); }
    // Reserved words at 232 and 236 (index 0, 1), kept 0.
    std::int32_t reservedWord(int index) const { return int32At(232 + 4 * index); }
    void setReservedWord(int index, std::int32_t v) { setInt32At(232 + 4 * index, v); }
    void setDefaults();
};

// Font and layout of one printout kind.
class PrinterSettingsBlock : public FixedRecord<52>
{
public:
    // Font size in points.
    std::int32_t fontSize() const { return int32At(0); }
    void setFontSize(std::int32_t v) { setInt32At(0, v); }
    // Width of the drawn lines.
    std::int32_t lineWidth() const { return int32At(4); }
    void setLineWidth(std::int32_t v) { setInt32At(4, v); }
    // Lines printed on one page.
    std::int32_t linesPerPage() const { return int32At(8); }
    void setLinesPerPage(std::int32_t v) { setInt32At(8, v); }
    // Left margin of the page.
    std::int32_t leftMargin() const { return int32At(12); }
    void setLeftMargin(std::int32_t v) { setInt32At(12, v); }
    // Extra space between lines.
    std::int32_t lineSpacing() const { return int32At(16); }
    void setLineSpacing(std::int32_t v) { setInt32At(16, v); }
    // Font family name.
    QString fontName() const { return textAt(20, 31); }
    bool setFontName(const QString &v) { return setTextAt(20, 31, v); }
};

// "Drucker.drk": one block per printout kind (0 period, 1 settings window,
// 2 all years, 3 general costs, 4 configured book, 5 appointments, 6-7 unused).
class PrinterSettingsRecord : public FixedRecord<416>
{
public:
    static constexpr int kBlocks = 8;
    PrinterSettingsBlock block(int index) const;
    void setBlock(int index, const PrinterSettingsBlock &block);
    // Blocks 0 to 5 to their defaults; blocks 6 and 7 keep what they hold.
    void setDefaults();
};

// The file names in the data folder.
QString versionFilePath();
QString dataScreenGeometryPath();
QString reminderFilePath();
QString printerSettingsPath();

// Missing file: `record` unchanged, read false. A failed read is ignored.
bool ReadVersionFile(VersionRecord &record);
// Stores `dataVersion` in `record` and overwrites the file's first record
// (whatever follows it stays); a missing file is created.
kz::recordfile::WriteResult WriteVersionFile(VersionRecord &record, std::int32_t dataVersion);
// Rewrites the file with `record` alone, holding `dataVersion`.
kz::recordfile::WriteResult CreateVersionFile(VersionRecord &record, std::int32_t dataVersion);

// Reads "Datenbild.dtb"; a missing or unreadable file is created with the defaults.
ReadOutcome ReadDataScreenGeometry(DataScreenGeometry &record);
kz::recordfile::WriteResult CreateDataScreenGeometry(DataScreenGeometry &record);

// The reminder: defaults into `record` and a fresh "Daten.cfg".
kz::recordfile::WriteResult Text_anlegen(ReminderRecord &record);
// Missing file: Text_anlegen. A failed read leaves `record` as it was.
ReadOutcome Text_lesen(ReminderRecord &record);

// The reminder program keeps defaults of its own and recreates a file it
// cannot read (one shorter than a record, say) with them.
using ReminderDefaults = void (*)(ReminderRecord &record);
kz::recordfile::WriteResult Text_anlegen(ReminderRecord &record, ReminderDefaults setDefaults);
ReadOutcome Text_lesen(ReminderRecord &record, ReminderDefaults setDefaults);
// Overwrites the first record of "Daten.cfg"; a missing file is created with
// `record`, so the user's settings are never lost.
kz::recordfile::WriteResult Text_speichern(const ReminderRecord &record);

// Blocks 0 to 5 to the defaults and a fresh "Drucker.drk".
kz::recordfile::WriteResult CreatePrinterSettingsFile(PrinterSettingsRecord &record);
// Missing file: `record` unchanged. A file that does not hold a whole record
// is replaced by the defaults.
ReadOutcome ReadPrinterSettings(PrinterSettingsRecord &record);
// A failed write keeps the file as it was and is returned; `record` keeps the
// user's values.
kz::recordfile::WriteResult WritePrinterSettings(const PrinterSettingsRecord &record);

} // namespace kz::datafiles
