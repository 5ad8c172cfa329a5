// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption_editor.h"

#include "caption_hooks.h"
#include "captions_state.h"
#include "datafiles/medium_table.h"
#include "layout_hooks.h"

#include <algorithm>

using kz::datafiles::FieldFamily;
using kz::datafiles::Medium;

namespace kz::captions {

namespace rf = kz::recordfile;

namespace {

using C = CaptionColumn;
// Describes the caption editors as tables and runs one shared editing session over them. Each
// table, built once on first use, ties edit and label names to caption slots and says how a reset
// behaves and which window labels a save updates. A session is opened for a medium first, which
// loads the family's captions into captionsState and copies them to texts and labels; typing
// changes only those copies. Saving or resetting moves the texts back into the shared record and,
// except for a memory-only reset, on to the file.
constexpr int kCaptionLength = 30;

// "Edit<n>" and "Label<n>" as the tables name them.
const char *editName(int n)
{
    // The list is static because the field tables keep bare pointers into its byte arrays; a
    // temporary would leave them dangling. Valid numbers are 0 to 27, so a table that names a
    // higher edit needs the loop extended.
    static const QList<QByteArray> names = [] {
        QList<QByteArray> out;
        for (int i = 0; i <= 27; ++i)
            out << "Edit" + QByteArray::number(i);
        return out;
    }();
    return names.at(n).constData();
}

const char *labelName(int n)
{
    // Static for the same reason as the edit names; valid numbers are 0 to 22.
    static const QList<QByteArray> names = [] {
        QList<QByteArray> out;
        for (int i = 0; i <= 22; ++i)
            out << "Label" + QByteArray::number(i);
        return out;
    }();
    return names.at(n).constData();
}

// The ten rows of the electricity and water editors, in tab order: input
// captions in slots 1 to 10 (row 10 in Edit20, without preview), print names
// in 13 to 22.
QList<CaptionEditField> standardRows()
{
    // Row 10 takes Edit20 because Edit10 to Edit19 belong to the print names. The row number
    // doubles as the caption slot and the label number.
    auto input = [](int row) {
        const int arrows = (row == 2 || row == 9 || row == 10) ? kArrowsBoth : 0;
        return CaptionEditField{row, C::Input, editName(row == 10 ? 20 : row), labelName(row), row, row != 10, arrows};
    };
    QList<CaptionEditField> fields;
    // The order of this list is the order of the fields in the table, and row 10 is left out
    // because it follows only after the print names.
    for (const int row : {2, 9, 4, 5, 6, 7, 8, 3, 1})
        fields << input(row);
    // Row 1 gives Edit10 and slot 13, row 10 gives Edit19 and slot 22. Print fields have no label,
    // so they have no preview either.
    for (int row = 1; row <= 10; ++row)
        fields << CaptionEditField{row, C::Print, editName(9 + row), nullptr, 12 + row};
    fields << input(10);
    return fields;
}

MenuetexteRecord electricityReset(const QString &medium, std::int32_t)
{
    // Starts from the family's defaults for the medium and then overrides slot 1. The mode
    // argument is ignored but keeps the signature that the table's reset function needs.
    MenuetexteRecord r = defaultCaptions(FieldFamily::Energy, 0, medium);
    r.setCaption(1, QStringLiteral("Energieart"));
    return r;
}

MenuetexteRecord waterReset(const QString &medium, std::int32_t)
{
    MenuetexteRecord r = defaultCaptions(FieldFamily::Water, 0, medium);
    r.setCaption(1, QStringLiteral("Energieart"));
    r.setCaption(5, QStringLiteral("Verbrauch"));
    r.setCaption(29, QStringLiteral("€/m³ Frischwasser"));
    // Runs last, on top of the defaults and the single captions set above, so whatever it sets
    // wins over them.
    setWasteWaterCaptions(r);
    return r;
}

MenuetexteRecord oilPelletReset(const QString &medium, std::int32_t mode)
{
    // The one reset that uses the mode: the defaults of heating oil and pellets are requested for
    // the recording mode the session was opened with.
    return defaultCaptions(FieldFamily::OilPellet, mode, medium);
}

MenuetexteRecord photovoltaicsReset(const QString &medium, std::int32_t)
{
    return defaultCaptions(FieldFamily::Photovoltaics, 0, medium);
}

// Label names of the entry and change windows the saves hand captions to.
QList<CaptionLabelPush> pushes(const char *window, const QList<QPair<const char *, int>> &labels)
{
    QList<CaptionLabelPush> out;
    for (const auto &[label, slot] : labels)
        out.append({window, label, slot});
    return out;
}

// Label numbers and slots agree only up to 8: slot 9 belongs to Label12 and slot 10 to Label9.
// Swapping them to look regular would put captions beside the wrong inputs.
const QList<QPair<const char *, int>> kEntryLabels = {
    {"Label1", 1}, {"Label2", 2}, {"Label3", 3}, {"Label4", 4},  {"Label5", 5},
    {"Label6", 6}, {"Label7", 7}, {"Label8", 8}, {"Label12", 9}, {"Label9", 10},
};

} // namespace

QString captionResetQuestion()
{
    return QStringLiteral(" Durch die Grundeinstellung werden eventuell von Ihnen\n"
                          "   erstellte Eingabefeldbeschreibungstexte gelöscht.\n\n"
                          "     Möchten Sie die Grundeinstellung vornehmen?\n");
}

const CaptionEditorTable &TForm25Table()
{
    static const CaptionEditorTable table = [] {
        CaptionEditorTable t{"TForm25",
                             FieldFamily::Energy,
                             {Medium::Electricity, Medium::Gas, Medium::Heating},
                             standardRows(),
                             {4, 5, 6, 7, 8},
                             {},
                             CaptionResetRule::AskAndWrite,
                             electricityReset,
                             {},
                             true,
                             false,
                             {}};
        // Both entry windows share one label list, while Taend_gas numbers its labels one higher,
        // so slot 1 goes to Label2 and slot 8 to Label9. Slots 9 and 10 break that pattern with
        // Label16 and Label88.
        t.pushes = pushes("Teing_strom", kEntryLabels) + pushes("Teing_gas", kEntryLabels) +
                   pushes("Taend_gas", {{"Label2", 1},
                                        {"Label3", 2},
                                        {"Label4", 3},
                                        {"Label5", 4},
                                        {"Label6", 5},
                                        {"Label7", 6},
                                        {"Label8", 7},
                                        {"Label9", 8},
                                        {"Label16", 9},
                                        {"Label88", 10}});
        return t;
    }();
    return table;
}

const CaptionEditorTable &TForm26Table()
{
    static const CaptionEditorTable table = [] {
        CaptionEditorTable t{"TForm26",
                             FieldFamily::Water,
                             {Medium::Water},
                             standardRows(),
                             {4, 5, 6, 7, 8},
                             {},
                             CaptionResetRule::AskMemoryOnly,
                             waterReset,
                             pushes("Teing_wasser", kEntryLabels),
                             true,
                             false,
                             {}};
        // Appended after the standard rows, so these seven fields come last. They name a label but
        // switch the preview off: the label gets its text on opening and on reset, and typing
        // leaves it alone.
        t.fields += QList<CaptionEditField>{
            {4, C::WasteWater, "Edit21", "Label12", 23, false, 0, 35},
            {5, C::WasteWater, "Edit22", "Label14", 24, false, 0, 35},
            {6, C::WasteWater, "Edit23", "Label18", 25, false, 0, 35},
            {7, C::WasteWater, "Edit24", "Label19", 26, false, 0, 35},
            {8, C::WasteWater, "Edit25", "Label21", 27, false, 0, 35},
            {9, C::WasteWater, "Edit26", "Label22", 28, false, 0, 35},
            {3, C::WasteWater, "Edit27", "Label11", 29, false, 0, 0},
        };
        // Each pair is caption slot, then supplier slot: a save copies caption 29 to supplier
        // caption 11, 23 to 12, 25 to 13 and 26 to 14. A table with pairs here also makes the
        // session read and write the supplier file.
        t.supplierCopies = {{29, 11}, {23, 12}, {25, 13}, {26, 14}};
        return t;
    }();
    return table;
}

const CaptionEditorTable &TForm27Table()
{
    static const CaptionEditorTable table = [] {
        // One line of the editor with both its edits: the input side with label, edit and slot,
        // the print side with edit and slot, and the tab position of each. Row, label and slot
        // numbers do not run in step here, so they are spelled out rather than calculated.
        struct Row
        {
            int row;
            const char *label, *edit;
            int slot;
            const char *print;
            int printSlot;
            int editTab, printTab;
        };
        const Row rows[] = {
            {1, "Label1", "Edit1", 1, "Edit11", 13, 8, 11},   {2, "Label2", "Edit2", 2, "Edit12", 14, 0, 12},
            {3, "Label3", "Edit3", 3, "Edit13", 15, 7, 13},   {4, "Label4", "Edit4", 4, "Edit14", 16, 2, 14},
            {5, "Label5", "Edit5", 5, "Edit15", 17, 3, 15},   {6, "Label10", "Edit21", 11, "Edit22", 23, 21, 22},
            {7, "Label9", "Edit9", 9, "Edit16", 18, 1, 16},   {8, "Label6", "Edit6", 6, "Edit17", 19, 4, 17},
            {9, "Label7", "Edit7", 7, "Edit18", 20, 5, 18},   {10, "Label8", "Edit8", 8, "Edit19", 21, 6, 19},
            {11, "Label12", "Edit10", 10, "Edit20", 22, 10, 20},
        };
        // Pairs each field with its tab position so that the rows can be written down in reading
        // order and sorted afterwards. Row 2 has position 0 and comes first; row 6 has 21 and 22
        // and ends the list.
        QList<QPair<int, CaptionEditField>> ordered;
        for (const Row &r : rows) {
            // Tests the slot, not the row: slot 9 is the input of row 7, so rows 2 and 7 get the
            // arrows.
            const bool arrows = r.slot == 2 || r.slot == 9;
            ordered.append({r.editTab, {r.row, C::Input, r.edit, r.label, r.slot, true, arrows ? kArrowsBoth : 0}});
            ordered.append({r.printTab, {r.row, C::Print, r.print, nullptr, r.printSlot}});
        }
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        // The field list stays empty in this initialiser and is filled from the sorted pairs
        // below. In the label list, slots 7, 8 and 10 go to Label12, Label7 and Label8, so the
        // numbers must not be evened out.
        CaptionEditorTable t{"TForm27",
                             FieldFamily::OilPellet,
                             {Medium::HeatingOil, Medium::Pellet},
                             {},
                             {4, 5, 8, 9, 10, 11},
                             {},
                             CaptionResetRule::WriteAtOnce,
                             oilPelletReset,
                             pushes("Teing_P_H", {{"Label1", 1},
                                                  {"Label2", 2},
                                                  {"Label3", 3},
                                                  {"Label4", 4},
                                                  {"Label5", 5},
                                                  {"Label6", 6},
                                                  {"Label12", 7},
                                                  {"Label7", 8},
                                                  {"Label9", 9},
                                                  {"Label8", 10},
                                                  {"Label18", 11}}),
                             false,
                             false,
                             {}};
        for (const auto &o : ordered)
            t.fields.append(o.second);
        return t;
    }();
    return table;
}

const CaptionEditorTable &TPV_aenTable()
{
    static const CaptionEditorTable table = [] {
        // Tab order of the input edits, then the print edits of rows 4 to 11.
        const int inputOrder[] = {3, 9, 5, 7, 11, 6, 2, 1, 4, 10, 8};
        CaptionEditorTable t{"TPV_aen",
                             FieldFamily::Photovoltaics,
                             {Medium::Photovoltaics},
                             {},
                             {4, 5, 6, 7, 8},
                             {9, 10, 11},
                             CaptionResetRule::AskAndWrite,
                             photovoltaicsReset,
                             {},
                             true,
                             true,
                             {}};
        // Indexed from 0: input row n uses entry n - 1, and print row n uses entry n + 8, so row 4
        // prints from Edit13 and row 11 from Edit20. String literals live for the whole run, so
        // the table can hold the pointers.
        static const char *const edits[] = {"Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit5",  "Edit6",  "Edit7",
                                            "Edit8",  "Edit9",  "Edit10", "Edit11", "Edit12", "Edit13", "Edit14",
                                            "Edit15", "Edit16", "Edit17", "Edit18", "Edit19", "Edit20"};
        static const char *const labels[] = {"Label1", "Label2", "Label3", "Label4",  "Label5",  "Label6",
                                             "Label7", "Label8", "Label9", "Label10", "Label11"};
        for (const int row : inputOrder) {
            int arrows = 0;
            if (row == 3 || row == 6 || row == 9 || row == 10 || row == 11)
                arrows = kArrowsBoth;
            else if (row == 8)
                arrows = kArrowUp;
            t.fields.append({row, C::Input, edits[row - 1], labels[row - 1], row, true, arrows});
        }
        // Rows 1 to 3 have no print name. The slot is the row plus 9, which gives slots 13 to 20.
        for (int row = 4; row <= 11; ++row)
            t.fields.append({row, C::Print, edits[row + 8], nullptr, row + 9});
        for (int slot = 1; slot <= 11; ++slot)
            t.pushes.append({"Teing_pv", labels[slot - 1], slot});
        return t;
    }();
    return table;
}

const CaptionEditorTable &captionEditorTable(FieldFamily family)
{
    // Photovoltaics leaves the switch and shares the final return, so every path returns a table.
    switch (family) {
    case FieldFamily::Energy:
        return TForm25Table();
    case FieldFamily::Water:
        return TForm26Table();
    case FieldFamily::OilPellet:
        return TForm27Table();
    case FieldFamily::Photovoltaics:
        break;
    }
    return TPV_aenTable();
}

// --- CaptionEditSession ------------------------------------------------------

CaptionEditSession::CaptionEditSession(const CaptionEditorTable &table)
    : m_table(table)
{
    // texts and labels run parallel to the table's fields: index i means the same field in all
    // three. The other methods index them without checking, so their sizes must not change.
    texts.resize(table.fields.size());
    labels.resize(table.fields.size());
}

int CaptionEditSession::fieldOf(const QString &edit) const
{
    // Gives the index that typed expects, or -1 when the table has no edit of that name.
    for (qsizetype i = 0; i < m_table.fields.size(); ++i)
        if (QLatin1String(m_table.fields[i].edit) == edit)
            return int(i);
    return -1;
}

bool CaptionEditSession::open(const QString &activeMedium, std::int32_t phRecordingMode)
{
    // Set before the medium is checked, so it holds the new name even when the opening is refused.
    captionsState().CaptionFileBase = activeMedium;
    const auto *m = kz::datafiles::mediumForName(activeMedium);
    // Refuses an unknown medium and one that belongs to another editor; the session's medium, mode
    // and texts then stay as they were.
    if (!m || !m_table.media.contains(m->id))
        return false;
    m_medium = m->medium;
    m_mode = phRecordingMode;
    Menuetexte_energie_lesen(m_table.family, m_medium, phRecordingMode);
    MenuetexteRecord &record = captionsState().captions(m_table.family);
    // Slot 4 depends on the recording mode: 0 gives "Verbrauch", 1 gives "Zähler", and any other
    // mode keeps the caption as read. Slot 16, the print name of the same row, follows slot 4 in
    // every case. This changes the shared record, before anything is saved.
    if (m_table.family == FieldFamily::OilPellet) {
        if (phRecordingMode == 0 || phRecordingMode == 1)
            record.setCaption(4, phRecordingMode == 0 ? QStringLiteral("Verbrauch") : QStringLiteral("Zähler"));
        record.setCaption(16, record.caption(4));
    }
    // Water keeps the book's stored supplier captions, so a save changes only
    // the four it copies.
    if (!m_table.supplierCopies.isEmpty()) {
        // Begins with a fresh record so that no supplier captions from an earlier opening are left
        // in it.
        m_supplier = kz::datafiles::SupplierCaptionRecord{};
        kz::datafiles::ReadSupplierCaptionFile(m_supplier);
    }
    show(record);
    return true;
}

void CaptionEditSession::show(const MenuetexteRecord &record)
{
    for (qsizetype i = 0; i < m_table.fields.size(); ++i) {
        const CaptionEditField &f = m_table.fields[i];
        texts[i] = record.caption(f.slot);
        // Fields without a label get an empty string, which keeps the list in step with the
        // fields.
        labels[i] = f.label ? texts[i] : QString();
    }
}

void CaptionEditSession::typed(int field)
{
    // The range check makes -1 from fieldOf harmless. Print fields and inputs without preview
    // leave the labels unchanged.
    if (field >= 0 && field < m_table.fields.size() && m_table.fields[field].preview)
        labels[field] = texts[field];
}

void CaptionEditSession::storeInto(MenuetexteRecord &record, const QList<CaptionColumn> &columns) const
{
    for (qsizetype i = 0; i < m_table.fields.size(); ++i) {
        const CaptionEditField &f = m_table.fields[i];
        // An empty column list stands for all columns. Slots of the other columns keep what the
        // record already holds, and a text of 35 characters is cut to its first 30.
        if (columns.isEmpty() || columns.contains(f.column))
            record.setCaption(f.slot, texts[i].left(kCaptionLength));
    }
}

rf::WriteResult CaptionEditSession::save()
{
    // Stored into a copy first: a failed write keeps the record as read.
    MenuetexteRecord record = captionsState().captions(m_table.family);
    // All texts are tried before the first file is written, so one caption that cannot be stored
    // stops the whole save.
    for (qsizetype i = 0; i < m_table.fields.size(); ++i)
        if (!record.setCaption(m_table.fields[i].slot, texts[i].left(kCaptionLength)))
            return {false, QStringLiteral("Die Beschriftung \"%1\" enthält Zeichen, die nicht gespeichert werden "
                                          "können.\nEs wurde nichts gespeichert.")
                               .arg(texts[i])};
    // The supplier file goes first, and a failure here returns before the shared captions are
    // touched. m_supplier takes the new captions only once they are written, so a retry starts
    // from the last stored state.
    if (!m_table.supplierCopies.isEmpty()) {
        kz::datafiles::SupplierCaptionRecord supplier = m_supplier;
        for (const auto &[from, to] : m_table.supplierCopies)
            supplier.setCaption(to, record.caption(from));
        const rf::WriteResult written = kz::datafiles::WriteSupplierCaptionFile(supplier);
        if (!written.ok)
            return written;
        m_supplier = supplier;
    }
    // The write call receives only the family, so the record and its medium have to be in
    // captionsState before it runs.
    captionsState().captions(m_table.family) = record;
    captionsState().medium(m_table.family) = m_medium;
    const rf::WriteResult written = Menuetexte_energie_speichern(m_table.family);
    if (!written.ok)
        return written;
    // Reads the captions back so that the windows below show what the file holds rather than what
    // was typed.
    Menuetexte_energie_lesen(m_table.family, m_medium, m_mode);

    const MenuetexteRecord &stored = captionsState().captions(m_table.family);
    for (const CaptionLabelPush &p : m_table.pushes)
        pushLabel(QLatin1String(p.window), QLatin1String(p.label), stored.caption(p.slot));
    // Reached only after a successful write; when a table asks for both, the layout is reloaded
    // before it is saved.
    if (m_table.reloadsLayout)
        reloadLayout();
    if (m_table.savesLayout)
        saveLayout();
    return {true, {}};
}

rf::WriteResult CaptionEditSession::reset(const QList<CaptionColumn> &columns)
{
    // Relies on the medium and mode that open stored, so a session must have been opened
    // successfully first.
    const MenuetexteRecord defaults = m_table.resetCaptions(m_medium, m_mode);
    for (qsizetype i = 0; i < m_table.fields.size(); ++i) {
        const CaptionEditField &f = m_table.fields[i];
        // With a column list, only the texts of those columns are replaced; unsaved typing in the
        // other columns stays in the edits.
        if (!columns.isEmpty() && !columns.contains(f.column))
            continue;
        texts[i] = defaults.caption(f.slot);
        if (f.label)
            labels[i] = texts[i];
    }
    MenuetexteRecord &record = captionsState().captions(m_table.family);
    storeInto(record, columns);
    // The defaults are now in the shared record and in the edits, but the file keeps its old
    // captions until a save. The other two rules go on to write; asking the user is left to the
    // caller, as nothing here puts the question.
    if (m_table.resetRule == CaptionResetRule::AskMemoryOnly)
        return {true, {}};
    captionsState().medium(m_table.family) = m_medium;
    return Menuetexte_energie_speichern(m_table.family);
}

} // namespace kz::captions
