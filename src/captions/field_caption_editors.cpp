// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_caption_editors.h"

#include "caption_editor.h"
#include "caption_hooks.h"
#include "captions_state.h"
#include "datafiles/file_helpers.h"

using kz::datafiles::Medium;

namespace kz::captions {

namespace rf = kz::recordfile;

namespace {

// Longest caption that save() and reset() put into the record. The typing limit is 35, so a text
// of 34 characters is stored as its first 30.
constexpr int kSupplierCaptionLength = 30;
// Cut applied by GeneralCostCaptionSession::save(). The typing limit for these fields is 18, so a
// text within that limit is stored uncut.
constexpr int kGeneralCostCaptionLength = 20;
// Slots run from 1 to 25. The session's lists hold 26 entries so that the slot number is the
// index, and entry 0 stays unused.
constexpr int kSupplierSlots = 25;

// Compares through isMedium() against the medium table, so the medium words are not spelled out in
// this file.
bool isOneOf(const QString &medium, std::initializer_list<Medium> media)
{
    for (const Medium m : media)
        if (kz::datafiles::isMedium(medium, m))
            return true;
    return false;
}

using D = SupplierDefault;
// Shorthands that keep the reset table readable. A fixed text needs no slot, so that member stays
// 0.
constexpr D text(const char *t)
{
    return {D::Kind::Text, t, 0};
}
// Only the slot number is stored here. The caption itself is looked up when reset() runs, so it
// follows the captions loaded at that moment.
constexpr D energy(int slot)
{
    return {D::Kind::EnergyCaption, "", slot};
}
// These three carry no data of their own: reset() works out the text from the kind and from the
// slot being filled.
constexpr D kUnit{D::Kind::ByHeatingOilUnit, "", 0};
constexpr D kKept{D::Kind::Kept, "", 0};
constexpr D kMediumDefault{D::Kind::MediumDefault, "", 0};

// Columns: Strom and Heizung, Heizöl and Pellet, Gas, Photovoltaik, Wasser.
// The texts are kept as the program has always written them.
const D kResetTable[kSupplierSlots][5] = {
    {text("Anbieter"), text("Anbieter"), text("Anbieter"), text("Anbieter"), text("Anbieter")},
    {text("Strasse"), text("Strasse"), text("Strasse"), text("Strasse"), text("Strasse")},
    {text("Plz/Ort"), text("Plz/Ort"), text("Plz/Ort"), text("Plz/Ort"), text("Plz/Ort")},
    {text("Telefon/Fax"), text("Telefon/Fax"), text("Telefon/Fax"), text("Telefon/Fax"), text("Telefon/Fax")},
    {text("Mobiltelefon"), text("Mobiltelefon"), text("Mobiltelefon"), text("Mobiltelefon"), text("Mobiltelefon")},
    {text("E-Mail"), text("E-Mail"), text("E-Mail"), text("E-Mail"), text("E-Mail")},
    {text("Internet"), text("Internet"), text("Internet"), text("Internet"), text("Internet")},
    {text("Tarif"), text("Tarif"), text("Tarif"), text("Tarif"), text("Tarif")},
    {text("Vertragsnummer"), text("Vertragsnummer"), text("Vertragsnummer"), text("Vertragsnummer"),
     text("Vertragsnummer")},
    {text("Kundennummer"), text("Kundennummer"), text("Kundennummer"), text("Kundennummer"), text("Kundennummer")},
    // Photovoltaics names its amounts after the entry fields they preset.
    {energy(5), kUnit, text("Preis per kWh"), kMediumDefault, kKept},
    {energy(7), energy(7), text("Grundpreis"), kMediumDefault, kKept},
    {energy(6), energy(6), text("Abschlagsbetrag"), kMediumDefault, kKept},
    {energy(8), text("Text frei"), text("Zustandszahl"), kMediumDefault, kKept},
    {text(""), text("Text frei"), text("Brennwert"), text("Text Frei"), text("Abschlag")},
    {text("Lieferbeginn"), text("Lieferbeginn"), text("Lieferbeginn"), text("Lieferbeginn"), text("E-Mail")},
    {text("Vertragslaufzeut bis"), text("Vertragslaufzeut bis"), text("Vertragslaufzeut bis"),
     text("Vertragslaufzeut bis"), text("Internet")},
    {text("Laufzeit für Bonus"), text("Laufzeit für Bonus"), text("Laufzeit für Bonus"), text("Laufzeit für Bonus"),
     text("Laufzeit für Bonus")},
    {text("Prerisgarantie bis"), text("Prerisgarantie bis"), text("Prerisgarantie bis"), text("Prerisgarantie bis"),
     text("Prerisgarantie bis")},
    {text("Kündigen am"), text("Kündigen am"), text("Kündigen am"), text("Kündigen am"), text("Kündigen am")},
    {text("Laufzeitverlängerung"), text("Laufzeitverlängerung"), text("Laufzeitverlängerung"),
     text("Laufzeitverlängerung"), text("Laufzeitverlängerung")},
    {text(""), text("Text frei"), text("Umrechnungsfaktor"), text("Text Frei"), text("Grundpreis")},
    {text("Rechnungsversand"), text("Rechnungsversand"), text("Rechnungsversand"), text("Rechnungsversand"),
     text("Laufzeit")},
    {text("Kündigungszeit"), text("Kündigungszeit"), text("Kündigungszeit"), text("Kündigungszeit"),
     text("Kündigungszeit")},
    {text("Sonstges1"), text("Sonstges1"), text("Sonstges1"), text("Sonstges1"), text("Sonstges1")},
};

// The numbers index the columns of kResetTable and must keep their order: Gas, for example, gives
// 2, the third column. A medium without a column gives -1, which callers must test before
// indexing.
int resetColumnOf(const QString &medium)
{
    if (isOneOf(medium, {Medium::Electricity, Medium::Heating}))
        return 0;
    if (isOneOf(medium, {Medium::HeatingOil, Medium::Pellet}))
        return 1;
    if (isOneOf(medium, {Medium::Gas}))
        return 2;
    if (isOneOf(medium, {Medium::Photovoltaics}))
        return 3;
    if (isOneOf(medium, {Medium::Water}))
        return 4;
    return -1;
}

// Gives the heating oil and pellet default of slot 11. Unit 0 takes slot 5 of the energy captions
// in memory, so those must be loaded first; units 1 to 3 have fixed texts.
QString heatingOilPrice(std::int32_t unit, const QString &current)
{
    switch (unit) {
    case 0:
        return captionsState().EnergyCaptionRecord.caption(5);
    case 1:
        return QStringLiteral("Preis per Ltr.");
    case 2:
        return QStringLiteral("Preis per kWh");
    case 3:
        return QStringLiteral("Preis per h");
    }
    // Any other unit leaves the text that is already in the edit.
    return current;
}

} // namespace

const QList<SupplierCaptionField> &supplierCaptionFields()
{
    // The order is the tab order, not the slot order: Edit20 follows Edit15, and Edit25 down to
    // Edit21 come last. Search by the slot member instead of using the slot as an index; index 15,
    // for example, holds slot 20.
    static const QList<SupplierCaptionField> fields = {
        {"Edit1", 1, true, kArrowDown, true},      {"Edit2", 2, true, kArrowsBoth, true},
        {"Edit3", 3, true, kArrowsBoth, true},     {"Edit4", 4, true, kArrowsBoth, true},
        {"Edit5", 5, true, kArrowsBoth, true},     {"Edit6", 6, true, kArrowsBoth, true},
        {"Edit7", 7, true, kArrowsBoth, true},     {"Edit8", 8, true, kArrowsBoth, true},
        {"Edit9", 9, true, kArrowsBoth, true},     {"Edit10", 10, true, kArrowsBoth, true},
        {"Edit11", 11, true, kArrowsBoth, true},   {"Edit12", 12, false, kArrowUp, true},
        {"Edit13", 13, false, 0, true},            {"Edit14", 14, false, 0, false},
        {"Edit15", 15, false, 0, false},           {"Edit20", 20, true, kArrowsBoth, false},
        {"Edit16", 16, true, kArrowDown, false},   {"Edit17", 17, true, kArrowsBoth, false},
        {"Edit18", 18, true, kArrowsBoth, false},  {"Edit19", 19, true, kArrowsBoth, false},
        {"Edit25", 25, true, kArrowsBoth, false},  {"Edit24", 24, true, kArrowsBoth, false},
        {"Edit23", 23, true, kArrowsBoth, false},  {"Edit22", 22, true, kArrowsBoth, false},
        {"Edit21", 21, true, kArrowsBoth, false},
    };
    return fields;
}

QString supplierLengthMessage()
{
    return QStringLiteral("\n  Es sind nur 35 Zeichen möglich.  \n");
}

// The slots are the same numbers as in the Edit names, so 22 stands for Edit22. A medium that
// matches no group gets an empty list, which leaves every field enabled.
QList<int> disabledSupplierSlots(const QString &medium)
{
    if (isOneOf(medium, {Medium::Gas, Medium::Water}))
        return {11, 12, 13, 14, 15, 22};
    if (isOneOf(medium, {Medium::Photovoltaics}))
        return {11, 12};
    if (isOneOf(medium, {Medium::Electricity, Medium::Heating}))
        return {11, 12, 13, 14};
    if (isOneOf(medium, {Medium::HeatingOil, Medium::Pellet}))
        return {11};
    return {};
}

// Turns one table column into a list. The list counts from 0 and the slots from 1, so the default
// of slot 11 is at index 10.
QList<SupplierDefault> supplierResetColumn(const QString &medium)
{
    const int column = resetColumnOf(medium);
    QList<SupplierDefault> out;
    // An empty list makes the loop in reset() run zero times, so the captions of such a medium
    // stay as they are.
    if (column < 0)
        return out;
    for (const auto &row : kResetTable)
        out.append(row[column]);
    return out;
}

// --- SupplierCaptionSession --------------------------------------------------

bool SupplierCaptionSession::open(const QString &medium)
{
    // The medium is not passed on to the file reader below. It is kept because reset() picks its
    // caption family and its default column from it.
    m_medium = medium;
    m_record = kz::datafiles::SupplierCaptionRecord{};
    error.clear();
    const auto read = kz::datafiles::ReadSupplierCaptionFile(m_record);
    // Opening fails only when a write was attempted and failed and nothing was read either. The
    // return comes before the lists are filled, so texts and labels still hold their earlier
    // contents.
    if (read.wrote && !read.write.ok && !read.read) {
        error = read.write.error;
        return false;
    }
    // Edits and labels start out equal. They differ later when a field without preview is typed
    // in, or when typed() has not yet run.
    for (int slot = 1; slot <= kSupplierSlots; ++slot)
        texts[slot] = labels[slot] = m_record.caption(slot);
    return true;
}

void SupplierCaptionSession::typed(int slot)
{
    // The caller must have put the new text into texts first. Only slots 1 to 13 have the preview
    // flag; for the others, and for an unknown slot, nothing happens.
    for (const SupplierCaptionField &f : supplierCaptionFields())
        if (f.slot == slot && f.preview)
            labels[slot] = texts[slot];
}

rf::WriteResult SupplierCaptionSession::save()
{
    // Works on a copy, so that a refused caption or a failed write leaves m_record as it was.
    kz::datafiles::SupplierCaptionRecord record = m_record;
    // All slots are checked before anything is written, so one refused caption keeps the whole
    // file unchanged. The message shows the full typed text, not the cut one.
    for (int slot = 1; slot <= kSupplierSlots; ++slot)
        if (!record.setCaption(slot, texts[slot].left(kSupplierCaptionLength)))
            return {false, QStringLiteral("Die Beschriftung \"%1\" enthält Zeichen, die nicht gespeichert werden "
                                          "können.\nEs wurde nichts gespeichert.")
                               .arg(texts[slot])};
    const rf::WriteResult written = kz::datafiles::WriteSupplierCaptionFile(record);
    if (!written.ok)
        return written;
    m_record = record;
    // Reading back makes m_record match the file. The edits are not refilled, so a text longer
    // than 30 characters stays whole in texts until the next open() or reset().
    reread();
    return written;
}

void SupplierCaptionSession::reread()
{
    // Refreshes the record only; texts and labels are left alone, so typing that has not been
    // saved survives.
    kz::datafiles::ReadSupplierCaptionFile(m_record);
}

rf::WriteResult SupplierCaptionSession::reset(std::int32_t heatingOilUnit,
                                              const std::function<void()> &openOilPelletEditor)
{
    // The sources must be loaded before the table is applied: the EnergyCaption entries read the
    // captions in memory, and the Kept entries read m_record. For electricity and heating the
    // first load gives slots 11 to 14 their texts.
    if (isOneOf(m_medium, {Medium::Electricity, Medium::Heating})) {
        reread();
        Menuetexte_energie_lesen(kz::datafiles::FieldFamily::Energy, m_medium);
    } else if (isOneOf(m_medium, {Medium::HeatingOil, Medium::Pellet})) {
        // The editor is optional; with an empty function the captions already in memory are used.
        // The record is read again after the editor has run, not before.
        if (openOilPelletEditor)
            openOilPelletEditor();
        reread();
    } else if (isOneOf(m_medium, {Medium::Gas})) {
        Menuetexte_energie_lesen(kz::datafiles::FieldFamily::Energy, m_medium);
        reread();
    } else if (isOneOf(m_medium, {Medium::Photovoltaics})) {
        Menuetexte_energie_lesen(kz::datafiles::FieldFamily::Photovoltaics, m_medium);
        reread();
    } else if (isOneOf(m_medium, {Medium::Water})) {
        // Water does not read its record again, so its Kept slots 11 to 14 come from m_record as
        // the session last held it.
        Menuetexte_energie_lesen(kz::datafiles::FieldFamily::Water, m_medium);
    }

    const QList<SupplierDefault> column = supplierResetColumn(m_medium);
    // A scratch record with the medium's defaults. Only the MediumDefault entries, photovoltaics
    // slots 11 to 14, take their text from it.
    kz::datafiles::SupplierCaptionRecord fresh;
    fresh.setDefaults(m_medium);
    for (int slot = 1; slot <= column.size(); ++slot) {
        const SupplierDefault &d = column[slot - 1];
        switch (d.kind) {
        case D::Kind::Text:
            // The table holds UTF-8 bytes, so the umlauts in texts such as "Kündigen am" need this
            // conversion.
            texts[slot] = QString::fromUtf8(d.text);
            break;
        case D::Kind::EnergyCaption:
            // d.slot is the slot in the energy captions, not in this record: for electricity, slot
            // 11 here is filled from slot 5 there.
            texts[slot] = captionsState().EnergyCaptionRecord.caption(d.slot);
            break;
        case D::Kind::ByHeatingOilUnit:
            // With unit 2, slot 11 becomes "Preis per kWh"; with unit 7 it keeps the text of the
            // edit.
            texts[slot] = heatingOilPrice(heatingOilUnit, texts[slot]);
            break;
        case D::Kind::Kept:
            // Kept means the caption in the record, so unsaved typing in such a field is dropped.
            texts[slot] = m_record.caption(slot);
            break;
        case D::Kind::MediumDefault:
            texts[slot] = fresh.caption(slot);
            break;
        }
        // The label is taken from the record after storing, so it shows the caption as stored,
        // including the cut to 30 characters.
        m_record.setCaption(slot, texts[slot].left(kSupplierCaptionLength));
        labels[slot] = m_record.caption(slot);
    }
    // The session already holds the defaults at this point, so a failed write leaves them in
    // memory while the caller gets the error.
    return kz::datafiles::WriteSupplierCaptionFile(m_record);
}

// --- GeneralCostCaptionSession -----------------------------------------------

QString generalCostLengthMessage()
{
    return QStringLiteral("\n  Es sind nur 18 Zeichen möglich.  \n");
}

QString generalCostFileCreatedMessage()
{
    return QStringLiteral("\n         Datei wird neu angelegt  \n Bitte wiederhollen Sie den Aufruf.\n");
}

GeneralCostCaptionSession::Opened GeneralCostCaptionSession::open()
{
    error.clear();
    m_record = kz::datafiles::GeneralCostCaptionRecord{};
    // Tested before reading, because a missing file must end in Created. The lists are not filled
    // on that path; the next open() finds the file and gives Shown.
    if (!rf::exists(kz::datafiles::generalCostCaptionPath())) {
        const rf::WriteResult created = kz::datafiles::CreateGeneralCostCaptionFile(m_record);
        error = created.error;
        return created.ok ? Opened::Created : Opened::Failed;
    }
    kz::datafiles::ReadGeneralCostCaptionFile(m_record);
    // All 16 slots have an edit, but only the first eight have a label.
    for (int slot = 1; slot <= 16; ++slot)
        texts[slot] = m_record.caption(slot);
    for (int slot = 1; slot <= 8; ++slot)
        labels[slot] = texts[slot];
    return Opened::Shown;
}

void GeneralCostCaptionSession::typed(int slot)
{
    // Slots 9 to 16 form the second column, which has no labels. The check also keeps the index
    // inside the nine entries of labels.
    if (slot >= 1 && slot <= 8)
        labels[slot] = texts[slot];
}

rf::WriteResult GeneralCostCaptionSession::save()
{
    // A copy again: m_record changes only after every caption was accepted and the file was
    // written.
    kz::datafiles::GeneralCostCaptionRecord record = m_record;
    for (int slot = 1; slot <= 16; ++slot)
        if (!record.setCaption(slot, texts[slot].left(kGeneralCostCaptionLength)))
            return {false, QStringLiteral("Die Beschriftung \"%1\" enthält Zeichen, die nicht gespeichert werden "
                                          "können.\nEs wurde nichts gespeichert.")
                               .arg(texts[slot])};
    const rf::WriteResult written = kz::datafiles::WriteGeneralCostCaptionFile(record);
    if (!written.ok)
        return written;
    m_record = record;
    kz::datafiles::ReadGeneralCostCaptionFile(m_record);
    // The captions go out after the read-back, so the entry window shows what the file holds. Only
    // slots 1 to 8 are sent.
    for (int slot = 1; slot <= 8; ++slot)
        pushLabel(QStringLiteral("TForm17"), QStringLiteral("Label%1").arg(slot), m_record.caption(slot));
    return written;
}

rf::WriteResult GeneralCostCaptionSession::reset()
{
    static const char *const kDefaults[] = {
        "Rubrik", "Bezeichnung", "Zahlung an", "Sonstiges 1", "Sonstiges 2", "Betrag", "Datum", "Bemerkung",
    };
    for (int slot = 1; slot <= 8; ++slot) {
        // Both columns get the same word: slot 1 and slot 9 become "Rubrik", slot 8 and slot 16
        // "Bemerkung". No default is longer than 20 characters, so no cut is needed.
        texts[slot] = texts[slot + 8] = QString::fromUtf8(kDefaults[slot - 1]);
        m_record.setCaption(slot, texts[slot]);
        m_record.setCaption(slot + 8, texts[slot]);
        labels[slot] = m_record.caption(slot);
    }
    return kz::datafiles::WriteGeneralCostCaptionFile(m_record);
}

} // namespace kz::captions
