// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal_places.h"

#include "caption_hooks.h"
#include "caption_record.h"
#include "captions_state.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"

using kz::datafiles::DisplaySection;
using kz::datafiles::Medium;

namespace kz::captions {

namespace rf = kz::recordfile;

namespace {

// Runs the decimal-places window as plain data: a static table describes the pages and their
// controls, and a session holds the values being shown and edited. Opening takes snapshots of the
// shared record and number formats, assigns each page its media and selects a page. A page is read
// from its file when first selected, edited through setPlaces, and written by save, or at once by
// reset. Reading and writing replace the shared record as a side effect, which is why cancel puts
// the snapshots back. Opening has to come first, because it supplies the names the files are found
// by.
constexpr int kNone = -1;
constexpr const char *kWide4 = ",0.0000;-,0.0000";
constexpr const char *kNarrow4 = "0.0000;-0.0000";
constexpr const char *kWide2 = ",0.00;-,0.00";
constexpr const char *kWide5 = ",0.00000;-,0.00000";
constexpr const char *kNarrow5 = "0.00000;-0.00000";

bool isOneOf(const QString &medium, std::initializer_list<Medium> media)
{
    for (const Medium m : media)
        if (kz::datafiles::isMedium(medium, m))
            return true;
    return false;
}

// Tab order and section order differ: page 1 is electricity/heating and page 2 gas, while
// displaySections lists gas before electricity/heating. Going through the page's section keeps an
// index into one list from being used on the other.
const DisplaySectionInfo &sectionOf(int page)
{
    return displaySection(decimalPages().at(page).section);
}

} // namespace

const QList<DecimalPageInfo> &decimalPages()
{
    // Rows are paired by index with the rows of the same section in displaySections, so a row
    // added, removed or moved here needs the same change there. After the three control names come
    // minimum, maximum, sample decimals, formatHigh and then formatLow, high before low. For
    // example, Label17 with 1, 6, 2, 4, 0 accepts 1 to 6 but gives the sample a new format only up
    // to 4.
    static const QList<DecimalPageInfo> pages = {
        {DisplaySection::Photovoltaics,
         "TabSheet1",
         "Photovoltaik",
         "Button1",
         "Grundeinstellung Photovoltaik",
         {{"Label1", "CurrencyEdit1", "RxSpinEdit7", kNone, kNone, 3, 5, 0, kWide4, 0},
          {"Label5", "CurrencyEdit2", "RxSpinEdit4", 0, 5, 2, 5, 0, kNarrow4, 1},
          {"Label4", "CurrencyEdit3", "RxSpinEdit2", 0, 5, 4, 5, 0, kWide4, 4},
          {"Label13", "CurrencyEdit4", "RxSpinEdit9", 0, 6, 2, 5, 0, kWide4, 1},
          {"Label12", "CurrencyEdit5", "RxSpinEdit8", 0, 6, 2, 5, 0, kNarrow4, 1},
          {"Label6", "CurrencyEdit6", "RxSpinEdit5", kNone, kNone, 2, 5, 0, kWide2, 0}}},
        {DisplaySection::ElectricityHeating,
         "TabSheet2",
         "Strom/Heizung",
         "Button2",
         "Grundeinstellung Strom/Wasser",
         {{"Label14", "CurrencyEdit8", "RxSpinEdit1", 0, 4, 4, 4, 0, kWide4, 4},
          {"Label11", "CurrencyEdit12", "RxSpinEdit3", 1, 4, 2, 4, 1, kNarrow4, 1},
          {"Label3", "CurrencyEdit13", "RxSpinEdit10", 1, 4, 4, 4, 1, kNarrow4, 1},
          {"Label10", "CurrencyEdit10", "RxSpinEdit11", 1, 4, 3, 4, 1, kWide4, 1},
          {"Label9", "CurrencyEdit14", "RxSpinEdit12", 1, 4, 3, 4, 1, kWide4, 1},
          {"Label23", "CurrencyEdit22", "RxSpinEdit13", kNone, kNone, 2, 4, 0, kWide2, 0}}},
        {DisplaySection::Gas,
         "TabSheet3",
         "Gas",
         "Button3",
         "Grundeinstellung Gas",
         {{"Label21", "CurrencyEdit15", "RxSpinEdit15", 0, 4, 4, 4, 0, kWide4, 4},
          {"Label20", "CurrencyEdit19", "RxSpinEdit16", 1, 5, 2, 5, 0, kNarrow4, 1},
          {"Label19", "CurrencyEdit17", "RxSpinEdit18", 1, 4, 3, 4, 0, kWide4, 1},
          {"Label18", "CurrencyEdit21", "RxSpinEdit19", 1, 4, 3, 4, 0, kWide4, 1},
          {"Label17", "CurrencyEdit18", "RxSpinEdit20", 1, 6, 2, 4, 0, kNarrow4, 1},
          {"Label26", "CurrencyEdit26", "RxSpinEdit26", kNone, kNone, 2, 5, 0, kWide2, 0},
          {"Label27", "CurrencyEdit27", "RxSpinEdit27", kNone, kNone, 2, 5, 0, kWide2, 0},
          {"Label16", "CurrencyEdit20", "RxSpinEdit17", 1, 5, 4, 5, 0, kNarrow4, 1},
          {"Label25", "CurrencyEdit25", "RxSpinEdit25", kNone, kNone, 2, 4, 0, kWide2, 0}}},
        {DisplaySection::OilPellet,
         "TabSheet4",
         "Heizöl/Pellet",
         "Button4",
         "Grundeinstellung Heizöl/Pellet",
         {{"Label2", "CurrencyEdit24", "RxSpinEdit24", 0, 4, 4, 4, 0, kWide4, 4},
          {"Label8", "CurrencyEdit9", "RxSpinEdit23", 1, 5, 2, 5, 1, kNarrow4, 1},
          {"Label24", "CurrencyEdit16", "RxSpinEdit22", 1, 4, 4, 4, 1, kNarrow4, 1},
          {"Label15", "CurrencyEdit23", "RxSpinEdit21", 1, 4, 3, 4, 1, kWide4, 1},
          {"Label22", "CurrencyEdit11", "RxSpinEdit14", 1, 4, 2, 4, 0, kWide4, 1},
          {"Label7", "CurrencyEdit7", "RxSpinEdit6", kNone, kNone, 2, 4, 0, kWide2, 0}}},
        {DisplaySection::Water,
         "TabSheet5",
         "Wasser",
         "Button5",
         "Grundeinstellung Wasser",
         {{"Label31", "CurrencyEdit36", "RxSpinEdit36", 0, 4, 4, 4, 0, kWide4, 4},
          {"Label33", "CurrencyEdit35", "RxSpinEdit33", 1, 4, 3, 4, 0, kWide4, 1},
          {"Label32", "CurrencyEdit33", "RxSpinEdit35", 1, 5, 5, 5, 0, kNarrow5, 1},
          {"Label34", "CurrencyEdit31", "RxSpinEdit32", 1, 4, 3, 4, 0, kWide4, 1},
          {"Label35", "CurrencyEdit34", "RxSpinEdit28", 1, 6, 2, 4, 0, kNarrow4, 1},
          {"Label30", "CurrencyEdit30", "RxSpinEdit31", kNone, kNone, 2, 4, 0, kWide2, 0},
          {"Label38", "CurrencyEdit38", "RxSpinEdit38", kNone, kNone, 2, 4, 0, kWide2, 0},
          {"Label29", "CurrencyEdit29", "RxSpinEdit30", kNone, kNone, 5, 5, 0, kWide5, 0},
          {"Label28", "CurrencyEdit28", "RxSpinEdit29", kNone, kNone, 5, 5, 0, kWide5, 0},
          {"Label36", "CurrencyEdit32", "RxSpinEdit34", 1, 5, 5, 5, 0, kNarrow5, 1},
          {"Label37", "CurrencyEdit37", "RxSpinEdit37", kNone, kNone, 2, 4, 0, kWide2, 0},
          {"Label39", "CurrencyEdit39", "RxSpinEdit39", kNone, kNone, 2, 4, 0, kWide2, 0},
          {"Label40", "CurrencyEdit40", "RxSpinEdit40", kNone, kNone, 2, 4, 0, kWide2, 0}}},
    };
    return pages;
}

// A section without a page yields 0, the photovoltaics page, so the result can be used as an index
// without a check.
int decimalPageOf(DisplaySection section)
{
    const auto &pages = decimalPages();
    for (qsizetype i = 0; i < pages.size(); ++i)
        if (pages[i].section == section)
            return int(i);
    return 0;
}

// Fills the rows from the two tables without reading a file. Later code overwrites these rows in
// place and never adds to them, so their number is fixed here and always fits what
// writeDisplaySection demands.
DecimalPlacesSession::DecimalPlacesSession()
{
    for (int p = 0; p < int(pages.size()); ++p) {
        const DisplaySectionInfo &info = sectionOf(p);
        const auto &controls = decimalPages().at(p).rows;
        for (qsizetype r = 0; r < controls.size(); ++r)
            pages[p].rows.append({info.rows.at(r).label, QString::number(controls[r].initialPlaces),
                                  controls[r].sampleDecimals, QString::fromLatin1(controls[r].initialFormat)});
    }
}

void DecimalPlacesSession::open(const QString &activeMedium)
{
    m_activeMedium = activeMedium;
    // Must happen before selectPage below: loading a page replaces the shared record, and loading
    // the water page also replaces the number formats. A later snapshot would make cancel return
    // to the page just read.
    m_snapshot = captionsState().DisplaySettings;
    m_formatsSnapshot = captionsState().NumberFormats;
    // Pages follow the active book: a heating book stores "Strom" with its
    // own captions; the heating-oil/pellet page works on pellets unless the
    // book is heating oil.
    const bool heating = isOneOf(activeMedium, {Medium::Heating});
    const bool heatingOil = isOneOf(activeMedium, {Medium::HeatingOil});
    // Indexed by page number, so the entries follow the tab order. The two names differ only for a
    // heating book, which has file "Strom" and captions "Heizung".
    const struct
    {
        QString file, captions;
    } media[] = {
        {QStringLiteral("Photovoltaik"), QStringLiteral("Photovoltaik")},
        {QStringLiteral("Strom"), heating ? QStringLiteral("Heizung") : QStringLiteral("Strom")},
        {QStringLiteral("Gas"), QStringLiteral("Gas")},
        {heatingOil ? QStringLiteral("Heizöl") : QStringLiteral("Pellet"),
         heatingOil ? QStringLiteral("Heizöl") : QStringLiteral("Pellet")},
        {QStringLiteral("Wasser"), QStringLiteral("Wasser")},
    };
    // Clearing loaded makes each page read its file again when it is next selected; until then its
    // rows still show the values of the previous showing.
    for (int p = 0; p < int(pages.size()); ++p) {
        pages[p].fileMedium = media[p].file;
        pages[p].captionMedium = media[p].captions;
        pages[p].loaded = pages[p].changed = false;
    }

    const auto *m = kz::datafiles::mediumForName(activeMedium);
    // A waste-water book has no page of its own: the electricity page serves.
    const DisplaySection section =
        m && m->id != Medium::WasteWater ? m->displaySection : DisplaySection::ElectricityHeating;
    if (isOneOf(activeMedium, {Medium::Electricity, Medium::Heating}))
        photovoltaicsEnabled = false;
    selectPage(decimalPageOf(section));
}

void DecimalPlacesSession::selectPage(int page)
{
    activePage = page;
    if (decimalPages().at(page).section == DisplaySection::Photovoltaics)
        photovoltaicsEnabled = true;
    if (!pages[page].loaded)
        load(page);
}

void DecimalPlacesSession::load(int page)
{
    DecimalPageState &state = pages[page];
    const DisplaySection section = decimalPages().at(page).section;
    const DisplayRead read = readDisplaySection(section, state.fileMedium);
    state.loaded = true;
    // Places outside 0 to 6, or outside the spin's limits, leave the row's earlier value. The
    // stored format is applied after setPlaces because setPlaces may skip it: a stored 6 in water
    // row 5 is above formatHigh 4, and the sample gets its six-digit format only from here.
    for (qsizetype r = 0; r < read.rows.size() && r < state.rows.size(); ++r) {
        const DisplayRow &row = read.rows[r];
        if (!row.places.isEmpty() && row.decimals)
            setPlaces(page, int(r) + 1, *row.decimals);
        if (!row.displayFormat.isEmpty())
            state.rows[r].sampleFormat = row.displayFormat;
        if (displaySection(section).captionsAt >= 0 && section != DisplaySection::Photovoltaics)
            state.rows[r].caption = row.caption;
    }
    // Photovoltaics and heating-oil/pellet rows are named after the input
    // captions of their books.
    if (section == DisplaySection::Photovoltaics || section == DisplaySection::OilPellet) {
        // Caption slots in row order. The fifth oil/pellet row takes slot 10 instead of 8,
        // matching the reset captions in displaySections; the last row has no slot and gets a
        // fixed text.
        const MenuetexteRecord captions = storedCaptions(state.captionMedium, phRecordingMode());
        const QList<int> captionSlots =
            section == DisplaySection::Photovoltaics ? QList<int>{4, 5, 6, 7, 8} : QList<int>{4, 5, 6, 7, 10};
        for (qsizetype r = 0; r < captionSlots.size(); ++r)
            state.rows[r].caption = captions.caption(captionSlots[r]);
        state.rows.last().caption = QStringLiteral("Berechnungen");
    }
    // The third water row shows the current currency, so its stored caption is replaced after the
    // loop above has copied it.
    if (section == DisplaySection::Water)
        state.rows[2].caption = currencyText() + QStringLiteral("/m³ Frischwasser");
    // setPlaces marked the page as changed while the stored values were filled in. Without this
    // line, merely looking at a page would make save write it.
    state.changed = false;
}

// Rows count from 1 here, as in the record. Negative values are refused even where a row has no
// limits, and a refusal leaves the page untouched. On the gas page, row 5 set to 3 gives the
// format ",0.000;-,0.000"; set to 6 afterwards, places and sample decimals become 6 but that
// format stays.
bool DecimalPlacesSession::setPlaces(int page, int row, int value)
{
    const DecimalRowControls &c = decimalPages().at(page).rows.at(row - 1);
    if ((c.minimum != kNone && value < c.minimum) || (c.maximum != kNone && value > c.maximum) || value < 0)
        return false;
    DecimalRowState &state = pages[page].rows[row - 1];
    state.places = QString::number(value);
    state.sampleDecimals = value;
    if (value >= c.formatLow && value <= c.formatHigh)
        state.sampleFormat = displayFormat(value);
    pages[page].changed = true;
    return true;
}

rf::WriteResult DecimalPlacesSession::store(int page)
{
    const DecimalPageState &state = pages[page];
    const DisplaySection section = decimalPages().at(page).section;
    QList<DisplayRowValues> rows;
    for (const DecimalRowState &r : state.rows)
        rows.append({r.places, r.caption});
    const rf::WriteResult written = writeDisplaySection(section, state.fileMedium, rows);
    if (section == DisplaySection::Water) {
        // The result windows the decimal places were opened from show again,
        // once, with the new places; the write's outcome does not matter.
        auto &s = captionsState();
        // The flag is cleared before the hook runs, so a water page stored from within the hook
        // does not start it a second time.
        if (s.ReopenAllYearsTotals == 1) {
            s.ReopenAllYearsTotals = 0;
            if (captionHooks().rerunAllYearsTotals)
                captionHooks().rerunAllYearsTotals();
        }
        if (s.ReopenPeriodCalculation == 1) {
            s.ReopenPeriodCalculation = 0;
            if (captionHooks().rerunPeriodCalculation)
                captionHooks().rerunPeriodCalculation();
        }
    }
    // A failed write leaves the page marked as changed, so save tries it again, and keeps the old
    // snapshots, although the shared record already holds the new values.
    if (written.ok) {
        pages[page].changed = false;
        // What is on disk now is what a later "Beenden" returns to.
        m_snapshot = captionsState().DisplaySettings;
        m_formatsSnapshot = captionsState().NumberFormats;
    }
    return written;
}

// The page is loaded first so that selecting it later does not read the file over the reset
// values. The editor callback runs before the captions are fetched, so captions it stores can take
// effect in this reset.
rf::WriteResult DecimalPlacesSession::reset(int page, const std::function<void()> &openOilPelletEditor)
{
    selectPage(page);
    DecimalPageState &state = pages[page];
    const DisplaySection section = decimalPages().at(page).section;
    if (section == DisplaySection::OilPellet && isOneOf(m_activeMedium, {Medium::HeatingOil, Medium::Pellet}) &&
        openOilPelletEditor)
        openOilPelletEditor();

    // Oil/pellet defaults carry empty captions because that section stores none; the block further
    // down fills them in for display.
    const QList<DisplayRowValues> defaults = defaultDisplayRows(section, state.captionMedium);
    const DisplaySectionInfo &info = displaySection(section);
    for (qsizetype r = 0; r < state.rows.size(); ++r) {
        // The result is not checked because the reset places in displaySections lie within the
        // spin limits of their rows. A change to either table has to keep that true.
        setPlaces(page, int(r) + 1, info.rows[r].resetPlaces);
        state.rows[r].caption = defaults[r].caption;
    }
    if (section == DisplaySection::OilPellet) {
        const MenuetexteRecord captions = storedCaptions(state.captionMedium, phRecordingMode());
        const int captionSlots[] = {4, 5, 6, 7, 10};
        for (int r = 0; r < 5; ++r)
            state.rows[r].caption = captions.caption(captionSlots[r]);
        state.rows.last().caption = QStringLiteral("Berechnungen");
    }
    if (section == DisplaySection::Gas) {
        // A readable gas file keeps the captions stored in it.
        const QString path = displayFilePath(QStringLiteral("Gas"));
        if (rf::exists(path))
            if (const auto stored = rf::readOne(path, DisplaySettingsRecord::kSize, 0)) {
                DisplaySettingsRecord record;
                record.assign(*stored);
                // Eight of the nine gas rows are taken from the file; the last one keeps
                // "Berechnungen". If the file cannot be read, the default captions set above
                // remain.
                for (int r = 0; r < 8; ++r)
                    state.rows[r].caption = record.caption(section, r + 1);
            }
    }
    return store(page);
}

// Pages are written in tab order. Those written before a failure are no longer marked as changed,
// so a second call resumes with the page that failed. With nothing changed the result is success
// and no file is touched.
rf::WriteResult DecimalPlacesSession::save()
{
    for (int p = 0; p < int(pages.size()); ++p) {
        if (!pages[p].changed)
            continue;
        const rf::WriteResult written = store(p);
        if (!written.ok)
            return written;
    }
    return {true, {}};
}

// Restores memory only; pages already written by save or reset stay on disk, and store has moved
// the snapshots along with them. The number formats are restored too, since just viewing the water
// page replaces them.
void DecimalPlacesSession::cancel()
{
    captionsState().DisplaySettings = m_snapshot;
    captionsState().NumberFormats = m_formatsSnapshot;
    for (DecimalPageState &p : pages)
        p.loaded = p.changed = false;
}

} // namespace kz::captions
