// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/record_file.h"
#include "printing/printer_settings_store.h"
#include "printing_test_support.h"

#include <gtest/gtest.h>

using namespace kz::printing;
using kz::datafiles::PrinterSettingsRecord;

namespace {

class PrinterSettingsStore : public kz::test::PrintingTest
{
protected:
    // Valid entries in the order of the fields: font size 9, line width 2, lines per page 40, line
    // spacing 3, left margin -15. The cases below spoil one of them by its index.
    static PrinterBlockTexts texts()
    {
        return {{QStringLiteral("9"), QStringLiteral("2"), QStringLiteral("40"), QStringLiteral("3"),
                 QStringLiteral("-15")},
                QStringLiteral("Verdana")};
    }
    // A missing file reads as "-", so it differs from any stored record instead of failing the
    // read.
    QByteArray file() const { return kz::recordfile::readBytes(kz::datafiles::printerSettingsPath()).value_or("-"); }
};

// Stores one good block, then shows that a bad entry leaves both the record and the file as they
// were.
TEST_F(PrinterSettingsStore, TheBlockIsStoredWholeOrNotAtAll)
{
    PrinterSettingsRecord record;
    record.setDefaults();
    ASSERT_TRUE(storePrinterBlock(record, 4, texts()).ok());
    // Decoded from the file and not taken from `record`, so the write itself is checked.
    const auto block = kz::recordFromBytes<PrinterSettingsRecord>(file()).block(4);
    EXPECT_EQ(block.fontSize(), 9);
    EXPECT_EQ(block.linesPerPage(), 40);
    EXPECT_EQ(block.lineSpacing(), 3);
    EXPECT_EQ(block.leftMargin(), -15);
    EXPECT_EQ(block.fontName(), QStringLiteral("Verdana"));

    const QByteArray stored = file();
    const PrinterSettingsRecord before = record;
    // `field` is an index into the numbers. The font case puts the valid "9" back into field 0, so
    // the font name is its single fault.
    const struct
    {
        int field;
        const char *typed;
        const char *font;
        PrinterStoreResult::Status status;
        const char *told;
    } cases[] = {
        {1, "", "Verdana", PrinterStoreResult::Status::NotWhole, ">Linienstärke<"},
        {4, "2,5", "Verdana", PrinterStoreResult::Status::NotWhole, ">Linker Rand<"},
        {0, "9", "Schrift\u4e2d", PrinterStoreResult::Status::FontRefused, "Schriftart"},
    };
    for (const auto &c : cases) {
        PrinterBlockTexts t = texts();
        t.numbers[std::size_t(c.field)] = QString::fromUtf8(c.typed);
        t.fontName = QString::fromUtf8(c.font);
        const PrinterStoreResult r = storePrinterBlock(record, 2, t);
        EXPECT_EQ(r.status, c.status) << c.typed;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.told))) << r.message.toStdString();
        // With "2,5" in field 4 the four numbers before it are valid, and still none of them may
        // have been taken over.
        EXPECT_EQ(record, before);
        EXPECT_EQ(file(), stored);
    }
    EXPECT_TRUE(storePrinterBlock(record, 8, texts()).ok()); // no such block: nothing to store
    EXPECT_EQ(file(), stored);
}

// The new values stay in the record although nothing reached the disk, so the entries are not lost
// and can be stored again.
TEST_F(PrinterSettingsStore, AFailedWriteKeepsTheValuesInMemory)
{
    PrinterSettingsRecord record;
    // Each write fails here, whatever its path.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    const PrinterStoreResult r = storePrinterBlock(record, 0, texts());
    kz::recordfile::setWriteFaultHook(nullptr);
    EXPECT_EQ(r.status, PrinterStoreResult::Status::WriteFailed);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(record.block(0).linesPerPage(), 40);
    EXPECT_FALSE(kz::recordfile::exists(kz::datafiles::printerSettingsPath()));
}

} // namespace
