// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/appointment_cost_appliance_files.h"
#include "record_test_support.h"

#include <gtest/gtest.h>

using namespace kz::datafiles;
using kz::test::putText;

// Checks the fixed byte layout of the appointment, cost, appliance and caption records, then runs
// the functions that keep such records in files. The layout tests work on bytes in memory, while
// the ListFiles tests run in a data folder and look at what the files hold afterwards.
// Appointment, cost and appliance files are records of one size set end to end with no header, so
// a file's length gives its record count. Several functions also leave counts, years or positions
// in the shared fileHelpers(), which tests read after the call and sometimes fill with other
// values before it.
TEST(ListLayout, FieldsSitAtTheirOffsets)
{
    using A = AppointmentRecord;
    // Each text row is offset, capacity, getter, setter. A text takes its capacity plus one length
    // byte, so 80 characters at 0 push the next field to 81.
    kz::test::checkLayout<A>(896,
                             {
                                 {0, 80, &A::note, &A::setNote},
                                 {81, 80, &A::name, &A::setName},
                                 {162, 80, &A::title, &A::setTitle},
                                 {801, 10, &A::date, &A::setDate},
                                 {812, 10, &A::time, &A::setTime},
                             },
                             {{856, &A::leadDays, &A::setLeadDays}}, {});

    using C = GeneralCostRecord;
    kz::test::checkLayout<C>(1208,
                             {
                                 {0, 15, &C::interval, &C::setInterval},
                                 {16, 100, &C::category, &C::setCategory},
                                 {117, 100, &C::other1, &C::setOther1},
                                 {218, 100, &C::other2, &C::setOther2},
                                 {622, 100, &C::description, &C::setDescription},
                                 {723, 100, &C::payee, &C::setPayee},
                                 {824, 255, &C::comment, &C::setComment},
                                 {1128, 10, &C::date, &C::setDate},
                                 {1172, 7, &C::reservedShortText, &C::setReservedShortText},
                             },
                             {}, {{1080, &C::amount, &C::setAmount}});

    using E = ApplianceRecord;
    kz::test::checkLayout<E>(224,
                             {
                                 {0, 30, &E::name, &E::setName},
                                 {31, 30, &E::medium, &E::setMedium},
                             },
                             {},
                             {
                                 {64, &E::dailyOperation, &E::setDailyOperation},
                                 {72, &E::unitPrice, &E::setUnitPrice},
                                 {80, &E::power, &E::setPower},
                             });
}

TEST(ListLayout, IndexedCostFieldsAndCaptionSlots)
{
    QByteArray cost(1208, '\0');
    // Three texts of 101 bytes start at 319, so index 2 lies at 319 + 2 * 101 = 521.
    putText(cost, 521, QStringLiteral("r2"));
    putText(cost, 1161, QStringLiteral("d2"));
    // Words take 4 bytes: 1088 + 9 * 4 = 1124 here, and 1180 + 5 * 4 = 1200 for the tail.
    kz::test::putInt(cost, 1124, 9);
    kz::test::putInt(cost, 1200, 7);
    const auto c = recordFromBytes<GeneralCostRecord>(cost);
    EXPECT_EQ(c.reservedText(2), QStringLiteral("r2"));
    EXPECT_EQ(c.reservedDate(2), QStringLiteral("d2"));
    EXPECT_EQ(c.reservedWord(9), 9);
    EXPECT_EQ(c.reservedTailWord(5), 7);

    // Slot 0 counts too: 31 slots of 31 bytes make 961 and 17 slots of 21 bytes make 357, so 30
    // and 16 are the last indexes.
    EXPECT_EQ(SupplierCaptionRecord::kSize, 961);
    EXPECT_EQ(GeneralCostCaptionRecord::kSize, 357);
    QByteArray supplier(961, '\0');
    putText(supplier, 31 * 30, QStringLiteral("letzter"));
    EXPECT_EQ(recordFromBytes<SupplierCaptionRecord>(supplier).caption(30), QStringLiteral("letzter"));
    QByteArray general(357, '\0');
    putText(general, 21 * 16, QStringLiteral("letzter"));
    EXPECT_EQ(recordFromBytes<GeneralCostCaptionRecord>(general).caption(16), QStringLiteral("letzter"));
}

TEST(ListLayout, EuroSignIsStoredAs0x80)
{
    GeneralCostRecord r;
    ASSERT_TRUE(r.setComment(QStringLiteral("Miete 500 €")));
    // The length byte 0x0b stands for 11 characters, the euro sign being one of them, which makes
    // 12 bytes. The hex escape ends at M because M is no hex digit; a text starting with A to F
    // would be drawn into it.
    EXPECT_EQ(r.bytes().mid(824, 12), QByteArray("\x0bMiete 500 \x80", 12));
    EXPECT_EQ(recordFromBytes<GeneralCostRecord>(r.bytes()).comment(), QStringLiteral("Miete 500 €"));
}

// The helpers build and read the appointment file straight from record bytes, so both the starting
// file and the outcome are known without the functions under test.
class ListFiles : public kz::test::DataFolderTest
{
protected:
    static AppointmentRecord appointment(const char *date, const char *title)
    {
        AppointmentRecord r;
        r.setDate(QString::fromLatin1(date));
        r.setTitle(QString::fromLatin1(title));
        return r;
    }
    void writeAppointments(std::initializer_list<AppointmentRecord> list) const
    {
        QByteArray bytes;
        for (const auto &r : list)
            bytes += r.bytes();
        dir.write(QStringLiteral("Termin.trm"), bytes);
    }
    QStringList storedTitles() const
    {
        QStringList titles;
        const QByteArray bytes = dir.read(QStringLiteral("Termin.trm"));
        for (qsizetype at = 0; at + 896 <= bytes.size(); at += 896)
            titles << recordFromBytes<AppointmentRecord>(bytes.mid(at, 896)).title();
        return titles;
    }

    static GeneralCostRecord cost(const char *date, const char *category, const char *payee = "")
    {
        // The texts are taken as Latin-1, so the arguments have to stay plain ASCII; a UTF-8
        // umlaut would turn into two characters.
        GeneralCostRecord r;
        r.setDate(QString::fromLatin1(date));
        r.setCategory(QString::fromLatin1(category));
        r.setPayee(QString::fromLatin1(payee));
        return r;
    }
};

TEST_F(ListFiles, AppointmentsGoInDateOrder)
{
    writeAppointments({appointment("01.03.2025", "A"), appointment("10.03.2025", "B"), appointment("02.04.2025", "C")});
    struct Case
    {
        const char *date;
        const char *title;
        QStringList order;
    };
    // The cases build on one another, as each insert stays in the file for the next. neu2 shares
    // its date with B and goes after it.
    const Case cases[] = {
        {"05.03.2025", "neu1", {"A", "neu1", "B", "C"}},
        {"10.03.2025", "neu2", {"A", "neu1", "B", "neu2", "C"}},
        // As a text "20.03.2025" sorts after "02.04.2025"; as a date it comes before.
        {"20.03.2025", "neu3", {"A", "neu1", "B", "neu2", "neu3", "C"}},
        {"01.01.2026", "neu4", {"A", "neu1", "B", "neu2", "neu3", "C", "neu4"}},
        {"28.02.2025", "neu5", {"neu5", "A", "neu1", "B", "neu2", "neu3", "C", "neu4"}},
    };
    for (const Case &c : cases) {
        // The call also inserts the record at the place it finds.
        ASSERT_TRUE(FindAppointmentPosition(appointment(c.date, c.title))) << c.date;
        EXPECT_EQ(storedTitles(), c.order) << c.date;
    }
    // neu5 went to the front, hence 0. The file now holds eight records, while the total is seven,
    // the number before this last insert.
    EXPECT_EQ(fileHelpers().AppointmentInsertPosition, 0);
    EXPECT_EQ(fileHelpers().RecordTotal, 7);
}

TEST_F(ListFiles, UnreadableStoredDateEndsTheSearch)
{
    // There is no 31 February, so the search stops at the second record and the new one goes in
    // before it, although B with its earlier date comes later.
    writeAppointments(
        {appointment("01.03.2025", "A"), appointment("31.02.2025", "kaputt"), appointment("10.03.2025", "B")});
    ASSERT_TRUE(FindAppointmentPosition(appointment("20.03.2025", "neu")));
    EXPECT_EQ(storedTitles(), (QStringList{"A", "neu", "kaputt", "B"}));
}

TEST_F(ListFiles, MissingAppointmentFileIsCreatedWithTheAppointment)
{
    const AppointmentRecord r = appointment("05.03.2025", "Zahnarzt");
    // The search creates the file when there is none; InsertAppointment on its own, in the next
    // test, fails and leaves none behind.
    ASSERT_TRUE(FindAppointmentPosition(r));
    EXPECT_EQ(dir.read(QStringLiteral("Termin.trm")), r.bytes());
}

TEST_F(ListFiles, InsertIntoMissingFileIsReported)
{
    const auto result = InsertAppointment(appointment("05.03.2025", "x"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(dir.exists(QStringLiteral("Termin.trm")));
}

TEST_F(ListFiles, CountAppointmentsCreatesAMissingFile)
{
    // Set beforehand so that the 0 expected at the end shows that counting clears it.
    fileHelpers().AppointmentInsertPending = 1;
    const ReadOutcome created = CountAppointments();
    EXPECT_TRUE(created.wrote && created.write.ok);
    EXPECT_EQ(fileHelpers().AppointmentCount, 0);
    EXPECT_EQ(dir.read(QStringLiteral("Termin.trm")), QByteArray());

    writeAppointments({appointment("01.03.2025", "A"), appointment("10.03.2025", "B")});
    EXPECT_TRUE(CountAppointments().read);
    EXPECT_EQ(fileHelpers().AppointmentCount, 2);
    EXPECT_EQ(fileHelpers().AppointmentInsertPending, 0);
}

TEST_F(ListFiles, CostYearsAndPickLists)
{
    ASSERT_TRUE(CreateCostFile());
    CostPickLists empty = ReadCostRecords();
    EXPECT_TRUE(empty.read);
    // 3000 and 0 are the starting values for the lowest and highest year, and with no record they
    // stay.
    EXPECT_EQ(fileHelpers().FirstYear, 3000);
    EXPECT_EQ(fileHelpers().YearTo, 0);

    // "1.1.19" must not count as year 19 or 1919, which would lower the first year, and the empty
    // date adds a record but no year. The single blanks as category and payee must not reach the
    // pick lists.
    for (const auto &r :
         {cost("15.06.2024", "Versicherung", "Allianz"), cost("1.1.19", "Steuer"),
          cost("03.02.2019", "Versicherung", " "), cost("", "Miete", "Allianz"), cost("31.12.2021", " ", "")})
        ASSERT_TRUE(AppendCostRecord(r));
    const CostPickLists lists = ReadCostRecords();
    EXPECT_EQ(lists.costRecordCount, 5);
    EXPECT_EQ(fileHelpers().CostRecordCount, 5);
    EXPECT_EQ(fileHelpers().RecordCounter, 5);
    EXPECT_EQ(fileHelpers().BookRecordCount, 0);
    EXPECT_EQ(fileHelpers().FirstYear, 2019);
    EXPECT_EQ(fileHelpers().YearTo, 2024);
    // Each name is listed once, in the order it first appears.
    EXPECT_EQ(lists.categories, (QStringList{"Versicherung", "Steuer", "Miete"}));
    EXPECT_EQ(lists.payees, QStringList{"Allianz"});
    EXPECT_TRUE(lists.descriptions.isEmpty());
}

// Read again, the file gives the lists and counts of what it holds now, the
// same records as before included.
TEST_F(ListFiles, CostListsFollowTheFileAsItIsNow)
{
    struct Case
    {
        const char *date;
        const char *payee;
        std::int32_t year;
    };
    // The second round repeats the first and the third changes year and payee, so neither equal
    // nor changed content may leave old results standing.
    for (const Case &c :
         {Case{"15.06.2024", "Allianz", 2024}, Case{"15.06.2024", "Allianz", 2024}, Case{"15.06.2023", "HUK", 2023}}) {
        // Creating also empties an existing file, which is why one append makes the count 1 in
        // each round.
        ASSERT_TRUE(CreateCostFile());
        ASSERT_TRUE(AppendCostRecord(cost(c.date, "Versicherung", c.payee)));
        fileHelpers().FirstYear = 1;
        fileHelpers().CostRecordCount = 0;
        const CostPickLists lists = ReadCostRecords();
        EXPECT_EQ(lists.payees, QStringList{QString::fromUtf8(c.payee)}) << c.payee;
        EXPECT_EQ(fileHelpers().FirstYear, c.year);
        EXPECT_EQ(fileHelpers().CostRecordCount, 1);
    }
}

TEST_F(ListFiles, MissingCostFileGivesNothing)
{
    fileHelpers().FirstYear = 2000;
    const CostPickLists lists = ReadCostRecords();
    EXPECT_FALSE(lists.read);
    EXPECT_EQ(fileHelpers().FirstYear, 3000);
    EXPECT_EQ(fileHelpers().YearTo, 0);
    EXPECT_FALSE(dir.exists(QStringLiteral("Allgemeine Kosten.kst")));
}

TEST_F(ListFiles, FailedCostAppendLeavesTheFileAsItWas)
{
    ASSERT_TRUE(AppendCostRecord(cost("15.06.2024", "Versicherung")));
    const QByteArray before = dir.read(QStringLiteral("Allgemeine Kosten.kst"));
    ASSERT_EQ(before.size(), 1208);

    // Write faults begin only now, after the good copy is on disk, and hit only paths ending in
    // .kst.
    kz::recordfile::setWriteFaultHook([](const QString &path) { return path.endsWith(QStringLiteral(".kst")); });
    const auto result = AppendCostRecord(cost("01.01.2025", "Steuer"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(dir.read(QStringLiteral("Allgemeine Kosten.kst")), before);
}

TEST_F(ListFiles, ApplianceNamesOncePerMedium)
{
    auto appliance = [](const char *name, const char *medium) {
        ApplianceRecord r;
        r.setName(QString::fromUtf8(name));
        r.setMedium(QString::fromUtf8(medium));
        return r;
    };
    ASSERT_TRUE(AppendApplianceRecord(appliance("Kühlschrank", "Strom")));
    for (const auto &r : {appliance("Herd", "Gas"), appliance("Kühlschrank", "Strom"), appliance("Lampe", "Strom"),
                          appliance("Kühlschrank", "Gas")})
        ASSERT_TRUE(AppendApplianceRecord(r));
    // The file keeps the repeated Kühlschrank record, 5 * 224 = 1120 bytes; only the list drops
    // the repeat, and only within one medium.
    EXPECT_EQ(dir.read(QStringLiteral("Energierechner.enr")).size(), 5 * 224);
    EXPECT_EQ(ReadApplianceList(QStringLiteral("Strom")), (QStringList{"Kühlschrank", "Lampe"}));
    EXPECT_EQ(ReadApplianceList(QStringLiteral("Gas")), (QStringList{"Herd", "Kühlschrank"}));
    EXPECT_TRUE(ReadApplianceList(QStringLiteral("Pellet")).isEmpty());

    // Creating replaces the whole file, so the five earlier records are gone from the list.
    ASSERT_TRUE(CreateApplianceFile(appliance("Heizlüfter", "Strom")));
    EXPECT_EQ(ReadApplianceList(QStringLiteral("Strom")), QStringList{"Heizlüfter"});
}

TEST_F(ListFiles, SupplierCaptionDefaultsAreByteExact)
{
    const char *const defaults[] = {"Anbieter",
                                    "Strasse",
                                    "Plz/Ort",
                                    "Telefon/Fax",
                                    "Mobiltelefon",
                                    "E-Mail",
                                    "Internet",
                                    "Tarif",
                                    "Vertragsnummer",
                                    "Kundennummer",
                                    "Preis per",
                                    "Monatlicher Grundpreis",
                                    "Abschlagsbetrag",
                                    "Umrechnungsfaktor",
                                    "Bonus",
                                    "Lieferbeginn",
                                    "Vertragslaufzeit bis",
                                    "Laufzeit für Bonus",
                                    "Preisgarantie bis",
                                    "Kündigen am",
                                    "Kündigungszeit",
                                    "Vertragsverlängerung",
                                    "Rechnungsversand",
                                    "Sonstiges 1",
                                    "Sonstiges 2"};
    QByteArray expected(961, '\0');
    // Slot 0 stays zero, so the first default goes to slot 1 at byte 31.
    for (int slot = 1; slot <= 25; ++slot)
        putText(expected, 31 * slot, QString::fromUtf8(defaults[slot - 1]));

    // The file is named after the active medium, so this has to be set before reading or writing:
    // "Heizöl" leads to "Heizöl.Ese".
    fileHelpers().ActiveMedium = QStringLiteral("Heizöl");
    SupplierCaptionRecord r;
    const ReadOutcome out = ReadSupplierCaptionFile(r);
    EXPECT_TRUE(out.wrote && out.write.ok);
    EXPECT_EQ(dir.read(QStringLiteral("Heizöl.Ese")), expected);

    r.setCaption(11, QStringLiteral("Preis je Liter"));
    ASSERT_TRUE(WriteSupplierCaptionFile(r));
    SupplierCaptionRecord back;
    EXPECT_TRUE(ReadSupplierCaptionFile(back).read);
    EXPECT_EQ(back.caption(11), QStringLiteral("Preis je Liter"));
}

TEST_F(ListFiles, GeneralCostCaptionDefaultsAreByteExact)
{
    const char *const defaults[] = {"Rubrik",      "Bezeichnung", "Zahlung an", "Sonstiges 1",
                                    "Sonstiges 2", "Betrag",      "Datum ",     "Bemerkung"};
    // The print names (slots 9 to 16) as the caption editor's reset gives them: "Datum" without the blank.
    QByteArray expected(357, '\0');
    // Slot 7 at byte 147 holds "Datum " with its blank, and its print name in slot 15 at byte 315
    // goes without.
    for (int slot = 1; slot <= 8; ++slot) {
        putText(expected, 21 * slot, QString::fromLatin1(defaults[slot - 1]));
        putText(expected, 21 * (slot + 8), QString::fromLatin1(defaults[slot - 1]).trimmed());
    }

    GeneralCostCaptionRecord r;
    EXPECT_TRUE(ReadGeneralCostCaptionFile(r).wrote);
    EXPECT_EQ(dir.read(QStringLiteral("allg_menue.alm")), expected);

    // Creating again sets every slot, whatever the record held.
    for (int slot = 0; slot < 17; ++slot)
        r.setCaption(slot, QStringLiteral("x%1").arg(slot));
    ASSERT_TRUE(CreateGeneralCostCaptionFile(r));
    EXPECT_EQ(dir.read(QStringLiteral("allg_menue.alm")), expected);
}

TEST_F(ListFiles, ShortCaptionFileIsReadAsFarAsItGoesAndWrittenBack)
{
    // 60 bytes hold slots 0 and 1 and 18 bytes of slot 2; slot 8 starts at byte 168, past the end,
    // so its caption keeps what the record held before.
    QByteArray partial(60, '\0');
    putText(partial, 21, QStringLiteral("Kategorie"));
    dir.write(QStringLiteral("allg_menue.alm"), partial);

    GeneralCostCaptionRecord r;
    r.setCaption(8, QStringLiteral("Notiz"));
    const ReadOutcome out = ReadGeneralCostCaptionFile(r);
    // A short file does not count as read, even though its captions were taken over; writing back
    // brings it to the full 357 bytes.
    EXPECT_FALSE(out.read);
    EXPECT_TRUE(out.wrote && out.write.ok);
    EXPECT_EQ(r.caption(1), QStringLiteral("Kategorie"));
    EXPECT_EQ(r.caption(8), QStringLiteral("Notiz"));
    EXPECT_EQ(dir.read(QStringLiteral("allg_menue.alm")), r.bytes());
}
