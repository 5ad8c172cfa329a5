// SPDX-License-Identifier: GPL-3.0-or-later
// The all-years printout and the period printout of the whole book, composed
// into the page model from the book file as the print commands do, for books
// of 100 years (1,200 records) and 1,000 years (12,000 records) of every
// printout layout.
#include "calculation/calculation_state.h"
#include "calculation/period_selection_logic.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/settings_files.h"
#include "printing/all_years_printout.h"
#include "printing/period_printout.h"

#include "long_book.h"
#include "printout_bench_support.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using kz::bench::kFirstYear;
using kz::printing::PrintoutOptions;

// Times composing the all-years and the period printout from a book on disk. The first benchmark
// argument picks a row of kLayouts, the second the number of years. BookFolder writes that book
// and fills the shared file helpers and calculation state, through which the composing calls find
// book and period, so it must exist before composing starts and outlive the loop. The printout
// variant is looked up from the medium and the waste-water flag, and each pass composes into a new
// page document.
struct Layout
{
    const char *medium;
    // Decides the file name of the book, while medium goes into its records, so the two must
    // belong together in each row.
    const char *extension;
    // 1 or 0; it tells the two water rows apart, which share medium and extension.
    std::int32_t waterWithWasteWater;
};

// Strom, Gas, water with and without waste water, pellets, photovoltaics.
constexpr Layout kLayouts[] = {{"Strom", ".Seg", 1},  {"Gas", ".Geg", 1},    {"Wasser", ".Weg", 1},
                               {"Wasser", ".Weg", 0}, {"Pellet", ".Peg", 1}, {"Photovoltaik", ".Veg", 1}};

// A data folder holding one book of the layout; the period is the whole book.
class BookFolder
{
public:
    // The order matters: the reset clears what an earlier run left, then the folder and the active
    // book are set, and only then can activeBookPath() name the file to write.
    BookFolder(const Layout &layout, int years)
    {
        kz::datafiles::resetFileHelpers();
        kz::datafiles::fileHelpers().DataFolder = m_dir.path() + u'/';
        kz::datafiles::setActiveBook(QStringLiteral("Haus"), QString::fromLatin1(layout.extension));
        // As a local, the file is flushed and closed when the constructor ends, so the book is
        // complete before anything is composed.
        QFile book(kz::datafiles::activeBookPath());
        if (book.open(QIODevice::WriteOnly))
            for (const kz::datafiles::BookRecord &r : kz::bench::longBook(years, QString::fromUtf8(layout.medium)))
                book.write(r.bytes());
        // The period goes into the shared calculation state, not into a member; for 100 years it
        // is 1900 to 1999.
        kz::calculation::applySelection(kz::calculation::PeriodSelection::years(kFirstYear, kFirstYear + years - 1)
                                            .forAccount(QString::fromUtf8(layout.medium)),
                                        kz::calculation::calculationState());
        m_options.waterWithWasteWater = layout.waterWithWasteWater;
        kz::datafiles::PrinterSettingsRecord settings;
        settings.setDefaults();
        // The blocks are kept as members because settings ends with the constructor. Block 0
        // serves the period printout and block 2 the all-years printout.
        m_period = settings.block(0);
        m_allYears = settings.block(2);
    }
    // The body runs before the members are destroyed, so the shared helpers are reset while the
    // temporary folder still exists.
    ~BookFolder() { kz::datafiles::resetFileHelpers(); }

    const PrintoutOptions &options() const { return m_options; }
    const kz::datafiles::PrinterSettingsBlock &periodSettings() const { return m_period; }
    const kz::datafiles::PrinterSettingsBlock &allYearsSettings() const { return m_allYears; }

private:
    QTemporaryDir m_dir;
    PrintoutOptions m_options;
    kz::datafiles::PrinterSettingsBlock m_period;
    kz::datafiles::PrinterSettingsBlock m_allYears;
};

void allYears(benchmark::State &state)
{
    const Layout &layout = kLayouts[state.range(0)];
    const int years = int(state.range(1));
    const BookFolder folder(layout, years);
    const auto *variant =
        kz::printing::allYearsVariantForMedium(QString::fromUtf8(layout.medium), layout.waterWithWasteWater);
    // Tested before the loop, since the variant is dereferenced in every pass.
    if (!variant) {
        state.SkipWithError("no all-years layout");
        return;
    }
    kz::bench::composeEveryIteration(state, [&](kz::printing::PageDocument &pages) {
        kz::printing::composeAllYearsPrintout(pages, *variant, folder.allYearsSettings(), folder.options());
    });
    // Both water rows carry the medium Wasser; the suffix makes the fourth row read "Wasser ohne
    // Abwasser".
    state.SetLabel(std::string(layout.medium) + (layout.waterWithWasteWater ? "" : " ohne Abwasser"));
    // Counts years, whereas period() counts monthly records: a 1,000-year book is 1,000 items here
    // and 12,000 there.
    state.SetItemsProcessed(state.iterations() * years);
}

void period(benchmark::State &state)
{
    const Layout &layout = kLayouts[state.range(0)];
    const int years = int(state.range(1));
    const BookFolder folder(layout, years);
    const auto *variant =
        kz::printing::periodVariantForMedium(QString::fromUtf8(layout.medium), layout.waterWithWasteWater == 1);
    if (!variant) {
        state.SkipWithError("no period layout");
        return;
    }
    kz::bench::composeEveryIteration(state, [&](kz::printing::PageDocument &pages) {
        kz::printing::composePeriodPrintout(pages, *variant, folder.periodSettings(), folder.options());
    });
    state.SetLabel(std::string(layout.medium) + (layout.waterWithWasteWater ? "" : " ohne Abwasser"));
    state.SetItemsProcessed(state.iterations() * years * 12);
}

// Registers six layouts with two book lengths, twelve runs for each printout. The bound comes from
// kLayouts, so a new row is included without a change here.
void everyLayout(benchmark::internal::Benchmark *b)
{
    for (int layout = 0; layout < int(std::size(kLayouts)); ++layout)
        for (int years : {100, 1000})
            b->Args({layout, years});
}

BENCHMARK(allYears)->Apply(everyLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(period)->Apply(everyLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return kz::bench::runPrintoutBenchmarks(argc, argv);
}
