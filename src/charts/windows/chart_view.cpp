// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/windows/chart_view.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QLinearGradient>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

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
    auto *y = new QValueAxis(&chart);
    y->setTitleText(model.ChartAxisTitleText.toHtmlEscaped());
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTitleFont(chartFont(10, true));
    x->setLabelsFont(chartFont(9));
    y->setLabelsFont(chartFont(9));
    y->setTitleBrush(model.colours.font);
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);

    double low = 0;
    double high = 0;
    for (const ChartSeries &s : {model.first(), model.second()})
        for (const ChartPoint &p : s.points) {
            low = std::min(low, p.value);
            high = std::max(high, p.value);
        }
    const double margin = (high - low) * 0.1 + (high == low ? 1 : 0);
    y->setRange(low < 0 ? low - margin : 0, high + margin);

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
