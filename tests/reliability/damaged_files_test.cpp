// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged files in the data folder: a file far larger than its kind can be
// is refused with a German message and left as it is, never read whole; a
// damaged settings record is kept as "<file>.defekt" before its defaults are
// written, and the user is told so once.
#include "captions/display_settings.h"
#include "companions/allg/popup_program.h"
#include "companions/term/reminder_program.h"
#include "datafiles/book_files.h"
#include "datafiles/colour_record.h"
#include "datafiles/file_helpers.h"
#include "datafiles/options_record.h"
#include "household/appointment_logic.h"
#include "household/cost_logic.h"
#include "household/windows/household_commands.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/record_file.h"
#include "platform/styles.h"
#include "printing/print_layout.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace df = kz::datafiles;
namespace rf = kz::recordfile;

namespace {

// The fixture points the shared file helpers and both companion programs at one temporary folder
// and collects the message boxes in a ScriptedDialogs. A test puts a bad file there, calls a
// reader or a save, and then looks at the messages and at what is left on the disk.
class DamagedFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        df::resetFileHelpers();
        df::fileHelpers().DataFolder = dir.path();
        kz::term::setProgramFolder(dir.path());
        kz::allg::setProgramFolder(dir.path());
        // Set again after the two setProgramFolder calls, so the data folder is this one whatever
        // they did to the shared helpers.
        df::fileHelpers().DataFolder = dir.path();
    }
    void TearDown() override { df::resetFileHelpers(); }

    // A sparse file of `size` bytes: nothing of it is on the disk.
    void sparse(const QString &name, qint64 size)
    {
        QFile f(dir.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size));
    }
    // Counts message texts, not occurrences: a text that holds the part twice still counts as one.
    int messagesWith(const QString &part) const
    {
        int n = 0;
        for (const QString &text : dialogs.messageTexts())
            n += text.contains(part) ? 1 : 0;
        return n;
    }

    kz::test::TempFolder dir;
    kz::ui::ScriptedDialogs dialogs;
};

TEST_F(DamagedFilesTest, AHugeFileIsRefusedWithAMessageAndKept)
{
    // 1024 * 1024 * 1024 is 1,073,741,824, the number the expected message spells with German
    // thousands dots. A change here needs the same change in that text.
    constexpr qint64 kHuge = 1024LL * 1024 * 1024;
    // A reader that returns its message hands it on here. One that returns an empty string must
    // have shown it in a dialog instead. Termin.trm stands here twice, once for reading and once
    // for saving.
    const struct
    {
        const char *file;
        std::function<QString()> read; // the message the reader gives, where it gives one
    } cases[] = {
        {"Haus.Seg",
         [] {
             // Makes Haus.Seg the active book, so that counting its records meets the sparse file.
             df::setActiveBook(QStringLiteral("Haus"), QStringLiteral(".Seg"));
             return df::CountBookRecords().error;
         }},
        {"Termin.trm",
         [] {
             kz::household::Termin_lesen();
             return QString();
         }},
        {"Styledat.txt",
         [this] {
             EXPECT_EQ(kz::styles::readStyleFile(dir.file(QStringLiteral("Styledat.txt"))).state,
                       kz::styles::StyleFileState::Unreadable);
             return QString();
         }},
        {"farb.txt",
         [this] {
             (void)kz::styles::readCustomColours(dir.path());
             return QString();
         }},
        {"Termin.trm",
         [] {
             const rf::WriteResult r = kz::household::saveAppointment(df::AppointmentRecord());
             EXPECT_FALSE(r.ok);
             return r.error;
         }},
        {"Allgemeine Kosten.kst",
         [] {
             const rf::WriteResult r = kz::household::changeCost(1, df::GeneralCostRecord());
             EXPECT_FALSE(r.ok);
             return r.error;
         }},
        {"Energierechner.enr",
         [this] {
             // Appending need not look at the old content, so this shows that the size is checked
             // on that path too. The size comparison after the call fails if the 224 bytes were
             // added.
             const rf::WriteResult r = rf::append(dir.file(QStringLiteral("Energierechner.enr")), 224,
                                                  QByteArray(224, 'x'));
             EXPECT_FALSE(r.ok);
             return r.error;
         }},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.file);
        SCOPED_TRACE(c.file);
        // The dialogs object lives for the whole test, so without this the messages of earlier
        // cases would be counted again.
        dialogs.messages.clear();
        sparse(name, kHuge);
        const QString returned = c.read();
        const QString expected = QStringLiteral("Die Datei \"%1\" ist mit 1.073.741.824 Bytes größer").arg(name);
        // Exactly one report is wanted, by either route. A reader that shows the message and also
        // returns it gives 1 + 1 = 2 and fails, and a silent one gives 0 and fails as well.
        EXPECT_EQ(messagesWith(expected) + (returned.contains(expected) ? 1 : 0), 1);
        EXPECT_EQ(QFileInfo(dir.file(name)).size(), kHuge);
        // The next case must not meet this file, and Termin.trm is made a second time further down
        // the table.
        QFile::remove(dir.file(name));
    }
}

TEST_F(DamagedFilesTest, ADamagedSettingsRecordIsKeptBesideItsDefaults)
{
    // Eleven bytes, fewer than the smallest record size in the table (100), so for each reader the
    // file is a record cut short.
    const QByteArray damaged("beschaedigt");
    const struct
    {
        const char *file;
        int recordSize;
        std::function<void()> read;
    } cases[] = {
        {"Kolvanderig.Kfg", 1248, [] { df::opt_lesen(); }},
        {"Daten.cfg", 240, [] { kz::term::Text_lesen(); }},
        {"Farb_Schrift.cfg", 100, [] { kz::term::Cfg_lesen(); }},
        {"option.cfg", 656, [] { kz::allg::opt_lesen(); }},
        {"farben.frb", 1976,
         [] {
             df::TFarbRec colours;
             df::farben_lesen(colours);
         }},
        {"Strom.Ksd", 1184, [] { kz::printing::readBookLayout(QStringLiteral("Strom")); }},
        {"Allgemein_druck.ald", 1180, [] { kz::printing::readCostLayout(); }},
        {"Strom.dsp", 3350, [] { kz::captions::readDisplaySettings(QStringLiteral("Strom")); }},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.file);
        SCOPED_TRACE(c.file);
        dialogs.messages.clear();
        dir.write(name, damaged);
        c.read();
        // The second read meets the defaults the first one wrote. It must neither set them aside
        // nor tell the user again, which is why the checks below run only after both reads.
        c.read();
        // Had the second read kept the defaults as a damaged file too, this copy would no longer
        // hold the eleven bytes.
        EXPECT_EQ(dir.read(name + QStringLiteral(".defekt")), damaged);
        // The listed size is a lower bound, so a file that is longer than its record passes.
        EXPECT_GE(dir.read(name).size(), c.recordSize);
        EXPECT_EQ(messagesWith(QStringLiteral("\"%1.defekt\" aufbewahrt").arg(name)), 1);
    }
}

} // namespace
