// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_frame.h"

#include "platform/german_format.h"

namespace kz::charts::frame {

using calculation::PeriodSelection;

// Turns a chart request into the parts the builders assemble: filled texts, legend lines, coloured
// points and the figures of the chosen range. Builders take a fresh model first, look up a text
// row by quantity and mode, and pass it through a Fill whose unit words they have set themselves.
// Missing texts travel as null and end as an empty text or a hidden legend line. Unusable ranges
// give empty lists, so callers need no check of their own before looping.
QString Fill::operator()(const char *pattern) const
{
    if (!pattern)
        return {};
    QString t = QString::fromUtf8(pattern);
    // The replacements run one after another, so an inserted value is searched again by those
    // below it. The subject goes in last and is therefore never expanded itself. The closing brace
    // keeps {Y} from matching inside {Y1}.
    t.replace(QLatin1String("{Mon}"), Mon);
    t.replace(QLatin1String("{Y1}"), Y1);
    t.replace(QLatin1String("{Y2}"), Y2);
    t.replace(QLatin1String("{Y}"), Y);
    t.replace(QLatin1String("{C3}"), C3);
    t.replace(QLatin1String("{C}"), C);
    t.replace(QLatin1String("{HU}"), HU);
    t.replace(QLatin1String("{OF}"), OF);
    t.replace(QLatin1String("{U}"), U);
    t.replace(QLatin1String("{M}"), M);
    t.replace(QLatin1String("{S}"), S);
    return t;
}

Fill fillOf(const ChartRequest &request)
{
    Fill fill;
    fill.C = request.currencyText.trimmed();
    // Kept untrimmed, unlike C, for the texts that use {C3}.
    fill.C3 = request.currencyText;
    fill.S = request.chartSubject;
    fill.M = request.activeMedium;
    fill.Mon = de::monthName(request.monthFrom);
    fill.Y = QString::number(request.yearFrom);
    fill.Y1 = QString::number(request.yearFrom);
    fill.Y2 = QString::number(request.yearTo);
    // U, HU and OF are still null here; a caller that leaves them so makes their placeholders
    // vanish from the text.
    return fill;
}

const datafiles::MediumTraits *mediumOfExtension(const QString &extension)
{
    return datafiles::mediumForExtension(extension.toLower());
}

bool isBookOf(const QString &extension, datafiles::Medium medium)
{
    const datafiles::MediumTraits *m = mediumOfExtension(extension);
    return m && m->id == medium;
}

int columnOf(const datafiles::MediumTraits *medium, std::span<const datafiles::Medium> media)
{
    if (!medium)
        return -1;
    int column = 0;
    for (const datafiles::Medium m : media) {
        if (medium->id == m)
            return column;
        ++column;
    }
    // A medium outside the family gives the same -1 as no medium, which lookUp takes as having no
    // text of its own.
    return -1;
}

const char *lookUp(std::span<const TextRow> rows, int quantity, int modeBit, int column)
{
    for (const TextRow &r : rows) {
        if (r.quantity != quantity || !(r.modes & modeBit))
            continue;
        // A row with only its first text serves every column, even -1. With {"a", "b", "c"},
        // column 1 gives "b" and column -1 gives null.
        if (!r.text[1] && !r.text[2])
            return r.text[0];
        return column >= 0 && column <= 2 ? r.text[column] : nullptr;
    }
    return nullptr;
}

void applyLegend(ChartModel &model, std::span<const LegendRow> rows, int quantity, int modeBit, bool matched)
{
    for (const LegendRow &r : rows) {
        if (r.quantity != quantity || !(r.modes & modeBit))
            continue;
        // Returning, not continuing, leaves both lines as they were, which is hidden in a fresh
        // model; a later row for the same quantity is not tried.
        if (r.whenMatched && !matched)
            return;
        setLegend(model, model.legend1, r.text1, r.positive1);
        setLegend(model, model.legend2, r.text2, r.positive2);
        return;
    }
}

ChartModel freshModel(const ChartRequest &request)
{
    ChartModel model;
    model.form = request.form;
    model.colours = request.colours;
    return model;
}

QColor signColour(const ChartModel &model, double value)
{
    // Zero takes the positive colour.
    return value >= 0 ? model.colours.positive : model.colours.negative;
}

void add(ChartSeries &series, const QString &format, double value, const QString &label, const QColor &colour)
{
    // The format belongs to the whole series, so the last point added decides how all of its
    // points are shown.
    series.valueFormat = format;
    series.points.append({value, label, colour});
}

void addRatio(ChartSeries &series, const QString &format, double sum, double count, const QString &label,
              const QColor &colour)
{
    if (count != 0)
        add(series, format, sum / count, label, colour);
}

void setLegend(ChartModel &model, LegendLine &line, const QString &text, bool positive)
{
    // Tests for null, not for empty: only a missing text hides the line.
    line.visible = !text.isNull();
    line.text = text;
    line.colour = positive ? model.colours.positive : model.colours.negative;
}

void setLegend(ChartModel &model, LegendLine &line, const char *text, bool positive)
{
    setLegend(model, line, text ? QString::fromUtf8(text) : QString(), positive);
}

calculation::BookContext contextOf(const ChartRequest &request)
{
    // A medium without a context falls back to a default one, and either way the recording mode
    // comes from the request.
    calculation::BookContext context =
        calculation::contextForMedium(request.activeMedium).value_or(calculation::BookContext{});
    context.recordingMode = calculation::recordingModeFromOption(request.recordingMode);
    return context;
}

QList<calculation::MonthRow> monthRows(const QList<datafiles::BookRecord> &records, const ChartRequest &request)
{
    const int mode = request.selectionMode;
    // Each mode checks only the bounds it uses: mode 3 with months 10 to 3 runs backwards, while
    // mode 1 has a single month and cannot.
    const bool backwards = (mode == 2 && request.yearFrom > request.yearTo)
                           || (mode == 3 && request.monthFrom > request.monthTo);
    if (!request.bookFound || backwards || mode < 1 || mode > 3)
        return {};
    const PeriodSelection selection =
        mode == 1   ? PeriodSelection::month(request.monthFrom, request.yearFrom)
        : mode == 2 ? PeriodSelection::monthInYears(request.monthFrom, request.yearFrom, request.yearTo)
                    : PeriodSelection::months(request.monthFrom, request.monthTo, request.yearFrom);
    return calculation::calculatePeriod(records, contextOf(request), selection.forAccount(request.activeAccount)).rows;
}

QList<YearFigures> yearFigures(const QList<datafiles::BookRecord> &records, const ChartRequest &request)
{
    QList<YearFigures> years;
    if (!request.bookFound || request.yearFrom > request.yearTo)
        return years;
    // One entry per year in rising order, so that a year's offset from yearFrom is its index
    // below.
    for (int year = request.yearFrom; year <= request.yearTo; ++year)
        years.append({year, {}, 0});
    const QList<calculation::MonthRow> rows =
        calculation::calculatePeriod(records, contextOf(request),
                                     PeriodSelection::years(request.yearFrom, request.yearTo))
            .rows;
    for (const calculation::MonthRow &row : rows) {
        // With yearFrom 2019 a row of 2021 goes to index 2. This relies on the period engine
        // returning no row outside the range.
        YearFigures &y = years[row.year - request.yearFrom];
        y.figures += row.figures;
        // Overwritten by each row, so the last one in row order stays.
        y.lastUnitPrice = row.unitPrice;
    }
    return years;
}

QString monthLabel(const calculation::MonthRow &row, int mode, bool shorten)
{
    // Mode 2 shows the same month of several years, so only the year tells its points apart.
    if (mode == 2)
        return row.monthName + QLatin1Char(' ') + QString::number(row.year);
    return shorten ? shortMonthLabel(row.monthName) : row.monthName;
}

QString heatingUnitText(int heatingUnit)
{
    switch (heatingUnit) {
    case 1:
        return QStringLiteral("Liter");
    case 2:
        return QStringLiteral("kWh");
    case 3:
        return QStringLiteral("m³");
    default:
        return {};
    }
}

} // namespace kz::charts::frame
