// SPDX-License-Identifier: GPL-3.0-or-later
// The windows a user opens on a big book, offscreen, through the same calls
// as the menu: the record table, the data screen's refresh, the period result
// over the whole book, the period printout's preview and its PDF. Each runs on
// electricity and gas books of 10, 100 and 1,000 years (120, 1,200 and 12,000
// monthly records); a timed round includes the event processing that paints
// the window.
#include "calculation/calculation_state.h"
#include "calculation/windows/calculation_commands.h"
#include "calculation/windows/period_window.h"
#include "calculation/windows/result_window.h"
#include "platform/program_faces.h"
#include "platform/widgets/date_edit.h"
#include "datafiles/book_record.h"
#include "datafiles/file_helpers.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/german_format.h"
#include "platform/main_window_link.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/print_commands.h"
#include "records/windows/record_table.h"
#include "shell/main_window.h"
#include "shell/program_start.h"
#include "shell/shell_state.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Medium
{
    const char *name;
    const char *extension;
};

constexpr Medium kMedia[] = {{"Strom", ".Seg"}, {"Gas", ".Geg"}};

void putText(QByteArray &bytes, int offset, const QString &text)
{
    const QByteArray raw = text.toLatin1();
    bytes[offset] = char(raw.size());
    bytes.replace(offset + 1, raw.size(), raw);
}

// `records` months from January of the first year on: a rising reading, a
// price, a fee and an instalment, a credit each December.
QByteArray bookBytes(const QString &medium, int records)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(records) * 672);
    const int firstYear = 2024 - records / 12;
    double reading = 1000;
    for (int i = 0; i < records; ++i) {
        kz::datafiles::BookRecord r;
        r.setMedium(medium);
        r.setYear(firstYear + i / 12);
        r.setMonthName(kz::de::monthName(i % 12 + 1));
        r.setInitialReading(i == 0 ? 900 : -1);
        r.setInitialYieldText(QStringLiteral("-1"));
        r.setInitialFeedInText(QStringLiteral("-1"));
        r.setInitialGridText(QStringLiteral("-1"));
        reading += 150 + (i * 37) % 90;
        r.setReading(reading);
        r.setPrice(0.25 + (i % 7) * 0.01);
        r.setBaseFee(9.5);
        r.setInstalment(60);
        r.setConversionFactor(10.3);
        if (i % 12 == 11)
            r.setCreditOrBackPayment(12.5);
        bytes += r.bytes();
    }
    return bytes;
}

// A started program on one book, as the user has it after the start.
class Session
{
public:
    Session(const Medium &medium, int records)
    {
        kz::shell::resetShellState();
        kz::calculation::resetCalculationState();
        kz::datafiles::resetFileHelpers();
        const QString folder = QDir(m_dir.path()).absolutePath() + u'/';
        const QString name = QStringLiteral("Haus");
        QByteArray options(1248, '\0');
        options[0] = 1; // the data screen on,
        options[8] = 1; // built with the main view
        putText(options, 84, name);
        putText(options, 110, QString::fromLatin1(medium.extension));
        putText(options, 739, QString::fromLatin1(medium.name));
        write(folder + QStringLiteral("Kolvanderig.Kfg"), options);
        write(folder + name + QString::fromLatin1(medium.extension), bookBytes(QString::fromLatin1(medium.name), records));
        m_pdf = folder + QStringLiteral("Haus.pdf");
        m_program = kz::shell::startProgram(folder);
        form().show();
        QApplication::processEvents();
        // The period window is answered with the whole book, day by day.
        const QString from = QStringLiteral("01.01.%1").arg(2024 - records / 12);
        m_dialogs.onExec = [from](QDialog &dialog) {
            auto &period = static_cast<kz::calculation::TForm5 &>(dialog);
            period.CheckBox1->click();
            period.RzDateTimeEdit1->setText(from);
            period.RzDateTimeEdit2->setText(QStringLiteral("31.12.2023"));
            period.Button1->click();
            return period.result();
        };
    }
    ~Session()
    {
        kz::printing::closeCurrentPreview();
        m_program.reset();
        kz::setMainWindow(nullptr);
        QApplication::processEvents();
        kz::shell::resetShellState();
        kz::calculation::resetCalculationState();
        kz::datafiles::resetFileHelpers();
    }

    kz::shell::TForm1 &form() { return *m_program->form; }
    kz::ui::ScriptedDialogs &dialogs() { return m_dialogs; }
    const QString &pdfPath() const { return m_pdf; }
    void skipWithWhatWasSaid(benchmark::State &state, const char *what)
    {
        QString text = QString::fromLatin1(what);
        for (const QString &message : m_dialogs.messageTexts())
            text += QStringLiteral(" | ") + message.simplified();
        for (const QString &window : m_dialogs.shownWindows)
            text += QStringLiteral(" | window ") + window;
        static std::string said;
        said = text.toStdString();
        state.SkipWithError(said.c_str());
    }

private:
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    QTemporaryDir m_dir;
    kz::ui::ScriptedDialogs m_dialogs;
    QString m_pdf;
    std::unique_ptr<kz::shell::RunningProgram> m_program;
};

const Medium &mediumOf(const benchmark::State &state)
{
    return kMedia[state.range(0)];
}

void label(benchmark::State &state)
{
    state.SetLabel(std::string(mediumOf(state).name) + " " + std::to_string(state.range(1)));
}

void recordTable(benchmark::State &state)
{
    Session s(mediumOf(state), int(state.range(1)));
    for (auto _ : state) {
        s.form().menuAction(QStringLiteral("Datenbearbeiten1"))->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        if (auto *table = s.form().findChild<kz::records::Tbearbeiten *>()) {
            state.counters["rows"] = table->FilterGrid1->RowCount();
            table->hide();
        }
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
            s.skipWithWhatWasSaid(state, "no preview");
            break;
        }
        state.counters["pages"] = kz::printing::Form14()->pages().pageCount();
        kz::printing::closeCurrentPreview();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    label(state);
}

void periodPdf(benchmark::State &state)
{
    Session s(mediumOf(state), int(state.range(1)));
    kz::printing::berechendrucken1Click();
    QApplication::processEvents();
    kz::printing::TForm14 *preview = kz::printing::Form14();
    if (!preview) {
        s.skipWithWhatWasSaid(state, "no preview");
        return;
    }
    for (auto _ : state) {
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
        QFile::remove(kept);
        QFile::copy(s.pdfPath(), kept);
    }
}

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes would stand between the results.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    kz::platform::useProgramFaces();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
