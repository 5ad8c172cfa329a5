// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/medium_table.h"
#include "datafiles/settings_files.h"
#include "platform/record_file.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The input-field captions of every medium: one ".Efk" file per medium and
// four caption records in memory, one per editor family (captions_state.h).
namespace kz::captions {

// 31 captions of up to 30 characters, slot n at 31 * n. Slots 1 to 11 label
// the input fields, 13 onwards hold the short print names, 23 to 29 the
// waste-water captions of water books.
class MenuetexteRecord : public kz::datafiles::CaptionRecord<31, 30>
{
};

struct CaptionFamilyInfo
{
    kz::datafiles::FieldFamily family;
    QString editor;         // window class that edits the family ("TForm25")
    QStringList inputs;     // defaults of slots 1, 2, ... (OilPellet slot 4: by recording mode)
    QList<int> printCopies; // slot 13 + k takes the text of slot printCopies[k]
    QStringList prints;     // fixed defaults of slots 13, 14, ...
    // Where one medium of the family differs from the others' defaults.
    void (*mediumDefaults)(MenuetexteRecord &record, const QString &medium) = nullptr;
};

const QList<CaptionFamilyInfo> &captionFamilies();
const CaptionFamilyInfo &captionFamily(kz::datafiles::FieldFamily family);
// The family whose record holds the captions of this medium word; nothing
// for a word that names no medium.
std::optional<kz::datafiles::FieldFamily> captionFamilyForMedium(const QString &medium);

// DataFolder + medium + ".Efk" for a medium of the medium table, else empty:
// a caption file is never named from free text.
QString captionFilePath(const QString &medium);

// A new file's record: the family's defaults, its print names included, and
// every other slot empty. `phRecordingMode` (0 by consumption, 1 by meter)
// picks the amount caption "Verbrauch" or "Zähler" of heating oil and
// pellets; another value leaves it empty. `medium` picks the few defaults in
// which one medium of a family differs ("Zähler" as the gas meter's print
// name).
MenuetexteRecord defaultCaptions(kz::datafiles::FieldFamily family, std::int32_t phRecordingMode = 0,
                                 const QString &medium = QString());
// The waste-water captions of a water book into slots 23 to 28 ("€/m³
// Schmutzwasser" … "Sum. Abwasser"): a new "Wasser.Efk" holds them, as the
// caption editor's "Grundeinstellung" gives them.
void setWasteWaterCaptions(MenuetexteRecord &record);

// What a caption routine did. `served` is false when the medium does not
// belong to the family: then nothing was read or written.
struct CaptionRead
{
    bool served = false;
    kz::datafiles::ReadOutcome outcome;
    MenuetexteRecord record;
};

// Create: the family's defaults into its record and a fresh file for
// `medium`. The record holds the defaults even when the write failed.
CaptionRead Menuetexte_energie_anlegen(kz::datafiles::FieldFamily family, const QString &medium,
                                       std::int32_t phRecordingMode = 0);
// Read the medium's file into the family's record. A missing file is created
// with the defaults; a file shorter than one record or unreadable is
// rewritten: the whole captions it holds over the defaults. A longer file is
// read from its first record.
CaptionRead Menuetexte_energie_lesen(kz::datafiles::FieldFamily family, const QString &medium,
                                     std::int32_t phRecordingMode = 0);
// Rewrite the file of the medium the family's record was read from. Before
// any read there is no such medium: refused, nothing written.
kz::recordfile::WriteResult Menuetexte_energie_speichern(kz::datafiles::FieldFamily family);

// The readers as the windows know them, one per editor.
inline CaptionRead TForm25_Menuetexte_energie_lesen(const QString &medium)
{
    return Menuetexte_energie_lesen(kz::datafiles::FieldFamily::Energy, medium);
}
inline CaptionRead TForm26_Menuetexte_energie_lesen(const QString &medium)
{
    return Menuetexte_energie_lesen(kz::datafiles::FieldFamily::Water, medium);
}
inline CaptionRead TForm27_Menuetexte_energie_lesen(const QString &medium, std::int32_t phRecordingMode)
{
    return Menuetexte_energie_lesen(kz::datafiles::FieldFamily::OilPellet, medium, phRecordingMode);
}
inline CaptionRead TPV_aen_Menuetexte_energie_lesen(const QString &medium)
{
    return Menuetexte_energie_lesen(kz::datafiles::FieldFamily::Photovoltaics, medium);
}
// The reader of whichever family the medium belongs to.
CaptionRead readCaptionsOfMedium(const QString &medium, std::int32_t phRecordingMode = 0);

// The captions of a medium as they stand, touching neither the records in
// memory nor any file: the stored record over the defaults (a missing file
// gives the defaults). Empty for a word that names no medium.
MenuetexteRecord storedCaptions(const QString &medium, std::int32_t phRecordingMode = 0);
// The same for the supplier-data captions of a medium (DataFolder + medium +
// ".Ese"), over their defaults.
kz::datafiles::SupplierCaptionRecord storedSupplierCaptions(const QString &medium);

} // namespace kz::captions
