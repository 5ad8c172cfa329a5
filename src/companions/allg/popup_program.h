// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/settings_files.h"
#include "platform/record_bytes.h"
#include "platform/record_file.h"
#include "platform/styles.h"

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

// The appointment pop-up "Kolvanderig_Allg": its files, the choice of the
// due appointments and the texts of the pop-up, apart from the windows.
namespace kz::allg {

inline const QString kProgramName = QStringLiteral("Kolvanderig_Allg");
inline const QString kMainProgramName = QStringLiteral("Kolvanderig");
inline const QString kOptionsFileName = QStringLiteral("option.cfg");
inline const QString kStyleFileName = QStringLiteral("Styledat1.txt");
inline const QString kAppointmentFileName = QStringLiteral("Termin.trm");
inline const QString kSoundFileName = QStringLiteral("termin.wav");
// The style "Grundeinst." sets.
inline const QString kDefaultStyleName = QStringLiteral("Lavender Classico");

// "option.cfg": font, sizes, colours and the melody switch of the pop-up.
// Colours are stored colour values (red in the lowest byte).
class PopupOptionsRecord : public FixedRecord<656>
{
public:
    // Size of the second title line; the first is drawn 5 points larger.
    std::int32_t titleSize() const { return int32At(592); }
    void setTitleSize(std::int32_t v) { setInt32At(592, v); }
    // Size of the captions and values of the four boxes.
    std::int32_t textSize() const { return int32At(596); }
    void setTextSize(std::int32_t v) { setInt32At(596, v); }
    // The list last shown in the settings window: 1 styles, 2 fonts.
    std::int32_t choice() const { return int32At(600); }
    void setChoice(std::int32_t v) { setInt32At(600, v); }
    std::int32_t valueColour() const { return int32At(604); }
    void setValueColour(std::int32_t v) { setInt32At(604, v); }
    std::int32_t titleColour() const { return int32At(608); }
    void setTitleColour(std::int32_t v) { setInt32At(608, v); }
    std::int32_t captionColour() const { return int32At(612); }
    void setCaptionColour(std::int32_t v) { setInt32At(612, v); }
    // Font of every text of the pop-up.
    QString fontName() const { return textAt(616, 30); }
    bool setFontName(const QString &v) { return setTextAt(616, 30, v); }
    // 1: "termin.wav" sounds when the pop-up opens.
    std::int32_t melodySwitch() const { return int32At(648); }
    void setMelodySwitch(std::int32_t v) { setInt32At(648, v); }
    // Every field to its default; the reserved bytes at the start stay.
    void setDefaults();
};

// The point sizes the pop-up draws: the first title line (`firstTitleExtra`
// points larger), the second and the boxes' texts. A stored size no window
// can draw gives 0, which keeps the label's own size.
struct PopupFontSizes
{
    int firstTitle = 0;
    int title = 0;
    int text = 0;
};
PopupFontSizes popupFontSizes(const PopupOptionsRecord &record, int firstTitleExtra);

// The program's state.
struct AllgState
{
    QString ProgramFolder; // with trailing separator
    QDate TodayDate;
    QString TodayText;
    std::int32_t PopupCreated = 0;
    std::int32_t ContinueFlag = 0;
    PopupOptionsRecord PopupOptions;
    QString StyleName;
    // "Beenden" or the close box: the remaining appointments are not shown.
    bool EndRequested = false;
};

AllgState &allgState();
void resetAllgState();
// Sets ProgramFolder, and the data folder the help uses.
void setProgramFolder(const QString &folder);

// "option.cfg": a missing or short file is made anew with the defaults. A
// failed save keeps the values in memory and on disk and is returned.
kz::datafiles::ReadOutcome opt_lesen();
kz::recordfile::WriteResult opt_anlegen();
kz::recordfile::WriteResult opt_speichern();

// "Styledat1.txt" into StyleName. A name that is no style gives "Windows".
// The file missing or unreadable leaves StyleName as it was.
kz::styles::StyleFileState readStyle();
kz::recordfile::WriteResult style_speichern();

// TodayDate and TodayText from the program's today.
void TodayAsText();

// Every whole record of the appointment file, read at once; none when it is
// missing or unreadable.
QList<kz::datafiles::AppointmentRecord> readAppointments(const QString &path);
// Due when the lead time has begun and the date has not passed: date − lead
// ≤ today ≤ date. A record without a date, with a blank date mask or with a
// date that does not convert is passed over.
bool isDue(const kz::datafiles::AppointmentRecord &record, const QDate &today);
QList<kz::datafiles::AppointmentRecord> dueAppointments(const QList<kz::datafiles::AppointmentRecord> &records,
                                                       const QDate &today);

// What the pop-up shows for one appointment.
struct PopupTexts
{
    QString caption;
    QString captions[4]; // Label3 to Label6
    QString values[4];   // Panel3, Panel5, Panel7, Panel10
};
PopupTexts popupTexts(const kz::datafiles::AppointmentRecord &record, const QDate &today);

// What starting the main program from the pop-up ends in: started, or the
// message for the user.
struct StartOutcome
{
    bool started = false;
    QString message;
};
// Starts Kolvanderig of the program folder, checked to exist first.
StartOutcome startMainProgram();

// Plays "termin.wav" of the program folder when it exists.
bool hupen();

} // namespace kz::allg
