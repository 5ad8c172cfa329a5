// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/period_engine.h"
#include "charts/metered_charts.h"
#include "datafiles/medium_table.h"

#include <QList>
#include <QString>
#include <initializer_list>
#include <span>

// What every chart builder shares: a fresh model, points coloured by sign,
// the records of a range from the period engine and their labels. The
// families differ only in their tables of points and texts.
namespace kz::charts::frame {

inline const QString kWholeFormat = QStringLiteral("#,##0.");
inline const QString kMoneyFormat = QStringLiteral("#,##0.##");
inline const QString kThreePlacesFormat = QStringLiteral("#,##0.###");
inline const QString kPriceFormat = QStringLiteral("#,##0.####");

// A text of the tables with its placeholders: {C} currency trimmed, {C3}
// as stored, {U} unit, {M}
// medium, {S} subject, {Mon} month name, {Y} first year, {Y1} {Y2} the
// range, {HU} {OF} the family's own unit words.
struct Fill
{
    QString C, C3, U, M, S, Mon, Y, Y1, Y2, HU, OF;
    QString operator()(const char *pattern) const;
};
// The placeholders every family fills alike from the request: the currency,
// subject, medium, month and years; the unit words are the family's own.
Fill fillOf(const ChartRequest &request);

// The row of a book extension in any case ("HAUS.SEG" names electricity);
// nullptr for none.
const datafiles::MediumTraits *mediumOfExtension(const QString &extension);
// Whether a book extension, in any case, is the medium's.
bool isBookOf(const QString &extension, datafiles::Medium medium);
// The text column of a medium: its position among a family's `media`, -1
// for none or for no medium.
int columnOf(const datafiles::MediumTraits *medium, std::span<const datafiles::Medium> media);

// Range modes as bits of a table row (the yearly tables use the first).
inline constexpr int kMode1 = 1, kMode2 = 2, kMode3 = 4, kAllModes = 7;

// A text by quantity and range modes: one text serves every medium of the
// family, or one text per medium column (a column of -1 has none of those).
struct TextRow
{
    int quantity;
    int modes;
    const char *text[3];
};
// The text of the first row that matches; null for none or column -1.
const char *lookUp(std::span<const TextRow> rows, int quantity, int modeBit, int column = 0);

// Legend lines by quantity and range modes; a null text hides a line.
// `whenMatched`: set only once a record was drawn.
struct LegendRow
{
    int quantity;
    int modes;
    const char *text1;
    bool positive1;
    const char *text2;
    bool positive2;
    bool whenMatched = false;
};
void applyLegend(ChartModel &model, std::span<const LegendRow> rows, int quantity, int modeBit, bool matched = true);

// A model that keeps nothing of an earlier chart: no point, text or legend line.
ChartModel freshModel(const ChartRequest &request);

QColor signColour(const ChartModel &model, double value);
void add(ChartSeries &series, const QString &format, double value, const QString &label, const QColor &colour);
// Adds the point only where a divisor is not 0, so no point is NaN or infinite.
void addRatio(ChartSeries &series, const QString &format, double sum, double count, const QString &label,
              const QColor &colour);

// Sets a legend line; a null text hides it with its swatch.
void setLegend(ChartModel &model, LegendLine &line, const char *text, bool positive);
void setLegend(ChartModel &model, LegendLine &line, const QString &text, bool positive);

// The book context of the request's medium, heating oil and pellets with
// their recording mode.
calculation::BookContext contextOf(const ChartRequest &request);

// The records of the request's monthly range (modes 1 to 3) that carry the
// active account; nothing without a book or for a range that runs backwards.
QList<calculation::MonthRow> monthRows(const QList<datafiles::BookRecord> &records, const ChartRequest &request);

// The records of every year from `yearFrom` to `yearTo`, whatever medium
// they carry, summed per year; a year without records has zero figures. No
// year for a range that runs backwards or without a book.
struct YearFigures
{
    int year = 0;
    calculation::Figures figures;
    double lastUnitPrice = 0; // the price of the year's last record; 0 without one
};
QList<YearFigures> yearFigures(const QList<datafiles::BookRecord> &records, const ChartRequest &request);

// The label of a month point: in mode 2 the month name and the year; in the
// other modes the month name, shortened from September on when `shorten`.
QString monthLabel(const calculation::MonthRow &row, int mode, bool shorten = true);

// The unit word of a Heizung book by `HeatingUnit`.
QString heatingUnitText(int heatingUnit);

// How a family of books fills the shared monthly chart: its text tables, the
// medium column of its texts, the quantities it draws and its few rules.
struct MonthlyFamily
{
    std::span<const TextRow> titles;
    std::span<const TextRow> axes;
    std::span<const TextRow> feet;
    std::span<const LegendRow> legends;
    int column = 0;
    Fill fill;
    int quantities = 0x1fe;       // bit q: quantity q draws points
    int signedPriceModes = 0;     // modes whose price points take the sign colour
    QString consumptionFormatMode3 = kWholeFormat;
    double (*cost)(const calculation::Figures &) = nullptr; // the money a month costs, positive
    bool keepsEnergySum = false;  // a consumption sum not above 0 is its own average
    bool totalInMode3 = false;    // mode 3, quantity 1: a "Gesamt" point of the consumption
};
// The monthly chart (modes 1 to 3) of a family.
ChartModel monthlyChart(const QList<datafiles::BookRecord> &records, const ChartRequest &request,
                        const MonthlyFamily &family);

} // namespace kz::charts::frame
