// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/appointment_logic.h"
#include "household_fixture.h"

#include "platform/csv_export.h"

using namespace kz::household;
using namespace kz::test;
using namespace Qt::StringLiterals;

namespace {

using AppointmentLogicTest = HouseholdTest;

// Checks how appointments are built from input fields, stored in a file ordered by date, and shown
// in pick lists, a table, a CSV export and an overview. Saving and deleting address a record by
// its place in the file, counted from 1, and a save without a number adds a new one. The file
// tests compare whole files byte for byte. This helper fills in an empty time and a lead of "0";
// without a whole number there no record would be built and the dereference would fail.
AppointmentRecord appointment(const QString &date, const QString &name)
{
    AppointmentFields f;
    f.date = date;
    f.name = name;
    f.time = u"  :  "_s;
    f.leadText = u"0"_s;
    return *appointmentFromFields(f);
}

} // namespace

TEST(AppointmentSave, FieldsAtTheirOffsetsTextsCutLeadAWholeNumber)
{
    // The name is one character longer than its field of 80 and must be cut, not rejected. The
    // lead may have a blank in front, so " 3" becomes 3.
    AppointmentFields f{QString(81, u'n'), u"Arzt"_s, u"Praxis"_s, u"03.05.2024"_s, u"09:30"_s, u" 3"_s};
    const auto record = appointmentFromFields(f);
    ASSERT_TRUE(record);
    Appointment expected{"03.05.2024", QByteArray(80, 'n'), "Arzt", "Praxis", "09:30", 3};
    // Comparing all bytes also covers the offsets and the padding between the texts.
    EXPECT_EQ(record->bytes(), expected.bytes());
    // Text, nothing and a fraction are no whole numbers, and then no record is built at all.
    for (const QString &lead : {u"x"_s, u""_s, u"1,5"_s}) {
        f.leadText = lead;
        EXPECT_FALSE(appointmentFromFields(f)) << lead.toStdString();
    }
}

TEST_F(AppointmentLogicTest, ASaveGoesToItsDateAChangedDateMovesIt)
{
    writeAppointments({{"01.03.2024", "a"}, {"05.03.2024", "b"}, {"09.03.2024", "c"}});
    // A new one of an existing date comes behind it.
    ASSERT_TRUE(saveAppointment(appointment(u"05.03.2024"_s, u"new"_s)));
    EXPECT_EQ(
        appointmentFile(),
        fileOf<Appointment>({{"01.03.2024", "a"}, {"05.03.2024", "b"}, {"05.03.2024", "new"}, {"09.03.2024", "c"}}));
    // Record 1 changed to a later date moves behind the others of that date.
    ASSERT_TRUE(saveAppointment(appointment(u"09.03.2024"_s, u"a"_s), 1));
    EXPECT_EQ(
        appointmentFile(),
        fileOf<Appointment>({{"05.03.2024", "b"}, {"05.03.2024", "new"}, {"09.03.2024", "c"}, {"09.03.2024", "a"}}));
    // Delete in the middle.
    ASSERT_TRUE(deleteAppointment(2));
    EXPECT_EQ(appointmentFile(), fileOf<Appointment>({{"05.03.2024", "b"}, {"09.03.2024", "c"}, {"09.03.2024", "a"}}));
}

TEST_F(AppointmentLogicTest, AFailedSaveLeavesTheFileByteIdentical)
{
    writeAppointments({{"01.03.2024", "a"}, {"05.03.2024", "b"}});
    const QByteArray before = appointmentFile();
    // The hook returns true for every path, so each write fails. The save would move record 2 and
    // the delete would remove record 1, and neither may leave part of its work in the file.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    EXPECT_FALSE(saveAppointment(appointment(u"02.03.2024"_s, u"x"_s), 2));
    EXPECT_FALSE(deleteAppointment(1));
    EXPECT_EQ(appointmentFile(), before);
}

// The first spelling wins: "Anna" is already in the list, so "ANNA" adds nothing, and "Arzt" keeps
// out "arzt". The empty note of the second record is not added.
TEST(AppointmentPickLists, EachTextOnceWhateverItsCase)
{
    AppointmentPickLists lists;
    lists.names = {u"Anna"_s};
    const QList<AppointmentRecord> records = {
        kz::recordFromBytes<AppointmentRecord>(Appointment{"01.01.2024", "ANNA", "Arzt", "Praxis"}.bytes()),
        kz::recordFromBytes<AppointmentRecord>(Appointment{"02.01.2024", "Ben", "arzt", ""}.bytes()),
    };
    addAppointmentTexts(lists, records);
    EXPECT_EQ(lists.names, (QStringList{u"Anna"_s, u"Ben"_s}));
    EXPECT_EQ(lists.titles, QStringList{u"Arzt"_s});
    EXPECT_EQ(lists.notes, QStringList{u"Praxis"_s});
}

TEST(AppointmentTable, RowsHeadingsAndCsvBytes)
{
    const QList<AppointmentRecord> records = {kz::recordFromBytes<AppointmentRecord>(
        Appointment{"01.01.2024", "Anna", "Arzt", "Praxis", "09:30", 2}.bytes())};
    AppointmentLabels labels{u"Wer"_s, u"Wo"_s, u"Was"_s};
    const QStringList headings = appointmentTableHeadings(labels);
    const QList<QStringList> rows = appointmentTableRows(records);
    // Stops here if the count is wrong, as the lines below index the first row.
    ASSERT_EQ(rows.size(), 1);
    // Each label over its own text: the second over Termin, the third over Hinweis.
    EXPECT_EQ(headings[4], u"Wo"_s);
    EXPECT_EQ(rows[0][4].trimmed(), u"Arzt"_s);
    EXPECT_EQ(rows[0][5].trimmed(), u"Praxis"_s);
    EXPECT_EQ(rows[0][0], u"1 "_s);
    // The table pads the name to 30 characters, 4 letters and 26 blanks. The CSV rows below have
    // the padding removed and leave out the running number.
    EXPECT_EQ(rows[0][3], u"Anna"_s + QString(26, u' '));
    const auto bytes = kz::csv::csvBytes(appointmentCsvRows(QList<QStringList>{headings} + rows), kAppointmentCsvCells);
    // The conversion can fail, so the result must be checked before it is read.
    ASSERT_TRUE(bytes);
    // Short rows are filled up with empty cells to a fixed number, hence the row of separators at
    // the end.
    EXPECT_EQ(*bytes, QByteArray("Datum#Zeit#Wer#Wo#Was#Vorlauf#########\r\n"
                                 "01.01.2024#09:30#Anna#Arzt#Praxis#2 Tage#########\r\n"));
}

// The day itself counts as due. A date that cannot be read is due as well, so a damaged entry is
// shown and not silently passed over.
TEST(AppointmentTable, DueWhenTheDateHasComeOrIsNoDate)
{
    const QDate today(2024, 6, 15);
    const std::pair<QString, bool> cases[] = {
        {u"15.06.2024"_s, true}, {u"16.06.2024"_s, false}, {u"15.06.2023"_s, true}, {u"abc"_s, true}, {u""_s, true},
    };
    for (const auto &[date, due] : cases)
        EXPECT_EQ(isAppointmentDue(date, today), due) << date.toStdString();
}

TEST(AppointmentOverview, ListsTheComingAndTheRecentlyPastWithTheirPlaceInTheFile)
{
    const QDate today(2024, 6, 15);
    const QList<AppointmentRecord> records = {
        appointment(u"20.06.2024"_s, u"Zähler"_s), // 5 days ahead
        appointment(u"13.06.2024"_s, u"Ofen"_s),   // 2 days past: kept with 3 days after
        appointment(u"11.06.2024"_s, u"Wasser"_s), // 4 days past: left out
        appointment(u"kein Datum"_s, u"Notiz"_s),  // no date: left out
        appointment(u"15.06.2024"_s, u"Heute"_s),  // today
    };
    struct Expected
    {
        int number;
        QString name;
        qint64 daysLeft;
    };
    // The numbers are places in the full list, not in the result: "Heute" is 5 although it is the
    // third line. A past date has negative days left, and -2 is still within the 3 days allowed.
    const Expected expected[] = {{1, u"Zähler"_s, 5}, {2, u"Ofen"_s, -2}, {5, u"Heute"_s, 0}};
    const QList<AppointmentLine> lines = listedAppointments(records, today, 3);
    // Guards the loop, which would read past the expected array if too many lines came back.
    ASSERT_EQ(lines.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].number, expected[i].number) << i;
        EXPECT_EQ(lines[i].name, expected[i].name) << i;
        EXPECT_EQ(lines[i].daysLeft, expected[i].daysLeft) << i;
    }
    // With no days after, today still counts as coming, so the entries of 15 and 20 June remain.
    EXPECT_EQ(listedAppointments(records, today, 0).size(), 2) << "without days after only what is to come";
}
