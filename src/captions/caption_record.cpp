// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption_record.h"

#include "captions_state.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "layout_hooks.h"

#include <algorithm>

using kz::datafiles::FieldFamily;

namespace kz::captions {

namespace rf = kz::recordfile;
using kz::datafiles::dataPath;
using kz::datafiles::mediumForName;

namespace {

// Electricity, gas, heating and water books label the same record fields.
const QStringList &standardInputs()
{
    // The order is the slot order: defaultCaptions numbers these from 1, so "Zählerstand" lands in
    // slot 4 and "Bemerkung" in slot 10. Inserting a text shifts all later captions.
    static const QStringList inputs = {
        QStringLiteral("Energiebuch"), QStringLiteral("Monat"),        QStringLiteral("Jahr"),
        QStringLiteral("Zählerstand"), QStringLiteral("Preis"),        QStringLiteral("Abschlag"),
        QStringLiteral("Grundpreis"),  QStringLiteral("Guth./Nachz."), QStringLiteral("Anbieter"),
        QStringLiteral("Bemerkung"),
    };
    return inputs;
}

// The print names the electricity and water editors give on "Grundeinstellung";
// a new file gets them too, so the first printout has every heading.
QStringList standardPrints(const QString &meter, const QString &price)
{
    // Ten names from slot 13 on, so `meter` goes to slot 16, `price` to 17 and the last one to 22,
    // just below the waste-water captions at 23.
    return {QStringLiteral("Energieart"),
            QStringLiteral("Monat"),
            QStringLiteral("Jahr"),
            meter,
            price,
            QStringLiteral("Abschlag"),
            QStringLiteral("Grundpreis"),
            QStringLiteral("Guth./Nachz."),
            QStringLiteral("Anbieter"),
            QStringLiteral("Bemerkung")};
}

// The fourth print name, 13 + 3: where standardPrints puts its `meter` text.
constexpr int kMeterPrintSlot = 16;

// Electricity and heating share the family's print names with gas; this replaces "Zählerstand" in
// slot 16 for gas alone and leaves the others as they are.
void gasMeterPrint(MenuetexteRecord &record, const QString &medium)
{
    if (kz::datafiles::isMedium(medium, kz::datafiles::Medium::Gas))
        record.setCaption(kMeterPrintSlot, QStringLiteral("Zähler"));
}

// A water book's new file heads its waste-water columns and its fresh-water
// price from the start, as the configured printout's reset layout shows them.
void waterWasteWater(MenuetexteRecord &record, const QString &medium)
{
    if (!kz::datafiles::isMedium(medium, kz::datafiles::Medium::Water))
        return;
    setWasteWaterCaptions(record);
    // Slot 29 is set here and not in setWasteWaterCaptions, which ends at 28; a caller of that
    // routine alone leaves slot 29 as it was.
    record.setCaption(29, QStringLiteral("€/m³ Frischwasser"));
}

// The heating-oil and pellet amount caption names the recording mode.
constexpr int kRecordingModeSlot = 4;
// The input defaults reach slot 11 at most, so slot 12 stays empty between them and the print
// names.
constexpr int kFirstPrintSlot = 13;

// An empty word for any other mode also empties the print name in slot 16, which defaultCaptions
// copies from slot 4.
QString recordingModeWord(std::int32_t phRecordingMode)
{
    if (phRecordingMode == 0)
        return QStringLiteral("Verbrauch");
    if (phRecordingMode == 1)
        return QStringLiteral("Zähler");
    return QString();
}

// The stored bytes over `base`, as far as they hold whole slots: a cut-off
// slot at the end of a short file keeps the text of `base`.
template <typename Record> Record wholeSlotsOver(Record base, const QByteArray &bytes)
{
    constexpr int slotSize = Record::kCapacity + 1;
    // The integer division drops the cut-off rest: with 30 characters a slot takes 31 bytes, so
    // 100 bytes give 100 / 31 * 31 = 93, which is slots 0 to 2, and slot 3 keeps its default. The
    // minimum keeps bytes after the first record out.
    const int whole = int(std::min<qsizetype>(bytes.size(), Record::kSize)) / slotSize * slotSize;
    base.assign(bytes.left(whole));
    return base;
}

// Only reads: a missing file leaves `base` unchanged, and a failed read counts as zero bytes with
// the same result. Nothing is created or repaired, unlike in Menuetexte_energie_lesen.
template <typename Record> Record storedOver(const QString &path, Record base)
{
    if (path.isEmpty() || !rf::exists(path))
        return base;
    return wholeSlotsOver(std::move(base), rf::readBytes(path).value_or(QByteArray()));
}

// The file of `medium` when the family serves that medium, else empty.
QString familyFilePath(FieldFamily family, const QString &medium)
{
    const auto *m = mediumForName(medium);
    // The family must match as well as the name, so a routine called with the wrong family gets no
    // path and cannot write its captions over another family's file.
    return m && m->captionFamily == family ? captionFilePath(medium) : QString();
}

// Puts `record` into the family's instance, naming the medium it came from.
CaptionRead keep(FieldFamily family, const QString &medium, const MenuetexteRecord &record, CaptionRead out)
{
    // Record and medium change together, because Menuetexte_energie_speichern derives the file to
    // write from this medium. Setting one without the other would save captions into the wrong
    // book's file.
    auto &state = captionsState();
    state.captions(family) = record;
    state.medium(family) = medium;
    out.record = record;
    return out;
}

// A stored photovoltaics file names the layout editor's field choices; a
// created or repaired one does not.
void offerPhotovoltaicsFields(const MenuetexteRecord &record)
{
    const auto &offer = layoutHooks().photovoltaicsFields;
    if (!offer)
        return;
    QStringList fields;
    // The three leading input captions and the eight print names, then an empty entry: twelve in
    // all, and their order is what the receiver gets.
    for (const int slot : {1, 2, 3, 13, 14, 15, 16, 17, 18, 19, 20})
        fields << record.caption(slot);
    fields << QString();
    offer(fields);
}

} // namespace

const QList<CaptionFamilyInfo> &captionFamilies()
{
    // The entries must stand in the numeric order of FieldFamily, since captionFamily uses the
    // enum value as the index. A new family needs its entry at the matching place.
    static const QList<CaptionFamilyInfo> families = {
        {FieldFamily::Energy,
         QStringLiteral("TForm25"),
         standardInputs(),
         {},
         standardPrints(QStringLiteral("Zählerstand"), QStringLiteral("Preis kWh")),
         gasMeterPrint},
        {FieldFamily::Water,
         QStringLiteral("TForm26"),
         standardInputs(),
         {},
         standardPrints(QStringLiteral("Zähler"), QStringLiteral("Preis")),
         waterWasteWater},
        {FieldFamily::OilPellet,
         QStringLiteral("TForm27"),
         {QStringLiteral("Energiebuch"), QStringLiteral("Monat"), QStringLiteral("Jahr"), QString(),
          QStringLiteral("Preis"), QStringLiteral("Einkauf"), QStringLiteral("Kosten"), QStringLiteral("Datum"),
          QStringLiteral("Bemerkung"), QStringLiteral("Bestand"), QStringLiteral("Anbieter")},
         // The print names follow the editor's rows: the note comes right after
         // the price.
         {1, 2, 3, 4, 5, 9, 6, 7, 8, 10, 11},
         {}},
        {FieldFamily::Photovoltaics,
         QStringLiteral("TPV_aen"),
         {QStringLiteral("Energieart"), QStringLiteral("Jahr"), QStringLiteral("Monat"),
          QStringLiteral("Zähler Ertrag"), QStringLiteral("2.8.0 Zähler Einspeisung"),
          QStringLiteral("Vergütung Einspeisung"), QStringLiteral("1.8.0 Zähler Netz"), QStringLiteral("Kosten Netz"),
          QStringLiteral("Sonstiges 1"), QStringLiteral("Sonstiges 2"), QStringLiteral("Bemerkung")},
         {},
         {QStringLiteral("Ertrag"), QStringLiteral("Z.Einsp."), QStringLiteral("Verg.Einsp."), QStringLiteral("Z.Netz"),
          QStringLiteral("K.Netz"), QStringLiteral("Sonst1"), QStringLiteral("Sonst2"), QStringLiteral("Bemerk.")}},
    };
    return families;
}

const CaptionFamilyInfo &captionFamily(FieldFamily family)
{
    return captionFamilies().at(qsizetype(family));
}

std::optional<FieldFamily> captionFamilyForMedium(const QString &medium)
{
    return kz::datafiles::traitOf(medium, &kz::datafiles::MediumTraits::captionFamily);
}

QString captionFilePath(const QString &medium)
{
    const auto *m = mediumForName(medium);
    // The name is built from the table's medium, not from the caller's text, and an unknown word
    // gives an empty path that callers treat as "no file".
    return m ? kz::datafiles::mediumFilePath(m->medium, QStringLiteral(".Efk")) : QString();
}

MenuetexteRecord defaultCaptions(FieldFamily family, std::int32_t phRecordingMode, const QString &medium)
{
    // The steps build on each other: inputs first, then the recording mode's word, then the print
    // copies, which read slots already filled, then the fixed prints, and the medium's own
    // differences last so that they win.
    const CaptionFamilyInfo &f = captionFamily(family);
    MenuetexteRecord r;
    int slot = 1;
    for (const QString &text : f.inputs)
        r.setCaption(slot++, text);
    // Must come before the copies: in mode 1 slot 4 becomes "Zähler", and the fourth copy carries
    // it into slot 16.
    if (family == FieldFamily::OilPellet)
        r.setCaption(kRecordingModeSlot, recordingModeWord(phRecordingMode));
    slot = kFirstPrintSlot;
    // For OilPellet the sixth source is 9, so slot 13 + 5 = 18 takes "Bemerkung" and slot 19 takes
    // "Einkauf" from slot 6.
    for (const int source : f.printCopies)
        r.setCaption(slot++, r.caption(source));
    slot = kFirstPrintSlot;
    for (const QString &text : f.prints)
        r.setCaption(slot++, text);
    // For gas this turns slot 16 from "Zählerstand" into "Zähler"; run before the fixed prints, it
    // would be overwritten.
    if (f.mediumDefaults)
        f.mediumDefaults(r, medium);
    return r;
}

void setWasteWaterCaptions(MenuetexteRecord &record)
{
    static const QStringList captions = {
        QStringLiteral("€/m³ Schmutzwasser"),       QStringLiteral("Sum. Schmutzwasser"),
        QStringLiteral("€/m² Niederschlagsfläche"), QStringLiteral("m² Niederschlagsfl."),
        QStringLiteral("Sum. Niederschlagsfl."),    QStringLiteral("Sum. Abwasser"),
    };
    // Six texts fill slots 23 to 28; their order decides which waste-water column each one heads.
    int slot = 23;
    for (const QString &text : captions)
        record.setCaption(slot++, text);
}

// Does not look for an existing file: whatever `medium` had stored is replaced by the defaults.
CaptionRead Menuetexte_energie_anlegen(FieldFamily family, const QString &medium, std::int32_t phRecordingMode)
{
    CaptionRead out;
    const QString path = familyFilePath(family, medium);
    if (path.isEmpty())
        return out;
    out.served = true;
    const MenuetexteRecord fresh = defaultCaptions(family, phRecordingMode, medium);
    // Marks that a write was tried; whether it succeeded stands in `write`.
    out.outcome.wrote = true;
    out.outcome.write = rf::writeBytes(path, fresh.bytes());
    return keep(family, medium, fresh, out);
}

CaptionRead Menuetexte_energie_lesen(FieldFamily family, const QString &medium, std::int32_t phRecordingMode)
{
    const QString path = familyFilePath(family, medium);
    if (path.isEmpty())
        return {};
    // A missing file goes to the create routine, so past this point a failed read means a file
    // that exists but could not be read.
    if (!rf::exists(path))
        return Menuetexte_energie_anlegen(family, medium, phRecordingMode);

    CaptionRead out;
    out.served = true;
    const auto bytes = rf::readBytes(path);
    if (bytes && bytes->size() >= MenuetexteRecord::kSize) {
        out.outcome.read = true;
        MenuetexteRecord stored;
        stored.assign(*bytes);
        // Runs before keep, so while the callback works the shared state still holds the previous
        // captions; it must use the list it is handed.
        if (family == FieldFamily::Photovoltaics)
            offerPhotovoltaicsFields(stored);
        return keep(family, medium, stored, out);
    }
    // Short or unreadable: repaired from what it holds and this medium's
    // defaults, never from captions of another medium left in memory.
    const auto repaired =
        wholeSlotsOver(defaultCaptions(family, phRecordingMode, medium), bytes.value_or(QByteArray()));
    out.outcome.wrote = true;
    out.outcome.write = rf::writeBytes(path, repaired.bytes());
    return keep(family, medium, repaired, out);
}

// Writes to the medium last kept for the family. After reading electricity and then gas, both of
// one family, a save goes to the gas file.
rf::WriteResult Menuetexte_energie_speichern(FieldFamily family)
{
    auto &state = captionsState();
    const QString path = familyFilePath(family, state.medium(family));
    if (path.isEmpty())
        return {false, QStringLiteral("Die Eingabefeldbeschriftung wurde noch "
                                      "nicht eingelesen und wird nicht "
                                      "gespeichert.")};
    return rf::writeBytes(path, state.captions(family).bytes());
}

CaptionRead readCaptionsOfMedium(const QString &medium, std::int32_t phRecordingMode)
{
    const auto family = captionFamilyForMedium(medium);
    // An unknown medium gives a result with `served` false, and the records in memory stay as they
    // were.
    return family ? Menuetexte_energie_lesen(*family, medium, phRecordingMode) : CaptionRead{};
}

MenuetexteRecord storedCaptions(const QString &medium, std::int32_t phRecordingMode)
{
    const auto family = captionFamilyForMedium(medium);
    if (!family)
        return {};
    // Fit for looking at another medium's captions while an editor is open, since the family's
    // record and its medium are not replaced.
    return storedOver(captionFilePath(medium), defaultCaptions(*family, phRecordingMode, medium));
}

kz::datafiles::SupplierCaptionRecord storedSupplierCaptions(const QString &medium)
{
    const auto *m = mediumForName(medium);
    kz::datafiles::SupplierCaptionRecord defaults;
    defaults.setDefaults(medium);
    // An unknown medium has an empty path, so storedOver hands back the defaults without looking
    // for a file.
    return storedOver(m ? kz::datafiles::mediumFilePath(m->medium, QStringLiteral(".Ese")) : QString(), defaults);
}

} // namespace kz::captions
