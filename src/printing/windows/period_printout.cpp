// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/period_printout.h"

#include "calculation/period_selection_logic.h"
#include "calculation/windows/result_window.h"
#include "captions/captions_state.h"
#include "datafiles/file_helpers.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/printing_state.h"

#include <QPushButton>
#include <utility>

namespace kz::printing {

namespace {

// Composes the period printout for a medium and puts it into a preview, for the first output as
// well as for later redraws. registerPeriodPrintout() has to run first: it stores the options
// source held here and hooks up both paths, which meet in drawPeriodPrintoutOfActiveBook(). The
// options and the active medium are read again at each drawing, so a redraw follows their present
// state.
std::function<PrintoutOptions()> &optionsSource()
{
    static std::function<PrintoutOptions()> source;
    return source;
}

} // namespace

PrintoutOptions printoutOptions()
{
    // Calling an empty std::function would throw, hence the test.
    return optionsSource() ? optionsSource()() : PrintoutOptions{};
}

const PeriodVariant *periodVariantForMedium(const QString &medium)
{
    // The second argument selects the other overload, so this does not call itself.
    return periodVariantForMedium(medium, printoutOptions().waterWithWasteWater == 1);
}

void drawPeriodPrintout(PageDocument &pages, const PeriodVariant &variant, QWidget *parent)
{
    const PrintoutNotices notices =
        composePeriodPrintout(pages, variant, readPrinterSettingsBlock(0), printoutOptions());
    if (notices.missingCaptions)
        kz::ui::information(kMissingCaptionsNotice, {}, parent);
    if (!notices.unreadableBook.isEmpty())
        kz::ui::warning(notices.unreadableBook, {}, parent);
}

namespace {

// The body of the variant of the active book, or of the one for `fallback`
// when the active medium is not among the variant's.
void drawVariantOf(TForm14 &preview, kz::datafiles::Medium fallback)
{
    const PeriodVariant *variant = periodVariantForMedium(kz::datafiles::fileHelpers().ActiveMedium);
    const PeriodVariant *own = periodVariantForMedium(kz::datafiles::traitsOf(fallback).medium);
    // The active medium's variant is used just when it is of the same kind as the fallback's.
    // `own` is dereferenced unchecked, so `fallback` must be a medium that has a variant.
    if (!variant || variant->kind != own->kind)
        variant = own;
    drawPeriodPrintout(preview.pages(), *variant, &preview);
}

} // namespace

void drucken_berechnen(TForm14 &preview)
{
    const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
    using kz::datafiles::Medium;
    drawVariantOf(preview, kz::datafiles::isMedium(medium, Medium::Gas) ? Medium::Gas : Medium::Electricity);
}

void drucken_berechnen_W(TForm14 &preview)
{
    drawVariantOf(preview, kz::datafiles::Medium::Water);
}

void drucken_berechnen_P_H(TForm14 &preview)
{
    drawVariantOf(preview, kz::datafiles::Medium::Pellet);
}

void drucken_berechnen_P_V(TForm14 &preview)
{
    drawVariantOf(preview, kz::datafiles::Medium::Photovoltaics);
}

bool drawPeriodPrintoutOfActiveBook(TForm14 &preview)
{
    const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
    if (!periodVariantForMedium(medium))
        return false;
    // Set after the check, so a medium without a printout leaves the caption base untouched.
    kz::captions::captionsState().CaptionFileBase = medium;
    drawPeriodPrintout(preview.pages(), *periodVariantForMedium(medium), &preview);
    return true;
}

void printPeriod(const kz::calculation::PeriodRequest &)
{
    // A medium without a period printout gets a word, not an empty preview.
    const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
    if (!periodVariantForMedium(medium)) {
        kz::ui::information(
            QStringLiteral(" Für Kolvanderigbücher der Energieart >%1< gibt es keinen Zeitraumausdruck.  ").arg(medium),
            {}, kz::mainWidget());
        return;
    }
    // The kind has to be set before the preview appears, since its button for the printer settings
    // passes PrintKind on to choose the block.
    printingState().PrintKind = PrintPeriod;
    showFixedPrintout(drawPeriodPrintoutOfActiveBook);
}

bool openPeriodPrintout(const QString &firstMonth, const QString &lastMonth)
{
    // The book is checked before any flag is set, so an empty book leaves
    // the printing state as it was.
    return kz::calculation::openPeriodWindow(kz::calculation::OutputTarget::Printer, firstMonth, lastMonth, [] {
        PrintingState &st = printingState();
        st.LayoutRerender = 1;
        st.PrintKind = PrintPeriod;
    });
}

void registerPeriodPrintout(std::function<PrintoutOptions()> options)
{
    optionsSource() = std::move(options);
    kz::calculation::setPeriodOutput(kz::calculation::OutputTarget::Printer, printPeriod);
    // Registered under the same kind that printPeriod() sets, with the same drawing function, so a
    // redraw takes the same path as the first output.
    registerFixedPrintout(PrintPeriod, drawPeriodPrintoutOfActiveBook);
}

} // namespace kz::printing
