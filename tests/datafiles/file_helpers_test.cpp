// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

using namespace kz::datafiles;

// Checks the shared file helpers: how an active book yields its medium, supplier extension and
// paths, which names may become paths, how dates are read, how texts are scrambled and how pick
// lists refuse repeats. The path tests work through the one settings object that fileHelpers()
// returns, so they reset it and set DataFolder before asking for a path. The pick list test runs
// the free functions and PickListCollector on the same kinds of text, because both have to accept
// and refuse alike.
TEST(MediumTable, ActiveBookTakesMediumFromTheTable)
{
    resetFileHelpers();
    fileHelpers().DataFolder = QStringLiteral("/daten/");
    setActiveBook(QStringLiteral("Haus"), QStringLiteral(".seg"));
    // The extension keeps the spelling it was passed in, so the path below matches the file on
    // disk, while the medium is still found for the small letter.
    EXPECT_EQ(fileHelpers().ActiveBookExtension, QStringLiteral(".seg"));
    EXPECT_EQ(fileHelpers().ActiveMedium, QStringLiteral("Strom"));
    EXPECT_EQ(fileHelpers().SupplierDataExtension, QStringLiteral(".Sts"));
    EXPECT_EQ(activeBookPath(), QStringLiteral("/daten/Haus.seg"));
    EXPECT_EQ(activeBookCompanion(QStringLiteral(".Stm")), QStringLiteral("/daten/Haus.Stm"));
}

// A refused name gives an empty path, not a cleaned-up one. Two dots alone do not decide it:
// "..Seg" is an ordinary file name and passes, while ".." and "../escape/M.Ese" are refused.
TEST(FileHelpers, DataPathsNeverLeaveTheDataFolder)
{
    resetFileHelpers();
    fileHelpers().DataFolder = QStringLiteral("/daten/");
    const struct
    {
        const char *name;
        const char *path;
    } cases[] = {
        {"Haus.Seg", "/daten/Haus.Seg"},
        {"..Seg", "/daten/..Seg"},
        {"../escape/M.Ese", ""},
        {"..\\M.Ese", ""},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"/etc/passwd", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dataPath(QString::fromUtf8(c.name)), QString::fromUtf8(c.path)) << c.name;
    // This case stands outside the table because fromUtf8 on a char pointer stops at the zero
    // character and would test "Ha" instead. QStringLiteral keeps all five characters.
    EXPECT_EQ(dataPath(QStringLiteral("Ha\0us")), QString());
    EXPECT_EQ(dataPath(QStringLiteral("Hintergrund"), QStringLiteral("wand.bmp")),
              QStringLiteral("/daten/Hintergrund/wand.bmp"));
    EXPECT_EQ(dataPath(QStringLiteral("Hintergrund"), QStringLiteral("../wand.bmp")), QString());
    EXPECT_EQ(mediumFilePath(QStringLiteral("Gas"), QStringLiteral(".Ese")), QStringLiteral("/daten/Gas.Ese"));
    EXPECT_EQ(mediumFilePath(QStringLiteral("../escape/M"), QStringLiteral(".Ese")), QString());
    // "Haus" would do as a file name; it is refused because it names no medium.
    EXPECT_EQ(mediumFilePath(QStringLiteral("Haus"), QStringLiteral(".Ese")), QString());
    // A name that climbs out makes no book path either.
    setActiveBook(QStringLiteral("../Haus"), QStringLiteral(".Seg"));
    // setActiveBook reports nothing about the bad name, so a caller learns of it from the empty
    // path.
    EXPECT_EQ(activeBookPath(), QString());
    EXPECT_EQ(activeBookCompanion(QStringLiteral(".Stm")), QString());
    resetFileHelpers();
    EXPECT_EQ(dataPath(QStringLiteral("Haus.Seg")), QString()) << "no data folder, no path";
}

// The mask is wider than the medium table: ".Xeg" passes here although mediumForExtension finds no
// medium for it. A match therefore does not prove that a medium exists.
TEST(MediumTable, BookMaskMatchesAnyLetterBeforeEg)
{
    EXPECT_TRUE(matchesBookMask(QStringLiteral("Haus.Seg")));
    EXPECT_TRUE(matchesBookMask(QStringLiteral("Haus.seg")));
    EXPECT_TRUE(matchesBookMask(QStringLiteral("Haus.Xeg")));
    EXPECT_FALSE(matchesBookMask(QStringLiteral("Haus.Pel")));
    EXPECT_FALSE(matchesBookMask(QStringLiteral("Haus.Stm")));
    EXPECT_FALSE(matchesBookMask(QStringLiteral("Seg")));
}

TEST(FileHelpers, TodayAndDateTexts)
{
    kz::clock::setToday(QDate(2026, 3, 7));
    TodayAsText();
    EXPECT_EQ(fileHelpers().TodayText, QStringLiteral("07.03.2026"));
    EXPECT_EQ(fileHelpers().TodayYear, 2026);
    EXPECT_EQ(fileHelpers().TodayMonth, 3);
    EXPECT_EQ(fileHelpers().TodayDay, 7);
    // The clock setting outlives this test, so the fixed day is taken back here.
    kz::clock::setToday(QDate());

    EXPECT_TRUE(IsValidDateText(QStringLiteral("28.02.2023")));
    EXPECT_TRUE(IsValidDateText(QStringLiteral("29.02.2024")));
    // The text has the right shape, but February has no 31st, so the check must consult the
    // calendar and not just the pattern.
    EXPECT_FALSE(IsValidDateText(QStringLiteral("31.02.2023")));
    EXPECT_FALSE(IsValidDateText(QStringLiteral("")));
    EXPECT_FALSE(IsValidDateText(QStringLiteral("heute")));
}

TEST(FileHelpers, DescramblerUndoesTheScramblerAndCutsAt70)
{
    // Null and empty QStrings compare equal, so this accepts either as the result.
    EXPECT_EQ(entschluesseln(QString()), QString());
    const QString plain = QStringLiteral("Allgemeine Kosten – Übersicht");
    EXPECT_NE(verschluesseln(plain), plain);
    EXPECT_EQ(entschluesseln(verschluesseln(plain)), plain);
    // The text above has 29 characters and comes back whole; 100 characters lose their last 30.
    EXPECT_EQ(entschluesseln(QString(100, u'x')).size(), 70);
}

// Known pairs written out by hand: a change of the shifts or the cycle
// fails here, as it would make every stored scrambled text unreadable.
TEST(FileHelpers, ScramblerKnownPairs)
{
    const struct
    {
        QString plain;
        // Each character moves up by 3, 7, 1, 5, 2, 6, 4 in turn: A+3 is D, B+7 is I, C+1 is D,
        // and the eighth letter H gets +3 again and becomes K.
        QString scrambled;
    } cases[] = {
        {QStringLiteral("ABCDEFGH"), QStringLiteral("DIDIGLKK")}, // the cycle starts again at the eighth
        {QStringLiteral("Kosten 2024"), QStringLiteral("Nvtygt$5739")},
        {QStringLiteral("Zähler"), QStringLiteral("]ëiqgx")}, // beyond ASCII as well
    };
    for (const auto &c : cases) {
        EXPECT_EQ(verschluesseln(c.plain), c.scrambled) << c.plain.toStdString();
        EXPECT_EQ(entschluesseln(c.scrambled), c.plain) << c.plain.toStdString();
    }
    // Descrambling subtracts the same shifts, also from text that was never scrambled: A-3 is ">",
    // B-7 is ";".
    EXPECT_EQ(entschluesseln(QStringLiteral("ABCDEFGH")), QStringLiteral(">;B?C@CE"));
}

TEST(FileHelpers, PickListThreshold)
{
    QStringList list;
    EXPECT_FALSE(addByThreshold(list, QString()));
    EXPECT_FALSE(addByThreshold(list, QStringLiteral(" ")));
    // A tab sorts before the blank, so it stays below the threshold just as the empty text does.
    EXPECT_FALSE(addByThreshold(list, QStringLiteral("\t")));
    EXPECT_TRUE(addByThreshold(list, QStringLiteral("  a"))); // longer than the blank it starts with
    EXPECT_TRUE(addByThreshold(list, QStringLiteral("Zähler")));
    EXPECT_FALSE(addByThreshold(list, QStringLiteral("Zähler")));
    EXPECT_TRUE(addByThreshold(list, QStringLiteral("zähler"))); // case-sensitive
    EXPECT_EQ(list, (QStringList{QStringLiteral("  a"), QStringLiteral("Zähler"), QStringLiteral("zähler")}));

    QStringList nonEmpty;
    // A single blank is enough here, unlike in addByThreshold; the two functions differ in this
    // case.
    EXPECT_TRUE(addNonEmpty(nonEmpty, QStringLiteral(" ")));
    EXPECT_FALSE(addNonEmpty(nonEmpty, QStringLiteral(" ")));
    EXPECT_FALSE(addNonEmpty(nonEmpty, QString()));

    // A collector over a whole file keeps the same order and exact matches,
    // and takes the texts a list held before as taken.
    QStringList filled{QStringLiteral("Zähler")};
    PickListCollector collector(filled);
    for (const QString &text : {QStringLiteral(" "), QStringLiteral("  a"), QStringLiteral("Zähler"),
                                QStringLiteral("zähler"), QStringLiteral("  a")})
        collector.addByThreshold(text);
    EXPECT_EQ(filled, (QStringList{QStringLiteral("Zähler"), QStringLiteral("  a"), QStringLiteral("zähler")}));
    // The collector refused this blank in the loop above. It is accepted now, so a refusal by the
    // threshold must not mark a text as taken.
    EXPECT_TRUE(collector.addNonEmpty(QStringLiteral(" ")));
    EXPECT_FALSE(collector.addNonEmpty(QStringLiteral(" ")));
}
