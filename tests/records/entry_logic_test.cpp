// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/entry_logic.h"

#include "platform/german_format.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace kz::records {
namespace {

// Exercises the record logic without any window: writing to a book file, turning typed text into
// numbers and months, finding a record's place in the book, the questions before a save, and the
// text a number is shown with. Only this first test touches the disk, through a temporary folder;
// the others hand in values or lists and compare the results. The helper month builds a record
// with name and year, and reading extends it with a meter value, a medium and a switched-off
// initial reading. The German texts are compared in full, so a change of wording in the logic
// shows up here.
TEST(BookWrites, ABookNotInThisLayoutRefusesChangesAndDeletes)
{
    kz::test::TempFolder folder;
    BookRecord first;
    first.setMonthName(QStringLiteral("Januar"));
    first.setYear(2024);
    // Two whole records plus three stray bytes, so the length is no multiple of the record size
    // although both records are intact.
    const QByteArray book = first.bytes() + first.bytes() + QByteArray("cut", 3);
    folder.write(QStringLiteral("Haus.Seg"), book);
    const QString path = folder.file(QStringLiteral("Haus.Seg"));
    RecordBuild changed;
    changed.ok = true;
    changed.record = first;
    changed.record.setComment(QStringLiteral("neu"));
    // The refusal must hold for both values of moves, even though record 1 exists and matches the
    // record passed in as the old one.
    for (const bool moves : {false, true}) {
        changed.moves = moves;
        const BookWrite w = writeChangedRecord(path, 1, first, changed);
        EXPECT_FALSE(w.ok);
        EXPECT_TRUE(w.error.contains(QStringLiteral("\"Haus.Seg\" hat nicht das Format"))) << w.error.toStdString();
    }
    EXPECT_FALSE(deleteRecord(path, 0, first).ok);
    // After two refused changes and one refused delete the file must be the same byte for byte,
    // stray bytes included.
    EXPECT_EQ(folder.read(QStringLiteral("Haus.Seg")), book);
}

TEST(EntryConversion, NumbersWholeNumbersAndMonths)
{
    // Dots group thousands and the comma starts the decimals, so 1.234,5 reads as 1234.5. Empty
    // text counts as 0, while text that is only partly a number yields no value.
    const struct
    {
        const char *text;
        std::optional<double> number;
    } numbers[] = {
        {"1.234,5", 1234.5},
        {" 12 ", 12.0},
        {"", 0.0},
        {"-0,25", -0.25},
        {"12a", std::nullopt},
        // Unfinished or mistyped numbers are refused, never taken as 0 or 123.
        {",", std::nullopt},
        {"-", std::nullopt},
        {"-,", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1,2.3", std::nullopt},
        // Twelve places before the comma fit a field, thirteen do not.
        {"999.999.999.999,99", 999999999999.99},
        {"1.000.000.000.000", std::nullopt},
        {"-1000000000000", std::nullopt},
        {"1E13", std::nullopt},
    };
    // The error string is new for each case, so a text left by an earlier refusal cannot hide a
    // missing one. It must be empty exactly when a number came back.
    for (const auto &c : numbers) {
        QString error;
        EXPECT_EQ(convertNumber(QString::fromUtf8(c.text), &error), c.number) << c.text;
        EXPECT_EQ(error.isEmpty(), c.number.has_value()) << c.text;
    }
    QString error;
    EXPECT_EQ(convertNumber(QStringLiteral("x1"), &error), std::nullopt);
    EXPECT_EQ(error, QStringLiteral("'x1' ist kein gültiger Gleitkommawert."));

    EXPECT_EQ(convertInitialReading(QStringLiteral("-1")), -1);
    // Blanks are dropped inside the number as well as around it.
    EXPECT_EQ(convertInitialReading(QStringLiteral(" 4 711")), 4711);
    // Switched on and left empty, the initial reading does not convert.
    EXPECT_EQ(convertInitialReading(QString(), &error), std::nullopt);
    // The string still held the refusal of x1, so this also shows that a later failure replaces
    // the old text.
    EXPECT_EQ(error, QStringLiteral("'' ist kein gültiger Integerwert."));
    // The value lies above 2147483647, the largest signed 32-bit number, and must be refused
    // instead of wrapping round.
    EXPECT_EQ(convertWhole(QStringLiteral("3000000000")), std::nullopt);

    // Case and outer blanks are ignored and the result is the month's own spelling, but a missing
    // umlaut is not forgiven.
    EXPECT_EQ(monthNameFromText(QStringLiteral("märz")), QStringLiteral("März"));
    EXPECT_EQ(monthNameFromText(QStringLiteral(" DEZEMBER ")), QStringLiteral("Dezember"));
    EXPECT_EQ(monthNameFromText(QStringLiteral("Marz")), std::nullopt);
    EXPECT_EQ(monthNameFromText(QString()), std::nullopt);
}

BookRecord month(const char *name, int year)
{
    BookRecord r;
    r.setMonthName(QString::fromUtf8(name));
    r.setYear(year);
    return r;
}

TEST(MonthOrder, ARecordGoesBehindItsOwnMonth)
{
    const QList<BookRecord> book = {month("November", 2023), month("Januar", 2024), month("Februar", 2024)};
    // The result is an index to insert at: December 2023 belongs between records 0 and 1, so it
    // gets 1. An equal month is passed over, so a second January 2024 gets 2.
    EXPECT_EQ(monthOrderPosition(book, month("Dezember", 2023)), 1);
    EXPECT_EQ(monthOrderPosition(book, month("Januar", 2024)), 2);
    EXPECT_EQ(monthOrderPosition(book, month("Mai", 2022)), 0);
    EXPECT_EQ(monthOrderPosition(book, month("März", 2024)), 3);
    EXPECT_EQ(monthOrderPosition({}, month("März", 2024)), 0);
}

// The initial reading of -1 means switched off. The lower-reading question depends on it, so a
// test of a new meter has to override it.
BookRecord reading(const char *name, int year, double value, const char *medium = "Strom")
{
    BookRecord r = month(name, year);
    r.setReading(value);
    r.setInitialReading(-1);
    r.setMedium(QString::fromUtf8(medium));
    return r;
}

TEST(EntryQuestions, ADuplicateMonthAndALowerReadingAreAskedAbout)
{
    const QString duplicate = QStringLiteral("Für Februar 2024 ist schon ein Datensatz vorhanden. Trotzdem speichern?");
    const auto lower = [](const char *now, const char *before) {
        return QStringLiteral("Der Zählerstand %1 ist kleiner als der vorige Zählerstand %2.\nTrotzdem speichern?")
            .arg(QString::fromUtf8(now), QString::fromUtf8(before));
    };
    const QList<BookRecord> book = {reading("Dezember", 2023, 100), reading("Januar", 2024, 200),
                                    reading("Februar", 2024, 300), reading("Januar", 2024, 900, "Wasser")};
    BookRecord newMeter = reading("März", 2024, 10);
    newMeter.setInitialReading(0);
    // Water in February with 5 is measured against water in January with 900. The electricity
    // record of February must cause neither a duplicate question nor a comparison with 300.
    BookRecord otherMedium = reading("Februar", 2024, 5, "Wasser");
    // The order of the questions counts: duplicate first, then lower reading. A second January
    // 2024 with 150 goes behind the existing January, so it is compared with 200 and not with
    // December's 100.
    const struct
    {
        const char *caseName;
        BookRecord record;
        QStringList questions;
    } cases[] = {
        {"next month, higher reading", reading("März", 2024, 310), {}},
        {"same reading as before", reading("März", 2024, 300), {}},
        {"month already there", reading("Februar", 2024, 350), {duplicate}},
        {"lower than the month before", reading("März", 2024, 250), {lower("250,00", "300,00")}},
        {"between two months, lower than the one before its place",
         reading("Januar", 2024, 150),
         {QStringLiteral("Für Januar 2024 ist schon ein Datensatz vorhanden. Trotzdem speichern?"),
          lower("150,00", "200,00")}},
        {"a new meter starts low", newMeter, {}},
        {"only the same medium's months count", otherMedium, {lower("5,00", "900,00")}},
        {"first month of the book", reading("November", 2023, 1), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(unusualEntryQuestions(c.record, book), c.questions) << c.caseName;
    // An empty book has no earlier month to compare with, so even a reading of 0 raises no
    // question.
    EXPECT_TRUE(unusualEntryQuestions(reading("Januar", 2024, 0), {}).isEmpty());
}

TEST(ChangeTexts, ARecordIsShownWithTheFieldPlaces)
{
    // The last argument sets the decimals in these calls: 0.28765 becomes 0,2877 with 4 and 0,29
    // with 2.
    EXPECT_EQ(shownNumberText(0.28765, 4, 4), QStringLiteral("0,2877"));
    EXPECT_EQ(shownNumberText(0.28765, 4, 2), QStringLiteral("0,29"));
    EXPECT_EQ(shownNumberText(10.12345, -1, 5), QStringLiteral("10,12345"));
    // Zero is shown as empty text, not as 0,00.
    EXPECT_EQ(shownNumberText(0, 2, 2), QString());
}

} // namespace
} // namespace kz::records
