// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of save on a disk that takes no more bytes: once through the
// record files' flush fault, once on a real full filesystem (a small tmpfs,
// where the test may mount one). Each save tells the user the cause and
// leaves every file of the folder as it was.
#include "shell/main_window_fixture.h"

#include "companions/allg/popup_program.h"
#include "companions/term/reminder_program.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/book_files.h"
#include "datafiles/colour_record.h"
#include "datafiles/options_record.h"
#include "datafiles/supplier_data.h"
#include "household/appointment_logic.h"
#include "household/cost_logic.h"
#include "household/document_logic.h"
#include "printing/print_layout.h"
#include "records/entry_logic.h"
#include "shell/program_start.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>
#include <functional>
#include <map>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace df = kz::datafiles;
using namespace Qt::StringLiterals;

namespace {

// Both tests look for this one text, so a failed flush through the hook has to be reported with
// the same cause as a disk that is really full.
const QString kFull = u"Der Datenträger ist voll."_s;
const QString kFiller = u"Fueller.bin"_s;

// The index counts months from January 2020: 30 gives names[6], Juli, and 2020 + 2 = 2022. The
// folder's book holds indexes 0 to 23, up to December 2021, so month 30 is a new one behind its
// end.
df::BookRecord month(int index, const QString &comment)
{
    static const char *const names[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    df::BookRecord r;
    r.setMonthName(QString::fromUtf8(names[index % 12]));
    r.setYear(2020 + index / 12);
    r.setMedium(u"Strom"_s);
    r.setReading(100.0 * index);
    r.setInitialReading(-1);
    r.setComment(comment);
    return r;
}

df::GeneralCostRecord cost(const QString &description)
{
    df::GeneralCostRecord r;
    r.setDate(u"01.02.2024"_s);
    r.setCategory(u"Versicherung"_s);
    r.setDescription(description);
    r.setAmount(123.45);
    return r;
}

df::AppointmentRecord appointment(const QString &title)
{
    df::AppointmentRecord r;
    r.setDate(u"15.03.2024"_s);
    r.setTitle(title);
    r.setLeadDays(3);
    return r;
}

// The folder is filled with a red picture and the save under test stores a blue one under the same
// name, so an overwritten document would show in the hashes.
QImage picture(Qt::GlobalColor colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// One kind of save: what the user is told after it (empty when it said nothing).
struct Save
{
    // Goes into the test trace, so a failure names the save it belongs to.
    const char *what;
    std::function<QString()> run;
};

// Each test fills the folder with saves that work, then cuts off further writing by the hook or by
// a full disk, and then runs the list of saves against a snapshot of the folder. The running
// program and the mount belong to the fixture, and TearDown takes them away in a fixed order.
class FailedSaves : public kz::test::MainWindowTest
{
protected:
    void TearDown() override
    {
        // The hook is not tied to this fixture and would go on failing flushes in later tests. It
        // goes first, so that closing the program does not meet it either.
        kz::recordfile::setFlushFaultHook(nullptr);
        // The program is ended while its folder is still there, before the base class tears down
        // and before the disk is unmounted.
        program.reset();
        MainWindowTest::TearDown();
        // MNT_DETACH takes the mount out of the tree even when a file on it is still open, where a
        // plain unmount would be refused as busy.
        if (mounted)
            ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }

    // A tmpfs of its own on the data folder; false where mounting is not permitted.
    bool mountSmallDisk()
    {
        // This has to come before the folder is filled, because a mount hides what the directory
        // held before. The 512 KB must hold all the files of fillTheFolder, and are still soon
        // used up by fillTheDisk.
        mounted = ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=512k") == 0;
        return mounted;
    }

    // The folder as a user has it after a while: a book, costs, appointments,
    // layouts, a document and the companions' files, all saved once.
    void fillTheFolder()
    {
        // 24 records, January 2020 to December 2021. The saves below change record 3 and delete
        // record 5 of them.
        QByteArray book;
        for (int i = 0; i < 24; ++i)
            book += month(i, u"Stand"_s).bytes();
        // The options and the book have to be on the disk before startProgram, since the program
        // is started on this folder.
        writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
        dir.write(u"Haus.Seg"_s, book);
        program = kz::shell::startProgram(dir.path());
        ASSERT_TRUE(program->gateOpen);
        ASSERT_TRUE(df::AppendCostRecord(cost(u"Hausrat"_s)));
        ASSERT_TRUE(df::AppendCostRecord(cost(u"Haftpflicht"_s)));
        ASSERT_TRUE(kz::household::saveAppointment(appointment(u"Zähler ablesen"_s)));
        ASSERT_TRUE(kz::household::saveAppointment(appointment(u"Heizung warten"_s)));
        ASSERT_TRUE(kz::printing::readCostLayout().ok());
        ASSERT_TRUE(kz::printing::readBookLayout(u"Strom"_s).ok());
        df::SupplierDataRecord supplier;
        supplier.setSupplierName(u"Stadtwerke"_s);
        ASSERT_TRUE(df::WriteSupplierData(supplier));
        QDir().mkpath(documents());
        ASSERT_TRUE(kz::household::storeScan(picture(Qt::red), documents(), u"Rechnung"_s));
        kz::term::setProgramFolder(dir.path());
        ASSERT_TRUE(kz::term::Cfg_speichern());
        ASSERT_TRUE(kz::term::Text_speichern());
        kz::allg::setProgramFolder(dir.path());
        ASSERT_TRUE(kz::allg::opt_speichern());
        // Messages from the setup must not pass for something a refused save said.
        dialogs.messages.clear();
    }

    QString documents() const { return dir.path() + u"Dokumente/"_s; }

    // Every file below the folder with a hash of its bytes (the filler left out).
    std::map<QString, QByteArray> snapshot() const
    {
        // Keyed by path, so a comparison of two snapshots finds a file that was added, one that is
        // gone and one whose bytes differ. A temporary copy left behind by a failed save counts as
        // a difference too.
        std::map<QString, QByteArray> files;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The iterator gives full paths while dir.read takes a name relative to the folder,
            // hence the mid().
            if (it.fileName() != kFiller)
                files[path] = QCryptographicHash::hash(dir.read(path.mid(dir.path().size())), QCryptographicHash::Sha1);
        }
        return files;
    }

    // Takes the last free byte of the disk.
    void fillTheDisk() const
    {
        const int fd = ::open(QFile::encodeName(dir.file(kFiller)).constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const QByteArray block(4096, 'x');
        // A short write still returns more than 0, so the loop goes on until a write gets nothing
        // in at all.
        while (::write(fd, block.constData(), block.size()) > 0) {
        }
        // Kept before close(), which may set errno itself.
        const int error = errno;
        ::close(fd);
        ASSERT_EQ(error, ENOSPC);
    }

    // Also empties the list, so a second call returns only what was said in between.
    QString toldSinceLast()
    {
        QStringList texts;
        for (const kz::ui::MessageRequest &m : dialogs.messages)
            texts << m.text;
        dialogs.messages.clear();
        return texts.join(u'\n');
    }

    // The saves report in different ways: most return an error, layouts and documents a message,
    // and the button only shows a dialog. Each lambda brings this down to one string. As each save
    // is expected to be refused, none shifts the record numbers the later ones use.
    std::vector<Save> everySave()
    {
        const QString book = df::activeBookPath();
        return {
            {"new month of the book", [] { return df::FindInsertPosition(month(30, u"Neu"_s)).error; }},
            {"changed month of the book",
             [book] {
                 // Records of the book are counted from 0 here, so 3 is April 2020, while costs
                 // and appointments are counted from 1.
                 const auto loaded = kz::records::loadRecord(book, 3);
                 kz::records::RecordBuild changed;
                 changed.ok = true;
                 changed.record = loaded.value_or(df::BookRecord());
                 changed.record.setComment(u"Geändert"_s);
                 return kz::records::writeChangedRecord(book, 3, loaded.value_or(df::BookRecord()), changed).error;
             }},
            {"deleted month of the book",
             [book] {
                 const auto loaded = kz::records::loadRecord(book, 5);
                 return kz::records::deleteRecord(book, 5, loaded.value_or(df::BookRecord())).error;
             }},
            {"options", [] { return df::opt_speichern().error; }},
            {"supplier data",
             [] {
                 // A different name from the one in the filled folder, so a save that went through
                 // would change the file's hash.
                 df::SupplierDataRecord supplier;
                 supplier.setSupplierName(u"Neue Werke"_s);
                 return df::WriteSupplierData(supplier).error;
             }},
            {"colours", [] { return df::farben_speichern(df::fileHelpers().FarbRec).write.error; }},
            {"new cost", [] { return df::AppendCostRecord(cost(u"Neu"_s)).error; }},
            {"changed cost", [] { return kz::household::changeCost(1, cost(u"Geändert"_s)).error; }},
            {"deleted cost", [] { return kz::household::deleteCost(2).error; }},
            {"new appointment", [] { return kz::household::saveAppointment(appointment(u"Neu"_s)).error; }},
            {"deleted appointment", [] { return kz::household::deleteAppointment(1).error; }},
            {"cost layout", [] { return kz::printing::saveCostLayout().message; }},
            {"book layout", [] { return kz::printing::saveBookLayout(u"Strom"_s).message; }},
            {"document",
             [this] { return kz::household::storeScan(picture(Qt::blue), documents(), u"Rechnung"_s).message; }},
            {"reminder settings", [] { return kz::term::Cfg_speichern().error; }},
            {"reminder text", [] { return kz::term::Text_speichern().error; }},
            {"appointment pop-up options", [] { return kz::allg::opt_speichern().error; }},
            {"Programm beenden",
             [this] {
                 // The click returns nothing, so its message is fetched from the dialogs.
                 program->form->SpeedButton11Click();
                 return toldSinceLast();
             }},
        };
    }

    // Each save names the cause and leaves the folder as it was.
    void expectEverySaveRefused()
    {
        // Taken once, before the first save. Each later snapshot is compared with this one, so a
        // change that slips through fails its own save and also the ones after it.
        const auto before = snapshot();
        for (const Save &save : everySave()) {
            SCOPED_TRACE(save.what);
            const QString told = save.run();
            EXPECT_TRUE(told.contains(kFull)) << told.toStdString();
            EXPECT_TRUE(snapshot() == before);
            // What this save showed must not be taken for the answer of the button save, which
            // reads the dialogs.
            dialogs.messages.clear();
        }
    }

    // Empty until fillTheFolder has started the program, and it stays empty when the test is
    // skipped. TearDown may reset it in either case.
    std::unique_ptr<kz::shell::RunningProgram> program;
    bool mounted = false;
};

TEST_F(FailedSaves, AFlushThatFailsKeepsEveryFileAndTellsTheCause)
{
    // An ASSERT inside a helper ends only that helper, so the test has to ask for a fatal failure
    // itself before it goes on with a half-filled folder.
    fillTheFolder();
    if (HasFatalFailure())
        return;
    const QString folder = dir.path();
    // Set only after the folder is filled, since those saves have to succeed. Only paths below the
    // data folder fail to flush.
    kz::recordfile::setFlushFaultHook([folder](const QString &path) { return path.startsWith(folder); });
    expectEverySaveRefused();
}

TEST_F(FailedSaves, AFullDiskKeepsEveryFileAndTellsTheCause)
{
    if (!mountSmallDisk())
        GTEST_SKIP() << "no tmpfs may be mounted here (needs root): " << std::strerror(errno);
    fillTheFolder();
    if (HasFatalFailure())
        return;
    // Comes last, as the saves of the setup still need free space.
    fillTheDisk();
    expectEverySaveRefused();
}

} // namespace
