// SPDX-License-Identifier: GPL-3.0-or-later
// The chart models over long books: 100 years (1,200 records) and 1,000
// years (12,000 records) of a book of each family, a monthly chart of one
// year and a yearly chart of every year; the yearly chart of electricity
// drawn in a chart view, and through the options and the chart window as the
// user opens it, each beside a bare view of the same bars.
#include "charts/family_charts.h"
#include "charts/windows/chart_view.h"
#include "charts/windows/chart_windows.h"
#include "long_book.h"
#include "window_session.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <benchmark/benchmark.h>

namespace {

using kz::bench::kFirstYear;
using kz::bench::longBook;
using kz::charts::ChartModel;
using kz::charts::ChartRequest;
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

// Each round reads the book from its file and builds the chart, as the chart
// options do: a book read once and charted again and again would stay in the
// processor's caches at 1,200 records and not at 12,000.
void chart(benchmark::State &state, int mode)
{
    const Family &family = kFamilies[state.range(0)];
    const int years = int(state.range(1));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Haus") + QString::fromUtf8(family.extension));
    QByteArray bytes;
    for (const BookRecord &r : longBook(years, QString::fromUtf8(family.medium)))
        bytes += r.bytes();
    kz::bench::Session::write(path, bytes);
    const ChartRequest request = requestOf(family, mode, years);
    for (auto _ : state) {
        const QList<BookRecord> book = kz::datafiles::readBookRecords(path).value_or(QList<BookRecord>());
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
    const ChartModel model =
        kz::charts::buildChart(longBook(years, QStringLiteral("Strom")), requestOf(kFamilies[0], 4, years));
    for (auto _ : state) {
        QChartView view;
        kz::charts::renderChart(*view.chart(), model);
        paint(view);
    }
    state.counters["bars"] = double(model.first().points.size());
}

// The same bars in `view`'s chart with nothing but a category and a value axis.
void fillBare(QChartView &view, const QList<qreal> &values, const QStringList &labels)
{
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
}

struct Bars
{
    QList<qreal> values;
    QStringList labels;
};

Bars barsOf(const ChartModel &model)
{
    Bars bars;
    for (const auto &point : model.first().points) {
        bars.values.append(point.value);
        bars.labels.append(point.label);
    }
    return bars;
}

void bareChartView(benchmark::State &state)
{
    const int years = int(state.range(0));
    const Bars bars =
        barsOf(kz::charts::buildChart(longBook(years, QStringLiteral("Strom")), requestOf(kFamilies[0], 4, years)));
    for (auto _ : state) {
        QChartView view;
        fillBare(view, bars.values, bars.labels);
        paint(view);
    }
    state.counters["bars"] = double(bars.values.size());
}

// The options answered with every year of the book ("Jahr von" the first to
// the last) and "Berechnen ": the chart window opens on the yearly chart and
// is painted.
void yearlyChartWindow(benchmark::State &state)
{
    kz::bench::Session s(kz::bench::kMedia[0], int(state.range(0)) * 12);
    s.dialogs().onExec = [](QDialog &dialog) {
        auto &options = static_cast<kz::charts::TForm9 &>(dialog);
        options.CheckBox5->setChecked(true);
        options.Button1->click();
        return options.result();
    };
    for (auto _ : state) {
        s.form().menuAction(QStringLiteral("Diagrammaufrufen1"))->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        const bool shown = kz::bench::closeShown<kz::charts::TForm8>([&state](kz::charts::TForm8 &window) {
            state.counters["view width"] = window.view()->width();
            state.counters["view height"] = window.view()->height();
            if (auto *x = qobject_cast<QBarCategoryAxis *>(window.view()->chart()->axes(Qt::Horizontal).value(0)))
                state.counters["bars"] = x->count();
        });
        if (!shown) {
            s.skipWithWhatWasSaid(state, "no chart");
            break;
        }
        state.ResumeTiming();
    }
}

// The same bars in a bare view shown as a window of the chart window's view
// size and painted the same way.
void bareChartWindow(benchmark::State &state)
{
    const int years = int(state.range(0));
    const Bars bars =
        barsOf(kz::charts::buildChart(longBook(years, QStringLiteral("Strom")), requestOf(kFamilies[0], 4, years)));
    QSize size;
    {
        kz::charts::TForm8 probe;
        probe.showMaximized();
        QApplication::processEvents();
        size = probe.view()->size();
    }
    for (auto _ : state) {
        auto *view = new QChartView;
        view->setAttribute(Qt::WA_DeleteOnClose);
        fillBare(*view, bars.values, bars.labels);
        view->resize(size);
        view->show();
        QApplication::processEvents();
        state.PauseTiming();
        view->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["bars"] = double(bars.values.size());
}

} // namespace

BENCHMARK(monthlyChart)->Apply(families);
BENCHMARK(yearlyChart)->Apply(families);
BENCHMARK(yearlyChartView)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(bareChartView)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(yearlyChartWindow)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(bareChartWindow)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return kz::bench::runOffscreen(argc, argv);
}
