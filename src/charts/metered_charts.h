// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "charts/chart_model.h"
#include "datafiles/book_record.h"

#include <QList>
#include <QString>

// The monthly and yearly charts of the metered books (electricity, gas,
// water, heating). The figures of every record come from the period engine;
// what the chart adds is the choice of points, colours, averages and texts.
namespace kz::charts {

// What the chart options hand to a builder (the globals of the choice).
struct ChartRequest
{
    int selectionMode = 0; // 1 a month, 2 a month over years, 3 months of a year, 4 years
    int quantity = 1;      // `ChartQuantity` 1..8
    ChartForm form = ChartForm::Bars;
    int yearFrom = 0;
    int yearTo = 0;
    int monthFrom = 1;
    int monthTo = 12;
    QString activeAccount;   // `ActiveAccount`: the medium a record must carry
    QString activeMedium;    // `ActiveMedium`
    QString bookExtension;   // `ActiveBookExtension`
    QString chartSubject;    // `ChartSubject`
    QString currencyText;    // `CurrencyText`, trimmed where used
    int heatingUnit = 0;     // `HeatingUnit`: 1 Liter, 2 kWh, 3 m³
    int heatingOilUnit = 1;  // `HeatingOilUnit`: 1 litres, 2 kWh, 3 operating hours
    int recordingMode = 0;   // `PHRecordingMode`: 0 amounts, 1 meter or tank readings
    bool bookFound = true;   // the book file exists
    ChartColours colours;
};

// Range modes 1 to 3.
ChartModel statistik_monat(const QList<datafiles::BookRecord> &records, const ChartRequest &request);
// Range mode 4.
ChartModel statistik_jahr(const QList<datafiles::BookRecord> &records, const ChartRequest &request);

// The label of a month point: "September" to "Dezember" shortened.
QString shortMonthLabel(const QString &monthName);

} // namespace kz::charts
