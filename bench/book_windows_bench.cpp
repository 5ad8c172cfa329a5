// SPDX-License-Identifier: GPL-3.0-or-later
// The windows that read a whole book or file as they open, offscreen, through
// the calls of the menu: the entry and the change window, the search, the
// chart options alone and with a monthly chart shown, the all-years table and
// the year-and-month comparison over electricity books of 120, 1,200 and
// 12,000 months, the cost entry window over 1,000 and 10,000 costs and the
// appointment window over as many appointments. Each runs once on texts that
// all differ (a note per reading day) and once on texts that repeat, to show
// the pick lists cost the same.
#include "window_session.h"

#include "calculation/windows/all_years_window.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/compare_window.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "household/cost_logic.h"
#include "platform/record_file.h"
#include "records/windows/entry_dispatch.h"
#include "records/windows/search_window.h"

#include <QAction>
#include <QLineEdit>

namespace {

using kz::bench::kMedia;
using kz::bench::Notes;
using kz::bench::Session;

bool distinct(const benchmark::State &state)
{
    return state.range(0) != 0;
}

Notes notesOf(const benchmark::State &state)
{
    return distinct(state) ? Notes::Distinct : Notes::Repeated;
}

void label(benchmark::State &state)
{
    state.SetLabel(std::string(distinct(state) ? "distinct " : "repeated ") + std::to_string(state.range(1)));
}

// Hides what the round opened, outside the timing, so the next round opens it again.
void hideOthers(benchmark::State &state, Session &s)
{
    state.PauseTiming();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &s.form() && w->isVisible())
            w->hide();
    QApplication::processEvents();
    state.ResumeTiming();
}

void trigger(Session &s, const char *action)
{
    s.form().menuAction(QString::fromLatin1(action))->trigger();
    QApplication::processEvents();
}

int cancel(QDialog &)
{
    return QDialog::Rejected;
}

// A window of the menu over the book, its modal questions cancelled.
void menuWindow(benchmark::State &state, const char *action)
{
    Session s(kMedia[0], int(state.range(1)), notesOf(state));
    s.dialogs().onExec = cancel;
    for (auto _ : state) {
        trigger(s, action);
        hideOthers(state, s);
    }
    label(state);
}

void entryWindow(benchmark::State &state)
{
    menuWindow(state, "Datenerweitern1");
}

void changeWindow(benchmark::State &state)
{
    Session s(kMedia[0], int(state.range(1)), notesOf(state));
    s.dialogs().onExec = cancel;
    for (auto _ : state) {
        kz::records::openChangeWindowForActiveBook(&s.form(), 1, 0);
        QApplication::processEvents();
        hideOthers(state, s);
    }
    label(state);
}

// Every January of the book, as the search window asks for it.
void search(benchmark::State &state)
{
    Session s(kMedia[0], int(state.range(1)), notesOf(state));
    s.dialogs().onExec = [](QDialog &dialog) {
        auto &window = static_cast<kz::records::TForm11 &>(dialog);
        window.Edit1->setText(QStringLiteral("jan"));
        window.Button1Click();
        return window.result();
    };
    for (auto _ : state) {
        trigger(s, "Energiesuchen1");
        hideOthers(state, s);
    }
    label(state);
}

void chartOptions(benchmark::State &state)
{
    menuWindow(state, "Diagrammaufrufen1");
}

// The options answered with the book's last year, month by month, and
// "Berechnen ": the chart window opens on the monthly chart.
void monthlyChartWindow(benchmark::State &state)
{
    Session s(kMedia[0], int(state.range(1)), notesOf(state));
    s.dialogs().onExec = [](QDialog &dialog) {
        auto &options = static_cast<kz::charts::TForm9 &>(dialog);
        options.CheckBox4->setChecked(true);
        options.Button1->click();
        return options.result();
    };
    for (auto _ : state) {
        trigger(s, "Diagrammaufrufen1");
        state.PauseTiming();
        if (!kz::bench::closeShown<kz::charts::TForm8>([](kz::charts::TForm8 &) {})) {
            s.skipWithWhatWasSaid(state, "no chart");
            break;
        }
        state.ResumeTiming();
    }
    label(state);
}

// A table window of the run through its menu command, its rows counted.
void tableWindow(benchmark::State &state, const char *action, kz::calculation::ResultTableWindow &(*window)())
{
    Session s(kMedia[0], int(state.range(1)), notesOf(state));
    for (auto _ : state) {
        trigger(s, action);
        state.PauseTiming();
        if (!window().isVisible()) {
            s.skipWithWhatWasSaid(state, "no table");
            break;
        }
        state.counters["rows"] = double(window().gridRows().size());
        state.ResumeTiming();
        hideOthers(state, s);
    }
    label(state);
}

void allYearsTable(benchmark::State &state)
{
    tableWindow(state, "gesamtberechnung1",
                []() -> kz::calculation::ResultTableWindow & { return kz::calculation::allYearsWindow(); });
}

void yearMonthComparison(benchmark::State &state)
{
    tableWindow(state, "AlleDateienvergleichen1",
                []() -> kz::calculation::ResultTableWindow & { return kz::charts::compareWindow(); });
}

// Writes `count` costs, each with its own description and payee or all alike.
void writeCosts(int count, bool differ)
{
    QList<QByteArray> bytes;
    for (int i = 0; i < count; ++i) {
        kz::household::CostFields f;
        f.category = QStringLiteral("Versicherung");
        f.description = differ ? QStringLiteral("Posten %1").arg(i) : QStringLiteral("Posten");
        f.payee = differ ? QStringLiteral("Empfänger %1").arg(i) : QStringLiteral("Empfänger");
        f.amountText = QString::number(1 + i % 500);
        f.date = QStringLiteral("%1.%2.%3").arg(1 + i % 28).arg(1 + i % 12).arg(2000 + i % 25);
        bytes.append(kz::household::costRecordFromFields(f)->bytes());
    }
    static_cast<void>(kz::recordfile::writeAll(kz::datafiles::costFilePath(), bytes));
}

void writeAppointments(int count, bool differ)
{
    QList<QByteArray> bytes;
    for (int i = 0; i < count; ++i) {
        kz::datafiles::AppointmentRecord r;
        r.setNote(differ ? QStringLiteral("Notiz %1").arg(i) : QStringLiteral("Notiz"));
        r.setName(QStringLiteral("Haus"));
        r.setTitle(differ ? QStringLiteral("Wartung %1").arg(i) : QStringLiteral("Wartung"));
        r.setDate(QStringLiteral("%1.%2.%3")
                      .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                      .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                      .arg(2000 + i % 40));
        r.setTime(QStringLiteral("10:00"));
        r.setLeadDays(3);
        bytes.append(r.bytes());
    }
    static_cast<void>(kz::recordfile::writeAll(kz::datafiles::appointmentFilePath(), bytes));
}

// A window of the household over a file of its own, beside a book of one year.
void householdWindow(benchmark::State &state, void (*write)(int, bool), const char *action)
{
    Session s(kMedia[0], 12);
    write(int(state.range(1)), distinct(state));
    s.dialogs().onExec = cancel;
    for (auto _ : state) {
        trigger(s, action);
        hideOthers(state, s);
    }
    label(state);
}

void costWindow(benchmark::State &state)
{
    householdWindow(state, writeCosts, "Erfassenweitererjhrlicherkosten1");
}

void appointmentWindow(benchmark::State &state)
{
    householdWindow(state, writeAppointments, "ermineerfassen1");
}

void months(benchmark::internal::Benchmark *b)
{
    for (int differ = 0; differ < 2; ++differ)
        for (int records : {120, 1200, 12000})
            b->Args({differ, records});
    b->Unit(benchmark::kMillisecond);
}

void entries(benchmark::internal::Benchmark *b)
{
    for (int differ = 0; differ < 2; ++differ)
        for (int records : {1000, 10000})
            b->Args({differ, records});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(entryWindow)->Apply(months);
BENCHMARK(changeWindow)->Apply(months);
BENCHMARK(search)->Apply(months);
BENCHMARK(chartOptions)->Apply(months);
BENCHMARK(monthlyChartWindow)->Apply(months);
BENCHMARK(allYearsTable)->Apply(months);
BENCHMARK(yearMonthComparison)->Apply(months);
BENCHMARK(costWindow)->Apply(entries);
BENCHMARK(appointmentWindow)->Apply(entries);

} // namespace

int main(int argc, char **argv)
{
    return kz::bench::runOffscreen(argc, argv);
}
