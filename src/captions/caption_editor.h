// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/caption_record.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "platform/record_file.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// The input-field caption editors of the books, as tables: which edit shows
// which slot, which label previews it, what "Grundeinstellung" puts in, and
// which labels of the entry windows a save hands the new captions to. One
// session routine serves every table; the windows only show it.
namespace kz::captions {

enum class CaptionColumn { Input, WasteWater, Print };
inline constexpr int kArrowUp = 1;
inline constexpr int kArrowDown = 2;
inline constexpr int kArrowsBoth = kArrowUp | kArrowDown;

struct CaptionEditField
{
    int row; // row on the window, from 1
    CaptionColumn column;
    const char *edit;  // "Edit4"
    const char *label; // its current-caption label, or nullptr
    int slot;
    bool preview = false; // the label follows the typing
    int arrows = 0;       // kArrowUp | kArrowDown: the keys that move the focus
    int typingLimit = 0;  // characters while typing; 0 for none
};

// Where a save hands a slot: label `label` of the window of class `window`.
struct CaptionLabelPush
{
    const char *window;
    const char *label;
    int slot;
};

// How "Grundeinstellung" goes: asked first or not, and whether the defaults
// are written at once or stay in memory until "Speichern >>".
enum class CaptionResetRule { AskAndWrite, AskMemoryOnly, WriteAtOnce };

struct CaptionEditorTable
{
    const char *className; // "TForm25"
    kz::datafiles::FieldFamily family;
    QList<kz::datafiles::Medium> media; // the media it opens for
    QList<CaptionEditField> fields; // in tab order
    QList<int> numberRows;          // rows marked "Zahlenfeld"
    QList<int> textRows;            // rows marked "Textfeld"
    CaptionResetRule resetRule;
    // The texts "Grundeinstellung" puts in, by slot, for this medium.
    MenuetexteRecord (*resetCaptions)(const QString &medium, std::int32_t phRecordingMode);
    QList<CaptionLabelPush> pushes;
    // After a save the column layout is read again (and, for photovoltaics,
    // written back).
    bool reloadsLayout = true;
    bool savesLayout = false;
    // Water: slot 29, 23, 25, 26 also into supplier caption slots 11 to 14.
    QList<QPair<int, int>> supplierCopies;
};

const CaptionEditorTable &TForm25Table();
const CaptionEditorTable &TForm26Table();
const CaptionEditorTable &TForm27Table();
const CaptionEditorTable &TPV_aenTable();
// The editor of the family.
const CaptionEditorTable &captionEditorTable(kz::datafiles::FieldFamily family);

// The question every asking "Grundeinstellung" puts.
QString captionResetQuestion();

// One showing of a caption editor: the texts of its edits and labels, kept
// apart from the record in memory until a save or reset stores them.
class CaptionEditSession
{
public:
    explicit CaptionEditSession(const CaptionEditorTable &table);

    const CaptionEditorTable &table() const { return m_table; }

    // Menuetexte_einlesen's reading: CaptionFileBase := medium; false, with
    // nothing read, when the editor does not serve the medium. `activeMedium`
    // is the active book's (water reads its supplier captions). Heating oil and
    // pellets show the recording mode's word in slots 4 and 16.
    bool open(const QString &activeMedium, std::int32_t phRecordingMode = 0);
    const QString &medium() const { return m_medium; }

    // Texts of the edits and of the current-caption labels, one per field.
    QStringList texts;
    QStringList labels;

    // The live preview: a field whose label follows typing shows its text.
    void typed(int field);

    // "Speichern >>": every edit into its slot (cut to 30 characters), the
    // water copies into the supplier captions, the files written and read
    // back, the labels pushed and the layout re-read. A failed write is
    // returned and nothing is pushed; the texts stay.
    kz::recordfile::WriteResult save();

    // "Grundeinstellung" of the fields of these columns (all when empty):
    // the defaults into the edits, the slots and the labels; written when the
    // table's rule says so.
    kz::recordfile::WriteResult reset(const QList<CaptionColumn> &columns = {});

    // Field index of an edit name, or -1.
    int fieldOf(const QString &edit) const;

private:
    void show(const MenuetexteRecord &record);
    void storeInto(MenuetexteRecord &record, const QList<CaptionColumn> &columns) const;

    const CaptionEditorTable &m_table;
    QString m_medium;
    std::int32_t m_mode = 0;
    kz::datafiles::SupplierCaptionRecord m_supplier; // water: read when opened
};

} // namespace kz::captions
