// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/display_settings.h"
#include "platform/record_file.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

// The decimal-places window as data: its five pages, each row's controls,
// spin limits and the values for which the sample takes a new format, and
// one session that loads, changes, resets and stores the pages.
namespace kz::captions {

struct DecimalRowControls
{
    const char *label;  // "Label21"
    const char *sample; // "CurrencyEdit15"
    const char *spin;   // "RxSpinEdit15"
    int minimum;        // -1: no limit
    int maximum;
    int sampleDecimals;       // before anything is loaded
    int formatHigh;           // the sample takes a format for spins formatLow..formatHigh
    int formatLow;            //
    const char *initialFormat; // the sample's format before anything is loaded
    int initialPlaces;
};

struct DecimalPageInfo
{
    kz::datafiles::DisplaySection section;
    const char *tab;         // "TabSheet1"
    const char *caption;     // "Photovoltaik"
    const char *resetButton; // "Button1"
    const char *resetCaption;
    QList<DecimalRowControls> rows;
};

// The pages in the window's tab order.
const QList<DecimalPageInfo> &decimalPages();
int decimalPageOf(kz::datafiles::DisplaySection section);

struct DecimalRowState
{
    QString caption;
    QString places; // the spin's text
    int sampleDecimals = 2;
    QString sampleFormat; // display format of the sample
};

struct DecimalPageState
{
    QString fileMedium;    // names the ".dsp" file the page stores
    QString captionMedium; // whose caption file the reset labels come from
    bool loaded = false;
    bool changed = false; // stored by "Speichern"
    QList<DecimalRowState> rows;
};

class DecimalPlacesSession
{
public:
    DecimalPlacesSession();

    // The opener: the active book's page, loaded; an electricity or heating
    // book disables the photovoltaics page.
    void open(const QString &activeMedium);
    int activePage = 1;
    bool photovoltaicsEnabled = true;
    std::array<DecimalPageState, 5> pages;

    // A page the user selects is loaded once per showing; its changes stay.
    void selectPage(int page);
    // The spin's change handler: places, sample decimals and, where the row's
    // list covers the value, the sample's format. Values outside the spin's
    // limits are refused.
    bool setPlaces(int page, int row, int value);

    // "Grundeinstellung" of a page: captions from the caption records, the
    // reset places, and the page stored at once. Heating oil and pellets
    // first run `openOilPelletEditor` when such a book is active.
    kz::recordfile::WriteResult reset(int page, const std::function<void()> &openOilPelletEditor = {});
    // "Speichern": every page changed in this showing into its own file. The
    // first failure is returned; the pages stay as they are.
    kz::recordfile::WriteResult save();
    // "Beenden": the record in memory as it was when the window opened.
    void cancel();

private:
    void load(int page);
    kz::recordfile::WriteResult store(int page);

    QString m_activeMedium;
    DisplaySettingsRecord m_snapshot;
    std::array<QString, 13> m_formatsSnapshot;
};

} // namespace kz::captions
