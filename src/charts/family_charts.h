// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "charts/metered_charts.h"

// The charts of the heating-oil and pellet books and of the photovoltaic
// books, on the same frame as the metered charts, and the choice of the
// builder by the book.
namespace kz::charts {

// Heating oil and pellets: range modes 1 to 3, and 4.
ChartModel statistik_monat1(const QList<datafiles::BookRecord> &records, const ChartRequest &request);
ChartModel statistik_jahr1(const QList<datafiles::BookRecord> &records, const ChartRequest &request);
// Photovoltaics: range modes 1 to 3, and 4.
ChartModel statistik_monat2(const QList<datafiles::BookRecord> &records, const ChartRequest &request);
ChartModel statistik_jahr2(const QList<datafiles::BookRecord> &records, const ChartRequest &request);

// The builder of the request's medium and range mode.
ChartModel buildChart(const QList<datafiles::BookRecord> &records, const ChartRequest &request);

} // namespace kz::charts
