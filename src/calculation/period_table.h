// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/period_engine.h"
#include "captions/caption_record.h"
#include "captions/display_settings.h"
#include "datafiles/medium_table.h"
#include "datafiles/supplier_data.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The result table of a period as texts, apart from any window: headings,
// one row per month of the period and the "Summen" row, each cell formatted
// with the decimal places of the book's own medium. The result window shows
// it; the period printout can take the same texts.
namespace kz::calculation {

// The table layouts.

// The layout of a book of `medium`; nothing for a medium without one
// ("Abwasser").
std::optional<kz::datafiles::PeriodTableKind> periodTableKind(const QString &medium);

// Alignment flags of the cells (text drawing: single line, vertically centred).
inline constexpr int kCellLeft = 36;
inline constexpr int kCellCentred = 37;
inline constexpr int kCellRight = 38;

struct PeriodTableColumn
{
    QString title;
    QChar type = u' '; // 'I' whole number, 'C' amount, 'D' date, ' ' text: how the column sorts
    int alignment = kCellLeft;
};

struct PeriodTable
{
    QList<PeriodTableColumn> columns;
    QList<QStringList> rows;   // one per month of the period, in book order
    QStringList sums;          // the last row; its first cell is "Summen"
    int differenceColumn = -1; // "Diff": the cell a negative value marks
    QString unitText;          // `UnitText`: unit of the energy cells

    int columnCount() const { return int(columns.size()); }
    QStringList titles() const;
    // Headings, period rows and the sums row, as the grid holds them.
    QList<QStringList> allRows() const;
};

// What the table needs beside the calculated period.
struct PeriodTableSettings
{
    QString medium;                               // `ActiveMedium`
    kz::captions::MenuetexteRecord captions;      // the medium's input-field captions
    QList<kz::captions::DisplayRow> places;       // the rows of the medium's decimal-place section
    std::int32_t heatingUnit = 0;                 // "Heizung": 1 Ltr, 2 kWh, 3 m³, 4 own text
    QString heatingUnitText;                      // the own unit text of the supplier data
    QString currencyText = QStringLiteral("  €"); // `CurrencyText` of the options
    bool withWasteWater = true;                   // water: `WaterWithWasteWater` of the options
    std::int32_t heatingOilUnit = 1;              // "Heizöl": 1 Ltr, 2 kWh, 3 h; any other value no unit
    // The unit choices above as the supplier data hold them.
    kz::datafiles::SupplierDataRecord unitChoices() const;
    BookContext context; // family, recording mode, water master values
};

// The options a table reads.
struct PeriodTableOptions
{
    QString currencyText = QStringLiteral("  €");
    std::int32_t phRecordingMode = 0;
    bool withWasteWater = true;
};

// Reads what a table of `medium` needs: its captions and its decimal places
// (each from the medium's own files, created with their defaults when
// missing) and the context and units from the active book's own supplier
// data.
PeriodTableSettings readPeriodTableSettings(const QString &medium, const PeriodTableOptions &options);

// The number formats of the rows of the medium's section, from row 0: "%6."
// + the row's places + the row's letter in `kinds` ('n' number, 'm' money).
QStringList sectionPatterns(const PeriodTableSettings &settings, const char *kinds);

// `UnitText` of a book: "kWh"; a heating book by its supplier data's unit,
// water "m³", pellets " Kg", heating oil by `HeatingOilUnit`, photovoltaics
// " kWh" for its own account.
QString periodUnitText(const PeriodTableSettings &settings);

// The cells of the period's table. A period without rows keeps its number
// cells in the sums row empty.
PeriodTable buildPeriodTable(kz::datafiles::PeriodTableKind kind, const PeriodResult &result,
                             const PeriodSelection &selection, const PeriodTableSettings &settings);

// The table of the period the calculation state holds, over the records of
// the book at `bookPath` (one that cannot be read counts as empty). Without a
// period in the state the table keeps no rows; its sums row still names the
// book's last medium. `result` receives the calculated period when given.
PeriodTable periodTableOfState(kz::datafiles::PeriodTableKind kind, const QString &bookPath,
                               const PeriodTableSettings &settings, PeriodResult *result = nullptr);

// What the result window tells about a start text that is no number.
QString startTextNoticeMessage(const StartTextNotice &notice);

} // namespace kz::calculation
