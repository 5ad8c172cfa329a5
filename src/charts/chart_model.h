// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <array>

// What a chart shows, as plain data: four series of coloured, labelled
// points, the three texts and the two legend lines. The builders fill it, a
// chart view draws it, and the tests read it.
namespace kz::charts {

// `ChartForm` of the book settings.
enum class ChartForm : int { Bars = 1, Lines = 2 };

struct ChartPoint
{
    double value = 0;
    QString label;
    QColor colour;
};

struct ChartSeries
{
    QString valueFormat; // "#,##0.", "#,##0.##", "#,##0.####"
    QList<ChartPoint> points;
};

struct LegendLine
{
    bool visible = false;
    QString text;
    QColor colour;
};

// The colours a chart takes from the colour settings.
struct ChartColours
{
    QColor positive = Qt::green;    // `ChartPositiveColour`
    QColor negative = Qt::red;      // `ChartNegativeColour`
    QColor gradientStart = Qt::white;
    QColor gradientEnd = Qt::lightGray;
    QColor back = Qt::white;
    QColor leftWall = Qt::white;
    QColor bottomWall = Qt::white;
    QColor font = Qt::black;
};

struct ChartModel
{
    ChartForm form = ChartForm::Bars;
    // `Series1`, `Series2` (bars) and `Series3`, `Series4` (lines).
    std::array<ChartSeries, 4> series;
    QString ChartTitleText;
    QString ChartAxisTitleText;
    QString ChartFootText;
    LegendLine legend1; // `Label1` with its swatch
    LegendLine legend2; // `Label2` with its swatch
    ChartColours colours;
    // Money beside kWh: the second series is scaled on an axis of its own on
    // the right, titled SecondAxisTitleText, so its bars do not lie flat.
    bool secondOnOwnAxis = false;
    QString SecondAxisTitleText;

    // The first and second series of the chart form.
    ChartSeries &first() { return series[form == ChartForm::Lines ? 2 : 0]; }
    ChartSeries &second() { return series[form == ChartForm::Lines ? 3 : 1]; }
    const ChartSeries &first() const { return series[form == ChartForm::Lines ? 2 : 0]; }
    const ChartSeries &second() const { return series[form == ChartForm::Lines ? 3 : 1]; }
};

// A value as a series format shows it, in German: "#,##0.##" gives "1.234,5".
QString formatChartValue(double value, const QString &valueFormat);

} // namespace kz::charts
