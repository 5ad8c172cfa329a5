// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/medium_table.h"
#include "platform/record_file.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The caption editors of the supplier-data fields (one ".Ese" file per
// medium) and of the general-cost fields ("allg_menue.alm"): their field
// tables, the reset defaults as data and one session each.
namespace kz::captions {

// --- Supplier-data captions --------------------------------------------------

struct SupplierCaptionField
{
    const char *edit; // "Edit11"; its label has the same number
    int slot;
    bool lengthCheck; // the typing limit tells the user
    int arrows;       // kArrowUp | kArrowDown (caption_editor.h)
    bool preview;     // the label follows the typing
};

// The 25 fields in tab order.
const QList<SupplierCaptionField> &supplierCaptionFields();
// The typing limit of every supplier caption and its message.
inline constexpr int kSupplierTypingLimit = 35;
QString supplierLengthMessage();

// Slots whose edits a medium disables (every other field is enabled).
QList<int> disabledSupplierSlots(const QString &medium);

// One default of the reset table.
struct SupplierDefault
{
    // MediumDefault: the slot as a new caption file of the medium names it.
    enum class Kind { Text, EnergyCaption, ByHeatingOilUnit, Kept, MediumDefault };
    Kind kind = Kind::Text;
    const char *text = "";
    int slot = 0; // EnergyCaption: that slot of the electricity captions in memory
};
// The reset column of a medium, slots 1 to 25; empty for a medium without
// defaults (Abwasser).
QList<SupplierDefault> supplierResetColumn(const QString &medium);

class SupplierCaptionSession
{
public:
    // The opening command: a missing file of `medium` is created with its
    // defaults first; then the file is read. False when it could not be
    // created (the write's message in `error`).
    bool open(const QString &medium);
    QString error;

    // Texts of Edit1 to Edit25 and Label1 to Label25, index = slot.
    QStringList texts = QStringList(26);
    QStringList labels = QStringList(26);
    const QString &medium() const { return m_medium; }

    // The label of a previewing field follows its edit.
    void typed(int slot);

    // "Speichern >>": slots 1 to 25 from the edits (cut to 30), written and
    // read back.
    kz::recordfile::WriteResult save();

    // "Grundeinstellung" (after the user said Yes): the medium's defaults into
    // the edits, slots and labels, and the file written, for every medium.
    // Heating oil and pellets first run `openOilPelletEditor`, the caption
    // editor of their books, and take field 11 from `heatingOilUnit`.
    kz::recordfile::WriteResult reset(std::int32_t heatingOilUnit, const std::function<void()> &openOilPelletEditor);

    const kz::datafiles::SupplierCaptionRecord &record() const { return m_record; }

private:
    void reread();

    QString m_medium;
    kz::datafiles::SupplierCaptionRecord m_record;
};

// --- General-cost captions ---------------------------------------------------

inline constexpr int kGeneralCostTypingLimit = 18;
QString generalCostLengthMessage();
// "Datei wird neu angelegt": the file was missing and is created now.
QString generalCostFileCreatedMessage();

class GeneralCostCaptionSession
{
public:
    enum class Opened { Shown, Created, Failed };
    // A missing file is created with its defaults and the window is not
    // shown (Created); a failed creation gives Failed with `error`.
    Opened open();
    QString error;

    // Edit1 to Edit16 and Label1 to Label8, index = slot.
    QStringList texts = QStringList(17);
    QStringList labels = QStringList(9);

    void typed(int slot);
    // "Speichern >>": slots 1 to 16 (cut to 20), Label1 to Label8 of the
    // general-cost entry window, the file written and read back.
    kz::recordfile::WriteResult save();
    // "Grundeinstellung" (after Yes): the defaults into both columns and the
    // file written.
    kz::recordfile::WriteResult reset();

    const kz::datafiles::GeneralCostCaptionRecord &record() const { return m_record; }

private:
    kz::datafiles::GeneralCostCaptionRecord m_record;
};

} // namespace kz::captions
