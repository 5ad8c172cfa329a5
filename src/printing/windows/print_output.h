// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/page_model.h"

#include <QPageSize>
#include <QString>

class QPrinter;
class QWidget;

// The recorded pages onto paper or into a PDF file.
namespace kz::printing {

struct PrintResult
{
    bool ok = true;
    int pages = 0; // pages sent
    QString error; // German text for the user when !ok
    explicit operator bool() const { return ok; }
};

// One job named after the document's title, page after page, each page
// scaled uniformly into the printer's printable area and centred there. The
// scale takes in whatever the printout drew beside the page (a left margin
// moves the right column past its edge), so nothing leaves the paper; it is
// one scale for every page of the job. Without pages nothing is started and
// nothing printed.
PrintResult PrintAll(const PageDocument &pages, QPrinter &printer);

// "Hoch" (false) or "Quer" (true); the pages stay 816 x 1056 and are scaled onto the sheet.
void setPaperOrientation(QPrinter &printer, bool landscape);

// The rim a PDF page keeps free on every side, in millimetres.
inline constexpr double kPdfRimMm = 10;

// Prepares a printer for PDF output into `path`: pages of `paper` in
// portrait whose printable area lies kPdfRimMm inside the sheet, so the page
// model fills each PDF page as it fills a printer's printable area.
void preparePdfPrinter(QPrinter &printer, const QString &path, const QPageSize &paper = QPageSize(QPageSize::A4));

// Writes the pages as a PDF file at `path` on `paper`, turned for a landscape
// document; the file appears whole or not at all. Without pages nothing is
// written.
PrintResult writePdf(const PageDocument &pages, const QString &path, const QPageSize &paper = QPageSize(QPageSize::A4));

// ".pdf" appended unless the name already ends in it (in any case).
QString withPdfSuffix(const QString &path);

enum class PdfOutcome { Written, Cancelled, NoPages, Failed };

// "PDF erstellen": asks for the file in the save dialog and writes it on
// `paper`; a failure is told to the user.
PdfOutcome createPdf(const PageDocument &pages, const QString &folder, QWidget *parent,
                     const QPageSize &paper = QPageSize(QPageSize::A4));

} // namespace kz::printing
