// SPDX-License-Identifier: GPL-3.0-or-later
#include "period_printout.h"

#include "calculation/calculation_state.h"
#include "calculation/period_engine.h"
#include "calculation/period_selection_logic.h"
#include "calculation/result_window.h"
#include "captions/captions_state.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/supplier_data.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"
#include "platform/main_window_link.h"
#include "platform/record_file.h"
#include "preview_window.h"
#include "printing_state.h"

#include <QPushButton>
#include <QVariant>
#include <utility>

using kz::datafiles::DisplaySection;
using kz::datafiles::FieldFamily;
using kz::datafiles::PeriodTableKind;

namespace kz::printing {

using kz::calculation::Figures;
using kz::calculation::MonthRow;

const QString kPeriodPrintoutTitle = QStringLiteral("Kolvanderigbuch berechnen");
const QString kMissingCaptionsNotice =
    QStringLiteral("        Bei Ihnen fehlen wahrscheinlich einige Eingabefeldbezeichnungen.          \n"
                   "  Wählen Sie im Menüpunkt >Sonstiges< \"Eingabefeldbezeichnung Kolvanderig\"     \n"
                   "  ergänzen Sie fehlende Eingabefelder oder klicken Sie auf Grundeinstellung.    \n"
                   "                           Lesen Sie bei Bedarf die entsprechende Hilfe.        \n");

namespace {

using F = PeriodField;
using T = PeriodTotal::Kind;

constexpr PeriodFormat places(int row, char kind)
{
    return {row, kind, ""};
}

constexpr PeriodFormat fixed(const char *pattern)
{
    return {-1, 'n', pattern};
}

constexpr PeriodFormat kYear = fixed("%4d");
constexpr PeriodFormat kMonth = fixed("%-9s");
constexpr PeriodFormat kLabel = fixed("%-20s");
constexpr PeriodFormat kMoneyTotal = fixed("%8.2m");
constexpr TextAlign kLeft = TextAlign::Left;

PeriodHeading caption(int slot)
{
    return {0, slot, {}, false, false, 0};
}

PeriodHeading text(const QString &text, bool unitAfter = false)
{
    return {0, 0, text, false, unitAfter, 0};
}

PeriodCell cell(PeriodField field, const PeriodFormat &format, TextAlign align = TextAlign::Right)
{
    return {0, field, format, align};
}

PeriodHeading currencyPerUnit()
{
    return {0, 0, QStringLiteral("/"), true, true, 0};
}

// Electricity and heating books share one layout; gas books add the
// consumption in m³ before the energy in kWh, which moves the columns right.
PeriodVariant energyVariant(bool gas)
{
    const int calc = gas ? 8 : 5; // the row of "Berechnungen"
    struct At
    {
        int electricity;
        int gas; // -1: not in that layout
        int of(bool inGas) const { return inGas ? gas : electricity; }
    };
    const std::pair<At, PeriodHeading> headings[] = {
        {{10, 10}, caption(15)},
        {{65, 65}, caption(14)},
        {{125, 125}, caption(16)},
        {{-1, 185}, text(QStringLiteral("Verbr. m³"))},
        {{190, -1}, text(QStringLiteral("Verbrauch/"), true)},
        {{-1, 245}, text(QStringLiteral("Verbr./"), true)},
        {{290, 325}, text(QStringLiteral("Gesamt/"), true)},
        {{390, 405}, currencyPerUnit()},
        {{460, 475}, caption(19)},
        {{540, 555}, text(QStringLiteral("Gesamt"))},
        {{605, 620}, caption(18)},
        {{670, 680}, caption(20)},
        {{765, 765}, text(QStringLiteral("Diff."))},
    };
    // Number format rows: 0 meter, 1 price, 2 instalment, 3 base fee, 4 credit; the
    // comments name the offsets of the book record fields shown as they stand.
    const std::pair<At, PeriodCell> cells[] = {
        {{10, 10}, cell(F::Year, kYear, kLeft)},        // 548
        {{45, 45}, cell(F::MonthName, kMonth, kLeft)},  // 0
        {{165, 165}, cell(F::Reading, places(0, 'n'))}, // 640, or the legacy reading at 552
        {{-1, 225}, cell(F::Consumption, places(0, 'n'))},
        {{235, 295}, cell(F::Energy, places(0, 'n'))},
        {{325, 375}, cell(F::RunningEnergy, places(0, 'n'))},
        {{415, 445}, cell(F::UnitPrice, places(1, 'm'))}, // 472
        {{495, 515}, cell(F::BaseFee, places(3, 'm'))},   // 488
        {{565, 595}, cell(F::Total, places(calc, 'm'))},
        {{635, 665}, cell(F::Instalment, places(2, 'm'))}, // 480
        {{705, 725}, cell(F::Credit, places(4, 'm'))},     // 504
        {{785, 795}, cell(F::Difference, places(calc, 'm'))},
    };

    PeriodVariant v;
    v.kind = gas ? PeriodTableKind::Gas : PeriodTableKind::ElectricityHeating;
    v.captions = FieldFamily::Energy;
    v.secondCaptionSlot = 16;
    v.places = gas ? DisplaySection::Gas : DisplaySection::ElectricityHeating;
    for (auto [at, heading] : headings)
        if ((heading.offset = at.of(gas)) >= 0)
            v.headings.append(heading);
    for (auto [at, c] : cells)
        if ((c.offset = at.of(gas)) >= 0)
            v.cells.append(c);
    v.totals = {
        {0, T::Label, QStringLiteral("Zahlbar Gesamt : "), F::Total, kLabel},
        {120, T::Sum, {}, F::Total, kMoneyTotal},
        {240, T::Label, QStringLiteral("Bereits gezahlt : "), F::Instalment, kLabel},
        {360, T::Sum, {}, F::Instalment, places(2, 'm')},
        {480, T::Balance, {}, F::Difference, places(calc, 'm')},
        {600, T::Sum, {}, F::Difference, places(calc, 'm')},
    };
    return v;
}

std::function<QString()> &currencySource()
{
    static std::function<QString()> source;
    return source;
}

QString currencyWord()
{
    const QString word = currencySource() ? currencySource()().trimmed() : QString();
    return word.isEmpty() ? kz::de::kCurrency : word;
}

// What a cell or a totals entry reads: one printed row, or the period's sums.
struct Printed
{
    const MonthRow *row = nullptr;
    const Figures &figures;
    double runningEnergy = 0;
};

QVariant valueOf(PeriodField field, const Printed &p)
{
    const Figures &f = p.figures;
    switch (field) {
    case F::Year:
        return p.row ? QVariant(p.row->year) : QVariant();
    case F::MonthName:
        return p.row ? QVariant(p.row->monthName) : QVariant();
    case F::Reading:
        return p.row ? QVariant(p.row->reading) : QVariant();
    case F::UnitPrice:
        return p.row ? QVariant(p.row->unitPrice) : QVariant();
    case F::Consumption:
        return f.consumption;
    case F::Energy:
        return f.energy;
    case F::RunningEnergy:
        return p.runningEnergy;
    case F::BaseFee:
        return f.baseFee;
    case F::Total:
        return f.total - f.credit;
    case F::Instalment:
        return f.instalment;
    case F::Credit:
        return f.credit;
    case F::Difference:
        return f.difference;
    }
    return {};
}

// The number formats of one run, from the decimal places of the variant's section.
class Formats
{
public:
    explicit Formats(const kz::captions::DisplayRead &places) : m_places(places) {}

    QString pattern(const PeriodFormat &f) const
    {
        if (f.row < 0)
            return QString::fromLatin1(f.pattern);
        return kz::captions::numberPattern(m_places.rows.value(f.row).places, QChar::fromLatin1(f.kind));
    }
    int decimals(const PeriodFormat &f) const
    {
        if (f.row < 0)
            return 2;
        return m_places.rows.value(f.row).decimals.value_or(0);
    }
    QString text(const PeriodFormat &f, const QVariant &value) const { return kz::de::format(pattern(f), {value}); }

private:
    const kz::captions::DisplayRead &m_places;
};

// The month and year texts of the info block for the period of the mode globals.
struct PeriodTexts
{
    QString month;
    QString year;
};

PeriodTexts periodTexts(const kz::calculation::CalculationState &s)
{
    const QString bis = QStringLiteral(" bis ");
    const QString allMonths = QStringLiteral("Alle Monate");
    const QString year = QString::number(s.YearFrom);
    const QString years = year + bis + QString::number(s.YearTo);
    const QString months = s.MonthFromName + bis + s.MonthToName;
    using Mode = kz::calculation::PeriodMode;
    switch (s.SelectionMode) {
    case int(Mode::Year):
        return {allMonths, year};
    case int(Mode::YearRange):
        return {allMonths, years};
    case int(Mode::MonthOfYear):
        return {s.MonthFromName, year};
    case int(Mode::MonthInYears):
        return {s.MonthFromName, years};
    case int(Mode::MonthsOfYear):
        return {months, year};
    case int(Mode::MonthsInYears):
    case int(Mode::MonthRun): // one run of months from the first year to the last
        return {months, years};
    case int(Mode::AcrossYearEnd): // on into the next year
        return {months, year + bis + QString::number(s.YearFrom + 1)};
    case int(Mode::Days): {
        const auto &d = s.DayExactRange;
        return {kz::de::formatDate(d.StartDate) + bis + kz::de::formatDate(d.EndDate),
                QString::number(d.StartYear) + bis + QString::number(d.EndYear)};
    }
    default:
        return {};
    }
}

QList<InfoText> infoBlock(const PrintoutRun &run, const PeriodTexts &period)
{
    const auto &files = kz::datafiles::fileHelpers();
    const QString colon = QStringLiteral(": ");
    return {
        {8, 40, QStringLiteral("Energieart")},      {120, 40, colon + files.ActiveMedium},
        {8, 55, QStringLiteral("Kolvanderigbuch")}, {120, 55, colon + files.ActiveBookName},
        {8, 70, QStringLiteral("Erstellt am")},     {120, 70, colon + run.PrintDateText},
        {600, 40, QStringLiteral("Monat")},         {650, 40, colon + period.month},
        {600, 55, QStringLiteral("Jahr")},          {650, 55, colon + period.year},
        {600, 70, QStringLiteral("Seite")},         {650, 70, colon + QString::number(run.PageNumber)},
    };
}

QList<Heading> headingsOf(const PeriodVariant &variant, const kz::captions::MenuetexteRecord &captions,
                          const QString &unit)
{
    const QString currency = currencyWord();
    QList<Heading> headings;
    for (const PeriodHeading &h : variant.headings) {
        QString text = h.slot > 0 ? captions.caption(h.slot) : h.text;
        if (h.currencyFirst)
            text.prepend(currency);
        if (h.unitAfter)
            text += unit;
        if (!text.isEmpty())
            headings.append({h.offset, text, h.line});
    }
    return headings;
}

QString totalText(const PeriodTotal &t, const Formats &formats, const Printed &sums)
{
    switch (t.kind) {
    case T::Label:
        return formats.text(t.format, t.text);
    case T::Sum:
        return formats.text(t.format, valueOf(t.field, sums));
    case T::Balance: {
        // Judged as the sum is printed, so a rounding rest never reads "Noch zu zahlen :" beside 0,00.
        const double sum = kz::de::roundHalfAway(valueOf(t.field, sums).toDouble(), formats.decimals(t.format));
        if (sum < 0)
            return formats.text(kLabel, QStringLiteral("Noch zu zahlen :"));
        if (sum > 0)
            return formats.text(kLabel, QStringLiteral("Guthaben :"));
        return {};
    }
    }
    return {};
}

} // namespace

const QList<PeriodVariant> &periodVariants()
{
    static const QList<PeriodVariant> variants = {energyVariant(false), energyVariant(true)};
    return variants;
}

const PeriodVariant *periodVariantForMedium(const QString &medium)
{
    const auto *m = kz::datafiles::mediumForName(medium);
    if (!m || !m->periodPrintout)
        return nullptr;
    for (const PeriodVariant &v : periodVariants())
        if (v.kind == *m->periodPrintout)
            return &v;
    return nullptr;
}

QString periodPrintoutUnitText(const QString &medium)
{
    namespace df = kz::datafiles;
    // Without readable supplier data no unit is chosen: the table's unset unit.
    df::SupplierDataRecord supplier;
    if (df::isMedium(medium, df::Medium::Heating) && !df::ReadSupplierData(supplier))
        supplier = df::SupplierDataRecord{};
    return df::unitText(medium, df::UnitPlace::PeriodPrintout, supplier).value_or(QString());
}

void drawPeriodPrintout(PageDocument &pages, const PeriodVariant &variant, QWidget *parent)
{
    namespace calc = kz::calculation;
    const auto &files = kz::datafiles::fileHelpers();
    const QString medium = files.ActiveMedium;
    const kz::datafiles::PrinterSettingsBlock settings = readPrinterSettingsBlock(0);

    const auto captions = kz::captions::Menuetexte_energie_lesen(variant.captions, medium).record;
    if (captions.caption(15).isEmpty() || captions.caption(variant.secondCaptionSlot).isEmpty())
        kz::ui::information(kMissingCaptionsNotice, {}, parent);
    const kz::captions::DisplayRead places = kz::captions::readDisplaySection(variant.places, medium);
    const Formats formats(places);

    const QString unit = periodPrintoutUnitText(medium);
    const QList<Heading> headings = headingsOf(variant, captions, unit);
    const calc::CalculationState &state = calc::calculationState();
    const PeriodTexts period = periodTexts(state);

    PrintoutRun run(
        pages, settings, kPeriodPrintoutTitle,
        [&](PrintoutRun &r) {
            r.UnitText = unit;
            r.drawHeader(headings, infoBlock(r, period));
        },
        variant.geometry);
    run.start();

    const QString path = kz::datafiles::activeBookPath();
    if (!kz::recordfile::exists(path)) {
        run.finish();
        return;
    }
    const auto records = kz::datafiles::readBookRecords(path);
    if (!records) {
        run.finish();
        kz::ui::warning(kz::datafiles::unreadableBookMessage(path), {}, parent);
        return;
    }

    calc::PeriodResult result;
    const auto selection = calc::selectionFromState(state);
    const auto context = calc::contextForMedium(medium);
    if (selection && context)
        result = calc::calculatePeriod(*records, *context, *selection);

    // The page break counts every record read, printed or not.
    qsizetype next = 0;
    double runningEnergy = 0;
    for (qsizetype i = 0; i < records->size(); ++i) {
        if (next < result.rows.size() && result.rows[next].recordIndex == i) {
            const MonthRow &row = result.rows[next++];
            runningEnergy += row.figures.energy;
            const Printed printed{&row, row.figures, runningEnergy};
            run.rowStep();
            for (const PeriodCell &c : variant.cells)
                run.cell(c.offset, formats.text(c.format, valueOf(c.field, printed)), c.align);
        }
        run.afterRecord();
    }

    run.closingBand();
    const Printed sums{nullptr, result.totals, result.totals.energy};
    for (const PeriodTotal &t : variant.totals)
        if (const QString text = totalText(t, formats, sums); !text.isEmpty())
            run.cell(t.offset, text);
    run.finish();
}

void drucken_berechnen(TForm14 &preview)
{
    const PeriodVariant *variant = periodVariantForMedium(kz::datafiles::fileHelpers().ActiveMedium);
    drawPeriodPrintout(preview.pages(), variant ? *variant : periodVariants().front(), &preview);
}

bool drawPeriodPrintoutOfActiveBook(TForm14 &preview)
{
    const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
    if (!periodVariantForMedium(medium))
        return false;
    kz::captions::captionsState().CaptionFileBase = medium;
    drucken_berechnen(preview);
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
    printingState().PrintKind = PrintPeriod;
    TForm14 &preview = newPreview();
    preview.Button7->hide();
    drawPeriodPrintoutOfActiveBook(preview);
    showPreview(preview);
}

bool openPeriodPrintout(const QString &firstMonth, const QString &lastMonth)
{
    // The book is checked before any flag is set, so an empty book leaves
    // the printing state as it was.
    return kz::calculation::openPeriodWindow(kz::calculation::OutputTarget::Printer, firstMonth, lastMonth, [] {
        PrintingState &st = printingState();
        st.PrintPreviewActive = 1;
        st.PrintKind = PrintPeriod;
    });
}

void registerPeriodPrintout(std::function<QString()> currencyText)
{
    currencySource() = std::move(currencyText);
    kz::calculation::setPeriodOutput(kz::calculation::OutputTarget::Printer, printPeriod);
    setRedrawHook(PrintPeriod, [](TForm14 *fresh) {
        if (!fresh)
            return;
        fresh->Button7->hide();
        drawPeriodPrintoutOfActiveBook(*fresh);
    });
}

} // namespace kz::printing
