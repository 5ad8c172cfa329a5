// SPDX-License-Identifier: GPL-3.0-or-later
// The chart models over long books: 100 years (1,200 records) and 1,000
// years (12,000 records) of a book of each family, a monthly chart of one
// year and a yearly chart of every year; and the yearly chart of electricity
// drawn in a chart view, beside a bare view of the same bars.
#include "charts/family_charts.h"
#include "charts/windows/chart_view.h"
#include "long_book.h"
#include "offscreen_main.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <benchmark/benchmark.h>

namespace {

using kz::charts::ChartModel;
using kz::charts::ChartRequest;
using kz::bench::kFirstYear;
using kz::bench::longBook;
using kz::datafiles::BookRecord;

struct Family
{
    const char *medium;
    const char *extension;
};

const Family kFamilies[] = {
    {"Strom", ".Seg"},
    {"Pellet", ".Peg"},
    {"Photovoltaik", ".Veg"},
};

ChartRequest requestOf(const Family &family, int mode, int years)
{
    ChartRequest r;
    r.selectionMode = mode;
    r.quantity = 1;
    r.activeAccount = r.activeMedium = QString::fromUtf8(family.medium);
    r.bookExtension = QString::fromUtf8(family.extension);
    r.chartSubject = r.activeMedium;
    r.currencyText = QStringLiteral("  €");
    r.yearFrom = mode == 4 ? kFirstYear : kFirstYear + years - 1;
    r.yearTo = kFirstYear + years - 1;
    r.monthFrom = 1;
    r.monthTo = 12;
    return r;
}

void chart(benchmark::State &state, int mode)
{
    const Family &family = kFamilies[state.range(0)];
    const int years = int(state.range(1));
    const QList<BookRecord> book = longBook(years, QString::fromUtf8(family.medium));
    const ChartRequest request = requestOf(family, mode, years);
    for (auto _ : state) {
        ChartModel model = kz::charts::buildChart(book, request);
        benchmark::DoNotOptimize(model);
    }
    state.SetLabel(family.medium);
}

void monthlyChart(benchmark::State &state)
{
    chart(state, 3);
}

void yearlyChart(benchmark::State &state)
{
    chart(state, 4);
}

void families(benchmark::internal::Benchmark *b)
{
    for (int family = 0; family < 3; ++family)
        for (int years : {100, 1000})
            b->Args({family, years});
    b->Unit(benchmark::kMillisecond);
}

// Shows a view and paints it once, as the window does when it opens.
void paint(QChartView &view)
{
    view.resize(1000, 620);
    benchmark::DoNotOptimize(view.grab());
}

void yearlyChartView(benchmark::State &state)
{
    const int years = int(state.range(0));
    const ChartModel model = kz::charts::buildChart(longBook(years, QStringLiteral("Strom")),
                                                    requestOf(kFamilies[0], 4, years));
    for (auto _ : state) {
        QChartView view;
        kz::charts::renderChart(*view.chart(), model);
        paint(view);
    }
    state.counters["bars"] = double(model.first().points.size());
}

// The same bars with nothing but a category and a value axis.
void bareChartView(benchmark::State &state)
{
    const int years = int(state.range(0));
    const ChartModel model = kz::charts::buildChart(longBook(years, QStringLiteral("Strom")),
                                                    requestOf(kFamilies[0], 4, years));
    QList<qreal> values;
    QStringList labels;
    for (const auto &point : model.first().points) {
        values.append(point.value);
        labels.append(point.label);
    }
    for (auto _ : state) {
        QChartView view;
        QChart &chart = *view.chart();
        auto *set = new QBarSet(QString());
        set->append(values);
        auto *bars = new QBarSeries(&chart);
        bars->append(set);
        chart.addSeries(bars);
        auto *x = new QBarCategoryAxis(&chart);
        x->append(labels);
        auto *y = new QValueAxis(&chart);
        chart.addAxis(x, Qt::AlignBottom);
        chart.addAxis(y, Qt::AlignLeft);
        bars->attachAxis(x);
        bars->attachAxis(y);
        paint(view);
    }
    state.counters["bars"] = double(values.size());
}

} // namespace

BENCHMARK(monthlyChart)->Apply(families);
BENCHMARK(yearlyChart)->Apply(families);
BENCHMARK(yearlyChartView)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(bareChartView)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return kz::bench::runOffscreen(argc, argv);
}
