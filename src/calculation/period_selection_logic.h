// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/calculation_state.h"
#include "calculation/period_engine.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// What the period window decides, apart from the window: the rules by which
// its five check boxes tick and untick each other, which controls that
// enables, the check of the chosen values, the period they make, the mode
// globals it is written to, and the values the window opens with.
namespace kz::calculation {

// The boxes by their check-box number.
enum class PeriodBox {
    Zeitraum = 1, // "Zeitraum berechnen" (CheckBox1)
    Monat = 2,    // "Monat" (CheckBox2)
    MonatVon = 3, // "Monat von" (CheckBox3)
    Jahr = 4,     // "Jahr" (CheckBox4)
    JahrVon = 5,  // "Jahr von" (CheckBox5)
};
inline constexpr PeriodBox kPeriodBoxes[] = {PeriodBox::Zeitraum, PeriodBox::Monat, PeriodBox::MonatVon,
                                             PeriodBox::Jahr, PeriodBox::JahrVon};

struct BoxStates
{
    bool days = false;       // "Zeitraum berechnen"
    bool month = false;      // "Monat"
    bool monthRange = false; // "Monat von"
    bool year = false;       // "Jahr"
    bool yearRange = false;  // "Jahr von"

    bool operator[](PeriodBox box) const;
    bool &operator[](PeriodBox box);
    bool any() const { return days || month || monthRange || year || yearRange; }
    bool operator==(const BoxStates &) const = default;
};

// Which controls are enabled: each box's own controls exactly while the box
// is ticked, "Berechnen" while any box is.
struct PeriodControls
{
    bool monthList = false;  // ComboBox2
    bool monthRange = false; // ComboBox3, ComboBox4
    bool yearField = false;  // RxSpinEdit1
    bool yearRange = false;  // RxSpinEdit2, RxSpinEdit3
    bool dateParts = false;  // Label4, Label5, RzDateTimeEdit1, RzDateTimeEdit2
    bool calculate = false;  // Button1 "Berechnen"
    bool operator==(const PeriodControls &) const = default;
};

// The boxes and how they follow each other. A box set by the program follows
// the same rule as a click: when its state really changes the others follow,
// and the box that was set keeps the state it was given.
//   "Monat", "Monat von": exclude each other and "Zeitraum berechnen"; ticked
//     without a year box they tick "Jahr". Unticking "Monat" unticks "Jahr".
//   "Jahr", "Jahr von": exclude each other and "Zeitraum berechnen".
//   "Zeitraum berechnen": excludes the other four, ticked or unticked.
class PeriodBoxes
{
public:
    struct Change
    {
        bool changed = false;
        // Every change of "Monat" puts the range's last month back to "Dezember".
        bool resetLastMonth = false;
    };

    Change setChecked(PeriodBox box, bool ticked);
    Change click(PeriodBox box) { return setChecked(box, !checked(box)); }
    bool checked(PeriodBox box) const { return m_states[box]; }
    const BoxStates &states() const { return m_states; }
    PeriodControls controls() const;
    // The mode the ticked boxes stand for (3..8, 11), before the months are
    // compared; nothing while no box is ticked.
    std::optional<PeriodMode> impliedMode() const;

private:
    void follow(PeriodBox box, bool ticked, PeriodBox origin, Change &change, int depth);
    void set(PeriodBox box, bool ticked, PeriodBox origin, Change &change, int depth);

    BoxStates m_states;
};

// What the window's controls hold when "Berechnen" is pressed.
struct PeriodChoice
{
    BoxStates boxes;
    QString month;     // ComboBox2
    QString monthFrom; // ComboBox3
    QString monthTo;   // ComboBox4
    QString year;      // RxSpinEdit1
    QString yearFrom;  // RxSpinEdit2
    QString yearTo;    // RxSpinEdit3
    QString firstDay;  // RzDateTimeEdit1, "dd.mm.yyyy" or empty
    QString lastDay;   // RzDateTimeEdit2
};

// The period of a choice, or why there is none. A refused choice beeps and
// shows `message` when it has one.
struct ChoiceResult
{
    std::optional<PeriodSelection> selection;
    QString message;
    bool ok() const { return selection.has_value(); }
};

// Checks the choice and builds its period for `account` (the medium the
// records must carry). "Monat von" with a last month before the first runs
// into the next year ("Jahr", mode 9) or on to the last month of the last
// year ("Jahr von", mode 10).
ChoiceResult choosePeriod(const PeriodChoice &choice, const QString &account);

// The members of `DayExactRange` for a first and a last day.
DayExactRangeData dayExactRangeOf(const QDate &firstDay, const QDate &lastDay);

// Writes a period into the mode globals: SelectionMode, the years and months
// (0 where the mode has none), the month names of the chosen lists,
// DayExactRange for mode 11 and ActiveAccount.
void applySelection(const PeriodSelection &selection, CalculationState &state);
// The period the mode globals describe, as the data screen's double-click
// or a printout leaves them; nothing for a SelectionMode outside 3..11.
std::optional<PeriodSelection> selectionFromState(const CalculationState &state);

// "Berechnen"'s medium step: ActiveMedium and SupplierDataExtension from the
// active book's extension (kept for one the medium table does not know), and
// ActiveAccount := ActiveMedium.
void takeActiveMedium(CalculationState &state);

// The dates the window opens with: from the first day of the book's first
// month to the last day of its last month.
struct PeriodDefaults
{
    int firstYear = 0;
    int lastYear = 0;
    QDate firstDay; // invalid when the book gives no year
    QDate lastDay;
};

// `firstMonth`, `lastMonth`: the months of the book's first and last record
// as the data screen last left them (a month name or its two-digit number),
// empty when the data screen was not built in this run; `firstYear`,
// `lastYear`: the book's first and last year (0 when unknown). What is
// missing is read from the book file; a book that names no month gives
// January and December.
PeriodDefaults periodDefaults(const QString &firstMonth, const QString &lastMonth, int firstYear, int lastYear,
                              const QString &bookPath);

// What a calculation command hands the window when it opens it.
struct PeriodOpening
{
    OutputTarget output = OutputTarget::Screen;
    QString caption;  // window title
    QString bookText; // Edit1: the book's file name, or the medium for the printer
    PeriodDefaults defaults;
};

// The opening for the active book (file layer globals and its statistics):
// the screen shows "Energieart <medium> berechnen" and the book's file name,
// the printer "Daten berechnen" and the medium.
PeriodOpening periodOpening(OutputTarget output, const QString &firstMonth, const QString &lastMonth);

// "Energieart " + medium + " berechnen", cut as the title bar holds it.
QString periodWindowCaption(const QString &medium);

// What "Berechnen" hands on once the period is chosen and the mode globals
// are written.
struct PeriodRequest
{
    PeriodSelection selection; // its account is ActiveAccount
    QString medium;            // ActiveMedium
    OutputTarget output = OutputTarget::Screen;
};
using PeriodOutput = std::function<void(const PeriodRequest &)>;

// The result window sets the screen's output, the period printout the
// printer's; an empty function removes one. Set outputs stay for the run.
void setPeriodOutput(OutputTarget target, PeriodOutput output);
// Runs the output of the request's target; false when none is set.
bool dispatchPeriod(const PeriodRequest &request);

} // namespace kz::calculation
