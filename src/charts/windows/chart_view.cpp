// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/windows/chart_view.h"

#include "platform/german_format.h"

#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QLinearGradient>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace kz::charts {

namespace {

// The category labels: the longer series names them.
QStringList categoriesOf(const ChartModel &model)
{
    const ChartSeries &a = model.first();
    const ChartSeries &b = model.second();
    const ChartSeries &longer = b.points.size() > a.points.size() ? b : a;
    QStringList labels;
    for (const ChartPoint &p : longer.points)
        labels << p.label;
    return labels;
}

// A step of 1, 2 or 5 times a power of ten, about a sixth of the span.
double niceStep(double span)
{
    const double rough = span / 6;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough)
            return factor * power;
    return 10 * power;
}

} // namespace

QFont chartFont(int points, bool bold)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(points * 96 / 72);
    font.setBold(bold);
    return font;
}

void renderChart(QChart &chart, const ChartModel &model)
{
    chart.removeAllSeries();
    for (QAbstractAxis *axis : chart.axes())
        chart.removeAxis(axis);
    chart.legend()->hide();
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, model.colours.gradientStart);
    gradient.setColorAt(1, model.colours.gradientEnd);
    chart.setBackgroundBrush(gradient);
    chart.setPlotAreaBackgroundBrush(model.colours.back);
    chart.setPlotAreaBackgroundVisible(true);
    chart.setTitle(model.ChartTitleText.toHtmlEscaped()); // "<" and ">" are text, not markup
    chart.setTitleFont(chartFont(14));
    chart.setTitleBrush(model.colours.font);

    auto *x = new QBarCategoryAxis(&chart);
    x->append(categoriesOf(model));
    // The value axis numbers its lines in German ("1.250", "0,25").
    auto *y = new QCategoryAxis(&chart);
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    y->setTitleText(model.ChartAxisTitleText.toHtmlEscaped());
    y->setTitleFont(chartFont(10, true));
    y->setTitleBrush(model.colours.font);
    x->setLabelsFont(chartFont(9));
    y->setLabelsFont(chartFont(9));
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);

    double low = 0;
    double high = 0;
    for (const ChartSeries &s : {model.first(), model.second()})
        for (const ChartPoint &p : s.points) {
            low = std::min(low, p.value);
            high = std::max(high, p.value);
        }
    const double step = niceStep(high > low ? high - low : 1.0);
    const double bottom = low < 0 ? std::floor(low / step) * step - step : 0;
    const double top = std::ceil(high / step) * step + (high > 0 ? step : 0);
    const int places = step >= 1 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));
    y->setStartValue(bottom);
    for (int i = 0; bottom + i * step <= top + step / 2; ++i) {
        const double v = bottom + i * step;
        y->append(de::formatNumber(std::abs(v) < step / 2 ? 0 : v, places), v);
    }
    y->setRange(bottom, top);

    if (model.form == ChartForm::Bars) {
        auto *bars = new QBarSeries(&chart);
        for (const ChartSeries &s : {model.first(), model.second()}) {
            if (s.points.isEmpty())
                continue;
            // A set has one colour and one selection colour: the points of the
            // negative colour are drawn as the selected bars.
            auto *set = new QBarSet(QString(), bars);
            const QColor base = s.points.front().colour;
            set->setColor(base);
            set->setBorderColor(base.darker());
            for (int i = 0; i < s.points.size(); ++i) {
                set->append(s.points[i].value);
                if (s.points[i].colour != base) {
                    set->setSelectedColor(s.points[i].colour);
                    set->selectBar(i);
                }
            }
            bars->append(set);
        }
        chart.addSeries(bars);
        bars->attachAxis(x);
        bars->attachAxis(y);
    } else {
        for (const ChartSeries &s : {model.first(), model.second()}) {
            if (s.points.isEmpty())
                continue;
            auto *line = new QLineSeries(&chart);
            line->setColor(s.points.front().colour);
            line->setPointsVisible(true);
            line->setMarkerSize(9);
            for (int i = 0; i < s.points.size(); ++i) {
                line->append(i, s.points[i].value);
                QHash<QXYSeries::PointConfiguration, QVariant> conf;
                conf[QXYSeries::PointConfiguration::Color] = s.points[i].colour;
                line->setPointConfiguration(i, conf);
            }
            chart.addSeries(line);
            line->attachAxis(x);
            line->attachAxis(y);
        }
    }
}

} // namespace kz::charts
