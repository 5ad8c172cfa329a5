// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_dialogs.h"
#include "platform/record_file.h"
#include "printing/print_layout.h"
#include "printing_test_support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kz::printing;
using kz::test::le32;

namespace {

// A stored layout written byte by byte: row 1 "Monat" at data offset -5 and
// heading offset 81, row 11 "Jahr", orientation 1.
QByteArray storedLayout(int size = 1184)
{
    // Filled with zeros, so each row not written below reads as an empty text or the number 0.
    QByteArray b(size, '\0');
    // The literal is split because "\x011" would be read as one hex escape. The first byte is the
    // text's length, the second its only character.
    b.replace(0, 2, QByteArray("\x01" "1", 2));
    b.replace(48, 4, le32(-5));
    b.replace(112, 6, QByteArray("\x05Monat"));
    // A label takes 31 bytes, one for the length and 30 for characters. Row 11 therefore starts at
    // 112 + 310 = 422.
    b.replace(112 + 31 * 10, 5, QByteArray("\x04Jahr"));
    b.replace(608, 4, le32(81));
    // The orientation fills bytes 1172 to 1175, so it is written only if the size reaches that
    // far.
    if (size >= 1176)
        b.replace(1172, 4, le32(1));
    return b;
}

class PrintLayoutTest : public kz::test::PrintingTest
{
protected:
    // Joined without a separator, so dir.path() has to end with one.
    QString path(const QString &name) const { return dir.path() + name; }
    void store(const QString &name, const QByteArray &bytes) const
    {
        // A failed ASSERT leaves only this helper, not the calling test. The macro also requires
        // the function to return void.
        ASSERT_TRUE(kz::recordfile::writeBytes(path(name), bytes));
    }
    // A file that cannot be read gives "-", which equals no stored layout, so a missing file
    // cannot pass a comparison by chance.
    QByteArray bytesOf(const QString &name) const { return kz::recordfile::readBytes(path(name)).value_or("-"); }

    kz::ui::ScriptedDialogs dialogs;
};

TEST_F(PrintLayoutTest, ReadTakesTheStoredBytes)
{
    store(QStringLiteral("Strom.Ksd"), storedLayout());
    const auto result = readBookLayout(QStringLiteral("Strom"));
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    // The result carries only status and message. The layout itself lands in the shared
    // layoutState().
    const PrintLayoutRecord &l = layoutState().BookLayout;
    EXPECT_EQ(l.fieldLabel(1), QStringLiteral("Monat"));
    EXPECT_EQ(l.dataOffset(1), -5);
    EXPECT_EQ(l.headerOffset(1), 81);
    EXPECT_EQ(l.fieldLabel(11), QStringLiteral("Jahr"));
    EXPECT_EQ(l.orientation(), 1);
    EXPECT_EQ(l.rowNumber(1), QStringLiteral("1"));
    // A whole file is not rewritten by reading it.
    EXPECT_EQ(bytesOf(QStringLiteral("Strom.Ksd")), storedLayout());
}

TEST_F(PrintLayoutTest, SaveWritesTheRecordWhole)
{
    // Sets the same values that storedLayout() writes by hand, so the saved file can be compared
    // byte for byte.
    PrintLayoutRecord &l = layoutState().BookLayout;
    l.setRowNumber(1, QStringLiteral("1"));
    l.setDataOffset(1, -5);
    l.setFieldLabel(1, QStringLiteral("Monat"));
    l.setFieldLabel(11, QStringLiteral("Jahr"));
    l.setHeaderOffset(1, 81);
    l.setOrientation(1);
    ASSERT_TRUE(saveBookLayout(QStringLiteral("Heizöl")).ok());
    EXPECT_EQ(bytesOf(QStringLiteral("Heizöl.Ksd")), storedLayout());

    // The cost layout file is the same record cut after the orientation.
    layoutState().CostLayout = l;
    ASSERT_TRUE(saveCostLayout().ok());
    EXPECT_EQ(bytesOf(QStringLiteral("Allgemein_druck.ald")), storedLayout(1180));
}

TEST_F(PrintLayoutTest, LabelsAreCutToThirtyCharacters)
{
    PrintLayoutRecord &l = layoutState().BookLayout;
    l.setFieldLabel(2, QString(40, u'x'));
    ASSERT_TRUE(saveBookLayout(QStringLiteral("Gas")).ok());
    const QByteArray b = bytesOf(QStringLiteral("Gas.Ksd"));
    // Row 2 starts at 112 + 31 = 143, and its length byte must give the cut length, 30 rather than
    // 40.
    EXPECT_EQ(quint8(b[112 + 31]), 30);
    EXPECT_EQ(b.mid(112 + 31 + 1, 30), QByteArray(30, 'x'));
    // Byte 174 is the length byte of row 3. It must stay 0, or the long label would have run into
    // the next row.
    EXPECT_EQ(b[112 + 62], '\0');
}

TEST_F(PrintLayoutTest, AMissingFileIsCreatedWithItsResetLayout)
{
    // Not the layout of another medium read before: the file's own defaults,
    // labelled from the medium's captions, portrait.
    store(QStringLiteral("Strom.Ksd"), storedLayout());
    // Fills the memory with another medium's layout first, so that anything carried over into the
    // created file would show.
    ASSERT_TRUE(readBookLayout(QStringLiteral("Strom")).ok());
    const struct
    {
        const char *word;
        const char *file;
        const char *row1;
        const char *row3;
        int header2;
        int data2;
    } cases[] = {
        {"Gas", "Gas.Ksd", "Monat", "Zähler", 81, 77},
        {"Abwasser", "Abwasser.Ksd", "€/m³ Schmutzwasser", "€/m² Niederschlagsfläche", 88, 92},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        const auto created = readBookLayout(QString::fromUtf8(c.word));
        EXPECT_EQ(created.status, LayoutFileResult::Status::Created);
        const QByteArray b = bytesOf(QString::fromUtf8(c.file));
        PrintLayoutRecord stored;
        // The checks go through a separate record loaded from the file, so they test what was
        // written and not what is in memory.
        stored.assign(b);
        EXPECT_EQ(stored.fieldLabel(1), QString::fromUtf8(c.row1));
        EXPECT_EQ(stored.fieldLabel(3), QString::fromUtf8(c.row3));
        EXPECT_EQ(stored.headerOffset(2), c.header2);
        EXPECT_EQ(stored.dataOffset(2), c.data2);
        EXPECT_EQ(stored.orientation(), 0);
        EXPECT_EQ(stored.rowNumber(10), QStringLiteral("10"));
        // The memory must hold the same bytes as the new file.
        EXPECT_EQ(layoutState().BookLayout.bytes(), b);
    }

    // Clears what the book layouts left behind before the cost layout is created from its own
    // defaults.
    resetLayoutState();
    ASSERT_TRUE(readCostLayout().ok());
    const QByteArray costs = bytesOf(QStringLiteral("Allgemein_druck.ald"));
    // Fatal, since the slices below make sense only for a file of the full size.
    ASSERT_EQ(costs.size(), 1180);
    EXPECT_EQ(costs.mid(112, 9), QByteArray("\x08Zeitraum"));
    EXPECT_EQ(costs.mid(608, 4), le32(2));
    EXPECT_EQ(costs.mid(48, 4), le32(5));
}

TEST_F(PrintLayoutTest, AShortFileReadsZeroAndBecomesWhole)
{
    // A value the file cannot supply: the orientation lies at 1172 and the file ends at 700.
    // Reading 0 afterwards proves that missing bytes are zeroed and not left as they were in
    // memory.
    layoutState().BookLayout.setOrientation(7);
    // The first 700 bytes still include the labels of rows 1 and 11 and the first heading offset,
    // so these survive the cut.
    store(QStringLiteral("Pellet.Ksd"), storedLayout().left(700));
    ASSERT_TRUE(readBookLayout(QStringLiteral("Pellet")).ok());
    EXPECT_EQ(layoutState().BookLayout.orientation(), 0);
    EXPECT_EQ(layoutState().BookLayout.fieldLabel(1), QStringLiteral("Monat"));
    QByteArray whole = storedLayout();
    // Of the bytes beyond 700 only the orientation was not zero, so this one change gives the
    // expected repaired file.
    whole.replace(1172, 4, le32(0));
    EXPECT_EQ(bytesOf(QStringLiteral("Pellet.Ksd")), whole);
    // The short original is kept beside it under ".defekt".
    EXPECT_EQ(bytesOf(QStringLiteral("Pellet.Ksd.defekt")), storedLayout().left(700));
}

TEST_F(PrintLayoutTest, ALongerCostFileIsReadFromItsStartAndSavedAtItsSize)
{
    store(QStringLiteral("Allgemein_druck.ald"), storedLayout(1184));
    ASSERT_TRUE(readCostLayout().ok());
    EXPECT_EQ(layoutState().CostLayout.orientation(), 1);
    ASSERT_TRUE(saveCostLayout().ok());
    EXPECT_EQ(bytesOf(QStringLiteral("Allgemein_druck.ald")), storedLayout(1180));
}

TEST_F(PrintLayoutTest, FailuresAreToldAndKeepTheFile)
{
    store(QStringLiteral("Strom.Ksd"), storedLayout());
    // Exists only in memory, as row 3 of the stored file is empty. If the failed read touched the
    // record, this label would be gone.
    layoutState().BookLayout.setFieldLabel(3, QStringLiteral("Preis"));

    kz::recordfile::setReadFaultHook([](const QString &p) { return p.endsWith(QStringLiteral(".Ksd")); });
    const auto unreadable = readBookLayout(QStringLiteral("Strom"));
    // Must be cleared before bytesOf() is used, because that reads through the same functions and
    // would fail too.
    kz::recordfile::setReadFaultHook(nullptr);
    EXPECT_FALSE(unreadable.ok());
    EXPECT_TRUE(unreadable.message.contains(QStringLiteral("Strom.Ksd")));
    // Neither the memory nor the file took anything: no create fallback.
    EXPECT_EQ(layoutState().BookLayout.fieldLabel(3), QStringLiteral("Preis"));
    EXPECT_EQ(bytesOf(QStringLiteral("Strom.Ksd")), storedLayout());

    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    // All four calls run while the list is built, with the write fault in force. readCostLayout()
    // fails as well, because its file is missing and cannot be created.
    for (const auto &result : {saveBookLayout(QStringLiteral("Strom")), createBookLayout(QStringLiteral("Strom")),
                               saveCostLayout(), readCostLayout()}) {
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.message.isEmpty());
    }
    kz::recordfile::setWriteFaultHook(nullptr);
    EXPECT_EQ(bytesOf(QStringLiteral("Strom.Ksd")), storedLayout());
    // A failed save must not leave even an empty file behind.
    EXPECT_FALSE(kz::recordfile::exists(path(QStringLiteral("Allgemein_druck.ald"))));
}

TEST_F(PrintLayoutTest, LayoutFilesAreNamedFromTheMediumTable)
{
    const struct
    {
        const char *medium;
        int waterMode;
        const char *word;
    } cases[] = {
        {"Strom", 1, "Strom"},     {"Heizöl", 1, "Heizöl"},    {"Photovoltaik", 1, "Photovoltaik"},
        {"Wasser", 1, "Wasser"},   {"Wasser", 2, "Abwasser"},  {"Wasser", 3, "Gemischt"},
        {"Wasser", 0, ""},         {"Abwasser", 1, ""},        {"../Strom", 1, ""},
    };
    // For "Wasser" the mode chooses the word, and mode 0 gives none. A name outside the table,
    // such as "../Strom", also gives an empty word, so input text never becomes part of a path
    // unchecked by the table.
    for (const auto &c : cases)
        EXPECT_EQ(layoutWord(QString::fromUtf8(c.medium), c.waterMode), QString::fromUtf8(c.word)) << c.medium;
    EXPECT_EQ(bookLayoutPath(QStringLiteral("Gemischt")), path(QStringLiteral("Gemischt.Ksd")));
    // An empty word gives an empty path, not a file called just ".Ksd".
    EXPECT_TRUE(bookLayoutPath(QString()).isEmpty());
}

TEST_F(PrintLayoutTest, TheCreateRoutineNumbersTheRows)
{
    ASSERT_TRUE(createBookLayout(QStringLiteral("Strom")).ok());
    const QByteArray b = bytesOf(QStringLiteral("Strom.Ksd"));
    // Row numbers take 3 bytes each: length, then up to two characters. The explicit size 6 is
    // needed because the literal contains zero bytes.
    EXPECT_EQ(b.left(6), QByteArray("\x01" "1\0\x01" "2\0", 6));
    // Row 10 starts at 9 * 3 = 27 and uses both characters.
    EXPECT_EQ(b.mid(27, 3), QByteArray("\x02" "10"));
    // Row 11 has no number, although it can carry a label.
    EXPECT_EQ(b.mid(30, 3), QByteArray(3, '\0'));
}

} // namespace
