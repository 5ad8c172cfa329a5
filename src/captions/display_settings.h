// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/medium_table.h"
#include "datafiles/settings_files.h"
#include "platform/record_bytes.h"
#include "platform/record_file.h"

#include <QList>
#include <QString>
#include <optional>

// The decimal places of every displayed number: one ".dsp" file per medium
// group, each holding a whole record of five sections, and the format texts
// the windows build from them.
namespace kz::captions {

// Where the default ("Grundeinstellung") caption of a row comes from.
struct RowCaptionSource
{
    enum class Kind { Fixed, Caption, SupplierCaption };
    Kind kind = Kind::Fixed;
    int slot = 0; // of the section's caption record or supplier captions
    QString text; // Fixed
};

struct DisplayRowInfo
{
    QString label; // the row's caption on the window before anything is loaded
    int resetPlaces;
    RowCaptionSource resetCaption;
};

struct DisplaySectionInfo
{
    kz::datafiles::DisplaySection section;
    QString page;   // page of the decimal-places window
    int formatsAt;  // Formats[1]; one every 11 bytes
    int placesAt;   // Places[1]; one every 11 bytes
    int captionsAt; // Captions[1], one every 31 bytes; -1 when the section stores
                    // none
    QList<DisplayRowInfo> rows;
};

const QList<DisplaySectionInfo> &displaySections();
const DisplaySectionInfo &displaySection(kz::datafiles::DisplaySection section);

// "0", "0.0" ... "0.000000": the short format the decimal-places window stores.
QString shortFormat(int places);
// ",0.00;-,0.00": thousands points and a minus sign, `places` decimals.
QString displayFormat(int places);
// "%6." + places + kind ('n' number, 'm' money); empty places give "%6.n",
// which formats without decimals.
QString numberPattern(const QString &places, QChar kind);

// "Photovoltaik" (0), "Gas" (530), "Strom/Heizung" (1060), "Heizöl/Pellet"
// (1590, no captions), "Wasser" (2120); rows are numbered from 1.
class DisplaySettingsRecord : public FixedRecord<3350>
{
public:
    // Display format of the row as stored (at most 10 characters).
    QString format(kz::datafiles::DisplaySection section, int row) const;
    bool setFormat(kz::datafiles::DisplaySection section, int row, const QString &v);
    // Decimal places as the spin field's text ("0" to "6"); empty = not set.
    QString places(kz::datafiles::DisplaySection section, int row) const;
    bool setPlaces(kz::datafiles::DisplaySection section, int row, const QString &v);
    // Row caption (at most 30 characters); the Heizöl/Pellet section stores
    // none: empty, and setting one is refused.
    QString caption(kz::datafiles::DisplaySection section, int row) const;
    bool setCaption(kz::datafiles::DisplaySection section, int row, const QString &v);

    // The places as a number 0 to 6; nothing when not set or not a number.
    std::optional<int> decimals(kz::datafiles::DisplaySection section, int row) const;
    // The row's display format, built from its places; with no places a short
    // stored format still counts; any other stored text (a format cut to ten
    // characters) gives nothing, and the field keeps its own format.
    QString displayFormatOf(kz::datafiles::DisplaySection section, int row) const;
    // "%6." + places + kind for the row.
    QString patternOf(kz::datafiles::DisplaySection section, int row, QChar kind) const;

private:
    // Offset of element `row` of an array starting at `first`; a row outside
    // the section is a programming error.
    static int at(kz::datafiles::DisplaySection section, int row, int first, int width);
};

// The file of a medium's display settings: its section and the medium word
// that names the file ("Strom" also for Heizung and Abwasser books).
struct DisplayFile
{
    kz::datafiles::DisplaySection section;
    QString medium;
};
std::optional<DisplayFile> displayFileForMedium(const QString &medium);
// DataFolder + file word + ".dsp" for a medium of the medium table, else empty.
QString displayFilePath(const QString &medium);

// One row of a section as the windows use it.
struct DisplayRow
{
    QString caption;
    QString places;
    std::optional<int> decimals;
    QString displayFormat; // empty: keep the field's own format
};

struct DisplayRead
{
    bool served = false; // false: the medium has no file of this section; nothing done
    kz::datafiles::DisplaySection section{};
    QString medium; // the file's medium word
    kz::datafiles::ReadOutcome outcome;
    QList<DisplayRow> rows;
};

// What a writer stores per row; the format follows the places.
struct DisplayRowValues
{
    QString places;
    QString caption; // ignored by the Heizöl/Pellet section
};

// Reads the display file of a book of `medium` whole into DisplaySettings and
// sets CaptionFileBase to the file's word. A missing file, or one shorter
// than a record, is written new for that medium only: the section's default
// places, formats and captions, every other section zero. Reading the water
// file also sets NumberFormats.
DisplayRead readDisplaySettings(const QString &medium);
// As above, for a medium of `section` only.
DisplayRead readDisplaySection(kz::datafiles::DisplaySection section, const QString &medium);

// Stores one section for `medium` (one value per row of the section): the
// places, the short format they give and the captions. The rest of the file
// keeps its own bytes (zero in a new file). DisplaySettings takes the record
// even when the write fails; the failure is returned.
kz::recordfile::WriteResult writeDisplaySection(kz::datafiles::DisplaySection section, const QString &medium,
                                                const QList<DisplayRowValues> &rows);

// The section's defaults: reset places and the captions from the medium's
// caption files as they stand (or their defaults); nothing is written.
QList<DisplayRowValues> defaultDisplayRows(kz::datafiles::DisplaySection section, const QString &medium);
// A record holding only the section's defaults.
DisplaySettingsRecord newDisplaySettings(kz::datafiles::DisplaySection section, const QString &medium);
// Create: the new record of the medium's own file, written and made
// DisplaySettings.
kz::recordfile::WriteResult Menuetexte_anlegen(const QString &medium);
// "Grundeinstellung": the section's defaults stored at once.
kz::recordfile::WriteResult resetDisplaySection(kz::datafiles::DisplaySection section, const QString &medium);

// The readers and writers as the decimal-places window knows them. Heizöl
// and pellet books name their medium; any other medium is refused.
inline DisplayRead Menuetexte_PV_lesen()
{
    return readDisplaySection(kz::datafiles::DisplaySection::Photovoltaics,
                              kz::datafiles::traitsOf(kz::datafiles::Medium::Photovoltaics).medium);
}
inline DisplayRead Menuetexte_SW_lesen()
{
    return readDisplaySection(kz::datafiles::DisplaySection::ElectricityHeating,
                              kz::datafiles::traitsOf(kz::datafiles::Medium::Electricity).medium);
}
inline DisplayRead Menuetexte_G_lesen()
{
    return readDisplaySection(kz::datafiles::DisplaySection::Gas,
                              kz::datafiles::traitsOf(kz::datafiles::Medium::Gas).medium);
}
inline DisplayRead Menuetexte_HP_lesen(const QString &medium)
{
    return readDisplaySection(kz::datafiles::DisplaySection::OilPellet, medium);
}
inline DisplayRead Menuetexte_W_lesen()
{
    return readDisplaySection(kz::datafiles::DisplaySection::Water,
                              kz::datafiles::traitsOf(kz::datafiles::Medium::Water).medium);
}
inline kz::recordfile::WriteResult Menuetexte_PV_speichern(const QList<DisplayRowValues> &rows)
{
    return writeDisplaySection(kz::datafiles::DisplaySection::Photovoltaics,
                               kz::datafiles::traitsOf(kz::datafiles::Medium::Photovoltaics).medium, rows);
}
inline kz::recordfile::WriteResult Menuetexte_SW_speichern(const QList<DisplayRowValues> &rows)
{
    return writeDisplaySection(kz::datafiles::DisplaySection::ElectricityHeating,
                               kz::datafiles::traitsOf(kz::datafiles::Medium::Electricity).medium, rows);
}
inline kz::recordfile::WriteResult Menuetexte_G_speichern(const QList<DisplayRowValues> &rows)
{
    return writeDisplaySection(kz::datafiles::DisplaySection::Gas,
                               kz::datafiles::traitsOf(kz::datafiles::Medium::Gas).medium, rows);
}
inline kz::recordfile::WriteResult Menuetexte_HP_speichern(const QString &medium, const QList<DisplayRowValues> &rows)
{
    return writeDisplaySection(kz::datafiles::DisplaySection::OilPellet, medium, rows);
}
inline kz::recordfile::WriteResult Menuetexte_W_speichern(const QList<DisplayRowValues> &rows)
{
    return writeDisplaySection(kz::datafiles::DisplaySection::Water,
                               kz::datafiles::traitsOf(kz::datafiles::Medium::Water).medium, rows);
}

} // namespace kz::captions
