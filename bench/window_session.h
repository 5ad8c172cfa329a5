// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A started program on one book, offscreen, for the window benchmarks: the
// options file names the book, the book holds monthly records, and modal
// windows are answered by a script.
#include "offscreen_main.h"

#include "calculation/calculation_state.h"
#include "calculation/windows/period_window.h"
#include "datafiles/book_record.h"
#include "datafiles/file_helpers.h"
#include "platform/german_format.h"
#include "platform/main_window_link.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/widgets/date_edit.h"
#include "printing/windows/preview_window.h"
#include "shell/main_window.h"
#include "shell/program_start.h"
#include "shell/shell_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace kz::bench {

struct Medium
{
    const char *name;
    const char *extension;
};

inline constexpr Medium kMedia[] = {{"Strom", ".Seg"}, {"Gas", ".Geg"}};

inline void putText(QByteArray &bytes, int offset, const QString &text)
{
    const QByteArray raw = text.toLatin1();
    bytes[offset] = char(raw.size());
    bytes.replace(offset + 1, raw.size(), raw);
}

// `records` months from January of the first year on: a rising reading, a
// price, a fee and an instalment, a credit each December; with `notes`, each
// month's note names its own reading day, else every note is the same.
enum class Notes { None, Distinct, Repeated };

inline QByteArray bookBytes(const QString &medium, int records, Notes notes = Notes::None)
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
        if (notes == Notes::Distinct)
            r.setComment(
                QStringLiteral("abgelesen am %1.%2.%3").arg(1 + i % 28).arg(i % 12 + 1).arg(firstYear + i / 12));
        else if (notes == Notes::Repeated)
            r.setComment(QStringLiteral("abgelesen am 1.1.2000"));
        bytes += r.bytes();
    }
    return bytes;
}

// Closes the shown top-level windows of type W, which delete themselves when
// closed, after `look` has seen each; false when none was shown.
template <class W, class Look> bool closeShown(Look look)
{
    QList<W *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = dynamic_cast<W *>(w); window && window->isVisible())
            shown.append(window);
    for (W *window : shown) {
        look(*window);
        window->close();
    }
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !shown.isEmpty();
}

// A started program on one book, as the user has it after the start.
class Session
{
public:
    Session(const Medium &medium, int records, Notes notes = Notes::None)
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
        write(folder + name + QString::fromLatin1(medium.extension),
              bookBytes(QString::fromLatin1(medium.name), records, notes));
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
    QString folder() const { return QDir(m_dir.path()).absolutePath() + u'/'; }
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

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

private:
    QTemporaryDir m_dir;
    kz::ui::ScriptedDialogs m_dialogs;
    QString m_pdf;
    std::unique_ptr<kz::shell::RunningProgram> m_program;
};

} // namespace kz::bench
