// SPDX-License-Identifier: GPL-3.0-or-later
// Every other file of the data folder through the routine that reads it and
// what uses its values: the first byte picks the file, the rest is its
// content in a data folder holding the book "Haus.Seg".
#include "fuzz_support.h"

#include "calculation/calculation_state.h"
#include "captions/caption_record.h"
#include "captions/display_settings.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/colour_record.h"
#include "datafiles/file_helpers.h"
#include "datafiles/old_format.h"
#include "datafiles/options_record.h"
#include "datafiles/settings_files.h"
#include "datafiles/supplier_data.h"
#include "platform/record_file.h"
#include "shell/shell_state.h"

#include <functional>

namespace {

namespace df = kz::datafiles;

// Pairs a file name with the routine that reads it, and lets the input choose the pair and supply
// the content. The readers take no path: they find their file through the global DataFolder and
// the active book, so the names in the table have to agree with what the entry point sets. Global
// state is reset first, then the folder and the book are set, the files written and the reader
// called. What is read goes on into paths, fonts and captions where such code exists.
struct FileKind
{
    const char *name;
    std::function<void()> read;
};

// There are 16 entries, so the low four bits of the first byte choose: 0x1F is 31, and 31 % 16 =
// 15 is the old book. A new or moved entry gives saved inputs another meaning.
const FileKind kKinds[] = {
    {"Kolvanderig.Kfg",
     [] {
         // The options land in fileHelpers(), from where the next call takes them, so the order
         // matters.
         df::opt_lesen();
         (void)df::startPicturePath(df::fileHelpers().Options, df::fileHelpers().DataFolder);
         (void)df::supplierCaptionPath();
     }},
    {"farben.frb",
     [] {
         df::TFarbRec colours;
         df::farben_lesen(colours);
         (void)df::letteringFont(colours);
         (void)df::backgroundPicturePath(colours);
         for (int k = 0; k < 4; ++k)
             (void)colours.screenFonts(k);
     }},
    {"Version.ver",
     [] {
         df::VersionRecord v;
         df::ReadVersionFile(v);
     }},
    {"Datenbild.dtb",
     [] {
         df::DataScreenGeometry g;
         df::ReadDataScreenGeometry(g);
     }},
    {"Daten.cfg",
     [] {
         df::ReminderRecord r;
         df::Text_lesen(r);
     }},
    {"Drucker.drk",
     [] {
         df::PrinterSettingsRecord p;
         df::ReadPrinterSettings(p);
     }},
    {"Haus.Sts",
     [] {
         // The name follows from the active book "Haus" with ".Seg"; another book would leave this
         // file unread.
         df::SupplierDataRecord s;
         df::ReadSupplierData(s);
     }},
    {"Haus.Stm",
     [] {
         // This reader may also write, since it saves a corrected chart form.
         df::BookSettingsRecord b;
         df::ReadBookSettings(b);
     }},
    {"Termin.trm", [] { df::CountAppointments(); }},
    {"Allgemeine Kosten.kst", [] { df::ReadCostRecords(); }},
    {"Energierechner.enr", [] { (void)df::ReadApplianceList(QStringLiteral("Strom")); }},
    {"allg_menue.alm",
     [] {
         df::GeneralCostCaptionRecord c;
         df::ReadGeneralCostCaptionFile(c);
     }},
    {"Strom.Ese",
     [] {
         df::SupplierCaptionRecord c;
         df::ReadSupplierCaptionFile(c);
     }},
    {"Strom.Efk", [] { (void)kz::captions::readCaptionsOfMedium(QStringLiteral("Strom")); }},
    {"Strom.dsp", [] { (void)kz::captions::readDisplaySettings(QStringLiteral("Strom")); }},
    // A book of the old layout, converted as the start-up does.
    {"Haus.Seg", [] { (void)df::ConvertOldBookFile(); }},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kz::fuzz::ensureApplication();
    if (size < 1)
        return 0;
    const QString folder = kz::fuzz::freshDataFolder();
    // One process runs many inputs, so what an earlier one left in the globals has to go first.
    df::resetFileHelpers();
    kz::shell::resetShellState();
    kz::calculation::resetCalculationState();
    // Set after the reset, which could otherwise discard the folder.
    df::fileHelpers().DataFolder = folder;
    df::setActiveBook(QStringLiteral("Haus"), QStringLiteral(".Seg"));

    const FileKind &kind = kKinds[data[0] % (sizeof kKinds / sizeof kKinds[0])];
    const QString name = QString::fromLatin1(kind.name);
    // The other readers get an empty book, so that the active book exists. For the old book itself
    // the input is the content, written below.
    if (name != QStringLiteral("Haus.Seg"))
        static_cast<void>(kz::recordfile::writeBytes(folder + QStringLiteral("Haus.Seg"), {}));
    static_cast<void>(kz::recordfile::writeBytes(folder + name, kz::fuzz::bytesOf(data + 1, size - 1)));
    kind.read();
    return 0;
}
