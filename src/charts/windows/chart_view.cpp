// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/windows/chart_view.h"

#include "platform/german_format.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QHash>
#include <QLineSeries>
#include <QLinearGradient>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kz::charts {

namespace {

// The categories of both series in order, and the category of every point. A
// point goes to the category of its label, so a series that leaves a month
// out does not shift its later points; a label met twice in a series (two
// records of one month) gets a category of its own, marked invisibly.
struct Layout
{
    QStringList categories;
    std::array<QList<int>, 2> places;
};

Layout layoutOf(const ChartModel &model)
{
    const std::array<const ChartSeries *, 2> series = {&model.first(), &model.second()};
    std::array<QStringList, 2> keys;
    for (int s = 0; s < 2; ++s) {
        QHash<QString, int> seen;
        for (const ChartPoint &p : series[s]->points)
            keys[s] << p.label + QString(seen[p.label]++, QChar(0x200B));
    }
    // A label of the second series only comes behind the last one both share
    // (at the front before any), ahead of what an earlier visit put there.
    const QStringList &first = keys[0];
    QHash<QString, int> inFirst;
    inFirst.reserve(first.size());
    for (int i = 0; i < first.size(); ++i)
        inFirst.insert(first[i], i);
    std::vector<std::vector<QStringList>> runs(std::size_t(first.size()) + 1); // behind index - 1
    runs[0].emplace_back();
    QStringList *run = &runs[0].back();
    for (const QString &key : keys[1]) {
        if (const auto at = inFirst.constFind(key); at != inFirst.cend()) {
            auto &behind = runs[std::size_t(*at) + 1];
            behind.emplace_back();
            run = &behind.back();
        } else {
            run->append(key);
        }
    }
    Layout layout;
    for (qsizetype i = -1; i < first.size(); ++i) {
        if (i >= 0)
            layout.categories.append(first[i]);
        const auto &behind = runs[std::size_t(i + 1)];
        for (auto r = behind.rbegin(); r != behind.rend(); ++r)
            layout.categories.append(*r);
    }
    QHash<QString, int> place;
    place.reserve(layout.categories.size());
    for (int i = 0; i < layout.categories.size(); ++i)
        place.insert(layout.categories[i], i);
    for (int s = 0; s < 2; ++s) {
        layout.places[s].reserve(keys[s].size());
        for (const QString &key : keys[s])
            layout.places[s] << place.value(key);
    }
    return layout;
}

// The value labels above (or below) the points, in the series' German format;
// placed again whenever the plot area moves. The labels are items of the
// chart and go with it; removeAll takes them off for a new chart.
class ValueLabels : public QObject
{
public:
    struct Label
    {
        QGraphicsSimpleTextItem *item;
        QPointF value; // category position, value
        QAbstractSeries *series;
        bool below;
    };
    explicit ValueLabels(QChart &chart) : QObject(&chart), m_chart(chart)
    {
        setObjectName(QStringLiteral("ValueLabels"));
        QObject::connect(&chart, &QChart::plotAreaChanged, this, [this] { place(); });
    }
    void removeAll()
    {
        for (const Label &l : m_labels)
            delete l.item;
        m_labels.clear();
    }
    void add(const QString &text, QPointF value, QAbstractSeries *series, const QColor &colour)
    {
        // The font before the text: each of them lays the text out again.
        auto *item = new QGraphicsSimpleTextItem(&m_chart);
        item->setFont(m_font);
        item->setText(text);
        item->setBrush(colour);
        item->setZValue(10);
        m_labels.push_back({item, value, series, value.y() < 0});
    }
    void place()
    {
        for (const Label &l : m_labels) {
            const QPointF at = m_chart.mapToPosition(l.value, l.series);
            const QRectF box = l.item->boundingRect();
            // Clear of a bar's end or a line's square marker.
            const qreal gap = qobject_cast<QBarSeries *>(l.series) ? 2 : 6;
            l.item->setPos(at.x() - box.width() / 2, l.below ? at.y() + gap : at.y() - box.height() - gap);
        }
    }

private:
    QChart &m_chart;
    const QFont m_font = chartFont(8);
    std::vector<Label> m_labels;
};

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

// A value axis over the points of `series`, its lines numbered in German
// ("1.250", "0,25").
QCategoryAxis *valueAxis(QChart &chart, const ChartModel &model, const std::vector<const ChartSeries *> &series,
                         const QString &title)
{
    auto *y = new QCategoryAxis(&chart);
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    y->setTitleText(title.toHtmlEscaped());
    y->setTitleFont(chartFont(10, true));
    y->setTitleBrush(model.colours.font);
    y->setLabelsFont(chartFont(9));
    double low = 0;
    double high = 0;
    for (const ChartSeries *s : series)
        for (const ChartPoint &p : s->points) {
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
    return y;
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
    if (auto *old = chart.findChild<QObject *>(QStringLiteral("ValueLabels"), Qt::FindDirectChildrenOnly)) {
        static_cast<ValueLabels *>(old)->removeAll();
        delete old;
    }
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
    const Layout layout = layoutOf(model);
    x->append(layout.categories);
    x->setLabelsFont(chartFont(9));
    chart.addAxis(x, Qt::AlignBottom);
    const std::array<const ChartSeries *, 2> series = {&model.first(), &model.second()};
    const bool ownAxis = model.secondOnOwnAxis && !series[0]->points.isEmpty() && !series[1]->points.isEmpty();
    QCategoryAxis *left = valueAxis(chart, model, ownAxis ? std::vector{series[0]} : std::vector{series[0], series[1]},
                                    model.ChartAxisTitleText);
    chart.addAxis(left, Qt::AlignLeft);
    std::array<QCategoryAxis *, 2> axisOf = {left, left};
    if (ownAxis) {
        axisOf[1] = valueAxis(chart, model, {series[1]}, model.SecondAxisTitleText);
        chart.addAxis(axisOf[1], Qt::AlignRight);
    }

    auto *labels = new ValueLabels(chart);
    const auto text = [&](int s, int i) {
        return formatChartValue(series[s]->points[i].value, series[s]->valueFormat);
    };
    if (model.form == ChartForm::Bars) {
        std::vector<int> drawn;
        for (int s = 0; s < 2; ++s)
            if (!series[s]->points.isEmpty())
                drawn.push_back(s);
        // On two axes each series is a bar series of its own; the chart sets
        // the bar series of a category side by side, as the sets of one.
        std::array<QBarSeries *, 2> barsOf{};
        barsOf[0] = new QBarSeries(&chart);
        barsOf[1] = ownAxis ? new QBarSeries(&chart) : barsOf[0];
        for (int s : drawn) {
            const ChartSeries &ser = *series[s];
            // A set has one colour and one selection colour: the points of the
            // other colour are drawn as the selected bars.
            auto *set = new QBarSet(QString(), barsOf[s]);
            const QColor base = ser.points.front().colour;
            set->setColor(base);
            set->setBorderColor(base.darker());
            QList<qreal> values(layout.categories.size(), 0);
            for (int i = 0; i < ser.points.size(); ++i)
                values[layout.places[s][i]] = ser.points[i].value;
            set->append(values);
            QList<int> other;
            for (int i = 0; i < ser.points.size(); ++i)
                if (ser.points[i].colour != base) {
                    set->setSelectedColor(ser.points[i].colour);
                    other.append(layout.places[s][i]);
                }
            set->selectBars(other);
            barsOf[s]->append(set);
        }
        for (QBarSeries *bars : {barsOf[0], barsOf[1]}) {
            if (chart.series().contains(bars))
                continue;
            chart.addSeries(bars);
            bars->attachAxis(x);
            bars->attachAxis(axisOf[bars == barsOf[0] ? 0 : 1]);
        }
        // The sets of one bar series share the category's bar width side by
        // side; two bar series stand one bar width apart, each half as wide.
        const double barWidth = barsOf[0]->barWidth();
        const double n = double(std::max<std::size_t>(drawn.size(), 1));
        for (std::size_t j = 0; j < drawn.size(); ++j) {
            const int s = drawn[j];
            const double offset =
                ownAxis ? (double(j) - (n - 1) / 2) * barWidth : -barWidth / 2 + (double(j) + 0.5) * barWidth / n;
            for (int i = 0; i < series[s]->points.size(); ++i)
                labels->add(text(s, i), QPointF(layout.places[s][i] + offset, series[s]->points[i].value), barsOf[s],
                            model.colours.font);
        }
    } else {
        for (int s = 0; s < 2; ++s) {
            const ChartSeries &ser = *series[s];
            if (ser.points.isEmpty())
                continue;
            auto *line = new QLineSeries(&chart);
            line->setColor(ser.points.front().colour);
            // The points are squares in their own colours on top of the line.
            auto *squares = new QScatterSeries(&chart);
            squares->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
            squares->setMarkerSize(9);
            squares->setColor(ser.points.front().colour);
            squares->setBorderColor(Qt::black);
            QList<QPointF> points;
            points.reserve(ser.points.size());
            QHash<int, QHash<QXYSeries::PointConfiguration, QVariant>> colours;
            for (int i = 0; i < ser.points.size(); ++i) {
                points.append(QPointF(layout.places[s][i], ser.points[i].value));
                colours[i][QXYSeries::PointConfiguration::Color] = ser.points[i].colour;
            }
            line->replace(points);
            squares->replace(points);
            squares->setPointsConfiguration(colours);
            for (QXYSeries *xy : {static_cast<QXYSeries *>(line), static_cast<QXYSeries *>(squares)}) {
                chart.addSeries(xy);
                xy->attachAxis(x);
                xy->attachAxis(axisOf[s]);
            }
            for (int i = 0; i < ser.points.size(); ++i)
                labels->add(text(s, i), QPointF(layout.places[s][i], ser.points[i].value), line, model.colours.font);
        }
    }
    labels->place();
}

} // namespace kz::charts
