// SPDX-License-Identifier: GPL-3.0-or-later
// The windows a user opens on a big book, offscreen, through the same calls
// as the menu: the record table, the data screen's refresh, the period result
// over the whole book, the period printout's preview and its PDF. Each runs on
// electricity and gas books of 10, 100 and 1,000 years (120, 1,200 and 12,000
// monthly records); a timed round includes the event processing that paints
// the window.
#include "window_session.h"

#include "calculation/windows/calculation_commands.h"
#include "calculation/windows/result_window.h"
#include "printing/windows/print_commands.h"
#include "records/windows/record_table.h"

#include <QAction>

namespace {

using kz::bench::kMedia;
using kz::bench::Medium;
using kz::bench::Session;

// The first benchmark argument is an index into kMedia: 0 is Strom, 1 is Gas. It is not
// range-checked here, so a registration may pass only indexes that kMedia has.
const Medium &mediumOf(const benchmark::State &state)
{
    return kMedia[state.range(0)];
}

// Names the run by medium and record count, for example "Gas 1200" for the arguments {1, 1200}.
void label(benchmark::State &state)
{
    state.SetLabel(std::string(mediumOf(state).name) + " " + std::to_string(state.range(1)));
}

void recordTable(benchmark::State &state)
{
    // The session writes its files and starts the program here, before the loop, so neither is
    // timed.
    Session s(mediumOf(state), int(state.range(1)));
    for (auto _ : state) {
        s.form().menuAction(QStringLiteral("Datenbearbeiten1"))->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        // Reading the row count and hiding the table happen while the clock is stopped. Hiding it
        // makes the next trigger show the window again.
        if (auto *table = s.form().findChild<kz::records::Tbearbeiten *>()) {
            state.counters["rows"] = table->FilterGrid1->RowCount();
            table->hide();
        }
        // Handles the events left by hiding now, so that they do not count towards the next round.
        QApplication::processEvents();
        state.ResumeTiming();
    }
    label(state);
}

void dataScreen(benchmark::State &state)
{
    Session s(mediumOf(state), int(state.range(1)));
    for (auto _ : state) {
        s.form().Dateieneinlesen();
        QApplication::processEvents();
    }
    label(state);
}

void periodResult(benchmark::State &state)
{
    Session s(mediumOf(state), int(state.range(1)));
    for (auto _ : state) {
        // The period window is answered by the script that Session installs: 1,200 records start
        // in 1924, so the range is 01.01.1924 to 31.12.2023.
        kz::calculation::Daten_berechnenClick();
        QApplication::processEvents();
        state.PauseTiming();
        state.counters["rows"] = double(kz::calculation::resultWindow().gridRows().size());
        kz::calculation::resultWindow().hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    label(state);
}

void periodPreview(benchmark::State &state)
{
    Session s(mediumOf(state), int(state.range(1)));
    for (auto _ : state) {
        kz::printing::berechendrucken1Click();
        QApplication::processEvents();
        state.PauseTiming();
        if (!kz::printing::Form14()) {
            // Marks the run as failed with the messages the dialogs collected; the loop has to be
            // left by hand after that.
            s.skipWithWhatWasSaid(state, "no preview");
            break;
        }
        state.counters["pages"] = kz::printing::Form14()->pages().pageCount();
        kz::printing::closeCurrentPreview();
        QApplication::processEvents();
        // processEvents() leaves deferred deletions pending outside a running event loop, so they
        // are sent explicitly; otherwise closed windows could pile up from round to round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    label(state);
}

void periodPdf(benchmark::State &state)
{
    Session s(mediumOf(state), int(state.range(1)));
    // The preview is made once, untimed; the loop measures only the button's work on it.
    kz::printing::berechendrucken1Click();
    QApplication::processEvents();
    kz::printing::TForm14 *preview = kz::printing::Form14();
    if (!preview) {
        s.skipWithWhatWasSaid(state, "no preview");
        return;
    }
    for (auto _ : state) {
        // The scripted dialogs get a file name before each click.
        s.dialogs().files.push_back(s.pdfPath());
        preview->Button8Click();
    }
    state.counters["pages"] = preview->pages().pageCount();
    label(state);
    // KZ_BENCH_KEEP_PDF=<folder> keeps the last PDF there, to compare builds.
    if (const QString keep = qEnvironmentVariable("KZ_BENCH_KEEP_PDF"); !keep.isEmpty()) {
        const QString kept = QDir(keep).filePath(QStringLiteral("%1-%2.pdf")
                                                     .arg(QString::fromLatin1(mediumOf(state).name))
                                                     .arg(state.range(1)));
        // QFile::copy does not overwrite an existing file, so a PDF kept by an earlier run must go
        // first.
        QFile::remove(kept);
        QFile::copy(s.pdfPath(), kept);
    }
}

// Registers six runs per benchmark: both media, each with three record counts.
void sizes(benchmark::internal::Benchmark *b)
{
    for (int medium = 0; medium < 2; ++medium)
        for (int records : {120, 1200, 12000})
            b->Args({medium, records});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(recordTable)->Apply(sizes);
BENCHMARK(dataScreen)->Apply(sizes);
BENCHMARK(periodResult)->Apply(sizes);
BENCHMARK(periodPreview)->Apply(sizes);
BENCHMARK(periodPdf)->Apply(sizes);

} // namespace

int main(int argc, char **argv)
{
    return kz::bench::runOffscreen(argc, argv);
}
