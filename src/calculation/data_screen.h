// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/year_summary.h"
#include "datafiles/supplier_data.h"
#include "grid/grid_core.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

// The data screen of the main window: the per-year summary of the active
// book in the window's grid, one row per year and the "Summen" row last. The
// figures come from the year summary of the calculation; this file only
// chooses the columns of the book's medium family and formats the cells with
// the decimal places of the book's own medium.
namespace kz::calculation {

using kz::datafiles::BookRecord;

// What a build reads besides the grid, gathered by readDataScreenInput().
struct DataScreenInput
{
    QString bookName;
    QString bookExtension;
    QString medium;            // ActiveMedium: chooses the column family, unit and titles
    QList<BookRecord> records; // empty for a missing or unreadable book
    bool bookExists = true;    // false: only the titles and a zero "Summen" row
    kz::datafiles::SupplierDataRecord supplier;
    QString currencyText;             // as the options hold it
    std::int32_t phRecordingMode = 0; // heating oil, pellets: 0 consumption, 1 meter
    bool withWasteWater = false;      // water books show the three waste-water columns
    int currentYear = 0;
    std::array<QString, 13> numberFormats; // "%6.2n" ..., as the build makes them

    bool operator==(const DataScreenInput &) const = default;
};

// Everything a build shows: its input, the colour record (the cells' fonts
// and colours) and the row height of the options. A refresh whose stamp
// equals the one the grid was built from leaves the grid as it is.
struct DataScreenStamp
{
    DataScreenInput input;
    QByteArray colours;
    std::int32_t rowHeight = 0;

    bool operator==(const DataScreenStamp &) const = default;
};

// The stamp of `input` with today's colour record and options.
DataScreenStamp dataScreenStamp(DataScreenInput input);

// What a build did, for the main window.
struct DataScreenBuild
{
    bool built = false;          // false: the medium has no data screen, the grid is unchanged
    QString caption;             // the title strip: "Daten Ihrer Energiedatei " + book name
    bool versionWarning = false; // photovoltaics entered by a version before 6
    // Once per book and run: the records left out for a year outside 1 to 9999.
    QString leftOutMessage;
    // Once per book and run: the book is not in this layout and is shown
    // read-only; with `offerConversion` it is an old-layout book.
    QString readOnlyMessage;
    bool offerConversion = false;
};

// The German notice naming the records (place, month, year) of a book whose
// year no year view counts; empty when there are none.
QString leftOutYearsMessage(const QString &bookName, const QList<BookRecord> &records, const QList<int> &leftOut);

// The photovoltaics compatibility notice.
extern const QString kPvVersionMessage;

// The active book, its supplier data, the options and today's year; reads
// the display settings of the book's medium (creating that medium's file when
// missing) and builds the number formats into the shared NumberFormats.
DataScreenInput readDataScreenInput();

// Fills the grid with the data screen of `input` and leaves GridRowCounter,
// BookFirstMonth, BookLastMonth and BookLastYearText in the calculation state.
DataScreenBuild fillDataScreen(kz::grid::FilterGridCore &grid, const DataScreenInput &input);

// Both in one: the data screen of the active book.
DataScreenBuild buildDataScreen(kz::grid::FilterGridCore &grid);

// BookFirstMonth and BookLastMonth, the month names the data screen left,
// become two-digit numbers ("März" to "03"); any other text stays, so a
// second call changes nothing.
void Monat();
void Monat_ende();

// The column settings every main-window view gives its columns: title and
// data fonts, colours and alignments from the colour record.
void NewColFeatures(kz::grid::FilterGridCore &grd, int aCol, const QString &fdname, const QString &ftname, int ausr,
                    int tausr, kz::grid::TColor dacl, kz::grid::TColor ftcl, kz::grid::TColor tcol,
                    kz::grid::TColor tscl, int fdsize, int ftsize);
void NewColFeatures1(kz::grid::FilterGridCore &grd, int acol, int ausr, QChar typ);
// Readies the grid for a view: `columns` columns, `titleRows` fixed title
// rows, `rows` rows in all, every cell empty (the titles of the view before
// included), widths to be measured, no sort columns.
void prepareViewGrid(kz::grid::FilterGridCore &grd, int columns, int titleRows, int rows);
// NewColFeatures for every column with the data-screen colours and fonts:
// titles centred, data left in columns 0 to 3 and centred from column 4.
void applyViewColumnLook(kz::grid::FilterGridCore &grd);
// Gradient or classic titles and data cells by the colour record's 3D flags.
void applyViewDrawingStyle(kz::grid::FilterGridCore &grd);

// The first row whose column 0 reads "Summen", or -1.
int FindSummenRow(const kz::grid::FilterGridCore &grd);

// The main window's hooks on its grid: "Summen" taken out before a sort and
// appended after it, and the row colours (alternate rows, negative values on
// the data screen, appointments whose lead time has begun).
void installMainViewHooks(kz::grid::FilterGridCore &grd);

} // namespace kz::calculation
