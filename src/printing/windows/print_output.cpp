// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/print_output.h"

#include "platform/dialogs.h"
#include "platform/record_file.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

namespace kz::printing {

namespace {

const QString kNotStarted = QStringLiteral("\n  Der Druckauftrag konnte nicht gestartet werden.  \n"
                                           "  Bitte prüfen Sie den gewählten Drucker.  \n");
const QString kNotFinished = QStringLiteral("\n  Der Druckauftrag konnte nicht vollständig ausgeführt werden.  \n");
const QString kPdfFailed = QStringLiteral("\n  Die PDF-Datei konnte nicht erstellt werden.  \n");

PrintResult failed(int pages, const QString &error)
{
    return {false, pages, error};
}

} // namespace

PrintResult PrintAll(const PageDocument &pages, QPrinter &printer)
{
    if (pages.isEmpty())
        return {};
    printer.setDocName(pages.Title());
    QPainter painter;
    if (!painter.begin(&printer))
        return failed(0, kNotStarted);
    // The painter's origin is the top left of the printable area.
    const QRectF area(0, 0, printer.width(), printer.height());
    // A thin rim keeps a text that ends on the page's edge off the paper's.
    constexpr qreal rim = 8;
    const QRectF region = drawnBounds(pages).adjusted(-rim, -rim, rim, rim);
    TextShapes shapes;
    for (int i = 0; i < pages.pageCount(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return failed(i, kNotFinished);
        }
        renderRegion(pages.page(i), painter, area, region, &shapes);
    }
    if (!painter.end())
        return failed(pages.pageCount(), kNotFinished);
    return {true, pages.pageCount(), {}};
}

void setPaperOrientation(QPrinter &printer, bool landscape)
{
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void preparePdfPrinter(QPrinter &printer, const QString &path, const QPageSize &paper)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(paper.isValid() ? paper : QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // A PDF has no printable area of its own: it gets the rim a printer
    // would keep, so one printed at actual size loses nothing at the edge.
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(kPdfRimMm, kPdfRimMm, kPdfRimMm, kPdfRimMm), QPageLayout::Millimeter);
}

PrintResult writePdf(const PageDocument &pages, const QString &path, const QPageSize &paper)
{
    if (pages.isEmpty())
        return {};
    // The PDF engine writes as it goes; the finished file is then put in
    // place whole, so a failure never leaves a broken file at `path`.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return failed(0, kPdfFailed);
    const QString draft = scratch.filePath(QStringLiteral("Entwurf.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    preparePdfPrinter(printer, draft, paper);
    setPaperOrientation(printer, pages.landscape());
    PrintResult printed = PrintAll(pages, printer);
    if (!printed)
        return failed(printed.pages, kPdfFailed);
    const auto bytes = kz::recordfile::readBytes(draft);
    if (!bytes)
        return failed(printed.pages, kPdfFailed);
    const auto written = kz::recordfile::writeBytes(path, *bytes);
    if (!written)
        return failed(printed.pages, kPdfFailed + written.error);
    return printed;
}

QString withPdfSuffix(const QString &path)
{
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".pdf");
}

PdfOutcome createPdf(const PageDocument &pages, const QString &folder, QWidget *parent, const QPageSize &paper)
{
    if (pages.isEmpty())
        return PdfOutcome::NoPages;
    const QString chosen =
        kz::ui::saveFile(QStringLiteral("PDF erstellen"), folder, QStringLiteral("PDF-Dateien (*.pdf)|*.PDF"), parent);
    if (chosen.isEmpty())
        return PdfOutcome::Cancelled;
    const PrintResult written = writePdf(pages, withPdfSuffix(chosen), paper);
    if (!written) {
        kz::ui::error(written.error, {}, parent);
        return PdfOutcome::Failed;
    }
    return PdfOutcome::Written;
}

} // namespace kz::printing
