// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/csv_export.h"

#include "platform/record_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace kz::csv;
using namespace Qt::StringLiterals;

// Builds CSV bytes from rows, derives the file name and writes the file. Cells are trimmed and
// each one ends in a hash, the last included, so a row of three cells has three hashes. A
// character outside the code page makes csvBytes() return nothing, and exportCsv() turns that into
// a failed result with a message.
TEST(CsvExport, EveryCellTrimmedAndFollowedByAHashInWindows1252WithCrLf)
{
    const QList<QStringList> rows = {{u"  Nr.  "_s, u"Zählerstand"_s, u"Preis"_s},
                                     {u"   1"_s, u"100,00 m³"_s, u"0,30 € "_s}};
    // Rows as long as they are, or filled up to a minimum.
    EXPECT_EQ(*csvBytes(rows), QByteArray("Nr.#Z\xE4hlerstand#Preis#\r\n1#100,00 m\xB3#0,30 \x80#\r\n"));
    // Three cells filled up to 15 leave 12 empty ones, each of them just its hash.
    const QByteArray twelveMore(12, '#');
    EXPECT_EQ(*csvBytes(rows, 15), QByteArray("Nr.#Z\xE4hlerstand#Preis#") + twelveMore + "\r\n" +
                                       QByteArray("1#100,00 m\xB3#0,30 \x80#") + twelveMore + "\r\n");
    // A wider row writes every cell.
    EXPECT_EQ(*csvBytes({QStringList(17, u"x"_s)}, 15), QByteArray("x#").repeated(17) + "\r\n");
    // A character the code page cannot hold is not silently replaced.
    EXPECT_FALSE(csvBytes({QStringList{u"Ω"_s}}));
}

TEST(CsvExport, FileNameGetsCsvUnlessItEndsInItInAnyCase)
{
    // Only the end of the name counts, so "a.csv.txt" still gets the ending. A blank name gives an
    // empty one, not " .csv".
    const std::pair<QString, QString> cases[] = {
        {u"/tmp/strom"_s, u"/tmp/strom.csv"_s},       {u"/tmp/strom.csv"_s, u"/tmp/strom.csv"_s},
        {u"/tmp/strom.CSV"_s, u"/tmp/strom.CSV"_s},   {u"/tmp/strom.Csv"_s, u"/tmp/strom.Csv"_s},
        {u"/tmp/a.csv.txt"_s, u"/tmp/a.csv.txt.csv"_s}, {u" "_s, u""_s},
        {u""_s, u""_s},
    };
    for (const auto &[chosen, expected] : cases)
        EXPECT_EQ(csvFileName(chosen), expected) << chosen.toStdString();
}

TEST(CsvExport, AFailedOrRefusedWriteIsReportedAndLeavesNoFile)
{
    kz::test::TempFolder folder;
    const QString path = folder.file(u"strom.csv"_s);
    const QList<QStringList> rows = {QStringList{u"Nr."_s}};
    // The hook makes the write fail. It stays set until replaced, so it is cleared right after the
    // call; otherwise the last export here would fail as well.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    const CsvExportResult failed = exportCsv(path, rows, 15);
    kz::recordfile::setWriteFaultHook({});
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.message.contains(u"nicht exportiert"_s));
    EXPECT_FALSE(folder.exists(u"strom.csv"_s));

    // The hook is gone, so this failure comes from the Ω alone.
    const CsvExportResult refused = exportCsv(path, {QStringList{u"Ω"_s}});
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(u"nicht exportiert"_s));
    EXPECT_FALSE(folder.exists(u"strom.csv"_s));

    const CsvExportResult written = exportCsv(path, rows, 15);
    EXPECT_TRUE(written.ok);
    EXPECT_EQ(written.message, u" Die Daten wurden exportiert.  "_s);
    // One cell with its hash, then 14 empty cells up to the minimum of 15.
    EXPECT_EQ(folder.read(u"strom.csv"_s), QByteArray("Nr.#") + QByteArray(14, '#') + "\r\n");
}
