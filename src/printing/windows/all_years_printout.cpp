// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/all_years_printout.h"

#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "printing/windows/period_printout.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/printing_state.h"

#include <QPushButton>

namespace kz::printing {

// Opens the all-years printout of the active book and draws it into the preview's pages. Opening
// first makes sure that the medium has a variant and the book has records, then sets the shared
// printing state and hands the draw routine to the preview. That routine looks the variant up
// again and composes the pages with printer settings block 2, and a notice about missing captions
// follows once they are composed.
void drawAllYearsPrintout(PageDocument &pages, const AllYearsVariant &variant, QWidget *parent)
{
    const PrintoutNotices notices =
        composeAllYearsPrintout(pages, variant, readPrinterSettingsBlock(2), printoutOptions());
    if (notices.missingCaptions)
        kz::ui::information(kMissingCaptionsNotice, {}, parent);
}

bool drawAllYearsPrintoutOfActiveBook(TForm14 &preview)
{
    const AllYearsVariant *variant =
        allYearsVariantForMedium(kz::datafiles::fileHelpers().ActiveMedium, printoutOptions().waterWithWasteWater);
    // Leaves before the pages are touched, so the preview keeps what it had.
    if (!variant)
        return false;
    drawAllYearsPrintout(preview.pages(), *variant, &preview);
    return true;
}

// This and the three routines below draw the same way: the active medium picks the variant, not
// the routine called, and a medium without one draws nothing.
void drucken_gesamtberechnen(TForm14 &preview)
{
    drawAllYearsPrintoutOfActiveBook(preview);
}

void drucken_gesamtberechnen_W(TForm14 &preview)
{
    drawAllYearsPrintoutOfActiveBook(preview);
}

void drucken_gesamtberechnen_PH(TForm14 &preview)
{
    drawAllYearsPrintoutOfActiveBook(preview);
}

void drucken_gesamtberechnen_PV(TForm14 &preview)
{
    drawAllYearsPrintoutOfActiveBook(preview);
}

bool openAllYearsPrintout()
{
    const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
    // A waste-water book has no all-years printout: told, not an empty page.
    if (!allYearsVariantForMedium(medium, printoutOptions().waterWithWasteWater)) {
        kz::ui::information(
            QStringLiteral(" Für Kolvanderigbücher der Energieart >%1< gibt es keinen Gesamtausdruck.  ").arg(medium),
            {}, kz::mainWidget());
        return false;
    }
    // The book is checked before any flag is set.
    const auto read = kz::datafiles::ReadBookAndFillPickLists();
    if (read.statistics.BookRecordCount <= 0) {
        kz::ui::information(kz::datafiles::kNoBookDataMessage, {}, kz::mainWidget());
        return false;
    }
    PrintingState &st = printingState();
    // Set only after both refusals above, so a refused call leaves the kind of the earlier
    // printout in place.
    st.LayoutRerender = 1;
    st.PrintKind = PrintAllYears;
    showFixedPrintout(drawAllYearsPrintoutOfActiveBook);
    return true;
}

void registerAllYearsPrintout()
{
    // The same routine that openAllYearsPrintout passes on, so both ways give the same pages.
    registerFixedPrintout(PrintAllYears, drawAllYearsPrintoutOfActiveBook);
}

} // namespace kz::printing
