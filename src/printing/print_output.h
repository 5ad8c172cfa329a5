// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/page_model.h"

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
// scaled uniformly into the printer's printable area and centred there.
// Without pages nothing is started and nothing printed.
PrintResult PrintAll(const PageDocument &pages, QPrinter &printer);

// "Hoch" (false) or "Quer" (true); the pages stay 816 x 1056 and are scaled onto the sheet.
void setPaperOrientation(QPrinter &printer, bool landscape);

// Prepares a printer for PDF output into `path`: Letter pages in portrait,
// the whole sheet, no margins, so the page model fills each PDF page.
void preparePdfPrinter(QPrinter &printer, const QString &path);

// Writes the pages as a PDF file at `path`; the file appears whole or not at
// all. Without pages nothing is written.
PrintResult writePdf(const PageDocument &pages, const QString &path);

// ".pdf" appended unless the name already ends in it (in any case).
QString withPdfSuffix(const QString &path);

enum class PdfOutcome { Written, Cancelled, NoPages, Failed };

// "PDF erstellen": asks for the file in the save dialog and writes it; a
// failure is told to the user.
PdfOutcome createPdf(const PageDocument &pages, const QString &folder, QWidget *parent);

} // namespace kz::printing
