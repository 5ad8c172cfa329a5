// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_settings.h"

#include "caption_record.h"
#include "captions_state.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/settings_files.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

using kz::datafiles::DisplaySection;

namespace kz::captions {

namespace rf = kz::recordfile;
using kz::datafiles::mediumForName;

namespace {

// Reads, writes and resets the display-settings record, which holds for each row of a section a
// number of decimal places, a matching format and, in most sections, a caption. A static table
// gives the rows, their reset values and their byte offsets; the record's accessors turn section
// and row into an offset. The file functions first map a medium to its section and file and refuse
// a mismatch. They then exchange whole records with the disk and leave the result in the shared
// state, where water also sets the number formats.
constexpr int kShortText = 10; // Formats and Places
constexpr int kCaptionText = 30;

RowCaptionSource fixed(const char *text)
{
    return {RowCaptionSource::Kind::Fixed, 0, QString::fromUtf8(text)};
}
RowCaptionSource slot(int n)
{
    return {RowCaptionSource::Kind::Caption, n, {}};
}
RowCaptionSource supplierSlot(int n)
{
    return {RowCaptionSource::Kind::SupplierCaption, n, {}};
}

DisplayRowInfo row(const char *label, int resetPlaces, RowCaptionSource resetCaption)
{
    return {QString::fromUtf8(label), resetPlaces, std::move(resetCaption)};
}

} // namespace

const QList<DisplaySectionInfo> &displaySections()
{
    // The entries must stand in the order of the enum's values, because displaySection indexes by
    // them. The three numbers are the offsets of formats, places and captions; -1 means no
    // captions are stored. Fields take 11 bytes for short texts and 31 for captions. The first
    // four sections are spaced for ten rows: 0 + 10 * 11 = 110, 110 + 110 = 220, 220 + 10 * 31 =
    // 530, where gas begins. Water has 13 rows, so its places start at 2120 + 13 * 11 = 2263.
    // Changing an offset makes existing files unreadable.
    static const QList<DisplaySectionInfo> sections = {
        {DisplaySection::Photovoltaics,
         QStringLiteral("Photovoltaik"),
         0,
         110,
         220,
         {row("Ertrag", 2, slot(4)), row("2.8.0 Zähler Einspeisung", 2, slot(5)),
          row("Vergütung Einspeisung", 4, slot(6)), row("1.8.0  Zähler Netz", 2, slot(7)),
          row("Kosten Netz", 4, slot(8)), row("Berechnungen", 2, fixed("Berechnungen"))}},
        {DisplaySection::Gas,
         QStringLiteral("Gas"),
         530,
         640,
         750,
         {row("Zählerstand", 2, slot(4)), row("Preis/KW/h", 4, slot(5)), row("Abschlagsbetrag", 2, slot(6)),
          row("Grundpreis", 2, slot(7)), row("Guthaben/Nachz.", 2, slot(8)), row("Zustandszahl", 5, supplierSlot(14)),
          row("Brennwert", 5, supplierSlot(15)), row("Umrechn. Faktor", 5, supplierSlot(22)),
          row("Berechnungen", 2, fixed("Berechnungen"))}},
        {DisplaySection::ElectricityHeating,
         QStringLiteral("Strom/Heizung"),
         1060,
         1170,
         1280,
         {row("Zähler", 2, slot(4)), row("Preis", 4, slot(5)), row("Abschlag", 2, slot(6)),
          row("Grundpreis", 2, slot(7)), row("Guthaben/Nachz.", 2, slot(8)),
          row("Berechnungen", 2, fixed("Berechnungen"))}},
        {DisplaySection::OilPellet,
         QStringLiteral("Heizöl/Pellet"),
         1590,
         1700,
         -1,
         {row("Menge", 2, slot(4)), row("Preis/Kg", 2, slot(5)), row("Menge Einkauf", 2, slot(6)),
          row("Kosten Einkauf", 2, slot(7)), row("Aktueller Bestand", 2, slot(10)),
          row("Berechnungen", 2, fixed("Berechnungen"))}},
        {DisplaySection::Water,
         QStringLiteral("Wasser"),
         2120,
         2263,
         2417,
         {row("Zähler", 2, slot(4)), row("Verbrauch", 2, slot(5)), row("Preis/ m²", 4, slot(29)),
          row("Abschlag", 2, slot(6)), row("Grundpreis", 2, slot(7)), row("Guthaben/Nachz.", 2, slot(8)),
          row("Berechnungen", 2, fixed("Berechnungen")), row("m² Schmutzwasser", 4, slot(23)),
          row("Brennwert", 2, slot(24)), row("Umrechn. Faktor", 2, slot(25)), row("Label37", 2, slot(26)),
          row("Label39", 2, slot(27)), row("Label40", 2, slot(28))}},
    };
    return sections;
}

const DisplaySectionInfo &displaySection(DisplaySection section)
{
    return displaySections().at(qsizetype(section));
}

// Values outside 0 to 6 are pulled to the nearest limit: 3 gives "0.000", 0 gives "0" without a
// point, and 9 gives six decimals.
QString shortFormat(int places)
{
    places = std::clamp(places, 0, 6);
    return places == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(places, u'0');
}

// The part after the semicolon is the form for negative numbers: 2 gives ",0.00;-,0.00" and 0
// gives ",0;-,0".
QString displayFormat(int places)
{
    const QString digits = shortFormat(places);
    return u',' + digits + QStringLiteral(";-,") + digits;
}

// Places "2" and kind 'm' give "%6.2m"; empty places give "%6.m".
QString numberPattern(const QString &places, QChar kind)
{
    return QStringLiteral("%6.") + places + kind;
}

// --- DisplaySettingsRecord ---------------------------------------------------

int DisplaySettingsRecord::at(DisplaySection section, int row, int first, int width)
{
    // Rows count from 1, and a row beyond the section throws rather than reaching into the
    // neighbouring field. Gas places in row 3 lie at 640 + 2 * 11 = 662.
    if (row < 1 || row > displaySection(section).rows.size())
        throw std::out_of_range("display settings row outside its section");
    return first + (row - 1) * width;
}

QString DisplaySettingsRecord::format(DisplaySection section, int row) const
{
    return textAt(at(section, row, displaySection(section).formatsAt, kShortText + 1), kShortText);
}

bool DisplaySettingsRecord::setFormat(DisplaySection section, int row, const QString &v)
{
    return setTextAt(at(section, row, displaySection(section).formatsAt, kShortText + 1), kShortText, v);
}

QString DisplaySettingsRecord::places(DisplaySection section, int row) const
{
    return textAt(at(section, row, displaySection(section).placesAt, kShortText + 1), kShortText);
}

bool DisplaySettingsRecord::setPlaces(DisplaySection section, int row, const QString &v)
{
    return setTextAt(at(section, row, displaySection(section).placesAt, kShortText + 1), kShortText, v);
}

QString DisplaySettingsRecord::caption(DisplaySection section, int row) const
{
    // The row is checked even when the section stores no captions: oil/pellet row 3 gives an empty
    // text, but row 7 throws. The offset computed from -1 is meaningless and is not used.
    const int first = displaySection(section).captionsAt;
    const int offset = at(section, row, first, kCaptionText + 1);
    return first < 0 ? QString() : textAt(offset, kCaptionText);
}

bool DisplaySettingsRecord::setCaption(DisplaySection section, int row, const QString &v)
{
    const int first = displaySection(section).captionsAt;
    const int offset = at(section, row, first, kCaptionText + 1);
    // Reports failure for a section without captions before the meaningless offset is touched.
    return first >= 0 && setTextAt(offset, kCaptionText, v);
}

// Accepts exactly one character from '0' to '6'. An empty text, "10" or " 2" counts as no value,
// so callers need not parse the stored text themselves.
std::optional<int> DisplaySettingsRecord::decimals(DisplaySection section, int row) const
{
    const QString p = places(section, row);
    if (p.size() != 1 || p[0] < u'0' || p[0] > u'6')
        return std::nullopt;
    return p[0].unicode() - u'0';
}

QString DisplaySettingsRecord::displayFormatOf(DisplaySection section, int row) const
{
    // The places decide; the stored format is consulted only when they are unusable. "0.000"
    // captures three zeros and gives three decimals, while "0" captures nothing, has length 0 and
    // gives ",0;-,0". Any other text gives an empty result, on which the session keeps the
    // sample's current format.
    if (const auto d = decimals(section, row))
        return displayFormat(*d);
    static const QRegularExpression shortForm(QStringLiteral("^0(\\.(0{1,6}))?$"));
    const auto m = shortForm.match(format(section, row));
    return m.hasMatch() ? displayFormat(int(m.capturedLength(2))) : QString();
}

QString DisplaySettingsRecord::patternOf(DisplaySection section, int row, QChar kind) const
{
    // Unlike displayFormatOf, this does not fall back on the stored format: unusable places leave
    // the number out of the pattern.
    const auto d = decimals(section, row);
    return numberPattern(d ? QString::number(*d) : QString(), kind);
}

// --- Files -------------------------------------------------------------------

std::optional<DisplayFile> displayFileForMedium(const QString &medium)
{
    // The medium returned is the one that owns the file and may differ from the one asked for, as
    // several media can share a file. An unknown name gives no file, and displayFilePath then
    // returns an empty path.
    const auto *m = mediumForName(medium);
    if (!m)
        return std::nullopt;
    return DisplayFile{m->displaySection, kz::datafiles::traitsOf(m->displayFile).medium};
}

QString displayFilePath(const QString &medium)
{
    const auto file = displayFileForMedium(medium);
    return file ? kz::datafiles::mediumFilePath(file->medium, QStringLiteral(".dsp")) : QString();
}

namespace {

std::optional<DisplayFile> fileOfSection(DisplaySection section, const QString &medium)
{
    // Rows of one section must not go into the file of a medium that belongs to another, so a
    // mismatch is treated like an unknown medium.
    auto file = displayFileForMedium(medium);
    if (!file || file->section != section)
        return std::nullopt;
    return file;
}

rf::WriteResult refused()
{
    return {false, QStringLiteral("Die Dezimalstellen dieser Energieart werden "
                                  "in keiner Datei gespeichert.")};
}

// Stores the rows into `record`; false, with `record` partly changed, when a
// text cannot be stored.
bool applyRows(DisplaySettingsRecord &record, DisplaySection section, const QList<DisplayRowValues> &rows)
{
    const bool storesCaptions = displaySection(section).captionsAt >= 0;
    for (int r = 1; r <= rows.size(); ++r) {
        const DisplayRowValues &v = rows[r - 1];
        if (!record.setPlaces(section, r, v.places))
            return false;
        // Read back from the record just changed, so format and places agree: "3" stores the
        // format "0.000". Places that are not a single digit from 0 to 6 are still stored, but the
        // earlier format stays.
        if (const auto d = record.decimals(section, r))
            record.setFormat(section, r, shortFormat(*d));
        if (storesCaptions && !record.setCaption(section, r, v.caption))
            return false;
    }
    return true;
}

// Water rows 1, 2 and 5 are quantities; the others amounts of money.
void setWaterNumberFormats(const DisplaySettingsRecord &record)
{
    auto &formats = captionsState().NumberFormats;
    // Runs over 13 formats and relies on the water section having as many rows, since patternOf
    // throws beyond the last one. Row 3 with 4 places becomes "%6.4m".
    for (int r = 1; r <= int(formats.size()); ++r) {
        const QChar kind = (r == 1 || r == 2 || r == 5) ? u'n' : u'm';
        formats[std::size_t(r - 1)] = record.patternOf(DisplaySection::Water, r, kind);
    }
}

} // namespace

namespace {
const QStringList kGeneralSupplierDefaults = {QStringLiteral("Umrechnungsfaktor"), QStringLiteral("Bonus"),
                                              QStringLiteral("Vertragsverlängerung")};
} // namespace

QList<DisplayRowValues> defaultDisplayRows(DisplaySection section, const QString &medium)
{
    // The medium names the caption files to read, which need not be the medium whose display file
    // is written. Supplier captions are loaded only if a row refers to them, which in the table is
    // the case for gas alone.
    const DisplaySectionInfo &info = displaySection(section);
    const bool storesCaptions = info.captionsAt >= 0;
    // Heizöl/Pellet rows store no caption, so their caption file is not read.
    const MenuetexteRecord captions = storesCaptions ? storedCaptions(medium) : MenuetexteRecord();
    const bool needsSupplier = std::any_of(info.rows.begin(), info.rows.end(), [](const DisplayRowInfo &r) {
        return r.resetCaption.kind == RowCaptionSource::Kind::SupplierCaption;
    });
    const auto supplier = needsSupplier ? storedSupplierCaptions(medium) : kz::datafiles::SupplierCaptionRecord();

    QList<DisplayRowValues> rows;
    for (const DisplayRowInfo &r : info.rows) {
        QString caption;
        if (storesCaptions) {
            switch (r.resetCaption.kind) {
            case RowCaptionSource::Kind::Fixed:
                caption = r.resetCaption.text;
                break;
            case RowCaptionSource::Kind::Caption:
                caption = captions.caption(r.resetCaption.slot);
                break;
            case RowCaptionSource::Kind::SupplierCaption:
                caption = supplier.caption(r.resetCaption.slot);
                // The general defaults of these slots name no gas factor:
                // the row keeps its own name then.
                if (caption.isEmpty() || kGeneralSupplierDefaults.contains(caption))
                    caption = r.label;
                break;
            }
        }
        rows.append({QString::number(r.resetPlaces), caption});
    }
    return rows;
}

DisplaySettingsRecord newDisplaySettings(DisplaySection section, const QString &medium)
{
    // Only the given section is filled; the others stay as a new record has them.
    DisplaySettingsRecord record;
    // Captions come from our own record files, so they always encode.
    applyRows(record, section, defaultDisplayRows(section, medium));
    return record;
}

kz::recordfile::WriteResult Menuetexte_anlegen(const QString &medium)
{
    const auto file = displayFileForMedium(medium);
    if (!file)
        return refused();
    auto &state = captionsState();
    // The shared record is replaced before the write, so the new defaults are in use even if the
    // file cannot be created. The whole file is replaced, including its other sections.
    state.DisplaySettings = newDisplaySettings(file->section, file->medium);
    return rf::writeBytes(displayFilePath(medium), state.DisplaySettings.bytes());
}

DisplayRead readDisplaySection(DisplaySection section, const QString &medium)
{
    DisplayRead out;
    // Checked before the shared state is touched: a refused request returns served as false and
    // leaves the current record and medium word in place.
    const auto file = fileOfSection(section, medium);
    if (!file)
        return out;
    out.served = true;
    out.section = section;
    out.medium = file->medium;

    auto &state = captionsState();
    state.CaptionFileBase = file->medium;
    const QString path = displayFilePath(medium);
    const auto stored = rf::exists(path) ? rf::readOne(path, DisplaySettingsRecord::kSize, 0) : std::nullopt;
    if (stored) {
        state.DisplaySettings.assign(*stored);
        out.outcome.read = true;
    } else if (kz::datafiles::keepDamagedSettings(path)) {
        // Missing, or too short to hold a record (older versions left such
        // files empty): this medium's file alone is written new.
        out.outcome.wrote = true;
        out.outcome.write = Menuetexte_anlegen(file->medium);
    }

    const DisplaySettingsRecord &record = state.DisplaySettings;
    for (int r = 1; r <= displaySection(section).rows.size(); ++r)
        out.rows.append({record.caption(section, r), record.places(section, r), record.decimals(section, r),
                         record.displayFormatOf(section, r)});
    // The number formats belong to water alone; reading another section leaves them as they are.
    if (section == DisplaySection::Water)
        setWaterNumberFormats(record);
    return out;
}

DisplayRead readDisplaySettings(const QString &medium)
{
    const auto file = displayFileForMedium(medium);
    // The section comes from the medium itself, so the section check in readDisplaySection cannot
    // fail for a known medium.
    return file ? readDisplaySection(file->section, medium) : DisplayRead{};
}

kz::recordfile::WriteResult writeDisplaySection(DisplaySection section, const QString &medium,
                                                const QList<DisplayRowValues> &rows)
{
    const auto file = fileOfSection(section, medium);
    if (!file)
        return refused();
    // A wrong number of rows is a programming error and throws, whereas an unsuitable medium is
    // reported as a failed write.
    if (rows.size() != displaySection(section).rows.size())
        throw std::invalid_argument("display settings rows do not match their section");

    auto &state = captionsState();
    state.CaptionFileBase = file->medium;
    const QString path = displayFilePath(medium);
    // The other sections keep what this file holds, never another file's.
    DisplaySettingsRecord record;
    if (const auto stored = rf::exists(path) ? rf::readOne(path, DisplaySettingsRecord::kSize, 0) : std::nullopt)
        record.assign(*stored);
    // The rows go into a local copy first, because applyRows can stop halfway. On failure neither
    // the file nor the shared record has changed.
    if (!applyRows(record, section, rows))
        return {false, QStringLiteral("Eine Beschriftung enthält Zeichen, die nicht "
                                      "gespeichert werden können.\n"
                                      "Die Dezimalstellen wurden nicht gespeichert.")};
    // Memory takes the new values even if the write then fails; the number formats follow only
    // after a successful write.
    state.DisplaySettings = record;
    const rf::WriteResult written = rf::writeBytes(path, record.bytes());
    if (written.ok && section == DisplaySection::Water)
        setWaterNumberFormats(record);
    return written;
}

kz::recordfile::WriteResult resetDisplaySection(DisplaySection section, const QString &medium)
{
    const auto file = fileOfSection(section, medium);
    if (!file)
        return refused();
    // Captions come from the medium that owns the file. The session's reset differs: it uses the
    // page's caption medium and keeps captions already stored for gas.
    return writeDisplaySection(section, medium, defaultDisplayRows(section, file->medium));
}

} // namespace kz::captions
