// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/settings_files.h"
#include "platform/record_bytes.h"
#include "platform/record_file.h"
#include "platform/styles.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The meter-reading reminder "Kolvanderig_Term": its files, the due rule and
// the texts of its reminder window, apart from the windows.
namespace kz::term {

inline const QString kProgramName = QStringLiteral("Kolvanderig_Term");
inline const QString kStyleRecordFileName = QStringLiteral("Farb_Schrift.cfg");
inline const QString kStyleFileName = QStringLiteral("Styledat2.txt");

// "Farb_Schrift.cfg": fonts, sizes and melody of the reminder window.
class ReminderStyleRecord : public FixedRecord<100>
{
public:
    // Size of the title line "Termin-Erinnerung".
    std::int32_t titleSize() const { return int32At(0); }
    void setTitleSize(std::int32_t v) { setInt32At(0, v); }
    // Size of reminder lines 2 and 3; line 1 is drawn 2 points larger.
    std::int32_t textSize() const { return int32At(4); }
    void setTextSize(std::int32_t v) { setInt32At(4, v); }
    // The list last shown in the settings window: 1 styles, 2 fonts, 3 melodies.
    std::int32_t choice() const { return int32At(8); }
    void setChoice(std::int32_t v) { setInt32At(8, v); }
    // Font of the reminder window.
    QString fontName() const { return textAt(16, 30); }
    bool setFontName(const QString &v) { return setTextAt(16, 30, v); }
    // A sound file of the program folder, without its folder.
    QString melody() const { return textAt(47, 50); }
    bool setMelody(const QString &v) { return setTextAt(47, 50, v); }
    // Sizes, choice and font to their defaults; the reserved word and the melody stay.
    void setDefaults();
};

// The point sizes the reminder window draws: the title, line 1 (2 points
// larger than the text) and lines 2 and 3. A stored size no window can draw
// gives 0, which keeps the label's own size.
struct ReminderFontSizes
{
    int title = 0;
    int line1 = 0;
    int text = 0;
};
ReminderFontSizes reminderFontSizes(const ReminderStyleRecord &record);

// The program's state: its folder, whether the reminder is due, the two
// records as last read or saved, and the style name.
struct TermState
{
    QString lpf; // with trailing separator
    std::int32_t zeige = 0;
    kz::datafiles::ReminderRecord datei;
    ReminderStyleRecord opti;
    QString Style;
};

TermState &termState();
void resetTermState();
// Sets lpf, and the data folder the shared reminder routines and the help use.
void setProgramFolder(const QString &folder);

// This program's defaults of "Daten.cfg": due on the last day of each month.
void setReminderDefaults(kz::datafiles::ReminderRecord &record);

// The due rule: with the month-end flag 1 the last day of the month; with 0
// the day whose two-digit text equals the stored day; never for another flag.
bool isDue(const kz::datafiles::ReminderRecord &record, const QDate &today);
// zeige := 1 when due today.
void datum_monatlich();

// "Daten.cfg" with this program's defaults; a missing or unreadable file is
// created with them. Text_speichern creates a missing file.
kz::datafiles::ReadOutcome Text_lesen();
kz::recordfile::WriteResult Text_anlegen();
kz::recordfile::WriteResult Text_speichern();

// "Farb_Schrift.cfg": a missing file or one shorter than a record is created
// with the defaults. A failed save keeps the values in memory and on disk as
// they were and is returned for the user.
kz::datafiles::ReadOutcome Cfg_lesen();
kz::recordfile::WriteResult Cfg_anlegen();
kz::recordfile::WriteResult Cfg_speichern();

// "Styledat2.txt" into Style; the file missing or unreadable leaves Style as it was.
kz::styles::StyleFileState readStyle();
kz::recordfile::WriteResult style_speichern();

// What the reminder window shows on `today`. line1 is empty for an
// append-date flag that is neither 0 nor 1: the window keeps what it showed.
struct ReminderTexts
{
    QString caption;
    std::optional<QString> line1;
    QString line2;
    QString line3;
};
ReminderTexts reminderTexts(const kz::datafiles::ReminderRecord &record, const QDate &today);

// The melody that plays: the file-name part of the stored name, when it is a
// ".wav" file in `folder`; empty otherwise.
QString melodyPath(const QString &folder, const ReminderStyleRecord &record);
// Plays the melody of opti; false when there is none to play.
bool hupen();
// The ".wav" files of the folder, by name.
QStringList melodyFiles(const QString &folder);

// What the text window holds when "Speichern >>" is pressed.
struct ReminderEntry
{
    bool appendDate = false;
    bool monthEnd = false;
    QString line1, line2, line3;
    QString day; // the day field's text
};
// The stored due day: "1" to "9" become "01" to "09", anything else is cut to two characters.
QString dueDayText(const QString &dayField);
// Fills the record as the text window saves it (spare fields empty and 0).
void applyEntry(kz::datafiles::ReminderRecord &record, const ReminderEntry &entry);

} // namespace kz::term
