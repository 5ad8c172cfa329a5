// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/term/reminder_program.h"

#include "datafiles/file_helpers.h"
#include "platform/clock.h"
#include "platform/german_format.h"
#include "platform/sound.h"

#include <QDir>
#include <QFileInfo>

namespace kz::term {

namespace rf = kz::recordfile;
using kz::datafiles::ReadOutcome;
using kz::datafiles::ReminderRecord;

// Decides whether the monthly reminder is due, prepares its texts and keeps its files, all without
// a window. The functions share one TermState: setProgramFolder comes first because the file paths
// are built from lpf, then Cfg_lesen and Text_lesen fill the records, and datum_monatlich sets
// zeige from them. reminderTexts turns a record into what the window shows, and applyEntry turns
// the user's entries back into a record for Text_speichern. Reading and writing go through shared
// helpers, which receive this program's own defaults as functions.
void ReminderStyleRecord::setDefaults()
{
    setTitleSize(18);
    setTextSize(12);
    setChoice(1);
    setFontName(QStringLiteral("Bangle"));
}

ReminderFontSizes reminderFontSizes(const ReminderStyleRecord &record)
{
    // With the defaults 18 and 12 the sizes asked for are 18, 14 and 12.
    return {kz::usableFontSize(record.titleSize()), kz::usableFontSize(record.textSize(), 2),
            kz::usableFontSize(record.textSize())};
}

TermState &termState()
{
    static TermState state;
    return state;
}

void resetTermState()
{
    // Assigns into the same object, so references from termState() stay valid. The folder is
    // cleared too, hence setProgramFolder has to follow.
    termState() = TermState();
}

void setProgramFolder(const QString &folder)
{
    termState().lpf = folder;
    // The shared helpers keep their own copy of the folder; both must be set together or the files
    // would be looked for in different places.
    kz::datafiles::fileHelpers().DataFolder = folder;
}

void setReminderDefaults(ReminderRecord &record)
{
    // The general defaults come first, since they would otherwise overwrite this program's own
    // first line.
    record.setDefaults();
    record.setLine1(QStringLiteral("Heute am"));
}

bool isDue(const ReminderRecord &record, const QDate &today)
{
    switch (record.dueOnLastDay()) {
    case 1:
        // Tomorrow being the 1st makes today the last day, whatever the month's length: 28
        // February is due in 2023 but not in 2024.
        return today.addDays(1).day() == 1;
    case 0:
        // Compared as text: a day stored as "5" never matches "05".
        return QStringLiteral("%1").arg(today.day(), 2, 10, QLatin1Char('0')) == record.dueDay();
    default:
        return false;
    }
}

void datum_monatlich()
{
    // Only ever sets the flag; the 0 for a day that is not due comes from resetTermState.
    if (isDue(termState().datei, kz::clock::today()))
        termState().zeige = 1;
}

ReadOutcome Text_lesen()
{
    return kz::datafiles::Text_lesen(termState().datei, setReminderDefaults);
}

rf::WriteResult Text_anlegen()
{
    return kz::datafiles::Text_anlegen(termState().datei, setReminderDefaults);
}

rf::WriteResult Text_speichern()
{
    return kz::datafiles::Text_speichern(termState().datei);
}

namespace {

QString styleRecordPath()
{
    return termState().lpf + kStyleRecordFileName;
}

} // namespace

ReadOutcome Cfg_lesen()
{
    // Cfg_anlegen is handed over as the step that recreates the file; it fills the same opti that
    // is being read.
    return kz::datafiles::readOrRecreate(styleRecordPath(), termState().opti, Cfg_anlegen);
}

rf::WriteResult Cfg_anlegen()
{
    ReminderStyleRecord &opti = termState().opti;
    opti.setDefaults();
    // If this write fails, the defaults are still in opti and the program can go on with them.
    return rf::writeBytes(styleRecordPath(), opti.bytes());
}

rf::WriteResult Cfg_speichern()
{
    return kz::datafiles::overwriteFirstRecord(styleRecordPath(), termState().opti);
}

kz::styles::StyleFileState readStyle()
{
    const kz::styles::StyleFile file = kz::styles::readStyleFile(termState().lpf + kStyleFileName);
    if (file.state == kz::styles::StyleFileState::Read)
        termState().Style = file.name;
    return file.state;
}

rf::WriteResult style_speichern()
{
    return kz::styles::writeStyleFile(termState().lpf + kStyleFileName, termState().Style);
}

ReminderTexts reminderTexts(const ReminderRecord &record, const QDate &today)
{
    const QString date = kz::de::formatDate(today);
    ReminderTexts texts;
    texts.caption = QStringLiteral("Kolvanderig-Termin - Heute ist ") + kz::de::weekdayName(today.dayOfWeek()) +
                    QStringLiteral(" der ") + date;
    if (record.showDateAfterLine1() == 1)
        texts.line1 = record.line1() + u' ' + date;
    else if (record.showDateAfterLine1() == 0)
        texts.line1 = record.line1();
    texts.line2 = record.line2();
    texts.line3 = record.line3();
    return texts;
}

QString melodyPath(const QString &folder, const ReminderStyleRecord &record)
{
    // Only the name counts: a stored folder could point anywhere.
    QString name = record.melody();
    // Both separators count: "C:\Sounds\gong.wav" gives "gong.wav". With neither present,
    // lastIndexOf gives -1 twice, and -1 + 1 = 0 keeps the whole name.
    name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    if (name.isEmpty() || !name.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive))
        return {};
    const QString path = folder + name;
    // A folder whose name ends in ".wav" is refused as well.
    return QFileInfo(path).isFile() ? path : QString();
}

bool hupen()
{
    const QString path = melodyPath(termState().lpf, termState().opti);
    return !path.isEmpty() && kz::services::sound().play(path);
}

QStringList melodyFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString dueDayText(const QString &dayField)
{
    const QString day = dayField.trimmed();
    // The zero is needed because isDue compares two-digit text: " 5 " is stored as "05", while "0"
    // stays "0" and matches no day.
    if (day.size() == 1 && day[0] >= u'1' && day[0] <= u'9')
        return u'0' + day;
    return day.left(2);
}

void applyEntry(ReminderRecord &record, const ReminderEntry &entry)
{
    record.setShowDateAfterLine1(entry.appendDate ? 1 : 0);
    record.setDueOnLastDay(entry.monthEnd ? 1 : 0);
    // Each line is cut to 30 characters; the rest of a longer entry is dropped without notice.
    record.setLine1(entry.line1.left(30));
    record.setLine2(entry.line2.left(30));
    record.setLine3(entry.line3.left(30));
    for (int i = 0; i < 3; ++i)
        record.setReservedText(i, QString());
    record.setReservedShortText(QString());
    // Stored even when monthEnd is set; isDue then ignores it, but the day is kept in the record.
    record.setDueDay(dueDayText(entry.day));
    record.setReservedWord(0, 0);
    record.setReservedWord(1, 0);
}

} // namespace kz::term
