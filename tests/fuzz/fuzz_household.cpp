// SPDX-License-Identifier: GPL-3.0-or-later
// The household's tables and the companions' records through the routines
// that read them and what uses their values: the first byte picks the file,
// the rest is its content in a data folder that is also the companions'
// program folder. "Today" is fixed so that a run repeats.
#include "fuzz_support.h"

#include "companions/allg/popup_program.h"
#include "companions/term/reminder_program.h"
#include "datafiles/file_helpers.h"
#include "household/appointment_logic.h"
#include "household/cost_logic.h"
#include "household/cost_search.h"
#include "household/household_state.h"
#include "platform/record_file.h"
#include "printing/print_layout.h"

#include <functional>

namespace {

namespace df = kz::datafiles;
namespace hh = kz::household;

// Writes the input as one known file into a fresh folder and runs the matching entry of kKinds on
// it. An entry reads the file and hands the values to the code that works with them, such as table
// rows, searches, font sizes and reminder texts. The modules keep their state in globals, so the
// entry point resets them, then sets the folders, then writes the file, and only then calls the
// reader.
const QDate kToday(2026, 12, 26);

// The name is appended to the folder as it stands, and read runs once that file has been written.
// Readers that find their file through the global folders ignore the argument.
struct FileKind
{
    const char *name;
    std::function<void(const QString &folder)> read;
};

// The position in this table is part of the input format: with eight entries, byte 12 picks 12 % 8
// = 4, the pop-up's reading of Termin.trm. Moving an entry changes what saved inputs test.
const FileKind kKinds[] = {
    {"Termin.trm",
     [](const QString &) {
         const auto records = hh::readAppointments();
         if (!records)
             return;
         (void)hh::appointmentTableRows(*records);
         (void)hh::listedAppointments(*records, kToday, 30);
         hh::AppointmentPickLists lists;
         hh::addAppointmentTexts(lists, *records);
         for (const auto &r : *records) {
             (void)hh::appointmentFromFields(hh::appointmentFieldsOf(r));
             (void)hh::isAppointmentDue(r.date(), kToday);
         }
     }},
    {"Allgemeine Kosten.kst",
     [](const QString &) {
         const auto records = hh::readCostFile();
         if (!records)
             return;
         for (int field = 1; field <= 7; ++field) {
             kz::household::CostSearchCriteria criteria;
             criteria.SearchField = field;
             // Field 7 is searched with a date, the others with a plain number.
             criteria.ActiveAccount = field == 7 ? QStringLiteral("01.01.2026") : QStringLiteral("1");
             // Odd fields run with mode 1 and even ones with mode 0, so a field is tried in one
             // mode only.
             criteria.SelectionMode = field % 2;
             criteria.CostYearFrom = 2020;
             criteria.CostYearTo = 2026;
             (void)hh::suchenlauf(*records, criteria);
         }
         for (const auto &r : *records)
             (void)hh::costRecordFromFields(hh::costFieldsOfRecord(r));
     }},
    {"Strom.Ksd", [](const QString &) { (void)kz::printing::readBookLayout(QStringLiteral("Strom")); }},
    {"Allgemein_druck.ald", [](const QString &) { (void)kz::printing::readCostLayout(); }},
    // The pop-up's own reading of the appointments.
    {"Termin.trm",
     [](const QString &folder) {
         for (const auto &r : kz::allg::dueAppointments(kz::allg::readAppointments(folder + QStringLiteral("Termin.trm")),
                                                        kToday))
             (void)kz::allg::popupTexts(r, kToday);
     }},
    {"option.cfg",
     [](const QString &) {
         // The options are passed on through the shared state, so the file has to be read before
         // the font sizes are worked out.
         kz::allg::opt_lesen();
         (void)kz::allg::popupFontSizes(kz::allg::allgState().PopupOptions, 5);
     }},
    {"Farb_Schrift.cfg",
     [](const QString &folder) {
         kz::term::Cfg_lesen();
         (void)kz::term::reminderFontSizes(kz::term::termState().opti);
         (void)kz::term::melodyPath(folder, kz::term::termState().opti);
     }},
    {"Daten.cfg",
     [](const QString &) {
         kz::term::Text_lesen();
         const auto &record = kz::term::termState().datei;
         (void)kz::term::isDue(record, kToday);
         (void)kz::term::reminderTexts(record, kToday);
         (void)kz::term::dueDayText(record.dueDay());
     }},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kz::fuzz::ensureApplication();
    // The first byte is needed for the choice. An input of one byte is valid and gives an empty
    // file.
    if (size < 1)
        return 0;
    const QString folder = kz::fuzz::freshDataFolder();
    df::resetFileHelpers();
    hh::resetHouseholdState();
    kz::printing::resetLayoutState();
    kz::term::resetTermState();
    kz::allg::resetAllgState();
    // The folders are set after the resets, so that a reset cannot undo them.
    kz::term::setProgramFolder(folder);
    kz::allg::setProgramFolder(folder);
    df::fileHelpers().DataFolder = folder;

    const FileKind &kind = kKinds[data[0] % (sizeof kKinds / sizeof kKinds[0])];
    // The result is ignored on purpose: if the write fails, the reader meets a missing file, which
    // it has to cope with as well.
    static_cast<void>(
        kz::recordfile::writeBytes(folder + QString::fromLatin1(kind.name), kz::fuzz::bytesOf(data + 1, size - 1)));
    kind.read(folder);
    return 0;
}
