// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/allg/popup_program.h"

#include "datafiles/file_helpers.h"
#include "platform/clock.h"
#include "platform/german_format.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "platform/stored_colour.h"

#include <QFileInfo>

namespace kz::allg {

namespace rf = kz::recordfile;
using kz::datafiles::AppointmentRecord;

void PopupOptionsRecord::setDefaults()
{
    setTitleSize(18);
    setTextSize(12);
    setChoice(2);
    setValueColour(kz::colours::rgbValue(92, 107, 137));
    setTitleColour(kz::colours::rgbValue(30, 61, 83));
    setCaptionColour(kz::colours::rgbValue(36, 73, 100));
    setFontName(QStringLiteral("Georgia"));
    setMelodySwitch(0);
    // These last four of the 656 bytes have no accessor of their own; they are set so that a new
    // file starts with a known value there.
    setInt32At(652, 0);
}

// The extra goes into usableFontSize instead of being added to its result, so a refused size stays
// 0 and does not become 5. With the defaults and an extra of 5 the sizes are 23, 18 and 12.
PopupFontSizes popupFontSizes(const PopupOptionsRecord &record, int firstTitleExtra)
{
    return {kz::usableFontSize(record.titleSize(), firstTitleExtra), kz::usableFontSize(record.titleSize()),
            kz::usableFontSize(record.textSize())};
}

AllgState &allgState()
{
    static AllgState state;
    return state;
}

// Assigns into the same object, so references from allgState() stay valid. The program folder is
// empty afterwards and must be set again before any file is read or written.
void resetAllgState()
{
    allgState() = AllgState();
}

// Must run before the functions that use files. They join folder and file name without adding a
// separator, so `folder` has to end in one.
void setProgramFolder(const QString &folder)
{
    allgState().ProgramFolder = folder;
    kz::datafiles::fileHelpers().DataFolder = folder;
}

namespace {

QString optionsPath()
{
    return allgState().ProgramFolder + kOptionsFileName;
}

} // namespace

kz::datafiles::ReadOutcome opt_lesen()
{
    return kz::datafiles::readOrRecreate(optionsPath(), allgState().PopupOptions, opt_anlegen);
}

// The defaults are in memory before the write is tried, so the pop-up has usable options even when
// the file cannot be made. Also handed to readOrRecreate by opt_lesen.
rf::WriteResult opt_anlegen()
{
    PopupOptionsRecord &options = allgState().PopupOptions;
    options.setDefaults();
    return rf::writeBytes(optionsPath(), options.bytes());
}

rf::WriteResult opt_speichern()
{
    return kz::datafiles::overwriteFirstRecord(optionsPath(), allgState().PopupOptions);
}

kz::styles::StyleFileState readStyle()
{
    const kz::styles::StyleFile file = kz::styles::readStyleFile(allgState().ProgramFolder + kStyleFileName);
    if (file.state == kz::styles::StyleFileState::Read) {
        const QString canonical = kz::styles::canonicalStyleName(file.name);
        // Stores the canonical spelling rather than the text of the file, so style_speichern later
        // writes that one back.
        allgState().StyleName = canonical.isEmpty() ? kz::styles::kPlatformStyleName : canonical;
    }
    return file.state;
}

rf::WriteResult style_speichern()
{
    return kz::styles::writeStyleFile(allgState().ProgramFolder + kStyleFileName, allgState().StyleName);
}

// The text is made from the stored date, not from a second look at the clock, so the two cannot
// differ around midnight.
void TodayAsText()
{
    allgState().TodayDate = kz::clock::today();
    allgState().TodayText = kz::de::formatDate(allgState().TodayDate);
}

// A caller cannot tell a missing file from an empty one; both mean that nothing is due.
QList<AppointmentRecord> readAppointments(const QString &path)
{
    QList<AppointmentRecord> records;
    const auto stored = rf::readAll(path, AppointmentRecord::kSize);
    if (!stored)
        return records;
    records.reserve(stored->size());
    for (const QByteArray &bytes : *stored)
        records << kz::recordFromBytes<AppointmentRecord>(bytes);
    return records;
}

// A date of 10 May with a lead of 3 is due from 7 to 10 May, both included; a lead of 0 leaves
// only the day itself. A negative lead puts the start after the date, so such a record is never
// due.
bool isDue(const AppointmentRecord &record, const QDate &today)
{
    // The bytes are compared as stored. Digits sort above the blank and the dot, so a date that
    // starts with a digit, or with a blank and then a digit, lies above the empty mask.
    const QByteArray raw = record.rawTextAt(801, 10);
    // A date left blank in the masked date field starts with a blank.
    if (raw.isEmpty() || raw <= QByteArray(" . .   ."))
        return false;
    const auto date = kz::de::parseDate(record.date());
    if (!date)
        return false;
    // Widened first: the negation of the smallest stored lead does not fit an int.
    return date->addDays(-std::int64_t(record.leadDays())) <= today && today <= *date;
}

// Keeps the order of the file; the appointments are not sorted by date.
QList<AppointmentRecord> dueAppointments(const QList<AppointmentRecord> &records, const QDate &today)
{
    QList<AppointmentRecord> due;
    for (const AppointmentRecord &r : records)
        if (isDue(r, today))
            due << r;
    return due;
}

PopupTexts popupTexts(const AppointmentRecord &record, const QDate &today)
{
    PopupTexts texts;
    // Ten characters hold the longest German weekday name, "Donnerstag", uncut.
    texts.caption = QStringLiteral("Heute ist ") + kz::de::weekdayName(today.dayOfWeek()).left(10) +
                    QStringLiteral(" der  ") + kz::de::formatDate(today);
    texts.captions[0] = QStringLiteral("Name");
    texts.captions[1] = QStringLiteral("Termin bei");
    texts.captions[2] = QStringLiteral("Hinweis");
    texts.captions[3] = QStringLiteral("Datum              Zeit");
    texts.values[0] = record.name();
    texts.values[1] = record.title();
    texts.values[2] = record.note();
    // Date and time share one box, and the nine blanks set them apart roughly as in the caption
    // above. The date is the stored text, not a reformatted one.
    texts.values[3] = record.date() + QString(9, u' ') + record.time();
    return texts;
}

// The start itself is the last condition of the chain, so it is tried only for an existing,
// executable file. A refused start gives the same message as a file that is not executable.
StartOutcome startMainProgram()
{
    const QString program = allgState().ProgramFolder + kMainProgramName;
    const QFileInfo info(program);
    StartOutcome out;
    if (!info.exists())
        out.message = QStringLiteral("Datei wurde nicht gefunden.");
    else if (!info.isFile() || !info.isExecutable() ||
             !kz::services::shell().startProgram(program, {}, allgState().ProgramFolder))
        out.message = QStringLiteral("Typ der ausführbaren Datei unbekannt.");
    else
        out.started = true;
    return out;
}

// False when the file is missing or the player does not take it; the sound service is not called
// without a file.
bool hupen()
{
    const QString path = allgState().ProgramFolder + kSoundFileName;
    return QFileInfo(path).isFile() && kz::services::sound().play(path);
}

} // namespace kz::allg
