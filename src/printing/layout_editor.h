// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/print_layout.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

// What the three layout editors do, without a window: the rows they show are
// the layout in memory (BookLayout or CostLayout) at every moment; a policy
// per editor says which rows, lists, ranges and defaults it has and when a
// change reaches the file and redraws the printout.
namespace kz::printing {

enum class LayoutEditorKind { Book, Water, GeneralCosts };

// How the water editor reaches the options: the stored layout mode, its
// store (options written), and whether waste water is switched on.
struct WaterOptionsLink
{
    std::function<std::int32_t()> layoutMode;
    std::function<bool(std::int32_t)> setLayoutMode;
    std::function<bool()> wasteWaterOn;
};
// The shell's link; without one the mode is 1 and waste water off.
void setWaterOptionsLink(WaterOptionsLink link);
const WaterOptionsLink &waterOptionsLink();
std::int32_t storedWaterLayoutMode();

// "Wasser konfigurieren", "Abwasser konfigurieren", "Wasser/Abwasser konfigurieren".
QString waterEditorCaption(std::int32_t mode);

// What "Grundeinst." tells in the editor's status line: which parts it set
// and whether they are in the file already.
QString resetStatusText(bool fields, bool offsets, bool written);

class LayoutEditorModel
{
public:
    // `live`: opened from the preview's "Spalten konfigurieren". `medium` is
    // the active book's medium (ignored by the general-costs editor).
    LayoutEditorModel(LayoutEditorKind kind, const QString &medium, bool live);

    // Redraws the printout the editor serves, where one is to be redrawn.
    std::function<void()> redraw;
    // Tells the user of a refused value or a failed file routine (a warning by default).
    std::function<void(const QString &)> tell;

    LayoutEditorKind kind() const { return m_kind; }
    bool live() const { return m_live; }
    int rows() const;
    // Book and water: -200 to 500; general costs: any whole number.
    int minOffset() const;
    int maxOffset() const;
    // The texts every row's field choice offers, an empty entry last.
    const QStringList &choices() const { return m_choices; }

    PrintLayoutRecord &layout();
    const PrintLayoutRecord &layout() const;
    QString label(int row) const { return layout().fieldLabel(row); }
    std::int32_t headerOffset(int row) const { return layout().headerOffset(row); }
    std::int32_t dataOffset(int row) const { return layout().dataOffset(row); }
    std::int32_t orientation() const { return layout().orientation(); }

    // Reads the captions and the layout file; false (told) when the file
    // could not be read: the rows then show the layout in memory.
    bool load();
    // A field picked from the list.
    void pick(int row, const QString &text);
    // A typed offset: a whole number in range is taken, anything else is
    // refused with a message and the row keeps its value (false).
    bool setOffset(int row, bool heading, const QString &text);
    // "Druckrichtung Quer" (1) or "Hoch" (0); from the preview saved and drawn at once.
    void setOrientation(std::int32_t orientation);
    // "Grundeinst.": the default fields and offsets for the switches that are
    // on; returns the line that tells the user what was set.
    QString reset(bool fields, bool offsets);
    // "Speichern": the file, then the printout redrawn.
    bool save();
    // "Beenden": the file; the caller closes the window.
    bool finish();

    // Water: the mode shown, whether the waste-water modes may be chosen, and
    // a mode switch turned on (`on`) or off: stores the mode, loads its layout
    // and redraws.
    std::int32_t waterMode() const { return m_waterMode; }
    bool wasteWaterModes() const { return m_wasteWaterModes; }
    void switchWaterMode(std::int32_t mode, bool on);

    // The file routine results, for tests and messages.
    int redrawCount() const { return m_redraws; }

private:
    QString word() const;
    LayoutFileResult writeFile();
    bool writeAndTell();
    void changed(bool writes);
    void buildChoices();
    void doRedraw();

    LayoutEditorKind m_kind;
    QString m_medium;
    bool m_live;
    std::int32_t m_waterMode = 1;
    bool m_wasteWaterModes = false;
    QStringList m_choices;
    QList<QString> m_captions; // by slot
    int m_redraws = 0;
};

} // namespace kz::printing
