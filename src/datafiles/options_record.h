// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/record_bytes.h"
#include "platform/record_file.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// "Kolvanderig.Kfg": the program-wide options in one 1248-byte record, and the
// routines that read and save it. Text setters return false (and write
// nothing) for a character Windows-1252 cannot hold; longer texts are cut.
namespace kz::datafiles {

inline const QString kOptionsFileName = QStringLiteral("Kolvanderig.Kfg");

class OptionsRecord : public FixedRecord<1248>
{
public:
    static OptionsRecord fromBytes(const QByteArray &stored) { return kz::recordFromBytes<OptionsRecord>(stored); }

    // Room the settings window gives the start picture's file and folder.
    static constexpr int kStartPictureFileMax = 40;
    static constexpr int kStartPictureFolderMax = 200;
    // The access-password hash block lives in the otherwise unused bytes 536..615.
    static constexpr int kHashBlockOffset = 536;
    static constexpr int kHashBlockSize = 80;

    // 0: 1 = the main window shows the data screen, 0 = the title lettering.
    std::int32_t dataScreenOn() const { return int32At(0); }
    void setDataScreenOn(std::int32_t v) { setInt32At(0, v); }
    // 4: default row height of every table (0 is read as 22).
    std::int32_t tableRowHeight() const { return int32At(4); }
    void setTableRowHeight(std::int32_t v) { setInt32At(4, v); }
    // 8: 1 the data screen, 2 the appointment overview, else nothing.
    std::int32_t mainViewMode() const { return int32At(8); }
    void setMainViewMode(std::int32_t v) { setInt32At(8, v); }

    // 16: the day of the last run as stored, "dd.mm.yyyy".
    QString lastRunDateText() const { return textAt(16, 30); }
    bool setLastRunDateText(const QString &v) { return setTextAt(16, 30, v); }
    // The same as a date; an empty or unreadable text is no date.
    std::optional<QDate> lastRunDate() const;
    // Stores "dd.mm.yyyy" whatever the host locale; an invalid date stores empty.
    void setLastRunDate(const QDate &date);

    // 80: 1 = the exit sequence offers the automatic backup.
    std::int32_t autoBackupOnExit() const { return int32At(80); }
    void setAutoBackupOnExit(std::int32_t v) { setInt32At(80, v); }
    // 84: the active book's name without extension.
    QString activeBookName() const { return textAt(84, 25); }
    bool setActiveBookName(const QString &v) { return setTextAt(84, 25, v); }
    // 110: the active book's extension (".Seg", ...).
    QString activeBookExtension() const { return textAt(110, 4); }
    bool setActiveBookExtension(const QString &v) { return setTextAt(110, 4, v); }
    // 115: the supplier-data extension as the book operations last stored it
    // (not read back; opt_lesen derives it from the book extension).
    QString supplierDataExtension() const { return textAt(115, 4); }
    bool setSupplierDataExtension(const QString &v) { return setTextAt(115, 4, v); }
    // 120: target folder of the backups.
    QString backupFolder() const { return textAt(120, 120); }
    bool setBackupFolder(const QString &v) { return setTextAt(120, 120, v); }
    // 241: folder of scanned documents; every save sets it to DataFolder + "Dokumente/".
    QString documentsFolder() const { return textAt(241, 120); }
    bool setDocumentsFolder(const QString &v) { return setTextAt(241, 120, v); }
    // 362, 413: fixed texts the password settings store; nothing reads them.
    QString fixedTextA() const { return textAt(362, 50); }
    bool setFixedTextA(const QString &v) { return setTextAt(362, 50, v); }
    QString fixedTextB() const { return textAt(413, 50); }
    bool setFixedTextB(const QString &v) { return setTextAt(413, 50, v); }
    // 464: non-empty while an access password is set. Only the marker is kept
    // here; the password itself is checked against the hash block (access_password.h).
    QString accessPassword() const { return textAt(464, 10); }
    bool setAccessPassword(const QString &v) { return setTextAt(464, 10, v); }
    // 475: currency label beside amounts (empty is read as "  €").
    QString currencyText() const { return textAt(475, 3); }
    bool setCurrencyText(const QString &v) { return setTextAt(475, 3, v); }

    // 480: appointments stay in the overview this many days after their date.
    std::int32_t appointmentDaysAfter() const { return int32At(480); }
    void setAppointmentDaysAfter(std::int32_t v) { setInt32At(480, v); }
    // 484: 1 = appointment rows coloured by nearness.
    std::int32_t appointmentNearnessColours() const { return int32At(484); }
    void setAppointmentNearnessColours(std::int32_t v) { setInt32At(484, v); }
    // 488: 1 = negative values drawn in colour in result tables.
    std::int32_t negativeValuesInColour() const { return int32At(488); }
    void setNegativeValuesInColour(std::int32_t v) { setInt32At(488, v); }
    // 496: heating-oil and pellet books recorded 0 by consumption, 1 by meter reading.
    std::int32_t phRecordingMode() const { return int32At(496); }
    void setPhRecordingMode(std::int32_t v) { setInt32At(496, v); }
    // 500: 1 = alternate row colour in table windows.
    std::int32_t tableAltRowsOn() const { return int32At(500); }
    void setTableAltRowsOn(std::int32_t v) { setInt32At(500, v); }
    // 504: 1 = alternate row colour on the data screen.
    std::int32_t dataScreenAltRowsOn() const { return int32At(504); }
    void setDataScreenAltRowsOn(std::int32_t v) { setInt32At(504, v); }
    // 508, 512: size of the start-picture window.
    std::int32_t startPictureWidth() const { return int32At(508); }
    void setStartPictureWidth(std::int32_t v) { setInt32At(508, v); }
    std::int32_t startPictureHeight() const { return int32At(512); }
    void setStartPictureHeight(std::int32_t v) { setInt32At(512, v); }
    // 516: presets the check box of the backup window.
    std::int32_t autoBackupChecked() const { return int32At(516); }
    void setAutoBackupChecked(std::int32_t v) { setInt32At(516, v); }
    // 520: 1 = the quick-select panel is hidden.
    std::int32_t hideQuickSelect() const { return int32At(520); }
    void setHideQuickSelect(std::int32_t v) { setInt32At(520, v); }
    // 524: 1 = the data screen fills the main window's client area.
    std::int32_t fitDataScreen() const { return int32At(524); }
    void setFitDataScreen(std::int32_t v) { setInt32At(524, v); }
    // 532: 1 = water data shown with waste water.
    std::int32_t waterWithWasteWater() const { return int32At(532); }
    void setWaterWithWasteWater(std::int32_t v) { setInt32At(532, v); }

    // 536..615: the access-password hash block (80 bytes, zero when none).
    QByteArray hashBlock() const { return bytes().mid(kHashBlockOffset, kHashBlockSize); }
    // Takes exactly 80 bytes; any other size is refused.
    bool setHashBlock(const QByteArray &block);

    // 616, 657, 698: captions of the appointments' three free text fields.
    QString appointmentLabelWho() const { return textAt(616, 40); }
    bool setAppointmentLabelWho(const QString &v) { return setTextAt(616, 40, v); }
    QString appointmentLabelWhere() const { return textAt(657, 40); }
    bool setAppointmentLabelWhere(const QString &v) { return setTextAt(657, 40, v); }
    QString appointmentLabelTitle() const { return textAt(698, 40); }
    bool setAppointmentLabelTitle(const QString &v) { return setTextAt(698, 40, v); }
    // The headings of an appointment's Name, Termin and Hinweis texts as every
    // window shows them: "Name", "Termin", "Hinweis" where no caption is set.
    QStringList appointmentCaptions() const;
    // 739: medium name of the active book ("Strom", ...).
    QString activeMedium() const { return textAt(739, 40); }
    bool setActiveMedium(const QString &v) { return setTextAt(739, 40, v); }
    // 780 (208 bytes): file name of the start picture; empty = none. Stored
    // cut to 40 characters.
    QString startPictureFile() const { return textAt(780, 207); }
    bool setStartPictureFile(const QString &v) { return setTextAt(780, 207, v.left(kStartPictureFileMax)); }
    // 988, 992: size of the data-screen panel (0: the refresh uses 850 × 450).
    std::int32_t dataScreenWidth() const { return int32At(988); }
    void setDataScreenWidth(std::int32_t v) { setInt32At(988, v); }
    std::int32_t dataScreenHeight() const { return int32At(992); }
    void setDataScreenHeight(std::int32_t v) { setInt32At(992, v); }
    // 1000 (204 bytes): folder of the start picture with trailing separator,
    // stored cut to 200 characters.
    QString startPictureFolder() const { return textAt(1000, 203); }
    bool setStartPictureFolder(const QString &v) { return setTextAt(1000, 203, v.left(kStartPictureFolderMax)); }
    // 1204: configured water printout 1 "Wasser", 2 "Abwasser", 3 "Gemischt".
    std::int32_t waterLayoutMode() const { return int32At(1204); }
    void setWaterLayoutMode(std::int32_t v) { setInt32At(1204, v); }
    // 1208: 1 = consumption columns of the all-years table coloured.
    std::int32_t consumptionColumnInColour() const { return int32At(1208); }
    void setConsumptionColumnInColour(std::int32_t v) { setInt32At(1208, v); }
    // 1216: width of every tool-bar button (outside 41..119 the main window uses 70).
    std::int32_t toolButtonWidth() const { return int32At(1216); }
    void setToolButtonWidth(std::int32_t v) { setInt32At(1216, v); }
};

// What opt_lesen did, for callers and tests; the user sees only the no-book message.
struct OptionsReadOutcome
{
    bool created = false;              // the file was missing and has been written from memory
    bool read = false;                 // a whole record was read and the derivations ran
    QString inputCaptionMenuText;      // "Eingabefeldbeschreibung für " + medium, when read
    bool noActiveBook = false;         // the active book's file is missing: name cleared, message shown
    kz::recordfile::WriteResult write; // the save made on the way, if any
};

// DataFolder + "Kolvanderig.Kfg".
QString optionsFilePath();

// Reads the options into `fileHelpers().Options` and derives the active-book globals
// of the file layer (ActiveBookName, ActiveBookExtension, ActiveMedium cut to
// 15, SupplierDataExtension from the medium table) and the input-caption menu
// text; a missing file is created from memory, a missing active book is
// cleared, saved and told to the user.
OptionsReadOutcome opt_lesen();

// Sets DocumentsFolder to DataFolder + "Dokumente/" and rewrites the file
// with the record. A failed write leaves the old file and is returned.
kz::recordfile::WriteResult opt_speichern();
// As opt_speichern, but a file that already holds the record is not written
// again (the save every start makes mostly stores what is there).
kz::recordfile::WriteResult saveOptionsUnlessSame();

// The start picture's full name: its file-name part only, joined to
// StartPictureFolder (DataFolder when that is empty); empty when no picture is set.
QString startPicturePath(const OptionsRecord &options, const QString &dataFolder);

// The last component of a stored file name, with "/" and "\" both counting as
// separators; "." and ".." give empty. Keeps stored names inside their folder.
QString storedFileNamePart(const QString &stored);

} // namespace kz::datafiles
