// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/colour_record.h"
#include "datafiles/options_record.h"

#include <QDate>
#include <QString>
#include <QSet>
#include <QStringList>
#include <cstdint>

// The file layer's own globals and the small helpers every reader of the
// data folder shares.
namespace kz::datafiles {

// Whether a file name ends in a book extension of the mask "*.?eg" (the
// letters "eg" in either case, as the file system's mask matches).
bool matchesBookMask(const QString &fileName);

// Whether a file name is one the programs keep in the data folder: a book,
// its companions, the medium files and the settings and list files.
bool isOwnDataFileName(const QString &fileName);

// Globals of the file layer. One instance for the whole run; tests reset it.
struct FileHelpersState
{
    QString DataFolder; // with trailing separator

    // The options of "Kolvanderig.Kfg" (the OptionsRecord of the whole run).
    OptionsRecord Options;
    // The colour and font record of "farben.frb".
    TFarbRec FarbRec;

    QString ActiveBookName;
    QString ActiveBookExtension;
    QString ActiveMedium;
    QString SupplierDataExtension;

    std::int32_t DataVersion = 0;
    QString VersionText;
    // A book failed its old-format conversion at start-up: "Version.ver"
    // keeps the stored version, so the next start converts again.
    bool KeepStoredVersion = false;

    QDate Today;
    std::uint16_t TodayYear = 0;
    std::uint16_t TodayMonth = 0;
    std::uint16_t TodayDay = 0;
    QString TodayText;

    // Book statistics of the book read last.
    std::int32_t BookRecordCount = 0;
    std::int32_t FirstYear = 0;
    std::int32_t YearTo = 0;
    std::int32_t RecordCounter = 0;
    std::int32_t NextMonth = 0;
    std::int32_t NextYear = 0;
    std::int32_t InsertPosition = 0;
    std::int32_t RecordTotal = 0;

    // Lists and their counters.
    std::int32_t AppointmentInsertPosition = 0;
    std::int32_t AppointmentInsertPending = 0;
    std::int32_t AppointmentCount = 0;
    std::int32_t CostRecordCount = 0;
    QString ApplianceMedium;

    // Book conversions.
    std::int32_t ConvertFromMonth = 0;
    std::int32_t ConvertToMonth = 0;
    std::int32_t ConvertYear = 0;
    std::int32_t ConvertMonthNumber = 0;
};

FileHelpersState &fileHelpers();
void resetFileHelpers();

// The one routine that joins the data folder with a file name: DataFolder +
// name. A name that would leave the folder (a separator, "." or "..", a NUL)
// or is empty gives an empty path, which readers find missing and writers
// refuse; stored texts reach a path only through here.
QString dataPath(const QString &name);
// The same inside one of the program's own subfolders ("Hintergrund").
QString dataPath(const QString &subfolder, const QString &name);
// DataFolder + medium + suffix for a medium the medium table knows; empty for
// any other stored medium name.
QString mediumFilePath(const QString &medium, const QString &suffix);
// DataFolder + ActiveBookName + ActiveBookExtension.
QString activeBookPath();
// "Es ist keine aktive Datendatei vorhanden." …: told whenever a command
// needs a book and none is active.
extern const QString kNoActiveBookMessage;
// "Es sind keine Daten vorhanden.": told when a book without records is
// asked for a table.
extern const QString kNoBookDataMessage;
// "Das Kolvanderigbuch "<file name>" konnte nicht gelesen werden.": told
// whenever the book at `path` exists but cannot be read.
QString unreadableBookMessage(const QString &path);
// DataFolder + ActiveBookName + suffix (".Stm", ".alt", ...).
QString activeBookCompanion(const QString &suffix);
// A file name of the book list split as the windows split it: the name
// without its last four characters and those four.
struct BookFileName
{
    QString name;
    QString extension;
};
BookFileName splitBookFileName(const QString &fileName);
// Whether the split file name is the active book (name and extension as spelt
// on disk); false while no book is active.
bool isActiveBook(const BookFileName &book);

// Makes a book active by name and extension as spelt on disk (".seg" stays
// ".seg", so the path names the real file); medium and supplier-data
// extension come from the table (empty when the extension names none).
void setActiveBook(const QString &name, const QString &extension);

// Today's date into Today, TodayYear/Month/Day and TodayText ("dd.mm.yyyy").
void TodayAsText();
// True when the text is a date in the short German form.
bool IsValidDateText(const QString &dateToCheck);
// De-scrambles a short text (at most 70 characters out); see entschluesseln.
QString entschluesseln(const QString &scrambled);
// The matching scrambler, for the texts we keep scrambled in the program.
QString verschluesseln(const QString &plain);

// The pick-list threshold: a text goes into a pick list only when it
// compares greater than a single blank (character by character) and
// the list does not hold it yet.
bool passesPickListThreshold(const QString &text);
// Adds by the threshold; true when added.
bool addByThreshold(QStringList &list, const QString &text);
// Adds when not empty and not yet in the list; true when added.
bool addNonEmpty(QStringList &list, const QString &text);

// Fills one pick list over a whole file by the two rules above, keeping a
// hash of the texts taken so a long book costs one look-up per record.
class PickListCollector
{
public:
    explicit PickListCollector(QStringList &list);
    bool addByThreshold(const QString &text);
    bool addNonEmpty(const QString &text);

private:
    bool add(const QString &text);
    QStringList &m_list;
    QSet<QString> m_taken;
};

} // namespace kz::datafiles
